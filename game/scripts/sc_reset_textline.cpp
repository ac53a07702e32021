// sc_reset_textline(category): the loadout screen's weapon (0), sub (1) or
// mod (2) text lines back to their start offsets, unless names are shown by
// category.
#include "game/lang/Game.h"

GAME_SCRIPT(sc_reset_textline) {
  if (self[v::name_by_category]) return 0;
  line(2); if (argument[0] == 0) {
    self[v::textline_weap_x1] = -250;
    self[v::textline_weap_x2] = -250;
    self[v::textline_weap_x3] = -250;
  } else if (argument[0] == 1) {
    line(6); self[v::textline_sub_x1] = -250;
    self[v::textline_sub_x2] = -250;
    self[v::textline_sub_x3] = -250;
  } else if (argument[0] == 2) {
    line(10); self[v::textline_mod_x1] = -280;
    self[v::textline_mod_x2] = -280;
    self[v::textline_mod_x3] = -280;
  }
  return 0;
}

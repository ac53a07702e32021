// ob_target_master, Draw GUI: the running, previous and best combo.
#include "game/lang/Game.h"

GAME_EVENT(ob_target_master, Draw, 64) {
  draw_text_highres(50, 50, "Combo: " + string(round(self[v::combo_damage])));
  line(2); draw_text_highres(50, 100, "Prev. Combo: " + string(round(self[v::last_combo_damage])));
  line(3); draw_text_highres(50, 150, "Max Combo: " + string(round(self[v::max_combo])));
}

// ob_started_gui, Create: the countdown banner's sprites and switches; the
// jet that creates it runs the count.
#include "game/lang/Game.h"

GAME_EVENT(ob_started_gui, Create, 0) {
  self[v::spr_three] = 484;
  line(2); self[v::spr_two] = 483;
  line(3); self[v::spr_one] = 482;
  line(4); self[v::spr_engage] = 485;
  line(5); self[v::first_frame] = 1;
  line(6); self[v::countdown_sound_enabled] = 1;
  line(7); self[v::disabled] = 0;
  line(8); self[v::waiting] = 0;
}

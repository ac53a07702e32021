// ob_objective, Alarm 1: the won button's blink.
#include "game/lang/Game.h"

GAME_EVENT(ob_objective, Alarm, 1) {
  self[v::won_button_img] = self[v::won_button_img] == 1 ? 5 : 1;
  line(2); self[v::alarm][1] = 5;
}

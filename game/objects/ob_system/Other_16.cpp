// ob_system, user event 6: the movement keys of the keyboard layout.
#include "game/lang/Game.h"

GAME_EVENT(ob_system, Other, 16) {
  if (global[v::sys_key_type] == 0) {
    line(2); global[v::key_thrust] = 'W';
    global[v::key_bankleft] = 'A';
    global[v::key_bankright] = 'D';
  } else if (global[v::sys_key_type] == 1) {
    line(6); global[v::key_thrust] = 'Z';
    global[v::key_bankleft] = 'Q';
    global[v::key_bankright] = 'D';
  } else {
    return;
  }
  line(10); global[v::key_weapon] = 'E';
}

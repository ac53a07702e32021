// ob_roomcontrol_e3_attract, Room End: however the room ends, the HUD comes
// back and the demonstration's music pauses (not stops).
#include "game/lang/Game.h"

GAME_EVENT(ob_roomcontrol_e3_attract, Other, 5) {
  global[v::sys_debug_disablehud] = 0;
  line(2); audio_pause_sync_group(global[v::bgm_sg]);
}

// Stand-in until the dialogue issue lands: sc_run_ingame_dialogue(sheet,
// autoplay, queue) makes the in-mission dialogue object for the sheet.
#include "game/lang/Game.h"

GAME_SCRIPT(sc_run_ingame_dialogue) {
  global[v::dialogue_ingame_queue] = argument[2];
  global[v::dialogue_sheet] = argument[0];
  self[v::dial_sys] = instance_create_depth(0, 0, -50000, ob_inmission_dialogue);
  self[v::dial_sys][v::autoplay] = argument[1];
  return 0;
}

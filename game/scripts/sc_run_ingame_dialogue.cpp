// Stand-in until the Dialogue issue lands: sc_run_ingame_dialogue(sheet, mode, speaker) plays a radio dialogue; here it keeps the sheet where a test can read it.
#include "game/lang/Game.h"

GAME_SCRIPT(sc_run_ingame_dialogue) {
  global[v::ingame_dialogue_last] = argument[0];
  return 0;
}

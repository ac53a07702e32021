// Stand-in until the Dialogue issue lands: sc_run_ingame_dialogue(sheet, autoplay, queue) only puts up the radio
// dialogue object, holding its sheet, so that the waves wait for it.
#include "game/lang/Game.h"

GAME_SCRIPT(sc_run_ingame_dialogue) {
  const Value dialogue = instance_create(0, 0, ob_inmission_dialogue);
  Of(dialogue)[v::dial_file] = argument[0];
  return 0;
}

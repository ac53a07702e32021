// pause_sounds(pause): pauses (true) or resumes (false) the game's long
// effect sounds together with the game.
#include "game/lang/Game.h"

GAME_SCRIPT(pause_sounds) {
  static constexpr int kPausableSounds[] = {176, 174, 165, 164, 173, 172, 166, 203, 192, 189, 171, 195, 184, 205, 204};
  for (int sound : kPausableSounds) pause_sounds_specific(sound, argument[0]);
  return 0;
}

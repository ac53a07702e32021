// Stand-in until the In-mission and arcade screens issue lands:
// draw_score_screen(setup) sets up (true) or draws a frame of (false) the
// arcade score screen in the calling instance; until then it says once that
// the screen is not built and draws nothing.
#include "game/lang/Game.h"

GAME_SCRIPT(draw_score_screen) {
  static bool said = false;
  if (!said) {
    said = true;
    show_debug_message("draw_score_screen: the arcade score screen is not built yet");
  }
  return 0;
}

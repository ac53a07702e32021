// sc_process_wrap_text_markdown(text, scale, x0, x1): "\n#" breaks inserted
// where the text overflows the box (before the last space, or anywhere under
// alt_wrapping), and before every "#" that no newline precedes.
#include "game/scripts/WrapText.h"

GAME_SCRIPT(sc_process_wrap_text_markdown) {
  return WrapText(argument[0], argument[1], argument[2], argument[3], WrapRule::Current);
}

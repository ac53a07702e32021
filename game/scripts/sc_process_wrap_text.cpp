// sc_process_wrap_text(text, scale, x0, x1): the older wrapper: the last
// space before an overflow becomes a "\n#" break.
#include "game/scripts/WrapText.h"

GAME_SCRIPT(sc_process_wrap_text) {
  return WrapText(argument[0], argument[1], argument[2], argument[3], WrapRule::Older);
}

// string_spacebreak(text, width): spaces for the word-wrapping drawer in
// languages written without them; a break after the first hyphen of German
// texts at the 720p layout; any other text unchanged.
#include "game/lang/Game.h"

GAME_SCRIPT(string_spacebreak) {
  Value text = argument[0];
  line(2); if (global[v::alt_wrapping]) {
    line(3); Value result = "";
    line(4); Value lineWidth = -2 * string_width("機") * global[v::dial_txt_size];
    line(5); for (Value i = 1; i <= string_length(text); ++i) {
      line(6); Value letter = string_char_at(text, i);
      line(7); Value letterWidth = string_width(letter) * global[v::dial_txt_size];
      line(8); lineWidth += letterWidth;
      line(9); if (lineWidth > argument[1]) {
        line(10); result = string_insert(" ", result, max(string_length(result) - 1, 1));
        line(11); lineWidth = letterWidth;
      }
      line(13); result += letter;
    }
    line(15); return result;
  }
  line(17); if (global[v::sys_language] == 2 && global[v::gui_720p]) return string_replace(text, "-", "- ");
  line(18); return text;
}

// sc_text_readtags(text): the text with its inline effect tags taken out.
// Shake [s..][/s..], colour [cNN..][/c..] and glitch [g..][/g..] effects go
// to the caller's taglist (row tag_count: 1 start, 2 end, 3 kind, 4 colour);
// speed changes [tNNN.] to taglist_speed (0 position, 1 factor). Positions
// count the text with every tag before them removed.
#include "game/lang/Game.h"

namespace game {
namespace {

// The character of the text at position i + offset is `letter`.
bool CharIs(const Value& text, const Value& i, int offset, const char* letter) {
  return string_char_at(text, i + offset) == letter;
}

// The effect row being filled, column `column`.
void SetTag(Instance& self, int column, const Value& value) { self[v::taglist][self[v::tag_count]][column] = value; }

// Records the closing tag of an effect of `kind` that ends at `end`.
void CloseTag(Instance& self, const Value& end, int kind) {
  SetTag(self, 2, end);
  SetTag(self, 3, kind);
  self[v::tag_count] += 1;
}

}  // namespace
}  // namespace game

GAME_SCRIPT(sc_text_readtags) {
  Value text = argument[0];
  line(2); Value length = string_length(text);
  line(3); for (Value i = 1; i < length; ++i) {
    line(4); if (CharIs(text, i, 0, "[") && CharIs(text, i, 1, "s")) {
      SetTag(self, 1, i);
      text = string_delete(text, i, 3);
      i = 1;
    }
    line(5); if (CharIs(text, i, 0, "[") && CharIs(text, i, 1, "/") && CharIs(text, i, 2, "s")) {
      CloseTag(self, i, 0);
      text = string_delete(text, i, 4);
      i = 1;
    }
    line(6); if (CharIs(text, i, 0, "[") && CharIs(text, i, 1, "c")) {
      SetTag(self, 1, i);
      self[v::tempvarr] = string_char_at(text, i + 3) + string_char_at(text, i + 4);
      if (self[v::tempvarr] == "00") SetTag(self, 4, self[v::c_00]);
      if (self[v::tempvarr] == "01") SetTag(self, 4, self[v::c_01]);
      if (self[v::tempvarr] == "02") SetTag(self, 4, self[v::c_02]);
      text = string_delete(text, i, 6);
      i = 1;
    }
    line(7); if (CharIs(text, i, 0, "[") && CharIs(text, i, 1, "/") && CharIs(text, i, 2, "c")) {
      CloseTag(self, i - 1, 1);
      text = string_delete(text, i, 4);
      i = 1;
    }
    line(8); if (CharIs(text, i, 0, "[") && CharIs(text, i, 1, "g")) {
      SetTag(self, 1, i);
      text = string_delete(text, i, 3);
      i = 1;
    }
    line(9); if (CharIs(text, i, 0, "[") && CharIs(text, i, 1, "/") && CharIs(text, i, 2, "g")) {
      CloseTag(self, i, 2);
      text = string_delete(text, i, 4);
      i = 1;
    }
    line(10); if (CharIs(text, i, 0, "[") && CharIs(text, i, 1, "t")) {
      self[v::tempvarr] = string_copy(text, i + 3, 3);
      self[v::taglist_speed][self[v::tag_textspeed_count]][0] = i;
      self[v::taglist_speed][self[v::tag_textspeed_count]][1] = real(self[v::tempvarr]) / 100;
      self[v::tag_textspeed_count] += 1;
      text = string_delete(text, i, 7);
      i = 1;
    }
  }
  line(13); return text;
}

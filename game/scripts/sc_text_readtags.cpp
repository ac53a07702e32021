// sc_text_readtags(text): the text with its inline effect tags taken out.
// Shake [s..][/s..], colour [cNN..][/c..] and glitch [g..][/g..] effects go
// to the caller's taglist (row tag_count: 1 start, 2 end, 3 kind, 4 colour);
// speed changes [tNNN.] to taglist_speed (0 position, 1 factor). Positions
// count the text with every tag before them removed.
#include "game/lang/Game.h"

namespace game {
namespace {

enum TagKind { kShake = 0, kColour = 1, kGlitch = 2 };

// The text at position i begins with `opening` ("[s", "[/c" ...).
bool TagAt(const Value& text, const Value& i, const char* opening) {
  for (int k = 0; opening[k] != '\0'; ++k) {
    const char letter[2] = {opening[k], '\0'};
    if (string_char_at(text, i + k) != letter) return false;
  }
  return true;
}

// The effect row being filled, column `column`.
void SetTag(Instance& self, int column, const Value& value) { self[v::taglist][self[v::tag_count]][column] = value; }

// Takes the tag of `length` characters at i out of the text; scanning starts
// again from the beginning.
void RemoveTag(Value& text, Value& i, int length) {
  text = string_delete(text, i, length);
  i = 1;
}

// An opening tag: the effect starts at i.
void OpenTag(Instance& self, Value& text, Value& i, int length) {
  SetTag(self, 1, i);
  RemoveTag(text, i, length);
}

// A closing tag: the effect of `kind` ends at `end`; the next effect takes
// the next row.
void CloseTag(Instance& self, Value& text, Value& i, const Value& end, TagKind kind) {
  SetTag(self, 2, end);
  SetTag(self, 3, int(kind));
  self[v::tag_count] += 1;
  RemoveTag(text, i, 4);
}

}  // namespace
}  // namespace game

GAME_SCRIPT(sc_text_readtags) {
  Value text = argument[0];
  line(2); const Value length = string_length(text);
  line(3); for (Value i = 1; i < length; ++i) {
    line(4); if (TagAt(text, i, "[s")) OpenTag(self, text, i, 3);
    line(5); if (TagAt(text, i, "[/s")) CloseTag(self, text, i, i, kShake);
    line(6); if (TagAt(text, i, "[c")) {
      self[v::tempvarr] = string_char_at(text, i + 3) + string_char_at(text, i + 4);
      if (self[v::tempvarr] == "00") SetTag(self, 4, self[v::c_00]);
      if (self[v::tempvarr] == "01") SetTag(self, 4, self[v::c_01]);
      if (self[v::tempvarr] == "02") SetTag(self, 4, self[v::c_02]);
      OpenTag(self, text, i, 6);
    }
    line(7); if (TagAt(text, i, "[/c")) CloseTag(self, text, i, i - 1, kColour);
    line(8); if (TagAt(text, i, "[g")) OpenTag(self, text, i, 3);
    line(9); if (TagAt(text, i, "[/g")) CloseTag(self, text, i, i, kGlitch);
    line(10); if (TagAt(text, i, "[t")) {
      self[v::tempvarr] = string_copy(text, i + 3, 3);
      self[v::taglist_speed][self[v::tag_textspeed_count]][0] = i;
      self[v::taglist_speed][self[v::tag_textspeed_count]][1] = real(self[v::tempvarr]) / 100;
      self[v::tag_textspeed_count] += 1;
      RemoveTag(text, i, 7);
    }
  }
  line(13); return text;
}

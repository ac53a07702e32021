// sc_dial_draw_text(): draws the revealed part of the current line one
// character at a time from the top left of the text box, starting a new row
// at each "\n#" break and applying the line's shake, colour and glitch spans.
// Every call lays the text out afresh, so the reveal is only its length.
#include "game/lang/Game.h"

namespace {

using namespace game;

// A "^" in a sheet stands for a double quotation mark.
Value Shown(const Value& letter) { return letter == "^" ? Value("''") : letter; }

Value GlitchSubstitute() {
  Value letter = choose("a", "b", "c", "d", "e", "f", "g", "A", "B", "I", "O", "", " ");
  if (global[v::sys_language] == 5) {
    letter = choose("a", "b", "c", "d", "e", "f", "g", "A", "B", "I", "O", "死", "倍", "腐", "竄", "末", "冠", "愛", "帰",
                    "ロ", "ャ", "シ", "リ", "霧", "ヨ", "ネ");
  }
  return letter;
}

// The spans of the tag list that start (column 1) or end (column 2) at the
// drawn position; each break before it shifted the position by two.
void StartSpans(Instance& self) {
  for (self[v::a] = 0; self[v::a] < self[v::tag_count]; self[v::a] += 1) {
    const Value row = self[v::a];
    if (self[v::i] != self[v::taglist][row][1] + 2 * self[v::jumpline]) continue;
    const Value kind = self[v::taglist][row][3];
    if (kind == 0) self[v::text_shake] = 1;
    if (kind == 2) self[v::text_glitch] = 1;
    if (kind == 1) {
      self[v::text_change_color] = 1;
      self[v::text_draw_color] = self[v::taglist][row][4];
    }
  }
}

void EndSpans(Instance& self) {
  for (self[v::a] = 0; self[v::a] < self[v::tag_count]; self[v::a] += 1) {
    const Value row = self[v::a];
    if (self[v::i] != self[v::taglist][row][2] + 2 * self[v::jumpline] + 1) continue;
    const Value kind = self[v::taglist][row][3];
    if (kind == 0) self[v::text_shake] = 0;
    if (kind == 1) self[v::text_change_color] = 0;
    if (kind == 2) self[v::text_glitch] = 0;
  }
}

}  // namespace

GAME_SCRIPT(sc_dial_draw_text) {
  self[v::i] = 1;
  line(2); self[v::jumpline] = 0;
  line(3); self[v::symbol_shift] = 0;
  line(4); self[v::sep_height] = floor(string_height("ABC") * global[v::dial_txt_size] * 1.25);
  line(5); self[v::text_shake] = 0;
  self[v::text_glitch] = 0;
  self[v::text_change_color] = 0;
  // Character-wrapped languages break right before the new row's first
  // character; the others break before a space that is not drawn.
  line(7); const int breakSkip = global[v::alt_wrapping] != 0 ? 1 : 2;
  line(8); while (self[v::i] <= string_length(self[v::text_draw])) {
    line(9); self[v::stttr_len] = string_char_at(self[v::text_draw], self[v::i] - 1);
    line(10); if (self[v::i] == 1) {
      self[v::symbol_len] = 0;
    } else if (self[v::stttr_len] == "^") {
      self[v::symbol_len] = string_width("'") * 2 * global[v::dial_txt_size];
    } else {
      self[v::symbol_len] = string_width(self[v::stttr_len]) * global[v::dial_txt_size];
    }
    line(15); self[v::symbol_shift] += self[v::symbol_len];
    line(16); if (string_char_at(self[v::text_draw], self[v::i]) == "#") {
      self[v::jumpline] += 1;
      self[v::i] += breakSkip;
      self[v::symbol_shift] = 0;
    }
    line(21); StartSpans(self);
    line(22); if (self[v::text_glitch] == 0) {
      self[v::copysymbol] = Shown(string_char_at(self[v::text_draw], self[v::i]));
    } else {
      line(25); self[v::text_shake] = irandom_range(0, 160) == 0 ? 1 : 0;
      line(26); if (irandom_range(0, 120) != 0) {
        self[v::copysymbol] = Shown(string_char_at(self[v::text_draw], self[v::i]));
      } else {
        self[v::copysymbol] = GlitchSubstitute();
      }
    }
    line(31); EndSpans(self);
    line(32); draw_set_colour(self[v::text_change_color] == 1 ? Value(self[v::text_draw_color])
                                                              : Value(self[v::text_draw_color_default]));
    const Value shake = self[v::text_shake] * self[v::textshake] * self[v::textshake];
    line(33); draw_text_highres(floor(self[v::box_start][0] * self[v::res_x]) + self[v::symbol_shift],
                                self[v::box_start][1] * self[v::res_y] + self[v::jumpline] * self[v::sep_height] +
                                    irandom_range(-shake, shake),
                                self[v::copysymbol]);
    line(36); self[v::i] += 1;
  }
  return 0;
}

// The game's text catalogue as tables: each entry names a variable of
// `lang` (a whole text, an element [i] or an element [i, j]) and gives its
// text per language. English is always given; another language's text left
// out (nullptr) shows the English one.
#pragma once

#include "game/lang/Game.h"

namespace game::texts {

enum Language { kEnglish, kFrench, kGerman, kRussian, kChinese, kJapanese, kLanguageCount };

inline constexpr int kWhole = -1;

struct Text {
  Slot variable;
  int row;     // kWhole for a whole variable
  int column;  // kWhole for a one-index element [row]
  const char* text[kLanguageCount];
};

// Writes one entry's text for `language`; false when the language leaves it
// to English.
inline bool Write(Instance& self, const Text& entry, int language) {
  const char* text = entry.text[language];
  if (text == nullptr) return false;
  if (entry.row == kWhole) {
    self[entry.variable] = text;
  } else if (entry.column == kWhole) {
    self[entry.variable][entry.row] = text;
  } else {
    self[entry.variable][entry.row][entry.column] = text;
  }
  return true;
}

// The topics of the catalogue, in the order the build writes them.
struct Topic {
  const Text* entries;
  size_t count;
};

template <size_t N>
constexpr Topic TopicOf(const Text (&entries)[N]) {
  return Topic{entries, N};
}

}  // namespace game::texts

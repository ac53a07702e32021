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

// A text that repeats another one of the same language (a mission goal
// that takes a generic goal), so a shared text is written once per language.
struct Copy {
  Slot variable;
  int row;
  Slot source;
  int sourceRow;  // kWhole for a whole variable
};

inline void Apply(Instance& self, const Copy& copy) {
  Value text = copy.sourceRow == kWhole ? Value(self[copy.source]) : Value(self[copy.source][copy.sourceRow]);
  self[copy.variable][copy.row] = text;
}

// The topics of the catalogue, in the order the build writes them; a
// topic's copies follow its own texts.
struct Topic {
  const Text* entries;
  size_t count;
  const Copy* copies = nullptr;
  size_t copyCount = 0;
};

template <size_t N>
constexpr Topic TopicOf(const Text (&entries)[N]) {
  return Topic{entries, N};
}

template <size_t N, size_t M>
constexpr Topic TopicOf(const Text (&entries)[N], const Copy (&copies)[M]) {
  return Topic{entries, N, copies, M};
}

}  // namespace game::texts

// lang, user event 0: the text build. English first for every text, then
// the chosen language on top, so a text a language does not translate shows
// in English and a rebuild in another language leaves nothing of the last.
#include "game/lang/Game.h"
#include "game/objects/lang/Catalogue.h"

namespace {

using namespace game;
using namespace game::texts;

struct LanguageStyle {
  const char* name;  // in its own script
  int fontText;
  int fontHeader;
  int moduleReplaceFirst;  // the arcade card's word order
  int altWrapping;         // no spaces between words
};

constexpr LanguageStyle kLanguages[kLanguageCount] = {
    {"English", 0, 1, 1, 0},  {"Français", 0, 1, 1, 0}, {"Deutsch", 0, 1, 0, 0},
    {"Русский", 0, 1, 1, 0},  {"简体中文", 2, 3, 1, 1}, {"日本語", 4, 5, 0, 1},
};

void WriteLanguage(Instance& self, int language) {
  for (const Topic& topic : kCatalogue) {
    for (size_t i = 0; i < topic.count; ++i) Write(self, topic.entries[i], language);
    for (size_t i = 0; i < topic.copyCount; ++i) Apply(self, topic.copies[i]);
  }
}

void UseStyle(Instance& self, const LanguageStyle& style) {
  global[v::font_text] = style.fontText;
  global[v::font_header] = style.fontHeader;
  self[v::module_replace_first] = style.moduleReplaceFirst;
}

// The language index the setting chooses; anything else builds English.
int ChosenLanguage() {
  for (int language = kFrench; language < kLanguageCount; ++language) {
    if (global[v::sys_language] == language) return language;
  }
  return kEnglish;
}

}  // namespace

GAME_EVENT(lang, Other, 10) {
  for (int language = 0; language < kLanguageCount; ++language) self[v::language][language] = kLanguages[language].name;
  line(2); self[v::safe_init] = 1;
  global[v::alt_wrapping] = 0;
  line(3); self[v::safe_init] = 0;
  UseStyle(self, kLanguages[kEnglish]);
  WriteLanguage(self, kEnglish);
  line(4); self[v::safe_init] = 0;
  line(5); const int language = ChosenLanguage();
  if (language != kEnglish) {
    UseStyle(self, kLanguages[language]);
    WriteLanguage(self, language);
  }
  line(6); global[v::alt_wrapping] = kLanguages[language].altWrapping;
}

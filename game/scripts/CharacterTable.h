// The two speaker tables of the dialogue sheets share one shape: a speaker
// row (its keys, display name and voice) owning mood rows (keys and the
// portrait, blink and mouth sprites). Keys match byte for byte; a value that
// is not text matches nothing.
#pragma once

#include <cstring>
#include <optional>
#include <span>

#include "game/scripts/DialogueCalls.h"

namespace game::dialogue {

inline constexpr int kNoPortrait = 1277;

struct MoodRow {
  const char* keys[2];
  int portrait, blink, mouth;
};

struct SpeakerRow {
  const char* keys[4];
  std::optional<Slot> langName;  // a name of the lang instance, else fixedName
  const char* fixedName;
  int voice;
  std::span<const MoodRow> moods;
};

struct CharacterTable {
  std::span<const SpeakerRow> speakers;
  int fallbackVoice;
};

template <size_t N>
inline bool MatchesKey(const ScriptValue& value, const char* const (&keys)[N]) {
  const char* text = GetValueString(value);
  if (text == nullptr) return false;
  for (const char* key : keys) {
    if (key != nullptr && std::strcmp(text, key) == 0) return true;
  }
  return false;
}

// Writes line `line`'s name and voice and side `side`'s sprites: defaults
// first, then the speaker row, then its mood row.
inline void ApplyCharacterTable(Instance& self, const CharacterTable& table, const Arguments& argument) {
  const Value line = argument[0];
  const Value side = argument[3];
  auto setSprites = [&](int portrait, int blink, int mouth) {
    self[v::speaker_image][line][side] = portrait;
    self[v::speaker_blink][line][side] = blink;
    self[v::speaker_mouth][line][side] = mouth;
  };
  self[v::dial_character_name][line] = "";
  self[v::speaker_voice][line] = table.fallbackVoice;
  static const char* const idle[] = {"Idle", "idle"};
  if (MatchesKey(argument[2], idle)) setSprites(kNoPortrait, kNoPortrait, kNoPortrait);
  for (const SpeakerRow& row : table.speakers) {
    if (!MatchesKey(argument[1], row.keys)) continue;
    if (row.langName) {
      self[v::dial_character_name][line] = LangText(*row.langName, row.keys[0], "");
    } else {
      self[v::dial_character_name][line] = row.fixedName;
    }
    self[v::speaker_voice][line] = row.voice;
    for (const MoodRow& mood : row.moods) {
      if (MatchesKey(argument[2], mood.keys)) setSprites(mood.portrait, mood.blink, mood.mouth);
    }
    break;
  }
}

}  // namespace game::dialogue

// The game's sounds, made from the sound catalogue (gamedata/sounds.tsv),
// the music tracks (gamedata/music.tsv) and the audio groups
// (gamedata/audiogroups.tsv): each sound is rendered by its recipe and
// stored as the catalogue says (a WAVE image, Ogg Vorbis data in memory, or
// an Ogg Vorbis file streamed from beside the data file). Group 0 keeps its
// data in the data file's "AUDO" chunk; group k in "audiogroup<k>.dat".
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "gamedata/tool/BundleFiles.h"
#include "gamedata/tool/GameDescription.h"
#include "gamedata/tool/SoundChunkWriter.h"

namespace datawriter {

struct GameSounds {
  std::vector<std::optional<SoundDescription>> sounds;  // by sound number
  std::vector<std::string> groups;                      // by group number
  std::vector<std::optional<std::vector<uint8_t>>> defaultGroupEntries;
  BundleFiles files;  // group files and streamed sounds
};

// Storage words of the catalogue and the sound kinds they give.
struct SoundStorage {
  const char* word;
  int32_t kind;
};
inline constexpr SoundStorage kSoundStorages[] = {
    {"wave", SOUND_UNCOMPRESSED},
    {"ogg", SOUND_COMPRESSED},
    {"stream", SOUND_STREAMED},
    {"decoded", SOUND_DECODED_ON_LOAD},
};

// Reads the three catalogues in `gamedata` and renders every sound. False,
// with "<file>:<line>: reason" in `error`, for a bad row: an unknown
// recipe, storage or group, a repeated number or name.
bool BuildGameSounds(const std::string& gamedata, GameSounds* sounds, std::string* error);

// The "SOND", "AGRP" and "AUDO" chunks of the sounds.
void AddGameSoundChunks(GameDescription& game, const GameSounds& sounds);

}  // namespace datawriter

// The game's sound recipes: each sound of the catalogue (gamedata/sounds.tsv)
// names a recipe and its parameters, and the recipe renders a mono signal
// from oscillators, noise, envelopes and filters. Music comes from the
// track table (gamedata/music.tsv): every stem of a track shares its tempo,
// key, chords and length, and is rendered circularly so that it loops on
// its last bar without a click.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "gamedata/tool/Catalogue.h"

namespace datawriter {

constexpr int32_t kSoundRate = 44100;

struct MusicTrack {
  std::string name;
  double tempo = 120.0;  // beats per minute, four beats a bar
  int root = 45;         // MIDI note of the key's tonic
  bool minor = true;
  int bars = 4;
  std::vector<int> chords;  // scale degree (0-6) of each bar's chord, repeated over the bars
  uint32_t seed = 1;        // the melody's choices

  double Seconds() const { return bars * 4 * 60.0 / tempo; }
};

using MusicTracks = std::map<std::string, MusicTrack>;

// The track table; false with the reason in `error` for a bad row.
bool ReadMusicTracks(const Catalogue& catalogue, MusicTracks* tracks, std::string* error);

// The recipe names RenderRecipe knows.
const std::vector<std::string>& SoundRecipeNames();

// A mono signal at kSoundRate in -1..1. False, with the reason, for an
// unknown recipe or music track.
bool RenderRecipe(const std::string& recipe, const Parameters& parameters, const MusicTracks& tracks,
                  std::vector<float>* signal, std::string* error);

}  // namespace datawriter

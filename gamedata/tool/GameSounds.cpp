#include "gamedata/tool/GameSounds.h"

#include <algorithm>
#include <set>
#include <thread>

#include "gamedata/tool/Catalogue.h"
#include "gamedata/tool/SoundRecipes.h"
#include "gamedata/tool/SoundSynth.h"

namespace datawriter {

namespace {

// Sound numbers are asset numbers of the game's code; a number far past the
// last one is a typing error rather than a sound.
constexpr int64_t kHighestSoundNumber = 4095;

struct SoundJob {
  int32_t number = 0;
  std::string name, recipe, parameters;
  int32_t kind = SOUND_UNCOMPRESSED;
  uint32_t group = 0;
  std::vector<uint8_t> bytes;  // the rendered data
  std::string error;
};

bool StorageKind(const std::string& word, int32_t* kind) {
  for (const SoundStorage& storage : kSoundStorages) {
    if (word == storage.word) {
      *kind = storage.kind;
      return true;
    }
  }
  return false;
}

bool ReadGroups(const Catalogue& catalogue, std::vector<std::string>* groups, std::string* error) {
  for (const CatalogueRow& row : catalogue.rows) {
    const auto number = WholeNumber(row.Cell("group"));
    if (!number || *number != int64_t(groups->size()) || row.Cell("name").empty()) {
      *error = RowError(catalogue, row, "audio groups are numbered 0, 1, 2... in order, each with a name");
      return false;
    }
    groups->push_back(row.Cell("name"));
  }
  if (groups->empty()) groups->push_back("audiogroup_default");
  return true;
}

bool ReadJobs(const Catalogue& catalogue, size_t groupCount, std::vector<SoundJob>* jobs, std::string* error) {
  std::set<int64_t> numbers;
  std::set<std::string> names;
  for (const CatalogueRow& row : catalogue.rows) {
    SoundJob job;
    const auto number = WholeNumber(row.Cell("number"));
    const auto group = WholeNumber(row.Cell("group"));
    job.name = row.Cell("name");
    job.recipe = row.Cell("recipe");
    job.parameters = row.Cell("parameters");
    auto fail = [&](const std::string& message) {
      *error = RowError(catalogue, row, message);
      return false;
    };
    if (!number || *number < 0 || *number > kHighestSoundNumber) return fail("bad sound number");
    if (!numbers.insert(*number).second) return fail("sound " + std::to_string(*number) + " is listed twice");
    if (job.name.empty() || !names.insert(job.name).second) return fail("sound names are present and unique");
    if (!group || *group < 0 || size_t(*group) >= groupCount) return fail("no audio group " + row.Cell("group"));
    if (!StorageKind(row.Cell("storage"), &job.kind)) return fail("unknown storage \"" + row.Cell("storage") + "\"");
    if (std::find(SoundRecipeNames().begin(), SoundRecipeNames().end(), job.recipe) == SoundRecipeNames().end()) {
      return fail("unknown recipe \"" + job.recipe + "\"");
    }
    job.number = int32_t(*number);
    job.group = uint32_t(*group);
    jobs->push_back(std::move(job));
  }
  return true;
}

void Render(SoundJob& job, const MusicTracks& tracks) {
  std::vector<float> signal;
  if (!RenderRecipe(job.recipe, Parameters(job.parameters), tracks, &signal, &job.error)) return;
  const std::vector<int16_t> samples = QuantiseSamples(signal);
  if (job.kind == SOUND_UNCOMPRESSED) {
    job.bytes = WaveImage(samples, 1, kSoundRate);
    return;
  }
  job.bytes = EncodeOggVorbis(samples, 1, kSoundRate, 0.3f);
  if (job.bytes.empty()) job.error = "the Vorbis encoder refused the sound";
}

// Each sound is independent, so they render on a few threads; the result
// does not depend on which thread rendered what.
void RenderAll(std::vector<SoundJob>& jobs, const MusicTracks& tracks) {
  const size_t workers = std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 6);
  std::vector<std::thread> threads;
  for (size_t w = 0; w < workers; ++w) {
    threads.emplace_back([&jobs, &tracks, w, workers] {
      for (size_t i = w; i < jobs.size(); i += workers) Render(jobs[i], tracks);
    });
  }
  for (std::thread& thread : threads) thread.join();
}

}  // namespace

bool BuildGameSounds(const std::string& gamedata, GameSounds* out, std::string* error) {
  Catalogue groups, tracksTable, sounds;
  MusicTracks tracks;
  std::vector<SoundJob> jobs;
  if (!ReadCatalogue(gamedata + "/audiogroups.tsv", &groups, error) || !ReadGroups(groups, &out->groups, error) ||
      !ReadCatalogue(gamedata + "/music.tsv", &tracksTable, error) || !ReadMusicTracks(tracksTable, &tracks, error) ||
      !ReadCatalogue(gamedata + "/sounds.tsv", &sounds, error) || !ReadJobs(sounds, out->groups.size(), &jobs, error)) {
    return false;
  }
  RenderAll(jobs, tracks);

  std::vector<std::vector<std::optional<std::vector<uint8_t>>>> entries(out->groups.size());
  for (size_t i = 0; i < jobs.size(); ++i) {
    SoundJob& job = jobs[i];
    if (!job.error.empty()) {
      *error = RowError(sounds, sounds.rows[i], job.name + ": " + job.error);
      return false;
    }
    SoundDescription sound;
    sound.name = job.name;
    sound.kind = job.kind;
    sound.group = job.group;
    sound.extension = job.kind == SOUND_UNCOMPRESSED ? ".wav" : ".ogg";
    if (job.kind == SOUND_STREAMED) {
      // Read from its own file while it plays; no audio entry.
      sound.fileName = job.name + ".ogg";
      sound.audioEntry = UINT32_MAX;
      out->files[job.name + ".ogg"] = std::move(job.bytes);
    } else {
      sound.fileName = job.name + *sound.extension;
      sound.audioEntry = uint32_t(entries[job.group].size());
      entries[job.group].push_back(std::move(job.bytes));
    }
    if (out->sounds.size() <= size_t(job.number)) out->sounds.resize(size_t(job.number) + 1);
    out->sounds[size_t(job.number)] = std::move(sound);
  }
  out->defaultGroupEntries = std::move(entries[0]);
  for (size_t group = 1; group < entries.size(); ++group) {
    out->files["audiogroup" + std::to_string(group) + ".dat"] = AudioGroupFile(entries[group]);
  }
  return true;
}

void AddGameSoundChunks(GameDescription& game, const GameSounds& sounds) {
  game.extraChunks.push_back(SoundChunk(sounds.sounds));
  game.extraChunks.push_back(AudioGroupChunk(sounds.groups));
  game.extraChunks.push_back(AudioChunk(sounds.defaultGroupEntries));
}

}  // namespace datawriter

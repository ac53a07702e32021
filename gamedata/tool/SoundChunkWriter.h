// The sound chunks: "SOND" (one record per sound), "AGRP" (the audio group
// names) and "AUDO" (the audio entries: WAVE images or Ogg Vorbis data), and
// the files "audiogroup<k>.dat" that hold the entries of group k.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "gamedata/tool/GameDescription.h"
#include "gamedata/tool/ImageWriter.h"

namespace datawriter {

// Sound kinds: below 100 the older data (above 0 streamed and compressed),
// 100 streamed and compressed, 101 uncompressed, 102 compressed, 103
// decoded when loaded.
enum : int32_t {
  SOUND_STREAMED = 100,
  SOUND_UNCOMPRESSED = 101,
  SOUND_COMPRESSED = 102,
  SOUND_DECODED_ON_LOAD = 103,
};

// One 36-byte record: name, kind, extension, file name, effects, volume,
// pan, group (read as the preload flag by the older sound table), entry.
struct SoundDescription {
  std::string name;
  int32_t kind = SOUND_UNCOMPRESSED;
  OptionalText extension = ".wav";
  OptionalText fileName;
  int32_t effects = 0;
  float volume = 1.0f;
  float pan = 0.0f;
  uint32_t group = 0;
  uint32_t audioEntry = 0;
};

// Absent entries leave their slot 0.
void WriteSoundChunkContent(ImageWriter& writer, const std::vector<std::optional<SoundDescription>>& sounds);
void WriteAudioGroupChunkContent(ImageWriter& writer, const std::vector<std::string>& groups);
void WriteAudioChunkContent(ImageWriter& writer, const std::vector<std::optional<std::vector<uint8_t>>>& entries);
ChunkDescription SoundChunk(std::vector<std::optional<SoundDescription>> sounds);
ChunkDescription AudioGroupChunk(std::vector<std::string> groups);
ChunkDescription AudioChunk(std::vector<std::optional<std::vector<uint8_t>>> entries);

// An audio group file: "FORM", its length, then one "AUDO" chunk whose
// entry offsets count from the start of the file.
std::vector<uint8_t> AudioGroupFile(const std::vector<std::optional<std::vector<uint8_t>>>& entries);

}  // namespace datawriter

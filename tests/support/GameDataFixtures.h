// The fixture factory of the tests: small game data files made in code with
// the data-file writer, temporary folders to put them in, and the byte-level
// edits that turn a good file into a bad one.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "gamedata/tool/DataWriter.h"

namespace fixtures {

// The game id of the fixtures' header.
constexpr uint32_t kFixtureGameId = 4242;

// A header and options with the writer's defaults; the game is named
// "FixtureGame" and has the id kFixtureGameId. No code.
datawriter::GameDescription MinimalGame();
// MinimalGame plus the compiled game's code, scripts, global scripts and
// variables, as the tool writes them into data.win.
datawriter::GameDescription CompiledGame();

std::vector<uint8_t> WriteImage(const datawriter::GameDescription& game);

// A fresh folder under the system's temporary folder, removed with
// everything in it when the object goes.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  // The path of `name` inside the folder, as text.
  std::string File(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

// Writes bytes or text to a file (the test fails through an exception when
// it cannot).
void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes);
void WriteTextFile(const std::string& path, const std::string& text);
std::string ReadTextFile(const std::string& path);

// Where a chunk sits in an image: the offset of its tag and its payload.
struct ChunkLocation {
  uint32_t tagOffset;
  uint32_t payloadOffset;
  uint32_t payloadLength;
};
// The first chunk with the tag, walking the container; none when absent.
std::optional<ChunkLocation> FindChunk(const std::vector<uint8_t>& image, const char* tag);
// The tags of the image's chunks in file order.
std::vector<std::string> ChunkTags(const std::vector<uint8_t>& image);

// Little-endian words at a byte offset.
uint32_t ReadU32(const std::vector<uint8_t>& image, uint32_t offset);
void WriteU32(std::vector<uint8_t>& image, uint32_t offset, uint32_t value);
// The zero-terminated text at an image offset.
std::string ReadText(const std::vector<uint8_t>& image, uint32_t offset);

}  // namespace fixtures

#include "tests/support/GameDataFixtures.h"

#include <atomic>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

#include "gamedata/tool/CompiledGame.h"

namespace fixtures {

datawriter::GameDescription MinimalGame() {
  datawriter::GameDescription game;
  game.header->gameName = "FixtureGame";
  game.header->displayName = "Fixture Game";
  game.header->gameId = kFixtureGameId;
  return game;
}

datawriter::GameDescription CompiledGame() {
  datawriter::GameDescription game = MinimalGame();
  datawriter::DescribeCompiledGame(game);
  return game;
}

std::vector<uint8_t> WriteImage(const datawriter::GameDescription& game) {
  return datawriter::WriteGameData(game);
}

TempFolder::TempFolder() {
  static std::atomic<uint32_t> serial{0};
  std::random_device entropy;
  const std::string name = "jet-test-" + std::to_string(entropy()) + "-" + std::to_string(serial++);
  path_ = std::filesystem::temp_directory_path() / name;
  std::filesystem::create_directories(path_);
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  if (!file) throw std::runtime_error("cannot write " + path);
}

void WriteTextFile(const std::string& path, const std::string& text) {
  WriteFile(path, std::vector<uint8_t>(text.begin(), text.end()));
}

std::string ReadTextFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

uint32_t ReadU32(const std::vector<uint8_t>& image, uint32_t offset) {
  if (uint64_t(offset) + 4 > image.size()) throw std::out_of_range("read past the image");
  uint32_t value;
  std::memcpy(&value, image.data() + offset, 4);
  return value;
}

void WriteU32(std::vector<uint8_t>& image, uint32_t offset, uint32_t value) {
  if (uint64_t(offset) + 4 > image.size()) throw std::out_of_range("write past the image");
  std::memcpy(image.data() + offset, &value, 4);
}

std::string ReadText(const std::vector<uint8_t>& image, uint32_t offset) {
  if (offset >= image.size()) throw std::out_of_range("text past the image");
  const auto* start = reinterpret_cast<const char*>(image.data() + offset);
  const void* end = std::memchr(start, 0, image.size() - offset);
  if (end == nullptr) throw std::out_of_range("unterminated text");
  return std::string(start, static_cast<const char*>(end));
}

namespace {

template <typename Visit>
void WalkChunks(const std::vector<uint8_t>& image, Visit visit) {
  uint64_t offset = 8;
  while (offset + 8 <= image.size()) {
    const uint32_t length = ReadU32(image, uint32_t(offset + 4));
    if (offset + 8 + length > image.size()) break;
    if (!visit(ChunkLocation{uint32_t(offset), uint32_t(offset + 8), length})) return;
    offset += 8 + uint64_t(length);
  }
}

std::string TagAt(const std::vector<uint8_t>& image, uint32_t offset) {
  return std::string(reinterpret_cast<const char*>(image.data() + offset), 4);
}

}  // namespace

std::optional<ChunkLocation> FindChunk(const std::vector<uint8_t>& image, const char* tag) {
  std::optional<ChunkLocation> found;
  WalkChunks(image, [&](const ChunkLocation& chunk) {
    if (TagAt(image, chunk.tagOffset) != tag) return true;
    found = chunk;
    return false;
  });
  return found;
}

std::vector<std::string> ChunkTags(const std::vector<uint8_t>& image) {
  std::vector<std::string> tags;
  WalkChunks(image, [&](const ChunkLocation& chunk) {
    tags.push_back(TagAt(image, chunk.tagOffset));
    return true;
  });
  return tags;
}

}  // namespace fixtures

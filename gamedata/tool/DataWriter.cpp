#include "gamedata/tool/DataWriter.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <iterator>
#include <memory>
#include <string_view>

namespace datawriter {

namespace {

// The place of each chunk kind in the file; the header's three tags share
// the first place.
constexpr std::string_view kChunkOrder[] = {
    "GEN8", "OPTN", "LANG", "EXTN", "SOND", "AGRP", "SPRT", "BGND", "PATH",
    "SCPT", "GLOB", "GMEN", "SHDR", "FONT", "TMLN", "OBJT", "ROOM", "DAFL",
    "EMBI", "TPAG", "TGIN", "CODE", "VARI", "FUNC", "TXTR", "AUDO",
};
constexpr size_t kPlaceCount = std::size(kChunkOrder);

// Place of a tag; tags the format does not place come after all of them.
size_t PlaceOf(std::string_view tag) {
  if (tag == "GEN7" || tag == "GENL") tag = "GEN8";
  const auto* found = std::find(std::begin(kChunkOrder), std::end(kChunkOrder), tag);
  return size_t(found - std::begin(kChunkOrder));
}

void WriteExtraChunk(ImageWriter& writer, const ChunkDescription& chunk) {
  writer.BeginChunk(chunk.tag);
  if (chunk.write) chunk.write(writer);
  writer.EndChunk();
}

// The chunks of the description that sit at `place`.
void WriteDescribedChunks(ImageWriter& writer, const GameDescription& game, std::string_view place) {
  const int format = game.header.has_value() ? game.header->formatVersion : 17;
  if (place == "GEN8" && game.header) WriteHeaderChunk(writer, *game.header);
  if (place == "OPTN" && game.options) WriteOptionsChunk(writer, *game.options);
  if (place == "LANG" && game.language) WriteLanguageChunk(writer, *game.language);
  if (place == "SCPT" && game.scripts) WriteScriptChunk(writer, *game.scripts);
  if (place == "GLOB" && game.globalScripts) WriteCodeIndexChunk(writer, "GLOB", *game.globalScripts);
  if (place == "GMEN" && game.gameEndScripts) WriteCodeIndexChunk(writer, "GMEN", *game.gameEndScripts);
  if (place == "CODE" && game.code) WriteCodeChunk(writer, *game.code, format);
  if (place == "VARI" && game.variables) WriteVariableChunk(writer, *game.variables, format);
  if (place == "FUNC" && game.functions) WriteFunctionChunk(writer, *game.functions, format);
}

}  // namespace

void WriteLanguageChunk(ImageWriter& writer, const LanguageTableDescription& language) {
  writer.BeginChunk("LANG");
  writer.U32(language.firstWord);
  writer.U32(uint32_t(language.entries.size()));
  writer.U32(uint32_t(language.languages.size()));
  for (const OptionalText& name : language.languages) writer.Text(name);
  for (const LanguageEntryDescription& entry : language.entries) {
    writer.Text(entry.key);
    writer.Text(entry.second);
    // One text per language; missing ones are written absent.
    for (size_t i = 0; i < language.languages.size(); ++i) {
      writer.Text(i < entry.texts.size() ? entry.texts[i] : OptionalText());
    }
  }
  writer.EndChunk();
}

std::vector<uint8_t> WriteGameData(const GameDescription& game) {
  ImageWriter writer;
  for (size_t place = 0; place <= kPlaceCount; ++place) {
    if (place < kPlaceCount) WriteDescribedChunks(writer, game, kChunkOrder[place]);
    for (const ChunkDescription& chunk : game.extraChunks) {
      if (PlaceOf(chunk.tag) == place) WriteExtraChunk(writer, chunk);
    }
  }
  writer.WriteStringChunk();
  return writer.Finish();
}

bool WriteGameDataFile(const GameDescription& game, const std::string& path, std::string* error) {
  auto fail = [&](const std::string& reason) {
    if (error != nullptr) *error = reason;
    return false;
  };
  std::vector<uint8_t> image;
  try {
    image = WriteGameData(game);
  } catch (const std::exception& problem) {
    return fail(problem.what());
  }
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), std::fclose);
  if (!file) return fail(path + ": " + std::strerror(errno));
  if (std::fwrite(image.data(), 1, image.size(), file.get()) != image.size()) {
    return fail(path + ": " + std::strerror(errno));
  }
  if (std::fclose(file.release()) != 0) return fail(path + ": " + std::strerror(errno));
  return true;
}

}  // namespace datawriter

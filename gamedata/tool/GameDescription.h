// A game as the data-file writer sees it: plain records for the header,
// the options, the code and its tables, the scripts, the global and
// game-end script lists, the language table, and any further chunk a later
// module writes through its own hook. An absent optional section writes no
// chunk at all.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "gamedata/tool/ImageWriter.h"

namespace datawriter {

// Header flag bits (word at offset 68 of the header).
enum : uint32_t {
  HEADER_FULL_SCREEN = 1u << 0,
  HEADER_NO_EXTERNAL_CALLS = 1u << 12,
  HEADER_OBJECT_RUNTIME = 1u << 15,
  HEADER_BUILTIN_SPLASH = 1u << 16,
};

// The header chunk. The format version decides which fields exist and where
// the room order sits; the writer places each field as that version has it.
struct HeaderDescription {
  std::string tag = "GEN8";  // or "GEN7", "GENL"
  uint8_t debugOff = 1;
  uint8_t formatVersion = 17;
  OptionalText configName = "Default";
  uint32_t lastInstanceId = 100000;
  uint32_t lastTileId = 10000000;
  uint32_t gameId = 0;
  std::array<uint8_t, 16> gameGuid{};
  OptionalText gameName = "Game";
  uint32_t majorVersion = 2;
  uint32_t windowWidth = 640;   // format 8 and later
  uint32_t windowHeight = 480;  // format 8 and later
  uint32_t flags = 0;           // format 8 and later
  OptionalText displayName;     // format 10 and later
  uint64_t featureFlags = ~uint64_t{0};  // format 12 and later
  uint32_t storeAppId = 0;               // format 13 and later
  std::vector<int32_t> roomOrder;
  float gameSpeed = 60.0f;  // format 14 and later
};

// Option flag bits of the current options layout.
enum : uint64_t {
  OPTION_FULL_SCREEN = 1ull << 0,
  OPTION_USE_AUDIO_ENGINE = 1ull << 2,
  OPTION_SHOW_CURSOR = 1ull << 4,
  OPTION_CHANGE_RESOLUTION = 1ull << 7,
  OPTION_FULL_SCREEN_KEY = 1ull << 9,
  OPTION_KEEP_FOCUS = 1ull << 15,
  OPTION_ABORT_ON_EVERY_ERROR = 1ull << 21,
  OPTION_FAST_COLLISION = 1ull << 26,
  OPTION_COLLISION_COMPATIBILITY = 1ull << 27,
  OPTION_SANDBOX_DISABLED = 1ull << 28,
};

struct ConstantDescription {
  OptionalText name;
  OptionalText value;
};

// The options chunk. The older layout of 35 words takes the same flag bits
// (each word true when its bit is set) and the same fields.
struct OptionsDescription {
  bool olderLayout = false;
  int32_t marker = INT32_MIN;  // current layout: any negative value
  int32_t layoutVersion = 2;   // current layout: the reader accepts 2 only
  uint64_t flags = OPTION_SHOW_CURSOR | OPTION_FULL_SCREEN_KEY;
  int32_t scale = 100;
  uint32_t windowColour = 0xFFFFFF;
  int32_t colourDepthCode = 0;
  int32_t resolutionCode = 0;
  int32_t frequencyCode = 0;
  int32_t storedInteger1 = 0;
  int32_t storedInteger2 = 0;
  OptionalText storedText;
  uint32_t loadImageAlpha = 255;
  std::vector<ConstantDescription> constants;
};

// One entry of the code chunk. A compiled game's entries carry no byte code:
// entry N only names the function that script-table entry N holds.
struct CodeEntryDescription {
  std::string name;
  std::vector<uint8_t> byteCode;
  uint16_t localsCount = 0;
  uint16_t argumentWord = 0;    // low 13 bits the argument count, top 3 flags
  uint32_t parentOffset = 0;    // format 15 and later
};

// One record of the variable chunk. The writer marks no occurrences: byte
// code that refers to variables is not written by this tool.
struct VariableDescription {
  std::string name;
  int32_t scope = -1;  // -1 instance, -5 global, -6 look up as instance, -7 local
  int32_t id = 0;
};

struct VariableTableDescription {
  int32_t globalCount = 0;
  int32_t instanceCount = 0;
  int32_t localsCount = 0;
  std::vector<VariableDescription> records;
};

// The function chunk: function names (without occurrences) and the
// code-locals table.
struct CodeLocalsDescription {
  std::string codeName;
  std::vector<std::pair<int32_t, std::string>> locals;  // {index, name}
};
struct FunctionTableDescription {
  std::vector<std::string> functions;
  std::vector<CodeLocalsDescription> codeLocals;
};

// A script resource: its name and code index. An absent entry is an empty
// slot of the script table.
struct ScriptDescription {
  std::string name;
  int32_t codeIndex = -1;
};

struct LanguageEntryDescription {
  OptionalText key;
  OptionalText second;
  std::vector<OptionalText> texts;  // one per language, in language order
};
struct LanguageTableDescription {
  uint32_t firstWord = 1;  // not read by the runtime
  std::vector<OptionalText> languages;
  std::vector<LanguageEntryDescription> entries;
};

// A chunk written by the hook of its own module. A chunk without a writer
// is written empty (payload length 0).
using ChunkContentWriter = std::function<void(ImageWriter&)>;
struct ChunkDescription {
  std::string tag;
  ChunkContentWriter write;
};

// The pages of "TXTR" and the entries of "TPAG" once a module has added
// those chunks (see TextureChunkWriter.h); a later module appends its own
// pages and entries here rather than adding the chunks a second time.
struct TexturePageSet;

struct GameDescription {
  std::optional<HeaderDescription> header = HeaderDescription();
  std::optional<OptionsDescription> options = OptionsDescription();
  std::optional<LanguageTableDescription> language;
  std::optional<std::vector<std::optional<ScriptDescription>>> scripts;
  std::optional<std::vector<int32_t>> globalScripts;  // code indices, run in order
  std::optional<std::vector<int32_t>> gameEndScripts;
  std::optional<std::vector<CodeEntryDescription>> code;
  std::optional<VariableTableDescription> variables;
  std::optional<FunctionTableDescription> functions;
  // Further chunks. A chunk whose tag the format places somewhere is written
  // at that place (after the described chunks of the same place); other tags
  // come after every chunk of the format, before the string chunk, in the
  // order given.
  std::vector<ChunkDescription> extraChunks;
  std::shared_ptr<TexturePageSet> texturePages;
};

}  // namespace datawriter

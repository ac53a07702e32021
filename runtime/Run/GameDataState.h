// The loader's own state, shared by its source files (the container walk,
// the file search, the chunk readers and the link fill). Not for other
// modules: they use GameData.h.
#pragma once

#include <cstdint>
#include <string>

#include "runtime/Run/GameCodeLink.h"
#include "runtime/Run/GameData.h"

struct IniFile;

// Why a container is not whole.
enum class ContainerFault {
  None,
  TooShort,        // fewer bytes than "FORM" and its length
  NotForm,         // the first four bytes are not "FORM"
  LengthMismatch,  // the length word does not match the size
  ChunkOverrun,    // a chunk header or payload runs past the end
};

struct ContainerCheck {
  ContainerFault fault = ContainerFault::None;
  uint32_t at = 0;  // offset of the faulty chunk header (ChunkOverrun)
  bool Whole() const { return fault == ContainerFault::None; }
};

// Checks the container and, when it is whole, calls visit(chunk) for every
// chunk in file order (empty chunks included). Nothing is visited when it is
// not whole.
template <typename Visit>
ContainerCheck WalkChunks(const DataView& image, Visit&& visit);
ContainerCheck CheckContainer(const DataView& image);

// Writes the error-console line that says why a container is not whole.
void ReportContainerFault(const char* what, const ContainerCheck& check, const DataView& image);

struct LoaderState {
  uint8_t* image = nullptr;  // memory-manager block, one zero byte past the end
  uint32_t size = 0;
  GameCodeLink* link = nullptr;
  std::string firstDataFilePath;  // the first data file of the process

  // Recorded by the header pass.
  bool codePresent = false;
  DataView codePayload;       // the "CODE" payload: the only bytes references may patch
  uint32_t* codeOffsets = nullptr;
  uint32_t codeEntryCount = 0;  // entries of the "CODE" table
  bool headerPassFailed = false;  // a fatal problem the full pass must report as a failed load
  bool builtinsRegistered = false;  // the header pass registers the built-ins once

  CodeIndexList globalScripts;
  CodeIndexList gameEndScripts;
  StringTableRef strings;

  uint8_t* debugImage = nullptr;
  uint32_t debugSize = 0;
  DebugInformation debug;

  IniFile* ini = nullptr;  // "options.ini" beside the data file
};
extern LoaderState Loader;

// True when a code index read from the data file names a code entry: one of
// the "CODE" table, which the header pass has read, or, for a compiled game
// without that chunk, one of its script table. Without any code every
// index counts as valid, since nothing will run it.
bool CodeIndexInTable(int32_t index);
// The same for fields where a negative index means "no code".
inline bool OptionalCodeIndexInTable(int32_t index) { return index < 0 || CodeIndexInTable(index); }

// The game cannot start: a game launched by another ends (back to the game
// that launched it); otherwise the exit code becomes 1.
void EndWithoutGame();

// Full-pass resets of every resource table, in the order of the format.
void ResetResourceTables();
// Keeps a chunk for LoadedChunk; the kept chunks are forgotten by
// ForgetLoadedChunks.
void KeepLoadedChunk(const Chunk& chunk);
void ForgetLoadedChunks();

// Reads a code-index list ("GLOB", "GMEN") into an owned copy.
bool ReadCodeIndexList(const Chunk& chunk, CodeIndexList& list);
void FreeCodeIndexList(CodeIndexList& list);

// Header-pass readers of the code tables (GameHeaderCode.cpp).
bool ScanCodeChunk(const Chunk& chunk, const DataView& image);
bool ScanStringChunk(const Chunk& chunk, const DataView& image);
bool ScanVariableChunk(const Chunk& chunk, const DataView& image);
// Full-pass readers of the code tables.
bool LoadCodeChunk(const Chunk& chunk, const DataView& image);
bool LoadFunctionChunk(const Chunk& chunk, const DataView& image);
void FreeCodeTables();

// The compiled game's variables before the chunks, and the link tables after
// them (GameHeaderLink.cpp).
void SetUpCompiledVariables(GameCodeLink* link);
void FillLinkTables(GameCodeLink* link);

// Reads "options.ini" beside the data file (GameDataFile.cpp).
void ReadRunnerOptionsFile(const char* dataFilePath);
// Where that file is looked for: the path cut after its last "/" (else its
// last "\"), the separator kept, with "/options.ini" appended; "" when the
// path has neither.
std::string RunnerOptionsFilePath(const char* dataFilePath);
// Loads the ".kvdebug" file beside the data file.
void ReadDebugInformationFile(const char* dataFilePath);

// ---------------------------------------------------------------------------

template <typename Visit>
ContainerCheck WalkChunks(const DataView& image, Visit&& visit) {
  const ContainerCheck check = CheckContainer(image);
  if (!check.Whole()) return check;
  uint64_t at = FORM_HEADER_SIZE;
  while (at < image.Size()) {
    Chunk chunk{};
    uint32_t length = 0;
    image.ReadU32(at, chunk.tag);
    image.ReadU32(at + 4, length);
    chunk.payloadOffset = uint32_t(at + CHUNK_HEADER_SIZE);
    image.Sub(chunk.payloadOffset, length, chunk.payload);
    visit(chunk);
    at += CHUNK_HEADER_SIZE + uint64_t(length);
  }
  return check;
}

// The game data image: the container walk, the header pass and the full
// pass over its chunks, and the release of everything the load kept.
#include "runtime/Run/GameData.h"

#include <cstdio>

#include "runtime/Code/CCode.h"
#include "runtime/Graphics_API/Camera.h"
#include "runtime/Main/RunnerGlobals.h"
#include "runtime/Platform/MemoryManager.h"
#include "runtime/Run/CurrentEvent.h"
#include "runtime/Run/GameDataHooks.h"
#include "runtime/Run/GameDataSeam.h"
#include "runtime/Run/GameDataState.h"
#include "runtime/Run/GameHeader.h"
#include "runtime/Run/Language.h"
#include "runtime/ScriptObjects/GC.h"
#include "runtime/ScriptObjects/StandardObjects.h"
#include "runtime/Support/Console.h"
#include "runtime/Variable/VariableAccess.h"
#include "runtime/Variable/VariableNames.h"

LoaderState Loader;

namespace {

void (*globalInstanceCreatedHook)(KVObjectBase*) = nullptr;

// The tag's name for a log line.
const char* TagText(uint32_t tag, ChunkName& name) {
  name = ChunkTagText(tag);
  return name.text;
}

// ---------------------------------------------------------------------------
// Header pass

void ScanChunk(const Chunk& chunk, const DataView& image) {
  switch (chunk.tag) {
    case CHUNK_GEN7:
    case CHUNK_GEN8:
    case CHUNK_GENL:
      if (!ScanHeaderChunk(chunk, image)) Loader.headerPassFailed = true;
      break;
    case CHUNK_CODE:
      if (!ScanCodeChunk(chunk, image)) Loader.headerPassFailed = true;
      break;
    case CHUNK_STRG:
      if (!ScanStringChunk(chunk, image)) Loader.headerPassFailed = true;
      break;
    case CHUNK_VARI:
      if (!ScanVariableChunk(chunk, image)) Loader.headerPassFailed = true;
      break;
    default:
      break;
  }
}

// ---------------------------------------------------------------------------
// Full pass

// Numbers the collector's generations and makes the global object, sized
// for the larger of the two variable counts.
void CreateGlobalInstance() {
  for (int32_t g = 0; g < GC_GENERATION_COUNT; ++g) GCGenerations[g].rootGeneration = g;
  if (GlobalScope != nullptr) return;
  const int32_t globals = GlobalVariableCount();
  const int32_t instances = InstanceVariableCount();
  KVObjectBase* global = CreateGlobalObject(globals > instances ? globals : instances);
  if (globalInstanceCreatedHook != nullptr) globalInstanceCreatedHook(global);
}

// Hands one chunk to its reader; false when the tag is unknown or the reader
// could not load the chunk.
bool DispatchChunk(const Chunk& chunk, const DataView& image) {
  ChunkName name;
  StartupConsole->Output("Process Chunk: %s   %d\n", TagText(chunk.tag, name),
                         int(chunk.payload.Size()));
  if (chunk.payload.Empty()) return true;
  const ChunkReader reader = FindChunkReader(chunk.tag);
  if (reader == nullptr) {
    OutputConsole->Output("unknown Chunk %s:%d\n", name.text, int32_t(chunk.tag));
    return false;
  }
  return reader(chunk, image);
}

}  // namespace

// ---------------------------------------------------------------------------
// Bounded reading helpers

bool ImageText(const DataView& image, uint32_t offset, const char*& text) {
  text = nullptr;
  if (offset == 0) return true;
  if (offset >= image.Size()) return false;
  const void* end = std::memchr(image.Bytes() + offset, 0, image.Size() - offset);
  if (end == nullptr) return false;
  text = reinterpret_cast<const char*>(image.Bytes() + offset);
  return true;
}

bool RecordTable::Open(const DataView& payload, const DataView& image) {
  count_ = 0;
  uint32_t count = 0;
  if (!payload.ReadU32(0, count)) return false;
  if (!payload.Holds(4, uint64_t(count) * 4)) return false;
  payload_ = payload;
  image_ = image;
  count_ = count;
  return true;
}

uint32_t RecordTable::OffsetAt(uint32_t i) const {
  uint32_t offset = 0;
  if (i < count_) payload_.ReadU32(4 + uint64_t(i) * 4, offset);
  return offset;
}

bool RecordTable::Record(uint32_t i, uint32_t minimumSize, DataView& record) const {
  record = DataView();
  if (i >= count_) return false;
  const uint32_t offset = OffsetAt(i);
  if (offset == 0) return true;
  if (!image_.Holds(offset, minimumSize)) return false;
  return image_.Sub(offset, image_.Size() - offset, record);
}

// ---------------------------------------------------------------------------
// Container

ContainerCheck CheckContainer(const DataView& image) {
  ContainerCheck check;
  uint32_t magic = 0;
  uint32_t length = 0;
  if (!image.ReadU32(0, magic) || !image.ReadU32(4, length)) {
    check.fault = ContainerFault::TooShort;
    return check;
  }
  if (magic != CHUNK_FORM) {
    check.fault = ContainerFault::NotForm;
    return check;
  }
  if (uint64_t(length) + FORM_HEADER_SIZE != image.Size()) {
    check.fault = ContainerFault::LengthMismatch;
    return check;
  }
  uint64_t at = FORM_HEADER_SIZE;
  while (at < image.Size()) {
    uint32_t chunkLength = 0;
    if (!image.ReadU32(at + 4, chunkLength) ||
        !image.Holds(at + CHUNK_HEADER_SIZE, chunkLength)) {
      check.fault = ContainerFault::ChunkOverrun;
      check.at = uint32_t(at);
      return check;
    }
    at += CHUNK_HEADER_SIZE + uint64_t(chunkLength);
  }
  return check;
}

void ReportContainerFault(const char* what, const ContainerCheck& check, const DataView& image) {
  uint32_t length = 0;
  image.ReadU32(4, length);
  switch (check.fault) {
    case ContainerFault::None:
      return;
    case ContainerFault::TooShort:
      OutputConsole->Output("%s is damaged: %u bytes are too few for a chunk container\n", what,
                            image.Size());
      return;
    case ContainerFault::NotForm:
      OutputConsole->Output("%s is damaged: it does not begin with \"FORM\"\n", what);
      return;
    case ContainerFault::LengthMismatch:
      OutputConsole->Output("%s is damaged: its length %u does not match its size %u\n", what,
                            length, image.Size());
      return;
    case ContainerFault::ChunkOverrun:
      OutputConsole->Output("%s is damaged: the chunk at offset %u runs past its end\n", what,
                            check.at);
      return;
  }
}

void ReportDamagedChunk(const Chunk& chunk, const char* what) {
  ChunkName name;
  OutputConsole->Output("Damaged game data in chunk %s: %s\n", TagText(chunk.tag, name), what);
}

// ---------------------------------------------------------------------------
// Passes

// The "CODE" payload, the only bytes that reference chains may rewrite; it
// is known before any chunk is read, whatever order the file keeps.
static void RememberCodePayload(const DataView& image) {
  Loader.codePayload = DataView();
  WalkChunks(image, [](const Chunk& chunk) {
    if (chunk.tag == CHUNK_CODE) Loader.codePayload = chunk.payload;
  });
}

void ScanGameDataHeader(uint8_t* image, uint32_t size) {
  Loader.headerPassFailed = false;
  Loader.builtinsRegistered = false;
  const DataView view(image, size);
  RememberCodePayload(view);
  WalkChunks(view, [&](const Chunk& chunk) {
    if (!chunk.payload.Empty()) ScanChunk(chunk, view);
  });
}

bool LoadGameData() {
  StartupConsole->Output("LoadGameData()\n");
  return ProcessChunks(Loader.image, Loader.size);
}

bool ProcessChunks(uint8_t* image, uint32_t size) {
  StartupConsole->Output("initialise everything!\n");
  ResetResourceTables();
  SetUpCompiledVariables(Loader.link);
  CreateGlobalInstance();
  if (image == nullptr) return false;

  const DataView view(image, size);
  const ContainerCheck check = CheckContainer(view);
  if (!check.Whole()) {
    // A container that does not hold together loads nothing at all.
    ReportContainerFault("Game data file", check, view);
    return false;
  }
  bool loaded = !Loader.headerPassFailed;
  RememberCodePayload(view);
  WalkChunks(view, [&](const Chunk& chunk) {
    if (!DispatchChunk(chunk, view)) loaded = false;
  });

  if (GameObjectRuntimeOn) InitResourceObject();
  FillLinkTables(Loader.link);
  return loaded;
}

// ---------------------------------------------------------------------------
// State

DataView GameDataImage() { return DataView(Loader.image, Loader.size); }

const char* FirstGameDataFilePath() { return Loader.firstDataFilePath.c_str(); }

void SetGlobalInstanceCreatedHook(void (*hook)(KVObjectBase*)) { globalInstanceCreatedHook = hook; }

const CodeIndexList& GlobalScriptList() { return Loader.globalScripts; }
const CodeIndexList& GameEndScriptList() { return Loader.gameEndScripts; }
const StringTableRef& GameStringTable() { return Loader.strings; }
const DebugInformation& GameDebugInformation() { return Loader.debug; }

const GameCodeLink* CurrentGameCodeLink() { return Loader.link; }

void FreeGameData() {
  ResetResourceTables();
  // The reset makes the default camera a new game starts with; freeing the
  // game leaves none behind.
  CameraManager_FreeAll();
  // The language tables point into the image, whatever the major version.
  Language_Reset();
  ForgetLoadedChunks();
  FreeCodeTables();
  FreeCodeIndexList(Loader.globalScripts);
  FreeCodeIndexList(Loader.gameEndScripts);
  Loader.strings = StringTableRef();
  MEM_FREE(Loader.debugImage);
  Loader.debugImage = nullptr;
  Loader.debugSize = 0;
  Loader.debug = DebugInformation();
  if (Loader.link != nullptr) {
    if (GameStackTraceHead == Loader.link->stackTraceHead) GameStackTraceHead = nullptr;
    SetCompiledScriptTable(nullptr, 0);
  }
  MEM_FREE(Loader.link);
  Loader.link = nullptr;
  MEM_FREE(Loader.image);
  Loader.image = nullptr;
  Loader.size = 0;
  Loader.headerPassFailed = false;
  ResetGameHeader();
}

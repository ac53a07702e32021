// The readers of the full pass, one per chunk tag, and the resets that run
// before it. This file is the one place where a chunk kind meets its module:
// a module that lands replaces its placeholder here.
#include <vector>

#include "runtime/Background/Background_Main.h"
#include "runtime/Font/Font_Main.h"
#include "runtime/Extension/Extension.h"
#include "runtime/Graphics_API/Camera.h"
#include "runtime/Graphics_API/Shader.h"
#include "runtime/Graphics_API/TexturePage.h"
#include "runtime/Main/RunnerGlobals.h"
#include "runtime/Object/GameObject.h"
#include "runtime/Option/Options.h"
#include "runtime/Path/Path.h"
#include "runtime/Platform/MemoryManager.h"
#include "runtime/Room/Room.h"
#include "runtime/Run/GameData.h"
#include "runtime/Run/GameDataState.h"
#include "runtime/Run/GameHeader.h"
#include "runtime/Run/Language.h"
#include "runtime/Script/Script.h"
#include "runtime/Sound/AudioEngine.h"
#include "runtime/Sound/Sound_Table.h"
#include "runtime/Sprite/Sprite.h"
#include "runtime/Timeline/TimeLine.h"

namespace {

struct ReaderEntry {
  uint32_t tag;
  ChunkReader reader;
};

// ---------------------------------------------------------------------------
// Readers

bool ReadNothing(const Chunk&, const DataView&) { return true; }

// Chunks whose modules come later: kept whole for them (LoadedChunk). Their
// records are read, and checked, by the module's own reader.
bool KeepForLaterModule(const Chunk& chunk, const DataView&) {
  KeepLoadedChunk(chunk);
  return true;
}

bool ReadOlderHeader(const Chunk& chunk, const DataView& image) {
  GameGenerationMarker = GENERATION_MARKER_GEN7;
  return LoadHeaderChunk(chunk, image);
}

bool ReadGlobalScripts(const Chunk& chunk, const DataView&) {
  return ReadCodeIndexList(chunk, Loader.globalScripts);
}

bool ReadGameEndScripts(const Chunk& chunk, const DataView&) {
  return ReadCodeIndexList(chunk, Loader.gameEndScripts);
}

bool ReadScripts(const Chunk& chunk, const DataView& image) {
  return Script_LoadChunk(chunk, image);
}

bool ReadOptions(const Chunk& chunk, const DataView& image) {
  return Option_LoadChunk(chunk, image) != OptionChunkResult::Damaged;
}

bool ReadLanguage(const Chunk& chunk, const DataView& image) {
  return Language_LoadChunk(chunk, image);
}

bool ReadTexturePageEntries(const Chunk& chunk, const DataView& image) {
  if (TexturePage_LoadEntryChunk(chunk.payload.Bytes(), chunk.payload.Size(), image.Bytes(), image.Size()))
    return true;
  ReportDamagedChunk(chunk, "a texture-page entry lies outside the file");
  return false;
}

bool ReadTextures(const Chunk& chunk, const DataView& image) {
  if (TexturePage_LoadTextureChunk(chunk.payload.Bytes(), chunk.payload.Size(), image.Bytes(), image.Size(),
                                   GameHeader.majorVersion))
    return true;
  ReportDamagedChunk(chunk, "a texture record lies outside the file");
  return false;
}

bool ReadSprites(const Chunk& chunk, const DataView& image) {
  if (Sprite_Load(chunk.payload.Bytes(), chunk.payload.Size(), image.Bytes(), image.Size(), GameHeader.majorVersion))
    return true;
  ReportDamagedChunk(chunk, "a sprite record leaves the file");
  return false;
}

// Another version of these chunks is not an error: the chunk is skipped.
bool ReadEmbeddedTextures(const Chunk& chunk, const DataView& image) {
  EmbeddedTexture_LoadChunk(chunk.payload.Bytes(), chunk.payload.Size(), image.Bytes(), image.Size());
  return true;
}

bool ReadTextureGroups(const Chunk& chunk, const DataView& image) {
  TextureGroup_LoadAll(chunk.payload.Bytes(), chunk.payload.Size(), image.Bytes(), image.Size());
  return true;
}

// Room definitions make a camera per view; cameras made later come after
// theirs.
bool ReadRooms(const Chunk& chunk, const DataView& image) {
  const bool read = Room_LoadChunk(chunk, image);
  if (NewDataFormat) CameraManager_MarkRuntimeStart();
  return read;
}

bool ReadShaders(const Chunk& chunk, const DataView& image) {
  if (Shader_LoadAll(chunk.payload.Bytes(), chunk.payload.Size(), image.Bytes(), image.Size())) return true;
  ReportDamagedChunk(chunk, "a shader record leaves the file");
  return false;
}

const std::vector<ReaderEntry>& FormatReaders() {
  static const std::vector<ReaderEntry> readers = {
      {CHUNK_GEN7, ReadOlderHeader},
      {CHUNK_GENL, ReadOlderHeader},
      {CHUNK_GEN8, LoadHeaderChunk},
      {CHUNK_GLOB, ReadGlobalScripts},
      {CHUNK_FUNC, LoadFunctionChunk},
      {CHUNK_BGND, Background_LoadChunk},
      {CHUNK_SOND, Sound_LoadChunk},
      {CHUNK_CODE, LoadCodeChunk},
      {CHUNK_TPAG, ReadTexturePageEntries},
      {CHUNK_LANG, ReadLanguage},
      // Read by the header pass, or by nothing.
      {CHUNK_STRG, ReadNothing},
      {CHUNK_VARI, ReadNothing},
      {CHUNK_DAFL, ReadNothing},
      {CHUNK_HELP, ReadNothing},
      {CHUNK_RASP, ReadNothing},
      {CHUNK_PSPS, ReadNothing},
      {CHUNK_STAT, ReadNothing},
      {CHUNK_PATH, Path_LoadChunk},
      {CHUNK_EMBI, ReadEmbeddedTextures},
      {CHUNK_ROOM, ReadRooms},
      {CHUNK_GMEN, ReadGameEndScripts},
      {CHUNK_TGIN, ReadTextureGroups},
      {CHUNK_TMLN, TimeLine_LoadChunk},
      {CHUNK_OPTN, ReadOptions},
      {CHUNK_EXTN, Extension_Load},
      {CHUNK_AUDO, Audio_LoadChunk},
      {CHUNK_AGRP, AudioGroup_LoadChunk},
      {CHUNK_SHDR, ReadShaders},
      {CHUNK_TXTR, ReadTextures},
      {CHUNK_OBJT, Object_LoadChunk},
      {CHUNK_FONT, Font_LoadChunk},
      {CHUNK_SCPT, ReadScripts},
      {CHUNK_SPRT, ReadSprites},
  };
  return readers;
}

std::vector<ReaderEntry>& Readers() {
  static std::vector<ReaderEntry> readers = FormatReaders();
  return readers;
}

// The chunks kept for later modules: the last of each tag.
std::vector<Chunk>& KeptChunks() {
  static std::vector<Chunk> chunks;
  return chunks;
}

}  // namespace

// ---------------------------------------------------------------------------
// Registry

void RegisterChunkReader(uint32_t tag, ChunkReader reader) {
  for (ReaderEntry& entry : Readers()) {
    if (entry.tag == tag) {
      entry.reader = reader;
      return;
    }
  }
  Readers().push_back({tag, reader});
}

ChunkReader FindChunkReader(uint32_t tag) {
  for (const ReaderEntry& entry : Readers()) {
    if (entry.tag == tag) return entry.reader;
  }
  return nullptr;
}

void ResetChunkReaders() { Readers() = FormatReaders(); }

// ---------------------------------------------------------------------------
// Kept chunks

void KeepLoadedChunk(const Chunk& chunk) {
  for (Chunk& kept : KeptChunks()) {
    if (kept.tag == chunk.tag) {
      kept = chunk;
      return;
    }
  }
  KeptChunks().push_back(chunk);
}

void ForgetLoadedChunks() { KeptChunks().clear(); }

DataView LoadedChunk(uint32_t tag) {
  for (const Chunk& kept : KeptChunks()) {
    if (kept.tag == tag) return kept.payload;
  }
  return DataView();
}

// ---------------------------------------------------------------------------
// Resets and code-index lists

void ResetResourceTables() {
  ForgetLoadedChunks();
  Sound_Clear();
  Audio_ResetEngine();
  TexturePage_ForgetChunks();
  Sprite_ClearAll();
  Background_FreeAll();
  Path_Init();
  Script_Init();
  Object_Init();
  Room_ResetTables();
  TimeLine_Init();
  Font_Init();
  Option_Reset();
  if (NewDataFormat) {
    CameraManager_FreeAll();
    DefaultCameraId = CameraManager_NewCamera()->id;
    Language_Reset();
  }
}

bool ReadCodeIndexList(const Chunk& chunk, CodeIndexList& list) {
  FreeCodeIndexList(list);
  uint32_t count = 0;
  if (!chunk.payload.ReadU32(0, count) || !chunk.payload.Holds(4, uint64_t(count) * 4)) {
    ReportDamagedChunk(chunk, "the list of code indices runs past the chunk");
    return false;
  }
  if (count == 0) return true;
  auto* indices = static_cast<int32_t*>(MEM_ALLOC(count * 4, false));
  std::memcpy(indices, chunk.payload.Bytes() + 4, size_t(count) * 4);
  for (uint32_t i = 0; i < count; ++i) {
    if (!CodeIndexInTable(indices[i])) {
      MEM_FREE(indices);
      ReportDamagedChunk(chunk, "a script's code index names no code entry");
      return false;
    }
  }
  list.indices = indices;
  list.count = count;
  return true;
}

void FreeCodeIndexList(CodeIndexList& list) {
  MEM_FREE(const_cast<int32_t*>(list.indices));
  list = CodeIndexList();
}

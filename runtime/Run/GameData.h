// The game data file: one container of chunks that holds every asset of the
// game, read whole into memory and kept there for the whole run (resource
// records point into it).
//
// File layout, all numbers little-endian:
//   0  "FORM"
//   4  u32 length L of the rest; a valid file is exactly L + 8 bytes
//   8  chunks to the end: a four-character tag, a u32 payload length n and
//      n bytes of payload; the next chunk follows at once.
// Inside payloads a reference to a text or a record is a u32 offset from the
// start of the image (0 means none); texts are zero-terminated and used in
// place. Resource chunks begin with a u32 count and that many u32 record
// offsets (0 marks an empty slot).
//
// The loader never trusts the file: every offset, count and length is
// checked against the image before it is followed, and a file that does not
// hold together is refused with a message naming what is wrong.
#pragma once

#include <cstdint>
#include <cstring>

// ---------------------------------------------------------------------------
// Chunk tags: the four characters as the little-endian word they form in
// the file.

constexpr uint32_t MakeChunkTag(const char (&text)[5]) {
  return uint32_t(uint8_t(text[0])) | uint32_t(uint8_t(text[1])) << 8 |
         uint32_t(uint8_t(text[2])) << 16 | uint32_t(uint8_t(text[3])) << 24;
}

enum ChunkTag : uint32_t {
  CHUNK_FORM = MakeChunkTag("FORM"),
  // Header in its three forms.
  CHUNK_GEN7 = MakeChunkTag("GEN7"),
  CHUNK_GEN8 = MakeChunkTag("GEN8"),
  CHUNK_GENL = MakeChunkTag("GENL"),
  // Code and its tables.
  CHUNK_CODE = MakeChunkTag("CODE"),
  CHUNK_FUNC = MakeChunkTag("FUNC"),
  CHUNK_VARI = MakeChunkTag("VARI"),
  CHUNK_STRG = MakeChunkTag("STRG"),
  CHUNK_SCPT = MakeChunkTag("SCPT"),
  CHUNK_GLOB = MakeChunkTag("GLOB"),
  CHUNK_GMEN = MakeChunkTag("GMEN"),
  // Options and texts.
  CHUNK_OPTN = MakeChunkTag("OPTN"),
  CHUNK_LANG = MakeChunkTag("LANG"),
  CHUNK_EXTN = MakeChunkTag("EXTN"),
  // Graphics.
  CHUNK_TXTR = MakeChunkTag("TXTR"),
  CHUNK_TPAG = MakeChunkTag("TPAG"),
  CHUNK_TGIN = MakeChunkTag("TGIN"),
  CHUNK_EMBI = MakeChunkTag("EMBI"),
  CHUNK_SPRT = MakeChunkTag("SPRT"),
  CHUNK_BGND = MakeChunkTag("BGND"),
  CHUNK_FONT = MakeChunkTag("FONT"),
  CHUNK_SHDR = MakeChunkTag("SHDR"),
  // Sound.
  CHUNK_SOND = MakeChunkTag("SOND"),
  CHUNK_AUDO = MakeChunkTag("AUDO"),
  CHUNK_AGRP = MakeChunkTag("AGRP"),
  // World.
  CHUNK_OBJT = MakeChunkTag("OBJT"),
  CHUNK_ROOM = MakeChunkTag("ROOM"),
  CHUNK_PATH = MakeChunkTag("PATH"),
  CHUNK_TMLN = MakeChunkTag("TMLN"),
  // Carried by some files, read by nothing.
  CHUNK_DAFL = MakeChunkTag("DAFL"),
  CHUNK_HELP = MakeChunkTag("HELP"),
  CHUNK_RASP = MakeChunkTag("RASP"),
  CHUNK_PSPS = MakeChunkTag("PSPS"),
  CHUNK_STAT = MakeChunkTag("STAT"),
  // Chunks of the ".kvdebug" file beside the data file.
  CHUNK_DBGI = MakeChunkTag("DBGI"),
  CHUNK_INST = MakeChunkTag("INST"),
};

// Bytes of "FORM" and its length word; of a chunk's tag and length word.
constexpr uint32_t FORM_HEADER_SIZE = 8;
constexpr uint32_t CHUNK_HEADER_SIZE = 8;

// The four characters of a tag as a terminated text.
struct ChunkName {
  char text[5];
};
inline ChunkName ChunkTagText(uint32_t tag) {
  ChunkName name;
  std::memcpy(name.text, &tag, 4);
  name.text[4] = '\0';
  return name;
}

// ---------------------------------------------------------------------------
// Bounded reading

// A run of bytes that answers reads only inside itself. Each read answers
// false, leaving the output alone, when the bytes asked for are not all
// inside.
class DataView {
 public:
  DataView() = default;
  DataView(uint8_t* bytes, uint32_t size) : bytes_(bytes), size_(bytes != nullptr ? size : 0) {}

  uint8_t* Bytes() const { return bytes_; }
  uint32_t Size() const { return size_; }
  bool Empty() const { return size_ == 0; }

  bool Holds(uint64_t offset, uint64_t length) const {
    return offset <= size_ && length <= size_ - offset;
  }
  // The bytes [offset, offset + length) as a view of their own.
  bool Sub(uint64_t offset, uint64_t length, DataView& part) const {
    if (!Holds(offset, length)) return false;
    part = DataView(bytes_ + offset, uint32_t(length));
    return true;
  }

  bool ReadU8(uint64_t offset, uint8_t& value) const { return Read(offset, value); }
  bool ReadU16(uint64_t offset, uint16_t& value) const { return Read(offset, value); }
  bool ReadU32(uint64_t offset, uint32_t& value) const { return Read(offset, value); }
  bool ReadI32(uint64_t offset, int32_t& value) const { return Read(offset, value); }
  bool ReadF32(uint64_t offset, float& value) const { return Read(offset, value); }
  bool WriteU32(uint64_t offset, uint32_t value) const {
    if (!Holds(offset, 4)) return false;
    std::memcpy(bytes_ + offset, &value, 4);
    return true;
  }
  bool WriteU16(uint64_t offset, uint16_t value) const {
    if (!Holds(offset, 2)) return false;
    std::memcpy(bytes_ + offset, &value, 2);
    return true;
  }

 private:
  template <typename T>
  bool Read(uint64_t offset, T& value) const {
    if (!Holds(offset, sizeof(T))) return false;
    std::memcpy(&value, bytes_ + offset, sizeof(T));
    return true;
  }

  uint8_t* bytes_ = nullptr;
  uint32_t size_ = 0;
};

// The text at an image offset. Offset 0 gives null (no text) and true; a
// zero-terminated text lying wholly inside the image gives the text in place
// and true; anything else false.
bool ImageText(const DataView& image, uint32_t offset, const char*& text);

// The table at the head of a resource chunk: a u32 count and that many u32
// record offsets. Open refuses a count whose offsets do not fit the payload;
// Record refuses an offset whose record (of at least `minimumSize` bytes)
// does not lie inside the image.
class RecordTable {
 public:
  bool Open(const DataView& payload, const DataView& image);
  uint32_t Count() const { return count_; }
  // The offset of record i (0 for an empty slot); i must be below Count().
  uint32_t OffsetAt(uint32_t i) const;
  // Record i as a view from its offset to the end of the image. An empty
  // slot gives an empty view and true.
  bool Record(uint32_t i, uint32_t minimumSize, DataView& record) const;

 private:
  DataView payload_;
  DataView image_;
  uint32_t count_ = 0;
};

// ---------------------------------------------------------------------------
// Chunk readers

// One chunk as the readers receive it.
struct Chunk {
  uint32_t tag;
  uint32_t payloadOffset;  // from the start of the image
  DataView payload;
};

// A chunk reader of the full pass. It answers false only when the chunk is
// malformed (a count, offset or length that leaves the payload or the image),
// after saying what is wrong through ReportDamagedChunk; the load is then
// refused. Conditions the game tolerates (a record of another version, a
// missing optional part) answer true.
using ChunkReader = bool (*)(const Chunk& chunk, const DataView& image);

// Gives `tag` a reader, replacing the one it had. Tags without a reader are
// unknown to the full pass. Every tag of the format has a reader from the
// start; the kinds whose modules arrive later have a placeholder that checks
// the resource table and keeps the chunk for its module (LoadedChunk).
void RegisterChunkReader(uint32_t tag, ChunkReader reader);
// The reader of the tag, or null when the tag is unknown.
ChunkReader FindChunkReader(uint32_t tag);
// Puts back the readers of the format (tests).
void ResetChunkReaders();

// Writes "Damaged game data in chunk %s: %s\n" on the error console.
void ReportDamagedChunk(const Chunk& chunk, const char* what);

// The last chunk of that tag that the full pass met, kept for the modules
// that read it later (texture-page entries, chunks of modules still to
// come); an empty view when the file had none.
DataView LoadedChunk(uint32_t tag);

// ---------------------------------------------------------------------------
// The loaded game

// The image of the loaded game (owned by the loader, writable: byte-code
// references are patched in place), and its size. An empty view before the
// load and after FreeGameData.
DataView GameDataImage();

// Finds the data file named by Settings.dataFilePath (the command line, or
// "data.win" beside the executable; the loader replaces it with the name it
// resolved), reads "options.ini" and the ".kvdebug" file beside it
// and reads the file whole. Answers false when there is no game: after
// "Unable to find game!!: %s" the exit code is 1 (or, for a game launched by
// another game, the game ends). Also false when the data file is too large
// for the format.
bool RunnerLoadGame();
// The header pass (start-up stage "Get Resolution"): the header, the code
// count and the variable chunk. Reads nothing from an image whose container
// is not whole.
void ScanGameDataHeader(uint8_t* image, uint32_t size);
// The full pass over the loaded image: "LoadGameData()" logged first.
bool LoadGameData();
// Resets every resource table and hands each chunk to its reader. False when
// there is no image, the container is not whole (a "FORM" length that does
// not match the size, a chunk that runs past the end), a tag is unknown or a
// reader found its chunk malformed; every chunk is still visited (for the
// log) unless the container itself is broken.
bool ProcessChunks(uint8_t* image, uint32_t size);
// Shut-down: frees the image, the link record, the debug information and
// every recorded table.
void FreeGameData();

// The first data file path of the process (kept across relaunches for the
// player built-ins); "" before the first load.
const char* FirstGameDataFilePath();

// Called with the global object right after the full pass made it (the
// debugger link registers here); null for none.
class KVObjectBase;
void SetGlobalInstanceCreatedHook(void (*hook)(KVObjectBase* globalObject));

// The code-index lists of the "GLOB" (global scripts, run by the prepare
// sequence) and "GMEN" (game-end scripts) chunks; empty when absent.
struct CodeIndexList {
  const int32_t* indices = nullptr;  // unaligned words are copied: owned
  uint32_t count = 0;
};
const CodeIndexList& GlobalScriptList();
const CodeIndexList& GameEndScriptList();

// The string table of "STRG": offsets of the string records, for the
// debugger link. Count 0 when absent.
struct StringTableRef {
  uint32_t count = 0;
  DataView offsets;  // count u32 offsets
};
const StringTableRef& GameStringTable();

// The debug-information file beside the data file (".kvdebug"), when one
// was found: the payloads of its "DBGI", "SCPT" and "INST" chunks.
struct DebugInformation {
  DataView debugRecords;  // "DBGI"
  DataView sourceTexts;   // "SCPT"
  DataView instanceNames; // "INST"
};
const DebugInformation& GameDebugInformation();

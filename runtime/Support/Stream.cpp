#include "runtime/Support/Stream.h"

#include <zlib.h>

#include <cstring>
#include <limits>

#include "runtime/IO/FileSeam.h"
#include "runtime/Platform/MemoryManager.h"
#include "runtime/Support/Console.h"

namespace {

// The memory manager takes 32-bit sizes; a stream never grows past that.
constexpr int64_t kMaxBlockSize = std::numeric_limits<uint32_t>::max();

template <typename T>
void StoreLittleEndian(uint8_t* at, T value) {
  uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof value);
  for (size_t i = 0; i < sizeof value; ++i) at[i] = static_cast<uint8_t>(bits >> (8 * i));
}

template <typename T>
T LoadLittleEndian(const uint8_t* at) {
  uint64_t bits = 0;
  for (size_t i = 0; i < sizeof(T); ++i) bits |= uint64_t{at[i]} << (8 * i);
  T value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

}  // namespace

// ---------------------------------------------------------------- life

CStream::CStream(int64_t capacity) {
  if (capacity > 0 && capacity <= kMaxBlockSize) {
    buffer_ = static_cast<uint8_t*>(MEM_ALLOC(static_cast<uint32_t>(capacity), true));
    if (buffer_ != nullptr) size_ = capacity;
  }
}

CStream::~CStream() { ReleaseBuffer(); }

void CStream::ReleaseBuffer() {
  if (!borrowed_) MEM_FREE(buffer_);
  buffer_ = nullptr;
  size_ = 0;
  borrowed_ = false;
}

void CStream::Attach(void* buffer, int64_t size) {
  if (buffer != buffer_) ReleaseBuffer();
  buffer_ = static_cast<uint8_t*>(buffer);
  size_ = (buffer_ != nullptr && size > 0) ? size : 0;
  position_ = 0;
}

// ---------------------------------------------------------------- position

void CStream::SetPosition(int64_t position) { position_ = position < 0 ? 0 : position; }

int64_t CStream::Seek(int64_t offset, int origin) {
  switch (origin) {
    case 0: SetPosition(offset); break;
    case 1: SetPosition(position_ + offset); break;
    case 2: SetPosition(size_ + offset); break;
    default: break;
  }
  return position_;
}

// ---------------------------------------------------------------- reading

int64_t CStream::Read(void* dest, int64_t n) {
  if (dest == nullptr) return 0;
  const int64_t left = size_ - position_;
  const int64_t count = n < left ? n : left;
  if (count <= 0) return 0;
  std::memcpy(dest, buffer_ + position_, static_cast<size_t>(count));
  position_ += count;
  return count;
}

int32_t CStream::ReadInt32() {
  if (size_ - position_ < 4) return 0;
  const int32_t value = LoadLittleEndian<int32_t>(buffer_ + position_);
  position_ += 4;
  return value;
}

int64_t CStream::ReadInt64() {
  if (size_ - position_ < 8) return 0;
  const int64_t value = LoadLittleEndian<int64_t>(buffer_ + position_);
  position_ += 8;
  return value;
}

double CStream::ReadDouble() {
  if (size_ - position_ < 8) return 0;
  const double value = LoadLittleEndian<double>(buffer_ + position_);
  position_ += 8;
  return value;
}

char* CStream::ReadString() {
  const int64_t start = position_;
  const uint32_t length = static_cast<uint32_t>(ReadInt32());
  if (length == 0) return nullptr;
  // A length beyond the data is malformed input; refusing it also keeps a
  // corrupt length from asking for gigabytes.
  if (length > size_ - position_) {
    if (DebugConsole != nullptr) {
      DebugConsole->Output("CStream::ReadString: length %u exceeds the %lld bytes left\n", length,
                           static_cast<long long>(size_ - position_));
    }
    position_ = start;
    return nullptr;
  }
  char* text = static_cast<char*>(MEM_ALLOC(length + 1, true));
  if (text == nullptr) {
    position_ = start;
    return nullptr;
  }
  Read(text, length);
  return text;
}

// ---------------------------------------------------------------- writing

// Makes room for `needed` bytes at the position: the size doubles, or grows
// to exactly what is needed when that is more. A borrowed buffer is never
// resized in place; the stream moves to a block of its own.
bool CStream::Reserve(int64_t needed) {
  if (size_ - position_ >= needed) return true;
  if (position_ > kMaxBlockSize - needed) return false;
  int64_t newSize = size_ * 2;
  if (position_ + needed >= newSize) newSize = position_ + needed;
  if (newSize > kMaxBlockSize) newSize = kMaxBlockSize;

  uint8_t* grown;
  if (borrowed_) {
    grown = static_cast<uint8_t*>(MEM_ALLOC(static_cast<uint32_t>(newSize), true));
    if (grown == nullptr) return false;
    if (size_ > 0) std::memcpy(grown, buffer_, static_cast<size_t>(size_));
    borrowed_ = false;
  } else {
    grown = static_cast<uint8_t*>(MEM_REALLOC(buffer_, static_cast<uint32_t>(newSize)));
    if (grown == nullptr) return false;
    // The block may be one that was larger before: clear the new tail.
    std::memset(grown + size_, 0, static_cast<size_t>(newSize - size_));
  }
  buffer_ = grown;
  size_ = newSize;
  return true;
}

int64_t CStream::WriteBytes(const void* data, int64_t n) {
  if (data == nullptr || n <= 0 || !Reserve(n)) return 0;
  std::memmove(buffer_ + position_, data, static_cast<size_t>(n));
  position_ += n;
  return n;
}

void CStream::WriteInt32(int32_t value) {
  if (!Reserve(4)) return;
  StoreLittleEndian(buffer_ + position_, value);
  position_ += 4;
}

void CStream::WriteInt64(int64_t value) {
  if (!Reserve(8)) return;
  StoreLittleEndian(buffer_ + position_, value);
  position_ += 8;
}

void CStream::WriteDouble(double value) {
  if (!Reserve(8)) return;
  StoreLittleEndian(buffer_ + position_, value);
  position_ += 8;
}

void CStream::WriteString(const char* text) {
  const size_t length = text != nullptr ? std::strlen(text) : 0;
  WriteInt32(static_cast<int32_t>(length));
  WriteBytes(text, static_cast<int64_t>(length));
}

int64_t CStream::CopyFrom(CStream* source, int64_t n, bool borrow) {
  if (source == nullptr || source == this || n < 0) return 0;
  if (n == 0) {
    const int64_t written = WriteBytes(source->buffer_, source->size_);
    source->position_ = source->size_;
    return written;
  }
  const int64_t left = source->size_ - source->position_;
  const int64_t count = n < left ? n : left;
  if (count <= 0) return 0;
  const uint8_t* from = source->buffer_ + source->position_;
  if (borrow) {
    ReleaseBuffer();
    buffer_ = const_cast<uint8_t*>(from);
    borrowed_ = true;
    size_ = position_ = count;
    source->position_ += count;
    return count;
  }
  const int64_t written = WriteBytes(from, count);
  source->position_ += written;
  return written;
}

// ---------------------------------------------------------------- files

void CStream::LoadFile(const char* name, int64_t skip) {
  ReleaseBuffer();
  position_ = 0;
  int64_t fileSize = 0;
  uint8_t* file = nullptr;
  if (FileExistsInSaveArea(name)) {
    file = LoadFileFromSaveArea(name, &fileSize);
  } else if (FileExistsInBundle(name)) {
    file = LoadFileFromBundle(name, &fileSize);
  }
  if (file == nullptr) return;
  if (skip < 0) skip = 0;
  if (skip < fileSize) {
    buffer_ = static_cast<uint8_t*>(MEM_ALLOC(static_cast<uint32_t>(fileSize - skip), false));
    if (buffer_ != nullptr) {
      std::memcpy(buffer_, file + skip, static_cast<size_t>(fileSize - skip));
      size_ = fileSize - skip;
    }
  }
  MEM_FREE(file);
}

// ---------------------------------------------------------------- hex text

char* CStream::ToHex() const {
  static constexpr char kHexDigits[] = "0123456789ABCDEF";
  if (size_ <= 0 || size_ > (kMaxBlockSize - 1) / 2) return nullptr;
  char* text = static_cast<char*>(MEM_ALLOC(static_cast<uint32_t>(2 * size_ + 1), true));
  if (text == nullptr) return nullptr;
  for (int64_t i = 0; i < size_; ++i) {
    text[2 * i] = kHexDigits[buffer_[i] >> 4];
    text[2 * i + 1] = kHexDigits[buffer_[i] & 15];
  }
  return text;
}

namespace {

int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

void CStream::ReadHex(const char* text) {
  if (text == nullptr || text[0] == '\0') return;
  int64_t pairs = 0;
  while (pairs < kMaxBlockSize && HexDigitValue(text[2 * pairs]) >= 0 && HexDigitValue(text[2 * pairs + 1]) >= 0) {
    ++pairs;
  }
  if (pairs == 0) {
    ReleaseBuffer();
    position_ = 0;
    return;
  }
  uint8_t* bytes;
  if (borrowed_ || buffer_ == nullptr) {
    bytes = static_cast<uint8_t*>(MEM_ALLOC(static_cast<uint32_t>(pairs), false));
  } else {
    bytes = static_cast<uint8_t*>(MEM_REALLOC(buffer_, static_cast<uint32_t>(pairs)));
  }
  if (bytes == nullptr) return;
  for (int64_t i = 0; i < pairs; ++i) {
    bytes[i] = static_cast<uint8_t>(HexDigitValue(text[2 * i]) << 4 | HexDigitValue(text[2 * i + 1]));
  }
  buffer_ = bytes;
  borrowed_ = false;
  size_ = pairs;
  position_ = 0;
}

// ---------------------------------------------------------------- scrambler

namespace {

// The permutation is the identity shuffled by exchanges of neighbouring
// entries, chosen by a linear congruential sequence seeded with the key.
constexpr int kScrambleExchanges = 4096;

struct ScrambleTables {
  uint8_t forward[256];
  uint8_t inverse[256];
};

// Built per call on the stack, so streams on different threads may use it.
void BuildScrambleTables(uint32_t key, ScrambleTables& tables) {
  for (int i = 0; i < 256; ++i) tables.forward[i] = static_cast<uint8_t>(i);
  uint32_t running = key ^ 0x5BD1E995u;
  for (int i = 0; i < kScrambleExchanges; ++i) {
    running = running * 1664525u + 1013904223u;
    const int at = static_cast<int>(running >> 24);
    const int next = (at + 1) & 0xFF;
    const uint8_t t = tables.forward[at];
    tables.forward[at] = tables.forward[next];
    tables.forward[next] = t;
  }
  for (int i = 0; i < 256; ++i) tables.inverse[tables.forward[i]] = static_cast<uint8_t>(i);
}

}  // namespace

void CStream::MapBytes(const uint8_t* table, int64_t start, int64_t length) {
  if (start < 0) start = 0;
  if (start >= size_) return;
  const int64_t end = (length <= 0 || length > size_ - start) ? size_ : start + length;
  for (int64_t i = start; i < end; ++i) buffer_[i] = table[buffer_[i]];
}

void CStream::Scramble(uint32_t key, int64_t start, int64_t length) {
  ScrambleTables tables;
  BuildScrambleTables(key, tables);
  MapBytes(tables.forward, start, length);
}

void CStream::Descramble(uint32_t key, int64_t start, int64_t length) {
  ScrambleTables tables;
  BuildScrambleTables(key, tables);
  MapBytes(tables.inverse, start, length);
}

// ---------------------------------------------------------------- inflation

namespace {

constexpr int kInflateChunk = 16384;

voidpf InflateAlloc(voidpf, uInt items, uInt size) {
  const uint64_t bytes = uint64_t{items} * size;
  if (bytes == 0 || bytes > kMaxBlockSize) return Z_NULL;
  return MEM_ALLOC(static_cast<uint32_t>(bytes), true);
}

void InflateFree(voidpf, voidpf block) { MEM_FREE(block); }

}  // namespace

int InflateStream(CStream* source, CStream* dest) {
  if (source == nullptr || dest == nullptr) return Z_STREAM_ERROR;
  z_stream zs{};
  zs.zalloc = InflateAlloc;
  zs.zfree = InflateFree;
  int status = inflateInit(&zs);
  if (status != Z_OK) return status;

  uint8_t in[kInflateChunk];
  uint8_t out[kInflateChunk];
  do {
    const int64_t got = source->Read(in, kInflateChunk);
    if (got <= 0) {
      status = Z_DATA_ERROR;  // the data ended before the compressed stream did
      break;
    }
    zs.next_in = in;
    zs.avail_in = static_cast<uInt>(got);
    do {
      zs.next_out = out;
      zs.avail_out = kInflateChunk;
      status = inflate(&zs, Z_NO_FLUSH);
      if (status == Z_NEED_DICT) status = Z_DATA_ERROR;
      if (status == Z_DATA_ERROR || status == Z_MEM_ERROR || status == Z_STREAM_ERROR) {
        inflateEnd(&zs);
        return status;
      }
      const int64_t produced = kInflateChunk - zs.avail_out;
      if (produced > 0 && dest->WriteBytes(out, produced) != produced) {
        inflateEnd(&zs);
        return -1;
      }
    } while (zs.avail_out == 0);
  } while (status != Z_STREAM_END);
  inflateEnd(&zs);
  return status == Z_STREAM_END ? 0 : Z_DATA_ERROR;
}

CStream* ZDecompressStream(CStream* source) {
  if (source == nullptr) return nullptr;
  const uint32_t length = static_cast<uint32_t>(source->ReadInt32());
  const int64_t left = source->GetSize() - source->GetPosition64();
  if (length > left) {
    if (DebugConsole != nullptr) {
      DebugConsole->Output("ZDecompressStream: block of %u bytes but only %lld left\n", length,
                           static_cast<long long>(left > 0 ? left : 0));
    }
    return nullptr;
  }

  CStream input;
  if (length != 0) {
    input.CopyFrom(source, length, true);
  } else {
    // Length 0: the whole source buffer is the compressed block.
    input.Attach(source->GetBuffer(), source->GetSize());
    input.SetBorrowed(true);
    source->SetPosition(source->GetSize());
  }
  input.SetPosition(0);
  if (DebugConsole != nullptr) DebugConsole->Output("ZDecompressStream %d\n", static_cast<int>(length));

  CStream* output = new CStream(0);
  if (InflateStream(&input, output) != 0) {
    delete output;
    return nullptr;
  }
  if (DebugConsole != nullptr) DebugConsole->Output("Done ZDecompressStream\n");
  output->SetPosition(0);
  return output;
}

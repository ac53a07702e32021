// Operations on ranges of a buffer's bytes: copies between buffers and
// memory, fill, digests, base64, zlib compression, and files.
//
// None of them moves the position. Ranges are checked against the buffer
// first; a range that does not fit is cut, wrapped or refused as each
// operation's rule says, so no byte outside the block is ever touched.
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "runtime/Buffer/Buffer.h"
#include "runtime/Buffer/BufferValueBytes.h"
#include "runtime/Buffer/Md5.h"
#include "runtime/Code/Arguments.h"
#include "runtime/IO/Sandbox.h"
#include "runtime/Platform/MemoryManager.h"
#include "runtime/Support/Checksum.h"
#include "runtime/Support/Console.h"

namespace {

constexpr const char* kRangeFileTag = "Files\\Buffer\\IBuffer";

int64_t PositiveModulo(int64_t value, int64_t modulus) {
  const int64_t r = value % modulus;
  return r < 0 ? r + modulus : r;
}

uint8_t* AllocBytes(int64_t n, bool clear) {
  return static_cast<uint8_t*>(MemoryManager::Alloc(uint32_t(n), kRangeFileTag, __LINE__, clear));
}

void RaiseUsedSize(IBuffer* buffer, int64_t end) {
  buffer->usedSize = int32_t(std::min<int64_t>(std::max<int64_t>(buffer->usedSize, end), buffer->size));
}

// One side of a copy: a byte block that may wrap at its length.
struct CopySide {
  uint8_t* bytes;
  int64_t length;
  int64_t offset;
  bool wraps;
};

// Copies `count` bytes piece by piece, each piece as long as fits before the
// end of both sides, wrapping sides running on from 0. Answers the
// destination offset after the last piece; `afterPiece` sees each piece's
// destination end.
template <typename AfterPiece>
int64_t CopyPieces(CopySide source, CopySide destination, int64_t count, AfterPiece afterPiece) {
  while (count > 0) {
    if (source.wraps && source.offset >= source.length) source.offset = 0;
    if (destination.wraps && destination.offset >= destination.length) destination.offset = 0;
    const int64_t piece = std::min({count, source.length - source.offset, destination.length - destination.offset});
    if (piece <= 0) break;
    std::memmove(destination.bytes + destination.offset, source.bytes + source.offset, size_t(piece));
    source.offset += piece;
    destination.offset += piece;
    count -= piece;
    afterPiece(destination.offset);
  }
  return destination.offset;
}

// The source side after its rule: a wrapping source reduces the offset, any
// other clamps it into the data and cuts the count.
void PrepareSource(CopySide& source, int64_t& count) {
  if (source.wraps) {
    source.offset = PositiveModulo(source.offset, source.length);
  } else {
    source.offset = std::clamp<int64_t>(source.offset, 0, source.length - 1);
    count = std::min(count, source.length - source.offset);
  }
}

void HexDigest(ScriptValue& out, const uint8_t* digest, int n) {
  char text[2 * 20 + 1];
  for (int i = 0; i < n; ++i) std::snprintf(text + 2 * i, 3, "%02x", digest[i]);
  text[2 * n] = '\0';
  AssignValueString(out, text);
}

// The digest range of a buffer: offset and count after the rule of the
// kind (clamped and cut, or wrapping round as often as asked); the hasher
// is fed each piece.
template <typename Feed>
void ForEachDigestPiece(const IBuffer& buffer, int32_t offset, int32_t count, Feed feed) {
  if (buffer.size <= 0) return;
  int64_t place;
  int64_t left;
  if (buffer.kind == eBuffer_Wrap) {
    place = PositiveModulo(offset, buffer.size);
    left = count < 0 ? buffer.size - place : count;
  } else {
    place = std::clamp<int32_t>(offset, 0, buffer.size - 1);
    left = count < 0 ? buffer.size - place : std::min<int64_t>(count, buffer.size - place);
  }
  while (left > 0) {
    const int64_t piece = std::min(left, buffer.size - place);
    feed(buffer.data + place, size_t(piece));
    left -= piece;
    place = (place + piece) % buffer.size;
  }
}

// The value a fill element is encoded from: the unsigned 16- and 32-bit
// types take the signed conversion (the same low bits for every number in
// range, and no wrap-round of negative values through the unsigned getter).
int FillElementType(int type, const ScriptValue& value, ScriptValue& converted) {
  CopyValue(converted, value);
  if (type != eBuffer_U16 && type != eBuffer_U32) return type;
  const int32_t number = KVGI32(&converted, 0);
  AssignValueReal(converted, double(number));
  return type == eBuffer_U16 ? eBuffer_S16 : eBuffer_S32;
}

}  // namespace

// ---------------------------------------------------------------------------
// Copies

int64_t IBuffer_CopyRange(IBuffer* destination, const uint8_t* source, int64_t sourceLength,
                          int64_t sourceOffset, int64_t count, int64_t destinationOffset,
                          bool mayGrow, bool destinationWraps, bool sourceWraps) {
  if (destination == nullptr || source == nullptr || sourceLength <= 0) return -1;
  if (count < 0) count = sourceLength;
  CopySide from{const_cast<uint8_t*>(source), sourceLength, sourceOffset, sourceWraps};
  PrepareSource(from, count);

  int64_t to = destinationOffset;
  bool wraps = false;
  if (mayGrow && destination->kind == eBuffer_Grow) {
    to = std::max<int64_t>(0, to);
    if (to + count > kBufferMaxSize) return -1;
    if (to + count > destination->size) {
      // Growing may move the bytes of this very buffer: copy them out first.
      const bool sameBlock = source >= destination->data && source < destination->data + destination->size;
      uint8_t* copy = nullptr;
      if (sameBlock) {
        copy = AllocBytes(sourceLength, false);
        std::memcpy(copy, source, size_t(sourceLength));
        from.bytes = copy;
      }
      destination->Resize(int32_t(to + count));
      const int64_t end = CopyPieces(from, CopySide{destination->data, destination->size, to, false}, count,
                                     [&](int64_t pieceEnd) { RaiseUsedSize(destination, pieceEnd); });
      MEM_FREE(copy);
      return end;
    }
  } else {
    if (destination->size <= 0) return -1;
    if (destinationWraps) {
      to = PositiveModulo(to, destination->size);
      wraps = true;
    } else {
      if (to >= destination->size) return -1;
      to = std::max<int64_t>(0, to);
      count = std::min(count, destination->size - to);
    }
  }
  return CopyPieces(from, CopySide{destination->data, destination->size, to, wraps}, count,
                    [&](int64_t pieceEnd) { RaiseUsedSize(destination, pieceEnd); });
}

int IBuffer_CopyFrom(IBuffer* destination, const uint8_t* source, int64_t sourceLength,
                     int64_t sourceOffset, int64_t count, int64_t destinationOffset) {
  if (source == nullptr) return 0;
  if (destination == nullptr) return 0;
  IBuffer_CopyRange(destination, source, sourceLength, sourceOffset, count, destinationOffset,
                    destination->kind == eBuffer_Grow || destination->size == 0,
                    destination->kind == eBuffer_Wrap, false);
  return 1;
}

int64_t IBuffer_CopyOut(uint8_t* destination, int64_t destinationLength, const uint8_t* source,
                        int64_t sourceLength, int64_t sourceOffset, int64_t count,
                        int64_t destinationOffset, bool destinationWraps, bool sourceWraps) {
  if (destination == nullptr || source == nullptr || sourceLength <= 0 || destinationLength <= 0) return -1;
  if (count < 0) count = sourceLength;
  CopySide from{const_cast<uint8_t*>(source), sourceLength, sourceOffset, sourceWraps};
  PrepareSource(from, count);
  int64_t to = destinationOffset;
  if (destinationWraps) {
    to = PositiveModulo(to, destinationLength);
  } else {
    if (to >= destinationLength) return -1;
    to = std::max<int64_t>(0, to);
    count = std::min(count, destinationLength - to);
  }
  return CopyPieces(from, CopySide{destination, destinationLength, to, destinationWraps}, count,
                    [](int64_t) {});
}

bool IBuffer_CopyUsedRange(const IBuffer* buffer, uint8_t** outBlock, int32_t* outLength, int32_t offset,
                           int32_t count) {
  *outBlock = nullptr;
  *outLength = 0;
  if (buffer == nullptr) return false;
  const int32_t used = buffer->usedSize;
  if (used <= 0) return true;
  offset = std::clamp(offset, 0, used - 1);
  // The range ends at the used size, wherever it starts.
  const int32_t available = used - offset;
  const int32_t n = count < 0 ? available : std::min(count, available);
  if (n <= 0) return true;
  *outBlock = AllocBytes(n, false);
  std::memcpy(*outBlock, buffer->data + offset, size_t(n));
  *outLength = n;
  return true;
}

void IBuffer::CopyTo(int32_t sourceOffset, int32_t count, IBuffer* destination, int32_t destinationOffset) {
  if (destination == nullptr) return;
  IBuffer_CopyRange(destination, data, size, sourceOffset, count, destinationOffset,
                    destination->kind == eBuffer_Grow || destination->size == 0,
                    destination->kind == eBuffer_Wrap, kind == eBuffer_Wrap);
}

// ---------------------------------------------------------------------------
// Fill

void IBuffer::Fill(int32_t offset, int32_t count, int type, const ScriptValue& value, int32_t stride,
                   bool zeroGaps) {
  if (size <= 0) return;
  ScriptValue converted = MakeRealValue(0.0);
  const int elementType = FillElementType(type, value, converted);
  BufferValueBytes encoded;
  const bool known = encoded.Encode(elementType, converted);
  FreeValue(converted);
  if (!known) return;
  const uint8_t* element = encoded.bytes;
  const int64_t elementLength = encoded.count;
  int64_t start = offset;
  int64_t length = count < 0 ? size : count;
  if (kind == eBuffer_Wrap) {
    start = PositiveModulo(start, size);
  } else {
    if (start < 0 || start >= size) return;
    length = std::min<int64_t>(length, size - start);
  }
  const int64_t end = start + length;
  // Places are positions in the range; bytes land at place mod size.
  auto put = [&](int64_t place, const uint8_t* bytes, int64_t n) {
    for (int64_t i = 0; i < n; ++i) data[(place + i) % size] = bytes ? bytes[i] : 0;
  };
  auto gap = [&](int64_t from, int64_t to) {
    if (zeroGaps && to > from) put(from, nullptr, to - from);
  };
  if (stride < 1) {
    int64_t place = start;
    while (place < end) {
      const int64_t aligned = (place + alignment - 1) & ~int64_t(alignment - 1);
      if (aligned + elementLength > end || elementLength == 0) {
        gap(place, end);
        break;
      }
      gap(place, aligned);
      put(aligned, element, elementLength);
      place = aligned + elementLength;
    }
  } else {
    const int64_t taken = std::min<int64_t>(elementLength, stride);
    for (int64_t place = start; place < end; place += stride) {
      if (place + taken > end || taken == 0) {
        gap(place, end);
        break;
      }
      put(place, element, taken);
      gap(place + taken, std::min<int64_t>(place + stride, end));
    }
  }
  RaiseUsedSize(this, end);
}

// ---------------------------------------------------------------------------
// Digests and base64

void IBuffer::Md5(ScriptValue& out, int32_t offset, int32_t count) {
  if (size <= 0) return;
  Md5Context context;
  Md5Init(&context);
  ForEachDigestPiece(*this, offset, count,
                     [&](const uint8_t* bytes, size_t n) { Md5Update(&context, bytes, n); });
  uint8_t digest[16];
  Md5Final(&context, digest);
  HexDigest(out, digest, 16);
}

void IBuffer::Sha1(ScriptValue& out, int32_t offset, int32_t count) {
  SHA1Context context;
  SHA1Reset(&context);
  ForEachDigestPiece(*this, offset, count,
                     [&](const uint8_t* bytes, size_t n) { SHA1Input(&context, bytes, n); });
  SHA1Result(&context);
  uint8_t digest[20];
  SHA1DigestBytes(&context, digest);
  HexDigest(out, digest, 20);
}

void IBuffer::ToBase64(ScriptValue& out, int32_t offset, int32_t count) {
  uint8_t* bytes = nullptr;
  int32_t n = 0;
  IBuffer_CopyUsedRange(this, &bytes, &n, offset, count);
  const int64_t textLength = 4 * ((int64_t(n) + 2) / 3);
  char* text = static_cast<char*>(MemoryManager::Alloc(uint32_t(textLength + 1), kRangeFileTag, __LINE__, false));
  Base64Encode(bytes, size_t(n), text);
  text[textLength] = '\0';
  AssignValueString(out, text);
  MEM_FREE(text);
  MEM_FREE(bytes);
}

bool IBuffer::FromBase64(const char* text, int32_t destinationOffset, int32_t count) {
  if (text == nullptr) return false;
  const size_t capacity = Base64DecodedLength(text);
  if (capacity == 0 || capacity > size_t(kBufferMaxSize)) return false;
  uint8_t* decoded = AllocBytes(int64_t(capacity), false);
  const size_t n = Base64Decode(text, capacity, decoded, false);
  bool done = false;
  if (n > 0) done = IBuffer_CopyFrom(this, decoded, int64_t(n), 0, count, destinationOffset) == 1;
  MEM_FREE(decoded);
  return done;
}

// ---------------------------------------------------------------------------
// Compression

uint8_t* IBuffer::Compress(int32_t offset, int32_t count, int32_t* outLength) {
  *outLength = 0;
  uint8_t* bytes = nullptr;
  int32_t n = 0;
  IBuffer_CopyUsedRange(this, &bytes, &n, offset, count);
  if (n <= 0) return nullptr;
  // zlib's own bound: the older n + n / 100 + 12 is too small for some
  // incompressible inputs, which would then fail to compress at all.
  uLongf length = compressBound(uLong(n));
  uint8_t* packed = AllocBytes(int64_t(length), false);
  const int status = compress2(packed, &length, bytes, uLong(n), Z_DEFAULT_COMPRESSION);
  MEM_FREE(bytes);
  if (status != Z_OK) {
    MEM_FREE(packed);
    return nullptr;
  }
  *outLength = int32_t(length);
  return packed;
}

uint8_t* IBuffer::Decompress(int32_t* outLength) {
  *outLength = 0;
  z_stream stream{};
  int status = inflateInit(&stream);
  if (status != Z_OK) {
    DebugConsole->Output("inflateInit failed with error:%d\n", status);
    return nullptr;
  }
  const int64_t step = std::max<int64_t>(8192, 2 * int64_t(usedSize));
  int64_t capacity = std::min<int64_t>(step, kBufferMaxSize);
  uint8_t* out = AllocBytes(capacity, false);
  stream.next_in = data;
  stream.avail_in = uInt(std::max(usedSize, 0));
  stream.next_out = out;
  stream.avail_out = uInt(capacity);
  for (;;) {
    status = inflate(&stream, Z_NO_FLUSH);
    if (status == Z_STREAM_END) break;
    const bool full = status == Z_OK && stream.avail_out == 0;
    if (full && capacity < kBufferMaxSize) {
      // A stream that inflates past the largest buffer fails below.
      const int64_t grown = std::min<int64_t>(capacity + step, kBufferMaxSize);
      out = static_cast<uint8_t*>(MemoryManager::Realloc(out, uint32_t(grown), kRangeFileTag, __LINE__));
      stream.next_out = out + capacity;
      stream.avail_out = uInt(grown - capacity);
      capacity = grown;
      continue;
    }
    if (status == Z_OK) status = Z_BUF_ERROR;
    DebugConsole->Output("inflate failed with error:%d %s\n", status, stream.msg != nullptr ? stream.msg : "");
    inflateEnd(&stream);
    MEM_FREE(out);
    return nullptr;
  }
  *outLength = int32_t(stream.total_out);
  inflateEnd(&stream);
  return out;
}

// ---------------------------------------------------------------------------
// Files

bool IBuffer::SaveToFile(const char* name, int32_t offset, int32_t count) {
  if (name == nullptr) return false;
  uint8_t* bytes = nullptr;
  int32_t n = 0;
  IBuffer_CopyUsedRange(this, &bytes, &n, offset, count);
  static const uint8_t kNothing = 0;
  const bool saved = SaveFileData(name, bytes != nullptr ? bytes : &kNothing, n);
  MEM_FREE(bytes);
  return saved;
}

bool IBuffer::LoadFromFile(const char* name, int32_t sourceOffset, int32_t count, int32_t destinationOffset) {
  if (name == nullptr) return false;
  if (std::strncmp(name, "http://", 7) == 0 || std::strncmp(name, "https://", 8) == 0) return false;
  int64_t length = 0;
  uint8_t* bytes = nullptr;
  if (FileExistsInSaveArea(name)) {
    bytes = LoadFileFromSaveArea(name, &length);
  } else if (FileExistsInBundle(name)) {
    bytes = LoadFileFromBundle(name, &length);
  }
  if (bytes == nullptr) return false;
  if (length > kBufferMaxSize) {
    MEM_FREE(bytes);
    return false;
  }
  const bool loaded = IBuffer_CopyFrom(this, bytes, length, sourceOffset, count, destinationOffset) == 1;
  MEM_FREE(bytes);
  return loaded;
}

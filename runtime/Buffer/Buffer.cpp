// The data buffer: construction, typed access at the position and at exact
// offsets, seeking, resizing, the half-float conversions and the fast
// (byte-only) buffer.
#include "runtime/Buffer/Buffer.h"
#include "runtime/Buffer/BufferValueBytes.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "runtime/Base/ValueCompare.h"
#include "runtime/Code/Arguments.h"
#include "runtime/Platform/MemoryManager.h"
#include "runtime/Support/Console.h"

// A block replaced by a resize while holders (a buffer sound playing from
// the bytes) still point into it.
struct RetiredBufferBlock {
  RetiredBufferBlock* next;
  uint8_t* block;
};

namespace {

constexpr const char* kBufferFileTag = "Files\\Buffer\\IBuffer";

// The type table: bytes of each code 1..13 (0 for the texts).
constexpr int kTypeSizes[14] = {0, 1, 1, 2, 2, 4, 4, 2, 4, 8, 1, 0, 8, 0};

bool IsTextType(int type) { return type == eBuffer_String || type == eBuffer_Text; }

// Non-negative remainder, for wrap offsets that move backwards.
int64_t PositiveModulo(int64_t value, int64_t modulus) {
  const int64_t r = value % modulus;
  return r < 0 ? r + modulus : r;
}

// Copies with a constant size for the number widths, so that the compiler
// makes them single loads and stores.
inline void CopyBytes(uint8_t* to, const uint8_t* from, int64_t count) {
  switch (count) {
    case 1: *to = *from; return;
    case 2: std::memcpy(to, from, 2); return;
    case 4: std::memcpy(to, from, 4); return;
    case 8: std::memcpy(to, from, 8); return;
    default:
      if (count > 0) std::memcpy(to, from, size_t(count));
  }
}

int32_t ClampToInt32(int64_t value) {
  return int32_t(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

uint8_t* AlignUp(uint8_t* block, int32_t alignment) {
  const uintptr_t address = reinterpret_cast<uintptr_t>(block);
  return reinterpret_cast<uint8_t*>((address + uintptr_t(alignment) - 1) & ~uintptr_t(alignment - 1));
}

uint8_t* AllocBlock(int32_t size, int32_t alignment) {
  return static_cast<uint8_t*>(MemoryManager::Alloc(uint32_t(size) + uint32_t(alignment), kBufferFileTag,
                                                    __LINE__, true));
}

// The argument getters read a value through an argument array; the buffer
// converts single values the same way so that texts of numbers are accepted
// exactly where the built-ins accept them.
ScriptValue* AsArgs(const ScriptValue& value) { return const_cast<ScriptValue*>(&value); }

uint32_t FloatBits(float number) {
  uint32_t bits;
  std::memcpy(&bits, &number, 4);
  return bits;
}
float BitsFloat(uint32_t bits) {
  float number;
  std::memcpy(&number, &bits, 4);
  return number;
}

// Whole-word moves on little-endian hosts: eight byte stores followed by a
// word load would stall the store forwarding of every typed access.
inline void StoreLittleEndian(uint8_t bytes[8], uint64_t bits) {
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(bytes, &bits, 8);
  } else {
    for (int i = 0; i < 8; ++i) bytes[i] = uint8_t(bits >> (8 * i));
  }
}

// A little-endian number of n bytes (1, 2, 4 or 8), read with exactly n
// bytes' worth of loads.
inline uint64_t LoadLittleEndian(const uint8_t* bytes, int n) {
  if constexpr (std::endian::native == std::endian::little) {
    switch (n) {
      case 1: return bytes[0];
      case 2: { uint16_t v; std::memcpy(&v, bytes, 2); return v; }
      case 4: { uint32_t v; std::memcpy(&v, bytes, 4); return v; }
      case 8: { uint64_t v; std::memcpy(&v, bytes, 8); return v; }
      default: break;
    }
  }
  uint64_t bits = 0;
  for (int i = 0; i < n; ++i) bits |= uint64_t(bytes[i]) << (8 * i);
  return bits;
}

// The little-endian bytes of a number type; false for the texts and
// unknown codes.
bool EncodeNumber(int type, const ScriptValue& value, uint8_t bytes[8]) {
  uint64_t bits = 0;
  switch (type) {
    case eBuffer_U8:
    case eBuffer_S8:
    case eBuffer_S16:
    case eBuffer_S32: bits = uint32_t(KVGI32(AsArgs(value), 0)); break;
    case eBuffer_U16:
    case eBuffer_U32: bits = KVGU32(AsArgs(value), 0); break;
    case eBuffer_F16: bits = FloatToHalf(FloatBits(KVGF(AsArgs(value), 0))); break;
    case eBuffer_F32: bits = FloatBits(KVGF(AsArgs(value), 0)); break;
    case eBuffer_F64: {
      const double real = KVGR(AsArgs(value), 0);
      std::memcpy(&bits, &real, 8);
      break;
    }
    case eBuffer_Bool: bits = KVGB(AsArgs(value), 0) ? 1 : 0; break;
    case eBuffer_U64: bits = uint64_t(ValueToInt64(value)); break;
    default: return false;
  }
  StoreLittleEndian(bytes, bits);
  return true;
}

// The value a number type reads back as.
ScriptValue DecodeNumber(int type, const uint8_t* bytes) {
  const uint64_t bits = LoadLittleEndian(bytes, BufferTypeSize(type));
  switch (type) {
    case eBuffer_U8: return MakeInt32Value(int32_t(uint8_t(bits)));
    case eBuffer_S8: return MakeInt32Value(int32_t(int8_t(bits)));
    case eBuffer_U16: return MakeInt32Value(int32_t(uint16_t(bits)));
    case eBuffer_S16: return MakeInt32Value(int32_t(int16_t(bits)));
    case eBuffer_U32: return MakeInt64Value(int64_t(uint32_t(bits)));
    case eBuffer_S32: return MakeInt32Value(int32_t(uint32_t(bits)));
    case eBuffer_F16: return MakeRealValue(double(BitsFloat(HalfToFloat(uint16_t(bits)))));
    case eBuffer_F32: return MakeRealValue(double(BitsFloat(uint32_t(bits))));
    case eBuffer_F64: {
      double real;
      std::memcpy(&real, &bits, 8);
      return MakeRealValue(real);
    }
    case eBuffer_Bool: return MakeInt32Value(int32_t(uint8_t(bits)));
    case eBuffer_U64: return MakeInt64Value(int64_t(bits));
    default: return MakeRealValue(0.0);
  }
}

}  // namespace

// ---------------------------------------------------------------------------
// Value bytes

BufferValueBytes::~BufferValueBytes() { MEM_FREE(owned_); }

bool BufferValueBytes::Encode(int type, const ScriptValue& value) {
  if (IsTextType(type)) return EncodeText(type, value);
  if (!EncodeNumber(type, value, number_)) return false;
  bytes = number_;
  count = BufferTypeSize(type);
  return true;
}

bool BufferValueBytes::EncodeText(int type, const ScriptValue& value) {
  const char* text = nullptr;
  switch (value.Kind()) {
    case KIND_STRING:
      text = GetValueString(value);
      if (text == nullptr) text = "";
      break;
    case KIND_REAL:
    case KIND_BOOL:
    case KIND_INT32:
    case KIND_INT64:
    case KIND_OBJECT:
      owned_ = ValueToAllocatedText(value);
      text = owned_;
      break;
    default:
      return false;  // undefined, arrays, pointers: no text
  }
  if (text == nullptr) return false;
  bytes = reinterpret_cast<const uint8_t*>(text);
  count = int64_t(std::strlen(text)) + (type == eBuffer_String ? 1 : 0);
  return true;
}

// ---------------------------------------------------------------------------
// Type table and half floats

int BufferTypeSize(int type) { return (type >= 1 && type <= 13) ? kTypeSizes[type] : 0; }

uint16_t FloatToHalf(uint32_t floatBits) {
  const uint32_t sign = (floatBits >> 16) & 0x8000u;
  const int32_t exponent = int32_t((floatBits >> 23) & 0xFFu);
  const uint32_t fraction = floatBits & 0x7FFFFFu;
  uint32_t half;
  if (exponent == 255 && fraction != 0) {
    half = 0x7E00u;
  } else if (exponent >= 143) {
    half = 0x7C00u;  // 65536 and above, infinities
  } else {
    // Round the 13 dropped bits half away from zero.
    const uint32_t rounded = fraction + 2 * (fraction & 0x1000u);
    if (exponent >= 113) {
      half = rounded >= 0x800000u ? uint32_t(exponent - 111) << 10
                                  : (uint32_t(exponent - 112) << 10) | (rounded >> 13);
    } else if (exponent >= 103) {
      half = ((rounded | 0x800000u) >> (113 - exponent)) >> 13;  // subnormal, cut toward zero
    } else {
      half = 0;
    }
  }
  return uint16_t(half | sign);
}

uint32_t HalfToFloat(uint16_t half) {
  const uint32_t sign = uint32_t(half & 0x8000u) << 16;
  const uint32_t exponent = (half >> 10) & 0x1Fu;
  const uint32_t fraction = half & 0x3FFu;
  if (exponent == 0) {
    if (fraction == 0) return sign;
    // Subnormal half: normalise into a float; clz of the 32-bit fraction.
    const int leading = __builtin_clz(fraction);
    return sign | (uint32_t(134 - leading) << 23) | ((fraction << (leading - 8)) & 0x7FFFFFu);
  }
  if (exponent == 31) return sign | 0x7F800000u | (fraction << 13);
  return sign | ((exponent + 112) << 23) | (fraction << 13);
}

// ---------------------------------------------------------------------------
// Construction and destruction

int32_t BufferAlignmentFor(int32_t requested) {
  int32_t alignment = 1;
  while (alignment < requested && alignment < 1024) alignment <<= 1;
  return alignment;
}

void IBuffer_Construct(IBuffer* buffer, int32_t size, int32_t kind, int32_t alignment) {
  size = std::clamp(size, 0, kBufferMaxSize);
  buffer->alignment = BufferAlignmentFor(alignment);
  buffer->kind = kind;
  buffer->size = size;
  buffer->blockSize = size + buffer->alignment;
  buffer->block = AllocBlock(size, buffer->alignment);
  buffer->data = AlignUp(buffer->block, buffer->alignment);
  buffer->ownsData = true;
}

void IBuffer_ConstructOnData(IBuffer* buffer, uint8_t* bytes, int32_t size, int32_t kind,
                             int32_t alignment, bool owns) {
  buffer->alignment = BufferAlignmentFor(alignment);
  buffer->kind = kind;
  buffer->size = std::max(size, 0);
  buffer->blockSize = buffer->size;
  buffer->block = bytes;
  buffer->data = bytes;
  buffer->ownsData = owns;
}

IBuffer* NewBuffer(int32_t size, int32_t kind, int32_t alignment) {
  IBuffer* buffer = kind == eBuffer_Fast ? static_cast<IBuffer*>(new Buffer_Fast())
                                         : static_cast<IBuffer*>(new Buffer_Standard());
  IBuffer_Construct(buffer, size, kind, kind == eBuffer_Fast ? 1 : alignment);
  return buffer;
}

IBuffer* NewBufferOnData(uint8_t* bytes, int32_t size, int32_t kind, int32_t alignment, bool owns) {
  IBuffer* buffer = new Buffer_Standard();
  IBuffer_ConstructOnData(buffer, bytes, size, kind, alignment, owns);
  return buffer;
}

IBuffer* NewEmptyBuffer() { return new Buffer_Standard(); }

IBuffer::~IBuffer() {
  FreeRetiredBlocks();
  if (ownsData) MEM_FREE(block);
  FreeValue(scratch);
}

void IBuffer::ReplaceBlock(uint8_t* newBlock, int32_t newBlockSize, uint8_t* newData, int32_t newSize) {
  if (ownsData && block != nullptr) {
    if (useCount > 0) {
      retired_ = new RetiredBufferBlock{retired_, block};
    } else {
      MEM_FREE(block);
    }
  }
  block = newBlock;
  blockSize = newBlockSize;
  data = newData;
  size = newSize;
  ownsData = true;
}

void IBuffer::FreeRetiredBlocks() {
  while (retired_ != nullptr) {
    RetiredBufferBlock* next = retired_->next;
    MEM_FREE(retired_->block);
    delete retired_;
    retired_ = next;
  }
}

bool IBuffer::ReleaseUse() {
  if (useCount <= 0) {
    DebugConsole->Output("Decrementing buffer ref count to less than zero\n");
    useCount = 0;
  } else {
    --useCount;
  }
  if (useCount > 0) return true;
  FreeRetiredBlocks();
  if (!deleteWhenUnused) return true;
  const int32_t slot = tableIndex;
  delete this;
  if (slot >= 0) ReleaseBufferSlot(slot);
  return false;
}

// ---------------------------------------------------------------------------
// Position rules

void IBuffer::AlignPosition() {
  // Alignment 1 moves nothing unless a wrap buffer's position ran past the end.
  if (alignment == 1 && (kind != eBuffer_Wrap || position < size)) return;
  const int64_t aligned =
      ((int64_t(position) + wrapOffset + alignment - 1) & ~int64_t(alignment - 1)) - wrapOffset;
  int64_t place = std::max<int64_t>(aligned, 0);
  if (kind == eBuffer_Wrap && size > 0 && place >= size) {
    // Every pass over the end moves the running stream's alignment phase.
    const int64_t passes = place / size;
    place -= passes * size;
    wrapOffset = int32_t(PositiveModulo(wrapOffset + passes * size, alignment));
  }
  position = ClampToInt32(place);
}

int32_t IBuffer::Seek(int base, int32_t offset) {
  switch (base) {
    case eBuffer_SeekStart:
      position = std::max(offset, 0);
      wrapOffset = 0;
      break;
    case eBuffer_SeekRelative: {
      int64_t place = int64_t(position) + offset;
      if (kind != eBuffer_Wrap) {
        position = ClampToInt32(std::max<int64_t>(place, 0));
      } else if (size <= 0) {
        position = 0;  // a wrap buffer of no bytes has no place but 0
        wrapOffset = 0;
      } else {
        const int64_t passes = place >= 0 ? place / size : -((-place + size - 1) / size);
        place -= passes * size;
        wrapOffset = int32_t(PositiveModulo(wrapOffset + passes * size, alignment));
        position = int32_t(place);
      }
      break;
    }
    case eBuffer_SeekEnd:
      position = size - std::min(size, std::max(offset, 0));
      wrapOffset = 0;
      break;
    default:
      break;
  }
  return position;
}

// ---------------------------------------------------------------------------
// Typed access at the position

int IBuffer::Write(int type, const ScriptValue& value) {
  AlignPosition();
  if (position >= size && kind != eBuffer_Grow) return kBufferNoRoom;
  const int n = BufferTypeSize(type);
  if (n > 0) {
    // Numbers, the common case: no text to hold on to.
    uint8_t bytes[8];
    EncodeNumber(type, value, bytes);
    return PutBytes(bytes, n);
  }
  BufferValueBytes text;
  if (!text.Encode(type, value)) return kBufferFailed;
  return PutBytes(text.bytes, text.count);
}

int IBuffer::PutBytes(const uint8_t* bytes, int64_t count) {
  const int64_t end = int64_t(position) + count;
  if (end > size) {
    if (kind == eBuffer_Grow) {
      if (end > kBufferMaxSize) return kBufferNoRoom;
      int64_t newSize = size;
      if (newSize == 0) newSize = end;
      while (newSize < end) newSize *= 2;
      Resize(int32_t(std::min<int64_t>(newSize, kBufferMaxSize)));
    } else if (kind != eBuffer_Wrap) {
      return kBufferNoRoom;
    }
  }
  if (kind == eBuffer_Wrap) {
    for (int64_t i = 0; i < count; ++i) {
      if (position >= size) {
        position = 0;
        wrapOffset = int32_t(PositiveModulo(int64_t(wrapOffset) + size, alignment));
      }
      data[position++] = bytes[i];
    }
  } else {
    CopyBytes(data + position, bytes, count);
    position = int32_t(end);
  }
  usedSize = std::min(std::max(usedSize, position), size);
  return kBufferOk;
}

int IBuffer::Read(int type, ScriptValue& out) {
  AssignValueReal(out, 0.0);
  AlignPosition();
  if (position >= size) {
    out.real = kBufferReadOutside;
    return kBufferFailed;
  }
  if (IsTextType(type)) {
    // Up to the first zero byte or the end of the data; texts do not wrap.
    const uint8_t* start = data + position;
    const void* zero = std::memchr(start, 0, size_t(size - position));
    const int32_t length = zero ? int32_t(static_cast<const uint8_t*>(zero) - start) : size - position;
    SharedString* record = SharedString_CreateWithLength(length);
    std::memcpy(record->text, start, size_t(length));
    record->text[length] = '\0';
    AssignValueSharedString(out, record);
    position += length;
    if (position < INT32_MAX) ++position;
    return kBufferOk;
  }
  const int n = BufferTypeSize(type);
  if (n == 0) return kBufferFailed;
  if (kind != eBuffer_Wrap) {
    if (int64_t(position) + n > size) {
      out.real = kBufferReadOutside;
      return kBufferFailed;
    }
    out = DecodeNumber(type, data + position);  // straight from the data
    position += n;
    return kBufferOk;
  }
  uint8_t bytes[8] = {};
  for (int i = 0; i < n; ++i) {
    if (position >= size) {
      position = 0;
      wrapOffset = int32_t(PositiveModulo(int64_t(wrapOffset) + size, alignment));
    }
    bytes[i] = data[position++];
  }
  out = DecodeNumber(type, bytes);
  return kBufferOk;
}

int IBuffer::WriteRaw(int rawKind, const void* bytes, int32_t count) {
  if (rawKind != 1) return kBufferWrongKind;
  if (count < 0 || (bytes == nullptr && count > 0)) return kBufferFailed;
  const int64_t end = int64_t(position) + count;
  // A write that reaches the end counts as not fitting, as it always has.
  if (end >= size) {
    if (kind != eBuffer_Grow || end > kBufferMaxSize) return kBufferNoRoom;
    Resize(int32_t(std::min<int64_t>(std::max<int64_t>(2 * int64_t(size), end), kBufferMaxSize)));
  }
  if (count > 0) std::memcpy(data + position, bytes, size_t(count));
  position = int32_t(end);
  usedSize = std::min(std::max(usedSize, position), size);
  return kBufferOk;
}

// ---------------------------------------------------------------------------
// Typed access at an exact offset

void IBuffer::Peek(int32_t offset, int type, ScriptValue& out) {
  if (offset < 0) return;
  const int n = BufferTypeSize(type);
  if (kind == eBuffer_Wrap) {
    if (size <= 0) return;
    offset %= size;
  } else if (int64_t(offset) > int64_t(size) - n) {
    return;
  }
  if (n == 0) {
    AssignValueReal(out, 0.0);  // texts and unknown types
    return;
  }
  uint8_t bytes[8] = {};
  for (int i = 0; i < n; ++i) bytes[i] = data[(int64_t(offset) + i) % size];
  FreeValue(out);
  out = DecodeNumber(type, bytes);
}

void IBuffer::Poke(int32_t offset, int type, const ScriptValue& value) {
  if (offset < 0 || size <= 0) return;
  BufferValueBytes encoded;
  if (!encoded.Encode(type, value)) return;
  const int64_t n = encoded.count;
  if (kind == eBuffer_Wrap) {
    offset %= size;
  } else if (int64_t(offset) > int64_t(size) - n) {
    return;
  }
  for (int64_t i = 0; i < n; ++i) data[(offset + i) % size] = encoded.bytes[i];
  usedSize = int32_t(std::min<int64_t>(std::max<int64_t>(usedSize, offset + n), size));
}

// ---------------------------------------------------------------------------
// Resizing

void IBuffer::Resize(int32_t newSize) {
  if (newSize < 0 || newSize > kBufferMaxSize) return;
  uint8_t* newBlock = AllocBlock(newSize, alignment);
  uint8_t* newData = AlignUp(newBlock, alignment);
  const int32_t kept = std::min(size, newSize);
  if (kept > 0) std::memcpy(newData, data, size_t(kept));
  ReplaceBlock(newBlock, newSize + alignment, newData, newSize);
  if (position >= newSize) {
    position = 0;
    wrapOffset = 0;
  }
  usedSize = std::min(std::max(usedSize, position), newSize);
}

// ---------------------------------------------------------------------------
// Texts and raw bytes at the position

int IBuffer::WriteString(const char* text) { return IBuffer_WriteString(this, text); }
char* IBuffer::ReadString() { return IBuffer_ReadString(this); }

int IBuffer_WriteString(IBuffer* buffer, const char* text) {
  AssignValueString(buffer->scratch, text);
  const int result = buffer->Write(eBuffer_String, buffer->scratch);
  AssignValueReal(buffer->scratch, 0.0);
  return result;
}

char* IBuffer_ReadString(IBuffer* buffer) {
  char* text = nullptr;
  if (buffer->Read(eBuffer_String, buffer->scratch) == kBufferOk) {
    const char* read = GetValueString(buffer->scratch);
    text = DuplicateString(read != nullptr ? read : "");
  }
  AssignValueReal(buffer->scratch, 0.0);
  return text;
}

namespace {

// size x count as a byte count; -1 when negative or too large for a buffer.
int64_t ByteCount(int64_t elementSize, int64_t count) {
  if (elementSize < 0 || count < 0) return -1;
  if (elementSize != 0 && count > INT32_MAX / elementSize) return -1;
  return elementSize * count;
}

}  // namespace

int64_t IBuffer_ReadBytes(IBuffer* buffer, void* destination, int64_t elementSize, int64_t count) {
  const int64_t n = ByteCount(elementSize, count);
  if (buffer == nullptr || destination == nullptr || n <= 0) return 0;
  auto* out = static_cast<uint8_t*>(destination);
  if (buffer->kind == eBuffer_Wrap) {
    if (buffer->size <= 0) return 0;
    int64_t place = buffer->position % buffer->size;
    for (int64_t done = 0; done < n;) {
      const int64_t piece = std::min(n - done, buffer->size - place);
      std::memcpy(out + done, buffer->data + place, size_t(piece));
      done += piece;
      place = (place + piece) % buffer->size;
    }
    buffer->position = int32_t(place);
    return n;
  }
  if (buffer->position >= buffer->size) return 0;
  const int64_t piece = std::min<int64_t>(n, buffer->size - buffer->position);
  std::memcpy(out, buffer->data + buffer->position, size_t(piece));
  buffer->position += int32_t(piece);
  return piece;
}

int64_t IBuffer_WriteBytes(IBuffer* buffer, const void* source, int64_t elementSize, int64_t count) {
  const int64_t n = ByteCount(elementSize, count);
  if (buffer == nullptr || source == nullptr || n <= 0) return 0;
  const auto* in = static_cast<const uint8_t*>(source);
  if (buffer->kind == eBuffer_Wrap) {
    if (buffer->size <= 0) return 0;
    int64_t place = buffer->position % buffer->size;
    if (place + n > buffer->size) buffer->usedSize = buffer->size;
    for (int64_t done = 0; done < n;) {
      const int64_t piece = std::min(n - done, buffer->size - place);
      std::memcpy(buffer->data + place, in + done, size_t(piece));
      done += piece;
      place += piece;
      buffer->usedSize = int32_t(std::max<int64_t>(buffer->usedSize, place));
      place %= buffer->size;
    }
    buffer->position = int32_t(place);
    return n;
  }
  const int64_t end = int64_t(buffer->position) + n;
  if (buffer->kind == eBuffer_Grow && end > buffer->size) {
    if (end > kBufferMaxSize) return 0;
    buffer->Resize(int32_t(end));
  }
  if (buffer->position >= buffer->size) return 0;
  const int64_t piece = std::min<int64_t>(n, buffer->size - buffer->position);
  std::memcpy(buffer->data + buffer->position, in, size_t(piece));
  buffer->position += int32_t(piece);
  buffer->usedSize = std::max(buffer->usedSize, buffer->position);
  return piece;
}

// ---------------------------------------------------------------------------
// The fast buffer: one byte at a time, no alignment, no wrapping.

int Buffer_Fast::Write(int type, const ScriptValue& value) {
  if (type != eBuffer_U8) return kBufferWrongKind;
  if (position >= size) return kBufferNoRoom;
  data[position] = uint8_t(KVGI32(AsArgs(value), 0));
  usedSize = std::max(usedSize, position + 1);
  ++position;
  return kBufferOk;
}

int Buffer_Fast::Read(int type, ScriptValue& out) {
  AssignValueReal(out, 0.0);
  if (type != eBuffer_U8) return kBufferWrongKind;
  if (position >= size) return kBufferNoRoom;
  out.real = data[position++];
  return kBufferOk;
}

void Buffer_Fast::Peek(int32_t offset, int type, ScriptValue& out) {
  AssignValueReal(out, 0.0);
  if (type == eBuffer_U8 && offset >= 0 && offset < size) out.real = data[offset];
}

void Buffer_Fast::Poke(int32_t offset, int type, const ScriptValue& value) {
  if (type != eBuffer_U8 || offset < 0 || offset >= size) return;
  usedSize = std::max(usedSize, offset + 1);
  data[offset] = uint8_t(KVGI32(AsArgs(value), 0));
}

// Data buffers: blocks of bytes with a size, an alignment, a kind and one
// read/write position, through which script values are written and read in
// little-endian form; and the table that gives each buffer its script index.
//
// Besides the buffer built-ins, file handles, protected map saves, game save
// and load, networking, the debugger link and buffer sounds work on IBuffer.
// Every range is checked against the buffer before a byte moves: bad offsets
// and counts from scripts or files end in a result code, never in a read or
// write outside the block.
#pragma once

#include <cstdint>

#include "runtime/Base/Value.h"

// ---------------------------------------------------------------------------
// Script constants

// What happens at the end of the buffer (buffer_fixed ... buffer_vbuffer).
enum BufferKind : int32_t {
  eBuffer_Fixed = 0,    // writes past the end fail, reads past the end fail
  eBuffer_Grow = 1,     // writes past the end enlarge the buffer
  eBuffer_Wrap = 2,     // positions and ranges run on from offset 0
  eBuffer_Fast = 3,     // bytes only, no alignment (Buffer_Fast)
  eBuffer_VBuffer = 4,  // behaves as fixed
};

// The value types of buffer_write / buffer_read (buffer_u8 ... buffer_text).
enum BufferDataType : int {
  eBuffer_U8 = 1,
  eBuffer_S8 = 2,
  eBuffer_U16 = 3,
  eBuffer_S16 = 4,
  eBuffer_U32 = 5,
  eBuffer_S32 = 6,
  eBuffer_F16 = 7,
  eBuffer_F32 = 8,
  eBuffer_F64 = 9,
  eBuffer_Bool = 10,
  eBuffer_String = 11,  // text and its terminating zero
  eBuffer_U64 = 12,
  eBuffer_Text = 13,    // text without a terminator
};

// Bases of buffer_seek.
enum BufferSeekBase : int {
  eBuffer_SeekStart = 0,
  eBuffer_SeekRelative = 1,
  eBuffer_SeekEnd = 2,
};

// buffer_get_surface / buffer_set_surface mode (the only one).
constexpr int eBuffer_SurfaceCopy = 0;

// Results of IBuffer::Write, IBuffer::Read and IBuffer::WriteRaw.
constexpr int kBufferOk = 0;
constexpr int kBufferFailed = -1;      // unknown type, no text, read outside the data
constexpr int kBufferNoRoom = -2;      // a write that does not fit (nothing written)
constexpr int kBufferWrongKind = -4;   // raw kind other than 1; a fast buffer's non-byte access
// The value IBuffer::Read leaves when the item lies outside the data.
constexpr double kBufferReadOutside = -3.0;

// Largest data size of a buffer: size + alignment must fit a signed 32-bit
// field, so growth beyond this fails instead of wrapping round.
constexpr int32_t kBufferMaxSize = INT32_MAX - 1024;

// Bytes of a data type as buffer_sizeof answers; 0 for the texts and for
// unknown codes.
int BufferTypeSize(int type);

// The half-precision conversions of buffer_f16.
uint16_t FloatToHalf(uint32_t floatBits);
uint32_t HalfToFloat(uint16_t half);

// ---------------------------------------------------------------------------
// The buffer

// A block of bytes that is retired by a resize while holders still point
// into it; freed when the last holder lets go.
struct RetiredBufferBlock;

class IBuffer {
 public:
  virtual ~IBuffer();
  IBuffer(const IBuffer&) = delete;
  IBuffer& operator=(const IBuffer&) = delete;

  // Typed access at the position (aligned first). Results above.
  virtual int Write(int type, const ScriptValue& value);
  // Raw kind 1 copies `count` bytes at the position, no alignment, no wrap.
  virtual int WriteRaw(int rawKind, const void* bytes, int32_t count);
  // `out` is released first; on failure outside the data it becomes
  // kBufferReadOutside.
  virtual int Read(int type, ScriptValue& out);
  // Returns the new position; an unknown base changes nothing.
  virtual int32_t Seek(int base, int32_t offset);
  // Typed access at an exact offset; the position stays. A range that does
  // not fit leaves `out` (Peek) or the data (Poke) untouched.
  virtual void Peek(int32_t offset, int type, ScriptValue& out);
  virtual void Poke(int32_t offset, int type, const ScriptValue& value);

  // Range operations (BufferRange.cpp). A count below 0 means "to the end";
  // none of them moves the position.
  virtual bool SaveToFile(const char* name, int32_t offset, int32_t count);
  virtual bool LoadFromFile(const char* name, int32_t sourceOffset, int32_t count,
                            int32_t destinationOffset);
  virtual void ToBase64(ScriptValue& out, int32_t offset, int32_t count);
  virtual bool FromBase64(const char* text, int32_t destinationOffset, int32_t count);
  virtual void Md5(ScriptValue& out, int32_t offset, int32_t count);
  virtual void Sha1(ScriptValue& out, int32_t offset, int32_t count);
  virtual void Resize(int32_t newSize);
  virtual void CopyTo(int32_t sourceOffset, int32_t count, IBuffer* destination,
                      int32_t destinationOffset);
  // stride < 1: one element per multiple of the alignment.
  virtual void Fill(int32_t offset, int32_t count, int type, const ScriptValue& value,
                    int32_t stride, bool zeroGaps);
  // Surface pixels, 4 bytes each (BufferSurface.cpp).
  virtual void GetSurface(int surface, int mode, int32_t offset, int32_t rowGap);
  virtual void SetSurface(int surface, int32_t offset, int32_t rowGap);
  // New memory-manager blocks (caller frees), or null.
  virtual uint8_t* Compress(int32_t offset, int32_t count, int32_t* outLength);
  virtual uint8_t* Decompress(int32_t* outLength);

  // --- Use counts: holders that need the buffer to stay (pending loads,
  // buffer sounds that play from its bytes). While any holder remains,
  // buffer_delete refuses, Buffer_Free only marks the buffer, and a resize
  // keeps the old bytes alive instead of freeing them.
  void AddUse() { ++useCount; }
  // Logs "Decrementing buffer ref count to less than zero\n" (and stays at
  // 0) when there was no holder. When the last holder leaves, retired
  // blocks are freed and a buffer marked by Buffer_Free is deleted; answers
  // false in that case (the buffer is gone).
  bool ReleaseUse();

  // --- Conveniences for the saved-game formats.
  // Writes the text with its terminating zero (IBuffer_WriteString).
  int WriteString(const char* text);
  // The text at the position in a new memory-manager block, or null
  // (IBuffer_ReadString).
  char* ReadString();
  // Bytes between the position and the end of the data (0 past the end).
  int64_t BytesLeft() const { return position < size ? int64_t(size) - position : 0; }

  // --- Fields, in record order.
  uint8_t* block = nullptr;  // memory-manager block of blockSize bytes
  int32_t blockSize = 0;     // size + alignment
  uint8_t* data = nullptr;   // first data byte, block rounded up to alignment
  int32_t size = 0;
  int32_t alignment = 1;     // a power of two, 1 to 1024
  int32_t kind = eBuffer_Grow;
  int32_t position = 0;      // never negative; may lie past size after a seek
  int32_t usedSize = 0;      // end of the data written so far, <= size
  int32_t wrapOffset = 0;    // wrap buffers: bytes passed over by wrapping, mod alignment
  ScriptValue scratch = MakeRealValue(0.0);  // passes texts and values to Write/Read
  bool ownsData = true;
  int32_t useCount = 0;

  // Slot in the buffer table, -1 while the buffer is not in it.
  int32_t tableIndex = -1;
  // Set by Buffer_Free while holders remain: deleted with the last one.
  bool deleteWhenUnused = false;

 protected:
  IBuffer() = default;

  // Aligns the position for a typed access (wrapping it into a wrap buffer).
  void AlignPosition();
  // Stores bytes at the (aligned) position by the kind's end rule.
  int PutBytes(const uint8_t* bytes, int64_t count);
  // Replaces the block; the old one is freed or, while holders remain,
  // retired.
  void ReplaceBlock(uint8_t* newBlock, int32_t newBlockSize, uint8_t* newData, int32_t newSize);
  void FreeRetiredBlocks();

 private:
  RetiredBufferBlock* retired_ = nullptr;
};

// Kinds fixed, grow, wrap and vbuffer.
class Buffer_Standard : public IBuffer {
 public:
  Buffer_Standard() = default;
};

// Kind fast: byte values only, no alignment, no wrapping.
class Buffer_Fast : public IBuffer {
 public:
  Buffer_Fast() = default;
  int Write(int type, const ScriptValue& value) override;
  int Read(int type, ScriptValue& out) override;
  void Peek(int32_t offset, int type, ScriptValue& out) override;
  void Poke(int32_t offset, int type, const ScriptValue& value) override;
};

// ---------------------------------------------------------------------------
// Construction

// The alignment a request gives: the smallest power of two not below it,
// 1 to 1024 (requests of 0 or less give 1, above 1024 give 1024).
int32_t BufferAlignmentFor(int32_t requested);
// A zero-filled block of size bytes; a size below 0 counts as 0.
void IBuffer_Construct(IBuffer* buffer, int32_t size, int32_t kind, int32_t alignment);
// Around the given bytes (freed with the buffer when `owns`).
void IBuffer_ConstructOnData(IBuffer* buffer, uint8_t* bytes, int32_t size, int32_t kind,
                             int32_t alignment, bool owns);
// New buffers: a Buffer_Fast for kind fast, else a Buffer_Standard.
IBuffer* NewBuffer(int32_t size, int32_t kind, int32_t alignment);
IBuffer* NewBufferOnData(uint8_t* bytes, int32_t size, int32_t kind, int32_t alignment, bool owns);
// Size 0, kind grow, alignment 1, no block: loads and decodes grow it.
IBuffer* NewEmptyBuffer();

// ---------------------------------------------------------------------------
// Byte and text helpers (position-based, no alignment)

// Copies size x count bytes from the position; answers the bytes read.
int64_t IBuffer_ReadBytes(IBuffer* buffer, void* destination, int64_t elementSize, int64_t count);
// Writes size x count bytes at the position; answers the bytes written.
int64_t IBuffer_WriteBytes(IBuffer* buffer, const void* source, int64_t elementSize, int64_t count);
char* IBuffer_ReadString(IBuffer* buffer);
int IBuffer_WriteString(IBuffer* buffer, const char* text);
inline char* IBuffer_ReadString(IBuffer& buffer) { return IBuffer_ReadString(&buffer); }
inline int IBuffer_WriteString(IBuffer& buffer, const char* text) { return IBuffer_WriteString(&buffer, text); }

// ---------------------------------------------------------------------------
// Range copies (BufferRange.cpp)

// The general copy into a buffer; answers the destination offset after the
// last byte, or -1 when nothing could be copied.
int64_t IBuffer_CopyRange(IBuffer* destination, const uint8_t* source, int64_t sourceLength,
                          int64_t sourceOffset, int64_t count, int64_t destinationOffset,
                          bool mayGrow, bool destinationWraps, bool sourceWraps);
// IBuffer_CopyRange with growing and wrapping as the buffer's kind allows:
// 1, or 0 for no source.
int IBuffer_CopyFrom(IBuffer* destination, const uint8_t* source, int64_t sourceLength,
                     int64_t sourceOffset, int64_t count, int64_t destinationOffset);
// The mirror of IBuffer_CopyRange into a plain block of fixed length.
int64_t IBuffer_CopyOut(uint8_t* destination, int64_t destinationLength, const uint8_t* source,
                        int64_t sourceLength, int64_t sourceOffset, int64_t count,
                        int64_t destinationOffset, bool destinationWraps, bool sourceWraps);
// A new block holding a range bounded by the used size; an empty range
// gives *outBlock null and *outLength 0. False only when the buffer is null.
bool IBuffer_CopyUsedRange(const IBuffer* buffer, uint8_t** outBlock, int32_t* outLength,
                           int32_t offset, int32_t count);

// ---------------------------------------------------------------------------
// The buffer table (BufferTable.cpp)

// The first free slot, marked taken until the caller stores its buffer;
// under "Buffer_Alloc".
int32_t AllocBufferSlot();
// Puts the buffer into a slot from AllocBufferSlot.
void StoreBufferInSlot(int32_t index, IBuffer* buffer);
// Gives a slot from AllocBufferSlot back without a buffer.
void ReleaseBufferSlot(int32_t index);
// A new buffer in a new slot; -1 (after "Unknown buffer type, ..." as a
// script error) for an unknown kind.
int32_t CreateBuffer(int32_t size, int32_t kind, int32_t alignment);
// A fixed buffer of alignment 1 around the bytes (used size = size).
int32_t CreateBufferFromMemory(uint8_t* bytes, int32_t size, bool owns);
// Puts a buffer made elsewhere into a new slot; answers the index.
int32_t AddBufferToTable(IBuffer* buffer);
// The live buffer of an index, or null.
IBuffer* GetBufferByIndex(int32_t index);
// Deletes the slot's buffer and frees the slot. A buffer that holders still
// use is only marked and goes when the last one lets go.
void Buffer_Free(int32_t index);
// IBuffer::Write of that buffer; an illegal index reports "Illegal Buffer
// Index %d" and answers -1.
int Buffer_WriteByIndex(int32_t index, int type, const ScriptValue& value);
int Buffer_WriteRawByIndex(int32_t index, const void* bytes, int32_t count);
// Holder counts by index: AddUse, and ReleaseUse with the console lines of
// an index outside the table or an empty slot.
bool Buffer_AddUseByIndex(int32_t index);
void Buffer_ReleaseUseByIndex(int32_t index);
int32_t CountBuffers();
int32_t BufferTableCapacity();
// Every buffer deleted, holders notwithstanding, and the table emptied (the
// last step of shut-down).
void Buffer_DeleteAll();
// Creates the "Buffer_Alloc" lock that guards slot allocation.
void BufferTable_CreateLock();
// Creates the "Buffer_Alloc" lock and registers the buffer built-ins.
void RegisterBufferFunctions();

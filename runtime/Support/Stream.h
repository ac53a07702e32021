// CStream: the runtime's growable little-endian byte stream in memory, its
// hexadecimal text form, zlib inflation of compressed blocks and the byte
// scrambler applied to stored script text.
#pragma once

#include <cstdint>

class CStream {
 public:
  // A zero-filled buffer of `capacity` bytes (none for 0), position 0.
  explicit CStream(int64_t capacity = 0);
  ~CStream();
  CStream(const CStream&) = delete;
  CStream& operator=(const CStream&) = delete;

  // Uses `buffer` (of `size` bytes) from position 0. The stream owns it
  // unless the caller then calls SetBorrowed(true). A previous owned buffer
  // is released first (unless it is the same block).
  void Attach(void* buffer, int64_t size);
  void SetBorrowed(bool borrowed) { borrowed_ = borrowed; }
  bool IsBorrowed() const { return borrowed_; }

  uint8_t* GetBuffer() const { return buffer_; }
  // Bytes held; after writing, the capacity the growth reached.
  int64_t GetSize() const { return size_; }
  int32_t GetPosition() const { return static_cast<int32_t>(position_); }
  int64_t GetPosition64() const { return position_; }
  // Negative positions count as 0.
  void SetPosition(int64_t position);
  // origin 0 from the start, 1 from the current position, 2 from the end;
  // any other origin changes nothing. Answers the new position (never
  // below 0).
  int64_t Seek(int64_t offset, int origin);

  // Reads never pass the end: short counts, 0 for numbers, null for texts.
  int64_t Read(void* dest, int64_t n);
  int32_t ReadInt32();
  int64_t ReadInt64();
  double ReadDouble();
  // A 32-bit length then that many bytes, as a new zero-terminated
  // memory-manager block; null for length 0 and for a length larger than
  // the bytes left (refused, position unchanged).
  char* ReadString();

  // Writes grow the buffer (to twice its size, or exactly enough when that
  // is more). A write that cannot grow writes nothing.
  int64_t WriteBytes(const void* data, int64_t n);
  void WriteInt32(int32_t value);
  void WriteInt64(int64_t value);
  void WriteDouble(double value);
  // The length (0 for null) as 32 bits, then the bytes without terminator.
  void WriteString(const char* text);

  // n = 0: copies the whole of `source` (from offset 0) and leaves it at its
  // end. Otherwise takes up to n bytes from the source's position (never
  // more than it has left) and advances the source by that count: with
  // `borrow` the stream views them in place (size = position = count),
  // otherwise it writes a copy. Answers the bytes taken.
  int64_t CopyFrom(CStream* source, int64_t n, bool borrow);

  // Replaces the contents with the file's bytes from offset `skip`, read
  // from the save area when the file is there, else from the bundle; an
  // empty stream when neither has it.
  void LoadFile(const char* name, int64_t skip);

  // Two upper-case hex digits per byte of the whole buffer, as a new
  // memory-manager block; null when the stream is empty.
  char* ToHex() const;
  // Replaces the contents with the bytes of the leading run of complete hex
  // digit pairs of `text`; an empty text changes nothing.
  void ReadHex(const char* text);

  // Maps the bytes from `start` for `length` (to the end when length <= 0)
  // through the permutation derived from `key`: Scramble forwards,
  // Descramble back.
  void Scramble(uint32_t key, int64_t start, int64_t length);
  void Descramble(uint32_t key, int64_t start, int64_t length);

 private:
  bool Reserve(int64_t needed);
  void ReleaseBuffer();
  void MapBytes(const uint8_t* table, int64_t start, int64_t length);

  bool borrowed_ = false;
  int64_t size_ = 0;
  int64_t position_ = 0;
  uint8_t* buffer_ = nullptr;
};

// Reads a compressed block at the source's position (a 32-bit length, then
// that many bytes of zlib data; length 0 means the whole source buffer) and
// answers a new stream with the inflated bytes at position 0, or null when
// the block is cut short or does not inflate.
CStream* ZDecompressStream(CStream* source);

// Inflates zlib data from the source's position into `dest`. Answers 0, a
// zlib error code, or -1 when `dest` could not take the output.
int InflateStream(CStream* source, CStream* dest);

// In-memory bitmaps in the layout of a bitmap file: TBitmap (behind the
// interface IBitmap) and BitmapLoader (behind IBitmapLoader), which hands
// out TBitmap copies of decoded pixels.
//
// A TBitmap's data block is a bitmap file without its "BM" signature: the
// 12-byte rest of the file header (file size, reserved, data offset), the
// 40-byte information header, then the rows, top row first and unpadded.
// Blocks made here keep their rows right after the 52 header bytes (data
// offset 52).
//
// Pixel byte order: a 32-bit pixel (format 7) holds the bytes red, green,
// blue, alpha, as decoded images and textures do; a 24-bit pixel (format 6)
// holds blue, green, red, as bitmap files store it.
#pragma once

#include <cstdint>

class CStream;

enum BitmapFormat : int32_t {
  BITMAP_1BIT = 1,
  BITMAP_4BIT = 2,
  BITMAP_8BIT = 3,
  BITMAP_15BIT = 4,
  BITMAP_16BIT = 5,
  BITMAP_24BIT = 6,
  BITMAP_32BIT = 7,
};

inline constexpr uint32_t kBitmapHeaderBytes = 52;

class IBitmap {
 public:
  virtual ~IBitmap() = default;
  virtual bool LoadFromStream(CStream* stream) = 0;
  virtual void SetWidth(int32_t width) = 0;
  virtual int32_t GetWidth() const = 0;
  virtual void SetHeight(int32_t height) = 0;
  virtual int32_t GetHeight() const = 0;
  virtual void SetFormat(int32_t format) = 0;
  virtual int32_t GetFormat() const = 0;
  virtual uint8_t* Lock(int32_t row, uint8_t** rowAddress, int32_t* stride) = 0;
  virtual void Unlock() = 0;
  virtual void Assign(const IBitmap* other) = 0;
  virtual void FreeData() = 0;
  virtual bool QueryFlag() const = 0;
  virtual void Attach(uint8_t* block, uint32_t size) = 0;
};

class TBitmap final : public IBitmap {
 public:
  TBitmap() = default;
  ~TBitmap() override;
  TBitmap(const TBitmap&) = delete;
  TBitmap& operator=(const TBitmap&) = delete;

  // Reads a bitmap file ("BM" first) from the stream's position: nothing at
  // the end of the stream; false, leaving the bitmap empty, for data that is
  // not a whole bitmap file. An 8-bit image becomes 32-bit through its
  // palette; a 32-bit one is turned into red-first bytes.
  bool LoadFromStream(CStream* stream) override;
  void SetWidth(int32_t width) override;
  int32_t GetWidth() const override { return width_; }
  void SetHeight(int32_t height) override;
  int32_t GetHeight() const override { return height_; }
  void SetFormat(int32_t format) override;
  int32_t GetFormat() const override { return format_; }
  // Makes a zero-filled block when there is none; the first row, and the
  // address of `row` and the stride when asked for.
  uint8_t* Lock(int32_t row, uint8_t** rowAddress, int32_t* stride) override;
  void Unlock() override {}
  void Assign(const IBitmap* other) override;
  void FreeData() override;
  bool QueryFlag() const override { return flag_; }
  // Takes ownership of a memory-manager block of a 32-bit image in the
  // layout above.
  void Attach(uint8_t* block, uint32_t size) override;

  const uint8_t* Block() const { return block_; }
  uint32_t BlockSize() const { return blockSize_; }
  const uint8_t* Rows() const { return rows_; }
  int32_t Stride() const { return stride_; }
  int32_t ChangeCount() const { return changes_; }

 private:
  void Recompute();
  void TakeBlock(uint8_t* block, uint32_t size, int32_t width, int32_t height, int32_t format);

  uint8_t* block_ = nullptr;
  bool flag_ = false;
  int32_t format_ = BITMAP_32BIT;
  uint32_t blockSize_ = 0;
  uint8_t* rows_ = nullptr;
  int32_t width_ = 0;
  int32_t height_ = 0;
  int32_t stride_ = 0;
  int32_t changes_ = -1;
};

TBitmap* TBitmap_Create();
// The format that a header's bits per pixel give.
int32_t BitmapFormatFromBits(int32_t bitsPerPixel);
// Bytes per row of a format.
int32_t BitmapStride(int32_t format, int32_t width);
// A new memory-manager block of width x height 32-bit pixels (copied from
// `pixels` when given, else zero) behind a made header.
uint8_t* MakeBitmapBlock(const uint32_t* pixels, int32_t width, int32_t height, int32_t bitsPerPixel,
                         uint32_t* size);

class IBitmapLoader {
 public:
  virtual ~IBitmapLoader() = default;
  virtual bool Query() const = 0;
  virtual int32_t GetFrameCount() const = 0;
  virtual TBitmap* GetBitmap(int32_t index) const = 0;
};

class BitmapLoader final : public IBitmapLoader {
 public:
  BitmapLoader(const uint32_t* pixels, int32_t width, int32_t height);
  ~BitmapLoader() override;
  BitmapLoader(const BitmapLoader&) = delete;
  BitmapLoader& operator=(const BitmapLoader&) = delete;

  bool Query() const override { return false; }
  int32_t GetFrameCount() const override { return frames_; }
  // A new bitmap holding a copy of the pixels; null past the frame count.
  TBitmap* GetBitmap(int32_t index) const override;

 private:
  uint8_t* block_ = nullptr;
  uint32_t size_ = 0;
  int32_t frames_ = 0;
};

BitmapLoader* BitmapLoader_Create(const uint32_t* pixels, int32_t width, int32_t height);

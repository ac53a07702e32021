#include "runtime/Platform/TBitmap.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "runtime/Platform/MemoryManager.h"
#include "runtime/Support/Stream.h"

namespace {

// Offsets inside a data block (the file header without its signature).
constexpr uint32_t kFileSizeAt = 0;
constexpr uint32_t kDataOffsetAt = 8;
constexpr uint32_t kInfoSizeAt = 12;
constexpr uint32_t kWidthAt = 16;
constexpr uint32_t kHeightAt = 20;
constexpr uint32_t kPlanesAt = 24;
constexpr uint32_t kBitsAt = 26;
constexpr uint32_t kCompressionAt = 28;
constexpr uint32_t kColoursUsedAt = 44;
constexpr uint16_t kSignature = 19778;  // "BM"

uint32_t GetU32(const uint8_t* p) {
  uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}
uint16_t GetU16(const uint8_t* p) {
  uint16_t v;
  std::memcpy(&v, p, 2);
  return v;
}
void PutU32(uint8_t* p, uint32_t v) { std::memcpy(p, &v, 4); }
void PutU16(uint8_t* p, uint16_t v) { std::memcpy(p, &v, 2); }

int32_t BitsOfFormat(int32_t format) {
  static const int32_t bits[] = {32, 1, 4, 8, 15, 16, 24, 32};
  return format >= 1 && format <= 7 ? bits[format] : 32;
}

void WriteHeader(uint8_t* block, uint32_t size, int32_t width, int32_t height, int32_t bits) {
  std::memset(block, 0, kBitmapHeaderBytes);
  PutU32(block + kFileSizeAt, size + 2);
  PutU32(block + kDataOffsetAt, kBitmapHeaderBytes);
  PutU32(block + kInfoSizeAt, 40);
  PutU32(block + kWidthAt, uint32_t(width));
  PutU32(block + kHeightAt, uint32_t(height));
  PutU16(block + kPlanesAt, 1);
  PutU16(block + kBitsAt, uint16_t(bits));
}

// What a bitmap file's headers say, checked against the bytes that follow
// the signature.
struct FileLayout {
  int32_t width, height, bits, format;
  bool topDown;
  uint32_t rowsAt, fileStride;
  uint32_t paletteAt, paletteCount;
};

bool ReadFileLayout(const std::vector<uint8_t>& rest, FileLayout& layout) {
  if (rest.size() < kBitmapHeaderBytes) return false;
  const uint8_t* h = rest.data();
  const uint32_t dataOffset = GetU32(h + kDataOffsetAt), infoSize = GetU32(h + kInfoSizeAt);
  const int32_t width = int32_t(GetU32(h + kWidthAt)), height = int32_t(GetU32(h + kHeightAt));
  const uint32_t compression = GetU32(h + kCompressionAt);
  layout.bits = GetU16(h + kBitsAt);
  if (infoSize < 40 || width <= 0 || height == 0 || height == INT32_MIN || dataOffset < 2) return false;
  // Run-length and embedded compressed images are not read.
  if (compression != 0 && !(compression == 3 && (layout.bits == 16 || layout.bits == 32))) return false;
  layout.width = width;
  layout.height = height < 0 ? -height : height;
  layout.topDown = height < 0;
  layout.format = BitmapFormatFromBits(layout.bits);
  if (layout.format == BITMAP_32BIT && layout.bits != 32) return false;
  layout.rowsAt = dataOffset - 2;
  layout.fileStride = uint32_t((uint64_t(width) * layout.bits + 31) / 32 * 4);
  if (uint64_t(layout.fileStride) * layout.height > (uint64_t(1) << 30)) return false;
  if (layout.rowsAt > rest.size() || uint64_t(layout.fileStride) * layout.height > rest.size() - layout.rowsAt)
    return false;
  layout.paletteAt = 12 + infoSize;
  const uint32_t room = layout.rowsAt > layout.paletteAt ? (layout.rowsAt - layout.paletteAt) / 4 : 0;
  const uint32_t used = GetU32(h + kColoursUsedAt);
  layout.paletteCount = std::min(room, used != 0 ? std::min<uint32_t>(used, 256) : 256u);
  return true;
}

// One file row turned into the memory form: 8-bit through the palette and
// 32-bit to red-first bytes; other depths copied unpadded.
void ConvertRow(const FileLayout& layout, const uint8_t* in, const uint8_t* palette, uint8_t* out) {
  if (layout.bits == 8) {
    for (int32_t x = 0; x < layout.width; ++x, out += 4) {
      const uint32_t index = in[x];
      if (index < layout.paletteCount) {
        const uint8_t* entry = palette + index * 4;  // blue, green, red, reserved
        out[0] = entry[2];
        out[1] = entry[1];
        out[2] = entry[0];
      } else {
        out[0] = out[1] = out[2] = 0;
      }
      out[3] = 0xFF;
    }
  } else if (layout.bits == 32) {
    for (int32_t x = 0; x < layout.width; ++x, in += 4, out += 4) {
      out[0] = in[2];
      out[1] = in[1];
      out[2] = in[0];
      out[3] = in[3];
    }
  } else {
    std::memcpy(out, in, size_t(BitmapStride(layout.format, layout.width)));
  }
}

}  // namespace

int32_t BitmapFormatFromBits(int32_t bitsPerPixel) {
  switch (bitsPerPixel) {
    case 1: return BITMAP_1BIT;
    case 4: return BITMAP_4BIT;
    case 8: return BITMAP_8BIT;
    case 15: return BITMAP_15BIT;
    case 16: return BITMAP_16BIT;
    case 24: return BITMAP_24BIT;
    default: return BITMAP_32BIT;
  }
}

int32_t BitmapStride(int32_t format, int32_t width) {
  return int32_t((int64_t(std::max(width, 0)) * BitsOfFormat(format) + 7) / 8);
}

uint8_t* MakeBitmapBlock(const uint32_t* pixels, int32_t width, int32_t height, int32_t bitsPerPixel,
                         uint32_t* size) {
  const uint32_t rowBytes = uint32_t(BitmapStride(BitmapFormatFromBits(bitsPerPixel), width));
  const uint32_t total = kBitmapHeaderBytes + rowBytes * uint32_t(height);
  auto* block = static_cast<uint8_t*>(MEM_ALLOC(total, true));
  WriteHeader(block, total, width, height, bitsPerPixel);
  if (pixels) std::memcpy(block + kBitmapHeaderBytes, pixels, size_t(rowBytes) * height);
  *size = total;
  return block;
}

// ---------------------------------------------------------------------------
// TBitmap

TBitmap* TBitmap_Create() { return new TBitmap(); }

TBitmap::~TBitmap() {
  if (block_) MEM_FREE(block_);
}

void TBitmap::Recompute() { stride_ = BitmapStride(format_, width_); }

void TBitmap::SetWidth(int32_t width) {
  width_ = width;
  Recompute();
  ++changes_;
}

void TBitmap::SetHeight(int32_t height) {
  height_ = height;
  Recompute();
  ++changes_;
}

void TBitmap::SetFormat(int32_t format) {
  format_ = format;
  Recompute();
  ++changes_;
}

uint8_t* TBitmap::Lock(int32_t row, uint8_t** rowAddress, int32_t* stride) {
  if (block_ == nullptr) {
    Recompute();
    uint32_t size = 0;
    uint8_t* block = MakeBitmapBlock(nullptr, std::max(width_, 0), std::max(height_, 0), BitsOfFormat(format_),
                                     &size);
    block_ = block;
    blockSize_ = size;
    rows_ = block + kBitmapHeaderBytes;
  }
  if (rowAddress) *rowAddress = rows_ + size_t(std::max(row, 0)) * stride_;
  if (stride) *stride = stride_;
  return rows_;
}

void TBitmap::TakeBlock(uint8_t* block, uint32_t size, int32_t width, int32_t height, int32_t format) {
  if (block_ && block_ != block) MEM_FREE(block_);
  block_ = block;
  blockSize_ = size;
  rows_ = block ? block + GetU32(block + kDataOffsetAt) : nullptr;
  width_ = width;
  height_ = height;
  format_ = format;
  Recompute();
  ++changes_;
}

void TBitmap::Assign(const IBitmap* other) {
  const auto* source = dynamic_cast<const TBitmap*>(other);
  if (block_) MEM_FREE(block_);
  block_ = nullptr;
  blockSize_ = 0;
  rows_ = nullptr;
  if (source == nullptr || source->block_ == nullptr) {
    width_ = source ? source->width_ : 0;
    height_ = source ? source->height_ : 0;
    Recompute();
    ++changes_;
    return;
  }
  auto* copy = static_cast<uint8_t*>(MEM_ALLOC(source->blockSize_, false));
  std::memcpy(copy, source->block_, source->blockSize_);
  TakeBlock(copy, source->blockSize_, source->width_, source->height_, source->format_);
}

void TBitmap::FreeData() {
  if (block_) MEM_FREE(block_);
  block_ = nullptr;
  blockSize_ = 0;
  rows_ = nullptr;
  ++changes_;
}

void TBitmap::Attach(uint8_t* block, uint32_t size) {
  if (block == nullptr || size < kBitmapHeaderBytes) {
    if (block) MEM_FREE(block);
    return;
  }
  const int32_t width = int32_t(GetU32(block + kWidthAt)), height = int32_t(GetU32(block + kHeightAt));
  const uint32_t rowsAt = GetU32(block + kDataOffsetAt);
  const uint64_t rowBytes = uint64_t(std::max(width, 0)) * 4 * uint64_t(std::max(height, 0));
  if (width < 0 || height < 0 || rowsAt > size || rowBytes > size - rowsAt) {
    MEM_FREE(block);
    return;
  }
  TakeBlock(block, size, width, height, BITMAP_32BIT);
}

bool TBitmap::LoadFromStream(CStream* stream) {
  if (stream == nullptr || stream->GetPosition64() >= stream->GetSize()) return false;
  uint8_t signature[2] = {0, 0};
  if (stream->Read(signature, 2) != 2 || GetU16(signature) != kSignature) return false;
  std::vector<uint8_t> rest(size_t(stream->GetSize() - stream->GetPosition64()));
  stream->Read(rest.data(), int64_t(rest.size()));
  FileLayout layout;
  if (!ReadFileLayout(rest, layout)) return false;
  // The block keeps the file's headers; rows become unpadded, top row
  // first, 8-bit images 32-bit.
  const int32_t format = layout.bits == 8 ? BITMAP_32BIT : layout.format;
  const int32_t bits = layout.bits == 8 ? 32 : layout.bits;
  uint32_t size = 0;
  uint8_t* block = MakeBitmapBlock(nullptr, layout.width, layout.height, bits, &size);
  std::memcpy(block + kInfoSizeAt, rest.data() + kInfoSizeAt, 40);
  PutU32(block + kHeightAt, uint32_t(layout.height));
  PutU16(block + kBitsAt, uint16_t(bits));
  const int32_t stride = BitmapStride(format, layout.width);
  for (int32_t y = 0; y < layout.height; ++y) {
    const int32_t fileRow = layout.topDown ? y : layout.height - 1 - y;
    ConvertRow(layout, rest.data() + layout.rowsAt + size_t(fileRow) * layout.fileStride,
               rest.data() + layout.paletteAt, block + kBitmapHeaderBytes + size_t(y) * stride);
  }
  TakeBlock(block, size, layout.width, layout.height, format);
  return true;
}

// ---------------------------------------------------------------------------
// BitmapLoader

BitmapLoader::BitmapLoader(const uint32_t* pixels, int32_t width, int32_t height) {
  block_ = MakeBitmapBlock(pixels, width, height, 32, &size_);
  frames_ = 1;
}

BitmapLoader::~BitmapLoader() {
  if (block_) MEM_FREE(block_);
}

TBitmap* BitmapLoader::GetBitmap(int32_t index) const {
  if (index < 0 || index >= frames_ || block_ == nullptr) return nullptr;
  auto* copy = static_cast<uint8_t*>(MEM_ALLOC(size_, false));
  std::memcpy(copy, block_, size_);
  TBitmap* bitmap = TBitmap_Create();
  bitmap->Attach(copy, size_);
  return bitmap;
}

BitmapLoader* BitmapLoader_Create(const uint32_t* pixels, int32_t width, int32_t height) {
  return new BitmapLoader(pixels, width, height);
}

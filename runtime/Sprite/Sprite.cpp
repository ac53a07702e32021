// The sprite resource: its record, bounding box, collision masks and frame
// textures.
#include "runtime/Sprite/Sprite.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "runtime/Graphics_API/Texture.h"
#include "runtime/Platform/MemoryManager.h"
#include "runtime/Support/Console.h"
#include "runtime/Sprite/SkeletonAnimation.h"
#include "runtime/Sprite/VectorSprite.h"

namespace {

constexpr int32_t kSkeletonFrameCount = 0x7FFFFFFF;
constexpr uint32_t kPlainRecordSize = 60;

uint32_t WordAt(const uint8_t* bytes) {
  uint32_t value;
  std::memcpy(&value, bytes, 4);
  return value;
}

// Reads little-endian words of a record, refusing any that leave the image.
class RecordReader {
 public:
  RecordReader(const uint8_t* image, uint32_t size, uint32_t offset) : image_(image), size_(size), at_(offset) {}
  bool Word(uint32_t* value) {
    if (uint64_t(at_) + 4 > size_) return false;
    *value = WordAt(image_ + at_);
    at_ += 4;
    return true;
  }
  bool Int(int32_t* value) { return Word(reinterpret_cast<uint32_t*>(value)); }
  bool Skip(uint64_t bytes) {
    if (uint64_t(at_) + bytes > size_) return false;
    at_ += uint32_t(bytes);
    return true;
  }
  uint32_t At() const { return at_; }

 private:
  const uint8_t* image_;
  uint32_t size_;
  uint32_t at_;
};

// The vector part: its version, from version 8 the texture-page entries its
// bitmaps and gradients use, then the vector data up to the image's end.
bool LoadVectorPart(CSprite* sprite, RecordReader& r, const uint8_t* image, uint32_t imageSize) {
  sprite->vector_from_chunk = true;
  int32_t version, count = 0;
  if (!r.Int(&version)) return false;
  std::vector<TexturePageEntry*> entries;
  if (version >= 8) {
    if (!r.Int(&count) || count < 0 || uint64_t(count) * 4 > uint64_t(imageSize) - r.At()) return false;
    for (int32_t i = 0; i < count; ++i) {
      uint32_t entryOffset;
      if (!r.Word(&entryOffset)) return false;
      entries.push_back(entryOffset != 0 && uint64_t(entryOffset) + sizeof(TexturePageEntry) <= imageSize
                            ? reinterpret_cast<TexturePageEntry*>(const_cast<uint8_t*>(image) + entryOffset)
                            : nullptr);
    }
  }
  sprite->LoadVectorData(image + r.At(), imageSize - r.At(), sprite->xoffset, sprite->yoffset);
  if (sprite->vector_data != nullptr) sprite->vector_data->entries = std::move(entries);
  sprite->kind = SPRITE_KIND_VECTOR;
  return true;
}

// A skeleton that did not load is reported loudly but keeps its sprite.
void ReportSkeletonError(const char* spriteName, const std::string& error) {
  char message[512];
  std::snprintf(message, sizeof message, "Skeleton Error Detected: %s - %s\n", spriteName, error.c_str());
  const std::string bar(77, '!');
  for (int i = 0; i < 2; ++i) OutputConsole->Output("%s\n", bar.c_str());
  OutputConsole->Output("%s", message);
  for (int i = 0; i < 2; ++i) OutputConsole->Output("%s\n", bar.c_str());
}

uint32_t AlphaOf(uint32_t pixel) { return pixel >> 24; }

SpriteRect OpaqueBounds(const SpriteBitmap& bitmap, uint32_t tolerance) {
  SpriteRect r{bitmap.width, bitmap.height, -1, -1};
  for (int32_t y = 0; y < bitmap.height; ++y) {
    for (int32_t x = 0; x < bitmap.width; ++x) {
      if (AlphaOf(bitmap.pixels[size_t(y) * bitmap.width + x]) <= tolerance) continue;
      r.left = std::min(r.left, x);
      r.top = std::min(r.top, y);
      r.right = std::max(r.right, x);
      r.bottom = std::max(r.bottom, y);
    }
  }
  return r;
}

bool Empty(const SpriteRect& r) { return r.right < r.left || r.bottom < r.top; }

SpriteBitmap CopyBitmap(const SpriteBitmap& source) {
  SpriteBitmap copy{source.width, source.height, nullptr};
  const size_t bytes = size_t(source.width) * size_t(source.height) * 4;
  copy.pixels = static_cast<uint32_t*>(MEM_ALLOC(uint32_t(std::max<size_t>(bytes, 4)), true));
  if (bytes > 0) std::memcpy(copy.pixels, source.pixels, bytes);
  return copy;
}

}  // namespace

CSprite::CSprite() { Clear(); }

CSprite::~CSprite() { Clear(); }

void CSprite::FreeMasks() {
  for (int32_t i = 0; i < mask_count; ++i) MEM_FREE(masks[i].bytes);
  MEM_FREE(masks);
  masks = nullptr;
  mask_count = 0;
  masks_built = false;
}

void CSprite::FreeTextures() {
  for (int32_t i = 0; i < texture_count; ++i) TexturePage_Free(textures[i]);
  MEM_FREE(textures);
  textures = nullptr;
  texture_count = 0;
}

void CSprite::FreeBitmaps() {
  for (int32_t i = 0; i < bitmap_count; ++i) MEM_FREE(bitmaps[i].pixels);
  MEM_FREE(bitmaps);
  bitmaps = nullptr;
  bitmap_count = 0;
}

void CSprite::FreeOwnedEntries() {
  if (owns_frames && frames != nullptr) {
    for (int32_t i = 0; i < owned_frame_count; ++i) {
      TexturePageEntry_Unregister(frames[i]);
      MEM_FREE(frames[i]);
    }
    MEM_FREE(frames);
  } else if (!frames_shared) {
    MEM_FREE(frames);  // the array of a data-file sprite is its own; the entries are the file's
  }
  frames = nullptr;
  owns_frames = false;
  frames_shared = false;
  owned_frame_count = 0;
}

void CSprite::Clear() {
  delete vector_data;
  vector_data = nullptr;
  delete skeleton;
  skeleton = nullptr;
  FreeOwnedEntries();
  FreeBitmaps();
  FreeTextures();
  FreeMasks();
  number = 0;
  width = height = 1;
  bbox_left = bbox_top = bbox_right = bbox_bottom = 0;
  bbox_mode = SPRITE_BBOX_AUTOMATIC;
  precise = true;
  transparent = true;
  smooth = false;
  preload = true;
  xoffset = yoffset = 0;
  mask_data = nullptr;
  mask_data_count = 0;
  name = nullptr;
  index = 0;
  kind = SPRITE_KIND_BITMAP;
}

int32_t CSprite::WrapFrame(int32_t frame) const {
  if (number <= 0) return 0;
  const int32_t wrapped = frame % number;
  return wrapped < 0 ? wrapped + number : wrapped;
}

TexturePageEntry* CSprite::FrameEntry(int32_t frame) const {
  if (frames == nullptr || number <= 0) return nullptr;
  return frames[WrapFrame(frame)];
}

// ---------------------------------------------------------------------------
// The record

bool CSprite::LoadFromChunk(const uint8_t* image, uint32_t imageSize, uint32_t recordOffset, int32_t majorVersion) {
  Clear();
  RecordReader r(image, imageSize, recordOffset);
  uint32_t nameOffset;
  int32_t left, right, bottom, top, transparentWord, smoothWord, preloadWord, mode, collision, count;
  if (!r.Word(&nameOffset) || !r.Int(&width) || !r.Int(&height) || !r.Int(&left) || !r.Int(&right) ||
      !r.Int(&bottom) || !r.Int(&top) || !r.Int(&transparentWord) || !r.Int(&smoothWord) || !r.Int(&preloadWord) ||
      !r.Int(&mode) || !r.Int(&collision) || !r.Int(&xoffset) || !r.Int(&yoffset) || !r.Int(&count))
    return false;
  if (width < 0 || height < 0) return false;
  bbox_left = left, bbox_right = right, bbox_bottom = bottom, bbox_top = top;
  transparent = transparentWord != 0;
  smooth = smoothWord != 0;
  preload = preloadWord != 0;
  bbox_mode = mode;
  precise = collision == 1;
  rotated_bbox = collision == 2;
  if (count == -1) {
    int32_t version, recordKind;
    if (!r.Int(&version) || !r.Int(&recordKind)) return false;
    kind = recordKind;
    if (majorVersion >= 2) {
      uint32_t speedBits;
      if (!r.Word(&speedBits) || !r.Int(&speed_type)) return false;
      std::memcpy(&speed, &speedBits, 4);
    }
    count = 0;
  }
  if (kind == SPRITE_KIND_SKELETON) {
    number = kSkeletonFrameCount;
    skeleton = new CSkeletonSprite();
    if (!skeleton->LoadFromData(image + r.At(), imageSize - r.At())) {
      const bool named = nameOffset != 0 && nameOffset < imageSize &&
                         std::memchr(image + nameOffset, 0, imageSize - nameOffset) != nullptr;
      ReportSkeletonError(named ? reinterpret_cast<const char*>(image + nameOffset) : "", skeleton->LastError());
    }
    return true;
  }
  if (kind == SPRITE_KIND_VECTOR) return LoadVectorPart(this, r, image, imageSize);
  if (kind != SPRITE_KIND_BITMAP) {
    ComputeRadius();
    return true;
  }
  if (count == 0 && majorVersion >= 2 && !r.Int(&count)) return false;
  if (count < 0 || uint64_t(count) * 4 > imageSize) return false;
  if (count > 0) {
    frames = static_cast<TexturePageEntry**>(MEM_ALLOC(uint32_t(count) * sizeof(TexturePageEntry*), true));
    for (int32_t i = 0; i < count; ++i) {
      uint32_t entryOffset;
      if (!r.Word(&entryOffset) || uint64_t(entryOffset) + sizeof(TexturePageEntry) > imageSize) {
        MEM_FREE(frames);
        frames = nullptr;
        return false;
      }
      frames[i] = entryOffset != 0
                      ? reinterpret_cast<TexturePageEntry*>(const_cast<uint8_t*>(image) + entryOffset)
                      : nullptr;
    }
  }
  number = count;
  int32_t maskCount;
  if (!r.Int(&maskCount)) return false;
  if (maskCount >= 1) {
    const uint64_t maskBytes = uint64_t((width + 7) / 8) * uint64_t(height) * uint64_t(maskCount);
    if (!r.Skip(0) || uint64_t(r.At()) + maskBytes > imageSize) return false;
    mask_data = image + r.At();
    mask_data_count = maskCount;
    separate_masks = maskCount == number;
  }
  ComputeRadius();
  return true;
}

void CSprite::ComputeRadius() {
  const int64_t cornersX[4] = {0, width, 0, width}, cornersY[4] = {0, 0, height, height};
  double largest = 0.0;
  for (int i = 0; i < 4; ++i) {
    const int64_t dx = cornersX[i] - xoffset, dy = cornersY[i] - yoffset;
    largest = std::max(largest, std::ceil(std::sqrt(double(float(dx * dx) + float(dy * dy)))));
  }
  radius = int32_t(std::min(largest, double(INT32_MAX)));
}

// ---------------------------------------------------------------------------
// Bounding box

void CSprite::ComputeBoundingBox() {
  ComputeRadius();
  if (bbox_mode == SPRITE_BBOX_MANUAL) return;
  if (!transparent || bbox_mode == SPRITE_BBOX_FULL) {
    bbox_left = bbox_top = 0;
    bbox_right = width - 1;
    bbox_bottom = height - 1;
  }
  if (number == 0) {
    bbox_left = bbox_top = bbox_right = bbox_bottom = 0;
  }
  if (kind == SPRITE_KIND_VECTOR || bbox_mode != SPRITE_BBOX_AUTOMATIC) return;
  if (bitmaps == nullptr && !ReadBackBitmaps()) return;
  if (bitmaps == nullptr) return;
  SpriteRect box{width - 1, height - 1, 0, 0};
  for (int32_t i = 0; i < bitmap_count; ++i) {
    const SpriteRect r = OpaqueBounds(bitmaps[i], 0);
    if (Empty(r)) continue;
    box.left = std::min(box.left, r.left);
    box.top = std::min(box.top, r.top);
    box.right = std::max(box.right, r.right);
    box.bottom = std::max(box.bottom, r.bottom);
  }
  bbox_left = box.left, bbox_top = box.top, bbox_right = box.right, bbox_bottom = box.bottom;
}

void CSprite::SetBoundingBox(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  if (bbox_mode != SPRITE_BBOX_MANUAL) return;
  bbox_left = left, bbox_top = top, bbox_right = right, bbox_bottom = bottom;
}

void CSprite::SetBoundingBoxMode(int32_t mode) {
  if (mode < 0 || mode > 2 || mode == bbox_mode) return;
  bbox_mode = mode;
  ComputeBoundingBox();
}

void CSprite::SetPrecise(bool flag) {
  if (flag == precise) return;
  precise = flag;
  if (kind == SPRITE_KIND_BITMAP) BuildMasks();
}

// ---------------------------------------------------------------------------
// Masks

void CSprite::ExpandMasks() {
  if (masks_built || mask_data_count == 0 || mask_data == nullptr) return;
  separate_masks = mask_data_count == number;
  const int32_t stride = (width + 7) / 8;
  masks = static_cast<SpriteMask*>(MEM_ALLOC(uint32_t(mask_data_count) * sizeof(SpriteMask), true));
  mask_count = mask_data_count;
  const uint8_t* packed = mask_data;
  for (int32_t m = 0; m < mask_count; ++m) {
    const uint32_t size = uint32_t(width) * uint32_t(height);
    masks[m].size = int32_t(size);
    masks[m].bytes = static_cast<uint8_t*>(MEM_ALLOC(std::max(size, 1u), true));
    for (int32_t y = 0; y < height; ++y) {
      const uint8_t* row = packed + size_t(y) * size_t(stride);
      for (int32_t x = 0; x < width; ++x)
        masks[m].bytes[size_t(y) * width + x] = (row[x >> 3] >> (7 - (x & 7))) & 1;
    }
    packed += size_t(stride) * size_t(height);
  }
  masks_built = true;
}

const uint8_t* CSprite::MaskFor(int32_t frame) const {
  if (mask_count <= 0) return nullptr;
  int32_t m = frame % mask_count;
  if (m < 0) m += mask_count;
  return masks[m].bytes;
}

void CSprite::BuildMasks() {
  if (masks_built) FreeMasks();
  if (!precise || !transparent || number == 0 || kind != SPRITE_KIND_BITMAP) return;
  if (frames != nullptr && !owns_frames) return;
  if (bitmaps == nullptr || bitmap_count == 0) return;
  masks = static_cast<SpriteMask*>(MEM_ALLOC(uint32_t(bitmap_count) * sizeof(SpriteMask), true));
  mask_count = bitmap_count;
  for (int32_t i = 0; i < bitmap_count; ++i) {
    const uint32_t size = uint32_t(width) * uint32_t(height);
    masks[i].size = int32_t(size);
    masks[i].bytes = static_cast<uint8_t*>(MEM_ALLOC(std::max(size, 1u), true));
    const SpriteBitmap& b = bitmaps[i];
    for (int32_t y = 0; y < std::min(height, b.height); ++y)
      for (int32_t x = 0; x < std::min(width, b.width); ++x)
        masks[i].bytes[size_t(y) * width + x] = AlphaOf(b.pixels[size_t(y) * b.width + x]) != 0 ? 1 : 0;
  }
  masks_built = true;
}

void CSprite::SetCollisionMask(bool separate, int32_t mode, SpriteRect rectangle, int32_t shape,
                               uint32_t tolerance) {
  if (kind != SPRITE_KIND_BITMAP) return;
  if (masks_built) FreeMasks();
  if (frames != nullptr && !owns_frames) return;
  if (bitmap_count <= 0) return;
  const uint32_t alphaTolerance = tolerance >> 24;
  mask_count = bitmap_count;
  masks = static_cast<SpriteMask*>(MEM_ALLOC(uint32_t(mask_count) * sizeof(SpriteMask), true));
  const uint32_t size = uint32_t(width) * uint32_t(height);
  for (int32_t i = 0; i < mask_count; ++i) {
    masks[i].size = int32_t(size);
    masks[i].bytes = static_cast<uint8_t*>(MEM_ALLOC(std::max(size, 1u), true));
  }
  if (mode == SPRITE_BBOX_AUTOMATIC) {
    SpriteRect box{INT32_MAX, INT32_MAX, -1, -1};
    for (int32_t i = 0; i < bitmap_count; ++i) {
      const SpriteRect r = OpaqueBounds(bitmaps[i], alphaTolerance);
      if (!Empty(r)) {
        box.left = std::min(box.left, r.left);
        box.top = std::min(box.top, r.top);
        box.right = std::max(box.right, r.right);
        box.bottom = std::max(box.bottom, r.bottom);
      }
      if (owns_frames && frames != nullptr && i < owned_frame_count && frames[i] != nullptr) {
        TexturePageEntry* e = frames[i];
        const SpriteRect opaque = OpaqueBounds(bitmaps[i], 0);
        if (Empty(opaque)) {
          e->targetX = e->targetY = 0;
          e->targetWidth = e->targetHeight = 1;
        } else {
          e->sourceX = int16_t(e->sourceX + opaque.left);
          e->sourceY = int16_t(e->sourceY + opaque.top);
          e->targetX = int16_t(opaque.left);
          e->targetY = int16_t(opaque.top);
          e->sourceWidth = e->targetWidth = int16_t(opaque.right - opaque.left + 1);
          e->sourceHeight = e->targetHeight = int16_t(opaque.bottom - opaque.top + 1);
        }
      }
    }
    if (Empty(box)) box = {0, 0, 0, 0};
    bbox_left = box.left, bbox_top = box.top, bbox_right = box.right, bbox_bottom = box.bottom;
  } else if (mode == SPRITE_BBOX_FULL) {
    bbox_left = bbox_top = 0;
    bbox_right = width - 1;
    bbox_bottom = height - 1;
  } else if (mode == SPRITE_BBOX_MANUAL) {
    bbox_left = std::clamp(rectangle.left, 0, std::max(0, width - 1));
    bbox_right = std::clamp(rectangle.right, 0, std::max(0, width - 1));
    bbox_top = std::clamp(rectangle.top, 0, std::max(0, height - 1));
    bbox_bottom = std::clamp(rectangle.bottom, 0, std::max(0, height - 1));
  }
  const int32_t cx = (bbox_left + bbox_right) / 2, cy = (bbox_top + bbox_bottom) / 2;
  const float rx = float(cx - bbox_left) + 0.5f, ry = float(cy - bbox_top) + 0.5f;
  for (int32_t i = 0; i < mask_count; ++i) {
    uint8_t* bytes = masks[i].bytes;
    const SpriteBitmap& b = bitmaps[i];
    for (int32_t y = 0; y < height; ++y) {
      for (int32_t x = 0; x < width; ++x) {
        const bool inBox = x >= bbox_left && x <= bbox_right && y >= bbox_top && y <= bbox_bottom;
        const float dx = (float(x) - float(cx)) / rx, dy = (float(y) - float(cy)) / ry;
        bool solid = false;
        switch (shape) {
          case 0:
            solid = x < b.width && y < b.height && AlphaOf(b.pixels[size_t(y) * b.width + x]) > alphaTolerance;
            break;
          case 1: solid = inBox; break;
          case 2: solid = rx > 0 && ry > 0 && inBox && dx * dx + dy * dy < 1.0f; break;
          case 3: solid = rx > 0 && ry > 0 && inBox && std::fabs(dx) + std::fabs(dy) < 1.0f; break;
          default: break;
        }
        bytes[size_t(y) * width + x] = solid ? 1 : 0;
      }
    }
  }
  if (!separate) {
    for (int32_t i = 1; i < mask_count; ++i)
      for (uint32_t p = 0; p < size; ++p) masks[i].bytes[p] |= masks[0].bytes[p];
  }
  separate_masks = separate;
  masks_built = true;
}

// ---------------------------------------------------------------------------
// Frame textures

void CSprite::CreateFrameTextures() {
  FreeTextures();
  if (frames != nullptr && !owns_frames) return;
  if (bitmap_count <= 0) return;
  textures = static_cast<int32_t*>(MEM_ALLOC(uint32_t(bitmap_count) * 4, true));
  texture_count = bitmap_count;
  for (int32_t i = 0; i < bitmap_count; ++i) {
    const SpriteBitmap& b = bitmaps[i];
    textures[i] = TexturePage_CreateFromPixels(b.width, b.height, reinterpret_cast<const uint8_t*>(b.pixels),
                                               size_t(b.width) * size_t(b.height) * 4);
    if (preload) TexturePage_Prepare(textures[i]);
  }
}

void CSprite::CreateFrameEntries() {
  if (frames != nullptr && !owns_frames) return;
  FreeOwnedEntries();
  if (bitmap_count <= 0) return;
  frames = static_cast<TexturePageEntry**>(MEM_ALLOC(uint32_t(bitmap_count) * sizeof(TexturePageEntry*), true));
  for (int32_t i = 0; i < bitmap_count; ++i) {
    auto* e = static_cast<TexturePageEntry*>(MEM_ALLOC(sizeof(TexturePageEntry), true));
    e->sourceWidth = e->targetWidth = e->boundingWidth = int16_t(bitmaps[i].width);
    e->sourceHeight = e->targetHeight = e->boundingHeight = int16_t(bitmaps[i].height);
    e->page = int16_t(i < texture_count ? textures[i] : -1);
    frames[i] = e;
    TexturePageEntry_Register(e);
  }
  owns_frames = true;
  owned_frame_count = bitmap_count;
}

bool CSprite::ReadBackBitmaps() {
  if (kind != SPRITE_KIND_BITMAP || frames == nullptr || number <= 0) return false;
  auto* read = static_cast<SpriteBitmap*>(MEM_ALLOC(uint32_t(number) * sizeof(SpriteBitmap), true));
  for (int32_t i = 0; i < number; ++i) {
    const TexturePageEntry* e = frames[i];
    Texture* texture = e != nullptr ? TexturePage_GetTexture(e->page) : nullptr;
    uint8_t* pixels = texture != nullptr && e->sourceWidth > 0 && e->sourceHeight > 0
                          ? Texture_ReadPixels(texture, e->sourceX, e->sourceY, e->sourceWidth, e->sourceHeight)
                          : nullptr;
    if (pixels == nullptr) {
      for (int32_t j = 0; j < i; ++j) MEM_FREE(read[j].pixels);
      MEM_FREE(read);
      return false;
    }
    const int32_t s = std::max(1, e->targetWidth / e->sourceWidth);
    SpriteBitmap b{std::max(0, e->boundingWidth / s), std::max(0, e->boundingHeight / s), nullptr};
    b.pixels = static_cast<uint32_t*>(MEM_ALLOC(uint32_t(std::max(1, b.width * b.height)) * 4, true));
    const int32_t ox = e->targetX / s, oy = e->targetY / s;
    for (int32_t y = 0; y < e->sourceHeight; ++y) {
      for (int32_t x = 0; x < e->sourceWidth; ++x) {
        const int32_t tx = ox + x, ty = oy + y;
        if (tx < 0 || ty < 0 || tx >= b.width || ty >= b.height) continue;
        std::memcpy(&b.pixels[size_t(ty) * b.width + tx], pixels + (size_t(y) * e->sourceWidth + x) * 4, 4);
      }
    }
    MEM_FREE(pixels);
    read[i] = b;
  }
  FreeBitmaps();
  bitmaps = read;
  bitmap_count = number;
  return true;
}

void CSprite::SetBitmaps(const SpriteBitmap* source, int32_t count) {
  FreeBitmaps();
  if (count > 0) {
    bitmaps = static_cast<SpriteBitmap*>(MEM_ALLOC(uint32_t(count) * sizeof(SpriteBitmap), true));
    for (int32_t i = 0; i < count; ++i) bitmaps[i] = CopyBitmap(source[i]);
    bitmap_count = count;
    width = source[0].width;
    height = source[0].height;
  }
  number = count;
  CreateFrameTextures();
  CreateFrameEntries();
  ComputeBoundingBox();
  BuildMasks();
}

int64_t CSprite::GetFrameTexture(int32_t frame) const {
  if (kind == SPRITE_KIND_VECTOR || number <= 0) return -1;
  const int32_t f = WrapFrame(frame);
  if (frames != nullptr) return int64_t(reinterpret_cast<uintptr_t>(frames[f]));
  return f < texture_count ? textures[f] : -1;
}

SpriteRect CSprite::GetFrameBounds(int32_t frame) const {
  if (frame < 0 || frame >= number) return {0, 0, 0, 0};
  if (vector_data != nullptr) {
    if (size_t(frame) >= vector_data->frames.size()) return {0, 0, 0, 0};
    const float* b = vector_data->frames[size_t(frame)].bounds;  // left, right, top, bottom
    return {int32_t(b[0]), int32_t(b[2]), int32_t(b[1]), int32_t(b[3])};
  }
  if (frames != nullptr && frames[frame] != nullptr) {
    const TexturePageEntry* e = frames[frame];
    return {e->targetX, e->targetY, e->targetX + e->sourceWidth, e->targetY + e->sourceHeight};
  }
  if (frame < bitmap_count) {
    const SpriteRect r = OpaqueBounds(bitmaps[frame], 0);
    return Empty(r) ? SpriteRect{0, 0, 0, 0} : r;
  }
  return {0, 0, 0, 0};
}

void CSprite::CopyFrom(const CSprite& source) {
  if (source.kind != SPRITE_KIND_BITMAP || &source == this) return;
  Clear();
  width = source.width;
  height = source.height;
  bbox_left = source.bbox_left, bbox_top = source.bbox_top;
  bbox_right = source.bbox_right, bbox_bottom = source.bbox_bottom;
  transparent = source.transparent;
  smooth = source.smooth;
  preload = source.preload;
  bbox_mode = source.bbox_mode;
  precise = source.precise;
  xoffset = source.xoffset;
  yoffset = source.yoffset;
  number = source.number;
  radius = source.radius;
  if (source.frames != nullptr && !source.owns_frames) {
    frames = source.frames;
    frames_shared = true;
  }
  if (source.bitmap_count > 0) {
    bitmaps = static_cast<SpriteBitmap*>(MEM_ALLOC(uint32_t(source.bitmap_count) * sizeof(SpriteBitmap), true));
    for (int32_t i = 0; i < source.bitmap_count; ++i) bitmaps[i] = CopyBitmap(source.bitmaps[i]);
    bitmap_count = source.bitmap_count;
  }
  CreateFrameTextures();
  if (source.frames == nullptr || source.owns_frames) CreateFrameEntries();
  BuildMasks();
}

// Sprite frames made while the game runs: decoded image files cut into a
// strip of frames, captured bitmaps, appended frames, merged sprites and
// alpha taken from another sprite. Each ends by making the sprite's own
// textures, entries, bounding box and masks from its 32-bit bitmaps.
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>
#include <cctype>

#include "runtime/Graphics/Graphics_Bitmap32.h"
#include "runtime/Graphics_API/JPEG_Main.h"
#include "runtime/Graphics_API/ReadPNG.h"
#include "runtime/IO/Sandbox.h"
#include "runtime/Platform/MemoryManager.h"
#include "runtime/Platform/TBitmap.h"
#include "runtime/Sprite/SkeletonAnimation.h"
#include "runtime/Sprite/Sprite.h"
#include "runtime/Support/Console.h"
#include "runtime/Support/Error.h"

namespace {

// A CBitmap32 of a TBitmap: with keep alpha the pixels as they are, then
// the background removed and edges smoothed on request; without, the
// converter does both.
CBitmap32* BitmapOf(const TBitmap* bitmap, bool transparent, bool smooth, bool keepAlpha) {
  if (!keepAlpha) return CBitmap32::FromTBitmap(bitmap, transparent, smooth);
  CBitmap32* b = CBitmap32::FromTBitmapWithAlpha(bitmap, false, false);
  if (b != nullptr && b->IsValid() && transparent) {
    b->RemoveBackground();
    if (smooth) b->SmoothEdges();
  }
  return b;
}

SpriteBitmap ViewOf(CBitmap32* b) { return {b->GetWidth(), b->GetHeight(), b->GetPixelData(nullptr)}; }

// A copy of a sprite bitmap resized to w x h by nearest-neighbour sampling.
std::unique_ptr<CBitmap32> ResizedCopy(const SpriteBitmap& source, int32_t w, int32_t h) {
  auto b = std::make_unique<CBitmap32>(source.width, source.height, 0u);
  std::memcpy(b->GetPixelData(nullptr), source.pixels, size_t(source.width) * size_t(source.height) * 4);
  b->Resize(w, h);
  return b;
}

// Frames are taken from the data file (entries present, not owned): their
// pixels are not the sprite's to change.
bool FramesFromDataFile(const CSprite* sprite) { return sprite->frames != nullptr && !sprite->owns_frames; }

using Decoder = uint32_t* (*)(const uint8_t*, size_t, int32_t*, int32_t*);

uint32_t* DecodePng(const uint8_t* data, size_t size, int32_t* w, int32_t* h) {
  return ReadPNG_Decode(data, size, w, h, false);
}

}  // namespace

void CSprite::LoadStrip(const IBitmapLoader* loader, bool transparentFlag, bool smoothFlag, int32_t frameCount,
                        bool keepAlpha) {
  TBitmap* image = loader != nullptr ? loader->GetBitmap(0) : nullptr;
  Clear();
  transparent = transparentFlag;
  smooth = smoothFlag;
  number = frameCount;
  if (image == nullptr) {
    DebugConsole->Output("CSprite::LoadStrip :: Unable to load sprite data\n");
    number = 0;
    return;
  }
  if (number < 1) number = 1;
  // Every frame keeps at least one column of the strip: a frame count read
  // from a script cannot ask for more frames than the image has columns.
  if (number > image->GetWidth()) number = std::max(1, image->GetWidth());
  // With keep alpha the strip's pixels are copied only.
  std::unique_ptr<CBitmap32> strip(keepAlpha ? CBitmap32::FromTBitmapWithAlpha(image, false, false)
                                             : CBitmap32::FromTBitmap(image, transparentFlag, smoothFlag));
  delete image;
  if (strip == nullptr || !strip->IsValid()) {
    number = 0;
    return;
  }
  const int32_t frameWidth = std::max(1, strip->GetWidth() / number), frameHeight = strip->GetHeight();
  // The bitmaps only; textures and the rest follow once the caller has set
  // the origin and flags they depend on.
  bitmaps = static_cast<SpriteBitmap*>(MEM_ALLOC(uint32_t(number) * sizeof(SpriteBitmap), true));
  bitmap_count = number;
  width = frameWidth;
  height = frameHeight;
  const size_t rowBytes = size_t(frameWidth) * 4;
  for (int32_t i = 0; i < number; ++i) {
    SpriteBitmap& frame = bitmaps[i];
    frame = {frameWidth, frameHeight,
             static_cast<uint32_t*>(MEM_ALLOC(uint32_t(rowBytes * size_t(frameHeight)), true))};
    // Columns past number x frame width are dropped; a strip narrower than
    // its frame count leaves the missing columns clear.
    const int32_t left = i * frameWidth;
    const int32_t columns = std::clamp(strip->GetWidth() - left, 0, frameWidth);
    for (int32_t y = 0; y < frameHeight && columns > 0; ++y) {
      std::memcpy(frame.pixels + size_t(y) * size_t(frameWidth), &strip->Pixels()[size_t(y) * size_t(strip->GetWidth()) + size_t(left)],
                  size_t(columns) * 4);
    }
  }
}

bool CSprite::LoadFromPixels(const uint32_t* pixels, int32_t w, int32_t h, int32_t frameCount, bool preciseFlag,
                             bool transparentFlag, bool smoothFlag, int32_t xorigin, int32_t yorigin, bool keepAlpha) {
  BitmapLoader loader(pixels, w, h);
  LoadStrip(&loader, transparentFlag, smoothFlag, frameCount, keepAlpha);
  precise = preciseFlag;
  xoffset = xorigin;
  yoffset = yorigin;
  bbox_mode = SPRITE_BBOX_AUTOMATIC;
  preload = true;
  CreateFrameTextures();
  CreateFrameEntries();
  ComputeBoundingBox();
  BuildMasks();
  return true;
}

namespace {

bool LoadDecoded(CSprite* sprite, Decoder decode, const uint8_t* bytes, size_t size, int32_t frames, bool precise,
                 bool transparent, bool smooth, int32_t xorigin, int32_t yorigin, bool keepAlpha) {
  int32_t w = 0, h = 0;
  uint32_t* pixels = decode(bytes, size, &w, &h);
  if (pixels == nullptr) return false;
  sprite->LoadFromPixels(pixels, w, h, frames, precise, transparent, smooth, xorigin, yorigin, keepAlpha);
  MEM_FREE(pixels);
  return true;
}

}  // namespace

bool CSprite::LoadFromJPEG(const uint8_t* bytes, size_t size, int32_t frames, bool preciseFlag, bool transparentFlag,
                           bool smoothFlag, int32_t xorigin, int32_t yorigin, bool keepAlpha) {
  return LoadDecoded(this, DecodeJPEG, bytes, size, frames, preciseFlag, transparentFlag, smoothFlag, xorigin,
                     yorigin, keepAlpha);
}

bool CSprite::LoadFromGIF(const uint8_t* bytes, size_t size, int32_t frames, bool preciseFlag, bool transparentFlag,
                          bool smoothFlag, int32_t xorigin, int32_t yorigin, bool keepAlpha) {
  return LoadDecoded(this, DecodeGIF, bytes, size, frames, preciseFlag, transparentFlag, smoothFlag, xorigin,
                     yorigin, keepAlpha);
}

bool CSprite::LoadFromPNG(const uint8_t* bytes, size_t size, int32_t frames, bool preciseFlag, bool transparentFlag,
                          bool smoothFlag, int32_t xorigin, int32_t yorigin, bool keepAlpha) {
  return LoadDecoded(this, DecodePng, bytes, size, frames, preciseFlag, transparentFlag, smoothFlag, xorigin,
                     yorigin, keepAlpha);
}

namespace {

bool HasExtension(const char* path, const char* extension) {
  const size_t length = std::strlen(path), wanted = std::strlen(extension);
  if (length < wanted) return false;
  std::string tail(path + length - wanted);
  for (char& c : tail) c = char(std::tolower(static_cast<unsigned char>(c)));
  return tail == extension;
}

}  // namespace

// A skeleton from a ".json" file and its atlas; the sprite is kept only
// when the skeleton is whole.
bool CSprite::LoadSkeletonFile(const char* path) {
  auto loaded = std::make_unique<CSkeletonSprite>();
  if (!loaded->LoadFromFile(path)) return false;
  const char* keptName = name;
  Clear();
  name = keptName;
  skeleton = loaded.release();
  kind = SPRITE_KIND_SKELETON;
  number = 0x7FFFFFFF;
  return true;
}

bool CSprite::LoadFromFile(const char* path, int32_t frames, bool preciseFlag, bool transparentFlag, bool smoothFlag,
                           bool preloadFlag, int32_t xorigin, int32_t yorigin, bool keepAlpha) {
  if (path == nullptr) return false;
  if (HasExtension(path, ".json") && LoadSkeletonFile(path)) return true;
  if (HasExtension(path, ".kvs")) {
    if (!LoadVectorFile(path, xorigin, yorigin)) return false;
    smooth = smoothFlag;
    return true;
  }
  int64_t size = 0;
  uint8_t* bytes = FileExistsInSaveArea(path) ? LoadFileFromSaveArea(path, &size) : nullptr;
  if (bytes == nullptr && FileExistsInBundle(path)) bytes = LoadFileFromBundle(path, &size);
  const bool loaded = bytes != nullptr && size > 0 &&
                      LoadFromBytes(bytes, size_t(size), frames, preciseFlag, transparentFlag, smoothFlag, preloadFlag,
                                    xorigin, yorigin, keepAlpha);
  MEM_FREE(bytes);
  return loaded;
}

bool CSprite::LoadFromBytes(const uint8_t* bytes, size_t n, int32_t frames, bool preciseFlag, bool transparentFlag,
                            bool smoothFlag, bool, int32_t xorigin, int32_t yorigin, bool keepAlpha) {
  if (bytes == nullptr || n == 0) return false;
  bool loaded = false;
  if (n >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF) {
    loaded = LoadFromJPEG(bytes, n, frames, preciseFlag, transparentFlag, smoothFlag, xorigin, yorigin, keepAlpha);
  }
  if (!loaded && n >= 4 && std::memcmp(bytes, "GIF8", 4) == 0) {
    loaded = LoadFromGIF(bytes, n, frames, preciseFlag, transparentFlag, smoothFlag, xorigin, yorigin, keepAlpha);
  }
  if (!loaded) {
    loaded = LoadFromPNG(bytes, n, frames, preciseFlag, transparentFlag, smoothFlag, xorigin, yorigin, keepAlpha);
  }
  return loaded;
}

void CSprite::CreateFromBitmap(const TBitmap* bitmap, bool preciseFlag, bool transparentFlag, bool smoothFlag,
                               bool preloadFlag, int32_t xorigin, int32_t yorigin, bool keepAlpha) {
  const char* keptName = name;
  Clear();
  name = keptName;
  precise = preciseFlag;
  transparent = transparentFlag;
  smooth = smoothFlag;
  preload = preloadFlag;
  xoffset = xorigin;
  yoffset = yorigin;
  bbox_mode = SPRITE_BBOX_AUTOMATIC;
  std::unique_ptr<CBitmap32> frame(BitmapOf(bitmap, transparentFlag, smoothFlag, keepAlpha));
  if (frame == nullptr || !frame->IsValid()) return;
  const SpriteBitmap view = ViewOf(frame.get());
  SetBitmaps(&view, 1);
}

void CSprite::AddFrameFromBitmap(const TBitmap* bitmap, bool transparentFlag, bool smoothFlag, bool keepAlpha) {
  std::unique_ptr<CBitmap32> frame(BitmapOf(bitmap, transparentFlag, smoothFlag, keepAlpha));
  if (frame == nullptr || !frame->IsValid()) return;
  if (number <= 0) width = frame->GetWidth(), height = frame->GetHeight();
  frame->Resize(width, height);
  std::vector<SpriteBitmap> views(bitmaps, bitmaps + bitmap_count);
  views.push_back(ViewOf(frame.get()));
  // SetBitmaps copies before it frees the old bitmaps the views point to.
  std::vector<std::unique_ptr<CBitmap32>> kept;
  for (int32_t i = 0; i < bitmap_count; ++i) {
    kept.push_back(ResizedCopy(bitmaps[i], width, height));
    views[size_t(i)] = ViewOf(kept.back().get());
  }
  FreeOwnedEntries();
  SetBitmaps(views.data(), int32_t(views.size()));
}

void CSprite::Merge(const CSprite* source) {
  if (number <= 0) width = source->width, height = source->height;
  if (bitmaps == nullptr) {
    return ReportRuntimeError("sprite_merge() requires the destination sprite to have been duplicated", false);
  }
  if (source->bitmaps == nullptr) {
    return ReportRuntimeError("sprite_merge() requires the source sprite to have been duplicated", false);
  }
  std::vector<std::unique_ptr<CBitmap32>> kept;
  std::vector<SpriteBitmap> views;
  for (int32_t i = 0; i < bitmap_count; ++i) {
    kept.push_back(ResizedCopy(bitmaps[i], width, height));
    views.push_back(ViewOf(kept.back().get()));
  }
  for (int32_t i = 0; i < source->bitmap_count; ++i) {
    kept.push_back(ResizedCopy(source->bitmaps[i], width, height));
    views.push_back(ViewOf(kept.back().get()));
  }
  FreeOwnedEntries();
  SetBitmaps(views.data(), int32_t(views.size()));
}

void CSprite::SetAlphaFromSprite(const CSprite* source) {
  if (source->number <= 0 || source->bitmap_count <= 0) return;
  if (FramesFromDataFile(this)) {
    return ReportRuntimeError("sprite_set_alpha_from_sprite() requires the destination sprite to have been duplicated",
                              false);
  }
  if (FramesFromDataFile(source)) {
    return ReportRuntimeError("sprite_set_alpha_from_sprite() requires the source sprite to have been duplicated",
                              false);
  }
  for (int32_t i = 0; i < bitmap_count; ++i) {
    SpriteBitmap& d = bitmaps[i];
    const SpriteBitmap& s = source->bitmaps[i % source->bitmap_count];
    const int32_t w = std::min(d.width, s.width), h = std::min(d.height, s.height);
    for (int32_t y = 0; y < h; ++y) {
      for (int32_t x = 0; x < w; ++x) {
        const uint32_t sp = s.pixels[size_t(y) * size_t(s.width) + size_t(x)];
        const uint32_t brightness = ((sp & 0xFF) + ((sp >> 8) & 0xFF) + ((sp >> 16) & 0xFF)) / 3;
        uint32_t& dp = d.pixels[size_t(y) * size_t(d.width) + size_t(x)];
        dp = (dp & 0x00FFFFFFu) | (std::min(dp >> 24, brightness) << 24);
      }
    }
  }
  CreateFrameTextures();
  CreateFrameEntries();
}

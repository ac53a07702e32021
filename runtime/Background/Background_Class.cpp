#include "runtime/Background/Background_Class.h"

#include <cstring>
#include <memory>

#include "runtime/Graphics/Graphics_Bitmap32.h"
#include "runtime/Graphics_API/JPEG_Main.h"
#include "runtime/Graphics_API/Texture.h"
#include "runtime/IO/Sandbox.h"
#include "runtime/Platform/MemoryManager.h"
#include "runtime/Platform/TBitmap.h"
#include "runtime/Run/GameData.h"
#include "runtime/Support/Console.h"

namespace {

constexpr float kDegreesToRadians = 3.1415927f / 180.0f;
// The colour of the stand-in image of an oversized one.
constexpr uint32_t kOversizePlaceholder = 0xFF0000FF;

// BGND record fields.
constexpr uint32_t kTransparentAt = 4, kSmoothAt = 8, kPreloadAt = 12, kEntryAt = 16, kTileVersionAt = 20;
constexpr uint32_t kTileWidthAt = 24, kFrameTimeAt = 56, kTileFramesAt = 64;

// The entry at a file offset, or null for 0; false when it leaves the image.
bool EntryAt(const DataView& image, uint32_t offset, TexturePageEntry*& entry) {
  entry = nullptr;
  if (offset == 0) return true;
  if (!image.Holds(offset, sizeof(TexturePageEntry))) return false;
  entry = reinterpret_cast<TexturePageEntry*>(image.Bytes() + offset);
  return true;
}

// A page of the bitmap's pixels (bytes red, green, blue, alpha); -1 for none.
int32_t PageFromBitmap(const CBitmap32* bitmap) {
  if (bitmap == nullptr || !bitmap->IsValid()) return -1;
  const size_t bytes = size_t(bitmap->GetWidth()) * size_t(bitmap->GetHeight()) * 4;
  return TexturePage_CreateFromPixels(bitmap->GetWidth(), bitmap->GetHeight(),
                                      reinterpret_cast<const uint8_t*>(bitmap->Pixels()), bytes);
}

}  // namespace

CBackground::CBackground() { Clear(); }

CBackground::~CBackground() { Clear(); }

void CBackground::FreeOwnEntry() {
  if (entryOwned_) {
    TexturePageEntry_Unregister(entry_);
    delete entry_;
  }
  entryOwned_ = false;
  entry_ = nullptr;
}

void CBackground::ReplaceBitmap(CBitmap32* bitmap) {
  delete bitmap_;
  bitmap_ = bitmap;
}

void CBackground::Clear() {
  ReplaceBitmap(nullptr);
  width_ = height_ = 0;
  transparent_ = smooth_ = preload_ = false;
  FreeOwnEntry();
  FreeTexture();
  tileWidth_ = tileHeight_ = borderX_ = borderY_ = tileColumns_ = 0;
}

void CBackground::Delete() { delete this; }

bool CBackground::LoadFromRecord(const DataView& image, uint32_t recordOffset, bool layerFormat) {
  Clear();
  DataView record;
  if (!image.Sub(recordOffset, image.Size() - std::min<uint64_t>(recordOffset, image.Size()), record) ||
      !record.Holds(0, kTileVersionAt))
    return false;
  uint32_t transparent = 0, smooth = 0, preload = 0, entryOffset = 0;
  record.ReadU32(kTransparentAt, transparent);
  record.ReadU32(kSmoothAt, smooth);
  record.ReadU32(kPreloadAt, preload);
  record.ReadU32(kEntryAt, entryOffset);
  transparent_ = transparent != 0;
  smooth_ = smooth != 0;
  preload_ = preload != 0;
  if (!EntryAt(image, entryOffset, entry_)) return false;
  if (entry_) {
    width_ = entry_->boundingWidth;
    height_ = entry_->boundingHeight;
  }
  int32_t tileVersion = 0;
  if (!layerFormat || !record.ReadI32(kTileVersionAt, tileVersion) || tileVersion < 2) return true;
  if (!record.Holds(0, kTileFramesAt)) return false;
  int32_t* fields[] = {&tileWidth_, &tileHeight_, &borderX_, &borderY_, &tileColumns_, &framesPerTile_, &tileCount_};
  for (uint32_t i = 0; i < 7; ++i) record.ReadI32(kTileWidthAt + 4 * i, *fields[i]);
  uint32_t low = 0, high = 0;
  record.ReadU32(kFrameTimeAt, low);
  record.ReadU32(kFrameTimeAt + 4, high);
  frameTime_ = int64_t(uint64_t(high) << 32 | low);
  const uint64_t frames = uint64_t(uint32_t(std::max(tileCount_, 0))) * uint32_t(std::max(framesPerTile_, 0));
  if (tileCount_ < 0 || framesPerTile_ < 0 || !record.Holds(kTileFramesAt, frames * 4)) return false;
  tileFrames_ = record.Bytes() + kTileFramesAt;
  return true;
}

// ---------------------------------------------------------------------------
// Making the image

void CBackground::CreateColour(int32_t width, int32_t height, uint32_t colour, bool preload) {
  Clear();
  width_ = width;
  height_ = height;
  preload_ = preload;
  ReplaceBitmap(new CBitmap32(width, height, colour));
  MakeTexture();
}

void CBackground::CreateGradient(int32_t width, int32_t height, uint32_t colour1, uint32_t colour2, int32_t kind,
                                 bool preload) {
  Clear();
  width_ = width;
  height_ = height;
  preload_ = preload;
  ReplaceBitmap(CBitmap32::CreateGradient(width, height, colour1, colour2, kind));
  MakeTexture();
}

void CBackground::CreateFromBitmap(const TBitmap* bitmap, bool removeBackground, bool smooth, bool preload,
                                   bool keepAlpha) {
  Clear();
  if (bitmap == nullptr) return;
  transparent_ = removeBackground;
  smooth_ = smooth;
  preload_ = preload;
  width_ = bitmap->GetWidth();
  height_ = bitmap->GetHeight();
  std::unique_ptr<TBitmap> placeholder;
  const int32_t maxSize = Texture_GetMaxSize();
  if (width_ > maxSize || height_ > maxSize) {
    DebugConsole->Output("Error creating background: image width or height exceeds maximum texture size of %d\n",
                         maxSize);
    width_ = std::min(width_, maxSize);
    height_ = std::min(height_, maxSize);
    CBitmap32 filler(width_, height_, kOversizePlaceholder);
    placeholder.reset(filler.ToTBitmap());
    bitmap = placeholder.get();
  }
  ReplaceBitmap(CBitmap32::FromTBitmapKeepingAlpha(bitmap, removeBackground, smooth, keepAlpha));
  MakeTexture();
}

bool CBackground::LoadFromFile(const char* fileName, bool removeBackground, bool smooth, bool preload,
                               bool keepAlpha) {
  int64_t size = 0;
  uint8_t* data = nullptr;
  if (FileExistsInSaveArea(fileName)) data = LoadFileFromSaveArea(fileName, &size);
  else if (FileExistsInBundle(fileName)) data = LoadFileFromBundle(fileName, &size);
  FreeTexture();
  if (data != nullptr) {
    DecodeImage(fileName, data, size_t(size), removeBackground, smooth, preload, keepAlpha);
    MEM_FREE(data);
  }
  return true;
}

bool CBackground::DecodeImage(const char* fileName, const uint8_t* data, size_t size, bool removeBackground,
                              bool smooth, bool preload, bool keepAlpha) {
  int32_t width = 0, height = 0;
  uint32_t* pixels = DecodeImageBySignature(data, size, &width, &height);
  if (pixels == nullptr) {
    DebugConsole->Output("Failed to decode background data in %s\n", fileName ? fileName : "");
    return false;
  }
  std::unique_ptr<BitmapLoader> loader(BitmapLoader_Create(pixels, width, height));
  MEM_FREE(pixels);
  std::unique_ptr<TBitmap> bitmap(loader->GetBitmap(0));
  CreateFromBitmap(bitmap.get(), removeBackground, smooth, preload, keepAlpha);
  return true;
}

void CBackground::Assign(const CBackground* other) {
  Clear();
  if (other == nullptr || other == this) return;
  width_ = other->width_;
  height_ = other->height_;
  transparent_ = other->transparent_;
  smooth_ = other->smooth_;
  preload_ = other->preload_;
  const bool sharesEntry = other->entry_ != nullptr && !other->entryOwned_;
  if (sharesEntry) entry_ = other->entry_;
  if (other->bitmap_) ReplaceBitmap(CBitmap32::Copy(other->bitmap_));
  RecreateTexture();
  if (!sharesEntry) MakeEntry();
}

bool CBackground::ReadBackPixels() {
  if (bitmap_ != nullptr || entry_ == nullptr) return false;
  TexturePageEntry& e = *entry_;
  uint8_t* read = Texture_ReadPixels(TexturePage_GetTexture(e.page), e.sourceX, e.sourceY, e.sourceWidth,
                                     e.sourceHeight);
  if (read == nullptr) return false;
  // The page may hold the image smaller than its full size.
  const float s = e.sourceWidth > 0 && e.targetWidth > 0 ? float(e.targetWidth) / float(e.sourceWidth) : 1.0f;
  const int32_t fullW = int32_t(e.boundingWidth / s), fullH = int32_t(e.boundingHeight / s);
  const int32_t atX = int32_t(e.targetX / s), atY = int32_t(e.targetY / s);
  CBitmap32 canvas(fullW, fullH, 0);
  uint32_t* pixels = canvas.GetPixelData(nullptr);
  std::memset(pixels, 0, size_t(canvas.GetWidth()) * canvas.GetHeight() * 4);
  for (int32_t y = 0; y < e.sourceHeight; ++y) {
    if (atY + y < 0 || atY + y >= canvas.GetHeight()) continue;
    for (int32_t x = 0; x < e.sourceWidth; ++x) {
      if (atX + x < 0 || atX + x >= canvas.GetWidth()) continue;
      std::memcpy(&pixels[size_t(atY + y) * canvas.GetWidth() + atX + x], read + (size_t(y) * e.sourceWidth + x) * 4,
                  4);
    }
  }
  MEM_FREE(read);
  std::unique_ptr<TBitmap> full(canvas.ToTBitmap());
  ReplaceBitmap(CBitmap32::FromTBitmapWithAlpha(full.get(), false, false));
  FreeOwnEntry();
  MakeTexture();
  // The new entry covers the image at the page's size: it is drawn at the
  // full size again.
  if (entry_) {
    entry_->targetWidth = int16_t(entry_->targetWidth * s);
    entry_->targetHeight = int16_t(entry_->targetHeight * s);
    entry_->boundingWidth = entry_->targetWidth;
    entry_->boundingHeight = entry_->targetHeight;
  }
  return true;
}

void CBackground::SetAlphaFromBackground(const CBackground* other) {
  if (bitmap_ == nullptr || other == nullptr || other->bitmap_ == nullptr) {
    DebugConsole->Output("Both bitmaps need to be duplicated first\n");
    return;
  }
  bitmap_->AlphaFromLuminance(other->bitmap_);
  MakeTexture();
}

// ---------------------------------------------------------------------------
// Textures

void CBackground::RecreateTexture() {
  FreeTexture();
  texture_ = PageFromBitmap(bitmap_);
  if (preload_ && texture_ >= 0) TexturePage_Prepare(texture_);
}

void CBackground::MakeTexture() {
  RecreateTexture();
  MakeEntry();
}

void CBackground::FreeTexture() {
  if (texture_ >= 0) TexturePage_Free(texture_);
  texture_ = -1;
}

void CBackground::MakeEntry() {
  if (entry_ != nullptr && !entryOwned_) return;
  FreeOwnEntry();
  const int16_t w = int16_t(bitmap_ ? bitmap_->GetWidth() : 0), h = int16_t(bitmap_ ? bitmap_->GetHeight() : 0);
  entry_ = new TexturePageEntry{0, 0, w, h, 0, 0, w, h, w, h, int16_t(texture_)};
  entryOwned_ = true;
  // Scripts may hold it as a texture handle (background_get_texture).
  TexturePageEntry_Register(entry_);
}

intptr_t CBackground::GetTexture() const {
  return entry_ != nullptr ? reinterpret_cast<intptr_t>(entry_) : intptr_t(texture_);
}

// ---------------------------------------------------------------------------
// Drawing

void CBackground::Draw(float x, float y) const {
  if (entry_) TPE_Draw(entry_, x, y);
  else TexturePage_Draw(texture_, x, y);
}

void CBackground::DrawExt(float x, float y, float xScale, float yScale, float angle, uint32_t colour,
                          float alpha) const {
  const float radians = angle * kDegreesToRadians;
  if (entry_) TPE_DrawExt(entry_, 0, 0, x, y, xScale, yScale, radians, colour, alpha);
  else TexturePage_DrawExt(texture_, 0, 0, x, y, xScale, yScale, radians, colour, alpha);
}

void CBackground::DrawPart(float left, float top, float width, float height, float x, float y, float xScale,
                           float yScale, uint32_t colour, float alpha) const {
  if (entry_) TPE_DrawPart(entry_, left, top, width, height, x, y, xScale, yScale, 0, colour, alpha);
  else TexturePage_DrawPart(texture_, left, top, width, height, x, y, xScale, yScale, 0, colour, alpha);
}

void CBackground::DrawGeneral(float left, float top, float width, float height, float x, float y, float xScale,
                              float yScale, float angle, uint32_t c1, uint32_t c2, uint32_t c3, uint32_t c4,
                              float alpha) const {
  const float radians = angle * kDegreesToRadians;
  if (entry_) TPE_DrawGeneral(entry_, left, top, width, height, x, y, xScale, yScale, radians, c1, c2, c3, c4, alpha);
  else
    TexturePage_DrawGeneral(texture_, left, top, width, height, x, y, xScale, yScale, radians, c1, c2, c3, c4, alpha);
}

void CBackground::DrawStretched(float x, float y, float width, float height, uint32_t colour, float alpha) const {
  if (width <= 0 || height <= 0 || width_ <= 0 || height_ <= 0) return;
  const float xScale = width / float(width_), yScale = height / float(height_);
  if (entry_) TPE_DrawExt(entry_, 0, 0, x, y, xScale, yScale, 0, colour, alpha);
  else TexturePage_DrawExt(texture_, 0, 0, x, y, xScale, yScale, 0, colour, alpha);
}

void CBackground::DrawTiled(float x, float y, float xScale, float yScale, bool hTiled, bool vTiled, float viewX,
                            float viewY, float viewW, float viewH, uint32_t colour, float alpha) const {
  if (entry_)
    TPE_DrawTiled(entry_, 0, 0, x, y, xScale, yScale, hTiled, vTiled, viewX, viewY, viewW, viewH, colour, alpha);
  else
    TexturePage_DrawTiled(texture_, 0, 0, x, y, xScale, yScale, hTiled, vTiled, viewX, viewY, viewW, viewH, colour,
                          alpha);
}

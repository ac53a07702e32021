// CBitmap32: the 32-bit pixel store from which textures are made, with the
// pixel operations of image loading (background removal, edge smoothing,
// gradients, cutting, scaling).
//
// A pixel is a 32-bit value with red in bits 0..7, green 8..15, blue 16..23
// and alpha 24..31, so its bytes in memory are red, green, blue, alpha: the
// order textures are made from and decoders deliver. A colour value (red in
// the low byte) therefore shows as given. A pixel is transparent when its
// alpha is 0.
#pragma once

#include <cstddef>
#include <cstdint>

class TBitmap;

struct OpaqueBounds {
  int32_t left = 0, top = 0, right = 0, bottom = 0;
};

enum GradientKind : int32_t {
  GRADIENT_HORIZONTAL = 0,
  GRADIENT_VERTICAL = 1,
  GRADIENT_RECTANGLE = 2,
  GRADIENT_ELLIPSE = 3,
  GRADIENT_DOUBLE_HORIZONTAL = 4,
  GRADIENT_DOUBLE_VERTICAL = 5,
};

// Each of the three low bytes mixed as a × (1 − t) + b × t, rounded to
// nearest (ties to even); the top byte 0.
uint32_t Colour_Lerp(uint32_t a, uint32_t b, double t);

class CBitmap32 {
 public:
  // Invalid: no pixels.
  CBitmap32() = default;
  // Every pixel the colour, opaque; sizes below 1 become 1.
  CBitmap32(int32_t width, int32_t height, uint32_t colour);
  virtual ~CBitmap32();
  CBitmap32(const CBitmap32&) = delete;
  CBitmap32& operator=(const CBitmap32&) = delete;

  static CBitmap32* CreateGradient(int32_t width, int32_t height, uint32_t colour1, uint32_t colour2, int32_t kind);
  // 24- and 32-bit bitmaps with every pixel made opaque; other formats give
  // an invalid bitmap. Background removal and (with it) edge smoothing on
  // request.
  static CBitmap32* FromTBitmapOpaque(const TBitmap* bitmap, bool removeBackground, bool smooth);
  // 32-bit bitmaps only, alpha kept.
  static CBitmap32* FromTBitmapWithAlpha(const TBitmap* bitmap, bool removeBackground, bool smooth);
  static CBitmap32* FromTBitmap(const TBitmap* bitmap, bool removeBackground, bool smooth);
  static CBitmap32* FromTBitmapKeepingAlpha(const TBitmap* bitmap, bool removeBackground, bool smooth,
                                            bool keepAlpha);
  static CBitmap32* Copy(const CBitmap32* other);
  // The rectangle of the other; invalid unless it lies wholly inside.
  static CBitmap32* FromRegion(const CBitmap32* other, int32_t x, int32_t y, int32_t width, int32_t height);

  void Assign(const CBitmap32* other);
  // A new 32-bit TBitmap of the same pixel bytes; null when invalid.
  TBitmap* ToTBitmap() const;

  bool IsValid() const { return valid_; }
  int32_t GetWidth() const { return width_; }
  int32_t GetHeight() const { return height_; }
  uint32_t* GetPixelData(uint32_t* size) {
    if (size) *size = dataSize_;
    return pixels_;
  }
  const uint32_t* Pixels() const { return pixels_; }
  uint32_t Pixel(int32_t x, int32_t y) const { return pixels_[size_t(y) * width_ + x]; }

  // The box of the pixels whose alpha is not 0, started at {width − 1,
  // height − 1, 0, 0}; all zero for an invalid or empty bitmap.
  OpaqueBounds GetOpaqueBounds() const;

  void RemoveBackground();
  void BleedTransparent();
  void SmoothEdges();
  void AlphaFromLuminance(const CBitmap32* other);
  void Resize(int32_t width, int32_t height);

 private:
  void Allocate(int32_t width, int32_t height);
  void Release();
  void ApplyOptions(bool removeBackground, bool smooth);

  bool valid_ = false;
  int32_t width_ = 0;
  int32_t height_ = 0;
  uint32_t dataSize_ = 0;
  uint32_t* pixels_ = nullptr;
};

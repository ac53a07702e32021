#include "runtime/Graphics/Graphics_Bitmap32.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "runtime/Platform/MemoryManager.h"
#include "runtime/Platform/TBitmap.h"

namespace {

constexpr uint32_t kOpaque = 0xFF000000u;
constexpr uint32_t kColourMask = 0x00FFFFFFu;

uint32_t Alpha(uint32_t pixel) { return pixel >> 24; }

// The colour of the gradient at a pixel, as a fraction along it.
double GradientFraction(int32_t kind, int32_t x, int32_t y, int32_t w, int32_t h) {
  const double half = std::min(w, h) / 2.0;
  switch (kind) {
    case GRADIENT_HORIZONTAL: return double(x) / w;
    case GRADIENT_VERTICAL: return double(y) / h;
    case GRADIENT_RECTANGLE: return std::min({x, w - 1 - x, y, h - 1 - y}) / half;
    case GRADIENT_DOUBLE_HORIZONTAL: return std::min(x, w - 1 - x) / (w / 2.0);
    case GRADIENT_DOUBLE_VERTICAL: return std::min(y, h - 1 - y) / (h / 2.0);
    default: return 0.0;
  }
}

// Whether a pixel lies inside ring g of the ellipse gradient.
bool InsideEllipseRing(int32_t g, int32_t x, int32_t y, int32_t w, int32_t h) {
  if (x < g || x >= w - g || y < g || y >= h - g) return false;
  const double rx = (w - 2.0 * g) / 2.0, ry = (h - 2.0 * g) / 2.0;
  const double dx = x - w / 2.0, dy = y - h / 2.0;
  return dx * dx / (rx * rx) + dy * dy / (ry * ry) <= 1.0;
}

// The rings are painted over one another from the outside in, so a pixel
// ends with the innermost ring that holds it. Ring membership shrinks as g
// grows, so that ring is found by bisection instead of painting them all.
uint32_t EllipsePixel(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t c1, uint32_t c2) {
  const double half = std::min(w, h) / 2.0;
  const int32_t rings = int32_t(std::ceil(half));  // g = 0 .. rings − 1
  if (rings == 0 || !InsideEllipseRing(0, x, y, w, h)) return c1;
  int32_t low = 0, high = rings - 1;
  while (low < high) {
    const int32_t mid = low + (high - low + 1) / 2;
    if (InsideEllipseRing(mid, x, y, w, h)) low = mid;
    else high = mid - 1;
  }
  return Colour_Lerp(c1, c2, low / half);
}

}  // namespace

uint32_t Colour_Lerp(uint32_t a, uint32_t b, double t) {
  uint32_t result = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    const double mixed = double(a >> shift & 0xFF) * (1.0 - t) + double(b >> shift & 0xFF) * t;
    result |= (uint32_t(std::nearbyint(mixed)) & 0xFF) << shift;
  }
  return result;
}

CBitmap32::CBitmap32(int32_t width, int32_t height, uint32_t colour) {
  Allocate(std::max(width, 1), std::max(height, 1));
  std::fill(pixels_, pixels_ + size_t(width_) * height_, kOpaque | (colour & kColourMask));
}

CBitmap32::~CBitmap32() { Release(); }

void CBitmap32::Allocate(int32_t width, int32_t height) {
  Release();
  width_ = width;
  height_ = height;
  dataSize_ = uint32_t(width) * uint32_t(height) * 4;
  pixels_ = static_cast<uint32_t*>(MEM_ALLOC(dataSize_, true));
  valid_ = true;
}

void CBitmap32::Release() {
  if (pixels_) MEM_FREE(pixels_);
  pixels_ = nullptr;
  valid_ = false;
  width_ = height_ = 0;
  dataSize_ = 0;
}

CBitmap32* CBitmap32::CreateGradient(int32_t width, int32_t height, uint32_t colour1, uint32_t colour2,
                                     int32_t kind) {
  const int32_t w = std::max(1, width), h = std::max(1, height);
  auto* bitmap = new CBitmap32(w, h, 0);
  for (int32_t y = 0; y < h; ++y) {
    for (int32_t x = 0; x < w; ++x) {
      uint32_t colour = 0;
      if (kind == GRADIENT_ELLIPSE) colour = EllipsePixel(x, y, w, h, colour1, colour2);
      else if (kind >= GRADIENT_HORIZONTAL && kind <= GRADIENT_DOUBLE_VERTICAL)
        colour = Colour_Lerp(colour1, colour2, GradientFraction(kind, x, y, w, h));
      bitmap->pixels_[size_t(y) * w + x] = kOpaque | colour;
    }
  }
  return bitmap;
}

void CBitmap32::ApplyOptions(bool removeBackground, bool smooth) {
  if (!removeBackground) return;
  RemoveBackground();
  if (smooth) SmoothEdges();
}

CBitmap32* CBitmap32::FromTBitmapOpaque(const TBitmap* bitmap, bool removeBackground, bool smooth) {
  auto* result = new CBitmap32();
  if (bitmap == nullptr || bitmap->Rows() == nullptr) return result;
  const int32_t format = bitmap->GetFormat();
  if (format != BITMAP_24BIT && format != BITMAP_32BIT) return result;
  result->Allocate(bitmap->GetWidth(), bitmap->GetHeight());
  for (int32_t y = 0; y < result->height_; ++y) {
    const uint8_t* in = bitmap->Rows() + size_t(y) * bitmap->Stride();
    uint32_t* out = result->pixels_ + size_t(y) * result->width_;
    for (int32_t x = 0; x < result->width_; ++x) {
      // 24-bit pixels are stored blue first, 32-bit ones red first.
      out[x] = format == BITMAP_24BIT
                   ? kOpaque | in[3 * x + 2] | uint32_t(in[3 * x + 1]) << 8 | uint32_t(in[3 * x]) << 16
                   : kOpaque | in[4 * x] | uint32_t(in[4 * x + 1]) << 8 | uint32_t(in[4 * x + 2]) << 16;
    }
  }
  result->ApplyOptions(removeBackground, smooth);
  return result;
}

CBitmap32* CBitmap32::FromTBitmapWithAlpha(const TBitmap* bitmap, bool removeBackground, bool smooth) {
  auto* result = new CBitmap32();
  if (bitmap == nullptr || bitmap->Rows() == nullptr || bitmap->GetFormat() != BITMAP_32BIT) return result;
  result->Allocate(bitmap->GetWidth(), bitmap->GetHeight());
  for (int32_t y = 0; y < result->height_; ++y)
    std::memcpy(result->pixels_ + size_t(y) * result->width_, bitmap->Rows() + size_t(y) * bitmap->Stride(),
                size_t(result->width_) * 4);
  result->ApplyOptions(removeBackground, smooth);
  return result;
}

CBitmap32* CBitmap32::FromTBitmap(const TBitmap* bitmap, bool removeBackground, bool smooth) {
  return FromTBitmapOpaque(bitmap, removeBackground, smooth);
}

CBitmap32* CBitmap32::FromTBitmapKeepingAlpha(const TBitmap* bitmap, bool removeBackground, bool smooth,
                                              bool keepAlpha) {
  return keepAlpha ? FromTBitmapWithAlpha(bitmap, removeBackground, smooth)
                   : FromTBitmap(bitmap, removeBackground, smooth);
}

CBitmap32* CBitmap32::Copy(const CBitmap32* other) {
  auto* copy = new CBitmap32();
  copy->Assign(other);
  return copy;
}

void CBitmap32::Assign(const CBitmap32* other) {
  if (other == this) return;
  if (other == nullptr || !other->valid_) {
    Release();
    return;
  }
  Allocate(other->width_, other->height_);
  std::memcpy(pixels_, other->pixels_, dataSize_);
}

CBitmap32* CBitmap32::FromRegion(const CBitmap32* other, int32_t x, int32_t y, int32_t width, int32_t height) {
  auto* result = new CBitmap32();
  if (other == nullptr || !other->valid_ || x < 0 || y < 0 || width < 1 || height < 1 ||
      int64_t(x) + width > other->width_ || int64_t(y) + height > other->height_)
    return result;
  result->Allocate(width, height);
  for (int32_t row = 0; row < height; ++row)
    std::memcpy(result->pixels_ + size_t(row) * width, other->pixels_ + size_t(y + row) * other->width_ + x,
                size_t(width) * 4);
  return result;
}

TBitmap* CBitmap32::ToTBitmap() const {
  if (!valid_) return nullptr;
  uint32_t size = 0;
  uint8_t* block = MakeBitmapBlock(pixels_, width_, height_, 32, &size);
  TBitmap* bitmap = TBitmap_Create();
  bitmap->Attach(block, size);
  return bitmap;
}

OpaqueBounds CBitmap32::GetOpaqueBounds() const {
  OpaqueBounds box;
  if (!valid_) return box;
  box = {width_ - 1, height_ - 1, 0, 0};
  bool any = false;
  for (int32_t y = 0; y < height_; ++y) {
    for (int32_t x = 0; x < width_; ++x) {
      if (Alpha(Pixel(x, y)) == 0) continue;
      any = true;
      box.left = std::min(box.left, x);
      box.top = std::min(box.top, y);
      box.right = std::max(box.right, x);
      box.bottom = std::max(box.bottom, y);
    }
  }
  return any ? box : OpaqueBounds{};
}

void CBitmap32::RemoveBackground() {
  if (!valid_) return;
  const uint32_t key = pixels_[size_t(height_ - 1) * width_] & kColourMask;
  for (size_t i = 0; i < size_t(width_) * height_; ++i)
    if ((pixels_[i] & kColourMask) == key) pixels_[i] &= kColourMask;
  BleedTransparent();
}

void CBitmap32::BleedTransparent() {
  if (!valid_) return;
  const int32_t dx[] = {-1, 1, 0, 0}, dy[] = {0, 0, -1, 1};  // left, right, above, below
  for (int32_t y = 0; y < height_; ++y) {
    for (int32_t x = 0; x < width_; ++x) {
      uint32_t& pixel = pixels_[size_t(y) * width_ + x];
      if (Alpha(pixel) != 0) continue;
      for (int n = 0; n < 4; ++n) {
        const int32_t nx = x + dx[n], ny = y + dy[n];
        if (nx < 0 || ny < 0 || nx >= width_ || ny >= height_) continue;
        const uint32_t neighbour = Pixel(nx, ny);
        if (Alpha(neighbour) == 0) continue;
        pixel = neighbour & kColourMask;
        break;
      }
    }
  }
}

void CBitmap32::SmoothEdges() {
  if (!valid_) return;
  for (int32_t y = 0; y < height_; ++y) {
    for (int32_t x = 0; x < width_; ++x) {
      if (Alpha(Pixel(x, y)) != 0) continue;
      for (int32_t ny = std::max(0, y - 1); ny <= std::min(height_ - 1, y + 1); ++ny) {
        for (int32_t nx = std::max(0, x - 1); nx <= std::min(width_ - 1, x + 1); ++nx) {
          uint32_t& p = pixels_[size_t(ny) * width_ + nx];
          if (Alpha(p) >= 0x20) p -= 0x20000000u;
        }
      }
    }
  }
}

void CBitmap32::AlphaFromLuminance(const CBitmap32* other) {
  if (!valid_ || other == nullptr || !other->valid_) return;
  const int32_t w = std::min(width_, other->width_), h = std::min(height_, other->height_);
  for (int32_t y = 0; y < h; ++y) {
    for (int32_t x = 0; x < w; ++x) {
      const uint32_t o = other->Pixel(x, y);
      const uint32_t luminance = ((o & 0xFF) + (o >> 8 & 0xFF) + (o >> 16 & 0xFF)) / 3;
      uint32_t& p = pixels_[size_t(y) * width_ + x];
      p = (p & kColourMask) | std::min(Alpha(p), luminance) << 24;
    }
  }
}

void CBitmap32::Resize(int32_t width, int32_t height) {
  if (!valid_ || width < 1 || height < 1 || (width == width_ && height == height_)) return;
  const int32_t oldW = width_, oldH = height_;
  uint32_t* old = pixels_;
  pixels_ = nullptr;
  Allocate(width, height);
  for (int32_t y = 0; y < height; ++y)
    for (int32_t x = 0; x < width; ++x)
      pixels_[size_t(y) * width + x] = old[size_t(int64_t(y) * oldH / height) * oldW + int64_t(x) * oldW / width];
  MEM_FREE(old);
}

#include "gamedata/tool/art/Canvas.h"

#include <algorithm>
#include <cmath>

namespace art {

namespace {

constexpr float kPi = 3.14159265358979f;

float Clamp01(float v) { return std::min(1.0f, std::max(0.0f, v)); }

float Smooth(float t) { return t * t * (3.0f - 2.0f * t); }

// Paints `over` on top of `under` (straight alpha).
Colour Over(Colour over, Colour under) {
  const float a = over.a + under.a * (1.0f - over.a);
  if (a <= 0.0f) return Colour{};
  const float keep = under.a * (1.0f - over.a);
  return {(over.r * over.a + under.r * keep) / a, (over.g * over.a + under.g * keep) / a,
          (over.b * over.a + under.b * keep) / a, a};
}

}  // namespace

Colour Hex(uint32_t rgb, float alpha) {
  return {float((rgb >> 16) & 255) / 255.0f, float((rgb >> 8) & 255) / 255.0f, float(rgb & 255) / 255.0f, alpha};
}

Colour Mix(Colour a, Colour b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Colour Scale(Colour c, float factor) {
  return {Clamp01(c.r * factor), Clamp01(c.g * factor), Clamp01(c.b * factor), c.a};
}

Colour WithAlpha(Colour c, float alpha) { return {c.r, c.g, c.b, alpha}; }

Colour Desaturate(Colour c, float amount) {
  const float grey = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
  return Mix(c, Colour{grey, grey, grey, c.a}, amount);
}

Colour Paint::At(float x, float y) const {
  switch (kind) {
    case Kind::Solid: return first;
    case Kind::Linear: {
      const float dx = to.x - from.x, dy = to.y - from.y;
      const float length2 = dx * dx + dy * dy;
      const float t = length2 > 0 ? ((x - from.x) * dx + (y - from.y) * dy) / length2 : 0.0f;
      return Mix(first, second, Clamp01(t));
    }
    case Kind::Radial: {
      const float radius = std::hypot(to.x - from.x, to.y - from.y);
      const float t = radius > 0 ? std::hypot(x - from.x, y - from.y) / radius : 0.0f;
      return Mix(first, second, Clamp01(t));
    }
  }
  return first;
}

Paint Solid(Colour c) { return Paint{Paint::Kind::Solid, c, c, {}, {}}; }
Paint Linear(Colour first, Colour second, Point from, Point to) {
  return Paint{Paint::Kind::Linear, first, second, from, to};
}
Paint Radial(Colour inner, Colour outer, Point centre, float radius) {
  return Paint{Paint::Kind::Radial, inner, outer, centre, {centre.x + radius, centre.y}};
}

Canvas::Canvas(int32_t width, int32_t height)
    : width_(std::max(1, width)), height_(std::max(1, height)), pixels_(size_t(width_) * height_) {}

void Canvas::Composite(int32_t x, int32_t y, Colour c, float coverage, Blend blend) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_ || coverage <= 0.0f) return;
  Colour& d = pixels_[size_t(y) * width_ + x];
  const float sa = Clamp01(c.a * coverage);
  if (blend == Blend::Over) {
    d = Over(WithAlpha(c, sa), d);
    return;
  }
  // Additive light: premultiplied sums, so a glow on a clear pixel shows.
  const float a = std::min(1.0f, d.a + sa);
  if (a <= 0.0f) return;
  d = {Clamp01((d.r * d.a + c.r * sa) / a), Clamp01((d.g * d.a + c.g * sa) / a), Clamp01((d.b * d.a + c.b * sa) / a),
       a};
}

void Canvas::FillDistance(float x0, float y0, float x1, float y1, const std::function<float(float, float)>& distance,
                          const Paint& paint, Blend blend) {
  const int32_t left = std::max(0, int32_t(std::floor(x0 - 1))), top = std::max(0, int32_t(std::floor(y0 - 1)));
  const int32_t right = std::min(width_, int32_t(std::ceil(x1 + 1))), bottom = std::min(height_, int32_t(std::ceil(y1 + 1)));
  for (int32_t y = top; y < bottom; ++y)
    for (int32_t x = left; x < right; ++x) {
      const float px = float(x) + 0.5f, py = float(y) + 0.5f;
      const float coverage = Clamp01(0.5f - distance(px, py));
      if (coverage > 0.0f) Composite(x, y, paint.At(px, py), coverage, blend);
    }
}

void Canvas::FillRect(float x, float y, float w, float h, const Paint& paint, Blend blend) {
  const float cx = x + w / 2, cy = y + h / 2;
  FillDistance(x, y, x + w, y + h, [=](float px, float py) {
    return std::max(std::fabs(px - cx) - w / 2, std::fabs(py - cy) - h / 2);
  }, paint, blend);
}

void Canvas::FillRoundRect(float x, float y, float w, float h, float radius, const Paint& paint) {
  const float cx = x + w / 2, cy = y + h / 2;
  radius = std::min(radius, std::min(w, h) / 2);
  FillDistance(x, y, x + w, y + h, [=](float px, float py) {
    const float qx = std::fabs(px - cx) - (w / 2 - radius), qy = std::fabs(py - cy) - (h / 2 - radius);
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
  }, paint, Blend::Over);
}

void Canvas::FillCircle(Point c, float radius, const Paint& paint, Blend blend) {
  FillEllipse(c, radius, radius, paint, blend);
}

void Canvas::FillEllipse(Point c, float rx, float ry, const Paint& paint, Blend blend) {
  if (rx <= 0 || ry <= 0) return;
  FillDistance(c.x - rx, c.y - ry, c.x + rx, c.y + ry, [=](float px, float py) {
    // Scaled distance: exact for circles, close enough for the soft edge of
    // an ellipse.
    const float dx = (px - c.x) / rx, dy = (py - c.y) / ry;
    return (std::sqrt(dx * dx + dy * dy) - 1.0f) * std::min(rx, ry);
  }, paint, blend);
}

void Canvas::Ring(Point c, float radius, float thickness, const Paint& paint, Blend blend) {
  const float outer = radius + thickness / 2;
  FillDistance(c.x - outer, c.y - outer, c.x + outer, c.y + outer, [=](float px, float py) {
    return std::fabs(std::hypot(px - c.x, py - c.y) - radius) - thickness / 2;
  }, paint, blend);
}

float PolygonDistance(const std::vector<Point>& points, float x, float y) {
  const size_t n = points.size();
  if (n == 0) return 1e9f;
  float best = 1e18f;
  bool inside = false;
  for (size_t i = 0, j = n - 1; i < n; j = i++) {
    const Point a = points[j], b = points[i];
    const float ex = b.x - a.x, ey = b.y - a.y, wx = x - a.x, wy = y - a.y;
    const float length2 = ex * ex + ey * ey;
    const float t = length2 > 0 ? Clamp01((wx * ex + wy * ey) / length2) : 0.0f;
    const float dx = wx - ex * t, dy = wy - ey * t;
    best = std::min(best, dx * dx + dy * dy);
    // Crossing count of a ray towards +x decides inside (even-odd rule).
    if ((a.y > y) != (b.y > y) && x < a.x + (y - a.y) * ex / ey) inside = !inside;
  }
  const float d = std::sqrt(best);
  return inside ? -d : d;
}

void Canvas::FillPolygon(const std::vector<Point>& points, const Paint& paint, Blend blend) {
  if (points.size() < 3) return;
  float x0 = points[0].x, y0 = points[0].y, x1 = x0, y1 = y0;
  for (const Point& p : points) x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  FillDistance(x0, y0, x1, y1, [&points](float px, float py) { return PolygonDistance(points, px, py); }, paint, blend);
}

void Canvas::StrokeLine(Point a, Point b, float width, const Paint& paint, Blend blend) {
  const float half = width / 2;
  FillDistance(std::min(a.x, b.x) - half, std::min(a.y, b.y) - half, std::max(a.x, b.x) + half,
               std::max(a.y, b.y) + half, [=](float px, float py) {
                 const float ex = b.x - a.x, ey = b.y - a.y, wx = px - a.x, wy = py - a.y;
                 const float length2 = ex * ex + ey * ey;
                 const float t = length2 > 0 ? Clamp01((wx * ex + wy * ey) / length2) : 0.0f;
                 return std::hypot(wx - ex * t, wy - ey * t) - half;
               }, paint, blend);
}

void Canvas::StrokePolygon(const std::vector<Point>& points, float width, const Paint& paint, bool closed) {
  for (size_t i = 0; i + 1 < points.size(); ++i) StrokeLine(points[i], points[i + 1], width, paint);
  if (closed && points.size() > 2) StrokeLine(points.back(), points.front(), width, paint);
}

void Canvas::Glow(Point c, float radius, Colour colour) {
  if (radius <= 0) return;
  for (int32_t y = std::max(0, int32_t(c.y - radius)); y < std::min(height_, int32_t(c.y + radius) + 1); ++y)
    for (int32_t x = std::max(0, int32_t(c.x - radius)); x < std::min(width_, int32_t(c.x + radius) + 1); ++x) {
      const float t = 1.0f - std::hypot(float(x) + 0.5f - c.x, float(y) + 0.5f - c.y) / radius;
      if (t > 0) Composite(x, y, colour, t * t, Blend::Add);
    }
}

void Canvas::Outline(Colour colour, float width) {
  const int32_t reach = int32_t(std::ceil(width));
  std::vector<Colour> result = pixels_;
  for (int32_t y = 0; y < height_; ++y)
    for (int32_t x = 0; x < width_; ++x) {
      if (Get(x, y).a >= 1.0f) continue;
      float nearest = 0;
      for (int32_t dy = -reach; dy <= reach; ++dy)
        for (int32_t dx = -reach; dx <= reach; ++dx) {
          const int32_t sx = x + dx, sy = y + dy;
          if (sx < 0 || sy < 0 || sx >= width_ || sy >= height_) continue;
          // Pixels beside the shape are fully covered; the corners fade.
          const float fade = Clamp01(width + 1.0f - std::hypot(float(dx), float(dy)));
          nearest = std::max(nearest, Get(sx, sy).a * fade);
        }
      if (nearest > 0) result[size_t(y) * width_ + x] = Over(Get(x, y), WithAlpha(colour, colour.a * nearest));
    }
  pixels_ = std::move(result);
}

void Canvas::ShadeVertical(float top, float bottom, float amount) {
  const float span = std::max(1.0f, bottom - top);
  for (int32_t y = 0; y < height_; ++y) {
    const float t = Clamp01((float(y) + 0.5f - top) / span);
    const float factor = 1.0f + amount * (1.0f - 2.0f * t);
    for (int32_t x = 0; x < width_; ++x) {
      Colour& c = pixels_[size_t(y) * width_ + x];
      if (c.a > 0) c = Scale(c, factor);
    }
  }
}

datawriter::ImageDescription Canvas::ToImage() const {
  datawriter::ImageDescription image;
  image.width = width_;
  image.height = height_;
  image.pixels.resize(pixels_.size());
  auto byte = [](float v) { return uint32_t(std::lround(Clamp01(v) * 255.0f)); };
  for (size_t i = 0; i < pixels_.size(); ++i) {
    const Colour& c = pixels_[i];
    const uint32_t a = byte(c.a);
    // A clear pixel is written as all zero, so trimming sees it as clear.
    image.pixels[i] = a == 0 ? 0 : byte(c.r) | (byte(c.g) << 8) | (byte(c.b) << 16) | (a << 24);
  }
  return image;
}

uint32_t Hash(uint32_t a, uint32_t b, uint32_t seed) {
  uint32_t h = seed * 0x27d4eb2du ^ a * 0x165667b1u ^ b * 0x9e3779b1u;
  h ^= h >> 15;
  h *= 0x85ebca6bu;
  h ^= h >> 13;
  h *= 0xc2b2ae35u;
  h ^= h >> 16;
  return h;
}

float ValueNoise(float x, float y, uint32_t seed) {
  const float fx = std::floor(x), fy = std::floor(y);
  const int32_t ix = int32_t(fx), iy = int32_t(fy);
  const float tx = Smooth(x - fx), ty = Smooth(y - fy);
  auto lattice = [seed](int32_t cx, int32_t cy) { return float(Hash(uint32_t(cx), uint32_t(cy), seed) >> 8) / float(1u << 24); };
  const float top = lattice(ix, iy) + (lattice(ix + 1, iy) - lattice(ix, iy)) * tx;
  const float bottom = lattice(ix, iy + 1) + (lattice(ix + 1, iy + 1) - lattice(ix, iy + 1)) * tx;
  return top + (bottom - top) * ty;
}

float FractalNoise(float x, float y, uint32_t seed, int octaves) {
  float sum = 0, weight = 0.5f, total = 0;
  for (int o = 0; o < octaves; ++o) {
    sum += ValueNoise(x, y, seed + uint32_t(o) * 101u) * weight;
    total += weight;
    x *= 2, y *= 2, weight *= 0.5f;
  }
  return total > 0 ? sum / total : 0.0f;
}

uint32_t Random::Next() {
  // xorshift32: small, fast and the same everywhere.
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return state_;
}

std::vector<Point> Place(const std::vector<Point>& shape, Point at, float scale, float degrees, float yScale) {
  const float radians = degrees * kPi / 180.0f, c = std::cos(radians), s = std::sin(radians);
  std::vector<Point> placed;
  placed.reserve(shape.size());
  for (const Point& p : shape) {
    const float x = p.x * scale, y = p.y * scale * yScale;
    // Counter-clockwise on screen, where y grows downwards.
    placed.push_back({at.x + x * c + y * s, at.y - x * s + y * c});
  }
  return placed;
}

}  // namespace art

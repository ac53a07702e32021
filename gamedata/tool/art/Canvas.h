// A small procedural painting library for the game's own images: a float
// canvas with anti-aliased shapes (circles, ellipses, rectangles, rounded
// rectangles, polygons, strokes), gradients, glows, outlines and shading,
// and a seeded value noise. Every operation is deterministic: the same calls
// give the same pixels on every machine and every run.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "gamedata/tool/TexturePacker.h"

namespace art {

struct Colour {
  float r = 0, g = 0, b = 0, a = 0;  // straight (not premultiplied) alpha, 0..1
};

// 0xRRGGBB with an alpha.
Colour Hex(uint32_t rgb, float alpha = 1.0f);
Colour Mix(Colour a, Colour b, float t);
Colour Scale(Colour c, float factor);  // brightness, alpha kept
Colour WithAlpha(Colour c, float alpha);
// Towards grey by `amount` (0 keeps the colour).
Colour Desaturate(Colour c, float amount);

struct Point {
  float x = 0, y = 0;
};

// How a shape is filled: one colour, or a gradient between two colours,
// linear from `from` to `to` or radial from `from` out to distance |to - from|.
struct Paint {
  enum class Kind { Solid, Linear, Radial } kind = Kind::Solid;
  Colour first, second;
  Point from, to;
  Colour At(float x, float y) const;
};
Paint Solid(Colour c);
Paint Linear(Colour first, Colour second, Point from, Point to);
Paint Radial(Colour inner, Colour outer, Point centre, float radius);

enum class Blend { Over, Add };

class Canvas {
 public:
  Canvas(int32_t width, int32_t height);
  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }

  // Any shape given by its signed distance (negative inside, in pixels),
  // drawn with a one-pixel soft edge inside the box [x0, x1) x [y0, y1).
  void FillDistance(float x0, float y0, float x1, float y1, const std::function<float(float, float)>& distance,
                    const Paint& paint, Blend blend = Blend::Over);

  void FillRect(float x, float y, float w, float h, const Paint& paint, Blend blend = Blend::Over);
  void FillRoundRect(float x, float y, float w, float h, float radius, const Paint& paint);
  void FillCircle(Point c, float radius, const Paint& paint, Blend blend = Blend::Over);
  void FillEllipse(Point c, float rx, float ry, const Paint& paint, Blend blend = Blend::Over);
  void Ring(Point c, float radius, float thickness, const Paint& paint, Blend blend = Blend::Over);
  void FillPolygon(const std::vector<Point>& points, const Paint& paint, Blend blend = Blend::Over);
  void StrokeLine(Point a, Point b, float width, const Paint& paint, Blend blend = Blend::Over);
  void StrokePolygon(const std::vector<Point>& points, float width, const Paint& paint, bool closed = true);
  // An additive soft light: brightest at the centre, gone at `radius`.
  void Glow(Point c, float radius, Colour colour);
  // A line of `width` pixels of `colour` around everything painted so far,
  // drawn behind it.
  void Outline(Colour colour, float width = 1.0f);
  // Lights the painted pixels from the top: up to `amount` brighter at the
  // top edge of the box and darker at the bottom.
  void ShadeVertical(float top, float bottom, float amount);

  Colour Get(int32_t x, int32_t y) const { return pixels_[size_t(y) * width_ + x]; }
  void Put(int32_t x, int32_t y, Colour c) { pixels_[size_t(y) * width_ + x] = c; }
  void Composite(int32_t x, int32_t y, Colour c, float coverage, Blend blend);

  // 8-bit RGBA pixels, rounded.
  datawriter::ImageDescription ToImage() const;

 private:
  int32_t width_, height_;
  std::vector<Colour> pixels_;
};

// Signed distance of a point to a polygon (negative inside).
float PolygonDistance(const std::vector<Point>& points, float x, float y);

// Smooth value noise in [0, 1) from a seed: lattice values hashed from the
// integer cell and the seed, interpolated with a smoothstep.
float ValueNoise(float x, float y, uint32_t seed);
// Several octaves of value noise, each at double frequency and half weight.
float FractalNoise(float x, float y, uint32_t seed, int octaves);
// A whole number hashed from two whole numbers and a seed.
uint32_t Hash(uint32_t a, uint32_t b, uint32_t seed);
// A fixed-seed generator for the few random choices a drawing makes.
class Random {
 public:
  explicit Random(uint32_t seed) : state_(seed * 2654435761u + 0x9E3779B9u) {}
  uint32_t Next();
  float Unit() { return float(Next() >> 8) / float(1u << 24); }  // [0, 1)
  float Range(float low, float high) { return low + (high - low) * Unit(); }

 private:
  uint32_t state_;
};

// A silhouette in its own units turned into canvas points: scaled, its y
// squeezed by `yScale` (a roll seen from the side: cos of the roll angle),
// rotated by `degrees` counter-clockwise (screen y points down), placed at
// `at`.
std::vector<Point> Place(const std::vector<Point>& shape, Point at, float scale, float degrees, float yScale = 1.0f);

}  // namespace art

// Shots, beams, fire, smoke and light: bright cores with additive glows.
#include <algorithm>
#include <cmath>

#include "gamedata/tool/art/GeneratorSet.h"

namespace art {

namespace {

constexpr float kTau = 6.28318530718f;

// Flicker of animated light: 0.85 .. 1.0, the same for the same frame.
float Flicker(const SpriteRequest& request, int32_t frame) {
  return request.frames > 1 ? 0.85f + 0.15f * float(Hash(uint32_t(request.number), uint32_t(frame), 3) % 100) / 99.0f
                            : 1.0f;
}

}  // namespace

void PaintProjectile(const SpriteRequest& request, int32_t frame, Canvas& canvas) {
  const SidePalette& side = SideOf(request);
  const Point c = Centre(canvas);
  const float w = float(canvas.Width()), h = float(canvas.Height());
  const float k = Flicker(request, frame);
  canvas.FillEllipse(c, w * 0.45f * k, h * 0.32f * k, Solid(WithAlpha(side.glow, 0.55f)), Blend::Add);
  canvas.FillEllipse({c.x + w * 0.08f, c.y}, w * 0.3f, h * 0.2f, Solid(side.accent));
  canvas.FillEllipse({c.x + w * 0.12f, c.y}, w * 0.16f, h * 0.12f, Solid(Hex(0xFFFFFF)));
}

void PaintBeam(const SpriteRequest& request, int32_t frame, Canvas& canvas) {
  const SidePalette& side = SideOf(request);
  const float w = float(canvas.Width()), h = float(canvas.Height());
  const float k = Flicker(request, frame);
  for (float band : {0.42f, 0.26f, 0.1f})
    canvas.FillRect(0, h * (0.5f - band * k), w, h * 2 * band * k,
                    Solid(WithAlpha(band < 0.2f ? Hex(0xFFFFFF) : side.accent, band < 0.2f ? 1.0f : 0.45f)), Blend::Add);
}

void PaintExplosion(const SpriteRequest& request, int32_t frame, Canvas& canvas) {
  // Flash, then a fireball that swells, then smoke that thins out.
  const float t = request.frames > 1 ? float(frame) / float(request.frames - 1) : 0.3f;
  const Point c = Centre(canvas);
  const float r = std::min(canvas.Width(), canvas.Height()) * 0.5f;
  Random random(uint32_t(request.number));
  if (t < 0.15f) {
    canvas.FillCircle(c, r * (0.3f + t * 3.0f), Solid(Hex(0xFFFFFF)));
    canvas.Glow(c, r, WithAlpha(Hex(0xFFF3C4), 1.0f));
    return;
  }
  const float fire = std::max(0.0f, 1.0f - (t - 0.15f) / 0.5f);
  const float smoke = std::min(1.0f, (t - 0.15f) / 0.6f);
  // Smoke thickens while the fire burns, then thins out over the last
  // frames; it rises a little as it grows.
  const float smokeAlpha = 0.85f * std::min(1.0f, 1.0f - std::max(0.0f, t - 0.6f) / 0.4f);
  for (int i = 0; i < 7; ++i) {
    const float angle = random.Range(0, kTau), reach = random.Range(0.1f, 0.45f) * r * (0.6f + smoke);
    const Point at{c.x + std::cos(angle) * reach, c.y + std::sin(angle) * reach - smoke * r * 0.15f};
    const float size = r * random.Range(0.25f, 0.4f) * (0.7f + smoke * 0.5f);
    const Colour grey = Mix(Hex(0x7A6A5A), Hex(0x4A4A4E), smoke);
    canvas.FillCircle(at, size, Radial(WithAlpha(grey, smokeAlpha), WithAlpha(Scale(grey, 0.8f), smokeAlpha * 0.6f), at, size));
  }
  if (fire > 0) {
    // A fireball of a few overlapping lobes, yellow at the heart.
    for (int i = 0; i < 5; ++i) {
      const float angle = random.Range(0, kTau), reach = r * 0.2f * fire;
      const Point at{c.x + std::cos(angle) * reach, c.y + std::sin(angle) * reach};
      canvas.FillCircle(at, r * 0.35f * (0.5f + fire * 0.5f), Radial(Hex(0xFFD860), Hex(0xE8461A, 0.85f), at, r * 0.35f));
    }
    canvas.FillCircle(c, r * 0.3f * fire, Solid(Hex(0xFFF6C8)));
    canvas.Glow(c, r * 0.95f, WithAlpha(Hex(0xFF9A3D), fire));
  }
}

void PaintFlame(const SpriteRequest& request, int32_t frame, Canvas& canvas) {
  // A cone of fire from the origin's side (right) trailing to the left.
  const float w = float(canvas.Width()), h = float(canvas.Height());
  const float length = w * (0.75f + 0.25f * Flicker(request, frame) - 0.1f * float(frame % 2));
  const Colour outer = request.Text("side") == "player" ? Hex(0x5FD3FF) : Hex(0xFF7A2A);
  canvas.FillPolygon({{w, h * 0.2f}, {w - length, h * 0.5f}, {w, h * 0.8f}}, Linear(outer, WithAlpha(outer, 0), {w, 0}, {w - length, 0}),
                     Blend::Add);
  canvas.FillPolygon({{w, h * 0.35f}, {w - length * 0.55f, h * 0.5f}, {w, h * 0.65f}},
                     Linear(Hex(0xFFFFFF), WithAlpha(Hex(0xFFE08A), 0), {w, 0}, {w - length * 0.55f, 0}), Blend::Add);
}

void PaintSmoke(const SpriteRequest& request, int32_t frame, Canvas& canvas) {
  const float w = float(canvas.Width()), h = float(canvas.Height());
  const uint32_t seed = uint32_t(request.number) * 131u + uint32_t(frame);
  if (request.Text("style") == "grain") {
    // Film grain: sparse bright specks, a different scatter per frame.
    for (int32_t y = 0; y < canvas.Height(); ++y)
      for (int32_t x = 0; x < canvas.Width(); ++x)
        if (Hash(uint32_t(x), uint32_t(y), seed) % 61 == 0)
          canvas.Put(x, y, Colour{0.8f, 0.8f, 0.8f, float(Hash(uint32_t(y), uint32_t(x), seed) % 100) / 200.0f + 0.2f});
    return;
  }
  const float t = FramePhase(request, frame);
  Random random(uint32_t(request.number));
  for (int i = 0; i < 6; ++i) {
    const Point at{w * random.Range(0.3f, 0.7f), h * random.Range(0.3f, 0.7f)};
    const float size = std::min(w, h) * random.Range(0.18f, 0.3f) * (0.8f + t * 0.5f);
    canvas.FillCircle(at, size, Solid(WithAlpha(Hex(0xE8ECEF), 0.55f * (1.0f - t * 0.7f))));
  }
}

void PaintRing(const SpriteRequest& request, int32_t frame, Canvas& canvas) {
  const SidePalette& side = request.Text("side").empty() ? PlayerSide() : SideOf(request);
  const Point c = Centre(canvas);
  // "reach=edge" puts the rim on the frame's edge, so that a round mask of
  // the frame reaches exactly as far as the ring shows (a blast's radius).
  const float size = std::min(canvas.Width(), canvas.Height()) * 0.5f;
  const float thickness = std::max(2.0f, size * 0.84f * 0.08f);
  const float r = request.Text("reach") == "edge" ? size - thickness * 0.5f : size * 0.84f;
  const std::string half = request.Text("half");
  canvas.Ring(c, r, thickness, Solid(WithAlpha(side.glow, 0.8f)), Blend::Add);
  canvas.FillCircle(c, r, Solid(WithAlpha(side.accent, 0.12f)), Blend::Add);
  // A highlight runs round the bubble as the frames advance.
  const float angle = FramePhase(request, frame) * kTau;
  canvas.Glow({c.x + std::cos(angle) * r, c.y + std::sin(angle) * r}, r * 0.35f, WithAlpha(Hex(0xFFFFFF), 0.8f));
  // The two halves of a bubble drawn around a jet: back is the upper arc,
  // front the lower.
  if (half == "back" || half == "front")
    for (int32_t y = 0; y < canvas.Height(); ++y)
      if ((half == "back") == (float(y) >= c.y))
        for (int32_t x = 0; x < canvas.Width(); ++x) canvas.Put(x, y, Colour{});
}

void PaintGlow(const SpriteRequest& request, int32_t frame, Canvas& canvas) {
  const SidePalette& side = SideOf(request);
  const Point c = Centre(canvas);
  const float r = std::min(canvas.Width(), canvas.Height()) * 0.5f * (0.75f + 0.25f * Flicker(request, frame));
  canvas.Glow(c, r, WithAlpha(side.glow, 1.0f));
  canvas.Glow(c, r * 0.45f, WithAlpha(Hex(0xFFFFFF), 1.0f));
}

}  // namespace art

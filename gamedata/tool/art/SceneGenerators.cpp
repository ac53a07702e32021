// Skies, terrain strips, tiles, plain fills, and the overworld's map and
// masks.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "gamedata/tool/art/GeneratorSet.h"

namespace art {

namespace {

float SmoothStep(float edge0, float edge1, float x) {
  const float t = std::min(1.0f, std::max(0.0f, (x - edge0) / (edge1 - edge0)));
  return t * t * (3 - 2 * t);
}

uint32_t Pack(Colour c) {
  auto byte = [](float v) { return uint32_t(std::lround(std::min(1.0f, std::max(0.0f, v)) * 255.0f)); };
  return byte(c.r) | (byte(c.g) << 8) | (byte(c.b) << 16) | (byte(c.a) << 24);
}

// A parallax strip: a ridge line from noise, ground below it. Far strips
// are paler and closer to the horizon colour.
void PaintRidge(const SpriteRequest& request, Canvas& canvas, const EnvironmentPalette& env) {
  const float w = float(canvas.Width()), h = float(canvas.Height());
  const float depth = request.Number("depth", float(Hash(uint32_t(request.number), 5, 9) % 4) / 3.0f);
  const Colour ground = Mix(Desaturate(env.ground, depth * 0.5f), env.horizon, depth * 0.55f);
  const uint32_t seed = uint32_t(request.number);
  for (int32_t x = 0; x < canvas.Width(); ++x) {
    // Ends meet so that the strip tiles sideways.
    const float u = float(x) / w;
    const float ridge = h * (0.25f + 0.5f * (FractalNoise(u * 6, 0.5f, seed, 4) * (1 - u) + FractalNoise((u - 1) * 6, 0.5f, seed, 4) * u));
    for (int32_t y = int32_t(ridge); y < canvas.Height(); ++y)
      canvas.Put(x, y, Mix(ground, Scale(ground, 0.7f), (float(y) - ridge) / std::max(1.0f, h - ridge)));
  }
}

void PaintTile(const SpriteRequest& request, Canvas& canvas, const EnvironmentPalette& env) {
  const float w = float(canvas.Width()), h = float(canvas.Height());
  canvas.FillRect(0, 0, w, h, Linear(WithAlpha(env.skyTop, 0.9f), WithAlpha(env.horizon, 0.9f), {0, 0}, {0, h}));
  const float step = std::max(4.0f, std::min(w, h) / 4);
  for (float x = 0; x < w; x += step) canvas.StrokeLine({x, 0}, {x, h}, 1, Solid(WithAlpha(env.accent, 0.25f)));
  for (float y = 0; y < h; y += step) canvas.StrokeLine({0, y}, {w, y}, 1, Solid(WithAlpha(env.accent, 0.25f)));
  (void)request;
}

// A ground texture seen from above: the environment's ground colour broken
// up by soft noise; it wraps at its edges so it tiles.
void PaintGround(const SpriteRequest& request, Canvas& canvas, const EnvironmentPalette& env) {
  const float w = float(canvas.Width()), h = float(canvas.Height());
  const uint32_t seed = uint32_t(request.number);
  for (int32_t y = 0; y < canvas.Height(); ++y)
    for (int32_t x = 0; x < canvas.Width(); ++x) {
      const float u = float(x) / w, v = float(y) / h;
      // Four samples blended by position wrap the noise round both edges.
      const float n = FractalNoise(u * 8, v * 8, seed, 3) * (1 - u) * (1 - v) + FractalNoise((u - 1) * 8, v * 8, seed, 3) * u * (1 - v) +
                      FractalNoise(u * 8, (v - 1) * 8, seed, 3) * (1 - u) * v + FractalNoise((u - 1) * 8, (v - 1) * 8, seed, 3) * u * v;
      canvas.Put(x, y, Mix(Scale(env.ground, 0.8f), Mix(env.ground, env.accent, 0.2f), n));
    }
}


// Stars scattered on a clear tile; `count` of them, brighter and bigger with
// `size`. The tile repeats, so no star sits across an edge.
void PaintStars(const SpriteRequest& request, Canvas& canvas, const EnvironmentPalette& env) {
  Random random(uint32_t(request.number) * 31u + 7u);
  const int count = int(request.Number("count", 120));
  const float size = request.Number("size", 1.0f);
  const float w = float(canvas.Width()), h = float(canvas.Height());
  for (int n = 0; n < count; ++n) {
    const Point at{random.Range(4, w - 4), random.Range(4, h - 4)};
    const float bright = random.Range(0.35f, 1.0f);
    const Colour tint = Mix(Hex(0xFFFFFF), env.accent, random.Unit() * 0.6f);
    canvas.FillCircle(at, 0.6f * size * bright + 0.3f, Solid(WithAlpha(tint, bright)));
    if (bright > 0.85f) canvas.Glow(at, 3.0f * size, WithAlpha(tint, 0.5f));
  }
}

// A planet seen from orbit, centred: sea and land from noise, lit from the
// upper left; or (`glow`) the thin bright rim of its atmosphere around it.
void PaintPlanet(const SpriteRequest& request, Canvas& canvas) {
  const Point c = Centre(canvas);
  const float radius = std::min(c.x, c.y) * 0.82f;
  if (request.Text("layer") == "glow") {
    canvas.Glow(c, radius * 1.2f, WithAlpha(Hex(0x6FC3FF), 0.55f));
    return;
  }
  const uint32_t seed = uint32_t(request.number);
  canvas.FillDistance(c.x - radius, c.y - radius, c.x + radius, c.y + radius,
                      [&](float x, float y) { return std::hypot(x - c.x, y - c.y) - radius; },
                      Solid(Hex(0x1D4F8C)));
  for (int32_t y = int32_t(c.y - radius); y < int32_t(c.y + radius); ++y)
    for (int32_t x = int32_t(c.x - radius); x < int32_t(c.x + radius); ++x) {
      const float dx = (float(x) + 0.5f - c.x) / radius, dy = (float(y) + 0.5f - c.y) / radius;
      const float d2 = dx * dx + dy * dy;
      if (d2 >= 1.0f) continue;
      Colour pixel = canvas.Get(x, y);
      if (FractalNoise(dx * 3 + 5, dy * 3 + 5, seed, 4) > 0.56f) pixel = Mix(Hex(0x4F7F3A), Hex(0xB9A77A), (dx + 1) / 2);
      if (FractalNoise(dx * 5 + 9, dy * 5 + 1, seed + 1, 3) > 0.6f) pixel = Mix(pixel, Hex(0xFFFFFF), 0.7f);
      // Lit from the upper left, the night side dark.
      const float light = std::clamp(0.35f - 0.8f * (dx + dy) * 0.5f + 0.45f * std::sqrt(1 - d2), 0.08f, 1.0f);
      canvas.Put(x, y, WithAlpha(Scale(pixel, light), pixel.a));
    }
}

// Bands of cloud along the bottom of the frame (the origin stands on the
// bottom edge): each frame a band further back, paler and flatter.
void PaintCloudBank(const SpriteRequest& request, int32_t frame, Canvas& canvas, const EnvironmentPalette& env) {
  const float w = float(canvas.Width()), h = float(canvas.Height());
  const float depth = request.frames > 1 ? float(frame) / float(request.frames - 1) : 0.0f;
  const Colour lit = Mix(env.accent, env.horizon, 0.4f + 0.4f * depth), shade = Mix(env.skyTop, env.ground, 0.5f);
  const uint32_t seed = uint32_t(request.number) * 17u + uint32_t(frame);
  for (int32_t x = 0; x < canvas.Width(); ++x) {
    const float u = float(x) / w;
    // Ends meet so that copies side by side join.
    const float n = FractalNoise(u * 5, 0.5f, seed, 4) * (1 - u) + FractalNoise((u - 1) * 5, 0.5f, seed, 4) * u;
    const float top = h * (0.35f + 0.3f * depth + 0.45f * (1 - n) * (1 - 0.5f * depth));
    for (int32_t y = std::max(0, int32_t(top)); y < canvas.Height(); ++y) {
      const float v = (float(y) - top) / std::max(1.0f, h - top);
      const float edge = std::min(1.0f, (float(y) - top + 1) / 6.0f);
      canvas.Put(x, y, WithAlpha(Mix(lit, shade, std::sqrt(v)), edge * (0.95f - 0.35f * depth)));
    }
  }
}

// Fades a strip out towards its two ends, so that copies with gaps between
// them show no edge.
float EndFade(float x, float width) { return std::min(1.0f, std::min(x, width - x) / (width * 0.25f)); }

// A soft horizontal band of light, strongest on its middle row, for additive
// drawing: a city's glow on the horizon.
void PaintGlowStrip(const SpriteRequest& request, int32_t frame, Canvas& canvas, const EnvironmentPalette& env) {
  const float w = float(canvas.Width()), h = float(canvas.Height());
  const uint32_t seed = uint32_t(request.number) + uint32_t(frame) * 3u;
  const Colour light = Mix(env.accent, env.horizon, 0.5f);
  for (int32_t y = 0; y < canvas.Height(); ++y)
    for (int32_t x = 0; x < canvas.Width(); ++x) {
      const float v = std::abs((float(y) + 0.5f) / h - 0.5f) * 2;
      const float flicker = 0.6f + 0.4f * FractalNoise(float(x) / 60.0f, 0.3f, seed, 2);
      const float fade = EndFade(float(x) + 0.5f, w);
      canvas.Put(x, y, WithAlpha(light, (1 - v) * (1 - v) * flicker * fade * 0.35f));
    }
}

// A drifting row of soft cloud puffs along the middle of the frame, lit a
// little from below, fading out at both ends.
void PaintCloudStrip(const SpriteRequest& request, int32_t frame, Canvas& canvas, const EnvironmentPalette& env) {
  const float w = float(canvas.Width()), h = float(canvas.Height());
  Random random(uint32_t(request.number) * 13u + uint32_t(frame) * 101u);
  const Colour body = Mix(env.horizon, env.skyTop, 0.45f), under = Mix(env.horizon, env.accent, 0.25f);
  for (float x = w * 0.08f; x < w * 0.92f; x += random.Range(h * 0.4f, h * 0.9f)) {
    const float rx = random.Range(h * 0.5f, h * 1.1f), ry = random.Range(h * 0.18f, h * 0.32f);
    const float fade = EndFade(x, w);
    const Point centre{x, h * 0.5f + random.Range(-0.08f, 0.08f) * h};
    canvas.FillEllipse(centre, rx, ry,
                       Linear(WithAlpha(body, 0.75f * fade), WithAlpha(under, 0.8f * fade), {0, centre.y - ry},
                              {0, centre.y + ry}));
  }
}

// A city on its land: blocks of towers with lit windows along the bottom of
// the frame; or (`haze`) the warm haze behind it.
void PaintSkyline(const SpriteRequest& request, Canvas& canvas, const EnvironmentPalette& env) {
  const float w = float(canvas.Width()), h = float(canvas.Height());
  if (request.Text("layer") == "haze") {
    for (int32_t y = int32_t(h * 0.3f); y < canvas.Height(); ++y)
      for (int32_t x = 0; x < canvas.Width(); ++x) {
        const float v = (float(y) - h * 0.3f) / (h * 0.7f);
        canvas.Put(x, y, WithAlpha(env.horizon, 0.6f * v * EndFade(float(x) + 0.5f, w)));
      }
    return;
  }
  // Far off: small towers on a low land mass that thins out at both ends.
  Random random(uint32_t(request.number));
  const Colour body = Mix(Scale(env.ground, 0.6f), env.skyTop, 0.3f);
  canvas.FillEllipse({w / 2, h * 0.86f}, w * 0.48f, h * 0.12f, Solid(body));
  for (float x = w * 0.2f; x < w * 0.8f;) {
    const float towerW = random.Range(6, 16);
    const float towerH = h * random.Range(0.08f, 0.3f) * (1 - 1.6f * std::abs(x / w - 0.5f));
    const float top = h * 0.8f - towerH;
    canvas.FillRect(x, top, towerW, towerH + 4, Solid(Mix(body, env.skyTop, random.Range(0.0f, 0.25f))));
    for (float wy = top + 3; wy < h * 0.78f; wy += 5)
      for (float wx = x + 2; wx + 2 < x + towerW; wx += 4)
        if (random.Unit() < 0.3f) canvas.FillRect(wx, wy, 1, 2, Solid(WithAlpha(env.accent, 0.85f)));
    x += towerW + random.Range(0, 6);
  }
}

// A tall mast standing on the frame's bottom centre: a tower that narrows
// to a spire (frame 0) with its crown as frame 1 when it has two; or
// (`lift`) a cable into the sky with a climber whose height runs with the
// frame number.
void PaintMast(const SpriteRequest& request, int32_t frame, Canvas& canvas, const EnvironmentPalette& env) {
  const float w = float(canvas.Width()), h = float(canvas.Height()), cx = w / 2;
  const Colour steel = Mix(Hex(0xB8C2CC), env.ground, 0.3f);
  if (request.Text("layer") == "lift") {
    canvas.FillPolygon({{cx - w * 0.3f, h}, {cx + w * 0.3f, h}, {cx + 3, h * 0.8f}, {cx - 3, h * 0.8f}}, Solid(steel));
    canvas.StrokeLine({cx, 0}, {cx, h * 0.8f}, 2, Solid(WithAlpha(steel, 0.8f)));
    const float climb = h * 0.78f * (1 - FramePhase(request, frame));
    canvas.FillRoundRect(cx - 6, climb - 10, 12, 20, 3, Solid(Hex(0xE8F0F2)));
    canvas.Glow({cx, climb}, 10, WithAlpha(env.accent, 0.6f));
    return;
  }
  // A dark silhouette with a lit edge, as it stands against the evening sky.
  const Colour dark = Mix(steel, env.skyTop, 0.6f);
  if (request.frames > 1 && frame == 1) {  // the crown
    canvas.FillPolygon({{cx - w * 0.1f, h * 0.3f}, {cx + w * 0.1f, h * 0.3f}, {cx, h * 0.02f}}, Solid(dark));
    canvas.Glow({cx, h * 0.04f}, w * 0.12f, WithAlpha(env.accent, 0.8f));
    return;
  }
  canvas.FillPolygon({{cx - w * 0.22f, h}, {cx + w * 0.22f, h}, {cx + w * 0.05f, h * 0.28f}, {cx - w * 0.05f, h * 0.28f}},
                     Linear(dark, Mix(dark, env.accent, 0.35f), {cx - w * 0.22f, 0}, {cx + w * 0.22f, 0}));
  for (float y = h * 0.35f; y < h; y += h * 0.12f) canvas.Glow({cx, y}, 3, WithAlpha(env.accent, 0.7f));
}

}  // namespace

void PaintBackdrop(const SpriteRequest& request, int32_t frame, Canvas& canvas) {
  const std::string envName = request.Text("env");
  const EnvironmentPalette& env = envName.empty() ? EnvironmentFor(uint32_t(request.number)) : Environment(envName);
  const std::string kind = request.Text("kind", "ridge");
  if (kind == "tile") {
    PaintTile(request, canvas, env);
  } else if (kind == "ground") {
    PaintGround(request, canvas, env);
  } else if (kind == "stars") {
    PaintStars(request, canvas, env);
  } else if (kind == "planet") {
    PaintPlanet(request, canvas);
  } else if (kind == "clouds") {
    PaintCloudBank(request, frame, canvas, env);
    return;
  } else if (kind == "cloudstrip") {
    PaintCloudStrip(request, frame, canvas, env);
    return;
  } else if (kind == "glowstrip") {
    PaintGlowStrip(request, frame, canvas, env);
    return;
  } else if (kind == "skyline") {
    PaintSkyline(request, canvas, env);
  } else if (kind == "mast") {
    PaintMast(request, frame, canvas, env);
    return;
  } else if (kind == "sky") {
    const float h = float(canvas.Height());
    canvas.FillRect(0, 0, float(canvas.Width()), h, Linear(env.skyTop, env.horizon, {0, 0}, {0, h}));
  } else {
    PaintRidge(request, canvas, env);
  }
  // Later frames of an animated backdrop dim a little: a slow flicker.
  if (request.frames > 1 && frame % 2 == 1) canvas.ShadeVertical(0, float(canvas.Height()), -0.1f);
}

void PaintFill(const SpriteRequest& request, int32_t, Canvas& canvas) {
  const uint32_t rgb = uint32_t(std::strtoul(request.Text("colour", "FFFFFF").c_str(), nullptr, 16));
  canvas.FillRect(0, 0, float(canvas.Width()), float(canvas.Height()), Solid(Hex(rgb)));
}

float OverworldLand(float u, float v) {
  const float edge = std::min(std::min(u, v), std::min(1 - u, 1 - v));
  // Land fades out towards the edges: the map is an island world in an
  // ocean, and its outermost pixels are always water.
  return FractalNoise(u * 7, v * 7, 794, 5) - 0.3f * (1 - SmoothStep(0.0f, 0.12f, edge));
}

datawriter::ImageDescription WriteMask(const SpriteRequest& request, int32_t) {
  datawriter::ImageDescription image;
  image.width = request.width;
  image.height = request.height;
  image.pixels.assign(size_t(image.width) * image.height, 0);
  const std::string kind = request.Text("kind", "land");
  const float w = float(image.width), h = float(image.height);
  for (int32_t y = 0; y < image.height; ++y)
    for (int32_t x = 0; x < image.width; ++x) {
      const float u = (float(x) + 0.5f) / w, v = (float(y) + 0.5f) / h;
      bool marked;
      if (kind == "minimap")  // opaque outside the round map, clear inside
        marked = std::hypot(u - 0.5f, v - 0.5f) > 0.48f;
      else if (kind == "water")
        marked = OverworldLand(u, v) <= 0.5f;
      else  // the outermost pixels stay clear, so the mask fits its texture page
        marked = x > 0 && y > 0 && x + 1 < image.width && y + 1 < image.height && OverworldLand(u, v) > 0.5f;
      if (marked) image.pixels[size_t(y) * image.width + x] = 0xFFFFFFFFu;
    }
  return image;
}

// Colour-grading tables for the screen pass that maps every pixel through
// them. Layout (the table shader reads the same): 16 slices of 16 x 16 side
// by side, 256 x 16 pixels; the slice is the input's blue (0..15), x within
// the slice its red, y its green, each step 1/15. A grade multiplies by a
// tint, lifts the shadows and scales the saturation.
datawriter::ImageDescription WriteLut(const SpriteRequest& request, int32_t) {
  struct Grade {
    const char* name;
    float tint[3], lift[3], saturation;
  };
  static const Grade kGrades[] = {
      {"neutral", {1, 1, 1}, {0, 0, 0}, 1.0f},
      {"nightcity", {0.8f, 0.9f, 1.15f}, {0.02f, 0.03f, 0.08f}, 0.85f},
      {"desert", {1.1f, 1.0f, 0.82f}, {0.04f, 0.02f, 0.0f}, 0.9f},
      {"orbit", {0.9f, 1.0f, 1.2f}, {0.0f, 0.01f, 0.04f}, 1.15f},
      {"sunset", {1.15f, 0.92f, 0.85f}, {0.06f, 0.02f, 0.04f}, 1.1f},
      {"sunset_arcade2", {1.1f, 0.85f, 1.0f}, {0.06f, 0.0f, 0.06f}, 1.15f},
      {"warm", {1.08f, 1.0f, 0.9f}, {0.03f, 0.015f, 0.0f}, 1.0f},
      {"outskirts", {0.95f, 1.05f, 0.95f}, {0.0f, 0.03f, 0.02f}, 0.9f},
  };
  const std::string name = request.Text("grade", "neutral");
  const Grade* grade = &kGrades[0];
  for (const Grade& g : kGrades)
    if (name == g.name) grade = &g;
  datawriter::ImageDescription image;
  image.width = 256;
  image.height = 16;
  image.pixels.resize(256 * 16);
  for (int32_t y = 0; y < 16; ++y)
    for (int32_t x = 0; x < 256; ++x) {
      float c[3] = {float(x % 16) / 15.0f, float(y) / 15.0f, float(x / 16) / 15.0f};
      const float grey = 0.3f * c[0] + 0.59f * c[1] + 0.11f * c[2];
      for (int k = 0; k < 3; ++k) {
        const float saturated = grey + (c[k] - grey) * grade->saturation;
        c[k] = grade->lift[k] + saturated * grade->tint[k] * (1 - grade->lift[k]);
      }
      image.pixels[size_t(y) * 256 + x] = Pack(Colour{c[0], c[1], c[2], 1.0f});
    }
  return image;
}

datawriter::ImageDescription WriteMap(const SpriteRequest& request, int32_t) {
  datawriter::ImageDescription image;
  image.width = request.width;
  image.height = request.height;
  image.pixels.assign(size_t(image.width) * image.height, 0);
  const float w = float(image.width), h = float(image.height);
  const Colour deep = Hex(0x123C66), shallow = Hex(0x2F7FB5), sand = Hex(0xE3D3A1), grass = Hex(0x5C8F3A),
               rock = Hex(0x8C8577);
  // One clear pixel all round, so the picture fits its texture page.
  for (int32_t y = 1; y + 1 < image.height; ++y)
    for (int32_t x = 1; x + 1 < image.width; ++x) {
      const float land = OverworldLand((float(x) + 0.5f) / w, (float(y) + 0.5f) / h);
      Colour c;
      if (land <= 0.5f)
        c = Mix(deep, shallow, SmoothStep(0.3f, 0.5f, land));
      else if (land < 0.52f)
        c = sand;
      else
        c = Mix(grass, rock, SmoothStep(0.6f, 0.75f, land));
      image.pixels[size_t(y) * image.width + x] = Pack(c);
    }
  return image;
}

}  // namespace art

#include "runtime/Particle/ParticleDraw.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "runtime/Graphics/DrawPrimitives.h"
#include "runtime/Graphics_API/GPUState.h"
#include "runtime/Graphics_API/TexturePage.h"
#include "runtime/Graphics_API/VertexBatch.h"
#include "runtime/Particle/Particle.h"
#include "runtime/Sprite/Sprite.h"

namespace {

constexpr float kPi = 3.1415927f;
constexpr float kHalf = kParticleShapeSize / 2.0f;

int32_t shapePages[kParticleShapeCount] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};

constexpr const char* kShapeNames[kParticleShapeCount] = {
    "pt_shape_pixel", "pt_shape_disk",  "pt_shape_square", "pt_shape_line",      "pt_shape_star",
    "pt_shape_circle", "pt_shape_ring", "pt_shape_sphere", "pt_shape_flare",     "pt_shape_spark",
    "pt_shape_explosion", "pt_shape_cloud", "pt_shape_smoke", "pt_shape_snow"};

// The game's own image for a shape (an embedded image whose name holds the
// shape's name), looked up once per system drawn: the data file may change
// between frames, never within one system's drawing.
struct EmbeddedShapes {
  const TexturePageEntry* entry[kParticleShapeCount] = {};
  bool looked[kParticleShapeCount] = {};
  const TexturePageEntry* For(int32_t shape) {
    if (!looked[shape]) {
      looked[shape] = true;
      const EmbeddedTexture* found = EmbeddedTexture_Find(kShapeNames[shape], true);
      entry[shape] = found != nullptr ? found->entry : nullptr;
    }
    return entry[shape];
  }
};

float Smooth(float edge0, float edge1, float x) {
  const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

// Value noise on a grid of `cell` pixels, the same for every run.
float Noise(float x, float y, float cell, uint32_t seed) {
  auto hash = [seed](int32_t ix, int32_t iy) {
    uint32_t h = uint32_t(ix) * 374761393u + uint32_t(iy) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return float((h ^ (h >> 16)) & 0xFFFF) / 65535.0f;
  };
  const float gx = x / cell, gy = y / cell;
  const int32_t ix = int32_t(std::floor(gx)), iy = int32_t(std::floor(gy));
  const float fx = Smooth(0, 1, gx - float(ix)), fy = Smooth(0, 1, gy - float(iy));
  const float top = hash(ix, iy) * (1 - fx) + hash(ix + 1, iy) * fx;
  const float bottom = hash(ix, iy + 1) * (1 - fx) + hash(ix + 1, iy + 1) * fx;
  return top * (1 - fy) + bottom * fy;
}

float Turbulence(float x, float y, uint32_t seed) {
  return 0.5f * Noise(x, y, 16, seed) + 0.3f * Noise(x, y, 8, seed + 1) + 0.2f * Noise(x, y, 4, seed + 2);
}

// Star: the distance to the edge of a five-pointed star at this angle.
float StarRadius(float angle, float outer, float inner) {
  const float sector = 2.0f * kPi / 5.0f;
  float a = std::fmod(angle + kPi / 2.0f + 4.0f * kPi, sector) / sector;  // 0..1 across one point
  a = std::fabs(a - 0.5f) * 2.0f;                                         // 1 at the tips, 0 between
  return inner + (outer - inner) * a * a;
}

// The opacity of shape `shape` at offset (dx, dy) from the image centre.
float ShapeAlpha(int32_t shape, float dx, float dy) {
  const float r = std::sqrt(dx * dx + dy * dy);
  const float angle = std::atan2(dy, dx);
  switch (shape) {
    case 0: return 1.0f - Smooth(1.0f, 2.5f, r);
    case 1: return 1.0f - Smooth(25.0f, 29.0f, r);
    case 2: return (std::fabs(dx) <= 28.5f && std::fabs(dy) <= 28.5f) ? 1.0f : 0.0f;
    case 3: return (1.0f - Smooth(24.0f, 28.0f, std::fabs(dx))) * (1.0f - Smooth(3.0f, 5.0f, std::fabs(dy)));
    case 4: {
      const float edge = StarRadius(angle, 25.5f, 10.0f);
      return (1.0f - Smooth(edge - 1.5f, edge + 0.5f, r)) * (1.0f - 0.4f * r / 25.5f);
    }
    case 5: return 1.0f - Smooth(1.0f, 2.5f, std::fabs(r - 24.0f));
    case 6: return r < 24.0f ? Smooth(9.0f, 24.0f, r) : 1.0f - Smooth(24.0f, 28.0f, r);
    case 7: return 0.98f * (1.0f - Smooth(0.0f, 30.0f, r));
    case 8: return std::max(1.0f - Smooth(2.0f, 4.5f, r), 0.35f * std::exp(-r / 9.0f));
    case 9: {
      const float rays = std::pow(std::fabs(std::cos(angle * 4.0f + Noise(angle * 8, 0, 3, 9) * 2.0f)), 24.0f);
      return std::max(1.0f - Smooth(2.0f, 5.0f, r), rays * (1.0f - Smooth(4.0f, 30.0f, r)));
    }
    case 10: return (1.0f - Smooth(18.0f, 30.0f, r + 8.0f * Turbulence(dx, dy, 10))) * (0.6f + 0.4f * Turbulence(dx, dy, 11));
    case 11: return 0.45f * Turbulence(dx + 40, dy + 40, 12) * (1.0f - Smooth(20.0f, 32.0f, r));
    case 12: return (1.0f - Smooth(4.0f, 30.0f, r + 6.0f * Turbulence(dx, dy, 13))) * (0.7f + 0.3f * Turbulence(dx, dy, 14));
    case 13: {
      const float arm = std::fabs(std::sin(3.0f * angle));  // six arms
      const float armAlpha = (1.0f - Smooth(1.0f, 2.5f, r * arm)) * (1.0f - Smooth(22.0f, 25.0f, r));
      return std::max(1.0f - Smooth(11.0f, 12.5f, r), armAlpha);
    }
    default: return 0.0f;
  }
}

// Draws one quad of a built-in shape into the batch.
void DrawShapeQuad(int32_t page, float x, float y, float xScale, float yScale, float angle, uint32_t colour,
                   float alpha) {
  Texture* texture = TexturePage_GetTexture(page);
  if (texture == nullptr) return;
  auto* v = static_cast<BatchVertex24*>(Batch_Alloc(ePrim_TriangleList, texture, 24, 6));
  if (v == nullptr) return;
  const float cx = std::trunc(x), cy = std::trunc(y);
  const float hx = kHalf * xScale, hy = kHalf * yScale;
  float corners[4][2] = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
  const bool turned = std::fabs(angle) >= 0.0001f;
  const float c = std::cos(angle * kPi / 180.0f), s = std::sin(angle * kPi / 180.0f);
  for (auto& corner : corners) {
    const float dx = corner[0], dy = corner[1];
    corner[0] = turned ? cx + c * dx + s * dy : cx + dx;
    corner[1] = turned ? cy - s * dx + c * dy : cy + dy;
  }
  const uint32_t packed = (uint32_t(std::clamp(int32_t(alpha * 255.0f), 0, 255)) << 24) | (colour & 0xFFFFFFu);
  static constexpr int32_t kOrder[6] = {0, 1, 2, 2, 3, 0};
  static constexpr float kU[4] = {0, 1, 1, 0}, kV[4] = {0, 0, 1, 1};
  const float z = Draw_GetDepth();
  for (int32_t i = 0; i < 6; ++i) {
    const int32_t k = kOrder[i];
    v[i] = BatchVertex24{kU[k], kV[k], packed, corners[k][0], corners[k][1], z};
  }
}

float Fold(int32_t phase, int32_t period) {
  float p = float(phase % period) * 0.25f;
  if (p > 2.0f) p = 4.0f - p;
  return p - 1.0f;
}

// False when the drawing of the system must end at this particle.
bool DrawParticle(const CParticle& p, const CParticleType& type, float ox, float oy, EmbeddedShapes& embedded) {
  CSprite* sprite = type.sprite >= 0 ? Sprite_FromIndex(type.sprite) : nullptr;
  int32_t page = -1;
  const TexturePageEntry* image = nullptr;
  float frame = 0.0f;
  if (sprite != nullptr) {
    if (sprite->number <= 0) return false;
    frame = float(p.frameOffset);
    if (type.animate) {
      frame += type.stretch ? float(int64_t(p.age) * sprite->number / std::max(p.life, 1)) : float(p.age);
    }
  } else {
    if (type.shape < 0 || type.shape >= kParticleShapeCount) return false;
    image = embedded.For(type.shape);
    if (image == nullptr) {
      page = shapePages[type.shape];
      if (page < 0 || TexturePage_GetTexture(page) == nullptr) {
        Particle_CreateShapeTextures();
        page = shapePages[type.shape];
      }
      if (page < 0) return true;
    }
  }
  float angle = p.angle + (type.angleRelative ? p.direction : 0.0f);
  angle += type.angleWiggle * Fold(p.age + 2 * p.wiggleSeed, 16);
  const float size = p.size + type.sizeWiggle * Fold(p.age + p.wiggleSeed, 16);
  const float xScale = type.xScale * size, yScale = type.yScale * size;
  if (sprite != nullptr) sprite->DrawExt(frame, p.x + ox, p.y + oy, xScale, yScale, angle, p.colour, p.alpha);
  else if (image != nullptr)
    TPE_DrawExt(const_cast<TexturePageEntry*>(image), 32, 32, p.x + ox, p.y + oy, xScale, yScale,
                angle * 0.017453292f, p.colour, p.alpha);
  else DrawShapeQuad(page, p.x + ox, p.y + oy, xScale, yScale, angle, p.colour, p.alpha);
  return true;
}

}  // namespace

std::vector<uint8_t> Particle_ShapePixels(int32_t shape) {
  if (shape < 0 || shape >= kParticleShapeCount) return {};
  std::vector<uint8_t> pixels(size_t(kParticleShapeSize) * kParticleShapeSize * 4, 255);
  for (int32_t y = 0; y < kParticleShapeSize; ++y) {
    for (int32_t x = 0; x < kParticleShapeSize; ++x) {
      const float a = std::clamp(ShapeAlpha(shape, float(x) + 0.5f - kHalf, float(y) + 0.5f - kHalf), 0.0f, 1.0f);
      pixels[(size_t(y) * kParticleShapeSize + size_t(x)) * 4 + 3] = uint8_t(a * 255.0f + 0.5f);
    }
  }
  return pixels;
}

void Particle_CreateShapeTextures() {
  for (int32_t shape = 0; shape < kParticleShapeCount; ++shape) {
    if (shapePages[shape] >= 0 && TexturePage_GetTexture(shapePages[shape]) != nullptr) continue;
    const std::vector<uint8_t> pixels = Particle_ShapePixels(shape);
    shapePages[shape] = TexturePage_CreateFromPixels(kParticleShapeSize, kParticleShapeSize, pixels.data(), pixels.size());
  }
}

void Particle_FreeShapeTextures() {
  for (int32_t& page : shapePages) page = -1;
}

void ParticleSystem_Draw(int32_t s) {
  CParticleSystem* system = ParticleSystem_Get(s);
  if (system == nullptr) return;
  bool additive = false;
  EmbeddedShapes embedded;
  const int32_t count = system->count;
  for (int32_t n = 0; n < count; ++n) {
    const CParticle& p = system->particles[size_t(system->oldToNew ? n : count - 1 - n)];
    if (p.life <= 0) break;
    const CParticleType* type = ParticleType_Get(p.type);
    if (type == nullptr) continue;
    if (type->additive != additive) {
      additive = type->additive;
      GPUState_SetBlendMode(additive ? 1 : 0);
    }
    if (!DrawParticle(p, *type, system->x, system->y, embedded)) break;
  }
  GPUState_SetBlendMode(0);
}

void ParticleSystem_DrawIfAutomatic(int32_t s) {
  CParticleSystem* system = ParticleSystem_Get(s);
  if (system != nullptr && system->automaticDraw) ParticleSystem_Draw(s);
}

void ParticleSystems_DrawAtDepth(float depth) {
  for (int32_t s = 0; s < ParticleSystems_TableSize(); ++s) {
    CParticleSystem* system = ParticleSystem_Get(s);
    if (system != nullptr && system->automaticDraw && std::fabs(system->depth - depth) < 0.01f) ParticleSystem_Draw(s);
  }
}

float ParticleSystems_NextDepthBelow(float depth) {
  float best = kParticleNoDepth;
  for (int32_t s = 0; s < ParticleSystems_TableSize(); ++s) {
    CParticleSystem* system = ParticleSystem_Get(s);
    if (system != nullptr && system->automaticDraw && system->depth < depth) best = std::max(best, system->depth);
  }
  return best;
}

float ParticleSystems_MaxDepth() { return ParticleSystems_NextDepthBelow(std::numeric_limits<float>::infinity()); }

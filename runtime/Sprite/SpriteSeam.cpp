#include "runtime/Sprite/SpriteSeam.h"

#include <cmath>

#include "runtime/Platform/MemoryManager.h"

namespace {

CSprite** spriteTable = nullptr;
int32_t spriteTableLength = 0;
CSkeletonInstance* (*skeletonFactory)(CSprite*) = nullptr;

}  // namespace

// Without mask data every pixel of the collision box counts as set: the box
// tests that run before these already decided.
bool CSprite::PreciseCollidePoint(const SpritePose&, int32_t, int32_t) { return true; }
bool CSprite::PreciseCollideRectangle(const SpritePose&, int32_t, int32_t, int32_t, int32_t) { return true; }
bool CSprite::PreciseCollideLine(const SpritePose&, int32_t, int32_t, int32_t, int32_t) { return true; }
bool CSprite::PreciseCollideEllipse(const SpritePose&, int32_t, int32_t, int32_t, int32_t) { return true; }
bool CSprite::PreciseCollideSprite(const SpritePose&, CSprite*, const SpritePose&) { return true; }

namespace {
TexturePageEntry* FrameEntry(const CSprite& sprite, float frame) {
  if (sprite.frameEntries.empty()) return nullptr;
  const int64_t count = int64_t(sprite.frameEntries.size());
  int64_t index = int64_t(std::floor(frame)) % count;
  if (index < 0) index += count;
  return sprite.frameEntries[size_t(index)];
}
constexpr float kDegreesToRadians = 0.017453292f;
}  // namespace

intptr_t CSprite::GetFrameTexture(int32_t frame) const {
  TexturePageEntry* entry = FrameEntry(*this, float(frame));
  return entry ? reinterpret_cast<intptr_t>(entry) : -1;
}

void CSprite::GetFrameOpaqueExtent(int32_t, int32_t* left, int32_t* right) const {
  *left = 0;
  *right = width;
}

void CSprite::DrawExt(float frame, float x, float y, float xScale, float yScale, float angle, uint32_t colour,
                      float alpha) const {
  TPE_DrawExt(FrameEntry(*this, frame), float(xOrigin), float(yOrigin), x, y, xScale, yScale,
              angle * kDegreesToRadians, colour, alpha);
}

void CSprite::DrawGeneral(float frame, float left, float top, float partWidth, float partHeight, float x, float y,
                          float xScale, float yScale, float angle, uint32_t c1, uint32_t c2, uint32_t c3, uint32_t c4,
                          float alpha) const {
  TPE_DrawGeneral(FrameEntry(*this, frame), left, top, partWidth, partHeight, x, y, xScale, yScale,
                  angle * kDegreesToRadians, c1, c2, c3, c4, alpha);
}

CSprite* Sprite_FromIndex(int32_t index) {
  if (index < 0 || index >= spriteTableLength) return nullptr;
  return spriteTable[index];
}

CSkeletonInstance* CreateSkeletonInstance(CSprite* sprite) {
  return skeletonFactory != nullptr && sprite != nullptr ? skeletonFactory(sprite) : nullptr;
}

void AddSprite(int32_t index, CSprite* sprite) {
  if (index < 0) return;
  if (index >= spriteTableLength) {
    const int32_t length = index + 1;
    spriteTable = static_cast<CSprite**>(MEM_REALLOC(spriteTable, uint32_t(length) * sizeof(CSprite*)));
    for (int32_t i = spriteTableLength; i < length; ++i) spriteTable[i] = nullptr;
    spriteTableLength = length;
  }
  spriteTable[index] = sprite;
}

void ClearSprites() {
  MEM_FREE(spriteTable);
  spriteTable = nullptr;
  spriteTableLength = 0;
}

void SetSkeletonFactoryForTesting(CSkeletonInstance* (*factory)(CSprite*)) { skeletonFactory = factory; }

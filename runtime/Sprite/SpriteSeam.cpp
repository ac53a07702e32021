#include "runtime/Sprite/SpriteSeam.h"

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

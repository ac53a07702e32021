#include "runtime/Sprite/SkeletonSeam.h"

namespace {
CSkeletonInstance* (*skeletonFactory)(CSprite*) = nullptr;
}

CSkeletonInstance* CreateSkeletonInstance(CSprite* sprite) {
  return skeletonFactory != nullptr && sprite != nullptr ? skeletonFactory(sprite) : nullptr;
}

void SetSkeletonFactoryForTesting(CSkeletonInstance* (*factory)(CSprite*)) { skeletonFactory = factory; }

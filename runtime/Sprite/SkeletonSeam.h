// Skeleton animation state of instances, as the instance code reads it.
//
// SEAM: skeleton-animated sprites are not built yet. No skeleton instance
// is ever made unless a test installs a maker.
#pragma once

#include <cstdint>

#include "runtime/Sprite/Sprite.h"

struct InstanceBBox;

// The skeleton animation state of an instance.
class CSkeletonInstance {
 public:
  virtual ~CSkeletonInstance() = default;
  virtual CSkeletonInstance* Clone() const = 0;
  virtual float Frame() const = 0;
  virtual void SetFrame(float frame) = 0;
  // The animation frame count of the sprite's current track.
  virtual int32_t TrackDurationFrames() const = 0;
  // Bounds of the posed skeleton, rounded to integers; false when it has none.
  virtual bool ComputeBoundingBox(InstanceBBox& box, int32_t frame, float x, float y, float xScale, float yScale,
                                  float angle) = 0;
  virtual bool CollidePoint(float px, float py) = 0;
  virtual bool CollideRectangle(float x1, float y1, float x2, float y2) = 0;
  virtual bool CollideLine(float x1, float y1, float x2, float y2) = 0;
  virtual bool CollideEllipse(float x1, float y1, float x2, float y2) = 0;
  virtual bool CollideSkeleton(CSkeletonInstance* other) = 0;
  virtual bool CollideMask(CSprite* sprite, const SpritePose& pose) = 0;
};

// A new skeleton state for a skeleton sprite; null while skeletons are absent.
CSkeletonInstance* CreateSkeletonInstance(CSprite* sprite);
// Test hook: the maker CreateSkeletonInstance calls (null restores none).
void SetSkeletonFactoryForTesting(CSkeletonInstance* (*factory)(CSprite* sprite));

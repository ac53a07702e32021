// Sprites and skeleton animation state, as instances and their collision
// tests read them.
//
// Stand-in until the sprite module arrives: a CSprite holds the fields the
// instance code reads; its mask tests treat every pixel of the collision box
// as set, and no skeleton instance is ever made. The sprite table is filled
// by whoever loads sprites (tests do it through AddSprite). Mask tests and
// skeletons are virtual so that tests can put their own behind them.
#pragma once

#include <cstdint>
#include <vector>

#include "runtime/Graphics_API/TexturePageSeam.h"

struct InstanceBBox;

constexpr int32_t SPRITE_TYPE_SKELETON = 2;

// What a mask test receives about the instance it poses the sprite for.
struct SpritePose {
  int32_t frame;
  const InstanceBBox* box;
  float x, y;  // integer positions unless a test asks for float ones
  float xScale, yScale, angle;
};

class CSprite {
 public:
  virtual ~CSprite() = default;

  // True when a set mask pixel of the posed frame meets the shape.
  virtual bool PreciseCollidePoint(const SpritePose& pose, int32_t px, int32_t py);
  virtual bool PreciseCollideRectangle(const SpritePose& pose, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
  virtual bool PreciseCollideLine(const SpritePose& pose, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
  virtual bool PreciseCollideEllipse(const SpritePose& pose, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
  virtual bool PreciseCollideSprite(const SpritePose& pose, CSprite* other, const SpritePose& otherPose);

  // The texture reference of a frame (index wrapped): its entry's address,
  // or -1 when it has none.
  intptr_t GetFrameTexture(int32_t frame) const;
  // The opaque horizontal extent of a frame: its first opaque column and
  // one past its last (sprite fonts measure glyphs with it). Without frame
  // pixels here: the whole width.
  virtual void GetFrameOpaqueExtent(int32_t frame, int32_t* left, int32_t* right) const;
  // Draws frame floor(frame) modulo the frame count about the origin
  // (angle in degrees).
  void DrawExt(float frame, float x, float y, float xScale, float yScale, float angle, uint32_t colour,
               float alpha) const;
  // A part of a frame with four corner colours.
  void DrawGeneral(float frame, float left, float top, float partWidth, float partHeight, float x, float y,
                   float xScale, float yScale, float angle, uint32_t c1, uint32_t c2, uint32_t c3, uint32_t c4,
                   float alpha) const;

  std::vector<TexturePageEntry*> frameEntries;  // one per frame of a bitmap sprite
  int32_t width = 0;
  int32_t height = 0;
  int32_t xOrigin = 0;
  int32_t yOrigin = 0;
  int32_t frameCount = 1;
  int32_t type = 0;  // SPRITE_TYPE_SKELETON for a skeleton sprite
  int32_t bboxLeft = 0, bboxTop = 0, bboxRight = 0, bboxBottom = 0;
  bool precise = false;      // collision by mask pixels
  bool rotatedRect = false;  // the collision shape turns with the instance
};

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

// The sprite of that index, or null when out of range or empty.
CSprite* Sprite_FromIndex(int32_t index);
// A new skeleton state for a skeleton sprite; null while skeletons are absent.
CSkeletonInstance* CreateSkeletonInstance(CSprite* sprite);

// Enters the sprite at the index (the table does not own it); null empties
// the slot.
void AddSprite(int32_t index, CSprite* sprite);
void ClearSprites();
// Test hook: the maker CreateSkeletonInstance calls (null restores none).
void SetSkeletonFactoryForTesting(CSkeletonInstance* (*factory)(CSprite* sprite));

// Per-pixel mask tests: after the callers compared bounding boxes, these
// answer whether a solid mask pixel lies in the overlap.
#include <algorithm>
#include <cmath>

#include "runtime/Debug/ProfilerSeam.h"
#include "runtime/Object/Instance.h"
#include "runtime/Sprite/Sprite.h"

namespace {

constexpr float kNoAngle = 0.0001f;

struct Rotation {
  float s, c;
};

Rotation RotationOf(float angle) {
  const float r = angle * -3.1415927f / 180.0f;
  return {float(std::sin(double(r))), float(std::cos(double(r)))};
}

// The frame of the mask, with its size, for one pose.
struct MaskView {
  const uint8_t* bytes;
  int32_t width, height;
  bool Solid(int32_t col, int32_t row) const {
    return col >= 0 && row >= 0 && col < width && row < height && bytes[size_t(row) * width + col] == 1;
  }
};

// A room pixel offset (dx, dy) from the pixel centre of the position, into
// the frame: rotated and scaled, then floored.
bool HitRotated(const MaskView& mask, const SpritePose& pose, const Rotation& rot, float dx, float dy, int32_t ox,
                int32_t oy) {
  float lx, ly;
  if (std::fabs(pose.angle) < kNoAngle) {
    lx = dx / pose.xScale;
    ly = dy / pose.yScale;
  } else {
    lx = (dy * rot.s + dx * rot.c) / pose.xScale;
    ly = (dy * rot.c - dx * rot.s) / pose.yScale;
  }
  return mask.Solid(int32_t(std::floor(lx + float(ox))), int32_t(std::floor(ly + float(oy))));
}

bool Unscaled(const SpritePose& pose) {
  return pose.xScale == 1.0f && pose.yScale == 1.0f && std::fabs(pose.angle) < kNoAngle;
}

}  // namespace

bool CSprite::CollidePoint(const SpritePose& pose, int32_t px, int32_t py) {
  ExpandMasks();
  if (number <= 0) return false;
  if (!masks_built) return true;
  const MaskView mask{MaskFor(pose.frame), width, height};
  const float m = pose.x - 0.5f, o = pose.y - 0.5f;
  return HitRotated(mask, pose, RotationOf(pose.angle), float(px) - m, float(py) - o, xoffset, yoffset);
}

bool CSprite::CollideRectangle(const SpritePose& pose, SpriteRect rect) {
  ExpandMasks();
  if (number <= 0) return false;
  if (!masks_built) return true;
  const MaskView mask{MaskFor(pose.frame), width, height};
  const InstanceBBox& box = *pose.box;
  const int32_t left = std::max(box.left, rect.left), right = std::min(box.right, rect.right);
  const int32_t top = std::max(box.top, rect.top), bottom = std::min(box.bottom, rect.bottom);
  const float m = pose.x - 0.5f, o = pose.y - 0.5f;
  const bool plain = Unscaled(pose);
  const Rotation rot = RotationOf(pose.angle);
  for (int32_t i = left; i <= right; ++i) {
    for (int32_t j = top; j <= bottom; ++j) {
      if (plain) {
        // Truncation toward zero: a local -0.3 still counts as column 0.
        if (mask.Solid(int32_t(float(i) - m + float(xoffset)), int32_t(float(j) - o + float(yoffset)))) return true;
      } else if (HitRotated(mask, pose, rot, float(i) - m, float(j) - o, xoffset, yoffset)) {
        return true;
      }
    }
  }
  return false;
}

bool CSprite::CollideLine(const SpritePose& pose, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  if (x1 == x2 || y1 == y2)
    return CollideRectangle(pose, {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)});
  ExpandMasks();
  if (number <= 0) return false;
  if (!masks_built) return true;
  const MaskView mask{MaskFor(pose.frame), width, height};
  const InstanceBBox& box = *pose.box;
  const float m = pose.x - 0.5f, o = pose.y - 0.5f;
  const Rotation rot = RotationOf(pose.angle);
  if (std::abs(x2 - x1) < std::abs(y2 - y1)) {
    if (y1 > y2) {
      std::swap(x1, x2);
      std::swap(y1, y2);
    }
    const float g = float(x2 - x1) / float(y2 - y1);
    for (int32_t j = std::max(y1, box.top); j <= std::min(y2, box.bottom); ++j) {
      const float sx = float(x1) + float(j - y1) * g;
      if (HitRotated(mask, pose, rot, sx - m, float(j) - o, xoffset, yoffset)) return true;
    }
    return false;
  }
  if (x1 > x2) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  const float g = float(y2 - y1) / float(x2 - x1);
  for (int32_t i = std::max(x1, box.left); i <= std::min(x2, box.right); ++i) {
    const float sy = float(y1) + float(i - x1) * g;
    if (HitRotated(mask, pose, rot, float(i) - m, sy - o, xoffset, yoffset)) return true;
  }
  return false;
}

bool CSprite::CollideEllipse(const SpritePose& pose, SpriteRect rect) {
  ExpandMasks();
  if (number <= 0) return false;
  if (!masks_built) return true;
  const MaskView mask{MaskFor(pose.frame), width, height};
  const InstanceBBox& box = *pose.box;
  const float cx = float((rect.left + rect.right) / 2), cy = float((rect.top + rect.bottom) / 2);
  const float rx = float((rect.right - rect.left) / 2), ry = float((rect.bottom - rect.top) / 2);
  const int32_t left = std::max(box.left, rect.left), right = std::min(box.right, rect.right);
  const int32_t top = std::max(box.top, rect.top), bottom = std::min(box.bottom, rect.bottom);
  const bool plain = Unscaled(pose);
  const Rotation rot = RotationOf(pose.angle);
  const int32_t ix = int32_t(pose.x), iy = int32_t(pose.y);
  const float m = pose.x - 0.5f, o = pose.y - 0.5f;
  for (int32_t i = left; i <= right; ++i) {
    for (int32_t j = top; j <= bottom; ++j) {
      const float ex = (float(i) - cx) / rx, ey = (float(j) - cy) / ry;
      // A zero radius gives NaN or infinity: only pixels on the centre line
      // stay in (the comparison with NaN is false).
      if (ex * ex + ey * ey > 1.0f) continue;
      if (plain ? mask.Solid(i - ix + xoffset, j - iy + yoffset)
                : HitRotated(mask, pose, rot, float(i) - m, float(j) - o, xoffset, yoffset))
        return true;
    }
  }
  return false;
}

namespace {

// The local pixel of a sprite under one room pixel, for the scaled and the
// rotated sprite-against-sprite cases; false outside the frame.
bool LocalPixel(const CSprite& sprite, const SpritePose& pose, const Rotation& rot, bool rotated, int32_t i,
                int32_t j, int32_t* col, int32_t* row) {
  const float x = pose.x - (pose.xScale < 0.0f ? 1.0f : 0.0f), y = pose.y - (pose.yScale < 0.0f ? 1.0f : 0.0f);
  const float dx = float(i) - x, dy = float(j) - y;
  if (!rotated) {
    *col = int32_t(dx / pose.xScale + float(sprite.xoffset));
    *row = int32_t(dy / pose.yScale + float(sprite.yoffset));
    return true;
  }
  const float lx = (dy * rot.s + dx * rot.c) / pose.xScale + float(sprite.xoffset);
  const float ly = (dy * rot.c - dx * rot.s) / pose.yScale + float(sprite.yoffset);
  if (!(lx >= 0.0f && ly >= 0.0f && lx < float(sprite.width) && ly < float(sprite.height))) return false;
  *col = int32_t(lx);
  *row = int32_t(ly);
  return true;
}

bool SolidAt(const CSprite& sprite, const uint8_t* mask, int32_t col, int32_t row) {
  if (col < 0 || row < 0 || col >= sprite.width || row >= sprite.height) return false;
  return mask == nullptr || mask[size_t(row) * sprite.width + col] == 1;
}

}  // namespace

bool CSprite::CollideSprite(const SpritePose& a, CSprite* other, const SpritePose& b) {
  const bool profiled = ProfilerActive();
  if (profiled) Profiler_Push(PROFILE_COLLISION, 3);
  const bool hit = CollideSpritePixels(a, other, b);
  if (profiled) Profiler_Pop();
  return hit;
}

bool CSprite::CollideSpritePixels(const SpritePose& a, CSprite* other, const SpritePose& b) {
  if (other == nullptr || number <= 0 || other->number <= 0) return false;
  if (a.xScale == 0.0f || a.yScale == 0.0f || b.xScale == 0.0f || b.yScale == 0.0f) return false;
  ExpandMasks();
  other->ExpandMasks();
  const uint8_t* maskA = masks_built ? MaskFor(a.frame) : nullptr;
  const uint8_t* maskB = other->masks_built ? other->MaskFor(b.frame) : nullptr;
  const InstanceBBox& boxA = *a.box;
  const InstanceBBox& boxB = *b.box;
  const int32_t left = std::max(boxA.left, boxB.left), right = std::min(boxA.right, boxB.right);
  const int32_t top = std::max(boxA.top, boxB.top), bottom = std::min(boxA.bottom, boxB.bottom);
  const bool rotated = a.angle != 0.0f || b.angle != 0.0f;
  const bool scaled = 1.0f / a.xScale != 1.0f || 1.0f / a.yScale != 1.0f || 1.0f / b.xScale != 1.0f ||
                      1.0f / b.yScale != 1.0f;
  const Rotation rotA = RotationOf(a.angle), rotB = RotationOf(b.angle);
  const int32_t xa = int32_t(a.x), ya = int32_t(a.y), xb = int32_t(b.x), yb = int32_t(b.y);
  for (int32_t i = left; i <= right; ++i) {
    for (int32_t j = top; j <= bottom; ++j) {
      int32_t colA, rowA, colB, rowB;
      if (!scaled && !rotated) {
        colA = i - xa + xoffset, rowA = j - ya + yoffset;
      } else if (!LocalPixel(*this, a, rotA, rotated, i, j, &colA, &rowA)) {
        continue;
      }
      if (!SolidAt(*this, maskA, colA, rowA)) continue;
      if (!scaled && !rotated) {
        colB = i - xb + other->xoffset, rowB = j - yb + other->yoffset;
      } else if (!LocalPixel(*other, b, rotB, rotated, i, j, &colB, &rowB)) {
        continue;
      }
      if (SolidAt(*other, maskB, colB, rowB)) return true;
    }
  }
  return false;
}

bool CSprite::PreciseCollidePoint(const SpritePose& pose, int32_t px, int32_t py) {
  return CollidePoint(pose, px, py);
}

bool CSprite::PreciseCollideRectangle(const SpritePose& pose, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  return CollideRectangle(pose, {x1, y1, x2, y2});
}

bool CSprite::PreciseCollideLine(const SpritePose& pose, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  return CollideLine(pose, x1, y1, x2, y2);
}

bool CSprite::PreciseCollideEllipse(const SpritePose& pose, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  return CollideEllipse(pose, {x1, y1, x2, y2});
}

bool CSprite::PreciseCollideSprite(const SpritePose& pose, CSprite* other, const SpritePose& otherPose) {
  return CollideSprite(pose, other, otherPose);
}

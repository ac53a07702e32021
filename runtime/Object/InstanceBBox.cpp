// The bounding box of an instance, its collision tests against points,
// rectangles, segments, ellipses and other instances, the rotated-rectangle
// tests behind them, and the creation of its physics body.
//
// Tests go from cheap to expensive and stop at the first failure: box
// overlap, then the rotated rectangle, then mask pixels.
#include "runtime/Object/InstanceBBox.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "runtime/Debug/ProfilerSeam.h"
#include "runtime/Object/GameObject.h"
#include "runtime/Object/Instance.h"
#include "runtime/Physics/PhysicsFixture.h"
#include "runtime/Physics/PhysicsObject.h"
#include "runtime/Physics/PhysicsWorld.h"
#include "runtime/Room/CollisionTree.h"
#include "runtime/Room/Room.h"
#include "runtime/Sprite/SkeletonSeam.h"
#include "runtime/Support/Error.h"

namespace {

constexpr float kPiSingle = 3.1415927f;
constexpr int32_t kProfileInstanceTest = 1;
constexpr int32_t kProfileBoundingBox = 2;

// A profiler section that is closed on every way out.
class ProfileSection {
 public:
  explicit ProfileSection(int32_t id) : active_(ProfilerActive()) {
    if (active_) Profiler_Push(PROFILE_COLLISION, id);
  }
  ~ProfileSection() {
    if (active_) Profiler_Pop();
  }
  ProfileSection(const ProfileSection&) = delete;
  ProfileSection& operator=(const ProfileSection&) = delete;

 private:
  bool active_;
};

// Box edges round to the nearest integer, or truncate while the collision
// tree is in use without the second collision option.
int32_t RoundEdge(double value) {
  return CollisionUsesTruncation() ? int32_t(std::trunc(value)) : int32_t(std::nearbyint(value));
}

int32_t RoundToInt(float value) { return int32_t(std::nearbyint(value)); }

double RadiansOf(float degrees) { return double(degrees * kPiSingle / 180.0f); }

// The mask sprite of the instance, when it exists and has frames.
CSprite* MaskSpriteWithFrames(const CInstance& instance) {
  CSprite* sprite = Sprite_FromIndex(instance.CollisionSpriteIndex());
  return sprite != nullptr && sprite->number > 0 ? sprite : nullptr;
}

// The mask box relative to the instance's origin, scaled: l, r, t, b.
struct ScaledBox {
  double left, right, top, bottom;
};

ScaledBox ScaledBoxOf(const CInstance& instance, const CSprite& sprite) {
  const double xScale = instance.imageXScale, yScale = instance.imageYScale;
  return {xScale * (std::min(sprite.bbox_left, sprite.bbox_right) - sprite.xoffset),
          xScale * (std::max(sprite.bbox_left, sprite.bbox_right) - sprite.xoffset + 1),
          yScale * (std::min(sprite.bbox_top, sprite.bbox_bottom) - sprite.yoffset),
          yScale * (std::max(sprite.bbox_top, sprite.bbox_bottom) - sprite.yoffset + 1)};
}

// Box overlap with the box taken as [left, right + 1) x [top, bottom + 1).
bool RectangleMeetsBox(const InstanceBBox& box, float x1, float y1, float x2, float y2) {
  const float minX = std::min(x1, x2), maxX = std::max(x1, x2);
  const float minY = std::min(y1, y2), maxY = std::max(y1, y2);
  return minX < float(box.right + 1) && maxX >= float(box.left) && minY < float(box.bottom + 1) &&
         maxY >= float(box.top);
}

bool BoxesOverlap(const InstanceBBox& a, const InstanceBBox& b) {
  return b.left < a.right + 1 && b.right >= a.left && b.top < a.bottom + 1 && b.bottom >= a.top;
}

SpritePose PoseOf(const CInstance& instance, bool floatPosition) {
  SpritePose pose;
  pose.frame = int32_t(instance.imageIndex);
  pose.box = &instance.bbox;
  pose.x = floatPosition ? instance.x : float(RoundToInt(instance.x));
  pose.y = floatPosition ? instance.y : float(RoundToInt(instance.y));
  pose.xScale = instance.imageXScale;
  pose.yScale = instance.imageYScale;
  pose.angle = instance.imageAngle;
  return pose;
}

// --- Separating axes --------------------------------------------------------

struct Projection {
  double min, max;
};

Projection Project(const double* points, int count, double axisX, double axisY) {
  Projection result{points[0] * axisX + points[1] * axisY, points[0] * axisX + points[1] * axisY};
  for (int i = 1; i < count; ++i) {
    const double p = points[2 * i] * axisX + points[2 * i + 1] * axisY;
    result.min = std::min(result.min, p);
    result.max = std::max(result.max, p);
  }
  return result;
}

bool ProjectionsSeparate(const Projection& a, const Projection& b) { return a.max <= b.min || a.min >= b.max; }

bool IsZeroAxis(double axisX, double axisY) { return axisX == 0.0 && axisY == 0.0; }

// The unit normal of the edge (x0, y0) -> (x1, y1); zero for a point edge.
void EdgeNormal(double x0, double y0, double x1, double y1, double& axisX, double& axisY) {
  const double dx = x1 - x0, dy = y1 - y0;
  const double length = std::sqrt(dx * dx + dy * dy);
  if (length == 0.0) {
    axisX = axisY = 0.0;
    return;
  }
  axisX = -dy / length;
  axisY = dx / length;
}

bool BoxesSeparateOnAxes(const RotatedBox& owner, const RotatedBox& a, const RotatedBox& b) {
  const RotatedBoxAxesPair pair = RotatedBoxAxes(owner);
  for (int axis = 0; axis < 2; ++axis) {
    const double axisX = pair.axes[2 * axis], axisY = pair.axes[2 * axis + 1];
    if (IsZeroAxis(axisX, axisY)) continue;
    if (ProjectionsSeparate(Project(a.corners, 4, axisX, axisY), Project(b.corners, 4, axisX, axisY))) return true;
  }
  return false;
}

RotatedBox RectangleBox(float x1, float y1, float x2, float y2) {
  return {{x1, y1, x2, y1, x2, y2, x1, y2}};
}

}  // namespace

// ---------------------------------------------------------------------------
// Rotated-rectangle tests

RotatedBox RotatedBoxOf(const CInstance& instance) {
  RotatedBox box{};
  const double referenceX = instance.x - 0.5, referenceY = instance.y - 0.5;
  const CSprite* sprite = Sprite_FromIndex(instance.CollisionSpriteIndex());
  if (sprite == nullptr) {
    for (int i = 0; i < 4; ++i) {
      box.corners[2 * i] = referenceX;
      box.corners[2 * i + 1] = referenceY;
    }
    return box;
  }
  const ScaledBox scaled = ScaledBoxOf(instance, *sprite);
  const double theta = RadiansOf(instance.imageAngle);
  const double c = std::cos(theta), s = std::sin(theta);
  const double points[4][2] = {{scaled.left, scaled.top},
                               {scaled.right, scaled.top},
                               {scaled.right, scaled.bottom},
                               {scaled.left, scaled.bottom}};
  for (int i = 0; i < 4; ++i) {
    const double px = points[i][0], py = points[i][1];
    box.corners[2 * i] = referenceX + c * px + s * py;
    box.corners[2 * i + 1] = referenceY + c * py - s * px;
  }
  return box;
}

RotatedBoxAxesPair RotatedBoxAxes(const RotatedBox& box) {
  RotatedBoxAxesPair pair{};
  const double* c = box.corners;
  EdgeNormal(c[0], c[1], c[2], c[3], pair.axes[0], pair.axes[1]);
  EdgeNormal(c[2], c[3], c[4], c[5], pair.axes[2], pair.axes[3]);
  return pair;
}

bool SeparatingAxisTest(const RotatedBox& a, const RotatedBox& b) {
  return !BoxesSeparateOnAxes(a, a, b) && !BoxesSeparateOnAxes(b, a, b);
}

bool RotatedBoxOverlapsBox(const CInstance& instance, const CInstance& other) {
  return SeparatingAxisTest(RotatedBoxOf(instance), RotatedBoxOf(other));
}

bool RotatedBoxOverlapsRectangle(const CInstance& instance, float x1, float y1, float x2, float y2) {
  return SeparatingAxisTest(RotatedBoxOf(instance), RectangleBox(x1, y1, x2, y2));
}

bool RotatedBoxContainsPoint(const CInstance& instance, float x, float y) {
  const RotatedBox box = RotatedBoxOf(instance);
  const RotatedBoxAxesPair pair = RotatedBoxAxes(box);
  for (int axis = 0; axis < 2; ++axis) {
    const double axisX = pair.axes[2 * axis], axisY = pair.axes[2 * axis + 1];
    if (IsZeroAxis(axisX, axisY)) return false;  // a flat box contains no point
    const Projection range = Project(box.corners, 4, axisX, axisY);
    const double p = x * axisX + y * axisY;
    if (!(range.min < p && p < range.max)) return false;
  }
  return true;
}

bool RotatedBoxOverlapsLine(const CInstance& instance, float x1, float y1, float x2, float y2) {
  const RotatedBox box = RotatedBoxOf(instance);
  const RotatedBoxAxesPair pair = RotatedBoxAxes(box);
  double axes[6] = {pair.axes[0], pair.axes[1], pair.axes[2], pair.axes[3], 0.0, 0.0};
  EdgeNormal(x1, y1, x2, y2, axes[4], axes[5]);
  const double segment[4] = {x1, y1, x2, y2};
  for (int axis = 0; axis < 3; ++axis) {
    const double axisX = axes[2 * axis], axisY = axes[2 * axis + 1];
    if (IsZeroAxis(axisX, axisY)) continue;
    if (ProjectionsSeparate(Project(box.corners, 4, axisX, axisY), Project(segment, 2, axisX, axisY))) return false;
  }
  return true;
}

// The ellipse becomes a circle of radius ry by scaling x by ry / rx; only the
// box's own two axes are tested.
bool RotatedBoxOverlapsEllipse(const CInstance& instance, float x1, float y1, float x2, float y2) {
  const double rx = std::fabs(double(x2) - x1) / 2.0, ry = std::fabs(double(y2) - y1) / 2.0;
  if (rx == 0.0 || ry == 0.0) return RotatedBoxOverlapsRectangle(instance, x1, y1, x2, y2);
  const double k = std::fabs(ry / rx);
  RotatedBox box = RotatedBoxOf(instance);
  for (int i = 0; i < 4; ++i) box.corners[2 * i] *= k;
  const double centreX = (double(x1) + x2) / 2.0 * k, centreY = (double(y1) + y2) / 2.0;
  const RotatedBoxAxesPair pair = RotatedBoxAxes(box);
  for (int axis = 0; axis < 2; ++axis) {
    const double axisX = pair.axes[2 * axis], axisY = pair.axes[2 * axis + 1];
    if (IsZeroAxis(axisX, axisY)) continue;
    const double centre = centreX * axisX + centreY * axisY;
    if (ProjectionsSeparate(Project(box.corners, 4, axisX, axisY), {centre - ry, centre + ry})) return false;
  }
  return true;
}

bool PointInEllipse(const int32_t rectangle[4], double x, double y) {
  const int32_t left = rectangle[0], top = rectangle[1], right = rectangle[2], bottom = rectangle[3];
  const int32_t centreX = (left + right) / 2, radiusX = (right - left) / 2;
  const int32_t centreY = (top + bottom) / 2, radiusY = (bottom - top) / 2;
  // A zero radius flattens the ellipse to a segment: only points on its line
  // count, without dividing by zero.
  const auto term = [](double offset, int32_t radius) {
    if (radius == 0) return offset == 0.0 ? 0.0 : 2.0;
    const double ratio = offset / radius;
    return ratio * ratio;
  };
  return term(x - centreX, radiusX) + term(y - centreY, radiusY) <= 1.0;
}

// ---------------------------------------------------------------------------
// The box

void CInstance::ComputeBoundingBox(bool updateTree) {
  ProfileSection section(kProfileBoundingBox);
  const InstanceBBox oldBox = bbox;
  const CSprite* sprite = Sprite_FromIndex(CollisionSpriteIndex());
  if (sprite == nullptr) {
    bbox.left = bbox.right = int32_t(std::trunc(x));
    bbox.top = bbox.bottom = int32_t(std::trunc(y));
    instanceFlags &= ~INSTANCE_PRECISE_SHAPE;
  } else if (imageAngle != 0.0f) {
    const ScaledBox scaled = ScaledBoxOf(*this, *sprite);
    const double theta = RadiansOf(imageAngle);
    const double c = std::cos(theta), s = std::sin(theta);
    const double l = scaled.left, r = scaled.right, t = scaled.top, b = scaled.bottom;
    bbox.left = RoundEdge(x + std::min(c * l, c * r) + std::min(s * t, s * b));
    bbox.right = RoundEdge(x + std::max(c * l, c * r) + std::max(s * t, s * b)) - 1;
    bbox.top = RoundEdge(y + std::min(c * t, c * b) - std::max(s * l, s * r));
    bbox.bottom = RoundEdge(y + std::max(c * t, c * b) - std::min(s * l, s * r)) - 1;
  } else {
    const int32_t width = sprite->bbox_right - sprite->bbox_left + 1;
    const int32_t height = sprite->bbox_bottom - sprite->bbox_top + 1;
    bbox.left = RoundEdge(float(sprite->bbox_left - sprite->xoffset) * imageXScale + x);
    bbox.right = RoundEdge(float(width) * imageXScale + float(bbox.left));
    bbox.top = RoundEdge(float(sprite->bbox_top - sprite->yoffset) * imageYScale + y);
    bbox.bottom = RoundEdge(float(height) * imageYScale + float(bbox.top));
    if (bbox.left > bbox.right) std::swap(bbox.left, bbox.right);
    if (bbox.top > bbox.bottom) std::swap(bbox.top, bbox.bottom);
    bbox.right -= 1;
    bbox.bottom -= 1;
  }
  if (sprite != nullptr) {
    if (sprite->precise) instanceFlags |= INSTANCE_PRECISE_SHAPE;
    else instanceFlags &= ~INSTANCE_PRECISE_SHAPE;
  }
  instanceFlags &= ~INSTANCE_BBOX_DIRTY;
  if (updateTree) UpdateCollisionTreeEntry(this, oldBox);
}

const InstanceBBox& CInstance::BoundingBox() {
  if ((instanceFlags & INSTANCE_BBOX_DIRTY) != 0) ComputeBoundingBox(true);
  return bbox;
}

// ---------------------------------------------------------------------------
// Shape tests

namespace {

// The common start of the point, rectangle, line and ellipse tests: a
// skeleton poses and gives the box of the current frame; an out-of-date box
// is recomputed. False for a destroyed instance, which never collides.
bool PrepareShapeTest(CInstance& instance) {
  if (instance.skeletonInstance != nullptr) {
    InstanceBBox box{};
    if (instance.skeletonInstance->ComputeBoundingBox(box, int32_t(instance.imageIndex), instance.x, instance.y,
                                                      instance.imageXScale, instance.imageYScale,
                                                      instance.imageAngle)) {
      instance.bbox = box;
      instance.instanceFlags &= ~INSTANCE_BBOX_DIRTY;
      instance.instanceFlags |= INSTANCE_PRECISE_SHAPE;
    }
  }
  if ((instance.instanceFlags & INSTANCE_BBOX_DIRTY) != 0) instance.ComputeBoundingBox(true);
  return !instance.IsDestroyed();
}

bool WantsPreciseTest(const CInstance& instance, bool precise) {
  return precise && (instance.instanceFlags & INSTANCE_PRECISE_SHAPE) != 0;
}

}  // namespace

bool CInstance::CollidePoint(float px, float py, bool precise) {
  if (!PrepareShapeTest(*this)) return false;
  if (!(px >= float(bbox.left) && px < float(bbox.right + 1) && py >= float(bbox.top) &&
        py < float(bbox.bottom + 1))) {
    return false;
  }
  CSprite* sprite = MaskSpriteWithFrames(*this);
  if (sprite == nullptr) return false;
  if (sprite->rotated_bbox && !RotatedBoxContainsPoint(*this, px, py)) return false;
  if (precise && sprite->precise) {
    if (skeletonInstance != nullptr) return skeletonInstance->CollidePoint(px, py);
    return sprite->PreciseCollidePoint(PoseOf(*this, false), RoundToInt(px), RoundToInt(py));
  }
  return true;
}

bool CInstance::CollideRectangle(float x1, float y1, float x2, float y2, bool precise) {
  if (!PrepareShapeTest(*this)) return false;
  if (!RectangleMeetsBox(bbox, x1, y1, x2, y2)) return false;
  CSprite* sprite = MaskSpriteWithFrames(*this);
  if (sprite == nullptr) return false;
  if (sprite->rotated_bbox && !RotatedBoxOverlapsRectangle(*this, x1, y1, x2, y2)) return false;
  if (WantsPreciseTest(*this, precise)) {
    if (skeletonInstance != nullptr) return skeletonInstance->CollideRectangle(x1, y1, x2, y2);
    return sprite->PreciseCollideRectangle(PoseOf(*this, false), RoundToInt(x1), RoundToInt(y1), RoundToInt(x2),
                                           RoundToInt(y2));
  }
  return true;
}

bool CInstance::CollideLine(float x1, float y1, float x2, float y2, bool precise) {
  if (!PrepareShapeTest(*this)) return false;
  if (!RectangleMeetsBox(bbox, x1, y1, x2, y2)) return false;
  if (x1 > x2) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  // Clip the segment to the box's columns.
  const float left = float(bbox.left), rightEdge = float(bbox.right + 1);
  if (left > x1) {
    y1 += (y2 - y1 + 1.0f) / (x2 - x1 + 1.0f) * (left - x1);
    x1 = left;
  }
  if (rightEdge < x2) {
    y2 += (y2 - y1 + 1.0f) / (x2 - x1 + 1.0f) * (rightEdge - x2);
    x2 = rightEdge;
  }
  const float top = float(bbox.top), bottomEdge = float(bbox.bottom + 1);
  if ((y1 < top && y2 < top) || (y1 >= bottomEdge && y2 >= bottomEdge)) return false;
  CSprite* sprite = MaskSpriteWithFrames(*this);
  if (sprite == nullptr) return false;
  if (sprite->rotated_bbox && !RotatedBoxOverlapsLine(*this, x1, y1, x2, y2)) return false;
  if (WantsPreciseTest(*this, precise)) {
    if (skeletonInstance != nullptr) return skeletonInstance->CollideLine(x1, y1, x2, y2);
    return sprite->PreciseCollideLine(PoseOf(*this, false), RoundToInt(x1), RoundToInt(y1), RoundToInt(x2),
                                      RoundToInt(y2));
  }
  return true;
}

bool CInstance::CollideEllipse(float x1, float y1, float x2, float y2, bool precise) {
  if (!PrepareShapeTest(*this)) return false;
  if (!RectangleMeetsBox(bbox, x1, y1, x2, y2)) return false;
  const int32_t ellipse[4] = {RoundToInt(x1), RoundToInt(y1), RoundToInt(x2), RoundToInt(y2)};
  if (ellipse[0] == ellipse[2] || ellipse[1] == ellipse[3]) return CollideRectangle(x1, y1, x2, y2, precise);
  // A centre beyond a corner of the box: the ellipse must reach a corner.
  const float centreX = (x1 + x2) / 2.0f, centreY = (y1 + y2) / 2.0f;
  const bool outsideX = centreX < float(bbox.left) || centreX >= float(bbox.right + 1);
  const bool outsideY = centreY < float(bbox.top) || centreY >= float(bbox.bottom + 1);
  if (outsideX && outsideY) {
    const bool reachesCorner =
        PointInEllipse(ellipse, bbox.left, bbox.top) || PointInEllipse(ellipse, bbox.left, bbox.bottom) ||
        PointInEllipse(ellipse, bbox.right, bbox.top) || PointInEllipse(ellipse, bbox.right, bbox.bottom);
    if (!reachesCorner) return false;
  }
  CSprite* sprite = MaskSpriteWithFrames(*this);
  if (sprite == nullptr) return false;
  if (sprite->rotated_bbox && !RotatedBoxOverlapsEllipse(*this, x1, y1, x2, y2)) return false;
  if (WantsPreciseTest(*this, precise)) {
    if (skeletonInstance != nullptr) return skeletonInstance->CollideEllipse(x1, y1, x2, y2);
    return sprite->PreciseCollideEllipse(PoseOf(*this, false), ellipse[0], ellipse[1], ellipse[2], ellipse[3]);
  }
  return true;
}

bool CInstance::CollideInstance(CInstance* other, bool precise) {
  ProfileSection section(kProfileInstanceTest);
  if (other == nullptr || other == this || IsDestroyed() || other->IsDestroyed()) return false;
  if (skeletonInstance != nullptr && maskIndex < 0) return CollideSkeleton(other, precise);
  if (other->skeletonInstance != nullptr && other->maskIndex < 0) return other->CollideSkeleton(this, precise);
  if ((other->instanceFlags & INSTANCE_BBOX_DIRTY) != 0) other->ComputeBoundingBox(true);
  if ((instanceFlags & INSTANCE_BBOX_DIRTY) != 0) ComputeBoundingBox(true);
  if (!BoxesOverlap(bbox, other->bbox)) return false;
  CSprite* sprite = MaskSpriteWithFrames(*this);
  CSprite* otherSprite = MaskSpriteWithFrames(*other);
  if (sprite == nullptr || otherSprite == nullptr) return false;
  const bool eitherPrecise = sprite->precise || otherSprite->precise;
  if ((sprite->rotated_bbox || otherSprite->rotated_bbox || (precise && eitherPrecise)) &&
      !RotatedBoxOverlapsBox(*this, *other)) {
    return false;
  }
  if (!precise || !eitherPrecise) return true;
  const bool floatPositions = CollisionUsesTruncation();
  return sprite->PreciseCollideSprite(PoseOf(*this, floatPositions), otherSprite, PoseOf(*other, floatPositions));
}

bool CInstance::CollideSkeleton(CInstance* other, bool precise) {
  if (other == nullptr) return false;
  PrepareShapeTest(*this);
  PrepareShapeTest(*other);
  if (!BoxesOverlap(bbox, other->bbox)) return false;
  CSprite* otherSprite = MaskSpriteWithFrames(*other);
  if (otherSprite == nullptr) return false;
  const CSprite* ownSprite = Sprite_FromIndex(spriteIndex);
  const bool ownPrecise = ownSprite != nullptr && ownSprite->precise;
  if (!precise || (!ownPrecise && !otherSprite->precise)) return true;
  if (skeletonInstance == nullptr) return false;
  if (other->skeletonInstance != nullptr) return skeletonInstance->CollideSkeleton(other->skeletonInstance);
  return skeletonInstance->CollideMask(otherSprite, PoseOf(*other, false));
}

// ---------------------------------------------------------------------------
// Physics body

namespace {

void ReportShapeError(const char* format, const char* objectName) {
  char text[1024];
  std::snprintf(text, sizeof(text), format, objectName);
  ShowErrorMessage(text, false);
}

}  // namespace

bool CInstance::CreatePhysicsBody(CRoom* room) {
  if (object == nullptr || !object->physics.usesPhysics || Sprite_FromIndex(spriteIndex) == nullptr ||
      room == nullptr || room->physicsWorld == nullptr) {
    return false;
  }
  const ObjectPhysicsProperties& physics = object->physics;
  CPhysicsWorld* world = room->physicsWorld;
  CPhysicsFixture* fixture = CreatePhysicsFixture();
  const float factor = world->scale;
  float offsetX = 0.0f, offsetY = 0.0f;
  const int32_t pointCount = physics.points != nullptr ? physics.pointCount : 0;

  if (physics.shape == PHYSICS_SHAPE_CIRCLE) {
    if (pointCount < 2) ReportShapeError("Corrupt shape data for %s\n", object->name);
    float scale = imageXScale;
    if (std::fabs(imageXScale - imageYScale) >= 0.0001f) {
      ReportShapeError("Image scale for physics object using circle collision should not vary across axes: %s\n",
                       object->name);
      scale = 1.0f;
    }
    // Missing points read as (0, 0): the body is still made, never from
    // bytes beyond the shape data.
    const PhysicsShapePoint centre = pointCount > 0 ? physics.points[0] : PhysicsShapePoint{0.0f, 0.0f};
    const PhysicsShapePoint rim = pointCount > 1 ? physics.points[1] : PhysicsShapePoint{0.0f, 0.0f};
    CPhysicsFixture_SetCircleShape(fixture, rim.x * factor * scale);
    offsetX = -(centre.x * scale);
    offsetY = -(centre.y * scale);
  } else {
    CPhysicsFixture_SetPolygonShape(fixture);
    const float xFactor = factor * imageXScale, yFactor = factor * imageYScale;
    // A mirrored instance reverses the order, so the winding stays the same.
    const bool mirrored = imageXScale * imageYScale < 0.0f;
    for (int32_t i = 0; i < pointCount; ++i) {
      const PhysicsShapePoint& point = physics.points[mirrored ? pointCount - 1 - i : i];
      CPhysicsFixture_AddPoint(fixture, point.x * xFactor, point.y * yFactor);
    }
  }

  fixture->linearDamping = physics.linearDamping;
  fixture->angularDamping = physics.angularDamping;
  fixture->awake = physics.startAwake;
  fixture->sensor = physics.sensor;
  fixture->groupIndex = int16_t(physics.collisionGroup);
  fixture->density = physics.density;
  fixture->restitution = physics.restitution;
  fixture->friction = std::max(physics.friction, 0.0f);
  if (physics.kinematic) fixture->kinematic = true;

  CPhysicsWorld_CreateBody(world, fixture, this, offsetX, offsetY);
  DeletePhysicsFixture(fixture->id);
  return physicsBody != nullptr;
}

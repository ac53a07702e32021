#include "runtime/Motion/Motion.h"

#include <cmath>
#include <cstdlib>

#include "runtime/Base/Random.h"
#include "runtime/Object/Instance.h"
#include "runtime/Room/CollisionQueries.h"
#include "runtime/Room/Room.h"
#include "runtime/Sprite/Sprite.h"

namespace {

constexpr float kPiSingle = 3.1415927f;
constexpr int32_t kDefaultStepLimit = 1000;
constexpr int32_t kBounceProbes = 35;
constexpr int32_t kRandomTries = 100;

float Radians(float degrees) { return degrees * kPiSingle / 180.0f; }

// The maximum distance in whole pixels; 0 or less means 1000.
int32_t StepLimit(float maximum) {
  const int32_t steps = int32_t(std::nearbyint(maximum));
  return steps <= 0 ? kDefaultStepLimit : steps;
}

bool CollidesHere(CInstance* instance, bool all) { return !MotionPlaceFree(instance, instance->x, instance->y, all); }

}  // namespace

bool MotionPlaceFree(CInstance* instance, float x, float y, bool all) {
  return all ? PlaceEmpty(instance, x, y, SELECT_ALL) : PlaceFree(instance, x, y);
}

void MoveContact(CInstance* instance, float direction, float maximum, bool all) {
  if (instance == nullptr || CollidesHere(instance, all)) return;
  const int32_t limit = StepLimit(maximum);
  const float dx = std::cos(Radians(direction)), dy = -std::sin(Radians(direction));
  for (int32_t step = 0; step < limit; ++step) {
    const float nextX = instance->x + dx, nextY = instance->y + dy;
    if (!MotionPlaceFree(instance, nextX, nextY, all)) return;
    instance->SetPosition(nextX, nextY);
  }
}

void MoveOutside(CInstance* instance, float direction, float maximum, bool all) {
  if (instance == nullptr) return;
  const int32_t limit = StepLimit(maximum);
  const float dx = std::cos(Radians(direction)), dy = -std::sin(Radians(direction));
  for (int32_t step = 0; step < limit && CollidesHere(instance, all); ++step) {
    instance->SetPosition(instance->x + dx, instance->y + dy);
  }
}

void MoveBounce(CInstance* instance, bool advanced, bool all) {
  if (instance == nullptr) return;
  bool changed = false;
  if (CollidesHere(instance, all)) {
    instance->SetPosition(instance->xPrevious, instance->yPrevious);
    changed = true;
  }
  const float x = instance->x, y = instance->y;
  if (advanced) {
    const float speed = instance->speed;
    const auto freeToward = [&](float angle) {
      return MotionPlaceFree(instance, x + speed * std::cos(Radians(angle)), y - speed * std::sin(Radians(angle)), all);
    };
    const float d = std::nearbyint(instance->direction / 10.0f) * 10.0f;
    float e = d;
    for (int32_t probe = 1; probe <= kBounceProbes; ++probe) {
      e = d - 10.0f * float(probe);
      if (freeToward(e)) break;
      changed = true;
    }
    float f = d;
    for (int32_t probe = 1; probe <= kBounceProbes; ++probe) {
      f = d + 10.0f * float(probe);
      if (freeToward(f)) {
        if (!changed) return;  // free on both sides: the direction stays
        break;
      }
    }
    instance->SetDirection(f + e + 180.0f - d);
    return;
  }
  const float hspeed = instance->hSpeed, vspeed = instance->vSpeed;
  const bool horizontalFree = MotionPlaceFree(instance, x + hspeed, y, all);
  const bool verticalFree = MotionPlaceFree(instance, x, y + vspeed, all);
  if (!horizontalFree) {
    instance->SetHSpeed(-hspeed);
    if (!verticalFree) instance->SetVSpeed(-vspeed);
  } else if (verticalFree) {
    if (!MotionPlaceFree(instance, x + hspeed, y + vspeed, all)) {
      instance->SetHSpeed(-hspeed);
      instance->SetVSpeed(-vspeed);
    }
  } else {
    instance->SetVSpeed(-vspeed);
  }
}

void MoveTowardsPoint(CInstance* instance, float x, float y, float speed) {
  if (instance == nullptr) return;
  instance->SetHSpeed(x - instance->x);
  instance->SetVSpeed(y - instance->y);
  instance->SetSpeed(speed);
}

void MoveSnap(CInstance* instance, float hsnap, float vsnap) {
  if (instance == nullptr) return;
  float x = instance->x, y = instance->y;
  if (hsnap > 0.0f) x = std::nearbyint(x / hsnap) * hsnap;
  if (vsnap > 0.0f) y = std::nearbyint(y / vsnap) * vsnap;
  instance->SetPosition(x, y);
}

void MoveWrap(CInstance* instance, bool horizontal, bool vertical, float margin) {
  CRoom* room = CurrentRoom();
  if (instance == nullptr || room == nullptr) return;
  if (horizontal) {
    float x = instance->x;
    const float width = float(room->width);
    if (x < -margin) x = width + x + 2.0f * margin;
    if (x > width + margin) x = x - width - 2.0f * margin;
    instance->SetPosition(x, instance->y);
  }
  if (vertical) {
    float y = instance->y;
    const float height = float(room->height);
    if (y < -margin) y = height + y + 2.0f * margin;
    if (y > height + margin) y = y - height - 2.0f * margin;
    instance->SetPosition(instance->x, y);
  }
}

void MoveRandom(CInstance* instance, int32_t hsnap, int32_t vsnap) {
  CRoom* room = CurrentRoom();
  if (instance == nullptr || room == nullptr) return;
  float xMin = 0.0f, yMin = 0.0f, xMax = float(room->width), yMax = float(room->height);
  if (Sprite_FromIndex(instance->spriteIndex) != nullptr || Sprite_FromIndex(instance->maskIndex) != nullptr) {
    const InstanceBBox& box = instance->BoundingBox();
    xMin = std::nearbyint(instance->x - float(box.left));
    xMax = std::nearbyint(float(room->width) + instance->x - float(box.right));
    yMin = std::nearbyint(instance->y - float(box.top));
    yMax = std::nearbyint(float(room->height) + instance->y - float(box.bottom));
  }
  // A range of no width (an instance as wide as the room) draws 0: the
  // random helper answers 0 for a modulus of 0, never dividing by it.
  const int32_t xSpan = std::abs(int32_t(xMax - xMin)), ySpan = std::abs(int32_t(yMax - yMin));
  for (int32_t attempt = 0; attempt < kRandomTries; ++attempt) {
    float x = xMin + float(RandomUInt32Mod(xSpan));
    if (hsnap >= 1) x = float(hsnap) * std::floor(x / float(hsnap));
    float y = yMin + float(RandomUInt32Mod(ySpan));
    if (vsnap >= 1) y = float(vsnap) * std::floor(y / float(vsnap));
    if (PlaceFree(instance, x, y)) {
      instance->SetPosition(x, y);
      return;
    }
  }
}

float MotionPointDirection(float x1, float y1, float x2, float y2) {
  const float dx = x2 - x1, dy = y2 - y1;
  if (dx == 0.0f) return dy > 0.0f ? 270.0f : (dy < 0.0f ? 90.0f : 0.0f);
  const float a = float(std::atan2(dy, dx) * 180.0 / 3.14159265358979323846);
  return a <= 0.0f ? -a : 360.0f - a;
}

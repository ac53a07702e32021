#include "runtime/Motion/MotionPlanning.h"

#include <algorithm>
#include <cmath>

#include "runtime/Motion/Motion.h"
#include "runtime/Object/Instance.h"
#include "runtime/Path/Path.h"
#include "runtime/Room/CollisionQueries.h"
#include "runtime/Room/Room.h"

PotentialFieldSettings PotentialSettingsState;

namespace {

constexpr float kPiSingle = 3.1415927f;
constexpr int32_t kStalledStepLimit = 100;

float DistanceTo(const CInstance* self, float x, float y) {
  const double dx = double(x) - self->x, dy = double(y) - self->y;
  return float(std::sqrt(dx * dx + dy * dy));
}

void TurnAndMove(CInstance* self, float x, float y) {
  self->SetDirection(MotionPointDirection(self->x, self->y, x, y));
  self->SetPosition(x, y);
}

// The planners use the instance as scratch and put it back afterwards.
class SavedPlace {
 public:
  explicit SavedPlace(CInstance* self) : self_(self), x_(self->x), y_(self->y), direction_(self->direction) {}
  ~SavedPlace() {
    self_->SetPosition(x_, y_);
    self_->SetDirection(direction_);
  }
  SavedPlace(const SavedPlace&) = delete;
  SavedPlace& operator=(const SavedPlace&) = delete;

 private:
  CInstance* self_;
  float x_, y_, direction_;
};

void StartPlannedPath(CPath* path, const CInstance* self) {
  path->Clear();
  path->SetKind(0);
  path->SetClosed(false);
  path->AddPoint(self->x, self->y, 100.0f);
}

float ReduceAngle(float angle, bool zeroIsFull) {
  while (zeroIsFull ? angle <= 0.0f : angle < 0.0f) angle += 360.0f;
  while (angle >= 360.0f) angle -= 360.0f;
  return angle;
}

}  // namespace

void PotentialSettings(float maxRotation, float rotationStep, float lookAhead, bool rotateOnSpot) {
  PotentialSettingsState.maxRotation = std::max(maxRotation, 1.0f);
  PotentialSettingsState.rotationStep = std::max(rotationStep, 1.0f);
  PotentialSettingsState.lookAhead = std::max(lookAhead, 1.0f);
  PotentialSettingsState.rotateOnSpot = rotateOnSpot;
}

bool PlanIsFree(CInstance* self, float x, float y, int32_t selector, bool checkAll) {
  if (selector == SELECT_ALL) return checkAll ? PlaceEmpty(self, x, y, SELECT_ALL) : PlaceFree(self, x, y);
  return !PlaceMeeting(self, x, y, selector);
}

bool LinearStep(CInstance* self, float x, float y, float speed, int32_t selector, bool checkAll) {
  if (self == nullptr) return false;
  if (x == self->x && y == self->y) return true;
  const float distance = DistanceTo(self, x, y);
  const bool reached = speed >= distance;
  const float targetX = reached ? x : self->x + (x - self->x) * speed / distance;
  const float targetY = reached ? y : self->y + (y - self->y) * speed / distance;
  if (PlanIsFree(self, targetX, targetY, selector, checkAll)) TurnAndMove(self, targetX, targetY);
  return reached;
}

bool PotentialTryDirection(float direction, CInstance* self, float speed, int32_t selector, bool checkAll) {
  const PotentialFieldSettings& settings = PotentialSettingsState;
  const float a = ReduceAngle(direction, true);
  float diff = std::fabs(ReduceAngle(self->direction, false) - a);
  if (diff > 180.0f) diff = 360.0f - diff;
  if (diff > settings.maxRotation) return false;
  const float r = direction * kPiSingle / 180.0f;
  const float c = std::cos(r), s = std::sin(r);
  if (!PlanIsFree(self, self->x + c * settings.lookAhead * speed, self->y - s * settings.lookAhead * speed, selector,
                  checkAll)) {
    return false;
  }
  const float stepX = self->x + c * speed, stepY = self->y - s * speed;
  if (!PlanIsFree(self, stepX, stepY, selector, checkAll)) return false;
  self->SetDirection(a);
  self->SetPosition(stepX, stepY);
  return true;
}

bool PotentialStep(CInstance* self, float x, float y, float speed, int32_t selector, bool checkAll) {
  if (self == nullptr) return false;
  if (x == self->x && y == self->y) return true;
  if (speed >= DistanceTo(self, x, y)) {
    if (PlanIsFree(self, x, y, selector, checkAll)) TurnAndMove(self, x, y);
    return true;
  }
  const PotentialFieldSettings& settings = PotentialSettingsState;
  const float goal = MotionPointDirection(self->x, self->y, x, y);
  for (float s = 0.0f; s < 180.0f; s += settings.rotationStep) {
    if (PotentialTryDirection(goal - s, self, speed, selector, checkAll)) return false;
    if (PotentialTryDirection(goal + s, self, speed, selector, checkAll)) return false;
  }
  if (settings.rotateOnSpot) self->SetDirection(self->direction + settings.maxRotation);
  return false;
}

bool LinearPath(CInstance* self, CPath* path, float xgoal, float ygoal, float stepSize, int32_t selector,
                bool checkAll) {
  if (self == nullptr || path == nullptr || stepSize <= 0.0f) return false;
  SavedPlace saved(self);
  StartPlannedPath(path, self);
  for (;;) {
    const float x = self->x, y = self->y;
    if (LinearStep(self, xgoal, ygoal, stepSize, selector, checkAll)) {
      path->AddPoint(xgoal, ygoal, 100.0f);
      return true;
    }
    if (self->x == x && self->y == y) return false;
    path->AddPoint(self->x, self->y, 100.0f);
  }
}

bool PotentialPath(CInstance* self, CPath* path, float xgoal, float ygoal, float stepSize, float factor,
                   int32_t selector, bool checkAll) {
  if (self == nullptr || path == nullptr || factor < 1.0f || stepSize <= 0.0f) return false;
  SavedPlace saved(self);
  const float limit = DistanceTo(self, xgoal, ygoal) * factor;
  StartPlannedPath(path, self);
  float previousLength = 0.0f;
  int32_t stalled = 0;
  while (!PotentialStep(self, xgoal, ygoal, stepSize, selector, checkAll)) {
    path->AddPoint(self->x, self->y, 100.0f);
    const float length = path->GetLength();
    if (length > limit) return false;
    if (length == previousLength) {
      if (++stalled > kStalledStepLimit) return false;
    } else {
      stalled = 0;
    }
    previousLength = length;
  }
  path->AddPoint(xgoal, ygoal, 100.0f);
  return true;
}

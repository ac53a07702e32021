// Path following: the path and timeline state of an instance, path_start and
// the step along the path that the motion pass runs.
#include <cmath>

#include "runtime/Object/Instance.h"
#include "runtime/Path/Path.h"

namespace {

constexpr float kPiSingle = 3.1415927f;

// Clamped to 0..1; a NaN position becomes 0.
float ClampPathPosition(float value) {
  value = value > 0.0f ? value : 0.0f;
  return value < 1.0f ? value : 1.0f;
}

// The path's offset from its first point, turned by the orientation and
// scaled: where the instance stands relative to the path's origin.
void TransformPathOffset(const InstancePathState& state, float dx, float dy, float& outX, float& outY) {
  const double theta = double(state.pathOrientation * kPiSingle / 180.0f);
  const double c = std::cos(theta), s = std::sin(theta);
  outX = float((c * dx + s * dy) * state.pathScale);
  outY = float((c * dy - s * dx) * state.pathScale);
}

// The path in use with a usable length, or null.
CPath* UsablePath(const InstancePathState* state) {
  if (state == nullptr) return nullptr;
  CPath* path = GetPath(state->pathIndex);
  return path != nullptr && path->GetLength() > 0.0f ? path : nullptr;
}

}  // namespace

InstancePathState& CInstance::PathState() {
  if (pathState == nullptr) pathState = new InstancePathState();
  return *pathState;
}

void CInstance::SetPathIndex(int32_t value) { PathState().pathIndex = value; }
void CInstance::SetPathPosition(float value) { PathState().pathPosition = ClampPathPosition(value); }
void CInstance::SetPathPositionPrevious(float value) { PathState().pathPositionPrevious = ClampPathPosition(value); }
void CInstance::SetPathSpeed(float value) { PathState().pathSpeed = value; }
void CInstance::SetPathScale(float value) { PathState().pathScale = value; }
void CInstance::SetPathOrientation(float value) { PathState().pathOrientation = value; }
void CInstance::SetPathEndAction(int32_t value) { PathState().pathEndAction = value; }
void CInstance::SetPathOriginX(float value) { PathState().pathOriginX = value; }
void CInstance::SetPathOriginY(float value) { PathState().pathOriginY = value; }
void CInstance::SetTimelineIndex(int32_t value) { PathState().timelineIndex = value; }
void CInstance::SetTimelinePosition(float value) { PathState().timelinePosition = value; }
void CInstance::SetTimelineSpeed(float value) { PathState().timelineSpeed = value; }

void CInstance::StartPath(int32_t path, float pathSpeedValue, float scale, float orientation, bool relative,
                          int32_t endAction) {
  SetPathIndex(path);
  if (path < 0) return;
  CPath* resource = UsablePath(pathState);
  if (resource == nullptr) {
    SetPathIndex(-1);
    return;
  }
  InstancePathState& state = *pathState;
  state.pathSpeed = pathSpeedValue;
  state.pathPosition = pathSpeedValue >= 0.0f ? 0.0f : 1.0f;
  state.pathPositionPrevious = state.pathPosition;
  state.pathScale = scale;
  if (scale < 0.0f) {
    SetPathIndex(-1);
    return;
  }
  state.pathOrientation = orientation;
  state.pathEndAction = endAction;
  if (relative) {
    state.pathOriginX = x;
    state.pathOriginY = y;
    return;
  }
  const PathPoint start = resource->GetPosition(state.pathPosition);
  SetPosition(start.x, start.y);
  const PathPoint first = resource->GetPosition(0.0f);
  state.pathOriginX = first.x;
  state.pathOriginY = first.y;
}

bool CInstance::AdvancePath() {
  CPath* path = UsablePath(pathState);
  if (path == nullptr) return false;
  InstancePathState& state = *pathState;
  const float length = path->GetLength();

  const PathPoint here = path->GetPosition(state.pathPosition);
  const float advance = state.pathSpeed * here.speed / (100.0f * state.pathScale) / length;
  // A scale of 0 would make the step infinite; such a path does not move.
  if (std::isfinite(advance)) SetPathPosition(state.pathPosition + advance);

  bool reachedEnd = false;
  if (state.pathPosition >= 1.0f || state.pathPosition <= 0.0f) {
    reachedEnd = state.pathSpeed != 0.0f;
    const bool leavesAtStart = state.pathPosition <= 0.0f && state.pathSpeed < 0.0f;
    const bool leavesAtEnd = state.pathPosition >= 1.0f && state.pathSpeed > 0.0f;
    if (leavesAtStart || leavesAtEnd) {
      switch (state.pathEndAction) {
        case 0:  // stop where it is
          SetPathIndex(-1);
          break;
        case 2: {  // continue: the next round starts where this one ended
          const PathPoint first = path->GetPosition(0.0f), last = path->GetPosition(1.0f);
          float shiftX = 0.0f, shiftY = 0.0f;
          TransformPathOffset(state, last.x - first.x, last.y - first.y, shiftX, shiftY);
          state.pathOriginX += leavesAtEnd ? shiftX : -shiftX;
          state.pathOriginY += leavesAtEnd ? shiftY : -shiftY;
          state.pathPosition += leavesAtEnd ? -1.0f : 1.0f;
          break;
        }
        case 1:  // restart
          state.pathPosition += leavesAtEnd ? -1.0f : 1.0f;
          break;
        case 3:  // reverse
          if (leavesAtEnd) {
            state.pathPosition = 2.0f - state.pathPosition;
            state.pathSpeed = -std::fabs(state.pathSpeed);
          } else {
            state.pathPosition = -state.pathPosition;
            state.pathSpeed = std::fabs(state.pathSpeed);
          }
          break;
        default:
          state.pathPosition = 1.0f;
          SetPathIndex(-1);
          break;
      }
    }
  }

  const PathPoint first = path->GetPosition(0.0f);
  const PathPoint at = path->GetPosition(state.pathPosition);
  float offsetX = 0.0f, offsetY = 0.0f;
  TransformPathOffset(state, at.x - first.x, at.y - first.y, offsetX, offsetY);
  const float targetX = offsetX + state.pathOriginX, targetY = offsetY + state.pathOriginY;
  // The speeds point along the path, then drop to 0: the direction stays.
  SetHSpeed(targetX - x);
  SetVSpeed(targetY - y);
  if (speed != 0.0f) {
    speed = 0.0f;
    UpdateSpeedFromDirection();
  }
  SetPosition(targetX, targetY);
  return reachedEnd;
}

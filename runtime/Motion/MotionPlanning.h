// Planners that move an instance towards a goal around other instances:
// a straight-line planner and a potential-field planner that turns away
// from obstacles, one step per call or the whole way into a path.
//
// `selector` is an object index, an instance id or -3; for -3 `checkAll`
// chooses between meeting any instance and meeting solid ones only.
#pragma once

#include <cstdint>

class CInstance;
class CPath;

struct PotentialFieldSettings {
  float maxRotation = 30.0f;  // degrees one step may turn; also the turn on the spot
  float rotationStep = 10.0f;
  float lookAhead = 3.0f;  // multiple of the step length tested first
  bool rotateOnSpot = true;
};
extern PotentialFieldSettings PotentialSettingsState;

// Each number raised to at least 1.
void PotentialSettings(float maxRotation, float rotationStep, float lookAhead, bool rotateOnSpot);

bool PlanIsFree(CInstance* self, float x, float y, int32_t selector, bool checkAll);
// True when the goal was within this step.
bool LinearStep(CInstance* self, float x, float y, float speed, int32_t selector, bool checkAll);
bool PotentialStep(CInstance* self, float x, float y, float speed, int32_t selector, bool checkAll);
bool PotentialTryDirection(float direction, CInstance* self, float speed, int32_t selector, bool checkAll);
// True when the goal was reached; the instance ends where it started.
bool LinearPath(CInstance* self, CPath* path, float xgoal, float ygoal, float stepSize, int32_t selector,
                bool checkAll);
bool PotentialPath(CInstance* self, CPath* path, float xgoal, float ygoal, float stepSize, float factor,
                   int32_t selector, bool checkAll);

// Collision-aware motion of one instance: contact, outside, bounce, moving
// towards a point and snapping. `all` chooses the test: true meets every
// instance (PlaceEmpty over all), false only solid ones (PlaceFree).
//
// Angles are in degrees, 0 to the right and counter-clockwise; a step of
// length L in direction a moves by (L cos a, -L sin a), y pointing down.
#pragma once

#include <cstdint>

class CInstance;

void MoveContact(CInstance* instance, float direction, float maximum, bool all);
void MoveOutside(CInstance* instance, float direction, float maximum, bool all);
void MoveBounce(CInstance* instance, bool advanced, bool all);
void MoveTowardsPoint(CInstance* instance, float x, float y, float speed);
void MoveSnap(CInstance* instance, float hsnap, float vsnap);
// Wraps across the room's edges by its size plus twice the margin.
void MoveWrap(CInstance* instance, bool horizontal, bool vertical, float margin);
// A random free place in the room on the snap grid (100 tries).
void MoveRandom(CInstance* instance, int32_t hsnap, int32_t vsnap);

// The direction from (x1, y1) to (x2, y2): 270 straight down, 90 up, 0 for
// the same point.
float MotionPointDirection(float x1, float y1, float x2, float y2);

// True when the instance could stand at (x, y) by the chosen test.
bool MotionPlaceFree(CInstance* instance, float x, float y, bool all);

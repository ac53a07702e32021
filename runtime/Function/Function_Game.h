// The game family of built-ins: collision tests, distances, instance
// creation, copying, change, destruction, search, counting and
// (de)activation, place and position tests, point and rectangle geometry,
// room changes and game end; the motion members are in Function_Motion.cpp.
#pragma once

#include <cstdint>

struct ScriptValue;
class CInstance;

void RegisterGameFunctions();
// The motion, move, path and motion-planning members (Function_Motion.cpp).
void RegisterMotionFunctions();

// Entries the compiled game calls directly.
void EndGameDirect(int32_t argc, ScriptValue* args);
// True when the object exists; otherwise reports "Creating instance for
// non-existing object: %d" (not fatal) and answers false.
bool ObjectOrReport(int32_t objectIndex);
// A new instance's pre-create and create events; it is then marked created.
CInstance* RunCreation(CInstance* instance);
void MotionSetDirect(CInstance* instance, float direction, float speed);
void RoomGotoNextDirect();

// The point lies inside the triangle: on the edge from (x1, y1) to
// (x2, y2) counts as inside, on the edge from (x2, y2) to (x3, y3) does
// not (single precision, as the sprite code expects too).
bool PointInTriangle(float px, float py, float x1, float y1, float x2, float y2, float x3, float y3);
// 0 outside, 1 inside, 2 overlapping.
int32_t RectangleInRectangle(float sx1, float sy1, float sx2, float sy2, float dx1, float dy1, float dx2, float dy2);
int32_t RectangleInCircle(float sx1, float sy1, float sx2, float sy2, float cx, float cy, float r);
int32_t RectangleInTriangle(float sx1, float sy1, float sx2, float sy2, float x1, float y1, float x2, float y2,
                            float x3, float y3);

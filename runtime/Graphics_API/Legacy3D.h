// The legacy 3D layer of older games: the 3D mode switch, the drawing
// depth of 2D drawing, the four projection setters, the world transforms
// and their stack of saved matrices. In camera mode screen drawing still
// calls Set3DMode and Draw_SetDepth, and surface copies use
// SetProjectionOrtho.
#pragma once

#include <cstdint>

#include "runtime/Graphics_API/Matrix.h"

// Switches the legacy 3D mode; a switch to the current mode does nothing
// (no batch flush). Always true.
bool Set3DMode(bool on);
bool Get3DMode();
// The perspective flag of the default 3D view.
void Graphics_SetPerspective(bool on);

// Camera mode or 3D mode: depth clamped to -16000..16000; otherwise 0.
void Draw_SetDepth(float depth);

void SetProjection(const float from[3], const float to[3], const float up[3]);
void SetProjectionExt(const float from[3], const float to[3], const float up[3], float angle, float aspect,
                      float zNear, float zFar);
void SetProjectionOrtho(float x, float y, float width, float height, float angle);
void SetProjectionPerspective(float x, float y, float width, float height, float angle);

// The world matrix replaced by (set) or multiplied on the right with (add)
// a transform, so an added transform applies after the ones before it.
enum class WorldOp { Set, Add };
void World_Apply(WorldOp op, const Matrix44& transform);
void World_SetIdentity();
void World_Translation(WorldOp op, float x, float y, float z);
void World_Scaling(WorldOp op, float x, float y, float z);
void World_RotationX(WorldOp op, float degrees);
void World_RotationY(WorldOp op, float degrees);
void World_RotationZ(WorldOp op, float degrees);
void World_RotationAxis(WorldOp op, float x, float y, float z, float degrees);
// (x, y, z, 1) times the world matrix, no division by w.
void World_TransformPoint(float xyz[3]);

// The stack of saved world matrices: at most 51.
inline constexpr int32_t kWorldStackSize = 51;
void WorldStack_Clear();
bool WorldStack_Empty();
bool WorldStack_Push();
bool WorldStack_Pop();
bool WorldStack_Top();
bool WorldStack_Discard();

// The checked (on) or fast (off) handler sets of the ds grid accessors and
// the vertex writers; release mode turns the checks off.
void SetCheckedMode(bool checked);
bool GetCheckedMode();

// Back to the start-up state (tests, game restart).
void Legacy3D_Reset();

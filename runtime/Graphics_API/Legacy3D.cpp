#include "runtime/Graphics_API/Legacy3D.h"

#include <algorithm>
#include <cmath>

#include "runtime/DataStructures/DsGrid.h"
#include "runtime/Function/Function_DsGrid.h"
#include "runtime/Graphics/DrawPrimitives.h"
#include "runtime/Graphics_API/GPUState.h"
#include "runtime/Graphics_API/GPUStateLinks.h"
#include "runtime/Graphics_API/GraphicsStartup.h"
#include "runtime/Graphics_API/Shader.h"
#include "runtime/Graphics_API/VertexBatch.h"
#include "runtime/Main/RunnerGlobals.h"
#include "runtime/Sprite/Sprite.h"

namespace {

constexpr float kDepthLimit = 16000.0f;
constexpr float kNear = 1.0f;
constexpr float kFar = 32000.0f;
constexpr float kPi = 3.1415927f;

Matrix44 worldStack[kWorldStackSize];
int32_t worldStackTop = -1;

Matrix44 World() {
  Matrix44 world;
  Graphics_GetMatrix(eMatrix_World, &world);
  return world;
}

// A new world or view matrix moves what the culling bounds cover.
void SetWorld(const Matrix44& world) {
  Graphics_SetMatrix(eMatrix_World, world);
  Graphics_MarkCullBoundsDirty();
}

void SetView(const Matrix44& view) {
  Graphics_SetMatrix(eMatrix_View, view);
  Graphics_MarkCullBoundsDirty();
}

void SetProjectionMatrix(const Matrix44& projection, bool orthographic, float zNear, float zFar) {
  GraphicsFrontEnd.projectionOrthographic = orthographic;
  GraphicsFrontEnd.projectionNear = zNear;
  GraphicsFrontEnd.projectionFar = zFar;
  Graphics_SetMatrix(eMatrix_Projection, projection);
}

// The view of the screen-aligned projections: looking along +z at the
// centre of the area from `eyeZ`, turned by `angle` degrees.
void SetCentredView(float x, float y, float width, float height, float angle, float eyeZ) {
  const float cx = x + width / 2, cy = y + height / 2;
  const float a = -angle * kPi / 180.0f;
  const float eye[3] = {cx, cy, eyeZ}, target[3] = {cx, cy, 0.0f};
  const float up[3] = {std::sin(a), std::cos(a), 0.0f};
  Matrix44 view;
  Matrix_BuildLookAt(view, eye, target, up);
  SetView(view);
}

}  // namespace

bool Draw3DMode = false;

bool Set3DMode(bool on) {
  if (on == Draw3DMode) return true;
  Batch_Flush();
  Draw3DMode = on;
  Graphics_SetPerspective(on);
  GPUState_SetHidden(on);
  return true;
}

bool Get3DMode() { return Draw3DMode; }

void Graphics_SetPerspective(bool on) { GPUFrontEnd.perspective = on; }

void Draw_SetDepth(float depth) {
  DrawDepth = (NewDataFormat || Draw3DMode) ? std::clamp(depth, -kDepthLimit, kDepthLimit) : 0.0f;
}

void SetProjection(const float from[3], const float to[3], const float up[3]) {
  Matrix44 view;
  Matrix_BuildLookAt(view, from, to, up);
  SetView(view);
}

void SetProjectionExt(const float from[3], const float to[3], const float up[3], float angle, float aspect,
                      float zNear, float zFar) {
  SetProjection(from, to, up);
  Matrix44 projection;
  Matrix_BuildPerspectiveFov(projection, angle * kDegreesToRadians, aspect, zNear, zFar);
  SetProjectionMatrix(projection, false, zNear, zFar);
  SpriteCullingDisabled = false;
}

void SetProjectionOrtho(float x, float y, float width, float height, float angle) {
  SetCentredView(x, y, width, height, angle, -kDepthLimit);
  Matrix44 projection;
  Matrix_BuildOrtho(projection, width, -height, kNear, kFar);
  SetProjectionMatrix(projection, true, kNear, kFar);
  SpriteCullingDisabled = true;
}

void SetProjectionPerspective(float x, float y, float width, float height, float angle) {
  SetCentredView(x, y, width, height, angle, -width);
  Matrix44 projection;
  Matrix_BuildPerspective(projection, 1.0f, height / width, kNear, kFar);
  SetProjectionMatrix(projection, false, kNear, kFar);
  SpriteCullingDisabled = false;
}

// ---------------------------------------------------------------------------
// World transforms

void World_Apply(WorldOp op, const Matrix44& transform) {
  if (op == WorldOp::Set) return SetWorld(transform);
  Matrix44 combined;
  Matrix_Multiply(combined, World(), transform);
  SetWorld(combined);
}

void World_SetIdentity() {
  Matrix44 identity;
  MatrixIdentity(identity);
  SetWorld(identity);
}

void World_Translation(WorldOp op, float x, float y, float z) {
  Matrix44 m;
  MatrixIdentity(m);
  m[12] = x, m[13] = y, m[14] = z;
  World_Apply(op, m);
}

void World_Scaling(WorldOp op, float x, float y, float z) {
  Matrix44 m;
  MatrixIdentity(m);
  m[0] = x, m[5] = y, m[10] = z;
  World_Apply(op, m);
}

void World_RotationX(WorldOp op, float degrees) {
  Matrix44 m;
  Matrix_BuildRotationX(m, degrees);
  World_Apply(op, m);
}

void World_RotationY(WorldOp op, float degrees) {
  Matrix44 m;
  Matrix_BuildRotationY(m, degrees);
  World_Apply(op, m);
}

void World_RotationZ(WorldOp op, float degrees) {
  Matrix44 m;
  Matrix_BuildRotationZ(m, degrees);
  World_Apply(op, m);
}

void World_RotationAxis(WorldOp op, float x, float y, float z, float degrees) {
  // The axis builder turns the other way from the single-axis ones; the
  // negated angle makes axis (1, 0, 0) agree with RotationX.
  float axis[3] = {x, y, z};
  Matrix44 m;
  Matrix_BuildRotationAxis(m, axis, -degrees);
  World_Apply(op, m);
}

void World_TransformPoint(float xyz[3]) {
  float out[4];
  Matrix_TransformPoint(World(), xyz, out);
  xyz[0] = out[0], xyz[1] = out[1], xyz[2] = out[2];
}

// ---------------------------------------------------------------------------
// World stack

void WorldStack_Clear() { worldStackTop = -1; }

bool WorldStack_Empty() { return worldStackTop < 0; }

bool WorldStack_Push() {
  if (worldStackTop >= kWorldStackSize - 1) return false;
  worldStack[++worldStackTop] = World();
  return true;
}

bool WorldStack_Pop() {
  if (worldStackTop < 0) return false;
  SetWorld(worldStack[worldStackTop--]);
  return true;
}

bool WorldStack_Top() {
  if (worldStackTop < 0) return false;
  Graphics_SetMatrix(eMatrix_World, worldStack[worldStackTop]);
  return true;
}

bool WorldStack_Discard() {
  if (worldStackTop < 0) return false;
  --worldStackTop;
  return true;
}

// The vertex family's switch between its checking and its fast handlers.
void VertexFunctions_SelectHandlers(bool fast);

void SetCheckedMode(bool checked) {
  // The grid module reads the flag directly as well.
  ChecksEnabled = checked;
  RegisterDsFastFunctions(checked);
  VertexFunctions_SelectHandlers(!checked);
}

bool GetCheckedMode() { return ChecksEnabled; }

void Legacy3D_Reset() {
  worldStackTop = -1;
  Draw3DMode = false;
}

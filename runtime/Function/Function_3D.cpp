#include "runtime/Function/Function_3D.h"

#include <algorithm>
#include <cmath>

#include "runtime/Base/Value.h"
#include "runtime/Buffer/IBuffer.h"
#include "runtime/Code/Arguments.h"
#include "runtime/Code/BuiltinFunctions.h"
#include "runtime/Function/Function_Graphics.h"
#include "runtime/Graphics_API/D3DModel.h"
#include "runtime/Graphics_API/GPUState.h"
#include "runtime/Graphics_API/Legacy3D.h"
#include "runtime/Graphics_API/Lights.h"
#include "runtime/Graphics_API/Primitive3D.h"
#include "runtime/Support/Console.h"
#include "runtime/Support/Error.h"

namespace {

using Args = ScriptValue*;
#define D3D_BUILTIN(name)                                                                                  \
  void name([[maybe_unused]] ScriptValue& result, CInstance*, CInstance*, [[maybe_unused]] int32_t argc, \
            [[maybe_unused]] Args args)

void SetResultBool(ScriptValue& result, bool value) { AssignValueReal(result, value ? 1.0 : 0.0); }

// Flags are true above one half.
bool Flag(Args args, int i) { return KVGF(args, i) > 0.5f; }
uint32_t Colour(Args args, int i) { return uint32_t(KVGI32(args, i)); }

void Vector3(Args args, int first, float out[3]) {
  for (int i = 0; i < 3; ++i) out[i] = KVGF(args, first + i);
}

// ---------------------------------------------------------------------------
// State switches

D3D_BUILTIN(F_D3DStart) { SetResultBool(result, Set3DMode(true)); }
D3D_BUILTIN(F_D3DEnd) { SetResultBool(result, Set3DMode(false)); }
D3D_BUILTIN(F_D3DSetPerspective) { Graphics_SetPerspective(Flag(args, 0)); }
D3D_BUILTIN(F_D3DSetHidden) { GPUState_SetHidden(Flag(args, 0)); }
D3D_BUILTIN(F_D3DSetDepth) { Draw_SetDepth(KVGF(args, 0)); }
D3D_BUILTIN(F_D3DSetShading) { GPUState_SetShading(Flag(args, 0)); }
// The fog distances travel as 16-bit numbers: a farther one is held at the
// largest instead of wrapping round to a negative distance.
int16_t FogDistance(Args args, int i) { return int16_t(std::clamp(KVGI32(args, i), -32768, 32767)); }

D3D_BUILTIN(F_D3DSetFog) {
  GPUState_SetFog(Flag(args, 0), uint32_t(std::lround(KVGR(args, 1))), FogDistance(args, 2), FogDistance(args, 3));
}
D3D_BUILTIN(F_D3DSetCulling) { GPUState_SetCulling(Flag(args, 0)); }
D3D_BUILTIN(F_D3DSetZWriteEnable) { GPUState_SetZWriteEnable(Flag(args, 0)); }
D3D_BUILTIN(F_SetLighting) { Light_SetLighting(Flag(args, 0)); }
D3D_BUILTIN(F_GetLighting) { SetResultBool(result, Light_GetLightingEnabled()); }

// ---------------------------------------------------------------------------
// Immediate primitives

D3D_BUILTIN(F_D3DPrimitiveBegin) { Primitive3D_Begin(KVGI32(args, 0), -1); }
D3D_BUILTIN(F_D3DPrimitiveBeginTexture) { Primitive3D_Begin(KVGI32(args, 0), int64_t(KVGPTR(args, 1))); }
D3D_BUILTIN(F_D3DPrimitiveEnd) { Primitive3D_End(); }
D3D_BUILTIN(F_D3DVertex) { Primitive3D_Vertex(KVGF(args, 0), KVGF(args, 1), KVGF(args, 2)); }
D3D_BUILTIN(F_D3DVertexColour) {
  Primitive3D_VertexColour(KVGF(args, 0), KVGF(args, 1), KVGF(args, 2), Colour(args, 3), KVGF(args, 4));
}
D3D_BUILTIN(F_D3DVertexTexture) {
  Primitive3D_VertexTexture(KVGF(args, 0), KVGF(args, 1), KVGF(args, 2), KVGF(args, 3), KVGF(args, 4));
}
D3D_BUILTIN(F_D3DVertexTextureColour) {
  Primitive3D_VertexTextureColour(KVGF(args, 0), KVGF(args, 1), KVGF(args, 2), KVGF(args, 3), KVGF(args, 4),
                                  Colour(args, 5), KVGF(args, 6));
}
D3D_BUILTIN(F_D3DVertexNormal) {
  Primitive3D_VertexNormal(KVGF(args, 0), KVGF(args, 1), KVGF(args, 2), KVGF(args, 3), KVGF(args, 4),
                           KVGF(args, 5));
}
D3D_BUILTIN(F_D3DVertexNormalColour) {
  Primitive3D_VertexNormalColour(KVGF(args, 0), KVGF(args, 1), KVGF(args, 2), KVGF(args, 3), KVGF(args, 4),
                                 KVGF(args, 5), Colour(args, 6), KVGF(args, 7));
}
D3D_BUILTIN(F_D3DVertexNormalTexture) {
  Primitive3D_VertexNormalTexture(KVGF(args, 0), KVGF(args, 1), KVGF(args, 2), KVGF(args, 3), KVGF(args, 4),
                                  KVGF(args, 5), KVGF(args, 6), KVGF(args, 7));
}
D3D_BUILTIN(F_D3DVertexNormalTextureColour) {
  Primitive3D_VertexNormalTextureColour(KVGF(args, 0), KVGF(args, 1), KVGF(args, 2), KVGF(args, 3), KVGF(args, 4),
                                        KVGF(args, 5), KVGF(args, 6), KVGF(args, 7), Colour(args, 8),
                                        KVGF(args, 9));
}

// ---------------------------------------------------------------------------
// Shapes: (x1, y1, z1, x2, y2, z2, texture, hrepeat, vrepeat[, closed, steps])

ShapeBox BoxAt(Args args, int first) {
  return {KVGF(args, first), KVGF(args, first + 1), KVGF(args, first + 2),
          KVGF(args, first + 3), KVGF(args, first + 4), KVGF(args, first + 5)};
}
int64_t ShapeTexture(Args args) { return int64_t(KVGPTR(args, 6)); }

D3D_BUILTIN(F_D3DDrawBlock) { Shape3D_Block(BoxAt(args, 0), ShapeTexture(args), KVGF(args, 7), KVGF(args, 8)); }
D3D_BUILTIN(F_D3DDrawCylinder) {
  Shape3D_Cylinder(BoxAt(args, 0), ShapeTexture(args), KVGF(args, 7), KVGF(args, 8), KVGB(args, 9),
                   KVGI32(args, 10));
}
D3D_BUILTIN(F_D3DDrawCone) {
  Shape3D_Cone(BoxAt(args, 0), ShapeTexture(args), KVGF(args, 7), KVGF(args, 8), KVGB(args, 9), KVGI32(args, 10));
}
D3D_BUILTIN(F_D3DDrawEllipsoid) {
  Shape3D_Ellipsoid(BoxAt(args, 0), ShapeTexture(args), KVGF(args, 7), KVGF(args, 8), KVGI32(args, 9));
}
D3D_BUILTIN(F_D3DDrawWall) { Shape3D_Wall(BoxAt(args, 0), ShapeTexture(args), KVGF(args, 7), KVGF(args, 8)); }
D3D_BUILTIN(F_D3DDrawFloor) { Shape3D_Floor(BoxAt(args, 0), ShapeTexture(args), KVGF(args, 7), KVGF(args, 8)); }

// ---------------------------------------------------------------------------
// Projections and world transforms

D3D_BUILTIN(F_D3DSetProjection) {
  float from[3], to[3], up[3];
  Vector3(args, 0, from), Vector3(args, 3, to), Vector3(args, 6, up);
  SetProjection(from, to, up);
}
D3D_BUILTIN(F_D3DSetProjectionExt) {
  float from[3], to[3], up[3];
  Vector3(args, 0, from), Vector3(args, 3, to), Vector3(args, 6, up);
  SetProjectionExt(from, to, up, KVGF(args, 9), KVGF(args, 10), KVGF(args, 11), KVGF(args, 12));
}
D3D_BUILTIN(F_D3DSetProjectionOrtho) {
  SetProjectionOrtho(KVGF(args, 0), KVGF(args, 1), KVGF(args, 2), KVGF(args, 3), KVGF(args, 4));
}
D3D_BUILTIN(F_D3DSetProjectionPerspective) {
  SetProjectionPerspective(KVGF(args, 0), KVGF(args, 1), KVGF(args, 2), KVGF(args, 3), KVGF(args, 4));
}

D3D_BUILTIN(F_D3DTransformSetIdentity) { World_SetIdentity(); }
#define WORLD_TRANSFORM_PAIR(setName, addName, call)   \
  D3D_BUILTIN(setName) { call(WorldOp::Set); }         \
  D3D_BUILTIN(addName) { call(WorldOp::Add); }
#define XYZ(f) [&](WorldOp op) { f(op, KVGF(args, 0), KVGF(args, 1), KVGF(args, 2)); }
#define ANGLE(f) [&](WorldOp op) { f(op, KVGF(args, 0)); }
WORLD_TRANSFORM_PAIR(F_D3DTransformSetTranslation, F_D3DTransformAddTranslation, XYZ(World_Translation))
WORLD_TRANSFORM_PAIR(F_D3DTransformSetScaling, F_D3DTransformAddScaling, XYZ(World_Scaling))
WORLD_TRANSFORM_PAIR(F_D3DTransformSetRotationX, F_D3DTransformAddRotationX, ANGLE(World_RotationX))
WORLD_TRANSFORM_PAIR(F_D3DTransformSetRotationY, F_D3DTransformAddRotationY, ANGLE(World_RotationY))
WORLD_TRANSFORM_PAIR(F_D3DTransformSetRotationZ, F_D3DTransformAddRotationZ, ANGLE(World_RotationZ))
WORLD_TRANSFORM_PAIR(F_D3DTransformSetRotationAxis, F_D3DTransformAddRotationAxis,
                     [&](WorldOp op) { World_RotationAxis(op, KVGF(args, 0), KVGF(args, 1), KVGF(args, 2), KVGF(args, 3)); })
#undef XYZ
#undef ANGLE
#undef WORLD_TRANSFORM_PAIR

D3D_BUILTIN(F_D3DTransformStackClear) { WorldStack_Clear(); }
D3D_BUILTIN(F_D3DTransformStackEmpty) { SetResultBool(result, WorldStack_Empty()); }
D3D_BUILTIN(F_D3DTransformStackPush) { SetResultBool(result, WorldStack_Push()); }
D3D_BUILTIN(F_D3DTransformStackPop) { SetResultBool(result, WorldStack_Pop()); }
D3D_BUILTIN(F_D3DTransformStackTop) { SetResultBool(result, WorldStack_Top()); }
D3D_BUILTIN(F_D3DTransformStackDiscard) { SetResultBool(result, WorldStack_Discard()); }

D3D_BUILTIN(F_D3DTransformVertex) {
  float point[3];
  Vector3(args, 0, point);
  World_TransformPoint(point);
  const double values[3] = {point[0], point[1], point[2]};
  AssignRealArray(result, 3, values);
}

// ---------------------------------------------------------------------------
// Lights

bool CheckLightIndex(int32_t index) {
  if (index >= 0 && index < kLightCount) return true;
  ReportRuntimeError("Light index out of range - must be between 0 and 7 (inclusive)", false);
  return false;
}

D3D_BUILTIN(F_LightDefineDirection) {
  const int32_t index = KVGI32(args, 0);
  if (CheckLightIndex(index)) Light_DefineDirection(index, KVGF(args, 1), KVGF(args, 2), KVGF(args, 3), Colour(args, 4));
}
D3D_BUILTIN(F_LightDefinePoint) {
  const int32_t index = KVGI32(args, 0);
  if (!CheckLightIndex(index)) return;
  Light_DefinePoint(index, KVGF(args, 1), KVGF(args, 2), KVGF(args, 3), KVGF(args, 4), Colour(args, 5));
}
D3D_BUILTIN(F_LightEnable) {
  const int32_t index = KVGI32(args, 0);
  if (CheckLightIndex(index)) Light_Enable(index, Flag(args, 1));
}
D3D_BUILTIN(F_LightDefineAmbient) { Light_DefineAmbient(Colour(args, 0)); }
D3D_BUILTIN(F_LightGetAmbient) { AssignValueReal(result, double(Light_GetAmbientColour())); }

uint32_t PackColour(const float colour[4]) {
  uint32_t packed = 0;
  for (int c = 0; c < 4; ++c) packed |= (uint32_t(colour[c] * 255.0f) & 0xFFu) << (8 * c);
  return packed;
}

D3D_BUILTIN(F_LightGet) {
  if (argc != 1) return ReportRuntimeError("draw_light_get() - wrong number of arguments - should take light index", false);
  const int32_t index = KVGI32(args, 0);
  if (index < 0 || index >= kLightCount) return ReportRuntimeError("draw_light_get() - light index out of range", false);
  const LightTableEntry& e = Light_GetTableEntry(index);
  const float* place = e.isPoint ? e.pointLight : e.direction;
  const double values[7] = {e.enabled, double(e.isPoint), place[0], place[1], place[2], place[3],
                            double(PackColour(e.colour))};
  AssignRealArray(result, 7, values);
}

// ---------------------------------------------------------------------------
// Models

D3DModel* ModelArg(Args args) { return D3DModel_Get(KVGI32(args, 0)); }

D3D_BUILTIN(F_D3DModelCreate) { AssignValueReal(result, double(D3DModel_Create())); }
D3D_BUILTIN(F_D3DModelDestroy) { D3DModel_Destroy(KVGI32(args, 0)); }
D3D_BUILTIN(F_D3DModelClear) {
  if (D3DModel* model = ModelArg(args)) D3DModel_Clear(model);
}

// A command of `kind` from the arguments after the model, each read as its
// field type says.
void AddModelCommand(Args args, int32_t argc, uint32_t kind) {
  D3DModel* model = ModelArg(args);
  if (model == nullptr) return;
  D3DModelCommand command{};
  command.kind = kind;
  for (int32_t i = 0; i < 10 && i + 1 < argc; ++i) {
    if (D3DModel_IsIntegerField(kind, i)) {
      const bool closedFlag = (kind == eModel_Cylinder || kind == eModel_Cone) && i == 8;
      command.values[i].i = closedFlag ? int32_t(KVGB(args, i + 1)) : KVGI32(args, i + 1);
    } else {
      command.values[i].f = KVGF(args, i + 1);
    }
  }
  // The primitive kind is kept as a float, rounded again when replayed.
  if (kind == eModel_PrimitiveBegin) command.values[0].f = float(KVGI32(args, 1));
  D3DModel_AddCommand(model, command);
}

#define MODEL_COMMAND(name, kind) \
  D3D_BUILTIN(name) { AddModelCommand(args, argc, kind); }
MODEL_COMMAND(F_D3DModelPrimitiveBegin, eModel_PrimitiveBegin)
MODEL_COMMAND(F_D3DModelPrimitiveEnd, eModel_PrimitiveEnd)
MODEL_COMMAND(F_D3DModelVertex, eModel_Vertex)
MODEL_COMMAND(F_D3DModelVertexColour, eModel_VertexColour)
MODEL_COMMAND(F_D3DModelVertexTexture, eModel_VertexTexture)
MODEL_COMMAND(F_D3DModelVertexTextureColour, eModel_VertexTextureColour)
MODEL_COMMAND(F_D3DModelVertexNormal, eModel_VertexNormal)
MODEL_COMMAND(F_D3DModelVertexNormalColour, eModel_VertexNormalColour)
MODEL_COMMAND(F_D3DModelVertexNormalTexture, eModel_VertexNormalTexture)
MODEL_COMMAND(F_D3DModelVertexNormalTextureColour, eModel_VertexNormalTextureColour)
MODEL_COMMAND(F_D3DModelBlock, eModel_Block)
MODEL_COMMAND(F_D3DModelCylinder, eModel_Cylinder)
MODEL_COMMAND(F_D3DModelCone, eModel_Cone)
MODEL_COMMAND(F_D3DModelEllipsoid, eModel_Ellipsoid)
MODEL_COMMAND(F_D3DModelWall, eModel_Wall)
MODEL_COMMAND(F_D3DModelFloor, eModel_Floor)
#undef MODEL_COMMAND

D3D_BUILTIN(F_D3DModelDraw) {
  if (D3DModel* model = ModelArg(args)) {
    D3DModel_Draw(model, KVGF(args, 1), KVGF(args, 2), KVGF(args, 3), int64_t(KVGPTR(args, 4)));
  }
}

D3D_BUILTIN(F_D3DModelSave) {
  if (const D3DModel* model = ModelArg(args)) D3DModel_SaveFile(model, KVGS(args, 1));
}

D3D_BUILTIN(F_D3DModelLoad) {
  D3DModel* model = ModelArg(args);
  if (model == nullptr) return;
  const char* name = KVGS(args, 1);
  bool found = false;
  D3DModel_LoadFile(model, name, &found);
  if (!found) DebugConsole->Output("d3d_model_load - unable to find file %s\n", name ? name : "");
  AssignValueReal(result, found ? 1.0 : 0.0);
}

D3D_BUILTIN(F_D3DModelSaveBuffer) {
  const D3DModel* model = ModelArg(args);
  IBuffer* buffer = GetBufferByIndex(KVGI32(args, 1));
  if (model != nullptr && buffer != nullptr) D3DModel_SaveBuffer(model, buffer);
}

D3D_BUILTIN(F_D3DModelLoadBuffer) {
  DebugConsole->Output("Calling d3d_model_load_buffer\n");
  D3DModel* model = ModelArg(args);
  IBuffer* buffer = GetBufferByIndex(KVGI32(args, 1));
  if (model != nullptr && buffer != nullptr) D3DModel_LoadBuffer(model, buffer);
}

struct Registration {
  const char* name;
  BuiltinFunction handler;
  int32_t argc;
};

constexpr Registration kLegacyFunctions[] = {
    {"d3d_start", F_D3DStart, 0},
    {"d3d_end", F_D3DEnd, 0},
    {"d3d_set_perspective", F_D3DSetPerspective, 1},
    {"d3d_set_hidden", F_D3DSetHidden, 1},
    {"d3d_set_depth", F_D3DSetDepth, 1},
    {"d3d_set_shading", F_D3DSetShading, 1},
    {"d3d_set_fog", F_D3DSetFog, 4},
    {"d3d_set_culling", F_D3DSetCulling, 1},
    {"d3d_set_zwriteenable", F_D3DSetZWriteEnable, 1},
    {"d3d_primitive_begin", F_D3DPrimitiveBegin, 1},
    {"d3d_primitive_begin_texture", F_D3DPrimitiveBeginTexture, 2},
    {"d3d_primitive_end", F_D3DPrimitiveEnd, 0},
    {"d3d_vertex", F_D3DVertex, 3},
    {"d3d_vertex_color", F_D3DVertexColour, 5},
    {"d3d_vertex_colour", F_D3DVertexColour, 5},
    {"d3d_vertex_texture", F_D3DVertexTexture, 5},
    {"d3d_vertex_texture_color", F_D3DVertexTextureColour, 7},
    {"d3d_vertex_texture_colour", F_D3DVertexTextureColour, 7},
    {"d3d_vertex_normal", F_D3DVertexNormal, 6},
    {"d3d_vertex_normal_color", F_D3DVertexNormalColour, 8},
    {"d3d_vertex_normal_colour", F_D3DVertexNormalColour, 8},
    {"d3d_vertex_normal_texture", F_D3DVertexNormalTexture, 8},
    {"d3d_vertex_normal_texture_color", F_D3DVertexNormalTextureColour, 10},
    {"d3d_vertex_normal_texture_colour", F_D3DVertexNormalTextureColour, 10},
    {"d3d_draw_block", F_D3DDrawBlock, 9},
    {"d3d_draw_cylinder", F_D3DDrawCylinder, 11},
    {"d3d_draw_cone", F_D3DDrawCone, 11},
    {"d3d_draw_ellipsoid", F_D3DDrawEllipsoid, 10},
    {"d3d_draw_wall", F_D3DDrawWall, 9},
    {"d3d_draw_floor", F_D3DDrawFloor, 9},
    {"d3d_set_projection", F_D3DSetProjection, 9},
    {"d3d_set_projection_ext", F_D3DSetProjectionExt, 13},
    {"d3d_set_projection_ortho", F_D3DSetProjectionOrtho, 5},
    {"d3d_set_projection_perspective", F_D3DSetProjectionPerspective, 5},
    {"d3d_transform_set_identity", F_D3DTransformSetIdentity, 0},
    {"d3d_transform_set_translation", F_D3DTransformSetTranslation, 3},
    {"d3d_transform_set_scaling", F_D3DTransformSetScaling, 3},
    {"d3d_transform_set_rotation_x", F_D3DTransformSetRotationX, 1},
    {"d3d_transform_set_rotation_y", F_D3DTransformSetRotationY, 1},
    {"d3d_transform_set_rotation_z", F_D3DTransformSetRotationZ, 1},
    {"d3d_transform_set_rotation_axis", F_D3DTransformSetRotationAxis, 4},
    {"d3d_transform_add_translation", F_D3DTransformAddTranslation, 3},
    {"d3d_transform_add_scaling", F_D3DTransformAddScaling, 3},
    {"d3d_transform_add_rotation_x", F_D3DTransformAddRotationX, 1},
    {"d3d_transform_add_rotation_y", F_D3DTransformAddRotationY, 1},
    {"d3d_transform_add_rotation_z", F_D3DTransformAddRotationZ, 1},
    {"d3d_transform_add_rotation_axis", F_D3DTransformAddRotationAxis, 4},
    {"d3d_transform_stack_clear", F_D3DTransformStackClear, 0},
    {"d3d_transform_stack_empty", F_D3DTransformStackEmpty, 0},
    {"d3d_transform_stack_push", F_D3DTransformStackPush, 0},
    {"d3d_transform_stack_pop", F_D3DTransformStackPop, 0},
    {"d3d_transform_stack_top", F_D3DTransformStackTop, 0},
    {"d3d_transform_stack_discard", F_D3DTransformStackDiscard, 0},
    {"d3d_transform_vertex", F_D3DTransformVertex, 3},
    {"d3d_model_create", F_D3DModelCreate, 0},
    {"d3d_model_destroy", F_D3DModelDestroy, 1},
    {"d3d_model_clear", F_D3DModelClear, 1},
    {"d3d_model_save", F_D3DModelSave, 2},
    {"d3d_model_save_buffer", F_D3DModelSaveBuffer, 2},
    {"d3d_model_load", F_D3DModelLoad, 2},
    {"d3d_model_load_buffer", F_D3DModelLoadBuffer, 2},
    {"d3d_model_draw", F_D3DModelDraw, 5},
    {"d3d_model_primitive_begin", F_D3DModelPrimitiveBegin, 2},
    {"d3d_model_primitive_end", F_D3DModelPrimitiveEnd, 1},
    {"d3d_model_vertex", F_D3DModelVertex, 4},
    {"d3d_model_vertex_color", F_D3DModelVertexColour, 6},
    {"d3d_model_vertex_colour", F_D3DModelVertexColour, 6},
    {"d3d_model_vertex_texture", F_D3DModelVertexTexture, 6},
    {"d3d_model_vertex_texture_color", F_D3DModelVertexTextureColour, 8},
    {"d3d_model_vertex_texture_colour", F_D3DModelVertexTextureColour, 8},
    {"d3d_model_vertex_normal", F_D3DModelVertexNormal, 7},
    {"d3d_model_vertex_normal_color", F_D3DModelVertexNormalColour, 9},
    {"d3d_model_vertex_normal_colour", F_D3DModelVertexNormalColour, 9},
    {"d3d_model_vertex_normal_texture", F_D3DModelVertexNormalTexture, 9},
    {"d3d_model_vertex_normal_texture_color", F_D3DModelVertexNormalTextureColour, 11},
    {"d3d_model_vertex_normal_texture_colour", F_D3DModelVertexNormalTextureColour, 11},
    {"d3d_model_block", F_D3DModelBlock, 9},
    {"d3d_model_cylinder", F_D3DModelCylinder, 11},
    {"d3d_model_cone", F_D3DModelCone, 11},
    {"d3d_model_ellipsoid", F_D3DModelEllipsoid, 10},
    {"d3d_model_wall", F_D3DModelWall, 9},
    {"d3d_model_floor", F_D3DModelFloor, 9},
    {"d3d_light_define_ambient", F_LightDefineAmbient, 1},
    {"d3d_light_define_direction", F_LightDefineDirection, 5},
    {"d3d_light_define_point", F_LightDefinePoint, 6},
    {"d3d_light_enable", F_LightEnable, 2},
    {"d3d_set_lighting", F_SetLighting, 1},
};

constexpr Registration kLightFunctions[] = {
    {"draw_light_define_ambient", F_LightDefineAmbient, 1},
    {"draw_light_define_direction", F_LightDefineDirection, 5},
    {"draw_light_define_point", F_LightDefinePoint, 6},
    {"draw_light_enable", F_LightEnable, 2},
    {"draw_set_lighting", F_SetLighting, 1},
    {"draw_light_get_ambient", F_LightGetAmbient, 0},
    {"draw_light_get", F_LightGet, 1},
    {"draw_get_lighting", F_GetLighting, 0},
};

template <size_t N>
void AddAll(const Registration (&table)[N]) {
  for (const Registration& r : table) AddBuiltinFunction(r.name, r.handler, r.argc, 0);
}

}  // namespace

void RegisterLegacy3DFunctions() { AddAll(kLegacyFunctions); }
void RegisterLightFunctions() { AddAll(kLightFunctions); }

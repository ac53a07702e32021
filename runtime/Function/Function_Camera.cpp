// The camera_ and view_ built-ins: cameras created, destroyed, queried and
// changed by scripts, and function forms of the view variables.
#include <cstdio>

#include "runtime/Base/Value.h"
#include "runtime/Code/Arguments.h"
#include "runtime/Code/BuiltinFunctions.h"
#include "runtime/Function/Function_Graphics.h"
#include "runtime/Function/Function_GraphicsTables.h"
#include "runtime/Graphics_API/Camera.h"
#include "runtime/Support/Error.h"
#include "runtime/Variable/BuiltinVariables.h"

namespace {

using Args = ScriptValue*;

constexpr double kNoResult = -1.0;

// Starts the result at -1 and checks the argument count; false after the
// report "<name>() - wrong number of arguments".
bool Begin(ScriptValue& result, int32_t argc, int32_t expected, const char* name) {
  AssignValueReal(result, kNoResult);
  if (argc == expected) return true;
  char text[128];
  std::snprintf(text, sizeof text, "%s() - wrong number of arguments", name);
  ShowErrorMessage(text, false);
  return false;
}

Camera* CameraArg(Args args) { return CameraManager_Find(KVGI32(args, 0)); }

// Setters of plain fields: (camera, value[, value]).
template <float Camera::*First, float Camera::*Second, bool MarksDirty>
void SetFloatPair(ScriptValue& result, int32_t argc, Args args, const char* name) {
  if (!Begin(result, argc, Second != nullptr ? 3 : 2, name)) return;
  Camera* camera = CameraArg(args);
  if (camera == nullptr) return;
  camera->*First = KVGF(args, 1);
  if constexpr (Second != nullptr) camera->*Second = KVGF(args, 2);
  if (MarksDirty) camera->dirty = 1;
}

template <int32_t Camera::*Field>
void SetInt(ScriptValue& result, int32_t argc, Args args, const char* name) {
  if (!Begin(result, argc, 2, name)) return;
  if (Camera* camera = CameraArg(args)) camera->*Field = KVGI32(args, 1);
}

template <typename T, T Camera::*Field>
void Get(ScriptValue& result, int32_t argc, Args args, const char* name) {
  if (!Begin(result, argc, 1, name)) return;
  if (const Camera* camera = CameraArg(args)) AssignValueReal(result, double(camera->*Field));
}

#define FLOAT_SETTER(fn, name, first, second, dirty) \
  GRAPHICS_BUILTIN(fn) { SetFloatPair<first, second, dirty>(result, argc, args, name); }
#define INT_SETTER(fn, name, field) \
  GRAPHICS_BUILTIN(fn) { SetInt<field>(result, argc, args, name); }
#define GETTER(fn, name, type, field) \
  GRAPHICS_BUILTIN(fn) { Get<type, field>(result, argc, args, name); }

constexpr float Camera::*kNone = nullptr;

FLOAT_SETTER(F_CameraSetViewPos, "camera_set_view_pos", &Camera::x, &Camera::y, true)
FLOAT_SETTER(F_CameraSetViewSize, "camera_set_view_size", &Camera::width, &Camera::height, true)
FLOAT_SETTER(F_CameraSetViewSpeed, "camera_set_view_speed", &Camera::speedX, &Camera::speedY, false)
FLOAT_SETTER(F_CameraSetViewBorder, "camera_set_view_border", &Camera::borderX, &Camera::borderY, false)
FLOAT_SETTER(F_CameraSetViewAngle, "camera_set_view_angle", &Camera::angle, kNone, true)
INT_SETTER(F_CameraSetViewTarget, "camera_set_view_target", &Camera::target)
INT_SETTER(F_CameraSetUpdateScript, "camera_set_update_script", &Camera::updateScript)
INT_SETTER(F_CameraSetBeginScript, "camera_set_begin_script", &Camera::beginScript)
INT_SETTER(F_CameraSetEndScript, "camera_set_end_script", &Camera::endScript)

GETTER(F_CameraGetUpdateScript, "camera_get_update_script", int32_t, &Camera::updateScript)
GETTER(F_CameraGetBeginScript, "camera_get_begin_script", int32_t, &Camera::beginScript)
GETTER(F_CameraGetEndScript, "camera_get_end_script", int32_t, &Camera::endScript)
GETTER(F_CameraGetViewX, "camera_get_view_x", float, &Camera::x)
GETTER(F_CameraGetViewY, "camera_get_view_y", float, &Camera::y)
GETTER(F_CameraGetViewWidth, "camera_get_view_width", float, &Camera::width)
GETTER(F_CameraGetViewHeight, "camera_get_view_height", float, &Camera::height)
GETTER(F_CameraGetViewSpeedX, "camera_get_view_speed_x", float, &Camera::speedX)
GETTER(F_CameraGetViewSpeedY, "camera_get_view_speed_y", float, &Camera::speedY)
GETTER(F_CameraGetViewBorderX, "camera_get_view_border_x", float, &Camera::borderX)
GETTER(F_CameraGetViewBorderY, "camera_get_view_border_y", float, &Camera::borderY)
GETTER(F_CameraGetViewAngle, "camera_get_view_angle", float, &Camera::angle)
GETTER(F_CameraGetViewTarget, "camera_get_view_target", int32_t, &Camera::target)

GRAPHICS_BUILTIN(F_CameraCreate) {
  AssignValueReal(result, kNoResult);
  if (argc != 0) return ShowErrorMessage("camera_create() - doesn't take any arguments", false);
  AssignValueReal(result, CameraManager_NewCamera()->id);
}

GRAPHICS_BUILTIN(F_CameraCreateView) {
  AssignValueReal(result, kNoResult);
  if (argc < 4) return ShowErrorMessage("camera_create_view() - must have at least 4 arguments", false);
  Camera* camera = CameraManager_NewCamera();
  camera->x = KVGF(args, 0);
  camera->y = KVGF(args, 1);
  camera->width = KVGF(args, 2);
  camera->height = KVGF(args, 3);
  camera->angle = argc > 4 ? KVGF(args, 4) : 0.0f;
  camera->target = argc > 5 ? KVGI32(args, 5) : -1;
  camera->speedX = argc > 6 ? KVGF(args, 6) : -1.0f;
  camera->speedY = argc > 7 ? KVGF(args, 7) : -1.0f;
  camera->borderX = argc > 8 ? KVGF(args, 8) : 0.0f;
  camera->borderY = argc > 9 ? KVGF(args, 9) : 0.0f;
  Camera_RebuildDefault(camera);
  AssignValueReal(result, camera->id);
}

GRAPHICS_BUILTIN(F_CameraDestroy) {
  if (!Begin(result, argc, 1, "camera_destroy")) return;
  CameraManager_Remove(KVGI32(args, 0));  // also forgets it as the active camera
}

GRAPHICS_BUILTIN(F_CameraApply) {
  if (!Begin(result, argc, 1, "camera_apply")) return;
  if (Camera* camera = CameraArg(args)) Camera_Apply(camera);
}

GRAPHICS_BUILTIN(F_CameraGetActive) {
  const Camera* camera = CameraManager_GetActive();
  AssignValueReal(result, camera != nullptr ? camera->id : kNoResult);
}

GRAPHICS_BUILTIN(F_CameraGetDefault) {
  const Camera* camera = CameraManager_Find(DefaultCameraId);
  AssignValueReal(result, camera != nullptr ? camera->id : kNoResult);
}

GRAPHICS_BUILTIN(F_CameraSetDefault) {
  if (argc < 1) return;
  if (const Camera* camera = CameraArg(args)) DefaultCameraId = camera->id;
}

// The 16 entries of the second argument's first row; false after the
// report when it is no array of exactly 16 entries.
bool MatrixArg(Args args, const char* name, Matrix44* out) {
  char text[160];
  const ScriptValue& value = args[1];
  if (value.Kind() != KIND_ARRAY || value.array == nullptr || ArrayRowCount(value) < 1) {
    std::snprintf(text, sizeof text, "%s() - array invalid (has it been created properly?)", name);
    ReportRuntimeError(text, false);
    return false;
  }
  if (ArrayRowLength(value, 0) != 16) {
    std::snprintf(text, sizeof text, "%s() - must be 16 entries in array", name);
    ReportRuntimeError(text, false);
    return false;
  }
  ScriptValue* row = value.array->rows[0].elements;
  for (int i = 0; i < 16; ++i) out->m[i] = KVGF(row, i);
  return true;
}

void SetMatrix(ScriptValue& result, int32_t argc, Args args, const char* name, bool projection) {
  if (!Begin(result, argc, 2, name)) return;
  Camera* camera = CameraArg(args);
  Matrix44 matrix;
  if (camera == nullptr || !MatrixArg(args, name, &matrix)) return;
  if (camera->dirty) Camera_RebuildDefault(camera);  // so that the rebuild cannot overwrite it
  if (projection) Camera_SetProjMat(camera, matrix);
  else Camera_SetViewMat(camera, matrix);
}

void GetMatrix(ScriptValue& result, int32_t argc, Args args, const char* name, bool projection) {
  if (!Begin(result, argc, 1, name)) return;
  Camera* camera = CameraArg(args);
  if (camera == nullptr) return;
  if (camera->dirty) Camera_RebuildDefault(camera);
  const Matrix44 matrix = projection ? Camera_GetGpuProjection(camera) : camera->view;
  double values[16];
  for (int i = 0; i < 16; ++i) values[i] = matrix.m[i];
  AssignRealArray(result, 16, values);
}

GRAPHICS_BUILTIN(F_CameraSetViewMat) { SetMatrix(result, argc, args, "camera_set_view_mat", false); }
GRAPHICS_BUILTIN(F_CameraSetProjMat) { SetMatrix(result, argc, args, "camera_set_proj_mat", true); }
GRAPHICS_BUILTIN(F_CameraGetViewMat) { GetMatrix(result, argc, args, "camera_get_view_mat", false); }
GRAPHICS_BUILTIN(F_CameraGetProjMat) { GetMatrix(result, argc, args, "camera_get_proj_mat", true); }

// view_get_<v> and view_set_<v>: the view variable at the view's index.
template <const char* Variable>
const BuiltinVariableRecord* ViewVariable() {
  return GetBuiltinVariableRecord(FindBuiltinVariable(Variable));
}

template <const char* Variable>
GRAPHICS_BUILTIN(F_ViewGet) {
  const BuiltinVariableRecord* record = ViewVariable<Variable>();
  if (record != nullptr && argc >= 1) record->getter(self, KVGI32(args, 0), &result);
}

template <const char* Variable>
GRAPHICS_BUILTIN(F_ViewSet) {
  const BuiltinVariableRecord* record = ViewVariable<Variable>();
  if (record == nullptr || record->setter == nullptr || argc < 2) return;
  ScriptValue value = MakeRealValue(KVGR(args, 1));
  record->setter(self, KVGI32(args, 0), &value);
}

constexpr char kViewCamera[] = "view_camera";
constexpr char kViewVisible[] = "view_visible";
constexpr char kViewXPort[] = "view_xport";
constexpr char kViewYPort[] = "view_yport";
constexpr char kViewWPort[] = "view_wport";
constexpr char kViewHPort[] = "view_hport";
constexpr char kViewSurfaceId[] = "view_surface_id";

struct Registration {
  const char* name;
  BuiltinFunction handler;
  int argc;
};

constexpr Registration kCameraFunctions[] = {
    {"camera_create", F_CameraCreate, 0},
    {"camera_create_view", F_CameraCreateView, 4},
    {"camera_destroy", F_CameraDestroy, 1},
    {"camera_apply", F_CameraApply, 1},
    {"camera_get_active", F_CameraGetActive, 0},
    {"camera_get_default", F_CameraGetDefault, 0},
    {"camera_set_default", F_CameraSetDefault, 1},
    {"camera_set_view_mat", F_CameraSetViewMat, 2},
    {"camera_set_proj_mat", F_CameraSetProjMat, 2},
    {"camera_set_update_script", F_CameraSetUpdateScript, 2},
    {"camera_set_begin_script", F_CameraSetBeginScript, 2},
    {"camera_set_end_script", F_CameraSetEndScript, 2},
    {"camera_set_view_pos", F_CameraSetViewPos, 3},
    {"camera_set_view_size", F_CameraSetViewSize, 3},
    {"camera_set_view_speed", F_CameraSetViewSpeed, 3},
    {"camera_set_view_border", F_CameraSetViewBorder, 3},
    {"camera_set_view_angle", F_CameraSetViewAngle, 2},
    {"camera_set_view_target", F_CameraSetViewTarget, 2},
    {"camera_get_view_mat", F_CameraGetViewMat, 1},
    {"camera_get_proj_mat", F_CameraGetProjMat, 1},
    {"camera_get_update_script", F_CameraGetUpdateScript, 1},
    {"camera_get_begin_script", F_CameraGetBeginScript, 1},
    {"camera_get_end_script", F_CameraGetEndScript, 1},
    {"camera_get_view_x", F_CameraGetViewX, 1},
    {"camera_get_view_y", F_CameraGetViewY, 1},
    {"camera_get_view_width", F_CameraGetViewWidth, 1},
    {"camera_get_view_height", F_CameraGetViewHeight, 1},
    {"camera_get_view_speed_x", F_CameraGetViewSpeedX, 1},
    {"camera_get_view_speed_y", F_CameraGetViewSpeedY, 1},
    {"camera_get_view_border_x", F_CameraGetViewBorderX, 1},
    {"camera_get_view_border_y", F_CameraGetViewBorderY, 1},
    {"camera_get_view_angle", F_CameraGetViewAngle, 1},
    {"camera_get_view_target", F_CameraGetViewTarget, 1},
    {"view_get_camera", F_ViewGet<kViewCamera>, 1},
    {"view_get_visible", F_ViewGet<kViewVisible>, 1},
    {"view_get_xport", F_ViewGet<kViewXPort>, 1},
    {"view_get_yport", F_ViewGet<kViewYPort>, 1},
    {"view_get_wport", F_ViewGet<kViewWPort>, 1},
    {"view_get_hport", F_ViewGet<kViewHPort>, 1},
    {"view_get_surface_id", F_ViewGet<kViewSurfaceId>, 1},
    {"view_set_camera", F_ViewSet<kViewCamera>, 2},
    {"view_set_visible", F_ViewSet<kViewVisible>, 2},
    {"view_set_xport", F_ViewSet<kViewXPort>, 2},
    {"view_set_yport", F_ViewSet<kViewYPort>, 2},
    {"view_set_wport", F_ViewSet<kViewWPort>, 2},
    {"view_set_hport", F_ViewSet<kViewHPort>, 2},
    {"view_set_surface_id", F_ViewSet<kViewSurfaceId>, 2},
};

}  // namespace

void RegisterCameraFunctions() {
  for (const Registration& r : kCameraFunctions) AddBuiltinFunction(r.name, r.handler, r.argc, 0);
}

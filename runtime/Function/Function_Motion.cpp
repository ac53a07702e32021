// The motion members of the game family: motion_*, move_*, path_start,
// path_end and the mp_* motion planning.
#include "runtime/Base/Value.h"
#include "runtime/Code/Arguments.h"
#include "runtime/Code/BuiltinFunctions.h"
#include "runtime/Function/Function_Game.h"
#include "runtime/Motion/Motion.h"
#include "runtime/Motion/MotionGrid.h"
#include "runtime/Motion/MotionPlanning.h"
#include "runtime/Object/Instance.h"
#include "runtime/Path/Path.h"
#include "runtime/Room/CollisionQueries.h"
#include "runtime/Room/Room.h"
#include "runtime/Support/Error.h"

namespace {

void SetTruth(ScriptValue& result, bool value) { result = MakeRealValue(value ? 1.0 : 0.0); }

// --- Motion of the calling instance ---------------------------------------------------

void F_MotionAdd(ScriptValue&, CInstance* self, CInstance*, int32_t, ScriptValue* args) {
  const float direction = KVGF(args, 0), speed = KVGF(args, 1);
  if (self != nullptr) self->AddMotion(direction, speed);
}

void F_MotionSet(ScriptValue&, CInstance* self, CInstance*, int32_t, ScriptValue* args) {
  const float direction = KVGF(args, 0), speed = KVGF(args, 1);
  MotionSetDirect(self, direction, speed);
}

void F_MoveTowardsPoint(ScriptValue&, CInstance* self, CInstance*, int32_t, ScriptValue* args) {
  MoveTowardsPoint(self, KVGF(args, 0), KVGF(args, 1), KVGF(args, 2));
}

void F_MoveSnap(ScriptValue&, CInstance* self, CInstance*, int32_t, ScriptValue* args) {
  MoveSnap(self, KVGF(args, 0), KVGF(args, 1));
}

void F_MoveContactAll(ScriptValue&, CInstance* self, CInstance*, int32_t, ScriptValue* args) {
  MoveContact(self, KVGF(args, 0), KVGF(args, 1), true);
}

void F_MoveContactSolid(ScriptValue&, CInstance* self, CInstance*, int32_t, ScriptValue* args) {
  MoveContact(self, KVGF(args, 0), KVGF(args, 1), false);
}

// Towards contact when free here, else out of the solid instance.
void F_MoveContact(ScriptValue&, CInstance* self, CInstance*, int32_t, ScriptValue* args) {
  const float direction = KVGF(args, 0);
  if (self == nullptr) return;
  if (PlaceFree(self, self->x, self->y)) MoveContact(self, direction, -1.0f, false);
  else MoveOutside(self, direction, -1.0f, false);
}

void F_MoveOutsideAll(ScriptValue&, CInstance* self, CInstance*, int32_t, ScriptValue* args) {
  MoveOutside(self, KVGF(args, 0), KVGF(args, 1), true);
}

void F_MoveOutsideSolid(ScriptValue&, CInstance* self, CInstance*, int32_t, ScriptValue* args) {
  MoveOutside(self, KVGF(args, 0), KVGF(args, 1), false);
}

void F_MoveBounceAll(ScriptValue&, CInstance* self, CInstance*, int32_t, ScriptValue* args) {
  MoveBounce(self, KVGB(args, 0), true);
}

void F_MoveBounceSolid(ScriptValue&, CInstance* self, CInstance*, int32_t, ScriptValue* args) {
  MoveBounce(self, KVGB(args, 0), false);
}

void F_MoveRandom(ScriptValue&, CInstance* self, CInstance*, int32_t, ScriptValue* args) {
  MoveRandom(self, KVGI32(args, 0), KVGI32(args, 1));
}

void F_MoveWrap(ScriptValue&, CInstance* self, CInstance*, int32_t, ScriptValue* args) {
  MoveWrap(self, KVGB(args, 0), KVGB(args, 1), KVGF(args, 2));
}

void F_PathStart(ScriptValue&, CInstance* self, CInstance*, int32_t, ScriptValue* args) {
  const int32_t path = KVGI32(args, 0);
  const float speed = KVGF(args, 1);
  const int32_t endAction = KVGI32(args, 2);
  const bool absolute = KVGB(args, 3);
  if (self != nullptr) self->StartPath(path, speed, 1.0f, 0.0f, !absolute, endAction);
}

void F_PathEnd(ScriptValue&, CInstance* self, CInstance*, int32_t, ScriptValue*) {
  if (self != nullptr) self->StartPath(-1, 0.0f, 1.0f, 0.0f, false, 0);
}

// --- Motion planning ----------------------------------------------------------------------

// The path of a planning built-in, or null after the report.
CPath* PlanningPathOrReport(int32_t index) {
  if (Path_Exists(index)) return GetPath(index);
  ReportRuntimeError("Trying to assign to a non-existing path.", false);
  return nullptr;
}

void F_MpLinearStep(ScriptValue& result, CInstance* self, CInstance*, int32_t, ScriptValue* args) {
  SetTruth(result, LinearStep(self, KVGF(args, 0), KVGF(args, 1), KVGF(args, 2), SELECT_ALL, KVGB(args, 3)));
}

void F_MpLinearStepObject(ScriptValue& result, CInstance* self, CInstance*, int32_t, ScriptValue* args) {
  SetTruth(result, LinearStep(self, KVGF(args, 0), KVGF(args, 1), KVGF(args, 2), KVGI32(args, 3), true));
}

void F_MpPotentialStep(ScriptValue& result, CInstance* self, CInstance*, int32_t, ScriptValue* args) {
  SetTruth(result, PotentialStep(self, KVGF(args, 0), KVGF(args, 1), KVGF(args, 2), SELECT_ALL, KVGB(args, 3)));
}

void F_MpPotentialStepObject(ScriptValue& result, CInstance* self, CInstance*, int32_t, ScriptValue* args) {
  SetTruth(result, PotentialStep(self, KVGF(args, 0), KVGF(args, 1), KVGF(args, 2), KVGI32(args, 3), true));
}

void F_MpPotentialSettings(ScriptValue&, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  PotentialSettings(KVGF(args, 0), KVGF(args, 1), KVGF(args, 2), KVGB(args, 3));
}

void F_MpLinearPath(ScriptValue& result, CInstance* self, CInstance*, int32_t, ScriptValue* args) {
  CPath* path = PlanningPathOrReport(KVGI32(args, 0));
  if (path == nullptr) return;
  SetTruth(result, LinearPath(self, path, KVGF(args, 1), KVGF(args, 2), KVGF(args, 3), SELECT_ALL, KVGB(args, 4)));
}

void F_MpLinearPathObject(ScriptValue& result, CInstance* self, CInstance*, int32_t, ScriptValue* args) {
  CPath* path = PlanningPathOrReport(KVGI32(args, 0));
  if (path == nullptr) return;
  SetTruth(result, LinearPath(self, path, KVGF(args, 1), KVGF(args, 2), KVGF(args, 3), KVGI32(args, 4), true));
}

void F_MpPotentialPath(ScriptValue& result, CInstance* self, CInstance*, int32_t, ScriptValue* args) {
  CPath* path = PlanningPathOrReport(KVGI32(args, 0));
  if (path == nullptr) return;
  SetTruth(result, PotentialPath(self, path, KVGF(args, 1), KVGF(args, 2), KVGF(args, 3), KVGF(args, 4), SELECT_ALL,
                                 KVGB(args, 5)));
}

void F_MpPotentialPathObject(ScriptValue& result, CInstance* self, CInstance*, int32_t, ScriptValue* args) {
  CPath* path = PlanningPathOrReport(KVGI32(args, 0));
  if (path == nullptr) return;
  SetTruth(result, PotentialPath(self, path, KVGF(args, 1), KVGF(args, 2), KVGF(args, 3), KVGF(args, 4),
                                 KVGI32(args, 5), true));
}

void F_MpGridCreate(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  result = MakeRealValue(Grid_Create(KVGI32(args, 0), KVGI32(args, 1), KVGI32(args, 2), KVGI32(args, 3),
                                     KVGI32(args, 4), KVGI32(args, 5)));
}

void F_MpGridDestroy(ScriptValue&, CInstance*, CInstance*, int32_t, ScriptValue* args) { Grid_Destroy(KVGI32(args, 0)); }

void F_MpGridClearAll(ScriptValue&, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  Grid_ClearAll(KVGI32(args, 0));
}

void F_MpGridClearCell(ScriptValue&, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  Grid_ClearCell(KVGI32(args, 0), KVGI32(args, 1), KVGI32(args, 2));
}

void F_MpGridAddCell(ScriptValue&, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  Grid_AddCell(KVGI32(args, 0), KVGI32(args, 1), KVGI32(args, 2));
}

void F_MpGridClearRectangle(ScriptValue&, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  Grid_ClearRectangle(KVGI32(args, 0), KVGI32(args, 1), KVGI32(args, 2), KVGI32(args, 3), KVGI32(args, 4));
}

void F_MpGridAddRectangle(ScriptValue&, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  Grid_AddRectangle(KVGI32(args, 0), KVGI32(args, 1), KVGI32(args, 2), KVGI32(args, 3), KVGI32(args, 4));
}

void F_MpGridAddInstances(ScriptValue&, CInstance* self, CInstance* other, int32_t, ScriptValue* args) {
  const int32_t grid = KVGI32(args, 0);
  const int32_t selector = KVGI32(args, 1);
  const bool precise = KVGB(args, 2);
  InstanceIterator it;
  it.Init(selector, self, other, false);
  for (CInstance* instance = it.Current(); instance != nullptr; it.Next(), instance = it.Current()) {
    if (instance->IsLive()) Grid_AddInstance(grid, instance, precise);
  }
}

void F_MpGridGetCell(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  result = MakeRealValue(Grid_GetCell(KVGI32(args, 0), KVGI32(args, 1), KVGI32(args, 2)));
}

void F_MpGridPath(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  const int32_t grid = KVGI32(args, 0);
  CPath* path = PlanningPathOrReport(KVGI32(args, 1));
  if (path == nullptr) return;
  SetTruth(result, Grid_Path(grid, path, KVGI32(args, 2), KVGI32(args, 3), KVGI32(args, 4), KVGI32(args, 5),
                             KVGB(args, 6)));
}

void F_MpGridDraw(ScriptValue&, CInstance*, CInstance*, int32_t, ScriptValue* args) { Grid_Draw(KVGI32(args, 0)); }

void F_MpGridToDsGrid(ScriptValue&, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  Grid_ToDsGrid(KVGI32(args, 0), KVGI32(args, 1));
}

}  // namespace

void RegisterMotionFunctions() {
  AddBuiltinFunction("motion_add", F_MotionAdd, 2, 0);
  AddBuiltinFunction("motion_set", F_MotionSet, 2, 0);
  AddBuiltinFunction("move_bounce", F_MoveBounceSolid, 1, 0);
  AddBuiltinFunction("move_bounce_all", F_MoveBounceAll, 1, 0);
  AddBuiltinFunction("move_bounce_solid", F_MoveBounceSolid, 1, 0);
  AddBuiltinFunction("move_contact", F_MoveContact, 1, 0);
  AddBuiltinFunction("move_contact_all", F_MoveContactAll, 2, 0);
  AddBuiltinFunction("move_contact_solid", F_MoveContactSolid, 2, 0);
  AddBuiltinFunction("move_outside_all", F_MoveOutsideAll, 2, 0);
  AddBuiltinFunction("move_outside_solid", F_MoveOutsideSolid, 2, 0);
  AddBuiltinFunction("move_random", F_MoveRandom, 2, 0);
  AddBuiltinFunction("move_snap", F_MoveSnap, 2, 0);
  AddBuiltinFunction("move_towards_point", F_MoveTowardsPoint, 3, 0);
  AddBuiltinFunction("move_wrap", F_MoveWrap, 3, 0);
  AddBuiltinFunction("mp_grid_add_cell", F_MpGridAddCell, 3, 0);
  AddBuiltinFunction("mp_grid_add_instances", F_MpGridAddInstances, 3, 0);
  AddBuiltinFunction("mp_grid_add_rectangle", F_MpGridAddRectangle, 5, 0);
  AddBuiltinFunction("mp_grid_clear_all", F_MpGridClearAll, 1, 0);
  AddBuiltinFunction("mp_grid_clear_cell", F_MpGridClearCell, 3, 0);
  AddBuiltinFunction("mp_grid_clear_rectangle", F_MpGridClearRectangle, 5, 0);
  AddBuiltinFunction("mp_grid_create", F_MpGridCreate, 6, 0);
  AddBuiltinFunction("mp_grid_destroy", F_MpGridDestroy, 1, 0);
  AddBuiltinFunction("mp_grid_draw", F_MpGridDraw, 1, 0);
  AddBuiltinFunction("mp_grid_get_cell", F_MpGridGetCell, 3, 0);
  AddBuiltinFunction("mp_grid_path", F_MpGridPath, 7, 0);
  AddBuiltinFunction("mp_grid_to_ds_grid", F_MpGridToDsGrid, 2, 0);
  AddBuiltinFunction("mp_linear_path", F_MpLinearPath, 5, 0);
  AddBuiltinFunction("mp_linear_path_object", F_MpLinearPathObject, 5, 0);
  AddBuiltinFunction("mp_linear_step", F_MpLinearStep, 4, 0);
  AddBuiltinFunction("mp_linear_step_object", F_MpLinearStepObject, 4, 0);
  AddBuiltinFunction("mp_potential_path", F_MpPotentialPath, 6, 0);
  AddBuiltinFunction("mp_potential_path_object", F_MpPotentialPathObject, 6, 0);
  AddBuiltinFunction("mp_potential_settings", F_MpPotentialSettings, 4, 0);
  AddBuiltinFunction("mp_potential_step", F_MpPotentialStep, 4, 0);
  AddBuiltinFunction("mp_potential_step_object", F_MpPotentialStepObject, 4, 0);
  AddBuiltinFunction("path_end", F_PathEnd, 0, 0);
  AddBuiltinFunction("path_start", F_PathStart, 4, 0);
}

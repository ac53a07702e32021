// The path and time line built-ins of the resource family: queries and
// edits of paths and time lines by index. A missing path or time line gives
// the stated "missing" value; setters and edits on one do nothing.
#include "runtime/Base/Value.h"
#include "runtime/Code/Arguments.h"
#include "runtime/Code/BuiltinFunctions.h"
#include "runtime/Function/Function_Resource.h"
#include "runtime/Function/ResourceBuiltinSupport.h"
#include "runtime/Path/Path.h"
#include "runtime/Support/Console.h"
#include "runtime/Support/Error.h"
#include "runtime/Timeline/TimeLine.h"

namespace {

void AnswerText(ScriptValue& result, const char* text) { AssignValueString(result, text != nullptr ? text : ""); }

// ---------------------------------------------------------------------------
// Paths

CPath* PathArg(ScriptValue* args) { return GetPath(KVGI32(args, 0)); }

template <typename Read>
void AnswerPath(ScriptValue& result, ScriptValue* args, double missing, Read&& read) {
  const CPath* path = PathArg(args);
  AnswerReal(result, path != nullptr ? double(read(*path)) : missing);
}

#define PATH_GETTER(name, missing, expression) \
  RESOURCE_BUILTIN(name) { AnswerPath(result, args, missing, [&](const CPath& p) { return expression; }); }

PATH_GETTER(F_PathGetLength, -1, p.GetLength())
PATH_GETTER(F_PathGetKind, -1, p.GetKind())
PATH_GETTER(F_PathGetPrecision, -1, p.GetPrecision())
PATH_GETTER(F_PathGetNumber, -1, p.GetNumPoints())
PATH_GETTER(F_PathGetClosed, 0, p.GetClosed() ? 1 : 0)
PATH_GETTER(F_PathGetTime, -1, p.GetTime() * KVGF(args, 1))
PATH_GETTER(F_PathGetX, -1, p.XAt(KVGF(args, 1)))
PATH_GETTER(F_PathGetY, -1, p.YAt(KVGF(args, 1)))
PATH_GETTER(F_PathGetSpeed, -1, p.SpeedAt(KVGF(args, 1)))
PATH_GETTER(F_PathGetPointX, -1, p.GetPoint(KVGI32(args, 1)).x)
PATH_GETTER(F_PathGetPointY, -1, p.GetPoint(KVGI32(args, 1)).y)
PATH_GETTER(F_PathGetPointSpeed, -1, p.GetPoint(KVGI32(args, 1)).speed)

RESOURCE_BUILTIN(F_PathExists) { AnswerReal(result, Path_Exists(KVGI32(args, 0)) ? 1 : 0); }
RESOURCE_BUILTIN(F_PathGetName) { AnswerText(result, Path_GetName(KVGI32(args, 0))); }

// An edit of an existing path; nothing for a missing one.
#define PATH_EDIT(name, statement) \
  RESOURCE_BUILTIN(name) {         \
    if (CPath* p = PathArg(args)) { \
      statement;                   \
    }                              \
  }

PATH_EDIT(F_PathSetKind, p->SetKind(KVGI32(args, 1)))
PATH_EDIT(F_PathSetPrecision, p->SetPrecision(KVGI32(args, 1)))
PATH_EDIT(F_PathSetClosed, p->SetClosed(KVGB(args, 1)))
PATH_EDIT(F_PathAddPoint, p->AddPoint(KVGF(args, 1), KVGF(args, 2), KVGF(args, 3)))
PATH_EDIT(F_PathInsertPoint, p->InsertPoint(KVGI32(args, 1), KVGF(args, 2), KVGF(args, 3), KVGF(args, 4)))
PATH_EDIT(F_PathChangePoint, p->ChangePoint(KVGI32(args, 1), KVGF(args, 2), KVGF(args, 3), KVGF(args, 4)))
PATH_EDIT(F_PathDeletePoint, p->DeletePoint(KVGI32(args, 1)))
PATH_EDIT(F_PathClearPoints, p->Clear())
PATH_EDIT(F_PathReverse, p->Reverse())
PATH_EDIT(F_PathMirror, p->Mirror())
PATH_EDIT(F_PathFlip, p->Flip())
PATH_EDIT(F_PathRotate, p->Rotate(KVGF(args, 1)))
PATH_EDIT(F_PathRescale, p->Scale(KVGF(args, 1), KVGF(args, 2)))
PATH_EDIT(F_PathShift, p->Shift(KVGF(args, 1), KVGF(args, 2)))

RESOURCE_BUILTIN(F_PathAdd) { AnswerReal(result, Path_Add()); }

RESOURCE_BUILTIN(F_PathDuplicate) {
  const int32_t index = KVGI32(args, 0);
  AnswerIfExists(result, Path_Exists(index), "Trying to duplicate non-existing path.", 0,
                 [&] { return Path_Duplicate(index); });
}

RESOURCE_BUILTIN(F_PathAssign) {
  if (!Path_Assign(KVGI32(args, 0), KVGI32(args, 1))) ReportRuntimeError("Error assigning a path.", false);
}

RESOURCE_BUILTIN(F_PathAppend) {
  CPath* destination = PathArg(args);
  const CPath* source = GetPath(KVGI32(args, 1));
  if (destination == nullptr) return ReportRuntimeError("Appending to non-existing path.", false);
  if (source == nullptr) return ReportRuntimeError("Appending a non-existing path.", false);
  destination->Append(source);
}

RESOURCE_BUILTIN(F_PathDelete) {
  const int32_t index = KVGI32(args, 0);
  AnswerIfExists(result, Path_Exists(index), "Trying to delete non-existing path.", 0,
                 [&] { return Path_Delete(index) ? 1 : 0; });
}

// ---------------------------------------------------------------------------
// Time lines

CTimeLine* TimeLineArg(ScriptValue* args) { return GetTimeLine(KVGI32(args, 0)); }

RESOURCE_BUILTIN(F_TimeLineExists) { AnswerReal(result, TimeLine_Exists(KVGI32(args, 0)) ? 1 : 0); }
RESOURCE_BUILTIN(F_TimeLineGetName) { AnswerText(result, GetTimeLineName(KVGI32(args, 0))); }
RESOURCE_BUILTIN(F_TimeLineAdd) { AnswerReal(result, TimeLine_Add()); }

RESOURCE_BUILTIN(F_TimeLineDelete) {
  const int32_t index = KVGI32(args, 0);
  AnswerIfExists(result, TimeLine_Exists(index), "Trying to delete non-existing timeline.", 0,
                 [&] { return TimeLine_Delete(index) ? 1 : 0; });
}

RESOURCE_BUILTIN(F_TimeLineClear) {
  if (CTimeLine* line = TimeLineArg(args)) line->Clear();
}

RESOURCE_BUILTIN(F_TimeLineMomentClear) {
  if (CTimeLine* line = TimeLineArg(args)) line->DeleteMoment(KVGI32(args, 1));
}

RESOURCE_BUILTIN(F_TimeLineMomentAddScript) {
  CTimeLine* line = TimeLineArg(args);
  if (line == nullptr) return;
  const int32_t time = KVGI32(args, 1), script = KVGI32(args, 2);
  if (line->FindMoment(time) < 0) line->AddMoment(time, script);
  else line->SetMomentScript(time, script);
}

RESOURCE_BUILTIN(F_TimeLineSize) {
  const CTimeLine* line = TimeLineArg(args);
  AnswerReal(result, line != nullptr ? line->GetMomentCount() : -1);
}

RESOURCE_BUILTIN(F_TimeLineMaxMoment) {
  const CTimeLine* line = TimeLineArg(args);
  if (line == nullptr) return AnswerReal(result, -1);
  const int32_t count = line->GetMomentCount();
  AnswerReal(result, count > 0 ? line->GetMomentTime(count - 1) : 0);
}

RESOURCE_BUILTIN(F_TimeLineMomentAdd) { OutputConsole->Output("timeline_moment_add :: deprecated function\n"); }

constexpr ResourceBuiltinEntry kPathEntries[] = {
    {"path_name", F_PathGetName, 1},
    {"path_exists", F_PathExists, 1},
    {"path_get_name", F_PathGetName, 1},
    {"path_get_length", F_PathGetLength, 1},
    {"path_get_time", F_PathGetTime, 2},
    {"path_get_kind", F_PathGetKind, 1},
    {"path_get_closed", F_PathGetClosed, 1},
    {"path_get_precision", F_PathGetPrecision, 1},
    {"path_get_number", F_PathGetNumber, 1},
    {"path_get_point_x", F_PathGetPointX, 2},
    {"path_get_point_y", F_PathGetPointY, 2},
    {"path_get_point_speed", F_PathGetPointSpeed, 2},
    {"path_get_x", F_PathGetX, 2},
    {"path_get_y", F_PathGetY, 2},
    {"path_get_speed", F_PathGetSpeed, 2},
    {"path_set_kind", F_PathSetKind, 2},
    {"path_set_closed", F_PathSetClosed, 2},
    {"path_set_precision", F_PathSetPrecision, 2},
    {"path_add", F_PathAdd, 0},
    {"path_duplicate", F_PathDuplicate, 1},
    {"path_assign", F_PathAssign, 2},
    {"path_append", F_PathAppend, 2},
    {"path_delete", F_PathDelete, 1},
    {"path_add_point", F_PathAddPoint, 4},
    {"path_insert_point", F_PathInsertPoint, 5},
    {"path_change_point", F_PathChangePoint, 5},
    {"path_delete_point", F_PathDeletePoint, 2},
    {"path_clear_points", F_PathClearPoints, 1},
    {"path_reverse", F_PathReverse, 1},
    {"path_mirror", F_PathMirror, 1},
    {"path_flip", F_PathFlip, 1},
    {"path_rotate", F_PathRotate, 2},
    {"path_rescale", F_PathRescale, 3},
    {"path_shift", F_PathShift, 3},
};

constexpr ResourceBuiltinEntry kTimeLineEntries[] = {
    {"timeline_name", F_TimeLineGetName, 1},
    {"timeline_exists", F_TimeLineExists, 1},
    {"timeline_get_name", F_TimeLineGetName, 1},
    {"timeline_add", F_TimeLineAdd, 0},
    {"timeline_delete", F_TimeLineDelete, 1},
    {"timeline_moment_clear", F_TimeLineMomentClear, 2},
    {"timeline_clear", F_TimeLineClear, 1},
    {"timeline_moment_add", F_TimeLineMomentAdd, 3},
    {"timeline_moment_add_script", F_TimeLineMomentAddScript, 3},
    {"timeline_size", F_TimeLineSize, 1},
    {"timeline_max_moment", F_TimeLineMaxMoment, 1},
};

}  // namespace

void RegisterPathTimeLineFunctions() {
  RegisterResourceEntries(kPathEntries);
  RegisterResourceEntries(kTimeLineEntries);
}

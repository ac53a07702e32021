// The drag-and-drop action built-ins on motion, instances, alarms and time
// lines, tests and control flow, and score, lives and health. Each is a few
// steps of other built-ins behind a fixed argument list (ActionSupport.h);
// the drawing, particle, sound, room and environment actions are in
// Function_ActionMedia.cpp.
#include <cmath>
#include <cstring>

#include "runtime/Base/Random.h"
#include "runtime/Base/ValueCompare.h"
#include "runtime/Code/Arguments.h"
#include "runtime/Code/BuiltinFunctions.h"
#include "runtime/Function/ActionSupport.h"
#include "runtime/Function/Function_Game.h"
#include "runtime/Object/GameObject.h"
#include "runtime/Object/Instance.h"
#include "runtime/Room/CollisionQueries.h"
#include "runtime/Room/Room.h"
#include "runtime/Script/Script.h"
#include "runtime/Support/Error.h"

namespace {

using namespace action;

ScriptValue Real(double value) { return MakeRealValue(value); }


// --- Motion -------------------------------------------------------------------------

// The nine positions of action_move's code, read from the bottom row up;
// -1 stops.
constexpr float kMoveAngles[9] = {225, 270, 315, 180, -1, 0, 135, 90, 45};

ACTION(A_Move) {
  const char* code = KVGS(args, 0);
  const float speed = KVGF(args, 1);
  if (std::strlen(code) != 9) {
    ReportRuntimeError("Wrong argument to action_move().", false);
    return;
  }
  if (std::strchr(code, '1') == nullptr) return;
  WriteRelative(self, "speed", speed);
  int32_t position;
  do {
    position = int32_t(RandomUInt32Mod(9));
  } while (code[position] != '1');
  if (kMoveAngles[position] < 0) {
    WriteVariable(self, "direction", 0);
    WriteVariable(self, "speed", 0);
  } else {
    WriteVariable(self, "direction", kMoveAngles[position]);
  }
}

ACTION(A_SetMotion) {
  const double direction = KVGR(args, 0), speed = KVGR(args, 1);
  if (ActionRelativeFlag) {
    CallBuiltinNamed("motion_add", self, {Real(direction), Real(speed)});
    return;
  }
  WriteVariable(self, "direction", direction);
  WriteVariable(self, "speed", speed);
}

ACTION(A_MovePoint) {
  CallBuiltinNamed("move_towards_point", self,
                   {Real(RelativeX(self, KVGR(args, 0))), Real(RelativeY(self, KVGR(args, 1))), Real(KVGR(args, 2))});
}

template <const char* kVariable>
ACTION(A_SetRelative) {
  WriteRelative(self, kVariable, KVGR(args, 0));
}

constexpr char kHSpeed[] = "hspeed", kVSpeed[] = "vspeed", kFriction[] = "friction", kPathPosition[] = "path_position",
               kPathSpeed[] = "path_speed", kTimelinePosition[] = "timeline_position",
               kTimelineSpeed[] = "timeline_speed";

ACTION(A_SetGravity) {
  WriteRelative(self, "gravity_direction", KVGR(args, 0));
  WriteRelative(self, "gravity", KVGR(args, 1));
}

ACTION(A_ReverseXDir) {
  WriteVariable(self, "hspeed", -ReadVariable(self, "hspeed"));
}

ACTION(A_ReverseYDir) {
  WriteVariable(self, "vspeed", -ReadVariable(self, "vspeed"));
}

ACTION(A_MoveTo) {
  WriteRelative(self, "x", KVGR(args, 0));
  WriteRelative(self, "y", KVGR(args, 1));
}

ACTION(A_MoveStart) {
  WriteVariable(self, "x", ReadVariable(self, "xstart"));
  WriteVariable(self, "y", ReadVariable(self, "ystart"));
}

// A random place (snapped) where self's box stays inside the room and self
// collides with nothing solid; 99 tries, else self stays.
ACTION(A_MoveRandom) {
  CRoom* room = CurrentRoom();
  if (self == nullptr || room == nullptr) return;
  const double hsnap = KVGR(args, 0), vsnap = KVGR(args, 1);
  double left = 0, right = room->width, top = 0, bottom = room->height;
  if (self->spriteIndex >= 0 || self->maskIndex >= 0) {
    const InstanceBBox& box = self->BoundingBox();
    left = std::round(self->x - box.left);
    right = std::round(room->width + self->x - box.right);
    top = std::round(self->y - box.top);
    bottom = std::round(room->height + self->y - box.bottom);
  }
  const auto pick = [](double from, double to, double snap) {
    const int32_t span = int32_t(std::fabs(to - from));
    double at = double(int32_t(from) + (span > 0 ? int32_t(RandomUInt32Mod(span)) : 0));
    if (snap > 0) at = snap * std::floor(at / snap);
    return at;
  };
  for (int attempt = 0; attempt < 99; ++attempt) {
    const double x = pick(left, right, hsnap), y = pick(top, bottom, vsnap);
    if (PlaceFree(self, float(x), float(y))) {
      WriteVariable(self, "x", x);
      WriteVariable(self, "y", y);
      return;
    }
  }
}

ACTION(A_Snap) {
  CallBuiltinNamed("move_snap", self, {Real(KVGR(args, 0)), Real(KVGR(args, 1))});
}

// Wraps self around the room once it has left it in the direction it moves.
ACTION(A_Wrap) {
  CRoom* room = CurrentRoom();
  if (self == nullptr || room == nullptr) return;
  const int32_t code = KVGI32(args, 0);
  const double width = ReadVariable(self, "sprite_width"), height = ReadVariable(self, "sprite_height");
  if (code == 0 || code == 2) {
    const double hspeed = ReadVariable(self, "hspeed");
    if (hspeed < 0 && self->x < 0) WriteVariable(self, "x", self->x + room->width + width);
    if (hspeed > 0 && self->x >= room->width) WriteVariable(self, "x", self->x - room->width - width);
  }
  if (code == 1 || code == 2) {
    const double vspeed = ReadVariable(self, "vspeed");
    if (vspeed < 0 && self->y < 0) WriteVariable(self, "y", self->y + room->height + height);
    if (vspeed > 0 && self->y >= room->height) WriteVariable(self, "y", self->y - room->height - height);
  }
}

ACTION(A_MoveContact) {
  CallBuiltinNamed(KVGB(args, 2) ? "move_contact_all" : "move_contact_solid", self,
                   {Real(KVGR(args, 0)), Real(KVGR(args, 1))});
}

ACTION(A_Bounce) {
  CallBuiltinNamed(KVGB(args, 1) ? "move_bounce_all" : "move_bounce_solid", self, {Real(KVGB(args, 0))});
}

ACTION(A_Path) {
  CallBuiltinNamed("path_start", self,
                   {Real(KVGI32(args, 0)), Real(KVGR(args, 1)), Real(KVGI32(args, 2)), Real(KVGB(args, 3))});
}

ACTION(A_PathEnd) {
  CallBuiltinNamed("path_end", self, {});
}

template <const char* kBuiltin, bool kCheckAllAsInteger>
ACTION(A_PlannerStep) {
  const bool checkAll = kCheckAllAsInteger ? KVGI32(args, 3) > 0 : KVGB(args, 3);
  CallBuiltinNamed(kBuiltin, self,
                   {Real(RelativeX(self, KVGR(args, 0))), Real(RelativeY(self, KVGR(args, 1))), Real(KVGR(args, 2)),
                    Real(checkAll)});
}

constexpr char kLinearStep[] = "mp_linear_step", kPotentialStep[] = "mp_potential_step";

// --- Instances ----------------------------------------------------------------------

// A new instance of the object at (x, y), with a speed and direction set
// before its events run when `motion` is given.
void CreateObject(int32_t object, double x, double y, const double* motion) {
  CRoom* room = CurrentRoom();
  if (room == nullptr || !ObjectOrReport(object)) return;
  CInstance* made = room->CreateInstance(float(x), float(y), object);
  if (made == nullptr) return;
  if (motion != nullptr) {
    WriteVariable(made, "speed", motion[0]);
    WriteVariable(made, "direction", motion[1]);
  }
  RunCreation(made);
}

ACTION(A_CreateObject) {
  CreateObject(KVGI32(args, 0), RelativeX(self, KVGR(args, 1)), RelativeY(self, KVGR(args, 2)), nullptr);
}

ACTION(A_CreateObjectMotion) {
  const double motion[2] = {KVGR(args, 3), KVGR(args, 4)};
  CreateObject(KVGI32(args, 0), RelativeX(self, KVGR(args, 1)), RelativeY(self, KVGR(args, 2)), motion);
}

ACTION(A_CreateObjectRandom) {
  int32_t objects[4];
  bool any = false;
  for (int i = 0; i < 4; ++i) {
    objects[i] = KVGI32(args, i);
    any = any || ObjectExists(objects[i]);
  }
  if (!any) return;
  int32_t chosen;
  do {
    chosen = objects[RandomUInt32Mod(4)];
  } while (!ObjectExists(chosen));
  CreateObject(chosen, RelativeX(self, KVGR(args, 4)), RelativeY(self, KVGR(args, 5)), nullptr);
}

ACTION(A_ChangeObject) {
  CallBuiltinNamed("instance_change", self, {Real(KVGI32(args, 0)), Real(KVGB(args, 1))});
}

ACTION(A_KillObject) {
  if (self != nullptr) DestroyInstanceWithEvents(self);
}

ACTION(A_KillPosition) {
  CallBuiltinNamed("position_destroy", self,
                   {Real(RelativeX(self, KVGR(args, 0))), Real(RelativeY(self, KVGR(args, 1)))});
}

ACTION(A_SetSprite) {
  WriteVariable(self, "sprite_index", KVGI32(args, 0));
  const double scale = KVGR(args, 1);
  if (scale > 0) {
    WriteVariable(self, "image_xscale", scale);
    WriteVariable(self, "image_yscale", scale);
  }
}

ACTION(A_SpriteSet) {
  WriteVariable(self, "sprite_index", KVGI32(args, 0));
  const double subimage = KVGR(args, 1);
  if (subimage >= 0) WriteVariable(self, "image_index", subimage);
  WriteVariable(self, "image_speed", KVGR(args, 2));
}

ACTION(A_SpriteTransform) {
  const int32_t mirror = KVGI32(args, 3);
  const double xSign = mirror == 1 || mirror == 3 ? -1 : 1, ySign = mirror == 2 || mirror == 3 ? -1 : 1;
  WriteVariable(self, "image_xscale", xSign * KVGR(args, 0));
  WriteVariable(self, "image_yscale", ySign * KVGR(args, 1));
  WriteVariable(self, "image_angle", KVGR(args, 2));
}

ACTION(A_SpriteColour) {
  WriteVariable(self, "image_blend", KVGI32(args, 0));
  WriteVariable(self, "image_alpha", KVGR(args, 1));
}

// --- Alarms and time lines ----------------------------------------------------------

ACTION(A_SetAlarm) {
  const int32_t alarm = KVGI32(args, 1);
  double steps = KVGR(args, 0);
  const double current = ReadVariable(self, "alarm", alarm);
  if (ActionRelativeFlag && current >= 0) steps += current;
  WriteVariable(self, "alarm", steps, alarm);
}

ACTION(A_SetTimeline) {
  WriteVariable(self, "timeline_index", KVGI32(args, 0));
  WriteVariable(self, "timeline_position", KVGR(args, 1));
  WriteVariable(self, "timeline_running", 1);
}

ACTION(A_TimelineSet) {
  WriteVariable(self, "timeline_index", KVGI32(args, 0));
  WriteVariable(self, "timeline_position", KVGR(args, 1));
  WriteVariable(self, "timeline_running", KVGI32(args, 2) == 0);
  WriteVariable(self, "timeline_loop", KVGI32(args, 3) == 1);
}

template <int kRunning, bool kRewind>
ACTION(A_TimelineRun) {
  if (kRewind) WriteVariable(self, "timeline_position", 0);
  WriteVariable(self, "timeline_running", kRunning);
}

// --- Tests and control --------------------------------------------------------------

ACTION(A_If) {
  FreeValue(result);
  result = MakeUndefinedValue();
  CopyValue(result, args[0]);
}

ACTION(A_IfVariable) {
  const int order = CompareValues(args[0], args[1], ComparisonEpsilon, true);
  bool truth;
  switch (KVGI32(args, 2)) {
    case 1: truth = order < 0; break;
    case 2: truth = order > 0; break;
    case 3: truth = order <= 0; break;
    case 4: truth = order >= 0; break;
    default: truth = order == 0;
  }
  AnswerTruth(result, truth);
}

ACTION(A_IfNumber) {
  const double count = CallBuiltinForReal("instance_number", self, {Real(KVGI32(args, 0))});
  AnswerTruth(result, CompareByCode(count, KVGR(args, 1), KVGI32(args, 2)));
}

ACTION(A_IfObject) {
  if (self == nullptr) return AnswerTruth(result, false);
  const float x = float(RelativeX(self, KVGR(args, 1))), y = float(RelativeY(self, KVGR(args, 2)));
  AnswerTruth(result, PlaceMeeting(self, x, y, KVGI32(args, 0)));
}

// True when (x, y) is free: of every instance when `which` is non-zero,
// of solid ones otherwise.
bool PlaceIsEmpty(CInstance* self, ScriptValue* args) {
  const float x = float(RelativeX(self, KVGR(args, 0))), y = float(RelativeY(self, KVGR(args, 1)));
  return KVGI32(args, 2) != 0 ? PlaceEmpty(self, x, y, SELECT_ALL) : PlaceFree(self, x, y);
}

ACTION(A_IfCollision) {
  AnswerTruth(result, self != nullptr && !PlaceIsEmpty(self, args));
}

ACTION(A_IfEmpty) {
  AnswerTruth(result, self == nullptr || PlaceIsEmpty(self, args));
}

bool AlignedTo(double position, double snap) {
  return snap <= 0 || std::fabs(position - snap * std::round(position / snap)) < 0.001;
}

ACTION(A_IfAligned) {
  if (self == nullptr) return AnswerTruth(result, false);
  AnswerTruth(result, AlignedTo(self->x, KVGR(args, 0)) && AlignedTo(self->y, KVGR(args, 1)));
}

ACTION(A_IfDice) {
  const double sides = KVGR(args, 0);
  if (sides <= 1) return AnswerTruth(result, true);
  const int32_t range = int32_t(std::round(sides * 1000));
  AnswerTruth(result, range <= 0 || RandomUInt32Mod(range) <= 1000);
}

ACTION(A_IfMouse) {
  const int32_t button = KVGI32(args, 0);
  if (button < 1 || button > 3) return AnswerTruth(result, ReadVariable(nullptr, "mouse_lastbutton") == 0);
  const bool down = CallBuiltinForReal("device_mouse_check_button", self, {Real(0), Real(button)}) != 0;
  const bool released =
      !down && CallBuiltinForReal("device_mouse_check_button_released", self, {Real(0), Real(button)}) != 0;
  AnswerTruth(result, down || released);
}

ACTION(A_IfQuestion) {
  const bool yes = CallBuiltinForReal("show_question", self, {args[0]}) != 0;
  CallBuiltinNamed("io_clear", self, {});
  AnswerTruth(result, yes);
}

ACTION(A_IfNextRoom) {
  AnswerTruth(result, CallBuiltinForReal("room_next", self, {Real(CurrentRoomIndex)}) >= 0);
}

ACTION(A_IfPreviousRoom) {
  AnswerTruth(result, CallBuiltinForReal("room_previous", self, {Real(CurrentRoomIndex)}) >= 0);
}

ACTION(A_Inherited) {
  CallBuiltinNamed("event_inherited", result, self, other, {});
}

ACTION(A_ExecuteScript) {
  ScriptValue copies[5];
  for (int i = 0; i < 5; ++i) {
    copies[i] = MakeUndefinedValue();
    CopyValue(copies[i], args[1 + i]);
  }
  FreeValue(result);
  result = MakeUndefinedValue();
  if (!ExecuteScriptByIndex(KVGI32(args, 0), self, other, 5, copies, &result)) {
    ReportRuntimeError(GetLastErrorText(), false);
  }
  for (ScriptValue& copy : copies) FreeValue(copy);
}

ACTION(A_SetRelativeFlag) {
  ActionRelativeFlag = KVGB(args, 0);
}

// --- Score, lives and health --------------------------------------------------------

template <const char* kVariable>
ACTION(A_IfGlobal) {
  AnswerTruth(result, CompareByCode(ReadVariable(nullptr, kVariable), KVGR(args, 0), KVGI32(args, 1)));
}

constexpr char kScore[] = "score", kLives[] = "lives", kHealth[] = "health";

ACTION(A_SetScore) {
  WriteRelative(nullptr, "score", KVGI32(args, 0));
}

// Assigning lives or health runs the "no more" event for every instance
// when the counter runs out, as a script's assignment does.
ACTION(A_SetLife) { WriteRelative(nullptr, "lives", KVGI32(args, 0)); }

ACTION(A_SetHealth) { WriteRelative(nullptr, "health", KVGR(args, 0)); }

ACTION(A_SetCaption) {
  static constexpr const char* kShown[3] = {"show_score", "show_lives", "show_health"};
  static constexpr const char* kCaptions[3] = {"caption_score", "caption_lives", "caption_health"};
  for (int i = 0; i < 3; ++i) {
    WriteVariable(nullptr, kShown[i], KVGR(args, 2 * i));
    WriteVariableValue(nullptr, kCaptions[i], args[2 * i + 1]);
  }
}

constexpr BuiltinRow kActions[] = {
    {"action_move", A_Move, 2},
    {"action_set_motion", A_SetMotion, 2},
    {"action_move_point", A_MovePoint, 3},
    {"action_set_hspeed", A_SetRelative<kHSpeed>, 1},
    {"action_set_vspeed", A_SetRelative<kVSpeed>, 1},
    {"action_set_gravity", A_SetGravity, 2},
    {"action_set_friction", A_SetRelative<kFriction>, 1},
    {"action_reverse_xdir", A_ReverseXDir, 0},
    {"action_reverse_ydir", A_ReverseYDir, 0},
    {"action_move_to", A_MoveTo, 2},
    {"action_move_start", A_MoveStart, 0},
    {"action_move_random", A_MoveRandom, 2},
    {"action_snap", A_Snap, 2},
    {"action_wrap", A_Wrap, 1},
    {"action_move_contact", A_MoveContact, 3},
    {"action_bounce", A_Bounce, 2},
    {"action_path", A_Path, 4},
    {"action_path_end", A_PathEnd, 0},
    {"action_path_position", A_SetRelative<kPathPosition>, 1},
    {"action_path_speed", A_SetRelative<kPathSpeed>, 1},
    {"action_linear_step", A_PlannerStep<kLinearStep, false>, 4},
    {"action_potential_step", A_PlannerStep<kPotentialStep, true>, 4},
    {"action_create_object", A_CreateObject, 3},
    {"action_create_object_motion", A_CreateObjectMotion, 5},
    {"action_create_object_random", A_CreateObjectRandom, 6},
    {"action_change_object", A_ChangeObject, 2},
    {"action_kill_object", A_KillObject, 0},
    {"action_kill_position", A_KillPosition, 2},
    {"action_set_sprite", A_SetSprite, 2},
    {"action_sprite_set", A_SpriteSet, 3},
    {"action_sprite_transform", A_SpriteTransform, 4},
    {"action_sprite_color", A_SpriteColour, 2},
    {"action_sprite_colour", A_SpriteColour, 2},
    {"action_set_alarm", A_SetAlarm, 2},
    {"action_set_timeline", A_SetTimeline, 2},
    {"action_timeline_set", A_TimelineSet, 4},
    {"action_set_timeline_position", A_SetRelative<kTimelinePosition>, 1},
    {"action_set_timeline_speed", A_SetRelative<kTimelineSpeed>, 1},
    {"action_timeline_start", A_TimelineRun<1, false>, 0},
    {"action_timeline_pause", A_TimelineRun<0, false>, 0},
    {"action_timeline_stop", A_TimelineRun<0, true>, 0},
    {"action_if", A_If, 1},
    {"action_if_variable", A_IfVariable, 3},
    {"action_if_number", A_IfNumber, 3},
    {"action_if_object", A_IfObject, 3},
    {"action_if_collision", A_IfCollision, 3},
    {"action_if_empty", A_IfEmpty, 3},
    {"action_if_aligned", A_IfAligned, 2},
    {"action_if_dice", A_IfDice, 1},
    {"action_if_mouse", A_IfMouse, 1},
    {"action_if_question", A_IfQuestion, 1},
    {"action_if_next_room", A_IfNextRoom, 0},
    {"action_if_previous_room", A_IfPreviousRoom, 0},
    {"action_inherited", A_Inherited, 0},
    {"action_execute_script", A_ExecuteScript, 6},
    {"action_set_relative", A_SetRelativeFlag, 1},
    {"action_set_score", A_SetScore, 1},
    {"action_if_score", A_IfGlobal<kScore>, 2},
    {"action_set_life", A_SetLife, 1},
    {"action_if_life", A_IfGlobal<kLives>, 2},
    {"action_set_health", A_SetHealth, 1},
    {"action_if_health", A_IfGlobal<kHealth>, 2},
    {"action_set_caption", A_SetCaption, 6},
};

}  // namespace

void RegisterActionFunctions() {
  ActionRelativeFlag = false;
  AddBuiltinRows(kActions);
  RegisterActionMediaFunctions();
}

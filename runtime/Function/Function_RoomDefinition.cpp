// The room built-ins of the resource family that change room definitions
// (not running rooms: a change shows when a running room is next built from
// the definition), and the object table's additions and removals.
#include <algorithm>

#include "runtime/Background/Background_Main.h"
#include "runtime/Base/Value.h"
#include "runtime/Code/Arguments.h"
#include "runtime/Code/BuiltinFunctions.h"
#include "runtime/Function/Function_Resource.h"
#include "runtime/Function/ResourceBuiltinSupport.h"
#include "runtime/Graphics_API/Camera.h"
#include "runtime/Main/RunnerGlobals.h"
#include "runtime/Object/GameObject.h"
#include "runtime/Room/Room.h"
#include "runtime/Support/Error.h"

namespace {

CRoom* RoomArg(ScriptValue* args) { return GetRoom(KVGI32(args, 0)); }

// A view or background number 0 ... 7 (tested unsigned, so negative
// numbers fail too).
bool SlotNumber(ScriptValue* args, int i, int32_t* slot) {
  *slot = KVGI32(args, i);
  return uint32_t(*slot) < uint32_t(ROOM_VIEW_COUNT);
}

// A room setter: the statement runs only for an existing room.
#define ROOM_SETTER(name, statement) \
  RESOURCE_BUILTIN(name) {           \
    if (CRoom* room = RoomArg(args)) { \
      statement;                     \
    }                                \
  }

ROOM_SETTER(F_RoomSetWidth, room->width = KVGI32(args, 1))
ROOM_SETTER(F_RoomSetHeight, room->height = KVGI32(args, 1))
ROOM_SETTER(F_RoomSetPersistent, room->persistent = KVGB(args, 1))
ROOM_SETTER(F_RoomSetViewEnabled, room->viewsEnabled = KVGB(args, 1))
ROOM_SETTER(F_RoomSetCaption, room->caption = KVGS(args, 1))
ROOM_SETTER(F_RoomSetCode, room->creationCodeText = KVGS(args, 1))
ROOM_SETTER(F_RoomSetBackgroundColour, {
  room->backgroundColour = uint32_t(KVGI32(args, 1));
  room->showBackgroundColour = KVGB(args, 2);
})

RESOURCE_BUILTIN(F_RoomSetBackground) {
  CRoom* room = RoomArg(args);
  int32_t number = 0;
  if (room == nullptr || !SlotNumber(args, 1, &number)) return;
  RoomBackground& b = room->backgrounds[number];
  b.visible = KVGB(args, 2);
  b.foreground = KVGB(args, 3);
  b.index = KVGI32(args, 4);
  b.x = KVGF(args, 5);
  b.y = KVGF(args, 6);
  b.htiled = KVGB(args, 7);
  b.vtiled = KVGB(args, 8);
  b.xscale = b.yscale = 1.0f;
  b.hspeed = KVGF(args, 9);
  b.vspeed = KVGF(args, 10);
  b.alpha = KVGF(args, 11);
}

RESOURCE_BUILTIN(F_RoomSetView) {
  CRoom* room = RoomArg(args);
  int32_t number = 0;
  if (room == nullptr || !SlotNumber(args, 1, &number)) return;
  RoomView& v = room->views[number];
  v.visible = KVGB(args, 2);
  v.xview = KVGF(args, 3);
  v.yview = KVGF(args, 4);
  v.wview = KVGF(args, 5);
  v.hview = KVGF(args, 6);
  v.xport = KVGI32(args, 7);
  v.yport = KVGI32(args, 8);
  v.wport = KVGI32(args, 9);
  v.hport = KVGI32(args, 10);
  v.hborder = KVGI32(args, 11);
  v.vborder = KVGI32(args, 12);
  v.hspeed = KVGI32(args, 13);
  v.vspeed = KVGI32(args, 14);
  v.object = KVGI32(args, 15);
}

RESOURCE_BUILTIN(F_RoomSetViewport) {
  CRoom* room = RoomArg(args);
  int32_t number = 0;
  if (room == nullptr || !SlotNumber(args, 1, &number)) return;
  RoomView& v = room->views[number];
  v.visible = KVGB(args, 2);
  v.xport = KVGI32(args, 3);
  v.yport = KVGI32(args, 4);
  v.wport = KVGI32(args, 5);
  v.hport = KVGI32(args, 6);
}

RESOURCE_BUILTIN(F_RoomGetViewport) {
  const CRoom* room = RoomArg(args);
  int32_t number = 0;
  double values[5] = {0, 0, 0, 0, 0};
  if (room != nullptr && SlotNumber(args, 1, &number)) {
    const RoomView& v = room->views[number];
    values[0] = v.visible ? 1 : 0;
    values[1] = v.xport, values[2] = v.yport, values[3] = v.wport, values[4] = v.hport;
  }
  AssignRealArray(result, 5, values);
}

RESOURCE_BUILTIN(F_RoomGetCamera) {
  const CRoom* room = RoomArg(args);
  int32_t number = 0;
  AnswerReal(result, room != nullptr && SlotNumber(args, 1, &number) ? room->views[number].camera : -1);
}

RESOURCE_BUILTIN(F_RoomSetCamera) {
  CRoom* room = RoomArg(args);
  int32_t number = 0;
  if (room != nullptr && SlotNumber(args, 1, &number)) room->views[number].camera = KVGI32(args, 2);
}

RESOURCE_BUILTIN(F_RoomAdd) { AnswerReal(result, Room_Add()); }

RESOURCE_BUILTIN(F_RoomDuplicate) {
  const int32_t copy = RoomExists(KVGI32(args, 0)) ? Room_Duplicate(KVGI32(args, 0)) : -1;
  AnswerReal(result, copy);
  // The copy's cameras must survive the next room change, which frees the
  // cameras a room made for itself.
  if (CRoom* room = GetRoom(copy)) {
    for (const RoomView& view : room->views) {
      if (Camera* camera = view.camera != -1 ? CameraManager_Find(view.camera) : nullptr) camera->roomOwned = 0;
    }
  }
}

RESOURCE_BUILTIN(F_RoomAssign) {
  const int32_t destination = KVGI32(args, 0), source = KVGI32(args, 1);
  if (!RoomExists(destination) || !RoomExists(source)) return;
  if (!Room_Assign(destination, source)) ReportRuntimeError("Error assigning a room.", false);
}

RESOURCE_BUILTIN(F_RoomInstanceAdd) {
  CRoom* room = RoomArg(args);
  AnswerReal(result, room != nullptr ? room->AddInstanceRecord(KVGF(args, 1), KVGF(args, 2), KVGI32(args, 3)) : -1);
}

// The records stay: the running room already made its instances from them,
// and a definition is never emptied of them at run time.
RESOURCE_BUILTIN(F_RoomInstanceClear) { (void)RoomArg(args); }

// room_tile_add and room_tile_add_ext: the background is checked before the
// room, so a call naming neither reports only the background.
void AddTile(ScriptValue& result, ScriptValue* args, float xscale, float yscale, uint32_t colour) {
  if (!Background_Exists(KVGI32(args, 1))) {
    ReportRuntimeError("Background does not exist.", false);
    return AnswerReal(result, -1);
  }
  CRoom* room = RoomArg(args);
  if (room == nullptr) return AnswerReal(result, -1);
  AnswerReal(result, room->AddTileRecord(KVGI32(args, 1), KVGI32(args, 2), KVGI32(args, 3), KVGI32(args, 4),
                                         KVGI32(args, 5), float(KVGI32(args, 6)), float(KVGI32(args, 7)),
                                         KVGI32(args, 8), xscale, yscale, colour));
}

RESOURCE_BUILTIN(F_RoomTileAdd) { AddTile(result, args, 1.0f, 1.0f, 0xFFFFFFFFu); }

RESOURCE_BUILTIN(F_RoomTileAddExt) {
  const float alpha = std::clamp(KVGF(args, 11), 0.0f, 1.0f);
  AddTile(result, args, KVGF(args, 9), KVGF(args, 10), uint32_t(alpha * 255.0f) << 24 | 0x00FFFFFFu);
}

ROOM_SETTER(F_RoomTileClear, room->ClearTileRecords())

// ---------------------------------------------------------------------------
// Objects added and removed at run time

RESOURCE_BUILTIN(F_ObjectAdd) { AnswerReal(result, ObjectAdd()); }

RESOURCE_BUILTIN(F_ObjectDelete) {
  const int32_t index = KVGI32(args, 0);
  if (FindObjectByIndex(index) == nullptr) {
    ReportRuntimeError("Trying to delete non-existing object.", false);
    return AnswerReal(result, 0);
  }
  ObjectDelete(index);
  AnswerReal(result, 1);
}

// The handler stays in place; the per-event object lists are rebuilt when
// the object owns one for that event itself.
RESOURCE_BUILTIN(F_ObjectEventClear) {
  const CGameObject* object = FindObjectByIndex(KVGI32(args, 0));
  if (object != nullptr && object->FindOwnEvent(KVGI32(args, 1), KVGI32(args, 2)) != nullptr) {
    BuildObjectEventLists();
  }
}

constexpr ResourceBuiltinEntry kRoomEntries[] = {
    {"object_add", F_ObjectAdd, 0},
    {"object_delete", F_ObjectDelete, 1},
    {"object_event_clear", F_ObjectEventClear, 3},
    {"room_set_width", F_RoomSetWidth, 2},
    {"room_set_height", F_RoomSetHeight, 2},
    {"room_set_caption", F_RoomSetCaption, 2},
    {"room_set_persistent", F_RoomSetPersistent, 2},
    {"room_set_code", F_RoomSetCode, 2},
    {"room_set_background_color", F_RoomSetBackgroundColour, 3},
    {"room_set_background_colour", F_RoomSetBackgroundColour, 3},
    {"room_set_background", F_RoomSetBackground, 12},
    {"room_set_view_enabled", F_RoomSetViewEnabled, 2},
    {"room_add", F_RoomAdd, 0},
    {"room_duplicate", F_RoomDuplicate, 1},
    {"room_assign", F_RoomAssign, 2},
    {"room_instance_add", F_RoomInstanceAdd, 4},
    {"room_instance_clear", F_RoomInstanceClear, 1},
    {"room_tile_add", F_RoomTileAdd, 9},
    {"room_tile_add_ext", F_RoomTileAddExt, 12},
    {"room_tile_clear", F_RoomTileClear, 1},
};
// Rooms of the older format keep whole views; the layer-based format has
// view ports and cameras instead.
constexpr ResourceBuiltinEntry kOlderRoomEntries[] = {
    {"room_set_view", F_RoomSetView, 16},
};
constexpr ResourceBuiltinEntry kLayerRoomEntries[] = {
    {"room_set_viewport", F_RoomSetViewport, 7},
    {"room_get_viewport", F_RoomGetViewport, 2},
    {"room_get_camera", F_RoomGetCamera, 2},
    {"room_set_camera", F_RoomSetCamera, 3},
};

}  // namespace

void RegisterRoomDefinitionFunctions() {
  RegisterResourceEntries(kRoomEntries);
  if (LayerSystemActive) RegisterResourceEntries(kLayerRoomEntries);
  else RegisterResourceEntries(kOlderRoomEntries);
}

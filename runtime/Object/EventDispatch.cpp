// Event dispatch: PerformEvent, the room-change gate in front of it and the
// passes that perform an event on one instance, on every instance of the
// room, or run a time-line moment.
#include "runtime/Object/EventDispatch.h"

#include "runtime/Base/Value.h"
#include "runtime/Main/RunnerGlobals.h"
#include "runtime/Object/EventCode.h"
#include "runtime/Object/GameObject.h"
#include "runtime/Object/Instance.h"
#include "runtime/Room/Room.h"
#include "runtime/Run/CurrentEvent.h"
#include "runtime/Script/Script.h"
#include "runtime/Support/Error.h"
#include "runtime/Timeline/TimeLine.h"

int32_t EventNestingDepth = 0;
bool CleanupEventsSuppressed = false;

namespace {

// Saves the running event on construction, restores it on destruction.
class CurrentEventScope {
 public:
  CurrentEventScope(int32_t objectIndex, int32_t type, int32_t number) : saved_(CurrentEvent) {
    CurrentEvent.objectIndex = objectIndex;
    CurrentEvent.type = type;
    CurrentEvent.number = number;
  }
  ~CurrentEventScope() {
    CurrentEvent.objectIndex = saved_.objectIndex;
    CurrentEvent.type = saved_.type;
    CurrentEvent.number = saved_.number;
  }
  CurrentEventScope(const CurrentEventScope&) = delete;
  CurrentEventScope& operator=(const CurrentEventScope&) = delete;

 private:
  EventRecord saved_;
};

bool RoomChangePending() { return NewRoomCode != ROOM_NONE; }

// The event types that still reach persistent instances, or any instance of
// a persistent room, while a room change is pending.
bool RunsDuringRoomChange(int32_t type) {
  switch (type) {
    case ev_create:
    case ev_destroy:
    case ev_alarm:
    case ev_other:
    case ev_pre_create:
      return true;
    default:
      return false;
  }
}

bool StaysAcrossRoomChange(const CInstance* self) {
  if (self != nullptr && (self->instanceFlags & INSTANCE_PERSISTENT) != 0) return true;
  const CRoom* room = CurrentRoom();
  return room != nullptr && room->persistent;
}

}  // namespace

bool PerformEvent(CInstance* self, CInstance* other, int32_t objectIndex, int32_t type, int32_t subtype) {
  const CGameObject* object = FindObjectByIndex(objectIndex);
  if (object == nullptr) return false;
  CEvent* event = object->FindEvent(type, subtype);
  if (event == nullptr) return false;

  if (++EventNestingDepth > EVENT_NESTING_LIMIT) {
    ReportRuntimeError("PerformEvent recursion depth failure - check for infinite loops, check objects for parenting",
                       true);
    --EventNestingDepth;
    return false;
  }
  bool result;
  {
    CurrentEventScope running(event->ownerIndex, type, subtype);
    result = event->Execute(self, other);
  }
  --EventNestingDepth;
  return result;
}

bool EventGateOpen(const CInstance* self, int32_t type) {
  if (type == ev_cleanup) return !CleanupEventsSuppressed;
  if (!RoomChangePending()) return true;
  return RunsDuringRoomChange(type) && StaysAcrossRoomChange(self);
}

bool PerformEventChecked(CInstance* self, CInstance* other, int32_t objectIndex, int32_t type, int32_t subtype) {
  if (!EventGateOpen(self, type)) return false;
  return PerformEvent(self, other, objectIndex, type, subtype);
}

bool PerformInstanceEvent(CInstance* instance, CInstance* other, int32_t type, int32_t subtype) {
  if (instance == nullptr) return false;
  return PerformEventChecked(instance, other, instance->objectIndex, type, subtype);
}

void PerformEventAll(int32_t type, int32_t subtype) {
  CRoom* room = CurrentRoom();
  if (RoomChangePending() || room == nullptr) return;
  CInstance* next = nullptr;
  for (CInstance* instance = room->activeInstances.first; instance != nullptr; instance = next) {
    // Taken first: the handler may move or unlink the instance.
    next = instance->roomNext;
    if (!instance->IsLive()) continue;
    // The gate reads the room-change code afresh for every instance: a
    // change requested by one handler holds back the rest.
    PerformEventChecked(instance, instance, instance->objectIndex, type, subtype);
  }
}

void PerformTimelineMoment(CInstance* self, CInstance* other, int32_t timeLine, int32_t moment) {
  if (RoomChangePending()) return;
  const CTimeLine* line = GetTimeLine(timeLine);
  const uintptr_t action = line != nullptr ? line->GetMomentEvent(moment) : 0;
  if (action == 0) return;

  CurrentEventScope running(timeLine, EVENT_TIME_LINE, line->GetMomentTime(moment));
  if ((action & 1) != 0) {
    ScriptValue result = MakeUndefinedValue();
    ExecuteScriptByIndex(int(action >> 1), self, other, 0, nullptr, &result);
    FreeValue(result);
  } else {
    reinterpret_cast<CEvent*>(action)->Execute(self, other);
  }
}

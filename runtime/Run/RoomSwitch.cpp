// The run and its rooms: starting the run at the first room, entering and
// leaving rooms with their events in a fixed order, switching rooms,
// carrying persistent instances from one room to the next, keeping
// persistent rooms between visits, and the game end.
#include <vector>

#include "runtime/Particle/Effects.h"
#include "runtime/Particle/Particle.h"
#include "runtime/Base/Random.h"
#include "runtime/Code/CCode.h"
#include "runtime/Graphics/ScreenDraw.h"
#include "runtime/Graphics_API/FramePacing.h"
#include "runtime/Graphics_API/GPUState.h"
#include "runtime/Graphics_API/Camera.h"
#include "runtime/Graphics/Graphics_Text.h"
#include "runtime/IO/Gamepad.h"
#include "runtime/IO/Input.h"
#include "runtime/IO/VirtualKey.h"
#include "runtime/Main/RunnerGlobals.h"
#include "runtime/Object/EventDispatch.h"
#include "runtime/Object/GameObject.h"
#include "runtime/Option/Options.h"
#include "runtime/Platform/MemoryManager.h"
#include "runtime/Platform/Timing.h"
#include "runtime/Room/CollisionTree.h"
#include "runtime/Room/Room.h"
#include "runtime/Run/CurrentEvent.h"
#include "runtime/Run/FrameLoop.h"
#include "runtime/Extension/Extension.h"
#include "runtime/Run/FrameLoopSeam.h"
#include "runtime/Run/GameHeader.h"
#include "runtime/Run/GameSpeed.h"
#include "runtime/ScriptObjects/GC.h"
#include "runtime/Sound/AudioEngine.h"
#include "runtime/Support/Console.h"

namespace {

// Instance flags of room changes.
constexpr uint32_t kInstanceCreateDone = 0x0004;
constexpr uint32_t kInstanceCarriedOver = 0x0100;

constexpr int32_t kDebugMessageKind = 1;
constexpr int kRoomSwitchTextSize = 512;

// One slot per room index: null, or the running room of that index (a
// persistent room stays here between visits).
std::vector<CRoom*> runningRooms;

// Persistent instances on their way to the next room: owned copies (in no
// list and no table) with the names of their layers.
struct CarriedInstance {
  CInstance* copy;
  std::string layerName;  // "" for an instance on a generated layer
};
std::vector<CarriedInstance> carried;

// The running rooms that are not current, and the carried copies, hold
// instances the collector must not take.
void VisitKeptInstances(GCRootVisit visit, void* context) {
  for (CRoom* room : runningRooms) {
    if (room == nullptr || room == CurrentRoom()) continue;
    for (InstanceList* list : {&room->activeInstances, &room->deactivatedInstances}) {
      for (CInstance* instance = list->first; instance != nullptr; instance = instance->roomNext) {
        visit(instance, context);
      }
    }
  }
  for (const CarriedInstance& entry : carried) visit(entry.copy, context);
}

const GCRootProvider kKeptInstanceRoots = {"kept room instances", VisitKeptInstances};

bool DebugMessagesOn() { return NewDataFormat && !GameHeader.debugOff; }

void LogRoomSwitch(int32_t from, int32_t to) {
  char text[kRoomSwitchTextSize];
  std::snprintf(text, sizeof(text), "Room switch from %s to %s", GetRoomName(from), GetRoomName(to));
  if (DebugMessagesOn()) Debug_QueueMessage(kDebugMessageKind, text);
  DebugConsole->Output("%s\n", text);
  DebugConsole->Output("SwitchRoom to %s\n", GetRoomName(to));
}

void RunCode(CInstance* self, CInstance* other, CCode* code) {
  if (code == nullptr) return;
  ScriptValue result = MakeUndefinedValue();
  ExecuteCodeReportError(self, other, code, &result, 1);
  FreeValue(result);
}

void DestroyCarriedInstances() {
  for (CarriedInstance& entry : carried) delete entry.copy;
  carried.clear();
}

void EnsureRunningSlot(int32_t roomIndex) {
  if (roomIndex >= 0 && size_t(roomIndex) >= runningRooms.size()) runningRooms.resize(size_t(roomIndex) + 1, nullptr);
}

// --- Leaving a room ------------------------------------------------------------

void CarryPersistentInstances(CRoom& room) {
  DestroyCarriedInstances();
  carried.reserve(10);
  for (CInstance* instance = room.activeInstances.first; instance != nullptr; instance = instance->roomNext) {
    if ((instance->instanceFlags & INSTANCE_PERSISTENT) == 0 || !instance->IsLive()) continue;
    CInstance* copy = new CInstance(instance->x, instance->y, instance->id, instance->objectIndex, false);
    copy->CopyState(*instance, false);
    const CLayer* layer = FindLayerById(&room, instance->layerId);
    carried.push_back({copy, layer != nullptr && !layer->dynamic ? layer->name : std::string()});
    instance->instanceFlags |= INSTANCE_DESTROYED;
    ++DestroyedCount;
  }
  room.RemoveDestroyedInstances();
}

// A persistent room keeps its instances, out of every list that the next
// room's code would see, until it is entered again.
void SuspendPersistentRoom(CRoom& room) {
  for (CInstance* instance = room.activeInstances.first; instance != nullptr; instance = instance->roomNext) {
    if (!instance->IsLive() || (instance->instanceFlags & INSTANCE_PERSISTENT) != 0) continue;
    if (instance->object != nullptr) instance->object->RemoveInstance(instance);
    const int32_t layerId = instance->layerId;
    RemoveInstanceFromLayer(&room, instance);
    instance->layerId = layerId;
    InstanceIdTable_RemoveInstance(instance);
  }
  ResetRoomLayerElements(&room);
}

void ResumePersistentRoom(CRoom& room) {
  for (CInstance* instance = room.activeInstances.first; instance != nullptr; instance = instance->roomNext) {
    if (FindInstanceById(instance->id) != instance) InstanceIdTable_Insert(instance);
    if (instance->object != nullptr && !instance->object->ownInstances.Contains(instance)) {
      instance->object->AddInstance(instance);
    }
    instance->MarkMoved();
  }
  MarkLiveInstanceListsDirty();
}

// --- Entering a room -------------------------------------------------------------

// A carried instance lands on the layer of the new room that bears its old
// layer's name, made at its depth when the room has none; an instance of a
// generated layer lands on the generated layer of its depth.
int32_t CarriedLayerId(CRoom& room, const CInstance& instance, const std::string& layerName) {
  if (layerName.empty() || !LayerSystemActive) return -1;
  CLayer* layer = FindLayerByName(&room, layerName.c_str());
  if (layer == nullptr) layer = CreateLayer(&room, int32_t(instance.depth), layerName.c_str());
  return layer->id;
}

// The carried instances join the room: an instance of the same id placed
// in the room takes the carried state; otherwise a new one is made.
void PlaceCarriedInstances(CRoom& room) {
  for (CarriedInstance& entry : carried) {
    CInstance* copy = entry.copy;
    CInstance* instance = FindInstanceById(copy->id);
    if (instance != nullptr && room.activeInstances.Contains(instance)) {
      room.activeInstances.Remove(instance);
      RemoveInstanceFromLayer(&room, instance);
      instance->CopyState(*copy, true);
      instance->DestroyPhysicsBody(&room);
      room.activeInstances.InsertByDepth(instance);
    } else {
      instance = new CInstance(copy->x, copy->y, copy->id, copy->objectIndex, false);
      instance->CopyState(*copy, true);
      instance->DestroyPhysicsBody(&room);
      room.activeInstances.InsertByDepth(instance);
      InstanceIdTable_Insert(instance);
    }
    instance->instanceFlags &= ~INSTANCE_ON_LAYER;
    instance->instanceFlags |= kInstanceCarriedOver;
    instance->layerId = CarriedLayerId(room, *instance, entry.layerName);
    AssignInstanceLayer(&room, instance);
    instance->MarkMoved();
  }
  DestroyCarriedInstances();
  MarkLiveInstanceListsDirty();
}

// Per placed instance in record order: pre-create, its pre-create code,
// create, its creation code. A carried instance only loses its mark.
void RunCreationEvents(const CRoom& definition) {
  for (const RoomInstanceRecord& record : definition.instanceRecords) {
    if (record.objectIndex < 0) continue;
    CInstance* instance = FindInstanceById(record.id);
    if (instance == nullptr) continue;
    if ((instance->instanceFlags & kInstanceCarriedOver) != 0) {
      instance->instanceFlags &= ~kInstanceCarriedOver;
      continue;
    }
    if (!instance->IsLive()) continue;
    PerformInstanceEvent(instance, instance, ev_pre_create, 0);
    RunCode(instance, instance, GetCode(record.preCreateCode));
    PerformInstanceEvent(instance, instance, ev_create, 0);
    RunCode(instance, instance, GetCode(record.creationCode));
    instance->instanceFlags |= kInstanceCreateDone;
  }
}

// The room creation code runs with the event values of room creation code
// and a temporary instance as self and other.
void RunRoomCreationCode(CCode* code) {
  const EventRecord saved = CurrentEvent;
  CurrentEvent.objectIndex = -1;
  CurrentEvent.type = EVENT_ROOM_CREATION_CODE;
  CurrentEvent.number = -1;
  CInstance* scratch = new CInstance(0.0f, 0.0f, 0, 0, false);
  RunCode(scratch, scratch, code);
  delete scratch;
  // A headless run ends after the first room creation code.
  if (HeadlessMode) ExitRunnerProcess(ExitCode);
  CurrentEvent = saved;
}

}  // namespace

int32_t PreviousRoomIndex = -1;

CRoom* RunningRoom(int32_t roomIndex) {
  return roomIndex >= 0 && size_t(roomIndex) < runningRooms.size() ? runningRooms[size_t(roomIndex)] : nullptr;
}

int32_t CarriedInstanceCount() { return int32_t(carried.size()); }

void CarriedInstances_Free() { DestroyCarriedInstances(); }

int32_t RunningRoomSlotCount() { return int32_t(runningRooms.size()); }

void ReplaceRunningRooms(std::vector<CRoom*> rooms, int32_t currentRoom) {
  GC_RegisterRootProvider(&kKeptInstanceRoots);
  std::vector<CRoom*> old;
  old.swap(runningRooms);
  SetCurrentRoom(nullptr);
  // The old rooms' collision index goes first; the loaded room's is built
  // afresh below.
  DeleteCollisionTree();
  CollisionOptions.keepEveryInstance = false;
  for (CRoom* room : old) {
    if (room == nullptr) continue;
    room->Clear();  // no clean-up events: the game goes on in the loaded state
    delete room;
  }
  ActivationChangeList.Clear();
  DepthChangeList.Clear();
  ChangedObjectList.Clear();
  DestroyedCount = 0;
  runningRooms = std::move(rooms);
  CurrentRoomIndex = currentRoom;
  CRoom* room = RunningRoom(currentRoom);
  SetCurrentRoom(room);
  if (room == nullptr) return;
  for (InstanceList* list : {&room->activeInstances, &room->deactivatedInstances}) {
    for (CInstance* instance = list->first; instance != nullptr; instance = instance->roomNext) {
      if (FindInstanceById(instance->id) != instance) InstanceIdTable_Insert(instance);
      if (list == &room->activeInstances && instance->object != nullptr) instance->object->AddInstance(instance);
      instance->MarkMoved();
      AssignInstanceLayer(room, instance);
    }
  }
  for (CLayer* layer = room->layers.head; layer != nullptr; layer = layer->next) MoveDeactivatedToTail(layer);
  MarkLiveInstanceListsDirty();
  RebuildCollisionTree(true);
}

void RunningRooms_Free() {
  std::vector<CRoom*> rooms;
  rooms.swap(runningRooms);
  for (CRoom* room : rooms) delete room;
  SetCurrentRoom(nullptr);
  CurrentRoomIndex = -1;
}

// ---------------------------------------------------------------------------

void StartRoom(int32_t roomIndex, bool gameStarting) {
  GC_RegisterRootProvider(&kKeptInstanceRoots);
  NewRoomCode = ROOM_NONE;
  if (gameStarting) IO_ClearAll();
  Effects_Clear();

  EnsureRunningSlot(roomIndex);
  CurrentRoomIndex = roomIndex;
  CRoom* room = RunningRoom(roomIndex);
  const bool newRoom = room == nullptr;
  if (newRoom) {
    room = new CRoom();
    runningRooms[size_t(roomIndex)] = room;
    SetCurrentRoom(room);
    room->CopyDefinition(GetRoom(roomIndex), false, true);
  } else {
    SetCurrentRoom(room);
    ResumePersistentRoom(*room);
  }

  if (NewDataFormat) {
    PrepareRoomLayers(room);
    CameraManager_SetViewCameras();
  }
  ParticleSystems_AttachToRoom(room);
  ResizeWindowToRoom(room);
  PlaceCarriedInstances(*room);
  RebuildCollisionTree(false);

  const CRoom* definition = GetRoom(roomIndex);
  if (newRoom && definition != nullptr) RunCreationEvents(*definition);
  room->RemoveDestroyedInstances();
  if (gameStarting) {
    PerformEventAll(ev_other, ev_game_start);
    room->RemoveDestroyedInstances();
  }
  if (newRoom && room->creationCode != nullptr) RunRoomCreationCode(room->creationCode);
  PerformEventAll(ev_other, ev_room_start);
  room->RemoveDestroyedInstances();
  room->started = true;
}

void EndRoom(bool gameEnding) {
  CRoom* room = CurrentRoom();
  if (room == nullptr) return;
  room->RemoveDestroyedInstances();
  // Room end (and game end) run even though a room change is pending.
  const int savedCode = NewRoomCode;
  NewRoomCode = ROOM_NONE;
  PerformEventAll(ev_other, ev_room_end);
  room->RemoveDestroyedInstances();
  if (gameEnding) {
    room->PerformPersistentCleanUp();
    PerformEventAll(ev_other, ev_game_end);
    room->RemoveDestroyedInstances();
  }
  NewRoomCode = savedCode;

  ParticleSystems_DetachFromRoom(room);
  VirtualKey_ClearAll();
  if (NewDataFormat) {
    for (const RoomView& view : room->views)
      if (Camera* camera = CameraManager_Find(view.camera)) camera->keepWithRoom = room->persistent ? 1 : 0;
    CameraManager_ClearRoomCameras();
  }
  CarryPersistentInstances(*room);

  if (room->persistent) {
    SuspendPersistentRoom(*room);
    ResetCollisionTree();
  } else {
    ResetRoomLayerElements(room);
    if (RunningRoom(CurrentRoomIndex) == room) runningRooms[size_t(CurrentRoomIndex)] = nullptr;
    delete room;
  }
  SetCurrentRoom(nullptr);
  ActivationChangeList.Clear();
}

void SwitchRoom(int32_t roomIndex) {
  if (!RoomExists(roomIndex)) {
    OutputConsole->Output("Unexisting room number: %d\n", roomIndex);
    NewRoomCode = ROOM_STOP_RUN;
    return;
  }
  LogRoomSwitch(CurrentRoomIndex, roomIndex);
  PreviousRoomIndex = CurrentRoomIndex;
  EndRoom(false);
  StartRoom(roomIndex, false);
}

void StartRunFromFirstRoom() {
  if (NewDataFormat && GameHeader.hasGameSpeed) FrameRate_SetFPS(GameHeader.gameSpeed);
  SeedRandom(0);
  BuildObjectEventLists();
  PreviousRoomIndex = -1;
  Step.stepCounter = 0;
  if (!Extension_RunInitFunctions()) return;
  SetCursorCode(GameOptions.showCursor ? 0 : -1);

  RunningRooms_Free();
  runningRooms.resize(size_t(GetRoomCount()), nullptr);
  DestroyCarriedInstances();

  const int32_t first = GetFirstRoom();
  if (!RoomExists(first)) {
    // A game without a room to start in has nothing to run: it ends at the
    // end of the first frame.
    OutputConsole->Output("No room to start the game in\n");
    NewRoomCode = ROOM_END_GAME;
    return;
  }
  NewRoomCode = first;
  StartRoom(first, true);
  // A create event or creation code of the first room that asked for
  // another room is honoured at once, before the first frame.
  if (NewRoomCode >= 0 && RoomExists(NewRoomCode)) {
    const int32_t next = NewRoomCode;
    LogRoomSwitch(first, next);
    PreviousRoomIndex = first;
    EndRoom(false);
    StartRoom(next, false);
  }
}

void FinishGame() {
  EndRoom(true);
  RunningRooms_Free();
  if (!Extension_RunFinalFunctions()) return;
  SetCursorCode(0);
  Audio_StopAll(true);
  ResetDrawingDefaults();
  Text_ResetState();
  GPUState_Reset();
  if (GC_IsEnabled()) GC_CollectUnreachable(nullptr);
}

void RestartGame() {
  FinishGame();
  Gamepad_ReportConnected();
  StartRunFromFirstRoom();
}

void Run_Start() {
  if (!RunnerRunning) {
    RunnerRunning = true;
    StartRunFromFirstRoom();
  }
  RunnerRunning = true;
  const int64_t now = GetTimeMicroseconds();
  FrameTiming = FrameTimingState();
  FrameTiming.previousFrameStart = now;
  FrameTiming.secondStart = now;
  ProcessMessages();
  DebugConsole->Output("**********************************.\n");
  DebugConsole->Output("Entering main loop.\n");
  DebugConsole->Output("**********************************.\n");
  MemoryManager::DumpTotal();
  Step.previousStepStart = now;
}

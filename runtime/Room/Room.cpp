// The room table and the running room: building a running room from its
// definition, instance creation and removal, the activation changes and the
// per-step upkeep the frame loop calls. The ROOM chunk reader is in
// RoomChunk.cpp, instance selection in InstanceSelection.cpp.
#include "runtime/Room/Room.h"

#include "runtime/Room/CollisionTree.h"

#include <cstdio>
#include <cstring>

#include "runtime/Code/CCode.h"
#include "runtime/Graphics_API/Camera.h"
#include "runtime/Main/RunnerGlobals.h"
#include "runtime/Object/EventDispatch.h"
#include "runtime/Object/GameObject.h"
#include "runtime/Physics/PhysicsWorld.h"
#include "runtime/Run/GameSpeed.h"
#include "runtime/ScriptObjects/GC.h"

namespace {

constexpr const char* kUndefinedName = "<undefined>";
constexpr int kNewRoomNameSize = 128;

// The room table: one definition per room index (null for an empty slot)
// and the room order of the header.
std::vector<CRoom*> definitions;
std::vector<int32_t> roomOrder;
// Definitions replaced by Room_Assign, freed with the table.
std::vector<CRoom*> retiredDefinitions;

CRoom* currentRoom = nullptr;

// The instances of the running room, active and deactivated, are roots of
// every collection.
void VisitRoomInstances(GCRootVisit visit, void* context) {
  if (currentRoom == nullptr) return;
  for (InstanceList* list : {&currentRoom->activeInstances, &currentRoom->deactivatedInstances}) {
    for (CInstance* instance = list->first; instance != nullptr; instance = instance->roomNext) visit(instance, context);
  }
}

const GCRootProvider kRoomInstanceRoots = {"room instances", VisitRoomInstances};

bool ValidIndex(int index) { return index >= 0 && size_t(index) < definitions.size(); }

// True when the list's chain holds the instance (walked back to the head:
// an instance links into one list at a time, and the head tells which).
bool ListHolds(const InstanceList& list, const CInstance* instance) {
  if (instance == nullptr || list.first == nullptr) return false;
  const CInstance* walk = instance;
  while (walk->roomPrevious != nullptr) walk = walk->roomPrevious;
  return walk == list.first;
}

// An object whose instances must stay in the collision tree because an
// ancestor's do: the flag is copied so the tree keeps its instances too.
void InheritCollisionTreeFlag(CGameObject* object) {
  if (object == nullptr || object->KeepsInstancesInTree()) return;
  for (const CGameObject* ancestor = object->parent; ancestor != nullptr; ancestor = ancestor->parent) {
    if (ancestor->KeepsInstancesInTree()) {
      object->flags |= OBJECT_QUERY_MARKED;
      return;
    }
    if (ancestor == object) return;  // a looping chain: stop at the loop
  }
}

float AlphaOfColour(uint32_t colour) { return float(colour >> 24) / 255.0f; }

// A new instance from a placed-instance record of the definition.
CInstance* CreateFromRecord(CRoom& room, const RoomInstanceRecord& record) {
  CInstance* instance = CreateInstance(float(record.x), float(record.y), record.id, record.objectIndex);
  instance->SetImageXScale(record.xscale);
  instance->SetImageYScale(record.yscale);
  instance->imageSpeed = record.imageSpeed;
  instance->imageIndex = float(record.imageIndex);
  instance->imageBlend = record.colour & 0xFFFFFF;
  instance->imageAlpha = AlphaOfColour(record.colour);
  instance->SetImageAngle(record.angle);
  instance->UpdateUntransformedFlag();
  if (instance->object != nullptr && instance->object->physics.usesPhysics) instance->CreatePhysicsBody(&room);
  // An instance element of the copied layers waits for this id.
  AddInstanceToLayer(&room, FindLayerById(&room, GetInstanceElementLayerId(&room, record.id)), instance);
  room.activeInstances.InsertByDepth(instance);
  return instance;
}

RoomTile TileFromRecord(const RoomTileRecord& record) {
  RoomTile tile;
  tile.x = float(record.x);
  tile.y = float(record.y);
  tile.background = record.background;
  tile.left = record.left;
  tile.top = record.top;
  tile.width = record.width;
  tile.height = record.height;
  tile.depth = float(record.depth);
  tile.id = record.id;
  tile.xscale = record.xscale;
  tile.yscale = record.yscale;
  tile.blend = record.colour & 0xFFFFFF;
  tile.alpha = AlphaOfColour(record.colour);
  return tile;
}

std::string NewRoomName(int index) {
  char text[kNewRoomNameSize];
  std::snprintf(text, sizeof(text), "__newroom%d", index);
  return text;
}

}  // namespace

int CurrentRoomIndex = -1;
int32_t DestroyedCount = 0;
uint64_t StepPassCounter = 0;
int32_t LastInstanceId = 100000;
int32_t LastTileId = 10000000;

// ---------------------------------------------------------------------------
// The running room

CRoom* CurrentRoom() { return currentRoom; }

void SetCurrentRoom(CRoom* room) {
  currentRoom = room;
  GC_RegisterRootProvider(&kRoomInstanceRoots);
}

void RemoveInstanceFromActivationList(CInstance* instance) { ActivationChangeList.Remove(instance); }

// ---------------------------------------------------------------------------
// CRoom

CRoom::CRoom() { Clear(); }

CRoom::~CRoom() {
  CRoom* const saved = currentRoom;
  currentRoom = this;
  if (NewDataFormat) {
    for (CInstance* instance = activeInstances.first; instance != nullptr;) {
      CInstance* next = instance->roomNext;
      if (instance->IsLive() && (instance->instanceFlags & INSTANCE_PERSISTENT) == 0) {
        PerformEventChecked(instance, instance, instance->objectIndex, ev_cleanup, 0);
      }
      instance = next;
    }
  }
  Clear();
  if (ownsCreationCode) delete creationCode;
  creationCode = nullptr;
  currentRoom = saved == this ? nullptr : saved;
}

void CRoom::Clear() {
  // The running room's index goes first: deleting the instances then costs
  // no single removals from it.
  const bool running = this == CurrentRoom();
  if (running) {
    DeleteCollisionTree();
    CollisionOptions.keepEveryInstance = false;
  }
  caption.clear();
  physicsWorldEnabled = false;
  width = ROOM_DEFAULT_WIDTH;
  height = ROOM_DEFAULT_HEIGHT;
  speed = ROOM_DEFAULT_SPEED;
  persistent = false;
  backgroundColour = ROOM_DEFAULT_COLOUR;
  showBackgroundColour = true;
  for (RoomBackground& background : backgrounds) background = RoomBackground();
  for (RoomView& view : views) view = RoomView();
  viewsEnabled = clearViewBackground = false;
  clearDisplayBuffer = true;
  DeleteActiveInstances();
  DeleteDeactivatedInstances();
  createdIds.clear();
  tiles.clear();
  lastTileIndex = -1;
  DestroyAllLayers(this);
  CPhysicsWorld_Destroy(physicsWorld);
  physicsWorld = nullptr;
  started = false;
  // The emptied room's index is made again on first use or at room start.
  if (running) ClearObjectQueryMarks();
}

void CRoom::DeleteActiveInstances() {
  while (CInstance* instance = activeInstances.first) {
    RemoveInstanceFromLayer(this, instance);
    DestroyInstance(instance, &activeInstances);
  }
}

void CRoom::DeleteDeactivatedInstances() {
  while (CInstance* instance = deactivatedInstances.first) {
    RemoveInstanceFromLayer(this, instance);
    DestroyInstance(instance, &deactivatedInstances);
  }
}

void CRoom::SetName(const char* text) { name = text != nullptr ? text : ""; }

void CRoom::CopyDefinition(const CRoom* definition, bool clearFirst, bool createInstances) {
  if (clearFirst) Clear();
  if (definition == nullptr) return;
  caption = definition->caption;
  width = definition->width;
  height = definition->height;
  speed = definition->speed;
  persistent = definition->persistent;
  backgroundColour = definition->backgroundColour;
  showBackgroundColour = definition->showBackgroundColour;
  creationCode = definition->creationCode;
  ownsCreationCode = false;
  physicsWorldEnabled = definition->physicsWorldEnabled;
  gravityX = definition->gravityX;
  gravityY = definition->gravityY;
  pixelsToMetres = definition->pixelsToMetres;
  for (int i = 0; i < ROOM_BACKGROUND_COUNT; ++i) backgrounds[i] = definition->backgrounds[i];
  viewsEnabled = definition->viewsEnabled;
  clearViewBackground = definition->clearViewBackground;
  clearDisplayBuffer = definition->clearDisplayBuffer;
  for (int i = 0; i < ROOM_VIEW_COUNT; ++i) {
    const int32_t camera = views[i].camera;
    views[i] = definition->views[i];
    // A running room views through its own copies of the definition's cameras.
    views[i].camera = camera;
    if (createInstances && NewDataFormat) {
      const Camera* clone = CameraManager_Clone(definition->views[i].camera);
      views[i].camera = clone != nullptr ? clone->id : -1;
    }
  }
  recordVersion = definition->recordVersion;
  if (definition->physicsWorld != nullptr) {
    CPhysicsWorld_Destroy(physicsWorld);
    physicsWorld = CPhysicsWorld_ConstructFromRoom(definition->physicsWorld);
  } else if (physicsWorldEnabled) {
    // A definition made in code asks for a world without having one.
    CPhysicsWorld_Destroy(physicsWorld);
    physicsWorld = CPhysicsWorld_Construct(pixelsToMetres, PhysicsFrameRateOf(this));
    CPhysicsWorld_SetGravity(physicsWorld, float(gravityX), float(gravityY));
  }

  CopyRoomLayers(this, definition);
  if (!createInstances) {
    // A copy that is itself a definition keeps private copies of the records.
    instanceRecords = definition->instanceRecords;
    tileRecords = definition->tileRecords;
    return;
  }
  createdIds.clear();
  createdIds.reserve(definition->instanceRecords.size());
  for (const RoomInstanceRecord& record : definition->instanceRecords) {
    if (record.objectIndex < 0) continue;
    CreateFromRecord(*this, record);
    createdIds.push_back(record.id);
  }
  tiles.clear();
  tiles.reserve(definition->tileRecords.size());
  for (const RoomTileRecord& record : definition->tileRecords) tiles.push_back(TileFromRecord(record));
}

// ---------------------------------------------------------------------------
// Instances

CInstance* CRoom::CreateInstance(float x, float y, int32_t objectIndex) {
  CInstance* instance = ::CreateInstance(x, y, ++LastInstanceId, objectIndex);
  JoinRoom(instance, nullptr);
  return instance;
}

CInstance* CRoom::CreateInstanceAtDepth(float x, float y, float depth, int32_t objectIndex) {
  CInstance* instance = ::CreateInstance(x, y, ++LastInstanceId, objectIndex);
  instance->depth = depth;
  JoinRoom(instance, nullptr);
  return instance;
}

CInstance* CRoom::CreateInstanceOnLayer(float x, float y, CLayer* layer, int32_t objectIndex) {
  if (layer == nullptr) return nullptr;
  CInstance* instance = ::CreateInstance(x, y, ++LastInstanceId, objectIndex);
  JoinRoom(instance, layer);
  return instance;
}

void CRoom::AddInstance(CInstance* instance) {
  if (instance == nullptr) return;
  InstanceIdTable_Insert(instance);
  JoinRoom(instance, nullptr);
}

// The steps every new instance takes into the room (it is already in the
// instance-id table): its physics body, the active list by depth, a layer,
// and the collision tree.
void CRoom::JoinRoom(CInstance* instance, CLayer* layer) {
  if (instance->object != nullptr && instance->object->physics.usesPhysics) instance->CreatePhysicsBody(this);
  activeInstances.InsertByDepth(instance);
  if (layer != nullptr) AddInstanceToLayer(this, layer, instance);
  else AssignInstanceLayer(this, instance);
  InheritCollisionTreeFlag(instance->object);
  instance->MarkMoved();
  MarkLiveInstanceListsDirty();
}

void CRoom::RemoveDestroyedInstances() {
  if (DestroyedCount <= 0) return;
  // Many removals at once: one rebuild is cheaper than each single removal.
  const bool rebuildTree =
      CollisionOptions.treeInUse && DestroyedCount > COLLISION_TREE_REBUILD_THRESHOLD && this == CurrentRoom();
  if (rebuildTree) DeleteCollisionTree();
  for (CInstance* instance = activeInstances.first; instance != nullptr;) {
    CInstance* next = instance->roomNext;
    if (instance->IsDestroyed()) {
      RemoveInstanceFromLayer(this, instance);
      DestroyInstance(instance, &activeInstances);
    }
    instance = next;
  }
  DestroyedCount = 0;
  MarkLiveInstanceListsDirty();
  if (rebuildTree) RebuildCollisionTree(false);
}

void CRoom::UnlinkInstance(CInstance* instance) {
  if (ListHolds(deactivatedInstances, instance)) deactivatedInstances.Remove(instance);
  else if (ListHolds(activeInstances, instance)) activeInstances.Remove(instance);
}

void CRoom::ApplyActivationChanges() {
  for (CInstance* instance = deactivatedInstances.first; instance != nullptr;) {
    CInstance* next = instance->roomNext;
    if (!instance->IsDeactivated()) {
      deactivatedInstances.Remove(instance);
      activeInstances.InsertByDepth(instance);
      if (instance->object != nullptr) instance->object->AddInstance(instance);
      ReorderInstanceElement(this, instance);  // active instances lead their layer
    }
    instance = next;
  }
  for (CInstance* instance = activeInstances.first; instance != nullptr;) {
    CInstance* next = instance->roomNext;
    if (instance->IsDeactivated()) {
      activeInstances.Remove(instance);
      // The deactivated list is kept in depth order as well (the list type
      // has one insertion); its order only decides the order of visits.
      deactivatedInstances.InsertByDepth(instance);
      if (instance->object != nullptr) instance->object->RemoveInstance(instance);
      ReorderInstanceElement(this, instance);  // deactivated ones trail it
    }
    instance = next;
  }
  MarkLiveInstanceListsDirty();
}

void CRoom::PerformPersistentCleanUp() {
  for (CInstance* instance = activeInstances.first; instance != nullptr;) {
    CInstance* next = instance->roomNext;
    if ((instance->instanceFlags & INSTANCE_PERSISTENT) != 0) {
      PerformEventChecked(instance, instance, instance->objectIndex, ev_cleanup, 0);
    }
    instance = next;
  }
}

void CRoom::ScrollBackgrounds() {
  for (RoomBackground& background : backgrounds) {
    background.x += background.hspeed;
    background.y += background.vspeed;
  }
}

void CRoom::UpdateLayers() { UpdateRoomLayers(this, float(FrameRate_Get())); }

// ---------------------------------------------------------------------------
// Definition records

int32_t CRoom::AddInstanceRecord(float x, float y, int32_t objectIndex) {
  RoomInstanceRecord record;
  record.x = int32_t(x);
  record.y = int32_t(y);
  record.objectIndex = objectIndex;
  record.id = ++LastInstanceId;
  instanceRecords.push_back(record);
  return record.id;
}

int32_t CRoom::AddTileRecord(int32_t background, int32_t left, int32_t top, int32_t tileWidth, int32_t tileHeight,
                             float x, float y, int32_t depth, float xscale, float yscale, uint32_t colour) {
  RoomTileRecord record;
  record.x = int32_t(x);
  record.y = int32_t(y);
  record.background = background;
  record.left = left;
  record.top = top;
  record.width = tileWidth;
  record.height = tileHeight;
  record.depth = depth;
  record.id = ++LastTileId;
  record.xscale = xscale;
  record.yscale = yscale;
  record.colour = colour;
  tileRecords.push_back(record);
  return record.id;
}

void CRoom::ClearTileRecords() { tileRecords.clear(); }

// ---------------------------------------------------------------------------
// The room table

void Room_ResetTables() {
  // The definitions of a previous load are freed at shut-down; a new load
  // starts from an empty table.
  Room_FreeAll();
}

void Room_FreeAll() {
  SetCurrentRoom(nullptr);
  for (CRoom* room : definitions) delete room;
  definitions.clear();
  for (CRoom* room : retiredDefinitions) delete room;
  retiredDefinitions.clear();
  roomOrder.clear();
  // The rooms' view cameras (and any a script made) go with the rooms.
  CameraManager_FreeAll();
}

bool Room_Prepare() { return true; }

void Room_SetRoomTable(std::vector<CRoom*> rooms, std::vector<int32_t> order) {
  for (CRoom* room : definitions) delete room;
  definitions = std::move(rooms);
  roomOrder = std::move(order);
}

CRoom* GetRoom(int index) { return ValidIndex(index) ? definitions[size_t(index)] : nullptr; }

bool RoomExists(int index) { return GetRoom(index) != nullptr; }

int GetRoomCount() { return int(definitions.size()); }

const char* GetRoomName(int index) {
  const CRoom* room = GetRoom(index);
  return room != nullptr ? room->name.c_str() : kUndefinedName;
}

int FindRoomByName(const char* name) {
  if (name == nullptr) return -1;
  for (size_t i = 0; i < definitions.size(); ++i) {
    if (definitions[i] != nullptr && definitions[i]->name == name) return int(i);
  }
  return -1;
}

int Room_FindByName(const char* name) { return FindRoomByName(name); }

int GetFirstRoom() { return roomOrder.empty() ? -1 : roomOrder.front(); }

int GetLastRoom() { return roomOrder.empty() ? -1 : roomOrder.back(); }

int NextRoomInOrder(int room) {
  for (int i = int(roomOrder.size()) - 2; i >= 0; --i) {
    if (roomOrder[size_t(i)] == room) return roomOrder[size_t(i) + 1];
  }
  return -1;
}

int PreviousRoomInOrder(int room) {
  for (size_t i = 1; i < roomOrder.size(); ++i) {
    if (roomOrder[i] == room) return roomOrder[i - 1];
  }
  return -1;
}

int Room_Add() {
  const int index = GetRoomCount();
  CRoom* room = new CRoom();
  room->name = NewRoomName(index);
  definitions.push_back(room);
  return index;
}

// The copy takes the source's values and records; instances are made from
// the records only when a running room is built from it. (Making live
// instances inside a definition would put them in the id table and their
// objects' lists while they belong to no running room.)
bool Room_Assign(int index, int source) {
  if (!RoomExists(index) || !RoomExists(source)) return false;
  CRoom* room = new CRoom();
  room->CopyDefinition(definitions[size_t(source)], false, false);
  room->name = definitions[size_t(index)]->name;
  // Running rooms built from the old definition may still share its
  // creation code, so it is kept until the table is freed.
  retiredDefinitions.push_back(definitions[size_t(index)]);
  definitions[size_t(index)] = room;
  return true;
}

int Room_Duplicate(int source) {
  if (!RoomExists(source)) return -1;
  const int index = GetRoomCount();
  CRoom* room = new CRoom();
  room->CopyDefinition(definitions[size_t(source)], false, false);
  room->name = NewRoomName(index);
  definitions.push_back(room);
  return index;
}

void SetLastInstanceId(int32_t value) { LastInstanceId = value; }
void SetLastTileId(int32_t value) { LastTileId = value; }

void Room_SetNamesForTesting(const std::vector<std::string>& names) {
  std::vector<CRoom*> rooms;
  std::vector<int32_t> order;
  for (size_t i = 0; i < names.size(); ++i) {
    CRoom* room = new CRoom();
    room->name = names[i];
    rooms.push_back(room);
    order.push_back(int32_t(i));
  }
  Room_SetRoomTable(std::move(rooms), std::move(order));
}

#include "runtime/Room/RoomStateSeam.h"

#include "runtime/ScriptObjects/GC.h"

namespace {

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

}  // namespace

PendingInstanceList ReactivationList;
uint64_t StepPassCounter = 0;

CRoom* CurrentRoom() { return currentRoom; }
void SetCurrentRoom(CRoom* room) {
  currentRoom = room;
  GC_RegisterRootProvider(&kRoomInstanceRoots);
}

CLayer* FindLayerById(CRoom* room, int32_t id) {
  if (room == nullptr) return nullptr;
  for (int32_t i = 0; i < room->layerCount && i < ROOM_MAX_LAYERS; ++i) {
    if (room->layers[i] != nullptr && room->layers[i]->id == id) return room->layers[i];
  }
  return nullptr;
}

void RemoveInstanceFromLayer(CRoom*, CInstance* instance) {
  if (instance == nullptr) return;
  instance->layerId = -1;
  instance->instanceFlags &= ~INSTANCE_ON_LAYER;
}

void AddInstanceToLayer(CRoom*, CLayer* layer, CInstance* instance) {
  if (layer == nullptr || instance == nullptr) return;
  if ((instance->instanceFlags & INSTANCE_ON_LAYER) != 0) return;
  instance->layerId = layer->id;
  instance->instanceFlags |= INSTANCE_ON_LAYER;
}

void RemoveInstanceFromActivationList(CInstance* instance) { ReactivationList.Remove(instance); }

void MarkLiveInstanceListsDirty() {}

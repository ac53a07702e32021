#include "runtime/Room/LayerSeam.h"

#include "runtime/Object/Instance.h"
#include "runtime/Room/Room.h"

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

void AssignInstanceLayer(CRoom*, CInstance*) {}
void ReadLayerRecords(CRoom*, const DataView&, uint32_t) {}
void PrepareRoomLayers(CRoom*) {}
void ResetRoomLayerElements(CRoom*) {}

CLayer* FindLayerByName(CRoom*, const char*) { return nullptr; }

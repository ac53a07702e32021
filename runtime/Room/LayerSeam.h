// Room layers, as the running room and the instances use them.
//
// Stand-in until the layer module arrives: a layer is an id and a dynamic
// flag, a room keeps up to ROOM_MAX_LAYERS of them, and the layer
// operations of room start and end are bookkeeping on the instance (its
// layer id and on-layer flag). A room record's layer list is not read yet.
#pragma once

#include <cstdint>

class CInstance;
class DataView;
struct CRoom;

struct CLayer {
  int32_t id = 0;
  bool dynamic = false;  // made by the runtime for a depth
};

// The layer of the room with that id, or null.
CLayer* FindLayerById(CRoom* room, int32_t id);
// The layer of the room with that name, or null (layers have no names yet).
CLayer* FindLayerByName(CRoom* room, const char* name);
// Takes the instance off its layer: layer id -1, on-layer flag cleared.
void RemoveInstanceFromLayer(CRoom* room, CInstance* instance);
// Puts the instance on the layer; nothing when it is already on a layer.
void AddInstanceToLayer(CRoom* room, CLayer* layer, CInstance* instance);
// Puts the instance on a layer at its depth (layer-era games); nothing yet.
void AssignInstanceLayer(CRoom* room, CInstance* instance);
// Reads the layer list of a room record (record version above 1); nothing
// yet. `offset` is the list's image offset.
void ReadLayerRecords(CRoom* room, const DataView& image, uint32_t offset);
// Builds the running room's layers from its definition; resets the layer
// elements of a room being left. Nothing yet.
void PrepareRoomLayers(CRoom* room);
void ResetRoomLayerElements(CRoom* room);

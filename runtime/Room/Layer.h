// Room layers and their elements.
//
// A layer is a named, depth-sorted container with an offset, a scroll speed,
// a visibility flag, an optional shader and begin/end scripts, holding an
// ordered list of elements: backgrounds, instances, sprites, tile maps,
// particle systems and legacy tiles. Every room keeps its layers in
// ascending depth order plus three id maps (layers, elements, and the
// instance element of each instance id). Layers and elements come from
// global pools shared by all rooms, so rooms with thousands of tiles and
// instances do not allocate per element.
//
// The model (lookups, creation, reordering, destruction, generic element
// operations) is Layer.cpp; the ROOM layer records, the running room's
// copies and instances on layers are LayerInstances.cpp; the saved layer
// state is RoomSave.cpp.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/Room/IntHashMap.h"

class CInstance;
class DataView;
class IBuffer;
struct CRoom;

// Set from the header: the data file is of the layer era. While false,
// instances are never put on layers on their own.
extern bool LayerSystemActive;

enum LayerElementKind : uint32_t {
  LAYER_ELEMENT_BACKGROUND = 1,
  LAYER_ELEMENT_INSTANCE = 2,
  LAYER_ELEMENT_OLD_TILEMAP = 3,  // legacy tile collection
  LAYER_ELEMENT_SPRITE = 4,
  LAYER_ELEMENT_TILEMAP = 5,
  LAYER_ELEMENT_PARTICLE_SYSTEM = 6,
  LAYER_ELEMENT_TILE = 7,  // legacy tile
};

// Tile words of tile map cells.
constexpr uint32_t TILE_INDEX_MASK = 0x7FFFF;
constexpr uint32_t TILE_MIRROR_BIT = 0x10000000;
constexpr uint32_t TILE_FLIP_BIT = 0x20000000;
constexpr uint32_t TILE_ROTATE_BIT = 0x40000000;
constexpr uint32_t TILE_DEFAULT_MASK = 0x7FFFFFFF;

struct CLayer;

struct CLayerElement {
  uint32_t type = 0;
  int32_t id = -1;
  bool ready = false;
  std::string name;  // "" for none
  CLayer* layer = nullptr;
  CLayerElement* next = nullptr;
  CLayerElement* prev = nullptr;
};

struct BackgroundElementInfo {
  bool visible = true;
  bool foreground = false;
  int32_t sprite = -1;
  bool htiled = false;
  bool vtiled = false;
  float xscale = 1.0f;
  float yscale = 1.0f;
  bool stretch = false;
  uint32_t blend = 0xFFFFFFFF;
  float alpha = 1.0f;
  float imageIndex = 0.0f;
  float imageSpeed = 1.0f;
  int32_t speedType = 0;  // 0 frames per second, 1 frames per step
};

struct CLayerBackgroundElement : CLayerElement {
  BackgroundElementInfo* info = nullptr;  // owned
};

struct CLayerInstanceElement : CLayerElement {
  int32_t instanceId = -1;
  CInstance* instance = nullptr;  // null while unbound
};

// Kept for completeness: nothing makes one from data or a built-in; the
// element only ever arises as a copy, and carries no tiles of its own here.
struct CLayerOldTilemapElement : CLayerElement {};

struct CLayerSpriteElement : CLayerElement {
  int32_t sprite = -1;
  float imageIndex = 0.0f;
  float imageSpeed = 1.0f;
  int32_t speedType = 0;
  float xscale = 1.0f, yscale = 1.0f;
  float angle = 0.0f;
  uint32_t blend = 0xFFFFFFFF;
  float alpha = 1.0f;
  float x = 0.0f, y = 0.0f;
};

struct CLayerTilemapElement : CLayerElement {
  int32_t tileSet = -1;
  float x = 0.0f, y = 0.0f;
  int32_t width = 0, height = 0;
  float frame = 0.0f;
  std::vector<uint32_t> cells;  // row-major, width x height; empty: corrupted
  uint32_t mask = TILE_DEFAULT_MASK;
};

struct CLayerParticleElement : CLayerElement {
  int32_t systemIndex = -1;
};

struct CLayerTileElement : CLayerElement {
  bool visible = true;
  int32_t sprite = -1;
  float x = 0.0f, y = 0.0f;
  int32_t width = 0, height = 0;
  float xscale = 1.0f, yscale = 1.0f;
  float extra = 0.0f;  // carried through copies and saves, read by nothing
  uint32_t blend = 0xFFFFFFFF;
  float alpha = 1.0f;
  int32_t left = 0, top = 0;
};

struct CLayer {
  int32_t id = -1;
  int32_t depth = 0;
  float x = 0.0f, y = 0.0f;
  float hspeed = 0.0f, vspeed = 0.0f;
  bool visible = true;
  bool destroying = false;
  bool dynamic = false;
  std::string name;  // "" for none (dynamic layers)
  int32_t beginScript = -1;
  int32_t endScript = -1;
  int32_t shader = -1;
  CLayerElement* head = nullptr;
  CLayerElement* tail = nullptr;
  int32_t elementCount = 0;
  CLayer* next = nullptr;
  CLayer* prev = nullptr;
};

// The layer part of a room.
struct RoomLayers {
  CLayer* head = nullptr;
  CLayer* tail = nullptr;
  int32_t count = 0;
  IntHashMap<CLayer*> layerMap;
  IntHashMap<CLayerElement*> elementMap;
  CLayerElement* cachedElement = nullptr;
  IntHashMap<CLayerElement*> instanceElementMap;
};

// ---------------------------------------------------------------------------
// Global layer state

extern int32_t LayerElementIdCounter;
extern int32_t HighestLoadedLayerId;
extern int32_t HighestCreatedLayerId;
extern int32_t LayerTargetRoom;  // -1: the current room
extern bool LayerForcedDrawDepthOn;
extern float LayerForcedDrawDepth;
extern uint32_t TilemapGlobalMask;

// The instance that layer begin and end scripts run with; made on demand.
CInstance* LayerScriptInstance();
void EnsureLayerScriptInstance();
void DeleteLayerScriptInstance();
// Sets the pools up once (also resets the global tile mask).
void EnsureLayerPools();
// Back to the start-of-run state: counters, target room, forced depth
// (tests and a fresh load).
void ResetLayerGlobals();

// ---------------------------------------------------------------------------
// Lookups

CRoom* GetTargetRoom();
CLayer* FindLayerById(CRoom* room, int32_t id);
// Case-insensitive; layers without a name are skipped.
CLayer* FindLayerByName(CRoom* room, const char* name);
// The walk stops at the first layer deeper than `depth`.
CLayer* FindLayerAtDepth(CRoom* room, int32_t depth, bool dynamicOnly);
CLayerElement* FindLayerElementById(CRoom* room, int32_t id, CLayer** layerOut = nullptr);
CLayerElement* FindElementInLayer(CLayer* layer, int32_t id);
CLayerElement* FindElementInLayerByName(CLayer* layer, const char* name);
int32_t GetInstanceElementLayerId(CRoom* room, int32_t instanceId);

// ---------------------------------------------------------------------------
// Layers

CLayer* CreateLayer(CRoom* room, int32_t depth, const char* name);
CLayer* CreateDynamicLayer(CRoom* room, int32_t depth);
void InsertLayer(CRoom* room, CLayer* layer);
void SetLayerDepth(CRoom* room, CLayer* layer, int32_t depth, bool mergeDynamic);
void SetLayerName(CLayer* layer, const char* name);
void DestroyLayer(CRoom* room, int32_t layerId);
void DestroyAllLayers(CRoom* room);
// A layer from the pool, with its defaults (no id), and back (unlinked and
// empty).
CLayer* NewPooledLayer();
void ReleasePooledLayer(CLayer* layer);

// ---------------------------------------------------------------------------
// Elements

// A new element of that kind from its pool, with its defaults.
CLayerElement* NewLayerElement(LayerElementKind kind);
int32_t AddLayerElement(CRoom* room, CLayer* layer, CLayerElement* element, bool makeReady);
int32_t AddLayerElementAtDepth(CRoom* room, int32_t depth, CLayerElement* element, bool makeReady, bool dynamic);
void LinkLayerElement(CRoom* room, CLayer* layer, CLayerElement* element, bool atTail);
void UnlinkLayerElement(CLayer* layer, CLayerElement* element);
void ActivateLayerElement(CRoom* room, CLayer* layer, CLayerElement* element);
void DeactivateLayerElement(CLayerElement* element);
void DeleteLayerElement(CRoom* room, CLayer* layer, CLayerElement* element, bool destroyInstance);
void RemoveLayerElementById(CRoom* room, int32_t id, bool dropEmptyDynamicLayer, bool destroyInstance);
void MoveLayerElement(CRoom* room, CLayerElement* element, CLayer* layer);
// Returns an unlinked element to its pool.
void ReleaseLayerElement(CLayerElement* element);
void ResizeTileMapCells(CLayerTilemapElement* element, int32_t width, int32_t height);

// ---------------------------------------------------------------------------
// Records, copies and instances on layers (LayerInstances.cpp)

// Reads the layer list at `offset` of the image into a definition room.
// False when a record or list does not lie inside the image (the room then
// keeps the layers read before the fault).
bool ReadLayerRecords(CRoom* room, const DataView& image, uint32_t offset);
void CopyRoomLayers(CRoom* running, const CRoom* definition);
void PrepareRoomLayers(CRoom* room);
void ResetRoomLayerElements(CRoom* room);
void AssignInstanceLayer(CRoom* room, CInstance* instance);
void AddInstanceToLayer(CRoom* room, CLayer* layer, CInstance* instance);
void BindInstanceElement(CRoom* room, CLayer* layer, CLayerInstanceElement* element);
void RemoveInstanceFromLayer(CRoom* room, CInstance* instance);
void RemoveInstanceElement(CRoom* room, CLayer* layer, CInstance* instance);
void RemoveInstanceElementById(CRoom* room, CLayer* layer, int32_t instanceId);
void QueueDepthChange(CInstance* instance);
void UpdateInstanceLayerForDepth(CRoom* room, CInstance* instance);
void ReorderInstanceElement(CRoom* room, CInstance* instance);
void MoveDeactivatedToTail(CLayer* layer);
// The per-step scroll of layers and animation of their elements.
void UpdateRoomLayers(CRoom* room, float gameSpeed);
// One step of a tile map's animation at `gameSpeed` steps per second.
void AdvanceTileMapFrame(CLayerTilemapElement& map, float gameSpeed);

// ---------------------------------------------------------------------------
// Saved layer state (RoomSave.cpp)

void WriteLayerState(CLayer* layer, IBuffer& buffer);
void WriteBackgroundInfo(const BackgroundElementInfo& info, IBuffer& buffer);
// False when the record is cut short or damaged; the layers read so far
// stay in the room (the caller throws a half-read room away).
bool ReadLayerState(CRoom* room, IBuffer& buffer, bool isCurrentRoom);

// The layer model: pools, lookups, layer creation, reordering and
// destruction, and the generic element operations.
#include "runtime/Room/Layer.h"

#include <strings.h>

#include <algorithm>
#include <memory>

#include "runtime/Object/Instance.h"
#include "runtime/Room/Room.h"
#include "runtime/ScriptObjects/GC.h"

bool LayerSystemActive = false;
int32_t LayerElementIdCounter = 0;
int32_t HighestLoadedLayerId = 0;
int32_t HighestCreatedLayerId = 0;
int32_t LayerTargetRoom = -1;
bool LayerForcedDrawDepthOn = false;
float LayerForcedDrawDepth = 0.0f;
uint32_t TilemapGlobalMask = TILE_DEFAULT_MASK;

namespace {

// A pool of default-valued records: taking from an empty pool first makes
// `refill` new records and doubles the refill; a returned record gets its
// defaults back.
template <typename Record>
class RecordPool {
 public:
  explicit RecordPool(size_t initial) : refill_(initial) {}

  Record* Take() {
    if (free_.empty()) {
      for (size_t i = 0; i < refill_; ++i) {
        owned_.push_back(std::make_unique<Record>());
        free_.push_back(owned_.back().get());
      }
      refill_ *= 2;
    }
    Record* record = free_.back();
    free_.pop_back();
    return record;
  }

  void Give(Record* record) {
    *record = Record();
    free_.push_back(record);
  }

 private:
  std::vector<std::unique_ptr<Record>> owned_;
  std::vector<Record*> free_;
  size_t refill_;
};

struct LayerPools {
  RecordPool<CLayer> layers{32};
  RecordPool<CLayerBackgroundElement> backgrounds{32};
  RecordPool<CLayerInstanceElement> instances{256};
  RecordPool<CLayerOldTilemapElement> oldTilemaps{32};
  RecordPool<CLayerSpriteElement> sprites{64};
  RecordPool<CLayerTilemapElement> tilemaps{32};
  RecordPool<CLayerParticleElement> particles{32};
  RecordPool<CLayerTileElement> tiles{1024};
};

LayerPools& Pools() {
  static LayerPools pools;
  return pools;
}

bool poolsReady = false;
CInstance* layerScriptInstance = nullptr;

// The layer script instance is self and other of every layer script: the
// collector must never take it.
void VisitLayerScriptInstance(GCRootVisit visit, void* context) {
  if (layerScriptInstance != nullptr) visit(layerScriptInstance, context);
}

const GCRootProvider kLayerScriptInstanceRoot = {"layer script instance", VisitLayerScriptInstance};

template <typename Element>
Element* TakeElement(RecordPool<Element>& pool, LayerElementKind kind) {
  Element* element = pool.Take();
  element->type = kind;
  return element;
}

void LinkLayerAfter(RoomLayers& list, CLayer* layer, CLayer* after) {
  layer->prev = after;
  layer->next = after != nullptr ? after->next : list.head;
  if (layer->next != nullptr) layer->next->prev = layer;
  else list.tail = layer;
  if (after != nullptr) after->next = layer;
  else list.head = layer;
  ++list.count;
}

void UnlinkLayer(RoomLayers& list, CLayer* layer) {
  if (layer->prev != nullptr) layer->prev->next = layer->next;
  else list.head = layer->next;
  if (layer->next != nullptr) layer->next->prev = layer->prev;
  else list.tail = layer->prev;
  layer->next = layer->prev = nullptr;
  --list.count;
}

void LinkElementAfter(CLayer* layer, CLayerElement* element, CLayerElement* after) {
  element->prev = after;
  element->next = after != nullptr ? after->next : layer->head;
  if (element->next != nullptr) element->next->prev = element;
  else layer->tail = element;
  if (after != nullptr) after->next = element;
  else layer->head = element;
  ++layer->elementCount;
}

bool IsActiveBoundInstance(const CLayerElement* element) {
  if (element->type != LAYER_ELEMENT_INSTANCE) return false;
  const CInstance* instance = static_cast<const CLayerInstanceElement*>(element)->instance;
  return instance != nullptr && !instance->IsDeactivated();
}

void ReleaseLayer(CLayer* layer) { Pools().layers.Give(layer); }

bool SameText(const std::string& stored, const char* wanted) {
  return !stored.empty() && strcasecmp(stored.c_str(), wanted) == 0;
}

// The layer with the new depth is moved towards the head: it ends in front
// of the layers that share its depth.
void MoveLayerTowardsHead(RoomLayers& list, CLayer* layer, int32_t depth) {
  CLayer* walk = layer->prev;
  while (walk != nullptr && walk->depth >= depth) walk = walk->prev;
  if (walk == layer->prev) return;
  UnlinkLayer(list, layer);
  LinkLayerAfter(list, layer, walk);
}

// Every element of `from` joins `into`; `from` goes back to the pool.
void MergeDynamicLayers(CRoom* room, CLayer* from, CLayer* into) {
  for (CLayerElement* element = from->head; element != nullptr; element = element->next) {
    element->layer = into;
    if (element->type != LAYER_ELEMENT_INSTANCE) continue;
    if (CInstance* instance = static_cast<CLayerInstanceElement*>(element)->instance) instance->layerId = into->id;
  }
  if (from->head != nullptr) {
    from->head->prev = into->tail;
    if (into->tail != nullptr) into->tail->next = from->head;
    else into->head = from->head;
    into->tail = from->tail;
    into->elementCount += from->elementCount;
  }
  from->head = from->tail = nullptr;
  from->elementCount = 0;
  MoveDeactivatedToTail(into);
  UnlinkLayer(room->layers, from);
  room->layers.layerMap.Remove(from->id);
  ReleaseLayer(from);
}

void MoveLayerTowardsTail(CRoom* room, CLayer* layer, int32_t depth, bool mergeDynamic) {
  RoomLayers& list = room->layers;
  for (CLayer* walk = layer->next; walk != nullptr; walk = walk->next) {
    if (walk->depth > depth) {
      if (walk == layer->next) return;
      UnlinkLayer(list, layer);
      LinkLayerAfter(list, layer, walk->prev);
      return;
    }
    if (walk->depth == depth && mergeDynamic && walk->dynamic && layer->dynamic) {
      MergeDynamicLayers(room, layer, walk);
      return;
    }
  }
  if (list.tail == layer) return;
  UnlinkLayer(list, layer);
  LinkLayerAfter(list, layer, list.tail);
}

}  // namespace

// ---------------------------------------------------------------------------
// Global state

CInstance* LayerScriptInstance() { return layerScriptInstance; }

void EnsureLayerScriptInstance() {
  if (layerScriptInstance != nullptr) return;
  GC_RegisterRootProvider(&kLayerScriptInstanceRoot);
  layerScriptInstance = new CInstance(0.0f, 0.0f, 0, -1, false);
  // An instance of no object: it is on no object's lists.
  layerScriptInstance->object = nullptr;
  layerScriptInstance->objectIndex = -1;
}

void DeleteLayerScriptInstance() {
  delete layerScriptInstance;
  layerScriptInstance = nullptr;
}

void EnsureLayerPools() {
  if (poolsReady) return;
  poolsReady = true;
  DeleteLayerScriptInstance();
  TilemapGlobalMask = TILE_DEFAULT_MASK;
}

void ResetLayerGlobals() {
  LayerElementIdCounter = 0;
  HighestLoadedLayerId = 0;
  HighestCreatedLayerId = 0;
  LayerTargetRoom = -1;
  LayerForcedDrawDepthOn = false;
  LayerForcedDrawDepth = 0.0f;
  TilemapGlobalMask = TILE_DEFAULT_MASK;
  DeleteLayerScriptInstance();
}

// ---------------------------------------------------------------------------
// Lookups

CRoom* GetTargetRoom() {
  if (LayerTargetRoom != -1) {
    if (CRoom* room = GetRoom(LayerTargetRoom)) return room;
  }
  return CurrentRoom();
}

CLayer* FindLayerById(CRoom* room, int32_t id) {
  return room != nullptr ? room->layers.layerMap.Find(id, nullptr) : nullptr;
}

CLayer* FindLayerByName(CRoom* room, const char* name) {
  if (room == nullptr || name == nullptr) return nullptr;
  for (CLayer* layer = room->layers.head; layer != nullptr; layer = layer->next) {
    if (SameText(layer->name, name)) return layer;
  }
  return nullptr;
}

CLayer* FindLayerAtDepth(CRoom* room, int32_t depth, bool dynamicOnly) {
  if (room == nullptr) return nullptr;
  for (CLayer* layer = room->layers.head; layer != nullptr && layer->depth <= depth; layer = layer->next) {
    if (layer->depth == depth && (!dynamicOnly || layer->dynamic)) return layer;
  }
  return nullptr;
}

CLayerElement* FindLayerElementById(CRoom* room, int32_t id, CLayer** layerOut) {
  if (room == nullptr) return nullptr;
  RoomLayers& layers = room->layers;
  CLayerElement* element = layers.cachedElement;
  if (element == nullptr || element->id != id) element = layers.elementMap.Find(id, nullptr);
  if (element != nullptr) layers.cachedElement = element;
  if (layerOut != nullptr) *layerOut = element != nullptr ? element->layer : nullptr;
  return element;
}

CLayerElement* FindElementInLayer(CLayer* layer, int32_t id) {
  if (layer == nullptr) return nullptr;
  for (CLayerElement* element = layer->head; element != nullptr; element = element->next) {
    if (element->id == id) return element;
  }
  return nullptr;
}

CLayerElement* FindElementInLayerByName(CLayer* layer, const char* name) {
  if (layer == nullptr || name == nullptr) return nullptr;
  for (CLayerElement* element = layer->head; element != nullptr; element = element->next) {
    if (SameText(element->name, name)) return element;
  }
  return nullptr;
}

int32_t GetInstanceElementLayerId(CRoom* room, int32_t instanceId) {
  if (room == nullptr) return -1;
  const CLayerElement* element = room->layers.instanceElementMap.Find(instanceId, nullptr);
  return element != nullptr && element->layer != nullptr ? element->layer->id : -1;
}

// ---------------------------------------------------------------------------
// Layers

CLayer* NewPooledLayer() {
  EnsureLayerPools();
  return Pools().layers.Take();
}

void ReleasePooledLayer(CLayer* layer) { ReleaseLayer(layer); }

CLayer* CreateLayer(CRoom* room, int32_t depth, const char* name) {
  if (room == nullptr) return nullptr;
  CLayer* layer = NewPooledLayer();
  HighestCreatedLayerId = std::max(HighestCreatedLayerId, HighestLoadedLayerId) + 1;
  layer->id = HighestCreatedLayerId;
  layer->depth = depth;
  layer->dynamic = false;
  if (name != nullptr) layer->name = name;
  InsertLayer(room, layer);
  return layer;
}

CLayer* CreateDynamicLayer(CRoom* room, int32_t depth) {
  CLayer* layer = CreateLayer(room, depth, nullptr);
  if (layer != nullptr) layer->dynamic = true;
  return layer;
}

void InsertLayer(CRoom* room, CLayer* layer) {
  RoomLayers& list = room->layers;
  CLayer* after = nullptr;
  for (CLayer* walk = list.head; walk != nullptr && walk->depth <= layer->depth; walk = walk->next) after = walk;
  LinkLayerAfter(list, layer, after);
  list.layerMap.Insert(layer->id, layer);
}

void SetLayerDepth(CRoom* room, CLayer* layer, int32_t depth, bool mergeDynamic) {
  if (room == nullptr || layer == nullptr || layer->depth == depth) return;
  const bool smaller = depth < layer->depth;
  layer->depth = depth;
  if (smaller) MoveLayerTowardsHead(room->layers, layer, depth);
  else MoveLayerTowardsTail(room, layer, depth, mergeDynamic);
}

void SetLayerName(CLayer* layer, const char* name) {
  if (layer != nullptr) layer->name = name != nullptr ? name : "";
}

void DestroyLayer(CRoom* room, int32_t layerId) {
  CLayer* layer = FindLayerById(room, layerId);
  if (layer == nullptr || layer->destroying) return;
  layer->destroying = true;
  while (CLayerElement* element = layer->head) DeleteLayerElement(room, layer, element, true);
  UnlinkLayer(room->layers, layer);
  room->layers.layerMap.Remove(layer->id);
  ReleaseLayer(layer);
}

void DestroyAllLayers(CRoom* room) {
  if (room == nullptr) return;
  RoomLayers& list = room->layers;
  while (CLayer* layer = list.head) {
    while (CLayerElement* element = layer->head) DeleteLayerElement(room, layer, element, false);
    UnlinkLayer(list, layer);
    ReleaseLayer(layer);
  }
  list.layerMap.Clear();
  list.elementMap.Clear();
  list.instanceElementMap.Clear();
  list.cachedElement = nullptr;
}

// ---------------------------------------------------------------------------
// Elements

CLayerElement* NewLayerElement(LayerElementKind kind) {
  EnsureLayerPools();
  LayerPools& pools = Pools();
  switch (kind) {
    case LAYER_ELEMENT_BACKGROUND: return TakeElement(pools.backgrounds, kind);
    case LAYER_ELEMENT_INSTANCE: return TakeElement(pools.instances, kind);
    case LAYER_ELEMENT_OLD_TILEMAP: return TakeElement(pools.oldTilemaps, kind);
    case LAYER_ELEMENT_SPRITE: return TakeElement(pools.sprites, kind);
    case LAYER_ELEMENT_TILEMAP: return TakeElement(pools.tilemaps, kind);
    case LAYER_ELEMENT_PARTICLE_SYSTEM: return TakeElement(pools.particles, kind);
    case LAYER_ELEMENT_TILE: return TakeElement(pools.tiles, kind);
  }
  return nullptr;
}

void ReleaseLayerElement(CLayerElement* element) {
  LayerPools& pools = Pools();
  switch (element->type) {
    case LAYER_ELEMENT_BACKGROUND: {
      auto* background = static_cast<CLayerBackgroundElement*>(element);
      delete background->info;
      pools.backgrounds.Give(background);
      return;
    }
    case LAYER_ELEMENT_INSTANCE: pools.instances.Give(static_cast<CLayerInstanceElement*>(element)); return;
    case LAYER_ELEMENT_OLD_TILEMAP: pools.oldTilemaps.Give(static_cast<CLayerOldTilemapElement*>(element)); return;
    case LAYER_ELEMENT_SPRITE: pools.sprites.Give(static_cast<CLayerSpriteElement*>(element)); return;
    case LAYER_ELEMENT_TILEMAP: pools.tilemaps.Give(static_cast<CLayerTilemapElement*>(element)); return;
    case LAYER_ELEMENT_PARTICLE_SYSTEM: pools.particles.Give(static_cast<CLayerParticleElement*>(element)); return;
    case LAYER_ELEMENT_TILE: pools.tiles.Give(static_cast<CLayerTileElement*>(element)); return;
  }
}

int32_t AddLayerElement(CRoom* room, CLayer* layer, CLayerElement* element, bool makeReady) {
  if (room == nullptr || layer == nullptr || element == nullptr) return -1;
  element->id = LayerElementIdCounter++;
  LinkLayerElement(room, layer, element, false);
  if (makeReady) ActivateLayerElement(room, layer, element);
  return element->id;
}

int32_t AddLayerElementAtDepth(CRoom* room, int32_t depth, CLayerElement* element, bool makeReady, bool dynamic) {
  if (room == nullptr || element == nullptr) return -1;
  CLayer* layer = FindLayerAtDepth(room, depth, dynamic);
  if (layer == nullptr && dynamic) layer = CreateDynamicLayer(room, depth);
  if (layer == nullptr) return -1;
  return AddLayerElement(room, layer, element, makeReady);
}

// Active instances first, then every other element (newest first), then
// deactivated instances.
void LinkLayerElement(CRoom* room, CLayer* layer, CLayerElement* element, bool atTail) {
  if (atTail) {
    LinkElementAfter(layer, element, layer->tail);
  } else if (element->type == LAYER_ELEMENT_INSTANCE) {
    LinkElementAfter(layer, element, nullptr);
  } else {
    CLayerElement* lastActive = nullptr;
    for (CLayerElement* walk = layer->head; walk != nullptr && IsActiveBoundInstance(walk); walk = walk->next) {
      lastActive = walk;
    }
    LinkElementAfter(layer, element, lastActive);
  }
  element->layer = layer;
  room->layers.elementMap.Insert(element->id, element);
  if (element->type == LAYER_ELEMENT_INSTANCE) {
    room->layers.instanceElementMap.Insert(static_cast<CLayerInstanceElement*>(element)->instanceId, element);
  }
}

void UnlinkLayerElement(CLayer* layer, CLayerElement* element) {
  if (element->prev != nullptr) element->prev->next = element->next;
  else layer->head = element->next;
  if (element->next != nullptr) element->next->prev = element->prev;
  else layer->tail = element->prev;
  element->next = element->prev = nullptr;
  --layer->elementCount;
}

void ActivateLayerElement(CRoom* room, CLayer* layer, CLayerElement* element) {
  if (element->ready || element->type < LAYER_ELEMENT_BACKGROUND || element->type > LAYER_ELEMENT_TILE) return;
  if (element->type == LAYER_ELEMENT_INSTANCE) {
    BindInstanceElement(room, layer, static_cast<CLayerInstanceElement*>(element));
    return;
  }
  element->ready = true;
}

// Only a bound instance is released: an unbound element of a room
// definition names an id that a live instance of the running room may
// carry, and that instance is not this element's to change.
void DeactivateLayerElement(CLayerElement* element) {
  if (element->type == LAYER_ELEMENT_INSTANCE) {
    auto* instanceElement = static_cast<CLayerInstanceElement*>(element);
    if (CInstance* instance = instanceElement->instance) {
      instance->instanceFlags &= ~INSTANCE_ON_LAYER;
      instance->layerId = -1;
    }
    instanceElement->instance = nullptr;
  }
  element->ready = false;
}

void DeleteLayerElement(CRoom* room, CLayer* layer, CLayerElement* element, bool destroyInstance) {
  if (room == nullptr || layer == nullptr || element == nullptr) return;
  RoomLayers& layers = room->layers;
  layers.elementMap.Remove(element->id);
  if (layers.cachedElement == element) layers.cachedElement = nullptr;
  int32_t instanceToDestroy = -1;
  if (element->type == LAYER_ELEMENT_INSTANCE) {
    auto* instanceElement = static_cast<CLayerInstanceElement*>(element);
    if (layers.instanceElementMap.Find(instanceElement->instanceId, nullptr) == element) {
      layers.instanceElementMap.Remove(instanceElement->instanceId);
    }
    if (destroyInstance && instanceElement->instanceId != -14) instanceToDestroy = instanceElement->instanceId;
  }
  DeactivateLayerElement(element);
  UnlinkLayerElement(layer, element);
  ReleaseLayerElement(element);
  // The destroy events run once the element is gone, so code they run finds
  // a consistent layer.
  if (instanceToDestroy != -1) DestroyInstances(nullptr, nullptr, instanceToDestroy, true);
}

void RemoveLayerElementById(CRoom* room, int32_t id, bool dropEmptyDynamicLayer, bool destroyInstance) {
  CLayer* layer = nullptr;
  CLayerElement* element = FindLayerElementById(room, id, &layer);
  if (element == nullptr || layer == nullptr) return;
  DeleteLayerElement(room, layer, element, destroyInstance);
  if (dropEmptyDynamicLayer && layer->dynamic && layer->elementCount == 0) DestroyLayer(room, layer->id);
}

void MoveLayerElement(CRoom* room, CLayerElement* element, CLayer* layer) {
  if (room == nullptr || element == nullptr || layer == nullptr || element->layer == layer) return;
  if (element->layer != nullptr) UnlinkLayerElement(element->layer, element);
  CInstance* instance = nullptr;
  if (element->type == LAYER_ELEMENT_INSTANCE) instance = static_cast<CLayerInstanceElement*>(element)->instance;
  if (instance != nullptr) {
    instance->layerId = layer->id;
    instance->instanceFlags |= INSTANCE_ON_LAYER;
  }
  LinkLayerElement(room, layer, element, false);
  if (instance != nullptr) ReorderInstanceElement(room, instance);
}

void ResizeTileMapCells(CLayerTilemapElement* element, int32_t width, int32_t height) {
  if (element == nullptr || (width == element->width && height == element->height)) return;
  width = std::max(width, 1);
  height = std::max(height, 1);
  std::vector<uint32_t> cells(size_t(width) * size_t(height), 0u);
  const int32_t keepWidth = std::min(width, element->width);
  const int32_t keepHeight = std::min(height, element->height);
  const bool haveOld = element->cells.size() >= size_t(element->width) * size_t(element->height);
  for (int32_t row = 0; haveOld && row < keepHeight; ++row) {
    std::copy_n(element->cells.begin() + ptrdiff_t(row) * element->width, keepWidth,
                cells.begin() + ptrdiff_t(row) * width);
  }
  element->cells.swap(cells);
  element->width = width;
  element->height = height;
}

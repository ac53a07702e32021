// How layers come into being and how instances live on them: the layer
// records of the ROOM chunk, the running room's copies of a definition's
// layers, room start and end, and every operation that puts an instance on
// a layer, keeps it in step with its depth and takes it off again.
#include <cmath>
#include <cstdlib>

#include "runtime/Background/Background_Class.h"
#include "runtime/Background/Background_Main.h"
#include "runtime/Object/Instance.h"
#include "runtime/Room/Layer.h"
#include "runtime/Room/Room.h"
#include "runtime/Run/GameData.h"
#include "runtime/Sprite/Sprite.h"
#include "runtime/Support/Console.h"

namespace {

// Layer record layout.
constexpr uint32_t kLayerRecordSize = 36;
constexpr uint32_t kBackgroundDataSize = 40;
constexpr uint32_t kTilemapHeaderSize = 12;
constexpr uint32_t kLegacyTileRecordSize = 48;
constexpr uint32_t kSpriteRecordSize = 44;

enum LayerRecordType : int32_t {
  LAYER_TYPE_BACKGROUND = 1,
  LAYER_TYPE_INSTANCES = 2,
  LAYER_TYPE_ASSETS = 3,
  LAYER_TYPE_TILEMAP = 4,
};

// A depth step below this moves a lone instance's dynamic layer instead of
// making a new one, so instances that change depth every step do not churn
// layers.
constexpr float kDynamicLayerFollowRange = 20.0f;

float AlphaOf(uint32_t colour) { return float(colour >> 24) / 255.0f; }

// Bounded reads of one record: every offset and count is checked against
// the image before it is followed.
class LayerRecordReader {
 public:
  explicit LayerRecordReader(const DataView& image) : image_(image) {}

  int32_t I32(uint64_t at) const {
    int32_t value = 0;
    image_.ReadI32(at, value);
    return value;
  }
  uint32_t U32(uint64_t at) const {
    uint32_t value = 0;
    image_.ReadU32(at, value);
    return value;
  }
  float F32(uint64_t at) const {
    float value = 0.0f;
    image_.ReadF32(at, value);
    return value;
  }
  bool Holds(uint64_t at, uint64_t length) const { return image_.Holds(at, length); }
  // A list: its count and the entry offsets, each entry holding `entrySize`.
  bool List(uint32_t at, uint32_t entrySize, std::vector<uint32_t>& entries) const {
    entries.clear();
    if (at == 0) return true;
    const uint32_t count = U32(at);
    if (!Holds(at, 4 + uint64_t(count) * 4)) return false;
    for (uint32_t i = 0; i < count; ++i) {
      const uint32_t entry = U32(uint64_t(at) + 4 + uint64_t(i) * 4);
      if (entry == 0 || !Holds(entry, entrySize)) return false;
      entries.push_back(entry);
    }
    return true;
  }
  bool Text(uint32_t at, std::string& text) const {
    const char* found = nullptr;
    if (!ImageText(image_, at, found)) return false;
    text = found != nullptr ? found : "";
    return true;
  }

 private:
  const DataView& image_;
};

void ReadBackgroundLayer(CRoom* room, CLayer* layer, const LayerRecordReader& in, uint32_t at) {
  auto* element = static_cast<CLayerBackgroundElement*>(NewLayerElement(LAYER_ELEMENT_BACKGROUND));
  auto* info = new BackgroundElementInfo();
  info->visible = in.U32(at + 36) != 0;
  info->foreground = in.U32(at + 40) != 0;
  info->sprite = in.I32(at + 44);
  info->htiled = in.U32(at + 48) != 0;
  info->vtiled = in.U32(at + 52) != 0;
  info->stretch = in.U32(at + 56) != 0;
  const uint32_t colour = in.U32(at + 60);
  info->blend = colour & 0xFFFFFF;
  info->alpha = AlphaOf(colour);
  info->imageIndex = in.F32(at + 64);
  info->imageSpeed = in.F32(at + 68);
  info->speedType = in.I32(at + 72);
  element->info = info;
  element->name = layer->name;
  AddLayerElement(room, layer, element, false);
}

bool ReadInstanceLayer(CRoom* room, CLayer* layer, const LayerRecordReader& in, uint32_t at) {
  const int32_t count = in.I32(at + 36);
  if (count < 0 || !in.Holds(uint64_t(at) + 40, uint64_t(count) * 4)) return false;
  for (int32_t j = 0; j < count; ++j) {
    auto* element = static_cast<CLayerInstanceElement*>(NewLayerElement(LAYER_ELEMENT_INSTANCE));
    element->instanceId = in.I32(uint64_t(at) + 40 + uint64_t(j) * 4);
    element->id = LayerElementIdCounter++;
    LinkLayerElement(room, layer, element, false);
  }
  return true;
}

void ReadLegacyTile(CRoom* room, CLayer* layer, const LayerRecordReader& in, uint32_t at) {
  auto* tile = static_cast<CLayerTileElement*>(NewLayerElement(LAYER_ELEMENT_TILE));
  tile->x = float(in.I32(at));
  tile->y = float(in.I32(at + 4));
  tile->sprite = in.I32(at + 8);
  tile->left = in.I32(at + 12);
  tile->top = in.I32(at + 16);
  tile->width = in.I32(at + 20);
  tile->height = in.I32(at + 24);
  tile->xscale = in.F32(at + 36);
  tile->yscale = in.F32(at + 40);
  const uint32_t colour = in.U32(at + 44);
  tile->blend = colour & 0xFFFFFF;
  tile->alpha = AlphaOf(colour);
  tile->visible = true;
  AddLayerElement(room, layer, tile, false);
}

bool ReadSpriteRecord(CRoom* room, CLayer* layer, const LayerRecordReader& in, uint32_t at) {
  auto* sprite = static_cast<CLayerSpriteElement*>(NewLayerElement(LAYER_ELEMENT_SPRITE));
  if (!in.Text(in.U32(at), sprite->name)) {
    ReleaseLayerElement(sprite);
    return false;
  }
  sprite->sprite = in.I32(at + 4);
  sprite->x = float(in.I32(at + 8));
  sprite->y = float(in.I32(at + 12));
  sprite->xscale = in.F32(at + 16);
  sprite->yscale = in.F32(at + 20);
  const uint32_t colour = in.U32(at + 24);
  sprite->blend = colour & 0xFFFFFF;
  sprite->alpha = AlphaOf(colour);
  sprite->imageSpeed = in.F32(at + 28);
  sprite->speedType = in.I32(at + 32);
  sprite->imageIndex = in.F32(at + 36);
  sprite->angle = in.F32(at + 40);
  sprite->id = LayerElementIdCounter++;
  LinkLayerElement(room, layer, sprite, false);
  return true;
}

bool ReadAssetLayer(CRoom* room, CLayer* layer, const LayerRecordReader& in, uint32_t at) {
  std::vector<uint32_t> entries;
  if (!in.List(in.U32(at + 36), kLegacyTileRecordSize, entries)) return false;
  for (uint32_t entry : entries) ReadLegacyTile(room, layer, in, entry);
  if (!in.List(in.U32(at + 40), kSpriteRecordSize, entries)) return false;
  for (uint32_t entry : entries) {
    if (!ReadSpriteRecord(room, layer, in, entry)) return false;
  }
  return true;
}

// The cells are bounded by the bytes that follow the record: a width and
// height whose product does not fit there refuse the record.
bool ReadTilemapLayer(CRoom* room, CLayer* layer, const LayerRecordReader& in, uint32_t at) {
  const int32_t width = in.I32(at + 40);
  const int32_t height = in.I32(at + 44);
  if (width < 0 || height < 0) return false;
  const uint64_t cellCount = uint64_t(width) * uint64_t(height);
  const uint64_t cellsAt = uint64_t(at) + 48;
  if (!in.Holds(cellsAt, cellCount * 4)) return false;
  auto* map = static_cast<CLayerTilemapElement*>(NewLayerElement(LAYER_ELEMENT_TILEMAP));
  map->tileSet = in.I32(at + 36);
  map->width = width;
  map->height = height;
  map->cells.resize(size_t(cellCount));
  for (uint64_t i = 0; i < cellCount; ++i) map->cells[size_t(i)] = in.U32(cellsAt + i * 4);
  map->name = layer->name;
  AddLayerElement(room, layer, map, false);
  return true;
}

bool ReadLayerElements(CRoom* room, CLayer* layer, int32_t type, const LayerRecordReader& in, uint32_t at) {
  switch (type) {
    case LAYER_TYPE_BACKGROUND:
      if (!in.Holds(uint64_t(at) + kLayerRecordSize, kBackgroundDataSize)) return false;
      ReadBackgroundLayer(room, layer, in, at);
      return true;
    case LAYER_TYPE_INSTANCES:
      return in.Holds(uint64_t(at) + kLayerRecordSize, 4) && ReadInstanceLayer(room, layer, in, at);
    case LAYER_TYPE_ASSETS:
      return in.Holds(uint64_t(at) + kLayerRecordSize, 8) && ReadAssetLayer(room, layer, in, at);
    case LAYER_TYPE_TILEMAP:
      return in.Holds(uint64_t(at) + kLayerRecordSize, kTilemapHeaderSize) && ReadTilemapLayer(room, layer, in, at);
    default:
      return true;
  }
}

template <typename Element>
Element* CopyElementFields(const CLayerElement* source) {
  auto* copy = static_cast<Element*>(NewLayerElement(LayerElementKind(source->type)));
  *copy = *static_cast<const Element*>(source);
  copy->ready = false;
  copy->layer = nullptr;
  copy->next = copy->prev = nullptr;
  return copy;
}

// A copy of a definition's element for the running room: same id and name,
// an instance element unbound; null for a background without its record.
CLayerElement* CopyElement(const CLayerElement* source) {
  switch (source->type) {
    case LAYER_ELEMENT_BACKGROUND: {
      const auto* background = static_cast<const CLayerBackgroundElement*>(source);
      if (background->info == nullptr) return nullptr;
      auto* copy = CopyElementFields<CLayerBackgroundElement>(source);
      copy->info = new BackgroundElementInfo(*background->info);
      return copy;
    }
    case LAYER_ELEMENT_INSTANCE: {
      auto* copy = CopyElementFields<CLayerInstanceElement>(source);
      copy->instance = nullptr;
      return copy;
    }
    case LAYER_ELEMENT_OLD_TILEMAP: return CopyElementFields<CLayerOldTilemapElement>(source);
    case LAYER_ELEMENT_SPRITE: return CopyElementFields<CLayerSpriteElement>(source);
    case LAYER_ELEMENT_TILEMAP: return CopyElementFields<CLayerTilemapElement>(source);
    case LAYER_ELEMENT_PARTICLE_SYSTEM: return CopyElementFields<CLayerParticleElement>(source);
    case LAYER_ELEMENT_TILE: return CopyElementFields<CLayerTileElement>(source);
  }
  return nullptr;
}

CLayerInstanceElement* InstanceElementOf(CRoom* room, int32_t instanceId) {
  return static_cast<CLayerInstanceElement*>(room->layers.instanceElementMap.Find(instanceId, nullptr));
}

bool OnLayer(const CInstance* instance) { return (instance->instanceFlags & INSTANCE_ON_LAYER) != 0; }

void PutOnLayer(CInstance* instance, CLayer* layer) {
  instance->instanceFlags |= INSTANCE_ON_LAYER;
  instance->layerId = layer->id;
}

void TakeOffLayer(CInstance* instance) {
  instance->instanceFlags &= ~INSTANCE_ON_LAYER;
  instance->layerId = -1;
}

// The frame count an element's image index wraps by: 0 without a sprite, 1
// for a skeleton sprite.
float FrameCountOf(int32_t spriteIndex) {
  const CSprite* sprite = Sprite_FromIndex(spriteIndex);
  if (sprite == nullptr) return 0.0f;
  return sprite->kind == SPRITE_KIND_SKELETON ? 1.0f : float(sprite->number);
}

void AdvanceImage(float& imageIndex, float imageSpeed, int32_t speedType, int32_t spriteIndex, float gameSpeed) {
  if (speedType == 1) imageIndex += imageSpeed;
  else if (gameSpeed != 0.0f) imageIndex += imageSpeed / gameSpeed;
  const float frames = FrameCountOf(spriteIndex);
  if (imageIndex >= frames) imageIndex -= frames;
  else if (imageIndex < 0.0f) imageIndex += frames;
}

}  // namespace

// ---------------------------------------------------------------------------
// Records and copies

bool ReadLayerRecords(CRoom* room, const DataView& image, uint32_t offset) {
  if (room == nullptr || offset == 0) return true;
  EnsureLayerPools();
  LayerRecordReader in(image);
  std::vector<uint32_t> records;
  if (!in.List(offset, kLayerRecordSize, records)) return false;
  for (uint32_t at : records) {
    CLayer* layer = NewPooledLayer();
    if (!in.Text(in.U32(at), layer->name)) {
      InsertLayer(room, layer);
      return false;
    }
    layer->id = in.I32(at + 4);
    layer->depth = in.I32(at + 12);
    layer->x = in.F32(at + 16);
    layer->y = in.F32(at + 20);
    layer->hspeed = in.F32(at + 24);
    layer->vspeed = in.F32(at + 28);
    layer->visible = in.U32(at + 32) != 0;
    const bool whole = ReadLayerElements(room, layer, in.I32(at + 8), in, at);
    InsertLayer(room, layer);
    HighestLoadedLayerId = std::max(HighestLoadedLayerId, layer->id);
    if (!whole) return false;
  }
  return true;
}

void CopyRoomLayers(CRoom* running, const CRoom* definition) {
  if (running == nullptr || definition == nullptr) return;
  DestroyAllLayers(running);
  for (const CLayer* source = definition->layers.head; source != nullptr; source = source->next) {
    CLayer* layer = NewPooledLayer();
    layer->id = source->id;
    layer->depth = source->depth;
    layer->x = source->x;
    layer->y = source->y;
    layer->hspeed = source->hspeed;
    layer->vspeed = source->vspeed;
    layer->visible = source->visible;
    layer->beginScript = source->beginScript;
    layer->endScript = source->endScript;
    layer->shader = source->shader;
    layer->name = source->name;
    if (layer->beginScript != -1 || layer->endScript != -1) EnsureLayerScriptInstance();
    // Copies are appended: the source already stands in element order, and
    // linking each at the front would reverse it (and the drawing order)
    // on every visit.
    for (const CLayerElement* element = source->head; element != nullptr; element = element->next) {
      if (CLayerElement* copy = CopyElement(element)) LinkLayerElement(running, layer, copy, true);
    }
    InsertLayer(running, layer);
  }
}

void PrepareRoomLayers(CRoom* room) {
  if (!LayerSystemActive || room == nullptr) return;
  for (CLayer* layer = room->layers.head; layer != nullptr; layer = layer->next) {
    for (CLayerElement* element = layer->head; element != nullptr;) {
      CLayerElement* next = element->next;  // binding may drop a stale element
      if (!element->ready) ActivateLayerElement(room, layer, element);
      element = next;
    }
  }
  for (InstanceList* list : {&room->activeInstances, &room->deactivatedInstances}) {
    for (CInstance* instance = list->first; instance != nullptr; instance = instance->roomNext) {
      AssignInstanceLayer(room, instance);
    }
  }
  for (CLayer* layer = room->layers.head; layer != nullptr; layer = layer->next) MoveDeactivatedToTail(layer);
}

void ResetRoomLayerElements(CRoom* room) {
  if (room == nullptr) return;
  for (CLayer* layer = room->layers.head; layer != nullptr; layer = layer->next) {
    for (CLayerElement* element = layer->head; element != nullptr; element = element->next) {
      DeactivateLayerElement(element);
    }
  }
  DeleteLayerScriptInstance();
}

// ---------------------------------------------------------------------------
// Instances on layers

void BindInstanceElement(CRoom* room, CLayer* layer, CLayerInstanceElement* element) {
  CInstance* instance = FindInstanceById(element->instanceId);
  if (instance == nullptr) return;
  if (OnLayer(instance) && instance->layerId != -1) {
    // Already bound elsewhere: that older element goes.
    CLayer* old = FindLayerById(room, instance->layerId);
    for (CLayerElement* walk = old != nullptr ? old->head : nullptr; walk != nullptr; walk = walk->next) {
      auto* candidate = static_cast<CLayerInstanceElement*>(walk);
      if (walk == element || walk->type != LAYER_ELEMENT_INSTANCE || candidate->instance != instance) continue;
      room->layers.elementMap.Remove(walk->id);
      if (room->layers.cachedElement == walk) room->layers.cachedElement = nullptr;
      UnlinkLayerElement(old, walk);
      ReleaseLayerElement(walk);
      break;
    }
  }
  // The instance's entry in the map now names this element, whichever of
  // the two was linked last.
  room->layers.instanceElementMap.Insert(element->instanceId, element);
  element->instance = instance;
  PutOnLayer(instance, layer);
  element->ready = true;
}

void AssignInstanceLayer(CRoom* room, CInstance* instance) {
  if (!LayerSystemActive || room == nullptr || instance == nullptr || OnLayer(instance)) return;
  CLayer* layer = instance->layerId != -1 ? FindLayerById(room, instance->layerId) : nullptr;
  if (layer == nullptr) {
    const int32_t depth = int32_t(instance->depth);
    layer = FindLayerAtDepth(room, depth, true);
    if (layer == nullptr) layer = CreateDynamicLayer(room, depth);
  }
  AddInstanceToLayer(room, layer, instance);
}

void AddInstanceToLayer(CRoom* room, CLayer* layer, CInstance* instance) {
  if (room == nullptr || layer == nullptr || instance == nullptr || OnLayer(instance)) return;
  CLayerInstanceElement* element = InstanceElementOf(room, instance->id);
  const bool reused = element != nullptr;
  if (reused && element->instance != nullptr) {
    OutputConsole->Output("Attempting to add instance %d multiple times to a layer\n", instance->id);
    return;
  }
  if (!reused) {
    element = static_cast<CLayerInstanceElement*>(NewLayerElement(LAYER_ELEMENT_INSTANCE));
    element->id = LayerElementIdCounter++;
    element->instanceId = instance->id;
  }
  // A waiting element already lies in its own layer, which the instance joins.
  CLayer* home = reused && element->layer != nullptr ? element->layer : layer;
  element->instance = instance;
  PutOnLayer(instance, home);
  instance->depth = float(home->depth);
  element->ready = true;
  if (!reused) LinkLayerElement(room, home, element, instance->IsDeactivated());
  else if (instance->IsDeactivated()) ReorderInstanceElement(room, instance);
}

void RemoveInstanceFromLayer(CRoom* room, CInstance* instance) {
  if (instance == nullptr || !OnLayer(instance)) return;
  CLayer* layer = FindLayerById(room, instance->layerId);
  if (layer == nullptr) {
    TakeOffLayer(instance);
    return;
  }
  RemoveInstanceElement(room, layer, instance);
}

void RemoveInstanceElement(CRoom* room, CLayer* layer, CInstance* instance) {
  if (room == nullptr || layer == nullptr || instance == nullptr || !OnLayer(instance)) return;
  CLayerInstanceElement* element = InstanceElementOf(room, instance->id);
  if (element == nullptr || element->layer == nullptr) return;
  if (element->layer != layer) {
    OutputConsole->Output("Layer system integrity compromised, instance %d not on layer %d\n", instance->id,
                          layer->id);
    return;
  }
  RoomLayers& layers = room->layers;
  layers.elementMap.Remove(element->id);
  layers.instanceElementMap.Remove(instance->id);
  if (layers.cachedElement == element) layers.cachedElement = nullptr;
  UnlinkLayerElement(layer, element);
  ReleaseLayerElement(element);
  TakeOffLayer(instance);
  if (layer->dynamic && layer->elementCount == 0) DestroyLayer(room, layer->id);
}

void RemoveInstanceElementById(CRoom* room, CLayer* layer, int32_t instanceId) {
  if (room == nullptr || layer == nullptr || instanceId == -1) return;
  CLayerInstanceElement* element = InstanceElementOf(room, instanceId);
  if (element == nullptr || element->layer == nullptr) return;
  if (element->layer != layer) {
    OutputConsole->Output("Layer system integrity compromised, instance %d not on layer %d\n", instanceId, layer->id);
    return;
  }
  RoomLayers& layers = room->layers;
  layers.elementMap.Remove(element->id);
  layers.instanceElementMap.Remove(instanceId);
  if (layers.cachedElement == element) layers.cachedElement = nullptr;
  UnlinkLayerElement(layer, element);
  ReleaseLayerElement(element);
  if (layer->dynamic && layer->elementCount == 0) DestroyLayer(room, layer->id);
}

void QueueDepthChange(CInstance* instance) {
  if (instance != nullptr) DepthChangeList.AppendOnce(instance);
}

void UpdateInstanceLayerForDepth(CRoom* room, CInstance* instance) {
  if (room == nullptr || instance == nullptr || !OnLayer(instance)) return;
  CLayer* layer = FindLayerById(room, instance->layerId);
  const int32_t depth = int32_t(instance->depth);
  if (layer == nullptr || layer->depth == depth) return;
  if (std::fabs(instance->depth - float(layer->depth)) < kDynamicLayerFollowRange && layer->dynamic &&
      layer->elementCount == 1) {
    if (layer->head == InstanceElementOf(room, instance->id)) SetLayerDepth(room, layer, depth, true);
    return;
  }
  RemoveInstanceFromLayer(room, instance);
  instance->layerId = -1;
  AssignInstanceLayer(room, instance);
}

void ReorderInstanceElement(CRoom* room, CInstance* instance) {
  if (!LayerSystemActive || room == nullptr || instance == nullptr || !OnLayer(instance)) return;
  CLayer* layer = FindLayerById(room, instance->layerId);
  CLayerInstanceElement* element = InstanceElementOf(room, instance->id);
  if (layer == nullptr || element == nullptr || element->layer == nullptr) return;
  UnlinkLayerElement(element->layer, element);
  LinkLayerElement(room, element->layer, element, instance->IsDeactivated());
}

void MoveDeactivatedToTail(CLayer* layer) {
  if (layer == nullptr) return;
  for (CLayerElement* element = layer->tail; element != nullptr;) {
    CLayerElement* previous = element->prev;
    const auto* instanceElement = static_cast<const CLayerInstanceElement*>(element);
    if (element->type == LAYER_ELEMENT_INSTANCE && instanceElement->instance != nullptr &&
        instanceElement->instance->IsDeactivated()) {
      UnlinkLayerElement(layer, element);
      element->prev = layer->tail;
      if (layer->tail != nullptr) layer->tail->next = element;
      else layer->head = element;
      layer->tail = element;
      ++layer->elementCount;
    }
    element = previous;
  }
}

// ---------------------------------------------------------------------------
// The per-step update

// A tile map's animation frame moves on by the step's share of its tile
// set's frame time, wrapped by the frames each tile has. A tile set without
// a frame time (or a game speed of 0) holds its frame: the step would be
// infinite.
void AdvanceTileMapFrame(CLayerTilemapElement& map, float gameSpeed) {
  const CBackground* tileSet = Background_FromIndex(map.tileSet);
  if (tileSet == nullptr || tileSet->FrameTime() <= 0 || tileSet->FramesPerTile() <= 0 || gameSpeed == 0.0f) return;
  const double step = 1000000.0 / double(tileSet->FrameTime()) / double(gameSpeed);
  map.frame = float(std::fmod(double(map.frame) + step, double(tileSet->FramesPerTile())));
}

void UpdateRoomLayers(CRoom* room, float gameSpeed) {
  if (room == nullptr) return;
  for (CLayer* layer = room->layers.head; layer != nullptr; layer = layer->next) {
    layer->x += layer->hspeed;
    layer->y += layer->vspeed;
    for (CLayerElement* element = layer->head; element != nullptr; element = element->next) {
      if (element->type == LAYER_ELEMENT_BACKGROUND) {
        BackgroundElementInfo* info = static_cast<CLayerBackgroundElement*>(element)->info;
        if (info != nullptr) AdvanceImage(info->imageIndex, info->imageSpeed, info->speedType, info->sprite, gameSpeed);
      } else if (element->type == LAYER_ELEMENT_SPRITE) {
        auto* sprite = static_cast<CLayerSpriteElement*>(element);
        AdvanceImage(sprite->imageIndex, sprite->imageSpeed, sprite->speedType, sprite->sprite, gameSpeed);
      } else if (element->type == LAYER_ELEMENT_TILEMAP) {
        AdvanceTileMapFrame(*static_cast<CLayerTilemapElement*>(element), gameSpeed);
      } else if (element->type == LAYER_ELEMENT_INSTANCE) {
        // Deactivated instances' elements lie at the tail: nothing after
        // the first of them moves.
        const CInstance* instance = static_cast<CLayerInstanceElement*>(element)->instance;
        if (instance != nullptr && instance->IsDeactivated()) break;
      }
    }
  }
}

#include "runtime/Graphics/RoomDraw.h"

#include <algorithm>
#include <cstring>

#include "runtime/Background/Background_Class.h"
#include "runtime/Background/Background_Main.h"
#include "runtime/Base/Value.h"
#include "runtime/Graphics/DrawPrimitives.h"
#include "runtime/Graphics/ScreenDraw.h"
#include "runtime/Graphics_API/GPUStateLinks.h"
#include "runtime/Graphics_API/Legacy3D.h"
#include "runtime/Graphics_API/Shader.h"
#include "runtime/Graphics_API/Texture.h"
#include "runtime/Graphics_API/VertexBatch.h"
#include "runtime/Graphics_API/Window.h"
#include "runtime/Object/EventDispatch.h"
#include "runtime/Object/GameObject.h"
#include "runtime/Object/Instance.h"
#include "runtime/Particle/ParticleDraw.h"
#include "runtime/Room/Layer.h"
#include "runtime/Room/LayerElementDraw.h"
#include "runtime/Room/Room.h"
#include "runtime/Room/TileMapDraw.h"
#include "runtime/Run/CurrentEvent.h"
#include "runtime/Script/Script.h"
#include "runtime/Sprite/Sprite.h"

extern bool DrawEventsEnabled;

namespace {

constexpr float kOlderRoomDepthLimit = 11000.0f;

bool Drawable(const CInstance* instance) {
  return (instance->instanceFlags & (INSTANCE_DESTROYED | INSTANCE_DEACTIVATED | INSTANCE_VISIBLE)) == INSTANCE_VISIBLE;
}

void SetViewArea(const int32_t area[4]) {
  std::memcpy(DrawState.viewArea, area, sizeof DrawState.viewArea);
  MarkRenderStateDirty();
}

float LayerDrawDepth(const CLayer& layer) {
  return LayerForcedDrawDepthOn ? LayerForcedDrawDepth : float(layer.depth);
}

void SetClampedDepth(float depth) { Draw_SetDepth(std::clamp(depth, -16000.0f, 16000.0f)); }

// The Draw event of an instance, or its sprite when it has no handler.
void DrawInstance(CInstance* instance) {
  if (instance->object == nullptr) return;
  if (instance->object->HasEvent(ev_draw, ev_draw_normal)) {
    if (!DrawEventsEnabled) return;
    CurrentDrawInstance = instance;
    PerformInstanceEvent(instance, instance, ev_draw, ev_draw_normal);
    CurrentDrawInstance = nullptr;
    return;
  }
  CSprite* sprite = Sprite_FromIndex(instance->spriteIndex);
  if (sprite == nullptr) return;
  if ((instance->instanceFlags & INSTANCE_UNTRANSFORMED) != 0) sprite->DrawInstanceSimple(instance);
  else sprite->DrawInstance(instance);
}

void DrawInstanceElement(CInstance* instance) {
  if (instance != nullptr && Drawable(instance)) DrawInstance(instance);
}

void SetLayerShader(int32_t shader) {
  if (shader != -1) Shader_Set(shader);
}
void ResetLayerShader(int32_t shader) {
  if (shader != -1) Shader_Reset();
}

void DrawLayerElements(const int32_t area[4], CLayer& layer) {
  const LayerViewArea view{area[0], area[1], area[2], area[3]};
  CRoom* room = CurrentRoom();
  for (CLayerElement* element = layer.head; element != nullptr; element = element->next) {
    switch (element->type) {
      case LAYER_ELEMENT_BACKGROUND:
        DrawBackgroundElement(view, layer, *static_cast<CLayerBackgroundElement*>(element), room);
        break;
      case LAYER_ELEMENT_INSTANCE: {
        CInstance* instance = static_cast<CLayerInstanceElement*>(element)->instance;
        // Deactivated instances sit at the end of the list.
        if (instance != nullptr && instance->IsDeactivated()) return;
        DrawInstanceElement(instance);
        break;
      }
      case LAYER_ELEMENT_SPRITE:
        DrawSpriteElement(layer, *static_cast<CLayerSpriteElement*>(element));
        break;
      case LAYER_ELEMENT_TILEMAP:
        TileMap_Draw(&layer, *static_cast<CLayerTilemapElement*>(element), layer.x, layer.y, Draw_GetDepth());
        break;
      case LAYER_ELEMENT_PARTICLE_SYSTEM:
        ParticleSystem_DrawIfAutomatic(static_cast<CLayerParticleElement*>(element)->systemIndex);
        break;
      case LAYER_ELEMENT_TILE:
        DrawLegacyTileElement(view, layer, *static_cast<CLayerTileElement*>(element));
        break;
      default:
        break;
    }
  }
}

// Older rooms: the eight background slots behind (or, as foregrounds, in
// front of) everything, drawn tiled over the view.
void DrawBackgroundSlots(const CRoom& room, const int32_t area[4], bool foreground) {
  for (const RoomBackground& slot : room.backgrounds) {
    if (!slot.visible || slot.foreground != foreground) continue;
    if (const CBackground* background = Background_FromIndex(slot.index)) {
      background->DrawTiled(slot.x, slot.y, slot.xscale, slot.yscale, slot.htiled, slot.vtiled, float(area[0]),
                            float(area[1]), float(area[2] - area[0]), float(area[3] - area[1]), slot.blend,
                            slot.alpha);
    }
  }
}

void DrawRoomTile(const RoomTile& tile, const int32_t area[4]) {
  const CBackground* background = Background_FromIndex(tile.background);
  if (background == nullptr) return;
  const float x2 = tile.x + float(tile.width) * tile.xscale, y2 = tile.y + float(tile.height) * tile.yscale;
  if (float(area[2]) < std::min(tile.x, x2) || float(area[3]) < std::min(tile.y, y2) ||
      std::max(tile.x, x2) < float(area[0]) || std::max(tile.y, y2) < float(area[1]))
    return;
  background->DrawPart(float(tile.left), float(tile.top), float(tile.width), float(tile.height), tile.x, tile.y,
                       tile.xscale, tile.yscale, tile.blend, tile.alpha);
}

// Older rooms: instances, legacy tiles and particle systems merged by
// descending depth. An instance goes before a tile of equal depth, and
// before a particle system of equal depth; a particle system goes before a
// tile of equal depth.
void DrawByDepth(CRoom& room, const int32_t area[4]) {
  CInstance* instance = room.activeInstances.last;
  auto nextDrawable = [](CInstance* from) {
    while (from != nullptr && !Drawable(from)) from = from->roomPrevious;
    return from;
  };
  instance = nextDrawable(instance);
  size_t tileIndex = 0;
  auto nextTile = [&room](size_t from) {
    while (from < room.tiles.size() && !room.tiles[from].visible) ++from;
    return from;
  };
  tileIndex = nextTile(tileIndex);
  float particleDepth = ParticleSystems_MaxDepth();
  for (;;) {
    const bool particles = particleDepth > kParticleDepthEnd;
    const bool tiles = tileIndex < room.tiles.size();
    if (instance == nullptr && !tiles && !particles) break;
    const float tileDepth = tiles ? room.tiles[tileIndex].depth : -1e30f;
    const float instanceDepth = instance != nullptr ? instance->depth : -1e30f;
    if (particles && (instance == nullptr || particleDepth > instanceDepth) && particleDepth >= tileDepth) {
      SetClampedDepth(std::min(particleDepth, kOlderRoomDepthLimit));
      ParticleSystems_DrawAtDepth(particleDepth);
      particleDepth = ParticleSystems_NextDepthBelow(particleDepth);
    } else if (instance != nullptr && !(tiles && tileDepth > instanceDepth)) {
      CInstance* next = nextDrawable(instance->roomPrevious);
      SetClampedDepth(std::min(instanceDepth, kOlderRoomDepthLimit));
      DrawInstance(instance);
      instance = next;
    } else {
      SetClampedDepth(std::min(tileDepth, kOlderRoomDepthLimit));
      DrawRoomTile(room.tiles[tileIndex], area);
      tileIndex = nextTile(tileIndex + 1);
    }
  }
  Batch_Flush();
}

// The pass over one layer: its leading run of instances.
template <typename Run>
void LayerEventWalk(CLayer& layer, int32_t type, int32_t subtype, bool setDepth, Run&& run) {
  SetLayerShader(layer.shader);
  RunLayerScript(layer.id, layer.beginScript, type, subtype);
  if (setDepth) SetClampedDepth(LayerDrawDepth(layer));
  for (CLayerElement* element = layer.head; element != nullptr; element = element->next) {
    if (element->type != LAYER_ELEMENT_INSTANCE) break;
    CInstance* instance = static_cast<CLayerInstanceElement*>(element)->instance;
    if (instance == nullptr) continue;
    if (instance->IsDeactivated()) break;
    if (Drawable(instance) && instance->object != nullptr && instance->object->HasEvent(type, subtype)) run(instance);
  }
  RunLayerScript(layer.id, layer.endScript, type, subtype);
  ResetLayerShader(layer.shader);
}

// The pass itself; `clear` (when set) runs once before the first handler.
template <typename BeforeFirst>
void EventPass(const int32_t area[4], int32_t type, int32_t subtype, bool setDepth, BeforeFirst&& beforeFirst) {
  SetViewArea(area);
  CRoom* room = CurrentRoom();
  if (room == nullptr) return;
  auto run = [&](CInstance* instance) {
    beforeFirst();
    PerformInstanceEvent(instance, instance, type, subtype);
  };
  if (room->layers.count == 0) {
    for (CInstance* instance = room->activeInstances.last; instance != nullptr;) {
      CInstance* next = instance->roomPrevious;
      if (Drawable(instance) && instance->object != nullptr && instance->object->HasEvent(type, subtype)) run(instance);
      instance = next;
    }
    return;
  }
  if (LayerScriptInstance() == nullptr) {
    const ObjectEventList& list = GetObjectEventList(type, subtype);
    if (list.count == 0) return;
    int32_t instances = 0;
    CInstance* only = nullptr;
    for (int32_t i = 0; i < list.count && instances < 2; ++i) {
      CGameObject* object = FindObjectByIndex(list.objects[i]);
      if (object == nullptr) continue;
      for (const ObjectInstanceList::Node* node = object->ownInstances.first; node != nullptr; node = node->next) {
        only = node->instance;
        if (++instances == 2) break;
      }
    }
    if (instances == 0) return;
    if (instances == 1 && only != nullptr) {
      // One instance in the room has the event: its own layer only.
      CLayer* layer = FindLayerById(room, only->layerId);
      if (layer == nullptr || !layer->visible) return;
      SetLayerShader(layer->shader);
      RunLayerScript(layer->id, layer->beginScript, type, subtype);
      if (Drawable(only) && only->object != nullptr && only->object->HasEvent(type, subtype)) {
        if (setDepth) SetClampedDepth(LayerDrawDepth(*layer));
        run(only);
      }
      RunLayerScript(layer->id, layer->endScript, type, subtype);
      ResetLayerShader(layer->shader);
      return;
    }
  }
  for (CLayer* layer = room->layers.tail; layer != nullptr;) {
    CLayer* previous = layer->prev;
    if (layer->visible) LayerEventWalk(*layer, type, subtype, setDepth, run);
    layer = previous;
  }
}

}  // namespace

void RunLayerScript(int32_t layerId, int32_t script, int32_t type, int32_t subtype) {
  if (script == -1) return;
  const EventRecord saved = CurrentEvent;
  CurrentEvent.type = type;
  CurrentEvent.number = subtype;
  CurrentEvent.objectIndex = layerId;
  EnsureLayerScriptInstance();
  CInstance* self = LayerScriptInstance();
  const uint32_t savedFlags = self->instanceFlags;
  const int32_t savedLayer = self->layerId;
  self->instanceFlags |= INSTANCE_ON_LAYER;
  self->layerId = layerId;
  ScriptValue result = MakeUndefinedValue();
  ExecuteScriptByIndex(script, self, self, 0, nullptr, &result);
  FreeValue(result);
  // The script may have ended the game and freed the instance.
  if (CInstance* still = LayerScriptInstance(); still == self) {
    self->instanceFlags = savedFlags;
    self->layerId = savedLayer;
  }
  CurrentEvent = saved;
}

void DrawEventPass(const int32_t area[4], int32_t type, int32_t subtype) {
  EventPass(area, type, subtype, true, [] {});
}

bool PreDrawEventPass(const int32_t area[4], int32_t type, int32_t subtype, bool clearRequested) {
  bool cleared = false;
  EventPass(area, type, subtype, false, [&] {
    if (!clearRequested || cleared) return;
    DrawClear(Window_GetColour());
    cleared = true;
  });
  return cleared;
}

void DrawLayers(const int32_t area[4]) {
  CRoom* room = CurrentRoom();
  if (room == nullptr) return;
  for (CLayer* layer = room->layers.tail; layer != nullptr;) {
    CLayer* previous = layer->prev;
    if (layer->visible) {
      SetClampedDepth(LayerDrawDepth(*layer));
      SetLayerShader(layer->shader);
      RunLayerScript(layer->id, layer->beginScript, ev_draw, ev_draw_normal);
      DrawLayerElements(area, *layer);
      RunLayerScript(layer->id, layer->endScript, ev_draw, ev_draw_normal);
      ResetLayerShader(layer->shader);
    }
    layer = previous;
  }
  Batch_Flush();
}

void DrawRoom(const int32_t area[4]) {
  SetViewArea(area);
  CRoom* room = CurrentRoom();
  if (room == nullptr) return;
  if (Draw3DMode || LayerSystemActive || room->showBackgroundColour) {
    Batch_Flush();
    const uint32_t colour = (room->backgroundColour & 0xFFFFFFu) | 0xFF000000u;
    Graphics_Clear(colour, 1.0f, 0, room->showBackgroundColour ? 7u : 6u);
  }
  DrawEventPass(area, ev_draw, ev_draw_begin);
  if (room->layers.count > 0) {
    DrawLayers(area);
  } else {
    Draw_SetDepth(12000.0f);
    DrawBackgroundSlots(*room, area, false);
    DrawByDepth(*room, area);
    Draw_SetDepth(-12000.0f);
    DrawBackgroundSlots(*room, area, true);
    Draw_SetDepth(-13000.0f);
  }
  DrawEventPass(area, ev_draw, ev_draw_end);
}

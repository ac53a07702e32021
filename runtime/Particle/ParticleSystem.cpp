#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "runtime/Particle/Effects.h"
#include "runtime/Particle/Particle.h"
#include "runtime/Particle/ParticleDraw.h"
#include "runtime/Room/Layer.h"
#include "runtime/Room/Room.h"
#include "runtime/Support/Console.h"

namespace {

std::vector<std::unique_ptr<CParticleSystem>> systems;
std::vector<std::unique_ptr<CParticleType>> types;
std::vector<int32_t> pendingDepth;
// Per system index: the name of the layer it sat on when the last room ended.
std::vector<std::string> carriedLayerNames;
std::vector<bool> carriesName;
int32_t liveEmitters = 0;

template <typename T>
int32_t TakeSlot(std::vector<std::unique_ptr<T>>& table) {
  for (size_t i = 0; i < table.size(); ++i)
    if (!table[i]) {
      table[i] = std::make_unique<T>();
      return int32_t(i);
    }
  table.push_back(std::make_unique<T>());
  return int32_t(table.size() - 1);
}

template <typename T>
int32_t CountUsed(const std::vector<std::unique_ptr<T>>& table) {
  return int32_t(std::count_if(table.begin(), table.end(), [](const auto& p) { return p != nullptr; }));
}

// A particle-system element for the system, linked both ways.
CLayerParticleElement* NewElementFor(int32_t index) {
  auto* element = static_cast<CLayerParticleElement*>(NewLayerElement(LAYER_ELEMENT_PARTICLE_SYSTEM));
  element->systemIndex = index;
  return element;
}

void PlaceOnDynamicLayer(CRoom* room, int32_t index, CParticleSystem& system, int32_t depth) {
  if (room == nullptr) return;
  CLayerParticleElement* element = NewElementFor(index);
  system.elementId = AddLayerElementAtDepth(room, depth, element, true, true);
}

void RemoveElement(CParticleSystem& system) {
  if (system.elementId != -1) {
    if (CRoom* room = CurrentRoom()) RemoveLayerElementById(room, system.elementId, true, false);
  }
  system.elementId = -1;
}

CParticleEmitter* LiveEmitter(int32_t s, int32_t e) {
  CParticleSystem* system = ParticleSystem_Get(s);
  if (system == nullptr || e < 0 || e >= int32_t(system->emitters.size())) return nullptr;
  CParticleEmitter& emitter = system->emitters[size_t(e)];
  return emitter.alive ? &emitter : nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------
// Systems

CParticleSystem* ParticleSystem_Get(int32_t index) {
  return index >= 0 && index < int32_t(systems.size()) ? systems[size_t(index)].get() : nullptr;
}

int32_t ParticleSystem_Create(int32_t layerId, bool persistent) {
  CRoom* current = CurrentRoom();
  CLayer* layer = nullptr;
  if (LayerSystemActive && layerId != -1) {
    CRoom* target = GetTargetRoom();
    layer = target != nullptr ? FindLayerById(target, layerId) : nullptr;
    if (layer == nullptr) return -1;
    if (target != current) layer = nullptr;  // the system goes to the current room's depth-0 layer
  }
  const int32_t index = TakeSlot(systems);
  CParticleSystem& system = *systems[size_t(index)];
  system.destroyAtRoomEnd = !persistent;
  if (LayerSystemActive && current != nullptr) {
    if (layer != nullptr) {
      CLayerParticleElement* element = NewElementFor(index);
      system.elementId = AddLayerElement(current, layer, element, true);
      if (system.elementId < 0) {
        system.elementId = -1;
        RemoveLayerElementById(current, element->id, true, false);
        systems[size_t(index)].reset();
        return -1;
      }
      system.depth = float(layer->depth);
    } else {
      PlaceOnDynamicLayer(current, index, system, 0);
    }
  }
  return index;
}

void ParticleSystem_Clear(int32_t index) {
  CParticleSystem* system = ParticleSystem_Get(index);
  if (system == nullptr) return;
  for (const CParticleEmitter& emitter : system->emitters) liveEmitters -= emitter.alive ? 1 : 0;
  if (LayerSystemActive) RemoveElement(*system);
  *system = CParticleSystem();
}

void ParticleSystem_Destroy(int32_t index) {
  if (ParticleSystem_Get(index) == nullptr) return;
  ParticleSystem_Clear(index);
  systems[size_t(index)].reset();
}

void ParticleSystems_DestroyAll() {
  for (size_t i = 0; i < systems.size(); ++i) ParticleSystem_Destroy(int32_t(i));
  systems.clear();
  pendingDepth.clear();
}

bool ParticleSystem_Exists(int32_t index) { return ParticleSystem_Get(index) != nullptr; }
int32_t ParticleSystems_Count() { return CountUsed(systems); }
int32_t ParticleSystems_TableSize() { return int32_t(systems.size()); }
int32_t ParticleEmitters_LiveCount() { return liveEmitters; }

void ParticleSystem_SetDepth(int32_t index, float depth) {
  CParticleSystem* system = ParticleSystem_Get(index);
  if (system == nullptr) return;
  system->depth = depth;
  if (std::find(pendingDepth.begin(), pendingDepth.end(), index) == pendingDepth.end()) pendingDepth.push_back(index);
}

void ParticleSystem_MoveToDepthLayer(int32_t index) {
  CParticleSystem* system = ParticleSystem_Get(index);
  if (system == nullptr || !LayerSystemActive) return;
  RemoveElement(*system);
  PlaceOnDynamicLayer(CurrentRoom(), index, *system, int32_t(system->depth));
}

void ParticleSystems_ApplyDepthChanges() {
  if (pendingDepth.empty()) return;
  const std::vector<int32_t> list = std::move(pendingDepth);
  pendingDepth.clear();
  for (int32_t index : list) ParticleSystem_MoveToDepthLayer(index);
}

void ParticleSystem_SetPosition(int32_t index, float x, float y) {
  if (CParticleSystem* system = ParticleSystem_Get(index)) {
    system->x = x;
    system->y = y;
  }
}
void ParticleSystem_SetDrawOrder(int32_t index, bool oldToNew) {
  if (CParticleSystem* system = ParticleSystem_Get(index)) system->oldToNew = oldToNew;
}
void ParticleSystem_SetAutomaticUpdate(int32_t index, bool on) {
  if (CParticleSystem* system = ParticleSystem_Get(index)) system->automaticUpdate = on;
}
void ParticleSystem_SetAutomaticDraw(int32_t index, bool on) {
  if (CParticleSystem* system = ParticleSystem_Get(index)) system->automaticDraw = on;
}

int32_t ParticleSystem_GetLayer(int32_t index) {
  CParticleSystem* system = ParticleSystem_Get(index);
  CRoom* room = CurrentRoom();
  if (system == nullptr || room == nullptr || system->elementId == -1) return -1;
  CLayer* layer = nullptr;
  if (FindLayerElementById(room, system->elementId, &layer) == nullptr || layer == nullptr) return -1;
  return layer->id;
}

void ParticleSystem_SetLayer(int32_t index, int32_t layerId) {
  CParticleSystem* system = ParticleSystem_Get(index);
  CRoom* current = CurrentRoom();
  if (system == nullptr || !LayerSystemActive || current == nullptr) return;
  RemoveElement(*system);
  CRoom* target = GetTargetRoom();
  CLayer* layer = target != nullptr ? FindLayerById(target, layerId) : nullptr;
  if (layer != nullptr && target == current) {
    system->elementId = AddLayerElement(current, layer, NewElementFor(index), true);
    system->depth = float(layer->depth);
    return;
  }
  PlaceOnDynamicLayer(current, index, *system, int32_t(system->depth));
}

int32_t ParticleSystem_CountParticles(int32_t index) {
  CParticleSystem* system = ParticleSystem_Get(index);
  return system != nullptr ? system->count : 0;
}

void ParticleSystem_ClearParticles(int32_t index) {
  if (CParticleSystem* system = ParticleSystem_Get(index)) {
    system->particles.clear();
    system->particles.shrink_to_fit();
    system->count = 0;
  }
}

void ParticleSystems_DetachFromRoom(CRoom* room) {
  if (!LayerSystemActive) return;
  carriedLayerNames.assign(systems.size(), std::string());
  carriesName.assign(systems.size(), false);
  for (size_t i = 0; i < systems.size(); ++i) {
    CParticleSystem* system = systems[i].get();
    if (system == nullptr) continue;
    CLayer* layer = nullptr;
    if (system->elementId != -1 && room != nullptr) {
      FindLayerElementById(room, system->elementId, &layer);
      if (layer != nullptr && !layer->dynamic && !layer->name.empty()) {
        carriedLayerNames[i] = layer->name;
        carriesName[i] = true;
      }
      RemoveLayerElementById(room, system->elementId, true, false);
    }
    system->elementId = -1;
    if (system->destroyAtRoomEnd) {
      ParticleSystem_Destroy(int32_t(i));
      carriesName[i] = false;
    }
  }
}

void ParticleSystems_AttachToRoom(CRoom* room) {
  if (!LayerSystemActive || room == nullptr) return;
  for (size_t i = 0; i < systems.size(); ++i) {
    CParticleSystem* system = systems[i].get();
    if (system == nullptr || system->elementId != -1) continue;
    if (i < carriesName.size() && carriesName[i]) {
      CLayer* layer = FindLayerByName(room, carriedLayerNames[i].c_str());
      if (layer == nullptr) layer = CreateLayer(room, int32_t(system->depth), carriedLayerNames[i].c_str());
      if (layer != nullptr) {
        const int32_t id = AddLayerElement(room, layer, NewElementFor(int32_t(i)), true);
        system->elementId = id >= 0 ? id : -1;
      }
    }
    if (system->elementId == -1) PlaceOnDynamicLayer(room, int32_t(i), *system, int32_t(system->depth));
  }
  carriedLayerNames.clear();
  carriesName.clear();
}

void Particles_Reset() {
  ParticleTypes_DestroyAll();
  ParticleSystems_DestroyAll();
}

void Particles_Shutdown() {
  Particles_Reset();
  Particle_FreeShapeTextures();
}

void Particle_Init() { Particles_Reset(); }
void Particle_CreateTextures() { Particle_CreateShapeTextures(); }

int32_t CountParticleSystems() { return ParticleSystems_Count(); }
int32_t CountParticleTypes() { return ParticleTypes_Count(); }
int32_t CountParticleEmitters() { return ParticleEmitters_LiveCount(); }

// ---------------------------------------------------------------------------
// Types

CParticleType* ParticleType_Get(int32_t index) {
  return index >= 0 && index < int32_t(types.size()) ? types[size_t(index)].get() : nullptr;
}

int32_t ParticleType_Create() {
  const int32_t index = TakeSlot(types);
  // A new type starts with the kept fields zeroed.
  CParticleType& type = *types[size_t(index)];
  type.additive = false;
  type.colour[3] = type.colour[4] = type.colour[5] = 0;
  return index;
}

void ParticleType_Destroy(int32_t index) {
  if (ParticleType_Get(index) != nullptr) types[size_t(index)].reset();
}

void ParticleTypes_DestroyAll() {
  types.clear();
  Effects_ForgetTypes();
}
bool ParticleType_Exists(int32_t index) { return ParticleType_Get(index) != nullptr; }
int32_t ParticleTypes_Count() { return CountUsed(types); }

void ParticleType_Clear(int32_t index) {
  CParticleType* type = ParticleType_Get(index);
  if (type == nullptr) return;
  CParticleType fresh;
  fresh.additive = type->additive;
  std::copy(type->colour + 3, type->colour + 6, fresh.colour + 3);
  *type = fresh;
}

// ---------------------------------------------------------------------------
// Emitters

int32_t ParticleEmitter_Create(int32_t s) {
  CParticleSystem* system = ParticleSystem_Get(s);
  if (system == nullptr) return -1;
  auto free = std::find_if(system->emitters.begin(), system->emitters.end(), [](const auto& e) { return !e.alive; });
  const int32_t index = free != system->emitters.end() ? int32_t(free - system->emitters.begin())
                                                       : int32_t(system->emitters.size());
  if (index == int32_t(system->emitters.size())) system->emitters.emplace_back();
  system->emitters[size_t(index)] = CParticleEmitter();
  system->emitters[size_t(index)].alive = true;
  ++liveEmitters;
  return index;
}

void ParticleEmitter_Destroy(int32_t s, int32_t e) {
  if (CParticleEmitter* emitter = LiveEmitter(s, e)) {
    emitter->alive = false;
    --liveEmitters;
  }
}

void ParticleEmitter_DestroyAll(int32_t s) {
  CParticleSystem* system = ParticleSystem_Get(s);
  if (system == nullptr) return;
  for (const CParticleEmitter& emitter : system->emitters) liveEmitters -= emitter.alive ? 1 : 0;
  system->emitters.clear();
}

bool ParticleEmitter_Exists(int32_t s, int32_t e) { return LiveEmitter(s, e) != nullptr; }

void ParticleEmitter_Clear(int32_t s, int32_t e) {
  if (CParticleEmitter* emitter = LiveEmitter(s, e)) {
    *emitter = CParticleEmitter();
    emitter->alive = true;
  }
}

void ParticleEmitter_SetRegion(int32_t s, int32_t e, float xMin, float xMax, float yMin, float yMax, int32_t shape,
                               int32_t distribution) {
  if (CParticleEmitter* emitter = LiveEmitter(s, e)) {
    emitter->xMin = xMin;
    emitter->xMax = xMax;
    emitter->yMin = yMin;
    emitter->yMax = yMax;
    emitter->shape = shape;
    emitter->distribution = distribution;
  }
}

void ParticleEmitter_SetStream(int32_t s, int32_t e, int32_t type, int32_t number) {
  CParticleSystem* system = ParticleSystem_Get(s);
  if (system == nullptr) {
    DebugConsole->Output("part_emitter_stream :: particle system does not exist!\n");
    return;
  }
  if (e < 0 || e >= int32_t(system->emitters.size())) {
    DebugConsole->Output("part_emitter_stream :: specified emitter does not exist\n");
    return;
  }
  system->emitters[size_t(e)].streamType = type;
  system->emitters[size_t(e)].streamNumber = number;
}

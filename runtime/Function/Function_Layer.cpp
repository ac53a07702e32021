// The layer built-ins: find, create, move, hide, scroll, reorder and destroy
// layers, list layers and elements, put instances on layers, (de)activate
// the instances of a layer, begin/end scripts and shaders, the forced draw
// depth and the target room. Every built-in works on the target room.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "runtime/Base/Value.h"
#include "runtime/Code/Arguments.h"
#include "runtime/Code/BuiltinFunctions.h"
#include "runtime/Function/Function_Graphics.h"
#include "runtime/Function/LayerBuiltins.h"
#include "runtime/Object/Instance.h"
#include "runtime/Room/Room.h"
#include "runtime/Support/Console.h"
#include "runtime/Support/Error.h"

namespace {

constexpr float kDrawDepthLimit = 16000.0f;
constexpr int kGeneratedNameSize = 16;
constexpr int kMessageSize = 160;
constexpr int32_t kNoInstance = -4;

void SetResultIds(ScriptValue& result, const std::vector<int32_t>& ids) {
  if (ids.empty()) {
    const double none = -1.0;
    AssignRealArray(result, 1, &none);
    return;
  }
  std::vector<double> values(ids.begin(), ids.end());
  AssignRealArray(result, int32_t(values.size()), values.data());
}

// The common start of a layer built-in: the default result, the count, the
// layer. Null (after its not-found message, when given) when nothing is to
// be done.
CLayer* StartLayerBuiltin(ScriptValue& result, double defaultResult, int32_t argc, int32_t expected,
                          ScriptValue* args, const char* notFound = nullptr, const char* countMessage = nullptr) {
  AssignValueReal(result, defaultResult);
  if (!LayerArgCountIs(argc, expected, countMessage)) return nullptr;
  CRoom* room = GetTargetRoom();
  if (room == nullptr) return nullptr;
  CLayer* layer = LayerArgument(room, args, 0);
  if (layer == nullptr && notFound != nullptr) ReportLayerMessage(notFound);
  return layer;
}

template <float CLayer::*Field>
LAYER_BUILTIN(F_LayerSetFloat) {
  if (CLayer* layer = StartLayerBuiltin(result, -1.0, argc, 2, args)) layer->*Field = KVGF(args, 1);
}

template <float CLayer::*Field>
LAYER_BUILTIN(F_LayerGetFloat) {
  if (CLayer* layer = StartLayerBuiltin(result, 0.0, argc, 1, args)) AssignValueReal(result, layer->*Field);
}

template <int32_t CLayer::*Field>
LAYER_BUILTIN(F_LayerSetScript) {
  if (CLayer* layer = StartLayerBuiltin(result, -1.0, argc, 2, args)) {
    layer->*Field = KVGI32(args, 1);
    if (layer->*Field != -1) EnsureLayerScriptInstance();
  }
}

template <int32_t CLayer::*Field>
LAYER_BUILTIN(F_LayerGetInt) {
  if (CLayer* layer = StartLayerBuiltin(result, -1.0, argc, 1, args)) AssignValueReal(result, layer->*Field);
}

LAYER_BUILTIN(F_LayerShader) {
  if (CLayer* layer = StartLayerBuiltin(result, -1.0, argc, 2, args)) layer->shader = KVGI32(args, 1);
}

LAYER_BUILTIN(F_LayerGetId) {
  AssignValueReal(result, -1.0);
  if (!LayerArgCountIs(argc, 1)) return;
  if (CLayer* layer = FindLayerByName(GetTargetRoom(), KVGS(args, 0))) AssignValueReal(result, layer->id);
}

LAYER_BUILTIN(F_LayerGetIdAtDepth) {
  std::vector<int32_t> ids;
  if (LayerArgCountIs(argc, 1, "layer_get_id_at_depth() - takes a single argument")) {
    const int32_t depth = KVGI32(args, 0);
    CRoom* room = GetTargetRoom();
    for (CLayer* layer = room != nullptr ? room->layers.head : nullptr; layer != nullptr; layer = layer->next) {
      if (layer->depth == depth && !layer->dynamic) ids.push_back(layer->id);
    }
  }
  SetResultIds(result, ids);
}

LAYER_BUILTIN(F_LayerGetDepth) {
  if (CLayer* layer = StartLayerBuiltin(result, -1.0, argc, 1, args, "layer_get_depth() - layer not found in current room\n")) {
    AssignValueReal(result, layer->depth);
  }
}

LAYER_BUILTIN(F_LayerCreate) {
  AssignValueReal(result, -1.0);
  if (argc < 1) {
    ShowErrorMessage("layer_create() - must have at least 1 argument", false);
    return;
  }
  CRoom* room = GetTargetRoom();
  if (room == nullptr) return;
  const int32_t depth = KVGI32(args, 0);
  CLayer* layer = CreateLayer(room, depth, argc >= 2 ? KVGS(args, 1) : nullptr);
  if (layer == nullptr) {
    ShowErrorMessage("layer_create() - can't create layer", false);
    return;
  }
  if (argc < 2) {
    char name[kGeneratedNameSize];
    std::snprintf(name, sizeof(name), "%s_%x", "_layer", uint32_t(layer->id));
    SetLayerName(layer, name);
  }
  AssignValueReal(result, layer->id);
}

LAYER_BUILTIN(F_LayerDestroy) {
  if (CLayer* layer = StartLayerBuiltin(result, -1.0, argc, 1, args, "layer_destroy() - layer not found in current room\n")) {
    DestroyLayer(GetTargetRoom(), layer->id);
  }
}

LAYER_BUILTIN(F_LayerDestroyInstances) {
  CLayer* layer = StartLayerBuiltin(result, -1.0, argc, 1, args, "layer_destroy_instances() - can't find specified layer\n",
                                    "layer_destroy_instances() - takes one argument");
  if (layer == nullptr) return;
  CRoom* room = GetTargetRoom();
  for (CLayerElement* element = layer->head; element != nullptr;) {
    if (element->type != LAYER_ELEMENT_INSTANCE) {
      element = element->next;
      continue;
    }
    CLayerElement* before = element->prev;
    DeleteLayerElement(room, layer, element, true);
    element = before != nullptr && before->layer == layer ? before->next : layer->head;
  }
}

// In the running room the instance moves at once; in any other room an
// unbound element waits for the instance until that room starts.
LAYER_BUILTIN(F_LayerAddInstance) {
  CLayer* layer = StartLayerBuiltin(result, -1.0, argc, 2, args, "layer_add_instance() - could not find specified layer in current room");
  if (layer == nullptr) return;
  CRoom* room = GetTargetRoom();
  const int32_t id = KVGI32(args, 1);
  if (room == CurrentRoom()) {
    CInstance* instance = FindInstanceById(id);
    if (instance == nullptr) {
      ShowErrorMessage("layer_add_instance() - could not find specified instance", false);
      return;
    }
    RemoveInstanceFromLayer(room, instance);
    AddInstanceToLayer(room, layer, instance);
    return;
  }
  if (CLayerElement* waiting = room->layers.instanceElementMap.Find(id, nullptr)) {
    RemoveInstanceElementById(room, waiting->layer, id);
  }
  auto* element = static_cast<CLayerInstanceElement*>(NewLayerElement(LAYER_ELEMENT_INSTANCE));
  element->instanceId = id;
  element->id = LayerElementIdCounter++;
  LinkLayerElement(room, layer, element, false);
}

bool LayerHoldsObject(const CLayer* layer, int32_t objectIndex) {
  for (const CLayerElement* element = layer->head; element != nullptr; element = element->next) {
    if (element->type != LAYER_ELEMENT_INSTANCE) continue;
    const CInstance* instance = static_cast<const CLayerInstanceElement*>(element)->instance;
    if (instance == nullptr || instance->object == nullptr) continue;
    if (instance->objectIndex == objectIndex || instance->object->HasAncestor(objectIndex)) return true;
  }
  return false;
}

LAYER_BUILTIN(F_LayerHasInstance) {
  CLayer* layer = StartLayerBuiltin(result, -1.0, argc, 2, args, "layer_has_instance() - could not find specified layer in current room\n");
  if (layer == nullptr) return;
  const int32_t target = KVGI32(args, 1);
  if (target < 100000) {
    if (LayerHoldsObject(layer, target)) AssignValueReal(result, 1.0);
    return;
  }
  const CInstance* instance = FindInstanceById(target);
  if (instance == nullptr) {
    ReportLayerMessage("layer_has_instance() - could not find specified instance\n");
    return;
  }
  if ((instance->instanceFlags & INSTANCE_ON_LAYER) != 0 && instance->layerId == layer->id) AssignValueReal(result, 1.0);
}

LAYER_BUILTIN(F_LayerSetVisible) {
  if (CLayer* layer = StartLayerBuiltin(result, -1.0, argc, 2, args, "layer_set_visible() - could not find specified layer in current room\n")) {
    layer->visible = KVGB(args, 1);
  }
}

LAYER_BUILTIN(F_LayerGetVisible) {
  if (CLayer* layer = StartLayerBuiltin(result, 0.0, argc, 1, args, "layer_get_visible() - could not find specified layer in current room\n")) {
    AssignValueReal(result, layer->visible ? 1.0 : 0.0);
  }
}

LAYER_BUILTIN(F_LayerExists) {
  if (StartLayerBuiltin(result, 0.0, argc, 1, args) != nullptr) AssignValueReal(result, 1.0);
}

LAYER_BUILTIN(F_LayerSetTargetRoom) {
  if (argc >= 1) LayerTargetRoom = KVGI32(args, 0);
}

LAYER_BUILTIN(F_LayerGetTargetRoom) { AssignValueReal(result, LayerTargetRoom); }

LAYER_BUILTIN(F_LayerResetTargetRoom) { LayerTargetRoom = -1; }

LAYER_BUILTIN(F_LayerGetAll) {
  AssignValueReal(result, -1.0);
  if (!LayerArgCountIs(argc, 0, "layer_get_all() - doesn't take any arguments")) return;
  CRoom* room = GetTargetRoom();
  if (room == nullptr) return;
  std::vector<double> ids;
  for (const CLayer* layer = room->layers.head; layer != nullptr; layer = layer->next) {
    if (!layer->dynamic) ids.push_back(layer->id);
  }
  AssignRealArray(result, int32_t(ids.size()), ids.data());
}

LAYER_BUILTIN(F_LayerGetAllElements) {
  CLayer* layer = StartLayerBuiltin(result, -1.0, argc, 1, args, "layer_get_all_elements() - can't find specified layer\n",
                                    "layer_get_all_elements() - takes one argument");
  if (layer == nullptr) return;
  std::vector<double> ids;
  for (const CLayerElement* element = layer->head; element != nullptr; element = element->next) ids.push_back(element->id);
  AssignRealArray(result, int32_t(ids.size()), ids.data());
}

LAYER_BUILTIN(F_LayerGetName) {
  CLayer* layer = StartLayerBuiltin(result, -1.0, argc, 1, args, "layer_get_name() - can't find specified layer\n",
                                    "layer_get_name() - takes a layer name or ID");
  if (layer != nullptr) AssignValueString(result, layer->name.c_str());
}

LAYER_BUILTIN(F_LayerDepth) {
  CLayer* layer = StartLayerBuiltin(result, -1.0, argc, 2, args, "layer_depth() - can't find specified layer\n",
                                    "layer_depth() - wrong number of parameters");
  if (layer == nullptr) return;
  const int32_t depth = KVGI32(args, 1);
  if (depth == layer->depth) return;
  SetLayerDepth(GetTargetRoom(), layer, depth, false);
  for (CLayerElement* element = layer->head; element != nullptr; element = element->next) {
    if (element->type != LAYER_ELEMENT_INSTANCE) continue;
    if (CInstance* instance = static_cast<CLayerInstanceElement*>(element)->instance) {
      instance->depth = float(depth);
      QueueDepthChange(instance);
    }
  }
}

// The element of argument 0 for the element-level members, with their
// room-invalid and not-found messages built from the built-in's name.
CLayerElement* ElementArgument(ScriptValue& result, int32_t argc, int32_t expected, ScriptValue* args,
                               const char* name, const char* countText, CLayer** layerOut) {
  AssignValueReal(result, -1.0);
  char message[kMessageSize];
  std::snprintf(message, sizeof(message), "%s() - %s", name, countText);
  if (!LayerArgCountIs(argc, expected, message)) return nullptr;
  CRoom* room = GetTargetRoom();
  if (room == nullptr) {
    OutputConsole->Output("%s() - room is invalid\n", name);
    return nullptr;
  }
  CLayerElement* element = FindLayerElementById(room, KVGI32(args, 0), layerOut);
  if (element == nullptr) OutputConsole->Output("%s() - can't find specified element\n", name);
  return element;
}

LAYER_BUILTIN(F_LayerGetElementLayer) {
  CLayer* layer = nullptr;
  if (ElementArgument(result, argc, 1, args, "layer_get_element_layer", "takes a single parameter", &layer) == nullptr) return;
  if (layer == nullptr) {
    OutputConsole->Output("layer_get_element_layer() - element is not on a valid layer\n");
    return;
  }
  AssignValueReal(result, layer->id);
}

LAYER_BUILTIN(F_LayerGetElementType) {
  if (CLayerElement* element = ElementArgument(result, argc, 1, args, "layer_get_element_type", "takes a single parameter", nullptr)) {
    AssignValueReal(result, element->type);
  }
}

LAYER_BUILTIN(F_LayerElementMove) {
  CLayerElement* element = ElementArgument(result, argc, 2, args, "layer_element_move", "takes two parameters", nullptr);
  if (element == nullptr) return;
  CRoom* room = GetTargetRoom();
  CLayer* target = FindLayerById(room, KVGI32(args, 1));
  if (target == nullptr) {
    OutputConsole->Output("layer_element_move() - can't find target layer\n");
    return;
  }
  MoveLayerElement(room, element, target);
}

LAYER_BUILTIN(F_LayerForceDrawDepth) {
  if (!LayerArgCountIs(argc, 2, "layer_force_draw_depth() - takes two parameters")) return;
  LayerForcedDrawDepthOn = KVGB(args, 0);
  LayerForcedDrawDepth = std::clamp(float(KVGI32(args, 1)), -kDrawDepthLimit, kDrawDepthLimit);
}

LAYER_BUILTIN(F_LayerIsDrawDepthForced) { AssignValueReal(result, LayerForcedDrawDepthOn ? 1.0 : 0.0); }

LAYER_BUILTIN(F_LayerGetForcedDepth) { AssignValueReal(result, LayerForcedDrawDepth); }

// The walks stop at the first instance already in the asked state: active
// instances stand at the head of a layer and deactivated ones at its tail.
void ChangeLayerActivation(CLayer* layer, bool deactivate) {
  CLayerElement* element = deactivate ? layer->head : layer->tail;
  for (; element != nullptr; element = deactivate ? element->next : element->prev) {
    if (element->type != LAYER_ELEMENT_INSTANCE) continue;
    CInstance* instance = static_cast<CLayerInstanceElement*>(element)->instance;
    if (instance == nullptr) continue;
    if (instance->IsDeactivated() == deactivate) return;
    instance->SetDeactivated(deactivate);
    ActivationChangeList.AppendOnce(instance);
  }
}

LAYER_BUILTIN(F_InstanceActivateLayer) {
  if (CLayer* layer = StartLayerBuiltin(result, 0.0, argc, 1, args)) ChangeLayerActivation(layer, false);
}

LAYER_BUILTIN(F_InstanceDeactivateLayer) {
  if (CLayer* layer = StartLayerBuiltin(result, 0.0, argc, 1, args)) ChangeLayerActivation(layer, true);
}

LAYER_BUILTIN(F_LayerInstanceGetInstance) {
  AssignValueReal(result, kNoInstance);
  if (!LayerArgCountIs(argc, 1)) return;
  CRoom* room = GetTargetRoom();
  const int32_t id = KVGI32(args, 0);
  if (auto* element = ElementOfKind<CLayerInstanceElement>(room, id, LAYER_ELEMENT_INSTANCE)) {
    AssignValueReal(result, element->instanceId);
  }
}

}  // namespace

// ---------------------------------------------------------------------------
// Shared by the family

void ReportLayerMessage(const char* text) {
  const size_t length = std::strlen(text);
  if (length > 0 && text[length - 1] == '\n') OutputConsole->Output("%s", text);
  else ShowErrorMessage(text, false);
}

bool LayerArgCountIs(int32_t argc, int32_t expected, const char* message) {
  if (argc == expected) return true;
  if (message != nullptr) {
    ShowErrorMessage(message, false);
    return false;
  }
  char text[kMessageSize];
  std::snprintf(text, sizeof(text), "%s() - wrong number of arguments", CurrentBuiltinName != nullptr ? CurrentBuiltinName : "");
  ShowErrorMessage(text, false);
  return false;
}

CLayer* LayerArgument(CRoom* room, ScriptValue* args, int i) {
  if (args[i].Kind() == KIND_STRING) return FindLayerByName(room, KVGS(args, i));
  return FindLayerById(room, KVGI32(args, i));
}

bool TargetIsCurrentRoom(const CRoom* room) { return room != nullptr && room == CurrentRoom(); }

// ---------------------------------------------------------------------------
// Registration

void RegisterLayerLevelFunctions() {
  AddBuiltinFunction("layer_get_id", F_LayerGetId, 1, 0);
  AddBuiltinFunction("layer_get_id_at_depth", F_LayerGetIdAtDepth, 1, 0);
  AddBuiltinFunction("layer_get_depth", F_LayerGetDepth, 1, 0);
  AddBuiltinFunction("layer_create", F_LayerCreate, 2, 0);
  AddBuiltinFunction("layer_destroy", F_LayerDestroy, 1, 0);
  AddBuiltinFunction("layer_destroy_instances", F_LayerDestroyInstances, 1, 0);
  AddBuiltinFunction("layer_add_instance", F_LayerAddInstance, 2, 0);
  AddBuiltinFunction("layer_has_instance", F_LayerHasInstance, 2, 0);
  AddBuiltinFunction("layer_set_visible", F_LayerSetVisible, 2, 0);
  AddBuiltinFunction("layer_get_visible", F_LayerGetVisible, 1, 0);
  AddBuiltinFunction("layer_exists", F_LayerExists, 1, 0);
  AddBuiltinFunction("layer_x", F_LayerSetFloat<&CLayer::x>, 2, 0);
  AddBuiltinFunction("layer_y", F_LayerSetFloat<&CLayer::y>, 2, 0);
  AddBuiltinFunction("layer_get_x", F_LayerGetFloat<&CLayer::x>, 1, 0);
  AddBuiltinFunction("layer_get_y", F_LayerGetFloat<&CLayer::y>, 1, 0);
  AddBuiltinFunction("layer_hspeed", F_LayerSetFloat<&CLayer::hspeed>, 2, 0);
  AddBuiltinFunction("layer_vspeed", F_LayerSetFloat<&CLayer::vspeed>, 2, 0);
  AddBuiltinFunction("layer_get_hspeed", F_LayerGetFloat<&CLayer::hspeed>, 1, 0);
  AddBuiltinFunction("layer_get_vspeed", F_LayerGetFloat<&CLayer::vspeed>, 1, 0);
  AddBuiltinFunction("layer_script_begin", F_LayerSetScript<&CLayer::beginScript>, 2, 0);
  AddBuiltinFunction("layer_script_end", F_LayerSetScript<&CLayer::endScript>, 2, 0);
  AddBuiltinFunction("layer_shader", F_LayerShader, 2, 0);
  AddBuiltinFunction("layer_get_script_begin", F_LayerGetInt<&CLayer::beginScript>, 1, 0);
  AddBuiltinFunction("layer_get_script_end", F_LayerGetInt<&CLayer::endScript>, 1, 0);
  AddBuiltinFunction("layer_get_shader", F_LayerGetInt<&CLayer::shader>, 1, 0);
  AddBuiltinFunction("layer_set_target_room", F_LayerSetTargetRoom, 1, 0);
  AddBuiltinFunction("layer_get_target_room", F_LayerGetTargetRoom, 0, 0);
  AddBuiltinFunction("layer_reset_target_room", F_LayerResetTargetRoom, 0, 0);
  AddBuiltinFunction("layer_get_all", F_LayerGetAll, 0, 0);
  AddBuiltinFunction("layer_get_all_elements", F_LayerGetAllElements, 1, 0);
  AddBuiltinFunction("layer_get_name", F_LayerGetName, 1, 0);
  AddBuiltinFunction("layer_depth", F_LayerDepth, 2, 0);
  AddBuiltinFunction("layer_get_element_layer", F_LayerGetElementLayer, 1, 0);
  AddBuiltinFunction("layer_get_element_type", F_LayerGetElementType, 1, 0);
  AddBuiltinFunction("layer_element_move", F_LayerElementMove, 2, 0);
  AddBuiltinFunction("layer_force_draw_depth", F_LayerForceDrawDepth, 2, 0);
  AddBuiltinFunction("layer_is_draw_depth_forced", F_LayerIsDrawDepthForced, 0, 0);
  AddBuiltinFunction("layer_get_forced_depth", F_LayerGetForcedDepth, 0, 0);
}

void RegisterLayerActivationFunctions() {
  AddBuiltinFunction("instance_activate_layer", F_InstanceActivateLayer, 1, 0);
  AddBuiltinFunction("instance_deactivate_layer", F_InstanceDeactivateLayer, 1, 0);
}

void RegisterLayerInstanceGetFunction() {
  AddBuiltinFunction("layer_instance_get_instance", F_LayerInstanceGetInstance, 1, 0);
}

// The whole family, in its registration order.
void RegisterLayerFunctions() {
  RegisterLayerLevelFunctions();
  RegisterBackgroundElementFunctions();
  RegisterSpriteElementFunctions();
  RegisterLayerActivationFunctions();
  RegisterTilemapFunctions();
  RegisterLegacyTileElementFunctions();
  RegisterLayerInstanceGetFunction();
}

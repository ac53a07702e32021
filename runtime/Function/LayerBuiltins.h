// What the built-ins of the layer family share: the handler form, the
// argument-count check, layer and element arguments resolved in the target
// room, and where a message goes.
#pragma once

#include <cstdint>

#include "runtime/Room/Layer.h"

struct ScriptValue;
class CInstance;

#define LAYER_BUILTIN(name)                                                                           \
  void name([[maybe_unused]] ScriptValue& result, [[maybe_unused]] CInstance* self, [[maybe_unused]] CInstance* other, \
            [[maybe_unused]] int32_t argc, [[maybe_unused]] ScriptValue* args)

// A message of the family: one that ends in a line feed is a console line,
// any other goes to the error report (not fatal).
void ReportLayerMessage(const char* text);
// True when argc is as expected; otherwise reports `message`, or the
// running built-in's name followed by "() - wrong number of arguments".
bool LayerArgCountIs(int32_t argc, int32_t expected, const char* message = nullptr);
// A layer argument: a string names the layer, any other value is its id.
CLayer* LayerArgument(CRoom* room, ScriptValue* args, int i);
// True when the target room is the running room (new elements are then made
// ready at once).
bool TargetIsCurrentRoom(const CRoom* room);

// The element of that id in the room when it is of the kind, else null.
template <typename Element>
Element* ElementOfKind(CRoom* room, int32_t id, LayerElementKind kind) {
  CLayerElement* element = FindLayerElementById(room, id);
  return element != nullptr && element->type == kind ? static_cast<Element*>(element) : nullptr;
}

// The whole family (layers, their elements, tile maps), registered with the
// other families when the header is read.
void RegisterLayerFunctions();

// Registrations of the family's parts, in registration order.
void RegisterLayerLevelFunctions();
void RegisterBackgroundElementFunctions();
void RegisterSpriteElementFunctions();
void RegisterLayerActivationFunctions();
void RegisterTilemapFunctions();
void RegisterLegacyTileElementFunctions();
void RegisterLayerInstanceGetFunction();

// The element built-ins of the layer family: background elements, sprite
// elements and legacy tile elements. They share one handling: the result
// starts at -1, the count must match, the element id is read first, a
// getter then presets its own default, and a missing room, a missing
// element or an element of another kind ends the built-in quietly. A setter
// reads its value only once the element was found.
#include <cmath>
#include <cstdio>

#include "runtime/Base/Value.h"
#include "runtime/Code/Arguments.h"
#include "runtime/Code/BuiltinFunctions.h"
#include "runtime/Function/Function_Graphics.h"
#include "runtime/Function/LayerBuiltins.h"
#include "runtime/Room/Room.h"
#include "runtime/Support/Console.h"
#include "runtime/Support/Error.h"

namespace {

constexpr int kMessageSize = 160;

// The family's element lookup (steps common to every element member).
template <typename Element>
Element* FindElement(ScriptValue& result, int32_t argc, int32_t expected, ScriptValue* args, LayerElementKind kind,
                     const double* getterDefault, const char* countMessage = nullptr) {
  AssignValueReal(result, -1.0);
  if (!LayerArgCountIs(argc, expected, countMessage)) return nullptr;
  const int32_t id = KVGI32(args, 0);
  if (getterDefault != nullptr) AssignValueReal(result, *getterDefault);
  return ElementOfKind<Element>(GetTargetRoom(), id, kind);
}

// Count messages of the legacy tile members that quote their name.
const char* QuotedCountMessage() {
  static char text[kMessageSize];
  std::snprintf(text, sizeof(text), "\"%s\"() - wrong number of arguments",
                CurrentBuiltinName != nullptr ? CurrentBuiltinName : "");
  return text;
}

// Value readers and answers of the member tables.
uint32_t ReadColour(ScriptValue* args, int i) { return uint32_t(KVGI32(args, i)); }
double AnswerSigned(uint32_t colour) { return double(int32_t(colour)); }
double AnswerUnsigned(uint32_t colour) { return double(colour); }
template <typename T>
double AnswerPlain(T value) {
  return double(value);
}

// ---------------------------------------------------------------------------
// Background elements

BackgroundElementInfo* BackgroundInfo(ScriptValue& result, int32_t argc, int32_t expected, ScriptValue* args,
                                      const double* getterDefault, const char* countMessage = nullptr) {
  auto* element = FindElement<CLayerBackgroundElement>(result, argc, expected, args, LAYER_ELEMENT_BACKGROUND,
                                                        getterDefault, countMessage);
  return element != nullptr ? element->info : nullptr;
}

template <auto Member, auto Read>
LAYER_BUILTIN(F_BackgroundSet) {
  if (BackgroundElementInfo* info = BackgroundInfo(result, argc, 2, args, nullptr)) info->*Member = Read(args, 1);
}

// The default is a whole number: floating template arguments are not
// accepted by every compiler the project builds with.
template <auto Member, int Default, auto Answer>
LAYER_BUILTIN(F_BackgroundGet) {
  const double preset = Default;
  if (BackgroundElementInfo* info = BackgroundInfo(result, argc, 1, args, &preset)) {
    AssignValueReal(result, Answer(info->*Member));
  }
}

LAYER_BUILTIN(F_BackgroundSprite) {
  if (BackgroundElementInfo* info =
          BackgroundInfo(result, argc, 2, args, nullptr, "layer_background_sprite() - wrong number of arguments")) {
    info->sprite = KVGI32(args, 1);
  }
}

// The layer of a create, exists or get_id member; null when the count is
// wrong or there is no room or no such layer.
CLayer* MemberLayer(ScriptValue& result, double preset, int32_t argc, int32_t expected, ScriptValue* args) {
  AssignValueReal(result, preset);
  if (!LayerArgCountIs(argc, expected)) return nullptr;
  CRoom* room = GetTargetRoom();
  return room != nullptr ? LayerArgument(room, args, 0) : nullptr;
}

LAYER_BUILTIN(F_BackgroundCreate) {
  CLayer* layer = MemberLayer(result, -1.0, argc, 2, args);
  if (layer == nullptr) {
    if (argc == 2 && GetTargetRoom() != nullptr) {
      OutputConsole->Output("layer_background_create() - could not find specified layer in current room");
    }
    return;
  }
  auto* element = static_cast<CLayerBackgroundElement*>(NewLayerElement(LAYER_ELEMENT_BACKGROUND));
  element->info = new BackgroundElementInfo();
  element->info->sprite = KVGI32(args, 1);
  CRoom* room = GetTargetRoom();
  AssignValueReal(result, AddLayerElement(room, layer, element, TargetIsCurrentRoom(room)));
}

template <LayerElementKind Kind>
LAYER_BUILTIN(F_ElementExists) {
  CLayer* layer = MemberLayer(result, 0.0, argc, 2, args);
  if (layer == nullptr) return;
  const CLayerElement* element = FindElementInLayer(layer, KVGI32(args, 1));
  AssignValueReal(result, element != nullptr && element->type == Kind ? 1.0 : 0.0);
}

// Removes the element of that id whatever its kind; an emptied dynamic
// layer goes with it.
LAYER_BUILTIN(F_ElementDestroy) {
  AssignValueReal(result, -1.0);
  if (!LayerArgCountIs(argc, 1)) return;
  const int32_t id = KVGI32(args, 0);
  if (CRoom* room = GetTargetRoom()) RemoveLayerElementById(room, id, true, false);
}

// The first element of the layer with that name (the layer's own name for
// background and tile map members) when it is of the kind.
void AnswerElementByName(ScriptValue& result, CLayer* layer, const char* name, LayerElementKind kind) {
  const CLayerElement* element = FindElementInLayerByName(layer, name);
  if (element != nullptr && element->type == kind) AssignValueReal(result, element->id);
}

LAYER_BUILTIN(F_BackgroundGetId) {
  if (CLayer* layer = MemberLayer(result, -1.0, argc, 1, args)) {
    AnswerElementByName(result, layer, layer->name.c_str(), LAYER_ELEMENT_BACKGROUND);
  }
}

// ---------------------------------------------------------------------------
// Sprite elements

template <auto Member, auto Read>
LAYER_BUILTIN(F_SpriteSet) {
  if (auto* element = FindElement<CLayerSpriteElement>(result, argc, 2, args, LAYER_ELEMENT_SPRITE, nullptr)) {
    element->*Member = Read(args, 1);
  }
}

// The default is a whole number: floating template arguments are not
// accepted by every compiler the project builds with.
template <auto Member, int Default, auto Answer>
LAYER_BUILTIN(F_SpriteGet) {
  const double preset = Default;
  if (auto* element = FindElement<CLayerSpriteElement>(result, argc, 1, args, LAYER_ELEMENT_SPRITE, &preset)) {
    AssignValueReal(result, Answer(element->*Member));
  }
}

LAYER_BUILTIN(F_SpriteCreate) {
  CLayer* layer = MemberLayer(result, -1.0, argc, 4, args);
  if (layer == nullptr) {
    if (argc == 4 && GetTargetRoom() != nullptr) {
      OutputConsole->Output("layer_sprite_create() - could not find specified layer in current room\n");
    }
    return;
  }
  auto* element = static_cast<CLayerSpriteElement*>(NewLayerElement(LAYER_ELEMENT_SPRITE));
  element->sprite = KVGI32(args, 3);
  element->x = KVGF(args, 1);
  element->y = KVGF(args, 2);
  CRoom* room = GetTargetRoom();
  AssignValueReal(result, AddLayerElement(room, layer, element, TargetIsCurrentRoom(room)));
}

LAYER_BUILTIN(F_SpriteGetId) {
  if (CLayer* layer = MemberLayer(result, -1.0, argc, 2, args)) {
    AnswerElementByName(result, layer, KVGS(args, 1), LAYER_ELEMENT_SPRITE);
  }
}

// ---------------------------------------------------------------------------
// Legacy tile elements

CLayerTileElement* TileElement(ScriptValue& result, int32_t argc, int32_t expected, ScriptValue* args,
                               const double* getterDefault, bool quotedCount = true) {
  return FindElement<CLayerTileElement>(result, argc, expected, args, LAYER_ELEMENT_TILE, getterDefault,
                                        quotedCount ? QuotedCountMessage() : nullptr);
}

template <auto Member, auto Read>
LAYER_BUILTIN(F_TileSet) {
  if (CLayerTileElement* tile = TileElement(result, argc, 2, args, nullptr)) tile->*Member = Read(args, 1);
}

// The default is a whole number: floating template arguments are not
// accepted by every compiler the project builds with.
template <auto Member, int Default, auto Answer>
LAYER_BUILTIN(F_TileGet) {
  const double preset = Default;
  if (CLayerTileElement* tile = TileElement(result, argc, 1, args, &preset)) AssignValueReal(result, Answer(tile->*Member));
}

// Any value but 0 shows the tile (a NaN too).
bool ReadTileVisible(ScriptValue* args, int i) { return KVGF(args, i) != 0.0f; }
// The colour passes through a 32-bit float, as the tile built-ins read it.
uint32_t ReadTileColour(ScriptValue* args, int i) {
  const float value = KVGF(args, i);
  constexpr float kInt64Limit = 9.2233720e18f;
  if (!(std::fabs(value) < kInt64Limit)) return 0u;  // NaN and values past 64 bits
  return uint32_t(uint64_t(int64_t(value)));
}

LAYER_BUILTIN(F_TileCreate) {
  CLayer* layer = MemberLayer(result, -1.0, argc, 8, args);
  if (layer == nullptr) {
    if (argc == 8 && GetTargetRoom() != nullptr) {
      OutputConsole->Output("layer_tile_create() - could not find specified layer in current room\n");
    }
    return;
  }
  auto* tile = static_cast<CLayerTileElement*>(NewLayerElement(LAYER_ELEMENT_TILE));
  tile->sprite = KVGI32(args, 3);
  tile->x = KVGF(args, 1);
  tile->y = KVGF(args, 2);
  tile->left = KVGI32(args, 4);
  tile->top = KVGI32(args, 5);
  tile->width = KVGI32(args, 6);
  tile->height = KVGI32(args, 7);
  tile->visible = true;
  CRoom* room = GetTargetRoom();
  AssignValueReal(result, AddLayerElement(room, layer, tile, TargetIsCurrentRoom(room)));
}

LAYER_BUILTIN(F_TileExists) {
  AssignValueReal(result, 0.0);
  if (argc != 1 && argc != 2) {
    ShowErrorMessage("layer_tile_exists() - takes one or two parameters", false);
    return;
  }
  CRoom* room = GetTargetRoom();
  if (room == nullptr) return;
  if (argc == 1) {
    AssignValueReal(result, FindLayerElementById(room, KVGI32(args, 0)) != nullptr ? 1.0 : 0.0);
    return;
  }
  CLayer* layer = LayerArgument(room, args, 0);
  if (layer == nullptr) return;
  const CLayerElement* element = FindElementInLayer(layer, KVGI32(args, 1));
  AssignValueReal(result, element != nullptr && element->type == LAYER_ELEMENT_TILE ? 1.0 : 0.0);
}

LAYER_BUILTIN(F_TileRegion) {
  if (CLayerTileElement* tile = TileElement(result, argc, 5, args, nullptr, false)) {
    tile->left = KVGI32(args, 1);
    tile->top = KVGI32(args, 2);
    tile->width = KVGI32(args, 3);
    tile->height = KVGI32(args, 4);
  }
}

LAYER_BUILTIN(F_TileGetRegion) {
  if (CLayerTileElement* tile = TileElement(result, argc, 1, args, nullptr, false)) {
    const double region[] = {double(tile->left), double(tile->top), double(tile->width), double(tile->height)};
    AssignRealArray(result, 4, region);
  }
}

}  // namespace

void RegisterBackgroundElementFunctions() {
  using Info = BackgroundElementInfo;
  AddBuiltinFunction("layer_background_get_id", F_BackgroundGetId, 1, 0);
  AddBuiltinFunction("layer_background_exists", F_ElementExists<LAYER_ELEMENT_BACKGROUND>, 2, 0);
  AddBuiltinFunction("layer_background_create", F_BackgroundCreate, 2, 0);
  AddBuiltinFunction("layer_background_destroy", F_ElementDestroy, 1, 0);
  AddBuiltinFunction("layer_background_visible", F_BackgroundSet<&Info::visible, KVGB>, 2, 0);
  AddBuiltinFunction("layer_background_htiled", F_BackgroundSet<&Info::htiled, KVGB>, 2, 0);
  AddBuiltinFunction("layer_background_vtiled", F_BackgroundSet<&Info::vtiled, KVGB>, 2, 0);
  AddBuiltinFunction("layer_background_xscale", F_BackgroundSet<&Info::xscale, KVGF>, 2, 0);
  AddBuiltinFunction("layer_background_yscale", F_BackgroundSet<&Info::yscale, KVGF>, 2, 0);
  AddBuiltinFunction("layer_background_stretch", F_BackgroundSet<&Info::stretch, KVGB>, 2, 0);
  AddBuiltinFunction("layer_background_blend", F_BackgroundSet<&Info::blend, ReadColour>, 2, 0);
  AddBuiltinFunction("layer_background_alpha", F_BackgroundSet<&Info::alpha, KVGF>, 2, 0);
  AddBuiltinFunction("layer_background_index", F_BackgroundSet<&Info::imageIndex, KVGF>, 2, 0);
  AddBuiltinFunction("layer_background_speed", F_BackgroundSet<&Info::imageSpeed, KVGF>, 2, 0);
  AddBuiltinFunction("layer_background_sprite", F_BackgroundSprite, 2, 0);
  AddBuiltinFunction("layer_background_change", F_BackgroundSprite, 2, 0);
  AddBuiltinFunction("layer_background_get_visible", F_BackgroundGet<&Info::visible, 1, AnswerPlain<bool>>, 1, 0);
  AddBuiltinFunction("layer_background_get_sprite", F_BackgroundGet<&Info::sprite, -1, AnswerPlain<int32_t>>, 1, 0);
  AddBuiltinFunction("layer_background_get_htiled", F_BackgroundGet<&Info::htiled, 0, AnswerPlain<bool>>, 1, 0);
  AddBuiltinFunction("layer_background_get_vtiled", F_BackgroundGet<&Info::vtiled, 0, AnswerPlain<bool>>, 1, 0);
  AddBuiltinFunction("layer_background_get_xscale", F_BackgroundGet<&Info::xscale, 1, AnswerPlain<float>>, 1, 0);
  AddBuiltinFunction("layer_background_get_yscale", F_BackgroundGet<&Info::yscale, 1, AnswerPlain<float>>, 1, 0);
  AddBuiltinFunction("layer_background_get_stretch", F_BackgroundGet<&Info::stretch, 0, AnswerPlain<bool>>, 1, 0);
  AddBuiltinFunction("layer_background_get_blend", F_BackgroundGet<&Info::blend, 0, AnswerSigned>, 1, 0);
  AddBuiltinFunction("layer_background_get_alpha", F_BackgroundGet<&Info::alpha, 0, AnswerPlain<float>>, 1, 0);
  AddBuiltinFunction("layer_background_get_index", F_BackgroundGet<&Info::imageIndex, -1, AnswerPlain<float>>, 1, 0);
  AddBuiltinFunction("layer_background_get_speed", F_BackgroundGet<&Info::imageSpeed, 0, AnswerPlain<float>>, 1, 0);
}

void RegisterSpriteElementFunctions() {
  using Sprite = CLayerSpriteElement;
  AddBuiltinFunction("layer_sprite_get_id", F_SpriteGetId, 2, 0);
  AddBuiltinFunction("layer_sprite_exists", F_ElementExists<LAYER_ELEMENT_SPRITE>, 2, 0);
  AddBuiltinFunction("layer_sprite_create", F_SpriteCreate, 4, 0);
  AddBuiltinFunction("layer_sprite_destroy", F_ElementDestroy, 1, 0);
  AddBuiltinFunction("layer_sprite_change", F_SpriteSet<&Sprite::sprite, KVGI32>, 2, 0);
  AddBuiltinFunction("layer_sprite_index", F_SpriteSet<&Sprite::imageIndex, KVGF>, 2, 0);
  AddBuiltinFunction("layer_sprite_speed", F_SpriteSet<&Sprite::imageSpeed, KVGF>, 2, 0);
  AddBuiltinFunction("layer_sprite_xscale", F_SpriteSet<&Sprite::xscale, KVGF>, 2, 0);
  AddBuiltinFunction("layer_sprite_yscale", F_SpriteSet<&Sprite::yscale, KVGF>, 2, 0);
  AddBuiltinFunction("layer_sprite_angle", F_SpriteSet<&Sprite::angle, KVGF>, 2, 0);
  AddBuiltinFunction("layer_sprite_blend", F_SpriteSet<&Sprite::blend, ReadColour>, 2, 0);
  AddBuiltinFunction("layer_sprite_alpha", F_SpriteSet<&Sprite::alpha, KVGF>, 2, 0);
  AddBuiltinFunction("layer_sprite_x", F_SpriteSet<&Sprite::x, KVGF>, 2, 0);
  AddBuiltinFunction("layer_sprite_y", F_SpriteSet<&Sprite::y, KVGF>, 2, 0);
  AddBuiltinFunction("layer_sprite_get_sprite", F_SpriteGet<&Sprite::sprite, -1, AnswerPlain<int32_t>>, 1, 0);
  AddBuiltinFunction("layer_sprite_get_index", F_SpriteGet<&Sprite::imageIndex, -1, AnswerPlain<float>>, 1, 0);
  AddBuiltinFunction("layer_sprite_get_speed", F_SpriteGet<&Sprite::imageSpeed, 0, AnswerPlain<float>>, 1, 0);
  AddBuiltinFunction("layer_sprite_get_xscale", F_SpriteGet<&Sprite::xscale, 1, AnswerPlain<float>>, 1, 0);
  AddBuiltinFunction("layer_sprite_get_yscale", F_SpriteGet<&Sprite::yscale, 1, AnswerPlain<float>>, 1, 0);
  AddBuiltinFunction("layer_sprite_get_angle", F_SpriteGet<&Sprite::angle, 0, AnswerPlain<float>>, 1, 0);
  AddBuiltinFunction("layer_sprite_get_blend", F_SpriteGet<&Sprite::blend, 0, AnswerUnsigned>, 1, 0);
  AddBuiltinFunction("layer_sprite_get_alpha", F_SpriteGet<&Sprite::alpha, 0, AnswerPlain<float>>, 1, 0);
  AddBuiltinFunction("layer_sprite_get_x", F_SpriteGet<&Sprite::x, 0, AnswerPlain<float>>, 1, 0);
  AddBuiltinFunction("layer_sprite_get_y", F_SpriteGet<&Sprite::y, 0, AnswerPlain<float>>, 1, 0);
}

void RegisterLegacyTileElementFunctions() {
  using Tile = CLayerTileElement;
  AddBuiltinFunction("layer_tile_exists", F_TileExists, 2, 0);
  AddBuiltinFunction("layer_tile_create", F_TileCreate, 8, 0);
  AddBuiltinFunction("layer_tile_destroy", F_ElementDestroy, 1, 0);
  AddBuiltinFunction("layer_tile_change", F_TileSet<&Tile::sprite, KVGI32>, 2, 0);
  AddBuiltinFunction("layer_tile_xscale", F_TileSet<&Tile::xscale, KVGF>, 2, 0);
  AddBuiltinFunction("layer_tile_yscale", F_TileSet<&Tile::yscale, KVGF>, 2, 0);
  AddBuiltinFunction("layer_tile_blend", F_TileSet<&Tile::blend, ReadTileColour>, 2, 0);
  AddBuiltinFunction("layer_tile_alpha", F_TileSet<&Tile::alpha, KVGF>, 2, 0);
  AddBuiltinFunction("layer_tile_x", F_TileSet<&Tile::x, KVGF>, 2, 0);
  AddBuiltinFunction("layer_tile_y", F_TileSet<&Tile::y, KVGF>, 2, 0);
  AddBuiltinFunction("layer_tile_region", F_TileRegion, 5, 0);
  AddBuiltinFunction("layer_tile_visible", F_TileSet<&Tile::visible, ReadTileVisible>, 2, 0);
  AddBuiltinFunction("layer_tile_get_sprite", F_TileGet<&Tile::sprite, -1, AnswerPlain<int32_t>>, 1, 0);
  AddBuiltinFunction("layer_tile_get_xscale", F_TileGet<&Tile::xscale, 1, AnswerPlain<float>>, 1, 0);
  AddBuiltinFunction("layer_tile_get_yscale", F_TileGet<&Tile::yscale, 1, AnswerPlain<float>>, 1, 0);
  AddBuiltinFunction("layer_tile_get_blend", F_TileGet<&Tile::blend, 0, AnswerUnsigned>, 1, 0);
  AddBuiltinFunction("layer_tile_get_alpha", F_TileGet<&Tile::alpha, 0, AnswerPlain<float>>, 1, 0);
  AddBuiltinFunction("layer_tile_get_x", F_TileGet<&Tile::x, 0, AnswerPlain<float>>, 1, 0);
  AddBuiltinFunction("layer_tile_get_y", F_TileGet<&Tile::y, 0, AnswerPlain<float>>, 1, 0);
  AddBuiltinFunction("layer_tile_get_region", F_TileGetRegion, 1, 0);
  AddBuiltinFunction("layer_tile_get_visible", F_TileGet<&Tile::visible, 0, AnswerPlain<bool>>, 1, 0);
}

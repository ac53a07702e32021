// Shared by the background compatibility scripts: how a layer's name marks it
// as one of the eight numbered background slots (behind or in front of the
// instances) or as the room's background colour.
#pragma once

#include "game/lang/Game.h"

namespace game {

inline constexpr const char* kForegroundPrefix = "Compatibility_Foreground_";
inline constexpr const char* kBackgroundPrefix = "Compatibility_Background_";
inline constexpr const char* kColourLayerName = "Compatibility_Colour";
inline constexpr int kSlotCount = 8;

// What a layer's name makes it.
struct SlotLayer {
  enum Kind { Ordinary, Foreground, Background, Colour } kind = Ordinary;
  Value slot = -1;
};

// The slot digit of a name holding `prefix`: the character one past the
// prefix's length from the start of the name; undefined when the name has
// no character there.
inline Value SlotDigit(const Value& name, const char* prefix) {
  const Value digit = string_char_at(name, string_length(prefix) + 1);
  return digit == "" ? Value() : real(digit);
}

// The foreground text is tested first, then the background text, then the
// colour text. A slot layer whose number lies outside 0..7 is left alone as
// if it were ordinary: the slot table has no place for it.
inline SlotLayer ReadSlotLayer(const Value& layer) {
  const Value name = layer_get_name(layer);
  SlotLayer result;
  for (const auto& [prefix, kind] : {std::pair{kForegroundPrefix, SlotLayer::Foreground},
                                      std::pair{kBackgroundPrefix, SlotLayer::Background}}) {
    if (string_pos(prefix, name) < 1) continue;
    const Value slot = SlotDigit(name, prefix);
    if (slot.Kind() == KIND_UNDEFINED) return result;
    if (slot >= 0 && slot < kSlotCount) {
      result.kind = kind;
      result.slot = slot;
    }
    return result;
  }
  if (string_pos(kColourLayerName, name) >= 1) result.kind = SlotLayer::Colour;
  return result;
}

// The last background element of the layer, or -1.
inline Value LastBackgroundElement(const Value& layer) {
  Value found = -1;
  Value elements = layer_get_all_elements(layer);
  for (Value e = 0; e < array_length_1d(elements); ++e) {
    if (layer_get_element_type(elements[e]) == 1) found = elements[e];
  }
  return found;
}

}  // namespace game

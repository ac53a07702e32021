// __background_set_element(slot, visible, foreground, sprite, x, y, htiled,
// vtiled, xscale, yscale, stretch, hspeed, vspeed, blend, alpha): (re)makes
// the slot's layer (the colour layer for slot -1) with one background, after
// re-ordering every compatibility layer: the colour farthest back, background
// slots in front of it, foreground slots in front of every ordinary layer.
// Answers [element, layer].
#include "game/scripts/BackgroundLayers.h"

GAME_SCRIPT(__background_set_element) {
  const Value& slot = argument[0];
  // A slot outside 0..7 has no place in the slot table: nothing is made.
  if (slot != -1 && !(slot >= 0 && slot < kSlotCount)) return NewTSLArray(-1, -1);
  line(2); Value nearDepth = 1000000000, farDepth = -1000000000, colourLayer = -1;
  Value slotLayers[kSlotCount], slotIsForeground[kSlotCount];
  for (int i = 0; i < kSlotCount; ++i) {
    slotLayers[i] = -1;
    slotIsForeground[i] = 0;
  }
  line(3); Value layers = layer_get_all();
  line(4); for (Value i = 0; i < array_length_1d(layers); ++i) {
    const SlotLayer found = ReadSlotLayer(layers[i]);
    if (found.kind == SlotLayer::Foreground || found.kind == SlotLayer::Background) {
      slotLayers[found.slot.Int()] = layers[i];
      slotIsForeground[found.slot.Int()] = found.kind == SlotLayer::Foreground ? 1 : 0;
    } else if (found.kind == SlotLayer::Colour) {
      colourLayer = layers[i];
    } else {
      const Value depth = layer_get_depth(layers[i]);
      nearDepth = min(nearDepth, depth);
      farDepth = max(farDepth, depth);
    }
  }
  line(10); farDepth = max(farDepth + 100 + 1000, 2147483600);
  line(11); nearDepth = min(nearDepth - 100, -2147482000);
  line(12); for (int i = 0; i < kSlotCount; ++i) {
    if (slotLayers[i] == -1) continue;
    layer_depth(slotLayers[i], slotIsForeground[i] == 1 ? nearDepth - 100 * i : farDepth - 100 - 100 * i);
  }
  line(15); if (colourLayer != -1) layer_depth(colourLayer, farDepth);

  line(16); Value name, depth, oldLayer;
  if (slot == -1) {
    name = kColourLayerName;
    depth = farDepth;
    oldLayer = colourLayer;
  } else {
    const bool foreground = argument[2] == 1;
    name = (foreground ? kForegroundPrefix : kBackgroundPrefix) + string(slot);
    depth = foreground ? nearDepth - 100 * slot : farDepth - 100 - 100 * slot;
    oldLayer = slotLayers[slot.Int()];
  }
  line(27); if (oldLayer != -1) layer_destroy(oldLayer);
  line(28); Value layer = layer_create(depth, name);
  line(29); layer_x(layer, argument[4]);
  layer_y(layer, argument[5]);
  layer_hspeed(layer, argument[11]);
  layer_vspeed(layer, argument[12]);
  line(33); Value element = layer_background_create(layer, argument[3]);
  line(34); layer_background_visible(element, argument[1]);
  layer_background_htiled(element, argument[6]);
  layer_background_vtiled(element, argument[7]);
  layer_background_xscale(element, argument[8]);
  layer_background_yscale(element, argument[9]);
  layer_background_stretch(element, argument[10]);
  layer_background_blend(element, argument[13]);
  layer_background_alpha(element, argument[14]);
  line(42); return NewTSLArray(element, layer);
}

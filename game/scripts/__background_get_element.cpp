// __background_get_element(slot): [element, layer, foreground flag] of the
// slot's background; an invisible, empty background slot is made when the
// room has none.
#include "game/scripts/BackgroundLayers.h"

GAME_SCRIPT(__background_get_element) {
  Value handle = NewTSLArray(-1, -1, -1);
  line(2); Value layers = layer_get_all();
  line(3); for (Value i = 0; i < array_length_1d(layers); ++i) {
    const SlotLayer found = ReadSlotLayer(layers[i]);
    line(4); if (found.kind != SlotLayer::Foreground && found.kind != SlotLayer::Background) continue;
    if (!(found.slot == argument[0])) continue;
    line(5); Value element = LastBackgroundElement(layers[i]);
    if (element != -1) handle = NewTSLArray(element, layers[i], found.kind == SlotLayer::Foreground ? 1 : 0);
    return handle;
  }
  line(8); Value made = __background_set_element(argument[0], 0, 0, -1, 0, 0, 1, 1, 1, 1, 1, 0, 0, 16777215, 1);
  line(9); return NewTSLArray(made[0], made[1], 0);
}

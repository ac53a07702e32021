// __background_get_colour_element(): [element, layer] of the room's
// background colour; an invisible black colour layer is made when the room
// has none.
#include "game/scripts/BackgroundLayers.h"

GAME_SCRIPT(__background_get_colour_element) {
  Value layers = layer_get_all();
  line(2); for (Value i = 0; i < array_length_1d(layers); ++i) {
    line(3); if (string_pos(kColourLayerName, layer_get_name(layers[i])) < 1) continue;
    line(4); Value element = LastBackgroundElement(layers[i]);
    return element == -1 ? NewTSLArray(-1, -1) : NewTSLArray(element, layers[i]);
  }
  line(7); return __background_set_element(-1, 0, 0, -1, 0, 0, 1, 1, 1, 1, 1, 0, 0, 0, 1);
}

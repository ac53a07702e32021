// __background_set_internal(prop, slot, value, handle): writes one property
// of a background slot; switching between behind and in front of the
// instances rebuilds the slot's layer. Answers -1.
#include "game/scripts/BackgroundLayers.h"
#include "game/scripts/PropertyNumber.h"

GAME_SCRIPT(__background_set_internal) {
  const Value& slot = argument[1];
  const Value& value = argument[2];
  Value handle = argument[3];
  line(2); Value element = handle[0], layer = handle[1];
  line(3); if (element == -1) return -1;
  switch (PropertyNumber(argument[0], 15)) {
    case 0: layer_background_visible(element, value); break;
    case 1:
      line(6); if (round(value) != round(handle[2])) {
        __background_set_element(slot, layer_background_get_visible(element), value, layer_background_get_sprite(element),
                                 layer_get_x(layer), layer_get_y(layer), layer_background_get_htiled(element),
                                 layer_background_get_vtiled(element), layer_background_get_xscale(element),
                                 layer_background_get_yscale(element), layer_background_get_stretch(element),
                                 layer_get_hspeed(layer), layer_get_vspeed(layer), layer_background_get_blend(element),
                                 layer_background_get_alpha(element));
      }
      break;
    case 2: layer_background_change(element, value); break;
    case 3: layer_x(layer, value); break;
    case 4: layer_y(layer, value); break;
    case 7: layer_background_htiled(element, value); break;
    case 8: layer_background_vtiled(element, value); break;
    case 9: layer_background_xscale(element, value); break;
    case 10: layer_background_yscale(element, value); break;
    case 11: layer_hspeed(layer, value); break;
    case 12: layer_vspeed(layer, value); break;
    case 13: layer_background_blend(element, value); break;
    case 14: layer_background_alpha(element, value); break;
    default: break;  // the width, the height and unknown numbers are read only
  }
  return -1;
}

// __background_get_internal(prop, slot, handle): reads one property of a
// background slot, fetching (or making) the slot again when the handle no
// longer names a background; -1 when there is none.
#include "game/scripts/BackgroundLayers.h"
#include "game/scripts/PropertyNumber.h"

GAME_SCRIPT(__background_get_internal) {
  Value handle = argument[2];
  line(2); if (handle[0] == -1 || !layer_background_exists(handle[1], handle[0])) {
    handle = __background_get_element(argument[1]);
  }
  line(5); Value element = handle[0], layer = handle[1];
  if (element == -1) return -1;
  switch (PropertyNumber(argument[0], 15)) {
    case 0: return layer_background_get_visible(element);
    case 1: return handle[2];
    case 2: return layer_background_get_sprite(element);
    case 3: return layer_get_x(layer);
    case 4: return layer_get_y(layer);
    case 5: return sprite_get_width(layer_background_get_index(element));
    case 6: return sprite_get_height(layer_background_get_index(element));
    case 7: return layer_background_get_htiled(element);
    case 8: return layer_background_get_vtiled(element);
    case 9: return layer_background_get_xscale(element);
    case 10: return layer_background_get_yscale(element);
    case 11: return layer_get_hspeed(layer);
    case 12: return layer_get_vspeed(layer);
    case 13: return layer_background_get_blend(element);
    case 14: return layer_background_get_alpha(element);
    default: return -1;
  }
}

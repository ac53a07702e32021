// __view_set_internal(prop, view, value): sets a view property by its older
// number. A camera pair (position, size, border, speed) keeps its other
// member; the view's own setters leave their result in the caller's __res.
#include "game/scripts/PropertyNumber.h"

GAME_SCRIPT(__view_set_internal) {
  const Value& view = argument[1];
  const Value& value = argument[2];
  switch (PropertyNumber(argument[0], 17)) {
    case 0: camera_set_view_pos(view_get_camera(view), value, camera_get_view_y(view_get_camera(view))); break;
    case 1: camera_set_view_pos(view_get_camera(view), camera_get_view_x(view_get_camera(view)), value); break;
    case 2: camera_set_view_size(view_get_camera(view), value, camera_get_view_height(view_get_camera(view))); break;
    case 3: camera_set_view_size(view_get_camera(view), camera_get_view_width(view_get_camera(view)), value); break;
    case 4: camera_set_view_angle(view_get_camera(view), value); break;
    case 5: camera_set_view_border(view_get_camera(view), value, camera_get_view_border_y(view_get_camera(view))); break;
    case 6: camera_set_view_border(view_get_camera(view), camera_get_view_border_x(view_get_camera(view)), value); break;
    case 7: camera_set_view_speed(view_get_camera(view), value, camera_get_view_speed_y(view_get_camera(view))); break;
    case 8: camera_set_view_speed(view_get_camera(view), camera_get_view_speed_x(view_get_camera(view)), value); break;
    case 9: camera_set_view_target(view_get_camera(view), value); break;
    case 10: self[v::__res] = view_set_visible(view, value); break;
    case 11: self[v::__res] = view_set_xport(view, value); break;
    case 12: self[v::__res] = view_set_yport(view, value); break;
    case 13: self[v::__res] = view_set_wport(view, value); break;
    case 14: self[v::__res] = view_set_hport(view, value); break;
    case 15: self[v::__res] = view_set_camera(view, value); break;
    case 16: self[v::__res] = view_set_surface_id(view, value); break;
    default: break;
  }
  return 0;
}

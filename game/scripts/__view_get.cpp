// __view_get(prop, view): a view property by its older number: 0-9 from the
// view's camera (position, size, angle, borders, speeds, target), 10-16 from
// the view itself (visible, port, camera, surface); -1 for another number.
#include "game/scripts/PropertyNumber.h"

GAME_SCRIPT(__view_get) {
  const Value& view = argument[1];
  switch (PropertyNumber(argument[0], 17)) {
    case 0: return camera_get_view_x(view_get_camera(view));
    case 1: return camera_get_view_y(view_get_camera(view));
    case 2: return camera_get_view_width(view_get_camera(view));
    case 3: return camera_get_view_height(view_get_camera(view));
    case 4: return camera_get_view_angle(view_get_camera(view));
    case 5: return camera_get_view_border_x(view_get_camera(view));
    case 6: return camera_get_view_border_y(view_get_camera(view));
    case 7: return camera_get_view_speed_x(view_get_camera(view));
    case 8: return camera_get_view_speed_y(view_get_camera(view));
    case 9: return camera_get_view_target(view_get_camera(view));
    case 10: return view_get_visible(view);
    case 11: return view_get_xport(view);
    case 12: return view_get_yport(view);
    case 13: return view_get_wport(view);
    case 14: return view_get_hport(view);
    case 15: return view_get_camera(view);
    case 16: return view_get_surface_id(view);
    default: return -1;
  }
}

// roomcontrol_initialize(): what every mission room needs before its
// environment is set up: the view crop, speed lines and background shader
// pass, and one boundary box along each edge of the view (0 left, 1 right,
// 2 top, 3 bottom). The controller is recorded as the room's mission control.
#include "game/lang/Game.h"

GAME_SCRIPT(roomcontrol_initialize) {
  global[v::cur_room_control] = self[v::id];
  line(2);
  global[v::back_hit] = 0;
  global[v::echopower] = 1;
  line(4);
  instance_create(0, 0, ob_viewcrop_vs_system);
  line(5);
  instance_create(0, 0, ob_viewcrop_vs);
  line(6);
  instance_create(0, 0, ob_speedlines);
  line(7);
  instance_create(0, 0, ob_wb_shader_back);
  line(8);
  for (int edge = 0; edge < 4; ++edge) {
    // The box's own end step places it by `index`, so setting it after its
    // Create event is early enough.
    const Value box = instance_create(self[v::x], self[v::y], ob_collisionbox_arrow_offscreen);
    line(9);
    Of(box)[v::index] = edge;
  }
  line(11);
  return 0;
}

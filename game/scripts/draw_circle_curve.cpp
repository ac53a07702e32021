// Stand-in until the shared game library (second half) issue lands: an arc band or a filled sector.
// draw_circle_curve(x, y, radius, segments, start, arc, width, outline).
#include "game/lang/Game.h"

GAME_SCRIPT(draw_circle_curve) {
  const Value x = argument[0], y = argument[1], radius = argument[2], start = argument[4], arc = argument[5];
  const Value width = argument[6];
  const Value segments = max(3, argument[3]);
  const Value step = arc / segments;
  if (Value(argument[7])) {
    draw_primitive_begin(5);  // a triangle strip between the inner and outer edge
    for (Value k = 0; k <= segments; k += 1) {
      const Value angle = start + step * k;
      draw_vertex(x + lengthdir_x(radius - width / 2, angle), y + lengthdir_y(radius - width / 2, angle));
      draw_vertex(x + lengthdir_x(radius + width / 2, angle), y + lengthdir_y(radius + width / 2, angle));
    }
  } else {
    draw_primitive_begin(6);  // a fan from the centre
    draw_vertex(x, y);
    for (Value k = 0; k <= segments; k += 1) {
      const Value angle = k < segments ? Value(start + step * k) : Value(start + arc);
      draw_vertex(x + lengthdir_x(radius + width / 2, angle), y + lengthdir_y(radius + width / 2, angle));
    }
  }
  draw_primitive_end();
  return 0;
}

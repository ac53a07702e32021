// Shared by the 3D compatibility scripts: switching 3D mode, and the
// textured quads of floors and walls built as one triangle fan.
#pragma once

#include "game/lang/Game.h"

namespace game {

// 3D mode on or off: depth test and depth writes with it; answers the mode
// it replaced.
inline Value SetD3DMode(bool on) {
  Value before = global[v::__d3d];
  line(2); global[v::__d3d] = on;
  line(3); gpu_set_ztestenable(on);
  line(4); gpu_set_zwriteenable(on);
  line(5); return before;
}

// One corner of a quad: position and texture coordinate before mapping.
struct QuadCorner {
  Value x, y, z, u, v;
};

// A quad of four corners with one normal, texture repeat on while it is
// drawn; nothing when its extent in its plane is zero.
inline void DrawTexturedQuad(const Value& extentSquared, const Value (&normal)[3], const Value& texture,
                             const QuadCorner (&corners)[4]) {
  if (extentSquared == 0) return;
  Value old = gpu_get_texrepeat();
  gpu_set_texrepeat(true);
  d3d_primitive_begin_texture(6, texture);
  for (const QuadCorner& c : corners) {
    d3d_vertex_normal_texture(c.x, c.y, c.z, normal[0], normal[1], normal[2], c.u, c.v);
  }
  d3d_primitive_end();
  gpu_set_texrepeat(old);
}

// d3d_draw_floor and d3d_draw_wall (x1, y1, z1, x2, y2, z2, texture,
// hrepeat, vrepeat): a floor spans x and z from corner 1 to corner 2, a wall
// runs upright from (x1, y1) to (x2, y2) between z1 and z2.
enum class QuadPlane { Floor, Wall };

inline void DrawPlaneQuad(const Arguments& argument, QuadPlane plane) {
  const Value &x1 = argument[0], &y1 = argument[1], &z1 = argument[2];
  const Value &x2 = argument[3], &y2 = argument[4], &z2 = argument[5];
  const Value &h = argument[7], &v = argument[8];
  const bool wall = plane == QuadPlane::Wall;
  line(2); Value dx = x2 - x1, d2 = wall ? Value(y2 - y1) : Value(z2 - z1);
  line(3); Value length = sqrt(dx * dx + d2 * d2);
  const Value across = length == 0 ? Value(0) : dx / length, along = length == 0 ? Value(0) : d2 / length;
  if (wall) {
    const Value normal[3] = {along, -across, 0};
    const QuadCorner corners[4] = {{x1, y1, z1, 0, 0}, {x2, y2, z1, h, 0}, {x2, y2, z2, h, v}, {x1, y1, z2, 0, v}};
    DrawTexturedQuad(dx * dx + d2 * d2, normal, argument[6], corners);
  } else {
    const Value normal[3] = {-along, 0, across};
    const QuadCorner corners[4] = {{x1, y1, z1, 0, 0}, {x1, y2, z1, 0, v}, {x2, y2, z2, h, v}, {x2, y1, z2, h, 0}};
    DrawTexturedQuad(dx * dx + d2 * d2, normal, argument[6], corners);
  }
}

}  // namespace game

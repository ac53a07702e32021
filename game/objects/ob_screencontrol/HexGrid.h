// The hexagon damage grid: a hit on the jet flashes a border of twinkling
// hexagons over the HUD, which then dissolves from the centre outward. Four
// ds grids hold one cell per tile: opacity, frame, flicker and the dissolve
// mask. The last column and row are kept as spare and never drawn.
#pragma once

#include "game/lang/Game.h"

namespace game::screen {

inline constexpr int kHexTile = 499, kHexTile720p = 500;
inline constexpr int kHexFirstFramesShader = 3;

// The cells every loop visits, rows outside and columns inside: all but the
// last column and row.
inline void NoRowEnd() {}
template <typename Visit, typename RowEnd = void (*)()>
inline void ForEachVisitedCell(Instance& self, Visit visit, RowEnd rowEnd = NoRowEnd) {
  for (self[v::i_y] = 0; self[v::i_y] < self[v::grid_size_y] - 1; self[v::i_y] += 1) {
    for (self[v::i_x] = 0; self[v::i_x] < self[v::grid_size_x] - 1; self[v::i_x] += 1) {
      visit(Value(self[v::i_x]), Value(self[v::i_y]));
    }
    rowEnd();
  }
}

inline void FillGrid(Slot grid, Instance& self, const Value& value) {
  ds_grid_set_region(global[grid], 0, 0, self[v::grid_size_x], self[v::grid_size_y], value);
}

// Steps of one tile while i stays below the extent plus a tile.
inline Value TileCount(const Value& extent, const Value& tile) {
  Value count = 0;
  for (Value i = 0; i < extent + tile; i += tile) count += 1;
  return count;
}

// Sizes the grid to the window; an effect under way ends.
inline void SizeHexGrid(Instance& self) {
  self[v::hex_sprite] = global[v::gui_720p] ? kHexTile720p : kHexTile;
  self[v::surface_size_x] = global[v::window_width];
  self[v::surface_size_y] = global[v::window_height];
  self[v::sprite_size_x] = sprite_get_width(self[v::hex_sprite]);
  self[v::sprite_size_y] = sprite_get_height(self[v::hex_sprite]);
  // A tile of no size would never step past the window.
  self[v::grid_size_x] = self[v::sprite_size_x] > 0 ? TileCount(self[v::surface_size_x], self[v::sprite_size_x]) : Value(1);
  self[v::grid_size_y] = self[v::sprite_size_y] > 0 ? TileCount(self[v::surface_size_y], self[v::sprite_size_y]) : Value(1);
  const Slot grids[] = {v::d_grid_alpha, v::d_grid_index, v::d_grid_flicker, v::d_grid_mask};
  for (Slot grid : grids) ds_grid_resize(global[grid], self[v::grid_size_x], self[v::grid_size_y]);
  for (Slot grid : grids) FillGrid(grid, self, 0);
  global[v::d_grid_start] = 0;
  self[v::d_grid_cleanup] = 0;
  self[v::d_grid_cleanup_radius] = 0;
  self[v::d_grid_timer] = 0;
}

// A fresh random pattern with the middle of the screen cleared.
inline void StartHexGrid(Instance& self) {
  global[v::d_grid_start] = 0;
  self[v::d_grid_timer] = 1;
  FillGrid(v::d_grid_alpha, self, 1);
  ForEachVisitedCell(self, [&](const Value& x, const Value& y) {
    ds_grid_set(global[v::d_grid_alpha], x, y, random_range(0, 1));
    ds_grid_set(global[v::d_grid_index], x, y, choose(0, 0, 1));
  });
  FillGrid(v::d_grid_flicker, self, 0);
  const Value radius = self[v::grid_size_y] / 2;
  const Value middle = self[v::grid_size_x] / 2;
  for (const Value& column : {middle - 1, middle - 3, middle - 1 + 3}) {
    ds_grid_set_disk(global[v::d_grid_alpha], column, radius, radius, 0);
  }
  FillGrid(v::d_grid_mask, self, 0);
  self[v::d_grid_cleanup_radius] = 4;
  self[v::d_grid_cleanup] = 1;
}

// Each lit tile inside the growing disk goes out with even odds a frame.
inline void DissolveHexGrid(Instance& self) {
  ds_grid_set_disk(global[v::d_grid_mask], self[v::grid_size_x] / 2, self[v::grid_size_y] / 2,
                   self[v::d_grid_cleanup_radius], 1);
  self[v::d_grid_cleanup_radius] += 0.1;
  ForEachVisitedCell(self, [&](const Value& x, const Value& y) {
    if (ds_grid_get(global[v::d_grid_mask], x, y) == 1 && ds_grid_get(global[v::d_grid_alpha], x, y) > 0) {
      ds_grid_set(global[v::d_grid_alpha], x, y, choose(0, 1));
    }
  });
}

inline void StepHexGrid(Instance& self) {
  if (self[v::d_grid_cleanup]) {
    ForEachVisitedCell(self, [&](const Value& x, const Value& y) {
      ds_grid_set(global[v::d_grid_flicker], x, y, random_range(0.8, 1));
    });
  }
  if (global[v::d_grid_start]) StartHexGrid(self);
  if (self[v::d_grid_cleanup]) DissolveHexGrid(self);
  if (self[v::d_grid_cleanup_radius] > self[v::grid_size_x] / 1.5) self[v::d_grid_cleanup] = 0;
  if (self[v::d_grid_timer] < 30) self[v::d_grid_timer] += 1;
}

// Drawn only while the jet lives and the white-black mode is off; the first
// frames go through the white silhouette shader, the rest add light.
inline void DrawHexGrid(Instance& self) {
  self[v::cont] = instance_exists(ob_player) && ob_player[v::hp] > 0 ? 1 : 0;
  if (!(self[v::d_grid_cleanup] && self[v::cont] && round(global[v::white_black_screen]) < 0)) return;
  const bool firstFrames = self[v::d_grid_timer] < 10;
  if (firstFrames) {
    shader_set(kHexFirstFramesShader);
  } else {
    draw_set_blend_mode(bm_add);
  }
  self[v::dg_shift_step] = 0;
  ForEachVisitedCell(
      self,
      [&](const Value& x, const Value& y) {
        self[v::_a] = ds_grid_get(global[v::d_grid_alpha], x, y);
        if (self[v::_a] > 0) {
          draw_sprite_ext(self[v::hex_sprite], ds_grid_get(global[v::d_grid_index], x, y),
                          x * self[v::sprite_size_x] + self[v::dg_shift_step], y * self[v::sprite_size_y], 1, 1, 0,
                          self[v::grid_color], self[v::_a] * ds_grid_get(global[v::d_grid_flicker], x, y));
        }
      },
      [&] { self[v::dg_shift_step] = self[v::dg_shift_step] != 0 ? Value(0) : self[v::sprite_size_x] / 2; });
  if (firstFrames) {
    shader_reset();
  } else {
    draw_set_blend_mode(bm_normal);
  }
}

}  // namespace game::screen

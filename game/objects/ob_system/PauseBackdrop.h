// What lies behind the pause pages: the captured picture of the paused
// game, the cinematic bars the HUD was showing, the dimming layer (black
// when the view was blacked out) and a purple tint fading down the screen.
#pragma once

#include "game/objects/ob_system/PauseLayout.h"

namespace game::pause_pages {

inline constexpr int kCinemaBarSprite = 479;

inline void CinematicBars(Instance& self) {
  if (!instance_exists(ob_gameplay_gui) || !ob_gameplay_gui[v::draw_border]) return;
  const bool jetHoldsBars =
      instance_exists(ob_player) && (ob_player[v::outro] || ob_player[v::start_control_t] < 1);
  if (!(ob_system[v::paused] || jetHoldsBars)) return;
  // The bar sprite is 100 x 100: stretched from 100 px left of the window to
  // 200 px past it, 100 x fac_h high, sliding out by the HUD's offset.
  const Value w = global[v::window_width], h = global[v::window_height], fac = self[v::fac_h];
  const Value slide = ob_gameplay_gui[v::cinematic_border_ymod] * fac;
  const Value xscale = w / 100 + 3;
  DrawSpriteExtDirect(kCinemaBarSprite, 0, -100, -slide - 2, xscale, fac, 0, c_white, 1);
  DrawSpriteExtDirect(kCinemaBarSprite, 0, -100, h - 100 * fac + slide, xscale, fac, 0, c_white, 1);
}

inline void PauseBackdrop(Instance& self) {
  const Value w = global[v::window_width], h = global[v::window_height];
  if (global[v::pause_spr] != -1 && sprite_exists(global[v::pause_spr])) {
    draw_sprite_stretched(global[v::pause_spr], -1, 0, 0, w, h);
  }
  CinematicBars(self);
  draw_set_colour(c_black);
  draw_set_alpha(self[v::pause_bg_alpha]);
  draw_rectangle(0, 0, w, h, false);
  if (self[v::view_black]) {
    draw_set_colour(c_black);
    draw_set_alpha(1);
    draw_rectangle(0, 0, w, h, false);
  }
  draw_set_alpha(1);
  draw_set_colour(c_black);
  const bool overworld = self[v::room] == kOverworldRoom;
  if (overworld) gpu_set_alphatestref(0);
  self[v::overlay_col] = make_colour_rgb(60, 20, 100);
  self[v::overlay_alpha] = 0.2;
  const Value gw = global[v::gui_width], gh = global[v::gui_height];
  const Value col = self[v::overlay_col], alpha = self[v::overlay_alpha];
  draw_primitive_begin(pr_trianglestrip);
  draw_vertex_colour(0, 0, col, alpha);
  draw_vertex_colour(0, gh, col, 0);
  draw_vertex_colour(gw, 0, col, alpha);
  draw_vertex_colour(gw, gh, col, 0);
  draw_primitive_end();
  if (overworld) gpu_set_alphatestref(128);
}

}  // namespace game::pause_pages

// Lens flares: bright things on screen leave a glint of lens dirt mirrored
// through the screen centre. Each Step paints a mask of flare shapes and
// multiplies the lens-dirt texture by it; the Draw End adds the result.
#pragma once

#include "game/objects/ob_screencontrol/ScreenControl.h"

namespace game::screen {

inline constexpr int kLensDirtSprite = 1293, kFlareSprite = 1294;

// Writes the source's mirrored position into it and draws its flare there.
inline void Flare(Instance& source, const Value& roomY, const Value& xscale, const Value& yscale) {
  source[v::flare_x] = 480 - (source[v::x] - (global[v::xview] + 480));
  source[v::flare_y] = 270 - (roomY - (global[v::yview] + 270));
  draw_sprite_ext(kFlareSprite, 0, source[v::flare_x], source[v::flare_y], xscale, yscale, 0, c_white, 1);
}

// A charged shot, a beam, a mega blast or a dash makes burning wrecks flare
// twice.
inline bool PlayerFiresBright() {
  if (!instance_exists(ob_player)) return false;
  return instance_exists(ob_player_megablasthitbox) || instance_exists(ob_player_beam) ||
         (global[v::weapon] == 1 && ob_player[v::weapon_holdtimer] > ob_player[v::weapon_threshold]) ||
         instance_exists(ob_player_dash_trail);
}

inline void PaintFlareSources(Instance& self, Instance& other) {
  with (ob_explosion) Flare(self, self[v::y], self[v::flare_size] / 2, self[v::flare_size] / 2);
  with (ob_fx_explosion_smoke) Flare(self, self[v::y], self[v::flare_size] / 2, self[v::flare_size] / 2);
  with (ob_boss_true_face) {
    if (self[v::image_index] >= 14 && self[v::image_index] < 19) {
      Flare(self, self[v::y] + self[v::eye_y][0], 0.5, 2);
    }
  }
  with (ob_enemy1_rocket) Flare(self, self[v::y], random_range(0.1, 0.2), random_range(0.1, 1));
  const bool bright = PlayerFiresBright();
  with (ob_effect_crash_jet) {
    if (self[v::draw_flame] == 1 && bright) Flare(self, self[v::y], random_range(0.5, 1), random_range(1, 3));
  }
  with (ob_effect_crash_jet) {
    if (self[v::draw_flame] == 1) Flare(self, self[v::y], random_range(0.5, 1), random_range(1, 3));
  }
}

// The mask: white flare shapes on a clear surface. A mask that had to be
// made anew waits for the next Step.
inline void BuildLensMask(Instance& self, Instance& other) {
  if (!surface_exists(global[v::surf_lens_alpha])) {
    global[v::surf_lens_alpha] = surface_create(kEffectWidth, kEffectHeight);
    return;
  }
  surface_set_target(global[v::surf_lens_alpha]);
  draw_set_colour(0);
  draw_set_alpha(1);
  draw_clear_alpha(c_white, 0);
  draw_set_colour(c_white);
  PaintFlareSources(self, other);
  draw_set_blend_mode(bm_normal);
  draw_set_alpha(1);
  surface_reset_target();
}

// The overlay: the lens texture kept only where the mask is lit (the
// destination colour times the source, nothing of the destination kept).
inline void BuildLensOverlay() {
  if (!surface_exists(global[v::surf_lens_overlay])) {
    global[v::surf_lens_overlay] = surface_create(kEffectWidth, kEffectHeight);
    return;
  }
  surface_set_target(global[v::surf_lens_overlay]);
  draw_clear_alpha(c_white, 0);
  draw_sprite_ext(kLensDirtSprite, 0, 0, 0, 1, 1, 0, c_white, 1);
  draw_set_blend_mode_ext(9, 0);
  draw_surface_part(global[v::surf_lens_alpha], 0, 0, kEffectWidth, kEffectHeight, 0, 0);
  draw_set_blend_mode(bm_normal);
  draw_set_alpha(1);
  surface_reset_target();
}

}  // namespace game::screen

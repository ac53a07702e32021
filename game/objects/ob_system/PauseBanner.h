// The last part of the pause screen: the mission banner at the bottom left,
// the row of arcade upgrades at the bottom right and the page title.
#pragma once

#include <cmath>

#include "game/objects/ob_system/PauseLayout.h"

namespace game::pause_pages {

inline constexpr int kArcadeMode = 2, kArcadeRoom = 18;
inline constexpr int kIconFrameSprite = 694, kIconSizeSprite = 709;

inline void MissionBanner(Instance& self) {
  if (!instance_exists(ob_gameplay_gui)) return;
  self[v::text_scale] = global[v::gui_720p] ? 1 : 1.5;
  if (global[v::current_mode_played] != kArcadeMode) {
    self[v::obj_missionname] = LangText(v::mission_name, 0, global[v::current_mission_played]);
    self[v::obj_objective] = LangText(v::mission_goal, 0, global[v::current_mission_played]);
  } else {
    self[v::obj_missionname] = LangText(v::arcade_mode);
    self[v::obj_objective] = LangText(v::arcade_mode_goal);
  }
  const Value w = global[v::window_width], h = global[v::window_height], scale = self[v::text_scale];
  draw_set_valign(fa_top);
  draw_set_halign(fa_left);
  draw_set_alpha(0.5);
  draw_text_highres_transformed(w * 0.02, h * 0.87 - 2, self[v::obj_missionname], scale, scale, 0);
  draw_text_highres_transformed(w * 0.02, h * 0.92 - 2, self[v::obj_objective], scale, scale, 0);
  draw_set_alpha(1);
}

// The largest scale, from 1 down in steps of 0.01, at which `count` icons
// and their gaps fit the span. Computed once rather than stepped, and kept
// above 0: a long run of upgrades would otherwise drive the scale negative
// and draw the icons mirrored.
inline double FittedIconScale(double iconSize, double gap, double span, double count) {
  if (count <= 0 || iconSize <= 0) return 1;
  const double fitting = ((span - gap) / count - gap) / iconSize;
  if (fitting >= 1) return 1;
  const double steps = std::ceil((1 - fitting) / 0.01 - 1e-9);
  return std::max(0.01, 1 - steps * 0.01);
}

inline void UpgradeBar(Instance& self) {
  if (global[v::current_mode_played] != kArcadeMode || self[v::room] != kArcadeRoom) return;
  const Value w = global[v::window_width], h = global[v::window_height];
  self[v::upg_start_x] = w * 0.3;
  self[v::upg_end_x] = w * 0.96;
  const Value s = w / 960, m = 4 * s;
  self[v::upgrade_icon_size] = sprite_get_height(kIconSizeSprite);
  self[v::upgrade_bar_y] = 0.91;
  const Value stack = global[v::arcade_upgrade_stack], colours = global[v::arcade_upgrade_color];
  const int n = ds_list_size(stack).Int();
  self[v::icon_scale] = FittedIconScale(self[v::upgrade_icon_size].Real(), m.Real(),
                                        (self[v::upg_end_x] - self[v::upg_start_x]).Real(), n);
  const Value scale = self[v::icon_scale];
  const Value k = self[v::upgrade_icon_size] * scale;
  for (int u = 0; u < n; ++u) {
    const Value x = self[v::upg_end_x] - k / 2 - (m + (k + m) * u);
    const Value y = self[v::upgrade_bar_y] * h - k / 2;
    const Value icon = ds_list_find_value(stack, u), colour = ds_list_find_value(colours, u);
    DrawSpriteExtDirect(kIconFrameSprite, 0, x, y + 1, scale, scale, 0, c_black, 0.5);
    DrawSpriteExtDirect(icon, 0, x, y + 1, scale, scale, 0, c_black, 0.5);
    DrawSpriteExtDirect(kIconFrameSprite, 0, x, y, scale, scale, 0, colour, 0.5);
    DrawSpriteExtDirect(icon, 0, x, y, scale, scale, 0, colour, 0.5);
  }
}

inline void PageTitle(Instance& self) {
  draw_set_valign(fa_middle);
  draw_set_halign(fa_center);
  draw_set_font_highres(global[v::font_header]);
  draw_text_highres(global[v::window_width] / 2, self[v::pause_stage_y][self[v::pause_stage]],
                    string_hash_to_newline(LangText(v::pause_title, 0, self[v::pause_stage])));
  draw_set_font_highres(global[v::font_text]);
}

}  // namespace game::pause_pages

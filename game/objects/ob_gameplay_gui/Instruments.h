// The jet's instruments: the mirrored side plates on the overlay surface
// (spread by the afterburner's heat), and on the main surface the gauges
// drawn over them, the bars' glitch-in, the overheat text and the evade
// corners with the roll key.
#pragma once

#include "game/lang/Game.h"
#include "game/objects/ob_gameplay_gui/HealthBar.h"

namespace game::hud {

constexpr double kInstrumentWhite = 16777215;
constexpr int kSubtractive = 3;

// A plate at the mirror offset of side `flip`, mirrored on the left side.
inline void FlipPlate(Instance& self, const Value& sprite, const Value& frame, const Value& y) {
  DrawSpriteExtDirect(sprite, frame, AnchorX(self) + self[v::mirror_power] * self[v::flip], y, self[v::flip],
                      self[v::hud_y_intro], 0, kInstrumentWhite, 1);
}

inline bool NearTheGroundWhileStalling() {
  return bool(ob_player[v::stall_mod]) && instance_exists(ob_ground) &&
         ob_player[v::y] > ob_ground[v::y] - ob_player[v::stall_limit] - 100;
}

inline void MirrorPower(Instance& self) {
  self[v::mirror_power_old] = self[v::mirror_power];
  self[v::mirror_power] = 0;
  self[v::mirror_power_add] = 0;
  const Value heat = ob_player[v::aftrbrn_overheat_indexgui];
  self[v::mirror_power_add] += heat * 3;
  if (ob_player[v::aftrbrn_lock] == 1 || ob_player[v::stalling]) self[v::mirror_power_add] -= heat * 3 * 1.5;
  self[v::mirror_power] = lerp(self[v::mirror_power] + self[v::mirror_power_add], self[v::mirror_power_old], 0.3);
  self[v::mirror_power] -= 1;
}

inline void OverlayPlateRow(Instance& self) {
  const Value y = AnchorY(self), altitude = y + self[v::calc_height];
  FlipPlate(self, self[v::spr_flip_backplate], 0, y);
  draw_set_blend_mode(kSubtractive);  // darkens what lies under the arrow
  FlipPlate(self, self[v::spr_flip_arrow], 1, altitude);
  draw_set_blend_mode(0);
  FlipPlate(self, self[v::spr_flip_arrow], 0, altitude);
  if (NearTheGroundWhileStalling()) FlipPlate(self, self[v::spr_height_backplate], 0, altitude);
  if (ob_player[v::aftrbrn_lock] == 1) FlipPlate(self, self[v::spr_overheat_plate], 0, y);
  const Value reload = ob_player[v::charge_reload_timer];
  if (ob_player[v::weapon_holdtimer] > ob_player[v::weapon_threshold] && reload == 0) {
    FlipPlate(self, self[v::spr_special_plate], 0, y);
  }
  if (reload > 0) FlipPlate(self, self[v::spr_special_reload], 0, y);
  if (reload == 0) FlipPlate(self, self[v::spr_special_ready], self[v::timer_ready], y);
}

inline Value EvadeX(Instance& self) { return self[v::view_c_x] + 0.9 * self[v::hud_lerp_x]; }
inline Value EvadeY(Instance& self) {
  return self[v::view_c_y] + 0.9 * self[v::hud_lerp_y] + 125 + self[v::vertical_shift];
}

inline void OverlayInstrumentPlates(Instance& self) {
  MirrorPower(self);
  self[v::hor_pointer_pos] = ob_player[v::x] / 6 + self[v::autoscroll_shift];
  for (self[v::flip] = 1; self[v::flip] >= -1; self[v::flip] -= 2) OverlayPlateRow(self);
  const Value x = AnchorX(self), y = AnchorY(self);
  DrawSpriteExtDirect(self[v::sp_horspeed], self[v::hor_pointer_pos], x + self[v::mirror_power], y, 1,
                      self[v::hud_y_intro], 0, kInstrumentWhite, 1);
  DrawSpriteExtDirect(self[v::sp_horspeed_flip], self[v::hor_pointer_pos], x - self[v::mirror_power], y, -1,
                      self[v::hud_y_intro], 0, kInstrumentWhite, 1);
  if (ob_player[v::evade_timer] > 0) {
    DrawSpriteExtDirect(self[v::spr_evade_plate], 0, EvadeX(self), EvadeY(self), 1, 1, 0, kInstrumentWhite, 1);
  }
  if (AnyRocketReloading()) DrawSpriteExtDirect(self[v::spr_rocket_bar], 1, x, y + 160, 1, 1, 0, kInstrumentWhite, 1);
}

// The instrument bars glitch in as the jet starts (and out as it dies).
inline void BarGlitch(Instance& self) {
  if (!(self[v::hud_barglitch] > 0 && self[v::hud_barglitch] < 1)) return;
  const Value sprite = global[v::gui_720p] ? 812 : 809;
  for (self[v::flip] = 1; self[v::flip] >= -1; self[v::flip] -= 2) {
    DrawSpriteExtDirect(sprite, floor(self[v::hud_barglitch] * 5 + 0.1),
                        AnchorX(self) + self[v::mirror_power] * self[v::flip], AnchorY(self), self[v::flip], 1, 0,
                        kInstrumentWhite, 1);
  }
  DrawSpriteExtDirect(self[v::spr_hud_healthbar_glitch], floor(self[v::hud_barglitch] * 6), AnchorX(self),
                      AnchorY(self) + 190, 1, 1, 0, kInstrumentWhite, 1);
}

inline void GaugeRow(Instance& self) {
  const Value y = AnchorY(self);
  if (ob_player[v::weapon_holdtimer] > ob_player[v::weapon_threshold] && ob_player[v::charge_reload_timer] == 0) {
    FlipPlate(self, self[v::spr_hud_special_charge], ob_player[v::whud_index], y);
  }
  const Value reload = ob_player[v::charge_reload_timer];
  if (reload > 0) {
    FlipPlate(self, self[v::spr_hud_special_reload_glitch], self[v::charge_reload_glitch], y);
    FlipPlate(self, self[v::spr_hud_special_reload_bar], self[v::timer_charge], y);
  }
  if (ob_player[v::charge_reload_timer] == 0) {
    FlipPlate(self, self[v::spr_hud_special_reload_ready_bar], self[v::timer_ready], y);
  }
  draw_set_colour(kInstrumentWhite);
  FlipPlate(self, self[v::spr_flip_gauge], ob_player[v::aftrbrn_overheat_indexgui], y);
  if (NearTheGroundWhileStalling()) {
    const Value sprite = ob_player[v::stalling] ? self[v::spr_height_lock] : self[v::spr_height_arrows];
    FlipPlate(self, sprite, self[v::height_timer], y + self[v::calc_height]);
  }
}

inline void RollKeyPrompt(Instance& self) {
  if (self[v::redbar] == 0) {
    if (self[v::evasion_frame] == 0) draw_set_colour(255);
    if (self[v::evasion_frame] == 1) draw_set_colour(kInstrumentWhite);
  } else {
    draw_set_colour(0);
  }
  draw_set_halign(1);
  draw_set_font_highres(global[v::cfont_default_540]);
  const bool keyboard = global[v::controller] == "keyboard";
  self[v::t_xoff] = 1;
  self[v::t_scale] = 1;
  self[v::t_yoff] = keyboard ? (global[v::gui_720p] ? 5 : 4) : -1;
  if (keyboard) {
    self[v::tip_button] = global[v::sys_key_banktype] != 0 ? Value("RMB") : sc_string_key_short(global[v::key_roll]);
    draw_set_font_highres(global[v::cfont_default_540]);
  } else {
    self[v::tip_button] = sc_string_pad(global[v::pad_roll]);
    draw_set_font(global[v::cfont_gamepad]);
  }
  draw_text_transformed(EvadeX(self) + 1 + self[v::t_xoff],
                        self[v::view_c_y] + 0.9 * self[v::hud_lerp_y] + 120 + self[v::vertical_shift] - 7 + self[v::t_yoff],
                        string_hash_to_newline(self[v::tip_button]), self[v::t_scale], self[v::t_scale], 0);
  draw_set_font_highres(global[v::font_text]);
  draw_set_halign(0);
  draw_set_colour(kInstrumentWhite);
}

// While the display shows.
inline void MainSurfaceInstruments(Instance& self) {
  self[v::hud_y_intro] = 1;
  for (self[v::flip] = 1; self[v::flip] >= -1; self[v::flip] -= 2) GaugeRow(self);
  if (ob_player[v::aftrbrn_lock] == 1) {
    const Value y = AnchorY(self);
    DrawSpriteExtDirect(self[v::spr_overheat_text], 0, AnchorX(self) + self[v::mirror_power], y, 1, 1, 0,
                        kInstrumentWhite, 1);
    DrawSpriteExtDirect(self[v::spr_overheat_text], 1, AnchorX(self) - self[v::mirror_power], y, -1, 1, 0,
                        kInstrumentWhite, 1);
  }
  if (ob_player[v::evade_timer] > 0) {
    DrawSpriteExtDirect(self[v::spr_evade_corners], self[v::evasion_frame], EvadeX(self), EvadeY(self), 1, 1, 0,
                        kInstrumentWhite, 1);
    RollKeyPrompt(self);
  }
}

}  // namespace game::hud

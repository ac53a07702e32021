// The panels of particular mission kinds: their frames on the overlay
// surface (hack, stealth, score attack, escort, rival duel), and on the
// main surface the domination panel with its countdown, the hack and escort
// progress and the stealth gauge.
#pragma once

#include "game/lang/Game.h"

namespace game::hud {

constexpr double kPanelWhite = 16777215;

inline bool HackMission() { return global[v::objective] == "hack" || global[v::objective] == "hack_survival"; }
inline Value PanelX() { return global[v::window_width] / 2; }

inline void EaseHackProgress(Instance& self) {
  self[v::hack_progressbar] = lerp(self[v::hack_progressbar], global[v::show_progress] / 100, 0.1);
}

// The box tint: red while the display's red blink is on.
inline Value BoxTint() { return ob_gameplay_gui[v::redbar] != 0 ? 255 : 0; }

inline void ScoreAttackBoxes(Instance& self) {
  const bool big = bool(global[v::gui_720p]);
  self[v::score_box_big] = big ? 514 : 513;
  self[v::score_box_small] = big ? 516 : 515;
  self[v::score_safezone] = big ? 8 : 4;
  self[v::draw_color] = BoxTint();
  draw_set_font_highres(global[v::font_header]);
  self[v::font_big_height] = string_height("ABC0123") * global[v::dial_txt_size];
  draw_set_font_highres(global[v::font_text]);
  self[v::font_normal_helight] = string_height("ABC0123") * global[v::dial_txt_size];
  self[v::score_string_time] = sc_value_to_timer(global[v::scoreattack_timer]);
  self[v::score_string_currentscore] = string_lpad(string(round(global[v::score_hit])), 7, 0);
  self[v::score_string_target] = string_lpad(string(global[v::scoreattack_target]), 7, 0);
  const Value width = global[v::window_width], line = self[v::font_big_height] + self[v::font_normal_helight];
  self[v::score_timer_x] = width - width * 0.05;
  self[v::score_timer_y] = line;
  self[v::score_currentscore_x] = width * 0.05;
  self[v::score_currentscore_y] = line;
  self[v::score_target_x] = width * 0.05;
  self[v::score_target_y] = line + self[v::font_big_height] * 2;
  draw_set_font_highres(global[v::font_header]);
  const Value margin = self[v::score_safezone];
  DrawSpriteExtDirect(self[v::score_box_big], 0, self[v::score_currentscore_x] - margin,
                      self[v::score_currentscore_y] - margin, 1, 1, 0, self[v::draw_color], 1);
  DrawSpriteExtDirect(self[v::score_box_big], 0, self[v::score_target_x] - margin, self[v::score_target_y] - margin, 1,
                      1, 0, self[v::draw_color], 1);
  DrawSpriteExtDirect(self[v::score_box_small], 0, self[v::score_timer_x] + margin, self[v::score_timer_y] - margin, 1,
                      1, 0, self[v::draw_color], 1);
  draw_set_font_highres(global[v::font_text]);
}

inline void EscortBackplate(Instance& self) {
  const bool big = bool(global[v::gui_720p]);
  self[v::escort_ui] = big ? 519 : 518;
  self[v::escort_backplate] = big ? 522 : 517;
  self[v::escort_marker] = big ? 521 : 520;
  self[v::escort_progress_thingy] = big ? 178 : 134;
  self[v::draw_color] = BoxTint();
  DrawSpriteExtDirect(self[v::escort_backplate], 0, PanelX(), global[v::window_height] * 0.12, 1, 1, 0,
                      self[v::draw_color], 1);
}

// On the overlay surface, inside the alive branch while the display shows.
inline void OverlayMissionPanels(Instance& self) {
  if (!global[v::hide_old_mission_ui]) {
    if (HackMission()) {
      EaseHackProgress(self);
      DrawSpriteDirect(global[v::gui_720p] ? 501 : 502, 0, PanelX(), 40 * self[v::fac_h]);
    }
    if (instance_exists(ob_enemy_stealth_mortar)) DrawSpriteDirect(self[v::stealth_backplate], 0, PanelX(), 55 * self[v::fac_h]);
    self[v::show_sa_gui] = 1;
    if (instance_exists(ob_roomcontrol_airshow) && ob_roomcontrol_airshow[v::mission_done]) self[v::show_sa_gui] = 0;
    if (global[v::objective] == "scoreattack" && self[v::show_sa_gui]) ScoreAttackBoxes(self);
    if (global[v::objective] == "escortship") EscortBackplate(self);
  }
  sc_draw_backplates();
  if (global[v::objective] == "rivalduel") {
    DrawSpriteDirect(self[v::spr_duel_backplate], 0, PanelX(),
                     self[v::fac_h] * self[v::duel_backplate_shift] * self[v::versus_h_f]);
  }
}

inline void DominationCountdown(Instance& self) {
  draw_set_colour(kPanelWhite);
  if (self[v::domi_defeat_timer] == 0) {
    self[v::domi_timer_ms] = clamp(self[v::domi_timer_ms] - 1.9, 0, 60);
    if (self[v::domi_timer_ms] <= 0) {
      self[v::domi_timer_ms] = 60;
      self[v::domi_timer_s] -= 1;
    }
  } else {
    self[v::domi_timer_ms] = 0;
    self[v::domi_timer_s] = 0;
  }
  // Steady for the first five seconds, blinking in the last five.
  if (self[v::domi_timer_s] > 5) self[v::domi_flick] = 0;
  DrawSpriteExtDirect(self[v::domi_warning], self[v::domi_flick], self[v::domi_hud_x], self[v::domi_hud_y], 1, 1, 0,
                      kPanelWhite, 1);
  if (self[v::domi_timer_s] <= 0 && self[v::domi_defeat_timer] < 120) self[v::domi_defeat_timer] += 1;
  if (self[v::domi_defeat_timer] >= 120) {
    global[v::domi_lost] = 1;
    global[v::objective_failed] = 1;
  }
}

inline void DominationPanel(Instance& self) {
  const bool big = bool(global[v::gui_720p]);
  self[v::domi_backplate] = big ? 859 : 858;
  self[v::domi_enemycount] = big ? 861 : 860;
  self[v::domi_warning] = big ? 863 : 862;
  self[v::domi_hud_x] = PanelX();
  self[v::domi_hud_y] = self[v::fac_h] * 34;
  if (global[v::objective] != "domination") return;
  self[v::domi_flick_timer] += 1;
  self[v::domi_enemy] = instance_number(ob_enemy_papa);
  if (self[v::domi_defeat_timer] > 0) self[v::domi_enemy] = 99;
  if (self[v::domi_flick_timer] > 3) {
    self[v::domi_flick_timer] = 0;
    if (self[v::domi_flick] == 1) {
      self[v::domi_flick] = 0;
    } else if (self[v::domi_flick] == 0) {
      self[v::domi_flick] = 1;
    }
  }
  if (ob_player[v::started] != 1 || self[v::domi_glitch_outro] != 0) return;
  if (self[v::domi_glitch] < 4.5) {
    self[v::domi_glitch] += 0.6;
    return;
  }
  self[v::enemycount] = clamp(instance_number(ob_enemy_papa), 0, 9);
  DrawSpriteExtDirect(self[v::domi_backplate], 0, self[v::domi_hud_x], self[v::domi_hud_y], 1, 1, 0, kPanelWhite, 0.8);
  DrawSpriteExtDirect(self[v::domi_enemycount], self[v::enemycount], self[v::domi_hud_x], self[v::domi_hud_y], 1, 1, 0,
                      kPanelWhite, 1);
  if (self[v::domi_enemy] > 9 && self[v::domi_timer_s] > 0) {
    DominationCountdown(self);
  } else {
    self[v::domi_timer_ms] = 60;
    self[v::domi_timer_s] = 10;
  }
}

inline void HackGauge(Instance& self) {
  EaseHackProgress(self);
  if (global[v::won] || ob_player[v::dead] != 0) return;
  const bool big = bool(global[v::gui_720p]);
  const Value x = PanelX(), y = 40 * self[v::fac_h];
  DrawSpriteDirect(big ? 503 : 504, 0, x, y);
  if (global[v::hackspot_distance] >= 0) DrawSpriteDirect(big ? 505 : 506, global[v::hackspot_distance], x, y);
  if (self[v::hack_progressbar] > 0.001) {
    const double left = big ? 157 : 127, length = big ? 316 : 256, top = big ? 6 : 4, bottom = big ? 19 : 16;
    draw_rectangle(x - left, y + top, x - left + length * self[v::hack_progressbar], y + bottom, false);
  }
}

// The escorted ship's health in per cent; without the ship (or with no
// starting health) the gauge shows 0 % rather than dividing by zero.
inline Value EscortHealthText() {
  const Value start = ob_escortship[v::hp_start];
  const Value fraction = instance_exists(ob_escortship) && start > 0 ? clamp(ob_escortship[v::hp] / start, 0, 1) : Value(0);
  return string(round(fraction * 100)) + "%";
}

inline void EscortGauge(Instance& self) {
  self[v::draw_color] = ob_gameplay_gui[v::redbar] == 0 ? kPanelWhite : 0;
  const Value x = PanelX(), y = global[v::window_height] * 0.12;
  DrawSpriteExtDirect(self[v::escort_ui], 0, x, y, 1, 1, 0, self[v::draw_color], 1);
  self[v::escort_mission_progression] = lerp(x - self[v::escort_progress_thingy], x + self[v::escort_progress_thingy],
                                             global[v::objective_progress]);
  DrawSpriteExtDirect(self[v::escort_marker], 0, self[v::escort_mission_progression], y, 1, 1, 0, self[v::draw_color],
                      1);
  draw_set_halign(1);
  draw_set_valign(2);
  self[v::escort_text_shift] = global[v::gui_720p] ? 5 : 0;
  self[v::escort_hp_text] = EscortHealthText();
  draw_set_font_highres(global[v::cfont_default]);
  draw_text(round(self[v::escort_mission_progression]), y + self[v::escort_text_shift], self[v::escort_hp_text]);
  draw_set_font_highres(global[v::font_text]);
  draw_set_halign(0);
  draw_set_valign(0);
}

inline void StealthGauge(Instance& self) {
  self[v::stealth_gauge_frame] = global[v::stealth_gauge] / 100 * (sprite_get_number(self[v::stealth_gauge]) - 1);
  if (global[v::stealth_gauge] < 100) {
    self[v::stealth_eye_frame] = 0;
  } else {
    self[v::stealth_eye_frame] += 0.3;
  }
  const Value x = PanelX(), y = 55 * self[v::fac_h];
  DrawSpriteDirect(self[v::stealth_gauge], self[v::stealth_gauge_frame], x, y);
  DrawSpriteDirect(self[v::stealth_eye], self[v::stealth_eye_frame], x, y);
}

// On the main surface, while the display shows and the old mission panels
// are not hidden.
inline void MainMissionPanels(Instance& self) {
  if (global[v::hide_old_mission_ui]) return;
  DominationPanel(self);
  draw_set_alpha(1);
  draw_set_colour(kPanelWhite);
  if (HackMission()) HackGauge(self);
  if (global[v::objective] == "escortship") EscortGauge(self);
  if (instance_exists(ob_enemy_stealth_mortar)) StealthGauge(self);
}

}  // namespace game::hud

// The first section of the controller's GUI drawing, paused or not: the
// gamepad rumble patterns advanced one frame, the player's use of five
// controls counted into the mission and lifetime statistics, and the
// loading indicator of the start-up room.
#pragma once

#include "game/objects/ob_system/PauseLayout.h"

namespace game::pause_pages {

inline constexpr double kRumbleIdle = 99999;
inline constexpr int kLoadingSprite = 1279, kStartUpRoom = 0;

inline void RumbleTimers(Instance& self) {
  const struct {
    const char* pattern;
    Slot timer;
  } patterns[] = {{"menu_move", v::rumbleMoveT},
                  {"menu_press", v::rumblePressT},
                  {"heartbeat", v::rumbleHeartbeatT},
                  {"unlock", v::rumbleUnlockT},
                  {"tick", v::rumbleTickT}};
  // With rumble off, or playing on the keyboard, a request is dropped
  // rather than kept for later.
  const bool allowed = global[v::sys_pad_vibration] > 0 && global[v::controller] == "gamepad";
  for (const auto& p : patterns) {
    if (!allowed) {
      global[p.timer] = kRumbleIdle;
      continue;
    }
    self[v::_l] = 1;
    self[v::_r] = 1;
    self[v::_spd] = 1;
    global[p.timer] = switch_rumble_custom(p.pattern, global[p.timer], self[v::_l], self[v::_r], self[v::_spd]);
  }
}

// The jet's flags tell what it did this frame; the afterburner counts seconds.
inline void ControlStatistics(Instance& self) {
  if (!instance_exists(ob_player)) return;
  const struct {
    Slot flag, mission, total;
    bool seconds;
  } controls[] = {{v::tip_roll, v::stat_rolls, v::total_stat_rolls, false},
                  {v::tip_weapon, v::stat_weapon, v::total_stat_weapon, false},
                  {v::tip_weapon_charged, v::stat_weapon_charged, v::total_stat_weapon_charged, false},
                  {v::tip_afterburn, v::stat_afterburn_seconds, v::total_stat_afterburn_seconds, true},
                  {v::tip_shoot, v::stat_shots, v::total_stat_shots, false}};
  for (const auto& c : controls) {
    if (!ob_player[c.flag]) continue;
    const Value amount = c.seconds ? Value(1 / self[v::room_speed]) : Value(1);
    global[c.mission] += amount;
    global[c.total] += amount;
  }
}

inline void LoadingIndicator(Instance& self) {
  if (self[v::room] != kStartUpRoom) return;
  const Value w = global[v::window_width], h = global[v::window_height];
  // A reduced data file (a test's) may lack the sprite; the text still shows.
  if (sprite_exists(kLoadingSprite)) {
    DrawSpriteDirect(kLoadingSprite, floor(self[v::current_time] / 100), w - 60, h - 40);
  }
  draw_set_font_highres(global[v::font_text]);
  draw_set_colour(c_white);
  draw_set_valign(fa_middle);
  draw_set_halign(fa_right);
  draw_text_highres(w - 100, h - 40, LangText(v::pause_loading));
  draw_set_valign(fa_top);
  draw_set_halign(fa_left);
}

inline void FrameStart(Instance& self) {
  self[v::fac_h] = global[v::window_height] / 540;
  RumbleTimers(self);
  ControlStatistics(self);
  LoadingIndicator(self);
}

}  // namespace game::pause_pages

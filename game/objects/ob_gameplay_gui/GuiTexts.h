// The texts of the GUI layer: the score-attack readout in its boxes, the
// boss's name over its bar, and before the start the mission's name and
// goal typed out at the bottom left.
#pragma once

#include "game/lang/Game.h"
#include "game/objects/ob_gameplay_gui/BossBar.h"

namespace game::hud {

inline void ScoreAttackReadout(Instance& self) {
  self[v::draw_color] = ob_gameplay_gui[v::redbar] == 0 ? 16777215 : 0;
  draw_set_halign(2);
  draw_set_font_highres(global[v::font_header]);
  draw_set_colour(self[v::draw_color]);
  draw_text_highres(self[v::score_timer_x], self[v::score_timer_y] - 2, self[v::score_string_time]);
  draw_set_halign(0);
  draw_text_highres(self[v::score_currentscore_x], self[v::score_currentscore_y] - 2, self[v::score_string_currentscore]);
  draw_text_highres(self[v::score_target_x], self[v::score_target_y] - 2, self[v::score_string_target]);
  draw_set_font_highres(global[v::font_text]);
  draw_set_colour(16777215);
  draw_set_valign(2);
  draw_set_colour(self[v::draw_color]);
  const Value margin = self[v::score_safezone];
  draw_text_highres(self[v::score_currentscore_x] - margin, self[v::score_currentscore_y] - 2, lang[v::text_score]);
  draw_text_highres(self[v::score_target_x] - margin, self[v::score_target_y] - 2, lang[v::text_target]);
  draw_set_halign(2);
  draw_text_highres(self[v::score_timer_x], self[v::score_timer_y] - 2, lang[v::text_time]);
  draw_set_halign(0);
  draw_set_valign(0);
  draw_set_colour(16777215);
}

inline void BossName(Instance& self) {
  BossBarPermission(self);
  if (!instance_exists(ob_boss_parent) || !self[v::draw_boss_hp]) return;
  self[v::boss_glitch_index] = clamp(self[v::boss_glitch_index], 0, 3.99);
  self[v::dx] = self[v::view_c_x] - 229;
  // The name shows with the full bar, and only for a boss that is still there.
  const Value boss = global[v::boss_id];
  if (self[v::boss_glitch_index] < 3.98 || !instance_exists(boss)) return;
  draw_set_alpha(1);
  const bool blackAndWhite = instance_exists(ob_screencontrol) && ob_screencontrol[v::use_bnw_shader];
  draw_set_colour(blackAndWhite ? 0 : 16777215);
  draw_set_halign(0);
  draw_set_valign(2);
  draw_set_font_highres(global[v::font_text]);
  if (Of(boss)[v::object_index] == kTwinJets) {
    draw_text_highres(self[v::dx] - 4, 44, string_hash_to_newline(Of(boss)[v::name]));
    draw_text_highres(self[v::dx] - 4 + 240, 44, string_hash_to_newline(Of(boss)[v::name2]));
  } else {
    draw_text_highres(self[v::dx] + 8, 44, string_hash_to_newline(Of(boss)[v::name]));
  }
  draw_set_colour(16777215);
  draw_set_valign(0);
}

// A mission's name or goal from the language tables; empty while the tables
// do not hold that text yet.
inline Value MissionText(Slot table, const Value& mission) {
  Value texts = lang[table];
  if (!is_array(texts) || mission < 0 || mission >= array_length_1d(texts)) return Value("");
  return texts[mission];
}
inline Value ArcadeText(Slot text) {
  const Value found = lang[text];
  return is_string(found) ? found : Value("");
}

// Typed out once per display, one more letter every second frame.
inline void MissionTitle(Instance& self) {
  if (self[v::obj_text_step] < 500) self[v::obj_text_step] += 0.5;
  self[v::text_scale] = global[v::gui_720p] ? 1 : 1.5;
  const Value letters = clamp(self[v::obj_text_step], 0, 500);
  if (global[v::current_mode_played] != 2) {
    const Value mission = global[v::current_mission_played];
    self[v::obj_missionname] = string_copy(MissionText(v::mission_name, mission), 0, letters);
    self[v::obj_objective] = string_copy(MissionText(v::mission_goal, mission), 0, letters);
  } else {
    self[v::obj_missionname] = string_copy(ArcadeText(v::arcade_mode), 0, letters);
    self[v::obj_objective] = string_copy(ArcadeText(v::arcade_mode_goal), 0, letters);
  }
  const Value lift = self[v::cinematic_border_ymod] * self[v::fac_h] + 2;
  draw_text_highres_transformed(global[v::window_width] * 0.02, global[v::window_height] * 0.87 - lift,
                                self[v::obj_missionname], self[v::text_scale], self[v::text_scale], 0);
  draw_text_highres_transformed(global[v::window_width] * 0.02, global[v::window_height] * 0.92 - lift,
                                self[v::obj_objective], self[v::text_scale], self[v::text_scale], 0);
}

}  // namespace game::hud

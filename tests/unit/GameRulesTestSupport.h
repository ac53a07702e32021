// Shared by the game rules' tests: values read back as text and numbers,
// and the fishing mini-game's state as the overworld interface creates it.
#pragma once

#include <string>

#include "game/lang/Game.h"

namespace game_rules_test {

inline std::string Text(const game::Value& value) {
  char* text = ValueToAllocatedText(value.Raw());
  std::string copy = text != nullptr ? text : "";
  MEM_FREE(text);
  return copy;
}
inline double Real(const game::Value& value) { return value.Real(); }

// What the game controller's start-up gives the shared rules: immediate,
// unscaled damage, the score state of a mission's start, every store client
// and the offline pool off.
inline void StartGameRules() {
  using namespace game;
  global[v::ac_damage_factor] = 1;
  global[v::ac_delay_damage] = 0;
  for (Slot total : {v::score_hit, v::score_base, v::score_weapon, v::score_combo, v::score_counterattack,
                     v::score_accuracy, v::s_stat_kills, v::unguided_hits, v::score_roll_mult,
                     v::current_mode_played, v::score_type, v::steam_achievements, v::gog_achievements,
                     v::local_achievements}) {
    global[total] = 0;
  }
  global[v::score_mult] = 1;
  global[v::score_max_mult] = 5;
  global[v::score_bulletbonus] = 1;
  global[v::time_penalty_softlock] = 1;
  global[v::ac_score_multiplier] = 1;
  global[v::arcade_score_mult] = 1;
  global[v::objective] = "destroy";
  global[v::score_popups_enabled] = 1;
}

// The interface's starting values, at a treasure spot with the input held;
// `ringScale` is the scale the ring grows to (0 keeps it undrawn).
inline void StartFishing(const game::Instance& self, double ringScale) {
  using namespace game;
  const struct {
    Slot field;
    Value start;
  } starts[] = {{v::fsg_bar_active, 1},   {v::fsg_input, 1},          {v::fsg_bar_progress, 0},
                {v::fsg_bar_points, 36},  {v::fsg_bar_scale, 0},      {v::fsg_bar_scale_default, ringScale},
                {v::fsg_bar_alpha, 1},    {v::fsg_bar_rotation, 0},   {v::fsg_lock, 0},
                {v::fsg_stage, 0},        {v::fsg_drop, 0},           {v::fsg_drop_name, ""},
                {v::fsg_light_scale, 0},  {v::fsg_light_alpha, 1},    {v::fsg_backplate_scale, 0},
                {v::fsg_backplate_scale_default, 50}, {v::fsg_backplate_flash, 1}, {v::fsg_backplate_dir, 45},
                {v::fsg_plate_shift, 0},  {v::fsg_textplate_width, 0}, {v::text_ic_shift, 0},
                {v::black_col, 20 + 22 * 256 + 26 * 65536}};
  for (const auto& s : starts) self[s.field] = s.start;
}

}  // namespace game_rules_test

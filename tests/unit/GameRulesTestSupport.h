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

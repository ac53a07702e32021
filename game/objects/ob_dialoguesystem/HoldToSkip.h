// What the radio window and the conversation share at their end: the
// hold-to-skip control and the save slot's story marks.
#pragma once

#include "game/lang/Game.h"
#include "game/scripts/DialogueCalls.h"

namespace game::dialogue {

// gamepad_any: whether any button of the active pad is held this frame.
inline bool SkipInputHeld(Instance& self) {
  self[v::gamepad_any] = 0;
  for (int button = gp_face1; button <= gp_axisrh; ++button) {
    if (gamepad_button_check(global[v::gamepadID], button)) self[v::gamepad_any] = 1;
  }
  return bool(self[v::gamepad_any]) || bool(keyboard_check(vk_anykey));
}

// One step of the hold: a held input fills skip_t by 0.01 up to 1, a release
// (or a lock) drains it back to skip_threshold; a full circle ends the
// dialogue once. The circle shows while skip_t is above 0.
inline void StepHoldToSkip(Instance& self, bool locked) {
  if (self[v::skip_t] < 1) {
    const bool held = SkipInputHeld(self);
    if (held && !locked) {
      self[v::skip_t] = min(self[v::skip_t] + 0.01, 1);
    } else {
      self[v::skip_t] = max(self[v::skip_t] - 0.01, self[v::skip_threshold]);
    }
  } else if (self[v::blink_t] == 1) {
    self[v::blink_t] = 0;
    self[v::dialogue_ended] = 1;
  }
  if (self[v::skip_t] <= 0) {
    self[v::skip_t_lerp] = max(self[v::skip_t_lerp] - 0.2, 0);
  } else {
    self[v::skip_t_lerp] = min(self[v::skip_t_lerp] + 0.2, 1);
  }
}

// Writes every conversation's seen marks of both modes into section "Story"
// of the selected slot; `beforeClose` adds to the open file.
template <typename BeforeClose>
void WriteStoryMarks(BeforeClose beforeClose) {
  const bool console = global[v::sys_os] == os_console;
  if (console) switch_save_data_mount(global[v::switch_account_id]);
  ini_open_custom(global[v::saveslot_selected]);
  for (Value n = 0; n < global[v::dialogue_amount]; n += 1) {
    ini_write_real("Story", "cs_seen_" + string(n) + "_0", global[v::story_dialogue][n][0]);
    ini_write_real("Story", "cs_seen_" + string(n) + "_1", global[v::story_dialogue][n][1]);
  }
  beforeClose();
  ini_close();
  if (console) {
    switch_save_data_commit();
    switch_save_data_unmount();
  }
}

}  // namespace game::dialogue

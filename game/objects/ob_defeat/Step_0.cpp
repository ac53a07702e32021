// ob_defeat, Step: starts the sequence once trigger is set and no radio
// dialogue plays, runs the intro and idle phases, lets a key skip to the
// idle picture, and types the reason one character every 6 steps.
#include "game/objects/ob_defeat/PlayerState.h"

namespace {

using namespace game;
using game::effects::PlayerState;

// Any key, or one of the six face and menu buttons of the pad in use.
bool SkipPressed() {
  bool pressed = false;
  if (keyboard_check_pressed(vk_anykey)) pressed = true;
  for (int button : {gp_face1, gp_face2, gp_face3, gp_face4, gp_start, gp_select}) {
    if (gamepad_button_check_pressed(global[v::gamepadID], button)) {
      global[v::rumblePressT] = 0;
      return true;
    }
  }
  return pressed;
}

// The intro plays frames 0 to 13 at 0.2 and the rest at 0.3 and ends past
// frame 35, or at the last frame of a sprite with fewer frames: the
// instance's own sprite would wrap image_index round before 35 for ever.
void RunIntro(Instance& self) {
  self[v::spr] = self[v::sprite];
  const Value frames = self[v::image_number] > 0 ? Value(self[v::image_number]) : sprite_get_number(self[v::spr]);
  const Value lastFrame = frames - 1;
  if (self[v::image_index] < 14) self[v::image_speed] = 0.2;
  if (self[v::image_index] > 13 && self[v::image_index] < 35) self[v::image_speed] = 0.3;
  const bool atLastFrame = lastFrame >= 0 && lastFrame < 35 && self[v::image_index] >= lastFrame;
  if (self[v::image_index] > 35 || atLastFrame) {
    self[v::image_speed] = 0;
    self[v::i] = 2;
  }
}

void RunIdle(Instance& self) {
  if (self[v::ii] == 0) {
    self[v::alarm][1] = 1;
    self[v::ii] = 1;
  }
  if (self[v::spw_mod] > 0) self[v::spw_mod] -= 0.1;
  self[v::spr] = self[v::sprite_idle];
  self[v::image_speed] = 0;
  if (ob_screencontrol[v::intensity_mod] > 0) {
    ob_screencontrol[v::intensity_mod] -= 0.005;
  } else {
    self[v::intensity_end] = 1;
  }
}

void TypeMessage(Instance& self) {
  self[v::text_tick] += 1;
  self[v::message_length] = string_length(self[v::message]);
  if (self[v::text_tick] > 5) {
    self[v::text_tick] = 0;
    if (self[v::defeat_num] < self[v::message_length]) {
      self[v::defeat_num] += 1;
      audio_play_sound(34, 1, false);
      audio_sound_gain(34, 0.3 * global[v::sys_sfx_volume], 0);
      audio_sound_pitch(34, random_range(0.9, 1));
    }
  }
  self[v::message_draw] = string_copy(self[v::message], 0, self[v::defeat_num]);
}

}  // namespace

GAME_EVENT(ob_defeat, Step, 0) {
  const bool gui720 = bool(global[v::gui_720p]);
  self[v::sprite] = gui720 ? 422 : 421;
  self[v::sprite_idle] = gui720 ? 424 : 423;
  self[v::txtoff] = gui720 ? 280 : 200;
  line(3); if (PlayerState(v::dead) && global[v::current_mode_played] == 2) {
    line(4); self[v::arcade_t] += 1;
    line(5); if (self[v::arcade_t] > 160) self[v::spr_off] = lerp(self[v::spr_off], -self[v::txtoff], 0.05);
    line(6); if (self[v::arcade_t] > 160) self[v::bg_alpha] = min(self[v::bg_alpha] + 0.025, 1);
  }
  const bool dialogue = instance_exists(ob_inmission_dialogue);
  line(8); if (self[v::trigger] == 1 && self[v::a] == 0 && !dialogue) {
    line(9); self[v::alarm][0] = 120;
    line(10); self[v::alarm][3] = 60;
    line(11); self[v::a] = 1;
    line(12); global[v::defeat_current_button] = 0;
  }
  line(14); if (self[v::bnw_change] > 0 && irandom_range(0, 2) == 0 &&
                instance_number(ob_defeat_artifacts) < floor(self[v::spw_mod])) {
    instance_create(self[v::x], self[v::y], ob_defeat_artifacts);
  }
  line(16); if (self[v::i] == 1) RunIntro(self);
  line(24); if (self[v::i] == 2) RunIdle(self);
  line(34); if (self[v::trigger] == 1 && !dialogue) {
    line(35); if (self[v::skip_timer] > 0) self[v::skip_timer] -= 1;
    line(36); if (self[v::skip_timer] <= 0 && SkipPressed()) self[v::engage_skip] = 1;
    // The skip is applied once: left set, it would re-arm the start alarms
    // and reset the phase on every later step. The start alarms are called
    // off, as the skip has done their work (Alarm 0 firing later would
    // restart the intro over the idle picture).
    line(40); if (self[v::engage_skip] && global[v::current_mode_played] != 2) {
      self[v::engage_skip] = 0;
      self[v::ii] = 2;
      self[v::bnw_change] = 1;
      self[v::a] = 1;
      self[v::i] = 2;
      self[v::alarm][0] = -1;
      self[v::alarm][3] = -1;
      self[v::spr] = self[v::sprite_idle];
    }
  }
  line(50); if (self[v::spr] == self[v::sprite_idle]) self[v::type_defeat] = 1;
  line(51); if (self[v::type_defeat]) TypeMessage(self);
}

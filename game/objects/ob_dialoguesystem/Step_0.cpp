// ob_dialoguesystem, Step: reveals the current line letter by letter with
// voice blips, takes the press that shows the rest or moves on, moves on by
// itself under autoplay, and animates the portraits.
#include "game/lang/Game.h"
#include "game/scripts/DialogueCalls.h"

namespace {

using namespace game;

bool AdvancePressed() {
  if (keyboard_check_pressed(dialogue::vk_anykey)) return true;
  for (int button : {gp_face1, gp_face2, gp_face3, gp_face4, gp_start, gp_select}) {
    if (gamepad_button_check_pressed(global[v::gamepadID], button)) return true;
  }
  return false;
}

// Shift, Tab and F12 belong to other controls: a frame that presses one of
// them is no press for the dialogue.
bool ReservedKeyPressed() {
  return bool(keyboard_check_pressed(dialogue::vk_f12)) || bool(keyboard_check_pressed(dialogue::vk_tab)) ||
         bool(keyboard_check_pressed(vk_shift));
}

void PlayVoiceBlip(Instance& self, const Value& p) {
  const Value voice = self[v::speaker_voice][p];
  audio_play_sound(voice, 1, false);
  audio_sound_gain(voice, 1 * global[v::sys_sfx_volume], 0);
  audio_sound_pitch(voice, random_range(0.98, 1.02) * self[v::speaker_pitch][p]);
}

}  // namespace

GAME_EVENT(ob_dialoguesystem, Step, 0) {
  // Nothing is on show before the first line is prepared.
  if (global[v::dial_current_pointer] < 0) return;
  line(1); for (self[v::a] = 0; self[v::a] < self[v::tag_textspeed_count]; self[v::a] += 1) {
    if (self[v::taglist_speed][self[v::a]][0] == round(global[v::dial_current_symbol])) {
      self[v::textspeed_tag_mod] = self[v::taglist_speed][self[v::a]][1];
    }
  }
  line(5); if (self[v::intro_wait] > 0) self[v::intro_wait] -= 1;
  line(6); if (global[v::dial_current_symbol] < self[v::text_len] && !self[v::text_stall_master] &&
               self[v::intro_wait] <= 0) {
    line(7); global[v::dial_current_symbol] +=
        self[v::text_speed] * self[v::textspeed_tag_mod] * (1 + global[v::sys_text_speed]);
    line(8); self[v::dial_so_timer] -= 1;
    line(9); if (self[v::dial_so_timer] <= 0 && global[v::dial_current_symbol] > 0) {
      line(10); self[v::dial_so_timer] = self[v::dial_so_timer_default];
      const Value letter = string_char_at(self[v::dis_text], global[v::dial_current_symbol]);
      line(11); if (letter != " " && letter != "." && letter != ",") {
        PlayVoiceBlip(self, global[v::dial_current_pointer]);
      }
    }
  }
  line(17); self[v::skip_delay] -= 1;
  line(18); self[v::skip_line_delay] -= 1;
  line(19); if (self[v::skiptype] == 0 && self[v::skip_delay] < 0 && self[v::intro_wait] < 20 &&
                !self[v::debug_control_camera] && self[v::autoplay] == 0 && self[v::skip_active] == 1) {
    line(20); if (AdvancePressed() && !self[v::dialogue_ended] && !ReservedKeyPressed()) {
      line(21); global[v::rumblePressT] = 0;
      line(22); if (global[v::dial_current_symbol] >= self[v::text_len] && self[v::skip_line_delay] < 0) {
        line(23); self[v::skip_delay] = self[v::skip_delay_max];
        line(24); self[v::skip_line_delay] = self[v::skip_line_delay_max];
        line(25); event_user(0);
      } else {
        line(27); global[v::dial_current_symbol] = self[v::text_len];
      }
    }
  }
  line(31); if (self[v::autoplay] == 1) {
    line(32); if (global[v::dial_current_symbol] >= self[v::text_len]) self[v::autoplay_timer] += 1;
    line(33); if (self[v::autoplay_timer] > 120) {
      line(34); self[v::autoplay_timer] = 0;
      line(35); event_user(0);
    }
  }
  line(38); self[v::text_draw] = string_copy(self[v::dis_text], 1, round(global[v::dial_current_symbol]));
  const Value p = global[v::dial_current_pointer];
  line(39); for (int side = 0; side < 2; ++side) {
    const bool speaking = self[v::active_speaker][p] == side;
    if (bool(self[v::active_speaker][p] == 0) || bool(self[v::active_speaker][p] == 1)) {
      self[v::speaker_shift][side] = speaking ? lerp(self[v::speaker_shift][side], self[v::speaker_shift_target], 0.2)
                                              : lerp(self[v::speaker_shift][side], 0, 0.1);
    }
  }
  line(47); for (self[v::i] = 0; self[v::i] < 2; self[v::i] += 1) {
    const Value side = self[v::i];
    line(48); if (self[v::blink_frame][side] < sprite_get_number(self[v::speaker_blink][p][side]) - 1) {
      self[v::blink_frame][side] += 0.5;
    }
    line(49); self[v::blink_timer][side] -= 1;
    line(50); if (self[v::blink_timer][side] < 0) {
      line(51); self[v::blink_frame][side] = 0;
      line(52); self[v::blink_timer][side] = irandom_range(20, 180);
    }
  }
  line(55); if (global[v::dial_current_symbol] > 0 && global[v::dial_current_symbol] < self[v::text_len]) {
    line(56); self[v::mouth_timer] -= 1;
    line(57); if (self[v::mouth_timer] < 0) {
      line(58); self[v::mouth_timer] = irandom_range(4, 8);
      line(59); if (self[v::mouth_frame] == 0) {
        line(60); self[v::mouth_max_frame] = sprite_get_number(self[v::speaker_mouth][p][self[v::active_speaker][p]]) - 1;
        line(61); self[v::mouth_frame] = irandom_range(1, self[v::mouth_max_frame]);
      } else {
        line(63); self[v::mouth_frame] = 0;
      }
    }
  } else {
    line(66); self[v::mouth_frame] = 0;
  }
}

// ob_dialoguesystem, User event 0: moves to the next line and prepares it
// (tags out, line breaks in, measured), or ends the dialogue when there is
// none. The last line stays on show after the end.
#include "game/lang/Game.h"

GAME_EVENT(ob_dialoguesystem, Other, 10) {
  Value next = global[v::dial_current_pointer] + 1;
  // A row without a text cell (the empty row after a closing line feed)
  // holds the number 0: the dialogue stops before it.
  line(2); if (next <= array_length_1d(self[v::text_array]) - 1 && self[v::text_array][next] == "0") {
    line(3); self[v::dialogue_ended] = 1;
    line(4); show_debug_message("Zero bug, dialogue aborted");
  }
  line(6); bool prepared = false;
  if (next < self[v::dial_len] && !self[v::dialogue_ended]) {
    prepared = true;
    line(7); global[v::dial_current_pointer] += 1;
    line(8); global[v::dial_current_symbol] = 0;
    line(9); self[v::textspeed_tag_mod] = 1;
    const Value p = global[v::dial_current_pointer];
    // That conversation turns the room's lights on at its twelfth line.
    line(10); if (global[v::dialogue_sheet] == "Dialogue/equal_force_post_mission.csv" && p == 12) {
      line(11); self[v::do_flash] = 1;
      line(12); self[v::aegis_lights] = 1;
      line(13); self[v::dark_mode] = 0;
    }
    line(15); if (p > 0 && self[v::dial_character_name][p - 1] != self[v::dial_character_name][p]) self[v::popup_frame] = 0;
    line(16); draw_set_font_highres(global[v::font_text]);
    line(17); self[v::tag_count] = 0;
    line(18); self[v::tag_textspeed_count] = 0;
    line(19); self[v::dis_text] = sc_text_readtags(self[v::text_array][p]);
    line(20); self[v::dis_text] =
        sc_process_wrap_text_markdown(self[v::dis_text], self[v::res_x], self[v::box_start][0], self[v::box_end][0]);
    line(21); self[v::text_len] = string_length(self[v::dis_text]);
    line(22); self[v::mouth_frame] = 0;
  } else {
    line(24); self[v::dialogue_ended] = 1;
  }
  // The change of speaker is cued once, when the new speaker's line comes
  // up; a call that finds no further line repeats nothing.
  const Value p = global[v::dial_current_pointer];
  line(26); if (prepared && p > 0 && self[v::dial_character_name][p - 1] != self[v::dial_character_name][p]) {
    line(27); audio_play_sound(163, 0, false);
    line(28); audio_sound_gain(163, global[v::sys_sfx_volume], 0);
    line(29); audio_sound_pitch(163, 1.5);
  }
}

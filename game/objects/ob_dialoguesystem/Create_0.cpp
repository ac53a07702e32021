// ob_dialoguesystem, Create: reads the sheet and sets the player up on no
// line yet; the object built on it prepares line 0 with user event 0.
#include "game/lang/Game.h"

GAME_EVENT(ob_dialoguesystem, Create, 0) {
  self[v::skiptype] = 0;
  line(2); self[v::skip_delay_max] = 10;
  line(3); self[v::skip_delay] = self[v::skip_delay_max];
  line(4); self[v::skip_line_delay_max] = 30;
  line(5); self[v::skip_line_delay] = self[v::skip_line_delay_max];
  line(6); self[v::dialogue_ended] = 0;
  line(7); self[v::end_line] = 999999;
  line(8); global[v::dial_current_pointer] = -1;
  line(9); global[v::dial_current_symbol] = 0;
  line(10); draw_set_font_highres(global[v::font_text]);
  line(11); sc_dial_read_csv();
  line(12); self[v::skip_active] = 1;
  line(13); self[v::res_x] = global[v::window_width];
  line(14); self[v::res_y] = global[v::window_height];
  line(15); self[v::box_start][0] = 0.1;
  self[v::box_start][1] = 0.8;
  line(16); self[v::box_end][0] = 0.9;
  self[v::box_end][1] = 0.9;
  line(17); self[v::text_draw] = "";
  line(18); self[v::text_speed] = 0.5;
  line(19); self[v::text_stall_master] = 0;
  line(20); self[v::autoplay] = 0;
  line(21); self[v::autoplay_timer] = 0;
  line(22); self[v::dial_len] = array_length_1d(self[v::text_array]);
  line(23); self[v::speaker_shift_target] = 30;
  line(24); self[v::speaker_shift][0] = 0;
  self[v::speaker_shift][1] = 0;
  line(25); self[v::popup_frame] = 0;
  line(26); self[v::c_00] = make_colour_rgb(0, 255, 0);
  line(27); self[v::c_01] = make_colour_rgb(255, 0, 0);
  line(28); self[v::c_02] = make_colour_rgb(233, 52, 92);
  line(29); self[v::blink_timer][0] = irandom_range(20, 160);
  line(30); self[v::blink_timer][1] = irandom_range(20, 160);
  line(31); for (int side = 0; side < 2; ++side) {
    self[v::blink_frame][side] = sprite_get_number(self[v::speaker_blink][0][side]) - 1;
  }
  line(33); self[v::mouth_timer] = irandom_range(4, 8);
  line(34); self[v::mouth_frame] = 0;
  line(35); self[v::dial_so_timer_default] = 4;
  line(36); self[v::dial_so_timer] = self[v::dial_so_timer_default];
  line(37); self[v::text_shake] = 0;
  line(38); self[v::textshake] = 3;
  line(39); self[v::text_change_color] = 0;
  line(40); self[v::text_draw_color] = self[v::c_00];
  line(41); self[v::text_draw_color_default] = c_white;
  line(42); self[v::textspeed_tag_mod] = 1;
  line(43); self[v::do_flash] = 0;
  line(44); self[v::aegis_lights] = 0;
  line(45); self[v::dark_mode] = 0;
  line(46); self[v::flash_rate] = 0.02;
  line(47); self[v::intro_wait] = 30;
}

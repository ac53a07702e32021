// ob_defeat, Create: the defeat sequencer waits in the mission room until
// another object sets trigger (and maybe message).
#include "game/lang/Game.h"

GAME_EVENT(ob_defeat, Create, 0) {
  self[v::trigger] = 0;
  line(2); self[v::image_speed] = 0;
  line(3); self[v::image_index] = 0;
  line(4); self[v::sprite] = global[v::gui_720p] ? 422 : 421;
  line(5); self[v::sprite_idle] = global[v::gui_720p] ? 424 : 423;
  line(6); self[v::bg_alpha] = 0;
  line(7); self[v::bg_col] = make_colour_rgb(4, 18, 26);
  line(8); self[v::spr] = self[v::sprite];
  line(9); self[v::spr_off] = 0;
  line(10); self[v::i] = 0;
  line(11); self[v::ii] = 0;
  line(12); self[v::bnw_change] = 0;
  line(13); self[v::a] = 0;
  line(14); self[v::spw_mod] = 10;
  line(15); self[v::intensity_end] = 0;
  line(16); self[v::skip_timer] = 30;
  line(17); self[v::engage_skip] = 0;
  line(18); self[v::message] = lang[v::defeat_kia];
  line(19); self[v::msg_chosen] = 0;
  line(20); self[v::type_defeat] = 0;
  line(21); self[v::defeat_num] = 0;
  line(22); self[v::message_draw] = "message";
  line(23); self[v::text_tick] = 0;
  line(24); self[v::arcade_t] = 0;
}

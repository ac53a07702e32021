// ob_infinite_card, Create: an arcade upgrade card before the controller
// gives it its upgrade and place: the rarity colours, no shine, the arrival
// to come (mirrored at random), the appear sound two frames on.
#include "game/lang/Game.h"

GAME_EVENT(ob_infinite_card, Create, 0) {
  self[v::type] = 0;
  self[v::number] = 0;
  self[v::card_type_str] = "";
  for (Slot zero : {v::card_type_t, v::currently_selected, v::selected_alpha, v::vertical_shift, v::choose_shift,
                    v::outro_shift, v::rarity, v::color_rarity, v::appear_timer, v::draw_card_content}) {
    self[zero] = 0;
  }
  self[v::arrow_alpha] = 1;
  line(10); self[v::color_uncommon] = make_colour_rgb(116, 214, 245);
  self[v::color_rare] = make_colour_rgb(197, 105, 255);
  self[v::color_legendary] = make_colour_rgb(249, 217, 35);
  line(14); self[v::glare_sprite] = 1277;
  self[v::appear_alpha] = 1;
  self[v::color_layering] = 6;
  self[v::draw_intro_flip] = choose(-1, 1);
  line(19); self[v::c_color_cyan] = make_colour_rgb(1, 250, 254);
  self[v::c_color_red] = make_colour_rgb(220, 28, 19);
  line(21); self[v::alarm][0] = 2;
}

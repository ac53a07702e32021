// ob_vn_dialogue, Draw GUI: the conversation over the room: the dialogue box,
// the name plate that slides to whoever speaks, the typed text and continue
// arrow, both portraits (the silent one veiled), then the fades, the
// hold-to-skip circle and the flash.
#include "game/lang/Game.h"

namespace {

using namespace game;

constexpr int fa_left = 0, fa_center = 1, fa_top = 0;
constexpr int c_black = 0;
constexpr int kConfidentPilot = 1084;

void Layout(Instance& self) {
  const bool wide = bool(global[v::gui_720p]);
  self[v::_chinese_font_size] = global[v::sys_language] == 4 ? 0.666666666666667 : 1;
  draw_set_font_highres(global[v::font_header]);
  self[v::nplate_width] = string_width("NAME") * global[v::dial_txt_size] * self[v::_chinese_font_size];
  self[v::nplate_height] = string_height("ABCD") * global[v::dial_txt_size] * self[v::_chinese_font_size] +
                           (wide ? self[v::namep_size_720] : self[v::namep_size]);
  self[v::nplate_width] *= wide ? self[v::width_fac_720] : self[v::width_fac];
  self[v::name_y_off] = wide ? self[v::name_off_720] : self[v::name_off];
  self[v::box_start][1] = wide ? self[v::text_start_720] : self[v::text_start];
  self[v::ui_plate_y] = (wide ? self[v::plate_y_720] : self[v::plate_y]) * self[v::res_y];
  draw_set_font_highres(global[v::font_text]);
  self[v::np_y][0] = self[v::ui_plate_y];
  self[v::np_y][1] = self[v::ui_plate_y];
  self[v::np_y][2] = self[v::ui_plate_y] - self[v::nplate_height];
  self[v::np_y][3] = self[v::ui_plate_y] - self[v::nplate_height];
}

void DrawDebugCamera(Instance& self) {
  draw_set_font_highres(global[v::font_text]);
  draw_set_halign(fa_left);
  const std::pair<const char*, Slot> rows[] = {{"look_x: ", v::look_from_x},  {"look_y: ", v::look_from_y},
                                               {"look_z: ", v::look_from_z},  {"look_to_x: ", v::look_to_x},
                                               {"look_to_y: ", v::look_to_y}, {"look_to_z: ", v::look_to_z}};
  const int ys[] = {30, 50, 70, 120, 140, 160};
  for (int row = 0; row < 6; ++row) draw_text_highres(30, ys[row], rows[row].first + string(self[rows[row].second]));
}

void DrawBox(Instance& self) {
  self[v::overlay_col] = make_colour_rgb(60, 20, 100);
  self[v::overlay_alpha] = 0.25;
  const Value top = self[v::ui_plate_y], right = self[v::res_x], bottom = self[v::res_y];
  draw_primitive_begin(pr_trianglestrip);
  draw_vertex_colour(0, top, self[v::overlay_col], 0);
  draw_vertex_colour(right, top, self[v::overlay_col], 0);
  draw_vertex_colour(0, bottom, self[v::overlay_col], self[v::overlay_alpha]);
  draw_vertex_colour(right, bottom, self[v::overlay_col], self[v::overlay_alpha]);
  draw_primitive_end();
  draw_set_alpha(0.75);
  draw_set_colour(c_black);
  draw_rectangle(0, top, right, bottom, false);
  draw_set_colour(c_white);
  draw_set_alpha(1);
}

void DrawNamePlate(Instance& self, const Value& p) {
  draw_set_font_highres(global[v::font_header]);
  const bool left = self[v::active_speaker][p] == 0;
  // The captain's plate stands further towards the middle.
  self[v::char_plate_shift] = self[v::dial_character_name][p] == lang[v::char_name_captain] ? (left ? 60 : -60) : 0;
  const Value c = self[v::char_plate_shift], w = self[v::nplate_width], h = self[v::nplate_height];
  const Value s = left ? Value(self[v::speaker_x][0]) : Value(self[v::speaker_x][1]);
  const Value targets[4] = {left ? s + c : s - w + c, left ? s + w + c : s + c, left ? s + c : s - w + h + c,
                            left ? s + w + h + c : s + c};
  for (int corner = 0; corner < 4; ++corner) {
    self[v::np_x][corner] = lerp(self[v::np_x][corner], targets[corner], self[v::nameplate_shift_speed]);
  }
  draw_set_colour(self[v::color_yellow]);
  draw_primitive_begin(pr_trianglestrip);
  for (int corner = 0; corner < 4; ++corner) draw_vertex(self[v::np_x][corner], self[v::np_y][corner]);
  draw_primitive_end();
  draw_set_halign(fa_center);
  draw_set_colour(c_black);
  draw_text_highres_transformed((self[v::np_x][0] + self[v::np_x][3]) / 2 + self[v::name_x_off],
                                self[v::np_y][0] - h + self[v::name_y_off], self[v::dial_character_name][p],
                                self[v::_chinese_font_size], self[v::_chinese_font_size], 0);
  draw_set_colour(c_white);
  draw_set_halign(fa_left);
}

void DrawPortraits(Instance& self, const Value& p) {
  self[v::speaker_color] = self[v::dark_mode] == 1 ? c_black : c_white;
  self[v::sprite_size_mod] = round(self[v::sprite_size_mod]);
  for (self[v::i] = 0; self[v::i] < 2; self[v::i] += 1) {
    const Value side = self[v::i];
    self[v::flip] = side == 0 ? 1 : -1;
    const Value x = round(self[v::speaker_x][side] + self[v::speaker_shift][side] * self[v::flip]);
    const Value y = round(self[v::speaker_y][side]);
    const Value xscale = self[v::sprite_size_mod] * self[v::flip], yscale = self[v::sprite_size_mod];
    const Value colour = self[v::speaker_color];
    draw_sprite_ext(self[v::speaker_image][p][side], 0, x, y, xscale, yscale, 0, colour, 1);
    draw_sprite_ext(self[v::speaker_blink][p][side], self[v::blink_frame][side], x, y, xscale, yscale, 0, colour, 1);
    if (side == self[v::active_speaker][p]) {
      draw_sprite_ext(self[v::speaker_mouth][p][side], self[v::mouth_frame], x, y, xscale, yscale, 0, colour, 1);
    } else {
      draw_sprite_ext(self[v::speaker_image][p][side], 0, x, y, xscale, yscale, 0, c_black, 0.25);
    }
  }
}

void CoverScreen(const Value& alpha) {
  draw_set_alpha(min(alpha, 1));
  draw_set_colour(c_black);
  draw_rectangle(-10, -10, 9999, 9999, false);
  draw_set_colour(c_white);
  draw_set_alpha(1);
}

}  // namespace

GAME_EVENT(ob_vn_dialogue, Draw, 64) {
  const Value p = global[v::dial_current_pointer];
  draw_set_valign(fa_top);
  line(2); Layout(self);
  line(7); if (global[v::sys_debug] && self[v::debug_control_camera]) DrawDebugCamera(self);
  // A sheet without lines has no line, speaker or portrait to show.
  line(8); if (p >= 0) {
    self[v::name_x_off] = 0;
    for (self[v::i] = 0; self[v::i] < 2; self[v::i] += 1) {
      const Value side = self[v::i];
      if (self[v::active_speaker][p] == side && self[v::speaker_image][p][side] == kConfidentPilot) {
        if (global[v::gui_720p]) {
          self[v::nplate_width] *= 1.1;
          self[v::name_x_off] = 32;
        } else {
          self[v::name_x_off] = 16;
        }
      }
    }
  }
  line(9); DrawBox(self);
  line(11); if (p >= 0) DrawNamePlate(self, p);
  line(16); draw_set_font_highres(global[v::font_text]);
  sc_dial_draw_text();
  line(17); if (p >= 0 && global[v::dial_current_symbol] >= self[v::text_len]) {
    self[v::skip_frame] += 0.25;
    self[v::arr_size] = global[v::gui_720p] ? 2 : 1;
    draw_sprite_ext(1154, floor(self[v::skip_frame]), global[v::window_width] * 0.75, global[v::window_height] * 0.985,
                    self[v::arr_size], self[v::arr_size], 0, c_white, 1);
  }
  line(18); if (p >= 0) DrawPortraits(self, p);
  line(21); if (global[v::dialogue_next_room] != -1 && self[v::end_box] > 0) CoverScreen(self[v::end_box]);
  line(22); dial_draw_skip_circle(1);
  line(23); if (self[v::flash_alpha] > 0.01) {
    draw_set_alpha(self[v::flash_alpha]);
    draw_set_blend_mode(1);
    draw_rectangle(-50, -50, 9000, 9000, false);
    draw_set_blend_mode(0);
    draw_set_alpha(1);
  }
  line(24); if (self[v::black_intro] && self[v::intro_wait] < 60) {
    self[v::black_intro_alpha] = lerp(self[v::black_intro_alpha], 0, 0.05);
  }
  if (self[v::black_intro] && self[v::black_intro_alpha] > 0.01) CoverScreen(self[v::black_intro_alpha]);
}

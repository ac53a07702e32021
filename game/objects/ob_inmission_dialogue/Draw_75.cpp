// ob_inmission_dialogue, Draw GUI End: the radio window. An incoming call
// blinks three times, the border grows round the portrait, opens across the
// top for the typed lines and, once the dialogue has ended, closes again;
// then the dialogue's end runs and the instance goes.
#include "game/objects/ob_inmission_dialogue/RadioWindow.h"

namespace {

using namespace game;
using radio::Box;

void PrepareText(Instance& self) {
  self[v::res_x] = global[v::window_width];
  self[v::res_y] = global[v::window_height];
  // A sheet without lines ends at once: the window opens and closes empty.
  if (global[v::dial_current_pointer] < 0) return;
  self[v::tag_count] = 0;
  self[v::tag_textspeed_count] = 0;
  self[v::dis_text] = sc_text_readtags(self[v::text_array][global[v::dial_current_pointer]]);
  self[v::dis_text] =
      sc_process_wrap_text_markdown(self[v::dis_text], self[v::res_x], self[v::box_start][0], self[v::box_end][0] - 0.01);
  self[v::text_len] = string_length(self[v::dis_text]);
}

Value ClosingPace(Instance& self, int manual) { return self[v::autoplay] ? 1 : manual; }

void RunStages(Instance& self) {
  if (self[v::stage] == 0) {
    radio::SetBorder(self, radio::CallBox(self));
    if (self[v::call_tick] >= 3) self[v::stage] = 2;
  }
  if (self[v::stage] == 2) {
    radio::SetBorder(self, radio::Lerp(radio::CallBox(self), radio::PortraitBox(self), self[v::stage_2_lerp]));
    self[v::stage_2_lerp] = lerp(self[v::stage_2_lerp], 1, 0.1);
    self[v::intro_timer] += 1;
    if (self[v::intro_timer] == 30) {
      self[v::stage] = 3;
      self[v::intro_timer] = 0;
    }
  }
  if (self[v::stage] == 3) {
    self[v::intro_timer] += 0.5;
    if (self[v::intro_timer] > 8) {
      self[v::stage] = 4;
      self[v::intro_timer] = 0;
    }
  }
  if (self[v::stage] == 4) {
    self[v::skip_active] = 1;
    Box box = radio::PortraitBox(self);
    box.right = lerp(box.right, radio::OpenBox(self).right, self[v::stage_3_lerp]);
    radio::SetBorder(self, box);
    self[v::stage_3_lerp] = lerp(self[v::stage_3_lerp], 1, 0.2);
    self[v::text_stall_master] = 0;
    self[v::arrow_wait] += 1;
    if (self[v::dialogue_ended] == 1) self[v::intro_timer] += ClosingPace(self, 4);
    if (self[v::intro_timer] > 120) {
      self[v::stage] = 5;
      self[v::intro_timer] = 0;
    }
  }
  if (self[v::stage] == 5) {
    if (self[v::intro_timer] == 0) self[v::popup_frame] = 0;
    self[v::intro_timer] += ClosingPace(self, 4);
    if (self[v::intro_timer] > 20) {
      self[v::intro_timer] = 0;
      self[v::stage] = 6;
    }
  }
  if (self[v::stage] == 6) {
    Box box = radio::PortraitBox(self);
    box.right = lerp(radio::OpenBox(self).right, box.right, self[v::stage_6_lerp]);
    radio::SetBorder(self, box);
    self[v::stage_6_lerp] = lerp(self[v::stage_6_lerp], 1, 0.3);
    self[v::intro_timer] += ClosingPace(self, 2);
    if (self[v::intro_timer] > 40) {
      event_user(3);
      instance_destroy();
    }
  }
}

void DrawNamePlate(Instance& self, const Value& p) {
  const Value s = self[v::name_szone];
  const Value x = self[v::name_x], y = self[v::name_y];
  draw_set_font_highres(global[v::font_text]);
  self[v::np_height] = string_height("A") * global[v::dial_txt_size];
  self[v::np_width] = lerp(self[v::np_width], string_width(self[v::dial_character_name][p]) * global[v::dial_txt_size], 0.5);
  const Value h = self[v::np_height], w = self[v::np_width];
  self[v::np_x][0] = x - 3 * s;
  self[v::np_y][0] = y + h + s;
  self[v::np_x][1] = x + w + h + 3 * s;
  self[v::np_y][1] = y + h + s;
  self[v::np_x][2] = x - h - 3 * s;
  self[v::np_y][2] = y - s;
  self[v::np_x][3] = x + w + 3 * s;
  self[v::np_y][3] = y - s;
  draw_set_colour(self[v::color_yellow]);
  draw_primitive_begin(pr_trianglestrip);
  for (int corner = 0; corner < 4; ++corner) draw_vertex(self[v::np_x][corner], self[v::np_y][corner]);
  draw_primitive_end();
  draw_set_colour(0);
  draw_text_highres(round(x), round(y), self[v::dial_character_name][p]);
  draw_set_colour(c_white);
}

void DrawWindow(Instance& self) {
  const Value px = self[v::portrait_x], py = self[v::portrait_y];
  const Value p = global[v::dial_current_pointer];
  // Before the jet starts the window hides the scene behind it.
  const bool opaque = instance_exists(ob_player) && !ob_player[v::started];
  draw_set_alpha(opaque ? 1 : 0.7);
  draw_set_colour(0);
  draw_rectangle(self[v::border_x][0], self[v::border_y][0], self[v::border_x][1], self[v::border_y][1], false);
  draw_set_alpha(1);
  draw_set_colour(c_white);
  DrawSpriteDirect(self[v::corner_sprite], 0, self[v::border_x][0], self[v::border_y][0]);
  DrawSpriteDirect(self[v::corner_sprite], 1, self[v::border_x][1], self[v::border_y][0]);
  DrawSpriteDirect(self[v::corner_sprite], 2, self[v::border_x][1], self[v::border_y][1]);
  DrawSpriteDirect(self[v::corner_sprite], 3, self[v::border_x][0], self[v::border_y][1]);
  const Value stage = self[v::stage];
  if (stage < 3) {
    draw_sprite_ext(self[v::call_sprite], 0, px, py, 1, 1, 0, c_white, self[v::call_alpha]);
    self[v::call_alpha] -= 0.04;
    if (self[v::call_alpha] <= 0) {
      self[v::call_alpha] = 1;
      self[v::call_tick] += 1;
    }
  }
  const Value size = self[v::sprite_size_mod];
  const bool talking = stage >= 3 && stage < 5 && p >= 0;
  if (talking) {
    const Value s = self[v::active_speaker][p];
    draw_sprite_ext(self[v::speaker_image][p][s], 0, px, py, size, size, 0, c_white, 1);
    draw_sprite_ext(self[v::speaker_mouth][p][s], self[v::mouth_frame], px, py, size, size, 0, c_white, 1);
    draw_sprite_ext(self[v::speaker_blink][p][s], self[v::blink_frame][s], px, py, size, size, 0, c_white, 1);
  }
  if (stage >= 3) {
    if (self[v::popup_frame] <= 5) self[v::popup_frame] += 0.5;
    draw_sprite_ext(1147, clamp(self[v::popup_frame], 0, 5), px, py, size, size, 0, c_white, 1);
  }
  if (talking) {
    DrawNamePlate(self, p);
    draw_set_font_highres(global[v::font_text]);
    sc_dial_draw_text();
    draw_set_colour(c_white);
  }
  if (stage >= 4 && stage < 5 && self[v::arrow_wait] > 30) {
    self[v::skip_frame] += 0.3;
    draw_sprite_ext(self[v::autoplay] ? 1155 : 1154, self[v::skip_frame], self[v::border_x][1], self[v::border_y][1],
                    self[v::call_size], self[v::call_size], 0, c_white, 1);
  }
  dial_draw_skip_circle(0);
}

}  // namespace

GAME_EVENT(ob_inmission_dialogue, Draw, 75) {
  // A change of language re-reads the sheet: the same line in the new words.
  if (global[v::update_mission_dia_text]) {
    line(2); sc_dial_read_csv();
    line(3); global[v::update_mission_dia_text] = 0;
  }
  line(5); PrepareText(self);
  line(12); radio::Layout(self);
  line(40); RunStages(self);
  line(100); DrawWindow(self);
}

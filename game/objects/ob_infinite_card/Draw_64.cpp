// ob_infinite_card, Draw GUI: places the card by its number (moved by the
// focus and, after a pick, flying away), rebuilds its texts and draws the
// arrival, then the card proper: arrow, glitch, focus glow, backing, face,
// shine, highlight, icon, name, stat rows, description, the focused card's
// kind label and the fading flash.
#include "game/lang/Game.h"

namespace {

using namespace game;

struct CardLayout {
  double iconX, iconY, titleY, titleScale, textX, textY, textStep;
  int appear, white;
  double scale, arrowSize, arrowOffset;
};
inline constexpr int fa_left = 0, fa_center = 1, fa_right = 2, fa_top = 0;
inline constexpr int kCardFace = 1233, kCardBack = 1234, kCardArrow = 1228, kNoShine = 1277;
inline constexpr int kBottomGlow = 1239, kFocusGlow = 1238;

void ApplyLayout(Instance& self) {
  static constexpr CardLayout normal{-26, -217, -148, 0.75, -110, -116, 20, 1223, 1225, 0.5, 0.5, 180};
  static constexpr CardLayout hd{-32, -280, -195, 0.666666666666667, -146, -150, 32, 1227, 1229, 0.6507, 1, 230};
  const CardLayout& l = global[v::gui_720p] ? hd : normal;
  self[v::icon_pos_x] = l.iconX;
  self[v::icon_pos_y] = l.iconY;
  self[v::title_y] = l.titleY;
  self[v::title_scale] = global[v::sys_language] == 4 ? 1 : l.titleScale;
  self[v::text_line_x] = l.textX;
  self[v::text_line_y] = l.textY;
  self[v::text_step] = l.textStep;
  self[v::card_appear] = l.appear;
  self[v::card_sprite] = kCardFace;
  self[v::card_back] = kCardBack;
  self[v::card_white] = l.white;
  self[v::card_scale] = l.scale;
  self[v::card_arrow] = kCardArrow;
  self[v::card_arrow_size] = l.arrowSize;
  self[v::arrow_off] = l.arrowOffset;
}

void PlaceCard(Instance& self) {
  const double shares[] = {0.1875, 0.5, 0.8125};
  const Value number = self[v::number];
  for (int n = 0; n < 3; ++n) {
    if (number == n) self[v::x] = global[v::window_width] * shares[n];
  }
  self[v::x] = round(self[v::x]);
  if (ob_infinitegamecontroller[v::card_picked_timer] > 0) {
    self[v::outro_shift] += number == ob_infinitegamecontroller[v::card_focus] ? 32 : -32;
    self[v::arrow_alpha] = max(self[v::arrow_alpha] - 0.1, 0);
  }
  self[v::vertical_shift] = self[v::choose_shift];
  event_user(0);
  self[v::y] = floor((global[v::window_height] / 2 + self[v::vertical_shift] - self[v::outro_shift]) * 2) / 2;
}

// The card's face sprite in its rarity's frame at (x, y), at the card scale.
void DrawFace(Instance& self, const Value& sprite, const Value& x, const Value& colour, const Value& alpha) {
  draw_sprite_ext(sprite, self[v::rarity] - 1, x, self[v::y], self[v::card_scale], self[v::card_scale], 0, colour, alpha);
}

void Shine(Instance& self) {
  if (!(instance_exists(ob_infinitegamecontroller) && self[v::glare_sprite] != kNoShine &&
        ob_infinitegamecontroller[v::card_glare_frame] <= 26 && self[v::currently_selected])) {
    return;
  }
  const Value frame = ob_infinitegamecontroller[v::card_glare_frame];
  const bool legendary = self[v::rarity] == 4;
  if (!legendary) draw_set_blend_mode(bm_add);
  draw_sprite_ext(self[v::glare_sprite], frame, self[v::x], self[v::y], self[v::card_scale], self[v::card_scale], 0,
                  legendary ? Value(c_white) : Value(self[v::color_rarity]), 1);
  if (!legendary) draw_set_blend_mode(bm_normal);
}

void DrawCardBody(Instance& self) {
  const Value x = self[v::x], y = self[v::y], scale = self[v::card_scale];
  draw_sprite_ext(self[v::card_arrow], 0, x, global[v::window_height] / 2 + self[v::arrow_off] - self[v::vertical_shift],
                  self[v::card_arrow_size], self[v::card_arrow_size], 0, c_white, self[v::arrow_alpha]);
  if (self[v::color_layering] >= 0.1) {
    DrawFace(self, self[v::card_sprite], x + random_range(0, self[v::color_layering]), self[v::c_color_cyan], 1);
    DrawFace(self, self[v::card_sprite], x - random_range(0, self[v::color_layering]), self[v::c_color_red], 1);
  }
  if (instance_exists(ob_infinitegamecontroller) && self[v::currently_selected]) {
    draw_set_blend_mode(bm_add);
    const Value pulse = ob_infinitegamecontroller[v::card_pulse];
    draw_sprite_ext(kBottomGlow, 0, x, global[v::window_height], scale, scale, 0, self[v::color_rarity],
                    pulse * self[v::rarity] / 12);
    DrawFace(self, kFocusGlow, x, self[v::color_rarity], pulse * self[v::rarity] / 4);
    draw_set_blend_mode(bm_normal);
  }
  DrawFace(self, self[v::card_back], x, 0, 1);
  DrawFace(self, self[v::card_sprite], x, self[v::color_rarity], 1);
  Shine(self);
  if (self[v::selected_alpha] > 0.01) {
    gpu_set_blendmode(bm_add);
    DrawFace(self, self[v::card_sprite], x, c_white, self[v::selected_alpha] * 0.15);
    gpu_set_blendmode(bm_normal);
  }
  draw_sprite_ext(global[v::gui_720p] ? self[v::icon_sprite_720] : self[v::icon_sprite], 0, x + self[v::icon_pos_x],
                  y + self[v::icon_pos_y], 1, 1, 0, self[v::color_rarity], 1);
}

bool RowExists(Instance& self, int k) { return self[v::stat_line_l][k] != ""; }

// Label and value stacked (the 720p layout and the wide languages), or side
// by side on one line.
void StatRows(Instance& self) {
  const Value x = self[v::x], rowY = self[v::y] + self[v::text_line_y], advance = self[v::text_step] + 3;
  self[v::wide_language] = global[v::sys_language] >= 1 && global[v::sys_language] <= 3 ? 1 : 0;
  self[v::i] = 0;
  if (global[v::gui_720p] || self[v::wide_language]) {
    draw_set_halign(fa_left);
    for (int k = 0; k < 4; ++k) {
      if (!RowExists(self, k)) continue;
      draw_text_highres(x + self[v::text_line_x], rowY + self[v::i], self[v::stat_line_l][k]);
      self[v::i] += advance;
      draw_text_highres(x + self[v::text_line_x], rowY + self[v::i], self[v::stat_line_r][k]);
      self[v::i] += advance;
      self[v::i] += 10;
    }
    return;
  }
  for (int k = 0; k < 4; ++k) {
    if (!RowExists(self, k)) continue;
    draw_text_highres(x - self[v::text_line_x], rowY + self[v::i], self[v::stat_line_r][k]);
    self[v::i] += advance;
  }
  draw_set_halign(fa_left);
  self[v::i] = 0;
  for (int k = 0; k < 4; ++k) {
    if (!RowExists(self, k)) continue;
    draw_text_highres(x + self[v::text_line_x], rowY + self[v::i], self[v::stat_line_l][k]);
    self[v::i] += advance;
  }
}

// The kind label shrinks by 0.05 steps until it fits 85 % of the card, in the
// rarity's colour lightened, pulsing.
void KindLabel(Instance& self) {
  self[v::_type_scale] = global[v::gui_720p] ? 0.75 : 1;
  self[v::max_w] = sprite_get_width(self[v::card_sprite]) * self[v::card_scale] * 0.85;
  self[v::string_w] = string_width(self[v::card_type_str]) * global[v::dial_txt_size];
  self[v::test_w] = self[v::string_w] * self[v::_type_scale];
  while (self[v::test_w] > self[v::max_w] && self[v::_type_scale] > 0) {
    self[v::_type_scale] -= 0.05;
    self[v::test_w] = self[v::string_w] * self[v::_type_scale];
  }
  self[v::_type_y] = sprite_get_height(self[v::card_sprite]) * self[v::card_scale] * 0.4;
  const Value colour = self[v::color_rarity];
  self[v::_col] = make_colour_rgb(min(colour_get_red(colour) + 38.25, 255), min(colour_get_green(colour) + 38.25, 255),
                                  min(colour_get_blue(colour) + 38.25, 255));
  draw_set_colour(self[v::_col]);
  draw_set_alpha(0.6 + sin(self[v::card_type_t]) * 0.4);
  draw_set_halign(fa_center);
  draw_text_highres_transformed(self[v::x], self[v::y] + self[v::_type_y], self[v::card_type_str], self[v::_type_scale],
                                self[v::_type_scale], 0);
  draw_set_halign(fa_left);
  draw_set_alpha(1);
  draw_set_colour(c_white);
}

void Texts(Instance& self) {
  const Value x = self[v::x], y = self[v::y];
  draw_set_colour(0);
  draw_set_halign(fa_center);
  draw_set_font_highres(global[v::font_text]);
  draw_text_highres_transformed(x, y + self[v::title_y], lang[v::a_drop_name][self[v::type]], self[v::title_scale],
                                self[v::title_scale], 0);
  draw_set_valign(fa_top);
  draw_set_halign(fa_right);
  draw_set_font_highres(global[v::font_text]);
  draw_set_colour(c_white);
  StatRows(self);
  self[v::i] += 10;
  self[v::u_str] = string_spacebreak(lang[v::a_txt_description][self[v::type]], abs(self[v::text_line_x] * 1.925));
  draw_text_highres_ext(x + self[v::text_line_x], y + self[v::text_line_y] + self[v::i], self[v::u_str],
                        self[v::text_step], self[v::text_line_x] * -2);
  self[v::card_type_t] += 0.1;
  if (self[v::currently_selected]) KindLabel(self);
}

}  // namespace

GAME_EVENT(ob_infinite_card, Draw, 64) {
  PlaceCard(self);
  line(20); ApplyLayout(self);
  line(40); if (self[v::appear_timer] < 6) {
    draw_sprite_ext(self[v::card_appear], self[v::appear_timer], self[v::x], self[v::y], self[v::draw_intro_flip], 1, 0,
                    c_white, 1);
  }
  line(43); if (self[v::draw_card_content] != 1) return;
  line(44); DrawCardBody(self);
  line(80); Texts(self);
  line(130); if (self[v::appear_alpha] > 0.001) {
    draw_set_blend_mode(bm_add);
    draw_sprite_ext(self[v::card_white], self[v::rarity] - 1, self[v::x], self[v::y], 1, 1, 0, self[v::color_rarity],
                    self[v::appear_alpha]);
    draw_set_blend_mode(bm_normal);
  }
}

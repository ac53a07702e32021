// ob_roomcontrol_e3_mission, Draw GUI: the boss-warning popup, 366 frames
// once the run raises it: a dark box with its opening animation (red from
// frame 60), a white flash and a heartbeat rumble at 70-71, a red banner
// opening across the screen with running hazard strips and the warning
// title, then the banner sliding down out of view. Its timer is never
// reset, so it plays once per entry of the room.
#include "game/lang/Game.h"

namespace {
using namespace game;

struct PopupLayout {
  int corner, cornerAdd, opening, margin, strip, title, titleWhite, bannerExtra, textOffset;
};
constexpr PopupLayout kNormalGui = {638, 0, 663, 0, 665, 667, 669, 0, 0};
constexpr PopupLayout k720pGui = {639, 3, 664, 12, 666, 668, 670, 42, 26};
constexpr int kRed = 255;
constexpr double kTitleLastFrame = 19;

// The layout variables, kept on the controller as the popup's state.
void SetLayout(Instance& self, const PopupLayout& l) {
  self[v::gui_corner] = l.corner;
  self[v::corner_add] = l.cornerAdd;
  self[v::mis_warning] = l.opening;
  self[v::warning_off] = l.margin;
  self[v::gui_warningline] = l.strip;
  self[v::gui_warning] = l.title;
  self[v::gui_warning_white] = l.titleWhite;
  self[v::warning_y] = l.bannerExtra;
  self[v::txt_off] = l.textOffset;
}

// A text of the language object; a text the tables do not hold yet is empty.
Value LangText(const Value& text) { return is_string(text) ? text : Value(""); }

Value WarningDescription(Instance& self) {
  Value lines = lang[v::warning_desc_text];
  if (!is_array(lines) || !(self[v::nm_boss_text] < array_length_1d(lines))) return "";
  return LangText(lines[self[v::nm_boss_text]]);
}

void DrawBox(Instance& self, const Value& w, const Value& top, const Value& off) {
  const Value t = self[v::nm_reg_timer];
  if (t < 60) {
    draw_set_alpha(0.8);
    draw_set_colour(0);
  } else {
    draw_set_colour(kRed);
  }
  draw_rectangle(w / 2 - 13 - self[v::nm_reg_expand] - off, top - self[v::nm_boss_vertexpand] - off,
                 w / 2 + 13 + self[v::nm_reg_expand] + off,
                 top + 26 + self[v::nm_boss_vertadd] + self[v::nm_boss_vertexpand] + off, false);
  draw_set_colour(t < 60 ? 16777215 : 0);
  draw_set_alpha(1);
  const Value left = w / 2 - 13 - self[v::nm_reg_expand] + 2 - off;
  const Value right = w / 2 + (13 - self[v::corner_add]) + self[v::nm_reg_expand] - 2 - 9 + off;
  const Value upper = top + 2 - off;
  const Value lower = top + 26 - 11 - self[v::corner_add] + self[v::nm_boss_vertadd] + off;
  DrawSpriteDirect(self[v::gui_corner], 0, left, upper);
  DrawSpriteDirect(self[v::gui_corner], 1, right, upper);
  DrawSpriteDirect(self[v::gui_corner], 2, right, lower);
  DrawSpriteDirect(self[v::gui_corner], 3, left, lower);
  if (t <= 70) DrawSpriteDirect(self[v::mis_warning], round(t / 3), left, upper);
}

// Hazard strips tiled across the window along the banner's upper and lower
// edges; both run faster the more segments the window holds.
void DrawStrips(Instance& self, const Value& w, const Value& top) {
  const Value strip = self[v::gui_warningline];
  self[v::war_x] = 0;
  while (self[v::war_x] <= w) {
    self[v::nm_boss_warningframe] += 0.05;
    self[v::nm_boss_warningframeback] -= 0.05;
    DrawSpriteDirect(strip, self[v::nm_boss_warningframe], self[v::war_x], top - self[v::nm_boss_vertexpand] + 4);
    DrawSpriteDirect(strip, self[v::nm_boss_warningframeback], self[v::war_x],
                     top + 26 + self[v::nm_boss_vertadd] + self[v::nm_boss_vertexpand] - 4 - sprite_get_height(strip));
    self[v::war_x] += sprite_get_width(strip);
  }
}

void DrawTitle(Instance& self, const Value& w, const Value& top) {
  self[v::nm_boss_warningalpha] -= 0.015;
  if (self[v::nm_boss_warningalpha] <= 0.2) self[v::nm_boss_warningalpha] = 1.2;
  if (self[v::nm_boss_warning_textframe] < kTitleLastFrame) self[v::nm_boss_warning_textframe] += 0.3;
  if (self[v::nm_boss_warning_textframe] < kTitleLastFrame) {
    draw_sprite_ext(self[v::gui_warning], self[v::nm_boss_warning_textframe], w / 2, top, 1, 1, 0, 16777215,
                    self[v::nm_boss_warningalpha]);
  } else {
    draw_sprite_ext(self[v::gui_warning_white], 0, w / 2, top, 1, 1, 0, 0, self[v::nm_boss_warningalpha]);
  }
  draw_set_alpha(1);
  if (self[v::nm_boss_warningalpha] > 1.15 && self[v::nm_boss_warning_textframe] >= kTitleLastFrame) {
    draw_set_colour(16777215);
    DrawSpriteDirect(self[v::gui_warning_white], 0, w / 2, top);
    draw_set_colour(0);
  }
}

// The banner's text line: the boss's description typed out under the title.
void DrawDescription(Instance& self, const Value& w, const Value& top) {
  self[v::text_warning] = LangText(lang[v::warning_text]);
  self[v::words_warning] = string_to_words(self[v::text_warning]);
  self[v::text_warning_sesc] = WarningDescription(self);
  self[v::words_desc_text] = string_to_words(self[v::text_warning_sesc]);
  self[v::width] = w * 0.6;
  draw_text_typewriter(self[v::words_desc_text], w / 2, top + 15 + 50 + self[v::txt_off], self[v::width],
                       clamp(self[v::nm_reg_timer] / 2 - 70, 0, 256));
}

void DrawBanner(Instance& self, const Value& w, const Value& h, const Value& top) {
  if (round(self[v::nm_reg_timer]) == 71) global[v::rumbleHeartbeatT] = 0;
  self[v::nm_boss_vertadd] = lerp(self[v::nm_boss_vertadd], self[v::warning_y] + 52, 0.2);
  self[v::nm_boss_vertexpand] = lerp(self[v::nm_boss_vertexpand], 16, 0.2);
  draw_set_font_highres(global[v::cfont_giant]);
  draw_set_halign(1);
  DrawStrips(self, w, top);
  DrawTitle(self, w, top);
  draw_set_font_highres(global[v::font_text]);
  DrawDescription(self, w, top);
  draw_set_halign(0);
  self[v::nm_reg_expand] = lerp(self[v::nm_reg_expand], h, 0.2);
}

void DrawFlash(Instance& self, const Value& w, const Value& h) {
  if (!(self[v::nm_reg_timer] > 69 && self[v::nm_boss_flash] > 0)) return;
  draw_set_alpha(self[v::nm_boss_flash]);
  self[v::nm_boss_flash] -= 0.08;
  draw_set_blend_mode(1);
  draw_rectangle(0, 0, w, h, false);
  draw_set_blend_mode(0);
  draw_set_alpha(1);
}
}  // namespace

GAME_EVENT(ob_roomcontrol_e3_mission, Draw, 64) {
  SetLayout(self, global[v::gui_720p] ? k720pGui : kNormalGui);
  line(12); if (self[v::new_mission_popup] != 1) return;
  const Value w = global[v::window_width];
  const Value h = global[v::window_height];
  line(14); self[v::nm_reg_timer] += 1;
  const Value top = h * 0.2 + self[v::nm_reg_vertshift];
  line(16); DrawBox(self, w, top, self[v::warning_off]);
  line(40); if (self[v::nm_reg_timer] > 70) DrawBanner(self, w, h, top);
  line(90); if (self[v::nm_reg_timer] > 350) self[v::nm_reg_vertshift] = lerp(self[v::nm_reg_vertshift], 1000, 0.1);
  line(92); if (self[v::nm_reg_timer] > 365) self[v::new_mission_popup] = 0;
  line(94); draw_set_colour(16777215);
  draw_set_alpha(1);
  line(96); DrawFlash(self, w, h);
}

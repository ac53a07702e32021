// ob_gameplay_gui, Draw GUI: over the world, the mission-text banner, the
// control tips, the start flash and letterbox bars, the boss-death flash and
// the white transition, with the layout values of the display resolution.
#include "game/lang/Game.h"
#include "game/objects/ob_gameplay_gui/GuiTexts.h"
#include "game/objects/ob_gameplay_gui/MissionSetUp.h"
#include "game/objects/ob_gameplay_gui/Multipliers.h"
#include "game/objects/ob_gameplay_gui/TipList.h"

namespace {

using namespace game;

constexpr double kWhite = 16777215, kRed = 255, kGreen = 32768, kBlue = 16711680;
constexpr int kAdditive = 1, kNormal = 0, kTriangleStrip = 5;

void ScaleValues(Instance& self) {
  self[v::fac_w] = global[v::window_width] / 960;
  self[v::fac_h] = global[v::window_height] / 540;
  self[v::_chinese_font_size] = global[v::sys_language] == 4 ? 0.666666666666667 : 1;
}

// A band strip from x1 (alpha a1) to x2 (alpha a2), the banner's height.
void BandStrip(Instance& self, const Value& x1, const Value& a1, const Value& x2, const Value& a2) {
  draw_primitive_begin(kTriangleStrip);
  draw_vertex_color(x1, self[v::wave_y], 0, a1);
  draw_vertex_color(x1, self[v::wave_y] + self[v::wave_h], 0, a1);
  draw_vertex_color(x2, self[v::wave_y], 0, a2);
  draw_vertex_color(x2, self[v::wave_y] + self[v::wave_h], 0, a2);
  draw_primitive_end();
}

void BannerText(Instance& self, const Value& x, double colour) {
  draw_set_colour(colour);
  draw_text_highres_transformed(x, self[v::wave_y], self[v::wave_txt], self[v::wave_popup_size],
                                self[v::wave_popup_size], 0);
}

void MissionTextBanner(Instance& self) {
  self[v::wave_popup_size] = (global[v::gui_720p] ? 0.75 : 1) * self[v::_chinese_font_size];
  if (!(self[v::wave_timer] < self[v::wave_max])) return;
  self[v::wave_timer] += 1;
  // The banner runs three times as fast during the jet's outro.
  if (instance_exists(ob_player) && ob_player[v::outro]) self[v::wave_timer] += 2;
  draw_set_font_highres(global[v::font_header]);
  self[v::wave_x] = global[v::window_width] / 2 + self[v::hud_lerp_x];
  self[v::wave_y] = global[v::window_height] * 0.25 + self[v::hud_lerp_y];
  const Value textSize = global[v::dial_txt_size] * self[v::wave_popup_size];
  self[v::wave_w] = string_width(self[v::wave_txt]) * textSize * 0.5 + 8;
  self[v::wave_h] = string_height(self[v::wave_txt]) * textSize;
  self[v::wave_fadew] = self[v::wave_w] * 0.25;
  self[v::wave_txt_off] = self[v::wave_w] * 0.2;
  const bool closing = self[v::wave_timer] >= 200;
  if (closing) self[v::wave_alpha_global] = lerp(self[v::wave_alpha_global], 0, 0.1);
  self[v::wave_alpha] = 0.5 * self[v::wave_alpha_global];
  self[v::wave_backw] = lerp(self[v::wave_backw], closing ? 0 : 1, 0.1);
  self[v::wave_w] *= self[v::wave_backw];
  self[v::wave_fadew] *= self[v::wave_backw];

  draw_set_colour(0);
  const Value left = self[v::wave_x] - self[v::wave_w], right = self[v::wave_x] + self[v::wave_w];
  BandStrip(self, left, self[v::wave_alpha], right, self[v::wave_alpha]);
  BandStrip(self, left, self[v::wave_alpha] * 0.5, left - self[v::wave_fadew], 0);
  BandStrip(self, right, self[v::wave_alpha] * 0.5, right + self[v::wave_fadew], 0);

  draw_set_colour(kWhite);
  self[v::wave_off] = lerp(self[v::wave_off], closing ? 1 : 0, 0.1);
  draw_set_alpha(self[v::wave_alpha_global]);
  draw_set_halign(1);
  gpu_set_blendmode(kAdditive);
  const Value spread = self[v::wave_txt_off] * self[v::wave_off];
  BannerText(self, self[v::wave_x] - spread, kRed);
  BannerText(self, self[v::wave_x], kGreen);
  BannerText(self, self[v::wave_x] + spread, kBlue);
  gpu_set_blendmode(kNormal);
  draw_set_alpha(1 - self[v::wave_off]);
  BannerText(self, self[v::wave_x], kWhite);
  draw_set_halign(0);
  draw_set_alpha(1);
  draw_set_colour(kWhite);
  draw_set_font_highres(global[v::font_text]);
}

struct TipLayout {
  double bar, barOff, spacing, xScale, off, flare, checkboxSize, checkbox;
  double gamepad, mouse, keyboard, stealthBackplate, stealthGauge, stealthEye;
  double versusW, duelBackplate, duelShift;
};
constexpr TipLayout kLayout720{920, 60, 96, 2, 20, 1330, 1, 921, 922, 923, 924, 510, 512, 511, 1.6, 524, 66};
constexpr TipLayout kLayoutOther{915, 30, 48, 1, 24, 1329, 0.5, 921, 917, 918, 919, 507, 509, 508, 1, 525, 60};

void LayoutValues(Instance& self) {
  const bool big = bool(global[v::gui_720p]);
  const TipLayout& layout = big ? kLayout720 : kLayoutOther;
  self[v::tip_bar] = layout.bar;
  self[v::tip_bar_off] = layout.barOff;
  self[v::yspacing] = layout.spacing;
  self[v::font_button] = global[v::cfont_big];
  self[v::txt_xscale] = layout.xScale;
  self[v::off] = layout.off;
  self[v::tip_flare] = layout.flare;
  self[v::tip_checkbox_size] = layout.checkboxSize;
  self[v::tip_checkbox] = layout.checkbox;
  self[v::tip_buttons_gamepad] = layout.gamepad;
  self[v::tip_buttons_mouse] = layout.mouse;
  self[v::tip_buttons_keyboard] = layout.keyboard;
  self[v::stealth_backplate] = layout.stealthBackplate;
  self[v::stealth_gauge] = layout.stealthGauge;
  self[v::stealth_eye] = layout.stealthEye;
  self[v::versus_font] = big ? global[v::cfont_versus_720] : global[v::cfont_versus];
  self[v::versus_font_red] = big ? global[v::cfont_versus_red_720] : global[v::cfont_versus_red];
  self[v::versus_font_white] = big ? global[v::cfont_versus_white_720] : global[v::cfont_versus_white];
  self[v::versus_h_f] = 1;
  self[v::versus_w_f] = layout.versusW;
  self[v::spr_duel_backplate] = layout.duelBackplate;
  self[v::duel_backplate_shift] = layout.duelShift;
}

void FillWindow(double grow) {
  draw_rectangle(-1, -1, global[v::window_width] + grow, global[v::window_height] + grow, false);
}

void StartFlashAndBorders(Instance& self) {
  if (self[v::flash_power] > 0) {
    self[v::flash_power] = clamp(self[v::flash_power] - 0.08, 0, 1);
    draw_set_alpha(self[v::flash_power]);
    draw_set_blend_mode(kAdditive);
    FillWindow(0);
    draw_set_blend_mode(kNormal);
    draw_set_alpha(1);
  }
  const bool playerInCinematic =
      instance_exists(ob_player) && (ob_player[v::outro] || ob_player[v::start_control_t] < 1);
  if (!ob_system[v::paused] && !playerInCinematic) return;
  const Value shift = self[v::cinematic_border_ymod] * self[v::fac_h];
  const Value xScale = global[v::window_width] / 100 + 3;
  DrawSpriteExtDirect(479, 0, -100, -shift - 2, xScale, self[v::fac_h], 0, -1, 1);
  DrawSpriteExtDirect(479, 0, -100, global[v::window_height] - 100 * self[v::fac_h] + shift, xScale, self[v::fac_h], 0,
                      -1, 1);
}

void BossDeathFlash() {
  if (global[v::dfx_timer] < 6) {
    draw_set_colour(0);
    draw_set_alpha(1);
    FillWindow(1);
  } else if (global[v::dfx_timer] < 26) {
    gpu_set_blendmode(kAdditive);
    draw_set_colour(kWhite);
    draw_set_alpha(1 - (global[v::dfx_timer] - 6) / 20);
    FillWindow(1);
    gpu_set_blendmode(kNormal);
  }
}

// The black knight's full-screen apparition, faded in and out by the boss.
void BlackKnightOverlay() {
  if (!(ob_blackknight[v::bk_spoopy_alpha] > 0.01)) return;
  const Value width = global[v::gui_width], height = global[v::gui_height];
  draw_sprite_pos(1326, ob_blackknight[v::spoopy_img], 0, 0, width, 0, width, height, 0, height,
                  ob_blackknight[v::bk_spoopy_alpha]);
}

bool HudShownAndNotHiddenForDebug() {
  return global[v::show_gameplay_interface] == 1 && global[v::sys_debug_disablehud] < 1;
}

void WhiteTransition(Instance& self) {
  draw_set_alpha(min(1, self[v::white_transition_alpha]));
  draw_set_colour(kWhite);
  gpu_set_blendmode(kAdditive);
  FillWindow(1);
  gpu_set_blendmode(kNormal);
  FillWindow(1);
}

}  // namespace

GAME_EVENT(ob_gameplay_gui, Draw, 64) {
  if (!hud::MissionSetUp()) return;
  line(2); ScaleValues(self);
  line(5); if (global[v::current_mode_played] == 2 && instance_exists(ob_infinitegamecontroller) &&
               ob_infinitegamecontroller[v::freeze]) {
    self[v::show_multipliers] = 0;
  }
  line(8); if (self[v::show_multipliers] && !ob_system[v::paused] && !global[v::won] && ob_player[v::dead] == 0 &&
               global[v::show_gameplay_interface] == 1) {
    hud::MultiplierMeters(self);
  }
  line(10); MissionTextBanner(self);
  line(20); LayoutValues(self);
  line(40); if (instance_exists(ob_player) && ob_player[v::started] && !global[v::won] && !ob_player[v::dead]) {
    hud::DrawTipList(self);
  }
  line(50); if (self[v::draw_border]) StartFlashAndBorders(self);
  line(60); if (HudShownAndNotHiddenForDebug() && global[v::objective] == "scoreattack" && self[v::show_sa_gui]) {
    hud::ScoreAttackReadout(self);
  }
  line(65); if (HudShownAndNotHiddenForDebug() && global[v::current_mode_played] != 2) hud::BossName(self);
  line(70); if (instance_exists(ob_player) && ob_player[v::started] < 1) hud::MissionTitle(self);
  line(75); if (instance_exists(ob_blackknight) && global[v::current_mode_played] != 2) BlackKnightOverlay();
  line(80); if (global[v::dfx_stage] == 1 || global[v::dfx_stage] == 2 || global[v::dfx_stage] == 3) BossDeathFlash();
  line(90); if (self[v::white_transition_alpha] > 0) WhiteTransition(self);
}

// ob_gameplay_gui, Draw: fills the display's two surfaces (the overlay of
// plates and the main surface of gauges and panels) that the screen control
// composites; the sway of the whole display follows the jet, and the
// domination countdown runs here, once per drawn frame.
#include "game/lang/Game.h"
#include "game/objects/ob_gameplay_gui/BossBar.h"
#include "game/objects/ob_gameplay_gui/DuelAndRank.h"
#include "game/objects/ob_gameplay_gui/HealthBar.h"
#include "game/objects/ob_gameplay_gui/Instruments.h"
#include "game/objects/ob_gameplay_gui/MissionPanels.h"
#include "game/objects/ob_gameplay_gui/MissionSetUp.h"
#include "game/objects/ob_gameplay_gui/WarningSigns.h"

namespace {

using namespace game;

constexpr double kWhite = 16777215;

void ClearSurface(const Value& surface, double colour) {
  surface_set_target(surface);
  draw_clear_alpha(colour, 0);
  surface_reset_target();
}

void LayoutFactors(Instance& self) {
  self[v::fac_w] = global[v::window_width] / 960;
  self[v::fac_h] = global[v::window_height] / 540;
  self[v::wrongway_left_x] = self[v::fac_w] * 80;
  self[v::wrongway_left_y] = self[v::fac_h] * 270;
  self[v::wrongway_right_x] = self[v::fac_w] * 880;
  self[v::wrongway_right_y] = self[v::fac_h] * 270;
  self[v::danger_x] = self[v::fac_w] * 480;
  self[v::danger_y] = self[v::fac_h] * 120;
}

// The display drifts towards half the jet's offset from the view centre,
// snapped to whole pixels so that it settles.
void SwayAndAltitude(Instance& self) {
  const Value x = ob_player[v::x], y = ob_player[v::y];
  if (ob_player[v::flytoclouds]) {
    self[v::_clampx] = clamp(x, 300, self[v::room_width] - 300);
    self[v::_clampy] = y;
  } else {
    self[v::_clampx] = clamp(x, 0, self[v::room_width]);
    self[v::_clampy] = clamp(y, 0, self[v::room_height]);
  }
  const Value targetX = self[v::fac_w] * (self[v::_clampx] - (__view_get(0, 0) + __view_get(2, 0) / 2)) / 2;
  const Value targetY = self[v::fac_h] * (self[v::_clampy] - (__view_get(1, 0) + __view_get(3, 0) / 2)) / 2;
  self[v::hud_lerp_x] = round(lerp(self[v::hud_lerp_x], targetX, 0.4));
  self[v::hud_lerp_y] = round(lerp(self[v::hud_lerp_y], targetY, 0.4));
  self[v::calc_height] = round(y / self[v::room_height] * 45);
}

void OverlaySections(Instance& self) {
  hud::OverlayInstrumentPlates(self);
  // While the plates are drawn the health bar stays out.
  self[v::hpbar_minimize_timer] = 5;
  hud::OverlayMissionPanels(self);
}

void MainSurfaceSections(Instance& self) {
  hud::BarGlitch(self);
  if (global[v::show_gameplay_interface] != 1) return;
  hud::MainSurfaceInstruments(self);
  hud::HealthBarAndRockets(self);
  hud::WarningSigns(self);
  hud::BossHealthBar(self);
  hud::MainMissionPanels(self);
  if (global[v::objective] == "rivalduel") hud::RivalDuelCounters(self);
  hud::RankAndPanelSwitches(self);
}

// The defeat screen's backdrop and sprite; a room without the defeat
// object draws neither.
void DefeatOverlay(Instance& self, Instance& other) {
  if (!instance_exists(ob_defeat)) return;
  if (instance_exists(ob_player) && ob_player[v::dead] && global[v::current_mode_played] == 2) {
    const Value width = global[v::gui_width], height = global[v::gui_height];
    with (ob_defeat) {
      draw_set_alpha(self[v::bg_alpha] * 0.6);
      draw_set_colour(self[v::bg_col]);
      draw_rectangle(-1, -1, width + 1, height + 1, false);
      draw_set_alpha(1);
      draw_set_colour(kWhite);
    }
  }
  const Value defeat = instance_find(ob_defeat, 0);
  DrawSpriteExtDirect(Of(defeat)[v::spr], Of(defeat)[v::image_index], self[v::view_c_x],
                      self[v::view_c_y] - 20 + Of(defeat)[v::spr_off], 1, 1, 0, -1, 1);
}

}  // namespace

GAME_EVENT(ob_gameplay_gui, Draw, 0) {
  if (!hud::MissionSetUp() || ob_system[v::paused]) return;
  // The screen control makes the surfaces; until it has, there is nothing
  // to draw into.
  const Value overlay = global[v::surf_gameplay_gui_alpha], main = global[v::surf_gameplay_gui];
  if (!surface_exists(overlay) || !surface_exists(main)) return;
  line(3); LayoutFactors(self);
  line(12); ClearSurface(overlay, 0);
  // The alive branch follows the jet; without one there is nothing to sway to.
  line(14); if (!global[v::won] && instance_exists(ob_player) && ob_player[v::dead] == 0) {
    SwayAndAltitude(self);
    surface_set_target(overlay);
    draw_clear_alpha(kWhite, 0);
    if (global[v::show_gameplay_interface] == 1) OverlaySections(self);
    surface_reset_target();
  } else if (instance_exists(ob_player) && ob_player[v::dead]) {
    ClearSurface(overlay, 0);
  }
  line(40); if (ob_system[v::paused] != 0 || global[v::won]) return;
  line(41); surface_set_target(main);
  draw_clear_alpha(0, 0);
  MainSurfaceSections(self);
  line(60); if (global[v::sys_debug_disablehud] >= 1) draw_clear_alpha(0, 0);
  line(61); DefeatOverlay(self, other);
  line(70); surface_reset_target();
}

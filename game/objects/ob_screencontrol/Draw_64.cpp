// ob_screencontrol, Draw GUI: lays the HUD's backplate and colour layers on
// the GUI layer (not in room 17), then the hexagon damage grid over them.
#include "game/objects/ob_screencontrol/HexGrid.h"

namespace {

inline constexpr int kNoHudRoom = 17, kPlateMission = 27, kPlateShader = 28;

// The backplate layer waits for a HUD object; mission 27 draws it through
// its own shader unless the white-black mode is on.
void DrawBackplate() {
  using namespace game;
  if (!(global[v::sys_debug_disablehud] < 1 && instance_exists(ob_gameplay_gui))) return;
  if (!surface_exists(global[v::surf_gameplay_gui_alpha])) return;  // made anew by the next Step
  const bool plateShader = global[v::current_mission_played] == kPlateMission && round(global[v::white_black_screen]) < 0;
  if (plateShader) shader_set(kPlateShader);
  draw_surface_ext(global[v::surf_gameplay_gui_alpha], 0, 0, 1, 1, 0, c_white,
                   ob_gameplay_gui[v::redbar] != 0 ? Value(1) : Value(global[v::hud_backplate_alpha]));
  if (plateShader) shader_reset();
}

}  // namespace

GAME_EVENT(ob_screencontrol, Draw, 64) {
  if (self[v::room] != kNoHudRoom) {
    line(3); DrawBackplate();
    line(12); if (surface_exists(global[v::surf_gameplay_gui])) draw_surface_ext(global[v::surf_gameplay_gui], 0, 0, 1, 1, 0, global[v::c_hud_color], 1);
  }
  line(15); game::screen::DrawHexGrid(self);
}

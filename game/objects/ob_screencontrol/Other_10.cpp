// ob_screencontrol, User Event 0: refreshes the HUD colour surface, the
// glitch target and the GUI coefficient.
#include "game/objects/ob_screencontrol/ScreenControl.h"

GAME_EVENT(ob_screencontrol, Other, 10) {
  using namespace game::screen;
  const Value hud = global[v::surf_gameplay_gui];
  if (surface_exists(hud) &&
      (surface_get_width(hud) != global[v::gui_width] || surface_get_height(hud) != global[v::gui_height])) {
    surface_free(hud);
  }
  line(4); EnsureSurface(v::surf_gameplay_gui, global[v::gui_width], global[v::gui_height]);
  line(5); EnsureEffectSurface(v::surf_glitch);
  line(6); UpdateGuiCoefficient();
}

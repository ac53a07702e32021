// ob_screencontrol, Step: the contrast decays, the defeat fades grow, the
// surfaces are kept alive and sized, the lens flares are painted and the
// hexagon grid moves on.
#include "game/objects/ob_screencontrol/HexGrid.h"
#include "game/objects/ob_screencontrol/LensFlares.h"

GAME_EVENT(ob_screencontrol, Step, 0) {
  using namespace game::screen;
  if (global[v::screen_mixedcontrast] > 0) global[v::screen_mixedcontrast] = lerp(global[v::screen_mixedcontrast], 0, 0.1);
  line(3); if (ob_system[v::paused] == 0 && !global[v::won] && instance_exists(ob_defeat) && ob_defeat[v::bnw_change] > 0) {
    // Each may pass its bound by one step.
    line(4); if (self[v::bnw_intens] < 1) self[v::bnw_intens] += 0.024;
    line(5); if (self[v::bnw_black] < 0.9) self[v::bnw_black] += 0.02;
  }
  line(8); KeepGuiSized(v::surf_gameplay_gui);
  KeepGuiSized(v::surf_gameplay_gui_alpha);
  line(16); EnsureEffectSurface(v::surf_glitch);
  line(17); UpdateGuiCoefficient();
  line(21); BuildLensMask(self, other);
  BuildLensOverlay();
  line(50); StepHexGrid(self);
}

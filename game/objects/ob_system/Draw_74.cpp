// ob_system, Draw GUI Begin: the GUI layer is drawn without fog (its colour
// and range kept for the room; Draw GUI End switches it back on), and with
// "hdscaling" on the controller presents the application surface itself,
// stretched to the GUI through the scaling shader.
#include "game/lang/Game.h"

namespace {
constexpr int kUpscaleShader = 6;
}

GAME_EVENT(ob_system, Draw, 74) {
  self[v::fog] = gpu_get_fog();
  line(2); gpu_set_fog(false, self[v::fog][1], self[v::fog][2], self[v::fog][3]);
  line(3); if (self[v::sys_hdscaling] == 1) {
    application_surface_draw_enable(false);
    shader_set(kUpscaleShader);
    shader_set_uniform_f(self[v::sha_rubyTextureSize], global[v::display_width] / 2, global[v::display_height] / 2);
    draw_surface_stretched(self[v::application_surface], 0, 0, global[v::gui_width], global[v::gui_height]);
    shader_reset();
  } else {
    application_surface_draw_enable(true);
  }
}

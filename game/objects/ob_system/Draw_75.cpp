// ob_system, Draw GUI End: side strips beside the GUI on a wide full-screen
// display, a screenshot handed to the store client when it asks for one,
// and the fog switched back to what the room drawing had.
#include "game/lang/Game.h"

GAME_EVENT(ob_system, Draw, 75) {
  line(1); if (global[v::ultrawide]) {
    const Value half = global[v::ultrawide_w] / 2, right = global[v::gui_width], bottom = global[v::display_height] + 1;
    draw_set_alpha(1);
    draw_set_colour(self[v::ultrawide_col]);
    draw_rectangle(-half, -1, -1, bottom, false);
    draw_rectangle(right - 1, -1, right + half - 1, bottom, false);
    draw_set_colour(c_white);
  }
  line(10); if (steam_is_screenshot_requested()) {
    screen_save("screenshot.png");
    steam_send_screenshot("screenshot.png", window_get_width(), window_get_height());
  }
  // The switch comes back from before the GUI pass; colour and range stay.
  line(20); self[v::fog_enabled] = self[v::fog][0];
  line(21); self[v::fog] = gpu_get_fog();
  line(22); gpu_set_fog(self[v::fog_enabled], self[v::fog][1], self[v::fog][2], self[v::fog][3]);
}

// ob_system, Draw GUI: the rumble patterns, control statistics and loading
// indicator; while paused the pause screen (backdrop, the page on show, the
// mission banner, arcade upgrades and page title); the defeat screen; the
// developer log and, last, the mouse-aim reticle.
#include "game/lang/Game.h"
#include "game/objects/ob_system/ControlStatistics.h"
#include "game/objects/ob_system/DefeatScreen.h"
#include "game/objects/ob_system/PauseBackdrop.h"
#include "game/objects/ob_system/PauseBanner.h"
#include "game/objects/ob_system/SettingsPages.h"

// Inside the sections' own namespace, so that their names come before any
// of the same name the shared vocabulary may gain.
namespace game::pause_pages {
namespace {

void PauseScreen(Instance& self) {
  line(20); draw_set_font_highres(global[v::font_text]);
  line(21); PauseBackdrop(self);
  void (*const pages[])(Instance&) = {MainPage,     SettingsList, GameSettingsPage, KeyboardPage,
                                      ControllerPage, VideoPage, AudioPage,        AccessibilityPage};
  for (int page = 0; page < 8; ++page) {
    line(30 + page); if (self[v::pause_stage] == page) pages[page](self);
  }
  line(40); MissionBanner(self);
  line(41); UpgradeBar(self);
  line(42); PageTitle(self);
}

// The newest developer messages at the top left, fading out over the last
// third of their time; only in debug mode.
void DeveloperLog(Instance& self) {
  if (!(self[v::devlog_timer] > 0 && global[v::sys_debug])) return;
  self[v::i] = 0;
  self[v::devlog_timer] -= 0.02;
  draw_set_alpha(clamp(self[v::devlog_timer], 0, 1));
  draw_set_colour(c_black);
  draw_text_highres(40, 121 + 20 * self[v::i], self[v::devlog_entry][self[v::i]]);
  draw_set_colour(c_white);
  while (self[v::i] < 30) {
    draw_text_highres(40, 120 + 20 * self[v::i], self[v::devlog_entry][self[v::i]]);
    self[v::i] += 1;
  }
  draw_set_alpha(1);
}

// The event's sections in their order.
void DrawGui(Instance& self) {
  line(1); FrameStart(self);
  line(10); LayoutValues(self);
  line(19); if (self[v::paused] == 1) PauseScreen(self);
  line(50); EndPage();
  line(51); DefeatScreen(self);
  line(60); DeveloperLog(self);
  line(70); draw_crosshair();
}

}  // namespace
}  // namespace game::pause_pages

GAME_EVENT(ob_system, Draw, 64) { game::pause_pages::DrawGui(self); }

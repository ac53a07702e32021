// ob_system, user event 0: fits window, application surface, GUI layer,
// cursor and fonts to the display and the window setting, and tells the
// objects that hold size-dependent state to rebuild it.
#include "game/lang/Game.h"
#include "game/objects/ob_system/DisplaySetup.h"

namespace {

using namespace game;

// The largest window the display allows, in the setting's encoding.
Value LargestWindow() {
  if (display_get_width() > 2020 && display_get_height() > 1180) return -2;
  if (display_get_width() > 1380 && display_get_height() > 820) return -1;
  return 0;
}

void SetSurfaceSize(double width, double height) {
  global[v::display_width] = width;
  global[v::display_height] = height;
}

void UseWindow(Instance& self) {
  window_set_fullscreen(false);
  if (global[v::sys_fullscreen] == -2) {
    SetSurfaceSize(1920, 1080);
  } else if (global[v::sys_fullscreen] == -1) {
    SetSurfaceSize(1280, 720);
  } else {
    SetSurfaceSize(960, 540);
  }
  if (global[v::sys_os] != os_macosx) {
    window_set_size(global[v::display_width], global[v::display_height]);
  } else {
    // That platform's window takes a new size only some steps later.
    self[v::alarmT] = 0;
    self[v::alarm][2] = 10;
  }
}

// Full screen; a display wider than 1.8 : 1 gets a 16 : 9 surface of its
// height.
void UseFullScreen() {
  window_set_fullscreen(true);
  global[v::display_width] = display_get_width();
  global[v::display_height] = display_get_height();
  if (global[v::display_width] / global[v::display_height] > 1.8) {
    global[v::ultrawide_w] = global[v::display_width];
    global[v::display_width] = round(global[v::display_height] * 1.77777777777778);
    global[v::ultrawide] = 1;
  }
}

Value CursorSize() {
  if (global[v::display_width] > 1280 && global[v::display_height] > 720) return 2;
  if (global[v::display_width] > 960 && global[v::display_height] > 540) return 1;
  return 0;
}

// A surface of at least 1920x1080 draws the GUI at 960x540 and scales it
// up; smaller ones (and 2560x1440, which scales 720p evenly) use 1280x720.
void SizeGui() {
  const bool large = global[v::display_width] >= 1920 && global[v::display_height] >= 1080;
  const bool exactly1440p = global[v::display_width] == 2560 && global[v::display_height] == 1440;
  const bool small = !large || exactly1440p;
  global[v::window_width] = small ? 1280 : 960;
  global[v::window_height] = small ? 720 : 540;
  global[v::gui_720p] = small ? 1 : 0;
  global[v::window_coff] = global[v::window_width] / global[v::window_height];
  global[v::gui_width] = global[v::window_width];
  global[v::gui_height] = global[v::window_height];
  display_set_gui_size(global[v::gui_width], global[v::gui_height]);
}

void RebuildSizeDependents(Instance& self, Instance& other) {
  if (instance_exists(ob_screencontrol)) {
    with (ob_screencontrol) event_user(2);
  }
  if (instance_exists(ob_lo_gui)) {
    with (ob_lo_gui) event_user(3);
  }
  with (ob_ow_gui) {
    if (surface_exists(self[v::minimap_surf])) surface_free(self[v::minimap_surf]);
  }
}

void ReplaceFonts() {
  const bool hd = global[v::gui_720p] == 1;
  const int separation = hd ? 4 : 2;
  display::ReplaceFont(v::cfont_default, hd ? 1258 : 1257, display::kGlyphsFull, separation);
  display::ReplaceFont(v::cfont_big, hd ? 1263 : 1262, display::kGlyphsBig, separation);
  display::ReplaceFont(v::cfont_gamepad, 1261, display::kGlyphsPlain, separation);
  global[v::dial_txt_cutoff] = 1;
  global[v::dial_txt_size] = hd ? 0.5 : 0.25;
  global[v::dial_txt_size_alt1] = global[v::dial_txt_size];
  global[v::dial_txt_size_alt2] = global[v::dial_txt_size] * 2;
}

}  // namespace

GAME_EVENT(ob_system, Other, 10) {
  global[v::sys_windowed_max] = LargestWindow();
  line(2); global[v::ultrawide] = 0;
  global[v::ultrawide_w] = 0;
  line(3); const bool windowed = global[v::sys_fullscreen] != 1 && global[v::sys_os] != os_console;
  if (windowed) {
    UseWindow(self);
  } else {
    UseFullScreen();
  }
  line(4); global[v::display_height_new] = round(global[v::display_width] / global[v::window_coff]);
  line(5); global[v::cursor_size] = CursorSize();
  line(6); SizeGui();
  // At the first room's creation the application surface is not made yet;
  // it is made at the size set here.
  line(9); if (surface_exists(self[v::application_surface])) {
    surface_resize(self[v::application_surface], global[v::display_width], global[v::display_height]);
  }
  line(10); RebuildSizeDependents(self, other);
  line(12); if (global[v::sys_fullscreen] != 1 && global[v::sys_os] != os_macosx) {
    self[v::alarmT] = 1;
    self[v::alarm][2] = 2;
  }
  line(13); ReplaceFonts();
  line(15); if (self[v::room] == 10) room_restart();
}

#include "runtime/Graphics_API/WindowBuiltins.h"

#include <cstdint>
#include <vector>

#include "host/win32/Window.h"
#include "runtime/Base/Value.h"
#include "runtime/Code/Arguments.h"
#include "runtime/Code/BuiltinFunctions.h"
#include "runtime/Graphics_API/DisplayDevice.h"
#include "runtime/Graphics_API/FramePacing.h"
#include "runtime/Graphics_API/Surface.h"
#include "runtime/Graphics_API/Window.h"
#include "runtime/Graphics_API/Window.h"
#include "runtime/Graphics_API/WindowViews.h"
#include "runtime/IO/Input.h"
#include "runtime/Main/RunnerGlobals.h"
#include "runtime/Run/FrameLoop.h"

namespace {

#define WINDOW_BUILTIN(name) \
  void name(ScriptValue& result, CInstance* /*self*/, CInstance* /*other*/, int32_t /*argc*/, ScriptValue* args)

// Built-ins that do nothing on this platform answer 0.
WINDOW_BUILTIN(F_Nothing) {
  (void)args;
  AssignValueReal(result, 0.0);
}

WINDOW_BUILTIN(F_WindowCenter) {
  (void)args;
  Window_Center();
  AssignValueReal(result, 0.0);
}
WINDOW_BUILTIN(F_WindowGetCaption) {
  (void)args;
  AssignValueString(result, Window_GetCaption());
}
WINDOW_BUILTIN(F_WindowGetColour) {
  (void)args;
  AssignValueReal(result, double(Window_GetColour()));
}
WINDOW_BUILTIN(F_WindowGetCursor) {
  (void)args;
  AssignValueReal(result, double(Window_GetCursor()));
}
WINDOW_BUILTIN(F_WindowGetFullscreen) {
  (void)args;
  AssignValueBool(result, Window_IsFullscreen());
}
WINDOW_BUILTIN(F_WindowGetWidth) {
  (void)args;
  AssignValueReal(result, double(Window_GetClientWidth()));
}
WINDOW_BUILTIN(F_WindowGetHeight) {
  (void)args;
  AssignValueReal(result, double(Window_GetClientHeight()));
}
WINDOW_BUILTIN(F_WindowGetX) {
  (void)args;
  AssignValueReal(result, double(Window_GetClientX()));
}
WINDOW_BUILTIN(F_WindowGetY) {
  (void)args;
  AssignValueReal(result, double(Window_GetClientY()));
}
WINDOW_BUILTIN(F_WindowGetVisible) {
  (void)args;
  AssignValueBool(result, true);
}
// One row of 8 reals per display output.
WINDOW_BUILTIN(F_WindowGetVisibleRects) {
  std::vector<double> records;
  Display_EnumOutputs(KVGR(args, 0), KVGR(args, 1), KVGR(args, 2), KVGR(args, 3), records);
  AssignRealArray(result, int32_t(records.size()), records.data());  // empty when there are no outputs
}
WINDOW_BUILTIN(F_WindowMouseGetX) {
  (void)args;
  AssignValueReal(result, double(GetDeviceRawX(0)));
}
WINDOW_BUILTIN(F_WindowMouseGetY) {
  (void)args;
  AssignValueReal(result, double(GetDeviceRawY(0)));
}
WINDOW_BUILTIN(F_WindowMouseSet) {
  Window_MouseSet(KVGI32(args, 0), KVGI32(args, 1));
  AssignValueReal(result, 0.0);
}
WINDOW_BUILTIN(F_WindowSetCaption) {
  Window_SetCaption(KVGS(args, 0), 0);
  AssignValueReal(result, 0.0);
}
WINDOW_BUILTIN(F_WindowSetColour) {
  Window_SetColour(uint32_t(KVGI32(args, 0)));
  AssignValueReal(result, 0.0);
}
WINDOW_BUILTIN(F_WindowSetCursor) {
  Window_SetCursor(KVGI32(args, 0));
  AssignValueReal(result, 0.0);
}
WINDOW_BUILTIN(F_WindowSetFullscreen) {
  Window_SetFullscreen(KVGB(args, 0));
  AssignValueReal(result, 0.0);
}
WINDOW_BUILTIN(F_WindowSetMinWidth) {
  Window_SetSizeLimits(KVGI32(args, 0), MainWindow.minHeight, MainWindow.maxWidth, MainWindow.maxHeight);
  AssignValueReal(result, 0.0);
}
WINDOW_BUILTIN(F_WindowSetMaxWidth) {
  Window_SetSizeLimits(MainWindow.minWidth, MainWindow.minHeight, KVGI32(args, 0), MainWindow.maxHeight);
  AssignValueReal(result, 0.0);
}
WINDOW_BUILTIN(F_WindowSetMinHeight) {
  Window_SetSizeLimits(MainWindow.minWidth, KVGI32(args, 0), MainWindow.maxWidth, MainWindow.maxHeight);
  AssignValueReal(result, 0.0);
}
WINDOW_BUILTIN(F_WindowSetMaxHeight) {
  Window_SetSizeLimits(MainWindow.minWidth, MainWindow.minHeight, MainWindow.maxWidth, KVGI32(args, 0));
  AssignValueReal(result, 0.0);
}
WINDOW_BUILTIN(F_WindowSetPosition) {
  Window_SetPosition(KVGI32(args, 0), KVGI32(args, 1));
  AssignValueReal(result, 0.0);
}
WINDOW_BUILTIN(F_WindowSetSize) {
  Window_SetSize(KVGI32(args, 0), KVGI32(args, 1));
  AssignValueReal(result, 0.0);
}
WINDOW_BUILTIN(F_WindowSetRectangle) {
  Window_SetRectangle(KVGI32(args, 0), KVGI32(args, 1), KVGI32(args, 2), KVGI32(args, 3));
  AssignValueReal(result, 0.0);
}
WINDOW_BUILTIN(F_WindowViewMouseGetX) {
  int32_t x = 0, y = 0;
  View_WindowToRoom(KVGI32(args, 0), GetDeviceRawX(0), GetDeviceRawY(0), &x, &y);
  AssignValueReal(result, double(x));
}
WINDOW_BUILTIN(F_WindowViewMouseGetY) {
  int32_t x = 0, y = 0;
  View_WindowToRoom(KVGI32(args, 0), GetDeviceRawX(0), GetDeviceRawY(0), &x, &y);
  AssignValueReal(result, double(y));
}
WINDOW_BUILTIN(F_WindowViewsMouseGetX) {
  (void)args;
  int32_t x = 0, y = 0;
  Views_WindowToRoom(GetDeviceRawX(0), GetDeviceRawY(0), &x, &y);
  AssignValueReal(result, double(x));
}
WINDOW_BUILTIN(F_WindowViewsMouseGetY) {
  (void)args;
  int32_t x = 0, y = 0;
  Views_WindowToRoom(GetDeviceRawX(0), GetDeviceRawY(0), &x, &y);
  AssignValueReal(result, double(y));
}

WINDOW_BUILTIN(F_DisplayGetWidth) {
  (void)args;
  int32_t width = 0, height = 0;
  HostDisplay_GetDesktopSize(&width, &height);
  AssignValueReal(result, double(width));
}
WINDOW_BUILTIN(F_DisplayGetHeight) {
  (void)args;
  int32_t width = 0, height = 0;
  HostDisplay_GetDesktopSize(&width, &height);
  AssignValueReal(result, double(height));
}
WINDOW_BUILTIN(F_DisplayGetColourDepth) {
  (void)args;
  AssignValueReal(result, double(HostDisplay_GetColourDepth()));
}
WINDOW_BUILTIN(F_DisplayGetFrequency) {
  (void)args;
  AssignValueReal(result, double(HostDisplay_GetRefreshRate()));
}
WINDOW_BUILTIN(F_DisplayMouseGetX) {
  (void)args;
  int32_t x = 0, y = 0;
  HostDisplay_GetGlobalMouse(&x, &y);
  AssignValueReal(result, double(x));
}
WINDOW_BUILTIN(F_DisplayMouseGetY) {
  (void)args;
  int32_t x = 0, y = 0;
  HostDisplay_GetGlobalMouse(&x, &y);
  AssignValueReal(result, double(y));
}
WINDOW_BUILTIN(F_DisplayMouseSet) {
  if (Display.windowActive) HostDisplay_WarpGlobalMouse(KVGI32(args, 0), KVGI32(args, 1));
  AssignValueReal(result, 0.0);
}
// The desktop's mode is the window manager's; the game cannot change it.
WINDOW_BUILTIN(F_DisplayModeChange) {
  (void)args;
  AssignValueBool(result, false);
}
WINDOW_BUILTIN(F_DisplayReset) {
  const int32_t level = KVGI32(args, 0);
  const bool oneLevel = level > 0 && (level & (level - 1)) == 0;
  const bool supported = oneLevel && (uint32_t(level) & Display.multisampleSupport) != 0;
  Display.multisampleLevel = supported ? level : 0;
  Display.vsync = KVGB(args, 1);
  FramePacing.vsync = Display.vsync;
  Pacing.displayResetCountdown = 1;
  AssignValueReal(result, 0.0);
}
WINDOW_BUILTIN(F_DisplayGetSleepMargin) {
  (void)args;
  AssignValueReal(result, double(SleepMargin));
}
WINDOW_BUILTIN(F_DisplaySetSleepMargin) {
  SleepMargin = KVGI32(args, 0);
  AssignValueReal(result, 0.0);
}
WINDOW_BUILTIN(F_DisplayGetTimingMethod) {
  (void)args;
  AssignValueReal(result, FramePacing.sleepTiming ? 0.0 : 1.0);
}
WINDOW_BUILTIN(F_DisplaySetTimingMethod) {
  const int32_t method = KVGI32(args, 0);
  if (method == 0 || method == 1) FramePacing.sleepTiming = method == 0;
  AssignValueReal(result, 0.0);
}

#undef WINDOW_BUILTIN

}  // namespace

void RegisterWindowFunctions() {
  AddBuiltinFunction("window_center", F_WindowCenter, 0, 0);
  AddBuiltinFunction("window_default", F_Nothing, 0, 0);
  AddBuiltinFunction("window_get_caption", F_WindowGetCaption, 0, 0);
  AddBuiltinFunction("window_get_color", F_WindowGetColour, 0, 0);
  AddBuiltinFunction("window_get_cursor", F_WindowGetCursor, 0, 0);
  AddBuiltinFunction("window_get_fullscreen", F_WindowGetFullscreen, 0, 0);
  AddBuiltinFunction("window_get_width", F_WindowGetWidth, 0, 0);
  AddBuiltinFunction("window_get_height", F_WindowGetHeight, 0, 0);
  AddBuiltinFunction("window_get_x", F_WindowGetX, 0, 0);
  AddBuiltinFunction("window_get_y", F_WindowGetY, 0, 0);
  AddBuiltinFunction("window_get_visible", F_WindowGetVisible, 0, 0);
  AddBuiltinFunction("window_get_visible_rects", F_WindowGetVisibleRects, 4, 0);
  for (const char* name : {"window_get_showborder", "window_get_showicons", "window_get_sizeable",
                           "window_get_stayontop"}) {
    AddBuiltinFunction(name, F_Nothing, 0, 0);
  }
  for (const char* name : {"window_set_showborder", "window_set_showicons", "window_set_sizeable",
                           "window_set_stayontop", "window_set_visible"}) {
    AddBuiltinFunction(name, F_Nothing, 1, 0);
  }
  AddBuiltinFunction("window_view_mouse_set", F_Nothing, 3, 0);
  AddBuiltinFunction("window_views_mouse_set", F_Nothing, 2, 0);
  AddBuiltinFunction("window_mouse_get_x", F_WindowMouseGetX, 0, 0);
  AddBuiltinFunction("window_mouse_get_y", F_WindowMouseGetY, 0, 0);
  AddBuiltinFunction("window_mouse_set", F_WindowMouseSet, 2, 0);
  AddBuiltinFunction("window_set_caption", F_WindowSetCaption, 1, 0);
  AddBuiltinFunction("window_set_color", F_WindowSetColour, 1, 0);
  AddBuiltinFunction("window_set_cursor", F_WindowSetCursor, 1, 0);
  AddBuiltinFunction("window_set_fullscreen", F_WindowSetFullscreen, 1, 0);
  AddBuiltinFunction("window_set_min_width", F_WindowSetMinWidth, 1, 0);
  AddBuiltinFunction("window_set_max_width", F_WindowSetMaxWidth, 1, 0);
  AddBuiltinFunction("window_set_min_height", F_WindowSetMinHeight, 1, 0);
  AddBuiltinFunction("window_set_max_height", F_WindowSetMaxHeight, 1, 0);
  AddBuiltinFunction("window_set_position", F_WindowSetPosition, 2, 0);
  AddBuiltinFunction("window_set_size", F_WindowSetSize, 2, 0);
  AddBuiltinFunction("window_set_rectangle", F_WindowSetRectangle, 4, 0);
  AddBuiltinFunction("window_view_mouse_get_x", F_WindowViewMouseGetX, 1, 0);
  AddBuiltinFunction("window_view_mouse_get_y", F_WindowViewMouseGetY, 1, 0);
  AddBuiltinFunction("window_views_mouse_get_x", F_WindowViewsMouseGetX, 0, 0);
  AddBuiltinFunction("window_views_mouse_get_y", F_WindowViewsMouseGetY, 0, 0);

  AddBuiltinFunction("display_get_width", F_DisplayGetWidth, 0, 0);
  AddBuiltinFunction("display_get_height", F_DisplayGetHeight, 0, 0);
  AddBuiltinFunction("display_get_colordepth", F_DisplayGetColourDepth, 0, 0);
  AddBuiltinFunction("display_get_frequency", F_DisplayGetFrequency, 0, 0);
  AddBuiltinFunction("display_get_orientation", F_Nothing, 0, 0);
  AddBuiltinFunction("display_mouse_get_x", F_DisplayMouseGetX, 0, 0);
  AddBuiltinFunction("display_mouse_get_y", F_DisplayMouseGetY, 0, 0);
  AddBuiltinFunction("display_mouse_set", F_DisplayMouseSet, 2, 0);
  AddBuiltinFunction("display_set_all", F_DisplayModeChange, 4, 0);
  AddBuiltinFunction("display_set_size", F_DisplayModeChange, 2, 0);
  AddBuiltinFunction("display_set_frequency", F_DisplayModeChange, 1, 0);
  AddBuiltinFunction("display_set_colordepth", F_DisplayModeChange, 1, 0);
  AddBuiltinFunction("display_test_all", F_DisplayModeChange, 4, 0);
  AddBuiltinFunction("display_reset", F_DisplayReset, 2, 0);
  AddBuiltinFunction("display_get_sleep_margin", F_DisplayGetSleepMargin, 0, 0);
  AddBuiltinFunction("display_set_sleep_margin", F_DisplaySetSleepMargin, 1, 0);
  AddBuiltinFunction("display_get_timing_method", F_DisplayGetTimingMethod, 0, 0);
  AddBuiltinFunction("display_set_timing_method", F_DisplaySetTimingMethod, 1, 0);
  AddBuiltinFunction("display_set_ui_visibility", F_Nothing, 1, 0);
  AddBuiltinFunction("display_get_windows_alternate_sync", F_Nothing, 0, 0);
  AddBuiltinFunction("display_set_windows_alternate_sync", F_Nothing, 1, 0);
  AddBuiltinFunction("display_get_windows_vertex_buffer_method", F_Nothing, 0, 0);
  AddBuiltinFunction("display_set_windows_vertex_buffer_method", F_Nothing, 1, 0);
}

// Display, GUI-layer and pointer-device built-ins of the platform-services
// family: the screen's pixel density, the size and placement of the GUI
// layer, window positions in GUI coordinates, per-device mouse and touch
// queries (devices 0 to 9), on-screen virtual keys and the switches of the
// application surface. The state behind them belongs to the window, drawing
// and input layers; these built-ins read and set it.
#include <cmath>

#include "runtime/Base/Value.h"
#include "runtime/Code/Arguments.h"
#include "runtime/Function/Function_Interaction.h"
#include "runtime/Function/Function_Platform.h"
#include "runtime/Function/PlatformBuiltinTable.h"
#include "runtime/Extension/PlatformServices.h"
#include "runtime/Graphics/ScreenDraw.h"
#include "runtime/Graphics/ScreenDraw.h"
#include "runtime/Graphics_API/Surface.h"
#include "runtime/Graphics_API/Window.h"
#include "runtime/IO/Input.h"
#include "runtime/IO/VirtualKey.h"
#include "runtime/Support/Error.h"

namespace {

bool ValidDevice(int32_t device) { return device >= 0 && device < INPUT_MOUSE_DEVICE_COUNT; }

void AnswerFlag(ScriptValue& result, bool flag) { AssignValueReal(result, flag ? 1.0 : 0.0); }

// ---------------------------------------------------------------------------
// Display and GUI layer

PLATFORM_BUILTIN(F_DisplayGetDpiX) { AssignValueReal(result, GetDisplayDpiX()); }
PLATFORM_BUILTIN(F_DisplayGetDpiY) { AssignValueReal(result, GetDisplayDpiY()); }

PLATFORM_BUILTIN(F_DisplayGetGuiWidth) {
  const int32_t width = GuiLayer().width;
  AssignValueReal(result, width >= 0 ? width : Window_GetClientWidth());
}

PLATFORM_BUILTIN(F_DisplayGetGuiHeight) {
  const int32_t height = GuiLayer().height;
  AssignValueReal(result, height >= 0 ? height : Window_GetClientHeight());
}

// Settings take effect at once while the GUI events draw, otherwise when
// the GUI layer is next drawn.
void ApplyGuiSettings() {
  if (GuiDrawEventsRunning()) Gui_RecomputeMatrices();
}

PLATFORM_BUILTIN(F_DisplaySetGuiSize) {
  GuiLayerSettings& gui = GuiLayer();
  gui = GuiLayerSettings();
  gui.width = KVGI32(args, 0);
  gui.height = KVGI32(args, 1);
  ApplyGuiSettings();
  AssignValueReal(result, 0.0);
}

PLATFORM_BUILTIN(F_DisplaySetGuiMaximise) {
  GuiLayerSettings& gui = GuiLayer();
  gui = GuiLayerSettings();
  gui.maximise = true;
  float* const fields[] = {&gui.xScale, &gui.yScale, &gui.xOffset, &gui.yOffset};
  for (int32_t i = 0; i < argc && i < 4; ++i) *fields[i] = KVGF(args, i);
  ApplyGuiSettings();
}

// ---------------------------------------------------------------------------
// Pointer devices

// Arguments: device, then button (-1 any, 0 none, 1..3).
PLATFORM_BUILTIN(F_DeviceMouseCheckButton) {
  AnswerFlag(result, MouseCheckDevice(KVGI32(args, 1), KVGI32(args, 0)));
}
PLATFORM_BUILTIN(F_DeviceMouseCheckButtonPressed) {
  AnswerFlag(result, MouseCheckDevicePressed(KVGI32(args, 1), KVGI32(args, 0)));
}
PLATFORM_BUILTIN(F_DeviceMouseCheckButtonReleased) {
  AnswerFlag(result, MouseCheckDeviceReleased(KVGI32(args, 1), KVGI32(args, 0)));
}
PLATFORM_BUILTIN(F_DeviceMouseX) { AssignValueReal(result, IO_DeviceMouseRoomX(KVGI32(args, 0))); }
PLATFORM_BUILTIN(F_DeviceMouseY) { AssignValueReal(result, IO_DeviceMouseRoomY(KVGI32(args, 0))); }
PLATFORM_BUILTIN(F_DeviceMouseRawX) { AssignValueReal(result, GetDeviceRawX(KVGI32(args, 0))); }
PLATFORM_BUILTIN(F_DeviceMouseRawY) { AssignValueReal(result, GetDeviceRawY(KVGI32(args, 0))); }

// axis 0: x, 1: y. A device outside 0 to 9 leaves the result untouched.
void DeviceToGui(ScriptValue& result, int32_t device, int axis) {
  if (!ValidDevice(device)) return;
  float x = 0.0f;
  float y = 0.0f;
  TransformToGuiCoords(float(GetDeviceRawX(device)), float(GetDeviceRawY(device)), &x, &y);
  AssignValueReal(result, std::floor(axis == 0 ? x : y));
}

PLATFORM_BUILTIN(F_DeviceMouseXToGui) { DeviceToGui(result, KVGI32(args, 0), 0); }
PLATFORM_BUILTIN(F_DeviceMouseYToGui) { DeviceToGui(result, KVGI32(args, 0), 1); }

// A desktop has no tilt sensor and no on-screen keypad: level and closed.
PLATFORM_BUILTIN(F_DeviceGetTilt) { AssignValueReal(result, 0.0); }
PLATFORM_BUILTIN(F_DeviceIsKeypadOpen) { AnswerFlag(result, false); }

// ---------------------------------------------------------------------------
// Virtual keys: the script's handle is the entry's index + 1.

PLATFORM_BUILTIN(F_VirtualKeyAdd) {
  VirtualKey* key = VirtualKey_AllocSlot();
  if (key == nullptr) {
    AssignValueReal(result, -1.0);
    return;
  }
  const int16_t id = key->id;
  *key = VirtualKey{};
  key->id = id;
  key->x1 = KVGI32(args, 0);
  key->y1 = KVGI32(args, 1);
  key->w = KVGI32(args, 2);
  key->h = KVGI32(args, 3);
  key->key = KVGI32(args, 4);
  key->x2 = key->x1 + key->w;
  key->y2 = key->y1 + key->h;
  key->flags = VIRTUAL_KEY_IN_USE;
  AssignValueReal(result, double(id + 1));
}

VirtualKey* KeyOfHandle(int32_t handle) {
  const int32_t index = handle - 1;
  VirtualKey* table = VirtualKey_Table();
  if (table == nullptr || index < 0 || index >= VIRTUAL_KEY_COUNT) {
    ReportRuntimeError("Illegal virtual key handle", false);
    return nullptr;
  }
  return &table[index];
}

PLATFORM_BUILTIN(F_VirtualKeyDelete) {
  if (const VirtualKey* key = KeyOfHandle(KVGI32(args, 0))) VirtualKey_Delete(key->id);
}
PLATFORM_BUILTIN(F_VirtualKeyShow) {
  if (VirtualKey* key = KeyOfHandle(KVGI32(args, 0))) key->flags |= VIRTUAL_KEY_SHOWN;
}
PLATFORM_BUILTIN(F_VirtualKeyHide) {
  if (VirtualKey* key = KeyOfHandle(KVGI32(args, 0))) key->flags &= int16_t(~VIRTUAL_KEY_SHOWN);
}

// ---------------------------------------------------------------------------
// Application surface

PLATFORM_BUILTIN(F_ApplicationSurfaceEnable) {
  ApplicationSurfaceSwitches& surface = AppSurfaceSwitches();
  if (surface.enabled) {
    surface.restoreWidth = ApplicationSurface.width;
    surface.restoreHeight = ApplicationSurface.height;
  }
  surface.enabled = KVGR(args, 0) > 0.5;
}

PLATFORM_BUILTIN(F_ApplicationSurfaceIsEnabled) { AnswerFlag(result, AppSurfaceSwitches().enabled); }
PLATFORM_BUILTIN(F_ApplicationSurfaceDrawEnable) { AppSurfaceSwitches().autoDraw = KVGR(args, 0) > 0.5; }

PLATFORM_BUILTIN(F_ApplicationGetPosition) {
  float rectangle[4];
  GetApplicationSurfaceRect(rectangle[0], rectangle[1], rectangle[2], rectangle[3]);
  FreeValue(result);
  result = MakeUndefinedValue();
  for (int i = 3; i >= 0; --i) WriteVariableSlot(result, MakeRealValue(rectangle[i]), i);
}

constexpr PlatformBuiltin kVirtualKeyOldBuiltins[] = {
    {"Kivo_AddVirtualKey", F_VirtualKeyAdd, 5},
    {"Kivo_DeleteVirtualKey", F_VirtualKeyDelete, 1},
    {"Kivo_ShowVirtualKey", F_VirtualKeyShow, 1},
    {"Kivo_HideVirtualKey", F_VirtualKeyHide, 1},
};

constexpr PlatformBuiltin kVirtualKeyBuiltins[] = {
    {"virtual_key_add", F_VirtualKeyAdd, 5},
    {"virtual_key_delete", F_VirtualKeyDelete, 1},
    {"virtual_key_show", F_VirtualKeyShow, 1},
    {"virtual_key_hide", F_VirtualKeyHide, 1},
};

constexpr PlatformBuiltin kDisplayBuiltins[] = {
    {"display_get_dpi_x", F_DisplayGetDpiX, 0},
    {"display_get_dpi_y", F_DisplayGetDpiY, 0},
    {"display_get_gui_width", F_DisplayGetGuiWidth, 0},
    {"display_get_gui_height", F_DisplayGetGuiHeight, 0},
    {"display_set_gui_size", F_DisplaySetGuiSize, 2},
    {"display_set_gui_maximise", F_DisplaySetGuiMaximise, 2},
    {"display_set_gui_maximize", F_DisplaySetGuiMaximise, 2},
};

constexpr PlatformBuiltin kPointerBuiltins[] = {
    {"device_mouse_check_button", F_DeviceMouseCheckButton, 2},
    {"device_mouse_check_button_pressed", F_DeviceMouseCheckButtonPressed, 2},
    {"device_mouse_check_button_released", F_DeviceMouseCheckButtonReleased, 2},
    {"device_mouse_x", F_DeviceMouseX, 1},
    {"device_mouse_y", F_DeviceMouseY, 1},
    {"device_mouse_raw_x", F_DeviceMouseRawX, 1},
    {"device_mouse_raw_y", F_DeviceMouseRawY, 1},
    {"device_mouse_x_to_gui", F_DeviceMouseXToGui, 1},
    {"device_mouse_y_to_gui", F_DeviceMouseYToGui, 1},
    {"Kivo_MouseCheckButton", F_DeviceMouseCheckButton, 2},
    {"Kivo_MouseCheckButtonPressed", F_DeviceMouseCheckButtonPressed, 2},
    {"Kivo_MouseCheckButtonReleased", F_DeviceMouseCheckButtonReleased, 2},
    {"Kivo_MouseX", F_DeviceMouseX, 1},
    {"Kivo_MouseY", F_DeviceMouseY, 1},
    {"Kivo_MouseXRaw", F_DeviceMouseRawX, 1},
    {"Kivo_MouseYRaw", F_DeviceMouseRawY, 1},
    {"device_get_tilt_x", F_DeviceGetTilt, 0},
    {"device_get_tilt_y", F_DeviceGetTilt, 0},
    {"device_get_tilt_z", F_DeviceGetTilt, 0},
    {"Kivo_GetTiltX", F_DeviceGetTilt, 0},
    {"Kivo_GetTiltY", F_DeviceGetTilt, 0},
    {"Kivo_GetTiltZ", F_DeviceGetTilt, 0},
    {"device_is_keypad_open", F_DeviceIsKeypadOpen, 0},
    {"Kivo_IsKeypadOpen", F_DeviceIsKeypadOpen, 0},
};

constexpr PlatformBuiltin kApplicationSurfaceBuiltins[] = {
    {"application_surface_enable", F_ApplicationSurfaceEnable, 1},
    {"application_surface_is_enabled", F_ApplicationSurfaceIsEnabled, 0},
    {"application_surface_draw_enable", F_ApplicationSurfaceDrawEnable, 1},
    {"application_get_position", F_ApplicationGetPosition, 0},
};

}  // namespace

void TransformToGuiCoords(float x, float y, float* guiX, float* guiY) {
  const GuiInverseMatrix m = GetGuiInverseMatrix();
  *guiX = m.m00 * x + m.m10 * y + m.m30;
  *guiY = m.m01 * x + m.m11 * y + m.m31;
}

std::span<const PlatformBuiltin> VirtualKeyOldBuiltins() { return kVirtualKeyOldBuiltins; }
std::span<const PlatformBuiltin> VirtualKeyBuiltins() { return kVirtualKeyBuiltins; }
std::span<const PlatformBuiltin> DisplayBuiltins() { return kDisplayBuiltins; }
std::span<const PlatformBuiltin> PointerBuiltins() { return kPointerBuiltins; }
std::span<const PlatformBuiltin> ApplicationSurfaceBuiltins() { return kApplicationSurfaceBuiltins; }

#include "host/win32/Window.h"

#include <SDL.h>

#include <array>

#include "host/input/Keyboard.h"
#include "host/win32/DriverLeakScope.h"
#include "host/win32/SdlVideo.h"

namespace {

// Virtual-key codes the translation itself looks at.
constexpr int32_t VK_RETURN = 13;
constexpr int32_t VK_MENU = 18;
constexpr int32_t VK_CONTROL = 17;
constexpr int32_t VK_F10 = 121;

struct KeyEntry {
  uint8_t vk = 0;
  bool extended = false;
};

// SDL scancodes are USB usage ids: letters, digits and the main block are
// contiguous, so most of the table is filled by ranges.
std::array<KeyEntry, SDL_NUM_SCANCODES> BuildKeyTable() {
  std::array<KeyEntry, SDL_NUM_SCANCODES> table{};
  auto set = [&table](int scancode, int vk, bool extended = false) {
    table[size_t(scancode)] = KeyEntry{uint8_t(vk), extended};
  };
  for (int i = 0; i < 26; ++i) set(SDL_SCANCODE_A + i, 'A' + i);
  for (int i = 0; i < 9; ++i) set(SDL_SCANCODE_1 + i, '1' + i);
  set(SDL_SCANCODE_0, '0');
  set(SDL_SCANCODE_RETURN, 13);
  set(SDL_SCANCODE_ESCAPE, 27);
  set(SDL_SCANCODE_BACKSPACE, 8);
  set(SDL_SCANCODE_TAB, 9);
  set(SDL_SCANCODE_SPACE, 32);
  set(SDL_SCANCODE_MINUS, 189);
  set(SDL_SCANCODE_EQUALS, 187);
  set(SDL_SCANCODE_LEFTBRACKET, 219);
  set(SDL_SCANCODE_RIGHTBRACKET, 221);
  set(SDL_SCANCODE_BACKSLASH, 220);
  set(SDL_SCANCODE_NONUSHASH, 222);
  set(SDL_SCANCODE_SEMICOLON, 186);
  set(SDL_SCANCODE_APOSTROPHE, 222);
  set(SDL_SCANCODE_GRAVE, 192);
  set(SDL_SCANCODE_COMMA, 188);
  set(SDL_SCANCODE_PERIOD, 190);
  set(SDL_SCANCODE_SLASH, 191);
  set(SDL_SCANCODE_CAPSLOCK, 20);
  for (int i = 0; i < 12; ++i) set(SDL_SCANCODE_F1 + i, 112 + i);
  for (int i = 0; i < 12; ++i) set(SDL_SCANCODE_F13 + i, 124 + i);
  set(SDL_SCANCODE_PRINTSCREEN, 44, true);
  set(SDL_SCANCODE_SCROLLLOCK, 145);
  set(SDL_SCANCODE_PAUSE, 19);
  set(SDL_SCANCODE_INSERT, 45, true);
  set(SDL_SCANCODE_HOME, 36, true);
  set(SDL_SCANCODE_PAGEUP, 33, true);
  set(SDL_SCANCODE_DELETE, 46, true);
  set(SDL_SCANCODE_END, 35, true);
  set(SDL_SCANCODE_PAGEDOWN, 34, true);
  set(SDL_SCANCODE_RIGHT, 39, true);
  set(SDL_SCANCODE_LEFT, 37, true);
  set(SDL_SCANCODE_DOWN, 40, true);
  set(SDL_SCANCODE_UP, 38, true);
  set(SDL_SCANCODE_NUMLOCKCLEAR, 144, true);
  set(SDL_SCANCODE_KP_DIVIDE, 111, true);
  set(SDL_SCANCODE_KP_MULTIPLY, 106);
  set(SDL_SCANCODE_KP_MINUS, 109);
  set(SDL_SCANCODE_KP_PLUS, 107);
  set(SDL_SCANCODE_KP_ENTER, 13, true);
  for (int i = 0; i < 9; ++i) set(SDL_SCANCODE_KP_1 + i, 97 + i);
  set(SDL_SCANCODE_KP_0, 96);
  set(SDL_SCANCODE_KP_PERIOD, 110);
  set(SDL_SCANCODE_NONUSBACKSLASH, 226);
  set(SDL_SCANCODE_APPLICATION, 93, true);
  set(SDL_SCANCODE_LCTRL, VK_CONTROL);
  set(SDL_SCANCODE_RCTRL, VK_CONTROL, true);
  set(SDL_SCANCODE_LSHIFT, 16);
  set(SDL_SCANCODE_RSHIFT, 16);
  set(SDL_SCANCODE_LALT, VK_MENU);
  set(SDL_SCANCODE_RALT, VK_MENU, true);
  set(SDL_SCANCODE_LGUI, 91, true);
  set(SDL_SCANCODE_RGUI, 92, true);
  return table;
}

const std::array<KeyEntry, SDL_NUM_SCANCODES>& KeyTable() {
  static const std::array<KeyEntry, SDL_NUM_SCANCODES> table = BuildKeyTable();
  return table;
}

int64_t PackPoint(int32_t x, int32_t y) {
  return int64_t((uint32_t(uint16_t(int16_t(y))) << 16) | uint32_t(uint16_t(int16_t(x))));
}

// Mouse-button key-state bits of wParam (MK_SHIFT, MK_CONTROL).
uint64_t MouseKeyState(uint32_t modifiers) {
  return ((modifiers & KEYMOD_SHIFT) ? 0x4u : 0u) | ((modifiers & KEYMOD_CTRL) ? 0x8u : 0u);
}

void Push(std::vector<HostMessage>& out, uint32_t message, uint64_t wParam, int64_t lParam, uint32_t modifiers = 0) {
  out.push_back(HostMessage{message, wParam, lParam, modifiers});
}

void TranslateKey(const HostEvent& event, std::vector<HostMessage>& out) {
  bool extended = false;
  const int32_t vk = ScancodeToVirtualKey(event.scancode, &extended);
  if (vk == 0) return;
  const bool altHeld = (event.modifiers & KEYMOD_ALT) != 0 || vk == VK_MENU;
  const bool ctrlHeld = (event.modifiers & KEYMOD_CTRL) != 0;
  // Alt combinations (not AltGr-like Ctrl+Alt) and F10 are system keys.
  const bool system = (altHeld && !ctrlHeld) || vk == VK_F10;
  int64_t keyData = 1;
  if (extended) keyData |= KEYDATA_EXTENDED;
  if (altHeld) keyData |= KEYDATA_ALT_HELD;
  if (event.kind == HostEvent::KeyDown) {
    if (event.repeat) keyData |= KEYDATA_WAS_DOWN;
    Push(out, system ? WM_SYSKEYDOWN : WM_KEYDOWN, uint64_t(vk), keyData, event.modifiers);
    // Alt+Enter reaches the procedure as the key-menu command as well.
    if (system && vk == VK_RETURN && !event.repeat) Push(out, WM_SYSCOMMAND, SC_KEYMENU, VK_RETURN, event.modifiers);
  } else {
    keyData |= KEYDATA_WAS_DOWN | KEYDATA_RELEASED;
    Push(out, system ? WM_SYSKEYUP : WM_KEYUP, uint64_t(vk), keyData, event.modifiers);
  }
}

// One WM_CHAR per code point of the UTF-8 text; malformed bytes are skipped.
void TranslateText(const char* text, std::vector<HostMessage>& out) {
  if (text == nullptr) return;
  const auto* p = reinterpret_cast<const unsigned char*>(text);
  while (*p != 0) {
    uint32_t codePoint = *p;
    int extra = 0;
    if (codePoint >= 0xF8 || (codePoint >= 0x80 && codePoint < 0xC0)) {
      ++p;  // not a lead byte
      continue;
    }
    if (codePoint >= 0xF0) {
      codePoint &= 0x07;
      extra = 3;
    } else if (codePoint >= 0xE0) {
      codePoint &= 0x0F;
      extra = 2;
    } else if (codePoint >= 0xC0) {
      codePoint &= 0x1F;
      extra = 1;
    }
    ++p;
    bool complete = true;
    for (int i = 0; i < extra; ++i) {
      if ((*p & 0xC0) != 0x80) {
        complete = false;
        break;
      }
      codePoint = (codePoint << 6) | (*p & 0x3F);
      ++p;
    }
    if (complete) Push(out, WM_CHAR, codePoint, 1);
  }
}

void TranslateButton(const HostEvent& event, std::vector<HostMessage>& out) {
  static constexpr uint32_t kDown[] = {0, WM_LBUTTONDOWN, WM_MBUTTONDOWN, WM_RBUTTONDOWN};
  static constexpr uint32_t kUp[] = {0, WM_LBUTTONUP, WM_MBUTTONUP, WM_RBUTTONUP};
  if (event.button < 1 || event.button > 3) return;
  const uint32_t message = event.kind == HostEvent::MouseDown ? kDown[event.button] : kUp[event.button];
  Push(out, message, MouseKeyState(event.modifiers), PackPoint(event.x, event.y), event.modifiers);
}

}  // namespace

int32_t ScancodeToVirtualKey(int32_t scancode, bool* extended) {
  if (extended != nullptr) *extended = false;
  if (scancode < 0 || scancode >= SDL_NUM_SCANCODES) return 0;
  const KeyEntry entry = KeyTable()[size_t(scancode)];
  if (extended != nullptr) *extended = entry.extended;
  return entry.vk;
}

void TranslateHostEvent(const HostEvent& event, std::vector<HostMessage>& out) {
  switch (event.kind) {
    case HostEvent::KeyDown:
    case HostEvent::KeyUp:
      TranslateKey(event, out);
      break;
    case HostEvent::Text:
      TranslateText(event.text, out);
      break;
    case HostEvent::MouseMove:
      Push(out, WM_MOUSEMOVE, MouseKeyState(event.modifiers), PackPoint(event.x, event.y), event.modifiers);
      break;
    case HostEvent::MouseDown:
    case HostEvent::MouseUp:
      TranslateButton(event, out);
      break;
    case HostEvent::MouseWheel: {
      if (event.y == 0) break;
      const uint64_t delta = uint16_t(int16_t(event.y * WHEEL_DELTA));
      Push(out, WM_MOUSEWHEEL, (delta << 16) | MouseKeyState(event.modifiers), 0, event.modifiers);
      break;
    }
    case HostEvent::Resized:
    case HostEvent::Restored:
      Push(out, WM_SIZE, SIZE_RESTORED, PackPoint(event.width, event.height));
      break;
    case HostEvent::Maximised:
      Push(out, WM_SIZE, SIZE_MAXIMIZED, PackPoint(event.width, event.height));
      break;
    case HostEvent::Minimised:
      Push(out, WM_SIZE, SIZE_MINIMIZED, 0);
      break;
    case HostEvent::FocusGained:
      Push(out, WM_ACTIVATEAPP, 1, 0);
      Push(out, WM_NCACTIVATE, 1, 0);
      Push(out, WM_ACTIVATE, WA_ACTIVE, 0);
      Push(out, WM_SETFOCUS, 0, 0);
      break;
    case HostEvent::FocusLost:
      Push(out, WM_NCACTIVATE, 0, 0);
      Push(out, WM_ACTIVATE, WA_INACTIVE, 0);
      Push(out, WM_ACTIVATEAPP, 0, 0);
      Push(out, WM_KILLFOCUS, 0, 0);
      break;
    case HostEvent::CloseRequested:
      Push(out, WM_CLOSE, 0, 0);
      break;
    case HostEvent::DeviceChanged:
      Push(out, WM_DEVICECHANGE, 0x0007, 0);  // DBT_DEVNODES_CHANGED
      break;
    case HostEvent::None:
      break;
  }
}

// ---------------------------------------------------------------------------
// The window

namespace {

uint32_t SdlModifiers(uint16_t mod) {
  uint32_t modifiers = 0;
  if (mod & KMOD_SHIFT) modifiers |= KEYMOD_SHIFT;
  if (mod & KMOD_ALT) modifiers |= KEYMOD_ALT;
  if (mod & KMOD_CTRL) modifiers |= KEYMOD_CTRL;
  return modifiers;
}

HostEvent WindowEventFromSdl(const SDL_WindowEvent& w) {
  HostEvent event;
  SDL_Window* window = SDL_GetWindowFromID(w.windowID);
  switch (w.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED: {
      const bool maximised = window != nullptr && (SDL_GetWindowFlags(window) & SDL_WINDOW_MAXIMIZED) != 0;
      event.kind = maximised ? HostEvent::Maximised : HostEvent::Resized;
      event.width = w.data1;
      event.height = w.data2;
      break;
    }
    case SDL_WINDOWEVENT_MINIMIZED:
      event.kind = HostEvent::Minimised;
      break;
    case SDL_WINDOWEVENT_RESTORED:
      event.kind = HostEvent::Restored;
      if (window != nullptr) SDL_GetWindowSize(window, &event.width, &event.height);
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      event.kind = HostEvent::FocusGained;
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      event.kind = HostEvent::FocusLost;
      break;
    case SDL_WINDOWEVENT_CLOSE:
      event.kind = HostEvent::CloseRequested;
      break;
    default:
      break;
  }
  return event;
}

HostEvent HostEventFromSdl(const SDL_Event& sdl) {
  HostEvent event;
  switch (sdl.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      event.kind = sdl.type == SDL_KEYDOWN ? HostEvent::KeyDown : HostEvent::KeyUp;
      event.scancode = sdl.key.keysym.scancode;
      event.repeat = sdl.key.repeat != 0;
      event.modifiers = SdlModifiers(sdl.key.keysym.mod);
      break;
    case SDL_TEXTINPUT:
      event.kind = HostEvent::Text;
      event.text = sdl.text.text;
      break;
    case SDL_MOUSEMOTION:
      event.kind = HostEvent::MouseMove;
      event.x = sdl.motion.x;
      event.y = sdl.motion.y;
      event.modifiers = SdlModifiers(SDL_GetModState());
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      event.kind = sdl.type == SDL_MOUSEBUTTONDOWN ? HostEvent::MouseDown : HostEvent::MouseUp;
      event.button = sdl.button.button;
      event.x = sdl.button.x;
      event.y = sdl.button.y;
      event.modifiers = SdlModifiers(SDL_GetModState());
      break;
    case SDL_MOUSEWHEEL:
      event.kind = HostEvent::MouseWheel;
      event.y = sdl.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -sdl.wheel.y : sdl.wheel.y;
      event.modifiers = SdlModifiers(SDL_GetModState());
      break;
    case SDL_WINDOWEVENT:
      event = WindowEventFromSdl(sdl.window);
      break;
    case SDL_QUIT:
      event.kind = HostEvent::CloseRequested;
      break;
    case SDL_JOYDEVICEADDED:
    case SDL_JOYDEVICEREMOVED:
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
      event.kind = HostEvent::DeviceChanged;
      break;
    default:
      break;
  }
  return event;
}

SDL_Window* AsSdl(void* window) { return static_cast<SDL_Window*>(window); }

}  // namespace

void* HostWindow_Create(const char* title, int32_t x, int32_t y, int32_t width, int32_t height, uint32_t flags) {
  if (!HostEnsureSdlVideo()) return nullptr;
  uint32_t sdlFlags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  sdlFlags |= (flags & HOSTWINDOW_HIDDEN) ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  if (flags & HOSTWINDOW_BORDERLESS) sdlFlags |= SDL_WINDOW_BORDERLESS;
  if (flags & HOSTWINDOW_RESIZABLE) sdlFlags |= SDL_WINDOW_RESIZABLE;
  if (flags & HOSTWINDOW_FULLSCREEN) sdlFlags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  DriverLeakScope driverLoading;
  SDL_Window* window = SDL_CreateWindow(title != nullptr ? title : "", x, y, width > 0 ? width : 1,
                                        height > 0 ? height : 1, sdlFlags);
  return window;
}

void HostWindow_Destroy(void* window) {
  if (window != nullptr) SDL_DestroyWindow(AsSdl(window));
}

SDL_Window* HostWindow_Sdl(void* window) { return AsSdl(window); }

bool HostWindow_GetClientSize(void* window, int32_t* width, int32_t* height) {
  *width = 0;
  *height = 0;
  if (window == nullptr) return false;
  SDL_GetWindowSize(AsSdl(window), width, height);
  return true;
}

void HostWindow_GetClientPosition(void* window, int32_t* x, int32_t* y) {
  *x = 0;
  *y = 0;
  if (window != nullptr) SDL_GetWindowPosition(AsSdl(window), x, y);
}

void HostWindow_SetClientPosition(void* window, int32_t x, int32_t y) {
  if (window != nullptr) SDL_SetWindowPosition(AsSdl(window), x, y);
}

void HostWindow_SetClientSize(void* window, int32_t width, int32_t height) {
  if (window != nullptr && width > 0 && height > 0) SDL_SetWindowSize(AsSdl(window), width, height);
}

void HostWindow_SetSizeLimits(void* window, int32_t minWidth, int32_t minHeight, int32_t maxWidth, int32_t maxHeight) {
  if (window == nullptr) return;
  SDL_SetWindowMinimumSize(AsSdl(window), minWidth > 0 ? minWidth : 0, minHeight > 0 ? minHeight : 0);
  // SDL takes 0 as "no maximum" only for both sides at once; a very large
  // side stands in for an unlimited one.
  constexpr int32_t kUnlimited = 1 << 16;
  SDL_SetWindowMaximumSize(AsSdl(window), maxWidth > 0 ? maxWidth : kUnlimited, maxHeight > 0 ? maxHeight : kUnlimited);
}

void HostWindow_SetTitle(void* window, const char* utf8) {
  if (window != nullptr) SDL_SetWindowTitle(AsSdl(window), utf8 != nullptr ? utf8 : "");
}

void HostWindow_Show(void* window) {
  if (window != nullptr) SDL_ShowWindow(AsSdl(window));
}

void HostWindow_Raise(void* window) {
  if (window != nullptr) SDL_RaiseWindow(AsSdl(window));
}

void HostWindow_Minimise(void* window) {
  if (window != nullptr) SDL_MinimizeWindow(AsSdl(window));
}

void HostWindow_Restore(void* window) {
  if (window != nullptr) SDL_RestoreWindow(AsSdl(window));
}

bool HostWindow_HasFocus(void* window) {
  return window != nullptr && (SDL_GetWindowFlags(AsSdl(window)) & SDL_WINDOW_INPUT_FOCUS) != 0;
}

bool HostWindow_IsOnScreen() {
  const char* driver = SDL_WasInit(SDL_INIT_VIDEO) != 0 ? SDL_GetCurrentVideoDriver() : nullptr;
  if (driver == nullptr) return false;
  return SDL_strcmp(driver, "offscreen") != 0 && SDL_strcmp(driver, "dummy") != 0;
}

void HostWindow_WarpMouse(void* window, int32_t x, int32_t y) {
  if (window != nullptr) SDL_WarpMouseInWindow(AsSdl(window), x, y);
}

void HostWindow_FrameMetrics(int32_t* sizingFrame, int32_t* caption) {
  // The window manager draws the decorations and reports them only once a
  // window is mapped; these are the common desktop sizes.
  *sizingFrame = 4;
  *caption = 23;
}

void HostWindow_SetCursorShape(int32_t shape) {
  static constexpr SDL_SystemCursor kShapes[HOST_CURSOR_COUNT] = {
      SDL_SYSTEM_CURSOR_ARROW,    SDL_SYSTEM_CURSOR_ARROW,    SDL_SYSTEM_CURSOR_CROSSHAIR, SDL_SYSTEM_CURSOR_IBEAM,
      SDL_SYSTEM_CURSOR_SIZENESW, SDL_SYSTEM_CURSOR_SIZENS,   SDL_SYSTEM_CURSOR_SIZENWSE,  SDL_SYSTEM_CURSOR_SIZEWE,
      SDL_SYSTEM_CURSOR_ARROW,    SDL_SYSTEM_CURSOR_WAIT,     SDL_SYSTEM_CURSOR_HAND,      SDL_SYSTEM_CURSOR_NO,
      SDL_SYSTEM_CURSOR_WAITARROW, SDL_SYSTEM_CURSOR_ARROW,   SDL_SYSTEM_CURSOR_SIZEALL};
  static SDL_Cursor* cursors[HOST_CURSOR_COUNT] = {};
  if (shape < 0 || shape >= HOST_CURSOR_COUNT || SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
  if (shape == 1) {
    SDL_ShowCursor(SDL_DISABLE);
    return;
  }
  if (cursors[shape] == nullptr) cursors[shape] = SDL_CreateSystemCursor(kShapes[shape]);
  if (cursors[shape] != nullptr) SDL_SetCursor(cursors[shape]);
  SDL_ShowCursor(SDL_ENABLE);
}

bool HostDisplay_GetDesktopSize(int32_t* width, int32_t* height) {
  *width = 0;
  *height = 0;
  if (!HostEnsureSdlVideo()) return false;
  SDL_Rect bounds;
  if (SDL_GetDisplayBounds(0, &bounds) != 0) return false;
  *width = bounds.x + bounds.w;
  *height = bounds.y + bounds.h;
  return true;
}

std::vector<HostDisplayRect> HostDisplay_GetOutputs() {
  std::vector<HostDisplayRect> outputs;
  if (!HostEnsureSdlVideo()) return outputs;
  const int count = SDL_GetNumVideoDisplays();
  for (int i = 0; i < count; ++i) {
    SDL_Rect bounds;
    if (SDL_GetDisplayBounds(i, &bounds) != 0) continue;
    outputs.push_back({bounds.x, bounds.y, bounds.x + bounds.w, bounds.y + bounds.h});
  }
  return outputs;
}

int32_t HostDisplay_GetColourDepth() {
  if (!HostEnsureSdlVideo()) return -1;
  SDL_DisplayMode mode;
  if (SDL_GetCurrentDisplayMode(0, &mode) != 0) return 32;
  const int bits = int(SDL_BITSPERPIXEL(mode.format));
  // Drivers without a real screen report no format; the surface behind the
  // window is 32-bit all the same.
  return bits == 16 || bits == 32 ? bits : 32;
}

int32_t HostDisplay_GetRefreshRate() {
  if (!HostEnsureSdlVideo()) return -1;
  SDL_DisplayMode mode;
  if (SDL_GetCurrentDisplayMode(0, &mode) != 0 || mode.refresh_rate <= 0) return -1;
  return mode.refresh_rate;
}

int32_t HostWindow_DisplayIndex(void* window) {
  return window != nullptr ? SDL_GetWindowDisplayIndex(AsSdl(window)) : -1;
}

bool HostDisplay_GetGlobalMouse(int32_t* x, int32_t* y) {
  *x = 0;
  *y = 0;
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return false;
  SDL_GetGlobalMouseState(x, y);
  return true;
}

void HostDisplay_WarpGlobalMouse(int32_t x, int32_t y) {
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0) SDL_WarpMouseGlobal(x, y);
}

void HostWindow_PollMessages(std::vector<HostMessage>& out) {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
  SDL_Event sdl;
  while (SDL_PollEvent(&sdl) != 0) {
    const HostEvent event = HostEventFromSdl(sdl);
    if (event.kind == HostEvent::KeyDown || event.kind == HostEvent::KeyUp) {
      HostKeyboard_Track(event.scancode, event.kind == HostEvent::KeyDown);
    } else if (event.kind == HostEvent::FocusLost) {
      HostKeyboard_ReleaseAll();
    }
    TranslateHostEvent(event, out);
  }
}

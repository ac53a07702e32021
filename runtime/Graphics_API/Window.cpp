#include "runtime/Graphics_API/Window.h"

#include <algorithm>

#include <vector>

#include "host/win32/Window.h"
#include "runtime/Graphics_API/DisplayDevice.h"
#include "runtime/Graphics_API/FramePacing.h"
#include "runtime/Graphics_API/Surface.h"
#include "runtime/Graphics_API/Window.h"
#include "runtime/Graphics_API/WindowInputSink.h"
#include "runtime/Main/RunnerGlobals.h"
#include "runtime/Option/Options.h"
#include "runtime/Run/GameHeader.h"
#include "runtime/Support/Console.h"

namespace {

constexpr const char* kDefaultCaption = "Made with Tessary: Orbalt";
constexpr int32_t kResetCountdownFrames = 10;
constexpr int32_t kCursorNone = 1;

int32_t LowWord(int64_t value) { return int32_t(int16_t(uint16_t(uint64_t(value) & 0xFFFF))); }
int32_t HighWord(int64_t value) { return int32_t(int16_t(uint16_t((uint64_t(value) >> 16) & 0xFFFF))); }

void Log(const char* text) { StartupConsole->Output("%s", text); }

// A size change of the window reaches the device at a frame boundary.
void RequestWindowSize(int32_t width, int32_t height) {
  Display.sizeUnchanged = true;
  Display.requestedWidth = width;
  Display.requestedHeight = height;
  Pacing.displayResetCountdown = kResetCountdownFrames;
}

void OnSize(uint64_t kind, int64_t lParam) {
  if (MainWindow.sizing || Display.windowFullScreen || MainWindow.suppressSize) return;
  if (kind != SIZE_RESTORED && kind != SIZE_MAXIMIZED) return;
  if (MainWindow.ignoreNextSize) {
    MainWindow.ignoreNextSize = false;
    return;
  }
  const int32_t width = LowWord(lParam), height = HighWord(lParam);
  if (width == 0 || height == 0) {
    RequestWindowSize(-1, -1);
  } else {
    RequestWindowSize(width, height);
  }
}

void OnExitSizeMove() {
  if (!MainWindow.sizing) return;
  MainWindow.sizing = false;
  int32_t width = 0, height = 0;
  HostWindow_GetClientSize(MainWindow.handle, &width, &height);
  RequestWindowSize(width > 1 ? width : 1, height > 1 ? height : 1);
}

void OnActivate(uint64_t wParam, int64_t lParam) {
  const bool activated = (wParam & 0xFFFF) != WA_INACTIVE;
  Display.windowActive = activated;
  if (!activated && lParam == 0) Window_InputSink().PauseRequested();
  if (!Display.windowFullScreen) return;
  if (activated) {
    HostWindow_Restore(MainWindow.handle);
  } else {
    HostWindow_Minimise(MainWindow.handle);
  }
}

void OnNcActivate(uint64_t wParam) {
  if (wParam == 0) return;
  if (!MainWindow.focused) MainWindow.focused = true;
  if (Display.fullScreenRequested && !Display.windowFullScreen) {
    DebugConsole->Output("Trying to reset display as we're not in fullscreen\n");
    Pacing.displayResetCountdown = kResetCountdownFrames;
  }
}

// Alt and Ctrl are reported as themselves, then as their left or right key.
int32_t SidedKey(int32_t key, int64_t lParam) {
  const bool extended = (lParam & KEYDATA_EXTENDED) != 0;
  if (key == VK_MENU) return extended ? VK_RMENU : VK_LMENU;
  if (key == VK_CONTROL) return extended ? VK_RCONTROL : VK_LCONTROL;
  return 0;
}

// Alt+F4 closes the window, unless a game started by another game runs:
// then that game ends and the keys are reported as usual.
bool IsAltF4(uint32_t message, int32_t key, uint32_t modifiers) {
  return message == WM_SYSKEYDOWN && key == VK_F4 && (modifiers & KEYMOD_ALT) != 0;
}

int64_t OnKeyDown(uint32_t message, uint64_t wParam, int64_t lParam, uint32_t modifiers) {
  const int32_t key = int32_t(wParam & 0xFF);
  if (IsAltF4(message, key, modifiers)) {
    if (!GameChangeActive) {
      SendQuit();
      return 0;
    }
    Window_InputSink().EndLaunchedGame();
  }
  const bool repeat = (lParam & KEYDATA_WAS_DOWN) != 0;
  Window_InputSink().KeyDown(key, repeat);
  if (const int32_t sided = SidedKey(key, lParam)) Window_InputSink().KeyDown(sided, repeat);
  return 0;
}

int64_t OnKeyUp(uint64_t wParam, int64_t lParam, uint32_t modifiers) {
  const int32_t key = int32_t(wParam & 0xFF);
  uint32_t states = 0;
  if (modifiers & KEYMOD_SHIFT) states |= KEYUP_SHIFT;
  if (modifiers & KEYMOD_ALT) states |= KEYUP_ALT;
  if (modifiers & KEYMOD_CTRL) states |= KEYUP_CTRL;
  Window_InputSink().KeyUp(key, states);
  if (const int32_t sided = SidedKey(key, lParam)) Window_InputSink().KeyUp(sided, states);
  return 0;
}

void OnButtonDown(int32_t button, int64_t lParam) {
  Window_InputSink().MouseButtonDown(button, LowWord(lParam), HighWord(lParam));
  ++MainWindow.captureCount;
}

void OnButtonUp(int32_t button, int64_t lParam) {
  Window_InputSink().MouseButtonUp(button, LowWord(lParam), HighWord(lParam));
  if (--MainWindow.captureCount <= 0) MainWindow.captureCount = 0;
}

int64_t OnMouseWheel(uint64_t wParam) {
  const int32_t delta = HighWord(int64_t(wParam));
  const uint32_t keyStates = uint32_t(wParam & 0xFFFF);
  if (delta == 0) return 0;
  return Window_InputSink().MouseWheel(delta > 0, keyStates) ? 1 : 0;
}

void ApplyCursorShape() {
  const bool shown = (GameHeader.flags & HEADER_FLAG_SHOW_CURSOR) != 0 && GameOptions.showCursor;
  HostWindow_SetCursorShape(shown ? MainWindow.cursorShape : kCursorNone);
}

}  // namespace

MainWindowState MainWindow;

void Window_ResetState() {
  MainWindow = MainWindowState{};
  Display.requestedWidth = Display.requestedHeight = -1;
  Display.sizeUnchanged = false;
  Display.windowFullScreen = false;
  Display.fullScreenRequested = false;
  Display.windowActive = false;
}

WindowFit FitWindowToScreen(int32_t width, int32_t height, int32_t screenWidth, int32_t screenHeight,
                            uint32_t headerFlags, int32_t frameHeight) {
  const bool keepAspect = (headerFlags & HEADER_FLAG_KEEP_ASPECT) != 0;
  if (screenWidth > 0 && width > screenWidth) {
    if (keepAspect) height = int32_t(int64_t(height) * screenWidth / width);
    width = screenWidth;
  }
  const int32_t available = screenHeight - frameHeight;
  if (screenHeight > 0 && height > available && available > 0) {
    if (keepAspect) width = int32_t(double(available) / double(height) * double(width));
    height = available;
  }
  return WindowFit{width, height};
}

void CreateMainWindow(int32_t width, int32_t height) {
  const uint32_t flags = GameHeader.flags;
  const bool borderless = (flags & HEADER_FLAG_BORDERLESS) != 0;
  int32_t screenWidth = 0, screenHeight = 0;
  HostDisplay_GetDesktopSize(&screenWidth, &screenHeight);
  int32_t sizingFrame = 0, captionHeight = 0;
  HostWindow_FrameMetrics(&sizingFrame, &captionHeight);
  const int32_t frameHeight = borderless ? 0 : 2 * sizingFrame + captionHeight;
  const WindowFit fit = FitWindowToScreen(width, height, screenWidth, screenHeight, flags, frameHeight);

  uint32_t style = HOSTWINDOW_HIDDEN;  // shown by the first present
  if (borderless) style |= HOSTWINDOW_BORDERLESS;
  if (!borderless && (flags & HEADER_FLAG_RESIZABLE) != 0) style |= HOSTWINDOW_RESIZABLE;
  if ((flags & HEADER_FLAG_FULLSCREEN) != 0) {
    style |= HOSTWINDOW_BORDERLESS;
    Display.fullScreenRequested = true;
  }
  MainWindow.headerWidth = width;
  MainWindow.headerHeight = height;

  Log("AdjustWindowRectEx\n");
  const int32_t x = screenWidth > fit.width ? (screenWidth - fit.width) / 2 : 0;
  const int32_t y = screenHeight > fit.height ? (screenHeight - fit.height) / 2 : 0;
  Log("RegisterClassEx\n");
  Log("CreateWindowEx\n");
  MainWindow.handle = HostWindow_Create("", x, y, fit.width, fit.height, style);
  if (MainWindow.handle == nullptr) {
    Log("Failed to create mainwindow\n");
    return;
  }
  MainWindow.exists = true;
  MainWindow.ignoreNextSize = true;
  Window_SetCaption(GameHeader.displayName.empty() ? kDefaultCaption : GameHeader.displayName.c_str(), 0);

  const bool showCursor = (flags & HEADER_FLAG_SHOW_CURSOR) != 0 && GameOptions.showCursor;
  MainWindow.cursorValue = showCursor ? 0 : -1;
  MainWindow.cursorShape = showCursor ? 0 : kCursorNone;
  ApplyCursorShape();
}

int64_t MainWindowProc(void* /*window*/, uint32_t message, uint64_t wParam, int64_t lParam, uint32_t modifiers) {
  switch (message) {
    case WM_DESTROY:
      MainWindow.exists = false;
      SendQuit();
      return 0;
    case WM_SIZE:
      OnSize(wParam, lParam);
      return 0;
    case WM_ACTIVATE:
      OnActivate(wParam, lParam);
      return 0;
    case WM_SETFOCUS:
      MainWindow.focused = true;
      return 0;
    case WM_KILLFOCUS:
      MainWindow.focused = false;
      return 0;
    case WM_CLOSE:
      SendQuit();
      return 0;
    case WM_ACTIVATEAPP:
      Window_InputSink().ClearKeysAndButtons();
      MainWindow.focused = wParam != 0;
      return 0;
    case WM_SETCURSOR:
      ApplyCursorShape();
      return 1;
    case WM_NCACTIVATE:
      OnNcActivate(wParam);
      return 1;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      return OnKeyDown(message, wParam, lParam, modifiers);
    case WM_KEYUP:
    case WM_SYSKEYUP:
      return OnKeyUp(wParam, lParam, modifiers);
    case WM_CHAR:
      Window_InputSink().Character(uint32_t(wParam));
      return 0;
    case WM_SYSCOMMAND:
      if ((wParam & 0xFFF0) == SC_KEYMENU && lParam == VK_RETURN && GameOptions.fullScreenKey) {
        Window_SetFullscreen(!Display.windowFullScreen);
      }
      return 0;
    case WM_MOUSEMOVE:
      MainWindow.lastMouseX = LowWord(lParam);
      MainWindow.lastMouseY = HighWord(lParam);
      Window_InputSink().MouseMoved(MainWindow.lastMouseX, MainWindow.lastMouseY);
      return 0;
    case WM_LBUTTONDOWN:
      OnButtonDown(1, lParam);
      return 0;
    case WM_RBUTTONDOWN:
      OnButtonDown(2, lParam);
      return 0;
    case WM_MBUTTONDOWN:
      OnButtonDown(3, lParam);
      return 0;
    case WM_LBUTTONUP:
      OnButtonUp(1, lParam);
      return 0;
    case WM_RBUTTONUP:
      OnButtonUp(2, lParam);
      return 0;
    case WM_MBUTTONUP:
      OnButtonUp(3, lParam);
      return 0;
    case WM_MOUSEWHEEL:
      return OnMouseWheel(wParam);
    case WM_SIZING:
      MainWindow.sizing = true;
      return 0;
    case WM_DEVICECHANGE:
      Window_InputSink().DevicesChanged();
      return 0;
    case WM_EXITSIZEMOVE:
      OnExitSizeMove();
      return 0;
    default:
      return 0;
  }
}

void Window_ProcessMessages() {
  if (!IsMainThread()) return;
  std::vector<HostMessage> messages;
  HostWindow_PollMessages(messages);
  for (const HostMessage& message : messages) {
    if (message.message == WM_QUIT) {
      SendQuit();
      return;
    }
    MainWindowProc(MainWindow.handle, message.message, message.wParam, message.lParam, message.modifiers);
  }
}

void SendQuit() { send_WM_QUIT(); }

int32_t Display_EnumOutputs(double x1, double y1, double x2, double y2, std::vector<double>& out) {
  const std::vector<HostDisplayRect> outputs = HostDisplay_GetOutputs();
  out.clear();
  for (const HostDisplayRect& output : outputs) {
    const bool overlaps = x2 > output.left && x1 < output.right && y2 > output.top && y1 < output.bottom;
    if (overlaps) {
      out.insert(out.end(), {std::max<double>(x1, output.left), std::max<double>(y1, output.top),
                             std::min<double>(x2, output.right), std::min<double>(y2, output.bottom)});
    } else {
      out.insert(out.end(), {0.0, 0.0, 0.0, 0.0});
    }
    out.insert(out.end(), {double(output.left), double(output.top), double(output.right), double(output.bottom)});
  }
  return int32_t(outputs.size());
}

void BringWindowToFront() {
  HostWindow_Show(MainWindow.handle);
  HostWindow_Raise(MainWindow.handle);
}

void Window_Destroy() {
  if (MainWindow.handle == nullptr) return;
  HostWindow_Destroy(MainWindow.handle);
  MainWindow.handle = nullptr;
  MainWindow.exists = false;
}

// ---------------------------------------------------------------------------
// The game's view of the window

int32_t Window_GetClientWidth() {
  int32_t width = 0, height = 0;
  if (!HostWindow_GetClientSize(MainWindow.handle, &width, &height)) {
    DebugConsole->Output("GetClientRect failed (%d)\n", 1400);  // no window handle
    return 0;
  }
  return width;
}

void Window_GetSize(int32_t* width, int32_t* height) { HostWindow_GetClientSize(MainWindow.handle, width, height); }

int32_t Window_GetClientHeight() {
  int32_t width = 0, height = 0;
  HostWindow_GetClientSize(MainWindow.handle, &width, &height);
  return height;
}

int32_t Window_GetClientX() {
  int32_t x = 0, y = 0;
  HostWindow_GetClientPosition(MainWindow.handle, &x, &y);
  return x;
}

int32_t Window_GetClientY() {
  int32_t x = 0, y = 0;
  HostWindow_GetClientPosition(MainWindow.handle, &x, &y);
  return y;
}

void Window_Center() {
  if (Display.windowFullScreen || MainWindow.handle == nullptr) return;
  int32_t desktopWidth = 0, desktopHeight = 0;
  if (!HostDisplay_GetDesktopSize(&desktopWidth, &desktopHeight)) return;
  int32_t width = 0, height = 0;
  HostWindow_GetClientSize(MainWindow.handle, &width, &height);
  HostWindow_SetClientPosition(MainWindow.handle, (desktopWidth - width) / 2, (desktopHeight - height) / 2);
}

// The host places windows by their client area, so no border or caption
// offsets are needed here.
void Window_SetPosition(int32_t x, int32_t y) {
  if (Display.windowFullScreen) return;
  HostWindow_SetClientPosition(MainWindow.handle, x, y);
}

void Window_SetSize(int32_t width, int32_t height) {
  if (width <= 0 || height <= 0) return;
  Display.requestedWidth = width;
  Display.requestedHeight = height;
  if (Display.windowFullScreen) return;
  int32_t clientWidth = 0, clientHeight = 0;
  HostWindow_GetClientSize(MainWindow.handle, &clientWidth, &clientHeight);
  if (width == clientWidth && height == clientHeight) return;
  const int32_t countdown = Pacing.displayResetCountdown;
  if (countdown != 1 && countdown <= kResetCountdownFrames) Pacing.displayResetCountdown = kResetCountdownFrames;
}

void Window_SetRectangle(int32_t x, int32_t y, int32_t width, int32_t height) {
  Window_SetPosition(x, y);
  Window_SetSize(width, height);
  Display.sizeUnchanged = true;
}

void Window_SetFullscreen(bool on) {
  if (on == Display.windowFullScreen) return;
  if (on) {
    Display.savedWindowedWidth = Display.displayWidth;
    Display.savedWindowedHeight = Display.displayHeight;
  }
  Display.windowFullScreen = on;
  Display.fullScreenRequested = on;
  Pacing.displayResetCountdown = 1;
}

bool Window_IsFullscreen() { return Display.windowFullScreen; }

void Window_SetColour(uint32_t colour) { MainWindow.colour = (colour & 0xFFFFFF) | 0xFF000000u; }

uint32_t Window_GetColour() { return MainWindow.colour & 0xFFFFFF; }

int32_t Window_GetDefaultWidth() { return GameHeader.windowWidth; }

int32_t Window_GetDefaultHeight() { return GameHeader.windowHeight; }

int32_t CursorShapeForValue(int32_t value) {
  // Index = -value into this list, for cursor values 0 down to -22.
  static constexpr int8_t kShapes[23] = {0,  1,  0,  2,  3,  1,  4,  5,  6,  7,  8, 9,
                                         10, 11, 11, 11, 11, 11, 11, 12, 13, 10, 14};
  if (value > 0 || value < -22) return -1;
  return kShapes[-value];
}

void Window_SetCursor(int32_t value) {
  MainWindow.cursorValue = value;
  const int32_t shape = CursorShapeForValue(value);
  if (shape < 0) return;
  MainWindow.cursorShape = shape;
  if (GameOptions.showCursor) HostWindow_SetCursorShape(shape);
}

int32_t Window_GetCursor() { return MainWindow.cursorValue; }

bool Window_HasFocus() { return MainWindow.focused; }

void Window_SetSizeLimits(int32_t minWidth, int32_t minHeight, int32_t maxWidth, int32_t maxHeight) {
  MainWindow.minWidth = minWidth;
  MainWindow.minHeight = minHeight;
  MainWindow.maxWidth = maxWidth;
  MainWindow.maxHeight = maxHeight;
  HostWindow_SetSizeLimits(MainWindow.handle, minWidth, minHeight, maxWidth, maxHeight);
}

void Window_MouseSet(int32_t x, int32_t y) {
  if (!Display.windowActive) return;
  HostWindow_WarpMouse(MainWindow.handle, x, y);
}

// ---------------------------------------------------------------------------
// The caption (declared with the other direct-call window operations)

void Window_SetCaption(const char* text, int /*flag*/) {
  MainWindow.caption = text != nullptr ? text : "";
  HostWindow_SetTitle(MainWindow.handle, MainWindow.caption.c_str());
}

const char* Window_GetCaption() { return MainWindow.caption.c_str(); }

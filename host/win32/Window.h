// The game window over SDL2, and its message queue.
//
// The runtime's window procedure handles window messages (key down and up,
// characters, mouse, focus, sizing, closing). This layer turns SDL's events
// into those messages: keys through a scancode -> virtual-key table, with
// the key-data bits (repeat, extended key, Alt held) the procedure reads.
#pragma once

#include <cstdint>
#include <vector>

// Window messages the runtime's procedure handles.
enum : uint32_t {
  WM_DESTROY = 0x0002,
  WM_SIZE = 0x0005,
  WM_ACTIVATE = 0x0006,
  WM_SETFOCUS = 0x0007,
  WM_KILLFOCUS = 0x0008,
  WM_CLOSE = 0x0010,
  WM_QUIT = 0x0012,
  WM_ACTIVATEAPP = 0x001C,
  WM_SETCURSOR = 0x0020,
  WM_GETMINMAXINFO = 0x0024,
  WM_NCACTIVATE = 0x0086,
  WM_KEYDOWN = 0x0100,
  WM_KEYUP = 0x0101,
  WM_CHAR = 0x0102,
  WM_SYSKEYDOWN = 0x0104,
  WM_SYSKEYUP = 0x0105,
  WM_SYSCOMMAND = 0x0112,
  WM_MOUSEMOVE = 0x0200,
  WM_LBUTTONDOWN = 0x0201,
  WM_LBUTTONUP = 0x0202,
  WM_RBUTTONDOWN = 0x0204,
  WM_RBUTTONUP = 0x0205,
  WM_MBUTTONDOWN = 0x0207,
  WM_MBUTTONUP = 0x0208,
  WM_MOUSEWHEEL = 0x020A,
  WM_SIZING = 0x0214,
  WM_DEVICECHANGE = 0x0219,
  WM_EXITSIZEMOVE = 0x0232,
};

// WM_SIZE kinds (wParam), WM_ACTIVATE states, the key-menu command.
enum : uint32_t { SIZE_RESTORED = 0, SIZE_MINIMIZED = 1, SIZE_MAXIMIZED = 2 };
enum : uint32_t { WA_INACTIVE = 0, WA_ACTIVE = 1 };
constexpr uint32_t SC_KEYMENU = 0xF100;
constexpr int32_t WHEEL_DELTA = 120;

// Key-data bits of lParam in key messages.
constexpr int64_t KEYDATA_EXTENDED = int64_t(1) << 24;
constexpr int64_t KEYDATA_ALT_HELD = int64_t(1) << 29;
constexpr int64_t KEYDATA_WAS_DOWN = int64_t(1) << 30;
constexpr int64_t KEYDATA_RELEASED = int64_t(1) << 31;

// Modifier states that travel with each key message (what the procedure
// would otherwise ask of the keyboard at message time).
enum : uint32_t { KEYMOD_SHIFT = 1, KEYMOD_ALT = 2, KEYMOD_CTRL = 4 };

struct HostMessage {
  uint32_t message = 0;
  uint64_t wParam = 0;
  int64_t lParam = 0;
  uint32_t modifiers = 0;  // KEYMOD_* held when the message was made
};

// One input or window event, independent of SDL, as the translation reads
// it.
struct HostEvent {
  enum Kind {
    None,
    KeyDown,
    KeyUp,
    Text,
    MouseMove,
    MouseDown,
    MouseUp,
    MouseWheel,
    Resized,      // client size changed (width, height)
    Minimised,
    Maximised,    // client size (width, height) after maximising
    Restored,     // client size (width, height) after restoring
    FocusGained,
    FocusLost,
    CloseRequested,
    DeviceChanged,
  };
  Kind kind = None;
  int32_t scancode = 0;       // SDL scancode numbering (USB usage ids)
  bool repeat = false;
  uint32_t modifiers = 0;     // KEYMOD_*
  int32_t x = 0, y = 0;       // mouse position, or wheel steps in y
  int32_t button = 0;         // 1 left, 2 middle, 3 right (SDL's numbering)
  int32_t width = 0, height = 0;
  const char* text = nullptr;  // UTF-8, for Text
};

// The virtual-key code of a scancode, 0 for keys without one. Sets
// *extended for the keys that carry the extended-key bit (right Alt and
// Ctrl, the navigation block, keypad Enter and divide, the arrows).
int32_t ScancodeToVirtualKey(int32_t scancode, bool* extended);

// Appends the messages one event makes, in the order the procedure would
// receive them.
void TranslateHostEvent(const HostEvent& event, std::vector<HostMessage>& out);

// ---------------------------------------------------------------------------
// The window

enum : uint32_t {
  HOSTWINDOW_BORDERLESS = 1,
  HOSTWINDOW_RESIZABLE = 2,
  HOSTWINDOW_FULLSCREEN = 4,
  HOSTWINDOW_HIDDEN = 8,
};

// Starts SDL's video subsystem and creates a window able to hold an OpenGL
// context, its client area at (x, y) with the given size; null on failure.
void* HostWindow_Create(const char* title, int32_t x, int32_t y, int32_t width, int32_t height, uint32_t flags);
void HostWindow_Destroy(void* window);
// The SDL window behind a handle, for the graphics device.
struct SDL_Window;
SDL_Window* HostWindow_Sdl(void* window);

bool HostWindow_GetClientSize(void* window, int32_t* width, int32_t* height);
void HostWindow_GetClientPosition(void* window, int32_t* x, int32_t* y);
void HostWindow_SetClientPosition(void* window, int32_t x, int32_t y);
void HostWindow_SetClientSize(void* window, int32_t width, int32_t height);
// The client size limits of interactive resizing; 0 for no limit.
void HostWindow_SetSizeLimits(void* window, int32_t minWidth, int32_t minHeight, int32_t maxWidth, int32_t maxHeight);
void HostWindow_SetTitle(void* window, const char* utf8);
void HostWindow_Show(void* window);
void HostWindow_Raise(void* window);
void HostWindow_Minimise(void* window);
void HostWindow_Restore(void* window);
bool HostWindow_HasFocus(void* window);
// False under the video drivers without a screen (offscreen, dummy): what
// is presented there is never seen.
bool HostWindow_IsOnScreen();
void HostWindow_WarpMouse(void* window, int32_t x, int32_t y);
// Decoration sizes the fit-to-screen rule reserves: the sizing frame and
// the caption height, in pixels.
void HostWindow_FrameMetrics(int32_t* sizingFrame, int32_t* caption);

// Cursor shapes, in the order of the runtime's cursor table: 0 arrow,
// 1 none, 2 cross, 3 I-beam, 4 size NE/SW, 5 size N/S, 6 size NW/SE,
// 7 size W/E, 8 up arrow, 9 wait, 10 hand, 11 no, 12 app starting, 13 help,
// 14 size all.
constexpr int32_t HOST_CURSOR_COUNT = 15;
void HostWindow_SetCursorShape(int32_t shape);

// The desktop of the first display; false when there is no video.
bool HostDisplay_GetDesktopSize(int32_t* width, int32_t* height);
// The desktop rectangles of the display outputs, in desktop coordinates
// (left, top, right, bottom); empty when no display can be reached.
struct HostDisplayRect {
  int32_t left, top, right, bottom;
};
std::vector<HostDisplayRect> HostDisplay_GetOutputs();
// Bits per pixel and refresh rate of the current mode (-1 when unknown).
// The offscreen driver reports 32 bits.
int32_t HostDisplay_GetColourDepth();
int32_t HostDisplay_GetRefreshRate();
// The display the window is on (-1 when unknown).
int32_t HostWindow_DisplayIndex(void* window);
bool HostDisplay_GetGlobalMouse(int32_t* x, int32_t* y);
void HostDisplay_WarpGlobalMouse(int32_t x, int32_t y);

// Takes every pending SDL event and appends its messages. Nothing when the
// video subsystem does not run.
void HostWindow_PollMessages(std::vector<HostMessage>& out);

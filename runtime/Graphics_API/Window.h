// The display items the window sets (requested size, size-unchanged flag,
// full-screen flags, saved windowed size, active flag) are the device's
// (Display in DisplayDevice.h); the display reset countdown is the frame
// pacing's (Pacing in FramePacing.h).
//
// The main window: its creation, its message procedure and pump, and the
// game's view of it (client size and position, full screen, caption,
// colour, cursor, size requests that reach the device at a frame boundary).
// The mapping of window positions into the room is in WindowViews.h.
#pragma once

#include <cstdint>
#include <vector>
#include <string>

// Header flag bits the window reads (full screen is in GameHeader.h).
constexpr uint32_t HEADER_FLAG_KEEP_ASPECT = 1u << 4;
constexpr uint32_t HEADER_FLAG_SHOW_CURSOR = 1u << 5;
constexpr uint32_t HEADER_FLAG_RESIZABLE = 1u << 6;
constexpr uint32_t HEADER_FLAG_BORDERLESS = 1u << 14;

// Virtual keys the procedure reports on its own.
enum : int32_t {
  VK_SHIFT = 16,
  VK_CONTROL = 17,
  VK_MENU = 18,
  VK_RETURN = 13,
  VK_F4 = 115,
  VK_LCONTROL = 162,
  VK_RCONTROL = 163,
  VK_LMENU = 164,
  VK_RMENU = 165,
};

struct MainWindowState {
  void* handle = nullptr;        // the host window; null until created and after shut-down
  bool exists = false;           // cleared by WM_DESTROY
  bool focused = false;
  bool sizing = false;           // an interactive resize is in progress
  bool ignoreNextSize = true;    // the first WM_SIZE after creation is skipped
  bool suppressSize = false;
  int32_t captureCount = 0;
  int32_t lastMouseX = 0, lastMouseY = 0;
  int32_t headerWidth = 0, headerHeight = 0;  // the game header's window size
  // The game's own items.
  std::string caption;
  uint32_t colour = 0xFF000000;  // BGR with alpha byte 255
  int32_t minWidth = 0, maxWidth = 0, minHeight = 0, maxHeight = 0;
  int32_t cursorValue = 0;       // last window_set_cursor value
  int32_t cursorShape = 0;       // index in the cursor table
};
extern MainWindowState MainWindow;

// Back to the state before creation, with the display items the window
// sets (start-up and tests).
void Window_ResetState();

// ---------------------------------------------------------------------------
// Creation and the message procedure

// The client size after fitting a requested size to the screen: a size
// wider than the screen shrinks to it (height scaled when keeping the
// aspect ratio), then a size taller than the screen less the frame height
// shrinks likewise. The frame height is 0 for a borderless window.
struct WindowFit {
  int32_t width, height;
};
WindowFit FitWindowToScreen(int32_t width, int32_t height, int32_t screenWidth, int32_t screenHeight,
                            uint32_t headerFlags, int32_t frameHeight);

// Creates the main window with the header's size (the "Create Window"
// stage); the handle stays null when it cannot be made.
void CreateMainWindow(int32_t width, int32_t height);
// The "Create Window" stage of the start-up.
inline void Window_Create(int32_t width, int32_t height) { CreateMainWindow(width, height); }
// The client size in pixels (0 by 0 without a window).
void Window_GetSize(int32_t* width, int32_t* height);
// The window procedure; `modifiers` are the KEYMOD_* states of the host
// message (the keyboard state at the time the message was made).
int64_t MainWindowProc(void* window, uint32_t message, uint64_t wParam, int64_t lParam, uint32_t modifiers = 0);
// One pass of the message pump: every pending host message handed to the
// procedure; a quit ends the pass. Main thread only.
void Window_ProcessMessages();

// For every display output, an 8-value record {visible x1, y1, x2, y2,
// output left, top, right, bottom}: the output's desktop rectangle and the
// part of (x1, y1)-(x2, y2) that lies on it (all four 0 when they do not
// overlap). Answers the number of outputs.
int32_t Display_EnumOutputs(double x1, double y1, double x2, double y2, std::vector<double>& out);
// Posts the quit message: the frame loop stops after the frame.
void SendQuit();
void BringWindowToFront();
// Shut-down: the window destroyed and its handle forgotten.
void Window_Destroy();

// ---------------------------------------------------------------------------
// The game's view of the window (all size and position changes do nothing
// while full screen)

int32_t Window_GetClientWidth();
int32_t Window_GetClientHeight();
int32_t Window_GetClientX();
int32_t Window_GetClientY();
void Window_Center();
void Window_SetPosition(int32_t x, int32_t y);
// Records the request; a size other than the current client size starts
// the display reset countdown at 10 (unless a reset is due sooner).
void Window_SetSize(int32_t width, int32_t height);
void Window_SetRectangle(int32_t x, int32_t y, int32_t width, int32_t height);
void Window_SetFullscreen(bool on);
bool Window_IsFullscreen();
void Window_SetColour(uint32_t colour);
uint32_t Window_GetColour();
int32_t Window_GetDefaultWidth();
int32_t Window_GetDefaultHeight();
// Stores the value; 0 down to -22 also choose a cursor shape, shown at once
// while the show-cursor option is on.
void Window_SetCursor(int32_t value);
int32_t Window_GetCursor();
// The cursor table index of a cursor value, -1 for values outside 0..-22.
int32_t CursorShapeForValue(int32_t value);
bool Window_HasFocus();
// The minimum and maximum client sizes of the built-ins, applied to
// interactive resizing (0 or less: no limit).
void Window_SetSizeLimits(int32_t minWidth, int32_t minHeight, int32_t maxWidth, int32_t maxHeight);
void Window_MouseSet(int32_t x, int32_t y);
// Stores the UTF-8 caption (null as "") and shows it on the window.
void Window_SetCaption(const char* text, int flag);
// The caption last set ("" before the first).
const char* Window_GetCaption();

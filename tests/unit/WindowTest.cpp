// The main window: SDL events to window messages, the scancode table, the
// window procedure's handling, the size and cursor requests, and the
// mapping of window positions into the room.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "host/win32/Window.h"
#include "runtime/Code/BuiltinFunctions.h"
#include "runtime/Graphics_API/WindowBuiltins.h"
#include "runtime/Run/FrameLoop.h"
#include "tests/unit/BuiltinTestSupport.h"
#include "runtime/Graphics_API/DisplayDevice.h"
#include "runtime/Graphics_API/FramePacing.h"
#include "runtime/Graphics_API/Window.h"
#include "runtime/Graphics_API/Window.h"
#include "runtime/Graphics_API/WindowInputSink.h"
#include "runtime/Graphics_API/WindowViews.h"
#include "runtime/Main/RunnerGlobals.h"
#include "runtime/Option/Options.h"
#include "runtime/Room/Room.h"
#include "runtime/Run/GameHeader.h"

namespace {

// SDL scancodes (USB usage ids) used below.
enum : int32_t {
  SC_A = 4,
  SC_Z = 29,
  SC_1 = 30,
  SC_0 = 39,
  SC_RETURN = 40,
  SC_F4 = 61,
  SC_F10 = 67,
  SC_RIGHT = 79,
  SC_KP_ENTER = 88,
  SC_KP_0 = 98,
  SC_LCTRL = 224,
  SC_LSHIFT = 225,
  SC_LALT = 226,
  SC_RCTRL = 228,
  SC_RALT = 230,
};

struct Recorded {
  std::string what;
  int32_t value;
  int32_t extra;
  bool operator==(const Recorded&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Recorded& r) {
  return out << r.what << "(" << r.value << "," << r.extra << ")";
}

class RecordingSink final : public WindowInputSink {
 public:
  std::vector<Recorded> calls;
  bool takeWheel = true;
  void KeyDown(int32_t vk, bool repeat) override { calls.push_back({"down", vk, repeat}); }
  void KeyUp(int32_t vk, uint32_t states) override { calls.push_back({"up", vk, int32_t(states)}); }
  void Character(uint32_t c) override { calls.push_back({"char", int32_t(c), 0}); }
  void MouseButtonDown(int32_t b, int32_t x, int32_t) override { calls.push_back({"press", b, x}); }
  void MouseButtonUp(int32_t b, int32_t x, int32_t) override { calls.push_back({"release", b, x}); }
  bool MouseWheel(bool up, uint32_t) override {
    calls.push_back({"wheel", up, 0});
    return takeWheel;
  }
  void ClearKeysAndButtons() override { calls.push_back({"clear", 0, 0}); }
  void DevicesChanged() override { calls.push_back({"devices", 0, 0}); }
  void PauseRequested() override { calls.push_back({"pause", 0, 0}); }
  void EndLaunchedGame() override { calls.push_back({"endgame", 0, 0}); }
};

std::vector<HostMessage> Translate(const HostEvent& event) {
  std::vector<HostMessage> out;
  TranslateHostEvent(event, out);
  return out;
}

HostEvent Key(HostEvent::Kind kind, int32_t scancode, uint32_t modifiers = 0, bool repeat = false) {
  HostEvent event;
  event.kind = kind;
  event.scancode = scancode;
  event.modifiers = modifiers;
  event.repeat = repeat;
  return event;
}

class WindowTest : public ::testing::Test {
 protected:
  RecordingSink sink;

  void SetUp() override {
    SetMainThread();
    Window_ResetState();
    FramePacing_Reset();
    ClearQuitRequest();
    GameChangeActive = false;
    NewDataFormat = false;
    GameOptions = GameOptionsRecord{};
    Window_SetInputSink(&sink);
  }
  void TearDown() override {
    Window_SetInputSink(nullptr);
    ClearQuitRequest();
    GameChangeActive = false;
  }

  // Every message of the event through the window procedure.
  void Deliver(const HostEvent& event) {
    for (const HostMessage& m : Translate(event)) MainWindowProc(nullptr, m.message, m.wParam, m.lParam, m.modifiers);
  }
};

// ---------------------------------------------------------------------------
// Scancode table

TEST(WindowKeyTable, MapsScancodesToVirtualKeys) {
  struct Case {
    int32_t scancode;
    int32_t vk;
    bool extended;
  } cases[] = {
      {SC_A, 'A', false},         {SC_Z, 'Z', false},       {SC_1, '1', false},       {SC_0, '0', false},
      {SC_RETURN, 13, false},     {SC_KP_ENTER, 13, true},  {SC_F4, 115, false},      {SC_F10, 121, false},
      {SC_RIGHT, 39, true},       {SC_KP_0, 96, false},     {SC_LCTRL, 17, false},    {SC_RCTRL, 17, true},
      {SC_LALT, 18, false},       {SC_RALT, 18, true},      {SC_LSHIFT, 16, false},   {0, 0, false},
      {-1, 0, false},             {100000, 0, false},
  };
  for (const Case& c : cases) {
    bool extended = !c.extended;
    EXPECT_EQ(ScancodeToVirtualKey(c.scancode, &extended), c.vk) << "scancode " << c.scancode;
    EXPECT_EQ(extended, c.extended) << "scancode " << c.scancode;
  }
}

// ---------------------------------------------------------------------------
// Event translation

TEST(WindowTranslation, KeyMessagesCarryTheKeyDataBits) {
  struct Case {
    HostEvent event;
    uint32_t message;
    int32_t vk;
    int64_t requiredBits;
    int64_t absentBits;
  } cases[] = {
      {Key(HostEvent::KeyDown, SC_A), WM_KEYDOWN, 'A', 1, KEYDATA_WAS_DOWN | KEYDATA_ALT_HELD},
      {Key(HostEvent::KeyDown, SC_A, 0, true), WM_KEYDOWN, 'A', KEYDATA_WAS_DOWN, KEYDATA_RELEASED},
      {Key(HostEvent::KeyDown, SC_A, KEYMOD_ALT), WM_SYSKEYDOWN, 'A', KEYDATA_ALT_HELD, 0},
      {Key(HostEvent::KeyDown, SC_A, KEYMOD_ALT | KEYMOD_CTRL), WM_KEYDOWN, 'A', KEYDATA_ALT_HELD, 0},
      {Key(HostEvent::KeyDown, SC_F10), WM_SYSKEYDOWN, 121, 0, 0},
      {Key(HostEvent::KeyDown, SC_RALT, KEYMOD_ALT), WM_SYSKEYDOWN, 18, KEYDATA_EXTENDED, 0},
      {Key(HostEvent::KeyDown, SC_RIGHT), WM_KEYDOWN, 39, KEYDATA_EXTENDED, 0},
      {Key(HostEvent::KeyUp, SC_A), WM_KEYUP, 'A', KEYDATA_WAS_DOWN | KEYDATA_RELEASED, 0},
      {Key(HostEvent::KeyUp, SC_LALT), WM_SYSKEYUP, 18, KEYDATA_RELEASED, KEYDATA_EXTENDED},
  };
  for (const Case& c : cases) {
    const auto messages = Translate(c.event);
    ASSERT_EQ(messages.size(), 1u) << "vk " << c.vk;
    EXPECT_EQ(messages[0].message, c.message) << "vk " << c.vk;
    EXPECT_EQ(messages[0].wParam, uint64_t(c.vk));
    EXPECT_EQ(messages[0].lParam & c.requiredBits, c.requiredBits) << "vk " << c.vk;
    EXPECT_EQ(messages[0].lParam & c.absentBits, 0) << "vk " << c.vk;
  }
  EXPECT_TRUE(Translate(Key(HostEvent::KeyDown, 0)).empty()) << "a key without a virtual key makes no message";
}

TEST(WindowTranslation, AltEnterAddsTheKeyMenuCommand) {
  const auto messages = Translate(Key(HostEvent::KeyDown, SC_RETURN, KEYMOD_ALT));
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0].message, WM_SYSKEYDOWN);
  EXPECT_EQ(messages[1].message, WM_SYSCOMMAND);
  EXPECT_EQ(messages[1].wParam, SC_KEYMENU);
  EXPECT_EQ(messages[1].lParam, 13);
  EXPECT_EQ(Translate(Key(HostEvent::KeyDown, SC_RETURN, KEYMOD_ALT, true)).size(), 1u) << "not on repeats";
}

TEST(WindowTranslation, TextBecomesOneCharacterPerCodePoint) {
  HostEvent event;
  event.kind = HostEvent::Text;
  // a, e-acute, a stray continuation byte, euro, an invalid byte, emoji, a cut-off lead byte
  event.text = "a\xC3\xA9\x80\xE2\x82\xAC\xFF\xF0\x9F\x98\x80\xC3";
  std::vector<uint64_t> chars;
  for (const HostMessage& m : Translate(event)) {
    EXPECT_EQ(m.message, WM_CHAR);
    chars.push_back(m.wParam);
  }
  EXPECT_EQ(chars, (std::vector<uint64_t>{'a', 0xE9, 0x20AC, 0x1F600}));
}

TEST(WindowTranslation, MouseAndWindowEvents) {
  HostEvent move;
  move.kind = HostEvent::MouseMove;
  move.x = -3;
  move.y = 700;
  auto messages = Translate(move);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(int16_t(messages[0].lParam & 0xFFFF), -3);
  EXPECT_EQ(int16_t((messages[0].lParam >> 16) & 0xFFFF), 700);

  HostEvent button;
  button.kind = HostEvent::MouseDown;
  button.button = 3;  // SDL's right button
  EXPECT_EQ(Translate(button).at(0).message, WM_RBUTTONDOWN);
  button.button = 2;
  EXPECT_EQ(Translate(button).at(0).message, WM_MBUTTONDOWN);
  button.button = 9;
  EXPECT_TRUE(Translate(button).empty());

  HostEvent wheel;
  wheel.kind = HostEvent::MouseWheel;
  wheel.y = -2;
  messages = Translate(wheel);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(int16_t(messages[0].wParam >> 16), -240);

  HostEvent focus;
  focus.kind = HostEvent::FocusLost;
  std::vector<uint32_t> kinds;
  for (const HostMessage& m : Translate(focus)) kinds.push_back(m.message);
  EXPECT_EQ(kinds, (std::vector<uint32_t>{WM_NCACTIVATE, WM_ACTIVATE, WM_ACTIVATEAPP, WM_KILLFOCUS}));
}

// ---------------------------------------------------------------------------
// The window procedure

TEST_F(WindowTest, AltAndCtrlAreReportedThenAsTheirSide) {
  struct Case {
    int32_t scancode;
    uint32_t modifiers;
    int32_t general, sided;
  } cases[] = {
      {SC_RALT, KEYMOD_ALT, VK_MENU, VK_RMENU},
      {SC_LALT, KEYMOD_ALT, VK_MENU, VK_LMENU},
      {SC_LCTRL, KEYMOD_CTRL, VK_CONTROL, VK_LCONTROL},
      {SC_RCTRL, KEYMOD_CTRL, VK_CONTROL, VK_RCONTROL},
  };
  for (const Case& c : cases) {
    sink.calls.clear();
    Deliver(Key(HostEvent::KeyDown, c.scancode, c.modifiers));
    Deliver(Key(HostEvent::KeyUp, c.scancode, 0));
    const std::vector<Recorded> expected = {
        {"down", c.general, 0}, {"down", c.sided, 0}, {"up", c.general, 0}, {"up", c.sided, 0}};
    EXPECT_EQ(sink.calls, expected) << "scancode " << c.scancode;
  }
}

TEST_F(WindowTest, KeyUpCarriesModifierStatesAndDownItsRepeat) {
  Deliver(Key(HostEvent::KeyDown, SC_A, KEYMOD_SHIFT, true));
  Deliver(Key(HostEvent::KeyUp, SC_A, KEYMOD_SHIFT | KEYMOD_CTRL | KEYMOD_ALT));
  const std::vector<Recorded> expected = {{"down", 'A', 1},
                                          {"up", 'A', int32_t(KEYUP_SHIFT | KEYUP_ALT | KEYUP_CTRL)}};
  EXPECT_EQ(sink.calls, expected);
}

TEST_F(WindowTest, AltF4ClosesUnlessALaunchedGameRuns) {
  Deliver(Key(HostEvent::KeyDown, SC_F4, KEYMOD_ALT));
  EXPECT_TRUE(QuitRequested());
  EXPECT_TRUE(sink.calls.empty()) << "the default handling takes the keys";

  ClearQuitRequest();
  GameChangeActive = true;
  Deliver(Key(HostEvent::KeyDown, SC_F4, KEYMOD_ALT));
  EXPECT_FALSE(QuitRequested());
  const std::vector<Recorded> expected = {{"endgame", 0, 0}, {"down", 115, 0}};
  EXPECT_EQ(sink.calls, expected);
}

TEST_F(WindowTest, AltEnterTogglesFullScreenOnlyWithTheOption) {
  GameOptions.fullScreenKey = false;
  Deliver(Key(HostEvent::KeyDown, SC_RETURN, KEYMOD_ALT));
  EXPECT_FALSE(Window_IsFullscreen());
  GameOptions.fullScreenKey = true;
  Deliver(Key(HostEvent::KeyDown, SC_RETURN, KEYMOD_ALT));
  EXPECT_TRUE(Window_IsFullscreen());
  EXPECT_EQ(Pacing.displayResetCountdown, 1);
}

TEST_F(WindowTest, SizeMessagesRequestADisplayResetAfterTheFirst) {
  auto size = [](HostEvent::Kind kind, int32_t w, int32_t h) {
    HostEvent e;
    e.kind = kind;
    e.width = w;
    e.height = h;
    return e;
  };
  Deliver(size(HostEvent::Resized, 800, 600));
  EXPECT_EQ(Pacing.displayResetCountdown, 0) << "the first size message after creation is skipped";
  EXPECT_EQ(Display.requestedWidth, -1);

  Deliver(size(HostEvent::Minimised, 0, 0));
  EXPECT_EQ(Pacing.displayResetCountdown, 0) << "minimising requests no size";

  Deliver(size(HostEvent::Maximised, 1920, 1017));
  EXPECT_EQ(Pacing.displayResetCountdown, 10);
  EXPECT_EQ(Display.requestedWidth, 1920);
  EXPECT_EQ(Display.requestedHeight, 1017);
  EXPECT_TRUE(Display.sizeUnchanged);

  Deliver(size(HostEvent::Resized, 0, 300));
  EXPECT_EQ(Display.requestedWidth, -1);
  EXPECT_EQ(Display.requestedHeight, -1);

  Pacing.displayResetCountdown = 0;
  Display.windowFullScreen = true;
  Deliver(size(HostEvent::Resized, 640, 480));
  EXPECT_EQ(Pacing.displayResetCountdown, 0) << "ignored in full screen";
}

TEST_F(WindowTest, FocusMouseAndClose) {
  HostEvent focus;
  focus.kind = HostEvent::FocusGained;
  Deliver(focus);
  EXPECT_TRUE(Window_HasFocus());
  focus.kind = HostEvent::FocusLost;
  Deliver(focus);
  EXPECT_FALSE(Window_HasFocus());
  const std::vector<Recorded> expected = {{"clear", 0, 0}, {"pause", 0, 0}, {"clear", 0, 0}};
  EXPECT_EQ(sink.calls, expected);

  sink.calls.clear();
  HostEvent e;
  e.x = 12;
  e.y = 34;
  for (int32_t button : {1, 3}) {  // nested presses
    e.kind = HostEvent::MouseDown;
    e.button = button;
    Deliver(e);
  }
  EXPECT_EQ(MainWindow.captureCount, 2);
  for (int32_t i = 0; i < 3; ++i) {  // one release too many
    e.kind = HostEvent::MouseUp;
    e.button = 1;
    Deliver(e);
  }
  EXPECT_EQ(MainWindow.captureCount, 0);
  EXPECT_EQ(sink.calls.at(1), (Recorded{"press", 2, 12})) << "SDL's right button is button 2";

  e.kind = HostEvent::MouseMove;
  Deliver(e);
  EXPECT_EQ(MainWindow.lastMouseX, 12);
  EXPECT_EQ(MainWindow.lastMouseY, 34);

  e.kind = HostEvent::MouseWheel;
  e.y = 1;
  sink.takeWheel = true;
  const auto wheel = Translate(e).at(0);
  EXPECT_EQ(MainWindowProc(nullptr, wheel.message, wheel.wParam, wheel.lParam), 1);

  e.kind = HostEvent::CloseRequested;
  Deliver(e);
  EXPECT_TRUE(QuitRequested());
}

// ---------------------------------------------------------------------------
// Creation and the game's requests

TEST(WindowFitTest, LargeWindowsShrinkToTheScreen) {
  const int32_t frame = 2 * 4 + 23;
  struct Case {
    int32_t w, h, screenW, screenH;
    uint32_t flags;
    int32_t frame;
    WindowFit expected;
  } cases[] = {
      {4000, 3000, 1920, 1080, HEADER_FLAG_KEEP_ASPECT, frame,
       {int32_t((1080.0 - frame) / 1440.0 * 1920.0), 1080 - frame}},  // 1920 x 1440 first, then the height
      {4000, 3000, 1920, 1080, 0, frame, {1920, 1080 - frame}},
      {4000, 3000, 1920, 1080, HEADER_FLAG_KEEP_ASPECT | HEADER_FLAG_BORDERLESS, 0, {1440, 1080}},
      {640, 480, 1920, 1080, HEADER_FLAG_KEEP_ASPECT, frame, {640, 480}},
  };
  for (const Case& c : cases) {
    const WindowFit fit = FitWindowToScreen(c.w, c.h, c.screenW, c.screenH, c.flags, c.frame);
    EXPECT_EQ(fit.width, c.expected.width) << c.w << "x" << c.h << " flags " << c.flags;
    EXPECT_EQ(fit.height, c.expected.height) << c.w << "x" << c.h << " flags " << c.flags;
  }
}

TEST_F(WindowTest, SizeRequestsGoThroughTheResetCountdown) {
  Window_SetSize(0, 100);
  EXPECT_EQ(Display.requestedWidth, -1) << "non-positive sizes are ignored";
  Window_SetSize(800, 600);
  Window_SetSize(810, 610);
  EXPECT_EQ(Pacing.displayResetCountdown, 10);
  EXPECT_EQ(Display.requestedWidth, 810);
  Window_SetFullscreen(true);
  EXPECT_EQ(Pacing.displayResetCountdown, 1);
  Window_SetSize(1024, 768);
  EXPECT_EQ(Pacing.displayResetCountdown, 1) << "full screen only records the request";
  EXPECT_EQ(Display.requestedWidth, 1024);
  Window_SetFullscreen(false);
  Window_SetSize(1024, 700);
  EXPECT_EQ(Pacing.displayResetCountdown, 1) << "a reset already due at the next frame stays";
  Pacing.displayResetCountdown = 12;
  Window_SetSize(900, 700);
  EXPECT_EQ(Pacing.displayResetCountdown, 12);
}

TEST_F(WindowTest, CursorValuesPickTheirShapes) {
  struct Case {
    int32_t value, shape;
  } cases[] = {{0, 0},   {-1, 1},   {-2, 0},   {-3, 2},   {-4, 3},   {-5, 1},   {-6, 4},   {-9, 7},
               {-10, 8}, {-11, 9},  {-12, 10}, {-13, 11}, {-18, 11}, {-19, 12}, {-20, 13}, {-21, 10},
               {-22, 14}, {-23, -1}, {5, -1}};
  for (const Case& c : cases) EXPECT_EQ(CursorShapeForValue(c.value), c.shape) << "value " << c.value;

  Window_SetCursor(-20);
  EXPECT_EQ(Window_GetCursor(), -20);
  EXPECT_EQ(MainWindow.cursorShape, 13);
  Window_SetCursor(5);
  EXPECT_EQ(Window_GetCursor(), 5);
  EXPECT_EQ(MainWindow.cursorShape, 13) << "other values change only the stored value";
}

TEST_F(WindowTest, ColourAndCaption) {
  Window_SetColour(0x12345678);
  EXPECT_EQ(MainWindow.colour, 0xFF345678u);
  EXPECT_EQ(Window_GetColour(), 0x345678u);
  Window_SetCaption("Caf\xC3\xA9", 0);
  EXPECT_STREQ(Window_GetCaption(), "Caf\xC3\xA9");
  Window_SetCaption(nullptr, 0);
  EXPECT_STREQ(Window_GetCaption(), "");
}

TEST_F(WindowTest, CreatesTheWindowOnTheVideoDriver) {
  GameHeader.flags = HEADER_FLAG_SHOW_CURSOR;
  GameHeader.displayName.clear();
  CreateMainWindow(320, 240);
  if (MainWindow.handle == nullptr) GTEST_SKIP() << "no video driver can make a window here";
  EXPECT_STREQ(Window_GetCaption(), "Made with Tessary: Orbalt");
  EXPECT_EQ(Window_GetClientWidth(), 320);
  EXPECT_EQ(Window_GetClientHeight(), 240);
  EXPECT_EQ(Window_GetCursor(), 0);
  Window_ProcessMessages();  // the creation's own size and focus messages
  EXPECT_FALSE(QuitRequested());
  EXPECT_EQ(HostDisplay_GetColourDepth(), 32);
  Window_Destroy();
  EXPECT_EQ(MainWindow.handle, nullptr);
  int32_t w = 1, h = 1;
  Window_GetSize(&w, &h);
  EXPECT_EQ(w, 0);
  EXPECT_EQ(h, 0);
}

TEST_F(WindowTest, BuiltinsReachTheWindowAndTheDisplay) {
  int index = -1;
  if (!FindFunctionIndex("window_set_size", &index)) RegisterWindowFunctions();

  CallBuiltin("window_set_caption", {"Title"});
  EXPECT_STREQ(GetValueString(CallBuiltin("window_get_caption", {}).value()), "Title");
  CallBuiltin("window_set_cursor", {-20});
  EXPECT_EQ(CallBuiltin("window_get_cursor", {}).value().real, -20.0);
  CallBuiltin("window_set_color", {0x1234567});
  EXPECT_EQ(CallBuiltin("window_get_color", {}).value().real, double(0x234567));

  const FramePacingSwitches saved = FramePacing;
  CallBuiltin("display_set_timing_method", {0});
  EXPECT_EQ(CallBuiltin("display_get_timing_method", {}).value().real, 0.0);
  CallBuiltin("display_set_timing_method", {5});
  EXPECT_EQ(CallBuiltin("display_get_timing_method", {}).value().real, 0.0) << "other methods change nothing";
  CallBuiltin("display_set_timing_method", {1});
  EXPECT_EQ(CallBuiltin("display_get_timing_method", {}).value().real, 1.0);

  Display.multisampleSupport = 4 | 8;
  CallBuiltin("display_reset", {4, 1});
  EXPECT_EQ(Display.multisampleLevel, 4);
  EXPECT_TRUE(Display.vsync);
  EXPECT_EQ(Pacing.displayResetCountdown, 1);
  for (int level : {2, 3, 12, -4}) {
    CallBuiltin("display_reset", {level, 0});
    EXPECT_EQ(Display.multisampleLevel, 0) << "level " << level;
  }
  Display.multisampleSupport = 0;
  Display.vsync = false;
  FramePacing = saved;

  CallBuiltin("window_set_min_width", {300});
  CallBuiltin("window_set_max_height", {900});
  EXPECT_EQ(MainWindow.minWidth, 300);
  EXPECT_EQ(MainWindow.maxHeight, 900);
  EXPECT_EQ(MainWindow.minHeight, 0) << "each built-in sets only its own limit";

  Pacing.displayResetCountdown = 0;
  CallBuiltin("window_set_size", {800, 600});
  EXPECT_EQ(Display.requestedWidth, 800);
  EXPECT_EQ(Pacing.displayResetCountdown, 10);
}

// ---------------------------------------------------------------------------
// Window-to-room mapping

class ViewMappingTest : public ::testing::Test {
 protected:
  CRoom room;

  void SetUp() override {
    NewDataFormat = false;
    View_ResetTransforms();
    ViewMapping = ViewMappingDisplay{};
    Display.keepAspect = false;
    Display.displayWidth = Display.applicationWidth = 640;
    Display.displayHeight = Display.applicationHeight = 480;
    ViewMapping.surfaceWidth = 640;
    ViewMapping.surfaceHeight = 480;
    room.width = 2000;
    room.height = 1000;
    SetCurrentRoom(&room);
  }
  void TearDown() override {
    Display.keepAspect = false;
    SetCurrentRoom(nullptr);
    View_ResetTransforms();
  }

  void ShowView(int32_t view, float portX, float portY, float portW, float portH, float viewX, float viewY,
                float viewW, float viewH, float angle = 0) {
    room.views[view].visible = true;
    View_RecordTransform(view, portX, portY, portW, portH, viewX, viewY, viewW, viewH, angle, -1, -1);
  }
};

TEST_F(ViewMappingTest, LetterboxCentresTheSurface) {
  struct Case {
    int32_t dw, dh, sw, sh;
    bool keep;
    int32_t l, t, r, b;
  } cases[] = {
      {1000, 500, 640, 480, true, 167, 0, 833, 500},    // bars left and right
      {640, 1000, 640, 480, true, 0, 260, 640, 740},    // bars at top and bottom
      {1000, 500, 640, 480, false, 0, 0, 1000, 500},   // keep-aspect off
  };
  for (const Case& c : cases) {
    Display.displayWidth = c.dw;
    Display.displayHeight = c.dh;
    ViewMapping.surfaceWidth = c.sw;
    ViewMapping.surfaceHeight = c.sh;
    Display.keepAspect = c.keep;
    int32_t l, t, r, b;
    Display_GetLetterbox(&l, &t, &r, &b);
    EXPECT_EQ((std::vector<int32_t>{l, t, r, b}), (std::vector<int32_t>{c.l, c.t, c.r, c.b})) << c.dw << "x" << c.dh;
  }
}

TEST_F(ViewMappingTest, LegacyViewMapsThroughScaleAndAngle) {
  ShowView(0, 0, 0, 640, 480, 100, 50, 320, 240);
  int32_t x = 0, y = 0;
  ASSERT_TRUE(View_WindowToRoom(0, 320, 240, &x, &y));
  EXPECT_EQ(x, 100 + 160);
  EXPECT_EQ(y, 50 + 120);

  // The centre of a rotated view stays where it is; a corner turns around it.
  ShowView(1, 0, 0, 100, 100, 0, 0, 100, 100, 90);
  ASSERT_TRUE(View_WindowToRoom(1, 50, 50, &x, &y));
  EXPECT_EQ(x, 50);
  EXPECT_EQ(y, 50);
  ASSERT_TRUE(View_WindowToRoom(1, 100, 50, &x, &y));
  EXPECT_EQ(x, 50);
  EXPECT_EQ(y, 100);

  // Room to port inverts the unrotated mapping.
  View_RoomToPort(0, 260, 170, &x, &y);
  EXPECT_EQ(x, 320);
  EXPECT_EQ(y, 240);

  EXPECT_FALSE(View_WindowToRoom(5, 1, 1, &x, &y)) << "no record";
  View_RecordTransform(2, 0, 0, 0, 100, 0, 0, 10, 10, 0, -1, -1);
  EXPECT_FALSE(View_WindowToRoom(2, 1, 1, &x, &y)) << "zero port width";
  EXPECT_FALSE(View_WindowToRoom(40, 1, 1, &x, &y));
}

TEST_F(ViewMappingTest, HighestViewHoldingThePointWins) {
  ShowView(0, 0, 0, 640, 480, 0, 0, 640, 480);
  ShowView(1, 0, 0, 320, 240, 1000, 0, 320, 240);
  EXPECT_EQ(Views_FindAtWindowPoint(100, 100), 1);
  int32_t x = 0, y = 0;
  Views_WindowToRoom(100, 100, &x, &y);
  EXPECT_EQ(x, 1100);
  EXPECT_EQ(y, 100);
  EXPECT_EQ(Views_FindAtWindowPoint(400, 300), 0);

  room.views[1].visible = false;
  EXPECT_EQ(Views_FindAtWindowPoint(100, 100), 0) << "only visible room views count";
  View_RecordTransform(0, 0, 0, 640, 480, 0, 0, 640, 480, 0, 7, -1);
  EXPECT_EQ(Views_FindAtWindowPoint(100, 100), -1) << "views drawn to a surface do not count";
}

TEST_F(ViewMappingTest, WithoutViewsTheRoomSpansTheLetterbox) {
  Display.displayWidth = 1000;
  Display.displayHeight = 480;
  Display.applicationWidth = 1000;
  Display.applicationHeight = 480;
  Display.keepAspect = true;  // bars of 180 pixels left and right
  int32_t x = 0, y = 0;
  Views_WindowToRoom(10, 240, &x, &y);
  EXPECT_LT(x, 0) << "a point over the bar lies left of the room";
  Views_WindowToRoom(990, 240, &x, &y);
  EXPECT_GT(x, room.width);
  Views_WindowToRoom(500, 240, &x, &y);
  EXPECT_EQ(x, room.width / 2);
  EXPECT_EQ(y, room.height / 2);
}

}  // namespace

// Each display output gives 8 values: the part of the rectangle on it (zeros
// when none), then the output's own rectangle.
TEST(WindowDisplays, VisibleRectsClipTheRectangleToEachOutput) {
  std::vector<double> records;
  const int32_t outputs = Display_EnumOutputs(10, 20, 30, 40, records);
  if (outputs == 0) GTEST_SKIP() << "no display output";
  ASSERT_EQ(records.size(), size_t(outputs) * 8);
  const double left = records[4], top = records[5], right = records[6], bottom = records[7];
  if (left <= 10 && top <= 20 && right >= 30 && bottom >= 40) {
    EXPECT_EQ(std::vector<double>(records.begin(), records.begin() + 4), (std::vector<double>{10, 20, 30, 40}));
  }
  Display_EnumOutputs(right + 100, bottom + 100, right + 200, bottom + 200, records);
  EXPECT_EQ(std::vector<double>(records.begin(), records.begin() + 4), (std::vector<double>{0, 0, 0, 0}));

  int index = -1;
  if (!FindFunctionIndex("window_get_visible_rects", &index)) RegisterWindowFunctions();
  CallResult rects = CallBuiltin("window_get_visible_rects", {10, 20, 30, 40});
  ASSERT_EQ(rects.Kind(), KIND_ARRAY);
  EXPECT_EQ(ArrayRowLength(rects.value(), 0), outputs * 8);
}

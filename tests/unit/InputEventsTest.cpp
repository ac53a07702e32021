// The keyboard, mouse and joystick event passes of the step, and the
// keyboard, mouse and dialog built-ins that read the same state.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <string>
#include <vector>

#include "runtime/Function/Function_Interaction.h"
#include "runtime/IO/Gamepad.h"
#include "runtime/IO/Input.h"
#include "runtime/IO/InputEvents.h"
#include "runtime/IO/Joystick.h"
#include "runtime/Main/RunnerGlobals.h"
#include "runtime/IO/AsyncRequests.h"
#include "runtime/Run/GameHeader.h"
#include "runtime/Sprite/Sprite.h"
#include "tests/unit/BuiltinTestSupport.h"
#include "tests/unit/RunTestSupport.h"

namespace {

using eventtest::AddHandler;
using eventtest::LoggedHandlers;

enum Handler : int {
  kNoKey = 1,
  kAnyKey,
  kKeyA,
  kPressA,
  kReleaseA,
  kKeyBackspace,
  kKeyFive,
  kGlobalPress,
  kGlobalLeftPress,
  kGlobalRelease,
  kWheelUp,
  kJoystickLeft,
  kJoystickButton2,
};

// The handlers of the mouse-over tests (the logging table has 16).
enum MouseHandler : int { kLeftButton = 1, kLeftPress, kNoButton, kEnter, kLeave };

class InputEventsTest : public runtest::RunFixture {
 protected:
  void SetUp() override {
    RunFixture::SetUp();
    CGameObject& object = MakeObject(0, "ob_listener");
    struct Listed {
      int32_t type, subtype;
      int handler;
    };
    for (const Listed& l : {Listed{ev_keyboard, 0, kNoKey}, Listed{ev_keyboard, 1, kAnyKey},
                            Listed{ev_keyboard, 'A', kKeyA}, Listed{ev_keypress, 'A', kPressA},
                            Listed{ev_keyrelease, 'A', kReleaseA}, Listed{ev_keyboard, 8, kKeyBackspace},
                            Listed{ev_keyboard, 5, kKeyFive}, Listed{ev_mouse, 12, kGlobalPress},
                            Listed{ev_mouse, 53, kGlobalLeftPress}, Listed{ev_mouse, 13, kGlobalRelease},
                            Listed{ev_mouse, 60, kWheelUp}, Listed{ev_mouse, 16, kJoystickLeft},
                            Listed{ev_mouse, 22, kJoystickButton2}}) {
      AddHandler(object, l.type, l.subtype, l.handler);
    }
    SetRooms({DefineRoom("rm_input", {{0, 100001}})});
    StartRunFromFirstRoom();
    IO_Init();
    IO_StartStep();
    eventtest::Log().clear();
  }
  void TearDown() override {
    IO_Shutdown();
    Joystick_Reset();
    RunFixture::TearDown();
  }
  // One step's input and passes; answers the handlers that ran.
  std::vector<int> Step() {
    eventtest::Log().clear();
    IO_StartStep();
    IO_ProcessKeyboardEvents();
    PollJoysticks();
    IO_ProcessMouseEvents();
    return LoggedHandlers();
  }
};

using Handlers = std::vector<int>;

TEST_F(InputEventsTest, KeyboardPassRunsHeldPressedAndReleasedKeys) {
  EXPECT_EQ(Step(), Handlers{kNoKey}) << "no key held: subtype 0 every step";
  IO_OnKeyDown('A', false);
  IO_OnKeyDown(5, false);  // codes below 8 get no event of their own
  EXPECT_EQ(Step(), (Handlers{kKeyA, kPressA, kAnyKey}));
  EXPECT_EQ(Step(), (Handlers{kKeyA, kAnyKey}));
  IO_OnKeyUp('A');
  IO_OnKeyUp(5);
  EXPECT_EQ(Step(), (Handlers{kReleaseA, kNoKey}));
  IO_OnKeyDown(8, false);
  IO_OnKeyUp(8);
  EXPECT_EQ(Step(), (Handlers{kKeyBackspace, kAnyKey})) << "pressed and released in one step still counts as held";
}

TEST_F(InputEventsTest, MousePassRunsGlobalButtonAndWheelEvents) {
  IO_OnMouseDown(1, 10, 10);
  IO_OnMouseDown(2, 10, 10);
  IO_OnWheelUp();
  const Handlers pressed = Step();
  EXPECT_EQ(std::count(pressed.begin(), pressed.end(), kGlobalPress), 2) << "two buttons: two global presses";
  EXPECT_EQ(std::count(pressed.begin(), pressed.end(), kGlobalLeftPress), 1);
  EXPECT_EQ(pressed.back(), kWheelUp);
  IO_OnMouseUp(1, 10, 10);
  const Handlers released = Step();
  EXPECT_EQ(std::count(released.begin(), released.end(), kGlobalRelease), 1);
  EXPECT_EQ(std::count(released.begin(), released.end(), kGlobalPress), 0);
}

TEST_F(InputEventsTest, JoystickPassTurnsTheFirstStickIntoMouseEvents) {
  XInput_Load();
  const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_FLIGHT_STICK, 2, 4, 0);
  ASSERT_GE(index, 0);
  SDL_Joystick* stick = SDL_JoystickOpen(index);
  SDL_JoystickSetVirtualAxis(stick, 0, -32768);
  SDL_JoystickSetVirtualButton(stick, 1, 1);
  Joystick_RequestDetect();
  const Handlers handlers = Step();
  EXPECT_NE(std::find(handlers.begin(), handlers.end(), kJoystickLeft), handlers.end());
  EXPECT_NE(std::find(handlers.begin(), handlers.end(), kJoystickButton2), handlers.end());

  EXPECT_EQ(CallBuiltin("joystick_exists", {1}).Real(), 1.0);
  EXPECT_EQ(CallBuiltin("joystick_direction", {1}).Real(), 100.0);  // left, middle row
  EXPECT_EQ(CallBuiltin("joystick_check_button", {1, 2}).Real(), 1.0);
  EXPECT_EQ(CallBuiltin("joystick_check_button", {1, 33}).Real(), 0.0);
  EXPECT_EQ(CallBuiltin("joystick_xpos", {1}).Real(), -1.0);
  SDL_JoystickSetVirtualAxis(stick, 0, -1);  // 32,767 on the 0..65,535 scale
  EXPECT_EQ(CallBuiltin("joystick_xpos", {1}).Real(), 0.0);
  EXPECT_EQ(CallBuiltin("joystick_pov", {1}).Real(), -1.0);  // no point of view
  // The second joystick is absent: every member answers its failure value.
  EXPECT_EQ(CallBuiltin("joystick_exists", {2}).Real(), 0.0);
  EXPECT_EQ(CallBuiltin("joystick_name", {2}).Text(), "");
  EXPECT_EQ(CallBuiltin("joystick_direction", {2}).Real(), 101.0);
  SDL_JoystickClose(stick);
  SDL_JoystickDetachVirtual(index);
}

// A 10 x 10 box under the mouse or not: the events of instances under the
// mouse, and entering and leaving.
class MouseInstanceEventsTest : public runtest::RunFixture {
 protected:
  void SetUp() override {
    RunFixture::SetUp();
    box_.width = box_.height = 10;
    box_.number = 1;
    box_.bbox_right = box_.bbox_bottom = 9;
    box_.precise = false;  // the whole box counts
    AddSprite(0, &box_);
    CGameObject& object = MakeObject(0, "ob_button");
    object.spriteIndex = 0;
    for (const auto& [subtype, handler] : {std::pair{0, kLeftButton}, std::pair{4, kLeftPress},
                                           std::pair{3, kNoButton}, std::pair{10, kEnter}, std::pair{11, kLeave}}) {
      AddHandler(object, ev_mouse, subtype, handler);
    }
    CRoom* room = DefineRoom("rm_buttons", {{0, 100001, -1, -1, 100.0f}});
    room->width = 640;
    room->height = 480;
    SetRooms({room});
    StartRunFromFirstRoom();
    IO_Init();
    IO_StartStep();
  }
  void TearDown() override {
    IO_Shutdown();
    RunFixture::TearDown();
    ClearSprites();
    GameHeader.majorVersion = 0;
  }
  std::vector<int> Step() {
    eventtest::Log().clear();
    IO_StartStep();
    IO_ProcessMouseEvents();
    return LoggedHandlers();
  }
  CSprite box_;
};

TEST_F(MouseInstanceEventsTest, EnterHoverPressAndLeave) {
  IO_OnMouseMove(500, 300);
  EXPECT_EQ(Step(), Handlers{}) << "not under the mouse: no leave for a new instance";
  IO_OnMouseMove(105, 5);
  EXPECT_EQ(Step(), (Handlers{kNoButton, kEnter}));
  EXPECT_EQ(Step(), Handlers{kNoButton});
  IO_OnMouseDown(1, 105, 5);
  // An older data file runs the held events before the press events.
  EXPECT_EQ(Step(), (Handlers{kLeftButton, kLeftPress}));
  EXPECT_EQ(Step(), Handlers{kLeftButton});
  IO_OnMouseUp(1, 105, 5);
  IO_OnMouseMove(300, 5);
  EXPECT_EQ(Step(), Handlers{kLeave});
}

TEST_F(MouseInstanceEventsTest, LayerEraRunsPressesBeforeHeldButtons) {
  GameHeader.majorVersion = 2;
  IO_OnMouseMove(101, 1);
  Step();
  IO_OnMouseDown(1, 101, 1);
  EXPECT_EQ(Step(), (Handlers{kLeftPress, kLeftButton}));
}

class InteractionBuiltinsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HeadlessMode = true;
    IO_Init();
    IO_StartStep();
  }
  void TearDown() override {
    IO_Shutdown();
    HeadlessMode = false;
  }
};

TEST_F(InteractionBuiltinsTest, KeyTestsForNoKeyAnyKeyAndBadCodes) {
  struct Case {
    const char* name;
    int key;
    double expected;
  };
  auto check = [](const std::vector<Case>& cases) {
    for (const Case& c : cases) EXPECT_EQ(CallBuiltin(c.name, {c.key}).Real(), c.expected) << c.name << " " << c.key;
  };
  check({{"keyboard_check", 0, 1}, {"keyboard_check", 1, 0}, {"keyboard_check", 300, 0},
         {"keyboard_check", -1, 0}, {"keyboard_check_pressed", 0, 1}});
  IO_OnKeyDown('W', false);
  IO_StartStep();
  check({{"keyboard_check", 0, 0}, {"keyboard_check", 1, 1}, {"keyboard_check", 'W', 1},
         {"keyboard_check_pressed", 'W', 1}, {"keyboard_check_pressed", 1, 1}});
  IO_StartStep();
  check({{"keyboard_check_pressed", 0, 1}, {"keyboard_check", 'W', 1}, {"keyboard_check_released", 1, 0}});
  EXPECT_EQ(CallBuiltin("keyboard_get_map", {999}).Real(), 999.0);
  CallBuiltin("keyboard_set_map", {'X', 'Y'});
  EXPECT_EQ(CallBuiltin("keyboard_get_map", {'X'}).Real(), double('Y'));
  CallBuiltin("keyboard_unset_map", {});
  EXPECT_EQ(CallBuiltin("keyboard_get_map", {'X'}).Real(), double('X'));
  CallBuiltin("keyboard_clear", {'W'});
  EXPECT_EQ(CallBuiltin("keyboard_check", {'W'}).Real(), 0.0);
}

TEST_F(InteractionBuiltinsTest, MouseTestsAndClear) {
  IO_OnMouseDown(1, 0, 0);
  IO_OnMouseDown(3, 0, 0);
  IO_StartStep();
  EXPECT_EQ(CallBuiltin("mouse_check_button", {-1}).Real(), 1.0);
  EXPECT_EQ(CallBuiltin("mouse_check_button", {0}).Real(), 0.0);
  EXPECT_EQ(CallBuiltin("mouse_check_button_pressed", {3}).Real(), 1.0);
  EXPECT_EQ(CallBuiltin("mouse_check_button", {7}).Real(), 0.0);
  CallBuiltin("mouse_clear", {7});
  EXPECT_EQ(CallBuiltin("mouse_check_button", {1}).Real(), 1.0);
  CallBuiltin("mouse_clear", {-1});
  EXPECT_EQ(CallBuiltin("mouse_check_button", {-1}).Real(), 0.0);
  EXPECT_EQ(CallBuiltin("mouse_check_button", {0}).Real(), 1.0);
  EXPECT_EQ(MouseCheckDevice(1, 9), false);
  EXPECT_EQ(MouseCheckDevice(0, 9), true);
}

TEST_F(InteractionBuiltinsTest, DialogsNeverBlockAHeadlessRun) {
  IO_OnKeyDown('K', false);
  IO_StartStep();
  const CallResult text = CallBuiltin("get_string", {"Name?", "default"});
  EXPECT_EQ(text.Kind(), KIND_STRING);
  EXPECT_EQ(text.Text(), "");
  EXPECT_EQ(CallBuiltin("get_integer", {"Count?", 3}).Kind(), KIND_UNDEFINED);
  EXPECT_EQ(CallBuiltin("show_question", {"Quit?"}).Real(), 0.0);
  EXPECT_EQ(CallBuiltin("keyboard_wait", {}).Real(), 0.0);
  // The dialogs cleared the input: the key that closed them is gone.
  IO_StartStep();
  EXPECT_FALSE(IO_KeyDown('K'));
  EXPECT_EQ(CallBuiltin("get_open_filename", {"Text|*.txt", ""}).Text(), "");
  EXPECT_EQ(CallBuiltin("show_menu", {"a|b", 0}).Real(), 0.0);

  // An asynchronous question is answered (cancelled) at the next pass.
  static std::vector<int> subtypes;
  subtypes.clear();
  SetAsyncEventObserver([](int subtype, int32_t) { subtypes.push_back(subtype); });
  const double id = CallBuiltin("get_string_async", {"Name?", ""}).Real();
  EXPECT_EQ(id, AsyncRequestNextId() - 1);
  ProcessAsyncEvents();
  SetAsyncEventObserver(nullptr);
  EXPECT_EQ(subtypes, std::vector<int>{63});
}

TEST_F(InteractionBuiltinsTest, HighscoreStringsNameTheClearedEntries) {
  CallBuiltin("highscore_clear", {});
  EXPECT_EQ(CallBuiltin("highscore_name", {1}).Text(), "<nobody>");
  EXPECT_EQ(CallBuiltin("highscore_value", {10}).Real(), 0.0);
  CallBuiltin("highscore_set_strings", {"Best", "nobody here", "esc"});
  CallBuiltin("highscore_clear", {});
  EXPECT_EQ(CallBuiltin("highscore_name", {4}).Text(), "nobody here");
  CallBuiltin("highscore_add", {"Ada", 500});
  EXPECT_EQ(CallBuiltin("highscore_name", {1}).Text(), "Ada");
  EXPECT_EQ(CallBuiltin("highscore_value", {1}).Real(), 500.0);
  CallBuiltin("highscore_set_strings", {"Top Ten Players", "<nobody>", "press <Escape> to close"});
  CallBuiltin("highscore_clear", {});
}

}  // namespace

class RegisterFamilies : public ::testing::Environment {
 public:
  void SetUp() override {
    EnsureBuiltinsRegistered();
    int index = -1;
    if (!FindFunctionIndex("keyboard_check", &index)) RegisterInteractionFunctions();
  }
};
const ::testing::Environment* const registered = ::testing::AddGlobalTestEnvironment(new RegisterFamilies);

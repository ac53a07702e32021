// Gamepads: the mapping strings and their database, the standard layout a
// mapping builds from a raw device, dead zones and thresholds, and real
// pads over SDL's virtual joysticks (a controller in the standard slots, a
// flight stick in the pool) with their hot-plug events.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "host/input/Pads.h"
#include "runtime/DataStructures/DsMap.h"
#include "runtime/Function/Function_Interaction.h"
#include "runtime/IO/Gamepad.h"
#include "runtime/IO/GamepadMapping.h"
#include "runtime/Main/RunnerGlobals.h"
#include "runtime/IO/AsyncRequests.h"
#include "runtime/Support/Error.h"
#include "tests/fuzz/InputFilesFuzz.h"
#include "tests/unit/BuiltinTestSupport.h"
#include "tests/unit/FileTestSupport.h"

namespace {

// --- Mapping strings -----------------------------------------------------------------

TEST(GamepadMappingTest, ParsesTheTargetsOfAString) {
  std::unique_ptr<GamepadMapping> m(GamepadMapping_Parse(
      "2509e803000000000000504944564944,Mayflash Wii Classic Controller,a:b1,b:b0,x:b3,y:b2,back:b8,guide:b10,"
      "start:b9,leftshoulder:b4,rightshoulder:b5,dpup:h0.1,dpdown:h0.4,dpleft:h0.8,dpright:h0.2,dpup:b11,"
      "dpdown:b13,dpleft:b12,dpright:b14,leftx:a0,lefty:a1,rightx:a2,righty:a3,lefttrigger:b6,righttrigger:b7,"
      "platform:Windows,"));
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->guidText, "2509e803000000000000504944564944");
  EXPECT_EQ(m->name, "Mayflash Wii Classic Controller");
  EXPECT_EQ(m->platform, MAPPING_PLATFORM_WINDOWS);
  struct Expect {
    int target, kind, index, mask;
  };
  for (const Expect& e : {Expect{0, MAPPING_BUTTON, 1, -1}, Expect{8, MAPPING_BUTTON, 10, -1},
                          Expect{12, MAPPING_BUTTON, 11, -1},  // named twice: the later value wins
                          Expect{17, MAPPING_AXIS, 1, -1}, Expect{20, MAPPING_BUTTON, 8, -1}}) {
    EXPECT_EQ(m->entries[e.target].kind, e.kind) << e.target;
    EXPECT_EQ(m->entries[e.target].index, e.index) << e.target;
    EXPECT_EQ(m->entries[e.target].hatMask, e.mask) << e.target;
  }
  std::unique_ptr<GamepadMapping> hat(GamepadMapping_Parse("g,n,dpleft:h2.8,leftx:-a3~,y:x9,"));
  ASSERT_NE(hat, nullptr);
  EXPECT_EQ(hat->entries[14].kind, MAPPING_HAT);
  EXPECT_EQ(hat->entries[14].index, 2);
  EXPECT_EQ(hat->entries[14].hatMask, 8);
  EXPECT_EQ(hat->entries[16].kind, MAPPING_AXIS);
  EXPECT_EQ(hat->entries[16].index, 3);
  EXPECT_EQ(hat->entries[3].kind, MAPPING_NONE);  // "x9" is no value: logged, left unset
}

TEST(GamepadMappingTest, PlatformsAndMalformedStrings) {
  struct Case {
    const char* text;
    bool parses;
    int32_t platform;
  };
  const Case cases[] = {
      {"abc,only one comma", false, 0},
      {"abc", false, 0},
      {"abc,Pad,platform:Linux,a:b0,", true, MAPPING_PLATFORM_LINUX},
      {"abc,Pad,platform:Mac OS X,", true, MAPPING_PLATFORM_MAC},
      {"abc,Pad,platform:ANDROID,", true, MAPPING_PLATFORM_ANDROID},
      {"abc,Pad,platform:Amiga,", true, MAPPING_PLATFORM_WINDOWS},
      {"abc,Pad,a:b99999999999,", true, MAPPING_PLATFORM_WINDOWS},  // a number past any device: unset
  };
  for (const Case& c : cases) {
    std::unique_ptr<GamepadMapping> m(GamepadMapping_Parse(c.text));
    EXPECT_EQ(m != nullptr, c.parses) << c.text;
    if (m) {
      EXPECT_EQ(m->platform, c.platform) << c.text;
    }
  }
  std::unique_ptr<GamepadMapping> big(GamepadMapping_Parse("abc,Pad,a:b99999999999,"));
  EXPECT_EQ(big->entries[0].kind, MAPPING_NONE);
}

TEST(GamepadMappingTest, DamagedTextsParseSafely) {
  const std::string inputs[] = {
      "", ",", ",,", ",,:", "a,b,c:", "a,b,:b1", "g,n,a:", "g,n,a:b", "g,n,a:h", "g,n,a:h1", "g,n,a:h1.",
      "g,n,a:-", "g,n,leftx:a65535~,", "g,n,a:b1,\r\r\n\n,,,", std::string("g,n\0,a:b1", 10), "#,n,a:b1",
      std::string(5000, ','), "g,n,platform:,",
  };
  for (const std::string& input : inputs) {
    EXPECT_TRUE(RunMappingInput(reinterpret_cast<const uint8_t*>(input.data()), input.size())) << input;
    EXPECT_TRUE(RunRecordFrameInput(reinterpret_cast<const uint8_t*>(input.data()), input.size())) << input;
  }
}

TEST(GamepadMappingTest, ToStringWritesTheSetTargetsInOrder) {
  std::unique_ptr<GamepadMapping> m(GamepadMapping_Parse("abc,Pad,a:b0"));
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(GamepadMapping_ToString(*m), "abc,Pad,platform:Windows,a:b0,");
  std::unique_ptr<GamepadMapping> full(GamepadMapping_Parse("G,N,leftx:a0,dpup:h0.1,y:b3,platform:linux,"));
  EXPECT_EQ(GamepadMapping_ToString(*full), "G,N,platform:linux,y:b3,dpup:h0.1,leftx:a0,");
}

class GamepadDatabaseTest : public ::testing::Test {
 protected:
  void SetUp() override { GamepadMapping_Clear(); }
  void TearDown() override {
    GamepadMapping_Clear();
    unsetenv("SDL_GAMECONTROLLERCONFIG");
  }
};

int CountLines(const std::string& text) {
  int lines = 0;
  for (char c : text) lines += c == '\n';
  return lines;
}

TEST_F(GamepadDatabaseTest, LaterSourcesWinAndOnlyThisPlatformIsFound) {
  setenv("SDL_GAMECONTROLLERCONFIG", "8f0e1200000000000000504944564944,From The Environment,a:b5,", 1);
  GamepadMapping_LoadAll();
  EXPECT_EQ(CountLines(GamepadMapping_ListAll()), 47 + 1);
  const uint8_t acme[16] = {0x8f, 0x0e, 0x12, 0x00, 0, 0, 0, 0, 0, 0, 0x50, 0x49, 0x44, 0x56, 0x49, 0x44};
  ASSERT_NE(GamepadMapping_Find(acme), nullptr);
  EXPECT_EQ(GamepadMapping_Find(acme)->name, "From The Environment");
  EXPECT_EQ(GamepadMapping_ListAll().rfind("8f0e1200000000000000504944564944,From The Environment", 0), 0u);

  // Case of the GUID does not matter; a row for another system is never
  // found here, one naming an unknown system is.
  const char* text = "ABCD,Linux Pad,platform:Linux,a:b0,\r\n\r\n# comment\nabce,Odd Pad,platform:Plan9,\n";
  EXPECT_EQ(GamepadMapping_ParseText(text, std::strlen(text)), 2);
  EXPECT_EQ(GamepadMapping_FindText("abcd"), nullptr);
  ASSERT_NE(GamepadMapping_FindText("ABCE"), nullptr);
  EXPECT_EQ(GamepadMapping_FindText("ABCE")->name, "Odd Pad");
}

class GamepadMappingFileTest : public FileTest {
 protected:
  void TearDown() override {
    GamepadMapping_Clear();
    FileTest::TearDown();
  }
};

TEST_F(GamepadMappingFileTest, TheSaveAreaFileComesBeforeTheOneBesideTheGame) {
  GamepadMapping_Clear();
  EXPECT_EQ(GamepadMapping_LoadFile("gamecontrollerdb.txt"), 0) << "no file: nothing, silently";
  WriteFileBytes(root_ / "game" / "gamecontrollerdb.txt",
                 "# beside the game\nf00d,Bundled Pad,a:b0,platform:Windows,\nbeef,Other Pad,a:b1,\n");
  EXPECT_EQ(GamepadMapping_LoadFile("gamecontrollerdb.txt"), 2);
  EXPECT_EQ(GamepadMapping_FindText("F00D")->name, "Bundled Pad");
  WriteFileBytes(root_ / "save" / "gamecontrollerdb.txt", "f00d,Saved Pad,a:b3,\r\n");
  EXPECT_EQ(GamepadMapping_LoadFile("gamecontrollerdb.txt"), 1);
  EXPECT_EQ(GamepadMapping_FindText("f00d")->name, "Saved Pad");
  EXPECT_EQ(CountLines(GamepadMapping_ListAll()), 3);
}

// --- Values of a pad -----------------------------------------------------------------

TEST(GamepadValueTest, DeadZoneShapesAxisValues) {
  Gamepad pad(16, 4, 0);
  struct Case {
    float deadZone, raw, expected;
  };
  const Case cases[] = {
      {0.2f, 0.1f, 0.0f}, {0.2f, 0.6f, 0.5f}, {0.2f, -1.0f, -1.0f}, {0.0f, 0.1f, 0.1f},
      {1.0f, 1.0f, 1.0f}, {1.0f, -1.0f, -1.0f}, {1.0f, 0.9f, 0.0f},
  };
  for (const Case& c : cases) {
    pad.axisDeadZone = c.deadZone;
    const float axes[4] = {c.raw, 0, 0, 0};
    const float buttons[16] = {};
    pad.StoreValues(buttons, 16, axes, 4, nullptr, 0);
    EXPECT_NEAR(pad.AxisValue(0), c.expected, 1e-6) << c.deadZone << " " << c.raw;
    EXPECT_NEAR(pad.AxisValue(0 | GAMEPAD_AXIS_INVERT), -c.expected, 1e-6);
  }
  EXPECT_EQ(pad.AxisValue(-1), 0.0f);
  EXPECT_EQ(pad.AxisValue(7), 0.0f);
}

TEST(GamepadValueTest, ButtonsAgainstTheThreshold) {
  Gamepad pad(16, 4, 0);
  float buttons[16] = {};
  const float axes[4] = {0.0f, -0.8f, 0, 0};
  buttons[10] = 127.0f / 256.0f;  // a trigger byte of 127
  buttons[11] = 128.0f / 256.0f;
  pad.StoreValues(buttons, 16, axes, 4, nullptr, 0);
  EXPECT_FALSE(pad.ButtonDown(10));
  EXPECT_TRUE(pad.ButtonDown(11));
  EXPECT_TRUE(pad.ButtonPressed(11));
  EXPECT_FALSE(pad.ButtonDown(16));
  EXPECT_FALSE(pad.ButtonDown(-3));
  // An axis read as a button: the negative half of axis 1.
  const int32_t negativeY = GAMEPAD_BUTTON_AS_AXIS | GAMEPAD_AXIS_NEGATIVE_HALF | 1;
  EXPECT_NEAR(pad.ButtonValue(negativeY), 0.8f, 1e-6);
  EXPECT_TRUE(pad.ButtonDown(negativeY));
  EXPECT_EQ(pad.ButtonValue(GAMEPAD_BUTTON_AS_AXIS | 1), 0.0f);
  pad.StoreValues(buttons, 16, axes, 4, nullptr, 0);
  EXPECT_FALSE(pad.ButtonPressed(11));  // held, not pressed again
  buttons[11] = 0.0f;
  pad.StoreValues(buttons, 16, axes, 4, nullptr, 0);
  EXPECT_TRUE(pad.ButtonReleased(11));
}

TEST(GamepadValueTest, ConstantsTranslateBySlotKind) {
  EXPECT_EQ(Gamepad_TranslateButton(0, gp_face1), 12);
  EXPECT_EQ(Gamepad_TranslateButton(0, gp_select), 5);
  EXPECT_EQ(Gamepad_TranslateButton(0, gp_padr), 3);
  EXPECT_EQ(Gamepad_TranslateButton(0, 40000), 0);
  EXPECT_EQ(Gamepad_TranslateButton(0, 7), 7);
  EXPECT_EQ(Gamepad_TranslateButton(4, gp_select), 8);
  EXPECT_EQ(Gamepad_TranslateButton(4, 40000), 40000);
  EXPECT_EQ(Gamepad_TranslateAxis(0, gp_axislv), 1 | GAMEPAD_AXIS_INVERT);
  EXPECT_EQ(Gamepad_TranslateAxis(0, gp_axisrv), 3 | GAMEPAD_AXIS_INVERT);
  EXPECT_EQ(Gamepad_TranslateAxis(0, gp_axislh), 0);
  EXPECT_EQ(Gamepad_TranslateAxis(5, gp_axisrv), 3);
}

TEST(GamepadValueTest, MappingBuildsTheStandardLayout) {
  Gamepad pad(128, 40, 0);
  pad.SetMapping(
      "g,Pad,a:b0,b:b1,x:b2,y:b3,leftshoulder:b4,rightshoulder:b5,lefttrigger:a2,guide:b6,start:b7,"
      "leftstick:b8,rightstick:b9,dpup:h0.1,dpdown:b11,back:b10,leftx:a0,lefty:a1,rightx:a3,righty:h0.4,");
  ASSERT_NE(pad.mapping, nullptr);
  float buttons[14] = {};
  buttons[10] = 1.0f;  // back
  buttons[12] = 1.0f;  // unmapped: follows the standard ones
  float axes[4] = {0.25f, -0.5f, -1.0f, 0.75f};
  const int32_t hats[1] = {1 | 4};
  GamepadMapping_Apply(pad, buttons, 14, axes, 4, hats, 1);
  ASSERT_EQ(pad.buttons.size(), 19u);  // 17 standard + the 2 raw buttons left over
  ASSERT_EQ(pad.axes.size(), 5u);      // 4 standard + raw axis 2 (read as a trigger, not taken)
  EXPECT_EQ(pad.buttons[6], 0.0f);     // lefttrigger on axis 2 at -1
  EXPECT_EQ(pad.buttons[12], 1.0f);    // dpup from the hat
  EXPECT_EQ(pad.buttons[16], 1.0f);    // back
  EXPECT_EQ(pad.buttons[17], 1.0f);    // raw 12
  EXPECT_EQ(pad.buttons[18], 0.0f);    // raw 13
  EXPECT_EQ(pad.axes[0], 0.25f);
  EXPECT_EQ(pad.axes[2], 0.75f);
  EXPECT_EQ(pad.axes[3], 1.0f);        // righty from the hat's down bit
  EXPECT_EQ(pad.axes[4], -1.0f);
  axes[2] = 1.0f;
  GamepadMapping_Apply(pad, buttons, 14, axes, 4, hats, 1);
  EXPECT_EQ(pad.buttons[6], 1.0f);

  // Indices beyond what the device has read 0, never past its arrays.
  pad.SetMapping("g,Pad,a:b120,leftx:a39,dpup:h3.1,");
  GamepadMapping_Apply(pad, buttons, 14, axes, 4, hats, 1);
  EXPECT_EQ(pad.buttons[0], 0.0f);
  EXPECT_EQ(pad.axes[0], 0.0f);
  EXPECT_EQ(pad.buttons[12], 0.0f);
}

// --- Pads over SDL's virtual joysticks ------------------------------------------------

struct PadEvent {
  std::string type;
  int32_t padIndex;
};
std::vector<PadEvent> events;

void RecordEvent(int subtype, int32_t map) {
  if (subtype != 75) return;
  CDS_Map* found = FindDsMap(map);
  if (found == nullptr) return;
  ScriptValue typeKey = MakeUndefinedValue(), padKey = MakeUndefinedValue();
  AssignValueString(typeKey, "event_type");
  AssignValueString(padKey, "pad_index");
  const MapEntry* type = found->Find(typeKey);
  const MapEntry* pad = found->Find(padKey);
  events.push_back({type ? GetValueString(type->value) : "", pad ? int32_t(pad->value.real) : -99});
  FreeValue(typeKey);
  FreeValue(padKey);
}

class GamepadDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HeadlessMode = true;
    XInput_Load();
    ASSERT_TRUE(IsXInputLoaded());
    GamepadMapping_Clear();
    GamepadMapping_LoadAll();
    events.clear();
    SetAsyncEventObserver(RecordEvent);
    Gamepad_CreateSlots(GAMEPAD_POOL_SLOTS);
    TakeEvents();
  }
  void TearDown() override {
    for (int index : attached_) SDL_JoystickDetachVirtual(index);
    Gamepad_Shutdown();
    ProcessAsyncEvents();
    SetAsyncEventObserver(nullptr);
    GamepadMapping_Clear();
    HeadlessMode = false;
  }
  // Attaches a virtual device; answers its SDL joystick.
  SDL_Joystick* Attach(SDL_JoystickType type, int axes, int buttons, int hats) {
    const int index = SDL_JoystickAttachVirtual(type, axes, buttons, hats);
    EXPECT_GE(index, 0) << SDL_GetError();
    SDL_Joystick* joystick = SDL_JoystickOpen(index);
    opened_.push_back(joystick);
    attached_.push_back(index);
    return joystick;
  }
  std::vector<PadEvent> TakeEvents() {
    ProcessAsyncEvents();
    std::vector<PadEvent> taken = events;
    events.clear();
    return taken;
  }
  void Detach(SDL_Joystick* joystick) {
    for (size_t i = 0; i < opened_.size(); ++i) {
      if (opened_[i] != joystick) continue;
      SDL_JoystickClose(joystick);
      SDL_JoystickDetachVirtual(attached_[i]);
      attached_.erase(attached_.begin() + long(i));
      opened_.erase(opened_.begin() + long(i));
      return;
    }
  }
  std::vector<int> attached_;
  std::vector<SDL_Joystick*> opened_;
};

TEST_F(GamepadDeviceTest, AControllerConnectsReadsAndLeaves) {
  // SDL's virtual controller: axes leftx, lefty, rightx, righty, triggers.
  SDL_Joystick* stick = Attach(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, 15, 0);
  Gamepad_CheckConnections();
  const std::vector<PadEvent> found = TakeEvents();
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].type, "gamepad discovered");
  EXPECT_EQ(found[0].padIndex, 0);
  Gamepad* pad = Gamepad_Get(0);
  ASSERT_TRUE(pad->connected);
  EXPECT_EQ(pad->description, "XInput STANDARD GAMEPAD");
  EXPECT_EQ(CallBuiltin("gamepad_get_guid", {0}).Text(), "none");

  SDL_JoystickSetVirtualAxis(stick, 1, -32768);  // left stick pushed up
  SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, 1);
  SDL_JoystickSetVirtualAxis(stick, 4, 0);       // left trigger at half: byte 127
  SDL_JoystickSetVirtualAxis(stick, 5, 256);     // right trigger: byte 128
  Gamepad_Poll();
  EXPECT_LT(CallBuiltin("gamepad_axis_value", {0, gp_axislv}).Real(), -0.99);
  EXPECT_EQ(CallBuiltin("gamepad_button_check", {0, gp_face1}).Real(), 1.0);
  EXPECT_EQ(CallBuiltin("gamepad_button_check_pressed", {0, gp_face1}).Real(), 1.0);
  EXPECT_EQ(CallBuiltin("gamepad_button_check", {0, gp_shoulderlb}).Real(), 0.0);
  EXPECT_EQ(CallBuiltin("gamepad_button_check", {0, gp_shoulderrb}).Real(), 1.0);
  EXPECT_NEAR(CallBuiltin("gamepad_button_value", {0, gp_shoulderrb}).Real(), 0.5, 1e-6);
  SDL_JoystickSetVirtualAxis(stick, 1, 32767);  // pushed down: positive to the game
  Gamepad_Poll();
  EXPECT_GT(CallBuiltin("gamepad_axis_value", {0, gp_axislv}).Real(), 0.99);
  EXPECT_EQ(CallBuiltin("gamepad_button_check_pressed", {0, gp_face1}).Real(), 0.0);

  Detach(stick);
  Gamepad_CheckConnections();
  const std::vector<PadEvent> lost = TakeEvents();
  ASSERT_EQ(lost.size(), 1u);
  EXPECT_EQ(lost[0].type, "gamepad lost");
  EXPECT_EQ(lost[0].padIndex, 0);
  EXPECT_FALSE(pad->connected);
  EXPECT_EQ(CallBuiltin("gamepad_axis_value", {0, gp_axislv}).Real(), 0.0);

  // One pad swapped for another between two steps: the events arrive in
  // the order they happened, the loss first.
  SDL_Joystick* first = Attach(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, 15, 0);
  Gamepad_CheckConnections();
  TakeEvents();
  Detach(first);
  Attach(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, 15, 0);
  Gamepad_CheckConnections();
  const std::vector<PadEvent> swapped = TakeEvents();
  ASSERT_EQ(swapped.size(), 2u);
  EXPECT_EQ(swapped[0].type, "gamepad lost");
  EXPECT_EQ(swapped[1].type, "gamepad discovered");
}

TEST_F(GamepadDeviceTest, ARawDeviceTakesAPoolPadWithItsMapping) {
  SDL_Joystick* probe = Attach(SDL_JOYSTICK_TYPE_FLIGHT_STICK, 4, 14, 1);
  char guid[33];
  SDL_JoystickGetGUIDString(SDL_JoystickGetGUID(probe), guid, sizeof(guid));
  GamepadMapping_Add((std::string(guid) + ",Test Stick,a:b0,b:b1,guide:b2,back:b3,leftx:a0,lefty:a1,").c_str());
  Gamepad_CheckConnections();
  EXPECT_TRUE(TakeEvents().empty()) << "a pool pad connects at its first poll";
  Gamepad* pad = Gamepad_Get(4);
  EXPECT_EQ(pad->guidText, guid);
  EXPECT_EQ(pad->description, "Test Stick");
  EXPECT_EQ(CallBuiltin("gamepad_get_mapping", {4}).Text().rfind(std::string(guid) + ",Test Stick,", 0), 0u);

  SDL_JoystickSetVirtualButton(probe, 2, 1);
  Gamepad_Poll();
  const std::vector<PadEvent> found = TakeEvents();
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].type, "gamepad discovered");
  EXPECT_EQ(found[0].padIndex, 4);
  EXPECT_EQ(CallBuiltin("gamepad_button_check", {4, gp_select}).Real(), 1.0);  // the guide target
  EXPECT_EQ(CallBuiltin("gamepad_button_check", {4, 16}).Real(), 0.0);         // back
  EXPECT_EQ(CallBuiltin("gamepad_button_count", {4}).Real(), 17.0 + 10.0);
  EXPECT_EQ(CallBuiltin("gamepad_hat_count", {4}).Real(), 0.0);

  CallBuiltin("gamepad_remove_mapping", {4});
  EXPECT_EQ(CallBuiltin("gamepad_get_mapping", {4}).Text(), "no mapping");
  Gamepad_Poll();
  EXPECT_EQ(CallBuiltin("gamepad_button_count", {4}).Real(), 14.0);
  EXPECT_EQ(CallBuiltin("gamepad_hat_count", {4}).Real(), 1.0);

  Detach(probe);
  Gamepad_CheckConnections();
  const std::vector<PadEvent> lost = TakeEvents();
  ASSERT_EQ(lost.size(), 1u);
  EXPECT_EQ(lost[0].type, "gamepad lost");
  EXPECT_EQ(lost[0].padIndex, 4);
}

TEST_F(GamepadDeviceTest, ANinthRawDeviceFindsNoPadAndIsNeverReported) {
  std::vector<SDL_Joystick*> sticks;
  for (int i = 0; i < 9; ++i) sticks.push_back(Attach(SDL_JOYSTICK_TYPE_FLIGHT_STICK, 2, 2, 0));
  Gamepad_CheckConnections();
  Gamepad_Poll();
  std::vector<int32_t> found;
  for (const PadEvent& event : TakeEvents()) found.push_back(event.padIndex);
  EXPECT_EQ(found, (std::vector<int32_t>{4, 5, 6, 7, 8, 9, 10, 11}));
  // The first device leaves: its pad is lost and goes to the waiting one.
  const int32_t firstPad = 4;
  Gamepad* pad = Gamepad_Get(firstPad);
  for (SDL_Joystick* stick : sticks) {
    if (SDL_JoystickInstanceID(stick) == pad->deviceInstance) Detach(stick);
  }
  Gamepad_CheckConnections();
  Gamepad_Poll();
  const std::vector<PadEvent> swapped = TakeEvents();
  ASSERT_EQ(swapped.size(), 2u);
  EXPECT_EQ(swapped[0].type, "gamepad lost");
  EXPECT_EQ(swapped[0].padIndex, firstPad);
  EXPECT_EQ(swapped[1].type, "gamepad discovered");
  EXPECT_EQ(swapped[1].padIndex, firstPad);
}

TEST_F(GamepadDeviceTest, BuiltinsAnswerBadSlotsQuietly) {
  EXPECT_EQ(CallBuiltin("gamepad_get_device_count", {}).Real(), 12.0);
  EXPECT_EQ(CallBuiltin("gamepad_get_guid", {99}).Text(), "device index out of range");
  EXPECT_EQ(CallBuiltin("gamepad_get_mapping", {-1}).Text(), "device index out of range");
  EXPECT_EQ(CallBuiltin("gamepad_get_description", {99}).Text(), "");
  EXPECT_EQ(CallBuiltin("gamepad_is_connected", {99}).Real(), 0.0);
  EXPECT_EQ(CallBuiltin("gamepad_hat_count", {99}).Kind(), KIND_UNDEFINED);
  EXPECT_EQ(CallBuiltin("gamepad_set_option", {0, "colour", 1}).Real(), 0.0);
  EXPECT_EQ(CallBuiltin("gamepad_get_option", {0, "colour"}).Kind(), KIND_UNDEFINED);

  CallBuiltin("gamepad_set_axis_deadzone", {0, 0.25});
  ResetErrorState();
  CallBuiltin("gamepad_set_axis_deadzone", {0, 1.5});
  EXPECT_STREQ(GetLastErrorText(), "Axis dead zone is outside the accepted range");
  EXPECT_EQ(CallBuiltin("gamepad_get_axis_deadzone", {0}).Real(), 0.25);
  ResetErrorState();
  CallBuiltin("gamepad_set_button_threshold", {0, -0.1});
  EXPECT_EQ(CallBuiltin("gamepad_get_button_threshold", {0}).Real(), 0.5);
  ResetErrorState();
}

}  // namespace

// The gamepad and interaction families, registered once for this program.
class RegisterFamilies : public ::testing::Environment {
 public:
  void SetUp() override {
    EnsureBuiltinsRegistered();
    int index = -1;
    if (!FindFunctionIndex("gamepad_get_guid", &index)) RegisterGamepadFunctions();
  }
};
const ::testing::Environment* const registered = ::testing::AddGlobalTestEnvironment(new RegisterFamilies);

// The global built-in variables: constants, the running script's arguments,
// score, lives and health with their events, the room and its views, input,
// captions, errors and folders.
#include "runtime/Variable/GlobalVariables.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <ctime>
#include <string>
#include <utility>
#include <vector>

#include "runtime/Code/CCode.h"
#include "runtime/Code/ScriptArguments.h"
#include "runtime/Function/ActionFlags.h"
#include "runtime/Graphics/ScreenDraw.h"
#include "runtime/IO/Input.h"
#include "runtime/Main/RunnerGlobals.h"
#include "runtime/Object/EventCode.h"
#include "runtime/Object/GameObject.h"
#include "runtime/Run/CurrentEvent.h"
#include "runtime/Run/GameSpeed.h"
#include "runtime/Run/MainLoopSeam.h"
#include "runtime/Variable/BuiltinVariables.h"
#include "tests/unit/TargetTestSupport.h"
#include "tests/unit/ValueTestSupport.h"

namespace {

std::vector<std::pair<int32_t, int32_t>> eventsRun;
// A compiled handler that records the event the dispatcher runs.
void RecordEvent(CInstance*, CInstance*) { eventsRun.emplace_back(CurrentEvent.type, CurrentEvent.number); }
const ScriptTableEntry kRecordingHandler[] = {{"tsl_Object_obj_listener_Other_0", RecordEvent}};

class GlobalVariablesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitBuiltinVariables();
    ResetGameScore();
    eventsRun.clear();
    // A fatal error of an earlier test leaves the run stopping, which holds
    // events back.
    NewRoomCode = ROOM_NONE;
  }
  void TearDown() override {
    ResetGameScore();
    NewDataFormat = false;
  }

  static int32_t Index(const char* name) {
    const int32_t index = FindBuiltinVariable(name);
    EXPECT_GE(index, FirstGlobalBuiltinVariable) << name;
    return index;
  }
  // Reads the variable; the value releases itself.
  static std::unique_ptr<ScopedValue> Read(const char* name, int32_t arrayIndex = ARRAY_INDEX_NONE) {
    auto value = std::make_unique<ScopedValue>();
    EXPECT_TRUE(GetVariableBySlot(nullptr, Index(name), arrayIndex, &value->value)) << name;
    return value;
  }
  static double Number(const char* name, int32_t arrayIndex = ARRAY_INDEX_NONE) {
    auto value = Read(name, arrayIndex);
    EXPECT_EQ(value->value.Kind(), KIND_REAL) << name;
    return value->value.real;
  }
  static std::string Text(const char* name) {
    auto value = Read(name);
    if (value->value.Kind() != KIND_STRING) return "<not a string>";
    const char* text = GetValueString(value->value);
    return text != nullptr ? text : "";
  }
  static bool Write(const char* name, ScriptValue value, int32_t arrayIndex = ARRAY_INDEX_NONE) {
    return SetVariableBySlot(nullptr, Index(name), arrayIndex, &value);
  }
  static bool WriteText(const char* name, const char* text) {
    ScopedValue value(text);
    return SetVariableBySlot(nullptr, Index(name), ARRAY_INDEX_NONE, &value.value);
  }
};

TEST_F(GlobalVariablesTest, TheFamilyFollowsThePerInstanceOneAndEndsWithTheFontPageSize) {
  EXPECT_EQ(FindBuiltinVariable("argument_relative"), FirstGlobalBuiltinVariable);
  // The platform module's six variables come last.
  EXPECT_EQ(FindBuiltinVariable("font_texture_page_size"), BuiltinVariableCount() - 7);
  EXPECT_EQ(FindBuiltinVariable("browser_height"), BuiltinVariableCount() - 1);
  // Read-only rows ignore writes.
  EXPECT_FALSE(Write("argument_count", MakeRealValue(3.0)));
  EXPECT_FALSE(Write("fps", MakeRealValue(3.0)));
}

TEST_F(GlobalVariablesTest, Constants) {
  EXPECT_EQ(std::bit_cast<uint64_t>(Number("NaN")), 0xFFF8000000000000u);
  EXPECT_EQ(std::bit_cast<uint64_t>(Number("infinity")), 0x7FF0000000000000u);
  EXPECT_EQ(Read("undefined")->value.Kind(), KIND_UNDEFINED);
  auto null = Read("pointer_null");
  EXPECT_EQ(null->value.Kind(), KIND_PTR);
  EXPECT_EQ(null->value.pointer, nullptr);
  auto invalid = Read("pointer_invalid");
  EXPECT_EQ(invalid->value.Kind(), KIND_PTR);
  EXPECT_EQ(intptr_t(invalid->value.pointer), -1);
  EXPECT_EQ(Number("secure_mode"), 0.0);
  EXPECT_EQ(Text("game_guid"), "");
  EXPECT_EQ(Text("game_display_name"), "Made with Tessary: Orbalt");
  GameDebugOff = true;
  EXPECT_EQ(Number("debug_mode"), 0.0);
  GameDebugOff = false;
  EXPECT_EQ(Number("debug_mode"), 1.0);
}

TEST_F(GlobalVariablesTest, ArgumentsOfTheRunningScript) {
  ScriptValue arguments[2] = {MakeUndefinedValue(), MakeRealValue(2.0)};
  AssignValueString(arguments[0], "first");
  ScriptArgumentsScope scope(2, arguments);

  EXPECT_EQ(Number("argument_count"), 2.0);
  EXPECT_EQ(Text("argument0"), "first");
  EXPECT_EQ(Number("argument", 1), 2.0);
  EXPECT_EQ(Read("argument3")->value.Kind(), KIND_UNDEFINED);

  // An index outside 0..15 writes argument 0.
  EXPECT_TRUE(Write("argument", MakeRealValue(9.0), 20));
  EXPECT_EQ(arguments[0].real, 9.0);
  EXPECT_TRUE(Write("argument1", MakeRealValue(8.0)));
  EXPECT_EQ(arguments[1].real, 8.0);
  // Writes past the given arguments have nowhere to go.
  EXPECT_TRUE(Write("argument5", MakeRealValue(7.0)));
  EXPECT_TRUE(Write("argument", MakeRealValue(7.0), 5));
  EXPECT_EQ(Number("argument_count"), 2.0);

  ScriptErrorCapture errors;
  auto missing = Read("argument", 2);
  EXPECT_EQ(errors.Message(), "illegal access of argument, argument is not provided to script");
  EXPECT_TRUE(ErrorAborting);
  EXPECT_EQ(missing->value.Kind(), KIND_UNDEFINED);

  ActionRelativeFlag = true;
  EXPECT_EQ(Number("argument_relative"), 1.0);
  ActionRelativeFlag = false;
  for (ScriptValue& argument : arguments) FreeValue(argument);
}

TEST_F(GlobalVariablesTest, LivesAndHealthRunTheirEventsOnTheWayDown) {
  struct Case {
    const char* name;
    double from, to;
    std::vector<std::pair<int32_t, int32_t>> events;
  };
  // One instance in the room whose object records every other event.
  SetCompiledScriptTable(kRecordingHandler, 1);
  TargetWorld world;
  CGameObject* listener = world.AddObject(0, "obj_listener");
  for (int32_t number : {6, 9}) {
    CEvent* event = new CEvent();
    event->code = new CCode(0, 0);
    listener->AddOwnEvent(7, number, event);
  }
  world.AddInstance(0);
  const Case cases[] = {
      {"lives", 1, 0, {{7, 6}}},
      {"lives", 0, -1, {}},
      {"lives", 3, 2, {}},
      {"lives", 1, 0.4, {{7, 6}}},  // rounds to 0
      {"health", 0.5, -0.5, {{7, 9}}},
      {"health", 0, 0, {}},
      {"health", 10, 0, {{7, 9}}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(std::string(test.name) + " " + std::to_string(test.from) + " -> " + std::to_string(test.to));
    Write(test.name, MakeRealValue(test.from));
    eventsRun.clear();
    EXPECT_TRUE(Write(test.name, MakeRealValue(test.to)));
    EXPECT_EQ(eventsRun, test.events);
  }
  Write("health", MakeRealValue(0.25));
  EXPECT_EQ(Number("health"), 0.25);
  Write("score", MakeRealValue(2.5));  // ties to even
  EXPECT_EQ(Number("score"), 2.0);
  SetCompiledScriptTable(nullptr, 0);
}

TEST_F(GlobalVariablesTest, RoomSpeedRefusesSpeedsBelowOne) {
  TargetWorld world;
  world.room.speed = 30;
  ScriptErrorCapture errors;
  EXPECT_FALSE(Write("room_speed", MakeRealValue(0.4)));
  EXPECT_EQ(errors.Message(), "Trying to set the room speed to a value <= 0.");
  EXPECT_FALSE(ErrorAborting);  // the player may go on
  EXPECT_EQ(world.room.speed, 30);

  errors.Clear();
  EXPECT_TRUE(Write("room_speed", MakeRealValue(45.9)));
  EXPECT_EQ(world.room.speed, 45);
  EXPECT_TRUE(Write("room_speed", MakeRealValue(0.6)));  // passes the check
  EXPECT_FALSE(errors.Raised());

  NewDataFormat = true;
  EXPECT_TRUE(Write("room_speed", MakeRealValue(60.0)));
  EXPECT_EQ(Number("room_speed"), 60.0);
  EXPECT_EQ(FrameRate_Get(), 60.0);
}

TEST_F(GlobalVariablesTest, RoomFieldsBackgroundsAndViews) {
  TargetWorld world;
  world.AddObject(0, "obj_a");
  CInstance* a = world.AddInstance(0);
  CInstance* b = world.AddInstance(0);

  EXPECT_EQ(Number("instance_count"), 2.0);
  EXPECT_EQ(Number("instance_id", 1), b->id);
  EXPECT_EQ(Number("instance_id"), a->id);
  EXPECT_EQ(Number("instance_id", 2), -4.0);
  EXPECT_EQ(Number("instance_id", -1), -4.0);

  Write("room_width", MakeRealValue(640.5));
  EXPECT_EQ(world.room.width, 640);
  Write("room_persistent", MakeRealValue(0.7));
  EXPECT_TRUE(world.room.persistent);
  Write("background_colour", MakeRealValue(0xFFFFFF));
  EXPECT_EQ(Number("background_color"), double(0xFFFFFF));

  Write("background_x", MakeRealValue(1.25), 3);
  EXPECT_EQ(world.room.backgrounds[3].x, 1.25f);
  Write("background_visible", MakeRealValue(1.0), 8);  // outside 0..7: background 0
  EXPECT_TRUE(world.room.backgrounds[0].visible);
  EXPECT_EQ(Number("background_width", 3), 0.0);  // no such background resource

  DrawState.renderStateDirty = false;
  Write("view_xport", MakeRealValue(5.0), 9);
  EXPECT_EQ(world.room.views[0].xport, 5);
  EXPECT_TRUE(DrawState.renderStateDirty);
  DrawState.renderStateDirty = false;
  Write("view_hborder", MakeRealValue(3.5), 2);
  EXPECT_EQ(world.room.views[2].hborder, 4);
  EXPECT_FALSE(DrawState.renderStateDirty);
  Write("view_angle", MakeRealValue(0.1), 1);
  EXPECT_EQ(Number("view_angle", 1), double(0.1f));

  WriteText("room_caption", "Level 1");
  EXPECT_EQ(Text("room_caption"), "Level 1");
  Write("room_caption", MakeRealValue(3.0));
  EXPECT_EQ(Text("room_caption"), "");
}

TEST_F(GlobalVariablesTest, TransitionKindIsAlwaysZero) {
  SilentConsole silent;
  tagIConsole* saved = DebugConsole;
  DebugConsole = &silent;
  EXPECT_TRUE(Write("transition_kind", MakeRealValue(4.0)));
  DebugConsole = saved;
  EXPECT_EQ(Number("transition_kind"), 0.0);
  EXPECT_TRUE(Write("transition_steps", MakeRealValue(4.0)));
  EXPECT_EQ(Number("transition_steps"), 0.0);
}

TEST_F(GlobalVariablesTest, CaptionsShareTheirText) {
  ScopedValue caption("Points: ");
  ASSERT_TRUE(SetVariableBySlot(nullptr, Index("caption_score"), ARRAY_INDEX_NONE, &caption.value));
  EXPECT_EQ(GameScore.captionScore, caption.value.string);
  {
    auto first = Read("caption_score");
    auto second = Read("caption_score");
    EXPECT_EQ(first->value.string, caption.value.string);
  }
  EXPECT_EQ(caption.value.string->refcount.load(), 2);
  EXPECT_EQ(Text("caption_score"), "Points: ");
  Write("caption_score", MakeRealValue(1.0));  // not a string: kept
  EXPECT_EQ(Text("caption_score"), "Points: ");
  EXPECT_EQ(Text("caption_lives"), "");
}

TEST_F(GlobalVariablesTest, ShowFlagsAndErrors) {
  EXPECT_EQ(Number("show_score"), 1.0);
  EXPECT_FALSE(GameScore.scoreDisplayMarker);
  Write("show_score", MakeRealValue(0.0));
  EXPECT_EQ(Number("show_score"), 0.0);
  EXPECT_TRUE(GameScore.scoreDisplayMarker);

  ResetErrorState();
  Write("error_occurred", MakeRealValue(0.5));
  EXPECT_EQ(Number("error_occurred"), 1.0);
  WriteText("error_last", "it broke");
  EXPECT_EQ(Text("error_last"), "it broke");
  ResetErrorState();
}

TEST_F(GlobalVariablesTest, InputState) {
  Write("mouse_button", MakeRealValue(2.0));
  EXPECT_EQ(IO_GetMouseLastButton(0), 2);
  Write("mouse_button", MakeRealValue(5.0));  // only 1 to 3 are buttons
  EXPECT_EQ(Number("mouse_button"), 2.0);
  Write("mouse_lastbutton", MakeRealValue(3.0));
  EXPECT_EQ(IO_GetMouseButton(0), 3);

  Write("keyboard_key", MakeRealValue(300.0));  // above 255: ignored
  Write("keyboard_key", MakeRealValue(65.0));
  EXPECT_EQ(Number("keyboard_key"), 65.0);

  IO_SetLastChar(0xE9);
  EXPECT_EQ(Text("keyboard_lastchar"), "\xC3\xA9");
  WriteText("keyboard_lastchar", "xyz");
  EXPECT_EQ(IO_GetLastChar(), 'x');

  WriteText("keyboard_string", std::string(1100, 'k').c_str());
  EXPECT_EQ(Text("keyboard_string").size(), 1024u);

  IO_SetDevicePosition(0, 12, 34);  // no room: the window position
  EXPECT_EQ(Number("mouse_x"), 12.0);
  EXPECT_EQ(Number("mouse_y"), 34.0);
}

TEST_F(GlobalVariablesTest, TimeAndEvent) {
  const std::time_t now = std::time(nullptr);
  const std::tm local = *std::localtime(&now);
  const double month = Number("current_month");
  // Tolerates a month boundary between the two readings.
  EXPECT_TRUE(month == local.tm_mon + 1 || month == (local.tm_mon + 1) % 12 + 1);
  EXPECT_GE(Number("current_year"), 2024.0);
  EXPECT_GE(Number("current_time"), 0.0);

  CurrentEvent = {3, 4, 5, 6};
  EXPECT_EQ(Number("event_type"), 3.0);
  EXPECT_EQ(Number("event_action"), 6.0);
  CurrentEvent = {0, 0, 0, 0};
}

TEST_F(GlobalVariablesTest, FontTexturePageSizeTakesAnInteger) {
  EXPECT_EQ(Number("font_texture_page_size"), 1024.0);
  Write("font_texture_page_size", MakeRealValue(2048.9));
  EXPECT_EQ(Number("font_texture_page_size"), 2048.0);
  Write("font_texture_page_size", MakeRealValue(1024.0));
}

TEST(DirectoryTextTest, EndsWithABackslashUnlessItEndsWithASeparator) {
  const std::pair<const char*, const char*> cases[] = {
      {"C:/x", "C:/x\\"}, {"C:/x/", "C:/x/"}, {"C:\\x\\", "C:\\x\\"}, {"", "\\"},
  };
  for (const auto& [text, expected] : cases) {
    ScopedValue value;
    SetValueDirectoryText(*value, text);
    EXPECT_STREQ(GetValueString(*value), expected);
  }
}

TEST(WorkingDirectoryTest, ComputedOnceFromTheDataFilePath) {
  SilentConsole silent;
  tagIConsole* saved = DebugConsole;
  DebugConsole = &silent;
  ComputeWorkingDirectory("/games/run\\x/data.win");
  ComputeWorkingDirectory("/elsewhere/data.win");
  DebugConsole = saved;
  EXPECT_STREQ(WorkingDirectory(), "/games/run\\x/");

  InitBuiltinVariables();
  ScopedValue value;
  ASSERT_TRUE(GetVariableBySlot(nullptr, FindBuiltinVariable("working_directory"), ARRAY_INDEX_NONE, &value.value));
  EXPECT_STREQ(GetValueString(*value), "/games/run\\x/");
}

}  // namespace

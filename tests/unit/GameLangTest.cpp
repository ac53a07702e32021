// The vocabulary of game code: its operators against the script's rules,
// places written in place or through the runtime, copy on write, with
// blocks, calls through the link table and of scripts, the error report of
// game code, and the link names the runtime does not carry yet.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>

#include "game/lang/Game.h"
#include "runtime/Code/BuiltinFunctions.h"
#include "runtime/Main/FunctionFamilies.h"
#include "runtime/Main/RunnerGlobals.h"
#include "runtime/Run/CurrentEvent.h"
#include "runtime/Support/Console.h"
#include "runtime/Support/ErrorDialog.h"
#include "runtime/Variable/BuiltinVariables.h"
#include "tests/unit/GameCodeTestSupport.h"
#include "tests/unit/TargetTestSupport.h"

using namespace game;

namespace {

std::string Text(const ScriptValue& value) {
  char* text = ValueToAllocatedText(value);
  std::string copy = text != nullptr ? text : "";
  MEM_FREE(text);
  return copy;
}
std::string Text(const Value& value) { return Text(value.Raw()); }

class GameLangTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { PrepareGameCodeForTests(); }

  TargetWorld world;
};

// ---------------------------------------------------------------------------
// Operators

struct OperatorCase {
  const char* script;
  std::function<Value()> evaluate;
  const char* expected;  // the result's text
};

TEST_F(GameLangTest, OperatorsFollowTheScriptRules) {
  const Value two = 2, text = "ab", small = 0.4;
  const OperatorCase cases[] = {
      {"2 + 3.5", [&] { return two + 3.5; }, "5.50"},
      {"\"ab\" + \"cd\"", [&] { return text + "cd"; }, "abcd"},
      {"\"ab\" + 2 joins nothing but text", [&] { return "x" + text + "y"; }, "xaby"},
      {"7 % 3", [&] { return Value(7) % 3; }, "1"},
      {"-7 % 3 keeps the sign", [&] { return Value(-7) % 3; }, "-1"},
      {"10 / 4", [&] { return Value(10) / 4; }, "2.50"},
      {"7 div 2", [&] { return div(7, Value(2)); }, "3"},
      {"6 & 3 | 8", [&] { return (Value(6) & 3) | 8; }, "10"},
      {"1 << 4", [&] { return Value(1) << 4; }, "16"},
      {"-two", [&] { return -two; }, "-2"},
      {"0.1 + 0.2 == 0.3 within epsilon", [&] { return Value(Value(0.1) + 0.2 == 0.3); }, "1"},
      {"1 == 1.0001 outside epsilon", [&] { return Value(Value(1) == 1.0001); }, "0"},
      {"1 < 1.000001 is not strictly less", [&] { return Value(Value(1) < 1.000001); }, "0"},
      {"\"abc\" < \"abd\"", [&] { return Value(Value("abc") < "abd"); }, "1"},
      {"0.6 && 0.4", [&] { return Value(Value(0.6) && small); }, "0"},
      {"!0.4", [&] { return Value(!small); }, "1"},
      {"0.4 || 2", [&] { return Value(small || two); }, "1"},
  };
  for (const OperatorCase& c : cases) EXPECT_EQ(Text(c.evaluate()), c.expected) << c.script;
}

TEST_F(GameLangTest, VariablesTakeAssignmentsInPlace) {
  CInstance* instance = world.AddInstance(world.AddObject(0, "obj_a")->index);
  Instance self(instance);
  self[v::counter] = 1;
  self[v::counter] += 2.5;
  self[v::counter] *= 2;
  ++self[v::counter];
  EXPECT_EQ(instance->SlotAt(SLOT_counter)->real, 8.0);
  self[v::tempvarr] = "a";
  self[v::tempvarr] += "b" + string(self[v::counter]);
  EXPECT_EQ(Text(*instance->SlotAt(SLOT_tempvarr)), "ab8");
  global[v::total_score] = self[v::counter] - 1;
  EXPECT_EQ(GlobalScope->SlotAt(SLOT_total_score)->real, 7.0);
  // A local takes any operand.
  Value local;
  local = 5;
  EXPECT_EQ(Text(local), "5");
  local = "text";
  EXPECT_EQ(Text(local), "text");
  local = self[v::counter];
  local %= 3;
  EXPECT_EQ(Text(local), "2");
  // A place assigned from a place takes the value, not the place.
  self[v::frames] = global[v::total_score];
  global[v::total_score] = 0;
  EXPECT_EQ(instance->SlotAt(SLOT_frames)->real, 7.0);
}

TEST_F(GameLangTest, ArraysGrowAndCopyOnWrite) {
  Value grid;
  grid[2] = 5;
  grid[1][3] = "x";
  EXPECT_EQ(ArrayRowCount(grid.Raw()), 2);
  EXPECT_EQ(ArrayRowLength(grid.Raw(), 0), 3);
  EXPECT_EQ(Text(Value(grid[1][3])), "x");

  Value copy = grid;
  copy[2] += 1;
  EXPECT_EQ(Value(copy[2]).Real(), 6.0);
  EXPECT_EQ(Value(grid[2]).Real(), 5.0) << "the writer got its own copy";

  CInstance* instance = world.AddInstance(world.AddObject(0, "obj_a")->index);
  Instance self(instance);
  self[v::frames] = grid;
  self[v::frames][0] = 9;
  EXPECT_EQ(Value(grid[0]).Kind(), KIND_REAL);
  EXPECT_NE(Value(grid[0]).Real(), 9.0);
  EXPECT_EQ(Value(self[v::frames][0]).Real(), 9.0);
}

TEST_F(GameLangTest, BuiltinAndOtherInstancesVariablesGoThroughTheRuntime) {
  CGameObject* object = world.AddObject(0, "obj_a");
  world.AddObject(1, "obj_nobody");
  CInstance* first = world.AddInstance(object->index);
  CInstance* second = world.AddInstance(object->index);
  Instance self(first);
  self[v::x] = 12;
  self[v::y] += self[v::x];
  EXPECT_EQ(first->x, 12.0f);
  EXPECT_EQ(first->y, 12.0f);

  // A write through an object goes to all its instances; a read takes one.
  const Object a{object->index}, nobody{1};
  a[v::counter] = 3;
  EXPECT_EQ(second->SlotAt(SLOT_counter)->real, 3.0);
  a[v::x] = 4;
  EXPECT_EQ(second->x, 4.0f);
  EXPECT_EQ(Value(a[v::counter]).Real(), 3.0);
  // No instance: a read gives 0, a write does nothing.
  EXPECT_EQ(Value(nobody[v::counter]).Real(), 0.0);
  nobody[v::counter] = 1;
  // Elements of built-in arrays and of other instances' arrays.
  self[v::alarm][2] = 30;
  self[v::alarm][2] -= 1;
  EXPECT_EQ(first->alarms[2], 29);
  a[v::frames][1] = 5;
  EXPECT_EQ(Value(a[v::frames][1]).Real(), 5.0);
  EXPECT_EQ(ArrayRowLength(*second->SlotAt(SLOT_frames), 0), 2);
  // An instance id held in a variable reaches that instance.
  self[v::frames] = Instance(second).Number();
  EXPECT_EQ(Value(self[v::frames][v::frames][1]).Real(), 5.0);
  self[v::frames][v::counter] += 1;
  EXPECT_EQ(second->SlotAt(SLOT_counter)->real, 4.0);
  EXPECT_EQ(first->SlotAt(SLOT_counter)->real, 3.0);
}

// ---------------------------------------------------------------------------
// with, calls

TEST_F(GameLangTest, WithRunsForEachInstanceAndGivesSelfBack) {
  CGameObject* parent = world.AddObject(0, "obj_parent");
  world.AddObject(1, "obj_child", parent);
  CInstance* runner = world.AddInstance(world.AddObject(2, "obj_runner")->index);
  CInstance* p = world.AddInstance(0);
  CInstance* c = world.AddInstance(1);
  Frame frame("tsl_test", runner, nullptr);
  Instance& self = frame.self;
  Instance& other = frame.other;

  int visits = 0;
  with (Object(0)) {
    self[v::counter] = ++visits;
    EXPECT_EQ(other.Get(), runner);
  }
  EXPECT_EQ(visits, 2);
  EXPECT_EQ(self.Get(), runner);
  EXPECT_EQ(other.Get(), nullptr);
  EXPECT_EQ(p->SlotAt(SLOT_counter)->real + c->SlotAt(SLOT_counter)->real, 3.0);

  // A break leaves self and other as they were before the block.
  with (all) {
    break;
  }
  EXPECT_EQ(self.Get(), runner);
  int none = 0;
  with (noone) ++none;
  EXPECT_EQ(none, 0);
}

TEST_F(GameLangTest, LinkedBuiltinsAndScriptsRunForTheFramesInstance) {
  CInstance* instance = world.AddInstance(world.AddObject(0, "obj_a")->index);
  Frame frame("tsl_test", instance, instance);
  EXPECT_EQ(Text(string_upper("hi " + string(12))), "HI 12");
  EXPECT_EQ(Text(point_distance(0, 0, 3, 4)), "5");

  global[v::total_score] = 1;
  const Value total = scr_add_score(Value(4));
  EXPECT_EQ(total.Real(), 5.0);
  EXPECT_EQ(StackTraceHead, &frame) << "the script's frame is gone again";
}

TEST_F(GameLangTest, InstanceCreateMakesAnInstanceOfAnObjectThatExists) {
  CGameObject* object = world.AddObject(0, "obj_a");
  CInstance* runner = world.AddInstance(object->index);
  Frame frame("tsl_test", runner, runner);
  const Value made = instance_create(12, 34, Object(0));
  ASSERT_GE(made.Int(), FIRST_ROOM_INSTANCE_ID);
  CInstance* instance = FindInstanceById(made.Int());
  ASSERT_NE(instance, nullptr);
  EXPECT_EQ(instance->x, 12.0f);
  EXPECT_EQ(instance->y, 34.0f);
  EXPECT_TRUE(instance_exists(made));
  EXPECT_EQ(instance_number(Object(0)).Real(), 2.0);

  testing::internal::CaptureStdout();
  EXPECT_EQ(instance_create(0, 0, Object(99)).Real(), -1.0);
  EXPECT_NE(testing::internal::GetCapturedStdout().find("Creating instance for non-existing object: 99"),
            std::string::npos);
  DestroyInstance(instance, &world.room.activeInstances);
}

// ---------------------------------------------------------------------------
// Error report

}  // namespace

GAME_EVENT(obj_lang_probe, Step, 2) {
  self[v::counter] = 1;
  line(2); self[v::counter] += 1;
  line(3); string_upper("no such function yet");
}

namespace {

using GameLangDeathTest = GameLangTest;

TEST_F(GameLangDeathTest, AScriptErrorNamesTheObjectTheEventAndTheLine) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const std::filesystem::path log = std::filesystem::temp_directory_path() / "game_lang_error.log";
  std::filesystem::remove(log);
  CInstance* instance = world.AddInstance(world.AddObject(7, "obj_lang_probe")->index);
  // The runtime performs the step event 2 (End Step) of object 7 on the
  // instance.
  const auto runEvent = [&] {
    HeadlessMode = true;
    SetOutputFile(log.c_str());
    GameFunctionLinks[FN_string_upper].index = -1;
    CurrentEvent = EventRecord{ev_step, 2, 7, 0};
    tsl_Object_obj_lang_probe_Step_2(instance, instance);
  };
  EXPECT_EXIT(runEvent(), ::testing::ExitedWithCode(1), "");
  std::ifstream file(log);
  const std::string report((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  EXPECT_NE(report.find("of  Step Event2\nfor object obj_lang_probe:"), std::string::npos) << report;
  EXPECT_NE(report.find("Unable to find function string_upper"), std::string::npos) << report;
  EXPECT_NE(report.find("called from - tsl_Object_obj_lang_probe_Step_2 (line 3)"), std::string::npos) << report;
  std::filesystem::remove(log);
}

// ---------------------------------------------------------------------------
// The link lists

// The runtime built-ins land issue by issue: this lists the linked names
// nothing carries yet, without failing on them.
TEST_F(GameLangTest, ListsTheLinkNamesTheRuntimeDoesNotCarryYet) {
  std::ostringstream functions, variables;
  int missingFunctions = 0, missingVariables = 0;
  for (const char* const* name = kGameFunctionLinkNames; *name != nullptr; ++name) {
    int index = -1;
    if (!FindFunctionIndex(*name, &index)) {
      functions << ' ' << *name;
      ++missingFunctions;
    }
  }
  for (const char* const* name = kGameVariableLinkNames; *name != nullptr; ++name) {
    if (FindBuiltinVariable(*name) < 0) {
      variables << ' ' << *name;
      ++missingVariables;
    }
  }
  std::printf("linked functions not carried yet (%d of %d):%s\n", missingFunctions, GAME_FUNCTION_LINK_COUNT,
              functions.str().c_str());
  std::printf("linked variables not built in yet (%d of %d):%s\n", missingVariables,
              GAME_BUILTIN_VARIABLE_LINK_COUNT, variables.str().c_str());
}

TEST_F(GameLangTest, TheLinkListsHoldTheGamesLinks) {
  // The test game's own links stand beside the game's 425 and 69.
  const std::set<std::string> testGame = {"scr_greet", "string_upper", "room_goto_next", "game_restart", "game_end",
                                          "game_save",  "game_load",    "game_id",        "room_caption"};
  std::set<std::string> functions, variables;
  for (const char* const* name = kGameFunctionLinkNames; *name != nullptr; ++name) {
    if (!testGame.count(*name)) {
      EXPECT_TRUE(functions.insert(*name).second) << *name;
    }
  }
  for (const char* const* name = kGameVariableLinkNames; *name != nullptr; ++name) {
    if (!testGame.count(*name)) {
      EXPECT_TRUE(variables.insert(*name).second) << *name;
    }
  }
  EXPECT_EQ(functions.size(), 425u);
  EXPECT_EQ(variables.size(), 69u);
  EXPECT_STREQ(kGameFunctionLinkNames[0], "point_distance");
  EXPECT_STREQ(kGameFunctionLinkNames[1], "part_particles_create");
  EXPECT_STREQ(kGameFunctionLinkNames[2], "part_system_create");
  EXPECT_STREQ(kGameVariableLinkNames[0], "sprite_index");
  for (const char* name : {"@@NewTSLArray@@", "angle_difference", "window_set_size"}) {
    EXPECT_TRUE(functions.count(name)) << name;
  }
  for (const char* name : {"__colinfo", "undefined", "background_color"}) EXPECT_TRUE(variables.count(name)) << name;
  // A game variable never takes a link's slot, nor a built-in variable's
  // name: game code would read a slot where the runtime keeps the variable
  // (such a name belongs in the variable links of game/links.txt).
  for (const char* const* name = kGameVariableNames; *name != nullptr; ++name) {
    EXPECT_FALSE(variables.count(*name)) << *name;
    EXPECT_LT(FindBuiltinVariable(*name), 0) << *name << " is a built-in variable";
  }
}

}  // namespace

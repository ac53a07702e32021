// The miscellaneous built-ins: alarms, events performed by hand (with
// inheritance), the game-speed record and its built-ins, debug messages and
// debug events, variables by name, and the family's registration order.
#include "runtime/Function/Function_Misc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "runtime/Code/CCode.h"
#include "runtime/Code/InterpreterSwitchesSeam.h"
#include "runtime/Debug/DebuggerMessageSeam.h"
#include "runtime/Main/CommandLine.h"
#include "runtime/Object/EventCode.h"
#include "runtime/Platform/RecordFile.h"
#include "runtime/Run/CurrentEvent.h"
#include "runtime/Run/GameDataSeam.h"
#include "runtime/Run/GameHeader.h"
#include "runtime/Run/GameSpeed.h"
#include "runtime/ScriptObjects/GC.h"
#include "runtime/ScriptObjects/KVObject.h"
#include "runtime/Support/ErrorDialog.h"
#include "runtime/Variable/BuiltinVariables.h"
#include "runtime/Variable/VariableAccess.h"
#include "runtime/Variable/VariableNames.h"
#include "tests/unit/BuiltinTestSupport.h"
#include "tests/unit/ConsoleCaptureSupport.h"
#include "tests/unit/TargetTestSupport.h"

namespace {

CallResult CallAs(CInstance* self, CInstance* other, const char* name, std::initializer_list<Arg> args) {
  return CallBuiltinAs(self, other, name, args);
}

// Messages queued for the debugger link.
std::vector<std::pair<int32_t, std::string>> debuggerMessages;
void RecordDebuggerMessage(int32_t kind, const char* text) { debuggerMessages.emplace_back(kind, text); }

void RegisterFamilyOnce() {
  EnsureBuiltinsRegistered();
  int index = -1;
  if (!FindFunctionIndex("alarm_get", &index)) RegisterMiscFunctions();
}

// ---------------------------------------------------------------------------
// Alarms

TEST(MiscBuiltins, AlarmsReadAndWriteOnlyTheTwelveSlots) {
  RegisterFamilyOnce();
  TargetWorld world;
  world.AddObject(0, "obj_clock");
  CInstance* clock = world.AddInstance(0);
  for (int32_t i = 0; i < INSTANCE_ALARM_COUNT; ++i) clock->SetAlarm(i, -1);

  EXPECT_EQ(CallAs(clock, clock, "alarm_set", {3, 7}).Kind(), KIND_UNDEFINED);
  EXPECT_EQ(CallAs(clock, clock, "alarm_get", {3}).Real(), 7.0);
  CallAs(clock, clock, "alarm_set", {11, 2.9});  // the value is truncated
  EXPECT_EQ(CallAs(clock, clock, "alarm_get", {11}).Real(), 2.0);

  CallAs(clock, clock, "alarm_set", {12, 5});
  CallAs(clock, clock, "alarm_set", {-1, 5});
  for (int32_t i = 0; i < INSTANCE_ALARM_COUNT; ++i) {
    EXPECT_EQ(clock->GetAlarm(i), i == 3 ? 7 : i == 11 ? 2 : -1) << i;
  }
  EXPECT_EQ(CallAs(clock, clock, "alarm_get", {12}).Real(), -1.0);
  EXPECT_EQ(CallAs(clock, clock, "alarm_get", {-1}).Real(), -1.0);
  // Without an instance there is nothing to read or write.
  EXPECT_EQ(CallAs(nullptr, nullptr, "alarm_get", {0}).Real(), -1.0);
  CallAs(nullptr, nullptr, "alarm_set", {0, 1});
}

// ---------------------------------------------------------------------------
// Events

// Every handler logs the event it runs as, for the instance it runs on.
std::vector<std::string> eventLog;

void LogRunningEvent(CInstance* self, const char* handler) {
  char line[128];
  std::snprintf(line, sizeof(line), "%s self=%d type=%d number=%d object=%d", handler, self ? self->id : -1,
                CurrentEvent.type, CurrentEvent.number, CurrentEvent.objectIndex);
  eventLog.emplace_back(line);
}

void ParentStep(CInstance* self, CInstance*) { LogRunningEvent(self, "parent step"); }
void ParentUser3(CInstance* self, CInstance*) { LogRunningEvent(self, "parent user3"); }
// The child's step runs its own code, then its parent's through
// event_inherited, as a compiled handler does.
void ChildStep(CInstance* self, CInstance* other) {
  LogRunningEvent(self, "child step");
  CallAs(self, other, "event_inherited", {});
}
void LoneStep(CInstance* self, CInstance* other) {
  LogRunningEvent(self, "lone step");
  EventInheritedDirect(self, other);  // no parent: nothing more runs
}

const ScriptTableEntry kHandlers[] = {
    {"parent_step", ParentStep},
    {"parent_user3", ParentUser3},
    {"child_step", ChildStep},
    {"lone_step", LoneStep},
};

CEvent* MakeEvent(int32_t codeIndex) {
  CEvent* event = new CEvent();
  event->code = new CCode(codeIndex, 0);
  return event;
}

class MiscEvents : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterFamilyOnce();
    SetCompiledScriptTable(kHandlers, int32_t(std::size(kHandlers)));
    eventLog.clear();
    CGameObject* parent = world_.AddObject(0, "obj_parent");
    parent->AddOwnEvent(ev_step, ev_step_normal, MakeEvent(0));
    parent->AddOwnEvent(ev_other, ev_user0 + 3, MakeEvent(1));
    CGameObject* child = world_.AddObject(1, "obj_child", parent);
    child->AddOwnEvent(ev_step, ev_step_normal, MakeEvent(2));
    CGameObject* lone = world_.AddObject(2, "obj_lone");
    lone->AddOwnEvent(ev_step, ev_step_normal, MakeEvent(3));
    child_ = world_.AddInstance(1);
    lone_ = world_.AddInstance(2);
  }
  void TearDown() override { SetCompiledScriptTable(nullptr, 0); }

  TargetWorld world_;
  CInstance* child_ = nullptr;
  CInstance* lone_ = nullptr;
};

TEST_F(MiscEvents, EventPerformRunsTheInstancesOwnHandlerAndItsInheritedChain) {
  CallAs(child_, child_, "event_perform", {ev_step, ev_step_normal});
  const std::string id = std::to_string(child_->id);
  EXPECT_EQ(eventLog, (std::vector<std::string>{
                          "child step self=" + id + " type=3 number=0 object=1",
                          "parent step self=" + id + " type=3 number=0 object=0",
                      }));
}

TEST_F(MiscEvents, EventUserPerformsOtherEventTenPlusN) {
  CallAs(child_, child_, "event_user", {3});
  EventUserDirect(child_, child_, 3);
  const std::string line = "parent user3 self=" + std::to_string(child_->id) + " type=7 number=13 object=0";
  EXPECT_EQ(eventLog, (std::vector<std::string>{line, line}));

  eventLog.clear();
  CallAs(child_, child_, "event_user", {4});  // no handler: nothing runs
  EventUserDirect(child_, child_, 2147483647);
  EXPECT_TRUE(eventLog.empty());
}

TEST_F(MiscEvents, EventPerformObjectRunsAnotherObjectsHandlerOnSelf) {
  CallAs(lone_, lone_, "event_perform_object", {0, ev_step, ev_step_normal});
  EXPECT_EQ(eventLog, (std::vector<std::string>{"parent step self=" + std::to_string(lone_->id) +
                                                " type=3 number=0 object=0"}));
  eventLog.clear();
  CallAs(lone_, lone_, "event_perform_object", {77, ev_step, ev_step_normal});  // no such object
  CallAs(nullptr, nullptr, "event_perform_object", {0, ev_step, ev_step_normal});
  CallAs(nullptr, nullptr, "event_perform", {ev_step, ev_step_normal});
  EXPECT_TRUE(eventLog.empty());
}

TEST_F(MiscEvents, EventInheritedNeedsARunningObjectWithAParent) {
  CallAs(lone_, lone_, "event_perform", {ev_step, ev_step_normal});
  EXPECT_EQ(eventLog.size(), 1u);  // the lone object has no parent to run

  eventLog.clear();
  const EventRecord saved = CurrentEvent;
  CurrentEvent = {ev_step, ev_step_normal, 999, 0};  // an object that does not exist
  CallAs(child_, child_, "event_inherited", {});
  EventInheritedDirect(child_, child_);
  CurrentEvent = saved;
  EXPECT_TRUE(eventLog.empty());
}

// ---------------------------------------------------------------------------
// The game-speed record and its built-ins

class GameSpeedTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterFamilyOnce(); }
  void TearDown() override { FrameRate_SetFPS(30.0); }
};

TEST_F(GameSpeedTest, TicksAdvanceByWholeFrameTimesAndPauseKeepsElapsedTime) {
  FrameRate_SetFPS(60.0);
  const int64_t start = GameSpeed.lastTickTime;
  for (int i = 0; i < 3; ++i) FrameRate_Tick();
  EXPECT_EQ(GameSpeed.lastTickTime, start + 3 * 16666);
  EXPECT_EQ(GameSpeed.lastDelta, 16666);
  EXPECT_EQ(FrameRate_ElapsedMicroseconds(), 3u * 16666u);

  GameSpeed.paused = true;
  FrameRate_Tick();
  EXPECT_EQ(FrameRate_ElapsedMicroseconds(), 3u * 16666u);
  EXPECT_EQ(GameSpeed.lastTickTime, start + 4 * 16666);

  FrameRate_Restart();
  EXPECT_EQ(GameSpeed.framesPerSecond, 60.0);
  EXPECT_FALSE(GameSpeed.paused);
  EXPECT_EQ(FrameRate_ElapsedMicroseconds(), 0u);
  EXPECT_EQ(GameSpeed.lastDelta, 0);
}

TEST_F(GameSpeedTest, AnUntimedSpeedMeasuresItsRateFromTheRestart) {
  GameSpeed.lastTickTime = 0;
  FrameRate_SetFPS(0.0);
  EXPECT_EQ(FrameRate_Get(), kMeasuredFrameRateFallback);
  // The first tick measures from the restart, not from the start of the run.
  const int64_t restart = GameSpeed.lastTickTime;
  FrameRate_Tick();
  EXPECT_EQ(GameSpeed.lastDelta, GameSpeed.lastTickTime - restart);
  EXPECT_EQ(FrameRate_ElapsedMicroseconds(), uint64_t(GameSpeed.lastDelta));

  GameSpeed.lastTickTime -= 20000;  // as if the last tick were 20 ms ago
  FrameRate_Tick();
  EXPECT_GE(GameSpeed.lastDelta, 20000);
  EXPECT_LT(GameSpeed.lastDelta, 20000 + 1'000'000);
  EXPECT_NEAR(FrameRate_Get(), 1e6 / double(GameSpeed.lastDelta), 1e-9);
}

TEST_F(GameSpeedTest, SetAndGetSpeedBuiltins) {
  const struct {
    double value;
    int type;
    double fps;  // the record's speed afterwards
  } cases[] = {
      {60, 0, 60},     {0, 1, 0},        {50, 1, 20000},  {40000, 1, 25},
      {0, 0, 0},       {45.5, 0, 45.5},  {30, 2, 45.5},  // other types set nothing
  };
  for (const auto& c : cases) {
    CallBuiltin("game_set_speed", {c.value, c.type});
    EXPECT_EQ(GameSpeed.framesPerSecond, c.fps) << c.value << ", " << c.type;
  }

  FrameRate_SetFPS(60.0);
  EXPECT_EQ(CallBuiltin("game_get_speed", {0}).Real(), 60.0);
  EXPECT_DOUBLE_EQ(CallBuiltin("game_get_speed", {1}).Real(), 1e6 / 60.0);
  EXPECT_DOUBLE_EQ(CallBuiltin("game_get_speed", {5}).Real(), 1e6 / 60.0);
  FrameRate_SetFPS(0.0);
  EXPECT_EQ(CallBuiltin("game_get_speed", {0}).Real(), 0.0);
  EXPECT_EQ(CallBuiltin("game_get_speed", {1}).Real(), 0.0);
}

TEST_F(GameSpeedTest, NegativeSpeedIsReportedAndNaNIgnored) {
  FrameRate_SetFPS(60.0);
  {
    ScriptErrorCapture errors;
    CallBuiltin("game_set_speed", {-1, 0});
    EXPECT_EQ(errors.Message(), "game_set_speed() - game time can't run backwards");
  }
  CallBuiltin("game_set_speed", {std::nan(""), 0});
  EXPECT_EQ(GameSpeed.framesPerSecond, 60.0);
}

// ---------------------------------------------------------------------------
// Debug messages, the overlay switch and debug events

class MiscDebug : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterFamilyOnce();
    debuggerMessages.clear();
    SetDebuggerMessageSinkForTesting(RecordDebuggerMessage);
    NewDataFormat = true;
    GameHeader.debugOff = false;
  }
  void TearDown() override {
    SetDebuggerMessageSinkForTesting(nullptr);
    NewDataFormat = false;
    GameHeader.debugOff = false;
    Settings.vmTrace = false;
    VMBadRefsIgnored = false;
    MultithreadSetting = true;
    SetSystemDebuggerOutput(false);
    BreakOnError = false;
    Settings.debugFlags = 0;
  }
};

TEST_F(MiscDebug, LongMessagesGoOutInPiecesOf1023) {
  const struct {
    size_t length;
    std::vector<size_t> pieces;  // lengths of the writes; the last ends the line
  } cases[] = {
      {0, {0}}, {1024, {1024}}, {1025, {1023, 2}}, {2046, {1023, 1023}}, {2047, {1023, 1023, 1}},
  };
  for (const auto& c : cases) {
    const std::string text(c.length, 'm');
    OutputCapture capture;
    CallBuiltin("show_debug_message", {text.c_str()});
    const std::vector<std::string>& lines = capture.console.lines;
    ASSERT_EQ(lines.size(), c.pieces.size()) << c.length;
    std::string joined;
    for (size_t i = 0; i < lines.size(); ++i) {
      const bool last = i + 1 == lines.size();
      EXPECT_EQ(lines[i].size(), c.pieces[i] + (last ? 1 : 0)) << c.length << " piece " << i;
      EXPECT_EQ(lines[i].back() == '\n', last) << c.length << " piece " << i;
      joined += lines[i];
    }
    EXPECT_EQ(joined, text + "\n");
  }
}

TEST_F(MiscDebug, MessagesOfAnyValueReachTheConsoleAndTheDebugger) {
  OutputCapture capture;
  CallBuiltin("show_debug_message", {12.5});
  ShowDebugMessage(MakeUndefinedValue());
  EXPECT_EQ(capture.console.lines, (std::vector<std::string>{"12.50\n", "undefined\n"}));
  ASSERT_EQ(debuggerMessages.size(), 2u);
  EXPECT_EQ(debuggerMessages[0], std::make_pair(int32_t(DEBUGGER_MESSAGE_TEXT), std::string("12.50")));

  // Older data files, and headers that switch debugging off, send nothing.
  debuggerMessages.clear();
  GameHeader.debugOff = true;
  CallBuiltin("show_debug_message", {"quiet"});
  GameHeader.debugOff = false;
  NewDataFormat = false;
  CallBuiltin("show_debug_message", {"old"});
  EXPECT_TRUE(debuggerMessages.empty());
}

TEST_F(MiscDebug, OverlaySwitchesBitOneOnly) {
  Settings.debugFlags = 0x10;
  CallBuiltin("show_debug_overlay", {1});
  EXPECT_EQ(Settings.debugFlags, 0x12u);
  CallBuiltin("show_debug_overlay", {0});
  EXPECT_EQ(Settings.debugFlags, 0x10u);
}

TEST_F(MiscDebug, DebugEventsMatchByPrefixFirstRowWins) {
  const struct {
    const char* text;
    bool (*effect)();  // true once the event took effect
  } cases[] = {
      {"VMTraceOn", [] { return Settings.vmTrace; }},
      {"VMTraceOff", [] { return !Settings.vmTrace; }},
      {"VMBadRefsIgnore", [] { return VMBadRefsIgnored; }},
      {"VMBadRefsCrash", [] { return !VMBadRefsIgnored; }},
      {"MultithreadGCOff", [] { return !MultithreadSetting; }},
      {"MultithreadGCOn", [] { return MultithreadSetting; }},
      {"OutputDebugOnPlease", [] { return SystemDebuggerOutputOn(); }},  // only the prefix counts
      {"OutputDebugOff", [] { return !SystemDebuggerOutputOn(); }},
      {"BreakOnError", [] { return BreakOnError; }},
  };
  for (const auto& c : cases) {
    CallBuiltin("debug_event", {c.text});
    EXPECT_TRUE(c.effect()) << c.text;
  }
  ASSERT_EQ(debuggerMessages.size(), std::size(cases));
  EXPECT_EQ(debuggerMessages.back().second, "BreakOnError");

  OutputCapture capture;
  CallBuiltin("debug_event", {"DumpMe"});  // six characters suffice
  CallBuiltin("debug_event", {"Dump"});    // four do not
  CallBuiltin("debug_event", {"Unknown"});
  ASSERT_EQ(capture.console.lines.size(), 1u);
  EXPECT_EQ(capture.console.lines[0].rfind("Total memory used = ", 0), 0u);
}

TEST_F(MiscDebug, ResourceCountsListEveryKind) {
  OutputCapture capture;
  CallBuiltin("debug_event", {"ResourceCounts"});
  const std::vector<std::string>& lines = capture.console.lines;
  ASSERT_EQ(lines.size(), 20u);
  EXPECT_EQ(lines.front(), "Resource Counts\n");
  EXPECT_EQ(lines[1], "DS Lists: 0\n");
  EXPECT_EQ(lines[8], "Instances: 0\n");
  EXPECT_EQ(lines.back(), "Particle Emitters: 0\n");
}

TEST_F(MiscDebug, DebugEventsAreWrittenAsEventRecords) {
  const std::filesystem::path path = std::filesystem::temp_directory_path() / "misc_builtins_events.rec";
  std::filesystem::remove(path);
  {
    RecordFile file(path.c_str(), 0);
    SetEventRecordFile(&file);
    CallBuiltin("debug_event", {"VMTraceOff"});
    SetEventRecordFile(nullptr);
  }
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(bytes, std::string("EVNT\x0a\0\0\0VMTraceOff", 18));
  std::filesystem::remove(path);
}

// ---------------------------------------------------------------------------
// Variables by name

class MiscVariables : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterFamilyOnce();
    GameByteCodeVersion = BYTECODE_VERSION_SCOPED_NAMES;
    InitBuiltinVariables();
    ClearVariableNameTables();
    InitVariableNameTables(4, 4, 0);
    GC_SetEnabled(false);
    CreateGlobalObject(4);
    world_.AddObject(0, "obj_hero");
    hero_ = world_.AddInstance(0);
    sidekick_ = world_.AddInstance(0);
    hero_->x = 12.0f;
  }
  void TearDown() override {
    DisposeObject(GlobalScope, false);
    GlobalScope = nullptr;
    FreeGlobalVarFlags();
    ClearVariableNameTables();
    FreeBuiltinVariables();
    GameByteCodeVersion = 0;
  }

  double Real(const CallResult& result) {
    EXPECT_EQ(result.Kind(), KIND_REAL);
    return result.Real();
  }
  std::vector<std::string> Names(int32_t id) {
    const CallResult names = CallBuiltin("variable_instance_get_names", {id});
    EXPECT_EQ(names.Kind(), KIND_ARRAY);
    std::vector<std::string> list;
    for (int32_t i = 0; i < ArrayRowLength(names.value(), 0); ++i) {
      list.emplace_back(GetValueString(*GetArrayElementPointer(names.value(), i)));
    }
    std::sort(list.begin(), list.end());
    return list;
  }

  TargetWorld world_;
  CInstance* hero_ = nullptr;
  CInstance* sidekick_ = nullptr;
};

TEST_F(MiscVariables, GlobalsByName) {
  EXPECT_EQ(CallBuiltin("variable_global_exists", {"total"}).Real(), 0.0);
  EXPECT_EQ(CallBuiltin("variable_global_get", {"total"}).Kind(), KIND_UNDEFINED);
  CallBuiltin("variable_global_set", {"total", 42});
  EXPECT_EQ(CallBuiltin("variable_global_exists", {"total"}).Kind(), KIND_BOOL);
  EXPECT_EQ(CallBuiltin("variable_global_exists", {"total"}).Real(), 1.0);
  EXPECT_EQ(Real(CallBuiltin("variable_global_get", {"total"})), 42.0);

  // A global built-in is read and written; an instance built-in is not a
  // variable of the global instance.
  CallBuiltin("variable_global_set", {"health", 55});
  EXPECT_EQ(Real(CallBuiltin("variable_global_get", {"health"})), 55.0);
  EXPECT_EQ(CallBuiltin("variable_global_get", {"x"}).Kind(), KIND_UNDEFINED);
  EXPECT_EQ(CallBuiltin("variable_global_exists", {"x"}).Real(), 0.0);
  CallBuiltin("variable_global_set", {"x", 3});  // ignored
  EXPECT_EQ(hero_->x, 12.0f);

  EXPECT_EQ(Names(TARGET_GLOBAL), (std::vector<std::string>{"total"}));
  EXPECT_EQ(Real(CallBuiltin("variable_instance_names_count", {TARGET_GLOBAL})), 1.0);
}

TEST_F(MiscVariables, InstanceVariablesByIdAndName) {
  const int32_t id = hero_->id;
  CallBuiltin("variable_instance_set", {id, "hp", 7});
  CallBuiltin("variable_instance_set", {id, "mp", "full"});
  EXPECT_EQ(Real(CallBuiltin("variable_instance_get", {id, "hp"})), 7.0);
  EXPECT_EQ(CallBuiltin("variable_instance_get", {id, "mp"}).Text(), "full");
  EXPECT_EQ(CallBuiltin("variable_instance_get", {id, "xp"}).Kind(), KIND_UNDEFINED);
  EXPECT_EQ(CallBuiltin("variable_instance_get", {sidekick_->id, "hp"}).Kind(), KIND_UNDEFINED);

  // Built-in variables by name.
  EXPECT_EQ(Real(CallBuiltin("variable_instance_get", {id, "x"})), 12.0);
  CallBuiltin("variable_instance_set", {id, "x", 30});
  EXPECT_EQ(hero_->x, 30.0f);

  EXPECT_EQ(Names(id), (std::vector<std::string>{"hp", "mp"}));
  EXPECT_EQ(Real(CallBuiltin("variable_instance_names_count", {id})), 2.0);
}

TEST_F(MiscVariables, IdsThatNameNoInstance) {
  for (int32_t id : {-1, 0, 999999}) {
    EXPECT_EQ(CallBuiltin("variable_instance_get", {id, "hp"}).Kind(), KIND_UNDEFINED) << id;
    CallBuiltin("variable_instance_set", {id, "hp", 1});
    EXPECT_TRUE(Names(id).empty()) << id;
    EXPECT_EQ(Real(CallBuiltin("variable_instance_names_count", {id})), -1.0) << id;
  }
  EXPECT_EQ(CallBuiltin("variable_instance_get", {hero_->id, "hp"}).Kind(), KIND_UNDEFINED);
}

TEST_F(MiscVariables, ExistsLooksAtEveryLiveInstanceTheTargetSelects) {
  CallBuiltin("variable_instance_set", {sidekick_->id, "hp", 3});
  const struct {
    CInstance* self;
    int32_t target;
    bool exists;
  } cases[] = {
      {hero_, TARGET_SELF, false},    {sidekick_, TARGET_SELF, true}, {hero_, TARGET_ALL, true},
      {hero_, 0, true},               {hero_, hero_->id, false},      {hero_, sidekick_->id, true},
      {hero_, 5, false},              {nullptr, TARGET_SELF, false},  {hero_, TARGET_NOONE, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CallAs(c.self, c.self, "variable_instance_exists", {c.target, "hp"}).Real(), c.exists ? 1.0 : 0.0)
        << c.target;
  }
  EXPECT_EQ(CallAs(hero_, hero_, "variable_instance_exists", {TARGET_SELF, "x"}).Real(), 1.0);

  sidekick_->instanceFlags |= INSTANCE_DEACTIVATED;
  EXPECT_EQ(CallAs(hero_, hero_, "variable_instance_exists", {TARGET_ALL, "hp"}).Real(), 0.0);
  sidekick_->instanceFlags &= ~INSTANCE_DEACTIVATED;
}

// ---------------------------------------------------------------------------
// Registration

std::vector<std::string> RegisteredNames() {
  std::vector<std::string> names;
  for (int i = 0; i < BuiltinFunctionCount(); ++i) names.emplace_back(BuiltinFunctionAt(i).name);
  return names;
}

TEST(MiscRegistration, OrderAndSwitchedGroups) {
  const bool savedNoExternal = Settings.noExternalCalls;
  for (bool noExternal : {false, true}) {
    for (bool newFormat : {false, true}) {
      FreeBuiltinFunctions();
      Settings.noExternalCalls = noExternal;
      NewDataFormat = newFormat;
      RegisterMiscFunctions();
      const std::vector<std::string> names = RegisteredNames();
      const auto has = [&](const char* name) { return std::find(names.begin(), names.end(), name) != names.end(); };
      EXPECT_EQ(names.front(), "event_inherited");
      EXPECT_EQ(names.back(), "extension_get_string");
      EXPECT_EQ(has("external_call8"), !noExternal);
      EXPECT_EQ(has("gif_open"), newFormat);
      EXPECT_TRUE(has("date_get_timezone"));
      const size_t expected = 4 + (noExternal ? 0 : 21) + 8 + (newFormat ? 4 : 0) + 13 + 49 + 3;
      EXPECT_EQ(names.size(), expected);
      // Dates come between the clipboard and the speed built-ins.
      const auto at = [&](const char* name) { return std::find(names.begin(), names.end(), name) - names.begin(); };
      EXPECT_EQ(at("date_current_datetime"), at("clipboard_get_text") + 1);
      EXPECT_EQ(at("game_set_speed"), at("date_get_timezone") + 1);
    }
  }
  Settings.noExternalCalls = savedNoExternal;
  NewDataFormat = false;
  FreeBuiltinFunctions();  // the next test registers afresh
}

}  // namespace

// ---------------------------------------------------------------------------
// Clipboard (SDL keeps its own clipboard under the offscreen video driver)

TEST(MiscBuiltins, ClipboardTextRoundTripsAndAMissingTextChangesNothing) {
  RegisterFamilyOnce();
  CallBuiltin("clipboard_set_text", {"copied text"});
  if (CallBuiltin("clipboard_has_text", {}).Real() == 0.0) GTEST_SKIP() << "no clipboard on this machine";
  EXPECT_EQ(CallBuiltin("clipboard_get_text", {}).Text(), "copied text");

  EXPECT_EQ(CallBuiltin("clipboard_set_text", {3.0}).Real(), 0.0);
  EXPECT_EQ(CallBuiltin("clipboard_get_text", {}).Text(), "copied text");

  CallBuiltin("clipboard_set_text", {""});
  EXPECT_EQ(CallBuiltin("clipboard_get_text", {}).Text(), "");
}

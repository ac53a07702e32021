// The rule-driven mission controllers on the compiled game's own objects:
// the globals each Create hands the spawner and the objective object, the
// score attacks with their game over, the hacking and hack-survival targets,
// and the step rules that send boats and platforms or change the pace.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game/CodeTable.h"
#include "game/GameLink.h"
#include "game/lang/Game.h"
#include "gamedata/tool/ObjectChunkWriter.h"
#include "runtime/Code/Arguments.h"
#include "runtime/Graphics_API/Camera.h"
#include "runtime/Room/Room.h"
#include "tests/unit/EventTestSupport.h"
#include "tests/unit/DialogueTestSupport.h"
#include "tests/unit/GameCodeTestSupport.h"
#include "tests/unit/GameRulesTestSupport.h"

#define MISSION_STEP(object) void tsl_Object_##object##_Step_0(CInstance* self, CInstance* other);
MISSION_STEP(ob_roomcontrol_swarms)
MISSION_STEP(ob_roomcontrol_stealthhack)
MISSION_STEP(ob_roomcontrol_spaceelevator)
MISSION_STEP(ob_roomcontrol_airshow)
MISSION_STEP(ob_roomcontrol_veryhard)
MISSION_STEP(ob_roomcontrol_mission1)
MISSION_STEP(ob_roomcontrol_squadron)
MISSION_STEP(ob_roomcontrol_hardhack)
MISSION_STEP(ob_roomcontrol_anvil)
MISSION_STEP(ob_roomcontrol_survival)
MISSION_STEP(ob_roomcontrol_dominationeasy)
MISSION_STEP(ob_roomcontrol_superiority)
MISSION_STEP(ob_roomcontrol_huntship)
MISSION_STEP(ob_roomcontrol_huntship_hard)
MISSION_STEP(ob_enemy_spawner)
#undef MISSION_STEP
#define GAME_OVER(object) void tsl_Object_##object##_Other_11(CInstance* self, CInstance* other);
GAME_OVER(ob_roomcontrol_swarms)
GAME_OVER(ob_roomcontrol_stealthhack)
GAME_OVER(ob_roomcontrol_spaceelevator)
GAME_OVER(ob_roomcontrol_airshow)
#undef GAME_OVER

using namespace game;
using game_rules_test::Text;

namespace {

constexpr int kMissionRoom = 46;
constexpr int kDefeatSting = 35, kDefeatMusic = 36;

// The sound device as the controllers see it: what plays, looped or not,
// and what the music sync group was told.
struct FakeAudio {
  std::set<int> playing;
  std::map<int, bool> looped;
  std::vector<int> started;
  std::map<int, double> gain;
  int pausedGroups = 0;
} audio;

void FakePlay(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  const int sound = KVGI32(args, 0);
  audio.playing.insert(sound);
  audio.looped[sound] = KVGR(args, 2) != 0;
  audio.started.push_back(sound);
  result = MakeRealValue(1);
}
void FakeIsPlaying(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  result = MakeRealValue(audio.playing.count(KVGI32(args, 0)) ? 1 : 0);
}
void FakeGain(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  audio.gain[KVGI32(args, 0)] = KVGR(args, 1);
  result = MakeRealValue(0);
}
void FakePauseGroup(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue*) {
  ++audio.pausedGroups;
  result = MakeRealValue(0);
}

class GameMissionControllersTest : public eventtest::ObjectFixture {
 protected:
  static void SetUpTestSuite() {
    NewDataFormat = true;
    PrepareGameCodeForTests();
    PointLinkAt(FN_audio_play_sound, "mission_test_play_sound", FakePlay, 3);
    PointLinkAt(FN_audio_is_playing, "mission_test_is_playing", FakeIsPlaying, 1);
    PointLinkAt(FN_audio_sound_gain, "mission_test_sound_gain", FakeGain, 3);
    PointLinkAt(FN_audio_pause_sync_group, "mission_test_pause_group", FakePauseGroup, 1);
  }

  void SetUp() override {
    ObjectFixture::SetUp();
    audio = FakeAudio{};
    SetCompiledScriptTable(GameScriptTable, kGameCodeCount);
    ASSERT_TRUE(LoadObjects(datawriter::DescribeCompiledObjects()));
    room.width = 8000;
    room.height = 3000;
    SetCurrentRoom(&room);
    CurrentRoomIndex = kMissionRoom;
    runner = Make(ob_enemy4_olld, 0, 0);  // an object with no code runs the test's code
    frame.emplace("tsl_test", runner, runner);
    camera = camera_create();
    view_set_camera(0, camera);
    camera_set_view_size(camera, 960, 540);
    game_rules_test::StartGameRules();
    dialogue_test::StartDialogueSettings();
    for (Slot zero : {v::newgameplus, v::current_mode_played, v::current_mission_played, v::won, v::bgm_level,
                      v::dialogue_queue, v::score_hit, v::objective_progress}) {
      global[zero] = 0;
    }
    for (Slot volume : {v::sys_sfx_volume, v::sys_bgm_volume, v::sys_menu_volume}) global[volume] = 1;
    global[v::bgm_sg] = -1;
    global[v::last_room] = kMissionRoom;  // a restart: no opening calls, the music kept
    global[v::local_achievements] = 1;
    global[v::achmap] = ds_map_create();
    for (int mission = 0; mission < 40; ++mission) global[v::s_mission_complete][mission][0] = 0;
    global[v::window_width] = 960;
    global[v::window_height] = 540;
    global[v::gui_720p] = 0;
    Make(ob_ground, 0, 2600);
    game_set_speed(60, 0);
  }

  void TearDown() override {
    game_set_speed(60, 0);
    frame.reset();
    while (room.activeInstances.first != nullptr) DestroyInstance(room.activeInstances.first, &room.activeInstances);
    CameraManager_Remove(camera.Int());
    SetCurrentRoom(nullptr);
    ObjectFixture::TearDown();
  }

  CInstance* Make(Object object, double x, double y) {
    const Value made = game::instance_create(x, y, object);
    return FindInstanceById(made.Int());
  }
  int Count(Object object) { return game::instance_number(object).Int(); }

  CInstance* Player(double x, double y) {
    CInstance* jet = Make(ob_player, x, y);
    Instance p(jet);
    p[v::x] = x;  // the jet's own creation moves it to its launch point
    p[v::y] = y;
    p[v::started] = 1;
    p[v::dead] = 0;
    p[v::outro] = 0;
    return jet;
  }

  // The defeat screen the mission rooms hold, with the texts in English.
  CInstance* DefeatScreen() {
    Make(lang, 0, 0);
    return Make(ob_defeat, 0, 0);
  }

  CInstance* Only(Object object) {
    for (CInstance* i = room.activeInstances.first; i != nullptr; i = i->roomNext) {
      if (i->objectIndex == object.number) return i;
    }
    return nullptr;
  }
  std::vector<CInstance*> All(Object object) {
    std::vector<CInstance*> found;
    for (CInstance* i = room.activeInstances.first; i != nullptr; i = i->roomNext) {
      if (i->objectIndex == object.number) found.push_back(i);
    }
    return found;
  }

  // Removes everything a mission made, keeping the ground and the runner.
  void ClearMission() {
    for (CInstance* i = room.activeInstances.first; i != nullptr;) {
      CInstance* next = i->roomNext;
      if (i != runner && i->objectIndex != ob_ground.number) DestroyInstance(i, &room.activeInstances);
      i = next;
    }
  }

  void Remove(CInstance* instance) { DestroyInstance(instance, &room.activeInstances); }

  CRoom room;
  CInstance* runner = nullptr;
  std::optional<Frame> frame;
  Value camera;
};

using StepEvent = void (*)(CInstance*, CInstance*);
void Steps(StepEvent step, CInstance* controller, int count) {
  for (int n = 0; n < count; ++n) step(controller, controller);
}

// ---------------------------------------------------------------------------
// Set-up of every controller

TEST_F(GameMissionControllersTest, EveryControllerStatesItsObjectiveAndSpawnRules) {
  struct Case {
    Object mission;
    const char* objective;
    double goal, rows, startNum, maxNum, spawnMax, timerMin, timerMax, bgmLevel;
    int spawners, objectives;
    const char* location;
  } cases[] = {
      {ob_roomcontrol_veryhard, "destroy", 60, 8, 4, 12, 59, 30, 60, 3, 1, 1, "desert"},
      {ob_roomcontrol_spaceelevator, "scoreattack", 1, 9, 4, 14, 9999999, 35, 60, 3, 1, 1, "ocean"},
      {ob_roomcontrol_airshow, "scoreattack", 1, 1, 4, 10, 999999, 30, 60, 3, 1, 1, nullptr},
      {ob_roomcontrol_mission1, "hack", 2, 3, 0, 7, 999999, 60, 120, 3, 0, 1, "ocean"},
      {ob_roomcontrol_squadron, "hack", 3, 4, 8, 12, 999999, 80, 180, 3, 1, 3, "ocean"},
      {ob_roomcontrol_hardhack, "hack", 3, 7, 8, 13, 999999, 45, 70, 2, 1, 1, "desert"},
      {ob_roomcontrol_sharpedge, "destroy", 48, 9, 8, 14, 45, 30, 80, 3, 1, 1, "favela"},
      {ob_roomcontrol_anvil, "huntplatform", 3, 8, 2, 13, 9999999999.0, 90, 190, 3, 1, 1, "favela"},
      {ob_roomcontrol_survival, "hack_survival", 3, 7, 6, 10, 999999, 30, 60, 3, 1, 1, "ocean"},
      {ob_roomcontrol_stealthhack, "scoreattack", 1, 6, 2, 5, 999999, 120, 300, 1.5, 1, 1, nullptr},
      {ob_roomcontrol_dominationtest, "domination", 6480, 5, 4, 16, 99999, 80, 170, 3, 1, 1, "favela"},
      {ob_roomcontrol_superiority, "domination", 7560, 9, 2, 11, 99999, 80, 140, 2, 1, 1, "desert"},
      {ob_roomcontrol_dominationeasy, "domination", 5400, 5, 3, 16, 99999, 140, 260, 2, 1, 1, "ocean"},
      {ob_roomcontrol_training, "trainingroom", 9000, 5, 3, 16, 99999, 140, 260, 2, 0, 1, "ocean"},
      {ob_roomcontrol_duel, "rivalduel", 39, 5, 4, 10, 39, 80, 180, 5, 1, 1, "favela"},
      {ob_roomcontrol_huntship, "huntship", 4, 5, 0, 8, 999999, 80, 200, 3, 1, 1, "ocean"},
      {ob_roomcontrol_huntship_hard, "huntship", 5, 10, 4, 12, 999999, 30, 90, 3, 1, 1, "ocean"},
      {ob_roomcontrol_escortship, "escortship", 1, 4, 4, 12, 9999999, 120, 220, 3, 1, 1, "ocean"},
      {ob_roomcontrol_swarms, "scoreattack", 1, 7, 4, 8, 999999, 60, 90, 3, 1, 1, "favela"},
  };
  for (const Case& c : cases) {
    ClearMission();
    Player(1000, 1000);
    global[v::location] = "";
    CInstance* controller = Make(c.mission, 0, 0);
    const std::string name = std::to_string(c.mission.Number());
    EXPECT_EQ(global[v::cur_room_control].Int(), Instance(controller).Number()) << name;
    EXPECT_EQ(Text(global[v::objective]), c.objective) << name;
    EXPECT_EQ(global[v::objective_progress].Real(), 0) << name;
    EXPECT_EQ(global[v::objective_goal].Real(), c.goal) << name;
    EXPECT_EQ(global[v::spawn_type].Real(), 0) << name;
    EXPECT_EQ(global[v::enemy_type_num].Real(), c.rows) << name;
    EXPECT_EQ(global[v::enemy_start_num].Real(), c.startNum) << name;
    EXPECT_EQ(global[v::enemy_max_num].Real(), c.maxNum) << name;
    EXPECT_EQ(global[v::spawn_max].Real(), c.spawnMax) << name;
    EXPECT_EQ(global[v::spawn_timer_min].Real(), c.timerMin) << name;
    EXPECT_EQ(global[v::spawn_timer_max].Real(), c.timerMax) << name;
    EXPECT_EQ(global[v::bgm_level].Real(), c.bgmLevel) << name;
    EXPECT_EQ(Count(ob_enemy_spawner), c.spawners) << name;
    EXPECT_EQ(Count(ob_objective), c.objectives) << name;
    EXPECT_EQ(Count(ob_collisionbox_arrow_offscreen), 4) << name;
    if (c.location != nullptr) EXPECT_EQ(Text(global[v::location]), c.location) << name;
  }
}

TEST_F(GameMissionControllersTest, SpawnRowsKeepTheirOrderAndWeights) {
  Make(ob_roomcontrol_spaceelevator, 0, 0);
  const Object enemies[] = {ob_enemy0, ob_enemy1, ob_enemy2, ob_enemy3,      ob_enemy4,
                            ob_enemy5, ob_enemy6, ob_enemy7, ob_enemy_hacker};
  const double weights[] = {7, 7, 2, 2, 5, 2, 2, 3, 1};
  for (int i = 0; i < 9; ++i) {
    EXPECT_EQ(global[v::enemy_type][i].Int(), enemies[i].Number()) << i;
    EXPECT_EQ(global[v::enemy_chance][i].Real(), weights[i]) << i;
  }
  // The endless platform supply stays whole beyond 32 bits.
  ClearMission();
  Make(ob_roomcontrol_anvil, 0, 0);
  EXPECT_EQ(Value(global[v::spawn_max]).Kind(), KIND_INT64);
  EXPECT_EQ(ValueToInt64(global[v::spawn_max].Raw()), 9999999999LL);
}

TEST_F(GameMissionControllersTest, OpeningCallsPlayOnlyOnEntryFromAnotherRoom) {
  struct Case {
    Object mission;
    double lastRoom;
    std::vector<int> won;  // missions completed in the mode played
    const char* sheet;     // nullptr: none
  } cases[] = {
      {ob_roomcontrol_veryhard, 3, {}, "Dialogue/Ingame/fire_and_flames_in_mission_start.csv"},
      {ob_roomcontrol_veryhard, kMissionRoom, {}, nullptr},
      {ob_roomcontrol_mission1, kMissionRoom, {}, "Dialogue/Ingame/hacking_in_mission.csv"},
      {ob_roomcontrol_sharpedge, 3, {}, "Dialogue/Ingame/sharp_edge_in_mission.csv"},
      {ob_roomcontrol_dominationeasy, 3, {}, "Dialogue/Ingame/domination_hint.csv"},
      {ob_roomcontrol_duel, 3, {}, "Dialogue/Ingame/duel_in_mission_start.csv"},
      {ob_roomcontrol_huntship_hard, 3, {}, "Dialogue/Ingame/ship_hunter_in_mission_start.csv"},
      {ob_roomcontrol_huntship_hard, kMissionRoom, {}, nullptr},
      {ob_roomcontrol_stealthhack, 3, {}, "Dialogue/Ingame/stealth_hack_in_mission_if_first.csv"},
      {ob_roomcontrol_stealthhack, 3, {29}, "Dialogue/Ingame/stealth_or_stealth_hack_in_mission_2.csv"},
      {ob_roomcontrol_stealthhack, 3, {30}, nullptr},
      {ob_roomcontrol_stealthhack, kMissionRoom, {}, nullptr},
  };
  for (const Case& c : cases) {
    ClearMission();
    global[v::last_room] = c.lastRoom;
    for (int mission : {29, 30}) global[v::s_mission_complete][mission][0] = 0;
    for (int mission : c.won) global[v::s_mission_complete][mission][0] = 2;
    global[v::dialogue_sheet] = "";
    Make(c.mission, 0, 0);
    const std::string name = std::to_string(c.mission.Number()) + " from room " + std::to_string(int(c.lastRoom));
    if (c.sheet == nullptr) {
      EXPECT_EQ(Only(ob_inmission_dialogue), nullptr) << name;
    } else {
      EXPECT_NE(Only(ob_inmission_dialogue), nullptr) << name;
      EXPECT_EQ(Text(global[v::dialogue_sheet]), c.sheet) << name;
    }
  }
}

TEST_F(GameMissionControllersTest, TheSharedConversationIsQueuedOnlyWithBothOtherMissionsWon) {
  struct Case {
    Object mission;
    std::vector<int> won;
    double queue;
  } cases[] = {
      {ob_roomcontrol_swarms, {25, 7}, 16},
      {ob_roomcontrol_swarms, {25}, -7},
      {ob_roomcontrol_swarms, {7, 22}, -7},
      {ob_roomcontrol_dominationtest, {25, 22}, 16},
      {ob_roomcontrol_dominationtest, {22, 7}, -7},
  };
  for (const Case& c : cases) {
    ClearMission();
    for (int mission : {7, 22, 25}) global[v::s_mission_complete][mission][0] = 0;
    for (int mission : c.won) global[v::s_mission_complete][mission][0] = 2;
    global[v::dialogue_queue] = -7;  // what an earlier mission left
    Make(c.mission, 0, 0);
    EXPECT_EQ(global[v::dialogue_queue].Real(), c.queue) << c.mission.Number();
  }
}

// ---------------------------------------------------------------------------
// Score attacks

TEST_F(GameMissionControllersTest, SwarmsIsWonAtASideEdgeOnceTheTargetIsReached) {
  CInstance* jet = Player(1000, 1000);
  CInstance* controller = Make(ob_roomcontrol_swarms, 0, 0);
  EXPECT_EQ(global[v::scoreattack_timer].Real(), 10800);
  EXPECT_EQ(global[v::scoreattack_target].Real(), 30000);
  EXPECT_EQ(Instance(controller)[v::gameover].Real(), 0);
  const auto step = [&] { tsl_Object_ob_roomcontrol_swarms_Step_0(controller, controller); };

  // At the edge below the target, or at the target in mid-room: no win.
  Instance{jet}[v::x] = 40;
  global[v::score_hit] = 29999;
  step();
  EXPECT_EQ(global[v::objective_progress].Real(), 0);
  Instance{jet}[v::x] = 1000;
  global[v::score_hit] = 30000;
  step();
  EXPECT_EQ(global[v::objective_progress].Real(), 0);
  EXPECT_EQ(global[v::scoreattack_timer].Real(), 10798) << "the clock runs on past the target";

  // Exactly 50 from an edge is not past it; one pixel further is.
  struct Edge {
    double x, progress;
  } edges[] = {{50, 0}, {49, 2}, {room.width - 50, 0}, {room.width - 49, 2}};
  for (const Edge& edge : edges) {
    global[v::objective_progress] = 0;
    Instance{jet}[v::x] = edge.x;
    step();
    EXPECT_EQ(global[v::objective_progress].Real(), edge.progress) << "x " << edge.x;
  }
}

TEST_F(GameMissionControllersTest, NewGamePlusRaisesOnlyTheScoreTargets) {
  global[v::newgameplus] = 1;
  struct Case {
    Object mission;
    double timer, target;
  } cases[] = {
      {ob_roomcontrol_swarms, 10800, 50000},
      {ob_roomcontrol_stealthhack, 7200, 18000},
      {ob_roomcontrol_spaceelevator, 10800, 120000},
      {ob_roomcontrol_airshow, 14400, 2000000},
  };
  for (const Case& c : cases) {
    ClearMission();
    Make(c.mission, 0, 0);
    EXPECT_EQ(global[v::scoreattack_timer].Real(), c.timer) << c.mission.Number();
    EXPECT_EQ(global[v::scoreattack_target].Real(), c.target) << c.mission.Number();
  }
}

TEST_F(GameMissionControllersTest, TheClockRunsOnlyOnceTheJetHasStartedAndStopsAtMinusOne) {
  CInstance* jet = Player(1000, 1000);
  Instance{jet}[v::started] = 0;
  CInstance* controller = Make(ob_roomcontrol_stealthhack, 0, 0);
  Steps(tsl_Object_ob_roomcontrol_stealthhack_Step_0, controller, 10);
  EXPECT_EQ(global[v::scoreattack_timer].Real(), 7200);

  // Time up at or above the target: won, and the clock stays at -1.
  Instance{jet}[v::started] = 1;
  global[v::score_hit] = 15000;
  Steps(tsl_Object_ob_roomcontrol_stealthhack_Step_0, controller, 7199);
  EXPECT_EQ(global[v::objective_progress].Real(), 0);
  Steps(tsl_Object_ob_roomcontrol_stealthhack_Step_0, controller, 1);
  EXPECT_EQ(global[v::scoreattack_timer].Real(), 0);
  EXPECT_EQ(global[v::objective_progress].Real(), 2);
  Steps(tsl_Object_ob_roomcontrol_stealthhack_Step_0, controller, 5);
  EXPECT_EQ(global[v::scoreattack_timer].Real(), -1);
}

TEST_F(GameMissionControllersTest, SwarmsTimeUpBelowTheTargetIsGameOver) {
  CInstance* jet = Player(1000, 1000);
  CInstance* defeat = DefeatScreen();
  Make(ob_camera, 0, 0);
  CInstance* controller = Make(ob_roomcontrol_swarms, 0, 0);
  global[v::score_hit] = 29999;
  global[v::scoreattack_timer] = 1;
  tsl_Object_ob_roomcontrol_swarms_Step_0(controller, controller);

  EXPECT_EQ(Text(Instance(defeat)[v::message]), "Score target not reached.");
  EXPECT_EQ(Instance(defeat)[v::trigger].Real(), 1);
  EXPECT_EQ(audio.pausedGroups, 1) << "the music paused";
  ASSERT_EQ(audio.looped.count(kDefeatMusic), 1u);
  EXPECT_TRUE(audio.looped[kDefeatMusic]) << "the game-over music loops";
  EXPECT_EQ(audio.looped.count(kDefeatSting), 1u);
  EXPECT_EQ(game_get_speed(0).Real(), 20);
  EXPECT_EQ(Instance(jet)[v::dead].Real(), 1);
  EXPECT_EQ(Instance(jet)[v::outro].Real(), 1);
  EXPECT_EQ(Instance(jet)[v::nerability_mode].Real(), 1);
  EXPECT_EQ(Instance(controller)[v::gameover].Real(), 1);
  EXPECT_EQ(global[v::objective_progress].Real(), 0);

  // The dead jet stops the rule; a second game over changes nothing.
  const size_t started = audio.started.size();
  tsl_Object_ob_roomcontrol_swarms_Step_0(controller, controller);
  tsl_Object_ob_roomcontrol_swarms_Other_11(controller, controller);
  EXPECT_EQ(audio.started.size(), started);
  EXPECT_EQ(audio.pausedGroups, 1);
}

TEST_F(GameMissionControllersTest, ADeadJetAtTimeUpStartsNoGameOver) {
  CInstance* jet = Player(1000, 1000);
  CInstance* defeat = DefeatScreen();
  CInstance* controller = Make(ob_roomcontrol_swarms, 0, 0);
  Instance{jet}[v::dead] = 1;
  global[v::scoreattack_timer] = 0;
  tsl_Object_ob_roomcontrol_swarms_Step_0(controller, controller);
  EXPECT_EQ(Instance(defeat)[v::trigger].Real(), 0);
  EXPECT_EQ(Instance(controller)[v::gameover].Real(), 0);
  EXPECT_TRUE(audio.started.empty());
}

TEST_F(GameMissionControllersTest, AGameOverDuringTheDefeatStingSlowsDownOnceTheStingEnds) {
  CInstance* jet = Player(1000, 1000);
  CInstance* defeat = DefeatScreen();
  CInstance* controller = Make(ob_roomcontrol_swarms, 0, 0);
  global[v::scoreattack_timer] = 0;
  audio.playing.insert(kDefeatSting);
  tsl_Object_ob_roomcontrol_swarms_Step_0(controller, controller);
  // The screen opens and the music pauses, but the slow-down waits.
  EXPECT_EQ(Instance(defeat)[v::trigger].Real(), 1);
  EXPECT_EQ(audio.pausedGroups, 1);
  EXPECT_EQ(Instance(jet)[v::dead].Real(), 0);
  EXPECT_EQ(game_get_speed(0).Real(), 60);
  tsl_Object_ob_roomcontrol_swarms_Step_0(controller, controller);
  EXPECT_EQ(Instance(jet)[v::dead].Real(), 0) << "still waiting for the sting";

  // Once neither plays, the next step runs the slow-down, once.
  audio.playing.clear();
  tsl_Object_ob_roomcontrol_swarms_Step_0(controller, controller);
  EXPECT_EQ(Instance(jet)[v::dead].Real(), 1);
  EXPECT_EQ(game_get_speed(0).Real(), 20);
  EXPECT_EQ(audio.started, (std::vector<int>{kDefeatMusic, kDefeatSting}));
  EXPECT_EQ(audio.pausedGroups, 1) << "the latched part ran once";
}

TEST_F(GameMissionControllersTest, TheGameOverMusicFollowsEachControllersVolume) {
  struct Case {
    Object mission;
    StepEvent gameOver;
    double gain;
  } cases[] = {
      {ob_roomcontrol_swarms, tsl_Object_ob_roomcontrol_swarms_Other_11, 0.3},
      {ob_roomcontrol_stealthhack, tsl_Object_ob_roomcontrol_stealthhack_Other_11, 0.3},
      {ob_roomcontrol_airshow, tsl_Object_ob_roomcontrol_airshow_Other_11, 0.3},
      {ob_roomcontrol_spaceelevator, tsl_Object_ob_roomcontrol_spaceelevator_Other_11, 0.6},
  };
  global[v::sys_bgm_volume] = 0.3;
  global[v::sys_sfx_volume] = 0.6;
  global[v::sys_menu_volume] = 0.9;
  for (const Case& c : cases) {
    ClearMission();
    audio = FakeAudio{};
    game_set_speed(60, 0);
    CInstance* jet = Player(1000, 1000);
    CInstance* controller = Make(c.mission, 0, 0);
    c.gameOver(controller, controller);
    EXPECT_DOUBLE_EQ(audio.gain[kDefeatMusic], c.gain) << c.mission.Number();
    EXPECT_DOUBLE_EQ(audio.gain[kDefeatSting], 0.9) << c.mission.Number();
    EXPECT_EQ(audio.gain[0], 0) << "the engine faded " << c.mission.Number();
    EXPECT_EQ(Instance(jet)[v::dead].Real(), 1) << c.mission.Number();
    EXPECT_EQ(game_get_speed(0).Real(), 20) << c.mission.Number();
  }
}

TEST_F(GameMissionControllersTest, SpaceElevatorGrantsItsAchievementOnlyAtTimeUpOnTarget) {
  Player(1000, 1000);
  CInstance* controller = Make(ob_roomcontrol_spaceelevator, 0, 0);
  global[v::score_hit] = 100000;
  global[v::scoreattack_timer] = 5;
  tsl_Object_ob_roomcontrol_spaceelevator_Step_0(controller, controller);
  EXPECT_TRUE(bool(is_undefined(ds_map_find_value(global[v::achmap], "ach_spaceelevator"))));
  global[v::scoreattack_timer] = 1;
  tsl_Object_ob_roomcontrol_spaceelevator_Step_0(controller, controller);
  EXPECT_EQ(global[v::objective_progress].Real(), 2);
  EXPECT_FALSE(bool(is_undefined(ds_map_find_value(global[v::achmap], "ach_spaceelevator"))));
}

TEST_F(GameMissionControllersTest, AirshowAegisFinaleStopsTheClockAndSendsThePracticeJetsAway) {
  CInstance* jet = Player(4000, 1000);
  CInstance* controller = Make(ob_roomcontrol_airshow, 0, 0);
  Instance m(controller);
  const auto step = [&] { tsl_Object_ob_roomcontrol_airshow_Step_0(controller, controller); };
  EXPECT_EQ(global[v::dialogue_queue].Real(), 19);
  EXPECT_EQ(m[v::aegis_stage].Real(), -1);

  // Exactly 12613 does not start it; one point more does, once.
  global[v::score_hit] = 12613;
  step();
  EXPECT_EQ(m[v::aegis_activated].Real(), 0);
  EXPECT_EQ(global[v::enemy_max_num].Real(), 10);
  global[v::score_hit] = 12614;
  step();
  step();
  EXPECT_EQ(m[v::aegis_activated].Real(), 1);
  EXPECT_EQ(audio.started, (std::vector<int>{180}));
  EXPECT_EQ(global[v::enemy_max_num].Real(), 0);

  // Stage 3: the call, the jets leave to their own side, the jet cannot be
  // destroyed and the clock stops.
  CInstance* left = Make(ob_enemy_practice, 1000, 800);
  CInstance* centre = Make(ob_enemy_practice, 4000, 800);
  m[v::aegis_stage] = 3;
  const double timer = global[v::scoreattack_timer].Real();
  step();
  EXPECT_EQ(Text(global[v::dialogue_sheet]), "Dialogue/airshow_in_mission.csv");
  EXPECT_EQ(m[v::mission_done].Real(), 1);
  EXPECT_EQ(Instance(left)[v::fly_away].Real(), 1);
  EXPECT_EQ(Instance(left)[v::target_x_rand].Real(), 4000 - 8000);
  EXPECT_EQ(Instance(centre)[v::target_x_rand].Real(), 4000 + 8000) << "the centre counts as the right side";
  EXPECT_GE(Instance(left)[v::target_y_rand].Real(), 900);
  EXPECT_LE(Instance(left)[v::target_y_rand].Real(), 1500);
  EXPECT_EQ(Instance(jet)[v::invincible].Real(), 1);
  EXPECT_EQ(Instance(jet)[v::stall_mod].Real(), 1);
  step();
  EXPECT_EQ(global[v::scoreattack_timer].Real(), timer);

  // While the call runs the win waits; once it has closed it counts down.
  CInstance* objective = Only(ob_objective);
  const double winTimer = Instance(objective)[v::winTimer].Real();
  EXPECT_EQ(Instance(jet)[v::outro].Real(), 0);
  Remove(Only(ob_inmission_dialogue));
  step();
  EXPECT_EQ(Instance(objective)[v::winTimer].Real(), winTimer - 1);
  EXPECT_EQ(Instance(jet)[v::outro].Real(), 1);
  EXPECT_EQ(global[v::show_gameplay_interface].Real(), -1);
  EXPECT_EQ(Count(ob_inmission_dialogue), 0) << "the call plays once";
}

// ---------------------------------------------------------------------------
// Hacking

TEST_F(GameMissionControllersTest, HackPointsStandInTheirOrderWithTheirTimes) {
  struct Point {
    double x, y, num, time, radius;
  };
  struct Case {
    Object mission;
    bool newGamePlus;
    std::vector<Point> points;  // in creation order
  } cases[] = {
      {ob_roomcontrol_mission1, false, {{2000, 2465, 0, 8, 350}, {6000, 2200, 1, 16, 400}}},
      {ob_roomcontrol_mission1, true, {{2000, 2465, 0, 10, 350}, {6000, 2200, 1, 20, 400}}},
      {ob_roomcontrol_squadron,
       false,
       {{4000, 2265, 2, 36, 550}, {6400, 2465, 1, 20, 350}, {2400, 2465, 0, 20, 350}}},
      {ob_roomcontrol_hardhack,
       true,
       {{2000, 2465, 0, 18, 400}, {6000, 2447, 1, 18, 400}, {4000, 2200, 2, 20, 250}}},
  };
  for (const Case& c : cases) {
    ClearMission();
    global[v::newgameplus] = c.newGamePlus;
    Make(c.mission, 0, 0);
    const std::vector<CInstance*> points = All(ob_hackspot);
    ASSERT_EQ(points.size(), c.points.size()) << c.mission.Number();
    for (size_t n = 0; n < points.size(); ++n) {
      Instance point(points[n]);
      const Point& want = c.points[n];
      const std::string name = std::to_string(c.mission.Number()) + " point " + std::to_string(n);
      EXPECT_EQ(point[v::x].Real(), want.x) << name;
      EXPECT_EQ(point[v::y].Real(), want.y) << name;
      EXPECT_EQ(point[v::num].Real(), want.num) << name;
      EXPECT_EQ(point[v::hack_time].Real(), want.time) << name;
      EXPECT_EQ(point[v::hack_radius].Real(), want.radius) << name;
    }
  }
}

TEST_F(GameMissionControllersTest, TheFirstHackingMissionReleasesItsSpawnerOnceAtTheFirstPoint) {
  Player(1000, 1000);
  CInstance* controller = Make(ob_roomcontrol_mission1, 0, 0);
  Steps(tsl_Object_ob_roomcontrol_mission1_Step_0, controller, 20);
  EXPECT_EQ(Count(ob_enemy_spawner), 0);
  global[v::objective_progress] = 1;
  Steps(tsl_Object_ob_roomcontrol_mission1_Step_0, controller, 1);
  EXPECT_EQ(Count(ob_enemy_spawner), 1);
  global[v::objective_progress] = 2;
  Steps(tsl_Object_ob_roomcontrol_mission1_Step_0, controller, 20);
  EXPECT_EQ(Count(ob_enemy_spawner), 1) << "created once";

  // New game plus: at once, with more enemies and shorter waits.
  ClearMission();
  global[v::newgameplus] = 1;
  controller = Make(ob_roomcontrol_mission1, 0, 0);
  EXPECT_EQ(global[v::enemy_max_num].Real(), 8);
  EXPECT_EQ(global[v::spawn_timer_min].Real(), 50);
  EXPECT_EQ(global[v::spawn_timer_max].Real(), 100);
  Steps(tsl_Object_ob_roomcontrol_mission1_Step_0, controller, 1);
  EXPECT_EQ(Count(ob_enemy_spawner), 1);
}

TEST_F(GameMissionControllersTest, SquadronSendsABoatAfter300BoatlessStepsThen400AfterEach) {
  Player(1000, 1000);
  CInstance* controller = Make(ob_roomcontrol_squadron, 0, 0);
  const auto step = [&] { tsl_Object_ob_roomcontrol_squadron_Step_0(controller, controller); };
  Steps(tsl_Object_ob_roomcontrol_squadron_Step_0, controller, 299);
  EXPECT_EQ(Count(ob_enemy_boat), 0);
  step();
  ASSERT_EQ(Count(ob_enemy_boat), 1) << "the 300th step";

  // A boat afloat holds the timer at 400, however long it lives.
  Steps(tsl_Object_ob_roomcontrol_squadron_Step_0, controller, 1000);
  EXPECT_EQ(Count(ob_enemy_boat), 1);
  EXPECT_EQ(Instance(controller)[v::boat_spawn_timer].Real(), 400);
  Remove(Only(ob_enemy_boat));
  Steps(tsl_Object_ob_roomcontrol_squadron_Step_0, controller, 399);
  EXPECT_EQ(Count(ob_enemy_boat), 0);
  step();
  EXPECT_EQ(Count(ob_enemy_boat), 1) << "400 steps after the boat went";
}

TEST_F(GameMissionControllersTest, HardhackQuickensPastSixtyPerCent) {
  Player(1000, 1000);
  CInstance* controller = Make(ob_roomcontrol_hardhack, 0, 0);
  global[v::objective_progress] = 1;
  tsl_Object_ob_roomcontrol_hardhack_Step_0(controller, controller);
  EXPECT_EQ(global[v::spawn_timer_min].Real(), 45);
  EXPECT_EQ(global[v::spawn_timer_max].Real(), 70);
  EXPECT_EQ(global[v::bgm_level].Real(), 2);
  global[v::objective_progress] = 2;
  tsl_Object_ob_roomcontrol_hardhack_Step_0(controller, controller);
  EXPECT_EQ(global[v::spawn_timer_min].Real(), 40);
  EXPECT_EQ(global[v::spawn_timer_max].Real(), 65);
  EXPECT_EQ(global[v::bgm_level].Real(), 3);
}

// ---------------------------------------------------------------------------
// Hack survival

class HackSurvivalTest : public GameMissionControllersTest {
 protected:
  void SetUp() override {
    GameMissionControllersTest::SetUp();
    Player(1000, 1000);
    controller = Make(ob_roomcontrol_survival, 0, 0);
  }
  void Step() { tsl_Object_ob_roomcontrol_survival_Step_0(controller, controller); }
  Value TargetInSlot(int i) { return ds_list_find_value(Instance(controller)[v::chosen_targets], i); }
  CInstance* Enemy(double x) { return Make(ob_enemy0, x, 900); }
  CInstance* PointOn(CInstance* enemy) { return FindInstanceById(Instance(enemy)[v::inst].Int()); }

  CInstance* controller = nullptr;
};

TEST_F(HackSurvivalTest, TheFirstThreeEnemiesBecomeTheTargetsInTheOrderTheyCame) {
  EXPECT_EQ(ds_list_size(Instance(controller)[v::chosen_targets]).Int(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(TargetInSlot(i).Real(), noone.number) << i;
  EXPECT_EQ(global[v::dialogue_queue].Real(), 24);

  std::vector<CInstance*> enemies;
  for (int n = 0; n < 4; ++n) {
    enemies.push_back(Enemy(2000 + 300 * n));
    Step();
  }
  for (int i = 0; i < 3; ++i) {
    Instance enemy(enemies[i]);
    EXPECT_EQ(TargetInSlot(i).Int(), enemy.Number()) << i;
    CInstance* point = PointOn(enemies[i]);
    ASSERT_NE(point, nullptr) << i;
    Instance p(point);
    EXPECT_EQ(p[v::target].Int(), enemy.Number()) << i;
    EXPECT_EQ(p[v::num].Real(), i) << i;
    EXPECT_EQ(p[v::hack_time].Real(), 6) << i;
    EXPECT_EQ(p[v::hack_radius].Real(), 400) << i;
    EXPECT_EQ(enemy[v::can_ground_crash].Real(), 0) << i;
    EXPECT_FALSE(instance_exists(enemy[v::aoff])) << "the point marks it instead of the arrow " << i;
  }
  // The fourth keeps its arrow and gets no point.
  Instance fourth(enemies[3]);
  EXPECT_TRUE(instance_exists(fourth[v::aoff]));
  EXPECT_EQ(fourth[v::can_ground_crash].Real(), 1);
  EXPECT_EQ(Count(ob_hackspot), 3);
}

TEST_F(HackSurvivalTest, TheSpawnersFirstThreeEnemiesBecomeTheTargets) {
  game::CallDirect(F_RandomSetSeed, 7);  // a fixed draw of kinds and places
  CInstance* spawner = Only(ob_enemy_spawner);
  ASSERT_NE(spawner, nullptr);
  std::vector<int> spawned;  // ids in the order they came
  for (int n = 0; n < 6; ++n) {
    tsl_Object_ob_enemy_spawner_Step_0(spawner, spawner);
    for (int k = 0; k < Count(ob_enemy_papa); ++k) {
      const int id = instance_find(ob_enemy_papa, k).Int();
      if (std::find(spawned.begin(), spawned.end(), id) == spawned.end()) spawned.push_back(id);
    }
    Step();
  }
  ASSERT_EQ(spawned.size(), 6u) << "the six start enemies, one a step";
  for (int i = 0; i < 3; ++i) EXPECT_EQ(TargetInSlot(i).Int(), spawned[i]) << i;
  EXPECT_EQ(Count(ob_hackspot), 3);
  for (CInstance* point : All(ob_hackspot)) {
    Instance p(point);
    EXPECT_EQ(spawned[p[v::num].Int()], p[v::target].Int());
  }
}

TEST_F(HackSurvivalTest, EnemiesArrivingTogetherFillOneSlotEach) {
  CInstance* first = Enemy(2000);
  CInstance* second = Enemy(2500);
  Step();
  // Which takes which slot follows the runtime's instance order.
  EXPECT_EQ((std::set<int>{TargetInSlot(0).Int(), TargetInSlot(1).Int()}),
            (std::set<int>{Instance(first).Number(), Instance(second).Number()}));
  EXPECT_EQ(TargetInSlot(2).Real(), noone.number);
  std::set<double> numbers;
  for (CInstance* point : All(ob_hackspot)) numbers.insert(Instance(point)[v::num].Real());
  EXPECT_EQ(numbers, (std::set<double>{0, 1})) << "one point per slot, no duplicate number";
  EXPECT_EQ(Count(ob_hackspot), 2);
}

TEST_F(HackSurvivalTest, ALostTargetKeepsItsSlot) {
  CInstance* first = Enemy(2000);
  Step();
  const int id = Instance(first).Number();
  Remove(first);
  Enemy(2500);
  Step();
  EXPECT_EQ(TargetInSlot(0).Int(), id) << "not freed by the loss";
  EXPECT_NE(TargetInSlot(1).Real(), noone.number);
}

TEST_F(HackSurvivalTest, AllThreeHackedStartsTheClosingCallOnce) {
  CInstance* jet = Only(ob_player);
  Step();
  EXPECT_EQ(Count(ob_inmission_dialogue), 0);
  global[v::objective_progress] = 3;
  Step();
  EXPECT_EQ(Text(global[v::dialogue_sheet]), "Dialogue/Ingame/survival_in_mission_end.csv");
  EXPECT_EQ(Instance(jet)[v::outro].Real(), 1);
  EXPECT_EQ(global[v::show_gameplay_interface].Real(), -1);
  EXPECT_EQ(Instance(controller)[v::triggered_end_dialogue].Real(), 1);
  Step();
  Step();
  EXPECT_EQ(Count(ob_inmission_dialogue), 1) << "started once";
}

// ---------------------------------------------------------------------------
// Destroy, platforms, domination, boats

TEST_F(GameMissionControllersTest, SharpEdgePlacesTwoTanksAndRaisesTheGoalByThree) {
  Make(ob_roomcontrol_sharpedge, 0, 0);
  const std::vector<CInstance*> tanks = All(ob_enemy_tank);
  ASSERT_EQ(tanks.size(), 2u);
  EXPECT_EQ(Instance(tanks[0])[v::x].Real(), 1700);
  EXPECT_EQ(Instance(tanks[1])[v::x].Real(), 1900);
  EXPECT_EQ(global[v::objective_goal].Real(), 48);
}

TEST_F(GameMissionControllersTest, AnvilSendsOnePlatformAtATimeFromASideTowardsTheNearFifth) {
  Player(1000, 1000);
  room.width = 2000;
  CInstance* controller = Make(ob_roomcontrol_anvil, 0, 0);
  Steps(tsl_Object_ob_roomcontrol_anvil_Step_0, controller, 159);
  EXPECT_EQ(Count(ob_qp_body), 0);
  Steps(tsl_Object_ob_roomcontrol_anvil_Step_0, controller, 1);
  ASSERT_EQ(Count(ob_qp_body), 1) << "the 160th step";

  // Both sides come up; each heads for its own fifth of the room.
  std::set<double> sides;
  for (int n = 0; n < 40; ++n) {
    Instance platform(Only(ob_qp_body));
    const double x = platform[v::x].Real();
    EXPECT_EQ(platform[v::y].Real(), 500);
    EXPECT_EQ(platform[v::target_x].Real(), x < 0 ? 400 : 1600) << "from x " << x;
    sides.insert(x);
    Steps(tsl_Object_ob_roomcontrol_anvil_Step_0, controller, 1199);
    EXPECT_EQ(Count(ob_qp_body), 1) << "the delay waits while it is out";
    Remove(Only(ob_qp_body));
    Steps(tsl_Object_ob_roomcontrol_anvil_Step_0, controller, 1200);
  }
  EXPECT_EQ(sides, (std::set<double>{-100, 2100}));

  // With the goal met no platform follows.
  Remove(Only(ob_qp_body));
  global[v::objective_progress] = 3;
  Steps(tsl_Object_ob_roomcontrol_anvil_Step_0, controller, 3000);
  EXPECT_EQ(Count(ob_qp_body), 0);
}

TEST_F(GameMissionControllersTest, FireAndFlamesQuickensFromThe49thKillAndClosesAtTheGoal) {
  CInstance* jet = Player(1000, 1000);
  CInstance* controller = Make(ob_roomcontrol_veryhard, 0, 0);
  const auto step = [&] { tsl_Object_ob_roomcontrol_veryhard_Step_0(controller, controller); };
  global[v::objective_progress] = 48;
  step();
  EXPECT_EQ(global[v::spawn_timer_max].Real(), 60);
  EXPECT_EQ(global[v::bgm_level].Real(), 3);
  global[v::objective_progress] = 49;
  step();
  EXPECT_EQ(global[v::spawn_timer_min].Real(), 30);
  EXPECT_EQ(global[v::spawn_timer_max].Real(), 50);
  EXPECT_EQ(global[v::bgm_level].Real(), 4);
  EXPECT_EQ(Count(ob_inmission_dialogue), 0);
  global[v::objective_progress] = 60;
  step();
  step();
  EXPECT_EQ(Count(ob_inmission_dialogue), 1);
  EXPECT_EQ(Text(global[v::dialogue_sheet]), "Dialogue/Ingame/fire_and_flames_in_mission_end.csv");
  EXPECT_EQ(Instance(jet)[v::outro].Real(), 1);
}

TEST_F(GameMissionControllersTest, DominationPaceChangesOnlyPastItsShareOfTheGoal) {
  struct Case {
    Object mission;
    StepEvent step;
    bool newGamePlus;
    double startMin, startMax, share, lateMin, lateMax, lateMusic;
  } cases[] = {
      {ob_roomcontrol_dominationeasy, tsl_Object_ob_roomcontrol_dominationeasy_Step_0, false, 140, 260, 0.7, 100,
       240, 2},
      {ob_roomcontrol_dominationeasy, tsl_Object_ob_roomcontrol_dominationeasy_Step_0, true, 80, 150, 0.7, 100, 240,
       2},
      {ob_roomcontrol_superiority, tsl_Object_ob_roomcontrol_superiority_Step_0, true, 80, 140, 0.8, 55, 110, 3},
  };
  for (const Case& c : cases) {
    ClearMission();
    global[v::newgameplus] = c.newGamePlus;
    CInstance* controller = Make(c.mission, 0, 0);
    const std::string name = std::to_string(c.mission.Number()) + (c.newGamePlus ? " new game plus" : "");
    EXPECT_EQ(global[v::spawn_timer_min].Real(), c.startMin) << name;
    EXPECT_EQ(global[v::spawn_timer_max].Real(), c.startMax) << name;
    global[v::objective_progress] = global[v::objective_goal].Real() * c.share;
    c.step(controller, controller);
    EXPECT_EQ(global[v::spawn_timer_min].Real(), c.startMin) << name << ": exactly the share";
    global[v::objective_progress] += 1;
    c.step(controller, controller);
    EXPECT_EQ(global[v::spawn_timer_min].Real(), c.lateMin) << name;
    EXPECT_EQ(global[v::spawn_timer_max].Real(), c.lateMax) << name;
    EXPECT_EQ(global[v::bgm_level].Real(), c.lateMusic) << name;
  }
}

TEST_F(GameMissionControllersTest, DuelAndHuntshipSetUpTheirObjectiveAndSpawner) {
  Make(ob_roomcontrol_duel, 0, 0);
  EXPECT_EQ(Instance(Only(ob_objective))[v::winTimer].Real(), 200);
  ClearMission();
  CInstance* controller = Make(ob_roomcontrol_huntship, 0, 0);
  CInstance* spawner = Only(ob_enemy_spawner);
  ASSERT_NE(spawner, nullptr);
  EXPECT_EQ(Instance(controller)[v::in].Int(), Instance(spawner).Number());
  EXPECT_EQ(Instance(spawner)[v::no_spawns].Real(), 1);
}

TEST_F(GameMissionControllersTest, HuntshipSendsThreeSmallBoatsThenABigOneAndReleasesTheJets) {
  Player(1000, 1000);
  CInstance* controller = Make(ob_roomcontrol_huntship, 0, 0);
  CInstance* spawner = Only(ob_enemy_spawner);
  const auto step = [&] { tsl_Object_ob_roomcontrol_huntship_Step_0(controller, controller); };
  Steps(tsl_Object_ob_roomcontrol_huntship_Step_0, controller, 159);
  EXPECT_EQ(Count(ob_enemy_boat), 0);
  step();
  EXPECT_EQ(Count(ob_enemy_boat_small), 1) << "160 steps in";
  Steps(tsl_Object_ob_roomcontrol_huntship_Step_0, controller, 2000);
  EXPECT_EQ(Instance(controller)[v::ship_spawn_delay].Real(), 1200) << "held while afloat";
  EXPECT_EQ(Instance(spawner)[v::no_spawns].Real(), 1);

  struct Sinking {
    double progress;
    Object next;
  } sinkings[] = {{1, ob_enemy_boat_small}, {2, ob_enemy_boat_small}, {3, ob_enemy_boat_big}};
  for (const Sinking& s : sinkings) {
    for (CInstance* boat : All(ob_enemy_boat_small)) Remove(boat);
    global[v::objective_progress] = s.progress;
    Steps(tsl_Object_ob_roomcontrol_huntship_Step_0, controller, 1200);
    EXPECT_EQ(Count(s.next), 1) << "after sinking " << s.progress;
    EXPECT_EQ(Instance(spawner)[v::no_spawns].Real(), 0);
  }
  // At the goal no boat comes.
  Remove(Only(ob_enemy_boat_big));
  global[v::objective_progress] = 4;
  Steps(tsl_Object_ob_roomcontrol_huntship_Step_0, controller, 3000);
  EXPECT_EQ(Count(ob_enemy_boat_small) + Count(ob_enemy_boat_big), 0);
}

TEST_F(GameMissionControllersTest, HardHuntshipSendsAWeakenedPairAfterTheThirdSinking) {
  CInstance* jet = Player(1000, 1000);
  CInstance* controller = Make(ob_roomcontrol_huntship_hard, 0, 0);
  Steps(tsl_Object_ob_roomcontrol_huntship_hard_Step_0, controller, 160);
  ASSERT_EQ(Count(ob_enemy_boat_big), 1);
  const double fullHp = Instance(Only(ob_enemy_boat_big))[v::hp].Real();
  Remove(Only(ob_enemy_boat_big));
  global[v::objective_progress] = 3;
  Steps(tsl_Object_ob_roomcontrol_huntship_hard_Step_0, controller, 960);
  const std::vector<CInstance*> pair = All(ob_enemy_boat_big);
  ASSERT_EQ(pair.size(), 2u);
  const double spread[] = {-400, 400};
  for (int n = 0; n < 2; ++n) {
    Instance boat(pair[n]);
    EXPECT_DOUBLE_EQ(boat[v::hp].Real(), fullHp * 0.6) << n;
    EXPECT_EQ(boat[v::target_x_off].Real(), spread[n]) << n;
    EXPECT_EQ(boat[v::alarm][2].Real(), 5000) << n;
  }
  EXPECT_EQ(global[v::spawn_timer_min].Real(), 30);
  EXPECT_EQ(global[v::bgm_level].Real(), 3) << "3 of 5 is not past 70 per cent";

  // One of the pair sunk: nothing more comes while the other floats.
  Remove(pair[0]);
  global[v::objective_progress] = 4;
  Steps(tsl_Object_ob_roomcontrol_huntship_hard_Step_0, controller, 2000);
  EXPECT_EQ(Count(ob_enemy_boat_big), 1);
  EXPECT_EQ(global[v::spawn_timer_max].Real(), 80);
  EXPECT_EQ(global[v::bgm_level].Real(), 4);

  // Both sunk: the closing call, once.
  Remove(pair[1]);
  global[v::objective_progress] = 5;
  Steps(tsl_Object_ob_roomcontrol_huntship_hard_Step_0, controller, 3);
  EXPECT_EQ(Count(ob_inmission_dialogue), 1);
  EXPECT_EQ(Text(global[v::dialogue_sheet]), "Dialogue/Ingame/ship_hunter_in_mission_end.csv");
  EXPECT_EQ(Instance(jet)[v::outro].Real(), 1);
  EXPECT_EQ(Count(ob_enemy_boat_big), 0);
}

}  // namespace

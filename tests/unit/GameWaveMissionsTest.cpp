// The wave missions on the compiled game's own objects: the wave table each
// mission hands the spawner, the intro mission's flight lesson, the escort
// mission's defeat and the roll lesson of the wingmen mission.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/CodeTable.h"
#include "game/GameLink.h"
#include "game/lang/Game.h"
#include "gamedata/tool/ObjectChunkWriter.h"
#include "runtime/Graphics_API/Camera.h"
#include "runtime/Room/Room.h"
#include "tests/unit/EventTestSupport.h"
#include "tests/unit/GameCodeTestSupport.h"
#include "tests/unit/DialogueTestSupport.h"
#include "tests/unit/GameRulesTestSupport.h"

void tsl_Object_ob_roomcontrol_intromission_Step_0(CInstance* self, CInstance* other);
void tsl_Object_ob_roomcontrol_protectplane_Step_0(CInstance* self, CInstance* other);
void tsl_Object_ob_roomcontrol_friendly_Step_0(CInstance* self, CInstance* other);

using namespace game;
using game_rules_test::Text;

namespace {

constexpr int kMissionRoom = 40;

class GameWaveMissionsTest : public eventtest::ObjectFixture {
 protected:
  static void SetUpTestSuite() {
    NewDataFormat = true;
    PrepareGameCodeForTests();
  }

  void SetUp() override {
    ObjectFixture::SetUp();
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
    for (Slot zero : {v::newgameplus, v::s_stat_friendliesdead, v::current_mode_played, v::won, v::objective_failed,
                      v::bgm_level, v::dialogue_queue}) {
      global[zero] = 0;
    }
    for (Slot volume : {v::sys_sfx_volume, v::sys_bgm_volume, v::sys_menu_volume}) global[volume] = 1;
    global[v::bgm_sg] = -1;
    global[v::last_room] = kMissionRoom;  // a restart: no opening conversations, the music kept
    global[v::gin_story_num] = -100;
    global[v::local_achievements] = 1;
    global[v::achmap] = ds_map_create();
    for (int mission : {7, 22, 29, 30}) global[v::s_mission_complete][mission][0] = 0;
    global[v::window_width] = 960;  // what the HUD's creation sizes itself by
    global[v::window_height] = 540;
    global[v::gui_720p] = 0;
    Make(ob_ground, 0, 2600);
  }

  void TearDown() override {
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
    p[v::hspeed] = 0;
    p[v::tutorial_perfect_evasion] = 0;
    return jet;
  }

  // The HUD with its six parallel tip lists, empty.
  CInstance* Hud() {
    CInstance* gui = Make(ob_gameplay_gui, 0, 0);
    Instance g(gui);
    for (Slot list : {v::tip_x, v::tip_text, v::tip_goal, v::tip_goal_progress, v::tip_complete_t, v::tip_remove}) {
      g[list] = ds_list_create();
    }
    return gui;
  }

  // Removes everything a mission made, keeping the ground and the runner.
  void ClearMission() {
    for (CInstance* i = room.activeInstances.first; i != nullptr;) {
      CInstance* next = i->roomNext;
      if (i != runner && i->objectIndex != ob_ground.number) DestroyInstance(i, &room.activeInstances);
      i = next;
    }
  }

  CInstance* Only(Object object) {
    for (CInstance* i = room.activeInstances.first; i != nullptr; i = i->roomNext) {
      if (i->objectIndex == object.number) return i;
    }
    return nullptr;
  }

  CRoom room;
  CInstance* runner = nullptr;
  std::optional<Frame> frame;
  Value camera;
};

TEST_F(GameWaveMissionsTest, ArrowheadHandsTheSpawnerItsFullTableLast) {
  Player(1000, 1000);
  Make(ob_roomcontrol_mission_arrowhead, 0, 0);
  EXPECT_EQ(global[v::objective_goal].Real(), 28);
  EXPECT_EQ(global[v::swave_wavecount].Real(), 3);
  const double amounts[] = {4, 7, 6, 7};
  for (int w = 0; w < 4; ++w) EXPECT_EQ(global[v::swave_amount][w].Real(), amounts[w]) << "wave " << w;
  EXPECT_EQ(global[v::swave_type][0][1].Int(), ob_enemy3.number);
  EXPECT_EQ(global[v::swave_type][2][6].Int(), ob_enemy5.number);
  EXPECT_EQ(global[v::swave_wait][2].Real(), 60);
  EXPECT_EQ(global[v::swave_threshold][1].Real(), 2);
  EXPECT_EQ(global[v::swave_dialogue][3].Real(), -1);
  EXPECT_EQ(global[v::spawn_type].Real(), 1);
  EXPECT_EQ(global[v::dialogue_queue].Real(), 1);
  EXPECT_EQ(Text(global[v::objective]), "destroy");
  EXPECT_EQ(Text(global[v::lut_override]), "warm");

  // The spawner is the newest instance: its creation reads the table.
  CInstance* spawner = Only(ob_enemy_spawner);
  ASSERT_NE(spawner, nullptr);
  for (CInstance* i = room.activeInstances.first; i != nullptr; i = i->roomNext) {
    EXPECT_LE(i->id, spawner->id) << "object " << i->objectIndex;
  }
}

TEST_F(GameWaveMissionsTest, EveryWaveMissionStatesItsGoalWavesAndBackdrop) {
  struct Case {
    Object mission;
    double goal, lastWave;
    const char* location;
  } cases[] = {
      {ob_roomcontrol_mission0, 17, 2, "ocean"},          {ob_roomcontrol_mission_ginstory, 47, 6, "ocean"},
      {ob_roomcontrol_throughknifes, 21, 2, "ocean"},     {ob_roomcontrol_birdwatcher, 14, 2, "ocean"},
      {ob_roomcontrol_mission_ace, 51, 4, "favela"},      {ob_roomcontrol_mission_arrowhead, 28, 3, "ocean"},
      {ob_roomcontrol_stealth, 22, 2, "favela"},          {ob_roomcontrol_intromission, 10, 1, "ocean"},
      {ob_roomcontrol_protectplane, 34, 3, "favela"},     {ob_roomcontrol_heavybomber, 32, 3, "favela"},
      {ob_roomcontrol_heavybomber_hard, 43, 4, "favela"}, {ob_roomcontrol_friendly, 22, 3, "ocean"},
      {ob_roomcontrol_sniper, 57, 3, "desert"},
  };
  for (const Case& c : cases) {
    ClearMission();
    Player(1000, 1000);
    global[v::location] = "";
    Make(c.mission, 0, 0);
    EXPECT_EQ(global[v::objective_goal].Real(), c.goal) << c.mission.Number();
    EXPECT_EQ(global[v::swave_wavecount].Real(), c.lastWave) << c.mission.Number();
    EXPECT_EQ(Text(global[v::location]), c.location) << c.mission.Number();
    EXPECT_EQ(Count(ob_enemy_spawner), 1) << c.mission.Number();
    EXPECT_EQ(Count(ob_objective), 1) << c.mission.Number();
    EXPECT_EQ(Count(ob_collisionbox_arrow_offscreen), 4) << c.mission.Number();
  }
}

TEST_F(GameWaveMissionsTest, ConversationsOpenOnlyOnEntryFromAnotherRoom) {
  struct Case {
    Object mission;
    double lastRoom;
    const char* sheet;  // nullptr: none
  } cases[] = {
      {ob_roomcontrol_heavybomber, 3, "Dialogue/Ingame/bombers_hint.csv"},
      {ob_roomcontrol_heavybomber, kMissionRoom, nullptr},
      {ob_roomcontrol_mission_ginstory, 3, "Dialogue/ginstory/gin_story_in_mission_start.csv"},
      {ob_roomcontrol_stealth, 3, "Dialogue/Ingame/stealth_in_mission_if_first.csv"},
      {ob_roomcontrol_stealth, kMissionRoom, nullptr},
      {ob_roomcontrol_heavybomber_hard, 3, nullptr},
  };
  for (const Case& c : cases) {
    ClearMission();
    global[v::last_room] = c.lastRoom;
    global[v::bgm_sg] = -1;
    Make(c.mission, 0, 0);
    CInstance* radio = Only(ob_inmission_dialogue);
    if (c.sheet == nullptr) {
      EXPECT_EQ(radio, nullptr) << c.mission.Number() << " from room " << c.lastRoom;
    } else {
      ASSERT_NE(radio, nullptr) << c.mission.Number();
      EXPECT_EQ(Text(global[v::dialogue_sheet]), c.sheet);
    }
  }
  EXPECT_EQ(global[v::gin_story_num].Real(), -1) << "the side story has begun";
}

TEST_F(GameWaveMissionsTest, TheFlightLessonHoldsTheWavesUntilItsFifthStage) {
  CInstance* jet = Player(1000, 1000);
  Hud();
  CInstance* mission = Make(ob_roomcontrol_intromission, 0, 0);
  Instance m(mission);
  CInstance* spawner = Only(ob_enemy_spawner);
  ASSERT_NE(spawner, nullptr);
  EXPECT_EQ(global[v::objective_goal].Real(), 10);
  EXPECT_EQ(Instance(spawner)[v::no_spawns].Real(), 1);
  const auto step = [&] { tsl_Object_ob_roomcontrol_intromission_Step_0(mission, mission); };

  // Stage 0 counts only while both first tips are done.
  step();
  const Value progress = Instance(Only(ob_gameplay_gui))[v::tip_goal_progress];
  ASSERT_EQ(ds_list_size(progress).Int(), 2) << "thrust and aim";
  for (int n = 0; n < 10; ++n) step();
  EXPECT_EQ(m[v::intro_timer].Real(), 180) << "no counting before the tips are done";
  ds_list_set(progress, 0, 1);
  ds_list_set(progress, 1, 1);
  for (int n = 0; n < 180; ++n) step();
  EXPECT_EQ(m[v::intro_stage].Real(), 0);
  step();
  EXPECT_EQ(m[v::intro_stage].Real(), 1) << "the 181st counting step";

  // The waypoint comes 59 steps on, 1500 ahead, or behind near the right end.
  for (int n = 0; n < 58; ++n) step();
  EXPECT_EQ(Only(ob_waypoint), nullptr);
  step();
  CInstance* waypoint = Only(ob_waypoint);
  ASSERT_NE(waypoint, nullptr);
  Instance{waypoint}[v::destroy] = 0;
  step();
  EXPECT_EQ(m[v::intro_stage].Real(), 1) << "the waypoint is not done yet";
  EXPECT_EQ(Instance(waypoint)[v::x].Real(), 2500);
  EXPECT_EQ(Instance(waypoint)[v::y].Real(), 1500);
  DestroyInstance(waypoint, &room.activeInstances);
  m[v::intro_stage] = 1;
  m[v::intro_timer] = 1;
  Instance{jet}[v::x] = 6000;  // 7500 lies beyond 0.8 × 8000
  step();
  waypoint = Only(ob_waypoint);
  ASSERT_NE(waypoint, nullptr);
  EXPECT_EQ(Instance(waypoint)[v::x].Real(), 4500);

  // The waves stay held until stage 5 begins; then the music rises.
  EXPECT_EQ(Instance(spawner)[v::no_spawns].Real(), 1);
  m[v::intro_stage] = 5;
  m[v::intro_timer] = 1;
  step();
  EXPECT_EQ(Instance(spawner)[v::no_spawns].Real(), 0);
  EXPECT_EQ(global[v::bgm_level].Real(), 3);

  // The achievement comes with the goal, once.
  EXPECT_EQ(m[v::given_achieve].Real(), 0);
  global[v::objective_progress] = 10;
  step();
  EXPECT_EQ(m[v::given_achieve].Real(), 1);
  EXPECT_FALSE(bool(is_undefined(ds_map_find_value(global[v::achmap], "ach_tutorial"))));
}

TEST_F(GameWaveMissionsTest, ALostEscortWhileThePlayerFliesIsADefeatEvenWithTheLastKill) {
  CInstance* jet = Player(1000, 1000);
  Make(ob_camera, 0, 0);
  CInstance* defeat = Make(ob_defeat, 0, 0);
  Instance{defeat}[v::trigger] = 0;
  CInstance* texts = Make(lang, 0, 0);
  Instance{texts}[v::defeat_babysitter] = "Friendly jet destroyed.";
  CInstance* mission = Make(ob_roomcontrol_protectplane, 0, 0);
  Instance m(mission);
  CInstance* escort = FindInstanceById(m[v::prot_target].Int());
  ASSERT_NE(escort, nullptr);
  EXPECT_EQ(Text(Instance(escort)[v::special_tag]), "Peter");
  EXPECT_EQ(m[v::jet_hp].Real(), 120);
  EXPECT_EQ(Instance(escort)[v::x].Real(), 880);
  EXPECT_EQ(Instance(escort)[v::y].Real(), 440);

  // The escort falls in the step of the last kill.
  DestroyInstance(escort, &room.activeInstances);
  global[v::s_stat_friendliesdead] = 1;
  global[v::objective_progress] = global[v::objective_goal];
  tsl_Object_ob_roomcontrol_protectplane_Step_0(mission, mission);
  EXPECT_EQ(Instance(defeat)[v::trigger].Real(), 1);
  EXPECT_EQ(Text(Instance(defeat)[v::message]), "Friendly jet destroyed.");
  EXPECT_EQ(game_get_speed(0).Real(), 20);
  EXPECT_EQ(Instance(jet)[v::dead].Real(), 1);
  EXPECT_EQ(Instance(jet)[v::outro].Real(), 1);
  EXPECT_EQ(global[v::show_gameplay_interface].Real(), -1);
  CInstance* radio = Only(ob_inmission_dialogue);
  ASSERT_NE(radio, nullptr);
  EXPECT_EQ(Text(global[v::dialogue_sheet]), "Dialogue/Ingame/babysitter_in_mission_fail.csv")
      << "no victory dialogue: the loss wins the tie";
  EXPECT_TRUE(bool(is_undefined(ds_map_find_value(global[v::achmap], "ach_babysitter"))));
  EXPECT_EQ(m[v::jet_hp].Real(), 120) << "the gauge keeps its last values";
  game_set_speed(60, 0);
}

TEST_F(GameWaveMissionsTest, TheRollLessonFiresOneRocketAtATimeThenBringsWingmenAndWaves) {
  Player(1000, 1000);
  Make(ob_camera, 0, 0);
  CInstance* gui = Hud();
  CInstance* mission = Make(ob_roomcontrol_friendly, 0, 0);
  Instance m(mission);
  CInstance* spawner = Only(ob_enemy_spawner);
  const auto step = [&] { tsl_Object_ob_roomcontrol_friendly_Step_0(mission, mission); };

  for (int n = 0; n < 300; ++n) step();
  EXPECT_EQ(Instance(spawner)[v::no_spawns].Real(), 1);
  EXPECT_EQ(ds_list_size(Instance(gui)[v::tip_goal]).Int(), 1) << "the roll tip";
  EXPECT_EQ(Count(ob_enemy1_rocket), 0);
  step();
  ASSERT_EQ(Count(ob_enemy1_rocket), 1) << "the first rocket on the 301st started step";
  Instance rocket(Only(ob_enemy1_rocket));
  EXPECT_EQ(rocket[v::dmg].Real(), 5);
  EXPECT_NEAR(point_distance(1000, 1000, rocket[v::x], rocket[v::y]).Real(), 1000, 1e-3);
  for (int n = 0; n < 400; ++n) step();
  EXPECT_EQ(Count(ob_enemy1_rocket), 1) << "no second rocket while one flies";

  ob_player[v::tutorial_perfect_evasion] = 1;
  step();
  EXPECT_EQ(m[v::evaded_rocket].Real(), 1);
  EXPECT_EQ(ds_list_find_value(Instance(gui)[v::tip_goal_progress], 0).Real(), 1);
  for (int n = 0; n < 400; ++n) step();
  EXPECT_EQ(Count(ob_friendly), 0);
  step();
  EXPECT_EQ(Count(ob_friendly), 4) << "four wingmen at 400";
  for (int n = 0; n < 499; ++n) step();
  EXPECT_EQ(Instance(spawner)[v::no_spawns].Real(), 1);
  step();
  EXPECT_EQ(Instance(spawner)[v::no_spawns].Real(), 0) << "waves at 900";
}

TEST_F(GameWaveMissionsTest, NewGamePlusRollLessonIsOneSalvoAndNeedsNoTip) {
  global[v::newgameplus] = 1;
  Player(1000, 1000);
  Make(ob_camera, 0, 0);
  CInstance* gui = Hud();  // its tip lists stay empty: nothing to compare
  CInstance* mission = Make(ob_roomcontrol_friendly, 0, 0);
  for (int n = 0; n < 120; ++n) tsl_Object_ob_roomcontrol_friendly_Step_0(mission, mission);
  EXPECT_EQ(Count(ob_enemy1_rocket), 0);
  tsl_Object_ob_roomcontrol_friendly_Step_0(mission, mission);
  EXPECT_EQ(Count(ob_enemy1_rocket), 4);
  EXPECT_EQ(Instance(mission)[v::evaded_rocket].Real(), 1);
  EXPECT_EQ(ds_list_size(Instance(gui)[v::tip_x]).Int(), 0);
}

}  // namespace

// The boss missions' room controls on the compiled game's own objects: the
// boss-room prologue and step, the intro cues on first attempts only, the
// evasion lesson, the later bosses' sounds and end, the final boss's stages
// and the final cutscene.
#include "tests/unit/MissionControlTestSupport.h"

#define EVENT(object, event) void tsl_Object_##object##_##event(CInstance* self, CInstance* other);
EVENT(ob_roomcontrol_mission2, Step_0)
EVENT(ob_roomcontrol_mission2, Alarm_1)
EVENT(ob_roomcontrol_nuke, Alarm_1)
EVENT(ob_roomcontrol_core, Alarm_1)
EVENT(ob_roomcontrol_quadtank, Step_0)
EVENT(ob_roomcontrol_firstboss, Step_0)
EVENT(ob_roomcontrol_firstboss, Alarm_1)
EVENT(ob_roomcontrol_blackknight, Alarm_1)
EVENT(ob_roomcontrol_mission3, Step_0)
EVENT(ob_roomcontrol_mission3, Alarm_1)
EVENT(ob_roomcontrol_mission4, Alarm_1)
EVENT(ob_roomcontrol_mission5, Step_0)
EVENT(ob_roomcontrol_finalboss, Step_0)
EVENT(ob_roomcontrol_finalboss, Alarm_1)
EVENT(ob_roomcontrol_finalcutscene, Step_0)
EVENT(ob_fx_nuketrail, Step_2)
#undef EVENT

using namespace game;
using namespace missiontest;
using game_rules_test::Text;

namespace {

using EventFunction = void (*)(CInstance*, CInstance*);

const double kBossSkyLow = 56 + 192 * 256 + 252 * 65536;
const double kBossSkyHigh = 49 + 171 * 256 + 228 * 65536;

class GameBossMissionsTest : public MissionRoomFixture {
 protected:
  // Background 1's position as the room's layers hold it.
  double BackgroundPosition(int property) {
    const Value element = __background_get_element(1);
    return __background_get_internal(property, 1, element).Real();
  }
  void DropInstancesOf(Object object) {
    for (CInstance* i = room.activeInstances.first; i != nullptr;) {
      CInstance* next = i->roomNext;
      if (i->objectIndex == object.number) DestroyInstance(i, &room.activeInstances);
      i = next;
    }
  }
};

// ---------------------------------------------------------------------------
// Boss-room prologue and step

TEST_F(GameBossMissionsTest, BossRoomsSetUpTheirObjectiveSkyAndScreenObjectsOnce) {
  struct Case {
    Object mission;
    const char* location;
    double dialogueQueue, winTimer;
    bool bossSky;
    const char* sheet;  // the opening call on a first attempt; nullptr: none
    double music;       // -1: left to the boss
  } cases[] = {
      {ob_roomcontrol_mission2, "ocean", 8, 120, true, "Dialogue/Ingame/sub_in_mission.csv", 4},
      {ob_roomcontrol_nuke, "ocean", 30, 300, true, nullptr, 5},
      {ob_roomcontrol_core, "favela", 21, 120, true, "Dialogue/Ingame/core_in_mission.csv", 4},
      {ob_roomcontrol_quadtank, "desert", 22, 120, false, "Dialogue/Ingame/crab_in_mission.csv", -1},
      {ob_roomcontrol_firstboss, "ocean", 0, 120, true, "Dialogue/Ingame/pom_pom_in_mission.csv", 4},
      {ob_roomcontrol_mission4, "ocean", 3, 120, true, "Dialogue/Ingame/serpent_in_mission.csv", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mission.Number());
    for (CInstance* i = room.activeInstances.first; i != nullptr;) {
      CInstance* next = i->roomNext;
      if (i != runner && i != ground) DestroyInstance(i, &room.activeInstances);
      i = next;
    }
    global[v::dialogue_sheet] = "";
    global[v::bgm_level] = 1.5;
    CInstance* control = Make(c.mission, 0, 0);
    EXPECT_EQ(global[v::bgm_level].Real(), c.music < 0 ? 1.5 : c.music);
    Instance m(control);
    EXPECT_EQ(Text(global[v::objective]), "boss");
    EXPECT_EQ(global[v::objective_goal].Real(), 1);
    EXPECT_EQ(Text(global[v::location]), c.location);
    EXPECT_EQ(global[v::dialogue_queue].Real(), c.dialogueQueue);
    EXPECT_EQ(global[v::enemy_type_num].Real(), 0);
    EXPECT_EQ(global[v::enemy_max_num].Real(), 0);
    EXPECT_EQ(global[v::cur_room_control].Int(), Instance{control}.Number());
    ASSERT_NE(Only(ob_objective), nullptr);
    EXPECT_EQ(Instance(Only(ob_objective))[v::winTimer].Real(), c.winTimer);
    EXPECT_EQ(Instance(Only(ob_objective))[v::winTimer_default].Real(), c.winTimer);
    // One of each screen object and four edge boxes, as every mission room has.
    for (Object single : {ob_viewcrop_vs_system, ob_viewcrop_vs, ob_speedlines, ob_wb_shader_back, ob_enemy_spawner,
                          ob_cloudcontrol}) {
      EXPECT_EQ(Count(single), 1) << "object " << single.Number();
    }
    EXPECT_EQ(Count(ob_collisionbox_arrow_offscreen), 4);
    EXPECT_EQ(Of(m[v::bbox_l])[v::index].Real(), 0);
    EXPECT_EQ(Of(m[v::bbox_r])[v::index].Real(), 3);
    if (c.bossSky) {
      EXPECT_EQ(m[v::back_color_lo].Real(), kBossSkyLow);
      EXPECT_EQ(m[v::back_color_hi].Real(), kBossSkyHigh);
    } else {
      EXPECT_EQ(m[v::back_color_lo].Real(), 32 + 177 * 256 + 255 * 65536) << "the desert's own sky";
    }
    EXPECT_EQ(m[v::back_0ymod].Real(), 0);
    if (c.sheet != nullptr) {
      EXPECT_EQ(Count(ob_inmission_dialogue), 1);
      EXPECT_EQ(Text(global[v::dialogue_sheet]), c.sheet);
    } else {
      EXPECT_EQ(Count(ob_inmission_dialogue), 0);
    }
  }
}

TEST_F(GameBossMissionsTest, BossStepColoursTheSkyAndMovesBackgroundOneWithTheViewAndTheJet) {
  struct Case {
    double jetY;
    bool started;
    double dif, ymod, backgroundY;
  } cases[] = {
      // Low in the room: the clamp at 250, and -150.5 rounds to the even -150.
      {2700, true, 250, -62.5, 3000 - 270 - 150},
      {3000 - 330, true, 250, -62.5, 3000 - 270 - 150},
      // Between the clamps the layer rises a quarter of the climb.
      {3000 - 380, true, 300, -75, 3000 - 270 - 163},
      // High: the clamp at 450, and -200.5 rounds to the even -200.
      {3000 - 530, false, 450, -112.5, 3000 - 270 - 200},
      {100, false, 450, -112.5, 3000 - 270 - 200},
  };
  Retry();
  CInstance* jet = Player(1000, 0);
  CInstance* control = Make(ob_roomcontrol_mission2, 0, 0);
  Instance m(control);
  camera_set_view_pos(cameras[0], 1234, 0);
  camera_set_view_pos(cameras[1], 500, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.jetY);
    Instance{jet}[v::y] = c.jetY;
    Instance{jet}[v::started] = c.started ? 1 : 0;
    tsl_Object_ob_roomcontrol_mission2_Step_0(control, control);
    EXPECT_EQ(m[v::dif].Real(), c.dif);
    EXPECT_EQ(m[v::back_0ymod].Real(), c.ymod);
    EXPECT_EQ(m[v::vi].Real(), c.started ? 0 : 1);
    // The layer follows view 0 once the jet has started, view 1 before.
    const double viewX = c.started ? 1234 : 500;
    EXPECT_EQ(m[v::back_4xmod].Real(), c.started ? 123 : 50);
    EXPECT_EQ(BackgroundPosition(3), viewX - (c.started ? 123 : 50));
    EXPECT_EQ(BackgroundPosition(4), c.backgroundY);
  }
  // The sky runs from the top colour at y 0 to the bottom colour at the room's height.
  Instance{jet}[v::y] = 0;
  tsl_Object_ob_roomcontrol_mission2_Step_0(control, control);
  EXPECT_EQ(m[v::back_color].Real(), kBossSkyHigh);
  Instance{jet}[v::y] = 3000;
  tsl_Object_ob_roomcontrol_mission2_Step_0(control, control);
  EXPECT_EQ(m[v::back_color].Real(), kBossSkyLow);
  EXPECT_EQ(__background_get_colour().Real(), kBossSkyLow);

  // A requested hit flash turns the sky white and is ended by alarm 0.
  global[v::back_hit] = 1;
  tsl_Object_ob_roomcontrol_mission2_Step_0(control, control);
  EXPECT_EQ(m[v::back_color].Real(), c_white);
  EXPECT_EQ(global[v::back_hit].Real(), 2);
  EXPECT_EQ(m[v::alarm][0].Real(), 3);
  Instance{jet}[v::y] = 0;
  tsl_Object_ob_roomcontrol_mission2_Step_0(control, control);
  EXPECT_EQ(m[v::back_color].Real(), c_white) << "held while the flash runs";
}

TEST_F(GameBossMissionsTest, BossStepWithoutAJetKeepsTheSkyAndTheLayerWhereTheyWere) {
  Retry();
  CInstance* jet = Player(1000, 3000);
  CInstance* control = Make(ob_roomcontrol_core, 0, 0);
  Instance m(control);
  tsl_Object_ob_roomcontrol_mission2_Step_0(control, control);
  const double y = BackgroundPosition(4);
  DestroyInstance(jet, &room.activeInstances);
  camera_set_view_pos(cameras[0], 2000, 0);
  tsl_Object_ob_roomcontrol_mission2_Step_0(control, control);  // no script error: nothing to follow
  EXPECT_EQ(m[v::back_color].Real(), kBossSkyLow);
  EXPECT_EQ(m[v::dif].Real(), 250);
  EXPECT_EQ(BackgroundPosition(4), y);
  EXPECT_EQ(__background_get_colour().Real(), kBossSkyLow);

  // A room whose controller steps before any jet exists starts at the top colour.
  DestroyInstance(control, &room.activeInstances);
  control = Make(ob_roomcontrol_core, 0, 0);
  tsl_Object_ob_roomcontrol_mission2_Step_0(control, control);
  EXPECT_EQ(Instance{control}[v::back_color].Real(), kBossSkyHigh);
}

// ---------------------------------------------------------------------------
// Intro cues

TEST_F(GameBossMissionsTest, SubmarineCueSoundsOnceFromPointEightSecondsAndNeverOnARetry) {
  CInstance* control = Make(ob_roomcontrol_mission2, 0, 0);
  EXPECT_EQ(Instance{control}[v::alarm][1].Real(), 2) << "the second step";
  recording = Recording{};
  tsl_Object_ob_roomcontrol_mission2_Alarm_1(control, control);
  tsl_Object_ob_roomcontrol_mission2_Alarm_1(control, control);
  EXPECT_EQ(recording.Played(), std::vector<int>{165}) << "locked after the first";
  const auto gain = recording.Named("audio_sound_gain");
  ASSERT_EQ(gain.size(), 1u);
  EXPECT_EQ(gain[0].args, (std::vector<double>{165, 0.5, 0})) << "on the sound itself, at the effects volume";
  const auto position = recording.Named("audio_sound_set_track_position");
  ASSERT_EQ(position.size(), 1u);
  EXPECT_EQ(position[0].args, (std::vector<double>{9000, 0.8})) << "the playing instance, 0.8 s in";

  Retry();
  CInstance* again = Make(ob_roomcontrol_mission2, 0, 0);
  recording = Recording{};
  tsl_Object_ob_roomcontrol_mission2_Alarm_1(again, again);
  EXPECT_TRUE(recording.Played().empty());
  EXPECT_EQ(Instance{again}[v::intro_sound_lock].Real(), 0);
}

TEST_F(GameBossMissionsTest, AlarmCuesPlayTheirSoundOnAFirstAttemptOnly) {
  struct Case {
    Object mission;
    EventFunction alarm;
    double steps;
    int sound;
    bool offset;  // started 0.8 s in
  } cases[] = {
      {ob_roomcontrol_nuke, tsl_Object_ob_roomcontrol_nuke_Alarm_1, 1, 187, false},
      {ob_roomcontrol_core, tsl_Object_ob_roomcontrol_core_Alarm_1, 1, 192, false},
      {ob_roomcontrol_blackknight, tsl_Object_ob_roomcontrol_blackknight_Alarm_1, 1, 176, false},
      {ob_roomcontrol_finalboss, tsl_Object_ob_roomcontrol_finalboss_Alarm_1, 1, 192, false},
      {ob_roomcontrol_mission4, tsl_Object_ob_roomcontrol_mission4_Alarm_1, 2, 166, false},
      {ob_roomcontrol_firstboss, tsl_Object_ob_roomcontrol_firstboss_Alarm_1, 180, 171, true},
  };
  for (const bool retry : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(c.mission.Number()) + (retry ? " retry" : " first"));
      global[v::last_room] = retry ? kMissionRoom : 3;
      CInstance* control = Make(c.mission, 0, 0);
      EXPECT_EQ(Instance{control}[v::alarm][1].Real(), c.steps);
      recording = Recording{};
      c.alarm(control, control);
      EXPECT_EQ(recording.Played(), retry ? std::vector<int>{} : std::vector<int>{c.sound});
      if (!retry) EXPECT_EQ(recording.Named("audio_sound_gain")[0].args[1], 0.5);
      EXPECT_EQ(recording.Named("audio_sound_set_track_position").size(), c.offset && !retry ? 1u : 0u);
      DestroyInstance(control, &room.activeInstances);
    }
  }
}

TEST_F(GameBossMissionsTest, QuadtankCueRestartsWhenEndedUntilTheJetStarts) {
  CInstance* jet = Player(1000, 1000, false);
  CInstance* control = Make(ob_roomcontrol_quadtank, 0, 0);
  recording = Recording{};
  tsl_Object_ob_roomcontrol_quadtank_Step_0(control, control);
  EXPECT_EQ(recording.Played(), std::vector<int>{189});
  recording.playing.insert(189);
  tsl_Object_ob_roomcontrol_quadtank_Step_0(control, control);
  EXPECT_EQ(recording.Played().size(), 1u) << "not while it plays";
  recording.playing.clear();
  tsl_Object_ob_roomcontrol_quadtank_Step_0(control, control);
  EXPECT_EQ(recording.Played().size(), 2u) << "again once ended";
  Instance{jet}[v::started] = 1;
  tsl_Object_ob_roomcontrol_quadtank_Step_0(control, control);
  EXPECT_EQ(recording.Played().size(), 2u);

  Retry();
  Instance{jet}[v::started] = 0;
  CInstance* again = Make(ob_roomcontrol_quadtank, 0, 0);
  recording = Recording{};
  tsl_Object_ob_roomcontrol_quadtank_Step_0(again, again);
  EXPECT_TRUE(recording.Played().empty());
}

// ---------------------------------------------------------------------------
// First boss: the evasion lesson

TEST_F(GameBossMissionsTest, EvasionTipIsTickedAtThePerfectEvasionAndClearedOnceShownDone) {
  CInstance* jet = Player(1000, 1000, false);
  CInstance* gui = Hud();
  Retry();
  CInstance* control = Make(ob_roomcontrol_firstboss, 0, 0);
  const auto step = [&] { tsl_Object_ob_roomcontrol_firstboss_Step_0(control, control); };
  step();
  step();
  const Value goals = Instance{gui}[v::tip_goal];
  ASSERT_EQ(ds_list_size(goals).Int(), 1) << "one tip, once";
  EXPECT_EQ(Text(ds_list_find_value(goals, 0)), "movement_roll");
  EXPECT_EQ(ds_list_find_value(Instance{gui}[v::tip_text], 0).Real(), 0);

  // An evasion before the start counts from the first started step.
  Instance{jet}[v::tutorial_perfect_evasion] = 1;
  step();
  EXPECT_EQ(ds_list_find_value(Instance{gui}[v::tip_goal_progress], 0).Real(), 0);
  Instance{jet}[v::started] = 1;
  step();
  EXPECT_EQ(ds_list_find_value(Instance{gui}[v::tip_goal_progress], 0).Real(), 1);

  ds_list_set(Instance{gui}[v::tip_complete_t], 0, 2.9);
  step();
  EXPECT_EQ(ds_list_find_value(Instance{gui}[v::tip_remove], 0).Real(), 0);
  ds_list_set(Instance{gui}[v::tip_complete_t], 0, 3);
  step();
  EXPECT_EQ(ds_list_find_value(Instance{gui}[v::tip_remove], 0).Real(), 1);

  // New game plus offers no tip; the lesson's other steps find nothing to mark.
  global[v::newgameplus] = 1;
  CInstance* plus = Make(ob_roomcontrol_firstboss, 0, 0);
  tsl_Object_ob_roomcontrol_firstboss_Step_0(plus, plus);
  EXPECT_EQ(ds_list_size(Instance{gui}[v::tip_goal]).Int(), 1);
  EXPECT_EQ(Instance{plus}[v::tut_tip].Real(), 1);
}

// ---------------------------------------------------------------------------
// Black knight, twin jets, serpent, armada, true final boss

TEST_F(GameBossMissionsTest, LaterBossesStateTheirGoalMusicAndObjective) {
  struct Case {
    Object mission;
    double hackModule, goal, music;
    const char* objective;
  } cases[] = {
      {ob_roomcontrol_blackknight, 0, 1, 2, "boss"}, {ob_roomcontrol_blackknight, 1, 1, 3, "hack"},
      {ob_roomcontrol_mission3, 0, 2, 4, "boss"},    {ob_roomcontrol_mission5, 0, 1, 4, "boss"},
      {ob_roomcontrol_truefinalboss, 0, 2, 5, "boss"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.mission.Number()) + " module " + std::to_string(c.hackModule));
    global[v::hack_module] = c.hackModule;
    global[v::hackspot_distance] = 77;
    CInstance* control = Make(c.mission, 0, 0);
    EXPECT_EQ(global[v::objective_goal].Real(), c.goal);
    EXPECT_EQ(global[v::bgm_level].Real(), c.music);
    EXPECT_EQ(Text(global[v::objective]), c.objective);
    EXPECT_EQ(global[v::hackspot_distance].Real(), c.hackModule ? 0 : 77);
    EXPECT_EQ(global[v::enemy_type_num].Real(), 0);
    DestroyInstance(control, &room.activeInstances);
  }
  // The armada draws its tower 120 higher; the serpent keeps the queue in the showcase build.
  EXPECT_EQ(Instance(Make(ob_roomcontrol_mission5, 0, 0))[v::aegis_staticshift].Real(), -120);
  global[v::dialogue_queue] = 17;
  global[v::sys_showmode] = 1;
  Make(ob_roomcontrol_mission4, 0, 0);
  EXPECT_EQ(global[v::dialogue_queue].Real(), 17);
}

TEST_F(GameBossMissionsTest, TwinJetsPlayTheirPreStartLoopThenTheCueAfterTheOpeningCall) {
  CInstance* jet = Player(1000, 1000, false);
  global[v::s_mission_complete][0][0] = 2;  // the opening call is skipped for a completed mission
  CInstance* control = Make(ob_roomcontrol_mission3, 0, 0);
  ASSERT_EQ(Count(ob_inmission_dialogue), 0);
  const auto step = [&] { tsl_Object_ob_roomcontrol_mission3_Step_0(control, control); };
  tsl_Object_ob_roomcontrol_mission3_Alarm_1(control, control);
  EXPECT_EQ(Instance{control}[v::intro_sound_timer].Real(), 160);
  recording = Recording{};
  step();
  EXPECT_EQ(recording.Played(), std::vector<int>{205});
  recording.playing.insert(205);
  for (int n = 2; n <= 160; ++n) step();
  EXPECT_EQ(recording.Played(), std::vector<int>{205});
  step();
  EXPECT_EQ(recording.Played(), (std::vector<int>{205, 204})) << "the 161st step";
  for (int n = 0; n < 10; ++n) step();
  EXPECT_EQ(recording.Played().size(), 2u) << "once";

  // Started: the loop fades out over half a second.
  Instance{jet}[v::started] = 1;
  recording = Recording{};
  recording.playing.insert(205);
  step();
  const auto gains = recording.Named("audio_sound_gain");
  ASSERT_EQ(gains.size(), 1u);
  EXPECT_EQ(gains[0].args, (std::vector<double>{205, 0, 500}));

  // With the opening call running the cue waits for it, then comes on the third step.
  global[v::s_mission_complete][0][0] = 0;
  CInstance* second = Make(ob_roomcontrol_mission3, 0, 0);
  ASSERT_EQ(Count(ob_inmission_dialogue), 1);
  tsl_Object_ob_roomcontrol_mission3_Alarm_1(second, second);
  EXPECT_EQ(Instance{second}[v::intro_sound_timer].Real(), 2);
  recording = Recording{};
  for (int n = 0; n < 50; ++n) tsl_Object_ob_roomcontrol_mission3_Step_0(second, second);
  DropInstancesOf(ob_inmission_dialogue);
  for (int n = 0; n < 2; ++n) tsl_Object_ob_roomcontrol_mission3_Step_0(second, second);
  EXPECT_TRUE(recording.Named("audio_play_sound").empty());
  tsl_Object_ob_roomcontrol_mission3_Step_0(second, second);
  EXPECT_EQ(recording.Played(), std::vector<int>{204});
}

TEST_F(GameBossMissionsTest, ArmadaEndStartsTheClosingCallOutroAndHiddenHudOnce) {
  CInstance* jet = Player(1000, 1000);
  Retry();
  CInstance* control = Make(ob_roomcontrol_mission5, 0, 0);
  const auto step = [&] { tsl_Object_ob_roomcontrol_mission5_Step_0(control, control); };
  step();
  EXPECT_EQ(Count(ob_inmission_dialogue), 0);
  global[v::objective_progress] = 1;
  global[v::show_gameplay_interface] = 1;
  step();
  EXPECT_EQ(Count(ob_inmission_dialogue), 1) << "also on a retry";
  EXPECT_EQ(Text(global[v::dialogue_sheet]), "Dialogue/Ingame/armada_in_mission_end.csv");
  EXPECT_EQ(Instance{jet}[v::outro].Real(), 1);
  EXPECT_EQ(global[v::show_gameplay_interface].Real(), -1);
  DropInstancesOf(ob_inmission_dialogue);
  step();
  EXPECT_EQ(Count(ob_inmission_dialogue), 0) << "once";
}

// ---------------------------------------------------------------------------
// Final boss

class GameFinalBossTest : public GameBossMissionsTest {
 protected:
  void SetUp() override {
    GameBossMissionsTest::SetUp();
    jet = Player(1000, 1500);
    boss = Make(ob_finalboss, 3000, 1200);
    Instance b(boss);
    swordKept = Make(ob_finalboss_sword, 0, 0);
    swordReset = Make(ob_finalboss_sword, 0, 0);
    Instance{swordKept}[v::sprite_index] = 202;
    Instance{swordReset}[v::sprite_index] = 203;
    for (CInstance* sword : {swordKept, swordReset}) Instance{sword}[v::img] = 7;
    b[v::sword_l] = Instance{swordKept}.Number();
    b[v::sword_r] = Instance{swordReset}.Number();
  }
  CInstance* Control() { return Make(ob_roomcontrol_finalboss, 0, 0); }
  void Step(CInstance* control) { tsl_Object_ob_roomcontrol_finalboss_Step_0(control, control); }

  CInstance* jet = nullptr;
  CInstance* boss = nullptr;
  CInstance* swordKept = nullptr;
  CInstance* swordReset = nullptr;
};

TEST_F(GameFinalBossTest, AtSeventyPercentTheBossWithdrawsBehindTheNuke) {
  CInstance* control = Control();
  Instance m(control);
  Instance b(boss);
  EXPECT_EQ(global[v::bgm_level].Real(), 4);
  EXPECT_EQ(Text(global[v::dialogue_sheet]), "Dialogue/final_boss_in_mission_start.csv");
  EXPECT_EQ(m[v::over_clouds_timer].Real(), -1);
  EXPECT_EQ(Count(ob_cloudcontrol_night), 1);
  DropInstancesOf(ob_inmission_dialogue);  // the opening call is over
  global[v::boss_hp] = global[v::boss_hp_max] * 0.7;
  Step(control);
  EXPECT_EQ(m[v::boss_stage].Real(), 0) << "70 % exactly is not below";
  EXPECT_NEAR(m[v::aegis_y_shift].Real(), -0.05, 1e-9);

  global[v::boss_hp] = global[v::boss_hp_max] * 0.69;
  Step(control);
  EXPECT_EQ(m[v::boss_stage].Real(), 1);
  EXPECT_EQ(Count(ob_fx_nuketrail), 1);
  EXPECT_EQ(m[v::over_clouds_timer].Real(), -2) << "stage 1 already ran this step";
  EXPECT_NEAR(m[v::aegis_y_shift].Real(), -0.2, 1e-9);
  EXPECT_EQ(b[v::deactivated].Real(), 1);
  EXPECT_EQ(b[v::hidden].Real(), 1);
  EXPECT_EQ(b[v::combo_num].Real(), -1);
  EXPECT_EQ(b[v::missile_i].Real(), 100);
  EXPECT_EQ(b[v::sprite_index].Real(), 184);
  EXPECT_EQ(b[v::draw_up_arrow].Real(), 1);
  EXPECT_EQ(std::abs(b[v::laser_way].Real()), 1);
  for (int alarm : {1, 2, 3, 4, 6}) EXPECT_EQ(b[v::alarm][alarm].Real(), -5) << alarm;
  EXPECT_EQ(Instance{swordKept}[v::img].Real(), 7) << "showing sprite 202 keeps its frame";
  EXPECT_EQ(Instance{swordReset}[v::img].Real(), 0);
  EXPECT_NEAR(b[v::y_spd].Real(), -0.5, 1e-9) << "toward -20 by 2.5 %";

  // Parked far up once above -500; the climb waits for the nuke to be gone.
  b[v::y] = -600;
  Step(control);
  EXPECT_EQ(b[v::y].Real(), -3000);
  EXPECT_EQ(m[v::boss_stage].Real(), 1);
  DropInstancesOf(ob_fx_nuketrail);
  Make(ob_fx_nuke, -1000, -1000);
  Step(control);
  EXPECT_EQ(m[v::boss_stage].Real(), 1);
  DropInstancesOf(ob_fx_nuke);
  Step(control);
  EXPECT_EQ(m[v::boss_stage].Real(), 2);
  ASSERT_EQ(Count(ob_inmission_dialogue), 1);
  EXPECT_EQ(Text(global[v::dialogue_sheet]), "Dialogue/final_boss_pre_mission.csv");
  EXPECT_EQ(Instance{jet}[v::flytoclouds].Real(), 0) << "not lifted while the call runs";
  EXPECT_EQ(global[v::show_finalboss_mid_scene].Real(), 1);

  DropInstancesOf(ob_inmission_dialogue);
  Step(control);
  EXPECT_EQ(global[v::show_finalboss_mid_scene].Real(), 0) << "a later attempt skips the call";
  EXPECT_EQ(Instance{jet}[v::flytoclouds].Real(), 1);
  EXPECT_EQ(m[v::boss_stage].Real(), 2);

  // Above y -500 the jet is set down over the ground in the sky above the clouds.
  Make(ob_cloud, 0, 0);
  Instance{jet}[v::y] = -501;
  Step(control);
  EXPECT_EQ(m[v::boss_stage].Real(), 3);
  EXPECT_EQ(m[v::roomcontrol].Real(), 1);
  EXPECT_EQ(Instance{jet}[v::y].Real(), 2600 - 250);
  EXPECT_EQ(Instance{jet}[v::flytoclouds].Real(), 0);
  EXPECT_EQ(Instance{jet}[v::disable_smoke_step].Real(), 1);
  EXPECT_EQ(b[v::y].Real(), 2600 - 3000);
  EXPECT_EQ(b[v::deactivated].Real(), 0);
  EXPECT_EQ(b[v::hidden].Real(), 0);
  EXPECT_EQ(b[v::img_timer].Real(), 240);
  EXPECT_EQ(Count(ob_cloudcontrol_night), 0);
  EXPECT_EQ(Count(ob_cloud), 0);
  ASSERT_EQ(Count(ob_flash), 1);
  EXPECT_EQ(Of(m[v::flash])[v::brightness].Real(), 250);
  EXPECT_EQ(Of(m[v::flash])[v::blink_spd].Real(), 5);
  EXPECT_EQ(Text(global[v::location]), "dusk");
  EXPECT_EQ(global[v::bgm_level].Real(), 5);
  global[v::bgm_level] = 2;
  Step(control);
  EXPECT_EQ(global[v::bgm_level].Real(), 5) << "held every step";
}

TEST_F(GameFinalBossTest, AWonMissionBringsNoNukeAndWaitsFourHundredSteps) {
  global[v::newgameplus] = 1;
  global[v::s_mission_complete][40][0] = 2;
  CInstance* control = Control();
  Instance m(control);
  EXPECT_EQ(Text(global[v::dialogue_sheet]), "Dialogue/final_boss_in_mission_start_newgameplus.csv");
  EXPECT_EQ(m[v::over_clouds_timer].Real(), 400);
  global[v::boss_hp] = 0;
  DropInstancesOf(ob_inmission_dialogue);
  Step(control);
  EXPECT_EQ(Count(ob_fx_nuketrail), 0);
  for (int n = 0; n < 399; ++n) Step(control);
  EXPECT_EQ(m[v::boss_stage].Real(), 1);
  Step(control);
  EXPECT_EQ(m[v::boss_stage].Real(), 2) << "401 steps of stage 1";
  EXPECT_EQ(Count(ob_inmission_dialogue), 0) << "no mid-mission call once won";
}

TEST_F(GameFinalBossTest, StagesWaitWithoutABossJetOrGroundInsteadOfFailing) {
  Retry();
  CInstance* control = Control();
  Instance m(control);
  EXPECT_EQ(Count(ob_inmission_dialogue), 0);
  DestroyInstance(boss, &room.activeInstances);
  global[v::boss_hp] = 0;
  Step(control);
  EXPECT_EQ(m[v::boss_stage].Real(), 1) << "the stage changes without a boss";
  DropInstancesOf(ob_fx_nuketrail);
  Step(control);
  EXPECT_EQ(m[v::boss_stage].Real(), 2);
  DropInstancesOf(ob_inmission_dialogue);
  DestroyInstance(ground, &room.activeInstances);
  Instance{jet}[v::y] = -900;
  Step(control);
  EXPECT_EQ(m[v::boss_stage].Real(), 2) << "no ground to land over";
  DestroyInstance(jet, &room.activeInstances);
  Step(control);
  EXPECT_EQ(m[v::boss_stage].Real(), 2);
  ground = Make(ob_ground, 0, 2600);
  jet = Player(1000, -900);
  Step(control);
  EXPECT_EQ(m[v::boss_stage].Real(), 3);
}

// ---------------------------------------------------------------------------
// Final cutscene

TEST_F(GameBossMissionsTest, NormalEndingLiftsOffOnceTheCallEndsAndSteersTowardTheMiddle) {
  CInstance* jet = Player(1000, 900, false);
  Instance{jet}[v::y_default_pos] = 1800;
  Instance{jet}[v::cam_compensate] = 5;
  CInstance* banner = Make(ob_started_gui, 0, 0);
  CInstance* control = Make(ob_roomcontrol_finalcutscene, 0, 0);
  Instance m(control);
  EXPECT_EQ(m[v::newgameplus_ver].Real(), 0);
  EXPECT_EQ(global[v::bgm_level].Real(), 1);
  EXPECT_EQ(Text(global[v::objective]), "");
  EXPECT_EQ(Count(ob_aegis_finalscene), 1);
  EXPECT_EQ(Count(ob_enemy_spawner), 0);
  ASSERT_EQ(Count(ob_inmission_dialogue), 1) << "played even for a won mission";
  EXPECT_EQ(Text(global[v::dialogue_sheet]), "Dialogue/final_boss_in_mission_end.csv");
  const auto step = [&] { tsl_Object_ob_roomcontrol_finalcutscene_Step_0(control, control); };
  step();
  EXPECT_EQ(m[v::skipped_intro].Real(), 0);
  DropInstancesOf(ob_inmission_dialogue);
  step();
  Instance j(jet);
  EXPECT_EQ(m[v::skipped_intro].Real(), 1);
  EXPECT_EQ(j[v::burn_stage].Real(), 1);
  EXPECT_EQ(j[v::started_stage].Real(), 2);
  EXPECT_EQ(j[v::cam_compensate].Real(), 0);
  EXPECT_EQ(j[v::y].Real(), 1800);
  EXPECT_EQ(j[v::final_cutscene].Real(), 1);
  EXPECT_EQ(Instance{banner}[v::spr_one].Real(), 1277);
  EXPECT_EQ(Instance{banner}[v::countdown_sound_enabled].Real(), 0);
  const double burn = j[v::burn_index_off].Real();
  j[v::burn_stage] = 7;
  step();
  EXPECT_EQ(j[v::burn_stage].Real(), 7) << "the lift-off starts once";
  EXPECT_NEAR(j[v::burn_index_off].Real(), burn + 0.4, 1e-9);
  EXPECT_EQ(j[v::x].Real(), 1000) << "no steering before the jet has started";
  j[v::started] = 1;
  step();
  EXPECT_EQ(j[v::flytoclouds].Real(), 1);
  EXPECT_NEAR(j[v::x].Real(), 1000 + (4000 + 48 - 1000) * 0.05, 1e-3);
}

TEST_F(GameBossMissionsTest, NewGamePlusEndingHoldsTheJetAndBringsItsSceneAtLineEleven) {
  global[v::newgameplus] = 1;
  global[v::s_mission_complete][40][0] = 2;
  global[v::bgm_level] = 4;
  CInstance* jet = Player(1000, 900);
  Instance{jet}[v::speed] = 9;
  CInstance* camera = Make(ob_camera, 0, 0);
  CInstance* banner = Make(ob_started_gui, 0, 0);
  CInstance* control = Make(ob_roomcontrol_finalcutscene, 0, 0);
  Instance m(control);
  EXPECT_EQ(m[v::newgameplus_ver].Real(), 1);
  EXPECT_EQ(global[v::bgm_level].Real(), 4) << "the fight's music plays on";
  EXPECT_EQ(Text(global[v::dialogue_sheet]), "Dialogue/final_boss_in_mission_end_newgameplus.csv");
  const auto stepAtLine = [&](double pointer) {
    global[v::dial_current_pointer] = pointer;
    tsl_Object_ob_roomcontrol_finalcutscene_Step_0(control, control);
  };
  Instance{camera}[v::offset] = 0.2;
  stepAtLine(10);
  EXPECT_EQ(Instance{camera}[v::offset].Real(), 1);
  EXPECT_EQ(Instance{jet}[v::speed].Real(), 0);
  EXPECT_EQ(Instance{jet}[v::started].Real(), 0);
  EXPECT_EQ(Instance{jet}[v::started_stage].Real(), -1);
  EXPECT_EQ(Instance{banner}[v::disabled].Real(), 1);
  EXPECT_EQ(Count(ob_finalscene_ngp), 0);
  stepAtLine(11);
  ASSERT_EQ(Count(ob_finalscene_ngp), 1);
  EXPECT_EQ(Instance(Only(ob_finalscene_ngp))[v::y].Real(), 900 - 32);
  stepAtLine(11);
  stepAtLine(12);
  EXPECT_EQ(Count(ob_finalscene_ngp), 1) << "once";

  // Jumping over line 11 brings no scene.
  CInstance* second = Make(ob_roomcontrol_finalcutscene, 0, 0);
  DropInstancesOf(ob_finalscene_ngp);
  global[v::dial_current_pointer] = 10;
  tsl_Object_ob_roomcontrol_finalcutscene_Step_0(second, second);
  global[v::dial_current_pointer] = 12;
  tsl_Object_ob_roomcontrol_finalcutscene_Step_0(second, second);
  EXPECT_EQ(Count(ob_finalscene_ngp), 0);
}

}  // namespace

// The mission results screen driven headless: what its Create derives from
// the mission's result, the hold-to-continue of its Draw GUI, and the room
// its Begin Step leaves for.
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "game/GameFunctions.h"
#include "runtime/IO/Input.h"
#include "tests/unit/MissionScreenTestSupport.h"

using namespace game;
using missiontest::recorder;

namespace {

constexpr char kRoomGoto[] = "room_goto";
constexpr char kPlaySound[] = "audio_play_sound";
// The drawing the tests read: every call recorded by name with its numbers
// (a text reads as 0), nothing drawn.
struct DrawCall {
  std::string name;
  std::vector<double> args;
};
std::vector<DrawCall> drawn;
template <const char* Name>
void RecordDraw(ScriptValue& result, CInstance*, CInstance*, int32_t argc, ScriptValue* args) {
  std::vector<double> numbers;
  for (int32_t i = 0; i < argc; ++i) numbers.push_back(GetValueString(args[i]) != nullptr ? 0 : KVGR(args, i));
  drawn.push_back({Name, numbers});
  result = MakeRealValue(0);
}
#define DRAW_NAME(name) constexpr char k_##name[] = #name;
DRAW_NAME(draw_sprite_ext)
DRAW_NAME(draw_text_transformed)
DRAW_NAME(draw_rectangle)
DRAW_NAME(draw_primitive_begin)
DRAW_NAME(draw_vertex_colour)
DRAW_NAME(draw_primitive_end)
DRAW_NAME(draw_circle)
DRAW_NAME(shader_set)
DRAW_NAME(audio_sound_pitch)
#undef DRAW_NAME
void FakeTextSize(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue*) { result = MakeRealValue(10); }

void FakeFalse(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue*) { result = MakeRealValue(0); }
void FakeNothing(ScriptValue&, CInstance*, CInstance*, int32_t, ScriptValue*) {}

class ResultsScreenTest : public missiontest::MissionFixture {
 protected:
  static void SetUpTestSuite() {
    MissionFixture::SetUpTestSuite();
    using missiontest::PointLinkAt;
    PointLinkAt(FN_room_goto, "test_room_goto", missiontest::Record<kRoomGoto>);
    PointLinkAt(FN_audio_play_sound, "test_results_play", missiontest::Record<kPlaySound>);
    for (GameFunctionLink link : {FN_audio_stop_all, FN_audio_pause_sync_group, FN_audio_sound_gain,
                                  FN_audio_stop_sound}) {
      PointLinkAt(link, "test_results_nothing", FakeNothing);
    }
    PointLinkAt(FN_audio_is_playing, "test_results_silent", FakeFalse);
    ReplaceBuiltinHandler("draw_sprite_ext", RecordDraw<k_draw_sprite_ext>);
    ReplaceBuiltinHandler("draw_text_transformed", RecordDraw<k_draw_text_transformed>);
    ReplaceBuiltinHandler("draw_rectangle", RecordDraw<k_draw_rectangle>);
    ReplaceBuiltinHandler("draw_primitive_begin", RecordDraw<k_draw_primitive_begin>);
    ReplaceBuiltinHandler("draw_vertex_colour", RecordDraw<k_draw_vertex_colour>);
    ReplaceBuiltinHandler("draw_primitive_end", RecordDraw<k_draw_primitive_end>);
    ReplaceBuiltinHandler("draw_circle", RecordDraw<k_draw_circle>);
    ReplaceBuiltinHandler("shader_set", RecordDraw<k_shader_set>);
    ReplaceBuiltinHandler("shader_reset", FakeNothing);
    ReplaceBuiltinHandler("string_width", FakeTextSize);
    ReplaceBuiltinHandler("string_height", FakeTextSize);
    PointLinkAt(FN_audio_sound_pitch, "test_results_pitch", RecordDraw<k_audio_sound_pitch>);
  }
  void SetUp() override {
    MissionFixture::SetUp();
    IO_Init();
    IO_StartStep();
    drawn.clear();
    global[v::objective] = "destroy";
    global[v::sys_sfx_volume] = 1;
    global[v::bgm_sg] = 0;
    global[v::sys_os] = 0;
    global[v::score_type] = 0;
    global[v::final_score] = 5000;
    global[v::final_rank] = 2;
    for (int rank = 0; rank <= 5; ++rank) global[v::crank][rank] = 6000 - 1000 * rank;
    global[v::player_hp_finished] = 0;
    global[v::player_hp_max] = 30;
    global[v::won] = true;
    global[v::gamepadID] = 0;
    global[v::gamepad_select] = gp_face1;
    global[v::current_mission_played] = 7;
    global[v::current_mode_played] = 0;
    global[v::newgameplus] = 0;
    global[v::s_stat_shots_fired] = 0;
    global[v::s_stat_shots_hit] = 0;
    for (int i = 0; i < 20; ++i) {  // the save slot's unlock arrays
      global[v::s_weapon_avalable][i] = 0;
      global[v::s_secondary_avalable][i] = 0;
      global[v::s_module_state][i][0] = 0;
    }
    for (Slot part : {v::score_base, v::score_combo, v::score_counterattack, v::score_accuracy, v::score_weapon,
                      v::score_timebonus}) {
      global[part] = 0;
    }
    // The display's layout and fonts the drawing reads, and the texts of
    // the language tables it writes.
    global[v::window_width] = 960;
    global[v::window_height] = 540;
    global[v::gui_720p] = 0;
    global[v::sys_language] = 0;
    global[v::font_header] = -1;
    global[v::font_text] = -1;
    global[v::cfont_gamepad] = -1;
    global[v::dial_txt_size] = 1;
    global[v::dial_txt_size_alt1] = 1;
    global[v::dial_txt_size_alt2] = 1.2;
    global[v::controller] = "keyboard";
    global[v::gamepad_cancel] = gp_face2;
    global[v::score_time_frames] = 3600;
    global[v::score_aced] = 0;
    Instance texts = Of(Add(lang, "lang"));
    texts[v::vicscreen_continue] = "CONTINUE";
    texts[v::vicscreen_exand] = "TIPS";
    texts[v::vicscreen_hide] = "HIDE";
    for (int i = 0; i <= 50; ++i) texts[v::mission_name][i] = "MISSION: NAME";
    for (int i = 1; i <= 7; ++i) texts[v::vicscreen_stats][i] = "STAT";
    Of(Add(ob_objective, "ob_objective"))[v::show_surface] = true;
    world.AddObject(ob_part_spark.number, "ob_part_spark");
  }
  void TearDown() override {
    IO_Shutdown();
    MissionFixture::TearDown();
  }
  CInstance* MakeScreen() {
    CInstance* screen = Add(ob_victoryscreen, "ob_victoryscreen");
    tsl_Object_ob_victoryscreen_Create_0(screen, screen);
    return screen;
  }
  // One Draw GUI frame, with what it drew.
  static void Frame(CInstance* screen) {
    drawn.clear();
    tsl_Object_ob_victoryscreen_Draw_64(screen, screen);
  }
  static size_t Drawn(const char* name, double firstArgument = -1e9) {
    size_t count = 0;
    for (const DrawCall& call : drawn) {
      count += call.name == name && (firstArgument == -1e9 || call.args[0] == firstArgument);
    }
    return count;
  }
  static std::vector<double> LastPitch() {
    for (auto call = drawn.rbegin(); call != drawn.rend(); ++call) {
      if (call->name == "audio_sound_pitch") return call->args;
    }
    return {};
  }
  // The bar open and the tally about to start, as the opening leaves them.
  static void OpenBar(Instance& screen) {
    screen[v::bar_scale_lerp] = 1;
    screen[v::info_bar_scale_lerp] = 1;
    screen[v::vic_stage] = 3;
  }
};

TEST_F(ResultsScreenTest, TheCreateDerivesTheScreenFromTheMissionsResult) {
  struct Case {
    const char* name;
    const char* objective;
    double hpFinished, hpMax, finalRank;
    std::vector<double> hearts;
    double jingle, rankStop;
  };
  const Case cases[] = {
      {"no hit points left", "destroy", 0, 30, 6, {1, 0, 0}, 90, 0},
      {"12 hit points", "destroy", 12, 30, 2, {2, 0, 0}, 90, 4},
      {"full health, a boss", "boss", 30, 30, 0, {2, 2, 2}, 161, 6},
      {"the ace module", "destroy", 1, 1, 1, {1, 3, 0}, 90, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    recorder.Clear();
    global[v::objective] = c.objective;
    global[v::player_hp_finished] = c.hpFinished;
    global[v::player_hp_max] = c.hpMax;
    global[v::final_rank] = c.finalRank;
    Instance screen = Of(MakeScreen());
    std::vector<double> hearts;
    for (int i = 0; i < 3; ++i) hearts.push_back(screen[v::heart_frame][i].Real());
    EXPECT_EQ(hearts, c.hearts);
    EXPECT_EQ(screen[v::rank_stop].Real(), c.rankStop);
    EXPECT_EQ(recorder.Last(kPlaySound), (std::vector<double>{c.jingle, 1, 0}));
    EXPECT_EQ(recorder.Last(missiontest::kGameSetSpeed), (std::vector<double>{60, 0}));
    EXPECT_EQ(screen[v::alarm][0].Real(), 15) << "the music may start 15 steps on";
    EXPECT_EQ(screen[v::alarm][2].Real(), 1) << "the victory save runs in the next step";
  }
}

TEST_F(ResultsScreenTest, TheCreateHandsOutTheMissionsRewards) {
  global[v::steam_achievements] = 0;
  global[v::gog_achievements] = 0;
  global[v::local_achievements] = 1;
  global[v::black_knight_hacked] = 0;

  struct Shots {
    double fired, hit;
    bool achievement;
  };
  for (const Shots& c : {Shots{11, 10, true}, Shots{100, 89, false}, Shots{0, 0, false}}) {
    SCOPED_TRACE(c.hit);
    global[v::achmap] = ds_map_create();
    global[v::s_stat_shots_fired] = c.fired;
    global[v::s_stat_shots_hit] = c.hit;
    MakeScreen();
    EXPECT_EQ(!is_undefined(ds_map_find_value(global[v::achmap], "ach_accuracy")).Real(), c.achievement);
    ds_map_destroy(global[v::achmap]);
  }

  struct Case {
    const char* name;
    double mission, newGamePlus, mode;
    std::vector<std::pair<Slot, int>> unlocked;  // availability array and index, in the order unlocked
    bool loadout;
  };
  const Case cases[] = {
      {"mission 14 in the campaign", 14, 0, 0, {{v::s_weapon_avalable, 1}}, true},
      {"mission 14 in New Game+", 14, 1, 1, {{v::s_module_state, 17}}, false},
      {"mission 2 in the campaign", 2, 0, 0, {{v::s_weapon_avalable, 3}, {v::s_module_state, 5}}, false},
      {"mission 2 in New Game+", 2, 1, 1, {{v::s_module_state, 14}, {v::s_secondary_avalable, 4}}, false},
      {"a mission without rewards", 7, 0, 0, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int i = 0; i < 20; ++i) {
      global[v::s_weapon_avalable][i] = 0;
      global[v::s_secondary_avalable][i] = 0;
      global[v::s_module_state][i][0] = 0;
    }
    global[v::loadout_unlocked] = 0;
    global[v::show_unlock] = 0;
    global[v::current_mission_played] = c.mission;
    global[v::newgameplus] = c.newGamePlus;
    global[v::current_mode_played] = c.mode;
    MakeScreen();
    int count = 0;
    for (int i = 0; i < 20; ++i) {
      count += global[v::s_weapon_avalable][i] == 1;
      count += global[v::s_secondary_avalable][i] == 1;
      count += global[v::s_module_state][i][0] == 1;
    }
    EXPECT_EQ(count, int(c.unlocked.size()));
    for (auto [array, index] : c.unlocked) {
      const Value state = array.index == v::s_module_state.index ? Value(global[array][index][0]) : Value(global[array][index]);
      EXPECT_EQ(state.Real(), 1) << index;
    }
    EXPECT_EQ(global[v::loadout_unlocked].Real(), c.loadout ? 1 : 0);
    EXPECT_EQ(global[v::show_unlock].Real(), c.unlocked.empty() ? 0 : 1);
  }
}

TEST_F(ResultsScreenTest, MissionFourShowsTheHoverIntroUntilCompletedAndMission23OpensTheNext) {
  global[v::newgameplus] = 0;
  global[v::current_mission_played] = 4;
  for (auto [completed, shown] : {std::pair{1.0, 1.0}, {2.0, 0.0}}) {
    global[v::current_mode_played] = 1;
    global[v::s_mission_complete][4][1] = completed;
    global[v::show_hover_intro] = 0;
    MakeScreen();
    EXPECT_EQ(global[v::show_hover_intro].Real(), shown) << "mission 4 at " << completed;
  }

  struct Case {
    const char* name;
    double mode, hacked, before24, before40, after24, after40;
  };
  const Case cases[] = {
      {"campaign", 0, 1, 0, 0, 1, 0},
      {"New Game+, the knight hacked: mission 40", 1, 1, 0, -1, 0, 1},
      {"New Game+ without the hack: mission 24", 1, 0, -1, 0, 1, 0},
      {"an open mission stays open", 1, 0, 1, 0, 1, 0},
      {"a completed mission stays completed", 0, 0, 2, 0, 2, 0},
  };
  global[v::current_mission_played] = 23;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    global[v::current_mode_played] = c.mode;
    global[v::black_knight_hacked] = c.hacked;
    global[v::s_mission_complete][24][c.mode] = c.before24;
    global[v::s_mission_complete][40][c.mode] = c.before40;
    MakeScreen();
    EXPECT_EQ(global[v::s_mission_complete][24][c.mode].Real(), c.after24);
    EXPECT_EQ(global[v::s_mission_complete][40][c.mode].Real(), c.after40);
  }
}

TEST_F(ResultsScreenTest, ARankTickThrowsMoreSparksAndPlaysAHigherTick) {
  // The unit world's objects carry no event table: the Create's own raise
  // of the tick is made here by hand, with the pitch the Create left.
  CInstance* made = MakeScreen();
  Instance screen = Of(made);
  screen[v::rank_tick_pitch] = 0.95;
  recorder.Clear();
  tsl_Object_ob_victoryscreen_Other_11(made, made);
  EXPECT_EQ(instance_number(ob_part_spark).Real(), 27) << "20 + 6.5 sparks, rounded up";
  EXPECT_TRUE(recorder.calls[kPlaySound].empty()) << "the first burst plays no tick";
  screen[v::rank_stop] = 2;
  tsl_Object_ob_victoryscreen_Other_11(made, made);
  EXPECT_EQ(instance_number(ob_part_spark).Real(), 27 + 33);
  EXPECT_EQ(recorder.Last(kPlaySound), (std::vector<double>{186, 0, 0}));
  EXPECT_NEAR(screen[v::rank_tick_pitch].Real(), 0.99, 1e-9);
  EXPECT_EQ(screen[v::sparkspeed_add].Real(), 3);
}

TEST_F(ResultsScreenTest, HoldingSpaceFromFrame91LeavesForTheCampaignOnItsSixtyNinthFrame) {
  CInstance* made = MakeScreen();
  Instance screen = Of(made);
  recorder.Clear();
  for (int frame = 1; frame <= 90; ++frame) tsl_Object_ob_victoryscreen_Draw_64(made, made);
  IO_OnKeyDown(32, false);
  IO_StartStep();
  int frames = 0;
  while (screen[v::goto_next_room].Real() == 0 && frames < 200) {
    tsl_Object_ob_victoryscreen_Step_1(made, made);
    EXPECT_TRUE(recorder.calls[kRoomGoto].empty()) << "nothing before the hold is complete";
    tsl_Object_ob_victoryscreen_Draw_64(made, made);
    ++frames;
  }
  EXPECT_EQ(frames, 69);
  EXPECT_EQ(screen[v::continue_timer].Real(), 64);

  struct Case {
    const char* name;
    double mission, queue, seen;
    bool showMode;
    double room;  // -1: the conversation is set up instead
  };
  const Case cases[] = {
      {"no conversation pending", 7, -1, 0, false, 1},
      {"the pending conversation was seen", 7, 3, 1, false, 1},
      {"mission 50: the alternative opening", 50, -1, 0, false, 6},
      {"show mode stops after mission 45", 45, -1, 0, true, 14},
      {"mission 24 before its last cutscene", 24, -1, 0, false, 17},
      {"a new conversation goes to the conversation room", 7, 3, 0, false, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    recorder.Clear();
    global[v::current_mission_played] = c.mission;
    global[v::current_mode_played] = 0;
    global[v::dialogue_queue] = c.queue;
    global[v::story_dialogue][3][0] = c.seen;
    global[v::seen_last_cutscene][0] = 0;
    global[v::sys_showmode] = c.showMode;
    tsl_Object_ob_victoryscreen_Step_1(made, made);
    if (c.room >= 0) {
      EXPECT_EQ(recorder.Last(kRoomGoto), (std::vector<double>{c.room}));
    } else {
      EXPECT_TRUE(recorder.calls[kRoomGoto].empty());
    }
  }
  // The last case's conversation set its own sheet.
  EXPECT_EQ(global[v::dialogue_sheet], "Dialogue/serpent.csv");
}

TEST_F(ResultsScreenTest, TheOpeningFadesFlashesRaisesTheBannerAndOpensBarAndPanelInTurn) {
  CInstance* made = MakeScreen();
  Instance screen = Of(made);
  // Frame by frame, the first frame in which each thing happens.
  std::map<std::string, int> first;
  int lastFlash = 0;
  const auto mark = [&](const char* what, bool happened, int frame) {
    if (happened && !first.count(what)) first[what] = frame;
  };
  for (int frame = 1; frame <= 201; ++frame) {
    Frame(made);
    mark("backdrop opaque", screen[v::won_alpha].Real() > 1 - 1e-9, frame);
    mark("flash closes", screen[v::box_height].Real() > 0, frame);
    mark("banner", Drawn(k_draw_sprite_ext, 495) > 0, frame);
    mark("banner rises", screen[v::vic_offset].Real() > 0, frame);
    mark("stage 1", screen[v::vic_stage].Real() >= 1, frame);
    mark("bar open", screen[v::vic_stage].Real() >= 2, frame);
    mark("panel open", screen[v::vic_stage].Real() >= 3, frame);
    // The backdrop is one rectangle; the flash band a second.
    if (Drawn(k_draw_rectangle) == 2) lastFlash = frame;
  }
  const std::map<std::string, int> expected = {
      {"backdrop opaque", 20}, {"flash closes", 12},  {"banner", 41},      {"banner rises", 90},
      // Stage 1 eases in its own first frame: 32 frames each, 139 to 170 and
      // 170 to 201.
      {"stage 1", 139},        {"bar open", 170},     {"panel open", 201},
  };
  EXPECT_EQ(first, expected);
  EXPECT_EQ(lastFlash, 43);
  EXPECT_EQ(screen[v::start_drawing_score].Real(), 1);
  EXPECT_LE(screen[v::victory_sprite_index].Real(), 19);

  // Nothing of the block advances without the objective's surface.
  ob_objective[v::show_surface] = false;
  const double stage = screen[v::vic_stage].Real(), offset = screen[v::vic_offset].Real();
  Frame(made);
  EXPECT_EQ(screen[v::vic_stage].Real(), stage);
  EXPECT_EQ(screen[v::vic_offset].Real(), offset);
  EXPECT_EQ(Drawn(k_draw_rectangle), 0u);
}

TEST_F(ResultsScreenTest, TheTallyFillsPhaseByPhaseFlaringOnTheFirstFourAndEndsOnTime) {
  struct Case {
    const char* name;
    double scoreType;
    int lastPhase, frames;
  };
  for (const Case& c : {Case{"score mode", 0, 8, 488}, Case{"time mode", 1, 2, 74}}) {
    SCOPED_TRACE(c.name);
    global[v::score_type] = c.scoreType;
    global[v::score_base] = 1200;
    global[v::score_combo] = 300;
    CInstance* made = MakeScreen();
    Instance screen = Of(made);
    screen[v::start_drawing_score] = 1;
    int frames = 0;
    std::vector<double> flaredPhases;
    while (screen[v::bar_phase].Real() < c.lastPhase && frames < 1000) {
      const double phase = screen[v::bar_phase].Real();
      Frame(made);
      ++frames;
      if (phase > 0 && screen[v::bar_phase].Real() != phase && screen[v::flare_alpha].Real() == 1) {
        flaredPhases.push_back(phase);
      }
    }
    EXPECT_EQ(frames, c.frames);
    if (c.scoreType == 0) {
      EXPECT_EQ(flaredPhases, (std::vector<double>{1, 2, 3, 4}));
      EXPECT_EQ(screen[v::right_bar_stat][1].Real(), 1200) << "the row ends on its exact figure";
      EXPECT_EQ(screen[v::right_bar_stat][2].Real(), 300);
    } else {
      EXPECT_EQ(flaredPhases, (std::vector<double>{1}));
    }
    EXPECT_EQ(screen[v::right_bar_stat][c.scoreType == 0 ? 7 : 1], "01:00") << "3600 frames";
  }
}

TEST_F(ResultsScreenTest, TheHeadRevealsEachPassedLetterOnceUpToTheFinalRank) {
  struct Case {
    const char* name;
    double finalRank, head;
    double flashlock, rankDraw;
    std::vector<double> sound;  // the pulse's sound, then its pitch when it has one
  };
  // The bar from 57.6 to 902.4: D at 198.4, C at 339.2, ... S+ at the end.
  const Case cases[] = {
      {"two marks in one frame", 2, 350, 2, 2, {43, 1.5}},
      {"past every mark: up to the final rank", 2, 950, 4, 4, {162}},
      {"final rank D-: nothing", 6, 950, 0, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    global[v::final_rank] = c.finalRank;
    CInstance* made = MakeScreen();
    Instance screen = Of(made);
    OpenBar(screen);
    screen[v::bar_current_position] = c.head;
    recorder.Clear();
    Frame(made);
    EXPECT_EQ(screen[v::rank_letter_flashlock].Real(), c.flashlock);
    EXPECT_EQ(screen[v::rank_draw].Real(), c.rankDraw);
    if (c.sound.empty()) {
      EXPECT_TRUE(recorder.calls[kPlaySound].empty());
      continue;
    }
    EXPECT_EQ(recorder.Last(kPlaySound), (std::vector<double>{c.sound[0], 0, 0}));
    if (c.sound.size() > 1) EXPECT_EQ(LastPitch(), (std::vector<double>{43, c.sound[1]}));
    EXPECT_NEAR(screen[v::rank_icon_scale_add].Real(), 1.2, 1e-9) << "one pulse";
  }
}

TEST_F(ResultsScreenTest, AFlawlessTopRankSendsTheHeartsIntoTheMedalAndTurnsItAce) {
  global[v::final_rank] = 0;
  global[v::score_aced] = 1;
  global[v::player_hp_finished] = 30;
  CInstance* made = MakeScreen();
  Instance screen = Of(made);
  OpenBar(screen);
  screen[v::start_drawing_hearts] = 1;
  int aceFrame = 0;
  for (int frame = 1; frame <= 260 && aceFrame == 0; ++frame) {
    Frame(made);
    if (LastPitch() == std::vector<double>{162, 1.05}) aceFrame = frame;
  }
  EXPECT_EQ(aceFrame, 232) << "the right heart merges in frame 231, the medal turns the next";
  EXPECT_EQ(screen[v::rank_sprite].Real(), 533);
  EXPECT_NEAR(screen[v::rank_icon_scale_add].Real(), 1.3, 1e-9) << "three merges";

  // Flawless without the top rank: the clean-run icon replaces the hearts.
  global[v::final_rank] = 2;
  made = MakeScreen();
  Instance clean = Of(made);
  OpenBar(clean);
  clean[v::start_drawing_hearts] = 1;
  for (int frame = 1; frame <= 80; ++frame) Frame(made);
  EXPECT_EQ(Drawn(k_draw_sprite_ext, 534), 0u);
  EXPECT_EQ(Drawn(k_draw_sprite_ext, 533), 2u) << "the icon and its flash";
}

TEST_F(ResultsScreenTest, TheCaptionNamesTheMissionOrTheTutorial) {
  struct Case {
    double mission, newGamePlus;
    const char* caption;
  };
  lang[v::mission_name][7] = "SEVEN: SEAS";
  for (const Case& c : {Case{7, 0, "SEVEN:\nSEAS"}, Case{50, 0, "TUTORIAL"}, Case{50, 1, "TUTORIAL (NG+)"}}) {
    global[v::current_mission_played] = c.mission;
    global[v::newgameplus] = c.newGamePlus;
    CInstance* made = MakeScreen();
    Frame(made);
    EXPECT_EQ(Of(made)[v::obj_missionname], c.caption);
  }
}

TEST_F(ResultsScreenTest, ATapOrAHoldBeforeTheDelayDoesNotContinue) {
  CInstance* made = MakeScreen();
  Instance screen = Of(made);
  IO_OnKeyDown(32, false);
  IO_StartStep();
  for (int frame = 1; frame <= 90; ++frame) tsl_Object_ob_victoryscreen_Draw_64(made, made);
  EXPECT_EQ(screen[v::continue_timer].Real(), -5) << "held through the delay: nothing counted";
  tsl_Object_ob_victoryscreen_Draw_64(made, made);
  EXPECT_EQ(screen[v::continue_timer].Real(), -4);
  IO_OnKeyUp(32);
  IO_StartStep();
  for (int frame = 0; frame < 5; ++frame) tsl_Object_ob_victoryscreen_Draw_64(made, made);
  EXPECT_EQ(screen[v::continue_timer].Real(), -5) << "a tap decays again";
  EXPECT_EQ(screen[v::goto_next_room].Real(), 0);
}

}  // namespace

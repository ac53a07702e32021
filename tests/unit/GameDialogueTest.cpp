// The dialogue on the compiled game's own objects: sheets written to a
// scratch bundle are read into the line table, played by the player's step,
// opened as radio calls over a mission and as conversations in the 3D room;
// the sounds they start, the rooms they ask for and the save they write are
// read back.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "game/CodeTable.h"
#include "game/GameLink.h"
#include "game/lang/Game.h"
#include "gamedata/tool/ObjectChunkWriter.h"
#include "game/scripts/DialogueCalls.h"
#include "runtime/Code/Arguments.h"
#include "runtime/Graphics_API/Camera.h"
#include "runtime/Object/EventDispatch.h"
#include "runtime/Object/GameObject.h"
#include "runtime/Room/Room.h"
#include "tests/unit/EventTestSupport.h"
#include "tests/unit/FileTestSupport.h"
#include "tests/unit/GameCodeTestSupport.h"
#include "tests/unit/DialogueTestSupport.h"
#include "tests/unit/GameRulesTestSupport.h"

using namespace game;
using game_rules_test::Text;

namespace {

std::vector<int> soundsPlayed;
std::vector<int> roomsAsked;
int keyPressed = 0;    // the key keyboard_check_pressed reports (1 answers vk_anykey)
bool padHeld = false;  // every button of the active pad held

void FakePlaySound(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  soundsPlayed.push_back(KVGI32(args, 0));
  result = MakeRealValue(1);
}
void FakeNothing(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue*) { result = MakeRealValue(0); }
void FakeKeyPressed(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  const int key = KVGI32(args, 0);
  result = MakeRealValue(keyPressed != 0 && (key == 1 || key == keyPressed) ? 1 : 0);
}
void FakePadHeld(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue*) {
  result = MakeRealValue(padHeld ? 1 : 0);
}
struct DrawnLetter {
  double x, y;
  std::string text;
  int colour;
};
std::vector<DrawnLetter> drawn;
int drawColour = 0;
void FakeDrawText(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  drawn.push_back({Value(args[0]).Real(), Value(args[1]).Real(), Text(Value(args[2])), drawColour});
  result = MakeRealValue(0);
}
void FakeSetColour(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  drawColour = KVGI32(args, 0);
  result = MakeRealValue(0);
}
// Every character is 10 pixels wide and high.
void FakeTextSize(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue*) { result = MakeRealValue(10); }
void FakeRoomGoto(ScriptValue& result, CInstance*, CInstance*, int32_t, ScriptValue* args) {
  roomsAsked.push_back(KVGI32(args, 0));
  result = MakeRealValue(0);
}

// A sheet: the cast row, the heading row, then one row per line.
std::string Sheet(const std::vector<std::string>& lines, const std::string& cast = "x,Pilot,x,Captain,,,,,,") {
  std::string text = cast + "\nspeaker,mood,pitch,side,en,fr,de,ru,zh,ja\n";
  for (const std::string& row : lines) text += row + "\n";
  return text;
}

class GameDialogueTest : public eventtest::ObjectFixture {
 protected:
  static void SetUpTestSuite() {
    NewDataFormat = true;
    PrepareGameCodeForTests();
    PointLinkAt(FN_audio_play_sound, "dialogue_test_play_sound", FakePlaySound, 3);
    for (GameFunctionLink link : {FN_audio_sound_gain, FN_audio_sound_pitch}) {
      PointLinkAt(link, "dialogue_test_nothing", FakeNothing, -1);
    }
    PointLinkAt(FN_keyboard_check_pressed, "dialogue_test_key_pressed", FakeKeyPressed, 1);
    PointLinkAt(FN_gamepad_button_check_pressed, "dialogue_test_nothing", FakeNothing, -1);
    PointLinkAt(FN_gamepad_button_check, "dialogue_test_pad_held", FakePadHeld, 2);
    PointLinkAt(FN_room_goto, "dialogue_test_room_goto", FakeRoomGoto, 1);
    PointLinkAt(FN_draw_text_transformed, "dialogue_test_draw_text", FakeDrawText, -1);
    PointLinkAt(FN_draw_set_colour, "dialogue_test_set_colour", FakeSetColour, 1);
    PointLinkAt(FN_string_width, "dialogue_test_text_size", FakeTextSize, 1);
    PointLinkAt(FN_string_height, "dialogue_test_text_size", FakeTextSize, 1);
    PointLinkAt(FN_shader_get_uniform, "dialogue_test_nothing", FakeNothing, -1);  // no shaders here
  }

  void SetUp() override {
    ObjectFixture::SetUp();
    SetCompiledScriptTable(GameScriptTable, kGameCodeCount);
    ASSERT_TRUE(LoadObjects(datawriter::DescribeCompiledObjects()));
    SetCurrentRoom(&room);
    runner = Make(ob_enemy4_olld);
    frame.emplace("tsl_test", runner, runner);
    root = std::filesystem::temp_directory_path() / ("game_dialogue_test_" + std::to_string(std::random_device()()));
    std::filesystem::create_directories(root / "save");
    std::filesystem::create_directories(root / "game");
    SetSaveAreaFolder((root / "save").string().append("/").c_str());
    SetBundleFolder((root / "game").string().append("/").c_str());
    soundsPlayed.clear();
    roomsAsked.clear();
    keyPressed = 0;
    padHeld = false;
    dialogue_test::StartDialogueSettings();
    global[v::current_mission_played] = 3;
    global[v::current_mode_played] = 0;
    global[v::s_mission_complete][3][0] = 0;
  }

  void TearDown() override {
    frame.reset();
    while (room.activeInstances.first != nullptr) DestroyInstance(room.activeInstances.first, &room.activeInstances);
    SetCurrentRoom(nullptr);
    SetSaveAreaFolder(nullptr);
    SetBundleFolder(nullptr);
    std::filesystem::remove_all(root);
    ObjectFixture::TearDown();
  }

  CInstance* Make(Object object) { return FindInstanceById(instance_create(0, 0, object).Int()); }

  void WriteSheet(const std::string& name, const std::string& text) { WriteFileBytes(root / "game" / name, text); }

  // A player instance that has read `text` and prepared line 0.
  CInstance* Player(const std::string& text) {
    WriteSheet("Dialogue/test.csv", text);
    global[v::dialogue_sheet] = "Dialogue/test.csv";
    CInstance* player = Make(ob_dialoguesystem);
    Instance{player}[v::debug_control_camera] = -1;  // the objects built on the player set it
    PerformInstanceEvent(player, player, ev_other, ev_user0);
    return player;
  }

  static void Step(CInstance* instance) { PerformInstanceEvent(instance, instance, ev_step, 0); }

  std::string SavedStory() { return ReadFileBytes(root / "save" / "slot.ini"); }

  CRoom room;
  CInstance* runner = nullptr;
  std::optional<Frame> frame;
  std::filesystem::path root;
};

TEST_F(GameDialogueTest, TheReaderFillsTheLineTableFromTheChosenLanguageAndCarriesEmptyCellsForward) {
  global[v::sys_language] = 1;
  CInstance* player = Player(Sheet({"Pilot,Grin,1.2,Right,one,un,,,,", "Captain,Angry,,left,two,deux,,,,",
                                    "Pilot,Idle,,,three,trois,,,,"}));
  Instance self(player);
  ASSERT_EQ(array_length_1d(self[v::text_array]).Int(), 3);
  EXPECT_EQ(Text(self[v::text_array][0]), "un");
  EXPECT_EQ(Text(self[v::text_array][2]), "trois");
  for (int n = 0; n < 3; ++n) EXPECT_DOUBLE_EQ(self[v::speaker_pitch][n].Real(), 1.2) << "line " << n;
  // "left" in lower case names no side: the captain speaks on the right.
  for (int n = 0; n < 3; ++n) EXPECT_EQ(self[v::active_speaker][n].Real(), 1) << "line " << n;
  // The cast's left speaker (the pilot, idle) keeps its portrait while silent.
  for (int n = 0; n < 3; ++n) EXPECT_EQ(self[v::speaker_image][n][0].Real(), 1089) << "line " << n;
  EXPECT_EQ(self[v::speaker_image][0][1].Real(), 1104) << "the pilot has no grin here: the cast's captain stays";
  EXPECT_EQ(self[v::speaker_image][1][1].Real(), 1100) << "the captain's angry portrait";
  EXPECT_EQ(self[v::speaker_voice][1].Real(), 153);
  EXPECT_EQ(global[v::dial_current_pointer].Real(), 0);
  EXPECT_EQ(self[v::dial_len].Real(), 3);
}

TEST_F(GameDialogueTest, AFirstLineWithoutPitchOrSideSpeaksFromTheLeftAtTheVoicesOwnPitch) {
  CInstance* player = Player(Sheet({"Pilot,Idle,,,a,,,,,", "Captain,Idle,0.8,Right,b,,,,,", "Pilot,Idle,,,c,,,,,",
                                    "Pilot,Idle,,Left,d,,,,,", "Pilot,Idle,oops,,e,,,,,"}));
  Instance self(player);
  const double pitches[] = {1, 0.8, 0.8, 0.8, 0.8};
  const double sides[] = {0, 1, 1, 0, 0};
  for (int n = 0; n < 5; ++n) {
    EXPECT_DOUBLE_EQ(self[v::speaker_pitch][n].Real(), pitches[n]) << "line " << n;
    EXPECT_EQ(self[v::active_speaker][n].Real(), sides[n]) << "line " << n;
  }
}

TEST_F(GameDialogueTest, ARowWithoutItsTextCellEndsTheDialogueOnTheLineBefore) {
  const struct {
    const char* name;
    std::string sheet;
    bool reported;
  } cases[] = {
      // The reader's grid keeps no row for the empty line after a closing line feed.
      {"a bare closing line feed", Sheet({"Pilot,Idle,1,Left,a,,,,,", "Pilot,Idle,1,Left,b,,,,,"}) + "\n", false},
      {"a row that stops before the text", Sheet({"Pilot,Idle,1,Left,a,,,,,", "Pilot,Idle,1,Left,b,,,,,", ",,"}), true},
      {"a text of 0", Sheet({"Pilot,Idle,1,Left,a,,,,,", "Pilot,Idle,1,Left,b,,,,,", "Pilot,Idle,1,Left,0,,,,,"}), true},
  };
  for (const auto& c : cases) {
    CInstance* player = Player(c.sheet);
    Instance self(player);
    RecordingConsole console;
    tagIConsole* savedConsole = OutputConsole;
    OutputConsole = &console;
    for (int call = 0; call < 3; ++call) PerformInstanceEvent(player, player, ev_other, ev_user0);
    OutputConsole = savedConsole;
    EXPECT_EQ(self[v::dialogue_ended].Real(), 1) << c.name;
    EXPECT_EQ(global[v::dial_current_pointer].Real(), 1) << c.name << ": the line before stays on show";
    EXPECT_EQ(console.Contains("Zero bug, dialogue aborted"), c.reported) << c.name << console.text;
  }
}

TEST_F(GameDialogueTest, TheSpeakerCueSoundsOnceWhenTheSpeakerChangesAndNeverAfterTheEnd) {
  // "???" carries its own name, "Steve" the empty one.
  CInstance* player = Player(Sheet({"???,Idle,1,Left,a,,,,,", "???,Idle,1,Left,b,,,,,", "Steve,Idle,1,Right,c,,,,,"}));
  Instance self(player);
  auto cues = [] { return std::count(soundsPlayed.begin(), soundsPlayed.end(), 163); };
  PerformInstanceEvent(player, player, ev_other, ev_user0);
  EXPECT_EQ(cues(), 0) << "same speaker";
  PerformInstanceEvent(player, player, ev_other, ev_user0);
  EXPECT_EQ(cues(), 1) << "another speaker takes over";
  EXPECT_EQ(self[v::popup_frame].Real(), 0);
  for (int call = 0; call < 3; ++call) PerformInstanceEvent(player, player, ev_other, ev_user0);
  EXPECT_EQ(self[v::dialogue_ended].Real(), 1);
  EXPECT_EQ(cues(), 1) << "calls after the end repeat no cue";
  EXPECT_EQ(global[v::dial_current_pointer].Real(), 2);
}

TEST_F(GameDialogueTest, TheStepRevealsFromStepThirtyBlipsEveryFourthStepAndTakesPressesFromStepEleven) {
  // Blips fall on the revealed character: none on a space, "." or ",".
  CInstance* player = Player(Sheet({"Pilot,Idle,1,Left,ab cd.ef gh i,,,,,", "Pilot,Idle,1,Left,next,,,,,"}));
  Instance self(player);
  for (int step = 1; step <= 29; ++step) Step(player);
  EXPECT_EQ(global[v::dial_current_symbol].Real(), 0) << "nothing before step 30";
  Step(player);
  EXPECT_DOUBLE_EQ(global[v::dial_current_symbol].Real(), 0.5);
  int blipSteps = 0;
  std::vector<int> blipsAt;
  for (int step = 31; global[v::dial_current_symbol].Real() < self[v::text_len].Real(); ++step) {
    const size_t before = soundsPlayed.size();
    Step(player);
    ++blipSteps;
    if (soundsPlayed.size() > before) blipsAt.push_back(int(std::lround(global[v::dial_current_symbol].Real() * 2)));
  }
  // Blips at symbols 2, 4 ... (every 4th step); characters 3 (" "), 6 ("."), 9 (" ") are silent.
  for (int half : blipsAt) {
    EXPECT_EQ(half % 4, 0) << "a blip every fourth step";
    const int character = half / 2;
    EXPECT_NE(character, 3);
    EXPECT_NE(character, 6);
    EXPECT_NE(character, 9);
  }
  EXPECT_FALSE(blipsAt.empty());
}

TEST_F(GameDialogueTest, APressShowsTheLineFromStepElevenAndMovesOnOnlyAfterTheLineDelay) {
  CInstance* player = Player(Sheet({"Pilot,Idle,1,Left,hello there,,,,,", "Pilot,Idle,1,Left,next,,,,,"}));
  Instance self(player);
  for (int step = 1; step <= 9; ++step) Step(player);
  keyPressed = 'K';
  Step(player);  // step 10: not yet
  EXPECT_EQ(global[v::dial_current_symbol].Real(), 0);
  Step(player);  // step 11: shows the line
  EXPECT_EQ(global[v::dial_current_symbol].Real(), self[v::text_len].Real());
  EXPECT_EQ(global[v::dial_current_pointer].Real(), 0);
  keyPressed = 16;  // Shift never counts
  for (int step = 12; step <= 40; ++step) Step(player);
  EXPECT_EQ(global[v::dial_current_pointer].Real(), 0);
  keyPressed = 'K';
  Step(player);
  EXPECT_EQ(global[v::dial_current_pointer].Real(), 1) << "a press after the line delay moves on";
}

TEST_F(GameDialogueTest, AutoplayMovesOnInTheHundredAndTwentyFirstStepAfterFullReveal) {
  CInstance* player = Player(Sheet({"Pilot,Idle,1,Left,ab,,,,,", "Pilot,Idle,1,Left,next,,,,,"}));
  Instance self(player);
  self[v::autoplay] = 1;
  int step = 0;
  while (global[v::dial_current_symbol].Real() < self[v::text_len].Real()) {
    Step(player);
    ++step;
  }
  for (int after = 2; after <= 120; ++after) Step(player);
  EXPECT_EQ(global[v::dial_current_pointer].Real(), 0);
  Step(player);
  EXPECT_EQ(global[v::dial_current_pointer].Real(), 1);
}

TEST_F(GameDialogueTest, ARadioCallOpensUnlessTheMissionIsDoneAndTheSheetIsNoHint) {
  WriteSheet("Dialogue/Ingame/duel_in_mission_start.csv", Sheet({"Pilot,Idle,1,Left,go,,,,,"}));
  WriteSheet("Dialogue/Ingame/rocket_hint.csv", Sheet({"Pilot,Idle,1,Left,fire,,,,,"}));
  const struct {
    double completion;
    const char* sheet;
    bool opens;
  } cases[] = {
      {2, "Dialogue/Ingame/duel_in_mission_start.csv", false},
      {1, "Dialogue/Ingame/duel_in_mission_start.csv", true},
      {2, "Dialogue/Ingame/rocket_hint.csv", true},
      {2, "Dialogue/Ingame/Rocket_hint.csv", false},
  };
  for (const auto& c : cases) {
    global[v::s_mission_complete][3][0] = c.completion;
    global[v::dialogue_sheet] = "before";
    Instance caller(runner);
    caller[v::dial_sys] = -4;
    sc_run_ingame_dialogue(c.sheet, 0, -1);
    ASSERT_EQ(instance_number(ob_inmission_dialogue).Int(), c.opens ? 1 : 0) << c.sheet << " " << c.completion;
    if (!c.opens) {
      EXPECT_EQ(Text(global[v::dialogue_sheet]), "before");
      EXPECT_EQ(caller[v::dial_sys].Real(), -4);
      continue;
    }
    CInstance* radio = FindInstanceById(caller[v::dial_sys].Int());
    ASSERT_NE(radio, nullptr);
    EXPECT_EQ(radio->depth, -50000);
    EXPECT_EQ(Instance{radio}[v::autoplay].Real(), 0) << "the caller's autoplay replaces the Create's";
    EXPECT_EQ(global[v::dialogue_type].Real(), 1);
    EXPECT_EQ(global[v::dial_current_pointer].Real(), 0);
    DestroyInstance(radio, &room.activeInstances);
  }
}

// Rooms can be entered before a save slot is loaded or a mission is picked
// (the room tour, a developer jump): the call then counts the mission as
// never played instead of stopping the game on the missing record.
TEST_F(GameDialogueTest, ARadioCallBeforeAnySaveIsLoadedOpens) {
  WriteSheet("Dialogue/Ingame/duel_in_mission_start.csv", Sheet({"Pilot,Idle,1,Left,go,,,,,"}));
  const struct {
    const char* what;
    void (*prepare)();
  } cases[] = {
      {"no save record", [] { global[v::s_mission_complete] = 0; }},
      {"no mission picked", [] { global[v::current_mission_played] = Value(); }},
      {"no mode picked", [] { global[v::current_mode_played] = Value(); }},
      {"mission past the record", [] { global[v::current_mission_played] = 70; }},
  };
  for (const auto& c : cases) {
    global[v::current_mission_played] = 3;
    global[v::current_mode_played] = 0;
    global[v::s_mission_complete][3][0] = 2;
    c.prepare();
    Instance caller(runner);
    sc_run_ingame_dialogue("Dialogue/Ingame/duel_in_mission_start.csv", 0, -1);
    CInstance* radio = FindInstanceById(caller[v::dial_sys].Int());
    ASSERT_NE(radio, nullptr) << c.what;
    DestroyInstance(radio, &room.activeInstances);
  }
}

TEST_F(GameDialogueTest, TheRadioHoldToSkipOpensAfterSixtyStepsAndOnlyBeforeTheJetStarts) {
  WriteSheet("Dialogue/Ingame/rocket_hint.csv", Sheet({"Pilot,Idle,1,Left,fire,,,,,"}));
  for (const bool started : {false, true}) {
    sc_run_ingame_dialogue("Dialogue/Ingame/rocket_hint.csv", 0, -1);
    CInstance* radio = FindInstanceById(Instance{runner}[v::dial_sys].Int());
    ASSERT_NE(radio, nullptr);
    Instance self(radio);
    // A stand-in jet: only whether it has started matters here.
    CInstance* jet = CreateInstance(0, 0, 900000 + int(started), 82);  // ob_player
    room.activeInstances.InsertByDepth(jet);
    Instance{jet}[v::started] = started;
    padHeld = true;
    for (int step = 1; step <= 60; ++step) Step(radio);
    EXPECT_DOUBLE_EQ(self[v::skip_t].Real(), -0.1) << "nothing counts in the first 60 steps";
    for (int step = 61; step <= 170; ++step) Step(radio);
    if (started) {
      EXPECT_DOUBLE_EQ(self[v::skip_t].Real(), -0.1) << "a started jet locks the skip";
      EXPECT_EQ(self[v::dialogue_ended].Real(), 0);
    } else {
      EXPECT_NEAR(self[v::skip_t].Real(), 1, 1e-9) << "full after 110 held steps";
      EXPECT_EQ(self[v::dialogue_ended].Real(), 0);
      Step(radio);
      EXPECT_EQ(self[v::dialogue_ended].Real(), 1) << "the skip fires in the step after";
      EXPECT_EQ(self[v::blink_t].Real(), 0);
    }
    padHeld = false;
    DestroyInstance(jet, &room.activeInstances);
    DestroyInstance(radio, &room.activeInstances);
  }
}

TEST_F(GameDialogueTest, TheRadioEndMarksItsStoryEntryAndWritesEveryMarkOfBothModes) {
  WriteSheet("Dialogue/Ingame/rocket_hint.csv", Sheet({"Pilot,Idle,1,Left,fire,,,,,"}));
  sc_run_ingame_dialogue("Dialogue/Ingame/rocket_hint.csv", 1, -1);
  CInstance* radio = FindInstanceById(Instance{runner}[v::dial_sys].Int());
  ASSERT_NE(radio, nullptr);
  global[v::dialogue_ingame_queue] = -1;
  PerformInstanceEvent(radio, radio, ev_other, ev_user0 + 3);
  EXPECT_FALSE(std::filesystem::exists(root / "save" / "slot.ini")) << "no queue, no save";

  global[v::dialogue_ingame_queue] = 4;
  global[v::current_mode_played] = 1;
  PerformInstanceEvent(radio, radio, ev_other, ev_user0 + 3);
  EXPECT_EQ(global[v::story_dialogue][4][1].Real(), 1);
  EXPECT_EQ(global[v::dialogue_ingame_queue].Real(), -1);
  const std::string saved = SavedStory();
  EXPECT_NE(saved.find("[Story]"), std::string::npos) << saved;
  int keys = 0;
  for (int n = 0; n < 6; ++n) {
    for (int mode = 0; mode < 2; ++mode) {
      const std::string key = "cs_seen_" + std::to_string(n) + "_" + std::to_string(mode);
      keys += saved.find(key) != std::string::npos ? 1 : 0;
    }
  }
  EXPECT_EQ(keys, 12) << saved;
  EXPECT_EQ(saved.find("cs_seen_6_"), std::string::npos) << "only rows below dialogue_amount";
}

TEST_F(GameDialogueTest, TheConversationNumberPicksSheetBackdropAndRooms) {
  const struct {
    int number;
    const char* sheet;
    const char* backdrop;  // nullptr: the number -1
    int nextRoom;
    int room;  // -1: none asked
  } cases[] = {
      {4, "Dialogue/hangar_intro.csv", "_3d_hangar.dat", 2, 10},
      {29, "Dialogue/black_knight_post_mission_if_hacked.csv", "_3d_control_room.dat", 1, 7},
      {10, "Dialogue/hoverdrive_overworld.csv", nullptr, -1, -1},
      {17, "Dialogue/equal_force_post_mission.csv", "aegis_room.dat", 1, 10},
  };
  for (const auto& c : cases) {
    roomsAsked.clear();
    global[v::dialogue_queue] = c.number;
    global[v::dialogue_type] = 1;
    sc_dial_initialize();
    EXPECT_EQ(Text(global[v::dialogue_sheet]), c.sheet);
    if (c.backdrop != nullptr) {
      EXPECT_EQ(Text(global[v::dialogue_background]), c.backdrop);
    } else {
      EXPECT_EQ(global[v::dialogue_background].Real(), -1);
    }
    EXPECT_EQ(global[v::dialogue_next_room].Real(), c.nextRoom) << c.number;
    EXPECT_EQ(global[v::dialogue_type].Real(), 0);
    EXPECT_EQ(roomsAsked, c.room == -1 ? std::vector<int>{} : std::vector<int>{c.room}) << c.number;
  }
  // Numbers without a conversation touch nothing.
  for (const int number : {11, 13, 32, -1}) {
    roomsAsked.clear();
    global[v::dialogue_queue] = number;
    global[v::dialogue_sheet] = "kept";
    sc_dial_initialize();
    EXPECT_EQ(Text(global[v::dialogue_sheet]), "kept") << number;
    EXPECT_TRUE(roomsAsked.empty()) << number;
  }
  // The drive conversation follows the carrier; the demo ends after the sub.
  global[v::s_carrier_airborne][0] = 0;
  global[v::dialogue_queue] = 2;
  sc_dial_initialize();
  EXPECT_EQ(Text(global[v::dialogue_sheet]), "Dialogue/thr_kn_drive_nodrive.csv");
  global[v::dialogue_queue] = 3;
  sc_dial_initialize();
  global[v::dialogue_queue] = 2;
  sc_dial_initialize();
  EXPECT_EQ(Text(global[v::dialogue_sheet]), "Dialogue/thr_kn_drive.csv");
  global[v::sys_demolock] = 1;
  global[v::dialogue_queue] = 8;
  sc_dial_initialize();
  EXPECT_EQ(global[v::dialogue_next_room].Real(), 14);
  global[v::sys_demolock] = 0;
}

TEST_F(GameDialogueTest, AConversationEndsSixtyFiveFramesAfterItsLastLineWritesItsMarksAndMovesOn) {
  WriteSheet("Dialogue/test.csv", Sheet({"Pilot,Idle,1,Left,a,,,,,"}));
  for (const int nextRoom : {2, -1}) {
    roomsAsked.clear();
    global[v::dialogue_sheet] = "Dialogue/test.csv";
    global[v::dialogue_background] = -1;  // no 3D scene in this test
    global[v::dialogue_queue] = 4;
    global[v::dialogue_next_room] = nextRoom;
    global[v::current_mode_played] = 1;
    global[v::current_mission_played] = 3;
    CInstance* conversation = Make(ob_vn_dialogue);
    Instance self(conversation);
    const int id = conversation->id;
    self[v::dialogue_ended] = 1;
    for (int frame = 1; frame <= 64; ++frame) Step(conversation);
    EXPECT_EQ(global[v::dialogue_queue].Real(), 4) << "still closing after 64 frames";
    Step(conversation);
    EXPECT_EQ(global[v::dialogue_queue].Real(), -1);
    EXPECT_EQ(global[v::story_dialogue][4][1].Real(), 1);
    EXPECT_NE(SavedStory().find("cs_seen_5_1"), std::string::npos);
    if (nextRoom == -1) {
      EXPECT_FALSE(instance_exists(id)) << "stays in its room and goes";
      EXPECT_TRUE(roomsAsked.empty());
    } else {
      EXPECT_EQ(roomsAsked, std::vector<int>{2});
      DestroyInstance(conversation, &room.activeInstances);
    }
  }
}

TEST_F(GameDialogueTest, TheConversationHoldToSkipFillsInAHundredAndTenFramesNeverBeforeFrameSixty) {
  WriteSheet("Dialogue/test.csv", Sheet({"Pilot,Idle,1,Left,a,,,,,", "Pilot,Idle,1,Left,b,,,,,"}));
  global[v::dialogue_sheet] = "Dialogue/test.csv";
  global[v::dialogue_background] = -1;
  global[v::dialogue_queue] = 4;
  global[v::dialogue_next_room] = 2;
  CInstance* conversation = Make(ob_vn_dialogue);
  Instance self(conversation);
  padHeld = true;
  for (int frame = 1; frame <= 60; ++frame) Step(conversation);
  EXPECT_DOUBLE_EQ(self[v::skip_t].Real(), -0.1);
  for (int frame = 61; frame <= 170; ++frame) Step(conversation);
  EXPECT_NEAR(self[v::skip_t].Real(), 1, 1e-9);
  EXPECT_EQ(self[v::dialogue_ended].Real(), 0);
  Step(conversation);
  EXPECT_EQ(self[v::dialogue_ended].Real(), 1);
  padHeld = false;
}

bool GpuFlag(const char* getter) {
  return bool(dialogue::CallNamedBuiltin(DirectBuiltinIndex(getter)));
}

TEST_F(GameDialogueTest, TheFinalBossConversationLoadsNoModelAndTheRoomEndRestoresTheRenderStateAndCamera) {
  WriteSheet("Dialogue/true_final_boss_post_mission.csv", Sheet({"Pilot,Idle,1,Left,a,,,,,"}));
  global[v::dialogue_sheet] = "Dialogue/true_final_boss_post_mission.csv";
  global[v::dialogue_background] = -3;
  global[v::dialogue_queue] = 31;
  global[v::dialogue_next_room] = 1;
  CInstance* conversation = Make(ob_vn_dialogue);
  Instance self(conversation);
  RecordingConsole console;
  tagIConsole* savedConsole = OutputConsole;
  OutputConsole = &console;
  PerformInstanceEvent(conversation, conversation, ev_other, ev_room_start);
  for (int frame = 0; frame < 3; ++frame) PerformInstanceEvent(conversation, conversation, ev_draw, 0);
  OutputConsole = savedConsole;
  EXPECT_FALSE(console.Contains("File not Found")) << console.text;
  EXPECT_EQ(self[v::dial_bg].Real(), -1);
  EXPECT_EQ(self[v::skysphere].Real(), -1) << "the final conversation has no sky";
  EXPECT_EQ(self[v::look_from_x].Real(), 1760);
  EXPECT_EQ(self[v::amplitude_x].Real(), 8);
  const int camera = self[v::camera].Int();
  ASSERT_NE(CameraManager_Find(camera), nullptr);
  EXPECT_TRUE(GpuFlag("gpu_get_ztestenable"));
  PerformInstanceEvent(conversation, conversation, ev_other, ev_room_end);
  EXPECT_FALSE(GpuFlag("gpu_get_ztestenable"));
  EXPECT_FALSE(GpuFlag("gpu_get_zwriteenable"));
  EXPECT_FALSE(GpuFlag("gpu_get_alphatestenable"));
  EXPECT_EQ(CameraManager_Find(camera), nullptr) << "each visit's camera is released";
}

TEST_F(GameDialogueTest, TheTypewriterLaysOutBreaksQuotesAndColourSpansFromTheUnwrappedPositions) {
  Instance self(runner);
  self[v::box_start][0] = 0.1;
  self[v::box_start][1] = 0.5;
  self[v::res_x] = 1000;
  self[v::res_y] = 200;
  self[v::textshake] = 3;
  self[v::text_draw_color_default] = c_white;
  // "ab ^c^ de" wrapped before its second space; a colour span over "de"
  // (positions 8 to 9 of the unwrapped text).
  self[v::text_draw] = "ab ^c^\n# de";
  self[v::tag_count] = 1;
  self[v::taglist][0][1] = 8;
  self[v::taglist][0][2] = 9;
  self[v::taglist][0][3] = 1;
  self[v::taglist][0][4] = 255;
  drawn.clear();
  sc_dial_draw_text();
  std::vector<std::string> letters;
  for (const DrawnLetter& letter : drawn) letters.push_back(letter.text);
  // The line feed before the "#" is passed to the drawing as it stands; the
  // "#" and the space after it are skipped.
  EXPECT_EQ(letters, (std::vector<std::string>{"a", "b", " ", "''", "c", "''", "\n", "d", "e"}));
  ASSERT_EQ(drawn.size(), 9u);
  EXPECT_DOUBLE_EQ(drawn[0].x, 100) << "the first letter at the box's left edge";
  EXPECT_DOUBLE_EQ(drawn[4].x, 100 + 30 + 20) << "a quote advances two apostrophes";
  EXPECT_DOUBLE_EQ(drawn[7].x, 100) << "the new row starts at the left edge";
  EXPECT_DOUBLE_EQ(drawn[7].y, 100 + 12) << "one row lower: floor(10 * 1.25)";
  EXPECT_DOUBLE_EQ(drawn[8].x, 110);
  EXPECT_EQ(drawn[6].colour, c_white);
  EXPECT_EQ(drawn[7].colour, 255) << "the span counts the break's two characters";
  EXPECT_EQ(drawn[8].colour, 255);
}
}  // namespace

// Mission rooms and their backdrops on the compiled game's own objects: the
// room set-up, the sky that follows the jet, the tiling of the parallax
// layers, the horizon and the start-of-mission slide.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

#include "game/CodeTable.h"
#include "game/GameLink.h"
#include "game/lang/Game.h"
#include "game/scripts/DuskClimb.h"
#include "game/scripts/LayeredBackdrop.h"
#include "gamedata/tool/ObjectChunkWriter.h"
#include "runtime/Graphics/ScreenDraw.h"
#include "runtime/Graphics_API/Camera.h"
#include "runtime/Graphics_API/Shader.h"
#include "runtime/Object/EventDispatch.h"
#include "runtime/Room/Room.h"
#include "tests/unit/EventTestSupport.h"
#include "tests/unit/GameCodeTestSupport.h"
#include "tests/unit/GameRulesTestSupport.h"
#include "tests/unit/RuntimeDeviceSupport.h"
#include "tests/unit/SpriteTestSupport.h"

using namespace game;
using game_rules_test::Text;

namespace {

// Every sprite the backdrops draw: one clear pixel each (a drawing test
// reads positions, not pictures), the layer rows 512 wide.
std::vector<datawriter::SpriteDescription> GameSprites() {
  std::vector<datawriter::SpriteDescription> sprites(1343);
  for (size_t n = 0; n < sprites.size(); ++n) {
    sprites[n].name = "spr_" + std::to_string(n);
    sprites[n].frames = {FilledImage(n >= 550 && n <= 640 ? 512 : 1, 1, 0, 0, 0, -1, -1)};
  }
  return sprites;
}

class GameEnvironmentsTest : public eventtest::ObjectFixture {
 protected:
  static void SetUpTestSuite() {
    NewDataFormat = true;
    PrepareGameCodeForTests();
  }

  void SetUp() override {
    ObjectFixture::SetUp();
    if (!device_.Open()) GTEST_SKIP() << "no OpenGL context for the graphics device";
    LoadWrittenSprites(image_, GameSprites());
    SetCompiledScriptTable(GameScriptTable, kGameCodeCount);
    ASSERT_TRUE(LoadObjects(datawriter::DescribeCompiledObjects()));
    room.width = 4000;
    room.height = 2000;
    SetCurrentRoom(&room);
    CurrentRoomIndex = 40;
    runner = Make(ob_enemy4_olld, 100, 200);  // an object with no code runs the test's code
    frame.emplace("tsl_test", runner, runner);
    draw_sprite_pos_init();  // the start-up makes the ground quad's vertex format
    for (int view = 0; view < 2; ++view) {
      cameras[view] = camera_create();
      view_set_camera(view, cameras[view]);
      camera_set_view_size(cameras[view], 960, 540);
    }
    global[v::last_room] = -1;
    global[v::white_black_screen] = -1;  // no white-black flash
    global[v::xview] = 0;
    global[v::wview] = 960;
    global[v::yview] = 0;
    global[v::hview] = 540;
    DrawState.viewCurrent = 0;
  }

  void TearDown() override {
    frame.reset();
    while (room.activeInstances.first != nullptr) DestroyInstance(room.activeInstances.first, &room.activeInstances);
    for (const Value& camera : cameras) CameraManager_Remove(camera.Int());
    SetCurrentRoom(nullptr);
    Sprite_ClearAll();
    TexturePage_ForgetChunks();
    device_.Close();
    ObjectFixture::TearDown();
  }

  CInstance* Make(Object object, double x, double y) {
    const Value made = game::instance_create(x, y, object);
    return FindInstanceById(made.Int());
  }
  // An instance with none of its events run: a neighbour whose variables
  // the test sets itself.
  CInstance* Place(Object object, double x = 0, double y = 0) {
    CInstance* placed = CreateInstance(float(x), float(y), nextPlacedId_++, object.Number());
    room.activeInstances.InsertByDepth(placed);
    return placed;
  }
  // A jet that has finished its start sequence, at (x, y).
  Instance StartedJet(double x, double y) {
    Instance jet(Make(ob_player, 0, 0));
    jet[v::x] = x;
    jet[v::y] = y;
    jet[v::started] = 1;
    return jet;
  }
  void PlaceView(int view, double x, double y, double width = 960) {
    camera_set_view_pos(cameras[view], x, y);
    camera_set_view_size(cameras[view], width, 540);
  }
  int Count(Object object) { return game::instance_number(object).Int(); }
  Instance Self() { return Instance(runner); }

  RuntimeDevice device_;
  std::vector<uint8_t> image_;
  CRoom room;
  CInstance* runner = nullptr;
  std::optional<Frame> frame;
  Value cameras[2];
  int32_t nextPlacedId_ = 800000;
};

TEST_F(GameEnvironmentsTest, RoomSetUpMakesTheEffectObjectsAndOneBoxPerViewEdge) {
  Instance self = Self();
  roomcontrol_initialize();
  for (Object effect : {ob_viewcrop_vs_system, ob_viewcrop_vs, ob_speedlines, ob_wb_shader_back}) {
    EXPECT_EQ(Count(effect), 1) << effect.Number();
  }
  EXPECT_EQ(global[v::cur_room_control].Int(), self.Number());
  ASSERT_EQ(Count(ob_collisionbox_arrow_offscreen), 4);
  std::vector<int> edges;
  for (CInstance* box = room.activeInstances.first; box != nullptr; box = box->roomNext) {
    if (box->objectIndex != ob_collisionbox_arrow_offscreen.Number()) continue;
    Instance b(box);
    edges.push_back(b[v::index].Int());
    EXPECT_EQ(b[v::x].Real(), 100);
    EXPECT_EQ(b[v::y].Real(), 200);
  }
  EXPECT_EQ(edges, (std::vector<int>{0, 1, 2, 3})) << "boxes carry their edge in the order they were made";
}

TEST_F(GameEnvironmentsTest, TheSkyMixesTheTwoColoursByTheJetsHeight) {
  Instance self = Self();
  const Value low = make_colour_rgb(10, 100, 200), high = make_colour_rgb(20, 50, 0);
  self[v::back_color_lo] = low;
  self[v::back_color_hi] = high;
  CInstance* jet = Make(ob_player, 0, 0);
  Instance jetSelf(jet);
  jetSelf[v::y] = 1000;  // half-way down a 2000-high room (its creation moved it to its launch point)
  roomcontrol_step();
  EXPECT_EQ(self[v::back_color].Real(), make_colour_rgb(15, 75, 100).Real()) << "each channel the mean";
  jetSelf[v::y] = 0;
  roomcontrol_step();
  EXPECT_EQ(self[v::back_color].Real(), high.Real());
  jetSelf[v::y] = 2000;
  roomcontrol_step();
  EXPECT_EQ(self[v::back_color].Real(), low.Real());

  // A jet that is gone leaves the sky as it was rather than stopping the game.
  DestroyInstance(jet, &room.activeInstances);
  roomcontrol_step();
  EXPECT_EQ(self[v::back_color].Real(), low.Real());
}

TEST_F(GameEnvironmentsTest, ALayerTilesFromTheStartTileWithTheScriptsDivisionAndRemainder) {
  Instance self = Self();
  struct Case {
    const char* name;
    double focusX, viewWidth, tileWidth, scroll;
    int startTile;
    double firstX;  // of tile i = -1
  } cases[] = {
      {"view left edge at -100 cuts toward zero", 380, 960, 512, 0, 0, -512},
      {"a negative scroll gives a negative phase", 2000, 960, 512, -700, 2, 512 - 188},
      {"left of the room", -10, 960, 512, 100, -1, -1024 + 100},
      {"right of the room keeps the last screen", 4100, 960, 512, 0, (4000 - 960) / 512, (5 - 1) * 512},
  };
  for (const Case& c : cases) {
    PlaceView(0, 0, 0, c.viewWidth);
    self[v::focus_view] = 0;
    self[v::focus_x] = c.focusX;
    self[v::bg] = 1;
    self[v::back][1] = 7;
    self[v::back_width][1] = c.tileWidth;
    std::vector<double> xs;
    backdrop::TileLayer(self, c.scroll, 0, -1,
                        [&](const Value&, const Value& x, const Value&) { xs.push_back(x.Real()); });
    EXPECT_EQ(self[v::starti].Int(), c.startTile) << c.name;
    ASSERT_EQ(xs.size(), 5u) << c.name << ": five tiles whatever the view";
    EXPECT_DOUBLE_EQ(xs[0], c.firstX) << c.name;
    EXPECT_DOUBLE_EQ(xs[4] - xs[0], 4 * c.tileWidth) << c.name;
  }

  // A layer of width 0 has nothing to tile and stops nothing.
  self[v::back_width][1] = 0;
  int drawn = 0;
  backdrop::TileLayer(self, 10, 0, -1, [&](const Value&, const Value&, const Value&) { ++drawn; });
  EXPECT_EQ(drawn, 0);
}

TEST_F(GameEnvironmentsTest, TheStartSlideDecaysPerDrawAndPointsLeftInTheSecondView) {
  Make(ob_ground, 0, 1500);
  Instance self = Self();
  PlaceView(0, 1000, 500);
  PlaceView(1, 1000, 500);
  roomcontrol_valley_m7(1);
  EXPECT_EQ(self[v::static_shift].Real(), 90);
  EXPECT_EQ(Text(global[v::location]), std::string("favela"));

  roomcontrol_valley_m7(0);
  EXPECT_DOUBLE_EQ(self[v::focus_x].Real(), 1480 + 90) << "the first draw still carries the set-up's shift";
  EXPECT_NEAR(self[v::static_shift].Real(), 89.1, 1e-9);
  EXPECT_NEAR(self[v::static_shift_final].Real(), 89.1, 1e-9);

  DrawState.viewCurrent = 1;
  roomcontrol_valley_m7(0);
  EXPECT_NEAR(self[v::static_shift].Real(), -89.1 * 0.99, 1e-9) << "a newly entered room slides apart";
  EXPECT_EQ(self[v::focus_view].Int(), 1);

  global[v::last_room] = CurrentRoomIndex;  // a restart of the same room
  roomcontrol_valley_m7(0);
  EXPECT_GT(self[v::static_shift].Real(), 0);
}

TEST_F(GameEnvironmentsTest, TheHorizonSlidesAndSinksWithTheViewAndClampsBeyondTheRanges) {
  Make(ob_ground, 0, 1500);
  Instance self = Self();
  roomcontrol_truefinalboss(1);
  self[v::static_shift] = 0;
  self[v::static_shift_final] = 0;
  struct Case {
    double viewX, viewY;
    double hX1, hY;
  } cases[] = {
      // view centre (x + 480, y + 270); width = 960 × 1.25 = 1200
      {-2000, -1000, -2000 + 480 - 680, -1000 + 270 + 200},                    // both t clamp to 0
      {5000, 3000, 5000 + 480 - 680 - 600, 3000 + 270 + 30},                   // both t clamp to 1
      {1520, 730, 1520 + 480 - 680 - 0.5 * 1200 * 2400.0 / 4800, 1000 + 115},  // both t 0.5
  };
  for (const auto& c : cases) {
    PlaceView(0, c.viewX, c.viewY);
    roomcontrol_truefinalboss(0);
    EXPECT_NEAR(self[v::hX1].Real(), c.hX1, 1e-6) << c.viewX;
    EXPECT_NEAR(self[v::hY].Real(), c.hY, 1e-6) << c.viewY;
    EXPECT_EQ(self[v::gY].Real(), 1500) << "the ground edge stands on the ground object";
    EXPECT_NEAR(self[v::hX2].Real() - self[v::hX1].Real(), 1800, 1e-6);
  }
}

TEST_F(GameEnvironmentsTest, TheAegisLeavesItsBeamStageOnTheSixtyFirstActivatedDraw) {
  Make(ob_ground, 0, 1500);
  global[v::dfx_stage] = -1;  // no jet in the room: the flashes shake nothing
  Instance self = Self();
  roomcontrol_capitolcity(1);
  EXPECT_EQ(self[v::aegis_stage].Real(), -1);
  for (int n = 0; n < 5; ++n) roomcontrol_capitolcity(0);
  EXPECT_EQ(self[v::aegis_timer].Real(), 0) << "the tower waits to be activated";
  EXPECT_EQ(Count(ob_flash), 0);

  self[v::aegis_activated] = 1;
  for (int n = 0; n < 60; ++n) roomcontrol_capitolcity(0);
  EXPECT_EQ(self[v::aegis_stage].Real(), -1);
  EXPECT_EQ(Count(ob_flash), 1) << "one flash on the first activated call";
  roomcontrol_capitolcity(0);
  EXPECT_EQ(self[v::aegis_stage].Real(), 0) << "the 61st call";
  EXPECT_NEAR(self[v::aegis_unactive_lights].Real(), 0.1, 1e-9) << "stage 0 acts in the same call";

  // The lights speed up four times, then the boom; a new set-up starts over.
  for (int n = 0; n < 2000 && self[v::aegis_stage] < 2; ++n) roomcontrol_capitolcity(0);
  EXPECT_EQ(self[v::aegis_stage].Real(), 2);
  EXPECT_EQ(Count(ob_flash), 2);
  roomcontrol_capitolcity(1);
  EXPECT_EQ(self[v::aegis_stage].Real(), -1);
  EXPECT_EQ(self[v::aegis_sonicboom].Real(), 0);
}

TEST_F(GameEnvironmentsTest, TheWaterfallShowsFrameOneOnTheFifthDrawAndTwoOnTheEleventh) {
  Make(ob_ground, 0, 1500);
  Instance self = Self();
  roomcontrol_dam(1);
  const auto shown = [&] { return int(std::trunc(self[v::waterfall_frame].Real())); };
  std::vector<int> frames;
  for (int run = 1; run <= 11; ++run) {
    roomcontrol_dam(0);
    frames.push_back(shown());
  }
  EXPECT_EQ(frames, (std::vector<int>{0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 2})) << "the tenth sum lies just below 2";
  EXPECT_EQ(self[v::gY].Real(), 1500 - 386);
  roomcontrol_dam(1);
  EXPECT_EQ(self[v::waterfall_frame].Real(), 0) << "a new set-up restarts the waterfall";
}

TEST_F(GameEnvironmentsTest, TheOlderFavelaTilesAtItsOwnWidthsAndHoldsItsFrontRowOnTheGround) {
  Make(ob_ground, 0, 1500);
  Instance self = Self();
  roomcontrol_favela(1);
  EXPECT_EQ(Text(global[v::location]), std::string("favela"));
  EXPECT_EQ(self[v::bg_ground_y].Real(), 1501) << "one pixel below the ground object";
  const double widths[] = {962, 1071, 916, 600, 970, 970};
  for (int k = 1; k <= 6; ++k) EXPECT_EQ(self[v::back_width][k].Real(), widths[k - 1]) << "not the sprite's 512";

  // View 0's bottom edge 300 below the ground line: the front row stays on
  // it, the rows behind follow the view down.
  PlaceView(0, 1000, 1800 - 540);
  roomcontrol_favela(0);
  EXPECT_EQ(self[v::focus_view].Int(), 0);
  EXPECT_EQ(self[v::back_y][1].Real(), 1501);
  EXPECT_NEAR(self[v::back_y][2].Real(), 1501 - 20 + 299 * 0.35 * 0.85, 1e-9);
  EXPECT_NEAR(self[v::back_x][4].Real(), 1480 * 0.5, 1e-9);
  EXPECT_EQ(self[v::bg].Int(), 0) << "one pass from the farthest row down to the front one";
  EXPECT_EQ(self[v::starti].Int(), (1480 - 480) / 962);
}

TEST_F(GameEnvironmentsTest, TheFlatBackdropsFollowViewOneBeforeTheStartWhileItShows) {
  Make(ob_ground, 0, 1500);
  Instance self = Self();
  PlaceView(0, 1000, 500);
  PlaceView(1, 3000, 800, 640);
  roomcontrol_favela_m7_old(1);
  EXPECT_EQ(Text(global[v::location]), std::string("favela"));
  EXPECT_EQ(self[v::groundOffset].Real(), 1500 + 80);

  struct Case {
    bool jet, started, viewOneShows;
    int focus;
  } cases[] = {
      {false, false, true, 1},  // no jet counts as not started
      {true, false, true, 1},
      {true, false, false, 0},
      {true, true, true, 0},
  };
  for (const Case& c : cases) {
    CInstance* jet = c.jet ? Place(ob_player) : nullptr;
    if (jet != nullptr) Instance{jet}[v::started] = c.started;
    view_set_visible(1, c.viewOneShows);
    roomcontrol_favela_m7_old(0);
    EXPECT_EQ(self[v::focus_view].Int(), c.focus) << c.jet << c.started << c.viewOneShows;
    if (jet != nullptr) DestroyInstance(jet, &room.activeInstances);
  }

  // Following view 1, the horizon keeps to view 0's centre and takes only
  // view 1's half width: t = (1480 + 400) / 4800 across the room.
  view_set_visible(1, true);
  roomcontrol_favela_m7_old(0);
  const double t = 1880.0 / 4800;
  EXPECT_NEAR(self[v::hX1].Real(), 1000 + 320 - 680 + t * 1200 * -0.5, 1e-6);
  EXPECT_DOUBLE_EQ(self[v::focus_x].Real(), 3320) << "no start slide";
  EXPECT_EQ(self[v::bg].Int(), 0);
}

TEST_F(GameEnvironmentsTest, TheSeaFollowsTheScrollingControllerByEachLayersOwnFactor) {
  Make(ob_ground, 0, 1500);
  Instance self = Self();
  PlaceView(0, 1000, 500);
  roomcontrol_ocean(1);
  EXPECT_EQ(Text(global[v::location]), std::string("ocean"));
  const double viewFactor[] = {0.1, 0.2, 0.35, 0.5, 0.6, 0.7, 0.6, 0.7};
  const double scrollFactor[] = {0.1, 0.5, 0.3, 0.2, 0.6, 0.7, 0.6, 0.7};

  roomcontrol_ocean(0);
  const double focusX = 1480;  // no start slide
  EXPECT_DOUBLE_EQ(self[v::focus_x].Real(), focusX);
  for (int k = 1; k <= 8; ++k) EXPECT_DOUBLE_EQ(self[v::back_x][k].Real(), viewFactor[k - 1] * focusX) << k;

  Instance scroll(Make(ob_sys_scroll, 0, 0));
  roomcontrol_ocean(0);
  for (int k = 1; k <= 8; ++k) EXPECT_DOUBLE_EQ(self[v::back_x][k].Real(), viewFactor[k - 1] * focusX) << "offset 0";
  scroll[v::scroll_offset] = -300;
  roomcontrol_ocean(0);
  for (int k = 1; k <= 8; ++k) {
    EXPECT_NEAR(self[v::back_x][k].Real(), viewFactor[k - 1] * focusX - 600 * scrollFactor[k - 1], 1e-9) << k;
  }
  EXPECT_NEAR(self[v::gY].Real(), self[v::vY].Real() + (1500 - 280) * (1 - self[v::t].Real()), 1e-9)
      << "the sea strip ends on its own line";
}

TEST_F(GameEnvironmentsTest, TheSpaceLiftTurnsWithViewZeroAndRunsOnBeforeTheStart) {
  Make(ob_ground, 0, 1500);
  Instance self = Self();
  roomcontrol_spacelift(1);
  EXPECT_EQ(self[v::back][7].Int(), 1068);
  global[v::xview] = 600 - 480;  // view 0 centred on x 600
  roomcontrol_spacelift(0);
  EXPECT_DOUBLE_EQ(self[v::lift_frame].Real(), 20) << "no jet: the camera alone";

  Instance jet(Make(ob_player, 0, 0));
  jet[v::started] = 0;
  for (int n = 0; n < 100; ++n) roomcontrol_spacelift(0);
  EXPECT_NEAR(self[v::lift_frame].Real(), 35, 1e-9) << "a hundred draws before the start add 15 frames";
  jet[v::started] = 1;
  global[v::xview] = 1200 - 480;
  roomcontrol_spacelift(0);
  EXPECT_NEAR(self[v::lift_frame].Real(), 10 + 20 + 15, 1e-9) << "the extra frames stay";
  roomcontrol_spacelift(1);
  EXPECT_EQ(self[v::lift_frame_add].Real(), 0);
}

TEST_F(GameEnvironmentsTest, TheNightCapitolTurnsItsLightsOffFromTheNextDraw) {
  Make(ob_ground, 0, 1500);
  Instance self = Self();
  PlaceView(0, 1000, 500);
  roomcontrol_capitol_dusk(1);
  EXPECT_EQ(Text(global[v::location]), std::string("nightcity"));
  const double litWidth = self[v::back_width][1].Real();

  roomcontrol_capitol_dusk(0);
  EXPECT_EQ(self[v::bgSpr].Int(), 1337);
  self[v::lightswitch] = 0;
  roomcontrol_capitol_dusk(0);  // drawn lit, ends on the unlit set
  EXPECT_EQ(self[v::bgSpr].Int(), 1342);
  EXPECT_EQ((std::vector<int>{self[v::back][1].Int(), self[v::back][2].Int(), self[v::back][3].Int()}),
            (std::vector<int>{1338, 1340, 1339}));
  EXPECT_EQ(self[v::back_width][1].Real(), litWidth) << "the widths stay those of the lit set";

  // The aegis: near view 0's centre on the horizon, its upper part lifted.
  self[v::aegis_y_shift] = -40;
  roomcontrol_capitol_dusk(0);
  const double xt = 1 - 1480.0 / 4000;
  EXPECT_NEAR(self[v::aegis_x].Real(), 0 + 960 / 2 + 5 + (xt - 0.5) * 512, 1e-9);
  EXPECT_EQ(self[v::aegis_y].Real(), self[v::hY].Real());
}

TEST_F(GameEnvironmentsTest, TheNightCapitolKeepsItsHorizonAndCloudsOnViewZero) {
  Make(ob_ground, 0, 1500);
  Instance self = Self();
  PlaceView(0, 1000, 500);
  PlaceView(1, 2600, 1200);
  roomcontrol_capitol_dusk(1);
  Instance{Place(ob_cloudcontrol_night)}[v::cW] = 2000;  // the callers make one: the bands are drawn
  Instance jet(Make(ob_player, 0, 0));
  jet[v::started] = 0;
  jet[v::cutscene_slowmo] = 0;
  jet[v::force_thrust_max] = 7;

  roomcontrol_capitol_dusk(0);
  const double hY = self[v::hY].Real(), hX1 = self[v::hX1].Real();
  DrawState.viewCurrent = 1;
  roomcontrol_capitol_dusk(0);
  EXPECT_EQ(self[v::focus_view].Int(), 1) << "before the start the drawn view";
  EXPECT_DOUBLE_EQ(self[v::hY].Real(), hY) << "the horizon stays on view 0";
  EXPECT_DOUBLE_EQ(self[v::hX1].Real(), hX1);
  EXPECT_EQ(self[v::intro_offset].Real(), 14) << "the drift runs once per view drawn";
  jet[v::started] = 1;
  roomcontrol_capitol_dusk(0);
  EXPECT_EQ(self[v::focus_view].Int(), 0) << "after the start always view 0";
  EXPECT_EQ(self[v::intro_offset].Real(), 14);

  // The band offsets come back within half a copy's width (1000) of 0;
  // exactly 1000 stays.
  for (double reference : {2400.0, 12345.0, -99000.0}) {
    self[v::intro_offset] = reference - 1480;
    roomcontrol_capitol_dusk(0);
    for (const Slot band : {v::cX1, v::cX2, v::cX3, v::cX4}) {
      EXPECT_LE(std::abs(self[band].Real()), 1000 + 1e-5) << reference;
    }
  }
  self[v::intro_offset] = 6000 - 1480;
  roomcontrol_capitol_dusk(0);
  EXPECT_DOUBLE_EQ(self[v::cX1].Real(), 1000) << "6000 / 6 is exactly half a copy";
}

TEST_F(GameEnvironmentsTest, TheOrbitSlidesInFromFarOutAndDarkensTheRoomEdges) {
  Instance self = Self();
  global[v::yview] = 500;
  global[v::hview] = 540;
  roomcontrol_orbit(1);
  EXPECT_EQ(Text(global[v::location]), std::string("orbit"));
  EXPECT_EQ(self[v::static_shift].Real(), 2700);
  CurrentRoomIndex = backdrop::kRoomTwinJets;
  roomcontrol_orbit(1);
  EXPECT_EQ(self[v::static_shift].Real(), 90) << "a short slide in the twin-jets room";
  CurrentRoomIndex = 40;
  roomcontrol_orbit(1);

  PlaceView(0, 1000, 500);
  roomcontrol_orbit(0);
  EXPECT_DOUBLE_EQ(self[v::focus_x].Real(), 1480 + 2700) << "the first draw carries the whole slide";
  EXPECT_NEAR(self[v::static_shift].Real(), 2700 * 0.995, 1e-9);
  const double xt = 1 - (1480 + 2700) / 4000.0;
  EXPECT_DOUBLE_EQ(self[v::xt].Real(), xt) << "not clamped";

  // The earth never stands left of or above the view's lower right corner.
  struct Case {
    double viewWidth, eX;
  } cases[] = {{960, 1000 + 480 + 545 + 128 * xt}, {1920, 1000 + 1920 + 1}};
  for (const Case& c : cases) {
    self[v::static_shift] = 2700;
    global[v::wview] = c.viewWidth;
    roomcontrol_orbit(0);
    EXPECT_NEAR(self[v::eX].Real(), c.eX, 1e-9) << c.viewWidth;
    EXPECT_GE(self[v::eY].Real(), 500 + 540 + 1);
  }

  EXPECT_EQ(self[v::draw_edges].Int(), 1);
  Instance screen(Place(ob_screencontrol));
  screen[v::use_bnw_shader] = 1;
  roomcontrol_orbit(0);
  EXPECT_EQ(self[v::draw_edges].Int(), 0) << "the black-and-white pass has edges of its own";
}

class DuskClimbTest : public GameEnvironmentsTest {
 protected:
  void SetUp() override {
    GameEnvironmentsTest::SetUp();
    if (IsSkipped()) return;
    Make(ob_ground, 0, 1900);
    CurrentRoomIndex = dusk::kClimbRoom;
    global[v::sys_sfx_volume] = 1;
    global[v::dfx_stage] = -1;
    global[v::won] = 0;
    global[v::ps_boss_fire] = part_system_create();
    global[v::pt_boss_fire] = part_type_create();
    jet = StartedJet(2000, 1200);
    Instance self = Self();
    roomcontrol_dusk(1);
  }

  // One draw of the backdrop with the climb offset put at `offset` first.
  void DrawAt(double offset) {
    Self()[v::dusk_y_off] = offset;
    roomcontrol_dusk(0);
  }

  Instance jet{nullptr};
};

TEST_F(DuskClimbTest, TheClimbSpeedsUpTheJetAndWaitsForTheRadio) {
  Instance self = Self();
  EXPECT_EQ(Text(global[v::location]), std::string("dusk"));
  roomcontrol_dusk(0);
  EXPECT_DOUBLE_EQ(self[v::player_target_spd].Real(), 6.01);
  EXPECT_EQ(self[v::player_thrust].Int(), 1) << "below 540 the thrust is kept on";
  EXPECT_EQ(jet[v::gravity].Real(), 0);
  EXPECT_EQ(jet[v::snd_thrust_soundlock].Real(), 0) << "the thrust acts from the next draw";
  roomcontrol_dusk(0);
  EXPECT_EQ(jet[v::snd_thrust_soundlock].Real(), 1);
  EXPECT_EQ(jet[v::spawnSmoke].Real(), 1);

  // An open radio call holds the climb; the thrust goes on acting.
  CInstance* radio = Place(ob_inmission_dialogue);
  const double target = self[v::player_target_spd].Real(), offset = self[v::dusk_y_off].Real();
  jet[v::force_thrust] = 0;
  roomcontrol_dusk(0);
  EXPECT_EQ(self[v::player_target_spd].Real(), target);
  EXPECT_EQ(self[v::dusk_y_off].Real(), offset);
  EXPECT_GT(jet[v::force_thrust].Real(), 0);
  DestroyInstance(radio, &room.activeInstances);

  // The afterburner comes on with the first target above 8: the 201st climb.
  int climbs = 2;
  while (!self[v::player_boost]) {
    roomcontrol_dusk(0);
    ++climbs;
    ASSERT_LT(climbs, 400);
  }
  EXPECT_EQ(climbs, 201);
  EXPECT_EQ(jet[v::aftrbrn_mode].Real(), 0) << "it acts from the next draw";
  roomcontrol_dusk(0);
  EXPECT_EQ(jet[v::aftrbrn_mode].Real(), 1);
  EXPECT_EQ(jet[v::spawnSmoke].Real(), 2);

  // Outside the climb room, or before the start, nothing climbs.
  for (const bool inClimbRoom : {false, true}) {
    CurrentRoomIndex = inClimbRoom ? dusk::kClimbRoom : 65;
    jet[v::started] = inClimbRoom ? 0 : 1;
    const double before = self[v::player_target_spd].Real();
    roomcontrol_dusk(0);
    EXPECT_EQ(self[v::player_target_spd].Real(), before) << inClimbRoom;
  }
}

TEST_F(DuskClimbTest, ThresholdsOfTheClimbDarkenTheSkyBringTheEarthAndEndTheEngines) {
  Instance self = Self();
  DrawAt(600);
  EXPECT_DOUBLE_EQ(self[v::dusk_t].Real(), 0.99);
  EXPECT_EQ(self[v::back_color_lo].Real(), make_colour_rgb(134, 116, 92).Real()) << "each channel cut";
  EXPECT_EQ(self[v::back_color_hi].Real(), self[v::back_color_lo].Real());
  EXPECT_EQ(self[v::draw_earth].Int(), 0);

  DrawAt(700);
  EXPECT_EQ(self[v::draw_earth].Int(), 1);
  EXPECT_DOUBLE_EQ(self[v::draw_earth_y].Real(), 500 * 0.995);
  EXPECT_LT(self[v::speedline_alpha].Real(), 1);

  self[v::player_thrust] = 1;
  self[v::player_boost] = 1;
  DrawAt(730);
  EXPECT_EQ(self[v::player_thrust].Int(), 0);
  EXPECT_EQ(self[v::player_boost].Int(), 0);
  EXPECT_EQ(jet[v::sprite_index].Int(), dusk::kEndingJet);
  EXPECT_EQ(Count(ob_flash), 1);
  DrawAt(740);
  EXPECT_EQ(Count(ob_flash), 1) << "the ending sprite is taken once";
}

TEST_F(DuskClimbTest, WithoutAJetTheCloudBandsKeepTheirHeight) {
  Instance self = Self();
  jet[v::y] = 1000;  // half-way down the 2000-high room
  roomcontrol_dusk(0);
  EXPECT_DOUBLE_EQ(self[v::yFac].Real(), 0.5);
  const double offset = self[v::dusk_y_off].Real();
  DestroyInstance(jet, &room.activeInstances);
  roomcontrol_dusk(0);  // reading the missing jet's y would stop the game
  EXPECT_DOUBLE_EQ(self[v::yFac].Real(), 0.5);
  EXPECT_EQ(self[v::dusk_y_off].Real(), offset) << "no jet, no climb";
}

TEST_F(DuskClimbTest, TheFinalScenePushesTheJetUpUnderFireThenBringsItToAHalt) {
  Instance self = Self();
  // Without the scene object its stage reads 0: the jet is pushed up.
  jet[v::y] = 1200;
  DrawAt(810);
  EXPECT_DOUBLE_EQ(jet[v::y].Real(), 1200 - 12.5);

  Instance scene(Place(ob_aegis_finalscene));
  scene[v::stage] = -1;
  scene[v::prog] = -1;
  self[v::pspd_add] = 1;
  jet[v::y] = 1200;
  DrawAt(810);
  EXPECT_EQ(scene[v::stage].Real(), 0) << "the scene starts at once";
  EXPECT_EQ(jet[v::depth].Real(), 50);
  EXPECT_DOUBLE_EQ(jet[v::y].Real(), 1200 - 12.5);
  for (int call = 2; call <= 8; ++call) DrawAt(810);
  EXPECT_DOUBLE_EQ(self[v::pspd_add].Real(), 3) << "the push grows to 30 pixels per call";

  scene[v::prog] = 1.7;
  const double y = jet[v::y].Real();
  const int flashes = Count(ob_flash);
  DrawAt(810);
  EXPECT_EQ(scene[v::stage].Real(), 1);
  EXPECT_EQ(scene[v::prog].Real(), 0);
  EXPECT_EQ(jet[v::finalscene_done].Real(), 1);
  EXPECT_EQ(Count(ob_flash), flashes + 1);
  EXPECT_EQ(jet[v::y].Real(), y) << "the call that ends the push pushes no more";
  EXPECT_DOUBLE_EQ(self[v::pspd_mult].Real(), 0.9);
  DrawAt(810);
  EXPECT_DOUBLE_EQ(self[v::pspd_mult].Real(), 0.81);
}

class ScrollControllerTest : public GameEnvironmentsTest {
 protected:
  void SetUp() override {
    GameEnvironmentsTest::SetUp();
    if (IsSkipped()) return;
    for (const Slot type : {v::pt_thrusteff, v::pt_effectcrash_trail, v::ptexplos, v::ptexplos2, v::ptexplos3}) {
      global[type] = part_type_create();
    }
    scroll = Instance(Make(ob_sys_scroll, 1000, 0));  // the line lies at x 800
  }
  void Step(int event = 0) { PerformInstanceEvent(scroll, scroll, ev_step, event); }

  Instance scroll{nullptr};
};

TEST_F(ScrollControllerTest, TheWorldSpeedEasesTowardsTheJetAheadOfTheLine) {
  Instance jet = StartedJet(1200, 500);
  jet[v::image_angle] = 0;
  Step();
  EXPECT_DOUBLE_EQ(scroll[v::scroll_speed].Real(), -6) << "400 ahead: a target of -15, a tenth of the gap";
  Step();
  EXPECT_DOUBLE_EQ(scroll[v::scroll_speed].Real(), -6.9);
  EXPECT_DOUBLE_EQ(scroll[v::scroll_offset].Real(), 2 * (-6 - 6.9));

  struct Case {
    double jetX, angle, push, compensate;
  } cases[] = {
      {800, 0, 0, 0},       // on the line: the base speed
      {100, 90, 3, 0.045},  // behind it, heading up
      {100, 180, 6, 0.09},
  };
  for (const Case& c : cases) {
    scroll[v::scroll_speed] = -5;
    jet[v::x] = c.jetX;
    jet[v::image_angle] = c.angle;
    Step();
    EXPECT_DOUBLE_EQ(scroll[v::scroll_speed].Real(), -5) << c.jetX;
    EXPECT_NEAR(scroll[v::scroll_speed_player_angle].Real(), c.push, 1e-9) << c.angle;
    EXPECT_NEAR(jet[v::gravity_scroll_compensate].Real(), c.compensate, 1e-9) << c.angle;
  }

  // A stopped world keeps the heading's push as it was.
  scroll[v::scroll_speed] = 0;
  jet[v::image_angle] = 0;
  scroll[v::scroll_speed_default] = 0;
  Step();
  EXPECT_NEAR(scroll[v::scroll_speed_player_angle].Real(), 6, 1e-9);

  // Without a jet the world eases back to its base speed.
  scroll[v::scroll_speed_default] = -5;
  scroll[v::scroll_speed] = -10;
  DestroyInstance(jet, &room.activeInstances);
  Step();
  EXPECT_DOUBLE_EQ(scroll[v::scroll_speed].Real(), -9.5);
}

TEST_F(ScrollControllerTest, TheEndStepCarriesCombatAlwaysAndTheJetOnceLaunched) {
  Instance jet = StartedJet(1000, 500);
  jet[v::started] = 0;
  jet[v::hspeed] = 0;
  scroll[v::scroll_speed_player_angle] = 1;
  Instance enemy(Place(ob_enemy0, 500)), rocket(Place(ob_player_rocket, 500)), bullet(Place(ob_player_bullet, 500));
  Instance bystander(Place(ob_flag, 500));
  Step(2);
  EXPECT_EQ(jet[v::x].Real(), 1000) << "not before the start";
  EXPECT_EQ(enemy[v::x].Real(), 495) << "an enemy by its parent";
  EXPECT_EQ(rocket[v::x].Real(), 497.5) << "rockets at half speed";
  EXPECT_EQ(bullet[v::x].Real(), 495);
  EXPECT_EQ(bystander[v::x].Real(), 500);

  jet[v::started] = 1;
  Step(2);
  EXPECT_EQ(jet[v::x].Real(), 1000 - 5 - 1);
  EXPECT_NEAR(jet[v::hspeed].Real(), -5 * 0.007 - 0.008, 1e-6);  // kept in single precision
}

// The built game's own sprites and shaders, for a frame read back from the
// device: view 0 (960 × 540) fills the 64 × 64 target.
class BackdropFrameTest : public GameEnvironmentsTest {
 protected:
  static void SetUpTestSuite() {
    GameEnvironmentsTest::SetUpTestSuite();
    std::ifstream file(GAME_DATA_FILE, std::ios::binary);
    data_.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  }
  static void TearDownTestSuite() { std::vector<uint8_t>().swap(data_); }

  void SetUp() override {
    GameEnvironmentsTest::SetUp();
    if (IsSkipped()) return;
    Sprite_ClearAll();
    TexturePage_ForgetChunks();
    LoadSpriteChunks(data_);
    const auto shaders = fixtures::FindChunk(data_, "SHDR");
    ASSERT_TRUE(shaders.has_value());
    ASSERT_TRUE(Shader_LoadAll(data_.data() + shaders->payloadOffset, shaders->payloadLength, data_.data(),
                               data_.size()));
  }
  void TearDown() override {
    Batch_Flush();
    Shader_DeleteAll();
    Shader_DeleteAllPrograms();
    GameEnvironmentsTest::TearDown();
  }

  // The frame as red, green, blue per pixel, rows from the top.
  struct Frame {
    std::vector<uint32_t> pixels;  // 0xAABBGGRR
    std::array<int, 3> At(int x, int y) const {
      const uint32_t p = pixels[size_t(y) * RuntimeDevice::kSize + x];
      return {int(p & 0xFF), int((p >> 8) & 0xFF), int((p >> 16) & 0xFF)};
    }
  };
  Frame Read() {
    Batch_Flush();
    Frame frame{std::vector<uint32_t>(size_t(RuntimeDevice::kSize) * RuntimeDevice::kSize)};
    Texture* target = Texture_GetBackBuffer();
    if (uint8_t* bytes = Texture_ReadPixels(target, 0, 0, RuntimeDevice::kSize, RuntimeDevice::kSize)) {
      std::memcpy(frame.pixels.data(), bytes, frame.pixels.size() * 4);
      MEM_FREE(bytes);
    }
    return frame;
  }

  static std::vector<uint8_t> data_;
};
std::vector<uint8_t> BackdropFrameTest::data_;

TEST_F(BackdropFrameTest, TheOceanShowsSkyAboveTheHorizonItsRowsOnItAndTheSeaBelow) {
  Make(ob_ground, 0, 1500);
  Instance self = Self();
  PlaceView(0, 1000, 1000);
  roomcontrol_ocean_empty(1);
  roomcontrol_step();  // no jet: the sky of the top of the room
  const int sky = self[v::back_color].Int();
  const std::array<int, 3> skyRgb{sky & 0xFF, (sky >> 8) & 0xFF, (sky >> 16) & 0xFF};
  // The room's background, as the runner clears it (the game's colour order).
  Batch_Flush();
  Graphics_Clear(0xFF000000u | uint32_t(sky), 1.0f, 0, 7);
  camera_apply(cameras[0]);
  roomcontrol_ocean_empty(0);
  const Frame frame = Read();

  // Room y to the frame's row: 540 room pixels over 64 rows.
  const auto row = [](double y) { return int((y - 1000) / 540 * RuntimeDevice::kSize); };
  const double horizon = self[v::hY].Real();
  ASSERT_GT(row(horizon), 20);
  ASSERT_LT(row(horizon), 56) << "the horizon lies inside the view";
  for (int x = 0; x < RuntimeDevice::kSize; x += 9) {
    EXPECT_EQ(frame.At(x, 2), skyRgb) << "sky at the top, column " << x;
    const auto rows = frame.At(x, row(horizon - 12));
    EXPECT_NE(rows, skyRgb) << "the far rows stand on the horizon, column " << x;
    const auto sea = frame.At(x, RuntimeDevice::kSize - 3);
    EXPECT_NE(sea, skyRgb) << "the sea below it, column " << x;
    EXPECT_GT(sea[2], sea[0]) << "blue water, column " << x;
  }
}

TEST_F(BackdropFrameTest, TheOrbitDarkensTowardsTheRoomsEdgeAndLeavesTheAlphaAlone) {
  Instance self = Self();
  roomcontrol_orbit(1);
  self[v::static_shift] = 0;  // the slide has settled
  self[v::static_shift_final] = 0;
  PlaceView(0, -100, 800);
  global[v::xview] = -100;
  global[v::yview] = 800;
  Batch_Flush();
  Graphics_Clear(0x80C8C8C8u, 1.0f, 0, 7);  // grey 200, half alpha
  camera_apply(cameras[0]);
  roomcontrol_orbit(0);
  const Frame frame = Read();

  // The darkest of a column's middle rows (a star can only brighten one).
  const auto darkest = [&](double roomX) {
    const int x = int((roomX + 100) / 960 * RuntimeDevice::kSize);
    int least = 255;
    for (int y = 24; y < 40; ++y) least = std::min(least, frame.At(x, y)[1]);
    return least;
  };
  EXPECT_NEAR(darkest(400), 200, 2) << "untouched deeper than 150 pixels into the room";
  EXPECT_NEAR(darkest(0), 200 * 0.4, 12) << "40 % kept at the room's edge";
  EXPECT_LT(darkest(-60), darkest(0)) << "darker outside the room";
  const uint32_t corner = frame.pixels[size_t(30) * RuntimeDevice::kSize + 2];
  EXPECT_EQ(corner >> 24, 0x80u) << "the target's alpha is not written";
}

}  // namespace

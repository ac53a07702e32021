// Mission rooms and their backdrops on the compiled game's own objects: the
// room set-up, the sky that follows the jet, the tiling of the parallax
// layers, the horizon and the start-of-mission slide.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "game/CodeTable.h"
#include "game/GameLink.h"
#include "game/lang/Game.h"
#include "game/scripts/LayeredBackdrop.h"
#include "gamedata/tool/ObjectChunkWriter.h"
#include "runtime/Graphics/ScreenDraw.h"
#include "runtime/Graphics_API/Camera.h"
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
  std::vector<datawriter::SpriteDescription> sprites(1332);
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
    global[v::xview] = 0;
    global[v::wview] = 960;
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

}  // namespace

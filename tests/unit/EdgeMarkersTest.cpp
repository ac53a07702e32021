// The boss arrow, the hack point arrow and the rocket warning marker driven
// headless on view 0 at (0, 0), 960 x 540: which point each one shows, the
// boss arrow's spare view and picture, the rocket marker's blink and torpedo
// rule, and what each does once the thing it marks is gone.
#include <gtest/gtest.h>

#include "game/GameFunctions.h"
#include "tests/unit/DrawFakesSupport.h"
#include "tests/unit/MissionScreenTestSupport.h"

using namespace game;
using drawfakes::Named;

namespace {

class EdgeMarkersTest : public missiontest::MissionFixture {
 protected:
  static void SetUpTestSuite() {
    MissionFixture::SetUpTestSuite();
    drawfakes::Install();
  }
  void SetUp() override {
    MissionFixture::SetUp();
    drawfakes::Reset();
    global[v::gui_720p] = false;
    global[v::xview] = 0;
    global[v::yview] = 0;
    global[v::wview] = 960;
    global[v::hview] = 540;
    global[v::window_width] = 960;
    global[v::window_height] = 540;
    global[v::sys_debug_disablehud] = 0;
    global[v::dfx_stage] = -1;
    global[v::white_black_screen] = -1;
    global[v::objective_progress] = 0;
    // A room gives every view a camera of its own.
    for (int view = 2; view <= 7; ++view) {
      view_set_camera(view, camera_create());
      __view_set(10, view, 0);
    }
    jet = Add(ob_player, "ob_player", 480, 270);
    Of(jet)[v::started] = 1;
    Of(jet)[v::dead] = 0;
    Of(jet)[v::hp] = 10;
  }
  static bool Exists(CInstance* instance) { return instance_exists(instance->id); }

  CInstance* jet = nullptr;
};

// ---------------------------------------------------------------------------
// Hack point arrow

class HackArrowTest : public EdgeMarkersTest {
 protected:
  CInstance* MakePoint(double number, double x, double y) {
    CInstance* point = Add(ob_hackspot, "ob_hackspot", x, y);
    Of(point)[v::num] = number;
    CInstance* arrow = Add(ob_arrow_hackspot, "ob_arrow_hackspot");
    tsl_Object_ob_arrow_hackspot_Create_0(arrow, arrow);
    Of(arrow)[v::papa] = point->id;
    return arrow;
  }
  static void EndStep(CInstance* arrow) { tsl_Object_ob_arrow_hackspot_Step_2(arrow, arrow); }
  static void DrawGui(CInstance* arrow) { tsl_Object_ob_arrow_hackspot_Draw_64(arrow, arrow); }
};

TEST_F(HackArrowTest, OnlyTheNextPointOfTheSequenceIsMarked) {
  CInstance* arrows[] = {MakePoint(0, 3000, 270), MakePoint(1, 3000, 400), MakePoint(2, -2000, 270)};
  global[v::objective_progress] = 1;
  for (CInstance* arrow : arrows) EndStep(arrow);
  EXPECT_FALSE(Of(arrows[0])[v::visible].Real());
  EXPECT_TRUE(Of(arrows[1])[v::visible].Real());
  EXPECT_FALSE(Of(arrows[2])[v::visible].Real());
  EXPECT_EQ(Of(arrows[1])[v::image_alpha].Real(), 1);
  // Shown by default in its first End Step, a waiting marker eases once and
  // then keeps its pop-in for its turn.
  const double waiting = Of(arrows[0])[v::scale_mod].Real();
  EndStep(arrows[0]);
  EXPECT_EQ(Of(arrows[0])[v::scale_mod].Real(), waiting);
  EXPECT_GT(waiting, 3);
  EXPECT_EQ(Of(arrows[1])[v::icon].Real(), 3);
  EXPECT_EQ(Of(arrows[1])[v::col].Real(), 15060525);
}

TEST_F(HackArrowTest, AFarPointKeepsItsFloorOfAlphaAndTheDebugSwitchAboveOneHidesIt) {
  CInstance* arrow = MakePoint(0, 480 + 4000, 270);
  EndStep(arrow);
  EXPECT_NEAR(Of(arrow)[v::arrow_alpha].Real(), 0.8, 1e-9) << "not 0.2";
  EXPECT_EQ(Of(arrow)[v::spr_arrow3].Real(), 530) << "the priority sprites";
  for (auto [disableHud, drawn] : {std::pair{1.0, true}, {2.0, false}}) {
    global[v::sys_debug_disablehud] = disableHud;
    Of(arrow)[v::first_frame] = 0;
    drawfakes::calls.clear();
    DrawGui(arrow);
    const std::vector<drawfakes::Call> sprites = Named("draw_sprite_ext");
    ASSERT_EQ(sprites.size(), drawn ? 4u : 0u) << disableHud;
    if (drawn) {
      EXPECT_NEAR(sprites[0].args[8], 0.64, 1e-9) << "the backplate at 0.8 of the floor";
      EXPECT_NEAR(sprites[1].args[8], 0.8, 1e-9);
      EXPECT_EQ(sprites[3].args[7], 15060525) << "the icon in the marker's colour";
    }
  }
}

TEST_F(HackArrowTest, APointInViewShowsNoMarkerAndAGonePointTakesItsMarker) {
  CInstance* arrow = MakePoint(0, 500, 300);
  EndStep(arrow);
  EXPECT_EQ(Of(arrow)[v::image_alpha].Real(), 0);
  CInstance* point = FindInstanceById(int32_t(Of(arrow)[v::papa].Real()));
  instance_destroy(Of(point), false);
  EndStep(arrow);
  EXPECT_FALSE(Exists(arrow));
}

// ---------------------------------------------------------------------------
// Boss arrow

class BossArrowTest : public EdgeMarkersTest {
 protected:
  void SetUp() override {
    EdgeMarkersTest::SetUp();
    boss = Add(ob_boss_parent, "ob_boss_parent", 3000, 270);
    Of(boss)[v::dead] = 0;
    Of(boss)[v::hit] = 0;
    Of(boss)[v::hidden] = 0;
  }
  CInstance* MakeArrow() {
    CInstance* arrow = Add(ob_arrow_boss, "ob_arrow_boss");
    tsl_Object_ob_arrow_boss_Create_0(arrow, arrow);
    Of(arrow)[v::papa] = boss->id;
    Of(arrow)[v::boss_parent_id] = boss->id;
    Of(arrow)[v::xoff] = -60;
    Of(arrow)[v::yoff] = -100;
    return arrow;
  }
  static void EndStep(CInstance* arrow) { tsl_Object_ob_arrow_boss_Step_2(arrow, arrow); }
  static void DrawGui(CInstance* arrow) { tsl_Object_ob_arrow_boss_Draw_64(arrow, arrow); }
  static double View(CInstance* arrow) { return Of(arrow)[v::view_id].Real(); }

  CInstance* boss = nullptr;
};

TEST_F(BossArrowTest, EachArrowTakesTheFirstFreeSpareViewAndNoneWhenAllAreTaken) {
  CInstance* first = MakeArrow();
  CInstance* second = MakeArrow();
  EXPECT_EQ(View(first), 2);
  EXPECT_EQ(View(second), 3);
  EXPECT_EQ(__view_get(13, 2).Real(), 64) << "a 64 x 64 port";
  for (int view = 4; view <= 7; ++view) __view_set(10, view, 1);
  CInstance* third = MakeArrow();
  EXPECT_EQ(View(third), -1) << "the search ends at view 7";
  EndStep(third);
  Of(third)[v::first_frame] = 0;
  Of(third)[v::visible] = 1;
  drawfakes::calls.clear();
  DrawGui(third);
  EXPECT_EQ(Named("draw_sprite_ext").size(), 2u) << "the mask and the arrow";
  EXPECT_TRUE(Named("draw_surface").empty()) << "no view: no picture";
}

TEST_F(BossArrowTest, TheArrowSitsFurtherInAndItsViewRendersOnlyWhileItShows) {
  CInstance* arrow = MakeArrow();
  EndStep(arrow);
  EXPECT_EQ(Of(arrow)[v::pad].Real(), 62);
  EXPECT_NEAR(arrow->x, 960 - 62, 0.01);
  EXPECT_EQ(Of(arrow)[v::image_alpha].Real(), 1);
  EXPECT_TRUE(__view_get(10, 2).Real());
  EXPECT_EQ(__view_get(16, 2).Real(), Of(arrow)[v::surf].Real());

  Of(boss)[v::hidden] = 1;
  EndStep(arrow);
  EXPECT_FALSE(Of(arrow)[v::visible].Real());
  EXPECT_FALSE(__view_get(10, 2).Real()) << "a hidden boss costs no rendering";
  EXPECT_EQ(__view_get(16, 2).Real(), -1);
  Of(boss)[v::hidden] = 0;

  // The picture follows the boss's origin, not the aim point.
  EndStep(arrow);
  DrawGui(arrow);  // the first frame: only the picture
  EXPECT_EQ(Named("draw_surface").size(), 1u);
  drawfakes::calls.clear();
  Of(boss)[v::hit] = 1;
  DrawGui(arrow);
  EXPECT_EQ(__view_get(0, 2).Real(), 3000 - 32);
  EXPECT_EQ(__view_get(1, 2).Real(), 270 - 32);
  ASSERT_EQ(Named("shader_set").size(), 1u);
  EXPECT_EQ(Named("shader_set")[0].args[0], 5) << "the hit flash";
  EXPECT_EQ(Named("draw_surface").size(), 1u);
}

TEST_F(BossArrowTest, AGoneBossTakesItsArrowAndTheViewIsFreeAgain) {
  CInstance* arrow = MakeArrow();
  EndStep(arrow);
  instance_destroy(Of(boss), false);
  EndStep(arrow);
  EXPECT_FALSE(Exists(arrow));
  // The unit world runs no Destroy events: the arrow's own gives back.
  tsl_Object_ob_arrow_boss_Destroy_0(arrow, arrow);
  EXPECT_FALSE(__view_get(10, 2).Real());
  EXPECT_TRUE(drawfakes::surfaces.empty());
}

// ---------------------------------------------------------------------------
// Rocket warning marker

class RocketMarkerTest : public EdgeMarkersTest {
 protected:
  void SetUp() override {
    EdgeMarkersTest::SetUp();
    rocket = Add(ob_enemy1_rocket, "ob_enemy1_rocket", 3000, 270);
    Of(rocket)[v::dead_chance] = 0;
    Of(rocket)[v::dead_chance_max] = 100;
    marker = Add(ob_marker_rocket, "ob_marker_rocket");
    tsl_Object_ob_marker_rocket_Create_0(marker, marker);
    Of(marker)[v::papa] = rocket->id;
  }
  void EndStep() { tsl_Object_ob_marker_rocket_Step_2(marker, marker); }

  CInstance* rocket = nullptr;
  CInstance* marker = nullptr;
};

TEST_F(RocketMarkerTest, TheMarkerBlinksRedAndWhiteEveryFiveFrames) {
  // The frame of its creation, then the alarm counting down and firing
  // before each End Step.
  EndStep();
  std::vector<double> colours{Of(marker)[v::color].Real()};
  for (int frame = 1; frame < 12; ++frame) {
    Of(marker)[v::alarm][1] = Of(marker)[v::alarm][1].Real() - 1;
    if (Of(marker)[v::alarm][1].Real() == 0) tsl_Object_ob_marker_rocket_Alarm_1(marker, marker);
    EndStep();
    colours.push_back(Of(marker)[v::color].Real());
  }
  const double white = 16777215, red = 255;
  EXPECT_EQ(colours, (std::vector<double>{white, red, red, red, red, red, white, white, white, white, white, red}));
}

TEST_F(RocketMarkerTest, TheMarkerSitsInsideTheEdgeAndFadesOnceTheRocketIsNoLongerWarnedOf) {
  for (auto [layout720, pad] : {std::pair{false, 32.0}, {true, 30.0}}) {
    global[v::gui_720p] = layout720;
    EndStep();
    EXPECT_EQ(Of(marker)[v::pad].Real(), pad);
    EXPECT_NEAR(marker->x, 960 - pad, 0.01);
    EXPECT_EQ(Of(marker)[v::sprite_index].Real(), layout720 ? 454 : 453);
    EXPECT_EQ(Of(marker)[v::image_alpha].Real(), 1);
  }
  Of(rocket)[v::dead_chance] = 100;
  EndStep();
  EXPECT_EQ(Of(marker)[v::image_alpha].Real(), 0);
  EXPECT_NEAR(marker->x, 960 - 30, 0.01) << "still placed";
  rocket->x = 960;  // on the border counts as inside
  Of(rocket)[v::dead_chance] = 0;
  EndStep();
  EXPECT_EQ(Of(marker)[v::image_alpha].Real(), 0);
}

TEST_F(RocketMarkerTest, ATorpedosMarkerKeepsToTheEdgeItComesFrom) {
  CInstance* torpedo = Add(ob_submarine_torpedo, "ob_submarine_torpedo", 5000, 900);
  Of(torpedo)[v::dead_chance] = 0;
  Of(torpedo)[v::dead_chance_max] = 100;
  Of(marker)[v::papa] = torpedo->id;
  Of(jet)[v::dead] = 1;  // the torpedo rule alone decides
  struct Case {
    double direction, y;
    double markerY, frame;
    bool shown;
  };
  for (const Case& c : {Case{90, 900, 540 - 32, 3, true}, Case{90, 300, 540 - 32, 3, false},
                        Case{270, -200, 32, 2, true}}) {
    Of(torpedo)[v::direction] = c.direction;
    torpedo->y = float(c.y);
    EndStep();
    EXPECT_NEAR(marker->y, c.markerY, 0.01) << c.direction << " " << c.y;
    EXPECT_NEAR(marker->x, 960 - 32, 0.01);
    EXPECT_EQ(Of(marker)[v::image_index].Real(), c.frame);
    EXPECT_EQ(Of(marker)[v::visible].Real() != 0, c.shown);
  }
}

TEST_F(RocketMarkerTest, AProjectileRemovedWithoutItsDestroyEventTakesItsMarker) {
  instance_destroy(Of(rocket), false);
  EndStep();
  EXPECT_FALSE(Exists(marker));
}

}  // namespace

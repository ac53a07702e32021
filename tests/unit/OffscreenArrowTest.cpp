// The off-screen arrow driven headless: its place just inside the view's
// edge on the line to its unit, when it shows, its distance band and alpha,
// and the pop-in; and the edge strips that follow view 0.
#include <gtest/gtest.h>

#include "game/GameFunctions.h"
#include "tests/unit/MissionScreenTestSupport.h"

using namespace game;

namespace {

class OffscreenArrowTest : public missiontest::MissionFixture {
 protected:
  void SetUp() override {
    MissionFixture::SetUp();
    global[v::gui_720p] = false;
    global[v::xview] = 0;
    global[v::yview] = 0;
    global[v::wview] = 960;
    global[v::hview] = 540;
    jet = Add(ob_player, "ob_player", 480, 270);
    Of(jet)[v::started] = 1;
    Of(jet)[v::dead] = 0;
    unit = Add(ob_enemy0, "ob_enemy0", 0, 0);
    Of(unit)[v::dead] = 0;
    arrow = Add(ob_arrow_offscreen, "ob_arrow_offscreen");
    tsl_Object_ob_arrow_offscreen_Create_0(arrow, arrow);
    Of(arrow)[v::papa] = unit->id;
  }
  void PlaceUnit(double x, double y) {
    Of(unit)[v::x] = x;
    Of(unit)[v::y] = y;
  }
  void EndStep() { tsl_Object_ob_arrow_offscreen_Step_2(arrow, arrow); }

  CInstance* jet = nullptr;
  CInstance* unit = nullptr;
  CInstance* arrow = nullptr;
};

TEST_F(OffscreenArrowTest, TheArrowSitsInsideTheViewEdgeOnTheLineToItsUnit) {
  struct Case {
    const char* name;
    double unitX, unitY;
    double arrowX, arrowY, shown;
  };
  const Case cases[] = {
      {"far right: on the inset border", 5000, 270, 960 - 23, 270, 1},
      {"far left", -3000, 270, 23, 270, 1},
      {"far below", 480, 4000, 480, 540 - 23, 1},
      {"at the centre: stays there, hidden", 480, 270, 480, 270, 0},
      {"on the border counts as inside", 960, 270, 480 + 0.5 * (960 - 60), 270, 0},
      {"far beyond a corner: on the inset corner", 480 + 4570, 270 + 2470, 960 - 23, 540 - 23, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlaceUnit(c.unitX, c.unitY);
    EndStep();
    EXPECT_NEAR(arrow->x, c.arrowX, 0.01);
    EXPECT_NEAR(arrow->y, c.arrowY, 0.01);
    EXPECT_EQ(Of(arrow)[v::image_alpha].Real(), c.shown);
  }
  // Before the mission has started no marker shows.
  Of(jet)[v::started] = 0;
  PlaceUnit(5000, 270);
  EndStep();
  EXPECT_EQ(Of(arrow)[v::image_alpha].Real(), 0);
}

TEST_F(OffscreenArrowTest, TheDistanceToTheJetPicksTheArrowAndItsAlpha) {
  struct Case {
    double distance, sprite, alpha;
  };
  const Case cases[] = {{500, 461, 1}, {800, 461, 1 - 0.8 * 300 / 3000}, {1400, 465, 1 - 0.8 * 900 / 3000},
                        {1400.5, 469, 1 - 0.8 * 900.5 / 3000}, {2000, 469, 0.6}, {5000, 469, 0.2}};
  for (const Case& c : cases) {
    PlaceUnit(480 + c.distance, 270);
    EndStep();
    EXPECT_EQ(Of(arrow)[v::spr_distance].Real(), c.sprite) << c.distance;
    EXPECT_NEAR(Of(arrow)[v::arrow_alpha].Real(), c.alpha, 1e-9) << c.distance;
  }
  Of(arrow)[v::alpha_override] = 1;
  EndStep();
  EXPECT_EQ(Of(arrow)[v::arrow_alpha].Real(), 1) << "a priority target stays at full alpha";
  global[v::gui_720p] = true;
  Of(arrow)[v::type] = 1;
  EndStep();
  EXPECT_EQ(Of(arrow)[v::spr_arrow3].Real(), 531);
  EXPECT_EQ(Of(arrow)[v::spr_arrow_backplate].Real(), 529);
  EXPECT_EQ(Of(arrow)[v::pad].Real(), 22);
}

TEST_F(OffscreenArrowTest, APopInIsHeldAt5BeforeTheStartThenEasesTo1) {
  Of(arrow)[v::scale_mod] = 12;
  Of(arrow)[v::visible] = 1;
  Of(jet)[v::started] = 0;
  PlaceUnit(5000, 270);
  EndStep();
  EXPECT_EQ(Of(arrow)[v::scale_mod].Real(), 5);
  Of(arrow)[v::scale_mod] = 12;
  Of(jet)[v::started] = 1;
  std::vector<double> scales;
  for (int frame = 0; frame < 4; ++frame) {
    EndStep();
    scales.push_back(Of(arrow)[v::scale_mod].Real());
  }
  const std::vector<double> expected{8.7, 6.39, 4.773, 3.6411};
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(scales[i], expected[i], 1e-9) << i;
}

TEST_F(OffscreenArrowTest, TheEdgeStripsFollowViewZero) {
  __view_set(0, 0, 100);
  __view_set(1, 0, 50);
  struct Case {
    double index, x, y, xscale, yscale;
  };
  const Case cases[] = {{0, 100, 66, 16, 508}, {1, 1059, 66, -16, 508}, {2, 100, 50, 960, 16}, {3, 100, 589, 960, -16}};
  for (const Case& c : cases) {
    CInstance* strip = Add(ob_collisionbox_arrow_offscreen, "ob_collisionbox_arrow_offscreen");
    Of(strip)[v::index] = c.index;
    tsl_Object_ob_collisionbox_arrow_offscreen_Step_2(strip, strip);
    EXPECT_EQ(strip->x, c.x) << c.index;
    EXPECT_EQ(strip->y, c.y) << c.index;
    EXPECT_EQ(Of(strip)[v::image_xscale].Real(), c.xscale) << c.index;
    EXPECT_EQ(Of(strip)[v::image_yscale].Real(), c.yscale) << c.index;
  }
}

}  // namespace

namespace {

// Enemy jets never set `dead`: their arrows count them alive instead of
// stopping the game; a unit marked dead hides its arrow.
TEST_F(OffscreenArrowTest, AUnitThatNeverSetDeadCountsAsAlive) {
  CInstance* silent = Add(ob_enemy0, "ob_enemy0", 100, 100);
  Of(arrow)[v::papa] = silent->id;
  tsl_Object_ob_arrow_offscreen_Step_0(arrow, arrow);
  EXPECT_EQ(Of(arrow)[v::visible].Real(), 1);
  Of(silent)[v::dead] = 1;
  tsl_Object_ob_arrow_offscreen_Step_0(arrow, arrow);
  EXPECT_EQ(Of(arrow)[v::visible].Real(), 0);
}

}  // namespace

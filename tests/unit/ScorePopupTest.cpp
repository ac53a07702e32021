// The score popup driven headless: it rises, springs into shape, pushes
// its neighbours apart and shrinks away over its last second.
#include <gtest/gtest.h>

#include <cmath>

#include "game/GameFunctions.h"
#include "tests/unit/MissionScreenTestSupport.h"

using namespace game;

namespace {

class ScorePopupTest : public missiontest::MissionFixture {
 protected:
  void SetUp() override {
    MissionFixture::SetUp();
    global[v::sys_language] = 0;
  }
  CInstance* Popup(double x, double y) {
    CInstance* popup = Add(ob_score_popup, "ob_score_popup", x, y);
    tsl_Object_ob_score_popup_Create_0(popup, popup);
    return popup;
  }
  static void Step(CInstance* popup) { tsl_Object_ob_score_popup_Step_0(popup, popup); }
};

TEST_F(ScorePopupTest, APopupRisesSpringsAndShrinksAwayInItsLastSecond) {
  CInstance* made = Popup(300, 200);
  Instance popup = Of(made);
  Step(made);
  EXPECT_DOUBLE_EQ(popup[v::score_y].Real(), 196);
  EXPECT_DOUBLE_EQ(popup[v::y_spd].Real(), -3.6);
  EXPECT_NEAR(popup[v::xscale].Real(), 1.45, 1e-12) << "the spring pulls the stretch towards 1";
  EXPECT_NEAR(popup[v::yscale].Real(), 0.55, 1e-12);
  for (int frame = 2; frame <= 60; ++frame) Step(made);
  EXPECT_DOUBLE_EQ(popup[v::scale].Real(), 0.5) << "full size for 60 frames";
  EXPECT_NEAR(popup[v::score_y].Real(), 200 - 40 * (1 - std::pow(0.9, 60)), 1e-9);
  for (int frame = 61; frame <= 120; ++frame) Step(made);
  EXPECT_EQ(popup[v::timer].Real(), 0);
  EXPECT_EQ(popup[v::scale].Real(), 0) << "scale 0 in the frame the timer reaches 0";
  EXPECT_FALSE(made->IsDestroyed());
  EXPECT_NEAR(popup[v::xscale].Real(), 1, 0.01) << "the stretch has settled";
}

TEST_F(ScorePopupTest, PopupsCloserThan100PixelsPushEachOtherApart) {
  // Still popups, so that only the push moves them.
  auto still = [this](double x, double y) {
    CInstance* popup = Popup(x, y);
    Of(popup)[v::y_spd] = 0;
    return popup;
  };
  // At the same point the pushed one moves 51 px straight left.
  CInstance* first = still(500, 500);
  CInstance* second = still(500, 500);
  Step(first);
  EXPECT_DOUBLE_EQ(Of(second)[v::score_x].Real(), 449);
  EXPECT_DOUBLE_EQ(Of(second)[v::score_y].Real(), 500);
  EXPECT_DOUBLE_EQ(Of(first)[v::score_x].Real(), 500) << "a popup does not push itself";

  // Three in a row, 60 px apart: the middle one is pushed by both others,
  // each by half of its overlap plus one pixel; the outer two are 120 px apart.
  CInstance* middle = still(700, 1000);
  CInstance* left = still(640, 1000);
  CInstance* right = still(760, 1000);
  Step(left);
  EXPECT_DOUBLE_EQ(Of(middle)[v::score_x].Real(), 700 + (40 * 0.5 + 1));
  Step(right);
  EXPECT_DOUBLE_EQ(Of(middle)[v::score_x].Real(), 721 - (61 * 0.5 + 1));
  EXPECT_DOUBLE_EQ(Of(left)[v::score_x].Real(), 640);
  EXPECT_DOUBLE_EQ(Of(right)[v::score_x].Real(), 760);
}

}  // namespace

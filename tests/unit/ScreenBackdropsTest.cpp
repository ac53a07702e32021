// The small screen and scenery objects driven headless on view 0 at (100,
// 50), 960 x 540: the white and black screen's backdrop and the particle
// systems it keeps empty, the slow-motion darkening, the wind turbine.
#include <gtest/gtest.h>

#include <vector>

#include "game/GameFunctions.h"
#include "tests/unit/DrawFakesSupport.h"
#include "tests/unit/MissionScreenTestSupport.h"

using namespace game;
using drawfakes::Named;

namespace {

constexpr char kParticlesClear[] = "part_particles_clear";
constexpr char kRectangle[] = "draw_rectangle";
constexpr char kSetAlpha[] = "draw_set_alpha";

class ScreenBackdropsTest : public missiontest::MissionFixture {
 protected:
  static void SetUpTestSuite() {
    MissionFixture::SetUpTestSuite();
    drawfakes::Install();
    ReplaceBuiltinHandler("part_particles_clear", drawfakes::Log<kParticlesClear>);
    ReplaceBuiltinHandler("draw_rectangle", drawfakes::Log<kRectangle>);
    ReplaceBuiltinHandler("draw_set_alpha", drawfakes::Log<kSetAlpha>);
  }
  void SetUp() override {
    MissionFixture::SetUp();
    drawfakes::Reset();
    __view_set(0, 0, 100);
    __view_set(1, 0, 50);
    const Slot systems[] = {v::ps_armfire_hmg, v::ps_armfire_track_back, v::ps_armfire_track, v::ps_armfire_cannon,
                            v::ps_thrusteff, v::ps_grpixelef};
    for (size_t i = 0; i < std::size(systems); ++i) global[systems[i]] = double(i + 1);
  }
  static std::vector<double> ClearedSystems() {
    std::vector<double> cleared;
    for (const drawfakes::Call& call : Named(kParticlesClear)) cleared.push_back(call.args[0]);
    return cleared;
  }
};

TEST_F(ScreenBackdropsTest, TheBackdropDrawsThroughItsVariantsShaderAndKeepsTheSpoilingParticlesEmpty) {
  CInstance* made = Add(ob_wb_shader_back, "ob_wb_shader_back");
  global[v::white_black_screen] = 1;
  tsl_Object_ob_wb_shader_back_Create_0(made, made);
  EXPECT_EQ(global[v::white_black_screen].Real(), -1);
  struct Case {
    double screen;
    bool drawn;
    double shader;  // 0: none
    std::vector<double> cleared;
  };
  const Case cases[] = {
      {-1, false, 0, {6}},
      {-0.6, false, 0, {6}},
      {0.4, true, 3, {1, 2, 3, 4, 5}},
      {0.6, true, 4, {1, 2, 3, 4, 5}},
      {2, true, 0, {1, 2, 3, 4, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    global[v::white_black_screen] = c.screen;
    drawfakes::calls.clear();
    tsl_Object_ob_wb_shader_back_Step_0(made, made);
    tsl_Object_ob_wb_shader_back_Draw_0(made, made);
    EXPECT_EQ(ClearedSystems(), c.cleared);
    const std::vector<drawfakes::Call> drawn = Named("draw_sprite_ext");
    ASSERT_EQ(drawn.size(), c.drawn ? 1u : 0u);
    if (!c.drawn) continue;
    EXPECT_EQ(drawn[0].args, (std::vector<double>{14, 0, 100 + 480, 50 + 270, 20, 20, -1, 1, 1}));
    const std::vector<drawfakes::Call> shaders = Named("shader_set");
    EXPECT_EQ(shaders.size(), c.shader != 0 ? 1u : 0u);
    if (!shaders.empty()) EXPECT_EQ(shaders[0].args[0], c.shader);
  }
}

TEST_F(ScreenBackdropsTest, TheDarkeningFollowsTheSlowMotionTintOnlyWithAJetAndAScreenController) {
  CInstance* blank = Add(oBlankBG, "oBlankBG");
  struct Case {
    const char* name;
    bool jet, screen;
    double strength;
    bool drawn;
  };
  const Case cases[] = {
      {"no jet", false, true, 1, false},
      {"no screen controller", true, false, 1, false},
      {"no slow motion", true, true, 0, false},
      {"full slow motion", true, true, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<CInstance*> made;
    if (c.jet) made.push_back(Add(ob_player, "ob_player"));
    if (c.screen) {
      made.push_back(Add(ob_screencontrol, "ob_screencontrol"));
      Of(made.back())[v::slowmo_alpha] = c.strength;
    }
    drawfakes::calls.clear();
    tsl_Object_oBlankBG_Draw_0(blank, blank);
    for (CInstance* instance : made) instance_destroy(Of(instance), false);
    const std::vector<drawfakes::Call> rectangles = Named(kRectangle);
    ASSERT_EQ(rectangles.size(), c.drawn ? 1u : 0u);
    if (!c.drawn) continue;
    EXPECT_EQ(rectangles[0].args, (std::vector<double>{99, 49, 100 + 960 + 1, 50 + 540 + 1, 0}));
    EXPECT_EQ(Named(kSetAlpha).back().args[0], 1) << "the alpha is given back";
  }
}

TEST_F(ScreenBackdropsTest, TheTurbinesBladesTurnTwoDegreesAStepAndStartAgainAt360) {
  CInstance* turbine = Add(ob_bg_turbine, "ob_bg_turbine");
  tsl_Object_ob_bg_turbine_Create_0(turbine, turbine);
  const double shift = Of(turbine)[v::blade_shift].Real();
  EXPECT_GE(shift, 0);
  EXPECT_LE(shift, 20);
  EXPECT_EQ(Of(turbine)[v::blade3].Real(), shift + 240);
  Of(turbine)[v::blade1] = 0;
  Of(turbine)[v::blade2] = 120;
  Of(turbine)[v::blade3] = 1;
  tsl_Object_ob_bg_turbine_Step_0(turbine, turbine);
  EXPECT_EQ(Of(turbine)[v::blade1].Real(), 360) << "0 goes below and starts again at 360";
  EXPECT_EQ(Of(turbine)[v::blade2].Real(), 118);
  EXPECT_EQ(Of(turbine)[v::blade3].Real(), 360) << "so does 1";
  for (int step = 0; step < 400; ++step) {
    tsl_Object_ob_bg_turbine_Step_0(turbine, turbine);
    for (Slot blade : {v::blade1, v::blade2, v::blade3}) {
      ASSERT_GE(Of(turbine)[blade].Real(), 0);
      ASSERT_LE(Of(turbine)[blade].Real(), 360);
    }
  }
}

}  // namespace

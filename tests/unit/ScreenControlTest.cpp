// The screen-effects controller driven headless: every surface, shader and
// drawing built-in it reaches is a recording fake (surfaces are numbers with
// a size), so the tests read what it would draw, in order, and the state its
// Step and Draw End keep: the HUD composition, the glitch and tint passes,
// the lens flares' mirror and the hexagon damage grid.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "game/GameFunctions.h"
#include "runtime/Room/Room.h"
#include "tests/unit/DrawFakesSupport.h"
#include "tests/unit/MissionScreenTestSupport.h"

using namespace game;

namespace {

using namespace drawfakes;

class ScreenControlTest : public missiontest::MissionFixture {
 protected:
  static void SetUpTestSuite() {
    MissionFixture::SetUpTestSuite();
    drawfakes::Install();
  }

  void SetUp() override {
    MissionFixture::SetUp();
    drawfakes::Reset();
    CurrentRoomIndex = 3;
    global[v::gui_width] = 960;
    global[v::gui_height] = 540;
    global[v::window_width] = 1280;
    global[v::window_height] = 720;
    global[v::gui_720p] = 0;
    global[v::sys_fullscreen] = 0;
    global[v::sys_shaders] = 1;
    global[v::sys_debug_disablehud] = 0;
    global[v::current_mission_played] = 3;
    global[v::white_black_screen] = -1;
    global[v::hud_backplate_alpha] = 0.5;
    global[v::c_hud_color] = 16777215;
    global[v::screen_mixedcontrast] = 0;
    global[v::glitch_blastshake_intensity] = 0;
    global[v::objective_failed] = 0;
    global[v::won] = 0;
    global[v::acc_flashing] = 1;
    global[v::flashing_dull] = 0.3;
    global[v::show_gameplay_interface] = 1;
    global[v::weapon] = 0;
    global[v::xview] = 0;
    global[v::yview] = 0;
    // The controller of the game names the lens surfaces at start-up.
    global[v::surf_lens_alpha] = -1;
    global[v::surf_lens_overlay] = -1;
    for (Slot grid : {v::d_grid_alpha, v::d_grid_index, v::d_grid_flicker, v::d_grid_mask}) {
      global[grid] = ds_grid_create(1, 1);
    }
    jet = Add(ob_player, "ob_player");
    Of(jet)[v::dead] = 0;
    Of(jet)[v::hp] = 10;
    Of(jet)[v::cutscene_slowmo] = 0;
    made = Add(ob_screencontrol, "ob_screencontrol");
    tsl_Object_ob_screencontrol_Create_0(made, made);
    // The unit world's objects carry no event table: the Create's raise of
    // the grid's sizing is made here by hand.
    tsl_Object_ob_screencontrol_Other_12(made, made);
    screen = Of(made);
    calls.clear();
  }
  void TearDown() override {
    for (Slot grid : {v::d_grid_alpha, v::d_grid_index, v::d_grid_flicker, v::d_grid_mask}) ds_grid_destroy(global[grid]);
    MissionFixture::TearDown();
  }

  void Step() { tsl_Object_ob_screencontrol_Step_0(made, made); }
  void DrawEnd() { tsl_Object_ob_screencontrol_Draw_73(made, made); }
  void DrawGui() { tsl_Object_ob_screencontrol_Draw_64(made, made); }

  // The surfaces drawn stretched over the view, in order.
  static std::vector<double> StretchedOverView() {
    std::vector<double> drawn;
    for (const Call& call : Named("draw_surface_stretched_ext")) drawn.push_back(call.args[0]);
    return drawn;
  }
  static size_t SpritesDrawn(double sprite) {
    size_t drawn = 0;
    for (const Call& call : Named("draw_sprite_ext")) drawn += call.args[0] == sprite;
    return drawn;
  }
  static size_t HexTilesDrawn() { return SpritesDrawn(499) + SpritesDrawn(500); }
  static size_t FlaresDrawn() { return SpritesDrawn(1294); }

  CInstance* jet = nullptr;
  CInstance* made = nullptr;
  Instance screen{nullptr};
};

TEST_F(ScreenControlTest, CreateMakesTheSurfacesAndLooksUpTheShadersInputs) {
  EXPECT_EQ(surfaces.size(), 3u);
  EXPECT_EQ(surfaces[int(global[v::surf_gameplay_gui].Real())], (std::pair<double, double>{960, 540}));
  EXPECT_EQ(surfaces[int(global[v::surf_gameplay_gui_alpha].Real())], (std::pair<double, double>{960, 540}));
  EXPECT_EQ(surfaces[int(global[v::surf_glitch].Real())], (std::pair<double, double>{960, 540}));
  EXPECT_EQ(screen[v::dsurf].Real(), -4);
  EXPECT_EQ(screen[v::slowmo_cap].Real(), 20);
  EXPECT_EQ(screen[v::uDispMap].Real(), 30);
  EXPECT_EQ(screen[v::uFilterRadius].Real(), 16);
  EXPECT_EQ(screen[v::alarm][0].Real(), 2);
  EXPECT_EQ(screen[v::grid_color].Real(), 255);
  EXPECT_EQ(global[v::gui_coff].Real(), 1);
}

TEST_F(ScreenControlTest, TheGuiCoefficientFollowsFullScreenWithinOneStep) {
  global[v::sys_fullscreen] = 1;
  Step();
  EXPECT_NEAR(global[v::gui_coff].Real(), 2560.0 / 1920, 1e-12);
  global[v::sys_fullscreen] = 0;
  Step();
  EXPECT_EQ(global[v::gui_coff].Real(), 1);
}

TEST_F(ScreenControlTest, StepRemakesHudSurfacesOfAnotherSizeAndLostOnes) {
  const double hud = global[v::surf_gameplay_gui].Real();
  const double glitch = global[v::surf_glitch].Real();
  Step();
  EXPECT_EQ(global[v::surf_gameplay_gui].Real(), hud) << "a surface of the right size is kept";
  global[v::gui_width] = 1280;
  global[v::gui_height] = 720;
  surfaces.erase(int(glitch));
  Step();
  EXPECT_FALSE(surfaces.count(int(hud))) << "the old one is freed";
  EXPECT_EQ(surfaces[int(global[v::surf_gameplay_gui].Real())], (std::pair<double, double>{1280, 720}));
  EXPECT_EQ(surfaces[int(global[v::surf_gameplay_gui_alpha].Real())], (std::pair<double, double>{1280, 720}));
  EXPECT_EQ(surfaces[int(global[v::surf_glitch].Real())], (std::pair<double, double>{960, 540}));

  tsl_Object_ob_screencontrol_Other_5(made, made);
  EXPECT_FALSE(surface_exists(global[v::surf_gameplay_gui]).Real());
  EXPECT_FALSE(surface_exists(global[v::surf_glitch]).Real());
  EXPECT_TRUE(surface_exists(global[v::surf_lens_alpha]).Real()) << "the lens surfaces outlive the room";
}

TEST_F(ScreenControlTest, TheDefeatFadesGrowWhileTheDefeatScreenAsksAndTheGameRuns) {
  CInstance* defeat = Add(ob_defeat, "ob_defeat");
  Of(defeat)[v::bnw_change] = 1;
  for (int frame = 0; frame < 60; ++frame) Step();
  EXPECT_NEAR(screen[v::bnw_intens].Real(), 1.008, 1e-9) << "one step past its bound";
  EXPECT_NEAR(screen[v::bnw_black].Real(), 0.9, 1e-9);
  global[v::won] = 1;
  Step();
  EXPECT_NEAR(screen[v::bnw_intens].Real(), 1.008, 1e-9) << "a won mission stops them";
}

TEST_F(ScreenControlTest, DrawGuiLaysTheHudLayersByRoomMissionAndDebugSwitch) {
  CInstance* hud = Add(ob_gameplay_gui, "ob_gameplay_gui");
  struct Case {
    const char* name;
    int room;
    double disableHud, mission, whiteBlack, redbar;
    std::vector<std::string> expected;  // draws and shaders in order
    double plateAlpha;
  };
  const Case cases[] = {
      {"a mission", 3, 0, 3, -1, 0, {"draw_surface_ext", "draw_surface_ext"}, 0.5},
      {"the red bar shows the plate fully", 3, 0, 3, -1, 1, {"draw_surface_ext", "draw_surface_ext"}, 1},
      {"room 17 draws neither", 17, 0, 3, -1, 0, {}, 0},
      {"the debug switch leaves the colour layer", 3, 1, 3, -1, 0, {"draw_surface_ext"}, 0},
      {"mission 27's plate shader", 3, 0, 27, -1, 0,
       {"shader_set", "draw_surface_ext", "shader_reset", "draw_surface_ext"}, 0.5},
      {"mission 27 in the white-black mode", 3, 0, 27, 0.4, 0, {"draw_surface_ext", "draw_surface_ext"}, 0.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    calls.clear();
    CurrentRoomIndex = c.room;
    global[v::sys_debug_disablehud] = c.disableHud;
    global[v::current_mission_played] = c.mission;
    global[v::white_black_screen] = c.whiteBlack;
    Of(hud)[v::redbar] = c.redbar;
    DrawGui();
    std::vector<std::string> names;
    for (const Call& call : calls) names.push_back(call.name);
    EXPECT_EQ(names, c.expected);
    if (c.expected.empty()) continue;
    const Call colour = Named("draw_surface_ext").back();
    EXPECT_EQ(colour.args[0], global[v::surf_gameplay_gui].Real()) << "the colour layer comes last";
    if (c.plateAlpha > 0) {
      const Call plate = Named("draw_surface_ext").front();
      EXPECT_EQ(plate.args[0], global[v::surf_gameplay_gui_alpha].Real());
      EXPECT_EQ(plate.args[7], c.plateAlpha);
      if (c.expected.front() == "shader_set") EXPECT_EQ(Named("shader_set").front().args[0], 28);
    }
  }
}

TEST_F(ScreenControlTest, TheLiveGlitchFollowsTheBlastAfterItsDecay) {
  struct Case {
    const char* name;
    double request;
    double shaders;
    double after;   // the request after the frame
    bool drawn;     // surf_glitch laid over the view
    bool passRun;   // the glitch shader ran
  };
  const Case cases[] = {
      {"0.035 decays to 0.025 first: nothing", 0.035, 1, 0.025, false, false},
      {"0.045 still gives one frame", 0.045, 1, 0.035, true, true},
      {"above 2 is cut to 2", 2.5, 1, 2, true, true},
      {"shaders off: the last picture is shown", 0.5, 0, 0.49, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    calls.clear();
    global[v::glitch_blastshake_intensity] = c.request;
    global[v::sys_shaders] = c.shaders;
    DrawEnd();
    EXPECT_NEAR(global[v::glitch_blastshake_intensity].Real(), c.after, 1e-9);
    EXPECT_NEAR(screen[v::intensity].Real(), c.request, 1e-9) << "the strength read before the decay";
    const std::vector<double> overView = StretchedOverView();
    const bool glitchDrawn = !overView.empty() && overView.front() == global[v::surf_glitch].Real();
    EXPECT_EQ(glitchDrawn, c.drawn);
    EXPECT_EQ(!Named("shader_set").empty(), c.passRun);
    ASSERT_FALSE(overView.empty());
    EXPECT_EQ(overView.back(), global[v::surf_lens_overlay].Real()) << "the lens overlay, every frame";
  }
}

TEST_F(ScreenControlTest, TheDefeatGlitchesWithTheRolledStrengthAndDarkens) {
  Of(jet)[v::dead] = 1;
  global[v::glitch_blastshake_intensity] = 1;
  screen[v::intensity] = 0.15;  // what Alarm 0 rolled
  screen[v::bnw_intens] = 0.5;
  screen[v::bnw_black] = 0.3;
  DrawEnd();
  EXPECT_EQ(screen[v::intensity].Real(), 0.15) << "a dead jet no longer follows the blasts";
  const std::vector<Call> shaders = Named("shader_set");
  ASSERT_EQ(shaders.size(), 2u);
  EXPECT_EQ(shaders[0].args[0], 0) << "the glitch pass";
  EXPECT_EQ(shaders[1].args[0], 1) << "then its tinted copy";
  const Call copy = Named("draw_surface_stretched_ext").back();
  EXPECT_EQ(copy.args[0], global[v::surf_glitch].Real());
  EXPECT_EQ(copy.args[6], 0.5);
  const Call cover = Named("draw_sprite_ext").back();
  EXPECT_EQ(cover.args, (std::vector<double>{1280, 0, -10, -10, 10, 10, 0, -1, 0.3}));

  // An objective failed with the jet alive glitches with the blast strength.
  calls.clear();
  Of(jet)[v::dead] = 0;
  global[v::objective_failed] = 1;
  global[v::glitch_blastshake_intensity] = 0.02;
  DrawEnd();
  EXPECT_EQ(screen[v::intensity].Real(), 0.02);
  EXPECT_EQ(Named("shader_set").size(), 2u);
}

TEST_F(ScreenControlTest, TheTintsFadeAndUseTheDulledStrengthWithoutFlashing) {
  Of(jet)[v::cutscene_slowmo] = 1;
  for (int frame = 0; frame < 20; ++frame) DrawEnd();
  EXPECT_NEAR(screen[v::slowmo_alpha].Real(), 1, 1e-9);
  Of(jet)[v::cutscene_slowmo] = 0;
  for (double expected : {0.75, 0.5, 0.25, 0.0}) {
    DrawEnd();
    EXPECT_NEAR(screen[v::slowmo_alpha].Real(), expected, 1e-9);
  }

  struct Case {
    double accFlashing, strength;
  };
  for (const Case& c : {Case{1, 1}, Case{0, 0.3}}) {
    calls.clear();
    global[v::acc_flashing] = c.accFlashing;
    screen[v::use_bnw_shader] = 1;
    screen[v::bnw_alpha] = 0;
    DrawEnd();
    EXPECT_NEAR(screen[v::bnw_alpha].Real(), 0.1, 1e-9);
    const std::vector<Call> uniforms = Named("shader_set_uniform_f");
    ASSERT_EQ(uniforms.size(), 2u);
    EXPECT_EQ(uniforms[0].args, (std::vector<double>{20, 0.1}));
    EXPECT_EQ(uniforms[1].args, (std::vector<double>{21, c.strength}));
    const Call tint = Named("draw_surface_stretched_ext").back();
    EXPECT_EQ(tint.args[0], screen[v::dsurf].Real()) << "drawn from the copy of the screen";
    EXPECT_NEAR(tint.args[6], 0.1, 1e-9);
  }
}

TEST_F(ScreenControlTest, FlaresMirrorTheirSourcesThroughTheScreenCentre) {
  Step();  // the first Step makes the lens surfaces and paints nothing
  global[v::xview] = 1000;
  global[v::yview] = 500;
  CInstance* blast = Add(ob_explosion, "ob_explosion");
  Of(blast)[v::flare_size] = 3;
  struct Case {
    const char* name;
    double x, y, flareX, flareY;
  };
  const Case cases[] = {
      {"the view's top-left corner", 1000, 500, 960, 540},
      {"the screen centre stays", 1480, 770, 480, 270},
      {"outside the view mirrors outside the mask", 2100, 500, -140, 540},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    blast->x = float(c.x);
    blast->y = float(c.y);
    calls.clear();
    Step();
    EXPECT_EQ(Of(blast)[v::flare_x].Real(), c.flareX);
    EXPECT_EQ(Of(blast)[v::flare_y].Real(), c.flareY);
    EXPECT_EQ(Named("draw_sprite_ext").front().args,
              (std::vector<double>{1294, 0, c.flareX, c.flareY, 1.5, 1.5, 0, 16777215, 1}));
  }
  // The mask multiplies the lens texture: destination colour, nothing kept.
  EXPECT_EQ(Named("gpu_set_blendmode_ext").front().args, (std::vector<double>{9, 0}));
  EXPECT_EQ(Named("draw_surface_part").front().args[0], global[v::surf_lens_alpha].Real());
}

TEST_F(ScreenControlTest, TheBossEyeFlaresOnlyInItsFramesAndWrecksFlareTwiceUnderABrightShot) {
  Step();  // the first Step makes the lens surfaces and paints nothing
  CInstance* face = Add(ob_boss_true_face, "ob_boss_true_face", 480, 270);
  Of(face)[v::eye_y][0] = 20;
  for (auto [frame, flares] : {std::pair{13.9, 0}, {14.0, 1}, {18.9, 1}, {19.0, 0}}) {
    SCOPED_TRACE(frame);
    Of(face)[v::image_index] = frame;
    calls.clear();
    Step();
    EXPECT_EQ(FlaresDrawn(), size_t(flares));
    if (flares) EXPECT_EQ(Of(face)[v::flare_y].Real(), 250) << "mirrored at the eye";
  }
  Of(face)[v::image_index] = 0;

  CInstance* wreck = Add(ob_effect_crash_jet, "ob_effect_crash_jet", 100, 100);
  Of(wreck)[v::draw_flame] = 1;
  Of(jet)[v::weapon_holdtimer] = 30;
  Of(jet)[v::weapon_threshold] = 20;
  for (auto [weapon, flares] : {std::pair{0.0, 1}, {1.0, 2}}) {
    global[v::weapon] = weapon;
    calls.clear();
    Step();
    EXPECT_EQ(FlaresDrawn(), size_t(flares)) << "weapon " << weapon;
  }
}

TEST_F(ScreenControlTest, TheHexGridIsSizedToTheWindowInTiles) {
  struct Case {
    double windowWidth, windowHeight, gui720p, tile, columns, rows, sprite;
  };
  for (const Case& c : {Case{1280, 720, 1, 64, 21, 13, 500}, Case{960, 540, 0, 64, 16, 10, 499},
                        Case{960, 540, 0, 50, 21, 12, 499}}) {
    SCOPED_TRACE(c.windowWidth);
    global[v::window_width] = c.windowWidth;
    global[v::window_height] = c.windowHeight;
    global[v::gui_720p] = c.gui720p;
    spriteSize = c.tile;
    global[v::d_grid_start] = 1;
    tsl_Object_ob_screencontrol_Other_12(made, made);
    EXPECT_EQ(screen[v::hex_sprite].Real(), c.sprite);
    EXPECT_EQ(screen[v::grid_size_x].Real(), c.columns);
    EXPECT_EQ(screen[v::grid_size_y].Real(), c.rows);
    EXPECT_EQ(global[v::d_grid_start].Real(), 0) << "a resize ends any effect";
  }
}

TEST_F(ScreenControlTest, AHitFlashesTheGridNextFrameAndItDissolvesAfterAHundredSteps) {
  // 1280 x 720 with 64-pixel tiles: 21 x 13 cells, 20 x 12 of them drawn.
  global[v::d_grid_start] = 1;
  Step();
  EXPECT_EQ(screen[v::d_grid_timer].Real(), 2);
  EXPECT_NEAR(screen[v::d_grid_cleanup_radius].Real(), 4.1, 1e-9);
  for (int row = 2; row <= 10; ++row) {
    EXPECT_EQ(ds_grid_get(global[v::d_grid_alpha], 9, row).Real(), 0) << "the middle is cleared, row " << row;
  }
  calls.clear();
  DrawGui();
  EXPECT_GT(Named("draw_sprite_ext").size(), 0u) << "the tiles are drawn...";
  for (const Call& call : Named("draw_sprite_ext")) {
    if (call.args[0] == 499) EXPECT_EQ(call.args[8], 0) << "...but the flicker is still 0";
  }
  Step();
  EXPECT_EQ(screen[v::d_grid_timer].Real(), 3);
  calls.clear();
  DrawGui();
  ASSERT_FALSE(Named("shader_set").empty());
  EXPECT_EQ(Named("shader_set").front().args[0], 3) << "the first frames through the white shader";
  size_t lit = 0;
  for (const Call& call : Named("draw_sprite_ext")) {
    EXPECT_EQ(call.args[7], 255) << "red";
    EXPECT_LT(call.args[2], 1280) << "the last column is never drawn";
    EXPECT_LT(call.args[3], 720) << "nor the last row";
    const bool shifted = int(call.args[2]) % 64 == 32;
    EXPECT_EQ(shifted, int(call.args[3] / 64) % 2 == 1) << "odd rows shift by half a tile";
    lit += call.args[8] > 0;
  }
  EXPECT_GT(lit, 0u);
  for (int frame = 3; frame < 10; ++frame) Step();
  calls.clear();
  DrawGui();
  EXPECT_TRUE(Named("shader_set").empty());
  EXPECT_EQ(Named("gpu_set_blendmode").front().args[0], 1) << "additive from frame 10";

  // Hidden while the jet is dead or the white-black mode is on; the Step
  // dissolves on.
  for (auto [hp, whiteBlack] : {std::pair{0.0, -1.0}, {10.0, 0.2}}) {
    Of(jet)[v::hp] = hp;
    global[v::white_black_screen] = whiteBlack;
    calls.clear();
    DrawGui();
    EXPECT_EQ(HexTilesDrawn(), 0u);
  }
  Of(jet)[v::hp] = 10;
  global[v::white_black_screen] = -1;

  // 21 / 1.5 = 14: the radius reaches 14 after the 100th Step (not past it)
  // and ends the effect in the 101st.
  for (int step = 9; step < 100; ++step) Step();
  EXPECT_NEAR(screen[v::d_grid_cleanup_radius].Real(), 14, 1e-6);
  EXPECT_EQ(screen[v::d_grid_cleanup].Real(), 1);
  Step();
  EXPECT_EQ(screen[v::d_grid_cleanup].Real(), 0);
  calls.clear();
  DrawGui();
  EXPECT_EQ(HexTilesDrawn(), 0u);
}

}  // namespace

// The game rules' drawing scripts on the runtime's own graphics device, with
// stand-in sprites at the game's sprite numbers: the fishing mini-game's
// whole course from an empty ring to the named catch, and a tip's key cap
// built on its temporary surface.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/lang/Game.h"
#include "runtime/Room/Room.h"
#include "runtime/Run/CurrentEvent.h"
#include "tests/unit/GameCodeTestSupport.h"
#include "tests/unit/GameRulesTestSupport.h"
#include "tests/unit/RuntimeDeviceSupport.h"
#include "tests/unit/SpriteTestSupport.h"
#include "tests/unit/TargetTestSupport.h"

using namespace game;

namespace {

using game_rules_test::Real;
using game_rules_test::Text;

constexpr int kKeyCap = 919, kLight = 1278, kRingSegment = 1331;

// Sprites 0 to 1331: one clear pixel each, but for the few the scripts
// draw: the ring segment (frame 0 filled, 1 empty), the light and the key
// cap's three pieces.
std::vector<datawriter::SpriteDescription> GameSprites() {
  std::vector<datawriter::SpriteDescription> sprites(kRingSegment + 1);
  for (size_t n = 0; n < sprites.size(); ++n) {
    sprites[n].name = "spr_" + std::to_string(n);
    sprites[n].frames = {FilledImage(1, 1, 0, 0, 0, -1, -1)};
  }
  sprites[kRingSegment].originX = sprites[kRingSegment].originY = 8;
  sprites[kRingSegment].frames = {FilledImage(16, 16, 0xFFFFFFFFu, 12, 6, 15, 9),
                                  FilledImage(16, 16, 0xFF808080u, 12, 6, 15, 9)};
  sprites[kLight].originX = sprites[kLight].originY = 4;
  sprites[kLight].frames = {FilledImage(8, 8, 0xFFFFFFFFu, 2, 2, 5, 5)};
  sprites[kKeyCap].frames = {FilledImage(16, 32, 0xFFE0E0E0u, 0, 4, 8, 27),
                             FilledImage(16, 32, 0xFFE0E0E0u, 0, 4, 0, 27),
                             FilledImage(16, 32, 0xFFE0E0E0u, 0, 4, 15, 27)};
  return sprites;
}

class GameRulesDrawTest : public RuntimeDeviceTest {
 protected:
  void SetUp() override {
    RuntimeDeviceTest::SetUp();
    if (IsSkipped()) return;
    NewDataFormat = true;
    PrepareGameCodeForTests();
    LoadWrittenSprites(image_, GameSprites());
    LastInstanceId = 500000;
    world.AddObject(lang.number, "lang");
    world.AddObject(ob_gameplay_gui.number, "ob_gameplay_gui");
    texts = world.AddInstance(lang.number);
    gui = world.AddInstance(ob_gameplay_gui.number);
  }
  void TearDown() override {
    Sprite_ClearAll();
    TexturePage_ForgetChunks();
    NewDataFormat = false;
    RuntimeDeviceTest::TearDown();
  }

  std::vector<uint8_t> image_;
  TargetWorld world;
  CInstance* texts = nullptr;
  CInstance* gui = nullptr;
};

TEST_F(GameRulesDrawTest, AFullRingSpinsAwayAndPresentsANamedCatch) {
  Frame frame("tsl_test", gui, gui);
  Instance self(gui);
  const char* names[] = {"Drop 1", "Drop 10", "Drop 100", "Drop 1000"};
  for (int i = 0; i < 4; ++i) Instance{texts}[v::ow_fish_name][i] = names[i];
  game_rules_test::StartFishing(self, 0.7);
  global[v::window_width] = kSize;
  global[v::window_height] = kSize;
  global[v::gui_720p] = 0;
  global[v::font_header] = -1;
  global[v::font_text] = -1;
  global[v::sys_language] = 0;
  global[v::dial_txt_size] = 1;
  global[v::dial_txt_size_alt1] = 1;

  // A hundred held frames fill the ring; the ring is on screen meanwhile.
  for (int f = 0; f < 100; ++f) sc_draw_fishing();
  EXPECT_EQ(Real(self[v::fsg_bar_progress]), 1);
  EXPECT_EQ(Real(self[v::fsg_lock]), 1);
  EXPECT_NEAR(Real(self[v::fsg_bar_scale]), 0.7, 0.03);  // the full frame starts the shrink

  // Letting go changes nothing now; the ring spins, shrinks and gives way
  // to the presentation, and the catch settles on 1, 2 or 3.
  self[v::fsg_input] = 0;
  self[v::fsg_bar_active] = 0;
  int framesToStage = 0;
  while (Real(self[v::fsg_stage]) == 0 && framesToStage < 1000) {
    sc_draw_fishing();
    ++framesToStage;
  }
  EXPECT_EQ(Real(self[v::fsg_bar_progress]), 1);
  EXPECT_EQ(Real(self[v::fsg_stage]), 1);
  EXPECT_GT(framesToStage, 50);
  EXPECT_LT(Real(self[v::fsg_bar_rotation]), -100);
  const double drop = Real(self[v::fsg_drop]);
  EXPECT_TRUE(drop >= 1 && drop <= 3) << drop;
  EXPECT_EQ(Text(self[v::fsg_drop_name]), names[int(drop)]);

  // The diamond grows and turns upright; once its flash has faded the name
  // plate opens and the group is centred on it.
  for (int f = 0; f < 400; ++f) sc_draw_fishing();
  EXPECT_EQ(Real(self[v::fsg_backplate_dir]), 90);
  EXPECT_NEAR(Real(self[v::fsg_backplate_scale]), 50, 0.1);
  EXPECT_LT(Real(self[v::fsg_backplate_flash]), 0.05);
  EXPECT_NEAR(Real(self[v::fsg_textplate_width]), 1, 0.01);
  EXPECT_LT(Real(self[v::text_ic_shift]), 0);
  EXPECT_LT(Real(self[v::fsg_light_alpha]), 1);
}

TEST_F(GameRulesDrawTest, AKeyCapIsBuiltOnATemporarySurfaceAndDrawn) {
  Frame frame("tsl_test", gui, gui);
  Instance self(gui);
  self[v::tip_buttons_keyboard] = kKeyCap;
  self[v::txt_xscale] = 1;
  global[v::sys_language] = 0;
  Clear(0xFF000000u);
  draw_tip_button(kKeyCap, "W", 4, 30);
  // The cap's body lies from 12 above the given y; left of its end, nothing.
  const std::vector<uint32_t> pixels = ReadTarget();
  EXPECT_NE(pixels[size_t(30 - 12 + 16) * kSize + 4 + 4], 0xFF000000u);
  EXPECT_EQ(pixels[size_t(30) * kSize + 2], 0xFF000000u);
  EXPECT_FALSE(surface_exists(self[v::_surf]) == true) << "the surface lives for one call";
  EXPECT_GE(Real(self[v::sw]), 7);
}

}  // namespace

// The arcade upgrade card driven headless beside a bare arcade controller:
// its kind label and stat rows from the language texts and the controller's
// stats, its focus and rarity look, its appear sound, and what its drawing
// shows during the arrival, with the focus and after a pick.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/GameFunctions.h"
#include "tests/unit/DrawFakesSupport.h"
#include "tests/unit/MissionScreenTestSupport.h"

using namespace game;
using drawfakes::Named;

namespace {

constexpr char kPlaySound[] = "audio_play_sound";
constexpr char kSoundPitch[] = "audio_sound_pitch";
void FakeNothing(ScriptValue&, CInstance*, CInstance*, int32_t, ScriptValue*) {}

class ArcadeCardTest : public missiontest::MissionFixture {
 protected:
  static void SetUpTestSuite() {
    MissionFixture::SetUpTestSuite();
    drawfakes::Install();
    using missiontest::PointLinkAt;
    PointLinkAt(FN_audio_play_sound, "test_card_play", missiontest::Record<kPlaySound>);
    PointLinkAt(FN_audio_sound_pitch, "test_card_pitch", missiontest::Record<kSoundPitch>);
    PointLinkAt(FN_audio_sound_gain, "test_card_gain", FakeNothing);
  }
  void SetUp() override {
    MissionFixture::SetUp();
    drawfakes::Reset();
    global[v::window_width] = 960;
    global[v::window_height] = 540;
    global[v::gui_720p] = 0;
    global[v::sys_language] = 0;
    global[v::sys_sfx_volume] = 1;
    global[v::font_text] = -1;
    global[v::dial_txt_size] = 1;
    global[v::dial_txt_size_alt1] = 1;
    global[v::alt_wrapping] = 0;
    global[v::weapon][2] = 999;
    global[v::secondary][2] = 0;
    Instance texts = Of(Add(lang, "lang"));
    const char* names[32] = {};
    names[17] = "ROCKET SWARM", names[18] = "BOMB", names[19] = "LASER", names[20] = "DRONES", names[21] = "EMP";
    names[22] = "GUIDED MISSILE", names[23] = "PROXY CHARGE", names[24] = "RAILGUN";
    for (int type = 0; type < 32; ++type) {
      const std::string name = names[type] != nullptr ? names[type] : "UPGRADE " + std::to_string(type);
      texts[v::a_drop_name][type] = name.c_str();
      texts[v::a_txt_description][type] = "What it does.";
    }
    texts[v::card_type_upgrade] = "UPGRADE";
    texts[v::card_type_get_charge] = "GET CHARGE WEAPON";
    texts[v::card_type_replace] = "REPLACE ";
    texts[v::module_replace_first] = 1;
    texts[v::unguided_missile] = "UNGUIDED MISSILE";
    const std::pair<Slot, const char*> labels[] = {
        {v::txt_a_amount, "Amount"}, {v::txt_a_skill, "Skill"},   {v::txt_a_firerate, "Fire rate"},
        {v::txt_a_heat, "Heat decrease"}, {v::txt_a_damage, "Damage"}, {v::txt_a_reloadspeed, "Reload speed"},
        {v::txt_a_radius, "Radius"}, {v::txt_a_chance, "Chance"}};
    for (auto [slot, text] : labels) texts[slot] = text;
    controller = Of(Add(ob_infinitegamecontroller, "ob_infinitegamecontroller"));
    controller[v::drop_timer] = 0;
    controller[v::card_focus] = 1;
    controller[v::card_picked_timer] = 0;
    controller[v::card_pulse] = 1;
    controller[v::card_glare_frame] = 0;
    for (int type = 0; type < 32; ++type) controller[v::drop_rarity][type] = 1;
    controller[v::a_stat_firerate] = 100;
    controller[v::a_stat_afterburner] = 100;
    controller[v::a_stat_minigun_damage] = 100;
    controller[v::a_stat_rocket_reload] = 100;
    controller[v::a_stat_super_reload] = 100;
    controller[v::blast_radius] = 1;
  }
  CInstance* Deal(double type, double number) {
    CInstance* card = Add(ob_infinite_card, "ob_infinite_card");
    tsl_Object_ob_infinite_card_Create_0(card, card);
    Of(card)[v::type] = type;
    Of(card)[v::number] = number;
    return card;
  }
  static void BuildTexts(CInstance* card) { tsl_Object_ob_infinite_card_Other_10(card, card); }
  static void Step(CInstance* card) { tsl_Object_ob_infinite_card_Step_0(card, card); }
  // The unit world's objects carry no event table: the drawing's raise of
  // the text build is made here by hand, before the draw.
  static void DrawGui(CInstance* card) {
    BuildTexts(card);
    drawfakes::calls.clear();
    tsl_Object_ob_infinite_card_Draw_64(card, card);
  }
  static std::string Text(const Value& value) {
    const char* text = GetValueString(value.Raw());
    return text == nullptr ? "" : text;
  }

  Instance controller{nullptr};
};

TEST_F(ArcadeCardTest, TheKindLabelNamesAnUpgradeAChargeWeaponToGetOrTheWeaponItReplaces) {
  struct Case {
    const char* name;
    double type, weapon, secondary, replaceFirst;
    const char* label;
  };
  const Case cases[] = {
      {"an upgrade", 5, 999, 0, 1, "[UPGRADE]"},
      {"no charge weapon yet", 19, 999, 0, 1, "[GET CHARGE WEAPON]"},
      {"the laser equipped", 17, 1, 0, 1, "[REPLACE LASER]"},
      {"a weapon without a name", 17, 4, 0, 1, "[REPLACE ]"},
      {"the unguided missile", 23, 999, 1, 1, "[REPLACE UNGUIDED MISSILE]"},
      {"a language that names first", 22, 999, 4, 0, "[RAILGUNREPLACE ]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    global[v::weapon][2] = c.weapon;
    global[v::secondary][2] = c.secondary;
    lang[v::module_replace_first] = c.replaceFirst;
    CInstance* card = Deal(c.type, 0);
    BuildTexts(card);
    EXPECT_EQ(Text(Of(card)[v::card_type_str]), c.label);
  }
}

TEST_F(ArcadeCardTest, TheStatRowsFollowTheControllersStats) {
  struct Case {
    double type;
    std::vector<std::string> labels, values;
  };
  const Case cases[] = {
      {0, {"Amount", "Skill", "", ""}, {"4", "20", "", ""}},
      {3, {"", "", "", ""}, {"", "", "", ""}},
      {5, {"Fire rate", "", "", ""}, {"130% (+20%)", "", "", ""}},
      {16, {"Reload speed", "", "", ""}, {"115% (+15%)", "", "", ""}},
      {30, {"Radius", "", "", ""}, {"150% (+50%)", "", "", ""}},
      {31, {"Chance", "Damage", "", ""}, {"20%", "300%", "", ""}},
  };
  controller[v::a_stat_firerate] = 108;  // 129.6 rounds to 130
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    CInstance* card = Deal(c.type, 0);
    BuildTexts(card);
    std::vector<std::string> labels, values;
    for (int k = 0; k < 4; ++k) {
      labels.push_back(Text(Of(card)[v::stat_line_l][k]));
      values.push_back(Text(Of(card)[v::stat_line_r][k]));
    }
    EXPECT_EQ(labels, c.labels);
    EXPECT_EQ(values, c.values);
  }
}

TEST_F(ArcadeCardTest, OnlyOnceAllCardsAreOutDoesTheFocusedCardRise) {
  CInstance* cards[] = {Deal(3, 0), Deal(3, 1), Deal(3, 2)};
  controller[v::drop_timer] = 90;
  for (CInstance* card : cards) Step(card);
  for (CInstance* card : cards) {
    EXPECT_EQ(Of(card)[v::currently_selected].Real(), 0);
    EXPECT_EQ(Of(card)[v::choose_shift].Real(), 0);
  }
  controller[v::drop_timer] = 91;
  for (CInstance* card : cards) Step(card);
  EXPECT_EQ(Of(cards[1])[v::currently_selected].Real(), 1);
  EXPECT_NEAR(Of(cards[1])[v::choose_shift].Real(), -30 * 0.15, 1e-9);
  EXPECT_NEAR(Of(cards[0])[v::choose_shift].Real(), 10 * 0.15, 1e-9);
}

TEST_F(ArcadeCardTest, TheRarityGivesTheColourAndTheShine) {
  struct Case {
    double rarity, colour, shine;
  };
  const Case cases[] = {{1, 16777215, 1277},
                        {2, 116 + 214 * 256 + 245 * 65536, 1237},
                        {3, 197 + 105 * 256 + 255 * 65536, 1236},
                        {4, 249 + 217 * 256 + 35 * 65536, 1235}};
  for (const Case& c : cases) {
    controller[v::drop_rarity][7] = c.rarity;
    CInstance* card = Deal(7, 0);
    Step(card);
    EXPECT_EQ(Of(card)[v::color_rarity].Real(), c.colour) << c.rarity;
    EXPECT_EQ(Of(card)[v::glare_sprite].Real(), c.shine) << c.rarity;
  }
}

TEST_F(ArcadeCardTest, TheAppearSoundRisesFromLeftToRight) {
  for (double number : {0.0, 1.0, 2.0}) {
    CInstance* card = Deal(3, number);
    tsl_Object_ob_infinite_card_Alarm_0(card, card);
    EXPECT_EQ(missiontest::recorder.Last(kPlaySound), (std::vector<double>{34, 1, 0}));
    EXPECT_NEAR(missiontest::recorder.Last(kSoundPitch)[1], 1 + number / 10, 1e-9);
  }
}

TEST_F(ArcadeCardTest, TheArrivalShowsAloneThenTheCardFollowsTheFocusAndFliesOffAfterAPick) {
  CInstance* picked = Deal(5, 1);
  CInstance* other = Deal(5, 2);
  for (int frame = 0; frame < 6; ++frame) {
    Step(picked);
    DrawGui(picked);
    EXPECT_EQ(Named("draw_sprite_ext").size(), frame < 5 ? 1u : 0u) << "only the arrival, frame " << frame;
    EXPECT_TRUE(Named("draw_text_transformed").empty());
  }
  controller[v::drop_timer] = 91;
  Step(picked);
  DrawGui(picked);
  EXPECT_EQ(picked->x, 480);
  EXPECT_EQ(Named("draw_sprite_ext").front().args[0], 1228) << "the arrow comes first";
  EXPECT_FALSE(Named("draw_text_transformed").empty()) << "the name, the rows and the kind label";
  EXPECT_EQ(Named("draw_sprite_ext").back().args[0], 1225) << "the fading flash comes last";

  const double pickedY = picked->y;
  Step(other);
  DrawGui(other);
  const double otherY = other->y;
  controller[v::card_picked_timer] = 50;
  DrawGui(picked);
  DrawGui(other);
  EXPECT_EQ(picked->y, pickedY - 32) << "the picked card flies up";
  EXPECT_EQ(other->y, otherY + 32) << "the others fall";
  EXPECT_NEAR(Of(picked)[v::arrow_alpha].Real(), 0.9, 1e-9);
  for (int frame = 0; frame < 12; ++frame) DrawGui(other);
  EXPECT_EQ(Of(other)[v::arrow_alpha].Real(), 0) << "never below 0";
}

TEST_F(ArcadeCardTest, ALongKindLabelShrinksUntilItFitsTheCard) {
  drawfakes::spriteSize = 400;  // the card: 400 x 0.5 x 0.85 = 170 pixels
  struct Case {
    double weapon;
    double scale;
  };
  // "[GET CHARGE WEAPON]" is 190 pixels: 0.85 fits (161.5). "[UPGRADE]" fits at 1.
  for (const Case& c : {Case{999, 0.85}}) {
    global[v::weapon][2] = c.weapon;
    CInstance* card = Deal(18, 1);
    controller[v::drop_timer] = 91;
    for (int frame = 0; frame < 7; ++frame) Step(card);
    DrawGui(card);
    EXPECT_NEAR(Of(card)[v::_type_scale].Real(), c.scale, 1e-9);
  }
  CInstance* upgrade = Deal(3, 1);
  for (int frame = 0; frame < 7; ++frame) Step(upgrade);
  DrawGui(upgrade);
  EXPECT_EQ(Of(upgrade)[v::_type_scale].Real(), 1);
}

}  // namespace

// The text object's catalogue as the screens read it: every table holds a
// text in every language, the arrays the menus and the HUD index are as long
// as their readers need, mission names carry their operation numbers, copied
// goals follow the language shown, and the texts a language words its own
// way (or keeps in English) come out as the screens expect.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "game/lang/Game.h"
#include "game/objects/lang/Catalogue.h"
#include "tests/unit/GameCodeTestSupport.h"
#include "tests/unit/GameRulesTestSupport.h"
#include "tests/unit/TargetTestSupport.h"

using namespace game;

namespace {

using game_rules_test::Text;

class GameTextsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { PrepareGameCodeForTests(); }
  void SetUp() override {
    world_.AddObject(76, "lang");
    texts_ = world_.AddInstance(76);
  }

  void Build(double language) {
    global[v::sys_language] = language;
    tsl_Object_lang_Other_10(texts_, texts_);
  }
  Value Read(Slot variable, int row = texts::kWhole, int column = texts::kWhole) {
    Instance self(texts_);
    if (row == texts::kWhole) return self[variable];
    if (column == texts::kWhole) return self[variable][row];
    return self[variable][row][column];
  }
  std::string ReadText(Slot variable, int row = texts::kWhole, int column = texts::kWhole) {
    return Text(Read(variable, row, column));
  }
  // Every text the catalogue writes (copies included), as the build left it.
  std::vector<std::string> AllTexts() {
    std::vector<std::string> all;
    for (const texts::Topic& topic : texts::kCatalogue) {
      for (size_t i = 0; i < topic.count; ++i) {
        const texts::Text& entry = topic.entries[i];
        all.push_back(ReadText(entry.variable, entry.row, entry.column));
      }
      for (size_t i = 0; i < topic.copyCount; ++i) all.push_back(ReadText(topic.copies[i].variable, topic.copies[i].row));
    }
    return all;
  }

  TargetWorld world_;
  CInstance* texts_ = nullptr;
};

TEST_F(GameTextsTest, EveryTextTheEnglishGivesHasATextInEveryLanguage) {
  for (const texts::Topic& topic : texts::kCatalogue) {
    for (size_t i = 0; i < topic.count; ++i) {
      const texts::Text& entry = topic.entries[i];
      ASSERT_NE(entry.text[texts::kEnglish], nullptr);
      if (entry.text[texts::kEnglish][0] == '\0') continue;  // an empty row stays empty
      for (const char* text : entry.text) {
        if (text != nullptr) EXPECT_STRNE(text, "") << entry.text[texts::kEnglish];
      }
    }
  }
  for (int language = 0; language < texts::kLanguageCount; ++language) {
    Build(language);
    for (const texts::Topic& topic : texts::kCatalogue) {
      for (size_t i = 0; i < topic.count; ++i) {
        const texts::Text& entry = topic.entries[i];
        EXPECT_TRUE(bool(is_string(Read(entry.variable, entry.row, entry.column))))
            << language << " " << entry.text[texts::kEnglish];
      }
    }
  }
}

// After a build every text holds its language's own text, or the English
// one where the language leaves it; and no two entries write one text, so
// none is silently replaced by a later one.
TEST_F(GameTextsTest, EachTextShowsItsLanguageOrElseTheEnglish) {
  std::set<std::tuple<int, int, int>> written;
  for (const texts::Topic& topic : texts::kCatalogue) {
    for (size_t i = 0; i < topic.count; ++i) {
      const texts::Text& entry = topic.entries[i];
      EXPECT_TRUE(written.insert({entry.variable.index, entry.row, entry.column}).second)
          << "written twice: " << entry.text[texts::kEnglish];
    }
    for (size_t i = 0; i < topic.copyCount; ++i) {
      const texts::Copy& copy = topic.copies[i];
      EXPECT_TRUE(written.insert({copy.variable.index, copy.row, texts::kWhole}).second) << "copy written twice";
    }
  }
  for (double language : {1.0, 2.0, 3.0, 4.0, 5.0, 0.0}) {
    Build(language);
    for (const texts::Topic& topic : texts::kCatalogue) {
      for (size_t i = 0; i < topic.count; ++i) {
        const texts::Text& entry = topic.entries[i];
        const char* own = entry.text[int(language)];
        EXPECT_EQ(ReadText(entry.variable, entry.row, entry.column), own != nullptr ? own : entry.text[texts::kEnglish])
            << language;
      }
    }
  }
}

TEST_F(GameTextsTest, TheArraysTheScreensIndexHaveTheLengthsTheyRead) {
  const struct {
    Slot variable;
    int length;
    int firstRead;  // elements before it are never read
    const char* reader;
  } arrays[] = {
      {v::mission_name, 51, 0, "HUD title card, map, victory screen"},
      {v::mission_goal, 51, 0, "HUD title card, map"},
      {v::mission_des, 44, 0, "map briefing"},
      {v::weapon_name, 5, 0, "hangar"},
      {v::weapon_description, 5, 0, "hangar"},
      {v::special_name, 5, 0, "hangar"},
      {v::special_description, 5, 0, "hangar"},
      {v::module_name, 19, 0, "hangar"},
      {v::module_description, 19, 0, "hangar"},
      {v::a_drop_name, 32, 0, "arcade cards"},
      {v::a_txt_description, 32, 0, "arcade cards"},
      {v::pause_title, 8, 0, "pause layer"},
      {v::vicscreen_stats, 8, 1, "results screen"},
      {v::ow_fish_name, 4, 0, "fishing"},
      {v::language, 6, 0, "game settings page"},
  };
  for (int language = 0; language < texts::kLanguageCount; ++language) {
    Build(language);
    for (const auto& array : arrays) {
      EXPECT_EQ(array_length_1d(Read(array.variable)).Real(), array.length) << array.reader << " " << language;
      for (int k = array.firstRead; k < array.length; ++k) {
        EXPECT_TRUE(bool(is_string(Read(array.variable, k)))) << array.reader << " [" << k << "] " << language;
      }
    }
    // The pause layer's pages: page k has entries 0 to its last row.
    const int lastEntry[] = {3, 6, 5, 11, 11, 4, 2, 8};
    for (int page = 1; page < 8; ++page) {
      for (int entry = 0; entry <= lastEntry[page]; ++entry) {
        if (page == 4 && entry == 4) continue;  // the controller page has no entry 4
        EXPECT_FALSE(ReadText(v::pause_button, page, entry).empty()) << page << "," << entry << " " << language;
      }
    }
    // The threat popup reads only the boss missions' rows and row 0.
    for (int k : {0, 2, 3, 4, 5, 9, 13, 14, 23, 24, 27, 40, 41, 42}) {
      EXPECT_FALSE(ReadText(v::warning_desc_text, k).empty()) << k << " " << language;
    }
  }
}

TEST_F(GameTextsTest, MissionNamesCarryTheirPositionInTheNavigationOrder) {
  const int order[] = {0, 6, 10, 43, 14, 31, 17, 11, 18, 4, 21, 26, 2, 7, 22, 25, 3, 1, 19,
                       28, 37, 30, 29, 5, 39, 33, 38, 9, 32, 15, 12, 13, 35, 8, 16, 34, 36, 23};
  const struct {
    double language;
    const char* head;  // %02d is the operation number
  } heads[] = {{0, "OP %02d: "},       {1, "OP %02d : "}, {2, "OP %02d: "},
               {3, "ОПЕРАЦИЯ %02d: "}, {4, "行动 %02d："}, {5, "OP %02d: "}};
  for (const auto& h : heads) {
    Build(h.language);
    for (int position = 1; position <= 38; ++position) {
      char head[64];
      std::snprintf(head, sizeof head, h.head, position);
      EXPECT_EQ(ReadText(v::mission_name, order[position - 1]).rfind(head, 0), 0u)
          << "row " << order[position - 1] << " in " << h.language;
    }
    // The story missions have no head; the intro and unused rows are empty.
    EXPECT_EQ(ReadText(v::mission_name, 24).find("OP"), std::string::npos);
    for (int k = 44; k <= 50; ++k) {
      EXPECT_EQ(ReadText(v::mission_name, k), "") << k;
      EXPECT_EQ(ReadText(v::mission_goal, k), "") << k;
    }
  }
  Build(0);
  EXPECT_EQ(ReadText(v::mission_name, 41), "OP 22: CORE");
  EXPECT_EQ(ReadText(v::mission_name, 42), "OP 23: WALKING ARMORY");
  EXPECT_EQ(ReadText(v::mission_name, 20), "OP 21: ");
}

// The navigation list and the victory screen break a name after its colon:
// the head on the first line, the title on the second.
TEST_F(GameTextsTest, MissionNamesBreakAfterTheirHeadAndStoryNamesStayOnOneLine) {
  const struct {
    double language;
    const char* firstLine;  // of mission 0
  } cases[] = {{0, "OP 01:"}, {1, "OP 01 :"}, {2, "OP 01:"}, {3, "ОПЕРАЦИЯ 01:"}, {4, "行动 01："}, {5, "OP 01:"}};
  for (const auto& c : cases) {
    Build(c.language);
    const std::string broken = Text(colon_to_newline(Read(v::mission_name, 0)));
    EXPECT_EQ(broken.substr(0, broken.find('\n')), c.firstLine) << c.language;
    for (int k = 0; k < 44; ++k) {
      const std::string lines = Text(colon_to_newline(Read(v::mission_name, k)));
      // The Japanese head of the untitled row 20 has no space after its colon.
      const bool oneLine = k == 24 || k == 27 || k == 40 || (k == 20 && c.language == 5);
      EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), oneLine ? 0 : 1) << k << " in " << c.language;
    }
  }
}

TEST_F(GameTextsTest, CopiedGoalsShowTheGenericTextOfTheLanguageShown) {
  const struct {
    Slot generic;
    std::vector<int> rows;
  } copies[] = {{v::goal_generic_clear, {0, 15, 17, 19, 29, 31, 38}},
                {v::goal_generic_domination, {7, 18, 32}},
                {v::goal_generic_bombers, {28, 33}},
                {v::goal_generic_score, {22, 30, 36, 37}}};
  // German after Japanese: the copies follow the last build, not the first.
  for (double language : {5.0, 2.0, 0.0, 3.0}) {
    Build(language);
    for (const auto& copy : copies) {
      for (int row : copy.rows) EXPECT_EQ(ReadText(v::mission_goal, row), ReadText(copy.generic)) << row;
    }
    EXPECT_EQ(ReadText(v::mission_goal, 41), ReadText(v::mission_goal, 9));
    EXPECT_EQ(ReadText(v::mission_goal, 42), ReadText(v::mission_goal, 13));
    EXPECT_EQ(ReadText(v::warning_desc_text, 42), ReadText(v::warning_desc_text, 41));
  }
  Build(2);
  EXPECT_EQ(ReadText(v::mission_goal, 0), "Gebiet säubern");
  Build(0);
  EXPECT_EQ(ReadText(v::mission_goal, 0), "Clear area");
  EXPECT_EQ(ReadText(v::mission_goal, 41), "Defeat boss");
}

// Texts a language words its own way, or leaves in English, where a screen
// depends on it.
TEST_F(GameTextsTest, EachLanguageShowsTheWordsItsScreensExpect) {
  const struct {
    double language;
    Slot variable;
    int row, column;
    const char* expected;
  } cases[] = {
      // Title menu and save slots.
      {5, v::start_ngp, -1, -1, "START NG+"},
      {5, v::new_gameplus, -1, -1, "NEW GAME+"},
      {2, v::continue_ngp, -1, -1, "NS+ WEITERSPIELEN"},
      {0, v::del_txt_0, -1, -1, "Sure?#Save will be deleted"},
      {0, v::arcade_mode, -1, -1, "ARCADE MODE"},
      // Settings pages and their values.
      {5, v::pause_button, 1, 6, "BACK"},
      {5, v::pause_button, 1, 2, "GAMEPAD"},
      {1, v::pause_button, 3, 8, "ARME SPÉCIALE"},
      {1, v::pause_button, 4, 8, "UTILISER ARME"},
      {2, v::pause_button, 3, 10, "AUF STANDARDEINSTELLUNGEN ZURÜCKSETZEN"},
      {2, v::pause_button, 4, 10, "AUF STANDARDEINSTELLUNGEN ZURÜCKSETZEN"},
      {2, v::pause_button, 7, 7, "AUF STANDARD ZURÜCKSETZEN"},
      {2, v::pause_button, 7, 6, "Benutzeroberfläche"},
      {0, v::pause_button, 0, 2, "RESTART"},
      {5, v::none, -1, -1, "NONE"},
      {5, v::pause_lmb, -1, -1, "LMB"},
      {0, v::pause_lmb, -1, -1, "-LMB-"},
      {0, v::pause_mouse, -1, -1, "-MOUSE-"},
      // Names and prompts.
      {3, v::char_name_vantrel, -1, -1, "VANTREL_01"},
      {2, v::ttip_roll, -1, -1, "AUSWEICHROLLE"},
      {5, v::holdtostart_pt1, -1, -1, "Hold"},
      {5, v::holdtostart_pt2, -1, -1, "エンジン起動"},
      // Missions: Japanese names stay English, goals do not.
      {5, v::mission_name, 0, -1, "OP 01: DISPOSAL ORBIT"},
      {5, v::mission_name, 20, -1, "OP 21:"},
      {1, v::mission_name, 20, -1, "OP 21 : "},
      {4, v::mission_name, 20, -1, "行动 21： "},
      {5, v::warning_desc_text, 5, -1, "ROYALIST SUPERTANK DETECTED"},
      {4, v::mission_goal, 27, -1, "？？？？？"},
      {3, v::mission_goal, 27, -1, "???"},
      {0, v::arcade_mode_goal, -1, -1, "Get high score"},
      {0, v::mission_des, 20, -1, "Brace yourself."},
      {4, v::mission_des, 27, -1, "??????"},
      // Hangar.
      {5, v::module_name, 4, -1, "::Special weapon mod::"},
      {5, v::module_name, 13, -1, "::Advanced decryption mod::"},
      {0, v::module_name, 4, -1, "::Charge weapon mod::"},
      {0, v::module_name, 13, -1, "::Advanced Decryption Mod::"},
      {1, v::mod_displayname, -1, -1, "Modules"},
      {5, v::weapon_name, 4, -1, "::Railgun::"},
      // Arcade cards.
      {2, v::unguided_missile, -1, -1, "UNGELEITETE RAKETEN"},
      {0, v::a_drop_name, 15, -1, "SUPER RELOAD mk2"},
      {0, v::a_drop_name, 16, -1, "SUPER RELOAD mk1"},
      {0, v::a_drop_name, 31, -1, "PRIMARY CRIT"},
      {5, v::a_drop_name, 22, -1, "GUIDED MISSILE"},
      {5, v::txt_a_wave, -1, -1, "WAVE"},
      // HUD and bosses.
      {5, v::text_score, -1, -1, "SCORE"},
      {5, v::final_wave, -1, -1, "FINAL WAVE"},
      {2, v::boss_nuke, -1, -1, "Atomwaffe"},
      {2, v::boss_pompom, -1, -1, "FOOL"},
      {3, v::boss_end, -1, -1, "ОТВЕТНЫЙ УДАР ^ОМЕГА^"},
      {4, v::text_hint_roll, -1, -1, "闪避翻滚"},
      {1, v::hp_restored, -1, -1, "1\u00A0PV RENDU"},
      {1, v::hp_restored_bonus, -1, -1, "2\u00A0500 DE BONUS DE SCORE"},
      // Results, credits and the fishing catch.
      {1, v::txt_vic_unlock, -1, -1, "NOUVELLE ARME DÉVERROUILLÉE"},
      {2, v::multiplier_meter_combo, -1, -1, "KOMBO"},
      {2, v::arcade_kills, -1, -1, "Kills"},
      {5, v::txt_stat_time, -1, -1, "Time"},
      {5, v::cred_extraart, -1, -1, "ART"},
      {5, v::cred_programmer, -1, -1, "PROGRAMMING"},
      {3, v::vicscreen_tip_ace, -1, -1, "Ace tip Ace tip Ace tipAce tip Ace tip Ace tip Ace tip"},
      {4, v::ow_fish_name, 3, -1, "Drop 1000"},
  };
  for (const auto& c : cases) {
    Build(c.language);
    EXPECT_EQ(ReadText(c.variable, c.row, c.column), c.expected) << c.language << " " << c.expected;
  }
}

TEST_F(GameTextsTest, TheArcadeReplaceWordMeetsTheWeaponNameWithOneSpaceOrNone) {
  Instance self(texts_);
  const struct {
    double language;
    const char* header;
  } cases[] = {{0, "[REPLACE UNGUIDED MISSILE]"},
               {2, "[UNGELEITETE RAKETEN ERSETZEN]"},
               {5, "[UNGUIDED MISSILEを入れ替え]"},
               {3, "[ЗАМЕНИТЬ НЕУПРАВЛЯЕМАЯ РАКЕТА]"}};
  for (const auto& c : cases) {
    Build(c.language);
    // As the card joins them: the word before the name where the flag says so.
    const std::string word = ReadText(v::card_type_replace), name = ReadText(v::unguided_missile);
    const std::string header = "[" + (self[v::module_replace_first] ? word + name : name + word) + "]";
    EXPECT_EQ(header, c.header);
  }
}

TEST_F(GameTextsTest, TheFormOfTheTextsIsWhatTheirScreensDrawAsStored) {
  for (int language = 0; language < texts::kLanguageCount; ++language) {
    Build(language);
    for (const std::string& text : AllTexts()) {
      if (text == ReadText(v::del_txt_0)) continue;
      EXPECT_EQ(text.find_first_of("#\n"), std::string::npos) << language << " " << text;
    }
    const std::string question = ReadText(v::del_txt_0);
    EXPECT_EQ(std::count(question.begin(), question.end(), '#'), 1) << language;
    EXPECT_EQ(ReadText(v::boss_blackknight), "0$9&9SBK40RZP33!S49POQ");
    // Languages without spaces between words break their briefings and
    // descriptions anywhere.
    if (language >= texts::kChinese) {
      const std::pair<Slot, int> paragraphs[] = {{v::mission_des, 44},       {v::weapon_description, 5},
                                                 {v::special_description, 5}, {v::module_description, 19},
                                                 {v::a_txt_description, 32}};
      for (const auto& [variable, count] : paragraphs) {
        for (int k = 0; k < count; ++k) {
          EXPECT_EQ(ReadText(variable, k).find(' '), std::string::npos) << variable.index << " [" << k << "]";
        }
      }
    }
  }
}

}  // namespace

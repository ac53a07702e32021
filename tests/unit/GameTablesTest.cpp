// The generator of the game's tables (game/tools/game_tables.py) on a small
// game: the code table in its order, the variable-name order, and one
// failure, naming the entry, for each way the sources and lists can
// disagree.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/GameDataFixtures.h"

namespace {

namespace fs = std::filesystem;

struct ToolRun {
  int exitCode;
  std::string output;
};

std::string ReadText(const fs::path& path) {
  std::ifstream file(path);
  return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

std::string Event(const char* object, const char* event, const char* n) {
  return std::string("#include \"game/lang/Game.h\"\n\nGAME_EVENT(") + object + ", " + event + ", " + n + ") {}\n";
}

// A small game in a folder of its own: its code files, its lists, and the
// generator's output beside them.
class FixtureGame {
 public:
  explicit FixtureGame(fs::path root) : root_(std::move(root)) {
    Write("objects.tsv",
          "# name\tnumber\tparent\tsprite\tmask\tdepth\tpersistent\tvisible\tsolid\tevents\n"
          "ob_base\t0\t\t\t\t5\t\t\t\tCreate_0 PreCreate_0\n"
          "ob_idle\t1\t\t\t\t\t\t\t\tStep_0\n"
          "ob_player\t2\tob_base\t7\t\t-3\t1\t0\t\t"
          "Create_0 Step_2 Collision_ob_base Other_11 Other_10 Draw_0 PreCreate_0\n");
    Write("scripts.tsv", "sc_b\t1\tdirect\nsc_a\t0\nsc_unwritten\t2\n");
    Write("links.txt", "[functions]\npoint_distance\nroom_goto\tdirect\n[variables]\nx\n");
    Write("game/objects/ob_base/Create_0.cpp", Event("ob_base", "Create", "0"));
    Write("game/objects/ob_base/PreCreate_0.cpp", Event("ob_base", "PreCreate", "0"));
    for (const char* event : {"Create_0", "Step_2", "Collision_ob_base", "Other_11", "Other_10", "Draw_0",
                              "PreCreate_0"}) {
      const std::string name = event;
      const size_t cut = name.find('_');
      Write("game/objects/ob_player/" + name + ".cpp",
            Event("ob_player", name.substr(0, cut).c_str(), name.substr(cut + 1).c_str()));
    }
    Write("game/objects/ob_player/Shared.h", "// self[v::Zeta] self[v::_alpha]\n");
    Write("game/scripts/sc_a.cpp", "GAME_SCRIPT(sc_a) { return self[v::beta] + self[v::x]; }\n");
    Write("game/scripts/sc_b.cpp", "GAME_SCRIPT(sc_b) { return self[v::default_]; }\n");
    Write("game/rooms/rm_start_0.cpp", "GAME_ROOM_CREATION(rm_start, 0) {}\n");
    Write("game/global/GlobalScript_0.cpp", "GAME_GLOBAL_SCRIPT(0) {}\n");
    Write("game/lang/Value.h", "// self[v::not_a_game_variable]\n");
  }

  void Write(const std::string& relative, const std::string& text) const {
    const fs::path path = root_ / relative;
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
  }
  void Remove(const std::string& relative) const { fs::remove(root_ / relative); }

  ToolRun Run() const {
    const std::string command = std::string(PYTHON_EXECUTABLE) + " " + GAME_TABLES_TOOL + " --sources " +
                                (root_ / "game").string() + " --objects " + (root_ / "objects.tsv").string() +
                                " --scripts " + (root_ / "scripts.tsv").string() + " --links " +
                                (root_ / "links.txt").string() + " --output " + (root_ / "out").string() + " 2>&1";
    ToolRun run{-1, ""};
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) run.output += buffer;
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
  }
  fs::path TablePath(const char* name) const { return root_ / "out/game_tables" / name; }
  std::string Table(const char* name) const { return ReadText(TablePath(name)); }

 private:
  fs::path root_;
};

class GameTablesTest : public ::testing::Test {
 protected:
  fixtures::TempFolder folder_;
  FixtureGame game_{folder_.Path() / "game_0"};
};

// The generated tables without their comment and #undef lines.
std::string Entries(const std::string& text) {
  std::string entries;
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = text.find('\n', start);
    const std::string line = text.substr(start, end - start);
    if (line.rfind("//", 0) != 0 && line.rfind("#undef", 0) != 0) entries += line + "\n";
    start = end == std::string::npos ? text.size() : end + 1;
  }
  return entries;
}

TEST_F(GameTablesTest, BuildsTheTablesInCodeOrder) {
  const ToolRun run = game_.Run();
  ASSERT_EQ(run.exitCode, 0) << run.output;
  // Scripts by number, then one block per object with code in object-number
  // order, its events in the list's order; an object without code (ob_idle)
  // and a script without a file (sc_unwritten) have no entry yet.
  EXPECT_EQ(Entries(game_.Table("CodeTable.inc")),
            "CODE_SCRIPT(sc_a)\n"
            "CODE_SCRIPT(sc_b)\n"
            "CODE_OBJECT_EVENT(ob_base, Create, 0, 0, 0)\n"
            "CODE_OBJECT_EVENT(ob_base, PreCreate, 0, 14, 0)\n"
            "CODE_OBJECT_EVENT(ob_player, Create, 0, 0, 0)\n"
            "CODE_OBJECT_EVENT(ob_player, Step, 2, 3, 2)\n"
            "CODE_OBJECT_EVENT(ob_player, Collision, ob_base, 4, 0)\n"
            "CODE_OBJECT_EVENT(ob_player, Other, 11, 7, 11)\n"
            "CODE_OBJECT_EVENT(ob_player, Other, 10, 7, 10)\n"
            "CODE_OBJECT_EVENT(ob_player, Draw, 0, 8, 0)\n"
            "CODE_OBJECT_EVENT(ob_player, PreCreate, 0, 14, 0)\n"
            "CODE_ROOM_CREATION(rm_start, 0)\n"
            "CODE_GLOBAL_SCRIPT(0)\n");
  // Case-blind order with the underscore first; a linked name (x) is no
  // slot; a keyword is written with an underscore in code.
  EXPECT_EQ(Entries(game_.Table("Variables.inc")),
            "GAME_VARIABLE(_alpha, \"_alpha\")\n"
            "GAME_VARIABLE(beta, \"beta\")\n"
            "GAME_VARIABLE(default_, \"default\")\n"
            "GAME_VARIABLE(Zeta, \"Zeta\")\n");
  EXPECT_EQ(Entries(game_.Table("Objects.inc")),
            "GAME_OBJECT(ob_base, 0, -1, -1, -1, 5, 0, 1, 0)\n"
            "GAME_OBJECT(ob_idle, 1, -1, -1, -1, 0, 0, 1, 0)\n"
            "GAME_OBJECT(ob_player, 2, 0, 7, -1, -3, 1, 0, 0)\n");
  // A script marked direct keeps its code entry but gets no wrapper.
  EXPECT_EQ(Entries(game_.Table("Scripts.inc")), "GAME_SCRIPT_CALL(sc_a)\n");
  EXPECT_EQ(Entries(game_.Table("Links.inc")),
            "LINK_FUNCTION(point_distance, \"point_distance\")\n"
            "LINK_FUNCTION(room_goto, \"room_goto\")\n"
            "LINK_VARIABLE(x, \"x\")\n");
  EXPECT_EQ(Entries(game_.Table("Wrappers.inc")), "LINK_WRAPPER(point_distance)\n");
}

TEST_F(GameTablesTest, LeavesUnchangedTablesUntouched) {
  ASSERT_EQ(game_.Run().exitCode, 0);
  const fs::path table = game_.TablePath("CodeTable.inc");
  const auto written = fs::last_write_time(table);
  fs::last_write_time(table, written - std::chrono::hours(1));
  ASSERT_EQ(game_.Run().exitCode, 0);
  EXPECT_EQ(fs::last_write_time(table), written - std::chrono::hours(1));
}

struct Disagreement {
  const char* what;
  std::function<void(const FixtureGame&)> change;
  const char* message;
};

TEST_F(GameTablesTest, FailsNamingWhatDisagrees) {
  const Disagreement cases[] = {
      {"an event file removed", [](const FixtureGame& t) { t.Remove("game/objects/ob_player/Draw_0.cpp"); },
       "missing event ob_player Draw_0: no file game/objects/ob_player/Draw_0.cpp"},
      {"a typo in the object's folder and macro",
       [](const FixtureGame& t) { t.Write("game/objects/ob_playr/Step_2.cpp", Event("ob_playr", "Step", "2")); },
       "unknown object ob_playr"},
      {"a typo in the macro's object name",
       [](const FixtureGame& t) { t.Write("game/objects/ob_player/Step_2.cpp", Event("ob_plyer", "Step", "2")); },
       "GAME_EVENT(ob_plyer, Step, 2) belongs in game/objects/ob_plyer/Step_2.cpp"},
      {"an event the list does not give",
       [](const FixtureGame& t) { t.Write("game/objects/ob_player/Step_1.cpp", Event("ob_player", "Step", "1")); },
       "object ob_player has no event Step_1"},
      {"an unknown event type",
       [](const FixtureGame& t) { t.Write("game/objects/ob_player/Stepp_0.cpp", Event("ob_player", "Stepp", "0")); },
       "unknown event type Stepp"},
      {"a script the list does not give",
       [](const FixtureGame& t) { t.Write("game/scripts/sc_c.cpp", "GAME_SCRIPT(sc_c) { return 0; }\n"); },
       "unknown script sc_c"},
      {"two definitions in a file",
       [](const FixtureGame& t) { t.Write("game/scripts/sc_a.cpp", "GAME_SCRIPT(sc_a) {}\nGAME_SCRIPT(sc_b) {}\n"); },
       "game/scripts/sc_a.cpp: holds 2 code definitions"},
      {"a code file without a definition",
       [](const FixtureGame& t) { t.Write("game/objects/ob_player/Helper.cpp", "int helper;\n"); },
       "game/objects/ob_player/Helper.cpp: holds 0 code definitions"},
      {"a gap in the global scripts",
       [](const FixtureGame& t) { t.Write("game/global/GlobalScript_2.cpp", "GAME_GLOBAL_SCRIPT(2) {}\n"); },
       "missing global script 1"},
      {"an object listed twice",
       [](const FixtureGame& t) { t.Write("objects.tsv", "ob_idle\t1\nob_idle\t3\n"); }, "duplicate object ob_idle"},
      {"two objects with one number",
       [](const FixtureGame& t) { t.Write("objects.tsv", "ob_idle\t1\nob_other\t1\n"); },
       "object ob_other has number 1, already ob_idle's"},
      {"an unknown parent", [](const FixtureGame& t) { t.Write("objects.tsv", "ob_idle\t1\tob_nobody\n"); },
       "object ob_idle has unknown parent ob_nobody"},
      {"an event listed twice",
       [](const FixtureGame& t) { t.Write("objects.tsv", "ob_idle\t1\t\t\t\t\t\t\t\tStep_0 Step_0\n"); },
       "object ob_idle lists event Step_0 twice"},
      {"a collision with an object not in the list",
       [](const FixtureGame& t) {
         t.Write("objects.tsv", "ob_idle\t1\t\t\t\t\t\t\t\tCollision_ob_ghost\n");
         t.Write("game/objects/ob_idle/Collision_ob_ghost.cpp", Event("ob_idle", "Collision", "ob_ghost"));
       },
       "event ob_idle Collision_ob_ghost names no object of the list"},
      {"an object named like a script",
       [](const FixtureGame& t) { t.Write("scripts.tsv", "ob_idle\t0\n"); }, "ob_idle is both an object and a script"},
      {"a script listed twice", [](const FixtureGame& t) { t.Write("scripts.tsv", "sc_a\t0\nsc_a\t1\n"); },
       "duplicate script sc_a"},
      {"a link listed twice", [](const FixtureGame& t) { t.Write("links.txt", "[functions]\nsin\nsin\n"); },
       "duplicate link sin"},
  };
  // One game per case, the generator run on all of them at once.
  std::vector<std::unique_ptr<FixtureGame>> games;
  std::vector<std::future<ToolRun>> runs;
  for (const Disagreement& c : cases) {
    games.push_back(std::make_unique<FixtureGame>(folder_.Path() / ("case_" + std::to_string(games.size()))));
    c.change(*games.back());
    runs.push_back(std::async(std::launch::async, [game = games.back().get()] { return game->Run(); }));
  }
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].what);
    const ToolRun run = runs[i].get();
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find(cases[i].message), std::string::npos) << run.output;
  }
}

}  // namespace

// A pilot's flight in the first campaign mission on the data file the build
// wrote: recorded ("-record") from the keys and mouse the flight driver puts
// into the window's queue, then played back ("-playback") from the record
// alone. With the runtime's fixed seed under recording and playback, the
// jet's logged state must agree at every step, and the record must show the
// flight: launch, thrust, the gun, a rocket, the charged swarm, the
// afterburner, a roll and a dive.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/RunnerProcess.h"
#include "tests/support/GameDataFixtures.h"

namespace {

std::string BuiltDataFile() { return (std::filesystem::path(RUNNER_PATH).parent_path() / "data.win").string(); }

// One printed step: "jet <step>: at <x>,<y> speed <s> heading <h> ..." as
// its words by name ("x" and "y" split from "at").
using JetState = std::map<std::string, double>;

std::vector<std::string> JetLines(const RunnerRun& run) {
  std::vector<std::string> lines;
  for (const std::string& line : run.OutLines()) {
    if (line.rfind("jet ", 0) == 0) lines.push_back(line);
  }
  return lines;
}

std::map<int, JetState> Flight(const std::vector<std::string>& lines) {
  std::map<int, JetState> flight;
  for (const std::string& line : lines) {
    std::istringstream in(line);
    std::string word, name;
    int step = 0;
    char colon = 0;
    in >> word >> step >> colon;
    JetState& state = flight[step];
    while (in >> name >> word) {
      if (name == "at") {
        const size_t comma = word.find(',');
        state["x"] = std::stod(word.substr(0, comma));
        state["y"] = std::stod(word.substr(comma + 1));
      } else {
        state[name] = std::stod(word);
      }
    }
  }
  return flight;
}

// The highest value of `name` over the steps [from, to].
double Highest(const std::map<int, JetState>& flight, const std::string& name, int from, int to) {
  double highest = -1e300;
  for (auto it = flight.lower_bound(from); it != flight.end() && it->first <= to; ++it) {
    highest = std::max(highest, it->second.at(name));
  }
  return highest;
}

TEST(MissionFlightTest, APlayedBackFlightRetracesTheRecordedOneStepByStep) {
  fixtures::TempFolder recording, playing;
  const std::string record = recording.File("flight.rec");
  const RunnerRun recorded = RunProgram(FLIGHT_DRIVER_PATH, recording, {"-game", BuiltDataFile(), "-record", record});
  ASSERT_EQ(recorded.exitCode, 0) << recorded.All();
  const std::vector<std::string> live = JetLines(recorded);
  ASSERT_GT(live.size(), 400u) << recorded.All();

  const RunnerRun played = RunProgram(FLIGHT_DRIVER_PATH, playing, {"-game", BuiltDataFile(), "-playback", record});
  ASSERT_EQ(played.exitCode, 0) << played.All();
  EXPECT_EQ(JetLines(played), live) << played.out;

  // What the pilot did shows in the jet (the driver's script, by step).
  const std::map<int, JetState> flight = Flight(live);
  ASSERT_TRUE(flight.count(199) && flight.count(480)) << recorded.out;
  EXPECT_EQ(Highest(flight, "speed", 0, 199), 0) << "the jet waits through the mission start";
  EXPECT_EQ(Highest(flight, "started", 300, 480), 1) << "launched";
  EXPECT_DOUBLE_EQ(Highest(flight, "thrust", 200, 320), 5.04) << "thrust held climbs past its ceiling once";
  EXPECT_EQ(flight.at(300).at("thrust"), 5) << "and rests on it";
  EXPECT_EQ(Highest(flight, "bullets", 0, 239), 0);
  EXPECT_GT(Highest(flight, "bullets", 241, 305), 5) << "the left button fires the gun";
  EXPECT_EQ(Highest(flight, "rockets", 0, 309), 0);
  EXPECT_GE(Highest(flight, "rockets", 313, 330), 1) << "a tap of the weapon button fires a rocket";
  EXPECT_GT(Highest(flight, "charge", 330, 399), 60) << "holding it charges the special weapon";
  EXPECT_EQ(Highest(flight, "swarm", 0, 399), 0);
  EXPECT_GE(Highest(flight, "swarm", 401, 430), 1) << "the charged release launches the swarm";
  EXPECT_EQ(Highest(flight, "burn", 331, 359), 1) << "space lights the afterburner";
  EXPECT_GT(Highest(flight, "speed", 331, 359), Highest(flight, "speed", 300, 329)) << "and speeds the jet up";
  EXPECT_EQ(Highest(flight, "roll", 371, 380), 1) << "the right button rolls";
  EXPECT_GT(flight.at(480).at("y"), flight.at(440).at("y") + 50) << "the nose goes down and the jet dives";
  EXPECT_EQ(Highest(flight, "dead", 0, 480), 0);
}

}  // namespace

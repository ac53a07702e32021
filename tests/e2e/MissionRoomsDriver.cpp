// A test-only runner that plays the boss, arcade, attract, showcase and
// ending rooms of the game's own data file one after another, long enough
// for their set-up, intro cues and backdrops to run through the real frame
// loop and drawing, and prints each room's mission state as it leaves it:
//
//   room <number> objective "<word>" goal <goal> location "<word>"
//
// A script error in any of them ends the run with the runtime's error.
#include <cstdio>
#include <string>

#include "game/lang/Game.h"
#include "runtime/Room/Room.h"
#include "runtime/Run/RunCommands.h"
#include "tests/e2e/DriverSupport.h"

namespace {

constexpr int kRooms[] = {17, 18, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63, 64, 65};
constexpr int kStepsPerRoom = 20;
constexpr int kFirstBossRoom = 59;
constexpr int kFirstBossSteps = 185;  // past its intro cue at 180 steps
// The start-up room's controller moves on by itself after ten steps.
constexpr int kStartupSteps = 15;

int step = 0;
int roomIndex = -1;  // into kRooms; -1 while the start-up runs
int stepsInRoom = 0;

int StepsIn(int room) { return room == kFirstBossRoom ? kFirstBossSteps : kStepsPerRoom; }

// Each room as fast as the machine draws it: the rooms' own speed of 60
// steps a second would make the run wait for the clock.
void Unthrottle() {
  game::Frame frame("mission_rooms_driver", nullptr, nullptr);
  game::game_set_speed(2000, 0);
}

std::string Text(const game::Value& value) {
  char* text = ValueToAllocatedText(value.Raw());
  std::string copy = text != nullptr ? text : "";
  MEM_FREE(text);
  return copy;
}

void PrintMissionState() {
  using namespace game;
  std::printf("room %d objective \"%s\" goal %.0f location \"%s\"\n", CurrentRoomIndex,
              Text(global[v::objective]).c_str(), Value(global[v::objective_goal]).Real(),
              Text(global[v::location]).c_str());
}

void OnPhase(const char* phase) {
  if (std::string(phase) != "Garbage Collector") return;
  ++step;
  if (roomIndex < 0) {
    if (step < kStartupSteps) return;
    roomIndex = 0;
    RoomGoto(kRooms[0]);
  } else if (CurrentRoomIndex != kRooms[roomIndex]) {
    RoomGoto(kRooms[roomIndex]);  // the game went elsewhere on its own
  } else if (++stepsInRoom == 1) {
    Unthrottle();
  } else if (stepsInRoom >= StepsIn(kRooms[roomIndex])) {
    PrintMissionState();
    stepsInRoom = 0;
    if (++roomIndex == int(std::size(kRooms))) {
      EndGame(0, 0);
    } else {
      RoomGoto(kRooms[roomIndex]);
    }
  }
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) { return driver::RunWithPhaseWatcher(argc, argv, OnPhase); }

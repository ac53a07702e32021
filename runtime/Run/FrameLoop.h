// The frame loop: one frame (RunFrame) waits for its time slot, counts the
// frames of each second, runs one game step (DoStep) and then acts on the
// room change the step may have asked for. Also here: the step's phases and
// event passes (StepPhases.cpp) and the start, end and switch of rooms
// (RoomSwitch.cpp).
#pragma once

#include <cstdint>
#include <vector>

class CInstance;
struct CRoom;

// ---------------------------------------------------------------------------
// Frame timing (FrameLoop.cpp)

struct FrameTimingState {
  int64_t previousFrameStart = 0;  // microseconds; earliest value seen when the clock runs back
  int32_t targetFps = 60;          // this frame's target rate
  int64_t wallClockTime = 0;       // seconds since 1970
  int64_t elapsed = 0;             // microseconds since the previous frame start
  int64_t wait = 0;                // the computed wait in microseconds
  int64_t secondStart = 0;         // start of the second being counted
  int32_t framesThisSecond = 0;
  int32_t framesLastSecond = 0;    // the count of the last complete second
  int32_t swapInterval = 0;        // chosen for this frame, read by the present step
  bool timed = true;               // the frame waits for its slot
};
extern FrameTimingState FrameTiming;

// Switches of the display that choose how frames are paced.
struct FramePacingSwitches {
  bool frameWaiting = true;        // the debugger may clear it
  bool vsync = true;
  bool sleepTiming = false;        // display_set_timing_method with 0
  bool vsyncTimingGivenUp = false;
  float refreshRate = 60.0f;
};
extern FramePacingSwitches FramePacing;

// True while the game runs (set by Run_Start, cleared by a stop or quit).
extern bool RunnerRunning;
// 1 while the game runs, 0 once it has stopped (the caller then runs the
// game end).
int32_t RunnerRunningState();

// One frame; answers the next frame's target rate in frames per second.
int32_t RunFrame();

// The frame's wait: 0 when the game speed is not positive (data files of
// major version 2 or more), else one frame time at the target rate less the
// time already elapsed, clamped to 0 .. 1,000,000 microseconds.
int64_t ComputeFrameWait(int32_t targetFps, int64_t elapsed, bool timed);
// When the target divides the display refresh closely (within 0.1 of a
// whole multiple below 5) the swap chain paces the game instead of a sleep:
// answers the swap interval to use, and true when the sleep is to be
// skipped.
bool ChooseVsyncPacing(float refreshRate, int32_t targetFps, bool vsync, int32_t* swapInterval);
// Sleeps the bulk of `us` in the kernel and the last sleep margin in short
// slices, pumping the window messages between them, until the deadline.
void WaitMicroseconds(int64_t us);

// ---------------------------------------------------------------------------
// The step (StepPhases.cpp)

// One game step: the phases in their fixed order, the deferred lists
// applied after each, the step ending early once a room change is pending.
void DoStep();
// Applies the activation changes, the object changes, the depth changes
// and the particle-system depth changes, in this order.
void ProcessDeferredLists();
// Takes a deleted instance out of the pending lists.
void RemoveFromPendingLists(CInstance* instance);

// The event passes of the step.
void PerformStepEvent(int32_t subtype);
void ProcessAlarms();
void ProcessTimelines();
// Motion of every instance; true when a physics world moved them instead.
bool UpdateMotion(bool anyOnPath);
void ProcessOtherEvents();
// Advances the instance's animation frame; performs animation end on a wrap.
void AdvanceAnimation(CInstance* instance);

// Step state.
struct StepState {
  int64_t previousStepStart = 0;
  int64_t delta = 0;       // microseconds between the last two step starts
  int32_t stepCounter = 0;
  bool resizePending = false;
  bool drawingEnabled = true;
};
extern StepState Step;

// Observer of the step's phases for tests and the debug timing bar: called
// with the phase name ("Garbage Collector", "IO&Kivo", "Update", "Draw",
// "Scroll" and the event passes "BeginStep", "Alarms", "Step", "Motion",
// "EndStep") as each begins. Null for none.
using StepPhaseObserver = void (*)(const char* phase);
void SetStepPhaseObserver(StepPhaseObserver observer);

// ---------------------------------------------------------------------------
// Rooms (RoomSwitch.cpp)

// Starts the run once and prepares the main loop.
void Run_Start();
// (Re)starts the run at the first room of the room order.
void StartRunFromFirstRoom();
// Enters a room: its instances, their pre-create and create events and
// creation codes (a new room), game start (when the game starts), the room
// creation code and room start.
void StartRoom(int32_t roomIndex, bool gameStarting);
// Leaves the current room: room end (and, when the game ends, clean-up of
// persistent instances and game end), carries persistent instances over,
// keeps a persistent room, destroys another.
void EndRoom(bool gameEnding);
// "Room switch from %s to %s", then EndRoom and StartRoom.
void SwitchRoom(int32_t roomIndex);
// The game end: EndRoom(true), every running room destroyed.
void FinishGame();
// A restart (-200): the game end, then the run from the first room.
void RestartGame();

// The running rooms (one slot per room index) and the carried-over
// persistent instances.
CRoom* RunningRoom(int32_t roomIndex);
int32_t CarriedInstanceCount();
// Shut-down: every running room destroyed; every carried copy destroyed.
void RunningRooms_Free();
void CarriedInstances_Free();
// Saved games: the number of running-room slots, and the replacement of
// every running room by loaded ones (one per slot, null for none). The old
// rooms are emptied without events and freed; the instances of the new
// current room enter the instance-id table, their objects' lists, the
// collision tree and their layers, by their saved layer ids.
int32_t RunningRoomSlotCount();
void ReplaceRunningRooms(std::vector<CRoom*> rooms, int32_t currentRoom);
// The room index before the last switch, -1 when none.
extern int32_t PreviousRoomIndex;

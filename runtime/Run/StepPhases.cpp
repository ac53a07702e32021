// One game step: the phases in their fixed order, each followed by the
// deferred lists, and the event passes that walk the per-event object lists
// (an object without a handler costs nothing in a pass).
#include <cmath>

#include "runtime/Debug/DebugOverlay.h"
#include "runtime/Particle/Particle.h"
#include "runtime/Graphics/ScreenDraw.h"
#include "runtime/Graphics_API/FramePacing.h"
#include "runtime/Graphics_API/GPUState.h"
#include "runtime/Main/RunnerGlobals.h"
#include "runtime/Object/EventDispatch.h"
#include "runtime/Object/GameObject.h"
#include "runtime/Option/Options.h"
#include "runtime/Platform/Timing.h"
#include "runtime/Physics/PhysicsWorld.h"
#include "runtime/Room/CollisionTree.h"
#include "runtime/Room/Room.h"
#include "runtime/Extension/PlatformServices.h"
#include "runtime/IO/AsyncRequests.h"
#include "runtime/Networking/Network.h"
#include "runtime/IO/Input.h"
#include "runtime/IO/InputEvents.h"
#include "runtime/IO/Joystick.h"
#include "runtime/Run/EventPass.h"
#include "runtime/Steam/SteamClient.h"
#include "runtime/Run/FrameLoop.h"
#include "runtime/Run/FrameLoopSeam.h"
#include "runtime/Run/GameSave.h"
#include "runtime/Run/GameSpeed.h"
#include "runtime/ScriptObjects/GC.h"
#include "runtime/Sprite/SkeletonSeam.h"
#include "runtime/Timeline/TimeLine.h"

namespace {

// The instance was outside the room at its last test (the outside event
// fires once per excursion).
constexpr uint32_t kInstanceOutsideLatch = 0x2000;

StepPhaseObserver phaseObserver = nullptr;

void MarkPhase(const char* phase) {
  if (phaseObserver != nullptr) phaseObserver(phase);
}

// The step's phases, each its own section of the debug overlay's timing
// bar: a phase's section ends where the next begins, and the last one when
// the step ends, however early.
class StepTimingSections {
 public:
  StepTimingSections() = default;
  StepTimingSections(const StepTimingSections&) = delete;
  StepTimingSections& operator=(const StepTimingSections&) = delete;
  ~StepTimingSections() { EndOpen(); }

  void Begin(uint32_t colour, const char* phase) {
    EndOpen();
    DebugTiming_Begin(colour, phase);
    open_ = true;
    MarkPhase(phase);
  }

 private:
  void EndOpen() {
    if (open_) DebugTiming_End();
    open_ = false;
  }
  bool open_ = false;
};

bool RoomChangePending() { return NewRoomCode != ROOM_NONE; }

// Applies the deferred lists; true when the step is to stop (a room change
// is pending).
bool EndPhase() {
  ProcessDeferredLists();
  return RoomChangePending();
}

bool HasSpriteOrMask(const CInstance* instance) {
  return Sprite_FromIndex(instance->CollisionSpriteIndex()) != nullptr;
}

// --- Other events --------------------------------------------------------------

struct Area {
  float left, top, right, bottom;
};

// The instance's extent: its bounding box with a sprite or mask, else its
// position as a point.
Area ExtentOf(CInstance* instance) {
  if (!HasSpriteOrMask(instance)) return {instance->x, instance->y, instance->x, instance->y};
  const InstanceBBox& box = instance->BoundingBox();
  return {float(box.left), float(box.top), float(box.right), float(box.bottom)};
}

bool Overlaps(const Area& a, const Area& b) {
  return a.right >= b.left && a.left <= b.right && a.bottom >= b.top && a.top <= b.bottom;
}

bool Inside(const Area& a, const Area& within) {
  return a.left >= within.left && a.right <= within.right && a.top >= within.top && a.bottom <= within.bottom;
}

void ProcessOutsideRoom(const CRoom& room, uint64_t limit) {
  const Area roomArea = {0.0f, 0.0f, float(room.width), float(room.height)};
  ForEachListedInstance(ev_other, ev_outside, limit, [&](CInstance* instance) {
    if (Overlaps(ExtentOf(instance), roomArea)) {
      instance->instanceFlags &= ~kInstanceOutsideLatch;
      return;
    }
    const bool wasOutside = (instance->instanceFlags & kInstanceOutsideLatch) != 0;
    instance->instanceFlags |= kInstanceOutsideLatch;
    if (!wasOutside) PerformInstanceEvent(instance, instance, ev_other, ev_outside);
  });
}

void ProcessBoundary(const CRoom& room, uint64_t limit) {
  const Area roomArea = {0.0f, 0.0f, float(room.width), float(room.height)};
  ForEachListedInstance(ev_other, ev_boundary, limit, [&](CInstance* instance) {
    if (!Inside(ExtentOf(instance), roomArea)) PerformInstanceEvent(instance, instance, ev_other, ev_boundary);
  });
}

// Views are tested through their view rectangle (the camera module adds
// rotated views).
void ProcessViewEvents(const CRoom& room, uint64_t limit) {
  if (!room.viewsEnabled) return;
  for (int32_t v = 0; v < ROOM_VIEW_COUNT; ++v) {
    const RoomView& view = room.views[v];
    if (!view.visible) continue;
    const Area viewArea = {view.xview, view.yview, view.xview + view.wview, view.yview + view.hview};
    ForEachListedInstance(ev_other, ev_outside_view0 + v, limit, [&](CInstance* instance) {
      if (!Overlaps(ExtentOf(instance), viewArea)) {
        PerformInstanceEvent(instance, instance, ev_other, ev_outside_view0 + v);
      }
    });
    ForEachListedInstance(ev_other, ev_boundary_view0 + v, limit, [&](CInstance* instance) {
      if (!HasSpriteOrMask(instance)) return;
      const Area extent = ExtentOf(instance);
      if (Overlaps(extent, viewArea) && !Inside(extent, viewArea)) {
        PerformInstanceEvent(instance, instance, ev_other, ev_boundary_view0 + v);
      }
    });
  }
}

// --- Time lines ------------------------------------------------------------------

void RunMoments(CInstance* instance, int32_t timeLine, int32_t from, int32_t to) {
  for (int32_t moment = from; moment < to; ++moment) PerformTimelineMoment(instance, instance, timeLine, moment);
}

void AdvanceTimeline(CInstance* instance) {
  InstancePathState& state = instance->PathState();
  const int32_t timeLine = state.timelineIndex;
  const CTimeLine* line = GetTimeLine(timeLine);
  if (line == nullptr || line->GetMomentCount() <= 0) return;
  const float position = state.timelinePosition;
  const float speed = state.timelineSpeed;
  if (speed == 0.0f) {
    RunMoments(instance, timeLine, line->FirstMomentFrom(state.timelinePreviousPosition),
               line->FirstMomentFrom(position));
  } else if (speed > 0.0f) {
    RunMoments(instance, timeLine, line->FirstMomentFrom(position), line->FirstMomentFrom(double(position) + speed));
    if (state.timelinePosition == position) instance->SetTimelinePosition(position + speed);
  } else {
    // Backward: the moments in (position + speed, position], last first.
    const int32_t stop = line->LastMomentUpTo(double(position) + speed);
    for (int32_t moment = line->LastMomentUpTo(position); moment > stop; --moment) {
      PerformTimelineMoment(instance, instance, timeLine, moment);
    }
    if (state.timelinePosition == position) instance->SetTimelinePosition(position + speed);
  }
  state.timelinePreviousPosition = position;
  if ((instance->instanceFlags & INSTANCE_TIMELINE_LOOPS) == 0) return;
  // A handler may have changed the time line: read it again.
  const CTimeLine* current = GetTimeLine(state.timelineIndex);
  if (current == nullptr || current->GetMomentCount() <= 0) return;
  const float last = float(current->GetMomentTime(current->GetMomentCount() - 1));
  if (speed >= 0.0f && state.timelinePosition > last) instance->SetTimelinePosition(0.0f);
  if (speed < 0.0f && state.timelinePosition < 0.0f) instance->SetTimelinePosition(last);
}

}  // namespace

StepState Step;

void SetStepPhaseObserver(StepPhaseObserver observer) { phaseObserver = observer; }

// ---------------------------------------------------------------------------
// Deferred lists

void ProcessDeferredLists() {
  CRoom* room = CurrentRoom();
  if (ActivationChangeList.Count() > 0) {
    if (room != nullptr) room->ApplyActivationChanges();
    ActivationChangeList.Clear();
  }
  CommitChangedObjects();
  if (DepthChangeList.Count() > 0) {
    // Instances follow their new depth in the room's order, and in the
    // layer era onto the layer of that depth.
    for (int32_t i = 0; room != nullptr && i < DepthChangeList.Count(); ++i) {
      CInstance* instance = DepthChangeList.At(i);
      if (LayerSystemActive) UpdateInstanceLayerForDepth(room, instance);
      if (instance->IsDeactivated() || !room->activeInstances.Contains(instance)) continue;
      room->activeInstances.Remove(instance);
      room->activeInstances.InsertByDepth(instance);
    }
    DepthChangeList.Clear();
  }
  ParticleSystems_ApplyDepthChanges();
}

void RemoveFromPendingLists(CInstance* instance) {
  if (ActivationChangeList.Contains(instance)) {
    ActivationChangeList.Remove(instance);
    if (CRoom* room = CurrentRoom()) room->UnlinkInstance(instance);
  }
  DepthChangeList.Remove(instance);
  ChangedObjectList.Remove(instance);
}

// ---------------------------------------------------------------------------
// Event passes

void PerformStepEvent(int32_t subtype) {
  const uint64_t limit = BeginPass();
  ForEachListedInstance(ev_step, subtype, limit, [subtype](CInstance* instance) {
    PerformInstanceEvent(instance, instance, ev_step, subtype);
  });
}

void ProcessAlarms() {
  const uint64_t limit = BeginPass();
  for (int32_t alarm = 0; alarm < INSTANCE_ALARM_COUNT; ++alarm) {
    ForEachListedInstance(ev_alarm, alarm, limit, [alarm](CInstance* instance) {
      const int32_t value = instance->GetAlarm(alarm);
      if (value < 0) return;
      instance->SetAlarm(alarm, value - 1);
      if (value - 1 == 0) PerformInstanceEvent(instance, instance, ev_alarm, alarm);
    });
  }
}

void ProcessTimelines() {
  CRoom* room = CurrentRoom();
  if (room == nullptr) return;
  const uint64_t limit = BeginPass();
  for (CInstance* instance = room->activeInstances.first; instance != nullptr;) {
    CInstance* next = instance->roomNext;
    if (Eligible(instance, limit) && (instance->instanceFlags & INSTANCE_TIMELINE_RUNNING) != 0 &&
        instance->pathState != nullptr) {
      AdvanceTimeline(instance);
    }
    instance = next;
  }
}

bool UpdateMotion(bool anyOnPath) {
  CRoom* room = CurrentRoom();
  if (room == nullptr) return false;
  if (room->physicsWorld != nullptr) {
    // The world moves the bodies and the instances follow them.
    CPhysicsWorld_Update(room->physicsWorld, PhysicsFrameRate(), anyOnPath);
    return true;
  }
  const uint64_t limit = BeginPass();
  for (CInstance* instance = room->activeInstances.first; instance != nullptr;) {
    CInstance* next = instance->roomNext;
    if (instance->IsLive()) {
      instance->ApplyFrictionAndGravity();
      if (anyOnPath && instance->AdvancePath() && instance->createdStamp <= limit) {
        PerformInstanceEvent(instance, instance, ev_other, ev_end_of_path);
      }
      if (instance->hSpeed != 0.0f || instance->vSpeed != 0.0f) {
        instance->SetPosition(instance->x + instance->hSpeed, instance->y + instance->vSpeed);
      }
    }
    instance = next;
  }
  return false;
}

void ProcessOtherEvents() {
  CRoom* room = CurrentRoom();
  if (room == nullptr) return;
  const uint64_t limit = BeginPass();
  ProcessOutsideRoom(*room, limit);
  ProcessBoundary(*room, limit);
  ProcessViewEvents(*room, limit);
}

void AdvanceAnimation(CInstance* instance) {
  const CSprite* sprite = Sprite_FromIndex(instance->spriteIndex);
  // Sprites here advance per game frame at their own speed of 1 (the sprite
  // module adds per-second speeds, which divide by the game speed).
  instance->imageIndex += instance->imageSpeed;
  const float imageNumber = instance->GetImageNumber();
  // Without frames there is nothing to wrap and no animation to end.
  if (sprite == nullptr || imageNumber <= 0.0f) return;
  if (instance->imageIndex >= imageNumber) instance->imageIndex -= imageNumber;
  else if (instance->imageIndex < 0.0f) instance->imageIndex += imageNumber;
  else return;
  PerformInstanceEvent(instance, instance, ev_other, ev_animation_end);
}

// ---------------------------------------------------------------------------
// The step

namespace {

// Previous positions, animation; notes whether any time line runs and any
// instance follows a path.
void UpdateInstancesBeforeStep(CRoom& room, bool& anyTimeline, bool& anyOnPath) {
  for (CInstance* instance = room.activeInstances.first; instance != nullptr;) {
    CInstance* next = instance->roomNext;
    if (instance->IsLive()) {
      instance->xPrevious = instance->x;
      instance->yPrevious = instance->y;
      if (instance->pathState != nullptr) {
        instance->pathState->pathPositionPrevious = instance->pathState->pathPosition;
        anyOnPath = anyOnPath || instance->pathState->pathIndex >= 0;
      }
      AdvanceAnimation(instance);
      anyTimeline = anyTimeline || (instance->instanceFlags & INSTANCE_TIMELINE_RUNNING) != 0;
    }
    instance = next;
  }
}

void ApplyPendingResize(CRoom& room) {
  if (!Step.resizePending) return;
  Step.resizePending = false;
  room.RemoveDestroyedInstances();
  PerformEventAll(ev_draw, ev_window_resize);
  room.RemoveDestroyedInstances();
}

// The "Update" phase's passes; false when a room change stopped the step.
bool RunUpdatePhase(CRoom& room) {
  ApplyPendingResize(room);
  bool anyTimeline = false;
  bool anyOnPath = false;
  UpdateInstancesBeforeStep(room, anyTimeline, anyOnPath);
  room.UpdateLayers();
  MarkPhase("BeginStep");
  PerformStepEvent(ev_step_begin);
  if (EndPhase()) return false;
  Network_Update();
  Steam_Update();
  if (EndPhase()) return false;
  if (anyTimeline) {
    ProcessTimelines();
    if (EndPhase()) return false;
  }
  MarkPhase("Alarms");
  ProcessAlarms();
  if (EndPhase()) return false;
  IO_ProcessKeyboardEvents();
  if (EndPhase()) return false;
  PollJoysticks();
  if (EndPhase()) return false;
  IO_ProcessMouseEvents();
  if (EndPhase()) return false;
  MarkPhase("Step");
  PerformStepEvent(ev_step_normal);
  if (EndPhase()) return false;
  MarkPhase("Motion");
  const bool physicsMoved = UpdateMotion(anyOnPath);
  if (EndPhase()) return false;
  ProcessOtherEvents();
  if (EndPhase()) return false;
  ScriptCallbackQueue_Run();
  ProcessAsyncEvents();
  if (EndPhase()) return false;
  if (!physicsMoved) {
    ProcessCollisionEvents();
    if (EndPhase()) return false;
  }
  MarkPhase("EndStep");
  PerformStepEvent(ev_step_end);
  if (EndPhase()) return false;
  ParticleSystems_UpdateAll();
  return true;
}

}  // namespace

void DoStep() {
  const int64_t now = GetTimeMicroseconds();
  Step.delta = now - Step.previousStepStart;
  Step.previousStepStart = now;

  StepTimingSections sections;
  sections.Begin(0xFF808080u, "Garbage Collector");
  GC_FrameStep();
  GPUState_Commit();
  ApplyPendingGameLoad();

  sections.Begin(0xFF00FF00u, "IO&Kivo");
  IO_StartStep();
  PlatformServices_Step();
  if (GameOptions.keepFocus && !Window_IsActive()) return;

  CRoom* room = CurrentRoom();
  sections.Begin(0xFF0000FFu, "Update");
  if (room != nullptr && !RunUpdatePhase(*room)) return;

  sections.Begin(0xFF00FFFFu, "Draw");
  if (room != nullptr) room->RemoveDestroyedInstances();
  if (Step.drawingEnabled) {
    DrawScreen();
    ProcessDeferredLists();
  }

  sections.Begin(0xFF008080u, "Scroll");
  if (room != nullptr) {
    Views_FollowTargets(room);
    room->ScrollBackgrounds();
  }
  ProcessDeferredLists();
  ++Step.stepCounter;
}

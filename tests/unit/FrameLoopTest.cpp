// The frame loop and the step: the frame wait and the vsync pacing choice,
// the phases of one step in their order with the deferred lists applied
// after each, the creation-stamp rule of the passes, alarms, animation and
// the outside-room and boundary events, and the phases' timing sections.
#include <gtest/gtest.h>

#include <iterator>
#include <vector>

#include "runtime/Debug/DebugOverlay.h"
#include "runtime/Room/Room.h"
#include "runtime/Run/FrameLoop.h"
#include "runtime/Sprite/SkeletonSeam.h"
#include "tests/unit/RunTestSupport.h"

namespace {

using eventtest::AddHandler;
using eventtest::Actions;
using eventtest::LoggedHandlers;

// Handler numbers of the logging table.
enum Handler : int {
  kBeginStep = 1,
  kAlarm0 = 2,
  kStep = 3,
  kEndStep = 4,
  kAnimationEnd = 5,
  kOutside = 6,
  kBoundary = 7,
  kCreate = 8,
};

TEST(FrameTimingTest, WaitsTheRestOfTheFrameTime) {
  struct Case {
    int32_t target;
    int64_t elapsed;
    bool timed;
    int64_t wait;
  };
  const Case cases[] = {
      {60, 0, true, 16666},        {60, 6666, true, 10000},  {60, 20000, true, 0},  // a late frame waits 0
      {1, 0, true, 1000000},       {30, -5000000, true, 1000000},                     // clamped to a second
      {60, 0, false, 0},                                                              // game speed 0
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.target << " fps, " << c.elapsed << " us elapsed");
    EXPECT_EQ(ComputeFrameWait(c.target, c.elapsed, c.timed), c.wait);
  }
}

TEST(FrameTimingTest, LetsVsyncPaceTargetsThatDivideTheRefreshRate) {
  struct Case {
    int32_t target;
    bool paced;
    int32_t swapInterval;
  };
  const Case cases[] = {
      {60, true, 1},    // ratio 1: no sleep
      {30, true, 2},    // ratio 2: every other refresh
      {50, false, 0},   // ratio 1.2: sleep
      {144, false, 0},  // ratio 0.4167: sleep
      {12, false, 0},   // ratio 5: too long an interval for the swap chain
      {59, true, 1},    // ratio 1.017: close enough
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    int32_t swapInterval = 0;
    EXPECT_EQ(ChooseVsyncPacing(60.0f, c.target, true, &swapInterval), c.paced);
    if (c.paced) {
      EXPECT_EQ(swapInterval, c.swapInterval);
    }
  }
}

class StepTest : public runtest::RunFixture {
 protected:
  void SetUp() override {
    RunFixture::SetUp();
    object_ = &MakeObject(0, "ob_stepper");
    struct Listed {
      int32_t type, subtype;
      int handler;
    };
    for (const Listed& listed : {Listed{ev_step, ev_step_begin, kBeginStep}, Listed{ev_alarm, 0, kAlarm0},
                                 Listed{ev_step, ev_step_normal, kStep}, Listed{ev_step, ev_step_end, kEndStep}}) {
      AddHandler(*object_, listed.type, listed.subtype, listed.handler);
    }
  }

  // The room and its instances of ob_stepper; the object lists are built.
  std::vector<CInstance*> StartWith(int count) {
    std::vector<runtest::Placement> placements;
    for (int i = 0; i < count; ++i) placements.push_back({0, 100001 + i});
    CRoom* room = new CRoom();
    room->name = "rm_step";
    for (const runtest::Placement& placement : placements) {
      RoomInstanceRecord record;
      record.objectIndex = placement.object;
      record.id = placement.id;
      room->instanceRecords.push_back(record);
    }
    SetRooms({room});
    StartRunFromFirstRoom();
    eventtest::Log().clear();
    std::vector<CInstance*> made;
    for (const runtest::Placement& placement : placements) made.push_back(FindInstanceById(placement.id));
    return made;
  }

  std::vector<CInstance*> SelvesOf(int handler) {
    std::vector<CInstance*> selves;
    for (const auto& [logged, self] : Calls()) {
      if (logged == handler) selves.push_back(self);
    }
    return selves;
  }

  CGameObject* object_ = nullptr;
};

TEST_F(StepTest, RunsThePhasesInOrderWithMotionBetweenStepAndEndStep) {
  std::vector<CInstance*> made = StartWith(1);
  made[0]->SetAlarm(0, 1);
  made[0]->SetHSpeed(5.0f);
  static float xAtStep, xAtEndStep;
  Actions()[kStep] = [](CInstance* self, CInstance*) { xAtStep = self->x; };
  Actions()[kEndStep] = [](CInstance* self, CInstance*) { xAtEndStep = self->x; };

  DoStep();
  EXPECT_EQ(LoggedHandlers(), (std::vector<int>{kBeginStep, kAlarm0, kStep, kEndStep}));
  EXPECT_FLOAT_EQ(xAtStep, 0.0f);
  EXPECT_FLOAT_EQ(xAtEndStep, 5.0f);
  EXPECT_EQ(Step.stepCounter, 1);
}

TEST_F(StepTest, AppliesTheDeferredListsAfterEachPhase) {
  std::vector<CInstance*> made = StartWith(2);
  static CInstance* sleeper;
  static int deactivatedAtStep;
  sleeper = made[1];
  Actions()[kBeginStep] = [](CInstance* self, CInstance*) {
    if (self == sleeper) return;
    sleeper->SetDeactivated(true);
    ActivationChangeList.AppendOnce(sleeper);
  };
  Actions()[kStep] = [](CInstance*, CInstance*) { deactivatedAtStep = CurrentRoom()->deactivatedInstances.count; };

  DoStep();
  EXPECT_EQ(deactivatedAtStep, 1);  // moved after the begin step phase
  EXPECT_EQ(SelvesOf(kStep), (std::vector<CInstance*>{made[0]}));
  EXPECT_EQ(ActivationChangeList.Count(), 0);
}

TEST_F(StepTest, DestroyingAnInstanceInAStepSkipsNoOtherInstance) {
  std::vector<CInstance*> made = StartWith(3);
  static CInstance* second;
  second = made[1];
  // The first destroys itself; the second destroys the third.
  Actions()[kStep] = [](CInstance* self, CInstance*) {
    if (self == CurrentRoom()->activeInstances.first) DestroyInstanceWithEvents(self);
    else if (self == second) DestroyInstanceWithEvents(second->roomNext);
  };
  DoStep();
  EXPECT_EQ(SelvesOf(kStep), (std::vector<CInstance*>{made[0], made[1]}));
  EXPECT_EQ(SelvesOf(kEndStep), (std::vector<CInstance*>{made[1]}));
  // Removed at the start of the "Draw" phase.
  EXPECT_EQ(CurrentRoom()->activeInstances.count, 1);
}

TEST_F(StepTest, AnInstanceMadeInAStepWaitsForTheNextStepButGetsEndStep) {
  std::vector<CInstance*> made = StartWith(1);
  static CInstance* spawned;
  spawned = nullptr;
  Actions()[kStep] = [](CInstance*, CInstance*) {
    if (spawned == nullptr) spawned = CurrentRoom()->CreateInstance(0.0f, 0.0f, 0);
  };
  DoStep();
  ASSERT_NE(spawned, nullptr);
  EXPECT_EQ(SelvesOf(kStep), (std::vector<CInstance*>{made[0]}));
  EXPECT_EQ(SelvesOf(kEndStep), (std::vector<CInstance*>{made[0], spawned}));
  eventtest::Log().clear();
  DoStep();
  EXPECT_EQ(SelvesOf(kStep), (std::vector<CInstance*>{made[0], spawned}));
}

TEST_F(StepTest, ARoomChangeInBeginStepSkipsTheLaterPhases) {
  std::vector<CInstance*> made = StartWith(2);
  made[0]->SetAlarm(0, 1);
  static CInstance* sleeper;
  sleeper = made[1];
  Actions()[kBeginStep] = [](CInstance* self, CInstance*) {
    if (self == sleeper) return;
    sleeper->SetDeactivated(true);
    ActivationChangeList.AppendOnce(sleeper);
    NewRoomCode = 0;
  };
  DoStep();
  EXPECT_EQ(LoggedHandlers(), (std::vector<int>{kBeginStep}));  // the gate holds the second's begin step
  EXPECT_EQ(CurrentRoom()->deactivatedInstances.count, 1);    // the lists were still applied
  EXPECT_EQ(made[0]->GetAlarm(0), 1);
  EXPECT_EQ(Step.stepCounter, 0);
}

TEST_F(StepTest, TimesEachPhaseAsItsOwnSectionAndClosesThemHoweverTheStepEnds) {
  struct Section {
    const char* label;
    uint32_t colour;
  };
  const Section phases[] = {{"Garbage Collector", 0xFF808080u},
                            {"IO&Kivo", 0xFF00FF00u},
                            {"Update", 0xFF0000FFu},
                            {"Draw", 0xFF00FFFFu},
                            {"Scroll", 0xFF008080u}};
  // The sections recorded after "Total", each closed and none overlapping;
  // then only "Total" is left open.
  auto expectSections = [](const Section* expected, size_t count) {
    const std::vector<DebugTimingRecord>& records = DebugTiming_Records();
    ASSERT_EQ(records.size(), count + 1);
    int64_t previousEnd = records[0].start;
    for (size_t i = 0; i < count; ++i) {
      const DebugTimingRecord& record = records[i + 1];
      EXPECT_STREQ(record.label, expected[i].label);
      EXPECT_EQ(record.colour, expected[i].colour) << expected[i].label;
      EXPECT_NE(record.end, 0) << expected[i].label << " closed";
      EXPECT_GE(record.start, previousEnd) << expected[i].label << " after the one before";
      previousEnd = record.end;
    }
    DebugTiming_End();
    EXPECT_NE(records[0].end, 0) << "the step's own sections were balanced";
  };

  StartWith(1);
  DebugTiming_FrameStart();
  DoStep();
  expectSections(phases, std::size(phases));

  Actions()[kBeginStep] = [](CInstance*, CInstance*) { NewRoomCode = 0; };
  DebugTiming_FrameStart();
  DoStep();
  expectSections(phases, 3);  // the room change ends the step in "Update"
}

TEST_F(StepTest, AlarmsCountDownAndFireWhenTheyReachZero) {
  std::vector<CInstance*> made = StartWith(2);
  made[0]->SetAlarm(0, 0);  // becomes -1 without firing
  made[1]->SetAlarm(0, 1);  // fires on this step
  Actions()[kAlarm0] = [](CInstance* self, CInstance*) { self->SetAlarm(0, 1); };
  DoStep();
  EXPECT_EQ(SelvesOf(kAlarm0), (std::vector<CInstance*>{made[1]}));
  EXPECT_EQ(made[0]->GetAlarm(0), -1);
  DoStep();  // set to 1 by its handler: fires again on the next step
  EXPECT_EQ(SelvesOf(kAlarm0), (std::vector<CInstance*>{made[1], made[1]}));
}

TEST_F(StepTest, WrapsTheAnimationOnceAndSignalsItsEnd) {
  CSprite sprite;
  sprite.number = 4;
  AddSprite(0, &sprite);
  AddHandler(*object_, ev_other, ev_animation_end, kAnimationEnd);
  std::vector<CInstance*> made = StartWith(3);
  BuildObjectEventLists();
  made[0]->SetSpriteIndex(0);
  made[0]->imageSpeed = 1.0f;
  made[0]->imageIndex = 3.5f;  // 4.5: wraps to 0.5
  made[1]->SetSpriteIndex(0);
  made[1]->imageSpeed = 9.0f;
  made[1]->imageIndex = 0.0f;  // 9.0: one wrap per step, to 5.0
  made[2]->imageIndex = 7.0f;  // no sprite: no frames, no end
  DoStep();
  EXPECT_FLOAT_EQ(made[0]->imageIndex, 0.5f);
  EXPECT_FLOAT_EQ(made[1]->imageIndex, 5.0f);
  EXPECT_EQ(SelvesOf(kAnimationEnd), (std::vector<CInstance*>{made[0], made[1]}));
  AddSprite(0, nullptr);
}

TEST_F(StepTest, SignalsLeavingTheRoomOnceAndCrossingItsBorderEveryStep) {
  AddHandler(*object_, ev_other, ev_outside, kOutside);
  AddHandler(*object_, ev_other, ev_boundary, kBoundary);
  std::vector<CInstance*> made = StartWith(1);
  BuildObjectEventLists();
  made[0]->SetPosition(-10.0f, 10.0f);
  DoStep();
  DoStep();
  EXPECT_EQ(SelvesOf(kOutside).size(), 1u);
  EXPECT_EQ(SelvesOf(kBoundary).size(), 2u);
  made[0]->SetPosition(10.0f, 10.0f);  // back inside: the next excursion signals again
  DoStep();
  made[0]->SetPosition(10.0f, 10000.0f);
  DoStep();
  EXPECT_EQ(SelvesOf(kOutside).size(), 2u);
}

}  // namespace

// The mission camera driven headless: hit-stop game speed and shake, the
// start-of-mission lead, the zoom range, boss framing, a vanished target,
// the audio listener at the view's centre and the gamepad rumble holder.
#include <gtest/gtest.h>

#include "game/GameFunctions.h"
#include "tests/unit/MissionScreenTestSupport.h"

using namespace game;
using missiontest::recorder;

namespace {

class MissionCameraTest : public missiontest::MissionFixture {
 protected:
  void SetUp() override {
    MissionFixture::SetUp();
    global[v::won] = false;
    global[v::dfx_stage] = -1;
    global[v::objective] = "kill";
    global[v::objective_progress] = 0;
    global[v::current_mode_played] = 0;
    global[v::boss_id] = -4;
    global[v::last_room] = 9999;  // not this room
    global[v::sys_camera_shake] = 1;
    Add(ob_pad_vibration, "ob_pad_vibration");
    jet = Add(ob_player, "ob_player", 3000, 2000);
    Instance player = Of(jet);
    for (Slot field : {v::dead, v::outro, v::started, v::started_stage, v::cutscene_timer, v::cutscene_twin_time,
                       v::cam_compensate, v::flytoclouds}) {
      player[field] = 0;
    }
    player[v::cutscene] = "";
    player[v::max_speed_thrust] = 7;
    camera = Add(ob_camera, "ob_camera", 0, 0);
    tsl_Object_ob_camera_Create_0(camera, camera);
  }

  void Step() { tsl_Object_ob_camera_Step_0(camera, camera); }
  void EndStep() { tsl_Object_ob_camera_Step_2(camera, camera); }
  double Speed() {
    const auto& last = recorder.Last(missiontest::kGameSetSpeed);
    EXPECT_EQ(last.size(), 2u);
    EXPECT_EQ(last.size() == 2 ? last[1] : -1, 0) << "the speed is given in frames per second";
    return last.empty() ? -1 : last[0];
  }
  Instance Camera() { return Of(camera); }

  CInstance* jet = nullptr;
  CInstance* camera = nullptr;
};

TEST_F(MissionCameraTest, AHitStopSlowsTheNextFrameAndEasesBackToFullSpeed) {
  Camera()[v::roomspeed_mod] = 0.1;
  EndStep();
  std::vector<double> speeds{Speed()};
  for (int frame = 0; frame < 6; ++frame) {
    Step();
    EndStep();
    speeds.push_back(Speed());
  }
  EXPECT_EQ(speeds, (std::vector<double>{6, 38, 51, 57, 59, 59, 60}));

  // The factor is clamped both ways: 1 frame a second at the least, 60 at most.
  for (const auto& [mod, fps] : {std::pair{0.01, 1.0}, {0.001, 1.0}, {1.5, 60.0}}) {
    Camera()[v::roomspeed_mod] = mod;
    EndStep();
    EXPECT_EQ(Speed(), fps) << mod;
  }
}

TEST_F(MissionCameraTest, AShakeMovesTheViewWithinItsAmplitudeAndSlowsTheGame) {
  struct Case {
    double force, setting, started, expectedSpeed, amplitude;
  };
  const Case cases[] = {
      {3, 1, 1, 53, 3.6},   // the default force at full setting
      {10, 1, 1, 46, 12},   // the slow-down stays at its 14 fps maximum
      {3, 0, 1, 60, 0},     // shake switched off: no offsets, no slow-down
      {3, 1, 0, -2, 3.6},   // before the start the speed is not touched
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "force " << c.force << " setting " << c.setting << " started " << c.started);
    global[v::sys_camera_shake] = c.setting;
    Of(jet)[v::started] = c.started;
    Of(jet)[v::started_stage] = -1;
    Camera()[v::dead_trigger] = 1;  // the view stays put, so only the shake moves it
    Camera()[v::shake_force] = c.force;
    Camera()[v::shake_time] = 20;
    for (int frame = 0; frame < 20; ++frame) {
      recorder.Clear();
      const double cameraX = Camera()[v::x].Real(), cameraY = Camera()[v::y].Real();
      EndStep();
      EXPECT_EQ(View(0) - std::round(cameraX), std::round(Camera()[v::x_shake].Real()));
      EXPECT_EQ(View(1) - std::round(cameraY), std::round(Camera()[v::y_shake].Real()));
      EXPECT_LE(std::abs(Camera()[v::x_shake].Real()), c.amplitude + 1e-9);
      EXPECT_LE(std::abs(Camera()[v::y_shake].Real()), c.amplitude + 1e-9);
      if (c.expectedSpeed > 0) {
        EXPECT_EQ(Speed(), c.expectedSpeed);
      } else {
        EXPECT_TRUE(recorder.calls[missiontest::kGameSetSpeed].empty());
      }
    }
    EXPECT_EQ(Camera()[v::shake_time].Real(), 0);
    EndStep();
    EXPECT_EQ(Camera()[v::x_shake].Real(), 0) << "the shake is over";
  }
}

TEST_F(MissionCameraTest, InTheArcadeModeADeadJetRunsAtFullSpeed) {
  global[v::current_mode_played] = 2;
  Of(jet)[v::dead] = true;
  Camera()[v::roomspeed_mod] = 0.1;
  EndStep();
  EXPECT_EQ(Speed(), 60);
  EXPECT_EQ(Camera()[v::roomspeed_mod].Real(), 1);
}

TEST_F(MissionCameraTest, BeforeTheStartTheViewLeadsTheJetBy195Pixels) {
  // A held start (a boss introduction) keeps the lead at its full 1.
  Of(jet)[v::started_stage] = -1;
  EndStep();
  EXPECT_EQ(Camera()[v::offset].Real(), 1);
  EXPECT_EQ(View(0) + View(2) / 2, 3000 + 7 * 5 + 960 / 6);
  EXPECT_EQ(View(1) + View(3) / 2, 2000) << "no ground: no ground offset";
  EXPECT_EQ(View(2), 960);
  EXPECT_EQ(global[v::xview].Real(), View(0));
  EXPECT_EQ(global[v::wview].Real(), 960);

  // Once the countdown runs the lead fades; a restart of the same room
  // fades it twice as fast by its subtraction.
  Of(jet)[v::started_stage] = 0;
  EndStep();
  EXPECT_NEAR(Camera()[v::offset].Real(), 0.95 - 0.0025, 1e-9);
  global[v::last_room] = Of(camera)[v::room];
  EndStep();
  EXPECT_NEAR(Camera()[v::offset].Real(), (0.95 - 0.0025) * 0.95 - 0.005, 1e-9);
}

TEST_F(MissionCameraTest, TheGroundLowersTheViewAndBoundsItsBottom) {
  CInstance* ground = Add(ob_ground, "ob_ground", 0, 2300);
  Of(jet)[v::started_stage] = -1;
  EndStep();
  // 300 pixels above the ground: 60 pixels of downward lead, then the view's
  // bottom may lie at most 64 pixels below the ground (keeping 10 %).
  EXPECT_NEAR(Camera()[v::ground_y].Real(), 60, 1e-9);
  const double cornerY = 2000 + 60 - 270;
  EXPECT_NEAR(View(1), cornerY, 1e-3);
  ground->y = 2000;
  EndStep();
  EXPECT_NEAR(Camera()[v::ground_y].Real(), 100, 1e-9);
  const double goal = 2000 + 100 - 270, bound = 2000 - 540 + 64;
  EXPECT_NEAR(View(1), goal + (bound - goal) * 0.9, 1e-3);
}

TEST_F(MissionCameraTest, TheZoomFollowsTheFightAndStaysBetween1And1Point3) {
  struct Case {
    const char* name;
    double jetSpeed, enemyDistance;  // no enemy when negative
    double expectedMult;
  };
  const Case cases[] = {
      {"a fast jet zooms out to the cap", 60, -1, 1.3},
      {"a jet at 10 px/frame", 10, -1, 1.1},
      {"an enemy at the zoom peak adds 0.075", 0, 618.75, 1.075},
      {"a close enemy would shrink the view below 1", 0, 56.25, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Camera()[v::view_size_mult] = 1;
    Of(jet)[v::started] = 1;
    Of(jet)[v::speed] = c.jetSpeed;
    Of(jet)[v::direction] = 90;  // straight up: no sideways lead
    CInstance* enemy = nullptr;
    if (c.enemyDistance >= 0) {
      enemy = Add(ob_enemy_papa, "ob_enemy_papa", 3000 + c.enemyDistance, 2000);
      Of(enemy)[v::direction] = 0;
    }
    for (int frame = 0; frame < 400; ++frame) {
      EndStep();
      const double mult = Camera()[v::view_size_mult].Real();
      ASSERT_GE(mult, 1 - 1e-9);
      ASSERT_LE(mult, 1.3 + 1e-9);
    }
    EXPECT_NEAR(Camera()[v::view_size_mult].Real(), c.expectedMult, 1e-6);
    EXPECT_NEAR(View(2), 960 * c.expectedMult, 1e-2);
    if (enemy != nullptr) enemy->x = -100000;  // out of every reach for the next case
  }
}

TEST_F(MissionCameraTest, ABossNearTheJetDrawsTheFollowTowardsIt) {
  Of(jet)[v::started] = 1;
  world.AddObject(ob_finalboss.number, "ob_finalboss", world.AddObject(ob_boss_parent.number, "ob_boss_parent"));
  CInstance* boss = Add(ob_finalboss, "ob_finalboss", 3600, 2000);
  Of(boss)[v::boss_tag] = "finalboss";
  Of(boss)[v::dead] = false;
  Of(boss)[v::hidden] = false;
  global[v::boss_id] = boss->id;
  EndStep();
  EXPECT_NEAR(Camera()[v::follow_x].Real(), 150 * 0.01, 1e-9) << "a quarter of 600 px, 1 % per frame";
  EXPECT_NEAR(Camera()[v::follow_y].Real(), 0, 1e-9);

  // Out of reach or hidden, the offset eases back to zero.
  for (const auto& [x, hidden] : {std::pair{3860.0, false}, {3600.0, true}}) {
    boss->x = float(x);
    Of(boss)[v::hidden] = hidden;
    const double before = Camera()[v::follow_x].Real();
    EndStep();
    EXPECT_NEAR(Camera()[v::follow_x].Real(), before * 0.99, 1e-9) << x;
  }

  // A dead boss takes the follow and starts the jet's outro.
  Of(boss)[v::dead] = true;
  EndStep();
  EXPECT_EQ(Of(jet)[v::outro].Real(), 1);
  EXPECT_EQ(Camera()[v::target].Real(), boss->id);
  EXPECT_NEAR(Camera()[v::dash_lerp_mod].Real(), 0.042, 1e-9) << "0.02 and one frame's glide";

  // The arcade mode has no boss framing.
  Of(boss)[v::dead] = false;
  global[v::current_mode_played] = 2;
  const double before = Camera()[v::follow_x].Real();
  EndStep();
  EXPECT_EQ(Camera()[v::follow_x].Real(), before);
}

TEST_F(MissionCameraTest, AVanishedTargetLeavesTheCameraOnItsLastGoal) {
  Of(jet)[v::started] = 1;
  CInstance* wreck = Add(ob_camera_faketarget, "ob_camera_faketarget", 5000, 1500);
  Camera()[v::target] = wreck->id;
  for (int frame = 0; frame < 3; ++frame) EndStep();
  const double x = Camera()[v::x].Real(), y = Camera()[v::y].Real();
  EXPECT_NEAR(x + 480, 5000, 2) << "centred on the target";
  wreck->x = -100000;
  Camera()[v::target] = 123456;  // an id no instance has
  for (int frame = 0; frame < 3; ++frame) EndStep();
  EXPECT_NEAR(Camera()[v::x].Real(), x, 2);
  EXPECT_NEAR(Camera()[v::y].Real(), y, 2);
}

TEST_F(MissionCameraTest, TheListenerHearsFromTheViewCentre) {
  CInstance* listener = Add(ob_listener, "ob_listener");
  tsl_Object_ob_listener_Create_0(listener, listener);
  EXPECT_EQ(recorder.Last(missiontest::kListenerOrientation), (std::vector<double>{0, 1, 0, 0, 0, 1}));
  __view_set(0, 0, 1000);
  __view_set(1, 0, 500);
  for (const auto& [cutscene, z] : {std::pair{0.0, 160.0}, {30.0, 10.0}}) {
    Of(jet)[v::cutscene_timer] = cutscene;
    tsl_Object_ob_listener_Step_0(listener, listener);
    EXPECT_EQ(recorder.Last(missiontest::kListenerPosition), (std::vector<double>{1480, 770, z}));
  }
}

TEST_F(MissionCameraTest, TheRumbleHolderDrivesTheMotorsWhileTheRumbleLasts) {
  Add(ob_system, "ob_system");
  CInstance* pad = Add(ob_pad_vibration, "ob_pad_vibration");
  tsl_Object_ob_pad_vibration_Create_0(pad, pad);
  global[v::gamepadID] = 2;
  struct Case {
    const char* name;
    double setting;
    const char* controller;
    double paused, time;
    bool dashTrail;
    std::vector<double> motors;
    double timeAfter;
  };
  const Case cases[] = {
      {"rumbling", 1, "gamepad", 0, 10, false, {2, 0.5, 0.25}, 9},
      {"the last frame", 1, "gamepad", 0, 1, false, {2, 0, 0}, 0},
      {"paused: time holds, motors off", 1, "gamepad", 1, 10, false, {2, 0, 0}, 10},
      {"keyboard: motors off, time runs", 1, "keyboard", 0, 10, false, {2, 0, 0}, 9},
      {"vibration switched off", 0, "gamepad", 0, 10, false, {2, 0, 0}, 9},
      {"the dash trail caps both motors", 1, "gamepad", 0, 10, true, {2, 0.1, 0.1}, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    global[v::sys_pad_vibration] = c.setting;
    global[v::controller] = c.controller;
    ob_system[v::paused] = c.paused;
    Of(pad)[v::force_l] = 0.5;
    Of(pad)[v::force_r] = 0.25;
    Of(pad)[v::time] = c.time;
    if (c.dashTrail) Add(ob_player_dash_trail, "ob_player_dash_trail");  // the last case
    tsl_Object_ob_pad_vibration_Step_0(pad, pad);
    EXPECT_EQ(recorder.Last(missiontest::kVibration), c.motors);
    EXPECT_EQ(Of(pad)[v::time].Real(), c.timeAfter);
  }
}

}  // namespace

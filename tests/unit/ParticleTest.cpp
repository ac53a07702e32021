// Particle types, systems and emitters, and the simulation on a seeded
// random stream: life ranges, motion with gravity, colour and alpha over
// life, spawning (and its bounds), bursts in their regions, and systems
// across a room change.
#include <gtest/gtest.h>

#include <cmath>

#include "runtime/Base/Random.h"
#include "runtime/Particle/Effects.h"
#include "runtime/Particle/Particle.h"
#include "runtime/Run/GameSpeed.h"
#include "runtime/Run/MainLoopSeam.h"
#include "runtime/Room/Layer.h"
#include "runtime/Room/Room.h"
#include "runtime/Run/FrameLoop.h"
#include "tests/unit/FileTestSupport.h"
#include "tests/unit/LayerTestSupport.h"
#include "tests/unit/RunTestSupport.h"

namespace {

class ParticleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DebugConsole = &debug_;
    OutputConsole = &output_;
    HeadlessMode = true;
    Particles_Reset();
    SeedRandom(1234);
    system_ = ParticleSystem_Create(-1, true);
  }
  void TearDown() override {
    Particles_Reset();
    DebugConsole = savedDebug_;
    OutputConsole = savedOutput_;
  }

  CParticleSystem& System() { return *ParticleSystem_Get(system_); }
  const CParticle& Particle(int32_t i) { return System().particles[size_t(i)]; }

  // A type that lives `life` steps and does nothing else.
  int32_t MakeType(int32_t life) {
    const int32_t type = ParticleType_Create();
    ParticleType_Get(type)->lifeMin = ParticleType_Get(type)->lifeMax = life;
    return type;
  }

  int32_t system_ = -1;
  RecordingConsole debug_, output_;
  tagIConsole* savedDebug_ = DebugConsole;
  tagIConsole* savedOutput_ = OutputConsole;
};

TEST_F(ParticleTest, TypeSlotsAreReusedAndClearKeepsTheBlendAndLastColourParameters) {
  const int32_t first = ParticleType_Create();
  const int32_t second = ParticleType_Create();
  ParticleType_Destroy(first);
  EXPECT_EQ(ParticleType_Create(), first);
  EXPECT_EQ(ParticleTypes_Count(), 2);

  CParticleType& type = *ParticleType_Get(second);
  EXPECT_FALSE(type.additive);
  EXPECT_EQ(type.colour[5], 0);
  type.additive = true;
  type.colourMode = 3;
  for (int i = 0; i < 6; ++i) type.colour[i] = 10 + i;
  type.lifeMin = 5;
  ParticleType_Clear(second);
  EXPECT_TRUE(type.additive);
  EXPECT_EQ(type.colourMode, 0);
  EXPECT_EQ(type.colour[0], 0xFFFFFF);
  EXPECT_EQ(type.colour[3], 13);
  EXPECT_EQ(type.colour[5], 15);
  EXPECT_EQ(type.lifeMin, 100);
}

TEST_F(ParticleTest, LivesAreDrawnInTheRangeTruncatedAndAnInvertedRangeGivesItsMinimum) {
  const int32_t type = ParticleType_Create();
  ParticleType_Get(type)->lifeMin = 30;
  ParticleType_Get(type)->lifeMax = 60;
  Particles_Create(system_, 0, 0, type, 500);
  int32_t low = 1000, high = 0;
  for (int32_t i = 0; i < System().count; ++i) {
    low = std::min(low, Particle(i).life);
    high = std::max(high, Particle(i).life);
  }
  EXPECT_GE(low, 30);
  EXPECT_LE(high, 59);
  EXPECT_LT(low, 33);
  EXPECT_GT(high, 56);

  ParticleSystem_ClearParticles(system_);
  ParticleType_Get(type)->lifeMin = 40;
  ParticleType_Get(type)->lifeMax = 20;
  ParticleType_Get(type)->speedMin = 3;
  ParticleType_Get(type)->speedMax = 1;
  Particles_Create(system_, 0, 0, type, 20);
  for (int32_t i = 0; i < System().count; ++i) {
    EXPECT_EQ(Particle(i).life, 40);
    EXPECT_EQ(Particle(i).speed, 3.0f);
  }
}

TEST_F(ParticleTest, GravityPullsAStillParticleDownAndSetsItsMotion) {
  const int32_t type = MakeType(100);
  ParticleType_Get(type)->gravityAmount = 0.5f;
  ParticleType_Get(type)->gravityDirection = 270;
  Particles_Create(system_, 10, 10, type, 1);
  ParticleSystem_Update(system_);
  EXPECT_NEAR(Particle(0).x, 10.0f, 1e-4f);
  EXPECT_NEAR(Particle(0).y, 10.5f, 1e-4f);
  EXPECT_NEAR(Particle(0).direction, 270.0f, 1e-3f);
  EXPECT_NEAR(Particle(0).speed, 0.5f, 1e-5f);
  EXPECT_EQ(Particle(0).xPrevious, 10.0f);

  // A speed increment never drives the speed below zero.
  ParticleType_Get(type)->gravityAmount = 0;
  ParticleType_Get(type)->speedIncrement = -1;
  ParticleSystem_Update(system_);
  EXPECT_EQ(Particle(0).speed, 0.0f);
}

TEST_F(ParticleTest, ColourAndAlphaFollowTheLife) {
  const int32_t type = MakeType(100);
  CParticleType& t = *ParticleType_Get(type);
  struct Case {
    int32_t mode;
    int32_t colours[3];
    uint32_t atHalf;
  };
  // Two colours: channel-wise midpoint, ties to even; three colours: the
  // middle one at half life.
  const Case cases[] = {
      {1, {0x000000, 0x0103FF, 0}, 0x000280u},
      {2, {0x0000FF, 0x00FF00, 0xFF0000}, 0x00FF00u},
      {0, {0x123456, 0, 0}, 0x123456u},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    ParticleSystem_ClearParticles(system_);
    t.colourMode = c.mode;
    std::copy(c.colours, c.colours + 3, t.colour);
    t.alpha1 = 1.0f;
    t.alpha3 = 0.0f;
    t.alpha2 = 0.5f;
    Particles_Create(system_, 0, 0, type, 1);
    EXPECT_EQ(Particle(0).colour, uint32_t(c.colours[0]));
    for (int step = 0; step < 50; ++step) ParticleSystem_Update(system_);
    EXPECT_EQ(Particle(0).age, 50);
    EXPECT_EQ(Particle(0).colour, c.atHalf);
    EXPECT_NEAR(Particle(0).alpha, 0.5f, 1e-6f);
    for (int step = 0; step < 25; ++step) ParticleSystem_Update(system_);
    EXPECT_NEAR(Particle(0).alpha, 0.25f, 1e-6f);
  }

  // A colour given at creation stays in mode 0, is replaced in mode 1.
  for (int32_t mode : {0, 1}) {
    ParticleSystem_ClearParticles(system_);
    t.colourMode = mode;
    Particles_CreateColour(system_, 0, 0, type, 0x00AA00, 1);
    ParticleSystem_Update(system_);
    EXPECT_EQ(Particle(0).colour == 0x00AA00u, mode == 0) << mode;
  }
}

TEST_F(ParticleTest, ParticlesDieAtTheEndOfLifeAndSpawnTheirDeathAndStepTypes) {
  const int32_t spark = MakeType(10);
  const int32_t rocket = MakeType(3);
  ParticleType_Get(rocket)->stepType = spark;
  ParticleType_Get(rocket)->stepNumber = 2;
  ParticleType_Get(rocket)->deathType = spark;
  ParticleType_Get(rocket)->deathNumber = 5;
  Particles_Create(system_, 4, 4, rocket, 1);
  ParticleSystem_Update(system_);  // age 1: two sparks, aged in the same pass
  ASSERT_EQ(System().count, 3);
  EXPECT_EQ(Particle(1).age, 1);
  ParticleSystem_Update(system_);  // age 2: two more
  ParticleSystem_Update(system_);  // age 3: the rocket dies into five
  EXPECT_EQ(System().count, 2 + 2 + 5);
  for (int32_t i = 0; i < System().count; ++i) EXPECT_EQ(Particle(i).type, spark);

  // A life of 1 never leaves its creation colour.
  const int32_t flash = MakeType(1);
  ParticleType_Get(flash)->colourMode = 1;
  ParticleType_Get(flash)->colour[1] = 0;
  ParticleSystem_ClearParticles(system_);
  Particles_Create(system_, 0, 0, flash, 1);
  EXPECT_EQ(Particle(0).colour, 0xFFFFFFu);
  ParticleSystem_Update(system_);
  EXPECT_EQ(System().count, 0);
}

TEST_F(ParticleTest, ATypeSpawningItselfEachStepIsReportedAndSpawnsNothing) {
  const int32_t type = MakeType(10);
  ParticleType_Get(type)->stepType = type;
  ParticleType_Get(type)->stepNumber = 1;
  Particles_Create(system_, 0, 0, type, 2);
  ParticleSystem_Update(system_);
  EXPECT_EQ(System().count, 2);
  const std::string message = "Error: a particle cannot spawn another of the same type";
  size_t reports = 0;
  for (size_t at = output_.text.find(message); at != std::string::npos; at = output_.text.find(message, at + 1))
    ++reports;
  for (size_t at = debug_.text.find(message); at != std::string::npos; at = debug_.text.find(message, at + 1))
    ++reports;
  EXPECT_GE(reports, 2u) << "once for each particle";
}

TEST_F(ParticleTest, AChainOfTypesDyingIntoEachOtherIsBounded) {
  const int32_t a = MakeType(0);
  const int32_t b = MakeType(0);
  ParticleType_Get(a)->deathType = b;
  ParticleType_Get(a)->deathNumber = 2;
  ParticleType_Get(b)->deathType = a;
  ParticleType_Get(b)->deathNumber = 2;
  Particles_Create(system_, 0, 0, a, 1);
  ParticleSystem_Update(system_);  // would double for ever
  EXPECT_LE(System().count, kMaxParticlesPerSystem);
}

TEST_F(ParticleTest, BurstsStayInsideTheirRegionShape) {
  const int32_t type = MakeType(100);
  const int32_t emitter = ParticleEmitter_Create(system_);
  for (int32_t shape : {1, 2, 3}) {
    for (int32_t distribution : {0, 1, 2}) {
      SCOPED_TRACE(testing::Message() << "shape " << shape << " distribution " << distribution);
      ParticleSystem_ClearParticles(system_);
      ParticleEmitter_SetRegion(system_, emitter, 0, 100, 0, 50, shape, distribution);
      ParticleEmitter_Burst(system_, emitter, type, 300);
      ASSERT_EQ(System().count, 300);
      for (int32_t i = 0; i < System().count; ++i) {
        const float ex = Particle(i).x / 100.0f - 0.5f, ey = Particle(i).y / 50.0f - 0.5f;
        if (shape == 1) EXPECT_LE(ex * ex + ey * ey, 0.2501f);
        if (shape == 2) EXPECT_LE(std::fabs(ex) + std::fabs(ey), 0.5001f);
        if (shape == 3) EXPECT_NEAR(ex, ey, 1e-4f);
      }
    }
  }
}

TEST_F(ParticleTest, EmittersStreamEachStepAndAStreamOnADestroyedEmitterIsKept) {
  const int32_t type = MakeType(100);
  const int32_t emitter = ParticleEmitter_Create(system_);
  ParticleEmitter_SetRegion(system_, emitter, 5, 5, 5, 5, 0, 0);
  ParticleEmitter_SetStream(system_, emitter, type, 3);
  ParticleSystems_UpdateAll();
  ParticleSystems_UpdateAll();
  EXPECT_EQ(System().count, 6);
  ParticleSystem_SetAutomaticUpdate(system_, false);
  ParticleSystems_UpdateAll();
  EXPECT_EQ(System().count, 6);

  ParticleEmitter_Destroy(system_, emitter);
  EXPECT_FALSE(ParticleEmitter_Exists(system_, emitter));
  ParticleEmitter_SetStream(system_, emitter, type, 7);
  EXPECT_EQ(System().emitters[size_t(emitter)].streamNumber, 7);
  EXPECT_EQ(ParticleEmitter_Create(system_), emitter) << "the slot is taken again";
  EXPECT_EQ(System().emitters[size_t(emitter)].streamNumber, 0);

  ParticleEmitter_SetStream(system_ + 5, 0, type, 1);
  EXPECT_TRUE(debug_.Contains("part_emitter_stream :: particle system does not exist!"));
  Particles_Create(system_, 0, 0, 99, 1);
  EXPECT_TRUE(debug_.Contains("part_particles_create :: particle type does not exist!"));
}

TEST_F(ParticleTest, EffectsScaleWithTheGameSpeedAndMakeTheirSystemsAndTypesOnce) {
  LayerSystemActive = true;
  const double savedSpeed = GameSpeed.framesPerSecond;
  const double savedFps = FrameStatistics.fps;
  struct Case {
    double speed, fps;
    float factor;
  };
  for (const Case c : {Case{60, 60, 0.5f}, Case{60, 40, 0.75f}, Case{30, 30, 1.0f}, Case{60, 20, 1.0f}}) {
    GameSpeed.framesPerSecond = c.speed;
    FrameStatistics.fps = c.fps;
    EXPECT_FLOAT_EQ(Effect_SpeedFactor(), c.factor) << c.speed << " / " << c.fps;
  }
  GameSpeed.framesPerSecond = 60;
  FrameStatistics.fps = 60;
  const int32_t typesBefore = ParticleTypes_Count();
  Effect_Create(true, 12, 0, 0, 1, 0);  // no such kind: only the systems and types
  ASSERT_NE(Effects_BelowSystem(), -1);
  EXPECT_EQ(ParticleTypes_Count(), typesBefore + 35);
  EXPECT_EQ(ParticleSystem_CountParticles(Effects_BelowSystem()), 0);

  Effect_Create(true, ef_explosion, 100, 50, 0, 0x0000FF);
  const CParticleSystem& below = *ParticleSystem_Get(Effects_BelowSystem());
  ASSERT_EQ(below.count, 21);
  for (int32_t i = 0; i < 20; ++i) {
    EXPECT_FLOAT_EQ(below.particles[size_t(i)].speed, 1.0f);
    EXPECT_GE(below.particles[size_t(i)].life, 20);
    EXPECT_LE(below.particles[size_t(i)].life, 29);
    EXPECT_EQ(below.particles[size_t(i)].colour, 0x0000FFu);
  }
  EXPECT_EQ(below.particles[20].colour, 0u) << "the dark core";

  Effect_Create(false, ef_rain, 5000, 5000, 2, 0xFFFFFF);
  const CParticleSystem& above = *ParticleSystem_Get(Effects_AboveSystem());
  ASSERT_EQ(above.count, 9);
  for (int32_t i = 0; i < above.count; ++i) EXPECT_LT(above.particles[size_t(i)].y, -9.0f) << "along the top";
  Effects_Clear();
  EXPECT_EQ(ParticleSystem_CountParticles(Effects_BelowSystem()), 0);
  EXPECT_EQ(ParticleSystem_CountParticles(Effects_AboveSystem()), 0);
  GameSpeed.framesPerSecond = savedSpeed;
  FrameStatistics.fps = savedFps;
  LayerSystemActive = false;
}

// Systems on layers across a room change.
class ParticleRoomTest : public runtest::RunFixture {
 protected:
  LayerEra era_;
  void SetUp() override {
    RunFixture::SetUp();
    Particles_Reset();
  }
  void TearDown() override {
    Particles_Reset();
    RunFixture::TearDown();
  }
  static CLayer* LayerOfSystem(int32_t system) { return FindLayerById(CurrentRoom(), ParticleSystem_GetLayer(system)); }
};

TEST_F(ParticleRoomTest, PersistentSystemsFollowTheRoomChangeAndRoomSystemsEndWithTheirRoom) {
  CRoom* first = DefineRoom("rm_a", {});
  CRoom* second = DefineRoom("rm_b", {});
  CreateLayer(first, 30, "Effects");
  CreateLayer(second, 80, "effects");
  SetRooms({first, second});
  StartRunFromFirstRoom();

  const int32_t free = ParticleSystem_Create(-1, true);
  CLayer* layer = LayerOfSystem(free);
  ASSERT_NE(layer, nullptr);
  EXPECT_TRUE(layer->dynamic);
  EXPECT_EQ(layer->depth, 0);
  CLayer* effects = FindLayerByName(CurrentRoom(), "Effects");
  const int32_t named = ParticleSystem_Create(effects->id, true);
  const int32_t local = ParticleSystem_Create(effects->id, false);
  EXPECT_EQ(ParticleSystem_Get(named)->depth, 30.0f);
  EXPECT_EQ(ParticleSystem_Create(9999, true), -1) << "no such layer";
  const int32_t type = ParticleType_Create();
  Particles_Create(free, 0, 0, type, 4);

  SwitchRoom(1);
  EXPECT_FALSE(ParticleSystem_Exists(local));
  ASSERT_TRUE(ParticleSystem_Exists(free));
  EXPECT_EQ(ParticleSystem_CountParticles(free), 4) << "particles travel with their system";
  ASSERT_NE(LayerOfSystem(free), nullptr);
  EXPECT_TRUE(LayerOfSystem(free)->dynamic);
  ASSERT_NE(LayerOfSystem(named), nullptr);
  EXPECT_EQ(LayerOfSystem(named)->name, "effects") << "the layer of the same name, found without regard to case";

  // Cleared: off its layer until placed again.
  ParticleSystem_Clear(named);
  EXPECT_EQ(ParticleSystem_GetLayer(named), -1);
  ParticleSystem_SetDepth(named, 55);
  ParticleSystems_ApplyDepthChanges();
  ASSERT_NE(LayerOfSystem(named), nullptr);
  EXPECT_EQ(LayerOfSystem(named)->depth, 55);
}

}  // namespace

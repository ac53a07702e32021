// The player's weapons run as compiled game code in a room of the real
// object table: the bullet's timers, hits and accuracy bonus, the blast's
// one live step and its shake, the guided rocket's end by time and by
// hacking, the shield's activation, the fire's ticks and the beam's
// explosions. Partners (enemies, the jet) are plain instances whose events
// do not run; collisions are driven by calling the weapon's own event.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/CodeTable.h"
#include "game/GameFunctions.h"
#include "game/GameLink.h"
#include "game/lang/Game.h"
#include "runtime/Room/Room.h"
#include "runtime/Run/CurrentEvent.h"
#include "runtime/Run/FrameLoop.h"
#include "tests/unit/GameCodeTestSupport.h"
#include "tests/unit/RunTestSupport.h"

using namespace game;

namespace {

double Real(const Value& value) { return value.Real(); }

class PlayerWeaponsTest : public runtest::RunFixture {
 protected:
  void SetUp() override {
    RunFixture::SetUp();
    FramePacing.frameWaiting = false;
    PrepareGameCodeForTests();
    SetCompiledScriptTable(GameScriptTable, kGameCodeCount);
    for (const GameObjectEntry& entry : kGameObjects) {
      CGameObject& object = MakeObject(entry.number, entry.name, entry.parent);
      object.depth = entry.depth;
    }
    for (int32_t code = 0; code < kGameCodeCount; ++code) {
      const CodeTableEntry& entry = kGameCodeTable[code];
      if (entry.kind == CodeKind::ObjectEvent) {
        eventtest::AddHandler(*FindObjectByIndex(FindObjectByName(entry.owner)), entry.eventType, entry.number, code);
      }
    }
    ASSERT_TRUE(LinkObjectParents());
    CRoom* room = new CRoom();
    room->name = "rm_weapons";
    room->width = 2000;
    room->height = 2000;
    SetRooms({room});
    StartRunFromFirstRoom();
    Step.drawingEnabled = false;
    PlainGlobals();
  }
  void TearDown() override {
    Step.drawingEnabled = true;
    FramePacing.frameWaiting = true;
    RunFixture::TearDown();
  }

  // The globals the game controller and the rules keep in play.
  static void PlainGlobals() {
    global[v::aoe_cam_sound] = 1;
    global[v::aoe_cam_shake] = 1;
    global[v::quiet_explosion_timer] = -1;
    global[v::less_explosion] = 0;
    global[v::current_mode_played] = 0;
    global[v::white_black_screen] = -1;
    global[v::score_bulletbonus] = 1.5;
    global[v::s_stat_shots_hit] = 0;
    global[v::hack_module] = 0;
    global[v::hacked_rocket_num] = 0;
    global[v::location] = "land";
    global[v::won] = 0;
    global[v::sys_sfx_volume] = 1;
    global[v::dfx_stage] = -1;
    global[v::xview] = 0;
    global[v::yview] = 0;
    global[v::wview] = 1920;
    global[v::hview] = 1080;
    global[v::ps_boss_fire] = -1;
    // No particle systems: the explosions' particles go nowhere.
    for (Slot particles : {v::psexplos, v::ptexplos, v::ptexplos2, v::ptexplos3}) global[particles] = -1;
    global[v::pt_boss_fire] = -1;
    // Row 0 of the weapon table: guided missiles, damage 30, radius 100.
    for (int column = 0; column < 6; ++column) global[v::pl_weapon][0][column] = 0;
    global[v::pl_weapon][0][1] = 30;
    global[v::pl_weapon][0][5] = 100;
  }

  // An instance made by game code: its Create event runs.
  static CInstance* Fire(double x, double y, const Object& object) {
    Frame frame("test", nullptr, nullptr);
    return FindInstanceById(ValueToInt32(instance_create(x, y, object).Raw()));
  }
  // A partner whose events never run.
  static CInstance* Place(double x, double y, const Object& object) {
    return CurrentRoom()->CreateInstance(float(x), float(y), object.number);
  }
  static bool Alive(CInstance* instance) { return instance != nullptr && !instance->IsDestroyed(); }
  static int Count(const Object& object) {
    Frame frame("test", nullptr, nullptr);
    return ValueToInt32(instance_number(object).Raw());
  }
  static void DestroyAll(const Object& object) {
    Frame frame("test", nullptr, nullptr);
    Instance& self = frame.self;
    Instance& other = frame.other;
    with (object) instance_destroy();
  }
  static Value FirstOf(const Object& object) {
    Frame frame("test", nullptr, nullptr);
    return Value(instance_find(object, 0));
  }
};

// ---------------------------------------------------------------------------
// Bullet

TEST_F(PlayerWeaponsTest, ABulletLivesItsLifetimeAndIsUnseenOnItsFirstStep) {
  CInstance* bullet = Fire(100, 100, ob_player_bullet);
  Instance self(bullet);
  EXPECT_EQ(bullet->alarms[0], 180);
  EXPECT_EQ(Real(self[v::visible]), 0);
  EXPECT_FLOAT_EQ(float(Real(self[v::image_xscale])), 0.4f);
  self[v::speed_mod] = 11;  // every creator sets it
  DoStep();
  EXPECT_EQ(Real(self[v::visible]), 1);
  // A tenth of a second's flight outside the view; no jet to carry it.
  for (int step = 2; step < 180; ++step) DoStep();
  EXPECT_TRUE(Alive(bullet));
  DoStep();
  EXPECT_FALSE(Alive(bullet));
}

TEST_F(PlayerWeaponsTest, OnlyThePlayersOwnShotsBookHitsAndMoveTheAccuracyBonus) {
  struct Case {
    const char* name;
    double owner, droneShot, flame, bonusBefore;
    double hitsBooked, bonusAfter;
  } cases[] = {
      {"player's shot hits", 0, 0, 0, 1.5, 1, 1.52},
      {"wingman's shot: no hit, a miss for the bonus", 1, 0, 0, 1.5, 0, 1.492},
      {"drone's shot: no hit, bonus untouched", 0, 1, 0, 1.5, 0, 1.5},
      {"flame hit", 0, 0, 1, 1.5, 1, 1.509},
      {"a hit at the top stays at 2", 0, 0, 0, 2, 1, 2},
  };
  CInstance* enemy = Place(300, 300, ob_enemy2);
  Place(0, 0, ob_system);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    global[v::s_stat_shots_hit] = 0;
    global[v::score_bulletbonus] = c.bonusBefore;
    ob_system[v::reticle_timer] = 0;
    CInstance* bullet = Fire(300, 300, ob_player_bullet);
    Instance self(bullet);
    self[v::owner] = c.owner;
    self[v::drone_shot] = c.droneShot;
    self[v::flame_thrower] = c.flame;
    self[v::flame_thrower_chance] = 0;
    self[v::speed_mod] = 11;
    tsl_Object_ob_player_bullet_Collision_ob_enemy_papa(bullet, enemy);
    EXPECT_TRUE(bullet->IsDestroyed());
    EXPECT_EQ(Real(global[v::s_stat_shots_hit]), c.hitsBooked);
    EXPECT_EQ(Real(ob_system[v::reticle_timer]), c.hitsBooked * 8);
    DoStep();  // the destroyed bullet leaves the room
    EXPECT_NEAR(Real(global[v::score_bulletbonus]), c.bonusAfter, 1e-9);
  }
}

TEST_F(PlayerWeaponsTest, AWreckOrARollingTwinLetsTheBulletFlyOn) {
  CInstance* boss = Place(300, 300, ob_twin_1);
  Instance partner(boss);
  struct Case {
    double destroyed, rollMode;
    bool spent;
    double hits;
  } cases[] = {{0, 0, true, 1}, {0, 1, false, 1}, {1, 0, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "destroyed " << c.destroyed << " roll " << c.rollMode);
    global[v::s_stat_shots_hit] = 0;
    partner[v::destroyed] = c.destroyed;
    partner[v::roll_mode] = c.rollMode;
    CInstance* bullet = Fire(300, 300, ob_player_bullet);
    tsl_Object_ob_player_bullet_Collision_ob_boss_parent(bullet, boss);
    EXPECT_EQ(bullet->IsDestroyed(), c.spent);
    EXPECT_EQ(Real(global[v::s_stat_shots_hit]), c.hits);
  }
}

TEST_F(PlayerWeaponsTest, ABulletWithoutAJetFliesOnItsOwnSpeed) {
  CInstance* bullet = Fire(100, 100, ob_player_bullet);
  Instance self(bullet);
  self[v::speed_mod] = 11;
  self[v::direction] = 0;
  DoStep();
  EXPECT_NEAR(bullet->x, 111, 1e-4);
  // With a jet inside the view the bullet takes its share of the jet's motion.
  CInstance* jet = Place(500, 500, ob_player);
  jet->SetSpeed(8.0f);
  jet->SetDirection(0.0f);
  const float before = bullet->x;
  DoStep();
  EXPECT_NEAR(bullet->x - before, 8 * 0.25 + 11 + 8 * 0.75, 1e-3);
}

// ---------------------------------------------------------------------------
// Blast

TEST_F(PlayerWeaponsTest, ABlastIsLiveForExactlyTheStepAfterItsCreation) {
  CInstance* blast = Fire(100, 100, ob_player_weapon_aoe_radius);
  Instance self(blast);
  EXPECT_EQ(Real(self[v::hitable]), 0);
  DoStep();
  EXPECT_EQ(Real(self[v::hitable]), 1);
  EXPECT_EQ(Count(ob_explosion), 1);
  DoStep();
  EXPECT_FALSE(Alive(blast));
}

// A mission camera at rest and a jet before its outro: every shake request
// reaches the camera's shake pair.
void PlaceShakeTargets(CInstance* player, CInstance* camera) {
  Instance jet(player), view(camera);
  jet[v::outroTimer] = 120;
  jet[v::dead] = false;
  jet[v::started] = false;
  view[v::shake_force] = 0;
  view[v::shake_time] = 0;
}

TEST_F(PlayerWeaponsTest, ABlastShakesTheCameraByItsDistanceFromTheJet) {
  CInstance* player = Place(1000, 1000, ob_player);
  CInstance* camera = Place(0, 0, ob_camera);
  Instance view(camera);
  struct Case {
    double distance, force;
  } cases[] = {{0, 2}, {60, 1}, {90, 0.5}, {120, 0}, {400, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.distance);
    PlaceShakeTargets(player, camera);
    Fire(1000 + c.distance, 1000, ob_player_weapon_aoe_radius);
    EXPECT_NEAR(Real(view[v::shake_force]), c.force, 1e-4);
    EXPECT_EQ(Real(view[v::shake_time]), 10);
  }
  // Switched off around the creation: no shake, and a reduced explosion.
  PlaceShakeTargets(player, camera);
  global[v::aoe_cam_shake] = 0;
  CInstance* quiet = Fire(1000, 1000, ob_player_weapon_aoe_radius);
  global[v::aoe_cam_shake] = 1;
  EXPECT_EQ(Real(view[v::shake_time]), 0);
  EXPECT_EQ(Real(Instance(quiet)[v::quiet_explo]), 1);
}

TEST_F(PlayerWeaponsTest, ABlastWithoutAJetNeitherShakesNorFails) {
  Instance view(Place(0, 0, ob_camera));
  view[v::shake_force] = 0;
  view[v::shake_time] = 0;
  CInstance* blast = Fire(100, 100, ob_player_weapon_aoe_radius);
  EXPECT_EQ(Real(view[v::shake_time]), 0);
  Instance self(blast);
  EXPECT_EQ(Real(self[v::sx]), 100);
  EXPECT_EQ(Real(self[v::sy]), 100);
}

// ---------------------------------------------------------------------------
// Guided rocket

TEST_F(PlayerWeaponsTest, AGuidedRocketThatHitsNothingBlastsAtStep320) {
  CInstance* rocket = Fire(1000, 1000, ob_player_rocket);
  for (int step = 1; step < 320; ++step) DoStep();
  EXPECT_TRUE(Alive(rocket));
  EXPECT_EQ(Count(ob_player_weapon_aoe_radius), 0);
  DoStep();
  EXPECT_FALSE(Alive(rocket));
  ASSERT_EQ(Count(ob_player_weapon_aoe_radius), 1);
  Value blast = FirstOf(ob_player_weapon_aoe_radius);
  EXPECT_EQ(Real(blast[v::dmg]), 30);
  EXPECT_EQ(Real(blast[v::aoe]), 100);
  EXPECT_FLOAT_EQ(float(Real(blast[v::image_xscale])), 1.0f);
  EXPECT_EQ(blast[v::damage_source], "guided");
  EXPECT_EQ(Real(blast[v::owner]), 0);
}

TEST_F(PlayerWeaponsTest, AHackedGuidedRocketBecomesAnEnemyRocketWithoutABlast) {
  for (double module : {0, 1}) {
    SCOPED_TRACE(module);
    global[v::hack_module] = module;
    global[v::hacked_rocket_num] = 0;
    const int steps = module == 1 ? 160 : 35;
    CInstance* rocket = Fire(1000, 1000, ob_player_rocket);
    Instance self(rocket);
    for (int step = 1; step < steps; ++step) {
      self[v::hacking] = 1;
      DoStep();
    }
    EXPECT_TRUE(Alive(rocket));
    self[v::hacking] = 1;
    DoStep();
    EXPECT_FALSE(Alive(rocket));
    EXPECT_EQ(Real(global[v::hacked_rocket_num]), 1);
    EXPECT_EQ(Count(ob_enemy1_rocket), 1);
    EXPECT_EQ(Count(ob_player_weapon_aoe_radius), 0);
    DestroyAll(ob_enemy1_rocket);
    DoStep();
  }
}

TEST_F(PlayerWeaponsTest, AGuidedRocketOnTheSeaLeavesNoBlast) {
  for (const char* location : {"ocean", "land"}) {
    SCOPED_TRACE(location);
    global[v::location] = location;
    CInstance* rocket = Fire(1000, 1000, ob_player_rocket);
    CInstance* ground = Place(1000, 1000, ob_ground);
    tsl_Object_ob_player_rocket_Collision_ob_ground(rocket, ground);
    EXPECT_EQ(Count(ob_player_weapon_aoe_radius), std::string(location) == "ocean" ? 0 : 1);
    DestroyAll(ob_player_weapon_aoe_radius);
    DestroyAll(ob_ground);
    DoStep();
  }
}

// ---------------------------------------------------------------------------
// Shield

TEST_F(PlayerWeaponsTest, AShieldSwitchedOnHoldsTheJetFor300StepsAndBlinksAtTheEnd) {
  CInstance* jet = Place(500, 500, ob_player);
  Instance player(jet);
  CInstance* shield = Fire(500, 500, ob_mod_shield);
  Instance self(shield);
  // The jet's end step in step N switches it on.
  self[v::active] = 1;
  self[v::active_time] = self[v::active_time_default];
  std::vector<double> alphas;
  for (int step = 1; step <= 300; ++step) {
    player[v::nerability_mode] = 0;
    DoStep();
    ASSERT_EQ(Real(self[v::active_time]), 300 - step) << step;
    ASSERT_EQ(Real(self[v::active]), 1) << step;
    ASSERT_EQ(Real(player[v::nerability_mode]), 1) << step;
    if (step > 240) alphas.push_back(Real(self[v::alpha]));
  }
  EXPECT_FLOAT_EQ(float(Real(self[v::xscale])), 1.0f);
  DoStep();
  EXPECT_EQ(Real(self[v::active]), 0);
  // Opaque until the first blink 6 steps after the time reaches 60 (in
  // step 240), then
  // 0.1 and 1 by turns every 6 steps.
  for (size_t i = 0; i < alphas.size(); ++i) {
    const int phase = int(i) < 5 ? -1 : (int(i) - 5) / 6;
    const double expected = phase < 0 ? 1 : (phase % 2 == 0 ? 0.1 : 1);
    EXPECT_NEAR(alphas[i], expected, 1e-9) << "step " << 241 + i;
  }
}

TEST_F(PlayerWeaponsTest, AShieldWithoutAJetKeepsItsPlace) {
  CInstance* shield = Fire(120, 80, ob_mod_shield);
  Instance self(shield);
  self[v::active] = 1;
  DoStep();
  EXPECT_EQ(shield->x, 120);
  EXPECT_EQ(shield->y, 80);
}

// ---------------------------------------------------------------------------
// Fire spread and beam explosion

TEST_F(PlayerWeaponsTest, AFireTicksSevenTimesAndEndsAtStep141) {
  CInstance* enemy = Place(400, 400, ob_enemy2);
  CInstance* fire = Fire(400, 400, ob_fire_spread);
  Instance self(fire);
  self[v::parent] = enemy->id;
  std::vector<int> ticks;
  Value lastTick = noone.number;
  self[v::aoeob] = lastTick;
  int end = 0;
  for (int step = 1; step <= 150 && end == 0; ++step) {
    DoStep();
    if (!Alive(fire)) {
      end = step;
      break;
    }
    if (self[v::aoeob] != lastTick) {
      lastTick = self[v::aoeob];
      ticks.push_back(step);
      Value blast = lastTick;
      EXPECT_EQ(Real(blast[v::dmg]), 4);
      EXPECT_EQ(Real(blast[v::eff]), 0);
      EXPECT_EQ(blast[v::damage_source], "bullet");
    }
  }
  EXPECT_EQ(ticks, (std::vector<int>{20, 40, 60, 80, 100, 120, 140}));
  EXPECT_EQ(end, 141);
  EXPECT_EQ(Real(global[v::aoe_cam_shake]), 1);
}

TEST_F(PlayerWeaponsTest, AFireEndsWithItsEnemy) {
  CInstance* enemy = Place(400, 400, ob_enemy2);
  CInstance* fire = Fire(400, 400, ob_fire_spread);
  Instance burning(fire);
  burning[v::parent] = enemy->id;
  DoStep();
  EXPECT_TRUE(Alive(fire));
  DestroyAll(ob_enemy2);
  DoStep();
  EXPECT_FALSE(Alive(fire));
}

TEST_F(PlayerWeaponsTest, ABeamExplosionHandsItsLevelsDamageToAHiveBlast) {
  for (int level : {1, 3}) {
    SCOPED_TRACE(level);
    CInstance* explosion = Fire(300, 300, ob_beamexplosion);
    Instance blastMaker(explosion);
    blastMaker[v::dmg] = 35 * level;
    explosion->SetAlarm(0, 2);
    DoStep();
    EXPECT_EQ(Count(ob_player_weapon_aoe_radius), 0);
    DoStep();
    ASSERT_EQ(Count(ob_player_weapon_aoe_radius), 1);
    Value blast = FirstOf(ob_player_weapon_aoe_radius);
    EXPECT_EQ(Real(blast[v::dmg]), 35 * level);
    EXPECT_EQ(Real(blast[v::aoe]), 40);
    EXPECT_FLOAT_EQ(float(Real(blast[v::image_yscale])), 0.4f);
    EXPECT_EQ(blast[v::damage_source], "hive");
    DoStep();
    DoStep();
  }
}

// ---------------------------------------------------------------------------
// Sword

TEST_F(PlayerWeaponsTest, TheSwordCutsForThePlayerAndSlowsTheGameByTheBlow) {
  CInstance* blade = Fire(100, 100, ob_player_sword);
  Instance self(blade);
  EXPECT_EQ(Real(self[v::owner]), 0);  // its kills credit the player
  EXPECT_EQ(self[v::deal_damage_type], "sword");
  CInstance* camera = Place(0, 0, ob_camera);
  CInstance* enemy = Place(100, 100, ob_enemy2);
  Instance partner(enemy), view(camera);
  struct Case {
    double hp, slow, kills;
  } cases[] = {{50, 0.1, 1}, {51, 0.5, 0}, {10, 0.1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hp);
    global[v::duel_player_kills] = 0;
    partner[v::hp] = c.hp;
    partner[v::hit] = 0;
    tsl_Object_ob_player_sword_Collision_ob_enemy_papa(blade, enemy);
    EXPECT_EQ(Real(partner[v::hit]), 1);
    EXPECT_EQ(enemy->alarms[0], 2);
    EXPECT_NEAR(Real(view[v::roomspeed_mod]), c.slow, 1e-9);
    EXPECT_EQ(Real(global[v::duel_player_kills]), c.kills);
  }
  // Without a jet the blade stays put; with one it rides on it. The bare
  // camera goes first: the steps are the blade's, and a camera no room made
  // has none of its own fields.
  DestroyAll(ob_camera);
  DoStep();
  EXPECT_EQ(blade->x, 100);
  Place(640, 360, ob_player);
  DoStep();
  EXPECT_EQ(blade->x, 640);
  EXPECT_EQ(blade->y, 360);
}

}  // namespace

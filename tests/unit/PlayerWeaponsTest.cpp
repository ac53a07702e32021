// The player's weapons run as compiled game code in a room of the real
// object table: the bullet's timers, hits and accuracy bonus, the blast's
// one live step and its shake, the guided rocket's end by time and by
// hacking, the shield's activation, the fire's ticks and the beam's
// explosions, the swarm and the other rockets, the bombs and bursts. Partners
// (enemies, the jet) are plain instances whose events do not run; collisions
// are driven by calling the weapon's own event.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/CodeTable.h"
#include "game/GameFunctions.h"
#include "game/GameLink.h"
#include "game/lang/Game.h"
#include "runtime/Object/EventDispatch.h"
#include "runtime/Object/GameObject.h"
#include "runtime/Room/Room.h"
#include "runtime/Run/CurrentEvent.h"
#include "runtime/Run/FrameLoop.h"
#include "tests/unit/GameCodeTestSupport.h"
#include "tests/unit/GameRulesTestSupport.h"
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
    // Only the weapons' own events run: partners stay plain instances
    // whatever code their owners have landed.
    for (int32_t code = 0; code < kGameCodeCount; ++code) {
      const CodeTableEntry& entry = kGameCodeTable[code];
      if (entry.kind != CodeKind::ObjectEvent) continue;
      const int32_t object = FindObjectByName(entry.owner);
      if (object >= ob_player_bullet.number && object <= ob_fire_spread.number) {
        eventtest::AddHandler(*FindObjectByIndex(object), entry.eventType, entry.number, code);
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
    game_rules_test::StartGameRules();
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
    global[v::s_module_state][6][0] = 0;
    for (Slot particles : {v::ps_watersplash_alt, v::pt_watersplash_alt, v::ps_explosionback2, v::pt_explosionback1,
                           v::pt_explosionback2}) {
      global[particles] = -1;
    }
    for (Slot sound : {v::so_explosion00, v::so_explosion01, v::so_explosion02, v::so_explosion03, v::so_explosion05}) {
      global[sound] = 12;
    }
    global[v::acc_flashing] = 1;
    global[v::s_stat_airshots] = 0;
    // Row 1: the older rocket hive, damage 30, radius 50.
    for (int column = 0; column < 6; ++column) global[v::pl_weapon][1][column] = 0;
    global[v::pl_weapon][1][1] = 30;
    global[v::pl_weapon][1][5] = 50;
  }

  // An instance made by game code: its Create event runs.
  static CInstance* Fire(double x, double y, const Object& object) {
    Frame frame("test", nullptr, nullptr);
    return FindInstanceById(ValueToInt32(instance_create(x, y, object).Raw()));
  }
  // A partner whose events never run.
  // A jet is placed alive and before its outro, as the shake rules read it.
  static CInstance* Place(double x, double y, const Object& object) {
    CInstance* instance = CurrentRoom()->CreateInstance(float(x), float(y), object.number);
    if (object.number == ob_player.number) {
      Instance jet(instance);
      jet[v::outroTimer] = 120;
      jet[v::dead] = false;
      jet[v::started] = false;
    }
    return instance;
  }
  // Still in the running room and not destroyed. The pointer is only
  // compared, never followed, until it is found: a removed instance is freed.
  static bool Alive(CInstance* instance) {
    for (InstanceList* list : {&CurrentRoom()->activeInstances, &CurrentRoom()->deactivatedInstances}) {
      for (CInstance* i = list->first; i != nullptr; i = i->roomNext) {
        if (i == instance) return !i->IsDestroyed();
      }
    }
    return false;
  }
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
  // The weapon's own collision event with `family`, as the collision phase
  // runs it for a member of the family.
  static void Collide(CInstance* weapon, CInstance* partner, const Object& family) {
    PerformEvent(weapon, partner, weapon->objectIndex, ev_collision, family.number);
  }
  static Value NthOf(const Object& object, int n) {
    Frame frame("test", nullptr, nullptr);
    return Value(instance_find(object, n));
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
  Instance controller(Place(0, 0, ob_system));
  // The controller's step runs with the room: give it its pause state at rest.
  for (Slot idle : {v::paused, v::paused_delay, v::pause_button_stage, v::pause_button_ymod}) controller[idle] = 0;
  controller[v::pause_input_delay] = -1;
  controller[v::paused_delay_timer] = 2;
  controller[v::paused_delay_timer_max] = 2;
  global[v::gui_720p] = 0;
  for (int channel = 0; channel < 4; ++channel) {
    global[v::bgm_channel_volmod][channel] = 0;
    global[v::bgm_channel_track][channel] = -1;
  }
  for (Slot factor : {v::bgm_hit_mod, v::bgm_takeoff_mod, v::bgm_won_mod, v::sfx_volume_lasermute}) global[factor] = 1;
  for (Slot level : {v::bgm_level, v::sys_bgm_volume, v::mission_started_lock, v::bgm_ow_level}) global[level] = 0;
  global[v::bgm_ow_sg] = -1;
  global[v::gog_achievements] = 0;
  for (int channel = 0; channel < 3; ++channel) global[v::bgm_ow_channel_track][channel] = -1;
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

TEST_F(PlayerWeaponsTest, AHackedRocketBecomesAnEnemyRocketWithoutABlast) {
  for (const Object* object : {&ob_player_rocket, &ob_player_rhive})
  for (double module : {0, 1}) {
    SCOPED_TRACE(testing::Message() << object->number << " module " << module);
    global[v::hack_module] = module;
    global[v::hacked_rocket_num] = 0;
    const int steps = module == 1 ? 160 : 35;
    CInstance* rocket = Fire(1000, 1000, *object);
    Instance self(rocket);
    // Held in the room's middle: the enemy rocket that takes over is removed
    // at once 200 pixels beyond the room.
    for (int step = 1; step < steps; ++step) {
      self[v::hacking] = 1;
      self[v::x] = 1000;
      DoStep();
    }
    EXPECT_TRUE(Alive(rocket));
    self[v::hacking] = 1;
    self[v::x] = 1000;
    DoStep();
    EXPECT_FALSE(Alive(rocket));
    EXPECT_EQ(Real(global[v::hacked_rocket_num]), 1);
    EXPECT_EQ(Count(ob_enemy1_rocket), 1);
    EXPECT_EQ(Count(ob_player_weapon_aoe_radius), 0);
    DestroyAll(ob_enemy1_rocket);
    DoStep();
  }
}

TEST_F(PlayerWeaponsTest, EveryExplosiveSinksWithoutABlastAtSea) {
  for (const Object* object : {&ob_player_rocket, &ob_player_rhive, &ob_player_rhive_old, &ob_player_rocket_alt,
                               &ob_player_rocket_proxi, &ob_player_rocket_AP, &ob_player_bomb})
  for (const char* location : {"ocean", "land"}) {
    SCOPED_TRACE(testing::Message() << object->number << " " << location);
    global[v::location] = location;
    CInstance* rocket = Fire(1000, 1000, *object);
    CInstance* ground = Place(1000, 1000, ob_ground);
    Collide(rocket, ground, ob_ground);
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

// ---------------------------------------------------------------------------
// Swarm rockets, missiles, charges and shells

namespace {

TEST_F(PlayerWeaponsTest, EachExplosiveHandsItsBlastTheRightWordOwnerAndDamage) {
  struct Case {
    const Object* object;
    const char* source;
    double owner, dmg, aoe;
  } cases[] = {
      {&ob_player_rhive, "hive", 1, 22, 100},
      {&ob_player_rhive_old, "generic", 0, 30, 50},
      {&ob_player_rocket_alt, "unguidedrocket", 1, 60, 150},
      {&ob_player_rocket_proxi, "proxy", 0, 15, 175},
      {&ob_player_rocket_AP, "generic", 0, 5, 100},
      {&ob_player_bomb, "generic", 0, 230, 220},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.object->number);
    CInstance* weapon = Fire(1000, 1000, *c.object);
    Instance shot(weapon);
    shot[v::owner] = 1;  // a wingman's shot
    Frame frame("test", weapon, weapon);
    instance_destroy();
    ASSERT_EQ(Count(ob_player_weapon_aoe_radius), 1);
    Value blast = FirstOf(ob_player_weapon_aoe_radius);
    EXPECT_EQ(blast[v::damage_source], c.source);
    EXPECT_EQ(Real(blast[v::owner]), c.owner);
    EXPECT_EQ(Real(blast[v::dmg]), c.dmg);
    EXPECT_EQ(Real(blast[v::aoe]), c.aoe);
    EXPECT_FLOAT_EQ(float(Real(blast[v::image_xscale])), float(c.aoe / 100));
    DestroyAll(ob_player_weapon_aoe_radius);
    DoStep();
  }
}

TEST_F(PlayerWeaponsTest, WrecksAndRollingTwinsLetExplosivesThroughAndStandingTwinsTakeTheirShare) {
  CInstance* twin = Place(1000, 1000, ob_twin_1);
  CInstance* part = Place(1000, 1000, ob_boss_parent);
  Instance jet(twin), wreck(part);
  jet[v::destroyed] = 0;
  struct Case {
    const Object* object;
    double share;
  } cases[] = {{&ob_player_rocket, 0.8}, {&ob_player_rhive, 0.8}, {&ob_player_rhive_old, 1},
               {&ob_player_rocket_alt, 0.8}, {&ob_player_rocket_proxi, 0.8}, {&ob_player_bomb, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.object->number);
    CInstance* weapon = Fire(1000, 1000, *c.object);
    const double dmg = Real(Instance(weapon)[v::dmg]);
    wreck[v::destroyed] = 1;
    Collide(weapon, part, ob_boss_parent);
    EXPECT_TRUE(Alive(weapon));
    jet[v::roll_mode] = 1;
    Collide(weapon, twin, ob_boss_parent);
    EXPECT_TRUE(Alive(weapon));
    jet[v::roll_mode] = 0;
    Collide(weapon, twin, ob_boss_parent);
    EXPECT_FALSE(Alive(weapon));
    ASSERT_EQ(Count(ob_player_weapon_aoe_radius), 1);
    EXPECT_NEAR(Real(FirstOf(ob_player_weapon_aoe_radius)[v::dmg]), dmg * c.share, 1e-9);
    DestroyAll(ob_player_weapon_aoe_radius);
    DoStep();
  }
  // A standing boss part ends them all.
  wreck[v::destroyed] = 0;
  CInstance* rocket = Fire(1000, 1000, ob_player_rhive);
  Collide(rocket, part, ob_boss_parent);
  EXPECT_FALSE(Alive(rocket));
}

TEST_F(PlayerWeaponsTest, ASwarmRocketPicksAnEnemyCurlsOffTheLaunchAndHomes) {
  CInstance* enemy = Place(1600, 1000, ob_enemy0);
  CInstance* rocket = Fire(1000, 1000, ob_player_rhive);
  Instance self(rocket);
  EXPECT_EQ(Real(self[v::target]), enemy->id);
  EXPECT_EQ(Real(self[v::dmg]), 22);
  EXPECT_EQ(rocket->alarms[0], 320);
  self[v::spin_speed] = 30;  // as the jet launches it
  self[v::velocity_x] = 6;
  DoStep();
  // No homing on the first step: only the wiggle and the spin turn it.
  EXPECT_EQ(Real(self[v::am]), 0);
  EXPECT_NEAR(Real(self[v::spin_speed]), 27.6, 1e-9);
  EXPECT_NEAR(Real(self[v::spd]), 0.45, 1e-9);
  EXPECT_NEAR(Real(self[v::velocity_x]), 5.7, 1e-9);
  DoStep();
  EXPECT_EQ(Real(self[v::am]), 1);
  for (int step = 0; step < 30; ++step) DoStep();
  EXPECT_EQ(Real(self[v::trail_len]) > 0, true);
  EXPECT_NEAR(Real(self[v::angle_mod]), 0.64, 1e-9);
}

TEST_F(PlayerWeaponsTest, ASwarmRocketWithNothingToChaseFliesOnUntilItsTimeAndAFlareSetsItOffAtHalfDamage) {
  CInstance* rocket = Fire(1000, 1000, ob_player_rhive);
  EXPECT_EQ(Real(Instance(rocket)[v::target]), noone.number);
  for (int step = 1; step < 320; ++step) DoStep();
  EXPECT_TRUE(Alive(rocket));
  EXPECT_EQ(Real(Instance(rocket)[v::am]), 0);
  DoStep();
  EXPECT_FALSE(Alive(rocket));
  DestroyAll(ob_player_weapon_aoe_radius);
  DoStep();

  CInstance* lured = Fire(1000, 1000, ob_player_rhive);
  Place(1000, 1000, ob_enemy_countermeasure);
  DoStep();
  EXPECT_FALSE(Alive(lured));
  ASSERT_EQ(Count(ob_player_weapon_aoe_radius), 1);
  EXPECT_EQ(Real(FirstOf(ob_player_weapon_aoe_radius)[v::dmg]), 11);
}

TEST_F(PlayerWeaponsTest, TheOlderSwarmRocketPrefersTheNearestBossPartAndEndsFarOutsideTheRoom) {
  Place(1010, 1000, ob_enemy0);
  CInstance* boss = Place(1500, 1000, ob_twin_1);
  CInstance* rocket = Fire(1000, 1000, ob_player_rhive_old);
  Instance self(rocket);
  EXPECT_EQ(Real(self[v::target]), boss->id);
  EXPECT_EQ(rocket->alarms[0], 180);
  // 201 pixels left of the room it explodes where it is.
  rocket->x = -201;
  PerformEvent(rocket, rocket, rocket->objectIndex, ev_other, 0);
  EXPECT_FALSE(Alive(rocket));
  EXPECT_EQ(Count(ob_player_weapon_aoe_radius), 1);
}

TEST_F(PlayerWeaponsTest, AnUnguidedMissileTakesTheJetsSpeedAndTripsItsFuseNearAnEnemy) {
  CInstance* jet = Place(1000, 1000, ob_player);
  jet->SetSpeed(20.0f);
  global[v::s_stat_airshots] = 0;
  CInstance* missile = Fire(1000, 1000, ob_player_rocket_alt);
  Instance self(missile);
  EXPECT_NEAR(Real(self[v::spd_max]), 14, 1e-5);
  self[v::unguided_speed_mod] = 1;
  self[v::detonation_distance_mod] = 3.5;
  DoStep();
  EXPECT_TRUE(Alive(missile));
  Place(missile->x + 30, missile->y, ob_enemy0);
  DoStep();
  EXPECT_FALSE(Alive(missile));
  EXPECT_EQ(Real(global[v::s_stat_airshots]), 1);
  EXPECT_EQ(Count(ob_player_weapon_aoe_radius), 1);
}

TEST_F(PlayerWeaponsTest, AProximityChargeFallsExceptInOrbitAndLivesAboutThreeSeconds) {
  for (const char* location : {"orbit", "land"}) {
    SCOPED_TRACE(location);
    global[v::location] = location;
    CInstance* charge = Fire(1000, 1000, ob_player_rocket_proxi);
    EXPECT_NEAR(Real(Instance(charge)[v::gravity]), std::string(location) == "orbit" ? 0 : 0.1, 1e-6);
    EXPECT_GE(charge->alarms[0], 175);
    EXPECT_LE(charge->alarms[0], 185);
  }
}

TEST_F(PlayerWeaponsTest, AnArmourPiercingShellPiercesSixteenTimesInShrinkingIntervalsThenExplodes) {
  CInstance* enemy = Place(1000, 1000, ob_enemy0);
  CInstance* shell = Fire(1000, 1000, ob_player_rocket_AP);
  std::vector<int> pierces;
  std::vector<double> damage;
  int end = 0;
  for (int step = 1; step <= 200 && end == 0; ++step) {
    DoStep();
    if (!Alive(shell)) {
      end = step;
      break;
    }
    const int before = Count(ob_player_weapon_aoe_radius);
    Collide(shell, enemy, ob_enemy_papa);
    if (Count(ob_player_weapon_aoe_radius) > before) {
      pierces.push_back(step);
      Value blast = NthOf(ob_player_weapon_aoe_radius, before);
      damage.push_back(Real(blast[v::dmg]));
      EXPECT_EQ(Real(blast[v::aoe]), 35);
      EXPECT_EQ(Real(blast[v::eff]), 0);
    }
  }
  ASSERT_EQ(pierces.size(), 16u);
  EXPECT_EQ(std::vector<int>(pierces.begin(), pierces.begin() + 4), (std::vector<int>{1, 18, 34, 49}));
  EXPECT_EQ(pierces.back(), 152);
  EXPECT_EQ(damage[0], 15);
  EXPECT_EQ(damage[1], 5.25);
  EXPECT_EQ(end, 153);
  // The final blast carries 5 + 0.25 per pierce over the full radius.
  Value last = NthOf(ob_player_weapon_aoe_radius, Count(ob_player_weapon_aoe_radius) - 1);
  EXPECT_EQ(Real(last[v::dmg]), 9);
  EXPECT_EQ(Real(last[v::aoe]), 100);
}

}  // namespace

// ---------------------------------------------------------------------------
// Bombs, bursts and the backblast

namespace {

TEST_F(PlayerWeaponsTest, AClusterBombBurstsIntoASmallBlastAndTwelveBombletsFannedAlongItsHeading) {
  CInstance* bomb = Fire(1000, 1000, ob_player_bomb);
  bomb->SetSpeed(10.0f);
  bomb->SetDirection(30.0f);
  Instance self(bomb);
  self[v::image_angle] = 30;
  bomb->SetAlarm(0, 1);
  DoStep();
  EXPECT_FALSE(Alive(bomb));
  ASSERT_EQ(Count(ob_player_weapon_aoe_radius), 1);
  Value blast = FirstOf(ob_player_weapon_aoe_radius);
  EXPECT_EQ(Real(blast[v::dmg]), 20);
  EXPECT_EQ(Real(blast[v::aoe]), 25);
  ASSERT_EQ(Count(ob_player_bomb), 12);
  for (int n = 0; n < 12; ++n) {
    Value bomblet = NthOf(ob_player_bomb, n);
    EXPECT_EQ(Real(bomblet[v::proxy]), 1);
    EXPECT_EQ(Real(bomblet[v::dmg]), 20);
    EXPECT_EQ(Real(bomblet[v::aoe]), 120);
    EXPECT_LE(std::abs(std::remainder(Real(bomblet[v::direction]) - 30, 360.0)), 35 + 1e-4);
    EXPECT_GE(Real(bomblet[v::speed]), 9 - 1e-4);
    EXPECT_LE(Real(bomblet[v::speed]), 11 + 1e-4);
  }
}

TEST_F(PlayerWeaponsTest, ABombOnTheSeaStartsTheSubmarinesAlarmOnlyWhenIdleAndAlwaysMakesNoise) {
  global[v::location] = "ocean";
  global[v::stealth_gauge] = 0;
  global[v::stealth_cooldown] = 77;
  Place(0, 0, ob_enemy_stealth_mortar);
  CInstance* submarine = Place(0, 0, ob_submarine_body);
  CInstance* ground = Place(1000, 1000, ob_ground);
  for (int running : {-1, 40}) {
    SCOPED_TRACE(running);
    submarine->SetAlarm(0, running);
    CInstance* bomb = Fire(1000, 1000, ob_player_bomb);
    Collide(bomb, ground, ob_ground);
    EXPECT_EQ(submarine->alarms[0], running == -1 ? 90 : 40);
    EXPECT_EQ(Count(ob_player_weapon_aoe_radius), 0);
  }
  EXPECT_EQ(Real(global[v::stealth_gauge]), 50);
  EXPECT_EQ(Real(global[v::stealth_down_timer]), 77);
}

TEST_F(PlayerWeaponsTest, AnEmpBlastsWhereItWasReleasedAStepLaterAndItsFlashFadesOut) {
  Place(300, 400, ob_player);
  CInstance* emp = Fire(300, 400, ob_player_emp);
  Instance self(emp);
  self[v::dmg] = 40;  // released at half charge
  self[v::aoe] = 1200;
  EXPECT_EQ(Real(self[v::brightness]), 250);
  EXPECT_EQ(Count(ob_outline_explosion), 1);
  DoStep();
  ASSERT_EQ(Count(ob_player_weapon_aoe_radius), 1);
  Value blast = FirstOf(ob_player_weapon_aoe_radius);
  EXPECT_EQ(Real(blast[v::x]), 300);
  EXPECT_EQ(Real(blast[v::y]), 400);
  EXPECT_EQ(Real(blast[v::dmg]), 40);
  EXPECT_EQ(Real(blast[v::aoe]), 1200);
  EXPECT_EQ(Real(blast[v::eff]), 0);
  EXPECT_EQ(Real(blast[v::visible]), 0);
  EXPECT_EQ(Real(self[v::brightness]), 241);
  int frames = 1;
  while (Alive(emp) && Real(self[v::brightness]) > 0) {
    DoStep();
    ++frames;
  }
  EXPECT_EQ(frames, 28);
  DoStep();
  EXPECT_FALSE(Alive(emp));
}

TEST_F(PlayerWeaponsTest, TheBackblastSlowsTheGameByTheBlowCountsKillsAndWeakensOnBosses) {
  CInstance* camera = Place(0, 0, ob_camera);
  Instance view(camera);
  CInstance* box = Fire(500, 500, ob_player_megablasthitbox);
  Instance self(box);
  EXPECT_EQ(Real(self[v::mask_index]), 1277);
  EXPECT_EQ(self[v::damage_source], "backblast");
  self[v::dmg] = 80;
  CInstance* enemy = Place(500, 500, ob_enemy0);
  Instance partner(enemy);
  global[v::s_stat_boostkills] = 0;
  struct Case {
    double hp, slow, kills;
  } cases[] = {{80, 0.1, 1}, {81, 0.2, 1}, {10, 0.1, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hp);
    partner[v::hp] = c.hp;
    Collide(box, enemy, ob_enemy_papa);
    EXPECT_EQ(Real(partner[v::hit]), 1);
    EXPECT_NEAR(Real(view[v::roomspeed_mod]), c.slow, 1e-9);
    EXPECT_EQ(Real(global[v::s_stat_boostkills]), c.kills);
  }
  CInstance* boss = Place(500, 500, ob_twin_1);
  Instance bossVars(boss);
  bossVars[v::hp] = 1000;
  Collide(box, boss, ob_boss_parent);
  Collide(box, boss, ob_boss_parent);
  EXPECT_NEAR(Real(self[v::dmg]), 80 * 0.64, 1e-9);
  DoStep();
  EXPECT_EQ(Real(self[v::mask_index]), 28);
  DoStep();
  EXPECT_TRUE(Alive(box));
  DoStep();
  EXPECT_FALSE(Alive(box));
}

// ---------------------------------------------------------------------------
// Gun drone

TEST_F(PlayerWeaponsTest, ADroneShootsTheNearestEnemyInRangeEveryFiveToNineSteps) {
  Place(0, 1800, ob_ground);
  CInstance* drone = Fire(1000, 1000, ob_player_drone);
  Instance self(drone);
  // As the arcade rules release it.
  self[v::range] = 600;
  self[v::damage] = 10;
  DoStep();
  EXPECT_EQ(Real(self[v::target]), 0);  // nothing to shoot at
  EXPECT_EQ(Count(ob_player_bullet), 0);
  Place(1300, 1000, ob_enemy0);
  std::vector<int> shots;
  for (int step = 1; step <= 40; ++step) {
    const int before = Count(ob_player_bullet);
    DoStep();
    if (Count(ob_player_bullet) > before) shots.push_back(step);
  }
  ASSERT_GE(shots.size(), 4u);
  for (size_t i = 1; i < shots.size(); ++i) {
    EXPECT_GE(shots[i] - shots[i - 1], 5);
    EXPECT_LE(shots[i] - shots[i - 1], 9);
  }
  Value bullet = NthOf(ob_player_bullet, Count(ob_player_bullet) - 1);
  EXPECT_EQ(Real(bullet[v::drone_shot]), 1);
  EXPECT_EQ(Real(bullet[v::dmg]), 10);
  EXPECT_EQ(Real(bullet[v::owner]), 0);
  EXPECT_NEAR(Real(bullet[v::lifetime]), 105, 1e-9);
  EXPECT_LE(std::abs(Real(bullet[v::direction])), 7 + 1e-4);
}

TEST_F(PlayerWeaponsTest, ADroneNeverShootsATargetBelowTheGround) {
  Place(0, 1000, ob_ground);
  Place(1100, 1041, ob_enemy0);
  Fire(1000, 1000, ob_player_drone);
  for (int step = 0; step < 20; ++step) DoStep();
  EXPECT_EQ(Count(ob_player_bullet), 0);
}

TEST_F(PlayerWeaponsTest, RamsCostOnlyTheSideThatIsNotFlashingAndEnemyShotsAlwaysHurt) {
  CInstance* drone = Fire(1000, 1000, ob_player_drone);
  Instance self(drone);
  CInstance* enemy = Place(1000, 1000, ob_enemy0);
  CInstance* boss = Place(1000, 1000, ob_twin_1);
  struct Case {
    CInstance* partner;
    const Object* family;
    double droneHit, partnerHit;
    double droneLoss, partnerLoss;
  } cases[] = {
      {enemy, &ob_enemy_papa, 0, 0, 15, 5}, {enemy, &ob_enemy_papa, 0, 1, 15, 0},
      {enemy, &ob_enemy_papa, 1, 0, 0, 5},  {enemy, &ob_enemy_papa, 1, 1, 0, 0},
      {boss, &ob_boss_parent, 0, 0, 30, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.family->number << " " << c.droneHit << c.partnerHit);
    Instance partner(c.partner);
    self[v::hp] = 100;
    partner[v::hp] = 100;
    self[v::hit] = c.droneHit;
    partner[v::hit] = c.partnerHit;
    Collide(drone, c.partner, *c.family);
    EXPECT_EQ(Real(self[v::hp]), 100 - c.droneLoss);
    EXPECT_EQ(Real(partner[v::hp]), 100 - c.partnerLoss);
  }
  // A shot hurts a flashing drone in full and is spent.
  CInstance* shot = Place(1000, 1000, ob_enemy0_bullet);
  Instance shotVars(shot);
  shotVars[v::dmg] = 12;
  self[v::hp] = 100;
  self[v::hit] = 1;
  Collide(drone, shot, ob_bullet_papa);
  EXPECT_EQ(Real(self[v::hp]), 88);
  EXPECT_TRUE(shot->IsDestroyed());
}

TEST_F(PlayerWeaponsTest, ADroneThatSinksLeavesNoBlastAndOneThatDiesOnLandDoes) {
  for (const char* location : {"ocean", "land"}) {
    SCOPED_TRACE(location);
    global[v::location] = location;
    CInstance* drone = Fire(1000, 1000, ob_player_drone);
    CInstance* ground = Place(1000, 1000, ob_ground);
    Collide(drone, ground, ob_ground);
    DoStep();  // its End Step finds it out of hit points
    EXPECT_FALSE(Alive(drone));
    const bool ocean = std::string(location) == "ocean";
    ASSERT_EQ(Count(ob_player_weapon_aoe_radius), ocean ? 0 : 1);
    if (!ocean) {
      Value blast = FirstOf(ob_player_weapon_aoe_radius);
      EXPECT_EQ(Real(blast[v::dmg]), 60);
      EXPECT_EQ(Real(blast[v::aoe]), 64);
    }
    DestroyAll(ob_player_weapon_aoe_radius);
    DestroyAll(ob_ground);
    DestroyAll(ob_explosion);
    DoStep();
  }
}

TEST_F(PlayerWeaponsTest, AnArcadeDroneKeepsTheLifetimeItsCreatorGrants) {
  CInstance* drone = Fire(1000, 1000, ob_player_drone);
  Instance self(drone);
  drone->SetAlarm(1, 600);
  DoStep();
  DoStep();
  EXPECT_EQ(Real(self[v::default_lifetime]), 598);
  for (int step = 3; step < 600; ++step) DoStep();
  EXPECT_TRUE(Alive(drone));
  DoStep();
  EXPECT_FALSE(Alive(drone));
}

}  // namespace

// ---------------------------------------------------------------------------
// Dash trail and laser beam

namespace {

TEST_F(PlayerWeaponsTest, ADashTrailSlowsByTheBlowRewardsOnceAndReportsItsFirstContact) {
  CInstance* jet = Place(500, 500, ob_player);
  Instance player(jet);
  // What the evasion reward reads of the jet and the rules.
  player[v::firerateboost_cooldown] = 0;
  for (Slot field : {v::roll_chain_cooldown, v::roll_was_forced, v::roll_cooldown_time,
                     v::roll_cooldown_time_evadebonus, v::minigun_reload_time_basic}) {
    player[field] = 0;
  }
  player[v::roll_cooldown_time_default] = 50;
  global[v::score_type] = 1;
  global[v::score_roll_max_mult] = 1;
  global[v::s_stat_evasions_perfect] = 0;
  CInstance* camera = Place(0, 0, ob_camera);
  Instance view(camera);
  CInstance* trail = Fire(500, 500, ob_player_dash_trail);
  Instance self(trail);
  EXPECT_EQ(Real(self[v::cutdamage]), 1);
  EXPECT_EQ(self[v::damage_source], "dash");
  CInstance* first = Place(500, 500, ob_enemy0);
  CInstance* second = Place(500, 500, ob_enemy1);
  struct Case {
    CInstance* enemy;
    double hp, slow;
  } cases[] = {{first, 60, 0.1}, {first, 61, 0.2}, {second, 10, 0.1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hp);
    Instance partner(c.enemy);
    partner[v::hp] = c.hp;
    partner[v::hit] = 0;
    player[v::rl] = 0;
    Collide(trail, c.enemy, ob_enemy_papa);
    EXPECT_EQ(Real(partner[v::hit]), 1);
    EXPECT_EQ(c.enemy->alarms[0], 2);
    EXPECT_NEAR(Real(view[v::roomspeed_mod]), c.slow, 1e-9);
    // The jet hears of the dash only at the first contact.
    EXPECT_EQ(Real(player[v::rl]), &c == &cases[0] ? 2 : 0);
  }
  EXPECT_EQ(Real(self[v::hit_id]), first->id);
  // The jet's cooldown lets one reward through.
  EXPECT_EQ(Real(global[v::s_stat_evasions_perfect]), 1);
  EXPECT_EQ(Real(player[v::firerateboost_cooldown]), 50);
  EXPECT_EQ(Real(player[v::afterburn_dash_return]), 1);
  // The cut lasts two steps; the trail rides on the jet.
  jet->x = 700;
  DoStep();
  DoStep();
  EXPECT_EQ(Real(self[v::mask_index]), 1277);
  EXPECT_EQ(trail->x, 700);
}

TEST_F(PlayerWeaponsTest, ABeamHurtsForFiveStepsAndFadesOutSlowerAtHigherLevels) {
  struct Case {
    double level, yscale;
    int lastStep;
  } cases[] = {{1, 1.75, 18}, {2, 2.25, 38}, {3, 3, 58}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    CInstance* beam = Fire(300, 300, ob_player_beam);
    Instance self(beam);
    self[v::lvl] = c.level;
    int end = 0;
    for (int step = 1; step <= 80 && end == 0; ++step) {
      DoStep();
      if (!Alive(beam)) {
        end = step;
        break;
      }
      if (step == 1) {
        EXPECT_EQ(Real(self[v::sprite_index]), 28 + c.level);
        EXPECT_EQ(Real(self[v::image_yscale]), c.yscale);
      }
      EXPECT_EQ(Real(self[v::mask_index]), step < 5 ? 28 + c.level : 1277) << step;
    }
    EXPECT_EQ(end, c.lastStep);
    // Without a jet it stayed where it was made.
    DoStep();
  }
}

TEST_F(PlayerWeaponsTest, ABeamLosesAThirdOfItsDamageAtEveryContactAndRidesAheadOfTheJet) {
  CInstance* jet = Place(500, 500, ob_player);
  jet->SetImageAngle(90.0f);
  CInstance* beam = Fire(500, 500, ob_player_beam);
  Instance self(beam);
  EXPECT_NEAR(beam->x, 500, 1e-4);
  EXPECT_NEAR(beam->y, 470, 1e-4);
  self[v::dmg] = 270;
  CInstance* enemy = Place(500, 470, ob_enemy0);
  CInstance* boss = Place(500, 470, ob_twin_1);
  Collide(beam, enemy, ob_enemy_papa);
  Collide(beam, boss, ob_boss_parent);
  EXPECT_NEAR(Real(self[v::dmg]), 120, 1e-9);
}

}  // namespace

// ---------------------------------------------------------------------------
// Flare module, decoy and wreck

namespace {

TEST_F(PlayerWeaponsTest, TheFlareModuleThrowsFiveDecoysEverySecondStepWhenThreeRocketsCloseIn) {
  global[v::ps_flareeff] = -1;
  global[v::pt_flareeff] = -1;
  CInstance* danger = Place(0, 0, ob_dangercontrol);
  Instance dangers(danger);
  dangers[v::near_missiles_nubmer] = 2;
  CInstance* module = Fire(500, 500, ob_mod_flare);
  Instance self(module);
  DoStep();
  EXPECT_EQ(Count(ob_mod_flare_target), 0);  // two rockets do not arm it
  dangers[v::near_missiles_nubmer] = 3;
  std::vector<int> throws;
  for (int step = 1; step <= 12; ++step) {
    const int before = Count(ob_mod_flare_target);
    DoStep();
    if (Count(ob_mod_flare_target) > before) throws.push_back(step);
  }
  EXPECT_EQ(throws, (std::vector<int>{1, 3, 5, 7, 9}));
  EXPECT_EQ(Real(self[v::active]), 0);
  EXPECT_EQ(Real(self[v::flares]), 5);
  EXPECT_EQ(Real(self[v::cd]), 597);  // resting since the step after the fifth decoy
  // The rockets still near start no second salvo during the rest.
  for (int step = 0; step < 100; ++step) DoStep();
  EXPECT_EQ(Count(ob_mod_flare_target), 5);
}

TEST_F(PlayerWeaponsTest, ADecoyIsPushedUpFirstThenSinksAndBurnsOutAfter240Steps) {
  global[v::ps_flareeff] = -1;
  global[v::pt_flareeff] = -1;
  CInstance* jet = Place(500, 500, ob_player);
  jet->SetSpeed(2.0f);  // below 8/3: the decoy starts backwards
  CInstance* decoy = Fire(500, 500, ob_mod_flare_target);
  Instance self(decoy);
  EXPECT_NEAR(Real(self[v::speed]), -0.5, 1e-6);
  EXPECT_LT(Real(self[v::gravity]), 0);
  for (int step = 1; step < 240; ++step) DoStep();
  EXPECT_GE(Real(self[v::gravity]), 0.05 - 1e-5);
  EXPECT_LT(Real(self[v::gravity]), 0.06);
  EXPECT_TRUE(Alive(decoy));
  DoStep();
  EXPECT_FALSE(Alive(decoy));
}

TEST_F(PlayerWeaponsTest, AWreckWaitsAStepThenFliesOnFasterAndFallsUntilItLeavesTheRoom) {
  global[v::ps_crashjet_fire] = -1;
  global[v::pt_crashjet_fire] = -1;
  global[v::ps_explosionback1] = -1;
  CInstance* wreck = Fire(1000, 1000, ob_effect_crash_player);
  Instance self(wreck);
  self[v::dir] = 0;
  self[v::spd] = 0;  // the jet stood still
  DoStep();
  EXPECT_GE(Real(self[v::speed]), 1 - 1e-6);
  EXPECT_LE(Real(self[v::speed]), 2 + 1e-6);
  EXPECT_NEAR(Real(self[v::image_speed]), 0.1, 1e-6);
  const float before = wreck->y;
  for (int step = 0; step < 30; ++step) DoStep();
  EXPECT_GT(wreck->y, before);  // gravity pulls it down
  for (int step = 0; step < 400 && Alive(wreck); ++step) DoStep();
  EXPECT_FALSE(Alive(wreck));
}

}  // namespace

// ---------------------------------------------------------------------------
// Railgun and lightning gun

namespace {

TEST_F(PlayerWeaponsTest, ARailgunMissTurnsOntoAnEnemyNearTheLineAndEndsTwelveHundredPixelsOut) {
  CInstance* jet = Place(100, 1000, ob_player);
  jet->SetImageAngle(0.0f);
  // 300 pixels out, 10 degrees off the nose: inside the assist's reach.
  const double off = 10 * M_PI / 180, ex = 100 + 300 * std::cos(off), ey = 1000 - 300 * std::sin(off);
  Place(ex, ey, ob_enemy2);
  CInstance* shot = Fire(100, 1000, ob_player_railgun);
  Instance self(shot);
  // Aimed 6 pixels ahead of the enemy along its own heading (0 here).
  EXPECT_NEAR(Real(self[v::angle]), std::atan2(1000 - ey, ex + 6 - 100) * 180 / M_PI, 1e-3);
  EXPECT_NEAR(Real(self[v::targ_dist]), 1200, 1e-6);
  EXPECT_EQ(Real(self[v::node_num]), 50);
  ASSERT_EQ(Count(ob_player_weapon_aoe_radius), 1);
  Value blast = FirstOf(ob_player_weapon_aoe_radius);
  EXPECT_EQ(blast[v::damage_source], "railgun");
  EXPECT_EQ(Real(blast[v::dmg]), 60);
  EXPECT_EQ(Real(blast[v::aoe]), 35);
  EXPECT_NEAR(Real(blast[v::x]), Real(self[v::hit_x]), 1e-6);
  EXPECT_EQ(Count(ob_particle_explosiontrace), 1);
  // The nodes run evenly from the jet to the end of the beam.
  EXPECT_NEAR(Real(self[v::node_x][50]), Real(self[v::hit_x]), 1e-6);
  EXPECT_NEAR(Real(self[v::node_x][25]), 100 + 600 * std::cos(Real(self[v::angle]) * M_PI / 180), 1e-3);
}

TEST_F(PlayerWeaponsTest, ALightningChainStrikesFourTargetsAndTheFourthDoesNotChainOn) {
  global[v::alt_weapon_damage] = 1;
  global[v::alt_weapon_angle] = 0;
  global[v::sys_effects] = 1;
  global[v::score_bulletbonus] = 1.5;
  Place(0, 0, ob_system);
  CInstance* jet = Place(100, 500, ob_player);
  jet->SetImageAngle(0.0f);
  for (double x : {300, 450, 600, 750, 900}) Place(x, 500, ob_enemy2);
  {
    Frame frame("jet", jet, jet);
    Instance& self = frame.self;
    Instance& other = frame.other;
    (void)other;
    create_lightning(self.Number());
  }
  struct Strike {
    double x, spreadNum, dmg;
  };
  std::vector<Strike> strikes;
  std::vector<int> seen;
  for (int step = 0; step < 120 && Count(ob_lightning) > 0; ++step) {
    DoStep();
    for (int n = 0; n < Count(ob_lightning); ++n) {
      Value bolt = NthOf(ob_lightning, n);
      const int id = ValueToInt32(bolt.Raw());
      if (Real(bolt[v::primary]) == 1 && Real(bolt[v::shot_hit]) == 1 &&
          std::find(seen.begin(), seen.end(), id) == seen.end()) {
        seen.push_back(id);
        strikes.push_back({Real(bolt[v::x]), Real(bolt[v::spread_num]), Real(bolt[v::dmg])});
      }
    }
  }
  ASSERT_EQ(strikes.size(), 4u);
  const double xs[] = {300, 450, 600, 750}, levels[] = {0, 1, 2, 2}, damage[] = {10, 5, 5, 5};
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(strikes[i].x, xs[i]);
    EXPECT_EQ(strikes[i].spreadNum, levels[i]);
    EXPECT_EQ(strikes[i].dmg, damage[i]);
  }
  EXPECT_EQ(Real(global[v::s_stat_shots_hit]), 4);
  EXPECT_EQ(Count(ob_lightning), 0);
  // Only the first bolt books its hit on the accuracy bonus.
  EXPECT_NEAR(Real(global[v::score_bulletbonus]), 1.52, 1e-9);
}

}  // namespace

// ---------------------------------------------------------------------------
// Alternative laser

namespace {

TEST_F(PlayerWeaponsTest, TheAlternativeLaserAssistsOnlyGamepadsAndTheFirstKeyboardSteering) {
  global[v::alt_weapon_damage] = 1;
  global[v::alt_weapon_angle] = 0;
  global[v::sys_effects] = 1;
  CInstance* jet = Place(100, 1000, ob_player);
  jet->SetImageAngle(0.0f);
  const double off = 3 * M_PI / 180;
  Place(100 + 300 * std::cos(off), 1000 - 300 * std::sin(off), ob_enemy2);
  struct Case {
    const char* controller;
    double banktype;
    bool assisted;
  } cases[] = {{"gamepad", 1, true}, {"keyboard", 0, true}, {"keyboard", 1, false}, {"mouse", 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.controller << " " << c.banktype);
    global[v::controller] = c.controller;
    global[v::sys_key_banktype] = c.banktype;
    global[v::score_bulletbonus] = 1.5;
    CInstance* laser = Fire(100, 1000, ob_laser_alt);
    Instance self(laser);
    EXPECT_EQ(Real(self[v::angle]) != 0, c.assisted);
    // Nothing solid on the line: a miss, drawn 1200 pixels out, with no
    // blast and a little less damage for the bonus blast.
    EXPECT_EQ(Real(self[v::shot_hit]), 0);
    EXPECT_EQ(Count(ob_player_weapon_aoe_radius), 0);
    EXPECT_NEAR(Real(self[v::dmg]), 10 - 1.2, 1e-9);
    EXPECT_EQ(Real(self[v::node_num]), 38);
    Frame frame("test", laser, laser);
    instance_destroy();
    EXPECT_NEAR(Real(global[v::score_bulletbonus]), 1.4875, 1e-9);
    DoStep();
  }
}

}  // namespace

// ---------------------------------------------------------------------------
// Armour drones and the knockback streak

namespace {

TEST_F(PlayerWeaponsTest, AnArmourDroneBlastsOnItsFourthCountedReflectionOrFifthWhenUpgraded) {
  CInstance* jet = Place(1000, 1000, ob_player);
  Instance player(jet);
  player[v::shield_drone_ang] = 0;
  player[v::shield_drone_dist] = 64;
  for (double upgraded : {0, 1}) {
    SCOPED_TRACE(upgraded);
    CInstance* drone = Fire(1000, 1000, ob_player_armor);
    Instance self(drone);
    self[v::alt_behaviour] = upgraded;
    {
      Frame frame("jet", jet, jet);
      player[v::shield_drone_list] = ds_list_create();
      ds_list_add(player[v::shield_drone_list], drone->id);
    }
    int collisions = 0;
    for (int step = 0; step < 40 && Alive(drone); ++step) {
      DoStep();
      if (step == 0) EXPECT_EQ(Count(ob_player_bullet), upgraded ? 6 : 3);  // the opening fan
      CInstance* shot = Place(drone->x, drone->y, ob_enemy0_bullet);
      Instance enemyShot(shot);
      enemyShot[v::speed] = 4;
      Collide(drone, shot, ob_bullet_papa);
      ++collisions;
      EXPECT_TRUE(shot->IsDestroyed());
    }
    // Counted every fourth step: the 1st, 5th, 9th, 13th (and 17th) contact.
    EXPECT_EQ(collisions, upgraded ? 17 : 13);
    EXPECT_FALSE(Alive(drone));
    Value blast = NthOf(ob_player_weapon_aoe_radius, Count(ob_player_weapon_aoe_radius) - 1);
    EXPECT_EQ(Real(blast[v::dmg]), 80);
    EXPECT_EQ(Real(blast[v::aoe]), 50);
    Frame frame("jet", jet, jet);
    EXPECT_EQ(Real(ds_list_size(player[v::shield_drone_list])), 0);  // it left the jet's list
    DestroyAll(ob_player_bullet);
    DestroyAll(ob_player_weapon_aoe_radius);
    DoStep();
  }
}

TEST_F(PlayerWeaponsTest, AnArmourDroneThrowsEnemyBulletsBackAsThePlayersAndEndsAfter120Steps) {
  CInstance* jet = Place(1000, 1000, ob_player);
  Instance player(jet);
  player[v::shield_drone_ang] = 90;
  player[v::shield_drone_dist] = 64;
  {
    Frame frame("jet", jet, jet);
    player[v::shield_drone_list] = ds_list_create();
  }
  CInstance* drone = Fire(1000, 1000, ob_player_armor);
  DoStep();
  DestroyAll(ob_player_bullet);
  CInstance* shot = Place(drone->x, drone->y, ob_enemy0_bullet);
  Instance enemyShot(shot);
  enemyShot[v::speed] = 4;
  Collide(drone, shot, ob_bullet_papa);
  ASSERT_EQ(Count(ob_player_bullet), 1);
  Value back = FirstOf(ob_player_bullet);
  EXPECT_EQ(Real(back[v::owner]), 1);
  EXPECT_EQ(Real(back[v::dmg]), 50);
  EXPECT_EQ(Real(back[v::speed_mod]), 10);
  EXPECT_NEAR(Real(back[v::direction]), 90, 1e-6);
  for (int step = 2; step < 120; ++step) DoStep();
  EXPECT_TRUE(Alive(drone));
  DoStep();
  EXPECT_FALSE(Alive(drone));
}

TEST_F(PlayerWeaponsTest, AKnockbackStreakShrinksAwayInAFractionOfASecond) {
  CInstance* streak = Fire(500, 500, ob_knockback_effect);
  Instance self(streak);
  self[v::rnd2] = 0;  // the middle shrink factor 0.75
  int steps = 0;
  while (Alive(streak) && steps < 100) {
    DoStep();
    ++steps;
  }
  EXPECT_EQ(steps, 26);
}

}  // namespace

// ---------------------------------------------------------------------------
// Boomerang

namespace {

TEST_F(PlayerWeaponsTest, ABoomerangStrikesLivingTargetsWithACooldownLongerOnTheSameTarget) {
  CInstance* rang = Fire(1000, 1000, ob_player_boomerang);
  Instance self(rang);
  CInstance* first = Place(1000, 1000, ob_enemy2);
  CInstance* second = Place(1000, 1000, ob_enemy2);
  Instance a(first), b(second);
  a[v::hp] = 0;
  b[v::hp] = 30;
  rang->SetSpeed(10.0f);
  Collide(rang, first, ob_enemy_papa);  // a dead target is passed at full speed
  EXPECT_EQ(Count(ob_player_weapon_aoe_radius), 0);
  EXPECT_NEAR(rang->speed, 10, 1e-5);
  a[v::hp] = 30;
  Collide(rang, first, ob_enemy_papa);
  EXPECT_EQ(Real(self[v::cd]), 15);
  EXPECT_NEAR(rang->speed, 0.5, 1e-5);
  ASSERT_EQ(Count(ob_player_weapon_aoe_radius), 1);
  Value blast = FirstOf(ob_player_weapon_aoe_radius);
  EXPECT_EQ(Real(blast[v::dmg]), 15);
  EXPECT_EQ(Real(blast[v::aoe]), 35);
  EXPECT_FLOAT_EQ(float(Real(blast[v::image_xscale])), 0.32f);
  Collide(rang, second, ob_enemy_papa);  // still cooling down
  EXPECT_EQ(Count(ob_player_weapon_aoe_radius), 1);
  self[v::cd] = 0;
  Collide(rang, first, ob_enemy_papa);
  EXPECT_EQ(Real(self[v::cd]), 20);  // the same target again
}

TEST_F(PlayerWeaponsTest, ABoomerangStrikesTheEnemyRocketsTheArmourWouldDestroy) {
  CInstance* rang = Fire(1000, 1000, ob_player_boomerang);
  CInstance* rocket = Place(1000, 1000, ob_enemy1_rocket);
  Instance target(rocket);
  target[v::hp] = 3;
  rang->SetSpeed(10.0f);
  Collide(rang, rocket, ob_enemy_rocket_papa);
  EXPECT_NEAR(rang->speed, 0.5, 1e-5);
  EXPECT_EQ(Count(ob_player_weapon_aoe_radius), 1);
}

TEST_F(PlayerWeaponsTest, TheJetCatchesTheBoomerangOnlyOnceItHasBeenAwayLongEnough) {
  global[v::autoroll] = 0;
  CInstance* jet = Place(1000, 1000, ob_player);
  Instance player(jet);
  player[v::roll_mode] = 0;
  player[v::dash_invinci_timer] = -1;
  player[v::nerability_mode] = 0;
  CInstance* rang = Fire(1000, 1000, ob_player_boomerang);
  Instance self(rang);
  Collide(rang, jet, ob_player);  // just thrown: not caught, the wait restarts
  EXPECT_TRUE(Alive(rang));
  EXPECT_EQ(Real(self[v::return_timer]), 30);
  self[v::return_timer] = 0;
  player[v::roll_mode] = 1;  // a rolling jet does not catch it either
  Collide(rang, jet, ob_player);
  EXPECT_TRUE(Alive(rang));
  self[v::return_timer] = 0;
  player[v::roll_mode] = 0;
  Collide(rang, jet, ob_player);
  EXPECT_FALSE(Alive(rang));
}

TEST_F(PlayerWeaponsTest, ABoomerangTurnsBackAfterFortyStepsAndNeverExceedsSixteen) {
  CInstance* jet = Place(1000, 1000, ob_player);
  jet->SetImageAngle(0.0f);
  jet->SetSpeed(8.0f);
  CInstance* rang = Fire(1000, 1000, ob_player_boomerang);
  EXPECT_NEAR(rang->speed, 16, 1e-5);
  jet->SetSpeed(0.0f);
  double farthest = 0;
  for (int step = 0; step < 150; ++step) {
    DoStep();
    farthest = std::max(farthest, double(rang->x) - 1000);
    EXPECT_LE(rang->speed, 16 + 1e-4);
  }
  EXPECT_GT(farthest, 300);
  EXPECT_LT(std::abs(rang->x - 1000), farthest);  // on its way back
}

}  // namespace

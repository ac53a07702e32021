// The physics world of a room: one library world in metres, seconds and
// radians, stepped from the motion phase, whose bodies carry the room's
// instances. It converts between room units and metres with its
// pixel-to-metre scale (metres = room units × scale), keeps the contacts of a
// frame's sub-steps on its contact stack and turns them into collision
// events, and owns the table of collision categories that decides which
// bodies collide.
#pragma once

#include <box2d/box2d.h>

#include <cstdint>
#include <unordered_map>

class CInstance;
class CPhysicsObject;
class CPhysicsWorld;
struct CRoom;

// One pair of fixtures that touched during a frame, with the manifolds the
// library reported for it.
constexpr int32_t kMaxContactManifolds = 8;

struct PhysicsWorldManifold {
  float normalX, normalY;
  float points[b2_maxManifoldPoints][2];  // metres
};

struct PhysicsContactRecord {
  int32_t manifoldCount;
  b2Fixture* fixtureA;  // null once forgotten
  b2Fixture* fixtureB;
  b2Manifold manifolds[kMaxContactManifolds];
  PhysicsWorldManifold worldManifolds[kMaxContactManifolds];
};

// Records what the library reports while it steps: sensors when they begin
// to overlap, solid pairs after every solve.
class CRunnerContactListener : public b2ContactListener {
 public:
  explicit CRunnerContactListener(CPhysicsWorld* world) : world_(world) {}
  void BeginContact(b2Contact* contact) override;
  void PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) override;

 private:
  CPhysicsWorld* world_;
};

// The library's filter words are 16 bits wide while the category table hands
// out 32 category bits; each fixture carries its 32-bit category and mask in
// its user data and this filter makes the collision decision from them (the
// group index keeps the library's meaning).
class CRunnerContactFilter : public b2ContactFilter {
 public:
  bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;
};

class CPhysicsDebugRender;

// A pair of fixtures in either order, for finding a pair's record.
struct FixturePairKey {
  const b2Fixture* low;
  const b2Fixture* high;
  FixturePairKey(const b2Fixture* a, const b2Fixture* b) : low(a < b ? a : b), high(a < b ? b : a) {}
  bool operator==(const FixturePairKey&) const = default;
};
struct FixturePairHash {
  size_t operator()(const FixturePairKey& key) const {
    const uint64_t a = reinterpret_cast<uintptr_t>(key.low), b = reinterpret_cast<uintptr_t>(key.high);
    return size_t((a * 0x9E3779B97F4A7C15ull) ^ (b + (a << 6) + (a >> 2)));
  }
};

struct PhysicsCategory {
  int32_t objectIndex;  // -1: free
  uint32_t categoryBits;
  uint32_t maskBits;
};
constexpr int32_t kPhysicsCategoryCount = 32;

class CPhysicsWorld {
 public:
  // Gravity in metres per second squared; (0, 10) for a new world.
  CPhysicsWorld(float scale, int32_t updateSpeed, b2Vec2 gravity = b2Vec2(0.0f, 10.0f));
  ~CPhysicsWorld();
  CPhysicsWorld(const CPhysicsWorld&) = delete;
  CPhysicsWorld& operator=(const CPhysicsWorld&) = delete;

  PhysicsContactRecord* contacts = nullptr;
  int32_t contactCount = 0;
  int32_t contactCapacity = 0;
  PhysicsContactRecord* currentContact = nullptr;
  // Where each pair's record sits on the stack during one update's steps:
  // the same answer as searching the stack, without the search.
  std::unordered_map<FixturePairKey, int32_t, FixturePairHash> contactIndex;
  b2World* world = nullptr;
  CPhysicsDebugRender* debugRender = nullptr;
  CRunnerContactListener* contactListener = nullptr;
  CRunnerContactFilter contactFilter;
  int32_t updateSpeed = 0;
  int32_t iterations = 10;
  float scale = 0.1f;
  bool paused = false;
  PhysicsCategory categories[kPhysicsCategoryCount];
};

CPhysicsWorld* CPhysicsWorld_Construct(float scale, int32_t updateSpeed);
// A running room's copy of a definition's world: its iterations, update
// speed, scale and gravity; no bodies, joints or categories.
CPhysicsWorld* CPhysicsWorld_ConstructFromRoom(const CPhysicsWorld* source);
void CPhysicsWorld_Destroy(CPhysicsWorld* world);
// Wakes every sleeping dynamic body unless the gravity is (0, 0).
void CPhysicsWorld_SetGravity(CPhysicsWorld* world, float gx, float gy);
// One frame: path advances, body preparation, sub-steps of 1 / update speed
// covering 1 / frame rate seconds, instances following their bodies, then the
// collision events of the frame's contacts.
void CPhysicsWorld_Update(CPhysicsWorld* world, int32_t frameRate, bool pathsPresent);

// The frames per second the world is stepped at: the game speed (truncated)
// when the game runs at its game speed, else the room's speed (the running
// room's for the first form).
int32_t PhysicsFrameRate();
int32_t PhysicsFrameRateOf(const CRoom* room);
// The running room's world, or null.
CPhysicsWorld* RunningPhysicsWorld();

// The engine's handler of failed library assertions, installed in debug
// mode. The library checks its assertions with the C assert of its own build
// and offers no hook, so this only records that debug mode asked for it.
void InstallDefaultErrorCallback();
bool PhysicsErrorCallbackInstalled();

// --- Contacts ---------------------------------------------------------------------------

void CPhysicsWorld_RecordContact(CPhysicsWorld* world, b2Contact* contact);
void PhysicsContactRecord_AddManifold(PhysicsContactRecord* record, const b2Manifold& manifold,
                                      const PhysicsWorldManifold& worldManifold);
PhysicsContactRecord* CPhysicsWorld_PopContact(CPhysicsWorld* world);
// Pending records forget a fixture that is about to be destroyed.
void CPhysicsWorld_ForgetFixture(CPhysicsWorld* world, b2Fixture* fixture);
void CPhysicsWorld_ProcessContacts(CPhysicsWorld* world);
int32_t CPhysicsWorld_GetContactPointCount(CPhysicsWorld* world, CInstance* instance);
bool CPhysicsWorld_GetContactPoint(CPhysicsWorld* world, CInstance* instance, int32_t index, float* x, float* y);
bool CPhysicsWorld_GetContactNormal(CPhysicsWorld* world, CInstance* instance, int32_t index, float* x, float* y);

// --- Collision categories ---------------------------------------------------------------

// The category entry of an object, made on first use; -1 when the object
// collides with nothing or the table is full (reported).
int32_t CPhysicsWorld_AssignCategory(CPhysicsWorld* world, int32_t objectIndex);
// Every fixture of every body with a category gets that entry's bits.
void CPhysicsWorld_ApplyCategories(CPhysicsWorld* world);

// The 32-bit filter words a fixture carries in its user data.
inline uintptr_t PackFixtureFilter(uint32_t categoryBits, uint32_t maskBits) {
  return uintptr_t(uint64_t(maskBits) << 32 | categoryBits);
}
// (The library offers user data through non-const accessors only.)
inline uint32_t FixtureCategoryBits(const b2Fixture* fixture) {
  return uint32_t(uint64_t(const_cast<b2Fixture*>(fixture)->GetUserData().pointer));
}
inline uint32_t FixtureMaskBits(const b2Fixture* fixture) {
  return uint32_t(uint64_t(const_cast<b2Fixture*>(fixture)->GetUserData().pointer) >> 32);
}

// The instance a body carries, or null.
inline CInstance* BodyInstance(const b2Body* body) {
  return reinterpret_cast<CInstance*>(const_cast<b2Body*>(body)->GetUserData().pointer);
}

#include "runtime/Physics/PhysicsWorld.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "runtime/Debug/ProfilerSeam.h"
#include "runtime/Main/RunnerGlobals.h"
#include "runtime/Object/EventDispatch.h"
#include "runtime/Object/GameObject.h"
#include "runtime/Object/Instance.h"
#include "runtime/Physics/PhysicsDebugRender.h"
#include "runtime/Physics/PhysicsJoint.h"
#include "runtime/Physics/PhysicsObject.h"
#include "runtime/Room/Room.h"
#include "runtime/Run/GameSpeed.h"
#include "runtime/Support/Console.h"
#include "runtime/Support/Error.h"

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr int32_t kContactStackGrowth = 10;
// The engine-phase section of the profiler that times a world update.
constexpr int32_t kProfilePhysicsWorldUpdate = 3;

bool errorCallbackInstalled = false;

// Opens the profiler section on construction and closes it on every path out.
class ProfileSection {
 public:
  ProfileSection() : active_(ProfilerActive()) {
    if (active_) Profiler_Push(PROFILE_COLLISION, kProfilePhysicsWorldUpdate);
  }
  ~ProfileSection() {
    if (active_) Profiler_Pop();
  }

 private:
  bool active_;
};

// Path-following instances move along their paths; their bodies, unless
// dynamic, follow them.
void AdvancePaths(CPhysicsWorld* world) {
  CRoom* room = CurrentRoom();
  if (room == nullptr) return;
  for (CInstance* instance = room->activeInstances.first; instance != nullptr;) {
    CInstance* next = instance->roomNext;
    if (instance->pathState != nullptr && instance->IsLive()) {
      if (instance->AdvancePath()) PerformInstanceEvent(instance, instance, ev_other, ev_end_of_path);
      CPhysicsObject* object = instance->physicsBody;
      if (object != nullptr && object->body->GetType() != b2_dynamicBody) {
        object->body->SetTransform(b2Vec2(instance->x * world->scale, instance->y * world->scale),
                                   object->body->GetAngle());
        object->body->SetAwake(true);
      }
    }
    instance = next;
  }
}

// Bodies of destroyed instances go before the sub-steps; the others keep
// their position as the previous one.
void PrepareBodies(CPhysicsWorld* world) {
  for (b2Body* body = world->world->GetBodyList(); body != nullptr;) {
    b2Body* next = body->GetNext();
    CInstance* instance = BodyInstance(body);
    if (instance != nullptr && instance->physicsBody != nullptr) {
      if (instance->IsDestroyed()) {
        CPhysicsObject_Destroy(instance->physicsBody);
        instance->physicsBody = nullptr;
      } else {
        const b2Vec2& position = body->GetPosition();
        instance->physicsBody->previousX = position.x;
        instance->physicsBody->previousY = position.y;
      }
    }
    body = next;
  }
}

void StepLibraryWorld(CPhysicsWorld* world, int32_t frameRate) {
  if (world->updateSpeed <= 0) return;  // no steps per second: the frame simulates nothing
  world->contactIndex.clear();  // the stack is empty between updates
  const float stepTime = 1.0f / float(world->updateSpeed);
  for (float remaining = float(world->updateSpeed) / float(frameRate); remaining > 0.0f; remaining -= 1.0f) {
    const float seconds = remaining > 1.0f ? stepTime : remaining * stepTime;
    world->world->Step(seconds, world->iterations, world->iterations);
  }
  world->world->ClearForces();
}

void InstancesFollowBodies(CPhysicsWorld* world) {
  for (b2Body* body = world->world->GetBodyList(); body != nullptr; body = body->GetNext()) {
    CInstance* instance = BodyInstance(body);
    if (instance == nullptr || instance->physicsBody == nullptr) continue;
    const CPhysicsObject& object = *instance->physicsBody;
    const float angle = body->GetAngle();
    float ox = 0.0f, oy = 0.0f;
    if (object.offsetX != 0.0f || object.offsetY != 0.0f) {
      const float c = std::cos(angle), s = std::sin(angle);
      ox = object.offsetX * c - object.offsetY * s;
      oy = object.offsetX * s + object.offsetY * c;
    }
    const b2Vec2& position = body->GetPosition();
    instance->x = position.x / world->scale + ox;
    instance->y = position.y / world->scale + oy;
    instance->SetImageAngle(-angle * 180.0f / kPi);
    instance->MarkMoved();
  }
}

}  // namespace

// ---------------------------------------------------------------------------
// Construction

CPhysicsWorld::CPhysicsWorld(float worldScale, int32_t speed, b2Vec2 gravity)
    : updateSpeed(speed), scale(worldScale) {
  contactCapacity = kContactStackGrowth;
  contacts = new PhysicsContactRecord[size_t(contactCapacity)];
  world = new b2World(gravity);
  // Forces act over all sub-steps of a frame and are cleared after them.
  world->SetAutoClearForces(false);
  contactListener = new CRunnerContactListener(this);
  world->SetContactListener(contactListener);
  world->SetContactFilter(&contactFilter);
  for (PhysicsCategory& category : categories) category = PhysicsCategory{-1, 0, 0};
  debugRender = new CPhysicsDebugRender(this);
  world->SetDebugDraw(debugRender);
}

CPhysicsWorld::~CPhysicsWorld() {
  world->SetContactListener(nullptr);
  delete contactListener;
  contactListener = nullptr;
  // Instances whose bodies live here lose them, and no joint record may
  // outlive its joint.
  for (b2Body* body = world->GetBodyList(); body != nullptr;) {
    b2Body* next = body->GetNext();
    CInstance* instance = BodyInstance(body);
    if (instance != nullptr && instance->physicsBody != nullptr && instance->physicsBody->world == this) {
      CPhysicsObject_Destroy(instance->physicsBody);
      instance->physicsBody = nullptr;
    }
    body = next;
  }
  ForgetPhysicsJointsOf(this);
  delete world;
  world = nullptr;
  delete debugRender;
  delete[] contacts;
}

CPhysicsWorld* CPhysicsWorld_Construct(float scale, int32_t updateSpeed) {
  return new CPhysicsWorld(scale, updateSpeed);
}

CPhysicsWorld* CPhysicsWorld_ConstructFromRoom(const CPhysicsWorld* source) {
  if (source == nullptr) return nullptr;
  CPhysicsWorld* world = new CPhysicsWorld(source->scale, source->updateSpeed, source->world->GetGravity());
  world->iterations = source->iterations;
  return world;
}

void CPhysicsWorld_Destroy(CPhysicsWorld* world) { delete world; }

void CPhysicsWorld_SetGravity(CPhysicsWorld* world, float gx, float gy) {
  world->world->SetGravity(b2Vec2(gx, gy));
  if (gx == 0.0f && gy == 0.0f) return;
  for (b2Body* body = world->world->GetBodyList(); body != nullptr; body = body->GetNext()) {
    if (body->GetType() == b2_dynamicBody && !body->IsAwake()) body->SetAwake(true);
  }
}

// ---------------------------------------------------------------------------
// Stepping

void CPhysicsWorld_Update(CPhysicsWorld* world, int32_t frameRate, bool pathsPresent) {
  ProfileSection profile;
  if (frameRate <= 0) return;
  if (pathsPresent) AdvancePaths(world);
  if (world->paused) return;
  PrepareBodies(world);
  StepLibraryWorld(world, frameRate);
  InstancesFollowBodies(world);
  CPhysicsWorld_ProcessContacts(world);
}

int32_t PhysicsFrameRate() { return PhysicsFrameRateOf(CurrentRoom()); }

int32_t PhysicsFrameRateOf(const CRoom* room) {
  if (NewDataFormat) return int32_t(FrameRate_Get());
  return room != nullptr ? room->speed : 0;
}

CPhysicsWorld* RunningPhysicsWorld() {
  CRoom* room = CurrentRoom();
  return room != nullptr ? room->physicsWorld : nullptr;
}

void InstallDefaultErrorCallback() { errorCallbackInstalled = true; }

bool PhysicsErrorCallbackInstalled() { return errorCallbackInstalled; }

// ---------------------------------------------------------------------------
// Contacts

void CRunnerContactListener::BeginContact(b2Contact* contact) {
  if (contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor()) {
    CPhysicsWorld_RecordContact(world_, contact);
  }
}

void CRunnerContactListener::PostSolve(b2Contact* contact, const b2ContactImpulse*) {
  CPhysicsWorld_RecordContact(world_, contact);
}

bool CRunnerContactFilter::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) {
  const b2Filter& filterA = fixtureA->GetFilterData();
  const b2Filter& filterB = fixtureB->GetFilterData();
  if (filterA.groupIndex == filterB.groupIndex && filterA.groupIndex != 0) return filterA.groupIndex > 0;
  return (FixtureMaskBits(fixtureA) & FixtureCategoryBits(fixtureB)) != 0 &&
         (FixtureCategoryBits(fixtureA) & FixtureMaskBits(fixtureB)) != 0;
}

void CPhysicsWorld_RecordContact(CPhysicsWorld* world, b2Contact* contact) {
  b2WorldManifold libraryForm;
  contact->GetWorldManifold(&libraryForm);
  PhysicsWorldManifold worldManifold = {libraryForm.normal.x, libraryForm.normal.y, {}};
  for (int i = 0; i < b2_maxManifoldPoints; ++i) {
    worldManifold.points[i][0] = libraryForm.points[i].x;
    worldManifold.points[i][1] = libraryForm.points[i].y;
  }
  b2Fixture* a = contact->GetFixtureA();
  b2Fixture* b = contact->GetFixtureB();
  const auto [where, isNew] = world->contactIndex.try_emplace(FixturePairKey(a, b), world->contactCount);
  if (!isNew) {
    PhysicsContactRecord_AddManifold(&world->contacts[where->second], *contact->GetManifold(), worldManifold);
    return;
  }
  if (world->contactCount == world->contactCapacity) {
    PhysicsContactRecord* grown = new PhysicsContactRecord[size_t(world->contactCapacity + kContactStackGrowth)];
    std::memcpy(grown, world->contacts, sizeof(PhysicsContactRecord) * size_t(world->contactCount));
    delete[] world->contacts;
    world->contacts = grown;
    world->contactCapacity += kContactStackGrowth;
  }
  PhysicsContactRecord& record = world->contacts[world->contactCount++];
  record.manifoldCount = 1;
  record.fixtureA = a;
  record.fixtureB = b;
  record.manifolds[0] = *contact->GetManifold();
  record.worldManifolds[0] = worldManifold;
}

void PhysicsContactRecord_AddManifold(PhysicsContactRecord* record, const b2Manifold& manifold,
                                      const PhysicsWorldManifold& worldManifold) {
  if (record->manifoldCount >= kMaxContactManifolds) {
    DebugConsole->Output("WARNING: Too many manifolds in collision\n");
    return;
  }
  record->manifolds[record->manifoldCount] = manifold;
  record->worldManifolds[record->manifoldCount] = worldManifold;
  ++record->manifoldCount;
}

PhysicsContactRecord* CPhysicsWorld_PopContact(CPhysicsWorld* world) {
  if (world->contactCount <= 0) return nullptr;
  return &world->contacts[--world->contactCount];
}

void CPhysicsWorld_ForgetFixture(CPhysicsWorld* world, b2Fixture* fixture) {
  for (int32_t i = 0; i < world->contactCount; ++i) {
    PhysicsContactRecord& record = world->contacts[i];
    if (record.fixtureA == fixture) record.fixtureA = nullptr;
    if (record.fixtureB == fixture) record.fixtureB = nullptr;
  }
}

void CPhysicsWorld_ProcessContacts(CPhysicsWorld* world) {
  while (PhysicsContactRecord* record = CPhysicsWorld_PopContact(world)) {
    if (record->fixtureA == nullptr || record->fixtureB == nullptr) continue;
    CInstance* a = BodyInstance(record->fixtureA->GetBody());
    CInstance* b = BodyInstance(record->fixtureB->GetBody());
    world->currentContact = record;
    if (a != nullptr && b != nullptr && !a->IsDestroyed() && !b->IsDestroyed()) {
      const int32_t aObject = a->objectIndex, bObject = b->objectIndex;
      PerformInstanceEvent(a, b, ev_collision, bObject);
      PerformInstanceEvent(b, a, ev_collision, aObject);
    }
    world->currentContact = nullptr;
  }
}

namespace {

// The current contact when the instance is one of its two, else null.
const PhysicsContactRecord* ContactOf(CPhysicsWorld* world, CInstance* instance) {
  const PhysicsContactRecord* record = world != nullptr ? world->currentContact : nullptr;
  if (record == nullptr || record->fixtureA == nullptr || record->fixtureB == nullptr) return nullptr;
  if (BodyInstance(record->fixtureA->GetBody()) != instance && BodyInstance(record->fixtureB->GetBody()) != instance) {
    return nullptr;
  }
  return record;
}

// The manifold holding point `index` across the record's manifolds, and the
// point's place in it; -1 when the index is not below the total.
int32_t ManifoldOfPoint(const PhysicsContactRecord& record, int32_t index, int32_t* pointInManifold) {
  if (index < 0) return -1;
  int32_t before = 0;
  for (int32_t i = 0; i < record.manifoldCount; ++i) {
    const int32_t count = record.manifolds[i].pointCount;
    if (index < before + count) {
      *pointInManifold = index - before;
      return i;
    }
    before += count;
  }
  return -1;
}

}  // namespace

int32_t CPhysicsWorld_GetContactPointCount(CPhysicsWorld* world, CInstance* instance) {
  const PhysicsContactRecord* record = ContactOf(world, instance);
  if (record == nullptr) return 0;
  int32_t total = 0;
  for (int32_t i = 0; i < record->manifoldCount; ++i) total += record->manifolds[i].pointCount;
  return total;
}

namespace {

// The world form of the manifold that holds point `index` of the instance's
// current contact, and the point's place in it; null when there is none.
const PhysicsWorldManifold* WorldManifoldOfPoint(CPhysicsWorld* world, CInstance* instance, int32_t index,
                                                 int32_t* point) {
  const PhysicsContactRecord* record = ContactOf(world, instance);
  const int32_t manifold = record != nullptr ? ManifoldOfPoint(*record, index, point) : -1;
  return manifold >= 0 ? &record->worldManifolds[manifold] : nullptr;
}

}  // namespace

bool CPhysicsWorld_GetContactPoint(CPhysicsWorld* world, CInstance* instance, int32_t index, float* x, float* y) {
  int32_t point = 0;
  const PhysicsWorldManifold* manifold = WorldManifoldOfPoint(world, instance, index, &point);
  if (manifold == nullptr) return false;
  *x = manifold->points[point][0] / world->scale;
  *y = manifold->points[point][1] / world->scale;
  return true;
}

bool CPhysicsWorld_GetContactNormal(CPhysicsWorld* world, CInstance* instance, int32_t index, float* x, float* y) {
  int32_t point = 0;
  const PhysicsWorldManifold* manifold = WorldManifoldOfPoint(world, instance, index, &point);
  if (manifold == nullptr) return false;
  *x = manifold->normalX;
  *y = manifold->normalY;
  return true;
}

// ---------------------------------------------------------------------------
// Collision categories

namespace {

// Objects named with O in the collision pairs (O itself for a pair of O with
// O), and the number of pairs that name O.
int32_t PairsNaming(int32_t objectIndex, std::vector<int32_t>* partners) {
  const CollisionPair* pairs = CollisionPairs();
  int32_t count = 0;
  for (int32_t i = 0; i < CollisionPairCount(); ++i) {
    const CollisionPair& pair = pairs[i];
    int32_t partner = -1;
    if (pair.lowerIndex == objectIndex) partner = pair.higherIndex;
    else if (pair.higherIndex == objectIndex) partner = pair.lowerIndex;
    if (partner < 0) continue;
    ++count;
    if (partners != nullptr) partners->push_back(partner);
  }
  return count;
}

// A child named in as many pairs as its parent shares the parent's entry.
int32_t CategoryRoot(int32_t objectIndex, int32_t partnerCount) {
  const CGameObject* current = FindObjectByIndex(objectIndex);
  int32_t root = objectIndex;
  while (current != nullptr && current->parent != nullptr &&
         PairsNaming(current->parent->index, nullptr) == partnerCount) {
    current = current->parent;
    root = current->index;
  }
  return root;
}

}  // namespace

int32_t CPhysicsWorld_AssignCategory(CPhysicsWorld* world, int32_t objectIndex) {
  std::vector<int32_t> partners;
  const int32_t partnerCount = PairsNaming(objectIndex, &partners);
  if (partnerCount == 0) return -1;
  const int32_t root = CategoryRoot(objectIndex, partnerCount);
  int32_t entry = -1;
  for (int32_t i = 0; i < kPhysicsCategoryCount && entry < 0; ++i) {
    if (world->categories[i].objectIndex == root) entry = i;
  }
  for (int32_t i = 0; i < kPhysicsCategoryCount && entry < 0; ++i) {
    if (world->categories[i].objectIndex != -1) continue;
    world->categories[i] = PhysicsCategory{root, 1u << i, 0u};
    entry = i;
  }
  if (entry < 0) {
    const CGameObject* object = FindObjectByIndex(root);
    char text[1024];
    std::snprintf(text, sizeof(text),
                  "Unable to assign a collision category for object %s.\nConsider using parenting to reduce "
                  "collision overheads where possible.",
                  object != nullptr ? object->name : "<undefined>");
    ReportRuntimeError(text, false);
    return -1;
  }
  PhysicsCategory& own = world->categories[entry];
  for (int32_t partner : partners) {
    for (PhysicsCategory& other : world->categories) {
      if (other.objectIndex != partner) continue;
      own.maskBits |= other.categoryBits;
      other.maskBits |= own.categoryBits;
    }
  }
  return entry;
}

void CPhysicsWorld_ApplyCategories(CPhysicsWorld* world) {
  for (b2Body* body = world->world->GetBodyList(); body != nullptr; body = body->GetNext()) {
    CInstance* instance = BodyInstance(body);
    if (instance == nullptr || instance->physicsBody == nullptr || instance->physicsBody->categoryIndex < 0) continue;
    const PhysicsCategory& category = world->categories[instance->physicsBody->categoryIndex];
    for (b2Fixture* fixture = body->GetFixtureList(); fixture != nullptr; fixture = fixture->GetNext()) {
      if (FixtureCategoryBits(fixture) == category.categoryBits && FixtureMaskBits(fixture) == category.maskBits) {
        continue;
      }
      fixture->GetUserData().pointer = PackFixtureFilter(category.categoryBits, category.maskBits);
      fixture->Refilter();
    }
  }
}

#include "runtime/Physics/PhysicsSeam.h"

#include <cstdio>

#include "runtime/Object/GameObject.h"
#include "runtime/Object/Instance.h"
#include "runtime/Platform/MemoryManager.h"
#include "runtime/Support/Error.h"

namespace {

constexpr float kPi = 3.1415927f;
constexpr int32_t kMaxFixtures = 64;

PhysicsFixture* fixtures[kMaxFixtures] = {};
int32_t nextFixtureId = 0;

float DegreesToRadians(float degrees) { return degrees * kPi / 180.0f; }

const PhysicsContact* NthContactOf(CPhysicsWorld* world, CInstance* instance, int32_t index) {
  if (world == nullptr || index < 0) return nullptr;
  for (int32_t i = 0; i < world->contactCount; ++i) {
    if (world->contacts[i].instance != instance) continue;
    if (index-- == 0) return &world->contacts[i];
  }
  return nullptr;
}

}  // namespace

void PhysicsBody::SetTransform(PhysicsVector newPosition, float newAngle) {
  position = newPosition;
  angle = newAngle;
  worldCentre = {position.x + localCentre.x, position.y + localCentre.y};
}

void PhysicsBody::SetAwake(bool awake) {
  if (awake) {
    flags |= PHYSICS_BODY_AWAKE;
    sleepTime = 0.0f;
  } else {
    flags &= ~PHYSICS_BODY_AWAKE;
    linearVelocity = {0.0f, 0.0f};
    angularVelocity = 0.0f;
  }
}

void PhysicsBody::SetFixedRotation(bool on) {
  if (on) flags |= PHYSICS_BODY_FIXED_ROTATION;
  else flags &= ~PHYSICS_BODY_FIXED_ROTATION;
  if (on) angularVelocity = 0.0f;
}

void PhysicsBody::SetActive(bool on) {
  if (on) flags |= PHYSICS_BODY_ACTIVE;
  else flags &= ~PHYSICS_BODY_ACTIVE;
}

CPhysicsWorld::~CPhysicsWorld() { MEM_FREE(contacts); }

void CPhysicsWorld::AddContact(const PhysicsContact& contact) {
  if (contactCount == contactCapacity) {
    contactCapacity = contactCapacity == 0 ? 8 : contactCapacity * 2;
    contacts = static_cast<PhysicsContact*>(MEM_REALLOC(contacts, uint32_t(contactCapacity) * sizeof(PhysicsContact)));
  }
  contacts[contactCount++] = contact;
}

void CPhysicsObject_SetRotation(CPhysicsObject* object, float degrees) {
  if (object == nullptr || object->body == nullptr) return;
  PhysicsBody& body = *object->body;
  body.SetTransform(body.position, DegreesToRadians(degrees));
  body.SetAwake(true);
}

void CPhysicsObject_SetAngularVelocity(CPhysicsObject* object, float degrees) {
  if (object == nullptr || object->body == nullptr) return;
  PhysicsBody& body = *object->body;
  const float w = DegreesToRadians(degrees);
  if (body.type != PHYSICS_BODY_STATIC) {
    if (w * w > 0.0f) body.SetAwake(true);
    body.angularVelocity = w;
  }
  body.SetAwake(true);
}

void CPhysicsObject_SetPosition(CPhysicsObject* object, float x, float y) {
  if (object == nullptr || object->body == nullptr) return;
  object->body->SetTransform({x, y}, object->body->angle);
}

void CPhysicsObject_SetLinearVelocity(CPhysicsObject* object, float x, float y) {
  if (object == nullptr || object->body == nullptr) return;
  PhysicsBody& body = *object->body;
  if (body.type == PHYSICS_BODY_STATIC) return;
  if (x * x + y * y > 0.0f) body.SetAwake(true);
  body.linearVelocity = {x, y};
}

int32_t CPhysicsWorld_GetContactPointCount(CPhysicsWorld* world, CInstance* instance) {
  if (world == nullptr) return 0;
  int32_t count = 0;
  for (int32_t i = 0; i < world->contactCount; ++i) count += world->contacts[i].instance == instance ? 1 : 0;
  return count;
}

bool CPhysicsWorld_GetContactPoint(CPhysicsWorld* world, CInstance* instance, int32_t index, float* x, float* y) {
  const PhysicsContact* contact = NthContactOf(world, instance, index);
  if (contact == nullptr) return false;
  *x = contact->point.x;
  *y = contact->point.y;
  return true;
}

bool CPhysicsWorld_GetContactNormal(CPhysicsWorld* world, CInstance* instance, int32_t index, float* x, float* y) {
  const PhysicsContact* contact = NthContactOf(world, instance, index);
  if (contact == nullptr) return false;
  *x = contact->normal.x;
  *y = contact->normal.y;
  return true;
}

PhysicsFixture* CreatePhysicsFixture() {
  for (int32_t slot = 0; slot < kMaxFixtures; ++slot) {
    if (fixtures[slot] != nullptr) continue;
    PhysicsFixture* fixture = new PhysicsFixture();
    fixture->id = nextFixtureId++ * kMaxFixtures + slot;
    fixtures[slot] = fixture;
    return fixture;
  }
  return nullptr;
}

void DeletePhysicsFixture(int32_t id) {
  if (id < 0) return;
  PhysicsFixture*& fixture = fixtures[id % kMaxFixtures];
  if (fixture == nullptr || fixture->id != id) return;
  MEM_FREE(fixture->points);
  delete fixture;
  fixture = nullptr;
}

void CPhysicsFixture_SetCircleShape(PhysicsFixture* fixture, float radius) {
  fixture->shape = PHYSICS_FIXTURE_CIRCLE;
  fixture->radius = radius;
}

void CPhysicsFixture_SetPolygonShape(PhysicsFixture* fixture) {
  fixture->shape = PHYSICS_FIXTURE_POLYGON;
  fixture->pointCount = 0;
}

void CPhysicsFixture_AddPoint(PhysicsFixture* fixture, float x, float y) {
  if (fixture->pointCount == fixture->pointCapacity) {
    fixture->pointCapacity = fixture->pointCapacity == 0 ? 8 : fixture->pointCapacity * 2;
    fixture->points = static_cast<PhysicsVector*>(
        MEM_REALLOC(fixture->points, uint32_t(fixture->pointCapacity) * sizeof(PhysicsVector)));
  }
  fixture->points[fixture->pointCount++] = {x, y};
}

CPhysicsObject* CPhysicsWorld_CreateBody(CPhysicsWorld* world, PhysicsFixture* fixture, CInstance* instance,
                                         float offsetX, float offsetY) {
  if (world == nullptr || fixture == nullptr || instance == nullptr) return nullptr;
  if (fixture->shape == PHYSICS_FIXTURE_NO_SHAPE) {
    char text[1024];
    const char* name = instance->object != nullptr ? instance->object->name : "<undefined>";
    std::snprintf(text, sizeof(text), "No fixture shape data present for %s", name);
    ShowErrorMessage(text, false);
    return nullptr;
  }
  PhysicsBody* body = new PhysicsBody();
  body->type = fixture->kinematic ? PHYSICS_BODY_KINEMATIC : PHYSICS_BODY_DYNAMIC;
  body->SetAwake(fixture->awake);
  body->linearDamping = fixture->linearDamping;
  body->angularDamping = fixture->angularDamping;
  body->shape = fixture->shape;
  body->radius = fixture->radius;
  body->pointCount = fixture->pointCount < 16 ? fixture->pointCount : 16;
  for (int32_t i = 0; i < body->pointCount; ++i) body->points[i] = fixture->points[i];
  body->offset = {offsetX, offsetY};
  const float scale = world->pixelToMetreScale;
  body->SetTransform({instance->x * scale, instance->y * scale}, 0.0f);

  CPhysicsObject* object = new CPhysicsObject();
  object->body = body;
  object->previousPosition = body->position;
  instance->physicsBody = object;
  return object;
}

void CPhysicsWorld_DestroyBody(CPhysicsWorld*, CPhysicsObject* object) {
  if (object == nullptr) return;
  delete object->body;
  delete object;
}

void CPhysicsObject_Destroy(CPhysicsObject* object) { CPhysicsWorld_DestroyBody(nullptr, object); }

int32_t PhysicsFixtureCount() {
  int32_t count = 0;
  for (PhysicsFixture* fixture : fixtures) count += fixture != nullptr ? 1 : 0;
  return count;
}

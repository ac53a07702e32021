#include "runtime/Physics/PhysicsObject.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "runtime/Graphics/DrawPrimitives.h"
#include "runtime/Object/GameObject.h"
#include "runtime/Object/Instance.h"
#include "runtime/Physics/PhysicsFixture.h"
#include "runtime/Physics/PhysicsJoint.h"
#include "runtime/Physics/PhysicsWorld.h"
#include "runtime/Support/Error.h"

namespace {

constexpr float kPi = 3.14159265358979f;

b2BodyType BodyTypeOf(const CPhysicsFixture* definition) {
  if (definition->density > 0.0f) return b2_dynamicBody;
  return definition->kinematic ? b2_kinematicBody : b2_staticBody;
}

// The category bits a binding gives its fixtures: the entry's, or none at
// all (the body collides with nothing).
void TakeCategory(CPhysicsWorld* world, CPhysicsFixture* definition, int32_t categoryIndex) {
  if (categoryIndex < 0) {
    definition->categoryBits = definition->maskBits = 0;
    return;
  }
  definition->categoryBits = world->categories[categoryIndex].categoryBits;
  definition->maskBits = world->categories[categoryIndex].maskBits;
}

b2Body* MakeBody(CPhysicsWorld* world, const CPhysicsFixture* definition, CInstance* instance, float ox, float oy) {
  b2BodyDef bodyDef;
  bodyDef.linearDamping = definition->linearDamping;
  bodyDef.angularDamping = definition->angularDamping;
  bodyDef.type = BodyTypeOf(definition);
  bodyDef.awake = definition->awake;
  bodyDef.userData.pointer = reinterpret_cast<uintptr_t>(instance);
  const float angle = -instance->imageAngle * kPi / 180.0f;
  bodyDef.angle = angle;
  float rx = 0.0f, ry = 0.0f;
  if (ox != 0.0f || oy != 0.0f) {
    rx = ox * std::cos(angle) - oy * std::sin(angle);
    ry = ox * std::sin(angle) + oy * std::cos(angle);
  }
  bodyDef.position.Set((instance->x - rx) * world->scale, (instance->y - ry) * world->scale);
  return world->world->CreateBody(&bodyDef);
}

void Wake(b2Body* body) { body->SetAwake(true); }

}  // namespace

CPhysicsObject::CPhysicsObject(CPhysicsWorld* owner, b2Body* libraryBody, int32_t category, float ox, float oy)
    : world(owner),
      body(libraryBody),
      offsetX(ox),
      offsetY(oy),
      previousX(libraryBody->GetPosition().x),
      previousY(libraryBody->GetPosition().y),
      categoryIndex(category) {}

b2Fixture* CPhysicsObject::FixtureAt(int32_t index) const {
  for (const auto& [fixtureIndex, fixture] : fixtures) {
    if (fixtureIndex == index) return fixture;
  }
  return nullptr;
}

// ---------------------------------------------------------------------------
// Binding and destruction

int32_t CPhysicsWorld_CreateBody(CPhysicsWorld* world, CPhysicsFixture* definition, CInstance* instance,
                                 float offsetX, float offsetY) {
  if (world == nullptr || definition == nullptr || instance == nullptr) return -1;
  if (!CPhysicsFixture_PrepareShape(definition, instance)) return -1;
  if (definition->shape == nullptr) {
    char text[1024];
    std::snprintf(text, sizeof(text), "No fixture shape data present for %s\n",
                  instance->object != nullptr ? instance->object->name : "<undefined>");
    ShowErrorMessage(text, true);
    return -1;
  }
  const int32_t categoryIndex = CPhysicsWorld_AssignCategory(world, instance->objectIndex);
  TakeCategory(world, definition, categoryIndex);
  const b2FixtureDef fixtureDef = CPhysicsFixture_LibraryDefinition(definition);

  if (CPhysicsObject* object = instance->physicsBody; object != nullptr) {
    if (object->body->GetFixtureList() == nullptr) object->body->SetType(BodyTypeOf(definition));
    return CPhysicsObject_AddFixture(object, object->body->CreateFixture(&fixtureDef));
  }
  b2Body* body = MakeBody(world, definition, instance, offsetX, offsetY);
  CPhysicsObject* object = new CPhysicsObject(world, body, categoryIndex, offsetX, offsetY);
  instance->physicsBody = object;
  const int32_t index = CPhysicsObject_AddFixture(object, body->CreateFixture(&fixtureDef));
  CPhysicsWorld_ApplyCategories(world);
  return index;
}

// The object knows the world that holds its body, which may no longer be
// the room's (a replaced world detaches its bodies first).
void CPhysicsWorld_DestroyBody(CPhysicsWorld*, CPhysicsObject* object) {
  if (object != nullptr) CPhysicsObject_Destroy(object);
}

int32_t CPhysicsObject_AddFixture(CPhysicsObject* object, b2Fixture* fixture) {
  const int32_t index = object->nextFixtureIndex++;
  object->fixtures.emplace_back(index, fixture);
  return index;
}

bool CPhysicsObject_RemoveFixture(CPhysicsObject* object, int32_t index) {
  auto found = std::find_if(object->fixtures.begin(), object->fixtures.end(),
                            [index](const auto& entry) { return entry.first == index; });
  if (found == object->fixtures.end()) return false;
  CPhysicsWorld_ForgetFixture(object->world, found->second);
  object->body->DestroyFixture(found->second);
  object->fixtures.erase(found);
  return true;
}

void CPhysicsObject_Destroy(CPhysicsObject* object) {
  if (object == nullptr) return;
  b2Body* body = object->body;
  // Deleting a joint may delete gears on other bodies' edges too: take the
  // first edge each time until none is left.
  while (b2JointEdge* edge = body->GetJointList()) {
    const PhysicsJointRecord* record = FindPhysicsJointRecord(edge->joint);
    if (record == nullptr) break;  // a joint without a record: the library destroys it with the body
    CPhysicsWorld_DeleteJoint(record->id);
  }
  // Contacts recorded in this frame must not reach the freed fixtures.
  for (b2Fixture* fixture = body->GetFixtureList(); fixture != nullptr; fixture = fixture->GetNext()) {
    CPhysicsWorld_ForgetFixture(object->world, fixture);
  }
  object->world->world->DestroyBody(body);
  delete object;
}

// ---------------------------------------------------------------------------
// Forces and motion

void CPhysicsObject_ApplyForce(CPhysicsObject* object, b2Vec2 point, b2Vec2 force) {
  if (object->body->GetType() != b2_dynamicBody) return;
  object->body->ApplyForce(force, point, true);
}

void CPhysicsObject_ApplyImpulse(CPhysicsObject* object, b2Vec2 point, b2Vec2 impulse) {
  if (object->body->GetType() != b2_dynamicBody) return;
  object->body->ApplyLinearImpulse(impulse, point, true);
}

void CPhysicsObject_ApplyLocalForce(CPhysicsObject* object, b2Vec2 point, b2Vec2 force) {
  const b2Transform& transform = object->body->GetTransform();
  CPhysicsObject_ApplyForce(object, b2Mul(transform, point), b2Mul(transform.q, force));
}

void CPhysicsObject_ApplyLocalImpulse(CPhysicsObject* object, b2Vec2 point, b2Vec2 impulse) {
  const b2Transform& transform = object->body->GetTransform();
  CPhysicsObject_ApplyImpulse(object, b2Mul(transform, point), b2Mul(transform.q, impulse));
}

void CPhysicsObject_ApplyTorque(CPhysicsObject* object, float torque) {
  if (object->body->GetType() != b2_dynamicBody) return;
  object->body->ApplyTorque(torque, true);
}

void CPhysicsObject_ApplyAngularImpulse(CPhysicsObject* object, float impulse) {
  if (object->body->GetType() != b2_dynamicBody) return;
  object->body->ApplyAngularImpulse(impulse, true);
}

void CPhysicsObject_SetMassProperties(CPhysicsObject* object, float mass, float centreX, float centreY,
                                      float inertia) {
  b2MassData data;
  data.mass = mass;
  data.center.Set(centreX, centreY);
  // The library asserts a positive inertia about the centre; an inertia
  // that leaves none is taken as no rotational inertia given.
  data.I = inertia - mass * b2Dot(data.center, data.center) > 0.0f ? inertia : 0.0f;
  object->body->SetMassData(&data);
}

void CPhysicsObject_SetLinearVelocity(CPhysicsObject* object, float vx, float vy) {
  b2Body* body = object->body;
  const bool moving = vx * vx + vy * vy > 0.0f;
  if (moving && body->GetType() == b2_staticBody) body->SetType(b2_kinematicBody);
  if (body->GetType() != b2_staticBody) {
    if (moving) Wake(body);
    body->SetLinearVelocity(b2Vec2(vx, vy));
  }
  Wake(body);
}

void CPhysicsObject_SetAngularVelocity(CPhysicsObject* object, float degreesPerSecond) {
  b2Body* body = object->body;
  if (body->GetType() != b2_staticBody) {
    const float radians = degreesPerSecond * kPi / 180.0f;
    if (radians != 0.0f) Wake(body);
    body->SetAngularVelocity(radians);
  }
  Wake(body);
}

void CPhysicsObject_SetPosition(CPhysicsObject* object, float x, float y) {
  object->body->SetTransform(b2Vec2(x, y), object->body->GetAngle());
  Wake(object->body);
}

void CPhysicsObject_SetRotation(CPhysicsObject* object, float degrees) {
  object->body->SetTransform(object->body->GetPosition(), degrees * kPi / 180.0f);
  Wake(object->body);
}

// ---------------------------------------------------------------------------
// Material

float CPhysicsObject_GetMaterial(const CPhysicsObject* object, int32_t index, PhysicsMaterial which) {
  const b2Fixture* fixture = object->FixtureAt(index);
  if (fixture == nullptr) return 0.0f;
  switch (which) {
    case PHYSICS_DENSITY: return fixture->GetDensity();
    case PHYSICS_FRICTION: return fixture->GetFriction();
    case PHYSICS_RESTITUTION: return fixture->GetRestitution();
  }
  return 0.0f;
}

void CPhysicsObject_SetMaterial(CPhysicsObject* object, int32_t index, PhysicsMaterial which, float value) {
  b2Fixture* fixture = object->FixtureAt(index);
  if (fixture == nullptr) return;
  switch (which) {
    case PHYSICS_DENSITY:
      // The library stops (by assertion) on a density that is negative or
      // not a number.
      fixture->SetDensity(value > 0.0f ? value : 0.0f);
      object->body->ResetMassData();
      break;
    case PHYSICS_FRICTION: fixture->SetFriction(value > 0.0f ? value : 0.0f); break;
    case PHYSICS_RESTITUTION: fixture->SetRestitution(value); break;
  }
}

// ---------------------------------------------------------------------------
// Debug drawing

namespace {

void DrawFixture(const b2Body* body, const b2Fixture* fixture, float scale) {
  const b2Transform& transform = body->GetTransform();
  if (fixture->GetType() == b2Shape::e_circle) {
    const float radius = fixture->GetShape()->m_radius / scale;
    const b2Vec2 centre = body->GetPosition();
    const float x = centre.x / scale, y = centre.y / scale;
    DrawEllipse(x - radius, y - radius, x + radius, y + radius, true);
  } else if (fixture->GetType() == b2Shape::e_polygon) {
    const auto* polygon = static_cast<const b2PolygonShape*>(fixture->GetShape());
    for (int32_t i = 0; i < polygon->m_count; ++i) {
      const b2Vec2 a = b2Mul(transform, polygon->m_vertices[i]);
      const b2Vec2 b = b2Mul(transform, polygon->m_vertices[(i + 1) % polygon->m_count]);
      DrawLine(a.x / scale, a.y / scale, b.x / scale, b.y / scale);
    }
  }
}

void DrawJoint(const b2Body* body, b2Joint* joint, float scale) {
  const b2Vec2 a = joint->GetAnchorA();
  const b2Vec2 b = joint->GetAnchorB();
  const PhysicsJointRecord* record = FindPhysicsJointRecord(joint);
  const int32_t kind = record != nullptr ? record->kind : int32_t(joint->GetType());
  switch (kind) {
    case PHYSICS_JOINT_REVOLUTE: {
      const float x = a.x / scale, y = a.y / scale;
      DrawLine(x - 2.0f, y - 2.0f, x + 2.0f, y + 2.0f);
      DrawLine(x + 2.0f, y - 2.0f, x - 2.0f, y + 2.0f);
      break;
    }
    case PHYSICS_JOINT_PRISMATIC:
      DrawLine(a.x / scale, a.y / scale, body->GetPosition().x / scale, body->GetPosition().y / scale);
      break;
    case PHYSICS_JOINT_DISTANCE: DrawLine(a.x / scale, a.y / scale, b.x / scale, b.y / scale); break;
    case PHYSICS_JOINT_PULLEY: {
      const auto* pulley = static_cast<const b2PulleyJoint*>(joint);
      const bool bodyA = joint->GetBodyA() == body;
      const b2Vec2 anchor = bodyA ? a : b;
      const b2Vec2 ground = bodyA ? pulley->GetGroundAnchorA() : pulley->GetGroundAnchorB();
      DrawLine(anchor.x / scale, anchor.y / scale, ground.x / scale, ground.y / scale);
      const b2Vec2 groundA = pulley->GetGroundAnchorA(), groundB = pulley->GetGroundAnchorB();
      DrawLine(groundA.x / scale, groundA.y / scale, groundB.x / scale, groundB.y / scale);
      break;
    }
    default: break;
  }
}

}  // namespace

void CPhysicsObject_DebugDraw(const CPhysicsObject* object) {
  const float scale = object->world->scale;
  const b2Body* body = object->body;
  for (const b2Fixture* fixture = body->GetFixtureList(); fixture != nullptr; fixture = fixture->GetNext()) {
    DrawFixture(body, fixture, scale);
  }
  for (const b2JointEdge* edge = body->GetJointList(); edge != nullptr; edge = edge->next) {
    DrawJoint(body, edge->joint, scale);
  }
}

// The body of one instance: a library body whose user data is the instance,
// the instance's offset from the body's origin, the position before the last
// simulated frame, its collision category and its fixtures by index.
#pragma once

#include <box2d/box2d.h>

#include <cstdint>
#include <utility>
#include <vector>

class CInstance;
class CPhysicsFixture;
class CPhysicsWorld;

class CPhysicsObject {
 public:
  CPhysicsObject(CPhysicsWorld* world, b2Body* body, int32_t categoryIndex, float offsetX, float offsetY);

  // The fixture under an index, or null (removed indices leave gaps).
  b2Fixture* FixtureAt(int32_t index) const;

  CPhysicsWorld* world;
  b2Body* body;
  float offsetX, offsetY;      // room units, body frame
  float previousX, previousY;  // metres
  int32_t categoryIndex;
  int32_t nextFixtureIndex = 0;
  std::vector<std::pair<int32_t, b2Fixture*>> fixtures;  // ascending indices
};

// Binds a definition to one instance: a new body, or a further fixture on the
// instance's body. Answers the fixture index, -1 on failure.
int32_t CPhysicsWorld_CreateBody(CPhysicsWorld* world, CPhysicsFixture* definition, CInstance* instance,
                                 float offsetX, float offsetY);
void CPhysicsWorld_DestroyBody(CPhysicsWorld* world, CPhysicsObject* object);

int32_t CPhysicsObject_AddFixture(CPhysicsObject* object, b2Fixture* fixture);
bool CPhysicsObject_RemoveFixture(CPhysicsObject* object, int32_t index);
// Deletes the records of the body's joints, destroys the body and frees the
// object. The instance's destructor and the world's destruction call it.
void CPhysicsObject_Destroy(CPhysicsObject* object);

void CPhysicsObject_ApplyForce(CPhysicsObject* object, b2Vec2 point, b2Vec2 force);
void CPhysicsObject_ApplyImpulse(CPhysicsObject* object, b2Vec2 point, b2Vec2 impulse);
void CPhysicsObject_ApplyLocalForce(CPhysicsObject* object, b2Vec2 point, b2Vec2 force);
void CPhysicsObject_ApplyLocalImpulse(CPhysicsObject* object, b2Vec2 point, b2Vec2 impulse);
void CPhysicsObject_ApplyTorque(CPhysicsObject* object, float torque);
void CPhysicsObject_ApplyAngularImpulse(CPhysicsObject* object, float impulse);
void CPhysicsObject_SetMassProperties(CPhysicsObject* object, float mass, float centreX, float centreY, float inertia);
// Metres per second; a static body given a velocity becomes kinematic.
void CPhysicsObject_SetLinearVelocity(CPhysicsObject* object, float vx, float vy);
void CPhysicsObject_SetAngularVelocity(CPhysicsObject* object, float degreesPerSecond);
void CPhysicsObject_SetPosition(CPhysicsObject* object, float x, float y);
void CPhysicsObject_SetRotation(CPhysicsObject* object, float degrees);

// Per-fixture material by fixture index: reads answer 0 for an index not in
// the table, writes do nothing then.
enum PhysicsMaterial : int32_t { PHYSICS_DENSITY, PHYSICS_FRICTION, PHYSICS_RESTITUTION };
float CPhysicsObject_GetMaterial(const CPhysicsObject* object, int32_t index, PhysicsMaterial which);
void CPhysicsObject_SetMaterial(CPhysicsObject* object, int32_t index, PhysicsMaterial which, float value);

// Draws the body's circles and polygons and its joints in the draw colour.
void CPhysicsObject_DebugDraw(const CPhysicsObject* object);

// The physics world of a room and the bodies of its instances, as instances
// and the phy_* built-in variables use them.
//
// Stand-in until the physics module arrives: a body is a plain record of the
// values the runtime reads and writes (no simulation), a fixture definition
// records the shape and properties it is given, and a world holds its scale
// and the contact points that tests put in it.
#pragma once

#include <cstdint>

class CInstance;

enum PhysicsBodyType : int32_t {
  PHYSICS_BODY_STATIC = 0,
  PHYSICS_BODY_KINEMATIC = 1,
  PHYSICS_BODY_DYNAMIC = 2,
};

// Bits of PhysicsBody::flags.
enum : uint32_t {
  PHYSICS_BODY_AWAKE = 0x02,
  PHYSICS_BODY_BULLET = 0x08,
  PHYSICS_BODY_FIXED_ROTATION = 0x10,
  PHYSICS_BODY_ACTIVE = 0x20,
};

struct PhysicsVector {
  float x, y;
};

enum PhysicsFixtureShape : int32_t {
  PHYSICS_FIXTURE_NO_SHAPE = 0,
  PHYSICS_FIXTURE_CIRCLE = 1,
  PHYSICS_FIXTURE_POLYGON = 2,
};

// A fixture definition: the shape and the properties a body is made from.
struct PhysicsFixture {
  int32_t id = 0;
  int32_t shape = PHYSICS_FIXTURE_NO_SHAPE;
  float radius = 0.0f;
  PhysicsVector* points = nullptr;  // memory-manager block
  int32_t pointCount = 0;
  int32_t pointCapacity = 0;
  bool sensor = false;
  int32_t collisionGroup = 0;
  float density = 0.0f;
  float restitution = 0.0f;
  float friction = 0.0f;
  float linearDamping = 0.0f;
  float angularDamping = 0.0f;
  bool awake = true;
  bool kinematic = false;
};

struct PhysicsBody {
  int32_t type = PHYSICS_BODY_DYNAMIC;
  uint32_t flags = PHYSICS_BODY_AWAKE | PHYSICS_BODY_ACTIVE;
  PhysicsVector position = {0.0f, 0.0f};
  float angle = 0.0f;  // radians
  PhysicsVector worldCentre = {0.0f, 0.0f};
  PhysicsVector localCentre = {0.0f, 0.0f};
  PhysicsVector linearVelocity = {0.0f, 0.0f};
  float angularVelocity = 0.0f;
  float mass = 0.0f;
  float inertia = 0.0f;  // about the centre of mass
  float linearDamping = 0.0f;
  float angularDamping = 0.0f;
  float sleepTime = 0.0f;
  // The shape the body was made from, kept for inspection.
  int32_t shape = PHYSICS_FIXTURE_NO_SHAPE;
  float radius = 0.0f;
  int32_t pointCount = 0;
  PhysicsVector points[16] = {};
  PhysicsVector offset = {0.0f, 0.0f};

  void SetTransform(PhysicsVector newPosition, float newAngle);
  void SetAwake(bool awake);
  void SetFixedRotation(bool on);
  void SetActive(bool on);
};

// The physics state of one instance.
class CPhysicsObject {
 public:
  PhysicsBody* body = nullptr;
  PhysicsVector previousPosition = {0.0f, 0.0f};  // at the start of the step, library units
};

struct PhysicsContact {
  CInstance* instance;
  PhysicsVector point;   // room units
  PhysicsVector normal;
};

class CPhysicsWorld {
 public:
  explicit CPhysicsWorld(float scale) : pixelToMetreScale(scale) {}
  ~CPhysicsWorld();
  CPhysicsWorld(const CPhysicsWorld&) = delete;
  CPhysicsWorld& operator=(const CPhysicsWorld&) = delete;

  // Library units = room units × scale.
  float pixelToMetreScale;
  // Contacts of the last step (filled by the simulation; tests add them).
  void AddContact(const PhysicsContact& contact);
  PhysicsContact* contacts = nullptr;
  int32_t contactCount = 0;
  int32_t contactCapacity = 0;
};

void CPhysicsObject_SetRotation(CPhysicsObject* object, float degrees);
void CPhysicsObject_SetAngularVelocity(CPhysicsObject* object, float degrees);
void CPhysicsObject_SetPosition(CPhysicsObject* object, float x, float y);
void CPhysicsObject_SetLinearVelocity(CPhysicsObject* object, float x, float y);

int32_t CPhysicsWorld_GetContactPointCount(CPhysicsWorld* world, CInstance* instance);
bool CPhysicsWorld_GetContactPoint(CPhysicsWorld* world, CInstance* instance, int32_t index, float* x, float* y);
bool CPhysicsWorld_GetContactNormal(CPhysicsWorld* world, CInstance* instance, int32_t index, float* x, float* y);

PhysicsFixture* CreatePhysicsFixture();
void DeletePhysicsFixture(int32_t id);
void CPhysicsFixture_SetCircleShape(PhysicsFixture* fixture, float radius);
void CPhysicsFixture_SetPolygonShape(PhysicsFixture* fixture);
void CPhysicsFixture_AddPoint(PhysicsFixture* fixture, float x, float y);

// Makes the instance's body from the fixture at the instance's position and
// stores it in the instance; "No fixture shape data present for %s" when the
// fixture has no shape (no body then).
CPhysicsObject* CPhysicsWorld_CreateBody(CPhysicsWorld* world, PhysicsFixture* fixture, CInstance* instance,
                                         float offsetX, float offsetY);
// Removes the body (and its joints) from the world and frees it.
void CPhysicsWorld_DestroyBody(CPhysicsWorld* world, CPhysicsObject* object);
// The instance destructor's form: removes the body and its joints from
// whatever world holds it and frees it.
void CPhysicsObject_Destroy(CPhysicsObject* object);

// Live fixture definitions (for tests: creation must delete its fixture).
int32_t PhysicsFixtureCount();

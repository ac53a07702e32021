// Fixture definitions: one shape with its material and the body settings a
// first fixture gives its body, described by scripts (or by the engine for an
// object's own shape) and copied into the library when bound to instances.
// Definitions live in a table by id; ids count up from 1 and are never reused.
#pragma once

#include <box2d/box2d.h>

#include <cstdint>
#include <vector>

class CInstance;

// Shape kinds as the library numbers them; a box is a polygon.
enum PhysicsShapeType : int32_t {
  PHYSICS_SHAPE_NONE = -1,
  PHYSICS_SHAPE_TYPE_CIRCLE = 0,
  PHYSICS_SHAPE_TYPE_EDGE = 1,
  PHYSICS_SHAPE_TYPE_POLYGON = 2,
  PHYSICS_SHAPE_TYPE_CHAIN = 3,
};

constexpr int32_t kMaxPolygonPoints = 8;

class CPhysicsFixture {
 public:
  CPhysicsFixture() = default;
  ~CPhysicsFixture();
  CPhysicsFixture(const CPhysicsFixture&) = delete;
  CPhysicsFixture& operator=(const CPhysicsFixture&) = delete;

  int32_t ShapeType() const { return shape != nullptr ? int32_t(shape->GetType()) : PHYSICS_SHAPE_NONE; }
  void ReplaceShape(b2Shape* newShape);

  float linearDamping = 0.0f;
  float angularDamping = 0.0f;
  bool awake = true;
  std::vector<b2Vec2> points;  // metres; capacity grows as the definition asks
  bool kinematic = false;
  bool chainClosed = false;
  int32_t id = 0;
  // Material and filter of the library fixture. The 32-bit category and
  // mask go to the fixture's user data (see CRunnerContactFilter).
  float friction = 0.2f;
  float restitution = 0.0f;
  float density = 0.0f;
  bool sensor = false;
  uint32_t categoryBits = 1;
  uint32_t maskBits = 0xFFFF;
  int16_t groupIndex = 0;
  b2Shape* shape = nullptr;  // owned
};

CPhysicsFixture* CreatePhysicsFixture();
CPhysicsFixture* FindPhysicsFixture(int32_t id);
bool DeletePhysicsFixture(int32_t id);
// Definitions still in the table (tests: the engine's temporary ones go).
int32_t PhysicsFixtureCount();

void CPhysicsFixture_SetCircleShape(CPhysicsFixture* fixture, float radius);
void CPhysicsFixture_SetBoxShape(CPhysicsFixture* fixture, float halfWidth, float halfHeight);
void CPhysicsFixture_SetEdgeShape(CPhysicsFixture* fixture, float x1, float y1, float x2, float y2);
void CPhysicsFixture_SetPolygonShape(CPhysicsFixture* fixture);
void CPhysicsFixture_SetChainShape(CPhysicsFixture* fixture, bool closed);
// Appends a point (metres) to a polygon (at most 8, kept convex and
// clockwise on screen) or a chain (no limit); false when refused.
bool CPhysicsFixture_AddPoint(CPhysicsFixture* fixture, float x, float y);
// Turns the point list into the polygon or chain before binding; false
// after the fatal report of a polygon with too few points.
bool CPhysicsFixture_PrepareShape(CPhysicsFixture* fixture, CInstance* instance);
// The library fixture definition of a prepared definition.
b2FixtureDef CPhysicsFixture_LibraryDefinition(const CPhysicsFixture* fixture);

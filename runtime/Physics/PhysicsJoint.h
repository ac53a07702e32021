// Joints between the bodies of two instances, kept in the library world and
// named by id through one table of records. Ids count up from 1 and are never
// reused.
//
// The library joins springs by stiffness and damping rather than by
// frequency and damping ratio, and has no rope joint: a record keeps the
// frequency and damping ratio the script gave (and turns them into stiffness
// and damping from the bodies' masses), and a rope is a distance joint whose
// length may shrink to 0 but not grow beyond its maximum.
#pragma once

#include <box2d/box2d.h>

#include <cstdint>

class CPhysicsWorld;

// Joint kinds as scripts see them (the rope has no kind of its own in the
// library).
enum PhysicsJointKind : int32_t {
  PHYSICS_JOINT_REVOLUTE = 1,
  PHYSICS_JOINT_PRISMATIC = 2,
  PHYSICS_JOINT_DISTANCE = 3,
  PHYSICS_JOINT_PULLEY = 4,
  PHYSICS_JOINT_GEAR = 6,
  PHYSICS_JOINT_WHEEL = 7,
  PHYSICS_JOINT_WELD = 8,
  PHYSICS_JOINT_FRICTION = 9,
  PHYSICS_JOINT_ROPE = 10,
};

struct PhysicsJointRecord {
  CPhysicsWorld* world;
  b2Joint* joint;
  int32_t id;
  int32_t kind;
  float frequency = 0.0f;     // hertz; distance, wheel and weld springs
  float dampingRatio = 0.0f;
};

// The library makes the joint; the record takes the next id.
PhysicsJointRecord* CPhysicsWorld_AddJoint(CPhysicsWorld* world, const b2JointDef& definition, int32_t kind);
PhysicsJointRecord* FindPhysicsJoint(int32_t id);
PhysicsJointRecord* FindPhysicsJointRecord(const b2Joint* joint);
bool CPhysicsWorld_DeleteJoint(int32_t id);
// Removes the records of every joint of a library world that is going away
// (the library frees the joints themselves).
void ForgetPhysicsJointsOf(CPhysicsWorld* world);
int32_t PhysicsJointCount();

// Spring values in the library's terms, from the record's frequency and
// damping ratio.
void PhysicsJoint_ApplySpring(PhysicsJointRecord* record);
void PhysicsJoint_EnableMotor(PhysicsJointRecord* record, bool on);
double PhysicsJoint_GetValue(const PhysicsJointRecord* record, int32_t field);
void PhysicsJoint_SetValue(PhysicsJointRecord* record, int32_t field, float value);

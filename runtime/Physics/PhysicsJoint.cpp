#include "runtime/Physics/PhysicsJoint.h"

#include "runtime/Physics/PhysicsIdTable.h"
#include "runtime/Physics/PhysicsWorld.h"

namespace {

constexpr float kPi = 3.14159265358979f;

PhysicsIdTable<PhysicsJointRecord>& Joints() {
  static PhysicsIdTable<PhysicsJointRecord> table;
  return table;
}

void WakeBoth(b2Joint* joint) {
  joint->GetBodyA()->SetAwake(true);
  joint->GetBodyB()->SetAwake(true);
}

bool HasMotor(int32_t kind) {
  return kind == PHYSICS_JOINT_REVOLUTE || kind == PHYSICS_JOINT_PRISMATIC || kind == PHYSICS_JOINT_WHEEL;
}

bool HasSpring(int32_t kind) {
  return kind == PHYSICS_JOINT_DISTANCE || kind == PHYSICS_JOINT_WHEEL || kind == PHYSICS_JOINT_WELD;
}

// A distance joint without a spring holds its length exactly; with one it
// swings about it freely.
void ApplyDistanceLength(b2DistanceJoint* joint, float length, bool spring) {
  joint->SetMaxLength(spring ? b2_maxFloat : length);
  joint->SetMinLength(spring ? 0.0f : length);
  joint->SetLength(length);
  joint->SetMaxLength(spring ? b2_maxFloat : joint->GetLength());
  joint->SetMinLength(spring ? 0.0f : joint->GetLength());
}

}  // namespace

PhysicsJointRecord* CPhysicsWorld_AddJoint(CPhysicsWorld* world, const b2JointDef& definition, int32_t kind) {
  PhysicsJointRecord* record = new PhysicsJointRecord{world, world->world->CreateJoint(&definition), 0, kind};
  record->joint->GetUserData().pointer = reinterpret_cast<uintptr_t>(record);
  record->id = Joints().Add(record);
  return record;
}

PhysicsJointRecord* FindPhysicsJoint(int32_t id) { return Joints().Find(id); }

PhysicsJointRecord* FindPhysicsJointRecord(const b2Joint* joint) {
  if (joint == nullptr) return nullptr;
  return reinterpret_cast<PhysicsJointRecord*>(const_cast<b2Joint*>(joint)->GetUserData().pointer);
}

namespace {

// The library's gear joints keep pointers to their two joints and to those
// joints' bodies: a gear outliving one of its joints would read freed memory,
// so a joint takes the gears that refer to it along.
void DeleteGearsOf(const PhysicsJointRecord* record) {
  for (b2Joint* joint = record->world->world->GetJointList(); joint != nullptr;) {
    b2Joint* next = joint->GetNext();
    if (joint->GetType() == e_gearJoint) {
      auto* gear = static_cast<b2GearJoint*>(joint);
      if (gear->GetJoint1() == record->joint || gear->GetJoint2() == record->joint) {
        if (const PhysicsJointRecord* gearRecord = FindPhysicsJointRecord(joint)) {
          CPhysicsWorld_DeleteJoint(gearRecord->id);
          next = record->world->world->GetJointList();  // the list changed: start again
        }
      }
    }
    joint = next;
  }
}

}  // namespace

bool CPhysicsWorld_DeleteJoint(int32_t id) {
  PhysicsJointRecord* record = Joints().Take(id);
  if (record == nullptr) return false;
  DeleteGearsOf(record);
  record->world->world->DestroyJoint(record->joint);
  delete record;
  return true;
}

void ForgetPhysicsJointsOf(CPhysicsWorld* world) {
  PhysicsIdTable<PhysicsJointRecord>& table = Joints();
  for (auto it = table.byId.begin(); it != table.byId.end();) {
    if (it->second->world != world) {
      ++it;
      continue;
    }
    delete it->second;
    it = table.byId.erase(it);
  }
}

int32_t PhysicsJointCount() { return int32_t(Joints().byId.size()); }

void PhysicsJoint_ApplySpring(PhysicsJointRecord* record) {
  b2Joint* joint = record->joint;
  float stiffness = 0.0f, damping = 0.0f;
  if (record->frequency > 0.0f) {
    if (record->kind == PHYSICS_JOINT_WELD) {
      b2AngularStiffness(stiffness, damping, record->frequency, record->dampingRatio, joint->GetBodyA(),
                         joint->GetBodyB());
    } else {
      b2LinearStiffness(stiffness, damping, record->frequency, record->dampingRatio, joint->GetBodyA(),
                        joint->GetBodyB());
    }
  }
  switch (record->kind) {
    case PHYSICS_JOINT_DISTANCE: {
      auto* distance = static_cast<b2DistanceJoint*>(joint);
      distance->SetStiffness(stiffness);
      distance->SetDamping(damping);
      ApplyDistanceLength(distance, distance->GetLength(), stiffness > 0.0f);
      break;
    }
    case PHYSICS_JOINT_WHEEL:
      static_cast<b2WheelJoint*>(joint)->SetStiffness(stiffness);
      static_cast<b2WheelJoint*>(joint)->SetDamping(damping);
      break;
    case PHYSICS_JOINT_WELD:
      static_cast<b2WeldJoint*>(joint)->SetStiffness(stiffness);
      static_cast<b2WeldJoint*>(joint)->SetDamping(damping);
      break;
    default: break;
  }
}

void PhysicsJoint_EnableMotor(PhysicsJointRecord* record, bool on) {
  if (!HasMotor(record->kind)) return;
  WakeBoth(record->joint);
  switch (record->kind) {
    case PHYSICS_JOINT_REVOLUTE: static_cast<b2RevoluteJoint*>(record->joint)->EnableMotor(on); break;
    case PHYSICS_JOINT_PRISMATIC: static_cast<b2PrismaticJoint*>(record->joint)->EnableMotor(on); break;
    case PHYSICS_JOINT_WHEEL: static_cast<b2WheelJoint*>(record->joint)->EnableMotor(on); break;
    default: break;
  }
}

double PhysicsJoint_GetValue(const PhysicsJointRecord* record, int32_t field) {
  b2Joint* joint = record->joint;
  const float scale = record->world->scale;
  // Forces and torques are the last step's impulses over its time: the
  // library takes the inverse of the step time, which is the update speed.
  const float inverseStep = float(record->world->updateSpeed);
  const int32_t kind = record->kind;
  // Each cast is made only once the kind says it holds: casting to another
  // joint's type would be undefined.
  const auto revolute = [joint] { return static_cast<b2RevoluteJoint*>(joint); };
  const auto prismatic = [joint] { return static_cast<b2PrismaticJoint*>(joint); };
  const auto wheel = [joint] { return static_cast<b2WheelJoint*>(joint); };
  switch (field) {
    case 0: return joint->GetAnchorA().x / scale;
    case 1: return joint->GetAnchorA().y / scale;
    case 2: return joint->GetAnchorB().x / scale;
    case 3: return joint->GetAnchorB().y / scale;
    case 4: return joint->GetReactionForce(inverseStep).x;
    case 5: return joint->GetReactionForce(inverseStep).y;
    case 6: return joint->GetReactionTorque(inverseStep);
    case 7:
      if (kind == PHYSICS_JOINT_REVOLUTE) return revolute()->GetMotorSpeed();
      if (kind == PHYSICS_JOINT_PRISMATIC) return prismatic()->GetMotorSpeed();
      if (kind == PHYSICS_JOINT_WHEEL) return wheel()->GetMotorSpeed();
      return 0.0;
    case 8:
      if (kind == PHYSICS_JOINT_REVOLUTE) return revolute()->GetJointAngle();
      if (kind == PHYSICS_JOINT_WELD) return static_cast<b2WeldJoint*>(joint)->GetReferenceAngle();
      return 0.0;
    case 9:
      if (kind == PHYSICS_JOINT_REVOLUTE) return revolute()->GetMotorTorque(inverseStep);
      if (kind == PHYSICS_JOINT_WHEEL) return wheel()->GetMotorTorque(inverseStep);
      return 0.0;
    case 10:
      if (kind == PHYSICS_JOINT_REVOLUTE) return revolute()->GetMaxMotorTorque();
      if (kind == PHYSICS_JOINT_WHEEL) return wheel()->GetMaxMotorTorque();
      return 0.0;
    case 11:
      if (kind == PHYSICS_JOINT_PRISMATIC) return prismatic()->GetJointTranslation() / scale;
      if (kind == PHYSICS_JOINT_WHEEL) return wheel()->GetJointTranslation() / scale;
      return 0.0;
    case 12:
      if (kind == PHYSICS_JOINT_PRISMATIC) return prismatic()->GetJointSpeed();
      if (kind == PHYSICS_JOINT_WHEEL) return wheel()->GetJointLinearSpeed();
      return 0.0;
    case 13: return kind == PHYSICS_JOINT_PRISMATIC ? prismatic()->GetMotorForce(inverseStep) : 0.0;
    case 14: return kind == PHYSICS_JOINT_PRISMATIC ? prismatic()->GetMaxMotorForce() : 0.0;
    case 15:
      if (kind == PHYSICS_JOINT_DISTANCE) return static_cast<b2DistanceJoint*>(joint)->GetLength() / scale;
      if (kind == PHYSICS_JOINT_PULLEY) return static_cast<b2PulleyJoint*>(joint)->GetLengthA() / scale;
      return 0.0;
    case 16: return kind == PHYSICS_JOINT_PULLEY ? static_cast<b2PulleyJoint*>(joint)->GetLengthB() / scale : 0.0;
    case 17: return HasSpring(kind) ? record->dampingRatio : 0.0f;
    case 18: return HasSpring(kind) ? record->frequency : 0.0f;
    case 19: return kind == PHYSICS_JOINT_REVOLUTE ? revolute()->GetLowerLimit() * 180.0f / kPi : 0.0;
    case 20: return kind == PHYSICS_JOINT_REVOLUTE ? revolute()->GetUpperLimit() * 180.0f / kPi : 0.0;
    case 21: return kind == PHYSICS_JOINT_REVOLUTE && revolute()->IsLimitEnabled() ? 1.0 : 0.0;
    case 22: return kind == PHYSICS_JOINT_ROPE ? static_cast<b2DistanceJoint*>(joint)->GetMaxLength() / scale : 0.0;
    case 23: return kind == PHYSICS_JOINT_FRICTION ? static_cast<b2FrictionJoint*>(joint)->GetMaxTorque() : 0.0;
    case 24: return kind == PHYSICS_JOINT_FRICTION ? static_cast<b2FrictionJoint*>(joint)->GetMaxForce() : 0.0;
    default: return 0.0;
  }
}

void PhysicsJoint_SetValue(PhysicsJointRecord* record, int32_t field, float value) {
  b2Joint* joint = record->joint;
  const float scale = record->world->scale;
  const int32_t kind = record->kind;
  const auto revolute = [joint] { return static_cast<b2RevoluteJoint*>(joint); };
  switch (field) {
    case 7:
      if (!HasMotor(kind)) return;
      WakeBoth(joint);
      if (kind == PHYSICS_JOINT_REVOLUTE) revolute()->SetMotorSpeed(value);
      if (kind == PHYSICS_JOINT_PRISMATIC) static_cast<b2PrismaticJoint*>(joint)->SetMotorSpeed(value);
      if (kind == PHYSICS_JOINT_WHEEL) static_cast<b2WheelJoint*>(joint)->SetMotorSpeed(value);
      return;
    case 10:
      if (kind == PHYSICS_JOINT_REVOLUTE) revolute()->SetMaxMotorTorque(value);
      if (kind == PHYSICS_JOINT_WHEEL) static_cast<b2WheelJoint*>(joint)->SetMaxMotorTorque(value);
      return;
    case 14:
      if (kind == PHYSICS_JOINT_PRISMATIC) static_cast<b2PrismaticJoint*>(joint)->SetMaxMotorForce(value);
      return;
    case 15:
      if (kind == PHYSICS_JOINT_DISTANCE) {
        ApplyDistanceLength(static_cast<b2DistanceJoint*>(joint), value * scale, record->frequency > 0.0f);
      }
      return;
    case 17:
    case 18:
      if (!HasSpring(kind)) return;
      (field == 17 ? record->dampingRatio : record->frequency) = value;
      PhysicsJoint_ApplySpring(record);
      return;
    // The library stops (by assertion) on a lower limit above the upper one;
    // such a write is ignored.
    case 19:
      if (kind == PHYSICS_JOINT_REVOLUTE && value * kPi / 180.0f <= revolute()->GetUpperLimit()) {
        revolute()->SetLimits(value * kPi / 180.0f, revolute()->GetUpperLimit());
      }
      return;
    case 20:
      if (kind == PHYSICS_JOINT_REVOLUTE && value * kPi / 180.0f >= revolute()->GetLowerLimit()) {
        revolute()->SetLimits(revolute()->GetLowerLimit(), value * kPi / 180.0f);
      }
      return;
    case 21:
      if (kind == PHYSICS_JOINT_REVOLUTE) revolute()->EnableLimit(value > 0.5f);
      return;
    case 22:
      if (kind == PHYSICS_JOINT_ROPE) {
        auto* rope = static_cast<b2DistanceJoint*>(joint);
        rope->SetMaxLength(value * scale);
        rope->SetLength(rope->GetMaxLength());
      }
      return;
    // The library stops (by assertion) on a negative maximum; such a write
    // is ignored.
    case 23:
      if (kind == PHYSICS_JOINT_FRICTION && value >= 0.0f) static_cast<b2FrictionJoint*>(joint)->SetMaxTorque(value);
      return;
    case 24:
      if (kind == PHYSICS_JOINT_FRICTION && value >= 0.0f) static_cast<b2FrictionJoint*>(joint)->SetMaxForce(value);
      return;
    default: return;
  }
}

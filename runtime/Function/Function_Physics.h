// The physics built-ins: the world, fixture definitions and their binding,
// bodies, joints and soft-body particles, all on the running room's world.
// Every report is a non-fatal runtime error after which the built-in does
// nothing else.
#pragma once

#include <cstdint>

class CPhysicsWorld;

inline constexpr char kPhysicsNoWorld[] = "The current room does not have a physics world representation";

// Reports `text` as a non-fatal runtime error.
void ReportPhysicsError(const char* text);
// The running room's world, or null after reporting `message`.
CPhysicsWorld* RequirePhysicsWorld(const char* message = kPhysicsNoWorld);

void RegisterPhysicsFunctions();
// The joint family and the particle family, in their places of the order.
void RegisterPhysicsJointFunctions();
void RegisterPhysicsParticleFunctions();

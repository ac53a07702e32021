// The phy_* built-in variables: the physics body of an instance as script
// code reads and steers it, in room units.
#pragma once

// Registers the family (per-instance indices 55 to 82); called by the
// per-instance registration at its place in the order.
void RegisterPhysicsBuiltinVariables();

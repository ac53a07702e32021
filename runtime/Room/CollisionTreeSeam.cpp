#include "runtime/Room/CollisionTreeSeam.h"

CollisionOptionsRecord CollisionOptions;
CollisionTreeCallCounts CollisionTreeCalls;

void MarkInstanceMoved(CInstance*) { ++CollisionTreeCalls.moved; }
void RemoveInstanceFromCollisionTree(CInstance*) { ++CollisionTreeCalls.removed; }
void UpdateInstanceInCollisionTree(CInstance*, const InstanceBBox&) { ++CollisionTreeCalls.updated; }

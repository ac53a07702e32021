// The room's collision tree, as instances report their moves to it.
//
// Stand-in until the collision module arrives: the options are plain
// settings, and the three tree operations only count their calls (tests read
// the counts to see that unchanged values queue no update).
#pragma once

#include <cstdint>

class CInstance;
struct InstanceBBox;

struct CollisionOptionsRecord {
  bool treeInUse = false;       // first option
  bool secondOption = false;    // off while the tree is in use: boxes truncate
  bool keepEveryInstance = false;
};
extern CollisionOptionsRecord CollisionOptions;

// True while bounding boxes are truncated instead of rounded, and instance
// mask tests take float positions.
inline bool CollisionUsesTruncation() { return CollisionOptions.treeInUse && !CollisionOptions.secondOption; }

// Queues the instance for a box update in the tree when the tree is in use
// and the instance takes part in collisions.
void MarkInstanceMoved(CInstance* instance);
void RemoveInstanceFromCollisionTree(CInstance* instance);
void UpdateInstanceInCollisionTree(CInstance* instance, const InstanceBBox& oldBox);

struct CollisionTreeCallCounts {
  uint64_t moved = 0;
  uint64_t removed = 0;
  uint64_t updated = 0;
};
// Calls of the three operations since the last reset.
extern CollisionTreeCallCounts CollisionTreeCalls;

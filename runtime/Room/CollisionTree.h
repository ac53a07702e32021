// The collision index of the current room and the step's collision event
// pass.
//
// The instances that can take part in collisions are indexed by their
// integer bounding boxes in one R-tree. Collision queries search it instead
// of testing every instance, and the event pass searches only for instances
// that moved, changed their mask or collided in the previous step. The tree
// follows moving instances through two intrusive lists (moved, to check),
// is filled lazily by queries, and is dropped and rebuilt at room changes
// and after mass removals.
#pragma once

#include <cstdint>

#include "runtime/Room/RTree.h"

class CInstance;
class CGameObject;
struct InstanceBBox;

using CollisionRTree = RTree<CInstance*, int32_t, float, 6, 2>;
using CollisionRect = CollisionRTree::Rect;

constexpr int32_t COLLISION_TREE_NODES_PER_BLOCK = 1024;
// More destroyed instances than this at once: the tree is dropped before
// they are removed and rebuilt from the room afterwards.
constexpr int32_t COLLISION_TREE_REBUILD_THRESHOLD = 250;

struct CollisionOptionsRecord {
  // The tree is in use (option flag bit 26, or the layer era).
  bool treeInUse = false;
  // Off while the tree is in use: boxes truncate instead of rounding.
  bool secondOption = false;
  // A query over all instances filled the tree with every object's
  // instances; they stay until the room is cleared.
  bool keepEveryInstance = false;
};
extern CollisionOptionsRecord CollisionOptions;

// True while bounding boxes are truncated instead of rounded, and instance
// mask tests take float positions.
inline bool CollisionUsesTruncation() { return CollisionOptions.treeInUse && !CollisionOptions.secondOption; }

// The tree of the current room, or null.
CollisionRTree* CollisionTree();
// Counts collision event passes (the pass stamps of instances compare to it).
extern uint32_t CollisionPassNumber;

// The normalised rectangle of a box.
CollisionRect CollisionRectOf(const InstanceBBox& box);

// --- Upkeep (all but Reset and Rebuild do nothing while the tree is off) ---
void ResetCollisionTree();
// Makes the tree when there is none; queued updates stay queued.
void EnsureCollisionTree();
void RebuildCollisionTree(bool resetObjectFlags);
// Drops the tree (and the lists) without a rebuild: the room is cleared, or
// a mass removal is about to delete many instances.
void DeleteCollisionTree();
// Objects no longer keep their instances in the tree for past queries.
void ClearObjectQueryMarks();
void AddInstanceToCollisionTree(CInstance* instance);
// Position, scale, angle, sprite or mask changed.
void MarkInstanceMoved(CInstance* instance);
void QueueCollisionCheck(CInstance* instance);
void RemoveInstanceFromCollisionTree(CInstance* instance);
void UpdateCollisionTreeEntry(CInstance* instance, const InstanceBBox& oldBox);
void FlushCollisionTreeUpdates();
// True when an object's instances are entered whether or not they are solid.
bool ObjectKeepsInstancesInTree(const CGameObject* object);

// True while the instance waits on the moved list (its box will be
// re-entered before the next query) or on the list of the next event pass.
bool IsQueuedAsMoved(const CInstance* instance);
bool IsQueuedForCollisionCheck(const CInstance* instance);
// Rebuilds since start-up (mass removals, room starts, clears).
uint32_t CollisionTreeRebuildCount();

// The collision event pass of the step.
void ProcessCollisionEvents();

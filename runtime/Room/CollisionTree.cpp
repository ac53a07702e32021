#include "runtime/Room/CollisionTree.h"

#include <algorithm>
#include <vector>

#include "runtime/Object/EventDispatch.h"
#include "runtime/Object/GameObject.h"
#include "runtime/Object/Instance.h"
#include "runtime/Room/Room.h"
#include "runtime/Sprite/Sprite.h"

CollisionOptionsRecord CollisionOptions;
// Starts at 1: a fresh instance carries stamp 0 and must not look searched.
uint32_t CollisionPassNumber = 1;

namespace {

constexpr int kMovedLink = 0;
constexpr int kCheckLink = 1;

CollisionRTree* tree = nullptr;
uint32_t rebuildCount = 0;
// Raised whenever a tree is deleted: leaf hints of older trees are void.
uint32_t treeGeneration = 1;

// The two intrusive lists: circular, through a sentinel head each.
struct LinkedInstanceList {
  InstanceLink head;
  LinkedInstanceList() { head.Reset(nullptr); }
};
LinkedInstanceList movedList;
LinkedInstanceList checkList;

struct CandidatePair {
  CInstance* searched;
  CInstance* found;
};
std::vector<CandidatePair> candidatePairs;
std::vector<CInstance*> retestNextStep;

void Unlink(InstanceLink& link) {
  if (link.list == nullptr) return;
  link.previous->next = link.next;
  link.next->previous = link.previous;
  link.next = link.previous = &link;
  link.list = nullptr;
}

void LinkAtHead(LinkedInstanceList& list, InstanceLink& link) {
  Unlink(link);
  link.next = list.head.next;
  link.previous = &list.head;
  list.head.next->previous = &link;
  list.head.next = &link;
  link.list = &list;
}

void EmptyList(LinkedInstanceList& list) {
  while (list.head.next != &list.head) Unlink(*list.head.next);
}

// The instance has an entry in the tree that exists now (a flag left from
// a deleted tree counts for nothing).
bool InTree(const CInstance* instance) {
  return tree != nullptr && (instance->instanceFlags & INSTANCE_IN_COLLISION_TREE) != 0 &&
         instance->collisionTreeGeneration == treeGeneration;
}

bool TracksMoves(const CInstance* instance) {
  return ObjectKeepsInstancesInTree(instance->object) || (instance->instanceFlags & INSTANCE_SOLID) != 0;
}

// Qualifies by object and solidity (liveness is tested by the caller).
bool QualifiesForTree(const CInstance* instance) {
  const CGameObject* object = instance->object;
  if (object == nullptr || (object->flags & OBJECT_COLLISIONS_ON) == 0) return false;
  return CollisionOptions.keepEveryInstance || TracksMoves(instance);
}

// Removes the entry by its rectangle, retried over the whole tree when the
// box changed without an update.
void RemoveEntry(CInstance* instance, const CollisionRect& rect) {
  if (tree->Remove(rect, instance)) tree->Remove(CollisionRTree::NodeCover(tree->Root()), instance);
}

// --- The event pass ----------------------------------------------------------

bool CollectPair(CInstance* found, void* userData) {
  CInstance* searched = static_cast<CInstance*>(userData);
  if (found == searched || found->collisionPassStamp == CollisionPassNumber) return true;
  const CGameObject* own = searched->object;
  const CGameObject* theirs = found->object;
  if (own == nullptr || theirs == nullptr) return true;
  if (own->FindEvent(ev_collision, found->objectIndex) != nullptr ||
      theirs->FindEvent(ev_collision, searched->objectIndex) != nullptr) {
    candidatePairs.push_back({searched, found});
  }
  return true;
}

// The mask of the instance changes from frame to frame: it is tested again
// next step even when it stands still.
bool MaskChangesPerFrame(const CInstance* instance) {
  if ((instance->instanceFlags & INSTANCE_PRECISE_SHAPE) == 0) return false;
  const CSprite* sprite = Sprite_FromIndex(instance->CollisionSpriteIndex());
  return sprite != nullptr && sprite->number > 1;
}

void BackToPrevious(CInstance* instance) {
  instance->SetPosition(instance->xPrevious, instance->yPrevious);
  if (instance->pathState != nullptr && instance->pathState->pathIndex >= 0) {
    instance->pathState->pathPosition = instance->pathState->pathPositionPrevious;
  }
}

bool IsSolid(const CInstance* instance) { return (instance->instanceFlags & INSTANCE_SOLID) != 0; }

// One colliding pair: solid instances are put back before their events run,
// and back again when moving on still makes them collide.
void RunCollisionPair(CInstance* p, CInstance* q) {
  if (!p->CollideInstance(q, true) || p->IsDeactivated() || q->IsDeactivated()) return;
  QueueCollisionCheck(q);
  const bool solid = IsSolid(p) || IsSolid(q);
  if (solid) {
    BackToPrevious(p);
    BackToPrevious(q);
  }
  PerformEventChecked(p, q, p->objectIndex, ev_collision, q->objectIndex);
  PerformEventChecked(q, p, q->objectIndex, ev_collision, p->objectIndex);
  if (!solid) return;
  p->AdvancePath();
  q->AdvancePath();
  p->SetPosition(p->x + p->hSpeed, p->y + p->vSpeed);
  q->SetPosition(q->x + q->hSpeed, q->y + q->vSpeed);
  if (p->CollideInstance(q, true)) {
    BackToPrevious(p);
    BackToPrevious(q);
  }
}

void SearchCheckList() {
  while (checkList.head.next != &checkList.head) {
    InstanceLink& link = *checkList.head.next;
    CInstance* instance = link.owner;
    Unlink(link);
    if (!instance->IsLive()) continue;
    const CollisionRect rect = CollisionRectOf(instance->BoundingBox());
    int32_t visits = 0;
    CollisionRTree::SearchNode(tree->Root(), rect, visits, CollectPair, instance);
    if (MaskChangesPerFrame(instance)) retestNextStep.push_back(instance);
    instance->collisionPassStamp = CollisionPassNumber;
  }
}

// Without the tree: every live pair of instances of every object pair with
// a collision event between them. Instances made while a pair is processed
// wait for the next step.
void ProcessCollisionPairTable() {
  const CollisionPair* pairs = CollisionPairs();
  const int32_t count = CollisionPairCount();
  for (int32_t i = 0; i < count; ++i) {
    const CollisionPair& pair = pairs[i];
    if (!pair.active || pair.first == nullptr || pair.second == nullptr) continue;
    if (pair.first->ownInstances.first == nullptr) continue;
    const uint64_t limit = StepPassCounter++;
    const auto eligible = [limit](const CInstance* instance) {
      return instance->IsLive() && instance->createdStamp <= limit;
    };
    for (const ObjectInstanceList::Node* a = pair.first->ownInstances.first; a != nullptr;) {
      const ObjectInstanceList::Node* nextA = a->next;
      for (const ObjectInstanceList::Node* b = pair.second->ownInstances.first; b != nullptr;) {
        const ObjectInstanceList::Node* nextB = b->next;
        if (eligible(a->instance) && eligible(b->instance) && a->instance->CollideInstance(b->instance, true)) {
          RunCollisionPair(a->instance, b->instance);
        }
        b = nextB;
      }
      a = nextA;
    }
  }
}

}  // namespace

// ---------------------------------------------------------------------------

CollisionRTree* CollisionTree() { return tree; }

CollisionRect CollisionRectOf(const InstanceBBox& box) {
  return {std::min(box.left, box.right), std::min(box.top, box.bottom), std::max(box.left, box.right),
          std::max(box.top, box.bottom)};
}

bool ObjectKeepsInstancesInTree(const CGameObject* object) {
  return object != nullptr && (object->flags & (OBJECT_IN_COLLISION_EVENT | OBJECT_QUERY_MARKED)) != 0;
}

bool IsQueuedAsMoved(const CInstance* instance) { return instance->treeLinks[kMovedLink].list != nullptr; }
bool IsQueuedForCollisionCheck(const CInstance* instance) { return instance->treeLinks[kCheckLink].list != nullptr; }
uint32_t CollisionTreeRebuildCount() { return rebuildCount; }

void EnsureCollisionTree() {
  if (tree == nullptr) tree = new CollisionRTree(COLLISION_TREE_NODES_PER_BLOCK);
}

void DeleteCollisionTree() {
  delete tree;
  tree = nullptr;
  ++treeGeneration;
  EmptyList(movedList);
  EmptyList(checkList);
}

void ResetCollisionTree() {
  DeleteCollisionTree();
  tree = new CollisionRTree(COLLISION_TREE_NODES_PER_BLOCK);
}

void ClearObjectQueryMarks() {
  for (int32_t index = 0; index < ObjectCount(); ++index) {
    if (CGameObject* object = FindObjectByIndex(index)) object->flags &= ~OBJECT_QUERY_MARKED;
  }
}

void RebuildCollisionTree(bool resetObjectFlags) {
  ResetCollisionTree();
  ++rebuildCount;
  CRoom* room = CurrentRoom();
  if (room == nullptr) return;
  if (resetObjectFlags) ClearObjectQueryMarks();
  for (CInstance* instance = room->activeInstances.first; instance != nullptr; instance = instance->roomNext) {
    instance->instanceFlags &= ~INSTANCE_IN_COLLISION_TREE;
    instance->instanceFlags |= INSTANCE_BBOX_DIRTY;
    MarkInstanceMoved(instance);
    if (instance->IsLive() && instance->object != nullptr && (instance->object->flags & OBJECT_COLLISIONS_ON) != 0) {
      instance->ComputeBoundingBox(true);
    }
  }
  for (CInstance* instance = room->deactivatedInstances.first; instance != nullptr; instance = instance->roomNext) {
    instance->instanceFlags &= ~INSTANCE_IN_COLLISION_TREE;
  }
}

void AddInstanceToCollisionTree(CInstance* instance) {
  if (!CollisionOptions.treeInUse || instance == nullptr) return;
  EnsureCollisionTree();
  instance->ComputeBoundingBox(true);
  QueueCollisionCheck(instance);
}

void MarkInstanceMoved(CInstance* instance) {
  if (!CollisionOptions.treeInUse || instance == nullptr || !TracksMoves(instance)) return;
  LinkAtHead(movedList, instance->treeLinks[kMovedLink]);
  QueueCollisionCheck(instance);
}

void QueueCollisionCheck(CInstance* instance) {
  if (!CollisionOptions.treeInUse || instance == nullptr) return;
  if (instance->object == nullptr || (instance->object->flags & OBJECT_IN_COLLISION_EVENT) == 0) return;
  LinkAtHead(checkList, instance->treeLinks[kCheckLink]);
}

void RemoveInstanceFromCollisionTree(CInstance* instance) {
  if (instance == nullptr) return;
  // The lists are left in any case: a deleted instance must never stay linked.
  Unlink(instance->treeLinks[kMovedLink]);
  Unlink(instance->treeLinks[kCheckLink]);
  if (InTree(instance)) RemoveEntry(instance, CollisionRectOf(instance->bbox));
  instance->instanceFlags &= ~INSTANCE_IN_COLLISION_TREE;
  instance->collisionLeafHint = nullptr;
}

void UpdateCollisionTreeEntry(CInstance* instance, const InstanceBBox& oldBox) {
  if (!CollisionOptions.treeInUse || instance == nullptr || instance->IsDestroyed()) return;
  const bool hasEntry = InTree(instance);
  if (!hasEntry && instance->IsDeactivated()) return;
  if (!QualifiesForTree(instance)) return;
  EnsureCollisionTree();
  const CollisionRect oldRect = CollisionRectOf(oldBox);
  const CollisionRect newRect = CollisionRectOf(instance->bbox);
  if (hasEntry) {
    if (oldRect == newRect) return;
    // Small moves usually stay inside the leaf's cover: changed in place.
    if (!tree->Move(oldRect, newRect, instance, instance->collisionLeafHint)) return;
    tree->Remove(CollisionRTree::NodeCover(tree->Root()), instance);
  }
  tree->Insert(newRect, instance);
  instance->instanceFlags |= INSTANCE_IN_COLLISION_TREE;
  instance->collisionTreeGeneration = treeGeneration;
  instance->collisionLeafHint = nullptr;
}

void FlushCollisionTreeUpdates() {
  if (!CollisionOptions.treeInUse) return;
  while (movedList.head.next != &movedList.head) {
    InstanceLink& link = *movedList.head.next;
    CInstance* instance = link.owner;
    Unlink(link);
    if (instance->IsLive()) instance->ComputeBoundingBox(true);
  }
}

void ProcessCollisionEvents() {
  candidatePairs.clear();
  retestNextStep.clear();
  if (!CollisionOptions.treeInUse) {
    ProcessCollisionPairTable();
    return;
  }
  // Pending moves may make the tree: an instance that qualifies enters it.
  FlushCollisionTreeUpdates();
  if (tree != nullptr) SearchCheckList();
  ++CollisionPassNumber;
  EmptyList(checkList);
  for (CInstance* instance : retestNextStep) LinkAtHead(checkList, instance->treeLinks[kCheckLink]);
  // Handlers only flag instances destroyed and never start a pass, so the
  // pairs stay valid while they run.
  for (size_t i = 0; i < candidatePairs.size(); ++i) {
    RunCollisionPair(candidatePairs[i].searched, candidatePairs[i].found);
  }
}

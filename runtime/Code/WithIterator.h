// The runtime side of `with` blocks: a snapshot of the instances a target
// selects, walked with self switched to each of them and other switched to
// the instance that ran the block.
//
// Compiled code keeps a WithIterator on its own stack and calls:
//
//   WithIterator it;
//   if (WithIteratorBegin(&it, &self, &other, target) > 0) {
//     do { ...body... } while (WithIteratorNext(&it, &self));
//   }
//   WithIteratorEnd(&it, &self, &other);
//
// The snapshot is taken when the block starts: instances made in the body are
// not visited, and an instance destroyed or deactivated in the body of an
// earlier visit is still visited. The last instance gathered is visited first.
#pragma once

#include <cstdint>

class CInstance;

struct WithIterator {
  CInstance* savedSelf;
  CInstance* savedOther;
  // A null entry, then the instances still to visit after the first, in
  // reverse visiting order; null when nothing was selected.
  CInstance** instances;
  CInstance** cursor;  // one past the next entry to visit
};

// Selects the target's instances and switches self and other to the first
// visit. Answers the number selected, 0 for none, -1 for a target that is
// not valid in a with block (self and other are then unchanged).
int32_t WithIteratorBegin(WithIterator* iterator, CInstance** self, CInstance** other, int32_t target);
// Switches self to the next instance; false at the end.
bool WithIteratorNext(WithIterator* iterator, CInstance** self);
// Frees the snapshot and restores self and other.
void WithIteratorEnd(WithIterator* iterator, CInstance** self, CInstance** other);

// ---------------------------------------------------------------------------
// The gather list: an intrusive list of instances through their gather
// links, shared with the interpreter's with instruction. Each instance is on
// it at most once, at the position of its last append. Empty between uses.

void WithGather_Clear();
// Appends the instance (moving it to the tail when already on the list);
// answers whether it was already on the list.
bool WithGather_Append(CInstance* instance);
int32_t WithGather_Count();
// Writes the snapshot array of WithIteratorBegin from the list (a null entry,
// then members 1 to n - 1 in list order), empties the list and answers the
// last member, which is visited first. The array holds Count() entries.
CInstance* WithGather_Drain(CInstance** array);

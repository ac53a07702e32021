// A two-dimensional R-tree over integer rectangles with the quadratic split.
//
// Rectangles are inclusive on both ends: two rectangles overlap when each
// one's max is at least the other's min on both axes, so touching edges
// overlap. Nodes come from blocks of `nodesPerBlock` nodes and go back to a
// free list when removed, so that removing and re-inserting entries
// allocates nothing once the blocks exist.
//
// A node keeps its branch rectangles edge by edge (all minX, then all minY,
// ...): a search tests every branch of a node at once, without branches.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

template <typename Coord>
struct RTreeRect {
  Coord minX, minY, maxX, maxY;

  bool operator==(const RTreeRect& other) const {
    return minX == other.minX && minY == other.minY && maxX == other.maxX && maxY == other.maxY;
  }
  bool Overlaps(const RTreeRect& other) const {
    return minX <= other.maxX && other.minX <= maxX && minY <= other.maxY && other.minY <= maxY;
  }
  bool Contains(const RTreeRect& other) const {
    return minX <= other.minX && other.maxX <= maxX && minY <= other.minY && other.maxY <= maxY;
  }
  RTreeRect Union(const RTreeRect& other) const {
    return {std::min(minX, other.minX), std::min(minY, other.minY), std::max(maxX, other.maxX),
            std::max(maxY, other.maxY)};
  }
};

template <typename Data, typename Coord, typename Area, int MaxNodes, int MinNodes>
class RTree {
  static_assert(MaxNodes <= 32, "branch masks are 32 bits wide");

 public:
  using Rect = RTreeRect<Coord>;

  struct Node;
  // One branch as a value: inner nodes use child, leaves data.
  struct Branch {
    Rect rect;
    Node* child = nullptr;
    Data data = Data();
  };
  struct Node {
    int32_t count;
    int32_t level;  // 0 for leaves; -1 until placed, -2 while free
    Node* parent;   // null for the root; the next free node while free
    Coord minX[MaxNodes], minY[MaxNodes], maxX[MaxNodes], maxY[MaxNodes];
    union Slot {
      Node* child;
      Data data;
    } slots[MaxNodes];

    bool IsLeaf() const { return level == 0; }
    Rect RectAt(int32_t i) const { return {minX[i], minY[i], maxX[i], maxY[i]}; }
    void SetRect(int32_t i, const Rect& r) {
      minX[i] = r.minX;
      minY[i] = r.minY;
      maxX[i] = r.maxX;
      maxY[i] = r.maxY;
    }
    Node* ChildAt(int32_t i) const { return slots[i].child; }
    Data DataAt(int32_t i) const { return slots[i].data; }
    Branch BranchAt(int32_t i) const {
      Branch branch;
      branch.rect = RectAt(i);
      if (IsLeaf()) branch.data = slots[i].data;
      else branch.child = slots[i].child;
      return branch;
    }
    void SetBranch(int32_t i, const Branch& branch) {
      SetRect(i, branch.rect);
      if (IsLeaf()) {
        slots[i].data = branch.data;
      } else {
        slots[i].child = branch.child;
        branch.child->parent = this;
      }
    }
    int32_t IndexOfData(Data data) const {
      for (int32_t i = 0; i < count; ++i) {
        if (slots[i].data == data) return i;
      }
      return -1;
    }
    // The place of a child among the branches, -1 when it is not one.
    int32_t IndexOfChild(const Node* child) const {
      for (int32_t i = 0; i < count; ++i) {
        if (slots[i].child == child) return i;
      }
      return -1;
    }
    // Bit i set for each branch whose rectangle overlaps r.
    uint32_t OverlapMask(const Rect& r) const {
      return BranchMask([&](int32_t i) {
        return uint32_t(minX[i] <= r.maxX) & uint32_t(r.minX <= maxX[i]) & uint32_t(minY[i] <= r.maxY) &
               uint32_t(r.minY <= maxY[i]);
      });
    }
    // Bit i set for each branch whose rectangle contains r.
    uint32_t ContainMask(const Rect& r) const {
      return BranchMask([&](int32_t i) {
        return uint32_t(minX[i] <= r.minX) & uint32_t(r.maxX <= maxX[i]) & uint32_t(minY[i] <= r.minY) &
               uint32_t(r.maxY <= maxY[i]);
      });
    }
    // The test of every place at once (a fixed count the compiler unrolls),
    // limited to the branches in use.
    template <typename Hit>
    uint32_t BranchMask(Hit hit) const {
      uint32_t mask = 0;
      for (int32_t i = 0; i < MaxNodes; ++i) mask |= hit(i) << i;
      return mask & CountMask();
    }
    uint32_t CountMask() const { return count >= 32 ? ~0u : (1u << count) - 1u; }
  };

  // Stops the search when it answers false.
  using Callback = bool (*)(Data data, void* userData);

  explicit RTree(int32_t nodesPerBlock) : nodesPerBlock_(nodesPerBlock > 0 ? nodesPerBlock : 1) {
    root_ = NewNode();
    root_->level = 0;
  }
  virtual ~RTree() {
    for (Node* block : blocks_) std::free(block);
  }
  RTree(const RTree&) = delete;
  RTree& operator=(const RTree&) = delete;

  Node* Root() const { return root_; }
  // The height of the tree: the level of its root.
  int32_t Height() const { return root_->level; }

  void Insert(const Rect& rect, Data data) {
    Branch branch;
    branch.rect = rect;
    branch.data = data;
    InsertAtLevel(branch, 0);
  }

  // True when the entry was NOT found (nothing removed).
  bool Remove(const Rect& rect, Data data) {
    path_.clear();
    if (!FindEntry(rect, data, root_)) return true;
    RemoveAlongPath();
    return false;
  }

  // Gives an entry a new rectangle. When the branch leading to its leaf
  // already covers the new rectangle, the entry's rectangle changes in
  // place (every cover above still holds it); otherwise the entry is
  // removed and inserted again. True when the entry was NOT found under
  // `oldRect` (nothing changed).
  bool Move(const Rect& oldRect, const Rect& newRect, Data data) {
    void* noHint = nullptr;
    return Move(oldRect, newRect, data, noHint);
  }

  // The same with a hint: the leaf where the entry was last found (null
  // when unknown). A hint that still holds the entry spares the search from
  // the root; the hint is updated for the next call.
  bool Move(const Rect& oldRect, const Rect& newRect, Data data, void*& hint) {
    Node* leaf = static_cast<Node*>(hint);
    int32_t index = HintedIndex(leaf, data);
    path_.clear();
    if (index < 0) {
      if (!FindEntry(oldRect, data, root_)) {
        hint = nullptr;
        return true;
      }
      leaf = path_.back().node;
      index = path_.back().index;
    }
    hint = leaf;
    const Node* parent = leaf->parent;
    if (parent == nullptr || parent->RectAt(parent->IndexOfChild(leaf)).Contains(newRect)) {
      leaf->SetRect(index, newRect);
      return false;
    }
    if (path_.empty() && !PathUpFrom(leaf, index) && !FindEntry(oldRect, data, root_)) {
      hint = nullptr;
      return true;
    }
    RemoveAlongPath();
    Insert(newRect, data);
    hint = lastLeaf_;
    return false;
  }

  // The rectangle covering every branch of the node.
  static Rect NodeCover(const Node* node) {
    if (node->count == 0) return Rect{0, 0, 0, 0};
    Rect cover = node->RectAt(0);
    for (int32_t i = 1; i < node->count; ++i) cover = cover.Union(node->RectAt(i));
    return cover;
  }

  // Visits every leaf entry overlapping `rect`; `count` grows by one per
  // visit. False when the callback stopped the search.
  static bool SearchNode(const Node* node, const Rect& rect, int32_t& count, Callback callback, void* userData) {
    for (uint32_t mask = node->OverlapMask(rect); mask != 0; mask &= mask - 1) {
      const int32_t i = __builtin_ctz(mask);
      if (node->IsLeaf()) {
        ++count;
        if (!callback(node->DataAt(i), userData)) return false;
      } else if (!SearchNode(node->ChildAt(i), rect, count, callback, userData)) {
        return false;
      }
    }
    return true;
  }

  // Visits the leaf entries whose rectangles the segment may cross (the
  // column-clipped test of the collision queries); answers the visit count.
  int32_t SearchLine(float x1, float y1, float x2, float y2, Callback callback, void* userData) const {
    if (x1 >= x2) {
      std::swap(x1, x2);
      std::swap(y1, y2);
    }
    LineQuery query{x1, y1, x2 - x1, y2 - y1, callback, userData, 0};
    SearchLineNode(root_, query);
    return query.visits;
  }

 private:
  struct LineQuery {
    float sx, sy, dx, dy;
    Callback callback;
    void* userData;
    int32_t visits;
  };

  static bool LineMayCross(const Rect& r, const LineQuery& q) {
    const float ex = q.sx + q.dx, ey = q.sy + q.dy;
    const float left = float(r.minX), right = float(r.maxX), top = float(r.minY), bottom = float(r.maxY);
    if (q.sx >= right + 1.0f || ex < left || std::min(q.sy, ey) >= bottom + 1.0f || top > std::max(q.sy, ey)) {
      return false;
    }
    const float ly = q.sx >= left ? q.sy : q.sy + (ey - q.sy + 1.0f) / (ex - q.sx + 1.0f) * (left - q.sx);
    float ry = ey;
    if (ex > right) ry = ey + (ey - ly + 1.0f) / (ex - std::max(left, q.sx) + 1.0f) * (right - ex);
    if (top > ly && top > ry) return false;
    if (ly >= bottom + 1.0f && ry >= bottom + 1.0f) return false;
    return true;
  }

  static bool SearchLineNode(const Node* node, LineQuery& query) {
    for (int32_t i = 0; i < node->count; ++i) {
      if (!LineMayCross(node->RectAt(i), query)) continue;
      if (node->IsLeaf()) {
        ++query.visits;
        if (!query.callback(node->DataAt(i), query.userData)) return false;
      } else if (!SearchLineNode(node->ChildAt(i), query)) {
        return false;
      }
    }
    return true;
  }

  static Area RectArea(const Rect& r) { return Area(r.maxX - r.minX) * Area(r.maxY - r.minY); }

  // --- Node pool ------------------------------------------------------------
  Node* NewNode() {
    Node* node = nullptr;
    if (freeList_ != nullptr) {
      node = freeList_;
      freeList_ = node->parent;
    } else {
      if (blocks_.empty() || usedInNewest_ == nodesPerBlock_) {
        blocks_.push_back(static_cast<Node*>(std::malloc(sizeof(Node) * size_t(nodesPerBlock_))));
        usedInNewest_ = 0;
      }
      node = blocks_.back() + usedInNewest_++;
    }
    // Every edge defined: the mask tests read all MaxNodes places.
    std::memset(static_cast<void*>(node), 0, sizeof(Node));
    node->count = 0;
    node->level = -1;
    return node;
  }
  void FreeNode(Node* node) {
    node->count = 0;
    node->level = -2;
    node->parent = freeList_;
    freeList_ = node;
  }

  // --- Insertion ------------------------------------------------------------
  static Branch InnerBranch(Node* child) {
    Branch branch;
    branch.rect = NodeCover(child);
    branch.child = child;
    return branch;
  }

  void InsertAtLevel(const Branch& branch, int32_t level) {
    Node* split = nullptr;
    if (!InsertRecursive(branch, root_, split, level)) return;
    Node* newRoot = NewNode();
    newRoot->level = root_->level + 1;
    newRoot->SetBranch(0, InnerBranch(root_));
    newRoot->SetBranch(1, InnerBranch(split));
    newRoot->count = 2;
    root_ = newRoot;
  }

  // True when the node split (the new node in `split`).
  bool InsertRecursive(const Branch& branch, Node* node, Node*& split, int32_t level) {
    if (node->level > level) {
      const int32_t index = PickBranch(branch.rect, node);
      Node* childSplit = nullptr;
      if (!InsertRecursive(branch, node->ChildAt(index), childSplit, level)) {
        node->SetRect(index, branch.rect.Union(node->RectAt(index)));
        return false;
      }
      node->SetRect(index, NodeCover(node->ChildAt(index)));
      return AddBranch(InnerBranch(childSplit), node, split);
    }
    return AddBranch(branch, node, split);
  }

  // Least enlargement, then least area, then the first.
  int32_t PickBranch(const Rect& rect, const Node* node) const {
    int32_t best = 0;
    Area bestIncrease = 0, bestArea = 0;
    for (int32_t i = 0; i < node->count; ++i) {
      const Rect current = node->RectAt(i);
      const Area area = RectArea(current);
      const Area increase = RectArea(rect.Union(current)) - area;
      if (i == 0 || increase < bestIncrease || (increase == bestIncrease && area < bestArea)) {
        best = i;
        bestIncrease = increase;
        bestArea = area;
      }
    }
    return best;
  }

  // Notes in lastLeaf_ the leaf an entry lands in.
  bool AddBranch(const Branch& branch, Node* node, Node*& split) {
    if (node->count < MaxNodes) {
      node->SetBranch(node->count++, branch);
      if (node->IsLeaf()) lastLeaf_ = node;
      return false;
    }
    SplitNode(node, branch, split);
    if (node->IsLeaf()) lastLeaf_ = split->IndexOfData(branch.data) >= 0 ? split : node;
    return true;
  }

  // Guttman's quadratic split of the full node plus one branch.
  void SplitNode(Node* node, const Branch& extra, Node*& split) {
    constexpr int32_t kTotal = MaxNodes + 1;
    Branch all[kTotal];
    for (int32_t i = 0; i < MaxNodes; ++i) all[i] = node->BranchAt(i);
    all[MaxNodes] = extra;
    Rect cover = all[0].rect;
    for (int32_t i = 1; i < kTotal; ++i) cover = cover.Union(all[i].rect);
    const Area coverArea = RectArea(cover);

    int32_t group[kTotal];
    for (int32_t& g : group) g = -1;
    Rect groupCover[2];
    Area groupArea[2];
    int32_t groupCount[2] = {0, 0};
    const auto place = [&](int32_t index, int32_t g) {
      group[index] = g;
      groupCover[g] = groupCount[g] == 0 ? all[index].rect : groupCover[g].Union(all[index].rect);
      groupArea[g] = RectArea(groupCover[g]);
      ++groupCount[g];
    };

    // Seeds: the pair wasting the most area.
    Area worst = -coverArea - 1;
    int32_t seed0 = 0, seed1 = 1;
    for (int32_t i = 0; i < kTotal - 1; ++i) {
      for (int32_t j = i + 1; j < kTotal; ++j) {
        const Area waste = RectArea(all[i].rect.Union(all[j].rect)) - RectArea(all[i].rect) - RectArea(all[j].rect);
        if (waste > worst) {
          worst = waste;
          seed0 = i;
          seed1 = j;
        }
      }
    }
    place(seed0, 0);
    place(seed1, 1);

    constexpr int32_t kGroupLimit = kTotal - MinNodes;
    while (groupCount[0] + groupCount[1] < kTotal && groupCount[0] < kGroupLimit && groupCount[1] < kGroupLimit) {
      Area biggest = -1;
      int32_t chosen = -1, chosenGroup = 0;
      for (int32_t i = 0; i < kTotal; ++i) {
        if (group[i] != -1) continue;
        const Area growth0 = RectArea(all[i].rect.Union(groupCover[0])) - groupArea[0];
        const Area growth1 = RectArea(all[i].rect.Union(groupCover[1])) - groupArea[1];
        Area diff = growth1 - growth0;
        int32_t preferred = 0;
        if (diff < 0) {
          diff = -diff;
          preferred = 1;
        }
        if (chosen < 0 || diff > biggest ||
            (diff == biggest && groupCount[preferred] < groupCount[chosenGroup])) {
          biggest = diff;
          chosen = i;
          chosenGroup = preferred;
        }
      }
      place(chosen, chosenGroup);
    }
    if (groupCount[0] + groupCount[1] < kTotal) {
      const int32_t rest = groupCount[0] >= kGroupLimit ? 1 : 0;
      for (int32_t i = 0; i < kTotal; ++i) {
        if (group[i] == -1) place(i, rest);
      }
    }

    const int32_t level = node->level;
    node->count = 0;
    split = NewNode();
    split->level = level;
    for (int32_t i = 0; i < kTotal; ++i) {
      Node* target = group[i] == 0 ? node : split;
      target->SetBranch(target->count++, all[i]);
    }
  }

  // --- Removal --------------------------------------------------------------
  static void RemoveBranch(Node* node, int32_t index) {
    node->SetBranch(index, node->BranchAt(node->count - 1));
    --node->count;
  }

  // The entry's place in the hinted leaf, -1 when the hint does not hold
  // it. Free nodes have no branches, so a stale hint fails.
  static int32_t HintedIndex(const Node* leaf, Data data) {
    if (leaf == nullptr || leaf->level != 0 || leaf->count > MaxNodes) return -1;
    return leaf->IndexOfData(data);
  }

  // Fills path_ from the leaf up to the root; false (path_ empty) when the
  // chain of parents does not end at the root.
  bool PathUpFrom(Node* leaf, int32_t index) {
    path_.push_back({leaf, index});
    for (Node* child = leaf; child->parent != nullptr; child = child->parent) {
      path_.push_back({child->parent, child->parent->IndexOfChild(child)});
    }
    if (path_.back().node != root_) {
      path_.clear();
      return false;
    }
    std::reverse(path_.begin(), path_.end());
    return true;
  }

  // Fills path_ with the branches taken from the root to the entry, the
  // first such way in branch order. Only subtrees whose cover holds the
  // whole rectangle can hold an entry inserted with it; a stale rectangle
  // is retried by the callers with the root's cover, which holds everything.
  bool FindEntry(const Rect& rect, Data data, Node* node) {
    if (node->IsLeaf()) {
      const int32_t i = node->IndexOfData(data);
      if (i >= 0) path_.push_back({node, i});
      return i >= 0;
    }
    for (uint32_t mask = node->ContainMask(rect); mask != 0; mask &= mask - 1) {
      const int32_t i = __builtin_ctz(mask);
      path_.push_back({node, i});
      if (FindEntry(rect, data, node->ChildAt(i))) return true;
      path_.pop_back();
    }
    return false;
  }

  // Removes the entry path_ leads to. Going up, each node takes its child's
  // new cover, or drops a child left with fewer than MinNodes branches,
  // whose branches are inserted again at its level; a root left with one
  // child gives way to it.
  void RemoveAlongPath() {
    orphans_.clear();
    RemoveBranch(path_.back().node, path_.back().index);
    for (size_t k = path_.size() - 1; k-- > 0;) {
      Node* parent = path_[k].node;
      Node* child = path_[k + 1].node;
      if (child->count >= MinNodes) {
        parent->SetRect(path_[k].index, NodeCover(child));
      } else {
        orphans_.push_back(child);
        RemoveBranch(parent, path_[k].index);
      }
    }
    for (Node* orphan : orphans_) {
      for (int32_t i = 0; i < orphan->count; ++i) InsertAtLevel(orphan->BranchAt(i), orphan->level);
      FreeNode(orphan);
    }
    if (!root_->IsLeaf() && root_->count == 1) {
      Node* old = root_;
      root_ = old->ChildAt(0);
      root_->parent = nullptr;
      FreeNode(old);
    }
  }

  struct PathStep {
    Node* node;
    int32_t index;  // the branch taken
  };

  int32_t nodesPerBlock_;
  std::vector<Node*> blocks_;
  int32_t usedInNewest_ = 0;
  Node* freeList_ = nullptr;
  Node* root_ = nullptr;
  Node* lastLeaf_ = nullptr;  // where the last entry added to a leaf went
  // Kept between calls so that removals allocate nothing once warm.
  std::vector<Node*> orphans_;
  std::vector<PathStep> path_;
};

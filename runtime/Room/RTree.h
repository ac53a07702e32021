// A two-dimensional R-tree over integer rectangles with the quadratic split.
//
// Rectangles are inclusive on both ends: two rectangles overlap when each
// one's max is at least the other's min on both axes, so touching edges
// overlap. Nodes come from blocks of `nodesPerBlock` nodes and go back to a
// free list when removed, so that removing and re-inserting entries
// allocates nothing once the blocks exist.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <vector>

template <typename Coord>
struct RTreeRect {
  Coord minX, minY, maxX, maxY;

  bool operator==(const RTreeRect& other) const {
    return minX == other.minX && minY == other.minY && maxX == other.maxX && maxY == other.maxY;
  }
  // Evaluated without branches: the tree walks test thousands of these a
  // frame, and their outcomes are too irregular to predict.
  bool Overlaps(const RTreeRect& other) const {
    return (int(minX <= other.maxX) & int(other.minX <= maxX) & int(minY <= other.maxY) & int(other.minY <= maxY)) != 0;
  }
  bool Contains(const RTreeRect& other) const {
    return (int(minX <= other.minX) & int(other.maxX <= maxX) & int(minY <= other.minY) & int(other.maxY <= maxY)) != 0;
  }
  RTreeRect Union(const RTreeRect& other) const {
    return {std::min(minX, other.minX), std::min(minY, other.minY), std::max(maxX, other.maxX),
            std::max(maxY, other.maxY)};
  }
};

template <typename Data, typename Coord, typename Area, int MaxNodes, int MinNodes>
class RTree {
 public:
  using Rect = RTreeRect<Coord>;

  struct Node;
  // Inner nodes use child, leaves data: one word serves both.
  struct Branch {
    Rect rect;
    union {
      Node* child;
      Data data;
    };
  };
  struct Node {
    int32_t count;
    int32_t level;  // 0 for leaves; -1 until placed
    Branch branches[MaxNodes];
    bool IsLeaf() const { return level == 0; }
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
    // Kept between calls so that a removal allocates nothing once warm.
    std::vector<Node*>& orphans = orphans_;
    orphans.clear();
    if (RemoveRecursive(rect, data, root_, orphans)) return true;
    for (Node* orphan : orphans) {
      for (int32_t i = 0; i < orphan->count; ++i) InsertAtLevel(orphan->branches[i], orphan->level);
      FreeNode(orphan);
    }
    if (!root_->IsLeaf() && root_->count == 1) {
      Node* old = root_;
      root_ = old->branches[0].child;
      FreeNode(old);
    }
    return false;
  }

  // Gives an entry a new rectangle. When the branch leading to its leaf
  // already covers the new rectangle, the entry's rectangle changes in
  // place (every cover above still holds it); otherwise the entry is
  // removed and inserted again. True when the entry was NOT found under
  // `oldRect` (nothing changed).
  bool Move(const Rect& oldRect, const Rect& newRect, Data data) {
    if (MoveInPlace(oldRect, newRect, data, root_, nullptr)) return false;
    if (Remove(oldRect, data)) return true;
    Insert(newRect, data);
    return false;
  }

  // The rectangle covering every branch of the node.
  static Rect NodeCover(const Node* node) {
    if (node->count == 0) return Rect{0, 0, 0, 0};
    Rect cover = node->branches[0].rect;
    for (int32_t i = 1; i < node->count; ++i) cover = cover.Union(node->branches[i].rect);
    return cover;
  }

  // Visits every leaf entry overlapping `rect`; `count` grows by one per
  // visit. False when the callback stopped the search.
  static bool SearchNode(const Node* node, const Rect& rect, int32_t& count, Callback callback, void* userData) {
    if (node->IsLeaf()) {
      for (int32_t i = 0; i < node->count; ++i) {
        if (!node->branches[i].rect.Overlaps(rect)) continue;
        ++count;
        if (!callback(node->branches[i].data, userData)) return false;
      }
      return true;
    }
    for (int32_t i = 0; i < node->count; ++i) {
      if (node->branches[i].rect.Overlaps(rect) && !SearchNode(node->branches[i].child, rect, count, callback, userData)) {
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
      const Branch& branch = node->branches[i];
      if (!LineMayCross(branch.rect, query)) continue;
      if (node->IsLeaf()) {
        ++query.visits;
        if (!query.callback(branch.data, query.userData)) return false;
      } else if (!SearchLineNode(branch.child, query)) {
        return false;
      }
    }
    return true;
  }

  static Area RectArea(const Rect& r) { return Area(r.maxX - r.minX) * Area(r.maxY - r.minY); }

  // The entry's leaf under `node`, reached through branches that contain
  // the old rectangle; `bound` is the branch rectangle above `node` (null
  // for the root, which bounds nothing).
  static bool MoveInPlace(const Rect& oldRect, const Rect& newRect, Data data, Node* node, const Rect* bound) {
    if (node->IsLeaf()) {
      if (bound != nullptr && !bound->Contains(newRect)) return false;
      for (int32_t i = 0; i < node->count; ++i) {
        if (node->branches[i].data == data) {
          node->branches[i].rect = newRect;
          return true;
        }
      }
      return false;
    }
    for (int32_t i = 0; i < node->count; ++i) {
      const Rect& rect = node->branches[i].rect;
      if (rect.Contains(oldRect) && MoveInPlace(oldRect, newRect, data, node->branches[i].child, &rect)) return true;
    }
    return false;
  }

  // --- Node pool ------------------------------------------------------------
  Node* NewNode() {
    Node* node = nullptr;
    if (freeList_ != nullptr) {
      node = freeList_;
      freeList_ = *reinterpret_cast<Node**>(node);
    } else {
      if (blocks_.empty() || usedInNewest_ == nodesPerBlock_) {
        blocks_.push_back(static_cast<Node*>(std::malloc(sizeof(Node) * size_t(nodesPerBlock_))));
        usedInNewest_ = 0;
      }
      node = blocks_.back() + usedInNewest_++;
    }
    node->count = 0;
    node->level = -1;
    return node;
  }
  void FreeNode(Node* node) {
    *reinterpret_cast<Node**>(node) = freeList_;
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
    newRoot->branches[0] = InnerBranch(root_);
    newRoot->branches[1] = InnerBranch(split);
    newRoot->count = 2;
    root_ = newRoot;
  }

  // True when the node split (the new node in `split`).
  bool InsertRecursive(const Branch& branch, Node* node, Node*& split, int32_t level) {
    if (node->level > level) {
      const int32_t index = PickBranch(branch.rect, node);
      Node* childSplit = nullptr;
      if (!InsertRecursive(branch, node->branches[index].child, childSplit, level)) {
        node->branches[index].rect = branch.rect.Union(node->branches[index].rect);
        return false;
      }
      node->branches[index].rect = NodeCover(node->branches[index].child);
      return AddBranch(InnerBranch(childSplit), node, split);
    }
    return AddBranch(branch, node, split);
  }

  int32_t PickBranch(const Rect& rect, const Node* node) const {
    int32_t best = 0;
    Area bestIncrease = 0, bestArea = 0;
    for (int32_t i = 0; i < node->count; ++i) {
      const Rect& current = node->branches[i].rect;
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

  bool AddBranch(const Branch& branch, Node* node, Node*& split) {
    if (node->count < MaxNodes) {
      node->branches[node->count++] = branch;
      return false;
    }
    SplitNode(node, branch, split);
    return true;
  }

  // Guttman's quadratic split of the full node plus one branch.
  void SplitNode(Node* node, const Branch& extra, Node*& split) {
    constexpr int32_t kTotal = MaxNodes + 1;
    Branch all[kTotal];
    for (int32_t i = 0; i < MaxNodes; ++i) all[i] = node->branches[i];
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
      target->branches[target->count++] = all[i];
    }
  }

  // --- Removal --------------------------------------------------------------
  static void RemoveBranch(Node* node, int32_t index) { node->branches[index] = node->branches[--node->count]; }

  // True when not found. Only subtrees whose cover holds the whole
  // rectangle can hold an entry inserted with it; a stale rectangle is
  // retried by the caller with the root's cover, which holds everything.
  bool RemoveRecursive(const Rect& rect, Data data, Node* node, std::vector<Node*>& orphans) {
    if (node->IsLeaf()) {
      for (int32_t i = 0; i < node->count; ++i) {
        if (node->branches[i].data == data) {
          RemoveBranch(node, i);
          return false;
        }
      }
      return true;
    }
    for (int32_t i = 0; i < node->count; ++i) {
      if (!node->branches[i].rect.Contains(rect)) continue;
      Node* child = node->branches[i].child;
      if (RemoveRecursive(rect, data, child, orphans)) continue;
      if (child->count >= MinNodes) {
        node->branches[i].rect = NodeCover(child);
      } else {
        orphans.push_back(child);
        RemoveBranch(node, i);
      }
      return false;
    }
    return true;
  }

  int32_t nodesPerBlock_;
  std::vector<Node*> blocks_;
  int32_t usedInNewest_ = 0;
  Node* freeList_ = nullptr;
  Node* root_ = nullptr;
  std::vector<Node*> orphans_;
};

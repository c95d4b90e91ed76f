// The hierarchical strip set: a lazily grown binary tree over a box, each
// strip kept at the deepest node whose half holds it.
#include "pin/JkHierStrip.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>
#include <vector>

namespace {

struct Node {
  JsHierStripNode pub{};  // what callers read
  double region[6] = {};  // the part of the set's box this node covers
  int depth = 0;          // levels below the root
  std::unique_ptr<Node> child[2];
  std::vector<int32_t> words;  // the node's strip words
};

bool BoxOk(const JsLim1* b) {
  for (int k = 0; k < 3; ++k)
    if (!std::isfinite(b[k].min) || !std::isfinite(b[k].max) || b[k].min > b[k].max) return false;
  return true;
}

void EmptyBox(double box[6]) {
  for (int k = 0; k < 3; ++k) {
    box[2 * k] = 1e20;
    box[2 * k + 1] = -1e20;
  }
}

// The longest side of region, and the two halves it splits into.
int SplitAxis(const double r[6]) {
  int axis = 0;
  for (int k = 1; k < 3; ++k)
    if (r[2 * k + 1] - r[2 * k] > r[2 * axis + 1] - r[2 * axis]) axis = k;
  return axis;
}

}  // namespace

struct JsHierStripSet {
  std::unique_ptr<Node> root;
  int depth = 0;
  int kind = kJkHierStripWords;

  // The node box lands in (made on the way), with every node passed
  // growing its box by it.
  Node* Place(const JsLim1* box) {
    Node* n = root.get();
    for (;;) {
      for (int k = 0; k < 3; ++k) {
        n->pub.box[2 * k] = std::min(n->pub.box[2 * k], box[k].min);
        n->pub.box[2 * k + 1] = std::max(n->pub.box[2 * k + 1], box[k].max);
      }
      if (n->depth >= depth) return n;
      const int axis = SplitAxis(n->region);
      const double mid = 0.5 * (n->region[2 * axis] + n->region[2 * axis + 1]);
      int side = -1;
      if (box[axis].min >= n->region[2 * axis] && box[axis].max <= mid) side = 0;
      if (box[axis].min >= mid && box[axis].max <= n->region[2 * axis + 1]) side = side < 0 ? 1 : side;
      bool inside = true;
      for (int k = 0; k < 3; ++k)
        inside = inside && box[k].min >= n->region[2 * k] && box[k].max <= n->region[2 * k + 1];
      if (side < 0 || !inside) return n;
      if (!n->child[side]) {
        auto c = std::make_unique<Node>();
        std::copy(n->region, n->region + 6, c->region);
        c->region[2 * axis + (side == 0 ? 1 : 0)] = mid;
        c->depth = n->depth + 1;
        EmptyBox(c->pub.box);
        c->pub.kind = kind;
        (side == 0 ? n->pub.left : n->pub.right) = &c->pub;
        n->child[side] = std::move(c);
      }
      n = n->child[side].get();
    }
  }

  // Appends the words to the node box lands in. Out of memory throws (the
  // boxes passed may have grown by box already).
  int Add(const JsLim1* box, const std::vector<int32_t>& w) {
    if (!BoxOk(box)) return 1;
    Node* n = Place(box);
    n->words.insert(n->words.end(), w.begin(), w.end());
    n->pub.words = n->words.data();
    n->pub.nWords = static_cast<int32_t>(n->words.size());
    return 0;
  }
};

int JkHierStripMk(const JsLim1* box, int depth, int kind, JsHierStripSet** set) {
  if (!box || !set || !BoxOk(box) || depth < 0 || depth > 30 || kind != kJkHierStripWords) return 1;
  try {
    auto s = std::make_unique<JsHierStripSet>();
    s->root = std::make_unique<Node>();
    for (int k = 0; k < 3; ++k) {
      s->root->region[2 * k] = box[k].min;
      s->root->region[2 * k + 1] = box[k].max;
    }
    EmptyBox(s->root->pub.box);
    s->root->pub.kind = kind;
    s->depth = depth;
    s->kind = kind;
    *set = s.release();
    return 0;
  } catch (...) {
    return 1;
  }
}

int JkHierStripAdd(const JsLim1* box, int length, const int32_t* nodes, JsHierStripSet* set) {
  if (!box || !nodes || !set || length == INT32_MIN) return 1;
  const int m = length < 0 ? -length : length;
  if (m < 3) return 1;
  try {
    std::vector<int32_t> w;
    w.reserve(static_cast<size_t>(m) + 1);
    w.push_back(length);
    for (int k = 0; k < m; ++k) {
      if (nodes[k] < 0) return 1;
      w.push_back(nodes[k]);
    }
    return set->Add(box, w);
  } catch (...) {
    return 1;
  }
}

int JkHierStripAdd(const JsLim1* box, int zero, int count, const int32_t* nodes, JsHierStripSet* set) {
  if (!box || !set || zero != 0 || count < 0 || (count > 0 && !nodes)) return 1;
  if (count == 0) return 0;
  if (count > (INT32_MAX - 1) / 4) return 1;
  try {
    std::vector<int32_t> w;
    w.reserve(4 * static_cast<size_t>(count));
    for (int t = 0; t < count; ++t) {
      w.push_back(3);
      for (int c = 0; c < 3; ++c) {
        if (nodes[3 * t + c] < 0) return 1;
        w.push_back(nodes[3 * t + c]);
      }
    }
    return set->Add(box, w);
  } catch (...) {
    return 1;
  }
}

const JsHierStripNode* JkHierStripRoot(const JsHierStripSet* set) {
  return set && set->root ? &set->root->pub : nullptr;
}

void JkHierStripFree(JsHierStripSet** set) {
  if (!set || !*set) return;
  delete *set;
  *set = nullptr;
}

double PINTolForLod(int faces, const JsLim1* box) {
  if (!box || !BoxOk(box)) return 0.0;
  double d2 = 0.0;
  for (int k = 0; k < 3; ++k) d2 += (box[k].max - box[k].min) * (box[k].max - box[k].min);
  const double diag = std::sqrt(d2);
  return faces < 1 ? diag : diag / std::sqrt(static_cast<double>(faces));
}

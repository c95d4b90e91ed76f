// The minimal edge path: two best-first searches, one from each end vertex,
// each steered by the straight-line distance to the other end, that stop at
// the first vertex both have settled.
#include "query/EdgMinPath.h"

#include <cmath>
#include <queue>
#include <unordered_map>
#include <vector>

#include "common/DbMsg.h"
#include "core/JkEsc.h"
#include "query/EdgEval.h"
#include "query/IdxListItr.h"
#include "query/LocGeomCnt.h"
#include "table/TtUtil.h"

namespace {

constexpr double kUnreached = 1e20;

struct Side {
  int prev = -1;  // vertex this one was settled from
  int pred = -1;  // edge it was settled by; settled when >= 0
  double g = kUnreached;
  double h = 0.0;
};

struct Node {
  Side side[2];
};

struct Item {
  int edge;
  int vertex;
  double g;
  double f;
};

struct ByF {
  bool operator()(const Item& a, const Item& b) const { return a.f > b.f; }
};

using Frontier = std::priority_queue<Item, std::vector<Item>, ByF>;

double Dist(const double* a, const double* b) {
  return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

class Search {
 public:
  Search(JsApplTopTable* tt, int start, int end, JsIntSet* block)
      : tt_(tt), origin_{start, end}, block_(block), edgeCount_(JkTtCount(tt->tbl_edge)) {}

  int Run(JsIntSet* skip, JsListObj** result, int* found) {
    if (int st = JkVtxGetCoords(tt_, origin_[0], target_[1])) return st;
    if (int st = JkVtxGetCoords(tt_, origin_[1], target_[0])) return st;
    // An origin costs nothing on its own side, so that a cycle back to it
    // never settles it and its chain always ends there.
    for (int s = 0; s < 2; ++s) {
      nodes_[origin_[s]].side[s].g = 0.0;
      if (int st = Push(s, origin_[s], 0.0, -1)) return st;
    }
    while (!front_[0].empty() || !front_[1].empty()) {
      if (JkEscPoll()) return 1;
      int v = -1;
      if (int st = Step(0, &v)) return st;
      if (v == origin_[1]) return Collect(0, skip, result, found);
      if (v >= 0 && Settled(v, 1)) {
        if (int st = Join(v)) return st;
        return Collect(1, skip, result, found);
      }
      if (int st = Step(1, &v)) return st;
      if (v == origin_[0]) return Collect(1, skip, result, found);
      if (v >= 0 && Settled(v, 0)) {
        if (int st = Join(v)) return st;
        return Collect(1, skip, result, found);
      }
    }
    return 0;
  }

 private:
  bool Settled(int v, int s) {
    auto it = nodes_.find(v);
    return it != nodes_.end() && it->second.side[s].pred >= 0;
  }

  // Pushes the edges at x on side s, reached at cost g through edge arrive.
  int Push(int s, int x, double g, int arrive) {
    JsVertex* vx = nullptr;
    if (int st = JkTtGetPtr(tt_->tbl_vrtx, x, &vx)) return st;
    if (!vx) return 1;
    JsListItr itr{};
    if (JkListItrInit2(vx->edges, 0, &itr) != 0) return 1;
    for (;;) {
      int e = -1;
      JsEdge* rec = nullptr;
      const int it = JkEdgIdxListItr(tt_, &itr, nullptr, &e, &rec);
      if (it == kJkListItrEnd) return 0;
      if (it != 0) return it;
      if (e == arrive || rec->vertices[0] == rec->vertices[1]) continue;
      if (block_ && JkIntSetContains(block_, e)) continue;
      const int w = rec->vertices[0] == x ? rec->vertices[1] : rec->vertices[0];
      if (w < 0) continue;
      Side& ws = nodes_[w].side[s];
      if (ws.pred < 0) {
        double p[3] = {0, 0, 0};
        if (int st = JkVtxGetCoords(tt_, w, p)) return st;
        ws.h = Dist(p, target_[s]);
      }
      double len = 0.0;
      if (int st = JkEdgInqLen(tt_, e, &len)) return st;
      const double g2 = g + len;
      if (g2 < ws.g) front_[s].push({e, w, g2, g2 + ws.h});
    }
  }

  // One step of side s: the vertex it settles into *v (-1 for none).
  int Step(int s, int* v) {
    *v = -1;
    while (!front_[s].empty()) {
      const Item top = front_[s].top();
      front_[s].pop();
      Side& vs = nodes_[top.vertex].side[s];
      if (top.g >= vs.g) continue;
      JsEdge* rec = nullptr;
      if (int st = JkTtGetPtr(tt_->tbl_edge, top.edge, &rec)) return st;
      if (!rec) return 1;
      vs.prev = rec->vertices[0] == top.vertex ? rec->vertices[1] : rec->vertices[0];
      vs.pred = top.edge;
      vs.g = top.g;
      *v = top.vertex;
      if (top.vertex == origin_[1 - s]) return 0;
      return Push(s, top.vertex, top.g, top.edge);
    }
    return 0;
  }

  // Carries side 0's chain from m back to the start over into side 1's
  // links, so that side 1's chain runs from the start to the end.
  int Join(int m) {
    int x = m;
    for (int steps = 0; x != origin_[0]; ++steps) {
      if (steps > edgeCount_) return 1;
      auto it = nodes_.find(x);
      if (it == nodes_.end()) return 1;
      const Side s0 = it->second.side[0];
      if (s0.prev < 0 || s0.pred < 0) return 1;
      Side& p1 = nodes_[s0.prev].side[1];
      p1.prev = x;
      p1.pred = s0.pred;
      x = s0.prev;
    }
    return 0;
  }

  // Follows side s's links from the far origin and appends the chain in
  // start-to-end order.
  int Collect(int s, JsIntSet* skip, JsListObj** result, int* found) {
    std::vector<int> chain;
    int x = origin_[1 - s];
    for (int steps = 0; x != origin_[s]; ++steps) {
      if (steps >= edgeCount_) return 1;
      auto it = nodes_.find(x);
      if (it == nodes_.end()) return 1;
      const Side& xs = it->second.side[s];
      if (xs.prev < 0 || xs.pred < 0) return 1;
      if (!skip || !JkIntSetContains(skip, xs.pred)) chain.push_back(xs.pred);
      if (block_ && JkIntSetAdd(block_, xs.pred) != 0) return 1;
      x = xs.prev;
    }
    if (s == 0) chain.assign(chain.rbegin(), chain.rend());
    JsListObj* made = nullptr;
    JsListObj* list = *result;
    if (!list && ttutil::IntListMk(10, 10, &made) != 0) return 1;
    if (!list) list = made;
    for (int e : chain) {
      if (JkListSet(list, list->count, &e) != 0) {
        JkListDel(&made);
        return 1;
      }
    }
    if (made) *result = made;
    *found = 1;
    return 0;
  }

  JsApplTopTable* tt_;
  int origin_[2];
  JsIntSet* block_;
  int edgeCount_;
  double target_[2][3] = {{0, 0, 0}, {0, 0, 0}};
  std::unordered_map<int, Node> nodes_;
  Frontier front_[2];
};

}  // namespace

int JkEdgMinPath(JsApplTopTable* tt, int start, int end, JsIntSet* skip, JsIntSet* block, JsListObj** result,
                 int* found) {
  try {
    if (!found) return 1;
    *found = 0;
    if (!tt || !result) return 1;
    if (start < 0 || end < 0) return 0;
    if (start == end) {
      *found = 1;
      return 0;
    }
    Search search(tt, start, end, block);
    return search.Run(skip, result, found);
  } catch (...) {
    return DbErrCaught("JkEdgMinPath");
  }
}

// The cell boundary walk: the gathering of a cell's start nodes, the walk
// around the part of the cell inside the face, and its turn test.
#include "tess/CellWalk.h"

#include <cmath>

#include "core/JkGlobals.h"
#include "core/JkMem.h"
#include "tess/TessErr.h"

namespace {

constexpr double kOnSide = 1e-9;       // a node within this of a side lies on it
constexpr int kStartGrowth = 500;      // start list growth
constexpr int kPolyGrowth = 500;       // cell polygon growth
constexpr int kPolyMaxPoints = 20000;  // a polygon past this many points ends its walk

// Crossing codes: where the boundary crosses a u-isoline (0-3) or a
// v-isoline (4-7); the entering codes of the four sides.
enum : int32_t { kEnterLeft = 0, kEnterRight = 1, kEnterBottom = 4, kEnterTop = 5 };

bool CornersFit(const FaceRep* rep, const int lo[2], const int hi[2]) {
  return lo[0] >= 0 && lo[1] >= 0 && hi[0] < rep->nu && hi[1] < rep->nv && lo[0] <= hi[0] && lo[1] <= hi[1] &&
         rep->uIso && rep->vIso;
}

// The cell box.
struct Box {
  double u0, u1, v0, v1;
};
Box CellBox(const FaceRep* rep, const int lo[2], const int hi[2]) {
  return Box{rep->uIso[lo[0]].value, rep->uIso[hi[0]].value, rep->vIso[lo[1]].value, rep->vIso[hi[1]].value};
}

// The node following node in the boundary list of the pre-edge that leaves
// it (*follower); 0, 1 when it is the last, or the look-up's status.
int Follower(int node, const FaceRep* rep, JsApplTopTable* tt, int* follower) {
  *follower = -1;
  const int b = rep->nodes[node].nextB;
  if (b < 0 || b >= rep->nBnd) return kBndListNotFound;
  const JsXRef2 pe{rep->bnd[b].loop, rep->bnd[b].pe};
  int pos = -1;
  JsBndPntList* list = nullptr;
  if (const int st = PreEdgeBndListFind(node, &pe, rep, tt, &pos, &list)) return st;
  if (pos + 1 >= list->count) return 1;
  const int nb = list->idx[pos + 1];
  if (nb < 0 || nb >= rep->nBnd) return 1;
  *follower = rep->bnd[nb].node;
  return *follower >= 0 && *follower < rep->nNodes ? 0 : 1;
}

// The ways a walk runs from a node.
enum Dir { kBottom, kRight, kTop, kLeft, kAlongBnd };

// One run of the walk: along an isoline list or a boundary list, from pos
// by step.
struct Run {
  Dir dir = kBottom;
  const int32_t* entries = nullptr;  // node indices (isoline) or boundary point indices
  int count = 0;
  int pos = 0;
  int step = 1;
};

// Statuses of a decision besides 0 and a failure.
constexpr int kWalkEnds = -1;

struct Walk {
  JsCellPoly* poly;
  JsApplTopTable* tt;
  FaceRep* rep;
  const int* lo;
  const int* hi;
  Box box;
  int start;
  int turn = 0;       // the last turn test's answer
  bool first = true;  // the walk's first decision is still to come
  bool lastAlongBnd = false;
  int lastBnd = -1;  // the boundary point the walk came through last

  // The run along a side of the cell from node n.
  int Side(Dir d, int n, Run* run) const {
    const bool uIso = d == kRight || d == kLeft;
    const int idx = d == kLeft ? lo[0] : d == kRight ? hi[0] : d == kBottom ? lo[1] : hi[1];
    const JsIsoline* iso = uIso ? rep->uIso : rep->vIso;
    if (iso[idx].count <= 0 || !iso[idx].nodes)
      return TessErrLog(TESS_ERR_BAD_ARG, "CellBoundaryWalk: an empty isoline");
    const int pos = IsoNodePos(n, uIso ? 1 : 0, iso, idx, rep->nodes);
    if (pos < 0 || pos >= iso[idx].count)
      return TessErrLog(TESS_ERR_BAD_ARG, "CellBoundaryWalk: a node off its isoline");
    run->dir = d;
    run->entries = iso[idx].nodes;
    run->count = iso[idx].count;
    run->pos = pos;
    run->step = d == kBottom || d == kRight ? 1 : -1;
    return 0;
  }

  // The run along the boundary list of the pre-edge of boundary point b from
  // node n.
  int AlongBnd(int n, int b, Run* run) const {
    if (b < 0 || b >= rep->nBnd) return TessErrLog(TESS_ERR_BAD_ARG, "CellBoundaryWalk: a boundary point");
    const JsXRef2 pe{rep->bnd[b].loop, rep->bnd[b].pe};
    int pos = -1;
    JsBndPntList* list = nullptr;
    const int st = PreEdgeBndListFind(n, &pe, rep, tt, &pos, &list);
    if (st == kBndListNotFound) return kWalkEnds;
    if (st != 0) return st;
    if (list->count <= 1) return kWalkEnds;
    run->dir = kAlongBnd;
    run->entries = list->idx;
    run->count = list->count;
    run->pos = pos;
    run->step = 1;
    return 0;
  }

  // Step 2: where the walk goes from node n.
  int Decide(int n, Run* run) {
    const JsPreEdgEvent& N = rep->nodes[n];
    const double u = N.pnt.u, v = N.pnt.v;
    const bool onB = std::fabs(v - box.v0) <= kOnSide, onT = std::fabs(v - box.v1) <= kOnSide;
    const bool onL = std::fabs(u - box.u0) <= kOnSide, onR = std::fabs(u - box.u1) <= kOnSide;
    if (N.kind == kNodeGrid) {
      if (onL && onB) return Side(kBottom, n, run);
      if (onR && onB) return Side(kRight, n, run);
      if (onR && onT) return Side(kTop, n, run);
      if (onL && onT) return Side(kLeft, n, run);
      return kWalkEnds;
    }
    if (N.kind == kNodeCrossing) {
      const int c = CrossCode(N);
      if (onB && c == kEnterTop) return Side(kBottom, n, run);
      if (onR && c == kEnterLeft) return Side(kRight, n, run);
      if (onT && c == kEnterBottom) return Side(kTop, n, run);
      if (onL && c == kEnterRight) return Side(kLeft, n, run);
      if (onB || onR || onT || onL) return AlongBnd(n, CrossBndPnt(N), run);
      return kWalkEnds;
    }
    if (N.kind != kNodeVertex) return kWalkEnds;
    if (v < box.v0 - kOnSide || u < box.u0 - kOnSide || v > box.v1 + kOnSide || u > box.u1 + kOnSide) return kWalkEnds;
    const int cu = N.uCross, cv = N.vCross;
    const bool reached = !first && lastAlongBnd;
    bool tested = false;
    auto negative = [&]() {
      if (!tested) {
        int t = 0;
        BndTurnAtNode(n, rep, tt, poly, &t);
        turn = t;
        tested = true;
      }
      return turn < 0;
    };
    auto followerRightOfU1 = [&]() {
      int f = -1;
      return Follower(n, rep, tt, &f) == 0 && rep->nodes[f].pnt.u >= box.u1 - kOnSide;
    };
    const bool B = onB && (cv == 5 || cv == 7 || cu == 3 || (reached && cv == 4 && negative()) || (onR && cu == 0) ||
                           (onL && cu == 1));
    const bool R = onR && (cu == 0 || cu == 3 || cv == 6 || (reached && cu == 1 && followerRightOfU1() && negative()) ||
                           (onB && cv == 5) || (onT && cv == 4));
    const bool T = onT && (cv == 4 || cv == 6 || cu == 2 || (reached && cv == 5 && negative()) || (onR && cu == 0) ||
                           (onL && cu == 1));
    const bool L = onL && (cu == 1 || cu == 2 || cv == 7 || (reached && cu == 0 && negative()) || (onT && cv == 4) ||
                           (onB && cv == 5));
    if (B && (L || !R)) return Side(kBottom, n, run);
    if (B && R) return Side(kRight, n, run);
    if (R && !T) return Side(kRight, n, run);
    if (R && T) return Side(kTop, n, run);
    if (T && !L) return Side(kTop, n, run);
    if (L) return Side(kLeft, n, run);
    return AlongBnd(n, N.nextB, run);
  }

  // Appends node m reached through boundary point b; kWalkEnds when the
  // polygon is full past its limit.
  int Append(int m) {
    if (poly->count >= poly->capacity) {
      if (poly->count > kPolyMaxPoints) return kWalkEnds;
      void* p = poly->points;
      const int cap = poly->capacity + kPolyGrowth;
      if (const int st = p ? JkMemResize(sizeof(JsCellPnt) * cap, &p) : JkMemAlloc(sizeof(JsCellPnt) * cap, &p))
        return st;
      poly->points = static_cast<JsCellPnt*>(p);
      poly->capacity = cap;
    }
    JsCellPnt& c = poly->points[poly->count++];
    c = JsCellPnt{};
    c.pnt = rep->nodes[m].pnt;
    c.node = c.node2 = m;
    c.bnd = lastBnd;
    return 0;
  }

  int Go() {
    int n = start;
    for (;;) {
      Run run;
      const int st = Decide(n, &run);
      if (st == kWalkEnds) return 0;
      if (st != 0) return st;
      if (first) {
        poly->orient = face_dir;
        poly->mode = run.dir == kAlongBnd                    ? kCellModeBoundary
                     : run.dir == kLeft || run.dir == kRight ? kCellModeU
                                                             : kCellModeV;
        first = false;
      }
      if (run.dir == kAlongBnd) poly->mode = kCellModeBoundary;
      lastAlongBnd = run.dir == kAlongBnd;
      int next = -1, prev = -1;
      bool runFirst = true;
      for (int pos = run.pos;; pos += run.step) {
        if (pos < 0 || pos >= run.count) return 0;
        int m = run.entries[pos];
        if (run.dir == kAlongBnd) {
          if (m < 0 || m >= rep->nBnd) return TessErrLog(TESS_ERR_BAD_ARG, "CellBoundaryWalk: a boundary point");
          lastBnd = m;
          m = rep->bnd[m].node;
        }
        if (m < 0 || m >= rep->nNodes) return TessErrLog(TESS_ERR_BAD_ARG, "CellBoundaryWalk: a node");
        JsPreEdgEvent& M = rep->nodes[m];
        if (!M.live || m == prev) continue;
        if (M.kind != kNodeBndPnt && !runFirst) {
          if (m == start) return 0;
          next = m;
          break;
        }
        runFirst = false;
        prev = m;
        if (M.pnt.u < box.u0 - kOnSide || M.pnt.u > box.u1 + kOnSide || M.pnt.v < box.v0 - kOnSide ||
            M.pnt.v > box.v1 + kOnSide)
          return 0;
        if (const int a = Append(m)) return a == kWalkEnds ? 0 : a;
        if (M.kind == kNodeBndPnt && M.prevB >= 0 && M.prevB < rep->nBnd) rep->bnd[M.prevB].flag = 1;
        if (M.visit == 1 && m != start && turn >= 0) {
          M.visit = M.kind == kNodeVertex && M.pairFlag == 0 ? 2 : 0;
          return 0;
        }
        if (M.visit != -1 && M.visit != 1 && turn >= 0) M.visit = 1;
      }
      n = next;
    }
  }
  int face_dir = 1;
};

}  // namespace

int Orient2d(const JsPreEdgPolyPnt* p, const JsPreEdgPolyPnt* q, const JsPreEdgPolyPnt* r) {
  const double d = (p->u - r->u) * (q->v - r->v) - (p->v - r->v) * (q->u - r->u);
  if (d > -1e-12 && d < 1e-12) return 0;
  return d > 1e-12 ? 1 : -1;
}

int BndTurnAtNode(int node, const FaceRep* rep, JsApplTopTable* tt, const JsCellPoly* poly, int* turn) {
  if (!rep || !tt || !poly || !turn || node < 0 || node >= rep->nNodes)
    return TessErrLog(TESS_ERR_BAD_ARG, "BndTurnAtNode");
  *turn = 0;
  if (poly->count <= 0) return 1;
  int f = -1;
  if (const int st = Follower(node, rep, tt, &f)) return st;
  *turn = Orient2d(&poly->points[poly->count - 1].pnt, &rep->nodes[node].pnt, &rep->nodes[f].pnt);
  return 0;
}

int CellStartsGather(JsFace* face, const void* /*block*/, const int lo[2], const int hi[2], int* capacity, int* count,
                     int32_t** list) {
  FaceRep* rep = static_cast<FaceRep*>(face ? face->app.data : nullptr);
  if (!rep || !lo || !hi || !capacity || !count || !list || *capacity < 0 || (*capacity > 0 && !*list) ||
      !CornersFit(rep, lo, hi))
    return TessErrLog(TESS_ERR_BAD_ARG, "CellStartsGather");
  *count = 0;
  const double tol = JgFtrVersion < 1900 ? 1e-12 : 1e-9;
  const Box box = CellBox(rep, lo, hi);
  int last = -1;  // the start taken last
  auto take = [&](int n) {
    if (*count >= *capacity) {
      void* p = *list;
      const int cap = *capacity + kStartGrowth;
      if (const int st = p ? JkMemResize(sizeof(int32_t) * cap, &p) : JkMemAlloc(sizeof(int32_t) * cap, &p)) return st;
      *list = static_cast<int32_t*>(p);
      *capacity = cap;
    }
    (*list)[(*count)++] = n;
    rep->nodes[n].visit = 0;
    last = n;
    return 0;
  };
  // The sides: left, right, bottom, top; each an isoline and the node
  // coordinate along it, its range, and its entering codes.
  struct Side {
    const JsIsoline* iso;
    bool alongV;  // a u-isoline: nodes sorted by v
    double from, to;
    int32_t enter;
  };
  const Side sides[4] = {
      {&rep->uIso[lo[0]], true, box.v0, box.v1, kEnterLeft},
      {&rep->uIso[hi[0]], true, box.v0, box.v1, kEnterRight},
      {&rep->vIso[lo[1]], false, box.u0, box.u1, kEnterBottom},
      {&rep->vIso[hi[1]], false, box.u0, box.u1, kEnterTop},
  };
  for (int s = 0; s < 4; ++s) {
    const Side& side = sides[s];
    if (side.iso->count <= 0 || !side.iso->nodes) continue;
    const int first = IsoListSearch(side.iso->count, side.iso->nodes, rep->nodes, side.alongV ? 0 : 1, side.from);
    for (int pos = first; pos < side.iso->count; ++pos) {
      const int n = side.iso->nodes[pos];
      if (n < 0 || n >= rep->nNodes) return TessErrLog(TESS_ERR_BAD_ARG, "CellStartsGather: a node");
      const JsPreEdgEvent& N = rep->nodes[n];
      const double c = side.alongV ? N.pnt.v : N.pnt.u;
      if (c < side.from - tol) continue;
      if (c > side.to + tol) break;
      if (n == last || !N.live) continue;
      bool takeIt = false;
      if (N.kind == kNodeGrid) {
        takeIt = N.visit != -2;
      } else if (N.kind == kNodeCrossing) {
        takeIt = CrossCode(N) == side.enter;
      } else if (N.kind == kNodeVertex && N.bndFlag != 0) {
        const int32_t code = side.alongV ? N.uCross : N.vCross;
        // The one corner of each side where an entering node is judged by
        // its visit state like the rest.
        bool corner = false;
        if (s == 0) corner = std::fabs(c - side.to) <= kOnSide && (N.vCross == 4 || N.vCross == 6);
        if (s == 1) corner = std::fabs(c - side.from) <= kOnSide && (N.vCross == 5 || N.vCross == 7);
        if (s == 2) corner = std::fabs(c - side.from) <= kOnSide && (N.uCross == 1 || N.uCross == 2);
        if (s == 3) corner = std::fabs(c - side.to) <= kOnSide && (N.uCross == 0 || N.uCross == 3);
        takeIt = (code == side.enter && !corner) || N.visit != 2;
      }
      if (takeIt)
        if (const int st = take(n)) return st;
    }
  }
  // A grid corner taken last gives way to a crossing node just beside it.
  if (rep->nNodes >= 1 && rep->nNodes <= 1000 && last >= 0 && rep->nodes[last].kind == kNodeGrid) {
    int crossings = 0, near = -1;
    const JsPreEdgEvent& g = rep->nodes[last];
    for (int k = 0; k < rep->nNodes; ++k) {
      const JsPreEdgEvent& N = rep->nodes[k];
      if (N.kind != kNodeCrossing) continue;
      ++crossings;
      if (std::fabs(N.pnt.u - g.pnt.u) + std::fabs(N.pnt.v - g.pnt.v) < 10.0 * tol) near = k;
    }
    if (crossings < 100 && near >= 0) {
      (*list)[*count - 1] = near;
      rep->nodes[near].visit = 0;
    }
  }
  return 0;
}

int CellBoundaryWalk(JsCellPoly* poly, JsApplTopTable* tt, JsFace* face, int start, int zero, const int lo[2],
                     const int hi[2]) {
  FaceRep* rep = static_cast<FaceRep*>(face ? face->app.data : nullptr);
  if (!poly || !tt || !rep || zero != 0 || !lo || !hi || start < 0 || start >= rep->nNodes || !CornersFit(rep, lo, hi))
    return TessErrLog(TESS_ERR_BAD_ARG, "CellBoundaryWalk");
  poly->count = 0;
  poly->orient = 0;
  poly->mode = kCellModeBoundary;
  Walk w{poly, tt, rep, lo, hi, CellBox(rep, lo, hi), start};
  w.face_dir = face->face_dir;
  return w.Go();
}

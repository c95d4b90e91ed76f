// The Delaunay triangulation of a cell's points: the incremental build
// (locate, split, flip inside a bounding triangle) and the divide-and-conquer
// build (sorted points, hulls merged from their lower common tangent up,
// ghost triangles along the hull while it runs).
#include "tess/Delaunay.h"

#include <algorithm>
#include <cmath>

#include "core/JkArr.h"
#include "core/JkMem.h"
#include "core/JkPredicates.h"
#include "tess/TessErr.h"
#include "geom/GeomPoint.h"

namespace {

// Positive when a, b, c turn counterclockwise, 0 when they lie on one line. The predicate gets
// only the address of u, so v must follow u directly in memory.
double Ccw(const JsCellPnt *a, const JsCellPnt *b, const JsCellPnt *c) {
  return jkcounterclockwise(&a->pnt.u, &b->pnt.u, &c->pnt.u);
}
// Positive when d lies inside the circle through a, b, c, provided those three run
// counterclockwise; for a clockwise triple the sign is reversed, so the argument order matters at
// the call sites.
double InCircle(const JsCellPnt *a, const JsCellPnt *b, const JsCellPnt *c, const JsCellPnt *d) {
  return jkincircle(&a->pnt.u, &b->pnt.u, &c->pnt.u, &d->pnt.u);
}
bool Same(const JsCellPnt *p, const JsCellPnt *q, double tol) { return JkPt2Same(tol, tol, &p->pnt.u, &q->pnt.u) != 0; }
// False for a freed record (no vertices) and also for a ghost triangle, which has one null vertex.
// Code that must tell the two apart asks TriDead as well.
bool Real(const JsTriRec *t) { return t->vtx[0] && t->vtx[1] && t->vtx[2]; }

// Compares addresses, not coordinates, so an input point that coincides with a bounding corner is
// still an ordinary point, and a null vertex is no bounding one.
bool IsBound(const JsTriMesh *m, const JsCellPnt *p) {
  return p == &m->bound[0] || p == &m->bound[1] || p == &m->bound[2];
}
bool TouchesBound(const JsTriMesh *m, const JsTriRec *t) {
  return IsBound(m, t->vtx[0]) || IsBound(m, t->vtx[1]) || IsBound(m, t->vtx[2]);
}

// Vertices of a new triangle: edge 0 runs org to dest, apex its vertex 0.
JsOTri MakeTri(JsTriRec *r, JsCellPnt *org, JsCellPnt *dest, JsCellPnt *apex) {
  r->vtx[0] = apex;
  r->vtx[1] = org;
  r->vtx[2] = dest;
  return {r, 0};
}

// Gives edge e the casing c and the subsegment s (side side) taken off an
// edge before the records were rewritten.
void Case(JsTriMesh *m, const JsOTri &e, const JsOTri &c, JsSubseg *s, int side) {
  TriBond(m, e, c);
  // The record may still hold the subsegment of the edge it had before, so an edge without one has
  // to be cleared explicitly.
  if (s == &m->dummySeg)
    TriSegDissolve(m, e);
  else
    TriSegBond(m, e, s, side);
}

// Every live real triangle is visited: p on a vertex, inside, or on an edge.
int LocateScan(const JsCellPnt *p, JsOTri *t, double tol, JsTriMesh *m) {
  JsTriRec *tr = TriMeshTris(m);
  int n = m->tris->count;
  // Vertices of the whole mesh are tried before any containment test, so a point within tol of a
  // vertex but just outside that triangle is still reported as on the vertex. Edge (k + 2) % 3 has
  // vtx[k] as its origin: for k = 0 edge 2 starts at vtx[0].
  for (int i = 0; i < n; ++i) {
    if (!Real(&tr[i])) continue;
    for (int k = 0; k < 3; ++k)
      if (Same(p, tr[i].vtx[k], tol)) {
        *t = {&tr[i], (k + 2) % 3};
        return kTriLocOnVertex;
      }
  }
  for (int i = 0; i < n; ++i) {
    if (!Real(&tr[i])) continue;
    double e[3];
    // e[k] tests p against edge k, so a zero names the edge p lies on and one negative value puts
    // p outside this counterclockwise triangle.
    for (int k = 0; k < 3; ++k) e[k] = Ccw(tr[i].vtx[(k + 1) % 3], tr[i].vtx[(k + 2) % 3], p);
    if (e[0] < 0 || e[1] < 0 || e[2] < 0) continue;
    for (int k = 0; k < 3; ++k)
      if (e[k] == 0) {
        *t = {&tr[i], k};
        return kTriLocOnEdge;
      }
    *t = {&tr[i], 0};
    return kTriLocInside;
  }
  return kTriLocOutside;
}

// A located point that lies within tol of one of the triangle's vertices.
int OnCorner(const JsCellPnt *p, JsOTri *t, double tol) {
  // On a match t is turned so that the matched vertex becomes its origin, as kTriLocOnVertex
  // promises; with no match t is left alone and -1 returned.
  if (Same(p, TriOrg(*t), tol)) return kTriLocOnVertex;
  if (Same(p, TriDest(*t), tol)) {
    *t = TriLnext(*t);
    return kTriLocOnVertex;
  }
  if (Same(p, TriApex(*t), tol)) {
    *t = TriLprev(*t);
    return kTriLocOnVertex;
  }
  return -1;
}

// The flips that restore the Delaunay property around p, walking
// counterclockwise from horiz (apex p) until back at its first vertex or at
// the outside. *t: a triangle whose origin is p.
void FlipAround(JsCellPnt *p, JsOTri horiz, JsOTri *t, JsTriMesh *m) {
  JsCellPnt *first = TriOrg(horiz);
  JsCellPnt *right = TriOrg(horiz);
  JsCellPnt *left = TriDest(horiz);
  // A guard against endless walking should the links or the signs of the predicates be
  // inconsistent; a normal walk ends at one of the breaks below.
  const int bound = 3 * m->tris->capacity + 10;
  for (int it = 0; it < bound; ++it) {
    bool doflip = false;
    JsCellPnt *far = nullptr;
    // An edge that carries a subsegment is not flipped, so constrained edges survive an insertion.
    if (TriSeg(horiz) == &m->dummySeg) {
      JsOTri top = TriSym(horiz);
      if (top.tri != &m->dummyTri && (far = TriApex(top)) != nullptr) {
        // The bounding corners stand for points far away, so the circle test is replaced by
        // orientation tests when one is involved. With left or right a corner, the edge is flipped
        // only if the triangle made without that corner turns counterclockwise; with far a corner
        // the edge stays.
        if (IsBound(m, left))
          doflip = Ccw(p, right, far) > 0;
        else if (IsBound(m, right))
          doflip = Ccw(far, left, p) > 0;
        else if (IsBound(m, far))
          doflip = false;
        else
          doflip = InCircle(left, p, right, far) > 0;
      }
    }
    if (doflip) {
      // TriFlip leaves horiz running from far to p with right as its apex. The previous edge is
      // then right to far with apex p, which is the next edge to test; right stays the same and
      // only left moves. The edge from far to the old left comes up later in the walk.
      TriFlip(&horiz, m);
      horiz = TriLprev(horiz);
      left = far;
      continue;
    }
    // No flip: horiz becomes the spoke from left to p, and the triangle across it holds the next
    // edge to test. At either break horiz is such a spoke, so the edge after it starts at p, which
    // gives the caller its *t.
    horiz = TriLnext(horiz);
    JsOTri test = TriSym(horiz);
    if (left == first || test.tri == &m->dummyTri) break;
    horiz = TriLnext(test);
    right = left;
    left = TriDest(horiz);
  }
  *t = TriLnext(horiz);
}

void BoundingTri(JsTriMesh *m, int n, const JsCellPnt *pnts) {
  double umin = 1e300, umax = -1e300, vmin = 1e300, vmax = -1e300;
  for (int i = 0; i < n; ++i) {
    umin = std::min(umin, pnts[i].pnt.u);
    umax = std::max(umax, pnts[i].pnt.u);
    vmin = std::min(vmin, pnts[i].pnt.v);
    vmax = std::max(vmax, pnts[i].pnt.v);
  }
  // The larger extent scales the triangle, so its corners stay far from the points. For points
  // filling the unit square w is 1 and the corners are (-50, -40), (51, -40) and (0.5, 61), in
  // counterclockwise order.
  double w = std::max(vmax - vmin, umax - umin);
  // A single point or coincident points have no extent and would collapse the triangle; the
  // negated test also catches a NaN.
  if (!(w > 1e-9)) w = 1.0;
  for (auto &b : m->bound) b = JsCellPnt{};
  m->bound[0].pnt.u = umin - 50 * w;
  m->bound[0].pnt.v = vmin - 40 * w;
  m->bound[1].pnt.u = umax + 50 * w;
  m->bound[1].pnt.v = vmin - 40 * w;
  m->bound[2].pnt.u = (umin + umax) / 2;
  m->bound[2].pnt.v = vmax + 60 * w;
  for (auto &b : m->bound) {
    b.mark = 1;
    b.node = b.node2 = b.bnd = -1;
  }
}

// Sizes the arrays for n points and empties them; the vertex list and the
// dummies are set up.
int BuildPrepare(int n, JsCellPnt *pnts, JsTriMesh *m) {
  if (!m || !m->tris || !m->subsegs || n < 0 || (n > 0 && !pnts)) return 1;
  // Records link to one another by pointer, so the array gets its full size before the first one
  // is taken. Incremental building uses the bounding triangle plus 2 per inserted point, 2n + 1 at
  // most. Divide and conquer uses 2n - 2: 2 for a pair, 4 for three points and 2 more per merge.
  if (JkResizeArr(m->tris, 2 * n + 1) != 0) return 1;
  if (JkResizeArr(m->subsegs, 2 * n + 1) != 0) return 1;
  m->tris->count = 0;
  m->subsegs->count = 0;
  for (int i = 0; i < n; ++i) pnts[i].mark = 1;
  if (TriMeshVerticesSet(m, n, pnts) != 0) return 1;
  TriMeshDummiesSet(m);
  return 0;
}

// --- divide and conquer ---

bool Before(const JsCellPnt *a, const JsCellPnt *b, double tol) {
  // Orders by u, then by v where the u values agree within tol. With tol 0.1, (1.05, 2) comes
  // before (1.00, 5), since the u values tie and v decides. Points that tie in both are before
  // neither way.
  return a->pnt.u < b->pnt.u - tol || (std::fabs(a->pnt.u - b->pnt.u) <= tol && a->pnt.v < b->pnt.v - tol);
}

// Quicksort around a random pivot. Only the smaller part recurses and the loop goes on with the
// larger, which keeps the stack depth logarithmic in n even when the partitions are uneven.
void VertexSortTol(JsCellPnt **a, int n, double tol, int32_t *seed) {
  while (n > 1) {
    if (n == 2) {
      if (Before(a[1], a[0], tol)) std::swap(a[0], a[1]);
      return;
    }
    const JsCellPnt *pivot = a[TriRandom(n, seed)];
    int left = -1, right = n;
    // Both scans stop at elements that tie with the pivot, so runs of equal points are spread over
    // both parts. The pivot itself stops the first upward scan before it can pass the end.
    while (left < right) {
      do ++left;
      while (left <= right && Before(a[left], pivot, tol));
      do --right;
      while (left <= right && Before(pivot, a[right], tol));
      if (left < right) std::swap(a[left], a[right]);
    }
    // a[0 .. left-1] and a[right+1 .. n-1]: the smaller part by recursion.
    int nl = left, nr = n - right - 1;
    if (nl < nr) {
      if (nl > 1) VertexSortTol(a, nl, tol, seed);
      a += right + 1;
      n = nr;
    } else {
      if (nr > 1) VertexSortTol(a + right + 1, nr, tol, seed);
      n = nl;
    }
  }
}

// State of one divide-and-conquer run. Once Make finds the array exhausted, full stays set and the
// methods return without building further, so callers test it after taking records and before
// using them.
struct DivConq {
  JsTriMesh *m;
  bool full = false;
  JsOTri Make() {
    JsOTri t{};
    if (TriRecAlloc(&t, m) != 0) {
      full = true;
      return {};
    }
    return t;
  }
  void Merge(JsOTri *farleft, JsOTri *innerleft, JsOTri *innerright, JsOTri *farright);
  void EatEdges(JsOTri *cand, JsCellPnt **upper, JsCellPnt *lowerleft, JsCellPnt *lowerright, bool left);
  void Recurse(JsCellPnt **s, int n, JsOTri *farleft, JsOTri *farright);
};

// Triangulates s[0 .. n - 1], sorted and free of duplicates, with n at least 2. The hull is ringed
// by ghost triangles, whose missing vertex is null. On return *farleft is a ghost edge starting at
// the leftmost point s[0] and *farright one ending at the rightmost point s[n - 1]; Merge depends
// on both.
void DivConq::Recurse(JsCellPnt **s, int n, JsOTri *farleft, JsOTri *farright) {
  if (full) return;
  // Two points make one edge with a ghost on either side, bonded to each other along all three
  // edges.
  if (n == 2) {
    *farleft = Make();
    *farright = Make();
    if (full) return;
    TriSetOrg(*farleft, s[0]);
    TriSetDest(*farleft, s[1]);
    TriSetOrg(*farright, s[1]);
    TriSetDest(*farright, s[0]);
    TriBond(m, *farleft, *farright);
    *farleft = TriLprev(*farleft);
    *farright = TriLnext(*farright);
    TriBond(m, *farleft, *farright);
    *farleft = TriLprev(*farleft);
    *farright = TriLnext(*farright);
    TriBond(m, *farleft, *farright);
    *farleft = TriLprev(*farright);
    return;
  }
  if (n == 3) {
    JsOTri mid = Make(), t1 = Make(), t2 = Make(), t3 = Make();
    if (full) return;
    double area = Ccw(s[0], s[1], s[2]);
    // Three points on one line give no real triangle, only the two edges s[0]-s[1] and s[1]-s[2]
    // with a ghost on both sides of each, four ghosts in all.
    if (area == 0.0) {
      TriSetOrg(mid, s[0]);
      TriSetDest(mid, s[1]);
      TriSetOrg(t1, s[1]);
      TriSetDest(t1, s[0]);
      TriSetOrg(t2, s[2]);
      TriSetDest(t2, s[1]);
      TriSetOrg(t3, s[1]);
      TriSetDest(t3, s[2]);
      TriBond(m, mid, t1);
      TriBond(m, t2, t3);
      mid = TriLnext(mid);
      t1 = TriLprev(t1);
      t2 = TriLnext(t2);
      t3 = TriLprev(t3);
      TriBond(m, mid, t3);
      TriBond(m, t1, t2);
      mid = TriLnext(mid);
      t1 = TriLprev(t1);
      t2 = TriLnext(t2);
      t3 = TriLprev(t3);
      TriBond(m, mid, t1);
      TriBond(m, t2, t3);
      *farleft = t1;
      *farright = t2;
      return;
    }
    // One real triangle, mid, ringed by the ghosts t1, t2 and t3. The sign of the area decides the
    // order of s[1] and s[2], so that mid comes out counterclockwise.
    TriSetOrg(mid, s[0]);
    TriSetDest(t1, s[0]);
    TriSetOrg(t3, s[0]);
    if (area > 0.0) {
      TriSetDest(mid, s[1]);
      TriSetOrg(t1, s[1]);
      TriSetDest(t2, s[1]);
      TriSetApex(mid, s[2]);
      TriSetOrg(t2, s[2]);
      TriSetDest(t3, s[2]);
    } else {
      TriSetDest(mid, s[2]);
      TriSetOrg(t1, s[2]);
      TriSetDest(t2, s[2]);
      TriSetApex(mid, s[1]);
      TriSetOrg(t2, s[1]);
      TriSetDest(t3, s[1]);
    }
    TriBond(m, mid, t1);
    mid = TriLnext(mid);
    TriBond(m, mid, t2);
    mid = TriLnext(mid);
    TriBond(m, mid, t3);
    t1 = TriLprev(t1);
    t2 = TriLnext(t2);
    TriBond(m, t1, t2);
    t1 = TriLprev(t1);
    t3 = TriLprev(t3);
    TriBond(m, t1, t3);
    t2 = TriLnext(t2);
    t3 = TriLprev(t3);
    TriBond(m, t2, t3);
    *farleft = t1;
    // The ghost edge must end at s[2]. With a positive area that is on t2; otherwise t2 ends at
    // s[1], and the edge after *farleft is the one that ends at s[2].
    if (area > 0.0)
      *farright = t2;
    else
      *farright = TriLnext(*farleft);
    return;
  }
  // For n of 4 or more both halves have at least 2 points, for example 5 splits into 2 and 3, so
  // the recursion ends in the two cases above and does not reach a single point.
  int divider = static_cast<int>(std::floor(n * 0.5));
  JsOTri innerleft{}, innerright{};
  Recurse(s, divider, farleft, &innerleft);
  Recurse(s + divider, n - divider, &innerright, farright);
  if (full) return;
  Merge(farleft, &innerleft, &innerright, farright);
}

// Deletes, by turning them, the edges of one side's hull that the circle
// through the cross edge and the candidate shows not to be Delaunay; the
// mirror steps of the right side are those of the left with next and
// previous exchanged.
void DivConq::EatEdges(JsOTri *cand, JsCellPnt **upper, JsCellPnt *lowerleft, JsCellPnt *lowerright, bool left) {
  auto fwd = [left](const JsOTri &t) { return left ? TriLnext(t) : TriLprev(t); };
  auto back = [left](const JsOTri &t) { return left ? TriLprev(t) : TriLnext(t); };
  // Looks through the candidate edge at the vertex behind it. A null apex means a ghost lies
  // there, so there is no further triangle to open.
  JsOTri nextedge = TriSym(back(*cand));
  JsCellPnt *nextapex = TriApex(nextedge);
  bool bad = nextapex && InCircle(lowerleft, lowerright, *upper, nextapex) > 0.0;
  while (bad) {
    nextedge = fwd(nextedge);
    JsOTri topcasing = TriSym(nextedge);
    nextedge = fwd(nextedge);
    JsOTri sidecasing = TriSym(nextedge);
    TriBond(m, nextedge, topcasing);
    TriBond(m, *cand, sidecasing);
    *cand = fwd(*cand);
    JsOTri outercasing = TriSym(*cand);
    nextedge = back(nextedge);
    TriBond(m, nextedge, outercasing);
    if (left) {
      TriSetOrg(*cand, lowerleft);
      TriSetDest(*cand, nullptr);
      TriSetOrg(nextedge, nullptr);
      TriSetDest(nextedge, *upper);
    } else {
      TriSetOrg(*cand, nullptr);
      TriSetDest(*cand, lowerright);
      TriSetOrg(nextedge, *upper);
      TriSetDest(nextedge, nullptr);
    }
    TriSetApex(*cand, nextapex);
    TriSetApex(nextedge, nextapex);
    *upper = nextapex;
    nextedge = sidecasing;
    nextapex = TriApex(nextedge);
    bad = nextapex && InCircle(lowerleft, lowerright, *upper, nextapex) > 0.0;
  }
}

void DivConq::Merge(JsOTri *farleft, JsOTri *innerleft, JsOTri *innerright, JsOTri *farright) {
  // At the start ild is the left half's rightmost point and ird the right half's leftmost; ila and
  // ira are the next hull vertices downwards.
  JsCellPnt *ild = TriDest(*innerleft);
  JsCellPnt *ila = TriApex(*innerleft);
  JsCellPnt *ird = TriOrg(*innerright);  // the right hull's lowest point
  JsCellPnt *ira = TriApex(*innerright);
  // The lower common tangent.
  const int bound = 2 * m->tris->capacity + 10;
  // Stepping down on one side can spoil the tangent on the other, so both are tested again until a
  // full round moves neither.
  for (int it = 0, changed = 1; changed && it < bound; ++it) {
    changed = 0;
    if (Ccw(ild, ila, ird) > 0.0) {
      *innerleft = TriSym(TriLprev(*innerleft));
      ild = ila;
      ila = TriApex(*innerleft);
      changed = 1;
    }
    if (Ccw(ira, ird, ild) > 0.0) {
      *innerright = TriSym(TriLnext(*innerright));
      ird = ira;
      ira = TriApex(*innerright);
      changed = 1;
    }
  }
  // Both candidates must be read before the bonds below, which overwrite the links from innerleft
  // and innerright to them.
  JsOTri leftcand = TriSym(*innerleft);
  JsOTri rightcand = TriSym(*innerright);
  // The new ghost lies below the tangent and closes the lower hull; its edge runs from right to
  // left, so the space to be filled is above it.
  JsOTri baseedge = Make();
  if (full) return;
  TriBond(m, baseedge, *innerleft);
  baseedge = TriLnext(baseedge);
  TriBond(m, baseedge, *innerright);
  baseedge = TriLnext(baseedge);
  TriSetOrg(baseedge, ird);
  TriSetDest(baseedge, ild);
  // If the tangent ends at the leftmost or rightmost point, the ghosts around that point have
  // changed, and the outer handle moves to the new ghost to keep its promised origin or
  // destination.
  if (TriOrg(*farleft) == ild) *farleft = TriLnext(baseedge);
  if (TriDest(*farright) == ird) *farright = TriLprev(baseedge);
  JsCellPnt *lowerleft = ild;
  JsCellPnt *lowerright = ird;
  JsCellPnt *upperleft = TriApex(leftcand);
  JsCellPnt *upperright = TriApex(rightcand);
  for (int it = 0; it < bound; ++it) {
    // A side is finished when its next hull vertex no longer lies above the current cross edge.
    bool leftfinished = Ccw(upperleft, lowerleft, lowerright) <= 0.0;
    bool rightfinished = Ccw(upperright, lowerleft, lowerright) <= 0.0;
    if (leftfinished && rightfinished) {
      // Neither side can rise further, so the last cross edge is the upper tangent; one more ghost
      // above it joins the two hulls' remaining ghosts into a single ring.
      JsOTri nextedge = Make();
      if (full) return;
      TriSetOrg(nextedge, lowerleft);
      TriSetDest(nextedge, lowerright);
      TriBond(m, nextedge, baseedge);
      nextedge = TriLnext(nextedge);
      TriBond(m, nextedge, rightcand);
      nextedge = TriLnext(nextedge);
      TriBond(m, nextedge, leftcand);
      return;
    }
    if (!leftfinished) EatEdges(&leftcand, &upperleft, lowerleft, lowerright, true);
    if (!rightfinished) EatEdges(&rightcand, &upperright, lowerleft, lowerright, false);
    // The right vertex is taken when the left side is done, or when it lies strictly inside the
    // circle through the left vertex and the cross edge; four points on one circle go to the left.
    // The chosen ghost turns into a real triangle by filling its null corner, so no record is
    // taken, and its upper edge becomes the new cross edge.
    if (leftfinished || (!rightfinished && InCircle(upperleft, lowerleft, lowerright, upperright) > 0.0)) {
      TriBond(m, baseedge, rightcand);
      baseedge = TriLprev(rightcand);
      TriSetDest(baseedge, lowerleft);
      lowerright = upperright;
      rightcand = TriSym(baseedge);
      upperright = TriApex(rightcand);
    } else {
      TriBond(m, baseedge, leftcand);
      baseedge = TriLnext(leftcand);
      TriSetOrg(baseedge, lowerright);
      lowerleft = upperleft;
      leftcand = TriSym(baseedge);
      upperleft = TriApex(leftcand);
    }
  }
}

}  // namespace

// Steps a linear congruential generator and scales it to 0 .. n - 1. With seed 1 and n = 10 the
// new seed is 1522552, the divisor 7140251 / 10 + 1 = 714026, and the result 2. The + 1 keeps the
// largest seed, 7140250, below n; for n above 7140251 the higher numbers do not occur.
int TriRandom(int n, int32_t *seed) {
  if (n <= 0 || !seed) return 0;
  // The product is formed in 64 bits because it can exceed 32; a negative starting seed leaves a
  // negative remainder, which is lifted back into range.
  int64_t s = (static_cast<int64_t>(*seed) * 13661 + 1508891) % 7140251;
  if (s < 0) s += 7140251;
  *seed = static_cast<int32_t>(s);
  return static_cast<int>(s / (7140251 / n + 1));
}

int TriLocate(const JsCellPnt *p, JsOTri *t, double tol, JsTriMesh *m) {
  if (!p || !t || !m || !m->tris) return kTriLocOutside;
  JsOTri cur = *t;
  if (!cur.tri || cur.tri == &m->dummyTri || !TriOrg(cur)) return kTriLocOutside;
  if (Same(p, TriOrg(cur), tol)) return kTriLocOnVertex;
  if (!TriDest(cur)) return kTriLocOutside;
  if (Same(p, TriDest(cur), tol)) {
    *t = TriLnext(cur);
    return kTriLocOnVertex;
  }
  if (!TriApex(cur)) return kTriLocOutside;
  // The walk wants p on the left of (or on) the first edge.
  if (Ccw(TriOrg(cur), TriDest(cur), p) < 0) {
    // p lies to the right of the edge, so the walk starts from the triangle across it, where the
    // same edge runs the other way and has p on its left.
    JsOTri s = TriSym(cur);
    if (s.tri == &m->dummyTri || !Real(s.tri)) return LocateScan(p, t, tol, m);
    cur = s;
  }
  // Centroid of the starting triangle. When p lies beyond both upper sides, the side crossed by
  // the line from here to p is taken, which keeps the walk heading towards p.
  JsCellPnt c{};
  c.pnt.u = (TriOrg(cur)->pnt.u + TriDest(cur)->pnt.u + TriApex(cur)->pnt.u) / 3;
  c.pnt.v = (TriOrg(cur)->pnt.v + TriDest(cur)->pnt.v + TriApex(cur)->pnt.v) / 3;
  const int bound = m->tris->count + 3;
  for (int steps = 0; steps <= bound; ++steps) {
    JsCellPnt *org = TriOrg(cur);
    JsCellPnt *dest = TriDest(cur);
    JsCellPnt *apex = TriApex(cur);
    if (Same(p, apex, tol)) {
      *t = TriLprev(cur);
      return kTriLocOnVertex;
    }
    // A positive ta puts p beyond the side between org and apex, a positive tb beyond the one
    // between apex and dest.
    double ta = Ccw(org, apex, p);
    double tb = Ccw(apex, dest, p);
    bool acrossOrgApex;
    if (ta <= 0 && tb <= 0) {
      // Corners come before sides, so a point within tol of a vertex is not reported as lying on
      // an edge, which would split off a sliver.
      int corner = OnCorner(p, &cur, tol);
      if (corner >= 0) {
        *t = cur;
        return corner;
      }
      if (ta == 0) {
        *t = TriLprev(cur);
        return kTriLocOnEdge;
      }
      if (tb == 0) {
        *t = TriLnext(cur);
        return kTriLocOnEdge;
      }
      *t = cur;
      return kTriLocInside;
    }
    if (ta <= 0)
      acrossOrgApex = false;
    else if (tb <= 0)
      acrossOrgApex = true;
    else
      acrossOrgApex = !(Ccw(&c, p, apex) > 0);
    JsOTri edge = acrossOrgApex ? TriLprev(cur) : TriLnext(cur);
    JsOTri next = TriSym(edge);
    // Past a hull edge p may still be in the mesh if the hull is not convex, so the full scan
    // decides instead of reporting outside here.
    if (next.tri == &m->dummyTri || !Real(next.tri)) break;  // would leave the mesh
    cur = next;
  }
  return LocateScan(p, t, tol, m);
}

int TriInsertVertex(JsCellPnt *p, JsOTri *t, double tol, int *hull, JsTriMesh *m) {
  if (!p || !t || !m) return 1;
  JsOTri loc = *t;
  int where = TriLocate(p, &loc, tol, m);
  if (where == kTriLocOnVertex || where == kTriLocOutside) return 1;
  if (where == kTriLocInside) {
    JsOTri r1{}, r2{};
    // Records are taken before anything is rewritten, so running out leaves the existing triangles
    // and their links as they were.
    if (TriRecAlloc(&r1, m) != 0 || TriRecAlloc(&r2, m) != 0) return 1;
    JsCellPnt *a = TriOrg(loc);
    JsCellPnt *b = TriDest(loc);
    JsCellPnt *c = TriApex(loc);
    // Outer neighbours, subsegments and sides are read first, because the triangle's own record is
    // reused for t0 and its links are then overwritten.
    JsOTri eab = loc, ebc = TriLnext(loc), eca = TriLprev(loc);
    JsOTri cab = TriSym(eab), cbc = TriSym(ebc), cca = TriSym(eca);
    JsSubseg *sab = TriSeg(eab);
    JsSubseg *sbc = TriSeg(ebc);
    JsSubseg *sca = TriSeg(eca);
    int dab = TriSegSide(eab), dbc = TriSegSide(ebc), dca = TriSegSide(eca);
    JsOTri t0 = MakeTri(loc.tri, a, b, p);
    JsOTri t1 = MakeTri(r1.tri, b, c, p);
    JsOTri t2 = MakeTri(r2.tri, c, a, p);
    Case(m, t0, cab, sab, dab);
    Case(m, t1, cbc, sbc, dbc);
    Case(m, t2, cca, sca, dca);
    // Joins the spokes: edge 1 of t0 runs from b to p and edge 2 of t1 from p to b, and likewise
    // round the other two. No subsegment lies on a spoke.
    Case(m, {t0.tri, 1}, {t1.tri, 2}, &m->dummySeg, 0);
    Case(m, {t1.tri, 1}, {t2.tri, 2}, &m->dummySeg, 0);
    Case(m, {t2.tri, 1}, {t0.tri, 2}, &m->dummySeg, 0);
    FlipAround(p, t0, t, m);
    return 0;
  }
  // On the edge loc names: a to b, apex c; d beyond it.
  JsOTri across = TriSym(loc);
  // Splitting an inner edge turns two triangles into four and takes two records; splitting a hull
  // edge turns one into two and takes one.
  bool inner = across.tri != &m->dummyTri && Real(across.tri);
  JsOTri r1{}, r2{}, r3{};
  if (TriRecAlloc(&r1, m) != 0) return 1;
  if (inner && TriRecAlloc(&r2, m) != 0) return 1;
  JsCellPnt *a = TriOrg(loc);
  JsCellPnt *b = TriDest(loc);
  JsCellPnt *c = TriApex(loc);
  JsOTri ebc = TriLnext(loc), eca = TriLprev(loc);
  JsOTri cbc = TriSym(ebc), cca = TriSym(eca);
  JsSubseg *sbc = TriSeg(ebc);
  JsSubseg *sca = TriSeg(eca);
  int dbc = TriSegSide(ebc), dca = TriSegSide(eca);
  JsOTri cad{}, cdb{};
  JsSubseg *sad = &m->dummySeg;
  JsSubseg *sdb = &m->dummySeg;
  int dad = 0, ddb = 0;
  JsCellPnt *d = nullptr;
  if (inner) {
    d = TriApex(across);
    JsOTri ead = TriLnext(across), edb = TriLprev(across);
    cad = TriSym(ead);
    cdb = TriSym(edb);
    sad = TriSeg(ead);
    sdb = TriSeg(edb);
    dad = TriSegSide(ead);
    ddb = TriSegSide(edb);
  }
  JsOTri t0 = MakeTri(loc.tri, c, a, p);
  JsOTri t1 = MakeTri(r1.tri, b, c, p);
  Case(m, t0, cca, sca, dca);
  Case(m, t1, cbc, sbc, dbc);
  Case(m, {t0.tri, 2}, {t1.tri, 1}, &m->dummySeg, 0);
  if (inner) {
    r3 = across;
    JsOTri n0 = MakeTri(r3.tri, a, d, p);
    JsOTri n1 = MakeTri(r2.tri, d, b, p);
    Case(m, n0, cad, sad, dad);
    Case(m, n1, cdb, sdb, ddb);
    Case(m, {n0.tri, 1}, {n1.tri, 2}, &m->dummySeg, 0);
    Case(m, {t0.tri, 1}, {n0.tri, 2}, &m->dummySeg, 0);
    Case(m, {t1.tri, 2}, {n1.tri, 1}, &m->dummySeg, 0);
    FlipAround(p, t0, t, m);
  } else {
    // The two halves of a hull edge have nothing beyond them, so the links left over in the reused
    // records are cleared.
    TriDissolve(m, {t0.tri, 1});
    TriSegDissolve(m, {t0.tri, 1});
    TriDissolve(m, {t1.tri, 2});
    TriSegDissolve(m, {t1.tri, 2});
    if (hull) ++*hull;
    // The walk round p is open here and stops at the outside. Starting at t1 it passes b-c and
    // then c-a; from t0 it would stop at once and leave b-c untested.
    FlipAround(p, t1, t, m);
  }
  return 0;
}

int DelaunayIncremental(int n, JsCellPnt *pnts, double tol, JsTriMesh *m, int *hull) {
  if (hull) *hull = 0;
  if (BuildPrepare(n, pnts, m) != 0) return 1;
  if (n <= 0) return 0;
  BoundingTri(m, n, pnts);
  JsOTri bt{};
  if (TriRecAlloc(&bt, m) != 0) return 1;
  MakeTri(bt.tri, &m->bound[0], &m->bound[1], &m->bound[2]);
  TriMeshSetStart(m, bt);
  int h = 3;
  for (int i = 0; i < n; ++i) {
    // Location starts at the triangle of the last inserted point, which makes for short walks when
    // neighbouring input points lie close together. A failed insertion leaves the start as it was.
    JsOTri s = TriMeshStart(m);
    if (TriInsertVertex(&pnts[i], &s, tol, &h, m) != 0)
      pnts[i].mark = kCellPntDropped;
    else
      TriMeshSetStart(m, s);
  }
  // The triangles that touch the bounding triangle go.
  JsTriRec *tr = TriMeshTris(m);
  int count = m->tris->count;
  // The count kept during insertion belongs to the bounding triangle's hull, so it restarts and
  // counts the edges laid bare by the removal.
  h = 0;
  // The old start may be about to go. It stays on the dummy when no triangle is left, as with one
  // or two points.
  TriMeshSetStart(m, {&m->dummyTri, 0});
  for (int i = 0; i < count; ++i) {
    if (TriDead(&tr[i]) || !TouchesBound(m, &tr[i])) continue;
    for (int k = 0; k < 3; ++k) {
      JsTriRec *nb = tr[i].nbr[k];
      if (nb == &m->dummyTri || TriDead(nb) || TouchesBound(m, nb)) continue;
      // The surviving neighbour's edge that faces the doomed triangle; it becomes a hull edge and
      // a valid start.
      JsOTri e{nb, tr[i].nbrOri[k]};
      TriDissolve(m, e);
      TriMeshSetStart(m, e);
      ++h;
    }
  }
  // Freed only in a second pass, because the first still reads the vertices of neighbours to tell
  // which ones stay.
  for (int i = 0; i < count; ++i)
    if (!TriDead(&tr[i]) && TouchesBound(m, &tr[i])) TriRecFree(&tr[i]);
  if (hull) *hull = h;
  return 0;
}

int DelaunayDivConq(int n, JsCellPnt *pnts, double tol, JsTriMesh *m, int *hull) {
  if (hull) *hull = 0;
  if (BuildPrepare(n, pnts, m) != 0) return 1;
  if (n <= 0) return 0;
  // Pointers are sorted instead of the points, so the caller's array keeps its order.
  JsCellPnt **sorted = nullptr;
  if (JkMemAlloc(sizeof(JsCellPnt *) * static_cast<size_t>(n), &sorted) != 0) return 1;
  for (int i = 0; i < n; ++i) sorted[i] = &pnts[i];
  // A fixed seed makes the pivots, and with them the sorted order of tied points, repeatable for
  // the same input.
  m->seed = 1;
  VertexSortTol(sorted, n, tol, &m->seed);
  int kept = 1;
  for (int i = 1; i < n; ++i) {
    // Compared with the last kept point, not the last seen one: for u values sorted as 0, 0.8, 1.6
    // with equal v and tol 1, 0.8 is dropped but 1.6 is kept.
    if (Same(sorted[i], sorted[kept - 1], tol)) {
      sorted[i]->mark = kCellPntDropped;
      TessErrLog(TESS_ERR_DUP_POINT, "DelaunayDivConq");
      continue;
    }
    sorted[kept++] = sorted[i];
  }
  int st = 0;
  // Recurse needs two distinct points; with fewer the mesh stays empty and the status is 0.
  if (kept >= 2) {
    DivConq dc{m};
    JsOTri farleft{}, farright{};
    dc.Recurse(sorted, kept, &farleft, &farright);
    if (dc.full) st = 1;
  }
  JkMemFree(&sorted);
  // The ghost triangles go; their count is the hull's.
  JsTriRec *tr = TriMeshTris(m);
  int count = m->tris->count;
  int ghosts = 0;
  TriMeshSetStart(m, {&m->dummyTri, 0});
  for (int i = 0; i < count; ++i) {
    if (TriDead(&tr[i]) || Real(&tr[i])) continue;
    ++ghosts;
    for (int k = 0; k < 3; ++k) {
      // Only the edge opposite the null vertex joins two real points, so only there can a real
      // triangle lie. For points all on one line that neighbour is a ghost too, and the start
      // stays on the dummy.
      if (tr[i].vtx[k]) continue;
      JsTriRec *nb = tr[i].nbr[k];
      if (nb == &m->dummyTri || !Real(nb)) continue;
      JsOTri e{nb, tr[i].nbrOri[k]};
      TriDissolve(m, e);
      TriMeshSetStart(m, e);
    }
  }
  // A second pass again, since the loop above tells real neighbours from ghosts by their vertices.
  // It also runs when the records ran out, so no ghost remains in the mesh.
  for (int i = 0; i < count; ++i)
    if (!TriDead(&tr[i]) && !Real(&tr[i])) TriRecFree(&tr[i]);
  if (hull) *hull = ghosts;
  return st;
}

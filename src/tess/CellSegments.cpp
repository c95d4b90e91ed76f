// The boundary segments of a cell forced into its mesh (scouting along
// existing edges, digging the rest by flips with the Delaunay fix-up on both
// sides) and the carving of the triangles outside them.
#include "tess/CellSegments.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "core/JkArr.h"
#include "core/JkGlobals.h"
#include "core/JkMem.h"
#include "core/JkNumeric.h"
#include "core/JkPredicates.h"
#include "geom/GeomSegIsect.h"
#include "tess/Delaunay.h"
#include "tess/TessErr.h"

namespace {

constexpr int kScoutSteps = 5000;
constexpr int kFixupDepth = 5000;

// The sign gives the side in (u, v): positive when a, b, c turn counterclockwise, negative when
// they turn clockwise, zero when they lie on one line.
double Ccw(const JsCellPnt *a, const JsCellPnt *b, const JsCellPnt *c) {
  return jkcounterclockwise(&a->pnt.u, &b->pnt.u, &c->pnt.u);
}
bool Real(const JsTriRec *t) { return t->vtx[0] && t->vtx[1] && t->vtx[2]; }
// Besides the same pointer, exactly equal (u, v) values count as the same vertex, with no
// tolerance. A null on either side matches nothing.
bool Is(const JsCellPnt *p, const JsCellPnt *q) {
  return p && q && (p == q || (p->pnt.u == q->pnt.u && p->pnt.v == q->pnt.v));
}
void MarkIfZero(JsCellPnt *p, int mark) {
  if (p && p->mark == 0) p->mark = mark;
}
double Dist(const JsCellPnt *p, const JsCellPnt *q) {
  JsPoint2 a{p->pnt.u, p->pnt.v}, b{q->pnt.u, q->pnt.v};
  return JkPt2Dist2Pnt(&a, &b);
}

// Looks at the edge opposite the origin of *t and flips it when it is not locally Delaunay.
// leftSide tells on which side of the forced edge *t lies, and so which end of the examined edge
// may be reflex. Past the depth limit the rest is left as it is.
void Fixup(JsOTri *t, int leftSide, int depth, JsTriMesh *m) {
  if (depth > kFixupDepth) return;
  JsOTri neartri = TriLnext(*t);
  JsOTri fartri = TriSym(neartri);
  if (fartri.tri == &m->dummyTri || !Real(fartri.tri)) return;
  // A subsegment must stay an edge of the mesh, so it is not flipped even where the circle test
  // would ask for it.
  if (TriSeg(neartri) != &m->dummySeg) return;
  JsCellPnt *nearv = TriApex(neartri);
  JsCellPnt *leftv = TriOrg(neartri);
  JsCellPnt *rightv = TriDest(neartri);
  JsCellPnt *farv = TriApex(fartri);
  // With a reflex corner at this end the two triangles form no convex quadrilateral, and a flip
  // would turn one over. The edge waits until a later flip has made the outline convex.
  if (leftSide) {
    if (Ccw(nearv, leftv, farv) <= 0.0) return;
  } else {
    if (Ccw(farv, rightv, nearv) <= 0.0) return;
  }
  // The circle test counts only while the far triangle is properly oriented; an inverted one is
  // flipped without it.
  if (Ccw(rightv, leftv, farv) > 0.0 && jkincircle(&leftv->pnt.u, &farv->pnt.u, &rightv->pnt.u, &nearv->pnt.u) <= 0.0)
    return;
  TriFlip(&neartri, m);
  *t = TriLprev(*t);
  // The flip exposes two outer edges of the old far triangle, so both are examined in turn.
  Fixup(t, leftSide, depth + 1, m);
  Fixup(&fartri, leftSide, depth + 1, m);
}

// Flips the edges crossed by the line from the origin s of *start to e until an edge from s
// arrives at e, or at a vertex exactly on the line. Flips already made are not undone on failure.
int Constrain(JsOTri *start, const JsCellPnt *e, int mark, int depth, JsTriMesh *m) {
  if (depth > kScoutSteps) return 1;
  JsCellPnt *s = TriOrg(*start);
  JsOTri fix = TriLnext(*start);
  auto flippable = [m](const JsOTri &t) {
    JsOTri o = TriSym(t);
    return o.tri != &m->dummyTri && Real(o.tri);
  };
  if (!flippable(fix)) return TessErrLog(TESS_ERR_LOST_VERTEX, "SegmentConstrain");
  TriFlip(&fix, m);
  bool collision = false;
  for (int it = 0;; ++it) {
    // Bounds the loop: with a capacity of 100 it gives up once the counter passes 310.
    if (it > 3 * m->tris->capacity + 10) return 1;
    JsCellPnt *f = TriOrg(fix);
    if (!f) return TessErrLog(TESS_ERR_LOST_VERTEX, "SegmentConstrain");
    if (Is(f, e)) {
      JsOTri fix2 = TriOprev(fix);
      Fixup(&fix, 0, 0, m);
      Fixup(&fix2, 1, 0, m);
      break;
    }
    double a = Ccw(s, e, f);
    // f lies exactly on the line, so the edge s-f is the first part of the segment. Both sides are
    // fixed up here and the rest, f to e, is scouted after the loop.
    if (a == 0.0) {
      collision = true;
      JsOTri fix2 = TriOprev(fix);
      Fixup(&fix, 0, 0, m);
      Fixup(&fix2, 1, 0, m);
      break;
    }
    // f is left of s-e, so the left side is finished and can be fixed up; the next edge to flip is
    // the one still crossing the line. The other branch mirrors this on the right.
    if (a > 0.0) {
      JsOTri fix2 = TriOprev(fix);
      Fixup(&fix2, 1, 0, m);
      fix = TriLprev(fix);
    } else {
      Fixup(&fix, 0, 0, m);
      fix = TriOprev(fix);
    }
    if (TriSeg(fix) != &m->dummySeg) return 1;
    if (!flippable(fix)) return TessErrLog(TESS_ERR_LOST_VERTEX, "SegmentConstrain");
    TriFlip(&fix, m);
  }
  if (SubsegInsert(&fix, mark, m) != 0) return 1;
  if (collision) {
    int steps = 0;
    // The origin of fix is f, not s, so the scout goes on from the vertex that was met, with a
    // fresh step count.
    int r = SegmentScout(&fix, e, mark, &steps, m);
    if (r == kScoutFlips) return Constrain(&fix, e, mark, depth + 1, m);
    if (r != kScoutDone) return 1;
  }
  return 0;
}

// Rebases the links into the subsegment array after it moved.
void SubsegRebase(JsTriMesh *m, uintptr_t oldBase, size_t oldCount) {
  auto *nw = static_cast<JsSubseg *>(m->subsegs->data);
  const uintptr_t oldEnd = oldBase + oldCount * sizeof(JsSubseg);
  // Old addresses are handled as integers and turned into an index: a link 3 records past oldBase
  // becomes nw + 3. The dummy subsegment lives in the mesh itself, outside the range, and keeps
  // its links.
  auto fix = [&](JsSubseg *&p) {
    auto a = reinterpret_cast<uintptr_t>(p);
    if (a >= oldBase && a < oldEnd) p = nw + (a - oldBase) / sizeof(JsSubseg);
  };
  JsTriRec *tr = TriMeshTris(m);
  for (int i = 0; i < m->tris->count; ++i)
    for (auto &s : tr[i].seg) fix(s);
  for (int i = 0; i < m->subsegs->count; ++i)
    for (auto &s : nw[i].link) fix(s);
}

}  // namespace

// A growing array may move, and only links stored in triangles and subsegments are rebased. A
// JsSubseg pointer held by a caller across this call can go stale.
int SubsegAlloc(JsSubseg **out, JsTriMesh *m) {
  *out = nullptr;
  JsListObj *a = m->subsegs;
  if (a->count >= a->capacity) {
    auto oldBase = reinterpret_cast<uintptr_t>(a->data);
    size_t oldCount = static_cast<size_t>(a->count);
    if (JkResizeArr(a, a->capacity + 100) != 0) return 1;
    if (reinterpret_cast<uintptr_t>(a->data) != oldBase) SubsegRebase(m, oldBase, oldCount);
  }
  JsSubseg *s = static_cast<JsSubseg *>(a->data) + a->count++;
  std::memset(s, 0, sizeof *s);
  // Links to nothing point at the dummies rather than null, which is what the neighbour tests
  // compare against.
  s->link[0] = s->link[1] = &m->dummySeg;
  s->tri[0] = s->tri[1] = &m->dummyTri;
  *out = s;
  return 0;
}

// Null ends are what mark a record as dead. Its slot stays counted, and SubsegAlloc does not hand
// it out again.
void SubsegKill(JsSubseg *s) {
  if (s) s->vtx[0] = s->vtx[1] = nullptr;
}

int SubsegInsert(const JsOTri *t, int mark, JsTriMesh *m) {
  JsCellPnt *org = TriOrg(*t);
  JsCellPnt *dest = TriDest(*t);
  MarkIfZero(org, mark);
  MarkIfZero(dest, mark);
  JsSubseg *s = TriSeg(*t);
  if (s != &m->dummySeg) {
    if (s->mark == 0) s->mark = mark;
    return 0;
  }
  if (SubsegAlloc(&s, m) != 0) return 1;
  s->vtx[0] = dest;
  s->vtx[1] = org;
  // The two sides of the edge take slots 0 and 1; InfectionSpread later picks the slot from the
  // low bit of segOri.
  TriSegBond(m, *t, s, 0);
  TriSegBond(m, TriSym(*t), s, 1);
  s->mark = mark;
  return 0;
}

void DelaunayFixup(JsOTri *t, int leftSide, JsTriMesh *m) { Fixup(t, leftSide, 0, m); }

int SegmentFindDirection(JsOTri *t, const JsCellPnt *target, JsTriMesh *m) {
  const bool newer = JgFtrVersion >= 2100;
  JsCellPnt *s = TriOrg(*t);
  if (newer) {
    if (Is(TriApex(*t), target)) return kDirOnApexLine;
    if (Is(TriDest(*t), target)) return kDirOnDestLine;
  }
  // ta > 0 puts the target beyond the apex edge, td > 0 beyond the destination edge. With s (0,0),
  // destination (1,0), apex (0,1) and target (-1,1), ta is positive and td negative, so dir is 1
  // and the turn goes counterclockwise.
  double ta = Ccw(target, s, TriApex(*t));
  double td = Ccw(s, target, TriDest(*t));
  bool lp = JkDoubleGreaterThan(ta, 0) != 0, rp = JkDoubleGreaterThan(td, 0) != 0;
  int dir = 0;  // 1: across s-apex, 2: across s-destination
  if (lp && !rp)
    dir = 1;
  else if (rp && !lp)
    dir = 2;
  else if (lp && rp)
    dir = TriOnext(*t).tri == &m->dummyTri ? 2 : 1;
  else
    dir = ta > 0 ? 1 : (td > 0 ? 2 : 0);
  bool ended = false;
  double best = 1e20;
  JsOTri bestT = *t;
  if (dir != 0) {
    const JsCellPnt *firstV = dir == 1 ? TriApex(*t) : TriDest(*t);
    // A fan around one vertex cannot hold more triangles than the mesh, so a longer walk means the
    // links do not close.
    const int bound = m->tris->count + 3;
    for (int it = 0;; ++it) {
      JsOTri nx = dir == 1 ? TriOnext(*t) : TriOprev(*t);
      if (it > bound || nx.tri == &m->dummyTri || !Real(nx.tri)) {
        ended = true;
        break;
      }
      *t = nx;
      JsCellPnt *v = dir == 1 ? TriApex(*t) : TriDest(*t);
      if (v == firstV) {
        ended = true;
        break;
      }
      // Testing the leading edge is enough, since the trailing edge is the one the target was just
      // found to be beyond.
      double test = dir == 1 ? Ccw(target, s, v) : Ccw(s, target, v);
      if (newer) {
        if (JkDoubleLessThan(test, 0) || Is(v, target)) break;
        if (JkDoubleEq(test, 0) && Dist(v, target) < best) {
          best = Dist(v, target);
          bestT = *t;
        }
      }
      if (!JkDoubleGreaterThan(test, 0)) break;
    }
  }
  // The turn came to the hull, back to its first vertex or to the bound. Without a remembered
  // candidate there is no direction, and *t has already been moved.
  if (ended) {
    if (best == 1e20) return kDirNone;
    *t = bestT;
  }
  if (newer) {
    if (Is(TriApex(*t), target)) return kDirOnApexLine;
    if (Is(TriDest(*t), target)) return kDirOnDestLine;
  }
  if (JkDoubleEq(Ccw(target, s, TriApex(*t)), 0)) return kDirOnApexLine;
  if (JkDoubleEq(Ccw(s, target, TriDest(*t)), 0)) return kDirOnDestLine;
  return kDirWithin;
}

int SegmentScout(JsOTri *t, const JsCellPnt *e, int mark, int *steps, JsTriMesh *m) {
  for (;;) {
    if (++*steps > kScoutSteps) return kScoutGaveUp;
    int d = SegmentFindDirection(t, e, m);
    if (d == kDirNone) return kScoutGaveUp;
    if (Is(TriApex(*t), e)) {
      *t = TriLprev(*t);
      return SubsegInsert(t, mark, m) == 0 ? kScoutDone : kScoutGaveUp;
    }
    if (Is(TriDest(*t), e)) return SubsegInsert(t, mark, m) == 0 ? kScoutDone : kScoutGaveUp;
    // A vertex on the line splits the segment: from (0,0) to (4,0) with a vertex at (2,0) it
    // becomes two subsegments. Lprev makes the apex the new origin, from which the next round goes
    // on.
    if (d == kDirOnApexLine) {
      *t = TriLprev(*t);
      if (SubsegInsert(t, mark, m) != 0) return kScoutGaveUp;
      continue;
    }
    if (d == kDirOnDestLine) {
      if (SubsegInsert(t, mark, m) != 0) return kScoutGaveUp;
      *t = TriLnext(*t);
      continue;
    }
    // The edge opposite the origin is the first one the segment would cut. It may be flipped only
    // if it is no subsegment.
    if (TriSeg(TriLnext(*t)) == &m->dummySeg) return kScoutFlips;
    if (SubsegInsert(t, mark, m) != 0) return kScoutGaveUp;
    return kScoutCrossing;
  }
}

int SegmentConstrain(JsOTri *t, const JsCellPnt *e, int mark, JsTriMesh *m) { return Constrain(t, e, mark, 0, m); }

int SegmentInsert(JsCellPnt *a, JsCellPnt *b, int mark, double tol, JsTriMesh *m) {
  JsOTri t1 = TriMeshLiveStart(m);
  if (!t1.tri || TriLocate(a, &t1, tol, m) != kTriLocOnVertex) return 1;
  JsOTri t2 = TriMeshLiveStart(m);
  if (TriLocate(b, &t2, tol, m) != kTriLocOnVertex) return 1;
  // The mesh's own vertices at the two ends (a dropped duplicate stands for
  // the vertex it duplicates).
  JsCellPnt *bv = TriOrg(t2);
  if (TriOrg(t1) == bv) return 0;  // a zero-length segment
  int steps = 0;
  int r1 = SegmentScout(&t1, bv, mark, &steps, m);
  if (r1 == kScoutDone) return 0;
  if (r1 == kScoutGaveUp || r1 == kScoutCrossing) return -1;
  // The second scout runs back from b towards w, the vertex where the first stopped. On a line a,
  // p, q, b they may stop at p and q, leaving only p-q to be dug. Scouting flips nothing, so t1
  // still names its triangle.
  JsCellPnt *w = TriOrg(t1);
  if (TriLocate(bv, &t2, tol, m) != kTriLocOnVertex) return 1;
  int r2 = SegmentScout(&t2, w, mark, &steps, m);
  if (r2 == kScoutDone) return 0;
  if (r2 == kScoutGaveUp || r2 == kScoutCrossing) return -1;
  return SegmentConstrain(&t1, TriOrg(t2), mark, m) == 0 ? 0 : 1;
}

int CellSegmentsInsert(double tol, JsTriMesh *m) {
  if (!m || !m->vertices) return 1;
  const int n = TriMeshVertexCount(m);
  if (n < 2) return 0;
  JsCellPnt *v = TriMeshVertex(m, 0);
  if (n < 100) {
    for (int i = 0; i + 1 < n; ++i)
      for (int k = i + 3; k < n; ++k) {
        JsPoint2 a0{v[i].pnt.u, v[i].pnt.v}, a1{v[i + 1].pnt.u, v[i + 1].pnt.v}, b0{v[k - 1].pnt.u, v[k - 1].pnt.v},
            b1{v[k].pnt.u, v[k].pnt.v};
        if (Isect2dLineSeg(&a0, &a1, &b0, &b1, tol, nullptr) != kSegOverlap) continue;
        // The ends are compared crosswise, i with k and i + 1 with k - 1, so only a segment run
        // back in the opposite direction in space is marked.
        double d = std::fabs(v[i].pnt.x - v[k].pnt.x) + std::fabs(v[i].pnt.y - v[k].pnt.y) +
                   std::fabs(v[i].pnt.z - v[k].pnt.z) + std::fabs(v[i + 1].pnt.x - v[k - 1].pnt.x) +
                   std::fabs(v[i + 1].pnt.y - v[k - 1].pnt.y) + std::fabs(v[i + 1].pnt.z - v[k - 1].pnt.z);
        if (d < 1e-9) v[k - 1].mark = v[k].mark = kCellPntRetraced;
      }
  }
  auto dropped = [](const JsCellPnt &p) { return p.mark == kCellPntDropped; };
  bool crossed = false;
  int last = 0;
  for (int k = 1; k < n; ++k) {
    if (dropped(v[k])) continue;
    int r = SegmentInsert(&v[last], &v[k], 0, tol, m);
    if (r == 1) return 1;
    if (r == -1) crossed = true;
    // last is the latest point kept, so a dropped one is bridged: with point 2 of 0..3 dropped the
    // segments are 0-1, 1-3 and 3-0.
    last = k;
  }
  if (last == 0) return crossed ? -1 : 0;
  int r = SegmentInsert(&v[last], &v[0], 0, tol, m);
  if (r == -1 || crossed) return -1;
  return r;
}

int HullInfect(JsListObj *work, JsTriMesh *m) {
  JsTriRec *tr = TriMeshTris(m);
  auto *list = static_cast<JsTriRec **>(work->data);
  for (int i = 0; i < m->tris->count; ++i) {
    JsTriRec *t = &tr[i];
    if (!Real(t)) continue;
    for (int k = 0; k < 3 && !TriInfected(t); ++k) {
      if (t->nbr[k] != &m->dummyTri) continue;
      JsSubseg *s = t->seg[k];
      if (s == &m->dummySeg) {
        if (work->count >= work->capacity) return 1;
        // The bit of value 2 in segOri[0] is the infection flag; it shares the byte with the side
        // bit, so it must be or-ed in. Setting it at once keeps a triangle from being listed
        // twice.
        t->segOri[0] = static_cast<uint8_t>(t->segOri[0] | 2);
        list[work->count++] = t;
      } else {
        if (s->mark == 0) s->mark = 1;
        MarkIfZero(s->vtx[0], 1);
        MarkIfZero(s->vtx[1], 1);
      }
    }
  }
  return 0;
}

int InfectionSpread(JsListObj *work, int *hull, JsTriMesh *m) {
  auto *list = static_cast<JsTriRec **>(work->data);
  // work->count grows inside the loop, so triangles infected here are visited in their turn.
  for (int i = 0; i < work->count; ++i) {
    JsTriRec *t = list[i];
    for (int k = 0; k < 3; ++k) {
      JsTriRec *nb = t->nbr[k];
      JsSubseg *s = t->seg[k];
      bool nbLive = nb != &m->dummyTri && Real(nb);
      if (s == &m->dummySeg) {
        if (nbLive && !TriInfected(nb)) {
          if (work->count >= work->capacity) return 1;
          nb->segOri[0] = static_cast<uint8_t>(nb->segOri[0] | 2);
          list[work->count++] = nb;
        }
        continue;
      }
      // A subsegment with a live triangle behind it stops the infection and becomes boundary. If
      // that triangle is infected later from elsewhere, its own visit finds this side infected and
      // kills the subsegment.
      if (nbLive && !TriInfected(nb)) {
        int side = t->segOri[k] & 1;
        s->tri[side] = &m->dummyTri;
        if (s->mark == 0) s->mark = 1;
        MarkIfZero(s->vtx[0], 1);
        MarkIfZero(s->vtx[1], 1);
      } else {
        SubsegKill(s);
      }
    }
  }
  // The vertices left without a surviving triangle.
  JsTriRec *tr = TriMeshTris(m);
  const int nv = TriMeshVertexCount(m);
  char *alive = nullptr;
  if (JkMemAlloc(static_cast<size_t>(nv > 0 ? nv : 1), &alive) != 0) return 1;
  std::memset(alive, 0, static_cast<size_t>(nv > 0 ? nv : 1));
  JsCellPnt *base = nv > 0 ? TriMeshVertex(m, 0) : nullptr;
  auto slot = [&](const JsCellPnt *p) -> int {
    return base && p >= base && p < base + nv ? static_cast<int>(p - base) : -1;
  };
  // A vertex is dropped only if no surviving triangle uses it, so the survivors are flagged before
  // the infected corners are examined.
  for (int i = 0; i < m->tris->count; ++i)
    if (Real(&tr[i]) && !TriInfected(&tr[i]))
      for (JsCellPnt *p : tr[i].vtx)
        if (slot(p) >= 0) alive[slot(p)] = 1;
  for (int i = 0; i < work->count; ++i)
    for (JsCellPnt *p : list[i]->vtx)
      if (slot(p) >= 0 && !alive[slot(p)]) p->mark = kCellPntDropped;
  JkMemFree(&alive);
  // Lost hull edges are subtracted and newly exposed ones added. An ear with two hull edges and
  // one surviving neighbour changes *hull by -2 + 1, from 4 to 3 for a quadrilateral.
  for (int i = 0; i < work->count; ++i) {
    JsTriRec *t = list[i];
    for (int k = 0; k < 3; ++k) {
      JsTriRec *nb = t->nbr[k];
      if (nb == &m->dummyTri) {
        --*hull;
      } else if (Real(nb) && !TriInfected(nb)) {
        JsOTri e{nb, t->nbrOri[k]};
        // The survivor's link is cut before the infected record is freed, and the mesh start is
        // moved to a triangle that remains.
        TriDissolve(m, e);
        TriMeshSetStart(m, e);
        ++*hull;
      }
    }
  }
  // Freed last, because the loops above still read corners and flags of infected neighbours.
  for (int i = 0; i < work->count; ++i) TriRecFree(list[i]);
  work->count = 0;
  return 0;
}

int TriMeshCarve(int *hull, JsTriMesh *m) {
  if (!hull || !m || !m->tris) return 1;
  JsListObj *work = nullptr;
  // A triangle enters the list at most once, so one slot per triangle record is enough.
  if (JkMkArr(sizeof(JsTriRec *), m->tris->capacity, &work) != 0) return 1;
  int st = HullInfect(work, m);
  if (st == 0 && work->count > 0) st = InfectionSpread(work, hull, m);
  JkListDel(&work);
  if (st == 0) TriMeshLiveStart(m);
  return st;
}

// The face connectivity graph's pre-edges at a vertex: the candidates a
// split edge may be threaded in between at one of its ends, found through
// the vertex's uv images or along a pole side (or, in older documents and
// the tolerance split mode, by uv end points within tolerance), with the
// pole side, the seam flag and the gap tolerance at the vertex.
#include "split/FaceConGraphPEdgs.h"

#include <cmath>
#include <map>
#include <set>

#include "common/JkException.h"
#include "core/JkGlobals.h"
#include "edit/VtxGetUvs.h"
#include "geom/GeomEval.h"
#include "geom/GeomRecog.h"
#include "geom/GeomTol.h"
#include "handles/JkTopoHndl.h"
#include "query/EdgEval.h"
#include "split/EdgEvalEnds.h"
#include "table/PEdgDir.h"

namespace {

[[noreturn]] void Raise(int line) { throw JK::JkException(JK_FCG_FILE, line); }

JsVertex* Vtx(const JsApplTopTable* tt, int v) { return JkFcgRec<JsVertex>(tt->tbl_vrtx, v); }
JsEdge* Edg(const JsApplTopTable* tt, int e) { return JkFcgRec<JsEdge>(tt->tbl_edge, e); }
JsLoop* Lp(const JsApplTopTable* tt, int l) { return JkFcgRec<JsLoop>(tt->tbl_loop, l); }
// A pre-edge index counts within its loop only, so the loop r.a is resolved first and then entry
// r.b of that loop's list; both must be readable.
JsPreEdge* PEdg(const JsApplTopTable* tt, const JsXRef2& r) { return JkFcgRec<JsPreEdge>(Lp(tt, r.a)->list_uvcv, r.b); }

// The edges at a vertex, in its list's order (DELETED ones left out).
std::vector<int> VtxEdges(const JsApplTopTable* tt, int vtx) {
  // The order of the result decides ties and the candidate order in the callers. An edge the list
  // names twice is returned twice.
  const JsVertex* v = Vtx(tt, vtx);
  std::vector<int> out;
  for (int i = 0; i < JkTtCount(v->edges); ++i) {
    int32_t* e = nullptr;
    if (JkTtGetPtr(v->edges, i, &e) != 0) JkTopoHndlThrow(1, JK_HNDL_LINE_VTX_EDG);
    if (Edg(tt, *e)->mod != JK_TT_DELETED) out.push_back(*e);
  }
  return out;
}

// A live pre-image of an edge in a live loop of the face.
struct Img {
  // Compared with countBefore: a pre-image of the split edge at or past that position belongs to
  // the current split, an earlier one was there before it.
  int pos;      // its position in the edge's list_img
  JsXRef2 ref;  // {loop, pre-edge}
};
// Filters an edge's pre-images down to those the callers may touch. pos is kept beside ref because
// skipped entries make the index in the result differ from the position in list_img.
std::vector<Img> FaceImgs(const JsApplTopTable* tt, int edge, const JsXRef2& face) {
  const JsEdge* e = Edg(tt, edge);
  std::vector<Img> out;
  for (int i = 0; i < JkTtCount(e->list_img); ++i) {
    JsXRef2* r = nullptr;
    if (JkTtGetPtr(e->list_img, i, &r) != 0) JkTopoHndlThrow(1, JK_HNDL_LINE_EDG_PE);
    // The loop is tested for null, deletion and its face before the pre-edge is read, so a
    // reference into a dead or foreign loop is passed over instead of raising.
    const JsLoop* lp = static_cast<JsLoop*>(JkTtHndlFind(tt->tbl_loop, static_cast<int>(sizeof(JsLoop)), r->a));
    if (!lp || lp->mod == JK_TT_DELETED || lp->face_indx != face) continue;
    if (PEdg(tt, *r)->mod == JK_TT_DELETED) continue;
    out.push_back({i, *r});
  }
  return out;
}

// The ends (0 first vertex, 1 second) of an edge that are the vertex.
std::vector<int> EndsAt(const JsEdge* e, int vtx) {
  // A closed edge gives both ends: vertices {7, 7} at vertex 7 answer {0, 1}, while {7, 9} at
  // vertex 9 answer {1}. Callers looping over the result therefore visit a closed edge twice.
  std::vector<int> out;
  for (int k = 0; k < 2; ++k)
    if (e->vertices[k] == vtx) out.push_back(k);
  return out;
}

// +1 when the loop runs the edge from its first vertex to its second, -1 when it runs it
// backwards; edge_dir -1 with loop_dir -1 gives +1. A product of 0 makes Arrives false at either
// end, so the directions must be set before this is used.
int Sense(const JsPreEdge* pe) { return pe->edge_dir * pe->loop_dir; }
// A pre-edge with the vertex at end flag e of its edge arrives there.
bool Arrives(const JsPreEdge* pe, int e) { return (Sense(pe) == 1 && e == 1) || (Sense(pe) == -1 && e == 0); }

// The pre-edge parameter at end k (0 first vertex, 1 second) of its edge.
double ParamAtEnd(const JsPreEdge* pe, int k) {
  // The interval follows the curve, not the edge, so edge_dir -1 swaps the bounds: with interval
  // [2, 5] end 0 is at 5 and end 1 at 2.
  const bool startIsFirst = pe->edge_dir == 1;
  return (k == 0) == startIsFirst ? pe->interval[0] : pe->interval[1];
}

JsPoint2 UvAt(JsApplTopTable* tt, const JsXRef2& r, double s) {
  double p[3] = {0, 0, 0};
  // The evaluator takes the pre-edge index before the loop index, the reverse of the field order
  // in JsXRef2.
  if (JkPEdgEvalPt2D(tt, r.b, r.a, s, 0, p, nullptr, nullptr) != 0) Raise(JK_FCG_LINE_PE_EVAL);
  return {p[0], p[1]};
}

// The end e of the pre-edge's curve in edge direction.
JsPoint2 EdgDirEnd(JsApplTopTable* tt, const JsXRef2& r, int e) {
  // The curve is taken already turned to the edge's direction, so e counts vertices directly and
  // needs no conversion through ParamAtEnd.
  JcTtCrvPtr c = JcTtPEHndl(tt, r).edgDirCrv();
  JsPoint2 p{};
  if (JkCrvEvalEndPnt(c.get(), e, &p) != 0) Raise(JK_FCG_LINE_PE_EVAL);
  return p;
}

// The pre-edge's stored uv curve, null when it has none.
const JsNurbCurv* UvCurve(const JsApplTopTable* tt, const JsPreEdge* pe) {
  // uvcv is an index into the table's shared geometry list, not into the loop; an index that finds
  // no record ends as null, which the closed tests below read as not closed.
  const JsLocGeomDat* g =
      static_cast<JsLocGeomDat*>(JkTtHndlFind(tt->list_geom, static_cast<int>(sizeof(JsLocGeomDat)), pe->uvcv));
  return g ? g->geom_ent.crv : nullptr;
}
bool MarkedClosed(const JsApplTopTable* tt, const JsPreEdge* pe) {
  const JsNurbCurv* c = UvCurve(tt, pe);
  return c && c->kv.closed != 0;
}
// Marked closed, and from feature version 1900 its range reaching its
// first and last knot.
bool ClosedWhole(const JsApplTopTable* tt, const JsPreEdge* pe) {
  const JsNurbCurv* c = UvCurve(tt, pe);
  if (!c || c->kv.closed == 0) return false;
  // Older documents rely on the closed mark alone. From 1900 a trimmed piece of a closed curve
  // fails: knots running 0 to 1 with a range of 0 to 0.5 answer false.
  if (JgFtrVersion < 1900) return true;
  if (!c->kv.knots || c->kv.nknots < 1) return false;
  return std::fabs(c->kv.t0 - c->kv.knots[0]) < 1e-9 && std::fabs(c->kv.t1 - c->kv.knots[c->kv.nknots - 1]) < 1e-9;
}

// The neighbour across the vertex: the next pre-edge of one that arrives,
// the previous of one that departs; {-1, -1} at an open chain end.
JsXRef2 Across(JsApplTopTable* tt, const JsXRef2& r, bool arrives) {
  // next is an index in the same loop, so only r.b changes on the way across.
  if (arrives) {
    const int nx = PEdg(tt, r)->next;
    return nx < 0 ? JsXRef2{-1, -1} : JsXRef2{r.a, nx};
  }
  const JcTtPEHndl prev = JcTtPEHndl(tt, r).prev();
  // The previous pre-edge counts only when its own next leads back to r; a one-way link means
  // there is no neighbour on that side.
  if (PEdg(tt, prev.xref())->next != r.b) return {-1, -1};  // r opens its chain
  return prev.xref();
}

// Whether the split edge's pre-image at position pos may be a candidate.
bool SplitImgTaken(const JsEdge* e, int pos, int countBefore, int e0, int end) {
  // With countBefore 2 on a closed split edge, positions 2 and 3 are taken when end 1 is being
  // settled, and then only for their edge end 0. When end 0 is being settled nothing of the split
  // edge is taken.
  return pos >= countBefore && e->vertices[0] == e->vertices[1] && e0 == 0 && end == 1;
}

void Push(JsListObj* cands, JsListObj* flags, const JsXRef2& r, int flag) {
  // The list stores int32 elements through a pointer, hence the local copy. Both lists grow
  // together because every later step pairs candidate i with flag i.
  const int32_t f = flag;
  if (JkTtSet(cands, JkTtCount(cands), &r) != 0 || JkTtSet(flags, JkTtCount(flags), &f) != 0)
    Raise(JK_FCG_LINE_PE_LIST);
}

// Answers a copy, so the reference stays usable after VtxDropSpikePEdgs has deleted the entry it
// came from.
JsXRef2 CandAt(JsListObj* cands, int i) {
  JsXRef2* r = nullptr;
  if (JkTtGetPtr(cands, i, &r) != 0) Raise(JK_FCG_LINE_PE_LIST);
  return *r;
}
int FlagAt(JsListObj* flags, int i) {
  int32_t* f = nullptr;
  if (JkTtGetPtr(flags, i, &f) != 0) Raise(JK_FCG_LINE_PE_LIST);
  return *f;
}

// The split edge's own pre-edges in the face: its pre-images from
// countBefore on.
void CollectOwn(JsApplTopTable* tt, JsXRef2 face, int edge, int countBefore, JsCornerPEdgs* out) {
  // Relies on the caller having set nOwn to 0. Own pre-edges past the fourth are left out without
  // an error.
  for (const Img& im : FaceImgs(tt, edge, face))
    if (im.pos >= countBefore && out->nOwn < 4) out->own[out->nOwn++] = im.ref;
}

// The clamped knot range of a direction.
void KnotRange(const JsKnotVec& kv, double* lo, double* hi) {
  // A clamped vector of degree 3 needs at least 8 knots; for 0 0 0 0 1 1 1 1 the range is knots[3]
  // = 0 to knots[4] = 1. Fewer knots would make the two indices cross or leave the array.
  if (!kv.knots || kv.nknots < 2 * kv.degree + 2) Raise(JK_FCG_LINE_PE_POLES);
  *lo = kv.knots[kv.degree];
  *hi = kv.knots[kv.nknots - kv.degree - 1];
}

// A box test, not a distance: du and dv act separately, so a large tolerance along a pole side
// does not loosen the one across it. The bounds themselves count as inside.
bool Within(const JsPoint2& q, const JsPoint2& p, double du, double dv) {
  return std::fabs(q.u - p.u) <= du && std::fabs(q.v - p.v) <= dv;
}

// The older collection; a failed list append answers its status.
int CollectOlder(JsApplTopTable* tt, JsXRef2 face, JsPoint2 p, double du, double dv, int poleSide, int degenerate,
                 int seam, int twoCurve, int widen, int edge, int end, int countBefore, JsListObj* cands,
                 JsListObj* flags, JsCornerPEdgs* out) {
  const int vtx = Edg(tt, edge)->vertices[end];
  // From version 1900 this collection runs only for a nonzero split mode. du and dv are copies, so
  // the caller's tolerances are not doubled.
  if (widen && JgFtrVersion >= 1900) {
    du *= 2.0;
    dv *= 2.0;
  }
  // The first failing status sticks: later pushes do nothing, the loops run on, and the status is
  // returned after them. This differs from Push, which throws.
  int st = 0;
  auto push = [&](const JsXRef2& r, int flag) {
    const int32_t f = flag;
    if (st == 0) st = JkTtSet(cands, JkTtCount(cands), &r);
    if (st == 0) st = JkTtSet(flags, JkTtCount(flags), &f);
  };
  // Appends a passing pre-edge; flag 2 twice, as 0 and 1.
  auto pass = [&](const JsXRef2& r, int flag) {
    if (flag == JK_VTX_AT_BOTH) {
      push(r, JK_VTX_AT_START);
      push(r, JK_VTX_AT_END);
    } else {
      push(r, flag);
    }
  };
  const std::vector<int> edges = VtxEdges(tt, vtx);
  for (int E : edges) {
    const JsEdge* e = Edg(tt, E);
    const bool closed = e->vertices[0] == e->vertices[1];
    // The flag follows from the vertices alone; the uv tests further down may replace it.
    const int flagE = closed ? JK_VTX_AT_BOTH : (e->vertices[0] != vtx ? JK_VTX_AT_END : JK_VTX_AT_START);
    for (const Img& im : FaceImgs(tt, E, face)) {
      const JsPreEdge* pe = PEdg(tt, im.ref);
      if (E == edge) {
        // The split edge's pre-images from before this split are neither its own nor candidates.
        // Newer ones are recorded as own, and become candidates only for a closed edge with a
        // closed curve in the two-curve case.
        if (im.pos < countBefore) continue;
        if (out->nOwn < 4) out->own[out->nOwn++] = im.ref;
        if (closed && twoCurve && MarkedClosed(tt, pe)) push(im.ref, JK_VTX_AT_START);
        continue;
      }
      // With two curves, or with no pole, seam or widening in play, belonging to an edge at the
      // vertex is enough and no uv point is evaluated.
      if (twoCurve || (poleSide < 0 && !seam && !widen)) {
        pass(im.ref, flagE);
        continue;
      }
      if (seam && poleSide < 0 && closed) {
        // End 1 is tried before end 0 and the first match ends the search, so a pre-edge is added
        // at most once. push is used instead of pass, so a closed curve keeps flag 2 as a single
        // entry here.
        for (int k : {1, 0}) {
          if (!Within(UvAt(tt, im.ref, ParamAtEnd(pe, k)), p, du, dv)) continue;
          push(im.ref, MarkedClosed(tt, pe) ? JK_VTX_AT_BOTH : k);
          break;
        }
        continue;
      }
      // The uv point at the vertex: at the end of E that is V (at a pole,
      // for a degenerate E, where the loop walk starts).
      int k = e->vertices[0] == vtx ? 0 : 1;
      double s = ParamAtEnd(pe, k);
      if (poleSide >= 0 && e->type == JK_EDG_DEGEN) {
        k = 0;
        s = Sense(pe) == 1 ? pe->interval[0] : pe->interval[1];
      }
      // -1 stands for no match. For a closed edge k is 0, so the second try looks at end 1, which
      // is why its flag is JK_VTX_AT_END. A whole closed curve matching at the first try gets flag
      // 2, which pass splits into two entries.
      int flag = -1;
      if (Within(UvAt(tt, im.ref, s), p, du, dv))
        flag = ClosedWhole(tt, pe) ? JK_VTX_AT_BOTH : k;
      else if (closed && Within(UvAt(tt, im.ref, ParamAtEnd(pe, 1 - k)), p, du, dv))
        flag = JK_VTX_AT_END;
      if (flag >= 0) pass(im.ref, flag);
    }
  }
  if (st != 0) return st;
  // At a pole with fewer than two candidates: the nearest end at V of the
  // other edges' pre-edges, with its neighbour across V.
  if (!twoCurve && poleSide >= 0 && !degenerate && JkTtCount(cands) < 2 && JgFtrVersion >= 1810) {
    // Distances are compared squared, and the strict comparison below keeps the first of equally
    // near ends.
    double best = 1e20;
    JsXRef2 near{-1, -1};
    int nearFlag = 0;
    for (int E : edges) {
      const JsEdge* e = Edg(tt, E);
      // The split edge must not be matched with itself, and a degenerate edge lies along the pole
      // instead of leading away from it.
      if (E == edge || e->type == JK_EDG_DEGEN) continue;
      for (const Img& im : FaceImgs(tt, E, face))
        for (int k : EndsAt(e, vtx)) {
          const JsPoint2 q = EdgDirEnd(tt, im.ref, k);
          const double d2 = (q.u - p.u) * (q.u - p.u) + (q.v - p.v) * (q.v - p.v);
          if (d2 < best) {
            best = d2;
            near = im.ref;
            nearFlag = k;
          }
        }
    }
    // When no end was found, the lists keep what the uv tests gave. Otherwise that result is
    // thrown away and rebuilt from the nearest end.
    if (near.a >= 0) {
      if (JkListReset(cands) != 0 || JkListReset(flags) != 0) return 1;
      // sign times Sense being 1 is the same test as Arrives for this flag: flag 1 needs sense +1,
      // flag 0 needs sense -1.
      const int sign = nearFlag == 1 ? 1 : -1;
      push(near, nearFlag);
      const JsPreEdge* pe = PEdg(tt, near);
      const JsXRef2 nb = Across(tt, near, sign * Sense(pe) == 1);
      if (nb.a >= 0) push(nb, Sense(PEdg(tt, nb)) * sign != 1 ? JK_VTX_AT_END : JK_VTX_AT_START);
      if (st != 0) return st;
    }
  }
  return 0;
}

}  // namespace

// An empty list also answers 0, so a caller that indexes with the result must rule that out first,
// as VtxCollectPEdgsAtImage does.
int Pt2NearestIdx(const JsPoint2& p, const std::vector<JsPoint2>& pts) {
  int best = 0;
  double bestD = 0.0;
  for (size_t i = 0; i < pts.size(); ++i) {
    const double d = (pts[i].u - p.u) * (pts[i].u - p.u) + (pts[i].v - p.v) * (pts[i].v - p.v);
    if (i == 0 || d < bestD) {
      best = static_cast<int>(i);
      bestD = d;
    }
  }
  return best;
}

// Walks the vertex's edges that are used on the face; the first degenerate one settles the pole
// side and ends the search, the others only test for a seam.
void VtxFindPoleSide(JsApplTopTable* tt, int vtx, JsXRef2 face, const JsNurbSurf* srf, JsPoint2 p, double* du,
                     double* dv, int* poleSide, int* seam) {
  *poleSide = JK_POLE_NONE;
  *seam = 0;
  if (!srf) Raise(JK_FCG_LINE_PE_POLES);
  double ua, ub, va, vb;
  KnotRange(srf->uk, &ua, &ub);
  KnotRange(srf->vk, &va, &vb);
  for (int E : VtxEdges(tt, vtx)) {
    if (FaceImgs(tt, E, face).empty()) continue;
    if (Edg(tt, E)->type == JK_EDG_DEGEN) {
      // Copied before the loop below changes *du or *dv, so widening at one side does not affect
      // the test of the next. Before version 1800 the fixed 1e-9 is used whatever the caller
      // passed.
      const double tu = JgFtrVersion < 1800 ? 1e-9 : *du, tv = JgFtrVersion < 1800 ? 1e-9 : *dv;
      int poles[4] = {0, 0, 0, 0};  // u start, u end, v start, v end
      if (SrfFindPoles(srf, JgTolPoint, poles) != 0) Raise(JK_FCG_LINE_PE_POLES);
      // Pairs each side code with its pole flag, because the two are numbered differently:
      // JK_POLE_U_START is 3 but its flag is poles[0].
      struct SideOf {
        int side;
        int pole;
        bool uSide;
        double d;
      } order[4] = {{JK_POLE_U_START, poles[0], true, std::fabs(p.u - ua)},
                    {JK_POLE_U_END, poles[1], true, std::fabs(p.u - ub)},
                    {JK_POLE_V_START, poles[2], false, std::fabs(p.v - va)},
                    {JK_POLE_V_END, poles[3], false, std::fabs(p.v - vb)}};
      double best = 1e20;
      for (const SideOf& s : order) {
        if (!s.pole) continue;
        // A u side collapses along v, so v hardly matters there and its tolerance is set from the
        // range: a v range of 2 gives *dv = 0.002. A v side does the same for *du.
        if (s.uSide ? s.d < tu : s.d < tv) {
          if (s.uSide)
            *dv = (vb - va) / 1000.0;
          else
            *du = (ub - ua) / 1000.0;
        }
        // The nearest pole side is named even when p is outside the tolerance; equal distances
        // keep the earlier side in the table. With no side a pole, the answer stays JK_POLE_NONE.
        if (s.d < best) {
          best = s.d;
          *poleSide = s.side;
        }
      }
      return;
    }
    // Only a closed direction can have a seam, and the distance is a fixed 1e-9, independent of
    // *du and *dv.
    if ((srf->uk.closed && (std::fabs(p.u - ua) < 1e-9 || std::fabs(p.u - ub) < 1e-9)) ||
        (srf->vk.closed && (std::fabs(p.v - va) < 1e-9 || std::fabs(p.v - vb) < 1e-9)))
      *seam = 1;
  }
}

// Measures how far edge ends, vertex and surface disagree. An edge end 0.001 from the vertex and
// 0.002 from the surface point has a gap of 0.003; with tol 0.001 the answer is 0.006, with tol
// 0.01 it is 0.01.
double VtxFaceGapTol(JsApplTopTable* tt, int vtx, JsXRef2 face, const JsNurbSurf* srf, double tol) {
  const JsPoint at = Vtx(tt, vtx)->pnt;
  double gap = 0.0;
  auto len = [](const JsPoint& a, const JsPoint& b) {
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
  };
  for (int E : VtxEdges(tt, vtx)) {
    const std::vector<Img> imgs = FaceImgs(tt, E, face);
    if (imgs.empty()) continue;
    JsEvalCurv ends[2]{};
    if (JkEdgEvalEnds(tt, E, 0, &ends[0], &ends[1]) != 0) Raise(JK_FCG_LINE_PE_ENDS);
    // Only the first pre-image in the face is measured, so the other side of a seam edge adds
    // nothing.
    const JsPreEdge* pe = PEdg(tt, imgs[0].ref);
    for (int k : EndsAt(Edg(tt, E), vtx)) {
      const JsPoint2 uv = UvAt(tt, imgs[0].ref, ParamAtEnd(pe, k));
      JsEvalSurf sp{};
      // A null surface raises only once an end has to be measured; a vertex without edges on the
      // face simply answers tol.
      if (!srf || JkSrfEvalGeom(srf, uv.u, uv.v, 0, &sp) != 0) Raise(JK_FCG_LINE_PE_EVAL);
      const double g = len(ends[k].pnt, at) + len(ends[k].pnt, sp.pnt);
      if (g > gap) gap = g;
    }
  }
  return 2.0 * gap > tol ? 2.0 * gap : tol;
}

void VtxCollectPEdgsAtImage(JsApplTopTable* tt, JsXRef2 face, int edge, int end, JsPoint2 p, int countBefore,
                            JsListObj* cands, JsListObj* endFlags) {
  const JsEdge* split = Edg(tt, edge);
  if (end != 0 && end != 1) Raise(JK_FCG_LINE_PE_VTX);
  const int vtx = split->vertices[end];
  const std::vector<JsPoint2> images = JkVtxGetUvs(tt, vtx, face);
  if (images.empty()) Raise(JK_FCG_LINE_PE_NO_UV);
  const int i0 = Pt2NearestIdx(p, images);
  // Twice the distance of p from its own image: with p 0.01 away, an end within 0.02 of that image
  // is accepted even if another image is nearer to it. With p exactly on the image the radius is
  // 0.
  const double r = 2.0 * std::hypot(p.u - images[i0].u, p.v - images[i0].v);
  for (int E : VtxEdges(tt, vtx)) {
    const JsEdge* e = Edg(tt, E);
    for (int k : EndsAt(e, vtx))
      for (const Img& im : FaceImgs(tt, E, face)) {
        if (E == edge && !SplitImgTaken(e, im.pos, countBefore, k, end)) continue;
        // With a single image there is nothing to tell apart, so no curve is evaluated and every
        // end at the vertex is taken.
        if (images.size() > 1) {
          const JsPoint2 x = EdgDirEnd(tt, im.ref, k);
          if (Pt2NearestIdx(x, images) != i0 && std::hypot(x.u - images[i0].u, x.v - images[i0].v) > r) continue;
        }
        Push(cands, endFlags, im.ref, k);
      }
  }
}

void VtxCollectPEdgsAtPole(JsApplTopTable* tt, JsXRef2 face, int edge, int end, JsPoint2 p, int countBefore,
                           int poleSide, JsListObj* cands, JsListObj* endFlags) {
  if (end != 0 && end != 1) Raise(JK_FCG_LINE_PE_VTX);
  const int vtx = Edg(tt, edge)->vertices[end];
  struct Hit {
    JsXRef2 ref;
    int flag;
    double c;  // the pole coordinate of its end at V
  };
  // A v side of the rectangle is a line of constant v, so positions along it differ in u; for a u
  // side it is v.
  const bool alongU = poleSide == JK_POLE_V_START || poleSide == JK_POLE_V_END;
  std::vector<Hit> hits;
  for (int E : VtxEdges(tt, vtx)) {
    const JsEdge* e = Edg(tt, E);
    const bool degen = e->type == JK_EDG_DEGEN;
    // The directions of a degenerate edge are worked out first because Arrives and EdgDirEnd below
    // depend on them. This covers its pre-images in other faces too; before version 1910 only the
    // first in the list is done.
    if (degen) {
      for (int i = 0; i < JkTtCount(e->list_img); ++i) {
        JsXRef2* r = nullptr;
        if (JkTtGetPtr(e->list_img, i, &r) != 0) JkTopoHndlThrow(1, JK_HNDL_LINE_EDG_PE);
        const JsXRef2 ref = *r;
        if (JkPEdgSetEdgDir(tt, ref.b, ref.a) != 0) Raise(JK_FCG_LINE_PE_EVAL);
        if (JgFtrVersion < 1910) break;
      }
    }
    for (const Img& im : FaceImgs(tt, E, face))
      for (int k : EndsAt(Edg(tt, E), vtx)) {
        if (E == edge && !SplitImgTaken(Edg(tt, E), im.pos, countBefore, k, end)) continue;
        if (!degen) {
          // A neighbour on the same edge means the loop turns back at this vertex, so this is the
          // tip of a slit and no corner. Degenerate edges are exempt.
          const JsXRef2 nb = Across(tt, im.ref, Arrives(PEdg(tt, im.ref), k));
          if (nb.a >= 0 && PEdg(tt, nb)->edg_indx == E) continue;
        }
        const JsPoint2 x = EdgDirEnd(tt, im.ref, k);
        hits.push_back({im.ref, k, alongU ? x.u : x.v});
      }
  }
  const double pc = alongU ? p.u : p.v;
  double dmin = 1e300;
  for (const Hit& h : hits) dmin = std::fmin(dmin, std::fabs(pc - h.c));
  // The factor keeps ends almost as near as the nearest: with a smallest offset of 0.2 the limit
  // is 0.22, so 0.21 stays and 0.25 goes. The floor of 1e-9 matters when the offset is 0, since
  // the strict test would then reject even the nearest end.
  const double thr = std::fmax(1e-9, 1.1 * dmin);
  // Keyed by reference, so a pre-edge reached both as a hit and as a neighbour appears once;
  // emplace keeps the flag it was first given.
  std::map<JsXRef2, int, JkXRefLess> picked;
  for (const Hit& h : hits) {
    if (!(std::fabs(pc - h.c) < thr)) continue;
    picked.emplace(h.ref, h.flag);
    const bool arrives = Arrives(PEdg(tt, h.ref), h.flag);
    const JsXRef2 nb = Across(tt, h.ref, arrives);
    if (nb.a < 0) continue;
    // The neighbour departs when h arrives, and arrives when h departs.
    const int s = Sense(PEdg(tt, nb));
    // The neighbour is added without a distance test of its own. If h arrives, a neighbour of
    // sense +1 departs from its first vertex, flag 0; if h departs, a neighbour of sense +1
    // arrives at its second, flag 1.
    picked.emplace(nb, arrives ? (s != 1 ? 1 : 0) : (s == 1 ? 1 : 0));
  }
  for (const auto& [ref, flag] : picked) Push(cands, endFlags, ref, flag);
}

void VtxDropSpikePEdgs(JsApplTopTable* tt, JsListObj* cands, JsListObj* endFlags) {
  // Tested on entry only, so the drops themselves can leave two or fewer: three candidates with
  // one dangling pair leave one.
  if (JkTtCount(cands) <= 2) return;
  for (int i = 0; i < JkTtCount(cands);) {
    const JsXRef2 c = CandAt(cands, i);
    const int flag = FlagAt(endFlags, i);
    const JsPreEdge* pe = PEdg(tt, c);
    bool dropped = false;
    // Only the arriving half is looked for, and the departing half is found through next. On one
    // edge both halves share the end flag: arriving at end 1 with sense +1, leaving it with sense
    // -1.
    if (Arrives(pe, flag) && pe->next >= 0) {
      const JsXRef2 nx{c.a, pe->next};
      if (PEdg(tt, nx)->edg_indx == pe->edg_indx && Edg(tt, pe->edg_indx)->type != JK_EDG_DEGEN) {
        // The same index goes from both lists, or the flags would no longer belong to their
        // candidates.
        if (JkListDelElem(cands, i, i) != 0 || JkListDelElem(endFlags, i, i) != 0) Raise(JK_FCG_LINE_PE_LIST);
        for (int j = 0; j < JkTtCount(cands); ++j)
          if (CandAt(cands, j) == nx && FlagAt(endFlags, j) == flag) {
            if (JkListDelElem(cands, j, j) != 0 || JkListDelElem(endFlags, j, j) != 0) Raise(JK_FCG_LINE_PE_LIST);
            break;
          }
        dropped = true;
      }
    }
    // The partner may have stood before or after position i, so the scan restarts after a drop. It
    // ends because each restart follows a shorter list.
    i = dropped ? 0 : i + 1;
  }
}

int VtxCollectCornerPEdgs(JsApplTopTable* tt, int splitMode, JsXRef2 face, JsPoint2 p, double du, double dv,
                          int poleSide, int degenerate, int seam, int twoCurve, int widen, int edge, int end,
                          int countBefore, JsListObj* cands, JsListObj* endFlags, JsCornerPEdgs* out) {
  // Reset before anything can fail, since both collections append to own by counting up nOwn.
  for (JsXRef2& r : out->own) r = {-1, -1};
  out->nOwn = 0;
  out->isolated = 1;
  // CollectOlder indexes the edge's vertices with end without testing it, so this check has to
  // come first.
  if (end != 0 && end != 1) Raise(JK_FCG_LINE_PE_VTX);
  if (JgFtrVersion >= 1900 && splitMode == 0) {
    // The newer collections fill only the two lists, so the own pre-edges are gathered separately;
    // the older one records them itself. The tolerances and the degenerate, seam, twoCurve and
    // widen flags play no part on this path.
    CollectOwn(tt, face, edge, countBefore, out);
    if (poleSide < 0)
      VtxCollectPEdgsAtImage(tt, face, edge, end, p, countBefore, cands, endFlags);
    else
      VtxCollectPEdgsAtPole(tt, face, edge, end, p, countBefore, poleSide, cands, endFlags);
    VtxDropSpikePEdgs(tt, cands, endFlags);
  } else if (int st = CollectOlder(tt, face, p, du, dv, poleSide, degenerate, seam, twoCurve, widen, edge, end,
                                   countBefore, cands, endFlags, out)) {
    // On this early return isolated is still 1 and the lists may be partly filled, so the status
    // must be looked at before either.
    return st;
  }
  // Counts the whole list, entries from before the call included, so it speaks for this vertex
  // only when the caller passes empty lists.
  out->isolated = JkTtCount(cands) < 1 ? 1 : 0;
  return 0;
}

// The loop builder of the older face split: the cut pre-edges, where each
// crossed loop is entered and left, the side test at a vertex the chain
// passes through, and the rebuild of the new loops from the two sequences.
#include "repair/SplitLoopsBuild.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "common/DbFtrVersion.h"
#include "common/DbVec3.h"
#include "core/JkGlobals.h"
#include "core/JkList.h"
#include "edit/EntDel.h"
#include "edit/EntMk.h"
#include "edit/EntMkGeom.h"
#include "edit/LoopLinks.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomPoint.h"
#include "geom/GeomRecog.h"
#include "geom/GeomTol.h"
#include "query/EdgEval.h"
#include "query/EdgeMkRefine.h"
#include "query/FaceLim.h"
#include "query/LocGeomCnt.h"
#include "query/LoopFirstPEdg.h"
#include "split/EdgSetPEdgDir.h"
#include "table/TopoErr.h"

namespace {

const char* const kOp = "SplitLoopsBuild";
using dbvec::kTwoPi;

// One pre-edge of a sequence: {loop, pre-edge}.
struct Ref {
  int loop;  // the table loop
  int pe;    // the pre-edge's position in its list
};

// A sequence of fixed room: a chain whose pieces would overflow it fails.
struct Seq {
  std::vector<Ref> v;  // the pre-edges in order
  size_t room = 0;     // the most it may hold
  int Add(Ref r) {
    if (v.size() >= room) return TopoErrLog(TOPO_ERR_BAD_ARG, "SplitLoopsBuild: a loop crossed beyond its room");
    v.push_back(r);
    return 0;
  }
};

struct Build {
  JsApplTopTable* tt;
  JsFaceSplitTab* fst;
  const int* cuts;
  int nCuts;
  bool single;
  int poles[4];
  double ur[2], vr[2];  // the surface's parameter ranges
  int nl[2];            // the new loops
  Seq seq[2];
};

int ArrNode(const JsFsCut& c) { return c.dir >= 0 ? c.vrtx[1] : c.vrtx[0]; }
int LeaveNode(const JsFsCut& c) { return c.dir >= 0 ? c.vrtx[0] : c.vrtx[1]; }

double Wrap(double a) {
  a = std::fmod(a, kTwoPi);
  return a < 0 ? a + kTwoPi : a;
}

JsPoint Neg(const JsPoint& a) { return {-a.x, -a.y, -a.z}; }
using dbvec::Cross;
using dbvec::Dot;

// The live pre-edges of the loop in chain order from its first one.
int ChainOf(JsApplTopTable* tt, int loop, std::vector<int>* out) {
  int first = 0;
  if (int st = LoopGet1stPEdg(tt, loop, &first, nullptr)) return st;
  JsLoop* lp = nullptr;
  if (int st = JkTtGetPtr(tt->tbl_loop, loop, &lp)) return st;
  const int n = JkTtCount(lp->list_uvcv);
  for (int pe = first;;) {
    JsPreEdge* r = nullptr;
    if (int st = JkTtGetPtr(lp->list_uvcv, pe, &r)) return st;
    if (r->mod == JK_TT_DELETED) return TopoErrLog(TOPO_ERR_BAD_ARG, "SplitLoopsBuild: a DELETED pre-edge in a loop");
    out->push_back(pe);
    pe = r->next;
    if (pe == first) return 0;
    if (pe < 0 || pe >= n || static_cast<int>(out->size()) >= n)
      return TopoErrLog(TOPO_ERR_BAD_ARG, "SplitLoopsBuild: a broken pre-edge chain");
  }
}

// A pre-edge's vertices and uv points at its start and end in loop order.
struct Ends {
  int v0 = -1, v1 = -1;
  JsPoint2 p0{}, p1{};
};

int EndsOf(JsApplTopTable* tt, int loop, int pe, Ends* e) {
  JsLoop* lp = nullptr;
  if (int st = JkTtGetPtr(tt->tbl_loop, loop, &lp)) return st;
  JsPreEdge* r = nullptr;
  if (int st = JkTtGetPtr(lp->list_uvcv, pe, &r)) return st;
  const JsPreEdge rec = *r;
  JsEdge* ed = nullptr;
  if (int st = JkTtGetPtr(tt->tbl_edge, rec.edg_indx, &ed)) return st;
  const bool along = rec.edge_dir * rec.loop_dir != -1;
  e->v0 = ed->vertices[along ? 0 : 1];
  e->v1 = ed->vertices[along ? 1 : 0];
  const bool fwd = rec.loop_dir != -1;
  double p[3] = {0, 0, 0};
  if (int st = JkPEdgEvalPt2D(tt, pe, loop, rec.interval[fwd ? 0 : 1], 0, p, nullptr, nullptr)) return st;
  e->p0 = {p[0], p[1]};
  if (int st = JkPEdgEvalPt2D(tt, pe, loop, rec.interval[fwd ? 1 : 0], 0, p, nullptr, nullptr)) return st;
  e->p1 = {p[0], p[1]};
  return 0;
}

// The uv tangent of a pre-edge at its start along the loop; a pre-edge
// without a loop direction gets one first, and fails without.
int StartTangent(JsApplTopTable* tt, int loop, int pe, JsPoint2* t) {
  JsLoop* lp = nullptr;
  if (int st = JkTtGetPtr(tt->tbl_loop, loop, &lp)) return st;
  JsPreEdge* r = nullptr;
  if (int st = JkTtGetPtr(lp->list_uvcv, pe, &r)) return st;
  if (r->loop_dir == 0) {
    if (int st = JkPEdgSetLoopDir(tt, pe, loop)) return st;
    if (int st = JkTtGetPtr(tt->tbl_loop, loop, &lp)) return st;
    if (int st = JkTtGetPtr(lp->list_uvcv, pe, &r)) return st;
    if (r->loop_dir == 0) return TopoErrLog(TOPO_ERR_BAD_ARG, "SplitLoopsBuild: a pre-edge without loop direction");
  }
  const int dir = r->loop_dir;
  const double s = r->interval[dir == 1 ? 0 : 1];
  double p[3] = {0, 0, 0}, d1[3] = {0, 0, 0};
  if (int st = JkPEdgEvalPt2D(tt, pe, loop, s, 1, p, d1, nullptr)) return st;
  *t = {dir * d1[0], dir * d1[1]};
  return 0;
}

// The uv tangent of a cut in the chain's direction where it arrives
// (arrive) or leaves.
int CutTangent(const JsFsCut& c, bool arrive, JsPoint2* t) {
  const bool atEnd = arrive == (c.dir >= 0);
  JsEvalCurv ev{};
  if (int st = JkCrvEvalGeom(c.uv, atEnd ? c.uv->kv.t1 : c.uv->kv.t0, 1, atEnd ? -1 : 1, &ev)) return st;
  const double s = c.dir >= 0 ? 1.0 : -1.0;
  *t = {s * ev.deriv[0].x, s * ev.deriv[0].y};
  return 0;
}

// An edge refined and evaluated at one end: the tangent pointing away from
// that end into the edge, the second derivative and the curve's box
// diagonal.
struct EndEval {
  JsPoint away{}, d2{};
  double diag = 0;
};

int EvalEdgeEnd(Build& b, int edge, bool atStart, EndEval* out) {
  JsEdge* e = nullptr;
  if (int st = JkTtGetPtr(b.tt->tbl_edge, edge, &e)) return st;
  const double t = e->interval[atStart ? 0 : 1];
  JsGeomEnt ent{-1000, {nullptr}, nullptr, nullptr, -1, -1};
  int st = JkEdgeMkRefine(b.tt, edge, &ent);
  JsEvalCurv ev{};
  if (st == 0 && !ent.crv) st = TopoErrLog(TOPO_ERR_GEOM, kOp);
  if (st == 0) {
    const JsRefineCtx ctx{b.fst->srf, JgTolPoint};
    st = JkCvEvalRefine(&ent, t, 2, &ctx, 100.0, &ev);
  }
  if (st == 0) {
    const double* bx = ent.crv->box;
    out->diag = std::sqrt((bx[1] - bx[0]) * (bx[1] - bx[0]) + (bx[3] - bx[2]) * (bx[3] - bx[2]) +
                          (bx[5] - bx[4]) * (bx[5] - bx[4]));
    out->away = atStart ? ev.deriv[0] : Neg(ev.deriv[0]);
    out->d2 = ev.deriv[1];
  }
  JkGeomEntPurge(&ent);
  return st;
}

// The signed curvature about n of a curve leaving along away: positive when
// it bends counter-clockwise about n.
double Bend(const EndEval& e, const JsPoint& n) {
  const double len2 = Dot(e.away, e.away);
  if (len2 <= 0) return 0;
  const double len = std::sqrt(len2);
  const JsPoint u{e.away.x / len, e.away.y / len, e.away.z / len};
  return Dot(e.d2, Cross(n, u)) / len2;
}

// Whether the crossed loop lies on the side of sequence 0 (1) or of
// sequence 1 (0) at the vertex where the arriving cut ends and the
// departing cut starts, from the loop's pre-edge ending there. The angles
// run clockwise about the normal from the pre-edge, so that a loop running
// counter-clockwise in the parameter plane goes with the new loop that
// encloses the cuts' other side.
int SideTest(Build& b, int loop, int pe, int arrCut, int depCut, int* side) {
  JsLoop* lp = nullptr;
  if (int st = JkTtGetPtr(b.tt->tbl_loop, loop, &lp)) return st;
  JsPreEdge* r = nullptr;
  if (int st = JkTtGetPtr(lp->list_uvcv, pe, &r)) return st;
  const JsPreEdge rec = *r;
  EndEval pr, ea, eb;
  // The pre-edge's end in loop order is the edge's end when they run alike.
  if (int st = EvalEdgeEnd(b, rec.edg_indx, rec.edge_dir * rec.loop_dir == -1, &pr)) return st;
  double p[3] = {0, 0, 0};
  if (int st = JkPEdgEvalPt2D(b.tt, pe, loop, rec.interval[rec.loop_dir == -1 ? 0 : 1], 0, p, nullptr, nullptr))
    return st;
  JsEvalSurf sev{};
  if (int st = JkSrfEvalGeom(b.fst->srf, p[0], p[1], 1, &sev)) return st;
  // The loops run in the parameter plane: the side follows its orientation,
  // Su x Sv, whichever way the face's material lies.
  const JsPoint n = sev.norm;
  const JsFsCut& a = b.fst->cuts[arrCut];
  const JsFsCut& d = b.fst->cuts[depCut];
  if (int st = EvalEdgeEnd(b, a.tt_indx, a.dir < 0, &ea)) return st;
  if (int st = EvalEdgeEnd(b, d.tt_indx, d.dir >= 0, &eb)) return st;
  const double diag = std::max(std::min(ea.diag, eb.diag), JgTolPoint);
  const double eps = JgTolPoint / diag;
  const JsPoint rr = pr.away;
  const double kr = Bend(pr, n), ka = Bend(ea, n), kb = Bend(eb, n);
  auto angle = [&](const EndEval& e, double k) {
    double phi = Wrap(std::atan2(Dot(Cross(e.away, rr), n), Dot(rr, e.away)));
    if (phi < eps || phi > kTwoPi - eps) phi = k <= kr ? 0.0 : kTwoPi;
    return phi;
  };
  const double pa = angle(ea, ka), pb = angle(eb, kb);
  if (std::fabs(pb - pa) >= eps)
    *side = pa > pb ? 1 : 0;
  else
    *side = kb > ka ? 1 : 0;
  return 0;
}

// The matching tolerances at a node: the node's parametric tolerances,
// widened at a collapsed boundary of the parameter box.
void NodeTol(const Build& b, const JsFsNode& nd, bool entry, double* tu, double* tv) {
  const double f = FtrFrom(kFtrV600) ? 5.0 : 1.0;
  *tu = nd.parm_tol[0] * f;
  *tv = nd.parm_tol[1] * f;
  const bool uPole =
      (b.poles[0] && std::fabs(nd.pt.u - b.ur[0]) < 1e-9) || (b.poles[1] && std::fabs(nd.pt.u - b.ur[1]) < 1e-9);
  const bool vPole =
      (b.poles[2] && std::fabs(nd.pt.v - b.vr[0]) < 1e-9) || (b.poles[3] && std::fabs(nd.pt.v - b.vr[1]) < 1e-9);
  const double wu = (b.ur[1] - b.ur[0]) / 1000.0, wv = (b.vr[1] - b.vr[0]) / 1000.0;
  const bool crossed = entry && FtrFrom(kFtrV1460);
  if (uPole) {
    if (crossed)
      *tv = std::max(*tv, wv);
    else
      *tu = std::max(*tu, wu);
  }
  if (vPole) {
    if (crossed)
      *tu = std::max(*tu, wu);
    else
      *tv = std::max(*tv, wv);
  }
}

// Several passes of the chain through one loop: the two pieces between
// its entries and exits.
int Passes(Build& b, int loop, const std::vector<int>& pes, std::vector<int> ins, std::vector<int> outs, int arrCut,
           int depCut) {
  const int n = static_cast<int>(pes.size());
  const int k = static_cast<int>(ins.size());
  if (static_cast<int>(outs.size()) != k)
    return TopoErrLog(TOPO_ERR_BAD_ARG, "SplitLoopsBuild: unequal entries and exits of a loop");
  if (outs[0] < ins[0]) std::rotate(outs.begin(), outs.begin() + 1, outs.end());
  JsPoint2 T{}, T2{};
  if (int st = CutTangent(b.fst->cuts[arrCut], true, &T)) return st;
  if (int st = CutTangent(b.fst->cuts[depCut], false, &T2)) return st;
  int first = 0, second = 1;
  if (k > 2) {
    const double alpha = std::atan2(T2.v, T2.u), beta = std::atan2(-T.v, -T.u);
    double m = 4.0 * M_PI;
    first = second = -1;
    for (int i = 0; i < k; ++i) {
      JsPoint2 t{};
      if (int st = StartTangent(b.tt, loop, pes[ins[i]], &t)) return st;
      const double th = std::atan2(t.v, t.u);
      if (Wrap(th - alpha) < m) {
        m = Wrap(th - alpha);
        first = i;
      }
      if (Wrap(th - beta) < m) second = i;
    }
    if (first < 0 || second < 0 || first == second)
      return TopoErrLog(TOPO_ERR_BAD_ARG, "SplitLoopsBuild: the passes through a loop cannot be paired");
  }
  int e1 = ins[first], x1 = outs[(second + k - 1) % k];
  int e2 = ins[second], x2 = outs[(first + k - 1) % k];
  JsPoint2 t{};
  if (int st = StartTangent(b.tt, loop, pes[e1], &t)) return st;
  const double x = t.v * T2.u - t.u * T2.v;
  if (std::fabs(x) < 1e-12) return TopoErrLog(TOPO_ERR_BAD_ARG, "SplitLoopsBuild: a pass tangent to its loop");
  if (x <= 0) {
    std::swap(e1, e2);
    std::swap(x1, x2);
  }
  for (int i = e1;; i = (i + 1) % n) {
    if (int st = b.seq[0].Add({loop, pes[i]})) return st;
    if (i == x1) break;
  }
  for (int i = x2;; i = (i + n - 1) % n) {
    if (int st = b.seq[1].Add({loop, pes[i]})) return st;
    if (i == e2) break;
  }
  return 0;
}

// The piece of the loop a cut arrives at (node arr) up to where the next
// cut leaves (node leave), into the sequences.
int Splice(Build& b, int arrCut, int depCut, int arr, int leave) {
  const JsFsNode& na = b.fst->nodes[arr];
  const JsFsNode& nx = b.fst->nodes[leave];
  const int loop = b.fst->loops[na.lp_indx].tt_indx;
  std::vector<int> pes;
  if (int st = ChainOf(b.tt, loop, &pes)) return st;
  const int n = static_cast<int>(pes.size());
  double tua = 0, tva = 0, tux = 0, tvx = 0;
  NodeTol(b, na, true, &tua, &tva);
  NodeTol(b, nx, false, &tux, &tvx);
  const bool late = FtrBefore(kFtrV1800);
  int entry = -1, exit = -1;
  std::vector<int> ins, outs;
  for (int i = 0; i < n; ++i) {
    Ends e;
    if (int st = EndsOf(b.tt, loop, pes[i], &e)) return st;
    const bool isIn = e.v0 == na.tt_indx && JkPt2Same(tua, tva, &e.p0, &na.pt);
    const bool isOut = e.v1 == nx.tt_indx && JkPt2Same(tux, tvx, &e.p1, &nx.pt);
    if (late) {
      if (isIn) entry = i;
      if (isOut) exit = i;
      if (entry >= 0 && exit >= 0) break;
    } else {
      if (isIn) {
        ins.push_back(i);
        if (entry < 0) entry = i;
      }
      if (isOut) {
        outs.push_back(i);
        if (exit < 0) exit = i;
      }
    }
  }
  if (entry < 0) return TopoErrLog(TOPO_ERR_BAD_ARG, "SplitLoopsBuild: no pre-edge of the loop where a cut arrives");
  if (exit < 0) {
    if (!b.single) return TopoErrLog(TOPO_ERR_BAD_ARG, "SplitLoopsBuild: no pre-edge of the loop where a cut leaves");
    exit = (entry + n - 1) % n;
  }
  if (!b.single && (exit + 1) % n == entry) {
    int side = 0;
    if (int st = SideTest(b, loop, pes[exit], arrCut, depCut, &side)) return st;
    for (int c = 0; c < n; ++c) {
      const int i = side == 1 ? (entry + c) % n : (exit - c + n) % n;
      if (int st = b.seq[side == 1 ? 0 : 1].Add({loop, pes[i]})) return st;
    }
    return 0;
  }
  if (ins.size() >= 2 && outs.size() >= 2) return Passes(b, loop, pes, ins, outs, arrCut, depCut);
  for (int i = entry;; i = (i + 1) % n) {
    if (int st = b.seq[0].Add({loop, pes[i]})) return st;
    if (i == exit) break;
  }
  if (!b.single)
    for (int i = (entry + n - 1) % n, stop = (exit + 1) % n;; i = (i + n - 1) % n) {
      if (int st = b.seq[1].Add({loop, pes[i]})) return st;
      if (i == stop) break;
    }
  return 0;
}

// The cut's two pre-edges: on new loop 0 along its uv curve, on new loop 1
// sharing that curve the other way.
int CutPEdges(Build& b, int cut) {
  const JsFsCut& c = b.fst->cuts[cut];
  const int d = c.dir >= 0 ? 1 : -1;
  int pe0 = -1, pe1 = -1;
  if (int st = JkPEdgMk(b.tt, b.nl[0], c.uv, c.tt_indx, &pe0)) return st;
  if (int st = JkPEdgMk(b.tt, b.nl[1], nullptr, c.tt_indx, &pe1)) return st;
  JsLoop* l0 = nullptr;
  JsLoop* l1 = nullptr;
  JsPreEdge* r0 = nullptr;
  JsPreEdge* r1 = nullptr;
  if (int st = JkTtGetPtr(b.tt->tbl_loop, b.nl[0], &l0)) return st;
  if (int st = JkTtGetPtr(l0->list_uvcv, pe0, &r0)) return st;
  r0->loop_dir = d;
  r0->edge_dir = 1;
  const JsPreEdge rec0 = *r0;
  if (rec0.uvcv >= 0) {
    if (int st = JkLocGeomCntAdd(1, rec0.uvcv, b.tt)) return st;
  }
  if (int st = JkTtGetPtr(b.tt->tbl_loop, b.nl[1], &l1)) return st;
  if (int st = JkTtGetPtr(l1->list_uvcv, pe1, &r1)) return st;
  r1->uvcv = rec0.uvcv;
  r1->interval[0] = rec0.interval[0];
  r1->interval[1] = rec0.interval[1];
  r1->exact = rec0.exact;
  r1->loop_dir = -d;
  r1->edge_dir = 1;
  if (c.vrtx[0] == c.vrtx[1]) {
    if (int st = JkEdgSetPEdgDir(c.tt_indx, b.tt)) return st;
  }
  if (int st = b.seq[0].Add({b.nl[0], pe0})) return st;
  return b.seq[1].Add({b.nl[1], pe1});
}

// Every live pre-edge of the crossed loops in the sequences exactly once.
int CheckCover(Build& b, const std::vector<Ref>& all, const int* loops, int nLoops) {
  std::vector<std::pair<int, int>> seen;
  for (const Ref& r : all) {
    if (r.loop == b.nl[0] || r.loop == b.nl[1]) continue;
    seen.emplace_back(r.loop, r.pe);
  }
  std::sort(seen.begin(), seen.end());
  if (std::adjacent_find(seen.begin(), seen.end()) != seen.end())
    return TopoErrLog(TOPO_ERR_BAD_ARG, "SplitLoopsBuild: a pre-edge placed twice");
  size_t live = 0;
  for (int i = 0; i < nLoops; ++i) {
    JsLoop* lp = nullptr;
    if (int st = JkTtGetPtr(b.tt->tbl_loop, loops[i], &lp)) return st;
    for (int k = 0; k < JkTtCount(lp->list_uvcv); ++k) {
      JsPreEdge* r = nullptr;
      if (int st = JkTtGetPtr(lp->list_uvcv, k, &r)) return st;
      if (r->mod != JK_TT_DELETED) ++live;
    }
  }
  if (live != seen.size()) return TopoErrLog(TOPO_ERR_BAD_ARG, "SplitLoopsBuild: a crossed loop left in pieces");
  return 0;
}

// One pre-edge of an old loop moved into a new one.
struct Move {
  Ref from;  // where it was
  Ref to;    // its copy
};

// The new loops from the sequences: the copies, links and uv boxes of the
// new loops first (the steps that can fail), then the moves of the
// pre-images and the deletion of the old loops.
int Rebuild(Build& b, const int* loops, int nLoops) {
  const int nNew = b.single ? 1 : 2;
  std::vector<int> pos[2];
  std::vector<Move> moves;
  for (int k = 0; k < nNew; ++k) {
    for (const Ref& r : b.seq[k].v) {
      if (r.loop == b.nl[k]) {
        pos[k].push_back(r.pe);
        continue;
      }
      JsLoop* lp = nullptr;
      JsPreEdge* src = nullptr;
      if (int st = JkTtGetPtr(b.tt->tbl_loop, r.loop, &lp)) return st;
      if (int st = JkTtGetPtr(lp->list_uvcv, r.pe, &src)) return st;
      JsPreEdge rec = *src;
      // The database index, application data and attributes move with the
      // pre-images below, once nothing can fail.
      rec.db_idx = -1;
      rec.app = JsAppData{};
      rec.attrs = nullptr;
      rec.loop_index = b.nl[k];
      JkTtTouch(&rec);
      JsLoop* dst = nullptr;
      if (int st = JkTtGetPtr(b.tt->tbl_loop, b.nl[k], &dst)) return st;
      const int at = JkTtCount(dst->list_uvcv);
      if (int st = JkTtSet(dst->list_uvcv, at, &rec)) return st;
      pos[k].push_back(at);
      moves.push_back({r, {b.nl[k], at}});
    }
  }
  for (int k = 0; k < nNew; ++k) {
    JsLoop* lp = nullptr;
    if (int st = JkTtGetPtr(b.tt->tbl_loop, b.nl[k], &lp)) return st;
    const size_t m = pos[k].size();
    for (size_t i = 0; i < m; ++i) {
      JsPreEdge* r = nullptr;
      if (int st = JkTtGetPtr(lp->list_uvcv, pos[k][i], &r)) return st;
      r->next = pos[k][(i + 1) % m];
    }
  }
  for (int k = 0; k < nNew; ++k) {
    if (int st = JkLoopSetUVBox(b.tt, b.nl[k], 1)) return st;
  }
  for (const Move& m : moves) {
    JsLoop* lp = nullptr;
    JsLoop* dl = nullptr;
    JsPreEdge* src = nullptr;
    JsPreEdge* dst = nullptr;
    if (JkTtGetPtr(b.tt->tbl_loop, m.from.loop, &lp) != 0 || JkTtGetPtr(lp->list_uvcv, m.from.pe, &src) != 0 ||
        JkTtGetPtr(b.tt->tbl_loop, m.to.loop, &dl) != 0 || JkTtGetPtr(dl->list_uvcv, m.to.pe, &dst) != 0)
      return TopoErrLog(TOPO_ERR_INTERNAL, kOp);
    dst->db_idx = src->db_idx;
    dst->app = src->app;
    dst->attrs = src->attrs;
    src->db_idx = -1;
    src->app = JsAppData{};
    src->attrs = nullptr;
    JsEdge* e = nullptr;
    if (JkTtGetPtr(b.tt->tbl_edge, dst->edg_indx, &e) != 0) continue;
    for (int i = 0; i < JkTtCount(e->list_img); ++i) {
      JsXRef2 img{};
      if (JkListGet(e->list_img, i, &img) != 0) break;
      if (img.a == m.from.loop && img.b == m.from.pe) {
        const JsXRef2 now{m.to.loop, m.to.pe};
        (void)JkListSet(e->list_img, i, &now);
        JkTtTouch(e);
        break;
      }
    }
  }
  int first = 0;
  for (int i = 0; i < nLoops; ++i) {
    JsLoop* lp = nullptr;
    if (int st = JkTtGetPtr(b.tt->tbl_loop, loops[i], &lp)) return st;
    (void)JkListDel(&lp->list_uvcv);
    lp->mod = JK_TT_DELETED;
    if (lp->db_idx >= 0) {
      const int st = JkDbIdxCntSub(1, lp->db_idx, b.tt);
      if (first == 0) first = st;
    }
  }
  return first;
}

int Check(JsApplTopTable* tt, const JsFaceSplitTab* fst, int nCuts, const int* cuts, int nLoops, const int* loops) {
  if (!tt || !fst || !cuts || nCuts < 1 || nLoops < 0 || (nLoops > 0 && !loops) || !fst->srf)
    return TopoErrLog(TOPO_ERR_BAD_ARG, kOp);
  for (int i = 0; i < nLoops; ++i) {
    JsLoop* lp = nullptr;
    if (int st = JkTtGetPtr(tt->tbl_loop, loops[i], &lp)) return st;
    if (lp->mod == JK_TT_DELETED) return TopoErrLog(TOPO_ERR_BAD_ARG, "SplitLoopsBuild: a DELETED crossed loop");
    if (std::count(loops, loops + nLoops, loops[i]) != 1)
      return TopoErrLog(TOPO_ERR_BAD_ARG, "SplitLoopsBuild: a crossed loop listed twice");
  }
  for (int i = 0; i < nCuts; ++i) {
    if (cuts[i] < 0 || cuts[i] >= fst->ncut) return TopoErrLog(TOPO_ERR_BAD_ARG, "SplitLoopsBuild: a cut out of range");
    const JsFsCut& c = fst->cuts[cuts[i]];
    if (!c.uv) return TopoErrLog(TOPO_ERR_BAD_ARG, "SplitLoopsBuild: a cut without uv curve");
    for (int v : c.vrtx) {
      if (v < 0 || v >= fst->nnode) return TopoErrLog(TOPO_ERR_BAD_ARG, "SplitLoopsBuild: a node out of range");
      const int e = fst->nodes[v].lp_indx;
      if (e < 0) continue;
      if (e >= fst->nloop || std::find(loops, loops + nLoops, fst->loops[e].tt_indx) == loops + nLoops)
        return TopoErrLog(TOPO_ERR_BAD_ARG, "SplitLoopsBuild: a node on a loop not listed");
    }
  }
  return 0;
}

int Run(JsApplTopTable* tt, JsFaceSplitTab* fst, int nCuts, const int* cuts, int nLoops, const int* loops, int single,
        int newLoops[2]) {
  if (int st = Check(tt, fst, nCuts, cuts, nLoops, loops)) return st;
  Build b{tt, fst, cuts, nCuts, single != 0, {0, 0, 0, 0}, {0, 0}, {0, 0}, {-1, -1}, {}};
  if (int st = SrfFindPoles(fst->srf, JgTolPoint, b.poles)) return st;
  const JsKnotVec& uk = fst->srf->uk;
  const JsKnotVec& vk = fst->srf->vk;
  b.ur[0] = uk.knots[uk.degree];
  b.ur[1] = uk.knots[uk.nknots - uk.degree - 1];
  b.vr[0] = vk.knots[vk.degree];
  b.vr[1] = vk.knots[vk.nknots - vk.degree - 1];
  size_t room = 2 * static_cast<size_t>(nCuts);
  for (int i = 0; i < nLoops; ++i) {
    JsLoop* lp = nullptr;
    if (int st = JkTtGetPtr(tt->tbl_loop, loops[i], &lp)) return st;
    room += static_cast<size_t>(JkTtCount(lp->list_uvcv));
  }
  for (Seq& s : b.seq) {
    s.room = room;
    s.v.reserve(room);
  }
  for (int k = 0; k < (b.single ? 1 : 2); ++k) {
    if (int st = JkLoopMk(tt, &b.nl[k])) return st;
    newLoops[k] = b.nl[k];
    JsLoop* lp = nullptr;
    if (int st = JkTtGetPtr(tt->tbl_loop, b.nl[k], &lp)) return st;
    lp->face_indx = fst->face;
  }
  if (b.single) b.nl[1] = newLoops[1] = b.nl[0];
  const JsFsCut& first = fst->cuts[cuts[0]];
  if (b.single && fst->nodes[LeaveNode(first)].lp_indx >= 0) {
    if (int st = Splice(b, cuts[nCuts - 1], cuts[0], LeaveNode(first), LeaveNode(first))) return st;
  }
  for (int k = 0; k < nCuts; ++k) {
    if (int st = CutPEdges(b, cuts[k])) return st;
    const int arr = ArrNode(fst->cuts[cuts[k]]);
    if (fst->nodes[arr].lp_indx < 0) continue;
    const int next = cuts[(k + 1) % nCuts];
    const int leave = b.single ? arr : LeaveNode(fst->cuts[next]);
    if (int st = Splice(b, cuts[k], next, arr, leave)) return st;
  }
  std::reverse(b.seq[1].v.begin(), b.seq[1].v.end());
  if (b.single) {
    b.seq[0].v.insert(b.seq[0].v.end(), b.seq[1].v.begin(), b.seq[1].v.end());
    b.seq[1].v.clear();
  }
  std::vector<Ref> all(b.seq[0].v);
  all.insert(all.end(), b.seq[1].v.begin(), b.seq[1].v.end());
  if (int st = CheckCover(b, all, loops, nLoops)) return st;
  return Rebuild(b, loops, nLoops);
}

}  // namespace

int SplitLoopsBuild(JsApplTopTable* tt, JsFaceSplitTab* fst, int nCuts, const int* cuts, int nLoops, const int* loops,
                    int single, int newLoops[2]) {
  if (!newLoops) return TopoErrLog(TOPO_ERR_BAD_ARG, kOp);
  newLoops[0] = newLoops[1] = -1;
  try {
    return Run(tt, fst, nCuts, cuts, nLoops, loops, single, newLoops);
  } catch (...) {
    return TopoErrCaught(kOp);
  }
}

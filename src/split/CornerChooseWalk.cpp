// The exclusion walk of the corner choice by direction: corners whose loop
// walk around the vertex leads back to the split edge itself, and the end
// context both choice methods share.
#include <cmath>

#include "common/JkException.h"
#include "geom/GeomEval.h"
#include "query/VtxPreImage.h"
#include "split/CornerChooseInt.h"
#include "split/FaceConGraph.h"

namespace cornerchoose {

void Raise(int line) { throw JK::JkException(JK_FCGNT_FILE, line); }

JsPreEdge* PEdg(JsApplTopTable* tt, JsXRef2 ref) {
  return JkFcgRec<JsPreEdge>(JkFcgRec<JsLoop>(tt->tbl_loop, ref.a)->list_uvcv, ref.b);
}

double ParAtEdgeEnd(const JsPreEdge* pe, int end) {
  return (end == 0) == (pe->edge_dir != -1) ? pe->interval[0] : pe->interval[1];
}
double ParAtLoopEnd(const JsPreEdge* pe) { return pe->loop_dir == -1 ? pe->interval[0] : pe->interval[1]; }
double ParAtLoopStart(const JsPreEdge* pe) { return pe->loop_dir == -1 ? pe->interval[1] : pe->interval[0]; }

JsPoint TangentAway(JsApplTopTable* tt, JsXRef2 ref, double t, int line, int zeroLine) {
  const JsPreEdge* pe = PEdg(tt, ref);
  const bool atHigh = std::fabs(t - pe->interval[1]) < std::fabs(t - pe->interval[0]);
  JcTtCrvPtr c = JcTtPEHndl(tt, ref).crv();
  JsEvalCurv ev{};
  if (!c || JkCrvEvalGeom(c.get(), t, 1, atHigh ? 0 : 1, &ev) != 0) Raise(line);
  JsPoint d = ev.deriv[0];
  const double len = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  if (len <= 0.0) {
    if (zeroLine) Raise(zeroLine);
    return d;
  }
  const double s = (atHigh ? -1.0 : 1.0) / len;
  return {d.x * s, d.y * s, d.z * s};
}

EndCtx EndContext(JsApplTopTable* tt, const JkNoTolEndItem& item) {
  EndCtx c{};
  c.vtx = JcTtEdgHndl(tt, item.edge).vtx(item.end).ent();
  NoTolOwnPEdgs(tt, item, c.own);
  c.arr = NoTolOwnArriving(tt, item);
  c.face = JcTtLpHndl(tt, c.own[0].a).fc().xref();
  c.x = NoTolEndUv(tt, item);
  return c;
}

}  // namespace cornerchoose

using namespace cornerchoose;

namespace {

// From the pre-edge after `from`, the loop walked forward to the first
// pre-edge that arrives at vtx at the uv image uv; {-1, -1} at an open end.
JsXRef2 WalkToVtx(JsApplTopTable* tt, const EndCtx& c, JsXRef2 from, const JsPoint2& uv) {
  const int count = JkTtCount(JcTtLpHndl(tt, JsXRef2{-1, from.a}).entPtr()->list_uvcv);
  JsXRef2 p{from.a, PEdg(tt, from)->next};
  for (int steps = 0;; ++steps) {
    if (p.b < 0) return {-1, -1};
    if (steps > count) Raise(JK_FCGNT_LINE_WALK);
    const JsPreEdge* pe = PEdg(tt, p);
    if (PEdgLoopEnds(tt, p).endVtx == c.vtx) {
      const JsEvalCurv ev = JcTtPEHndl(tt, p).eval(ParAtLoopEnd(pe), 0);
      if (VtxUVsFormSingleVtxPreImage(tt, c.face, c.vtx, JsPoint2{ev.pnt.x, ev.pnt.y}, uv)) return p;
    }
    p = {p.a, pe->next};
  }
}

}  // namespace

void NoTolExcludeSameWalk(JsApplTopTable* tt, const JkNoTolEndItem& item, const JkNoTolCorners& cands,
                          std::vector<int>* sides, std::vector<double>* angles) {
  const EndCtx c = EndContext(tt, item);
  const JsXRef2 first = WalkToVtx(tt, c, c.arr, c.x);
  if (first == c.arr) return;
  if (first.a >= 0 && WalkToVtx(tt, c, first, c.x) == c.arr) return;
  for (size_t i = 0; i < cands.size(); ++i) {
    if (WalkToVtx(tt, c, cands[i].ref, cands[i].uv) != c.arr) continue;
    if (sides && i < sides->size()) (*sides)[i] = JK_CORNER_OUTSIDE;
    if (angles && i < angles->size()) (*angles)[i] = 180.0;
  }
}

// The corner choice by tangent directions: each corner's two tangents and
// the split edge's mapped onto the surface and compared about its normal,
// or compared in the parameter plane where the vertex is a pole.
#include <cmath>

#include "query/PoleEdge.h"
#include "split/CornerChooseInt.h"

using namespace cornerchoose;

namespace {

// The plane direction (u, v) as a point with z 0.
JsPoint Plane(const JsPoint& d) { return {d.x, d.y, 0.0}; }

// u Su + v Sv.
JsPoint OnSurface(const JsPoint& d, const JsEvalSurf& ev) {
  return {d.x * ev.su.x + d.y * ev.sv.x, d.x * ev.su.y + d.y * ev.sv.y, d.x * ev.su.z + d.y * ev.sv.z};
}

}  // namespace

JsXRef2 NoTolChooseOnSurface(JsApplTopTable* tt, const JkNoTolEndItem& item, const JkNoTolCorners& cands,
                             double* conf) {
  if (conf) *conf = 0.0;
  const EndCtx c = EndContext(tt, item);
  const size_t n = cands.size();
  std::vector<JsCornerDirs> pairs(n);
  std::vector<bool> hasPair(n, false);
  for (size_t i = 0; i < n; ++i) {
    const JsPreEdge* a = PEdg(tt, cands[i].ref);
    pairs[i].d1 = Plane(TangentAway(tt, cands[i].ref, ParAtLoopEnd(a), JK_FCGNT_LINE_DIR_IN, 0));
    if (a->next < 0) continue;
    const JsXRef2 b{cands[i].ref.a, a->next};
    pairs[i].d2 = Plane(TangentAway(tt, b, ParAtLoopStart(PEdg(tt, b)), JK_FCGNT_LINE_DIR_OUT, 0));
    hasPair[i] = true;
  }
  const JsPreEdge* own = PEdg(tt, c.own[0]);
  const JsPoint w =
      Plane(TangentAway(tt, c.own[0], ParAtEdgeEnd(own, item.end), JK_FCGNT_LINE_DIR_IN, JK_FCGNT_LINE_ZERO_DIR));

  std::vector<int> sides(n, JK_CORNER_EXCLUDED);
  std::vector<double> angles(n, 0.0);
  if (PoleEdgeAtVtxOnFace(tt, c.face.a, c.face.b, c.vtx) == -1) {
    // The wedge's orientation is the parameter plane's: the axis is Su x Sv.
    const JsEvalSurf ev = JcTtFcHndl(tt, c.face).eval(c.x, 1);
    const JsPoint nrm{ev.su.y * ev.sv.z - ev.su.z * ev.sv.y, ev.su.z * ev.sv.x - ev.su.x * ev.sv.z,
                      ev.su.x * ev.sv.y - ev.su.y * ev.sv.x};
    CornerFullTurnFix(&pairs);
    const JsPoint w3 = OnSurface(w, ev);
    for (size_t i = 0; i < n; ++i)
      if (hasPair[i])
        DirWedgeSide3(OnSurface(pairs[i].d1, ev), OnSurface(pairs[i].d2, ev), w3, nrm, &sides[i], &angles[i]);
  } else {
    for (size_t i = 0; i < n; ++i)
      if (hasPair[i]) DirWedgeSide2(pairs[i].d1, pairs[i].d2, w, &sides[i], &angles[i]);
  }
  NoTolExcludeSameWalk(tt, item, cands, &sides, &angles);
  const JsCornerPick pick = CornerPick(sides, angles);
  if (pick.index < 0) return {-1, -1};
  if (conf) *conf = pick.conf;
  return cands[pick.index].ref;
}

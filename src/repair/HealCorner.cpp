// The records of a loop corner read for the corner healers, and the
// pre-edge they insert into a corner.
#include "repair/HealCorner.h"

#include "edit/EntMkGeom.h"
#include "edit/LoopLinks.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomParTol.h"
#include "sew/LoopSelfX.h"
#include "geom/GeomMake.h"
#include "table/GeomLoad.h"
#include "table/PEdgDir.h"

namespace healcorner {

Isects::~Isects() { FreeGenIsecTbl(n, recs); }
Ent::~Ent() { JkGeomEntPurge(&e); }
// The delete depends on made, so a record that was never set up is not handed to JkTol2Del.
Tol2::~Tol2() {
  if (made) JkTol2Del(&t);
}

int AtBothEnds(const JsGenIsect& r, const JsTol2* tol2, const JsNurbSurf* s, const JsNurbCurv* u, const JsNurbCurv* w,
               bool* both) {
  *both = false;
  // Other kinds of intersection are no error: the answer is 0 with *both false.
  if (r.kind != 0) return 0;
  const JsPoint2 uv{r.res.pnt.x, r.res.pnt.y};
  JsEvalSurf ev{};
  // The surface point is evaluated once and serves both end tests, which compare in uv and in 3D.
  if (int st = JkSrfEvalGeom(s, uv.u, uv.v, 0, &ev)) return st;
  int a = 0, b = 0;
  if (int st = ChkXonUvCvEnd(tol2, s, u, uv, ev.pnt, &a)) return st;
  if (int st = ChkXonUvCvEnd(tol2, s, w, uv, ev.pnt, &b)) return st;
  *both = a && b;
  return 0;
}

int Load(JsApplTopTable* tt, int loop, int prev, int cur, bool curves, Corner* c) {
  c->loop = loop;
  c->prev = prev;
  c->cur = cur;
  const JsLoop* lp = sewutil::LoopAt(tt, loop);
  const JsPreEdge* pp = sewutil::PEdgAt(tt, loop, prev);
  const JsPreEdge* pc = sewutil::PEdgAt(tt, loop, cur);
  // A DELETED record still has a readable slot, so each mod is tested besides the pointer.
  if (!lp || !pp || !pc || lp->mod == JK_TT_DELETED || pp->mod == JK_TT_DELETED || pc->mod == JK_TT_DELETED)
    return kSkip;
  const JsEdge* ep = sewutil::EdgeAt(tt, pp->edg_indx);
  const JsEdge* ec = sewutil::EdgeAt(tt, pc->edg_indx);
  if (!ep || !ec || ep->mod == JK_TT_DELETED || ec->mod == JK_TT_DELETED) return kSkip;
  // 1 asks for the end in loop direction, 0 for the start; eA and eB later pick the curve ends to
  // evaluate.
  if (GetPeLpDirEnd(tt, pp, 1, &c->A, &c->eA) != 0 || GetPeLpDirEnd(tt, pc, 0, &c->B, &c->eB) != 0) return kSkip;
  if (!curves) return 0;
  JsNurbSurf* s = nullptr;
  const int sst = JkFaceGetSrf(tt, lp->face_indx.b, lp->face_indx.a, &s);
  // Ownership is taken before the status is tested, so a surface handed out by a failing call is
  // still released.
  c->srf.reset(s);
  if (sst != 0 || !c->srf) return kSkip;
  JsNurbCurv* raw = nullptr;
  int st = JkPEdgGetCrv2d(tt, prev, loop, &raw);
  c->uvPrev.reset(raw);
  if (st != 0 || !c->uvPrev) return kSkip;
  raw = nullptr;
  st = JkPEdgGetCrv2d(tt, cur, loop, &raw);
  c->uvCur.reset(raw);
  if (st != 0 || !c->uvCur) return kSkip;
  // From here a failure is a real status, no longer kSkip.
  if ((st = JkCrvEvalEndPnt(c->uvPrev.get(), c->eA, &c->pA)) != 0) return st;
  return JkCrvEvalEndPnt(c->uvCur.get(), c->eB, &c->pB);
}

int InsertPE(JsApplTopTable* tt, int loop, int prev, int cur, const JsNurbCurv* uv, int edge, int* pe) {
  if (int st = JkPEdgMk(tt, loop, uv, edge, pe)) return st;
  // Looked up only after JkPEdgMk, since adding a record may move the others.
  JsPreEdge* pp = sewutil::PEdgAt(tt, loop, prev);
  JsPreEdge* pn = sewutil::PEdgAt(tt, loop, *pe);
  if (!pp || !pn) return 1;
  // With prev 2, cur 3 and a new pre-edge 7, the chain 2, 3 becomes 2, 7, 3.
  pp->next = *pe;
  JkTtTouch(pp);
  pn->next = cur;
  // A failure here or in the next step leaves the new pre-edge linked into the loop.
  if (int st = JkPEdgSetEdgDir(tt, *pe, loop)) return st;
  return JkPEdgSetLoopDir(tt, *pe, loop);
}

int Segment(const JsPoint2& a, const JsPoint2& b, sewutil::CrvPtr* out) {
  const double p[2] = {a.u, a.v}, q[2] = {b.u, b.v};
  JsNurbCurv* raw = nullptr;
  const int st = MakeLine(p, q, 2, &raw);
  out->reset(raw);
  return st;
}

}  // namespace healcorner

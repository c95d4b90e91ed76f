// The loop step of the table check: per loop its box, its pre-edges, the
// closure of their chain, its turning direction and the side of its sibling
// and inner loops; and the direction check by test points around the loop.
#include "ttcheck/TtChkLoops.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "common/JkException.h"
#include "core/JkGlobals.h"
#include "core/JkMem.h"
#include "edit/ChkQuery.h"
#include "edit/CrvChkNrb.h"
#include "geom/GeomBox.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomIsect.h"
#include "geom/GeomKnots.h"
#include "geom/GeomParTol.h"
#include "geom/GeomPoint.h"
#include "geom/GeomTol.h"
#include "query/EntAcc.h"
#include "query/GeomLoad.h"
#include "table/LoopLim.h"
#include "query/OrLpContain.h"
#include "query/LoopFaceGeom.h"
#include "repair/LoopQry.h"
#include "query/LoopInner.h"
#include "sew/LoopSelfX.h"
#include "query/LoopDirInt.h"
#include "query/LoopFirstPEdg.h"
#include "table/TopoErr.h"
#include "table/TtGeom.h"
#include "table/check/PuErr.h"

namespace {

constexpr double kTiny = 1e-9;  // smallest box extent and interval, slack of the domain test
// Releases a surface copy, the curve copies and a tolerance record on every
// way out of one loop's check.
struct LoopWork {
  JsNurbSurf* srf = nullptr;
  std::vector<JsNurbCurv*> crvs;  // walk order
  std::vector<int> dirs;          // loop_dir per walk entry
  std::vector<int> pos;           // list_uvcv index per walk entry
  JsTol2 tol2{};
  bool haveTol2 = false;

  LoopWork() {
    crvs.reserve(50);
    dirs.reserve(50);
    pos.reserve(50);
  }
  ~LoopWork() {
    for (JsNurbCurv*& c : crvs) JkCrvFree(&c);
    if (haveTol2) JkTol2Del(&tol2);
    JkSrfFree(&srf);
  }
  LoopWork(const LoopWork&) = delete;
  LoopWork& operator=(const LoopWork&) = delete;
};

bool HasAppData(const JsTtEntBase& rec) { return rec.app.data || rec.app.kind > 0; }

using LoopDirInt::Domain;
using LoopDirInt::UVTolAt;

// Two parameter points the same within the record's tolerances at the first.
int Same2(const JsTol2* tol, const JsPoint2& p, const JsPoint2& q, bool* same) {
  double du = 0.0, dv = 0.0;
  if (JkTol2Get(tol, &p, &du, &dv) != 0) return 1;
  *same = JkPt2Same(du, dv, &p, &q) != 0;
  return 0;
}

// The end of a curve in loop direction: its end (last) or start when it runs
// along the loop (dir 1), the other way round when against it.
int LoopEnd(const JsNurbCurv* crv, int dir, bool last, JsPoint2* pt) {
  const bool atEnd = (dir == 1) == last;
  return JkCrvEvalEndPnt(crv, atEnd ? 1 : 0, pt);
}

// The self-intersection test of a loop (the older one below feature version
// 810): kind 0 none, 1 one pre-edge, 9 two, 10 two with a point, 11 two with
// two points, other without detail. Overlapping stretches count, and a
// crossing counts once the refined curves confirm it.
int LoopSelfIsect(JsApplTopTable* tt, int loop, const JsTol2* tol, int* kind, int* pe1, int* pe2, JsPoint* x1,
                  JsPoint* x2) {
  if (JgFtrVersion < 810) return LoopSelfX(tt, loop, tol, kind, pe1, pe2, x1);
  return LoopSelfX2(tt, loop, tol, 1, 1, kind, pe1, pe2, x1, x2);
}

void SelfIsectRecord(JsApplTopTable* tt, int loop, int kind, int pe1, int pe2, const JsPoint& x1, const JsPoint& x2) {
  switch (kind) {
    case 0: break;
    case 1: PuErrSet(1, 317, tt, loop, 1, 0, pe1); break;
    case 9: PuErrSet(1, 317, tt, loop, 2, 0, pe1, pe2); break;
    case 10: PuErrSet(1, 317, tt, loop, 2, 1, pe1, pe2, x1.x, x1.y, x1.z); break;
    case 11: PuErrSet(1, 317, tt, loop, 2, 2, pe1, pe2, x1.x, x1.y, x1.z, x2.x, x2.y, x2.z); break;
    default: PuErrSet(1, 317, tt, loop, 0, 0); break;
  }
}

// Sub-step 5 of a pre-edge: its curve against the surface's parameter domain
// and the curve validity test.
void CheckPEdgCurve(JsApplTopTable* tt, int loop, int pe, const JsEdge& edge, const JsNurbCurv* crv,
                    const JsNurbSurf* srf) {
  double box[4];
  JkBndBoxInit(2, box);
  if (JkCrvMrgExtremumBox(crv, box) != 0) return;
  double ua, ub, va, vb;
  Domain(srf->uk, &ua, &ub);
  Domain(srf->vk, &va, &vb);
  const JsPoint2 lo{box[0], box[2]}, hi{box[1], box[3]};
  double tl[2], th[2];
  if (UVTolAt(srf, lo, JgTolPoint, &tl[0], &tl[1]) != 0) return;
  if (UVTolAt(srf, hi, JgTolPoint, &th[0], &th[1]) != 0) return;
  if (box[0] + kTiny < ua || box[2] + kTiny < va || box[1] - kTiny > ub || box[3] - kTiny > vb) {
    if (JkPEdgIsOutBound(tt, pe, loop, JgTolPoint, th, crv, srf) == 1) {
      PuErrSet(1, 710, tt, loop, pe, box[0], box[1], box[2], box[3], ua, ub, va, vb);
    }
  }
  int code = 0, v1 = 0, v2 = 0;
  const double validTol = 0.25 * (tl[0] + tl[1] + th[0] + th[1]);
  if (JkCrvChkNrb(crv, &validTol, 0, &code, &v1, &v2) != 0) return;
  if (code >= 10 && code <= 13) {
    PuErrSet(3, code, tt, JK_TT_PEDGE, loop, pe);
  } else if (code == 14 || code == 15) {
    PuErrSet(4, code, tt, JK_TT_PEDGE, loop, pe, v1, v2);
  } else if (code == 16) {
    const int value = v1 != 0 ? 1 : (edge.type == JK_EDG_DEGEN ? 2 : 0);
    PuErrSet(1, 16, tt, JK_TT_PEDGE, loop, pe, value);
  }
}

enum class Next { kLoop, kEnd };

// Step 4: the pre-edges along next from the first live one, filling the
// work arrays. kEnd after fatal 303. *unusable when a curve or direction
// cannot be had or the chain does not close within the pre-edge count.
Next WalkPEdges(JsApplTopTable* tt, int loop, JsLoop* lp, LoopWork* w, bool* unusable) {
  int first = 0;
  if (LoopGet1stPEdg(tt, loop, &first, nullptr) != 0) {
    *unusable = true;
    return Next::kLoop;
  }
  const int count = JkTtCount(lp->list_uvcv);
  int cur = first;
  for (int k = 0;; ++k) {
    if (k >= count) {
      *unusable = true;
      return Next::kLoop;
    }
    JsPreEdge* pe = nullptr;
    if (JkTtGetPtr(lp->list_uvcv, cur, &pe) != 0) {
      PuErrSet(3, 303, tt);
      return Next::kEnd;
    }
    if (HasAppData(*pe)) PuErrSet(1, 702, tt, loop, cur);
    JsEdge* edge = nullptr;
    if (JkTtGetPtr(tt->tbl_edge, pe->edg_indx, &edge) != 0 || edge->mod == JK_TT_DELETED) {
      PuErrSet(3, 303, tt);
      return Next::kEnd;
    }
    JsNurbCurv* crv = nullptr;
    int dir = 0;
    if (JkPEdgGetCrv2d(tt, cur, loop, &crv) != 0 || !crv || JkPEdgGetLpDir(tt, cur, loop, &dir) != 0) {
      *unusable = true;
    }
    w->crvs.push_back(crv);
    w->dirs.push_back(dir);
    w->pos.push_back(cur);
    if (pe->interval[1] - pe->interval[0] < kTiny) PuErrSet(2, 712, tt, loop, cur);
    if (w->srf && crv) CheckPEdgCurve(tt, loop, cur, *edge, crv, w->srf);
    cur = pe->next;
    if (cur == first) return Next::kLoop;
  }
}

// Step 6: each curve's end in loop direction against its successor's start.
// kEnd after fatal 303; *dirsWrong after 706.
Next CheckClosure(JsApplTopTable* tt, int loop, LoopWork* w, bool* dirsWrong) {
  const int m = static_cast<int>(w->crvs.size());
  for (int j = 0; j < m; ++j) {
    const int n = (j + 1) % m;
    JsPoint2 a{}, b{};
    bool same = false;
    if (LoopEnd(w->crvs[j], w->dirs[j], true, &a) != 0 || LoopEnd(w->crvs[n], w->dirs[n], false, &b) != 0 ||
        Same2(&w->tol2, a, b, &same) != 0) {
      PuErrSet(3, 303, tt);
      return Next::kEnd;
    }
    if (same) continue;
    int match = 0;
    if (JkLpPEdgEndsMatch(w->crvs[j], w->crvs[n], &w->tol2, &match) != 0) {
      PuErrSet(3, 303, tt);
      return Next::kEnd;
    }
    if (match != 0 && m != 2) {
      if (n != 0) PuErrSet(2, 706, tt, loop, w->pos[n], w->pos[j]);
      *dirsWrong = true;
      continue;
    }
    JsEvalSurf ea{}, eb{};
    if (JkSrfEvalGeom(w->srf, a.u, a.v, 0, &ea) != 0 || JkSrfEvalGeom(w->srf, b.u, b.v, 0, &eb) != 0) continue;
    const double uvGap = std::hypot(a.u - b.u, a.v - b.v);
    const double gap = JkPt3Dist2Pnt(&ea.pnt, &eb.pnt);
    if (gap >= w->tol2.tol) {
      PuErrSet(1, 316, tt, loop, w->pos[j], w->pos[n], uvGap, gap, a.u, a.v, b.u, b.v, ea.pnt.x, ea.pnt.y, ea.pnt.z,
               eb.pnt.x, eb.pnt.y, eb.pnt.z);
    }
  }
  return Next::kLoop;
}

// Step 7: the direction found by test points against the nesting level, and
// independently against the orientation of the chain of curves. kEnd after
// fatal 303; *confirmed when direction and level agree.
Next CheckOrientation(JsApplTopTable* tt, int loop, bool* confirmed) {
  int d = 0, level = -1;
  const int dirSt = LoopGetLpDirDEPRECATED2300(JgTolPoint, tt, loop, &d);
  if (dirSt == 0 && JkLoopGetLevel(tt, loop, &level) == 0) {
    const bool odd = level % 2 != 0;
    if ((odd && d != -1) || (!odd && d == -1)) {
      PuErrSet(2, 311, tt, loop);
    } else {
      *confirmed = true;
    }
  }
  int count = 0;
  JsXRef2* refs = nullptr;
  if (JkLoopGetPEdgs(JK_LPPE_XREFS, tt, loop, &count, reinterpret_cast<void**>(&refs)) != 0) {
    JkMemFree(&refs);
    return Next::kLoop;
  }
  std::vector<JsNurbCurv*> crvs;
  auto release = [&] {
    for (JsNurbCurv*& c : crvs) JkCrvFree(&c);
    JkMemFree(&refs);
  };
  for (int i = 0; i < count; ++i) {
    JsNurbCurv* crv = nullptr;
    int dir = 0;
    const bool read = JkPEdgGetCrv2d(tt, refs[i].b, refs[i].a, &crv) == 0 && crv &&
                      JkPEdgGetLpDir(tt, refs[i].b, refs[i].a, &dir) == 0;
    JsNurbCurv* copy = read ? JkCrvCpy(crv) : nullptr;
    JkCrvFree(&crv);
    if (!copy) {
      release();
      PuErrSet(3, 303, tt);
      return Next::kEnd;
    }
    crvs.push_back(copy);
    if (dir == -1) JkCrvRvrsDir(copy);
  }
  int orient = 0;
  if (dirSt == 0 && count > 0 && JkGetLoopOrient(count, crvs.data(), &orient) == 0 && ((orient == -1) != (d == -1))) {
    PuErrSet(2, 311, tt, loop);
  }
  release();
  return Next::kLoop;
}

// Steps 1 to 10 for one live loop. The status of a failing store lookup,
// else 0; *end after fatal 303.
int CheckLoop(JsApplTopTable* tt, int loop, JsLoop* lp, bool* end) {
  if (HasAppData(*lp)) PuErrSet(1, 304, tt, loop);
  const double du = lp->box[1] - lp->box[0], dv = lp->box[3] - lp->box[2];
  bool boxWrong = false;
  if (du < kTiny && dv < kTiny) {
    PuErrSet(2, 307, tt, loop);
  } else if (du < kTiny) {
    PuErrSet(2, 308, tt, loop);
  } else if (dv < kTiny) {
    PuErrSet(2, 309, tt, loop);
  } else {
    double tight[4];
    if (JkLoopGtTiteBox(tt, loop, 0, tight) == 0 && !JkBndBoxIsect(2, lp->box, tight, kTiny)) {
      PuErrSet(2, 310, tt, loop);
      boxWrong = true;
    }
  }
  if (!lp->list_uvcv) return 0;
  LoopWork w;
  if (LoopGetSrf(tt, loop, &w.srf) != 0) JkSrfFree(&w.srf);
  int found = 0;
  if (const int st = PuErrInq(303, tt, loop, &found); st != 0) {
    PuErrSet(3, 303, tt);
    *end = true;
    return st;
  }
  if (found != 0) return 0;

  bool unusable = false;
  if (WalkPEdges(tt, loop, lp, &w, &unusable) == Next::kEnd) {
    *end = true;
    return 0;
  }
  if (!w.srf || unusable) return 0;
  double ur[2], vr[2];
  Domain(w.srf->uk, &ur[0], &ur[1]);
  Domain(w.srf->vk, &vr[0], &vr[1]);
  if (JkTol2Mk(JgTolPoint, w.srf, ur, vr, 2, &w.tol2) != 0) {
    PuErrSet(3, 303, tt);
    *end = true;
    return 0;
  }
  w.haveTol2 = true;

  bool dirsWrong = false, confirmed = false;
  if (CheckClosure(tt, loop, &w, &dirsWrong) == Next::kEnd ||
      (!dirsWrong && !boxWrong && CheckOrientation(tt, loop, &confirmed) == Next::kEnd)) {
    *end = true;
    return 0;
  }
  int kind = 0, pe1 = -1, pe2 = -1;
  JsPoint x1{}, x2{};
  if (LoopSelfIsect(tt, loop, &w.tol2, &kind, &pe1, &pe2, &x1, &x2) == 0) {
    SelfIsectRecord(tt, loop, kind, pe1, pe2, x1, x2);
  }
  if (confirmed) {
    int side = 0;
    if (LoopChkInNxt(tt, loop, JgTolPoint, &side) == 0) {
      if (side == 1) PuErrSet(1, 318, tt, loop, lp->lp_nxt);
      if (side == 2) PuErrSet(1, 319, tt, loop, lp->lp_in);
    }
  }
  return 0;
}

int CheckLoops(JsApplTopTable* tt) {
  const int n = JkTtCount(tt->tbl_loop);
  for (int l = 0; l < n; ++l) {
    JsLoop* lp = nullptr;
    if (JkTtGetPtr(tt->tbl_loop, l, &lp) != 0) {
      PuErrSet(3, 303, tt);
      return 0;
    }
    if (lp->mod == JK_TT_DELETED) continue;
    bool end = false;
    const int st = CheckLoop(tt, l, lp, &end);
    if (end) return st;
  }
  return 0;
}

}  // namespace

int JkLpPEdgEndsMatch(const JsNurbCurv* a, const JsNurbCurv* b, const JsTol2* tol, int* match) {
  if (!a || !b || !tol || !match) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkLpPEdgEndsMatch");
  *match = 0;
  JsPoint2 a0{}, a1{}, b0{}, b1{};
  if (JkCrvEvalEndPnt(a, 0, &a0) != 0 || JkCrvEvalEndPnt(a, 1, &a1) != 0 || JkCrvEvalEndPnt(b, 0, &b0) != 0 ||
      JkCrvEvalEndPnt(b, 1, &b1) != 0) {
    return 1;
  }
  const JsPoint2* pairs[4][2] = {{&a1, &b0}, {&a1, &b1}, {&a0, &b0}, {&a0, &b1}};
  for (int k = 0; k < 4; ++k) {
    bool same = false;
    if (Same2(tol, *pairs[k][0], *pairs[k][1], &same) != 0) return 1;
    if (same) {
      *match = k + 1;
      return 0;
    }
  }
  return 0;
}

int JkTopTabChkLps(JsApplTopTable* tt) {
  if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkTopTabChkLps");
  try {
    return CheckLoops(tt);
  } catch (...) {
    return TopoErrCaught("JkTopTabChkLps");
  }
}

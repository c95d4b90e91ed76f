// Trimming intersection records to their faces and curve ranges, one side
// at a time.
#include "edit/IsectTrim.h"

#include <cmath>
#include <vector>

#include "common/JkException.h"
#include "core/JkMem.h"
#include "geom/GeomCopy.h"
#include "geom/GeomParTol.h"
#include "geom/GeomProfile.h"
#include "geom/GeomSplit.h"
#include "query/FaceProf.h"
#include "query/LoopPtChk.h"
#include "table/TopoErr.h"
#include "table/TtGeom.h"

namespace {

constexpr double kParEps = 1e-9;

void Flag(int* flagged) {
  if (flagged) *flagged = 1;
}

// Appends the record to out; when that fails the record stays the caller's.
int Keep(JsListObj* out, JsGenIsect* rec) { return JkListSet(out, out->count, rec) != 0 ? 1 : 0; }

// Kind 0: a point at t on the side's curve.
int TrimCrvPoint(JsGenIsect* rec, const JsIsectGeom& g, const JsNurbCurv* crv, int* flagged, JsListObj* out) {
  const double t = g.par[0], t0 = crv->kv.t0, t1 = crv->kv.t1;
  if (t < t0 - kParEps || t > t1 + kParEps) {
    Flag(flagged);
    JkGenIsectPurge(rec);
    return 0;
  }
  if (std::fabs(t - t0) <= kParEps || std::fabs(t - t1) <= kParEps) Flag(flagged);
  return Keep(out, rec);
}

// Kind 1: a range [p, q] of the side's curve, clamped onto its interval.
int TrimCrvRange(JsGenIsect* rec, JsIsectGeom& g, const JsNurbCurv* crv, JsListObj* out) {
  const double t0 = crv->kv.t0, t1 = crv->kv.t1;
  bool moved = false;
  for (int k = 0; k < 2; ++k) {
    if (g.par[k] < t0 - kParEps) {
      g.par[k] = t0;
      moved = true;
    } else if (g.par[k] > t1 + kParEps) {
      g.par[k] = t1;
      moved = true;
    }
  }
  if (moved && std::fabs(g.par[1] - g.par[0]) < kParEps) {
    JkGenIsectPurge(rec);
    return 0;
  }
  return Keep(out, rec);
}

// Kind 2: a (u, v) point classified against the face.
int TrimUvPoint(JsApplTopTable* tt, JsGenIsect* rec, const JsIsectGeom& g, int shell, int face, double tol,
                int* flagged, JsListObj* out) {
  const JsPoint2 uv{g.par[0], g.par[1]};
  int res = -2;
  if (int st = JkFaceInPtChk(tt, &uv, shell, face, tol, &res, nullptr, nullptr)) return st;
  if (res == -1) {
    JkGenIsectPurge(rec);
    return 0;
  }
  if (res == 0) Flag(flagged);
  return Keep(out, rec);
}

// What the kind-3 cut holds until it ends.
struct CurveCut {
  JsPrfLoop* prf = nullptr;
  JsNurbSurf* srf = nullptr;
  JsTol2 tol{};
  bool tolMade = false;
  double* ranges = nullptr;
  ~CurveCut() {
    JkMemFree(&ranges);
    if (tolMade) JkTol2Del(&tol);
    if (prf) YeLoopGenFreeLoopAndCurves(&prf);
    if (srf) JkSrfFree(&srf);
  }
};

// Kind 3: a uv curve cut at the face's loops; the pieces inside or along
// them replace the record.
int TrimUvCurve(JsApplTopTable* tt, JsGenIsect* rec, const JsIsectGeom& g, int shell, int face, double tol,
                JsListObj* out) {
  CurveCut cut;
  int st = JkFaceToProf(tt, shell, face, &cut.prf);
  const JsXRef2 ref{shell, face};
  if (st == 0 && cut.prf) st = JkTopTabGetGeom(tt, JK_TTG_FACE_SRF, &ref, nullptr, reinterpret_cast<void**>(&cut.srf));
  if (st == 0 && cut.prf) {
    st = JkTol2Mk(tol, cut.srf, nullptr, nullptr, 1, &cut.tol);
    cut.tolMade = st == 0;
  }
  if (st != 0) return st;
  if (!cut.prf) return Keep(out, rec);
  int n = 0;
  if ((st = SfProfCvBrk(&g.crv, cut.prf, &cut.tol, &n, &cut.ranges)) != 0) return st;
  // Ranges kept, with neighbours that meet joined into one.
  std::vector<std::pair<double, double>> keep;
  for (int i = 0; i < n; ++i) {
    const double* r = cut.ranges + 3 * i;
    if (r[2] < 0) continue;
    if (!keep.empty() && std::fabs(keep.back().second - r[0]) < kParEps) {
      keep.back().second = r[1];
    } else {
      keep.emplace_back(r[0], r[1]);
    }
  }
  // The pieces are made first: a failure drops them and leaves the record.
  std::vector<JsGenIsect> subs;
  const auto dropSubs = [&subs](size_t from) {
    for (size_t i = from; i < subs.size(); ++i) JkGenIsectPurge(&subs[i]);
  };
  for (const auto& [t0, t1] : keep) {
    JsGenIsect sub{};
    if ((st = SSiExtractSub(rec, t0, t1, &sub)) != 0) {
      JkGenIsectPurge(&sub);
      dropSubs(0);
      return st;
    }
    subs.push_back(sub);
  }
  for (size_t i = 0; i < subs.size(); ++i) {
    if ((st = Keep(out, &subs[i])) != 0) {
      dropSubs(i);
      return st;
    }
  }
  JkGenIsectPurge(rec);
  return 0;
}

int TrimSide(JsApplTopTable* tt, JsGenIsect* rec, int side, double tol, int* flagged, JsListObj* out) {
  JsIsectGeom& g = rec->side[side];
  const JsGeomEnt& ent = rec->ent[side];
  switch (g.type) {
    case JK_IGEOM_POINT:
    case JK_IGEOM_CURVE:
      if (!ent.crv) return Keep(out, rec);
      return g.type == JK_IGEOM_POINT ? TrimCrvPoint(rec, g, ent.crv, flagged, out)
                                      : TrimCrvRange(rec, g, ent.crv, out);
    case JK_IGEOM_UV:
    case JK_IGEOM_UVCURVE:
      if (ent.id < 0 || ent.id2 < 0) return Keep(out, rec);
      return g.type == JK_IGEOM_UV ? TrimUvPoint(tt, rec, g, ent.id2, ent.id, tol, flagged, out)
                                   : TrimUvCurve(tt, rec, g, ent.id2, ent.id, tol, out);
    default: return Keep(out, rec);
  }
}

bool IsectList(const JsListObj* list) { return list && list->elemSize == static_cast<int32_t>(sizeof(JsGenIsect)); }

}  // namespace

int TopTabTrimChk(JsApplTopTable* tt, JsGenIsect* item, int side, double tol, int* flagged, JsListObj* out) {
  if (!tt || !item || !IsectList(out) || side < 0 || side > 1) return TopoErrLog(TOPO_ERR_BAD_ARG, "TopTabTrimChk");
  try {
    return TrimSide(tt, item, side, tol, flagged, out);
  } catch (...) {
    return TopoErrCaught("TopTabTrimChk");
  }
}

int TopTabIsectTrim(JsApplTopTable* tt, double tol, int* changed, JsListObj* items) {
  if (changed) *changed = 0;
  if (!tt || !IsectList(items)) return TopoErrLog(TOPO_ERR_BAD_ARG, "TopTabIsectTrim");
  std::vector<JsGenIsect> pending;
  try {
    pending.resize(static_cast<size_t>(items->count));
    for (int i = 0; i < items->count; ++i) JkListGet(items, i, &pending[static_cast<size_t>(i)]);
  } catch (...) {
    return TopoErrCaught("TopTabIsectTrim");
  }
  JkListReset(items);
  JsListObj* work[2] = {nullptr, nullptr};
  int st = 0;
  for (auto& w : work)
    if (st == 0) st = JkListMk(2, static_cast<int>(sizeof(JsGenIsect)), 4, 4, 0, &w);
  size_t next = 0;
  int flagged = 0;
  try {
    while (st == 0 && next < pending.size()) {
      JsGenIsect& item = pending[next++];
      if ((st = JkListSet(work[0], 0, &item)) != 0) {
        JkGenIsectPurge(&item);
        break;
      }
      for (int side = 0; st == 0 && side < 2; ++side) {
        JsListObj* from = work[side];
        JsListObj* to = work[1 - side];
        JkListReset(to);
        for (int i = 0; i < from->count; ++i) {
          JsGenIsect rec{};
          JkListGet(from, i, &rec);
          // After a failure the item's records stay as they stand: the
          // failing one, those not reached and those already trimmed.
          if (st != 0 || (st = TopTabTrimChk(tt, &rec, side, tol, &flagged, to)) != 0) {
            if (JkListSet(items, items->count, &rec) != 0) JkGenIsectPurge(&rec);
          }
        }
        JkListReset(from);
        if (st != 0) {
          for (int i = 0; i < to->count; ++i) {
            JsGenIsect rec{};
            JkListGet(to, i, &rec);
            if (JkListSet(items, items->count, &rec) != 0) JkGenIsectPurge(&rec);
          }
          JkListReset(to);
        }
      }
      // The survivors of both sides are in work[0] again.
      for (int i = 0; i < work[0]->count; ++i) {
        JsGenIsect rec{};
        JkListGet(work[0], i, &rec);
        if (JkListSet(items, items->count, &rec) != 0) JkGenIsectPurge(&rec);
      }
      JkListReset(work[0]);
    }
  } catch (...) {
    st = TopoErrCaught("TopTabIsectTrim");
  }
  // Records not reached stay in the list for the caller to release.
  for (size_t i = next; i < pending.size(); ++i) {
    if (JkListSet(items, items->count, &pending[i]) != 0) JkGenIsectPurge(&pending[i]);
  }
  for (auto& w : work) {
    for (int i = 0; w && i < w->count; ++i) {
      JsGenIsect rec{};
      JkListGet(w, i, &rec);
      JkGenIsectPurge(&rec);
    }
    JkListDel(&w);
  }
  if (changed) *changed = flagged;
  return st;
}

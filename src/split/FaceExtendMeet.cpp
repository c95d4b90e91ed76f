// Extending the surfaces of faces so that they meet: the gap between the
// faces from their tangent planes, each surface grown across the parameter
// end nearest its point, and the step-by-step iterator that loosens the
// options from step to step.
#include "split/FaceExtendMeet.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "common/DbFtrVersion.h"
#include "common/DbVec3.h"
#include "core/JkGlobals.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomLineIsect.h"
#include "geom/GeomSrfExtend.h"
#include "geom/GeomSrfSwap.h"
#include "geom/GeomTol.h"
#include "query/EdgGeomUtil.h"
#include "query/GeomAssign.h"
#include "query/LocGeomCnt.h"
#include "table/TopoErr.h"
#include "table/TopoInit.h"

namespace {

constexpr double kShort = 1e-12;    // a projected direction shorter than this is none
constexpr double kAtEnd = 1e-9;     // a point this near a parameter end lies on it
constexpr double kFarBox = 1e9;     // coordinates beyond this refuse the call (from 2.0 of version 1900)
constexpr double kInside = 0.3;     // a point further than this share of both ranges is inside
constexpr double kPctMin = 2.0;     // the least percentage
constexpr double kRetry = 1.5;      // the percentage is divided by this for the second try
constexpr int kMethodKeep1 = 17;    // the kind-keeping method of degree 1
constexpr int kMethodTangent = 18;  // the tangent method (also kind-keeping of degree 2)

double Len(const JsPoint& a) { return std::hypot(a.x, a.y, a.z); }
using dbvec::Cross;
using dbvec::Mul;
using dbvec::Sub;

// Guarded kinds of the primitive check (code: the extension method).
bool Guarded(int kind, int code) {
  switch (kind) {
    case 1:
    case 5:
    case 6:
    case 11:
    case 12:
    case 17:
    case 22: return true;
    case 2:
    case 4:
    case 13:
    case 29:
    case 30:
    case 31: return code != kMethodTangent;
    default: return false;
  }
}

// The gap estimate D over every pair of points.
int Gap(int n, const JsFcExtEval* ev, double* D) {
  *D = 0.0;
  for (int i = 0; i < n; ++i) {
    for (int j = i + 1; j < n; ++j) {
      const JsEvalSurf& a = ev[i].eval;
      const JsEvalSurf& b = ev[j].eval;
      const JsPoint delta = Sub(a.pnt, b.pnt);
      JsPoint di = Cross(a.norm, Cross(a.norm, delta)), dj = Cross(b.norm, Cross(b.norm, delta));
      const double li = Len(di), lj = Len(dj);
      bool viaLines = false;
      if (li >= kShort && lj >= kShort) {
        di = Mul(1.0 / li, di);
        dj = Mul(1.0 / lj, dj);
        int kind = -1;
        double t1 = 0.0, t2 = 0.0;
        if (int st = IsectLineLine(&a.pnt, &di, &b.pnt, &dj, &kind, &t1, &t2, nullptr)) return st;
        if (kind == JK_LNLN_MEET || kind == JK_LNLN_SKEW) {
          *D = std::max({*D, std::fabs(t1), std::fabs(t2)});
          viaLines = true;
        }
      }
      if (!viaLines) *D = std::max(*D, Len(delta));
    }
  }
  return 0;
}

bool NearEnd(const JsNurbSurf* s, double u, double v) {
  return std::fabs(u - s->uk.t0) <= kAtEnd || std::fabs(u - s->uk.t1) <= kAtEnd || std::fabs(v - s->vk.t0) <= kAtEnd ||
         std::fabs(v - s->vk.t1) <= kAtEnd;
}

// Stores the surface on the face; with a sharing list the shared record is
// written in place and every other face of the list on a record of its own
// gets a deep copy of the surface.
int Store(JsApplTopTable* tt, int shell, int face, JsNurbSurf* srf, JsListObj* sharing) {
  JsShell* shl = nullptr;
  JsFace* fc = nullptr;
  if (int st = JkFaceGet(tt, shell, face, &shl, &fc)) return st;
  const int sf = fc->surf;
  const JsXRef2 ref{shell, face};
  void* owner = shl;
  if (!sharing || sf < 0) return JkTopTabSetGeom(tt, JK_SETGEOM_FACE, &ref, &owner, srf);
  const int uses = JkLocGeomCntGet(sf, tt);
  if (uses < 0) return 1;
  if (int st = JkLocGeomCntSet(1, sf, tt)) return st;
  int st = JkTopTabSetGeom(tt, JK_SETGEOM_FACE, &ref, &owner, srf);
  if (int back = JkLocGeomCntSet(uses, sf, tt); st == 0) st = back;
  if (st != 0) return st;
  JsListObj* users = nullptr;
  if (JkListGet(sharing, sf, &users) != 0 || !users) return 0;  // no face listed for the record
  JsLocGeomDat* shared = nullptr;
  if ((st = JkTtGetPtr(tt->list_geom, sf, &shared)) != 0) return st;
  for (int i = 0; i < JkTtCount(users); ++i) {
    int32_t g = -1;
    if ((st = JkListGet(users, i, &g)) != 0) return st;
    if (g == face) continue;
    JsFace* gf = nullptr;
    if ((st = JkFaceGet(tt, shell, g, nullptr, &gf)) != 0) return st;
    if (gf->surf < 0 || gf->surf == sf) continue;  // none, or the record just written
    JsLocGeomDat* own = nullptr;
    if ((st = JkTtGetPtr(tt->list_geom, gf->surf, &own)) != 0) return st;
    if (own->geom_ent.kind != JK_TTGEOM_SURF) continue;
    // A table geometry record holds its surface in its first pointer.
    JsNurbSurf* copy = JkSrfCpy(static_cast<const JsNurbSurf*>(shared->geom_ent.blk));
    if (!copy) return TopoErrLog(TOPO_ERR_NO_MEMORY, "JkExtendFaces: the surface copy");
    JsNurbSurf* old = static_cast<JsNurbSurf*>(own->geom_ent.blk);
    JkSrfFree(&old);
    own->geom_ent.blk = copy;
    JkTtTouch(reinterpret_cast<JsTtEntBase*>(own));
    JkFaceMarkMod(gf, 1);
  }
  return 0;
}

struct Opts {
  int boundaryOnly, primCheck, skipKind1, noDistTest, code;
};

// One face's growth; *grown when its surface was extended.
int GrowOne(JsApplTopTable* tt, int shell, int face, JsNurbSurf* s, const JsEvalSurf& ev, double u, double v, double D,
            bool restricted, const Opts& o, JsListObj* sharing, bool* grown) {
  *grown = false;
  const bool guarded = o.primCheck && Guarded(s->kind, o.code);
  if (int st = JkFaceGet(tt, shell, face, nullptr, nullptr)) return st;
  const double lu = Len(ev.su), lv = Len(ev.sv);
  const double ru = s->uk.t1 - s->uk.t0, rv = s->vk.t1 - s->vk.t0;
  const bool uAtEnd = s->uk.t1 - u < u - s->uk.t0, vAtEnd = s->vk.t1 - v < v - s->vk.t0;
  const double du = uAtEnd ? s->uk.t1 - u : u - s->uk.t0, dv = vAtEnd ? s->vk.t1 - v : v - s->vk.t0;
  if (restricted && !NearEnd(s, u, v)) return 0;
  if (!(ru > 0.0) || !(rv > 0.0)) return 0;  // a surface of no parameter range has no side to grow
  if (!o.noDistTest && du / ru > kInside && dv / rv > kInside) return 0;
  const bool ranges =
      (FtrFrom(kFtrV1342) && o.code == kMethodTangent) || (FtrFrom(kFtrV2200) && o.code == kMethodKeep1);
  const double fu = ranges ? ru : 1.0, fv = ranges ? rv : 1.0;
  // A direction of no length is never usable (the older rule would divide by it).
  bool usableU = lu > kShort, usableV = lv > kShort;
  if (FtrFrom(kFtrV1460)) {
    usableU = usableU && fu * lu > JgTolPoint;
    usableV = usableV && fv * lv > JgTolPoint;
  }
  const bool cu = s->uk.closed != 0, cv = s->vk.closed != 0;
  int dir = -1;  // 0 u, 1 v
  if (cu && cv) return 0;
  if (cu && usableV)
    dir = 1;
  else if (!cv && dv * lv <= du * lu)
    dir = usableV ? 1 : -1;
  else
    dir = usableU ? 0 : (usableV ? 1 : -1);
  if (dir < 0) return 0;
  const double amount = dir == 0 ? D / lu / fu : D / lv / fv;
  double pct = std::max(amount * 1.5 * 100.0, kPctMin);
  const bool atEnd = dir == 0 ? uAtEnd : vAtEnd;
  if (o.skipKind1 && s->kind == 1) return Store(tt, shell, face, s, sharing);
  if (guarded || o.skipKind1) pct *= 2.0;
  tq::OwnedSrf backup;
  if (guarded && !(backup.p = JkSrfCpy(s))) return TopoErrLog(TOPO_ERR_NO_MEMORY, "JkExtendFaces: the backup");
  int code = o.code;
  if (JgFcExtendKeepPrimType && SrfKindKeepsPrim(s->kind)) {
    const int deg = dir == 0 ? s->uk.degree : s->vk.degree;
    if (deg == 1)
      code = kMethodKeep1;
    else if (deg == 2)
      code = kMethodTangent;
  }
  const int kindBefore = s->kind;
  double block[4] = {dir == 0 ? 0.0 : 1.0, atEnd ? 1.0 : 0.0, pct, pct};
  if (JkNrbModGeom(s, code, block) != 0) {
    block[2] = block[3] = pct / kRetry;
    if (JkNrbModGeom(s, code, block) != 0) return 0;
  }
  if (guarded && s->kind != kindBefore) return JkSrfSwap(s, backup.p);
  if (int st = Store(tt, shell, face, s, sharing)) return st;
  *grown = true;
  return 0;
}

int Extend(JsApplTopTable* tt, int n, JsNurbSurf** srfs, const double* uv, JsFcExtEval* evals, const int* faces,
           int shell, JsListObj* sharing, const Opts& o) {
  if (FtrBefore(kFtrV600)) return 1;
  std::vector<JsFcExtEval> own;
  if (!evals) {
    own.assign(static_cast<size_t>(n), JsFcExtEval{-1, {}});
    evals = own.data();
  }
  for (int i = 0; i < n; ++i) {
    if (!srfs[i]) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkExtendFaces: a null surface");
    if (evals[i].valid >= 1) continue;
    if (int st = JkSrfEvalGeom(srfs[i], uv[2 * i], uv[2 * i + 1], 1, &evals[i].eval)) return st;
    evals[i].valid = 1;
  }
  double D = 0.0;
  if (int st = Gap(n, evals, &D)) return st;
  if (FtrFrom(kFtrV1900))
    for (int i = 0; i < n; ++i)
      for (int k = 0; k < 6; ++k)
        if (srfs[i]->box[k] < -kFarBox || srfs[i]->box[k] > kFarBox)
          return TopoErrLog(TOPO_ERR_GEOM, "JkExtendFaces: a surface beyond 1e9");
  bool restricted = false;
  if (o.boundaryOnly)
    for (int i = 0; i < n && !restricted; ++i) restricted = NearEnd(srfs[i], uv[2 * i], uv[2 * i + 1]);
  bool any = false;
  for (int i = 0; i < n; ++i) {
    bool grown = false;
    if (int st = GrowOne(tt, shell, faces[i], srfs[i], evals[i].eval, uv[2 * i], uv[2 * i + 1], D, restricted, o,
                         sharing, &grown))
      return st;
    any = any || grown;
  }
  return any ? 0 : 1;
}

}  // namespace

int SrfKindKeepsPrim(int kind) {
  switch (kind) {
    case 0:
    case 1:
    case 2:
    case 4:
    case 12:
    case 13:
    case 17:
    case 18:
    case 22:
    case 25:
    case 29:
    case 30:
    case 31: return 1;
    default: return 0;
  }
}

int JkExtendFaces(JsApplTopTable* tt, int n, JsNurbSurf** srfs, const double* uv, JsFcExtEval* evals, const int* faces,
                  int shell, JsListObj* sharing, int boundaryOnly, int primCheck, int skipKind1, int noDistTest,
                  int code) {
  if (!tt || n < 1 || !srfs || !uv || !faces) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkExtendFaces");
  try {
    const Opts o{boundaryOnly, primCheck, skipKind1, noDistTest, code};
    return Extend(tt, n, srfs, uv, evals, faces, shell, sharing, o) == 0 ? 0 : 1;
  } catch (...) {
    return TopoErrCaught("JkExtendFaces");
  }
}

int JkFcExtItr(JsFcExtItr* itr, JsApplTopTable* tt, int n, JsNurbSurf** srfs, const double* uv, JsFcExtEval* evals,
               const int* faces, int shell, JsListObj* sharing, int code) {
  if (!itr || itr->step >= itr->total) return JK_FCEXTITR_STOP;
  auto counted = [&](bool extended) {
    ++itr->step;
    if (!extended || (itr->stopAtLast && itr->step >= itr->total)) return JK_FCEXTITR_STOP;
    return 0;
  };
  if (itr->skipFirst && itr->step == 0) return counted(true);
  int skip1 = 0, noDist = 0;
  if (itr->loosenEarly) {
    skip1 = itr->step <= 4 || (itr->skipFirst && itr->step == 5) ? 1 : 0;
    noDist = itr->step <= 5 || (itr->skipFirst && itr->step == 6) ? 1 : 0;
  }
  auto run = [&](int boundaryOnly, int primCheck) {
    return JkExtendFaces(tt, n, srfs, uv, evals, faces, shell, sharing, boundaryOnly, primCheck, skip1, noDist, code) ==
           0;
  };
  if (itr->step < itr->firstSteps) {
    if (run(itr->boundaryOnly, 1)) return counted(true);
    if (itr->boundaryOnly && run(0, 1)) return counted(true);
    if (itr->firstSteps >= itr->total) {
      itr->step = itr->total;
      return JK_FCEXTITR_STOP;
    }
    itr->firstSteps = 0;
  }
  return counted(run(itr->boundaryOnly, 0));
}

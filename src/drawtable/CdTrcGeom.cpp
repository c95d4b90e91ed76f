// Trace geometry: the ranked crossings of two source curves, the pieces of
// source curves between trace vertices, and the recomputation of trace
// vertices and edges when their sources change.
#include "drawtable/CdTrcGeom.h"

#include <cmath>

#include "access/CdNrb.h"
#include "access/CdObjClass.h"
#include "access/CdTarg.h"
#include "access/CdTargSet.h"
#include "curve/CdGeom.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomLoopX.h"
#include "geom/GeomSplit.h"
#include "om/OmArray.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmGrp.h"
#include "om/OmObj.h"

namespace {

JsObjBin* ActiveBin() { return JgOm ? JgOm->activeBin : nullptr; }

// A record of the intersection table that is an isolated crossing (a point
// on both curves), which alone takes part in the ranking.
bool Isolated(const JsGenIsect& r) {
  return r.kind == 0 && r.side[0].type == JK_IGEOM_POINT && r.side[1].type == JK_IGEOM_POINT;
}
double ParA(const JsGenIsect& r) { return r.side[0].par[0]; }
double ParB(const JsGenIsect& r) { return r.side[1].par[0]; }

// The curve geometry of an object as it is stored (shared, no transform),
// released with the object when the scope ends.
class SourceCurve {
 public:
  explicit SourceCurve(int index) : h_{index, nullptr, 0} {}
  ~SourceCurve() {
    if (fetched_) CdNrbFree(&h_, &g_);
  }
  SourceCurve(const SourceCurve&) = delete;
  SourceCurve& operator=(const SourceCurve&) = delete;
  // 0 with a curve; 1 when the object gives no geometry or other than a curve.
  int Fetch() {
    g_ = JsGeomEnt{};
    if (CdNrbGet(&h_, 1, 0, 0, &g_) != 0) return 1;
    fetched_ = true;
    if (g_.kind != 1 || !g_.crv) return DbErrLog(kDbErrBadArg, "trace geometry: the source is no curve");
    return 0;
  }
  const JsGeomEnt& Geom() const { return g_; }
  const JsNurbCurv* Crv() const { return g_.crv; }

 private:
  JsObjHandle h_;
  JsGeomEnt g_{};
  bool fetched_ = false;
};

// The crossing table of two curves with its rank arrays, freed at the end
// of the scope.
struct Crossings {
  int count = 0;
  JsGenIsect* table = nullptr;
  int* ranksA = nullptr;
  int* ranksB = nullptr;
  Crossings() = default;
  Crossings(const Crossings&) = delete;
  Crossings& operator=(const Crossings&) = delete;
  ~Crossings() {
    if (table) FreeGenIsecTbl(count, table);
    JkMemFree(&ranksA);
    JkMemFree(&ranksB);
  }
};

// The first record whose rank equals code, -1 when none.
int RankFind(const Crossings& x, const int* ranks, int code) {
  for (int i = 0; i < x.count; ++i) {
    if (ranks[i] == code) return i;
  }
  return -1;
}

// The vertex parameter of the source curve: t1 when the vertex's first curve
// is the source, t2 when its second is; 1 when it has the source as neither.
int ParamOf(const JsCdTrcvtxData& v, int source, double* t) {
  if (v.crv1 == source) {
    *t = v.t1;
    return 0;
  }
  if (v.crv2 == source) {
    *t = v.t2;
    return 0;
  }
  return DbErrLog(kDbErrBadArg, "CdTrcEdgCrvMk: a vertex does not lie on the source curve");
}

int VertexData(int index, JsCdTrcvtxData* out) {
  JsObjHandle h{index, nullptr, 0};
  return CdTrcvtxDataGet(&h, out);
}

// The point of one source curve: its start (code -1), its end (another
// negative code) or the point at the stored parameter *t (0 or more; a
// failed evaluation clears the valid flag).
int OneCurvePoint(const JsNurbCurv* crv, int code, double* t, JsCdTrcvtxData* out) {
  JsPoint p{};
  if (code >= 0) {
    if (JkCrvEvalPnt(crv, *t, &p) != 0) {
      out->valid = 0;
      return 0;
    }
  } else {
    const int end = code == kCdTrcCodeStart ? 0 : 1;
    if (JkCrvEvalEndPnt(crv, end, &p) != 0) return 1;
    *t = end == 0 ? crv->kv.t0 : crv->kv.t1;
  }
  out->p[0] = p.x;
  out->p[1] = p.y;
  return 0;
}

}  // namespace

int CdTrcIsect(const JsGeomEnt* a, const JsGeomEnt* b, double tol, int* count, JsGenIsect** table, int** ranksA,
               int** ranksB) {
  if (count) *count = 0;
  if (table) *table = nullptr;
  if (ranksA) *ranksA = nullptr;
  if (ranksB) *ranksB = nullptr;
  if (!a || !b || !count || !table || !ranksA || !ranksB) return DbErrLog(kDbErrNullArg, "CdTrcIsect");
  try {
    int n = 0;
    JsGenIsect* recs = nullptr;
    if (JkNrbIsect(1, a, 1, b, 1, tol, &n, &recs) != 0) return 1;
    if (n < 1) {
      if (recs) FreeGenIsecTbl(n, recs);
      return 0;
    }
    int* ra = nullptr;
    int* rb = nullptr;
    const size_t bytes = static_cast<size_t>(n) * sizeof(int);
    if (JkMemAlloc(bytes, &ra) != 0 || JkMemAlloc(bytes, &rb) != 0) {
      JkMemFree(&ra);
      FreeGenIsecTbl(n, recs);
      return 1;
    }
    for (int i = 0; i < n; ++i) ra[i] = rb[i] = Isolated(recs[i]) ? 0 : kCdTrcRankNone;
    // Each crossing's rank is the number of crossings before it along the
    // curve; equal parameters keep the order of the records.
    for (int i = 0; i < n; ++i) {
      if (!Isolated(recs[i])) continue;
      for (int j = i + 1; j < n; ++j) {
        if (!Isolated(recs[j])) continue;
        ++(ParA(recs[i]) <= ParA(recs[j]) ? ra[j] : ra[i]);
        ++(ParB(recs[i]) <= ParB(recs[j]) ? rb[j] : rb[i]);
      }
    }
    *count = n;
    *table = recs;
    *ranksA = ra;
    *ranksB = rb;
    return 0;
  } catch (...) {
    return DbErrCaught("CdTrcIsect");
  }
}

int CdTrcCrvExtrct(int index, double* range, double tol, JsNurbCurv** out) {
  if (!out) return DbErrLog(kDbErrNullArg, "CdTrcCrvExtrct");
  *out = nullptr;
  try {
    // The curve is read in the target's bin when there is a target; without
    // one, in the active bin the caller works in.
    if (JgTargObj && JgTargObj->handle.idx >= 1 && CdTargActivate() != 0) return 1;
    SourceCurve src(index);
    if (src.Fetch() != 0) return 1;
    if (!range) {
      *out = JkCrvCpy(src.Crv());
      return *out ? 0 : 1;
    }
    if (!src.Crv()->kv.closed && range[1] < range[0]) {
      const double t = range[0];
      range[0] = range[1];
      range[1] = t;
    }
    const JsExtrctOpt opt{0, tol, 0};
    int n = 0;
    JsNurbCurv* pieces = nullptr;
    if (JkNrbExtrct(&opt, 0, src.Crv(), range, &n, &pieces) != 0) return 1;
    if (n == 1 && pieces) {
      *out = pieces;
      return 0;
    }
    for (int i = 0; i < n && pieces; ++i) JkCrvPurge(&pieces[i]);
    JkMemFree(&pieces);
    return DbErrLog(kDbErrBadArg, "CdTrcCrvExtrct: the range does not cut one piece");
  } catch (...) {
    return DbErrCaught("CdTrcCrvExtrct");
  }
}

int CdGrpHasGeom(int group) {
  if (group < 1) return 0;
  int n = 0;
  int* members = nullptr;
  if (OmDocGrpList(JgOm, ActiveBin(), group, &n, &members) != 0) return 0;
  int answer = 0;
  for (int i = 0; i < n && !answer; ++i) {
    JsObjHandle h{members[i], nullptr, 0};
    answer = CdObjHasGeom(&h);
  }
  JkMemFree(&members);
  return answer;
}

int CdTrcGetVldEdgs(int group, int* count, int** list) {
  if (count) *count = 0;
  if (list) *list = nullptr;
  if (!count || !list) return DbErrLog(kDbErrNullArg, "CdTrcGetVldEdgs");
  if (group < 1) return 0;
  int n = 0;
  int* members = nullptr;
  if (OmDocGrpList(JgOm, ActiveBin(), group, &n, &members) != 0) return 0;
  int valid = 0;
  for (int i = 0; i < n; ++i) {
    JsObjHandle h{members[i], nullptr, 0};
    // A group made with a head object has it as its first member.
    if (OmBinObjClass(ActiveBin(), &h) == kOmClassHead) continue;
    JsCdTrcedgData d{};
    if (CdTrcedgDataGet(&h, &d) != 0) {
      JkMemFree(&members);
      return 1;
    }
    if (d.valid != 0) members[valid++] = members[i];
  }
  if (valid == 0) {
    JkMemFree(&members);
    return 0;
  }
  *count = valid;
  *list = members;
  return 0;
}

int CdTrcEdgCrvMk(const JsCdTrcedgData* in, double tol, JsCdTrcedgData* out) {
  if (!in || !out) return DbErrLog(kDbErrNullArg, "CdTrcEdgCrvMk");
  try {
    *out = *in;
    out->valid = 1;
    if (in->vtx1 < 1 || in->vtx2 < 1) return 0;
    double range[2] = {0.0, 0.0};
    bool whole = false;
    JsCdTrcvtxData v1{}, v2{};
    if (VertexData(in->vtx1, &v1) != 0) return 1;
    if (in->vtx1 == in->vtx2) {
      if (!v1.valid) {
        out->valid = 0;
        return 0;
      }
      whole = true;
    } else {
      if (VertexData(in->vtx2, &v2) != 0) return 1;
      if (!v1.valid || !v2.valid) {
        out->valid = 0;
        return 0;
      }
      if (ParamOf(v1, in->srcCrv, &range[0]) != 0 || ParamOf(v2, in->srcCrv, &range[1]) != 0) return 1;
    }
    JsNurbCurv* piece = nullptr;
    if (CdTrcCrvExtrct(in->srcCrv, whole ? nullptr : range, tol, &piece) != 0) {
      out->valid = 0;
      return 0;
    }
    JsObjHandle old{in->crvObj, nullptr, 0};
    int made = -1;
    const int st = CdGeomCreateFrom(&old, kCdGeomCurve, piece, &made);
    JkCrvFree(&piece);
    if (st != 0) {
      // A new object whose attributes could not be copied is not left behind.
      if (made >= 1) OmDocNetDelIdx(JgOm, ActiveBin(), &made, 0);
      return 1;
    }
    out->crvObj = made;
    return 0;
  } catch (...) {
    return DbErrCaught("CdTrcEdgCrvMk");
  }
}

int CdTrcVtxIsectPnt(int, const JsCdTrcvtxData* in, double tol, JsCdTrcvtxData* out) {
  if (!in || !out) return DbErrLog(kDbErrNullArg, "CdTrcVtxIsectPnt");
  try {
    *out = *in;
    out->valid = 1;
    // A vertex without a source curve has nothing to follow.
    if (in->crv1 < 1 && in->crv2 < 1) return 0;
    SourceCurve c1(in->crv1), c2(in->crv2);
    if (in->crv1 >= 1 && c1.Fetch() != 0) return 1;
    if (in->crv2 >= 1 && in->crv2 != in->crv1 && c2.Fetch() != 0) return 1;
    if (in->crv1 >= 1 && in->crv2 >= 1 && in->crv1 != in->crv2) {
      Crossings x;
      if (CdTrcIsect(&c1.Geom(), &c2.Geom(), tol, &x.count, &x.table, &x.ranksA, &x.ranksB) != 0) return 1;
      const int i1 = RankFind(x, x.ranksA, in->code1);
      const int i2 = RankFind(x, x.ranksB, in->code2);
      int pick = i1 >= 0 ? i1 : i2;
      if (pick < 0) {
        out->valid = 0;
        return 0;
      }
      if (i1 >= 0 && i2 >= 0 && i1 != i2) {
        auto dist = [&](int i) {
          return std::fabs(x.table[i].res.pnt.x - in->p[0]) + std::fabs(x.table[i].res.pnt.y - in->p[1]);
        };
        pick = dist(i1) < dist(i2) ? i1 : i2;
      }
      out->p[0] = x.table[pick].res.pnt.x;
      out->p[1] = x.table[pick].res.pnt.y;
      out->t1 = ParA(x.table[pick]);
      out->t2 = ParB(x.table[pick]);
      return 0;
    }
    if (in->crv1 >= 1) return OneCurvePoint(c1.Crv(), in->code1, &out->t1, out);
    return OneCurvePoint(c2.Crv(), in->code2, &out->t2, out);
  } catch (...) {
    return DbErrCaught("CdTrcVtxIsectPnt");
  }
}

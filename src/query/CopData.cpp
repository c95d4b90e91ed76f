// The cop data writers: records appended to a caller's float buffer, the
// approximated curve record kept and refreshed, and iso curves of surfaces
// and faces.
#include "query/CopData.h"

#include <algorithm>
#include <vector>

#include "core/JkMem.h"
#include "geom/GeomCopy.h"
#include "geom/GeomLength.h"
#include "geom/GeomMake.h"
#include "geom/GeomRecog.h"
#include "geom/GeomSplit.h"
#include "geom/GeomTol.h"
#include "query/GeomLoad.h"
#include "table/TopoErr.h"
#include "table/TtGeom.h"

namespace {

// Turns curves, control nets, frames and surface iso curves into tagged float records in one
// growing buffer. The writers reserve room through CopRecReserve, which rests on CdCopStreamGrow,
// and then fill the floats in place; only the approximated branch of CrvUpdCopData builds its
// buffer by itself. A surface or face is cut into iso curves, and each goes through CrvGetCopData,
// which picks a primitive record or an approximation. Growing may move the buffer, so a record
// pointer holds only until the next reservation.
constexpr int kTagSegment = 2, kTagPolygon = 3, kTagCircle = 5, kTagArc = 6, kTagTol = 11, kTagAttr = 12,
              kTagMarker = 13, kTagFrame = 17, kTagAprox = 23;
constexpr int kStatNoMemory = 2;

// Room for one record of size floats (tag included), its tag written: the
// record's first float, or null when the buffer cannot be made or grown.
// The count and the record count change only once the room is there, so a
// failure leaves the buffer as the caller had it.
float* CopRecReserve(int tag, int size, int* count, float** data) {
  int at = 0;
  if (CdCopStreamGrow(size, count, data, &at) != 0) return nullptr;
  float* rec = *data + at;
  rec[0] = static_cast<float>(tag);
  return rec;
}

void Put3(float* at, const JsPoint& p) {
  at[0] = static_cast<float>(p.x);
  at[1] = static_cast<float>(p.y);
  at[2] = static_cast<float>(p.z);
}

int CopSegmentAdd(const JsPoint& a, const JsPoint& b, int* count, float** data) {
  float* r = CopRecReserve(kTagSegment, 7, count, data);
  if (!r) return kStatNoMemory;
  Put3(r + 1, a);
  Put3(r + 4, b);
  return 0;
}

// A circle (values: radius) or an arc (radius, two angles) on axes x, y, z
// and an origin.
int CopConicAdd(bool arc, const JsPoint& x, const JsPoint& y, const JsPoint& z, const JsPoint& o, const double* vals,
                int* count, float** data) {
  // An arc takes 16 floats: tag, four triples and three values. A circle takes 14, as it has the
  // radius alone. The values start at index 13 in both.
  float* r = CopRecReserve(arc ? kTagArc : kTagCircle, arc ? 16 : 14, count, data);
  if (!r) return kStatNoMemory;
  Put3(r + 1, x);
  Put3(r + 4, y);
  Put3(r + 7, z);
  Put3(r + 10, o);
  for (int i = 0; i < (arc ? 3 : 1); ++i) r[13 + i] = static_cast<float>(vals[i]);
  return 0;
}

int CopMarkerAdd(int a, int b, int c, const JsPoint& p, int* count, float** data) {
  float* r = CopRecReserve(kTagMarker, 7, count, data);
  if (!r) return kStatNoMemory;
  r[1] = static_cast<float>(a);
  r[2] = static_cast<float>(b);
  r[3] = static_cast<float>(c);
  Put3(r + 4, p);
  return 0;
}

// A cheap gate on the kind alone: a listed kind is worth cutting and recognising, but RecogPrim
// still decides whether the curve is a primitive.
bool IsPrimType(int kind) {
  switch (kind) {
    case 1:
    case 2:
    case 11:
    case 15:
    case 20:
    case 21:
    case 22:
    case 23: return true;
    default: return false;
  }
}

// The curve cut to its own range, recognised: 0 and *isPrim, or the cut's
// failure (1 when it gives other than one piece).
int RecogPrim(const JsNurbCurv* crv, JsCrvPrim* prim, bool* isPrim) {
  *isPrim = false;
  const JsExtrctOpt opt{0, JgTolPoint, 0};
  const double range[2] = {crv->kv.t0, crv->kv.t1};
  int n = 0;
  JsNurbCurv* pieces = nullptr;
  // The cut comes first so that recognition sees just the part between t0 and t1. A curve that is
  // not recognised is no error: the result is 0 with *isPrim false, and the caller goes on to
  // approximate it.
  const int st = JkNrbExtrct(&opt, 0, crv, range, &n, &pieces);
  if (st != 0) return st;
  const bool one = n == 1;
  if (one) *isPrim = JkNrb2CrvPrim(&pieces[0], prim) == 0;
  for (int i = 0; i < n; ++i) JkCrvPurge(&pieces[i]);
  void* p = pieces;
  JkMemFree(&p);
  return one ? 0 : 1;
}

// Owns the two point arrays of an approximation, four floats per point, so the early returns and
// throws of its users free them. The box starts inverted, with its minimum above its maximum,
// which stands for empty.
struct Aprox {
  int na = 0, nb = 0;
  float* a1 = nullptr;
  float* a2 = nullptr;
  float bmin[3] = {1e20f, 1e20f, 1e20f};
  float bmax[3] = {-1e20f, -1e20f, -1e20f};
  ~Aprox() {
    void* p = a1;
    JkMemFree(&p);
    p = a2;
    JkMemFree(&p);
  }
};

// Record 23 written at r (11 + 4(na + nb) floats).
void FillAprox(float* r, double tol, const Aprox& a) {
  r[0] = static_cast<float>(kTagAprox);
  r[1] = static_cast<float>(tol);
  r[2] = static_cast<float>(a.na);
  r[3] = static_cast<float>(a.nb);
  r[4] = static_cast<float>(kCopAproxLevel);
  std::copy(a.bmin, a.bmin + 3, r + 5);
  std::copy(a.bmax, a.bmax + 3, r + 8);
  std::copy(a.a1, a.a1 + 4 * a.na, r + 11);
  std::copy(a.a2, a.a2 + 4 * a.nb, r + 11 + 4 * a.na);
}

// The weight is the last of the stride values, so a rational stride of 4 leaves three coordinates.
// A zero weight would divide by zero, so such a pole keeps its stored coordinates undivided.
JsPoint Pole(const JsNurbCurv* crv, int i) {
  const int stride = crv->stride;
  const int dim = stride - (crv->rational ? 1 : 0);
  const double* c = crv->cps + static_cast<size_t>(i) * stride;
  const double w = crv->rational ? c[stride - 1] : 1.0;
  double v[3] = {0, 0, 0};
  for (int k = 0; k < std::min(dim, 3); ++k) v[k] = w != 0.0 ? c[k] / w : c[k];
  return {v[0], v[1], v[2]};
}

int CurveOk(const JsNurbCurv* crv, int* count, float** data, const char* op) {
  if (!crv || !count || !data) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  return 0;
}

}  // namespace

int CdCopStreamGrow(int n, int* count, float** data, int* offset) {
  if (!count || !data || !offset || n < 0) return TopoErrLog(TOPO_ERR_BAD_ARG, "CdCopStreamGrow");
  const int len = *count;
  // A count of 0 or less means there is no stream yet, whatever *data holds: the pointer is
  // overwritten, neither read nor freed. The extra float is the record counter. Example: n = 7 on
  // an empty stream gives 8 floats and offset 1; n = 4 after that gives 12 floats, offset 8 and a
  // counter of 2.
  if (len <= 0) {
    void* p = nullptr;
    if (JkMemAlloc(sizeof(float) * static_cast<size_t>(n + 1), &p) != 0) return 1;
    float* buf = static_cast<float*>(p);
    buf[0] = 1.0f;
    *data = buf;
    *count = n + 1;
    *offset = 1;
    return 0;
  }
  void* p = *data;
  // The resize works on a local pointer, and the caller's pointer and count are set only after it
  // succeeds.
  if (!p || JkMemResize(sizeof(float) * static_cast<size_t>(len + n), &p) != 0) return 1;
  float* buf = static_cast<float*>(p);
  buf[0] += 1.0f;
  *data = buf;
  *count = len + n;
  *offset = len;
  return 0;
}

int PrimCrvGetCopData(const JsCrvPrim* prim, int* count, float** data) {
  if (!prim || !count || !data) return TopoErrLog(TOPO_ERR_BAD_ARG, "PrimCrvGetCopData");
  const JsPoint ex{1, 0, 0}, ey{0, 1, 0}, ez{0, 0, 1};
  const double arcVals[3] = {prim->radius, prim->a0, prim->a1};
  const JsPoint c2{prim->centre.x, prim->centre.y, 0.0};
  const JsPoint& x = prim->xdir;
  const JsPoint& z = prim->normal;
  // y is the cross product of z and x, which makes the frame right-handed: normal (0, 0, 1) and
  // xdir (1, 0, 0) give y = (0, 1, 0). The planar kinds 2 and 4 use the fixed axes and z = 0
  // instead.
  const JsPoint y{z.y * x.z - z.z * x.y, z.z * x.x - z.x * x.z, z.x * x.y - z.y * x.x};
  switch (prim->kind) {
    case 0: return CopSegmentAdd({prim->p0.x, prim->p0.y, 0.0}, {prim->p1.x, prim->p1.y, 0.0}, count, data);
    case 1: return CopSegmentAdd(prim->p0, prim->p1, count, data);
    case 2: return CopConicAdd(true, ex, ey, ez, c2, arcVals, count, data);
    case 3: return CopConicAdd(true, x, y, z, prim->centre, arcVals, count, data);
    case 4: return CopConicAdd(false, ex, ey, ez, c2, &prim->radius, count, data);
    case 5: return CopConicAdd(false, x, y, z, prim->centre, &prim->radius, count, data);
    default: return 1;
  }
}

int CrvGetCopData(const JsNurbCurv* crv, double tol, int* count, float** data) {
  if (int st = CurveOk(crv, count, data, "CrvGetCopData")) return st;
  try {
    if (IsPrimType(crv->kind)) {
      JsCrvPrim prim{};
      bool isPrim = false;
      // A failed cut ends the call; only a clean "not a primitive" falls through to the
      // approximation.
      if (int st = RecogPrim(crv, &prim, &isPrim)) return st;
      if (isPrim) return PrimCrvGetCopData(&prim, count, data);
    }
    Aprox a;
    // Approximated before any room is reserved, because the record's size depends on na and nb and
    // a failure here must leave the stream as it was.
    if (int st =
            JkCrvAproxHPoly(static_cast<float>(tol), kCopAproxLevel, crv, &a.na, &a.a1, &a.nb, &a.a2, a.bmin, a.bmax))
      return st;
    float* r = CopRecReserve(kTagAprox, 11 + 4 * (a.na + a.nb), count, data);
    if (!r) return kStatNoMemory;
    FillAprox(r, tol, a);
    return 0;
  } catch (...) {
    return TopoErrCaught("CrvGetCopData");
  }
}

int CrvUpdCopData(const JsNurbCurv* crv, double tol, int nOld, const float* old, int* count, float** data) {
  if (int st = CurveOk(crv, count, data, "CrvUpdCopData")) return st;
  try {
    if (IsPrimType(crv->kind)) {
      *count = 0;
      // With the count at 0 this reservation makes a new buffer, so the one *data pointed to is
      // not resized. For a segment the finished stream has 1 + 2 + 7 = 10 floats and a counter of
      // 2.
      float* r = CopRecReserve(kTagTol, 2, count, data);
      if (!r) return 1;
      r[1] = 0.0f;
      return CrvGetCopData(crv, tol, count, data);
    }
    Aprox a;
    bool reused = false;
    // Indices into old are one higher than in FillAprox, since old[0] is the record counter. The
    // length test comes first so that the header reads stay inside the buffer. A stream that
    // begins with a tolerance record, as the primitive branch writes, does not match and is
    // approximated afresh.
    if (old && nOld >= 12 && old[1] == static_cast<float>(kTagAprox)) {
      const int na = static_cast<int>(old[3]), nb = static_cast<int>(old[4]);
      // The kept record is read only when the buffer holds it whole.
      if (na >= 0 && nb >= 0 && static_cast<long long>(nOld) >= 12 + 4LL * (na + nb)) {
        const int level = static_cast<int>(old[5]);
        std::copy(old + 6, old + 9, a.bmin);
        std::copy(old + 9, old + 12, a.bmax);
        void* p1 = nullptr;
        void* p2 = nullptr;
        // The update works on copies with room for 50 more points in each array, and that capacity
        // is passed along with the counts. For na = 10 the array holds 60 points, or 240 floats.
        if (JkMemAlloc(sizeof(float) * 4 * static_cast<size_t>(na + 50), &p1) != 0) return kStatNoMemory;
        a.a1 = static_cast<float*>(p1);
        if (JkMemAlloc(sizeof(float) * 4 * static_cast<size_t>(nb + 50), &p2) != 0) return kStatNoMemory;
        a.a2 = static_cast<float*>(p2);
        std::copy(old + 12, old + 12 + 4 * na, a.a1);
        std::copy(old + 12 + 4 * na, old + 12 + 4 * (na + nb), a.a2);
        a.na = na;
        a.nb = nb;
        if (int st = JkCrvUpdHPoly(static_cast<float>(tol), level, crv, &a.na, na + 50, a.a1, &a.nb, nb + 50, a.a2,
                                   a.bmin, a.bmax))
          return st;
        reused = true;
      }
    }
    if (!reused) {
      if (int st =
              JkCrvAproxHPoly(static_cast<float>(tol), kCopAproxLevel, crv, &a.na, &a.a1, &a.nb, &a.a2, a.bmin, a.bmax))
        return st;
    }
    const int dim = crv->stride - (crv->rational ? 1 : 0);
    if (dim < 3) return 0;
    // For dimension 3 this is the counter plus the record of FillAprox: na = 3 and nb = 5 give 12
    // + 12 + 20 = 44 = 1 + 43.
    const int size = 4 * a.na + 12 + (dim + 1) * a.nb;
    void* p = nullptr;
    if (JkMemAlloc(sizeof(float) * static_cast<size_t>(size), &p) != 0) return kStatNoMemory;
    float* buf = static_cast<float*>(p);
    std::fill(buf, buf + size, 0.0f);
    buf[0] = 1.0f;
    FillAprox(buf + 1, tol, a);
    *data = buf;
    *count = size;
    return 0;
  } catch (...) {
    return TopoErrCaught("CrvUpdCopData");
  }
}

int CrvNetGetCopData(const JsNurbCurv* crv, int attr, int flags, int* count, float** data) {
  if (int st = CurveOk(crv, count, data, "CrvNetGetCopData")) return st;
  // Checked up front because Pole reads cps without a test. A curve with no poles passes, and flag
  // 2 then still writes its attribute record and an 8-float polygon.
  if (crv->ncp < 0 || (crv->ncp > 0 && !crv->cps)) return TopoErrLog(TOPO_ERR_BAD_ARG, "CrvNetGetCopData");
  try {
    const int n = crv->ncp;
    if (flags & 2) {
      if (int st = CGCD_FillAttrData(attr, 0, 1, count, data)) return st;
      // Tag, pole count, six box values and three floats per pole: 4 poles take 20 floats. The
      // polygon is filled completely before the markers reserve room, which may move the buffer.
      float* r = CopRecReserve(kTagPolygon, 3 * n + 8, count, data);
      if (!r) return kStatNoMemory;
      r[1] = static_cast<float>(n);
      const double* b = crv->box;
      // The box is stored in pairs per axis, so the even entries form one corner and the odd
      // entries the other.
      Put3(r + 2, {b[0], b[2], b[4]});
      Put3(r + 5, {b[1], b[3], b[5]});
      for (int i = 0; i < n; ++i) Put3(r + 8 + 3 * i, Pole(crv, i));
    }
    if (flags & 1) {
      for (int i = 0; i < n; ++i) {
        if (int st = CopMarkerAdd(attr, 3, 2, Pole(crv, i), count, data)) return st;
      }
    }
    return 0;
  } catch (...) {
    return TopoErrCaught("CrvNetGetCopData");
  }
}

int CGCD_FillAttrData(int attr1, int attr2, int attr3, int* count, float** data) {
  if (!count || !data) return TopoErrLog(TOPO_ERR_BAD_ARG, "CGCD_FillAttrData");
  float* r = CopRecReserve(kTagAttr, 4, count, data);
  if (!r) return kStatNoMemory;
  r[1] = static_cast<float>(attr1);
  r[2] = static_cast<float>(attr2);
  r[3] = static_cast<float>(attr3);
  return 0;
}

int CGCD_FillFrameData(const JsMat3* frame, int value, int* count, float** data) {
  if (!frame || !count || !data) return TopoErrLog(TOPO_ERR_BAD_ARG, "CGCD_FillFrameData");
  float* r = CopRecReserve(kTagFrame, 11, count, data);
  if (!r) return kStatNoMemory;
  // The origin is the matrix's fourth column. The y axis, column 1, is left out of the record.
  const auto& m = frame->m;
  Put3(r + 1, {m[0][3], m[1][3], m[2][3]});
  Put3(r + 4, {m[0][0], m[1][0], m[2][0]});
  Put3(r + 7, {m[0][2], m[1][2], m[2][2]});
  r[10] = static_cast<float>(value);
  return 0;
}

int JkSrfGetIso(const JsNurbSurf* srf, double tol, int nU, int nV, int /*spare*/, int* count, float** data) {
  if (!srf || !count || !data) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkSrfGetIso");
  if (nU < 0 || nV < 0) return 1;
  try {
    int n = 0;
    JsNurbCurv* curves = nullptr;
    if (int st = JkIsoMk(JgTolPoint, srf, 0, nU, nV, 0, &n, &curves)) return st;
    // Without a buffer a leftover positive count would send CdCopStreamGrow to its resize path,
    // which fails on a null pointer; zero makes it start a stream.
    if (!*data) *count = 0;
    int st = 0;
    float* r = CopRecReserve(kTagTol, 2, count, data);
    if (!r) {
      st = kStatNoMemory;
    } else {
      r[1] = static_cast<float>(tol);
      // The first failing curve stops the loop, yet control still reaches the cleanup below, which
      // purges all n curves and frees their array.
      for (int i = 0; i < n && st == 0; ++i) st = CrvGetCopData(&curves[i], tol, count, data);
    }
    for (int i = 0; i < n; ++i) JkCrvPurge(&curves[i]);
    void* p = curves;
    JkMemFree(&p);
    return st;
  } catch (...) {
    return TopoErrCaught("JkSrfGetIso");
  }
}

int JkFaceGetIso(JsApplTopTable* tt, JsShell* shell, const JsXRef2* face, double tol, int nU, int nV, int spare,
                 int* count, float** data) {
  if (!tt || !face || !count || !data) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkFaceGetIso");
  try {
    void* parent = shell;
    void* out = nullptr;
    if (int st = JkTopTabGetGeom(tt, JK_TTG_FACE_TRM, face, &parent, &out)) return st;
    JsNurbSurf* srf = static_cast<JsNurbSurf*>(out);
    const int st = JkSrfGetIso(srf, tol, nU, nV, spare, count, data);
    // The trim loops are released by their own call, and the count is zeroed before JkSrfFree so
    // that the surface no longer claims them. JkSrfGetIso catches its own exceptions and returns a
    // status, so this cleanup also runs after a failure there.
    TopTabTrmBndFree(srf->ntrim, &srf->trim);
    srf->ntrim = 0;
    JkSrfFree(&srf);
    return st;
  } catch (...) {
    return TopoErrCaught("JkFaceGetIso");
  }
}

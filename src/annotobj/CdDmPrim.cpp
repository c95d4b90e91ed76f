// The 3D primitive of a drafting dimension's geometry: its stored form in a
// double array, the conversions to geometry entities and curves, the
// readers by object and the carrying over to a clipped piece.
#include "annotobj/CdDmPrim.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "access/CdObjClass.h"
#include "access/CdObjVar.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "common/DbVec3.h"
#include "core/JkMem.h"
#include "curve/CdCop3.h"
#include "curve/CdCvt.h"
#include "geom/GeomCopy.h"
#include "geom/GeomRecog.h"
#include "geom/GeomSplit.h"
#include "geom/GeomTol.h"
#include "om/OmArray.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmObj.h"

// The 128 bytes before the radius are a 4 by 4 matrix of doubles (16 times 8). A field added to
// one of the two forms alone stops the build here.
static_assert(sizeof(JsArc3Form) == sizeof(JsCdArc3Form) && offsetof(JsCdArc3Form, radius) == 128,
              "the geometry layer's arc form is the curves' one");

namespace {

using dbvec::kHalfPi;
using dbvec::kTwoPi;
constexpr int kCmdPlane = 18;    // a float command that sets a plane by its frame
constexpr int kCmdNoPlane = 19;  // a float command that clears it
// The one dimension type for which CdDmGetLine3D hands out a line.
constexpr int kDimTypeLine3D = 86;
constexpr int kDimVarType = 110;

// The point count of a type; 0 for a type that is no primitive.
int PointsOf(int type) {
  // These counts also fix the stored layout: CdDmPrimRead finds the extras right after the points,
  // so a new type needs its count here before it can be stored or read.
  switch (type) {
    case kCdDmPrimLine:
    case kCdDmPrimSegment: return 2;
    case kCdDmPrimArc:
    case kCdDmPrimCircle: return 3;
    default: return 0;
  }
}

// The type word of a stored element 0 (its fraction dropped); 0 when it is
// not finite or lies beyond an int.
int TypeOf(double v) {
  // The finite test and the range test come before the cast, since casting a NaN or a value beyond
  // an int is undefined. The 0 returned instead has no points in PointsOf, so the reader refuses
  // it.
  if (!std::isfinite(v) || v < 0.0 || v >= static_cast<double>(std::numeric_limits<int32_t>::max())) return 0;
  return static_cast<int>(v);
}

// Holds the point count to the one its type demands and the extras to three, which also keeps the
// writes of CdDmPrimStore inside its local buffer.
bool Valid(const JsDmPrim3& p) {
  const int k = PointsOf(p.type);
  return k != 0 && p.count == k && p.extraCount >= 0 && p.extraCount <= 3;
}

JsPoint Pt(const double* p) { return JsPoint{p[0], p[1], p[2]}; }

// The points are centre, start and end, and the normal comes from their cross product. With the
// centre at 0, the start at (1,0,0) and the end at (0,1,0) it is (0,0,1). An end at half a turn
// would give a zero normal, and one at 270 degrees, (0,-1,0), the opposite normal (0,0,-1). That
// is why a large arc keeps a quarter point as its end and its sweep apart.
int ArcOf(const JsDmPrim3& p, JsArc3Form* arc) {
  const JsPoint c = Pt(p.pts[0]), s = Pt(p.pts[1]), e = Pt(p.pts[2]);
  const JsPoint n = dbvec::Cross(dbvec::Sub(s, c), dbvec::Sub(e, c));
  return JkCSEto3DArc(2, &c, &s, &e, &n, arc) != 0 ? 1 : 0;
}

// Variable 251 of an object: 0 and the index (below 1: none), 1 when the
// read fails.
int PrimIdx(JsObjHandle* h, int* idx) {
  int32_t v = -1;
  // An object without the variable is a normal case and reads as -1 with status 0, so callers can
  // tell "no primitive" from a failed read.
  const int st = CdObjVarGet(h, kCdDmPrimVar, &v);
  if (st == kCdObjVarNone)
    v = -1;
  else if (st != 0)
    return 1;
  *idx = v;
  return 0;
}

int Read(int arrayIdx, JsDmPrim3* prim) {
  JsObjHandle a{arrayIdx, nullptr, 0};
  return CdDmPrimRead(&a, prim);
}

}  // namespace

int CdDmPrimRead(JsObjHandle* array, JsDmPrim3* prim) {
  constexpr const char* kOp = "CdDmPrimRead";
  if (!prim) return DbErrLog(kDbErrNullArg, kOp);
  *prim = JsDmPrim3{};
  // The size is in bytes, so at least 8 means that element 0, the type word, can be read.
  if (!array || OmUpdHandle(array) != 0 || !array->obj || array->obj->classId != kOmClassDouble ||
      array->obj->size < 8 || !array->obj->record)
    return DbErrLog(kDbErrBadArg, "CdDmPrimRead: no double array");
  const int n = array->obj->size / static_cast<int>(sizeof(double));
  const auto* v = static_cast<const double*>(array->obj->record);
  const int type = TypeOf(v[0]);
  const int k = PointsOf(type);
  // One type word, three doubles a point and up to three extras: a line or segment takes 7 to 10
  // doubles, an arc or circle 10 to 13.
  if (k == 0 || n < 3 * k + 1 || n > 3 * k + 4) return DbErrLog(kDbErrBadArg, "CdDmPrimRead: type or count");
  JsDmPrim3 p{};
  p.type = type;
  p.count = k;
  for (int i = 0; i < k; ++i)
    for (int c = 0; c < 3; ++c) p.pts[i][c] = v[1 + 3 * i + c];
  // The number of extras is not stored; it is what remains of the length. Ten doubles for an arc
  // leave 10 - 1 - 9 = 0 extras, twelve leave 2.
  p.extraCount = n - 1 - 3 * k;
  for (int i = 0; i < p.extraCount; ++i) p.extras[i] = v[1 + 3 * k + i];
  *prim = p;
  return 0;
}

int CdDmPrimStore(const JsDmPrim3* prim, int* index) {
  constexpr const char* kOp = "CdDmPrimStore";
  if (!prim || !index) return DbErrLog(kDbErrNullArg, kOp);
  *index = -1;
  if (prim->type == kCdDmPrimNone || !Valid(*prim)) return DbErrLog(kDbErrBadArg, "CdDmPrimStore: no primitive");
  double v[1 + 15 + 3] = {};
  int n = 0;
  // The half keeps the type clear of a whole number, so that dropping the fraction in TypeOf gives
  // the same type back even if the double is slightly off.
  v[n++] = prim->type + 0.5;
  for (int i = 0; i < prim->count; ++i)
    for (int c = 0; c < 3; ++c) v[n++] = prim->pts[i][c];
  for (int i = 0; i < prim->extraCount; ++i) v[n++] = prim->extras[i];
  if (!JgOm) return DbErrLog(kDbErrNoTarget, kOp);
  return OmDocDoubleCreate(JgOm, JgOm->activeBin, 0, n, v, index);
}

int CdDmPrimToGeom(const JsDmPrim3* prim, JsDmEnt3* ent) {
  constexpr const char* kOp = "CdDmPrimToGeom";
  if (!prim || !ent) return DbErrLog(kDbErrNullArg, kOp);
  JsDmEnt3 e{};
  switch (prim->type) {
    case kCdDmPrimLine:
    case kCdDmPrimSegment:
      e.kind = prim->type == kCdDmPrimLine ? kCdDmEntLine : kCdDmEntSegment;
      for (int i = 0; i < 2; ++i)
        for (int c = 0; c < 3; ++c) e.line[3 * i + c] = prim->pts[i][c];
      break;
    case kCdDmPrimArc:
    case kCdDmPrimCircle: {
      JsArc3Form arc{};
      if (ArcOf(*prim, &arc) != 0) return 1;
      // The stored radius replaces the one worked out from the points.
      if (prim->extraCount >= 1) arc.radius = prim->extras[0];
      if (prim->type == kCdDmPrimArc) {
        e.kind = kCdDmEntArc;
        // A second extra is present for a large sweep, where the third point is only a quarter
        // turn from the start; the end angle taken from the points would then be 90 degrees
        // instead of the true sweep.
        if (prim->extraCount >= 2) arc.a1 = prim->extras[1];
        e.arc = arc;
      } else {
        e.kind = kCdDmEntCircle;
        // Copies the leading part of the arc form, so the circle form must stay laid out like the
        // start of the arc form. The angles are left behind; CdDmGetArc3D puts them back as a full
        // turn.
        std::memcpy(&e.circle, &arc, sizeof e.circle);
      }
      break;
    }
    default: return DbErrLog(kDbErrBadArg, "CdDmPrimToGeom: the type");
  }
  *ent = e;
  return 0;
}

int CdDmPrimToNurb(const JsDmPrim3* prim, JsNurbCurv** crv) {
  constexpr const char* kOp = "CdDmPrimToNurb";
  if (!prim || !crv) return DbErrLog(kDbErrNullArg, kOp);
  *crv = nullptr;
  // A segment is refused because it holds only its end points and a range, not the shape between
  // them. With it gone, the default case below can only be a circle.
  if (prim->type != kCdDmPrimLine && prim->type != kCdDmPrimArc && prim->type != kCdDmPrimCircle)
    return DbErrLog(kDbErrBadArg, "CdDmPrimToNurb: the type");
  JsDmEnt3 e{};
  if (CdDmPrimToGeom(prim, &e) != 0) return 1;
  switch (e.kind) {
    case kCdDmEntLine: return JkNrbMkCrv(JK_CRV_LINE, 3, e.line, JgTolPoint, crv) != 0 ? 1 : 0;
    case kCdDmEntArc: return JkNrbMkCrv(JK_CRV_ARC3, 3, &e.arc, JgTolPoint, crv) != 0 ? 1 : 0;
    default: return JkNrbMkCrv(JK_CRV_CIRCLE3, 3, &e.circle, JgTolPoint, crv) != 0 ? 1 : 0;
  }
}

// Stores the primitive as a new double array and then points the object's variable at it. The
// curve returned by no reader is changed by this; later reads go through the variable.
int CdDmPrimAttach(const JsDmPrim3* prim, JsObjHandle* obj) {
  if (!prim || !obj) return DbErrLog(kDbErrNullArg, "CdDmPrimAttach");
  int idx = -1;
  if (int st = CdDmPrimStore(prim, &idx)) return st;
  int32_t v = idx;
  if (int st = CdObjVarSet(obj, kCdDmPrimVar, &v)) {
    // Nothing refers to the new array when the variable can't be set, so it is deleted here rather
    // than left in the bin.
    OmDocObjDelIdx(JgOm, JgOm->activeBin, idx);
    return st;
  }
  return 0;
}

int CdDmPrimOfArc(const JsCrvPrim* c, JsDmPrim3* prim) {
  if (!c || !prim) return DbErrLog(kDbErrNullArg, "CdDmPrimOfArc");
  const double sweep = c->a1 - c->a0;
  const bool large = sweep >= kCdDmPrimLargeSweep;
  JsCdArc3Form f{};
  const JsPoint z = c->normal, x = c->xdir;
  const JsPoint y = dbvec::Cross(z, x);
  const JsPoint axes[4] = {x, y, z, c->centre};
  for (int k = 0; k < 4; ++k) {
    f.m[0][k] = axes[k].x;
    f.m[1][k] = axes[k].y;
    f.m[2][k] = axes[k].z;
  }
  f.m[3][3] = 1.0;
  f.radius = c->radius;
  f.start = c->a0;
  // A large arc gets its end point a quarter turn after the start, which keeps the cross product
  // in ArcOf well defined and on the side of the normal. If a sweep of 270 degrees from 0 counts
  // as large, the point lies at 90 degrees and the 270 goes into the second extra.
  f.end = large ? c->a0 + kHalfPi : c->a1;
  JsDmPrim3 p{};
  if (CdCvtArc3(&f, p.pts[0], p.pts[1], p.pts[2]) != 0) return 1;
  p.type = kCdDmPrimArc;
  p.count = 3;
  p.extras[0] = c->radius;
  p.extraCount = 1;
  if (large) p.extras[p.extraCount++] = sweep;
  *prim = p;
  return 0;
}

int CdDmPrimFromNurb(const JsNurbCurv* crv, JsObjHandle* obj) {
  constexpr const char* kOp = "CdDmPrimFromNurb";
  if (!crv || !obj) return DbErrLog(kDbErrNullArg, kOp);
  JsCrvPrim c{};
  if (JkNrb2CrvPrim(crv, &c) != 0) return DbErrLog(kDbErrBadArg, "CdDmPrimFromNurb: no line or arc");
  JsDmPrim3 p{};
  // The kind one below the named one is handled the same way, here and for arcs. A full circle is
  // not accepted.
  if (c.kind == JK_CPRIM_LINE || c.kind == JK_CPRIM_LINE - 1) {
    p.type = kCdDmPrimLine;
    p.count = 2;
    const JsPoint q[2] = {c.p0, c.p1};
    for (int i = 0; i < 2; ++i) {
      p.pts[i][0] = q[i].x;
      p.pts[i][1] = q[i].y;
      p.pts[i][2] = q[i].z;
    }
  } else if (c.kind == JK_CPRIM_ARC || c.kind == JK_CPRIM_ARC - 1) {
    if (CdDmPrimOfArc(&c, &p) != 0) return 1;
  } else {
    return DbErrLog(kDbErrBadArg, "CdDmPrimFromNurb: no line or arc");
  }
  return CdDmPrimAttach(&p, obj);
}

int CdDmPrimGet(int index, JsDmPrim3* prim) {
  if (!prim) return DbErrLog(kDbErrNullArg, "CdDmPrimGet");
  *prim = JsDmPrim3{};
  JsObjHandle h{index, nullptr, 0};
  int idx = -1;
  if (PrimIdx(&h, &idx) != 0) return 1;
  // Asking for a primitive that isn't there is an error here, while CdClipChkObjCrv takes the same
  // state as nothing to do.
  if (idx < 1) return DbErrLog(kDbErrBadArg, "CdDmPrimGet: no primitive");
  return Read(idx, prim);
}

int CdDmGetLine3D(int index, double pts[6]) {
  constexpr const char* kOp = "CdDmGetLine3D";
  if (!pts) return DbErrLog(kDbErrNullArg, kOp);
  JsObjHandle h{index, nullptr, 0};
  if (index < 1 || OmUpdHandle(&h) != 0 || !h.obj) return DbErrLog(kDbErrBadArg, kOp);
  if (h.obj->classId == kCdClsDim) {
    int32_t type = 0;
    // A dimension qualifies by its type variable, any other object by being a line. Either way the
    // stored primitive must then be a line too, and pts stays untouched on failure.
    if (CdObjVarGet(&h, kDimVarType, &type) != 0 || type != kDimTypeLine3D) return 1;
  } else if (CdObjIsLine(&h) != 1) {
    return 1;
  }
  JsDmPrim3 p{};
  if (CdDmPrimGet(index, &p) != 0) return 1;
  if (p.type != kCdDmPrimLine) return 1;
  for (int i = 0; i < 2; ++i)
    for (int c = 0; c < 3; ++c) pts[3 * i + c] = p.pts[i][c];
  return 0;
}

// Both outputs may be null, which leaves a plain test for an arc or circle.
int CdDmGetArc3D(int index, JsArc3Form* arc, double pts[9]) {
  JsDmPrim3 p{};
  if (CdDmPrimGet(index, &p) != 0) return 1;
  if (p.type != kCdDmPrimArc && p.type != kCdDmPrimCircle) return 1;
  if (arc) {
    JsDmEnt3 e{};
    if (CdDmPrimToGeom(&p, &e) != 0) return 1;
    if (p.type == kCdDmPrimArc) {
      *arc = e.arc;
    } else {
      JsArc3Form f{};
      std::memcpy(&f, &e.circle, sizeof e.circle);
      f.a0 = 0.0;
      f.a1 = kTwoPi;
      *arc = f;
    }
  }
  // These are the stored points: for an arc with a large sweep the third one is the quarter point,
  // not the true end, which only the arc form gives.
  if (pts)
    for (int i = 0; i < 3; ++i)
      for (int c = 0; c < 3; ++c) pts[3 * i + c] = p.pts[i][c];
  return 0;
}

int CdDmGetPrim3D(int index, JsDmEnt3* ent) {
  if (!ent) return DbErrLog(kDbErrNullArg, "CdDmGetPrim3D");
  JsDmPrim3 p{};
  if (CdDmPrimGet(index, &p) != 0) return 1;
  return CdDmPrimToGeom(&p, ent);
}

int CdClipChkObjCrv(const JsNurbCurv* uncut, const JsNurbCurv* clipped, JsObjHandle* src, JsObjHandle* target) {
  constexpr const char* kOp = "CdClipChkObjCrv";
  if (!uncut || !clipped || !src || !target) return DbErrLog(kDbErrNullArg, kOp);
  int idx = -1;
  if (PrimIdx(src, &idx) != 0) return 1;
  if (idx < 1) return 0;
  JsDmPrim3 p{};
  if (Read(idx, &p) != 0) return 1;
  if (OmUpdHandle(target) != 0 || !target->obj) return DbErrLog(kDbErrBadArg, kOp);
  // A dimension takes the primitive whole, whatever the clipping left.
  if (target->obj->classId == kCdClsDim) return CdDmPrimAttach(&p, target);
  const double s0 = uncut->kv.t0, s1 = uncut->kv.t1;
  // Written as a negated comparison so that a NaN range fails as well as an empty one, before the
  // divisions below.
  if (!(std::fabs(s1 - s0) > 1e-12)) return DbErrLog(kDbErrBadArg, "CdClipChkObjCrv: an empty range");
  // The clipped ends as fractions of the uncut range: a piece from 1 to 3 of a curve from 0 to 4
  // gives u0 = 0.25 and u1 = 0.75.
  const double u1 = (clipped->kv.t1 - s0) / (s1 - s0), u0 = (clipped->kv.t0 - s0) / (s1 - s0);
  // A piece as long as the whole curve keeps the primitive as stored, with no cutting and
  // recognising again.
  if (std::fabs(u1 - u0 - 1.0) <= 1e-9) return CdDmPrimAttach(&p, target);
  if (p.type == kCdDmPrimSegment) {
    if (p.extraCount < 2) return DbErrLog(kDbErrBadArg, "CdClipChkObjCrv: a segment without its range");
    // Both old limits are read before either is overwritten. A range of 0.2 to 0.6 cut at 0.25 and
    // 0.75 becomes 0.3 to 0.5; the end points stay those of the whole segment.
    const double e0 = p.extras[0], e1 = p.extras[1];
    p.extras[0] = e0 + (e1 - e0) * u0;
    p.extras[1] = e0 + (e1 - e0) * u1;
    return CdDmPrimAttach(&p, target);
  }
  JsNurbCurv* crv = nullptr;
  if (CdDmPrimToNurb(&p, &crv) != 0) return 1;
  const double p0 = crv->kv.t0, p1 = crv->kv.t1;
  double range[2] = {p0 + (p1 - p0) * u0, p0 + (p1 - p0) * u1};
  // On a closed curve a piece may run over the seam. With knots from 0 to 1, a range of 0.75 to
  // 1.25 becomes 0.75 to 0.25. The tolerance keeps an end lying on the last knot from jumping to
  // the start.
  if (uncut->kv.closed) {
    const double last = crv->kv.knots[crv->kv.nknots - 1];
    for (double& r : range)
      if (r > last + 1e-9) r -= last;
  }
  const JsExtrctOpt opt{0, JgTolPoint, 0};
  int n = 0;
  JsNurbCurv* pieces = nullptr;
  int st = JkNrbExtrct(&opt, 0, crv, range, &n, &pieces) != 0 ? 1 : 0;
  // Exactly one piece is expected. Its primitive is recognised afresh from the cut curve, so part
  // of a circle is stored as an arc.
  if (st == 0) st = n == 1 ? CdDmPrimFromNurb(&pieces[0], target) : DbErrLog(kDbErrBadArg, kOp);
  // The pieces are one block of curves: the contents of each go first, then the block. This runs
  // after a failure too, hence the null test.
  for (int i = 0; i < n && pieces; ++i) JkCrvPurge(&pieces[i]);
  JkMemFree(&pieces);
  JkCrvFree(&crv);
  return st;
}

int CdDmGenPlnCop3(const JsMat3* plane, int* index) {
  if (!index) return DbErrLog(kDbErrNullArg, "CdDmGenPlnCop3");
  if (!plane) {
    const float v[2] = {1.0f, static_cast<float>(kCmdNoPlane)};
    return CdCop3Create(2, v, index);
  }
  float v[14] = {1.0f, static_cast<float>(kCmdPlane)};
  int n = 2;
  // The frame goes out column by column, the three axes and then the origin, 2 + 12 = 14 floats in
  // all. For an identity matrix the elements are not read: r == c gives the unit axes, and column
  // 3 stays zero because r ends at 2.
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 3; ++r) v[n++] = static_cast<float>(plane->ident ? (r == c ? 1.0 : 0.0) : plane->m[r][c]);
  return CdCop3Create(14, v, index);
}

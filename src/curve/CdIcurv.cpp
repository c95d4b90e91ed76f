// The interpolated curve object (class 119): create it, edit its points,
// tangents and second derivatives, build its NURBS curve from the definition
// and upgrade older records.
#include "curve/CdIcurv.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "access/CdErr.h"
#include "access/CdNrb.h"
#include "access/CdObjState.h"
#include "access/CdTarg.h"
#include "curve/CdIcurvData.h"
#include "curve/CdNcurv.h"
#include "entity/CdPointMsg.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "curve/CdCurveState.h"
#include "display/CdObjDisp.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomInterp.h"
#include "geom/GeomProject.h"
#include "om/OmArray.h"
#include "om/OmMem.h"
#include "om/OmUid.h"
#include "pick/CdLayer.h"
#include "pick/CdLyrFind.h"

using namespace Halvern::Tarvo::Db;
using namespace Halvern::Tarvo::Db::PointMsg;
namespace Id = Halvern::Tarvo::Db::IcurvData;

namespace {

using R = JsCdIcurv;
// Records shorter than this are refused before Rec<R> reads a field of them, and new records are
// written with this size.
constexpr int kSize = static_cast<int>(sizeof(R));
// The degree limits apply to the magnitude, as the sign of a stored degree marks a closed curve. A
// fairing of -1 selects plain interpolation; 0 to 4 go to the fairing routine.
constexpr int kMinDegree = 2, kMaxDegree = 6, kMinFair = -1, kMaxFair = 4;
constexpr double kZeroTol = 1e-12;

// For methods about to change the record: the object is touched first and the record tested
// afterwards, through the handle as the touch left it. Check is the reading counterpart and
// touches nothing.
int CheckTouch(JsObjHandle* h, const char* where) {
  if (!h) return DbErrLog(kDbErrNullArg, where);
  if (OmDocObjChkAndTouch(JgOm, ActiveBin(), h, kCdIcurvClass) != 0) return 1;
  return h->obj->record && h->obj->size >= kSize ? 0 : DbErrLog(kDbErrBadArg, where);
}

int Check(JsObjHandle* h, const char* where) {
  if (!h) return DbErrLog(kDbErrNullArg, where);
  if (OmBinObjClassErr(ActiveBin(), h, kCdIcurvClass) != 0) return 1;
  return h->obj->record && h->obj->size >= kSize ? 0 : DbErrLog(kDbErrBadArg, where);
}

// An index below 1 means no object, so this may be called for a reference that was never made. The
// index ends as -1 in either case.
void DropIdx(int* idx) {
  if (*idx >= 1) OmDocObjDelIdx(JgOm, ActiveBin(), *idx);
  *idx = -1;
}

int NewData(const std::vector<double>& v, int* idx) {
  *idx = -1;
  return OmDocDoubleCreate(JgOm, ActiveBin(), 0, static_cast<int>(v.size()), v.data(), idx);
}

// A block of the object manager's memory holding v; its size in bytes.
int NewBlock(const std::vector<double>& v, double** block, int* bytes) {
  *bytes = static_cast<int>(v.size() * sizeof(double));
  *block = nullptr;
  if (OmMemAlloc(*bytes > 0 ? *bytes : 1, block) != 0) return 1;
  if (!v.empty()) std::memcpy(*block, v.data(), v.size() * sizeof(double));
  return 0;
}

// The data object takes the block as its record (touched before; no
// allocation here).
void Install(JsObjHandle* data, double* block, int bytes) {
  // The old block is freed with the old size, so this must happen before size is overwritten. From
  // here on the data object owns the new block and the caller must not free it.
  void* old = data->obj->record;
  OmMemFree(data->obj->size, &old);
  data->obj->record = block;
  data->obj->size = bytes;
}

// The point data (and the second derivatives when d2 is given) take the new
// values: both blocks are made and both objects touched before either
// changes, so a failure changes neither.
int ReplaceBoth(const R& r, const std::vector<double>& pts, const std::vector<double>* d2) {
  double* bp = nullptr;
  double* bd = nullptr;
  int np = 0, nd = 0;
  if (NewBlock(pts, &bp, &np) != 0) return 1;
  JsObjHandle a{r.data, nullptr, 0}, b{r.deriv2, nullptr, 0};
  // Everything that can fail is done in this chain, before the first Install. The handle a is
  // brought up to date last, after b has been touched, because Install writes through it.
  const bool ok = (!d2 || NewBlock(*d2, &bd, &nd) == 0) && OmDocObjTouch(JgOm, ActiveBin(), &a) == 0 &&
                  (!d2 || OmDocObjTouch(JgOm, ActiveBin(), &b) == 0) && OmUpdHandle(&a) == 0;
  // Neither block has an owner yet, so both are released here. The second one may never have been
  // made.
  if (!ok) {
    OmMemFree(np, &bp);
    if (bd) OmMemFree(nd, &bd);
    return 1;
  }
  Install(&a, bp, np);
  if (d2) Install(&b, bd, nd);
  return 0;
}

// The common last step of the editing methods: it clears the display data and rebuilds the curve
// from the definition. A failure is reported, but the changed definition is not undone.
int Regenerate(JsObjHandle* h) {
  CdObjZeroDisp(h);
  if (OmUpdHandle(h) != 0) return 1;
  return CdObjRegen(h) != 0 ? 1 : 0;
}

// An all-zero vector in the data means that nothing is prescribed at that point. The limit is
// absolute and per coordinate: (0, 1e-13, 0) counts as absent, (0, 1e-11, 0) as present.
bool Present(const double* v, int dim) {
  for (int k = 0; k < dim; ++k)
    if (std::fabs(v[k]) > kZeroTol) return true;
  return false;
}

// The first derivative of the generated curve where it passes nearest to
// point p (dim doubles).
int CurveTangentAt(JsObjHandle* h, const double* p, int dim, double* out) {
  JsGeomEnt g{};
  if (CdNrbGet(h, 1, 0, 0, &g) != 0 || !g.crv) {
    CdNrbFree(h, &g);
    return 1;
  }
  const JsPoint q{p[0], p[1], dim == 3 ? p[2] : 0.0};
  double t = 0.0, d = 0.0;
  JsPoint foot{};
  JsEvalCurv e{};
  int st = JkDistPntCrv(&q, g.crv, 0, &t, &foot, &d);
  // The foot's parameter feeds the evaluation, and deriv[0] is the first derivative there. Its
  // length is kept, not normalised.
  if (st == 0) st = JkCrvEvalGeom(g.crv, t, 1, 1, &e);
  CdNrbFree(h, &g);
  if (st != 0) return 1;
  const double v[3] = {e.deriv[0].x, e.deriv[0].y, e.deriv[0].z};
  // Just dim doubles are written, so the third element of out stays as the caller set it for a 2D
  // curve.
  std::memcpy(out, v, sizeof(double) * static_cast<size_t>(dim));
  return 0;
}

}  // namespace

namespace Halvern::Tarvo::Db::IcurvData {

// The block handed out is the data object's own record, not a copy. It must not be freed, and it
// is not to be used once the record has been replaced.
int Points(const R& r, JsObjHandle* data, const double** block) {
  *block = nullptr;
  *data = JsObjHandle{r.data, nullptr, 0};
  if ((r.dim != 2 && r.dim != 3) || r.npts < 1 || r.data < 1) return 1;
  if (OmUpdHandle(data) != 0 || !data->obj || data->obj->classId != kOmClassDouble) return 1;
  // Each point takes 2 x dim doubles, the position followed by the tangent: 5 points in 3D need 5
  // x 3 x 2 x 8 = 240 bytes. The 64-bit product keeps a large point count from overflowing.
  const int64_t need = int64_t(r.npts) * r.dim * 2 * int64_t(sizeof(double));
  if (!data->obj->record || data->obj->size < need) return 1;
  *block = static_cast<const double*>(data->obj->record);
  return 0;
}

int Derivs(const R& r, JsObjHandle* data, const double** block) {
  *block = nullptr;
  *data = JsObjHandle{r.deriv2, nullptr, 0};
  // Having no second derivatives is a normal state with its own answer, 2. Callers treat 1 alone
  // as an error and otherwise look at whether the block is null.
  if (r.deriv2 < 1) return 2;
  if ((r.dim != 2 && r.dim != 3) || r.npts < 1) return 1;
  if (OmUpdHandle(data) != 0 || !data->obj || data->obj->classId != kOmClassDouble) return 1;
  const int64_t need = int64_t(r.npts) * r.dim * int64_t(sizeof(double));
  if (!data->obj->record || data->obj->size < need) return 1;
  *block = static_cast<const double*>(data->obj->record);
  return 0;
}

// Other indices pass through unchanged, including those out of range, so each caller still checks
// the result.
int LastOr(int index, int npts) { return index == kCdIcurvLastPoint ? npts - 1 : index; }

}  // namespace Halvern::Tarvo::Db::IcurvData

// The data objects are made first and the record that names them last, so each failure up to the
// record has to delete what was already made. pwt holds position and tangent for each point; d2,
// when given, holds dimension doubles for each point.
int CdIcurvCreate(double scalar, char dimension, char degree, char open, char fairing, int points, const double* pwt,
                  const double* d2, const JsWireAt* attribute, int* index) {
  if (!index) return DbErrLog(kDbErrNullArg, "CdIcurvCreate");
  *index = -1;
  if (dimension != 2 && dimension != 3) {
    CdErrInt(kCdIcurvErrDim, dimension);
    return 1;
  }
  if (degree < kMinDegree || degree > kMaxDegree) {
    CdErrInt(kCdIcurvErrDegree, degree);
    return 1;
  }
  if (fairing < kMinFair || fairing > kMaxFair) {
    JkErrLogNum(JkDbErrID(), kCdIcurvErrFairing, "", 0);
    return 1;
  }
  if (points < 2 || !pwt) {
    JkErrLogNum(JkDbErrID(), kCdIcurvErrPoints, "", 0);
    return 1;
  }
  try {
    R r{};
    r.scalar = scalar;
    r.npts = points;
    r.dim = static_cast<int8_t>(dimension);
    // The sign carries the closed state: degree 3 with open = 0 is stored as -3. Every reader of
    // the degree has to split the two.
    r.degree = static_cast<int8_t>(open == 0 ? -degree : degree);
    r.fairing = static_cast<int8_t>(fairing);
    if (attribute) r.at = *attribute;
    int layer = CdLayerActiveGet();
    // The wire layer replaces the active one just in a sheet target, and then just when that layer
    // can be found.
    if (CdTargIsSheet() && JgCdWireLayer >= 0 && CdLyrGetById(JgCdWireLayer, nullptr) == 0) layer = JgCdWireLayer;
    r.layer = static_cast<uint8_t>(layer);
    // -1 stands for no object in all five references. DropIdx and Derivs rely on it, and the zeros
    // of the cleared record are not used for it.
    r.data = r.curve = r.ftr = r.deriv2 = r.driver = -1;
    // For 4 points in 2D n is 8, so the point data has 16 doubles and the second derivatives 8.
    const int n = points * dimension;
    if (OmDocDoubleCreate(JgOm, ActiveBin(), 0, 2 * n, pwt, &r.data) != 0) {
      r.data = -1;
      return 1;
    }
    if (d2 && OmDocDoubleCreate(JgOm, ActiveBin(), 0, n, d2, &r.deriv2) != 0) {
      r.deriv2 = -1;
      DropIdx(&r.data);
      return 1;
    }
    r.cnstr = (CdTargIsProf() || CdTargIsSheet() || CdTargIsProf3()) && JgCdConstruct ? 1 : 0;
    // Until the record is added nothing refers to the data objects, so they are deleted here,
    // together with the index handed out.
    if (AddRecord(kCdIcurvClass, kCdIcurvRevision, &r, kSize, index) != 0) {
      *index = -1;
      DropIdx(&r.deriv2);
      DropIdx(&r.data);
      return 1;
    }
    JsObjHandle h{*index, nullptr, 0};
    if (OmUpdHandle(&h) != 0) return 1;
    // A curve that cannot be built answers 1, but the object and *index remain, unlike in the
    // failures above.
    return CdObjRegen(&h) != 0 ? 1 : 0;
  } catch (...) {
    return DbErrCaught("CdIcurvCreate");
  }
}

// Splits the interleaved point data into packed positions and short lists of the prescribed
// tangents and second derivatives, then interpolates or fairs through them. A closure of 0 is
// open; positive and negative values are two closed forms. The curve returned belongs to the
// caller.
int CdIcurvDefMakeNurb(int dim, int degree, int closure, int fairing, double scalar, int points, const double* pwt,
                       const double* d2, double* parameters, JsNurbCurv* curve) {
  if (!curve) return DbErrLog(kDbErrNullArg, "CdIcurvDefMakeNurb");
  std::memset(static_cast<void*>(curve), 0, sizeof(*curve));
  if (!pwt || points < 2 || (dim != 2 && dim != 3)) return DbErrLog(kDbErrBadArg, "CdIcurvDefMakeNurb");
  try {
    const auto n = static_cast<size_t>(points);
    const auto d = static_cast<size_t>(dim);
    std::vector<double> pos(n * d), tans, secs;
    std::vector<int32_t> tanIdx, secIdx;
    for (size_t i = 0; i < n; ++i) {
      // The step is 2 x dim doubles: in 3D, point 2 starts at double 12 and its tangent at 15.
      const double* p = pwt + i * 2 * d;
      std::memcpy(&pos[i * d], p, d * sizeof(double));
      if (Present(p + d, dim)) {
        // Tangents take four doubles each in 2D and 3D alike, padded with zeros, while positions
        // are packed to dim. tanIdx tells which point each entry belongs to.
        tans.insert(tans.end(), {p[d], p[d + 1], dim == 3 ? p[d + 2] : 0.0, 0.0});
        tanIdx.push_back(static_cast<int32_t>(i));
      }
      // Below degree 3 given second derivatives are passed over without an error.
      if (d2 && degree > 2 && Present(d2 + i * d, dim)) {
        const double* s = d2 + i * d;
        secs.insert(secs.end(), {s[0], s[1], dim == 3 ? s[2] : 0.0, 0.0});
        secIdx.push_back(static_cast<int32_t>(i));
      }
    }
    JsInterpData data{};
    data.dim = dim;
    data.npts = points;
    // data borrows the vectors' storage, so they must stay alive and unchanged until the
    // interpolation has returned.
    data.pts = pos.data();
    data.ntan = static_cast<int32_t>(tanIdx.size());
    data.tans = tans.data();
    data.tanIdx = tanIdx.data();
    data.nsec = static_cast<int32_t>(secIdx.size());
    data.secs = secs.data();
    data.secIdx = secIdx.data();
    data.scalar = scalar;
    const bool rich = dim == 3 || d2;
    // An open curve is mode 0. Closed curves take 1 or 2 in 3D or when d2 is given, even if d2 is
    // all zeros, and 3 or 4 for 2D without it: closure 1 in 2D without d2 gives 3.
    const int mode = closure == 0 ? 0 : closure > 0 ? (rich ? 1 : 3) : (rich ? 2 : 4);
    JsNurbCurv made{};
    double range[2] = {0.0, 0.0};
    int st = 0;
    if (fairing < 0) {
      std::vector<double> t(n);
      st = MkUParam(points, dim, nullptr, pos.data(), mode == 0, range, kJkParamCentripetal, 0, t.data());
      JsKnotVec kv{};
      // An open curve ends its knots at the last point's parameter, a closed one at 1. Each step
      // runs just when the one before succeeded, since it uses that step's result.
      if (st == 0) st = MkAugKnot(&data, degree, t.data(), mode, mode == 0 ? t[n - 1] : 1.0, &kv);
      if (st == 0) st = PntDerivInterp(&data, degree, t.data(), &kv, mode, range, &made);
      // The knots are working storage, released whether or not the interpolation worked. The
      // caller's parameters are filled on success alone in this branch.
      JkMemFree(&kv.knots);
      if (st == 0 && parameters) std::memcpy(parameters, t.data(), n * sizeof(double));
    } else {
      st = FairCrvInterp(&data, degree, mode, range, fairing, parameters, &made);
    }
    // A partly made curve is purged and *curve keeps the zeros set at the start, so the caller has
    // nothing to free after a failure.
    if (st != 0) {
      JkCrvPurge(&made);
      JkErrLogNum(JkDbErrID(), kCdIcurvErrInterp, "", 0);
      return st;
    }
    *curve = made;
    return 0;
  } catch (...) {
    return DbErrCaught("CdIcurvDefMakeNurb");
  }
}

int CdIcurvCvDefGet(JsObjHandle* h, JsIcurvCvDef* def) {
  if (!def) return DbErrLog(kDbErrNullArg, "CdIcurvCvDefGet");
  std::memset(def, 0, sizeof(*def));
  if (Check(h, "CdIcurvCvDefGet") != 0) return 1;
  // A copy of the record, so the fields read below do not depend on the handle staying current.
  const R r = *Rec<R>(h);
  JsObjHandle data{};
  const double* pts = nullptr;
  const double* d2 = nullptr;
  if (Id::Points(r, &data, &pts) != 0) return DbErrLog(kDbErrBadArg, "CdIcurvCvDefGet: point data");
  const int ds = Id::Derivs(r, &data, &d2);
  if (ds == 1) return DbErrLog(kDbErrBadArg, "CdIcurvCvDefGet: second derivatives");
  const auto n = static_cast<size_t>(r.npts) * static_cast<size_t>(r.dim);
  JsIcurvCvDef out{};
  out.scalar = r.scalar;
  out.dim = r.dim;
  // A stored degree of -4 comes out as degree 4 with closed set.
  out.degree = r.degree < 0 ? -r.degree : r.degree;
  out.closed = r.degree < 0 ? 1 : 0;
  out.fairing = r.fairing;
  out.npts = r.npts;
  // params is room for one value per point; no value is written to it here. out starts zeroed, so
  // after a failure the blocks not yet made are null when the three are freed.
  if (JkMemAlloc(static_cast<size_t>(r.npts) * sizeof(double), &out.params) != 0 ||
      JkMemAlloc(2 * n * sizeof(double), &out.pts) != 0 || (d2 && JkMemAlloc(n * sizeof(double), &out.deriv2) != 0)) {
    JkMemFree(&out.params);
    JkMemFree(&out.pts);
    JkMemFree(&out.deriv2);
    return 1;
  }
  std::memcpy(out.pts, pts, 2 * n * sizeof(double));
  if (d2) std::memcpy(out.deriv2, d2, n * sizeof(double));
  *def = out;
  return 0;
}

// A handle that fails the check reads as open, so 0 alone does not prove a valid curve.
int CdIcurvIsClosed(JsObjHandle* h) {
  if (Check(h, "CdIcurvIsClosed") != 0) return 0;
  return Rec<R>(h)->degree < 0 ? 1 : 0;
}

int CdIcurvIsEqCurve(JsObjHandle* h) {
  // Meant as a plain question about an object of whatever kind: a null handle or a short record
  // answers 0 here without the bad-argument log that Check makes.
  if (!h || OmBinObjCheck(ActiveBin(), h, kCdIcurvClass) != 0 || !h->obj->record || h->obj->size < kSize) return 0;
  return Rec<R>(h)->driver > 0 ? 1 : 0;
}

int CdIcurvGetFairing(JsObjHandle* h) {
  if (Check(h, "CdIcurvGetFairing") != 0) return -1;
  return Rec<R>(h)->fairing;
}

int CdIcurvSetFairing(JsObjHandle* h, int fairing) {
  if (fairing < kMinFair || fairing > kMaxFair) {
    JkErrLogNum(JkDbErrID(), kCdIcurvErrFairing, "", 0);
    return 1;
  }
  if (Check(h, "CdIcurvSetFairing") != 0) return 1;
  // An unchanged value returns before the touch, so the object is neither marked as changed nor
  // regenerated.
  if (Rec<R>(h)->fairing == fairing) return 0;
  if (CheckTouch(h, "CdIcurvSetFairing") != 0) return 1;
  Rec<R>(h)->fairing = static_cast<int8_t>(fairing);
  return Regenerate(h);
}

int CdIcurvSetDegree(JsObjHandle* h, int raise) {
  if (Check(h, "CdIcurvSetDegree") != 0) return 1;
  const int cur = Rec<R>(h)->degree;
  // The step is applied to the magnitude and the sign put back afterwards: raising -3 gives 4 and
  // stores -4. Raising 6 gives 7, which is refused before the object is touched.
  const int mag = (cur < 0 ? -cur : cur) + (raise ? 1 : -1);
  if (mag < kMinDegree || mag > kMaxDegree) {
    CdErrInt(kCdIcurvErrDegree, mag);
    return 1;
  }
  if (CheckTouch(h, "CdIcurvSetDegree") != 0) return 1;
  Rec<R>(h)->degree = static_cast<int8_t>(cur < 0 ? -mag : mag);
  return Regenerate(h);
}

int CdIcurvSetClosed(JsObjHandle* h, int closed) {
  if (Check(h, "CdIcurvSetClosed") != 0) return 1;
  // Both sides are reduced to yes or no, so any non-zero closed matches a negative degree. Without
  // this test the negation below would undo a state already reached.
  if ((Rec<R>(h)->degree < 0) == (closed != 0)) return 0;
  if (CheckTouch(h, "CdIcurvSetClosed") != 0) return 1;
  Rec<R>(h)->degree = static_cast<int8_t>(-Rec<R>(h)->degree);
  return Regenerate(h);
}

int CdIcurvReverse(JsObjHandle* h) {
  if (CheckTouch(h, "CdIcurvReverse") != 0) return 1;
  try {
    const R r = *Rec<R>(h);
    JsObjHandle data{};
    const double* pts = nullptr;
    const double* d2 = nullptr;
    if (Id::Points(r, &data, &pts) != 0) return DbErrLog(kDbErrBadArg, "CdIcurvReverse: point data");
    if (Id::Derivs(r, &data, &d2) == 1) return DbErrLog(kDbErrBadArg, "CdIcurvReverse: second derivatives");
    const auto n = static_cast<size_t>(r.npts), d = static_cast<size_t>(r.dim);
    std::vector<double> np(2 * n * d), nd(d2 ? n * d : 0);
    for (size_t i = 0; i < n; ++i) {
      // The points are read from the far end: with 3 points, new point 0 takes old point 2.
      const double* src = pts + (n - 1 - i) * 2 * d;
      for (size_t k = 0; k < d; ++k) {
        np[i * 2 * d + k] = src[k];
        // Running backwards turns the first derivative round but leaves the second as it is, so
        // tangents are negated and second derivatives are copied. A negated zero is still zero to
        // Present, so no tangent appears where none was set.
        np[i * 2 * d + d + k] = -src[d + k];
      }
      if (d2) std::memcpy(&nd[i * d], d2 + (n - 1 - i) * d, d * sizeof(double));
    }
    if (ReplaceBoth(r, np, d2 ? &nd : nullptr) != 0) return 1;
    return Regenerate(h);
  } catch (...) {
    return DbErrCaught("CdIcurvReverse");
  }
}

// Operation 0 moves the point, a negative one deletes it, and a positive one inserts a new point
// after it. Index -1 with operation 1 inserts before the first point.
int CdIcurvPntSet(JsObjHandle* h, int index, int operation, const double* point) {
  if (CheckTouch(h, "CdIcurvPntSet") != 0) return 1;
  try {
    const R r = *Rec<R>(h);
    JsObjHandle data{};
    const double* pts = nullptr;
    const double* d2 = nullptr;
    if (Id::Points(r, &data, &pts) != 0) return DbErrLog(kDbErrBadArg, "CdIcurvPntSet: point data");
    if (Id::Derivs(r, &data, &d2) == 1) return DbErrLog(kDbErrBadArg, "CdIcurvPntSet: second derivatives");
    // A closed curve keeps at least 3 points: deleting from 4 is allowed, from 3 it is refused.
    if (operation < 0 && r.degree < 0 && r.npts < 4) return 1;
    if (operation >= 0 && !point) return 1;
    const int idx = Id::LastOr(index, r.npts);
    // An index out of range changes nothing and still answers 0, so success does not prove that an
    // edit took place.
    if (idx >= r.npts || (idx < 0 && !(operation == 1 && idx == -1))) return 0;
    const auto d = static_cast<size_t>(r.dim);
    if (operation == 0) {
      JsObjHandle p{r.data, nullptr, 0};
      if (OmDocObjTouch(JgOm, ActiveBin(), &p) != 0) return 1;
      // Just the position is overwritten; the tangent behind it and any second derivative stay
      // with the moved point.
      std::memcpy(static_cast<double*>(p.obj->record) + static_cast<size_t>(idx) * 2 * d, point, d * sizeof(double));
      return Regenerate(h);
    }
    if (operation < 0 && r.npts <= 1) return 1;
    std::vector<double> np, nd;
    // Starting at -1 lets an insertion before the first point use the same path. With 3 points,
    // inserting at 1 gives 0, 1, new, 2; inserting at -1 gives new, 0, 1, 2.
    for (int i = -1; i < r.npts; ++i) {
      if (i >= 0 && !(operation < 0 && i == idx)) {
        np.insert(np.end(), pts + static_cast<size_t>(i) * 2 * d, pts + static_cast<size_t>(i + 1) * 2 * d);
        if (d2) nd.insert(nd.end(), d2 + static_cast<size_t>(i) * d, d2 + static_cast<size_t>(i + 1) * d);
      }
      if (operation > 0 && i == idx) {
        np.insert(np.end(), point, point + d);
        // The new point gets a zero tangent, and a zero second derivative where those exist, so
        // nothing but its position is prescribed. It also keeps the rows of both blocks in step.
        np.insert(np.end(), d, 0.0);
        if (d2) nd.insert(nd.end(), d, 0.0);
      }
    }
    if (ReplaceBoth(r, np, d2 ? &nd : nullptr) != 0) return 1;
    if (OmUpdHandle(h) != 0) return 1;
    // The count follows the data: it changes after both blocks were replaced and before the curve
    // is rebuilt, which reads as many points as it says. r still holds the old count.
    Rec<R>(h)->npts = r.npts + (operation > 0 ? 1 : -1);
    return Regenerate(h);
  } catch (...) {
    return DbErrCaught("CdIcurvPntSet");
  }
}

int CdIcurvPntDerivSet(JsObjHandle* h, int index, int order, const double* vector) {
  // Order 0 means the point itself: a vector moves it and null deletes it.
  if (order == 0) return CdIcurvPntSet(h, index, vector ? 0 : -1, vector);
  if (order != 1 && order != -1 && order != 2 && order != -2) return 0;
  if (CheckTouch(h, "CdIcurvPntDerivSet") != 0) return 1;
  try {
    const R r = *Rec<R>(h);
    JsObjHandle data{};
    const double* pts = nullptr;
    const double* d2 = nullptr;
    if (Id::Points(r, &data, &pts) != 0) return DbErrLog(kDbErrBadArg, "CdIcurvPntDerivSet: point data");
    const int ds = Id::Derivs(r, &data, &d2);
    if (ds == 1) return DbErrLog(kDbErrBadArg, "CdIcurvPntDerivSet: second derivatives");
    const int idx = Id::LastOr(index, r.npts);
    if (idx < 0 || idx >= r.npts) return 0;
    const auto d = static_cast<size_t>(r.dim);
    // A null vector clears at the one index, a negative order at all points. The index must be in
    // range for negative orders too, although they do not use it to choose a point.
    const bool clear = !vector || order < 0;
    const double zero[3] = {0.0, 0.0, 0.0};
    const double* v = clear ? zero : vector;
    // Order 2 also enters here when the point has no tangent: the present curve's first derivative
    // is then stored as one, so a second derivative does not stand without a tangent.
    if (order == 1 || order == -1 || (order == 2 && !Present(pts + idx * 2 * d + d, r.dim))) {
      double tangent[3] = {0.0, 0.0, 0.0};
      // Taken from the curve as it was before this edit, and ahead of the touch, so a failure here
      // leaves the point data unchanged.
      if (order == 2 && CurveTangentAt(h, pts + idx * 2 * d, r.dim, tangent) != 0) return 1;
      JsObjHandle p{r.data, nullptr, 0};
      if (OmDocObjTouch(JgOm, ActiveBin(), &p) != 0) return 1;
      auto* block = static_cast<double*>(p.obj->record);
      for (int i = 0; i < r.npts; ++i) {
        // Order -1 writes zeros to every point; the other orders write to the chosen one.
        if (order != -1 && i != idx) continue;
        const double* src = order == 2 ? tangent : order == 1 ? v : zero;
        std::memcpy(block + static_cast<size_t>(i) * 2 * d + d, src, d * sizeof(double));
      }
    }
    // Clearing a tangent comes here as well, because the second derivative at that point has to go
    // with it. With none stored, clearing tangents has nothing to do here.
    if (clear || order == 2) {
      if (ds == 2) {
        if (order == 2) {
          // The first second derivative needs rows for all points. With 4 points in 3D and index
          // 2, 12 zeros are made and doubles 6 to 8 take the vector; the zero rows count as not
          // prescribed.
          std::vector<double> nd(static_cast<size_t>(r.npts) * d, 0.0);
          std::memcpy(&nd[static_cast<size_t>(idx) * d], v, d * sizeof(double));
          int made = -1;
          if (NewData(nd, &made) != 0) return 1;
          // The record is touched before it takes the new index. If that fails, nothing refers to
          // the new data object, so it is deleted.
          if (OmUpdHandle(h) != 0 || Touch(h) != 0) {
            DropIdx(&made);
            return 1;
          }
          Rec<R>(h)->deriv2 = made;
        }
      } else if (order < 0) {
        // A negative order removes the whole data object and not just its values, which brings the
        // curve back to the state where Derivs answers 2.
        JsObjHandle s{r.deriv2, nullptr, 0};
        if (OmUpdHandle(&s) != 0 || OmDelObj(&s) != 0) return 1;
        // The object is gone: its index must not name it any more.
        if (OmUpdHandle(h) != 0) return 1;
        Rec<R>(h)->deriv2 = -1;
      } else {
        JsObjHandle s{r.deriv2, nullptr, 0};
        if (OmDocObjTouch(JgOm, ActiveBin(), &s) != 0) return 1;
        // One row is overwritten in place, with zeros when clearing; the object stays even if all
        // its rows are then zero.
        std::memcpy(static_cast<double*>(s.obj->record) + static_cast<size_t>(idx) * d, v, d * sizeof(double));
      }
    }
    return Regenerate(h);
  } catch (...) {
    return DbErrCaught("CdIcurvPntDerivSet");
  }
}

int CdNrbEdgeEndPnts(JsObjHandle* h, JsObjMsg* msg) { return CdNcurvEndPnts(h, msg); }

namespace {

// Fills the fields an older record did not have: revision 0 gets a unique id and no ftr, revisions
// 0 and 1 no second derivatives. A later ftr that names an index list is moved to driver, so each
// of the two fields holds one kind of reference.
void ReviseDefaults(int rev, R& r) {
  if (rev == 0) {
    OmUid(&r.uid);
    r.ftr = -1;
  }
  if (rev <= 1) r.deriv2 = -1;
  r.driver = -1;
  if (r.ftr > 0 && OmBinObjClassIdx(ActiveBin(), r.ftr) == kCdClsIdxList) {
    r.driver = r.ftr;
    r.ftr = -1;
  }
}

}  // namespace

int CdIcurvRevise(intptr_t, JsOmObj* head) {
  if (!head) return DbErrLog(kDbErrNullArg, "CdIcurvRevise");
  const int rev = head->revision;
  if (rev >= kCdIcurvRevision) return 0;
  // The size decides how much of the old record is taken over. From revision 2 on it is already
  // the full size, and just the meaning of fields changes.
  const int oldSize = rev == 0 ? 32 : rev == 1 ? 48 : kSize;
  try {
    return Revise<R>(head, oldSize, kCdIcurvRevision, [rev](R& r) {
      auto* b = reinterpret_cast<uint8_t*>(&r);
      if (rev == 1) {
        // The attribute (4 bytes), the layer and the byte beside it move up one.
        uint8_t moved[6];
        // Bytes 23 to 28 go to 24 to 29. The two ranges overlap, hence the copy in between. The
        // freed byte 23 and the bytes 30 and 31 are cleared so that no old contents are read as
        // fields.
        std::memcpy(moved, b + 23, sizeof moved);
        b[23] = 0;
        std::memcpy(b + 24, moved, sizeof moved);
        b[30] = b[31] = 0;
      }
      ReviseDefaults(rev, r);
    });
  } catch (...) {
    return DbErrCaught("CdIcurvRevise");
  }
}

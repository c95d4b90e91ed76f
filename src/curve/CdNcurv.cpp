// The NURBS curve object (class 54): create it, replace its curve, turn
// records into curves, upgrade older records and move them through a stream.
#include "curve/CdNcurv.h"

#include <cmath>
#include <cstring>

#include "access/CdErr.h"
#include "access/CdNrb.h"
#include "access/CdTarg.h"
#include "access/CdDispIdx.h"
#include "curve/CdLineMsg.h"
#include "curve/CdNcurvData.h"
#include "entity/CdPointMsg.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "curve/CdCurveState.h"
#include "curve/CdCvt.h"
#include "access/CdIo.h"
#include "disp/DispVbo.h"
#include "geom/GeomBox.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomRecog.h"
#include "geom/GeomTol.h"
#include "om/OmArray.h"
#include "om/OmEncode.h"
#include "om/OmMem.h"
#include "om/OmName.h"
#include "om/OmUid.h"
#include "pick/CdLayer.h"
#include "pick/CdLyrFind.h"

using namespace Halvern::Tarvo::Db;
using namespace Halvern::Tarvo::Db::PointMsg;
using namespace Halvern::Tarvo::Db::NcurvData;

// A curve is stored as two objects: a fixed-size record with counts, parameter range, box and
// kind, and a separate double array holding the knots followed by the control points. The record's
// data index joins them, and the counts say where the control points start, so both must change
// together. Creation builds the array first and the record last, while replacement swaps the array
// and then rewrites the header. Revision and stream code fill in fields that older layouts lack,
// and the box is recomputed after a load unless the head keeps the stored one.
JsNcurvIntvl JgCdNcurvIntvl = {0, 0.0, 0.0};
// Non-zero keeps the revision of old records from making display objects.
int JgQaTestActive = 0;

int JgQaTestIsActive() { return JgQaTestActive ? 1 : 0; }

namespace Halvern::Tarvo::Db::NcurvData {

bool KindIsArcShaped(int k) { return k == 2 || k == 11 || k == 15 || (k >= 20 && k <= 23); }
// This set is not a subset of KindIsArcShaped: 24 passes here but not there, so CdNcurvIsArc
// answers 0 for it.
bool KindIsArc(int k) { return k == 2 || k == 15 || k == 21 || k == 23 || k == 24; }
bool KindIsCircle(int k) { return k == 11 || k == 20 || k == 22; }

namespace {
// The stride counts the doubles of one control point, with the weight included when rational is 1.
// Stride 4 with rational 1 is a 3D curve and passes; stride 4 without a weight (dimension 4) and
// stride 2 with one (dimension 1) are refused.
bool ShapeFits(int stride, int rational, int ncp, int nknots) {
  if (stride < 2 || stride > 4 || (rational != 0 && rational != 1)) return false;
  const int dim = stride - rational;
  return (dim == 2 || dim == 3) && ncp >= 0 && nknots >= 0;
}
// Computed in 64 bits because int counts from a damaged record could overflow. A cubic with 8
// knots and 4 points of stride 3 needs 8 + 12 = 20 doubles, 160 bytes.
int64_t Doubles(int stride, int ncp, int nknots) { return int64_t(nknots) + int64_t(ncp) * stride; }
}  // namespace

// The array may be larger than the counts need, but not smaller.
bool CountsFit(const JsCdNcurv& r, int64_t bytes) {
  if (!ShapeFits(r.stride, r.rational, r.ncp, r.nknots)) return false;
  return Doubles(r.stride, r.ncp, r.nknots) * int64_t(sizeof(double)) <= bytes;
}

// Required before NewBlock, which casts the counts to unsigned sizes and keeps the byte size in an
// int; hence the limit of INT32_MAX. Empty arrays may have null pointers.
bool CurveIsWhole(const JsNurbCurv* c) {
  if (!c || !ShapeFits(c->stride, c->rational, c->ncp, c->kv.nknots)) return false;
  if (Doubles(c->stride, c->ncp, c->kv.nknots) * int64_t(sizeof(double)) > INT32_MAX) return false;
  return (c->kv.nknots == 0 || c->kv.knots) && (c->ncp == 0 || c->cps);
}

// Answers 1 when the data object is missing or of another class, and 2 when its size does not
// cover the counts. On success *block points into the object's own memory, so it must not be freed
// or kept past a change of that object. An empty object without memory succeeds with a null block.
int Block(const JsCdNcurv& r, JsObjBin* bin, JsObjHandle* data, const double** block) {
  *data = JsObjHandle{r.data, nullptr, 0};
  *block = nullptr;
  if (r.data < 1) return 1;
  const int st = bin ? OmUpdHandle_Bin(bin, data) : OmUpdHandle(data);
  if (st != 0 || !data->obj || data->obj->classId != kOmClassDouble) return 1;
  if (!CountsFit(r, data->obj->size) || (data->obj->size > 0 && !data->obj->record)) return 2;
  *block = static_cast<const double*>(data->obj->record);
  return 0;
}

int NewBlock(const JsNurbCurv* c, double** block, int* bytes) {
  const size_t nk = static_cast<size_t>(c->kv.nknots);
  const size_t nc = static_cast<size_t>(c->ncp) * static_cast<size_t>(c->stride);
  const int size = static_cast<int>((nk + nc) * sizeof(double));
  *block = nullptr;
  *bytes = size;
  // An empty curve still gets one byte, so a null block means failure; *bytes stays 0 for it. The
  // caller owns the block and must free it with the same byte count.
  if (OmMemAlloc(size > 0 ? size : 1, block) != 0) return 1;
  if (nk) std::memcpy(*block, c->kv.knots, nk * sizeof(double));
  if (nc) std::memcpy(*block + nk, c->cps, nc * sizeof(double));
  return 0;
}

// Copies just what describes the curve. Indices, attribute, layer and dependency word are left
// alone, so the same routine serves a fresh record and a replacement.
void HeaderFromCurve(const JsNurbCurv* c, JsCdNcurv* r) {
  std::memcpy(r->box, c->box, sizeof(r->box));
  r->t0 = c->kv.t0;
  r->t1 = c->kv.t1;
  r->ncp = c->ncp;
  r->nknots = c->kv.nknots;
  r->degree = static_cast<int8_t>(c->kv.degree);
  r->closed = static_cast<int8_t>(c->kv.closed);
  r->rational = static_cast<int8_t>(c->rational);
  r->stride = static_cast<int8_t>(c->stride);
  r->shape = static_cast<int8_t>(c->shape);
  r->kind = static_cast<int8_t>(c->kind);
}

void PrimToArc2(const JsCrvPrim& p, double arc[5]) {
  const double x0 = std::atan2(p.xdir.y, p.xdir.x);
  // A normal pointing down means the angles run clockwise, while the result is to run from a
  // smaller to a larger angle. The limits are therefore negated and swapped: with xdir along X, a0
  // = 0 and a1 = pi/2, the arc becomes -pi/2 to 0, the same quarter.
  const bool ccw = p.normal.z >= 0.0;
  arc[kCdArc2Radius] = p.radius;
  arc[kCdArc2Start] = ccw ? x0 + p.a0 : x0 - p.a1;
  arc[kCdArc2End] = ccw ? x0 + p.a1 : x0 - p.a0;
  arc[kCdArc2Cx] = p.centre.x;
  arc[kCdArc2Cy] = p.centre.y;
}

void PrimToArc3(const JsCrvPrim& p, JsCdArc3Form* form) {
  std::memset(form, 0, sizeof(*form));
  const JsPoint x = p.xdir, z = p.normal;
  // The cross product z by x, which completes a right-handed frame; for z = (0, 0, 1) and x = (1,
  // 0, 0) it gives (0, 1, 0). The axes become the columns of the matrix and the centre its fourth
  // column.
  const JsPoint y{z.y * x.z - z.z * x.y, z.z * x.x - z.x * x.z, z.x * x.y - z.y * x.x};
  const JsPoint axes[3] = {x, y, z};
  for (int k = 0; k < 3; ++k) {
    form->m[0][k] = axes[k].x;
    form->m[1][k] = axes[k].y;
    form->m[2][k] = axes[k].z;
  }
  form->m[0][3] = p.centre.x;
  form->m[1][3] = p.centre.y;
  form->m[2][3] = p.centre.z;
  form->m[3][3] = 1.0;
  form->radius = p.radius;
  form->start = p.a0;
  form->end = p.a1;
}

}  // namespace Halvern::Tarvo::Db::NcurvData

namespace {

using R = JsCdNcurv;
constexpr int kSize = static_cast<int>(sizeof(R));
constexpr int kSizeRev0 = 96, kSizeRev1 = 112, kSizeRev2 = 120;
constexpr int kKindFree = 13;
constexpr int kMsgClassName = 65;  // "NURBS curve"
constexpr uint8_t kStreamVersion = 2;
constexpr uint8_t kHeadKeepBox = 4;  // head flag bit 2: the stored box stands
constexpr int kDispKindCurve = 1;    // the display kind of a curve's indices

// Byte sizes of the record at the older revisions; any other number takes the current size.
int OldSize(int rev) { return rev == 0 ? kSizeRev0 : rev == 1 ? kSizeRev1 : rev == 2 ? kSizeRev2 : kSize; }

// Deletes what a failed create made, in the active bin.
void Drop(int* idx) {
  // Indices below 1 are skipped and a deleted one becomes -1, so a cleanup can name objects that
  // were not made yet.
  if (*idx >= 1) OmDocObjDelIdx(JgOm, ActiveBin(), *idx);
  *idx = -1;
}

// The box of a record from its control points (weights divided out).
void BoxFromBlock(R* r, const double* block) {
  std::memset(r->box, 0, sizeof(r->box));
  if (r->ncp < 1) return;
  // A negative dimension tells the box routine that a weight ends each point: a rational 3D curve
  // passes -4. The points begin right after the knots.
  const int dim = r->rational ? -r->stride : r->stride;
  JkBndBoxMk(dim, r->ncp, block + r->nknots, r->box);
}

// Replaces the data object's block by the new one (touching it first).
int InstallBlock(const R& r, double* block, int bytes) {
  // On success the data object owns the block; on failure it still belongs to the caller, who must
  // free it.
  JsObjHandle data{r.data, nullptr, 0};
  if (OmUpdHandle(&data) != 0 || !data.obj || data.obj->classId != kOmClassDouble) return 1;
  if (OmDocObjTouch(JgOm, ActiveBin(), &data) != 0) return 1;
  // Read after the touch, so that it is the pointer the object holds now, and freed with the size
  // stored beside it.
  void* old = data.obj->record;
  OmMemFree(data.obj->size, &old);
  data.obj->record = block;
  data.obj->size = bytes;
  return 0;
}

int ReplaceImpl(JsObjHandle* h, const JsNurbCurv* c, const int16_t* dep, const char* op) {
  if (!h) return DbErrLog(kDbErrNullArg, op);
  if (OmDocObjChkAndTouch(JgOm, ActiveBin(), h, kCdNcurvClass) != 0) return 1;
  if (!h->obj->record || h->obj->size < kSize) return DbErrLog(kDbErrBadArg, op);
  if (!CurveIsWhole(c)) return DbErrLog(kDbErrBadArg, op);
  double* block = nullptr;
  int bytes = 0;
  // The new array is filled before the old one is freed, so a curve that borrows the stored array,
  // as CdNcurvSet leaves it, can be passed in again.
  if (NewBlock(c, &block, &bytes) != 0) return 1;
  if (InstallBlock(*Rec<R>(h), block, bytes) != 0) {
    OmMemFree(bytes, &block);
    return 1;
  }
  // The cached vertex buffer still shows the old shape and is found by the object's name.
  diVBOCurve_Delete(LineMsg::VboName(h));
  // The display's own step of clearing (method 101) comes with the curve
  // display; until then the display is told the object changed.
  if (OmDispUpdFn) OmDispUpdFn(h->idx);
  // The display callback runs outside this code's control, so the handle is resolved again and the
  // record pointer is taken only afterwards.
  if (OmUpdHandle(h) != 0) return 1;
  R* r = Rec<R>(h);
  HeaderFromCurve(c, r);
  if (dep) r->dep = *dep;
  return 0;
}

}  // namespace

// The letter goes into the class word of the data object. It does not follow from the arc
// predicates: kinds 2 and 11 are both arc-shaped, yet 2 gives B and 11 gives E.
char CdNcurvDataType(int kind) {
  if (kind == 1) return 'D';
  switch (kind) {
    case 3:
    case 5:
    case 7:
    case 11:
    case 15:
    case 18:
    case 20:
    case 21:
    case 22:
    case 23:
    case 26: return 'E';
    default: return 'B';
  }
}

int CdNcurvCreate(const JsNurbCurv* curve, const JsWireAt* attribute, int* index) {
  return CdNcurvAddFromPrim(curve, attribute, 1, index);
}

int CdNcurvAddFromPrim(const JsNurbCurv* curve, const JsWireAt* attribute, int withDisplay, int* index) {
  if (!index) return DbErrLog(kDbErrNullArg, "CdNcurvAddFromPrim");
  *index = -1;
  // A null curve is allowed and makes an empty one; a given curve is checked before any object is
  // made.
  if (curve && !CurveIsWhole(curve)) return DbErrLog(kDbErrBadArg, "CdNcurvAddFromPrim: curve counts");
  try {
    R r{};
    // With these at -1 and the data index at 0, Drop passes over whatever a failing step had not
    // reached.
    r.disp = r.ftr = r.net = r.infl = r.peak = -1;
    if (!curve) {
      const double zero = 0.0;
      // The record keeps zero counts, yet a data object with one double is made so that the data
      // index is valid.
      if (OmDocDoubleCreate(JgOm, ActiveBin(), CdNcurvDataType(0), 1, &zero, &r.data) != 0) return 1;
    } else {
      HeaderFromCurve(curve, &r);
      // The tolerance follows the dimension without the weight: stride 3 with rational 1 is 2D,
      // stride 3 with rational 0 is 3D.
      const double tol = curve->stride - curve->rational == 2 ? JgTolPoint2 : JgTolPoint;
      // An answer of 0 from the type check replaces the curve's claimed kind with 13.
      if (JkCrvTypeChk(tol, curve) == 0) r.kind = kKindFree;
    }
    if (attribute) r.at = *attribute;
    int layer = CdLayerActiveGet();
    // On a sheet the wire layer wins over the active one, but only when it is set and can be
    // found.
    if (CdTargIsSheet() && JgCdWireLayer >= 0 && CdLyrGetById(JgCdWireLayer, nullptr) == 0) layer = JgCdWireLayer;
    r.layer = static_cast<uint8_t>(layer);
    if (curve) {
      double* block = nullptr;
      int bytes = 0;
      if (NewBlock(curve, &block, &bytes) != 0) return 1;
      JsOmAddHead head{};
      head.record = block;
      head.reqIdx = -1;
      head.size = bytes;
      head.classWord = OmClassWord(kOmClassDouble, static_cast<uint8_t>(CdNcurvDataType(curve->kind)));
      const int st = OmDocObjAdd(JgOm, ActiveBin(), &head, &r.data);
      OmMemFree(bytes, &block);  // the manager keeps its own copy
      if (st != 0) return 1;
    }
    // Three display placeholders are made together. If one fails, those already made and the data
    // object are deleted, so no orphans remain.
    if (withDisplay) {
      if (OmNullCreateForDisplay(&r.disp) != 0 || OmNullCreateForDisplay(&r.infl) != 0 ||
          OmNullCreateForDisplay(&r.peak) != 0) {
        Drop(&r.disp);
        Drop(&r.infl);
        Drop(&r.peak);
        Drop(&r.data);
        return 1;
      }
    }
    r.cnstr = (CdTargIsProf() || CdTargIsSheet() || CdTargIsProf3()) && JgCdConstruct ? 1 : 0;
    // The record goes in last because it holds the indices of the other objects; if that fails,
    // nothing refers to them and they are deleted.
    if (AddRecord(kCdNcurvClass, kCdNcurvRevision, &r, kSize, index) != 0) {
      *index = -1;
      Drop(&r.disp);
      Drop(&r.infl);
      Drop(&r.peak);
      Drop(&r.data);
      return 1;
    }
    return 0;
  } catch (...) {
    return DbErrCaught("CdNcurvAddFromPrim");
  }
}

int CdNcurvIdxData(JsObjHandle* h, int* index) {
  if (!h || !index) return DbErrLog(kDbErrNullArg, "CdNcurvIdxData");
  *index = -1;
  // The size test keeps a shorter record of an earlier revision from being read with the current
  // layout.
  if (OmBinObjCheck(ActiveBin(), h, kCdNcurvClass) != 0 || !h->obj->record || h->obj->size < kSize)
    return DbErrLog(kDbErrBadArg, "CdNcurvIdxData: not a NURBS curve");
  *index = Rec<R>(h)->data;
  return 0;
}

// A plain test: a null, unresolved or foreign object gives 0 and logs nothing here.
int CdNcurvIsArc(JsObjHandle* h) {
  if (!h || OmUpdHandle(h) != 0 || !h->obj || h->obj->classId != kCdNcurvClass || !h->obj->record ||
      h->obj->size < kSize)
    return 0;
  return KindIsArcShaped(Rec<R>(h)->kind) ? 1 : 0;
}

// With copy 0 the curve borrows def->data, which must outlive it and must not be written through
// it; otherwise the curve owns one new block.
int CdNcurvRecToPrim(const JsNcurvCvDef* def, int copy, JsNurbCurv* out) {
  if (!def || !out) return DbErrLog(kDbErrNullArg, "CdNcurvRecToPrim");
  std::memset(static_cast<void*>(out), 0, sizeof(*out));
  const R& r = def->rec;
  // The length of def->data is not known here, so only the shape and an upper limit are tested;
  // the caller must supply as many doubles as the counts ask for.
  if (!CountsFit(r, INT32_MAX) || (!def->data && (r.nknots > 0 || r.ncp > 0)))
    return DbErrLog(kDbErrBadArg, "CdNcurvRecToPrim: counts");
  std::memcpy(out->box, r.box, sizeof(out->box));
  out->kind = r.kind;
  out->kv.t0 = r.t0;
  out->kv.t1 = r.t1;
  out->kv.nknots = r.nknots;
  out->kv.degree = r.degree;
  out->kv.closed = r.closed;
  out->rational = r.rational;
  out->stride = r.stride;
  out->shape = r.shape;
  out->ncp = r.ncp;
  const size_t n = static_cast<size_t>(r.nknots) + static_cast<size_t>(r.ncp) * static_cast<size_t>(r.stride);
  if (copy == 0) {
    out->kv.knots = const_cast<double*>(def->data);
    out->cps = const_cast<double*>(def->data) + r.nknots;
    out->flags = JK_NRB_BORROWED;
    return 0;
  }
  double* block = nullptr;
  if (JkMemAlloc((n > 0 ? n : 1) * sizeof(double), &block) != 0) {
    std::memset(static_cast<void*>(out), 0, sizeof(*out));
    return 1;
  }
  if (n) std::memcpy(block, def->data, n * sizeof(double));
  // Knots and points share one allocation, so freeing the knots pointer releases both; freeing the
  // points as well would be an error.
  out->kv.knots = block;
  out->cps = block + r.nknots;
  return 0;
}

int NcurvDefMkCv(const JsNcurvCvDef* def, JsNurbCurv* out) { return CdNcurvRecToPrim(def, 1, out); }

int CdNcurvReplace(JsObjHandle* h, const JsNurbCurv* curve) {
  try {
    return ReplaceImpl(h, curve, nullptr, "CdNcurvReplace");
  } catch (...) {
    return DbErrCaught("CdNcurvReplace");
  }
}

// Stores the curve and then makes the caller's curve a view of the stored array. If the
// replacement fails, the caller's arrays are left as they were.
int CdNcurvSet(JsObjHandle* h, JsGeomEnt* g) {
  if (!h || !g) return DbErrLog(kDbErrNullArg, "CdNcurvSet");
  JsNurbCurv* c = g->crv;
  // Stricter than CurveIsWhole: null arrays are refused here even when their counts are 0.
  if (!c || !c->kv.knots || !c->cps) return DbErrLog(kDbErrBadArg, "CdNcurvSet: no knots or control points");
  try {
    const auto dep = static_cast<int16_t>(g->id);
    if (ReplaceImpl(h, c, &dep, "CdNcurvSet") != 0) return 1;
    // Looked up after the replacement, which has given the data object a new array.
    JsObjHandle data{Rec<R>(h)->data, nullptr, 0};
    if (OmUpdHandle(&data) != 0) return 1;
    // Borrowed arrays belong to someone else and are not freed. Owned ones are released, the
    // control points separately only when the split flag says they have their own allocation.
    if (!(c->flags & JK_NRB_BORROWED)) {
      if (c->flags & JK_NRB_SPLIT) JkMemFree(&c->cps);
      JkMemFree(&c->kv.knots);
    }
    auto* block = static_cast<double*>(data.obj->record);
    c->kv.knots = block;
    c->cps = block + c->kv.nknots;
    c->flags = JK_NRB_BORROWED;
    return 0;
  } catch (...) {
    return DbErrCaught("CdNcurvSet");
  }
}

int CdNcurvEndPnts(JsObjHandle* h, JsObjMsg* msg) {
  auto* list = msg ? reinterpret_cast<JsCdPntArr*>(msg->arg1) : nullptr;
  if (!h || !list) return DbErrLog(kDbErrNullArg, "CdNcurvEndPnts");
  if (list->dim != 2 && list->dim != 3) return DbErrLog(kDbErrBadArg, "CdNcurvEndPnts: dimension");
  JsGeomEnt g{};
  if (CdNrbGet(h, 1, 0, 0, &g) != 0) return 1;
  const size_t dim = static_cast<size_t>(list->dim);
  double* pts = nullptr;
  int st = 1;
  if (g.crv && JkMemAlloc(2 * dim * sizeof(double), &pts) == 0) {
    JsPoint p[2];
    if (JkCrvEvalEndPnt(g.crv, 0, &p[0]) == 0 && JkCrvEvalEndPnt(g.crv, 1, &p[1]) == 0) {
      for (size_t i = 0; i < 2; ++i) {
        const double xyz[3] = {p[i].x, p[i].y, p[i].z};
        // The z value is dropped for a 2D list, whose second point starts at index 2 instead of 3.
        std::memcpy(pts + i * dim, xyz, dim * sizeof(double));
      }
      list->pts = pts;
      list->count = 2;
      // The list now owns the array; clearing the pointer keeps the free below from releasing it.
      // On a failed evaluation the list is unchanged and the array is freed.
      pts = nullptr;
      st = 0;
    }
    JkMemFree(&pts);
  }
  CdNrbFree(h, &g);
  return st;
}

int CdNcurvArcToRec(JsObjHandle* h, JsObjMsg* msg) {
  if (!h || !msg || !msg->arg1 || !msg->arg2) return DbErrLog(kDbErrNullArg, "CdNcurvArcToRec");
  if (!CdNcurvIsArc(h)) return 0;
  auto* which = reinterpret_cast<int*>(msg->arg1);
  auto* point = reinterpret_cast<double*>(msg->arg2);
  JsGeomEnt g{};
  if (CdNrbGet(h, 1, 0, 0, &g) != 0) return 0;
  JsCrvPrim p{};
  const bool ok = g.crv && JkNrb2CrvPrim(g.crv, &p) == 0;
  CdNrbFree(h, &g);
  if (!ok) return 0;
  // The cast turns a negative number into a large one, so a single upper test covers both ends.
  const auto sel = static_cast<unsigned>(*which);
  // The kind one below the arc constant is handled as the flat form: it goes through the
  // five-value 2D arc and gets z 0.
  if (p.kind == JK_CPRIM_ARC - 1 || p.kind == JK_CPRIM_ARC) {
    if (sel > 2) return 0;
    double pts[3][3] = {};
    if (p.kind == JK_CPRIM_ARC - 1) {
      double arc[5];
      PrimToArc2(p, arc);
      if (CdCvtArc2(arc, pts[0], pts[1], pts[2]) != 0) return 0;
      pts[sel][2] = 0.0;
    } else {
      JsCdArc3Form form;
      PrimToArc3(p, &form);
      if (CdCvtArc3(&form, pts[0], pts[1], pts[2]) != 0) return 0;
    }
    std::memcpy(point, pts[sel], 3 * sizeof(double));
    return 0;
  }
  if (p.kind == JK_CPRIM_CIRCLE - 1 || p.kind == JK_CPRIM_CIRCLE) {
    const bool flat = p.kind == JK_CPRIM_CIRCLE - 1;
    const JsPoint ax = flat ? JsPoint{1.0, 0.0, 0.0} : p.xdir;
    // On a circle 0 is the centre and 1 the point along the X axis; any other number becomes -1. A
    // flat circle with centre (2, 3) and radius 5 gives (7, 3, 0) for 1.
    if (sel == 0) {
      point[0] = p.centre.x;
      point[1] = p.centre.y;
      point[2] = flat ? 0.0 : p.centre.z;
    } else if (sel == 1) {
      point[0] = p.centre.x + p.radius * ax.x;
      point[1] = p.centre.y + p.radius * ax.y;
      point[2] = flat ? 0.0 : p.centre.z + p.radius * ax.z;
    } else {
      *which = -1;
    }
  }
  return 0;
}

// Gives a displayed curve the infl and peak objects it lacks. Curves without a display index and
// objects of other classes are left alone with status 0.
int CdNcurvUpdate(JsObjHandle* h) {
  if (!h) return DbErrLog(kDbErrNullArg, "CdNcurvUpdate");
  if (OmUpdHandle(h) != 0 || !h->obj || h->obj->classId != kCdNcurvClass) return 0;
  if (!h->obj->record || h->obj->size < kSize) return DbErrLog(kDbErrBadArg, "CdNcurvUpdate: short record");
  try {
    if (Rec<R>(h)->disp <= 0) return 0;
    if (Rec<R>(h)->infl > 0 && Rec<R>(h)->peak > 0) return 0;
    if (Touch(h) != 0) return 1;
    // The fields are addressed by offset because making an object may move the record, which would
    // leave a field pointer dangling.
    for (const size_t off : {offsetof(R, infl), offsetof(R, peak)}) {
      if (OmUpdHandle(h) != 0) return 1;
      int32_t cur;
      std::memcpy(&cur, static_cast<uint8_t*>(h->obj->record) + off, sizeof cur);
      // An index already present is kept, so after a failure halfway a second call makes just the
      // missing one.
      if (cur > 0) continue;
      int made = -1;
      if (OmDocNullCreate(JgOm, ActiveBin(), 0, 0, &made) != 0) return 1;
      // Resolved again after the creation, so the new index is written to the record's present
      // place.
      if (OmUpdHandle(h) != 0) return 1;
      std::memcpy(static_cast<uint8_t*>(h->obj->record) + off, &made, sizeof made);
    }
    return 0;
  } catch (...) {
    return DbErrCaught("CdNcurvUpdate");
  }
}

namespace {

// The defaults of the fields a record of revision rev lacks.
void ReviseDefaults(int rev, R& r) {
  // The steps add up: revision 0 gets every default below, revision 1 skips the uid and ftr, and
  // revision 2 needs only infl and peak.
  if (rev >= kCdNcurvRevision) return;
  if (rev == 0) {
    OmUid(&r.uid);
    r.ftr = -1;
  }
  if (rev <= 1) r.net = -1;
  r.infl = r.peak = -1;
  // When no objects are made here the indices stay -1, and CdNcurvUpdate can fill them later if
  // the curve has a display index.
  if (r.disp > 0 && !JgQaTestIsActive()) {
    OmNullCreateReviseIdx(0, &r.infl, &r);
    OmNullCreateReviseIdx(0, &r.peak, &r);
  }
}

}  // namespace

int CdNcurvRevise(intptr_t, JsOmObj* head) {
  if (!head) return DbErrLog(kDbErrNullArg, "CdNcurvRevise");
  const int rev = head->revision;
  if (rev >= kCdNcurvRevision) return 0;
  const int oldSize = OldSize(rev);
  try {
    return Revise<R>(head, oldSize, kCdNcurvRevision, [rev](R& r) {
      auto* b = reinterpret_cast<uint8_t*>(&r);
      // Only revision 2 is long enough to reach offset 116; the 96 and 112 byte records end before
      // it and have nothing to move.
      if (rev == 2) {
        // The flag bytes stored at 116 move to 132 before 116 takes -1.
        std::memcpy(b + offsetof(R, noFtr), b + offsetof(R, infl), 4);
        r.res0 = r.res1 = 0;
      }
      ReviseDefaults(rev, r);
    });
  } catch (...) {
    return DbErrCaught("CdNcurvRevise");
  }
}

int CdNcurvIo(void* ctx, intptr_t, JsOmObj* head, void** outRec, int* outSize, void** outEnc) {
  if (outEnc) *outEnc = nullptr;
  if (!head) return DbErrLog(kDbErrNullArg, "CdNcurvIo");
  try {
    if (ctx && (!head->record || head->size < kSize)) return DbErrLog(kDbErrBadArg, "CdNcurvIo: short record");
    uint8_t version = kStreamVersion;
    JsOmEncoder* e = nullptr;
    R* r = nullptr;
    if (OmEncodeInit(ctx, head, &version, 0, kSize, &e, &r) != 0) return 1;
    // The same calls serve reading and writing, so their order is the stream format. A field
    // inserted without a version test would shift everything after it in existing streams.
    CdIoDouble2(e, &r->t0);
    OmIoUid(e, &r->uid);
    OmIoInt(e, &r->ncp);
    OmIoInt(e, &r->nknots);
    CdIoDispIdx(e, head, kDispKindCurve, &r->disp);
    OmIoInt(e, &r->data);
    OmIoInt(e, &r->ftr);
    OmIoInt(e, &r->net);
    if (e->version >= 2) {
      OmIoInt(e, &r->infl);
      OmIoInt(e, &r->peak);
      OmIoInt(e, &r->res0);
      OmIoInt(e, &r->res1);
    }
    OmIoShort(e, &r->dep);
    for (int8_t* f : {&r->degree, &r->closed, &r->rational, &r->stride, &r->shape, &r->kind}) OmIoChar(e, f);
    for (uint8_t* f : {&r->noFtr, &r->layer, &r->layer2, &r->anaFlags, &r->flag134, &r->cnstr}) OmIoChar(e, f);
    CdIoChar4(e, reinterpret_cast<char*>(&r->at));
    OmIoLabel(e, head);
    // Direction and version are taken now because the encoder is not used again once OmEncodeEnd
    // has run.
    const bool reading = e->direction == 0;
    const int storedVersion = e->version;
    if (OmEncodeEnd(ctx, e, kSize, outRec, outSize, outEnc) != 0) return 1;
    if (!reading || !outRec || !*outRec) return 0;
    R* loaded = static_cast<R*>(*outRec);
    // Streams before version 2 carry neither index, so both are marked as absent.
    if (storedVersion < 2) loaded->infl = loaded->peak = -1;
    // None of the field calls above carries the box, so it is rebuilt from the control points
    // unless the head flag says otherwise.
    if (!(head->flags & kHeadKeepBox)) {
      JsObjHandle data{};
      const double* block = nullptr;
      if (Block(*loaded, head->bin, &data, &block) != 0) {
        // A missing or unfitting data object is logged and the load still succeeds, with the box
        // left as it was.
        CdErrLogFmt(kCdNcurvErrNoBox, DumpLabel(kMsgClassName), head->index);
      } else {
        BoxFromBlock(loaded, block);
      }
    }
    return 0;
  } catch (...) {
    return DbErrCaught("CdNcurvIo");
  }
}

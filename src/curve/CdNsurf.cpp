// The NURBS surface object (class 49): create it, replace its surface, move
// it through a stream and answer its messages.
#include "curve/CdNsurf.h"

#include <algorithm>
#include <cstring>

#include "access/CdErr.h"
#include "access/CdMatrix.h"
#include "access/CdNrb.h"
#include "access/CdObjClass.h"
#include "access/CdVersion.h"
#include "curve/CdArcMsg.h"
#include "curve/CdNcurv.h"
#include "curve/CdObjTtAddGeom.h"
#include "entity/CdPointMsg.h"
#include "common/DbMsg.h"
#include "core/JkGlobals.h"
#include "core/JkMem.h"
#include "access/CdIo.h"
#include "disp/DispGlobals.h"
#include "feature/CdFixIdx.h"
#include "feature/CdObjGeneric.h"
#include "geom/GeomBox.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomNames.h"
#include "geom/GeomRecog.h"
#include "geom/GeomTol.h"
#include "geom/GeomXform.h"
#include "om/OmArray.h"
#include "om/OmClass.h"
#include "om/OmCopy.h"
#include "om/OmEncode.h"
#include "om/OmMem.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "settings/CdPrt.h"

using namespace Halvern::Tarvo::Db;
using namespace Halvern::Tarvo::Db::PointMsg;

// Keeps a free-form surface as two objects: a fixed record with the counts, degrees, intervals and
// box, and a data object with one block of doubles in the order u knots, v knots, control points.
// Create and replace copy a caller's surface into such a block; the geometry message rebuilds a
// surface that points into the block or into a copy of it. The frame and transform handlers work
// on that rebuilt surface. The counts in the record locate the parts of the block, so the two must
// always agree. While JgNsurfUseLim is on, the shared limit narrows the rebuilt intervals.
JsNsurfLim JgCdNsurfLim = {{0.0, 0.0}, {0.0, 0.0}};

namespace {

using R = JsCdNsurf;
constexpr int kSize = static_cast<int>(sizeof(R));
constexpr int kMsgClassName = 56;
constexpr int kLblDep = 81, kLblKind = 51, kLblDeg = 755, kLblKnots = 753, kLblData = 954;
constexpr int kShapePlanar = 3;
constexpr uint8_t kStreamVersion = 1;
// Bit 2 of the head's flags: when it is set, CdNsurfIo skips the box rebuild after reading.
constexpr uint8_t kHeadKeepBox = 4;
constexpr int kQaVersion = 2300;
constexpr int kIsoQaCurved = 3;
constexpr int kVersionLimFrame = 699;
constexpr int kPrimPlane = 0, kPrimFrame1 = 1, kPrimFrame2 = 2, kPrimFrame3 = 3;

bool KindIsoCurved(int k) { return k == 1 || k == 17; }
bool KindIsFilterYes(int k) { return k == 1 || k == 2 || k == 4 || k == 6 || (k >= 29 && k <= 31); }

// Only two layouts pass: stride 3 without weights and stride 4 with them. Zero counts are
// accepted, negative ones are not.
bool ShapeFits(int stride, int rational, int ncp, int nuk, int nvk) {
  return stride - rational == 3 && (rational == 0 || rational == 1) && ncp >= 0 && nuk >= 0 && nvk >= 0;
}
// Widened to 64 bits before multiplying, because three 32-bit counts from a record could overflow
// an int.
int64_t Doubles(const R& r) { return int64_t(r.nuk) + r.nvk + int64_t(r.ncp) * r.stride; }

bool SurfIsWhole(const JsNurbSurf* s) {
  if (!s || !ShapeFits(s->stride, s->rational, s->ncp, s->uk.nknots, s->vk.nknots)) return false;
  const int64_t n = int64_t(s->uk.nknots) + s->vk.nknots + int64_t(s->ncp) * s->stride;
  // The object size is an int of bytes, so the largest block is 268435455 doubles (2147483640
  // bytes); one more double would not fit.
  if (n * int64_t(sizeof(double)) > INT32_MAX) return false;
  return (s->uk.nknots == 0 || s->uk.knots) && (s->vk.nknots == 0 || s->vk.knots) && (s->ncp == 0 || s->cps);
}

// Leaves data and dep alone, so a replaced surface keeps its data object's index and its
// dependency word.
void Header(const JsNurbSurf* s, R* r) {
  std::memcpy(r->box, s->box, sizeof(r->box));
  r->u[0] = s->uk.t0, r->u[1] = s->uk.t1;
  r->v[0] = s->vk.t0, r->v[1] = s->vk.t1;
  r->ncp = s->ncp;
  r->nuk = s->uk.nknots;
  r->nvk = s->vk.nknots;
  r->udeg = static_cast<int8_t>(s->uk.degree);
  r->vdeg = static_cast<int8_t>(s->vk.degree);
  r->uclosed = static_cast<int8_t>(s->uk.closed);
  r->vclosed = static_cast<int8_t>(s->vk.closed);
  r->rational = static_cast<int8_t>(s->rational);
  r->stride = static_cast<int8_t>(s->stride);
  r->shape = static_cast<int8_t>(s->shape);
  r->dir = static_cast<int8_t>(s->dir);
  r->kind = static_cast<int8_t>(s->kind);
}

// Packs the three arrays without gaps. A 4 x 4 bicubic with weights has 8 + 8 knots and 16 points
// of stride 4: 80 doubles, 640 bytes, with the v knots at 8 and the points at 16. On success the
// caller owns the block.
int NewBlock(const JsNurbSurf* s, double** block, int* bytes) {
  const size_t nu = static_cast<size_t>(s->uk.nknots), nv = static_cast<size_t>(s->vk.nknots);
  const size_t nc = static_cast<size_t>(s->ncp) * static_cast<size_t>(s->stride);
  *bytes = static_cast<int>((nu + nv + nc) * sizeof(double));
  *block = nullptr;
  // An empty surface still gets an allocation of one byte, so a block pointer exists although the
  // reported size is 0.
  if (OmMemAlloc(*bytes > 0 ? *bytes : 1, block) != 0) return 1;
  if (nu) std::memcpy(*block, s->uk.knots, nu * sizeof(double));
  if (nv) std::memcpy(*block + nu, s->vk.knots, nv * sizeof(double));
  if (nc) std::memcpy(*block + nu + nv, s->cps, nc * sizeof(double));
  return 0;
}

// The data object of the record in bin (null: the active bin): 0 and its
// block; 1 missing or foreign; 2 shorter than the counts.
int Block(const R& r, JsObjBin* bin, JsObjHandle* data, const double** block) {
  *data = JsObjHandle{r.data, nullptr, 0};
  *block = nullptr;
  if (r.data < 1) return 1;
  const int st = bin ? OmUpdHandle_Bin(bin, data) : OmUpdHandle(data);
  if (st != 0 || !data->obj || data->obj->classId != kOmClassDouble) return 1;
  // Compares the size the counts demand with the size stored, before a pointer is handed out. A
  // longer data object passes.
  if (!ShapeFits(r.stride, r.rational, r.ncp, r.nuk, r.nvk) || Doubles(r) * int64_t(sizeof(double)) > data->obj->size)
    return 2;
  *block = static_cast<const double*>(data->obj->record);
  return 0;
}

// The negative stride tells the box routine that the points carry a weight. Without points the box
// stays all zero, which EnsureBox takes as not yet computed.
void BoxFromBlock(R* r, const double* block) {
  std::memset(r->box, 0, sizeof(r->box));
  if (r->ncp < 1) return;
  JkBndBoxMk(r->rational ? -r->stride : r->stride, r->ncp, block + r->nuk + r->nvk, r->box);
}

// Builds the new block completely before releasing the old one, so a failed allocation leaves the
// stored surface as it was. The data object keeps its index; only its record pointer and size are
// exchanged.
int ReplaceImpl(JsObjHandle* h, const JsNurbSurf* s, const char* op) {
  if (!h) return DbErrLog(kDbErrNullArg, op);
  if (OmDocObjChkAndTouch(JgOm, ActiveBin(), h, kCdNsurfClass) != 0) return 1;
  if (!h->obj->record || h->obj->size < kSize || !SurfIsWhole(s)) return DbErrLog(kDbErrBadArg, op);
  double* block = nullptr;
  int bytes = 0;
  if (NewBlock(s, &block, &bytes) != 0) return 1;
  JsObjHandle data{Rec<R>(h)->data, nullptr, 0};
  // The data object is touched separately from the header object, and before its record is
  // exchanged. Until the exchange the new block still belongs to this function, so a failure here
  // has to free it.
  if (OmUpdHandle(&data) != 0 || data.obj->classId != kOmClassDouble || OmDocObjTouch(JgOm, ActiveBin(), &data) != 0) {
    OmMemFree(bytes, &block);
    return 1;
  }
  void* old = data.obj->record;
  // Needs the old size, so it must run before the size is overwritten below.
  OmMemFree(data.obj->size, &old);
  data.obj->record = block;
  data.obj->size = bytes;
  // The handle is refreshed after the work on the data object, because the header is written
  // through it next.
  if (OmUpdHandle(h) != 0) return 1;
  Header(s, Rec<R>(h));
  return 0;
}

// ---- handlers --------------------------------------------------------------------------

int Dump(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *Rec<R>(h);
  CdPrtClass(msg, DumpLabel(kMsgClassName), h->idx);
  CdPrtInt(msg, DumpLabel(kLblDep), r.dep);
  char kind[33] = {};
  // At most 32 characters go into 33 zeroed bytes, so the text stays terminated; an unknown kind
  // prints as blank.
  if (const char* k = JkSurfMethodStr(r.kind)) std::strncpy(kind, k, 32);
  CdPrtText(msg, DumpLabel(kLblKind), kind);
  CdPrtLim3(msg, r.box);
  CdPrtPnt2(msg, r.u, "u");
  CdPrtPnt2(msg, r.v, "v");
  CdPrtInt2(msg, DumpLabel(kLblDeg), r.udeg, r.vdeg);
  CdPrtInt2(msg, DumpLabel(kLblKnots), r.nuk, r.nvk);
  CdPrtIdx(msg, DumpLabel(kLblData), r.data);
  return DumpInherited(h, msg);
}

int Remap(JsObjHandle* h, JsObjMsg* msg) {
  if (Touch(h) != 0) return 1;
  if (OmIdxMap(&Rec<R>(h)->data) != 0) return 1;
  return CdLblMap(h, msg) != 0 ? 1 : 0;
}

int NetMsg(JsObjHandle* h, JsObjMsg* msg) {
  const int data = Rec<R>(h)->data;
  // The class is checked first, so the message is not forwarded to an index that holds some other
  // object.
  if (OmBinObjClassIdx(ActiveBin(), data) != kOmClassDouble) {
    CdErrLogFmt(kCdNcurvErrNoBox, DumpLabel(kMsgClassName), h->idx);
    return 1;
  }
  return OmNetMsgIdx(data, msg);
}

int ClassName49(JsObjHandle*, JsObjMsg* msg) { return ClassName(msg, kMsgClassName); }

int IdxCheck(JsObjHandle* h, JsObjMsg*) {
  // The index is repaired in a local copy and written back only when it changed, after the handle
  // has been refreshed.
  int32_t v = Rec<R>(h)->data;
  const int32_t was = v;
  if (CdFixIdx(h, kOmClassDouble, &v) != 0) return 1;
  if (v != was) {
    if (OmUpdHandle(h) != 0) return 1;
    Rec<R>(h)->data = v;
  }
  return 0;
}

// Intersects the limit with the valid knot domain, knots[degree] to knots[nknots - degree - 1].
// For degree 3 and the knots 0 0 0 0 1 1 1 1 the domain is knots[3] to knots[4], so a limit of
// -0.5 to 0.4 becomes 0 to 0.4. With too few knots for a domain the limit is used unchanged.
void Clamp(double iv[2], const double lim[2], const double* knots, int nknots, int degree) {
  double lo = lim[0], hi = lim[1];
  if (knots && nknots > 2 * degree + 1 && degree >= 0) {
    lo = std::max(lo, knots[degree]);
    hi = std::min(hi, knots[nknots - degree - 1]);
  }
  iv[0] = lo;
  iv[1] = hi;
}

// Answers with a newly allocated surface in g->srf. A nonzero flag in argument 1 asks for private
// arrays; otherwise the arrays are the stored block itself and the data object stays locked after
// the return.
int Geom(JsObjHandle* h, JsObjMsg* msg) {
  auto* copy = reinterpret_cast<const int32_t*>(msg->arg1);
  auto* g = reinterpret_cast<JsGeomEnt*>(msg->arg2);
  if (!g) return DbErrLog(kDbErrNullArg, "CdNsurf method 21");
  const R r = *Rec<R>(h);
  JsObjHandle data{};
  const double* block = nullptr;
  const int bst = Block(r, nullptr, &data, &block);
  if (bst == 1) return 1;
  std::memset(static_cast<void*>(g), 0, sizeof(*g));
  g->kind = 2;
  JsNurbSurf* s = nullptr;
  if (JkMemAlloc(sizeof(JsNurbSurf), &s) != 0) return 1;
  std::memset(static_cast<void*>(s), 0, sizeof(*s));
  s->kind = r.kind;
  s->dir = r.dir;
  s->uk = JsKnotVec{r.uclosed, r.udeg, r.nuk, r.u[0], r.u[1], nullptr};
  s->vk = JsKnotVec{r.vclosed, r.vdeg, r.nvk, r.v[0], r.v[1], nullptr};
  s->rational = r.rational;
  s->stride = r.stride;
  s->shape = r.shape;
  s->ncp = r.ncp;
  std::memcpy(s->box, r.box, sizeof(s->box));
  int saved = 0;
  // The lock is taken before the block is read or lent out. Each failure after this point must
  // undo it and free the surface.
  if (OmBinObjLock(ActiveBin(), &data, &saved) != 0) {
    CdErrClassAndIdx(kCdNcurvErrNoData, h);
    JkMemFree(&s);
    return 1;
  }
  // A data object shorter than the counts ends here, before a pointer into it is formed.
  if (bst != 0) {
    OmBinObjUnLock(ActiveBin(), &data, &saved);
    JkMemFree(&s);
    return 1;
  }
  const size_t n = static_cast<size_t>(Doubles(r));
  double* own = const_cast<double*>(block);
  if (copy && *copy != 0) {
    own = nullptr;
    if (JkMemAlloc((n > 0 ? n : 1) * sizeof(double), &own) != 0) {
      OmBinObjUnLock(ActiveBin(), &data, &saved);
      JkMemFree(&s);
      return 1;
    }
    if (n) std::memcpy(own, block, n * sizeof(double));
    // A private copy no longer depends on the data object, so the lock can go at once.
    OmBinObjUnLock(ActiveBin(), &data, &saved);
  } else {
    // The flag says that the arrays are not the surface's own. Writing through them would change
    // the stored object.
    s->flags = JK_NRB_BORROWED;
  }
  s->uk.knots = own;
  s->vk.knots = own + r.nuk;
  s->cps = own + r.nuk + r.nvk;
  if (JgNsurfUseLim) {
    // Clamp writes two doubles starting at t0, which relies on t1 following t0 directly in the
    // knot record.
    Clamp(&s->uk.t0, JgCdNsurfLim.u, s->uk.knots, r.nuk, r.udeg);
    Clamp(&s->vk.t0, JgCdNsurfLim.v, s->vk.knots, r.nvk, r.vdeg);
  }
  g->srf = s;
  return 0;
}

// One handler for the yes/no messages: the test is a template argument, and the answer goes into
// argument 2 as 1 or 0.
template <bool (*Test)(const R&)>
int Answer(JsObjHandle* h, JsObjMsg* msg) {
  auto* out = reinterpret_cast<int32_t*>(msg->arg2);
  if (!out) return DbErrLog(kDbErrNullArg, "CdNsurf yes/no method");
  *out = Test(*Rec<R>(h)) ? 1 : 0;
  return 0;
}
bool IsPlanar(const R& r) { return r.shape == kShapePlanar; }
bool FilterYes(const R& r) { return KindIsFilterYes(r.kind); }

// Method 23: the frame of the surface (a JsMat3 into arg2).
int Frame(JsObjHandle* h, JsObjMsg* msg) {
  auto* out = reinterpret_cast<JsMat3*>(msg->arg2);
  if (!out) return DbErrLog(kDbErrNullArg, "CdNsurf method 23");
  JsGeomEnt g{};
  if (CdNrbGet(h, 1, 0, 0, &g) != 0 || !g.srf) {
    CdNrbFree(h, &g);
    return 1;
  }
  JsSrfPrim* prim = nullptr;
  int st = 0;
  if (JkNrb2SrfPrim(g.srf, &prim) == 0 && prim) {
    // A plane has no natural origin, so with the limit in use its origin moves to the middle of
    // the limited interval: u from 0 to 0.4 is evaluated at 0.2. Elements 3, 7 and 11 are the
    // translation column of the 4 x 4 matrix. If the evaluation fails, the recognised origin
    // stays.
    if (prim->type == kPrimPlane && JgFtrVersion > kVersionLimFrame && JgNsurfUseLim) {
      JsEvalSurf ev{};
      if (JkSrfEvalGeom(g.srf, 0.5 * (g.srf->uk.t0 + g.srf->uk.t1), 0.5 * (g.srf->vk.t0 + g.srf->vk.t1), 0, &ev) == 0) {
        prim->frame[3] = ev.pnt.x;
        prim->frame[7] = ev.pnt.y;
        prim->frame[11] = ev.pnt.z;
      }
    }
    // These primitive types supply their own frame; other shapes, and surfaces not recognised, get
    // one computed from the surface.
    if (prim->type == kPrimPlane || prim->type == kPrimFrame1 || prim->type == kPrimFrame2 ||
        prim->type == kPrimFrame3) {
      st = JkMatrixToMat3(prim->frame, out);
    } else {
      st = CdSrfPntFrame(g.srf, out);
    }
  } else {
    st = CdSrfPntFrame(g.srf, out);
  }
  FreeSrfPrim(&prim);
  CdNrbFree(h, &g);
  return st;
}

int Xform(JsObjHandle* h, JsObjMsg* msg) {
  auto* mat = reinterpret_cast<const JsMat3*>(msg->arg1);
  if (!mat) return DbErrLog(kDbErrNullArg, "CdNsurf method 77");
  JsGeomEnt g{};
  if (CdNrbGet(h, 0, 0, 0, &g) != 0 || !g.srf) {
    CdNrbFree(h, &g);
    return 1;
  }
  double m4[16];
  // Starts as failure, so a matrix or surface that cannot be transformed returns 1 with the object
  // unchanged.
  int st = 1;
  if (JkMat3ToMatrix(mat, m4) == 0 && JkSrfXform(g.srf, m4) == 0) st = CdNsurfReplace(h, g.srf);
  CdNrbFree(nullptr, &g);
  if (st != 0) return st;
  // Linked objects get the message only after this surface has been replaced successfully.
  return ObjMsgFwdLinked(h, msg);
}

int EnsureBox(JsObjHandle* h, JsObjMsg*) {
  const R r = *Rec<R>(h);
  // A box with content is kept, and the object is then not touched at all.
  if (!CdBoxIsZeroed(r.box)) return 0;
  JsObjHandle data{};
  const double* block = nullptr;
  if (Block(r, nullptr, &data, &block) != 0) {
    CdErrLogFmt(kCdNcurvErrNoBox, DumpLabel(kMsgClassName), h->idx);
    return 1;
  }
  R fresh = r;
  // Computed into a copy before the touch, while the block pointer is fresh; afterwards only the
  // box is written.
  BoxFromBlock(&fresh, block);
  if (Touch(h) != 0) return 1;
  std::memcpy(Rec<R>(h)->box, fresh.box, sizeof(fresh.box));
  return 0;
}

}  // namespace

char CdNsurfDataType(int kind) {
  if (kind == 0) return 'D';
  switch (kind) {
    case 1:
    case 2:
    case 4:
    case 12:
    case 13:
    case 17:
    case 22: return 'E';
    default: return 'C';
  }
}

int CdNsurfCreate(const JsNurbSurf* surface, int* index) {
  if (!index) return DbErrLog(kDbErrNullArg, "CdNsurfCreate");
  *index = -1;
  // A null surface is valid and means an empty record; only a surface that was given has its
  // counts checked.
  if (surface && !SurfIsWhole(surface)) return DbErrLog(kDbErrBadArg, "CdNsurfCreate: surface counts");
  try {
    R r{};
    if (!surface) {
      const double zero = 0.0;
      if (OmDocDoubleCreate(JgOm, ActiveBin(), CdNsurfDataType(0), 1, &zero, &r.data) != 0) return 1;
    } else {
      Header(surface, &r);
      double* block = nullptr;
      int bytes = 0;
      if (NewBlock(surface, &block, &bytes) != 0) return 1;
      JsOmAddHead head{};
      head.record = block;
      head.reqIdx = -1;
      head.size = bytes;
      head.classWord = OmClassWord(kOmClassDouble, static_cast<uint8_t>(CdNsurfDataType(surface->kind)));
      const int st = OmDocObjAdd(JgOm, ActiveBin(), &head, &r.data);
      // Freed whether or not the add succeeded; the block is only the source for the new data
      // object.
      OmMemFree(bytes, &block);
      if (st != 0) return 1;
    }
    if (AddRecord(kCdNsurfClass, kCdNsurfRevision, &r, kSize, index) != 0) {
      *index = -1;
      // Without its header nothing would refer to the data object, so it is removed again.
      OmDocObjDelIdx(JgOm, ActiveBin(), r.data);
      return 1;
    }
    return 0;
  } catch (...) {
    return DbErrCaught("CdNsurfCreate");
  }
}

int CdNsurfIdxData(JsObjHandle* h, int* index) {
  if (!h || !index) return DbErrLog(kDbErrNullArg, "CdNsurfIdxData");
  *index = -1;
  if (OmBinObjCheck(ActiveBin(), h, kCdNsurfClass) != 0 || h->obj->size < kSize)
    return DbErrLog(kDbErrBadArg, "CdNsurfIdxData: not a NURBS surface");
  *index = Rec<R>(h)->data;
  return 0;
}

int CdNsurfInqTypeByte(JsObjHandle* h, int* kind) {
  if (!h || !kind) return DbErrLog(kDbErrNullArg, "CdNsurfInqTypeByte");
  // Fails without logging, so CdNsurfIsoNum can probe objects of other classes with it.
  if (OmBinObjCheck(ActiveBin(), h, kCdNsurfClass) != 0 || !h->obj->record || h->obj->size < kSize) return 1;
  *kind = Rec<R>(h)->kind;
  return 0;
}

// The plane test comes first and overrides the rest. A null handle counts as an unknown kind. With
// both display settings at 0, kinds 1 and 17 still get 1 and 1, while other kinds get 0 and 0.
int CdNsurfIsoNum(JsObjHandle* h, int* uCount, int* vCount) {
  if (!uCount || !vCount) return DbErrLog(kDbErrNullArg, "CdNsurfIsoNum");
  const bool qa = MacQaVersionIsLessThan(kQaVersion) || JgQaTestIsActive();
  const bool plane = h && CdObjIsPlane(h) == 1;
  int kind = 0;
  const bool kindKnown = h && CdNsurfInqTypeByte(h, &kind) == 0;
  if (plane) {
    *uCount = *vCount = 0;
  } else if (qa) {
    *uCount = *vCount = kindKnown && KindIsoCurved(kind) ? kIsoQaCurved : 1;
  } else if (kindKnown && KindIsoCurved(kind)) {
    *uCount = std::max(JgUCurveNum, 1);
    *vCount = std::max(JgVCurveNum, 1);
  } else {
    *uCount = JgUCurveNum;
    *vCount = JgVCurveNum;
  }
  return 0;
}

int CdNsurfReplace(JsObjHandle* h, const JsNurbSurf* surface) {
  try {
    return ReplaceImpl(h, surface, "CdNsurfReplace");
  } catch (...) {
    return DbErrCaught("CdNsurfReplace");
  }
}

int CdNsurfSet(JsObjHandle* h, const JsNurbSurf* surface) {
  if (!h || !surface) return DbErrLog(kDbErrNullArg, "CdNsurfSet");
  if (!surface->uk.knots || !surface->vk.knots || !surface->cps)
    return DbErrLog(kDbErrBadArg, "CdNsurfSet: no knots or control points");
  try {
    if (ReplaceImpl(h, surface, "CdNsurfSet") != 0) return 1;
    JsObjHandle data{Rec<R>(h)->data, nullptr, 0};
    if (OmUpdHandle(&data) != 0) return 1;
    auto* s = const_cast<JsNurbSurf*>(surface);
    // Arrays the surface owns are released now that their values are stored. With JK_NRB_SPLIT
    // there are three allocations; without it the u knots pointer heads a single one, so freeing
    // the others would be wrong.
    if (!(s->flags & JK_NRB_BORROWED)) {
      if (s->flags & JK_NRB_SPLIT) {
        JkMemFree(&s->vk.knots);
        JkMemFree(&s->cps);
      }
      JkMemFree(&s->uk.knots);
    }
    auto* block = static_cast<double*>(data.obj->record);
    // The caller's surface is redirected into the stored block. These pointers become invalid when
    // a later replace frees that block.
    s->uk.knots = block;
    s->vk.knots = block + s->uk.nknots;
    s->cps = block + s->uk.nknots + s->vk.nknots;
    s->flags = JK_NRB_BORROWED;
    return 0;
  } catch (...) {
    return DbErrCaught("CdNsurfSet");
  }
}

int CdNsurfIo(void* ctx, intptr_t, JsOmObj* head, void** outRec, int* outSize, void** outEnc) {
  if (outEnc) *outEnc = nullptr;
  if (!head) return DbErrLog(kDbErrNullArg, "CdNsurfIo");
  try {
    if (ctx && (!head->record || head->size < kSize)) return DbErrLog(kDbErrBadArg, "CdNsurfIo: short record");
    uint8_t version = kStreamVersion;
    JsOmEncoder* e = nullptr;
    R* r = nullptr;
    if (OmEncodeInit(ctx, head, &version, 0, kSize, &e, &r) != 0) return 1;
    CdIoDouble2(e, r->u);
    CdIoDouble2(e, r->v);
    // The order of these calls is the stream layout, so reordering them would make stored data
    // unreadable. The box and the padding are not streamed.
    for (int32_t* f : {&r->ncp, &r->nuk, &r->nvk, &r->data}) OmIoInt(e, f);
    OmIoShort(e, &r->dep);
    for (int8_t* f :
         {&r->udeg, &r->vdeg, &r->uclosed, &r->vclosed, &r->rational, &r->stride, &r->shape, &r->dir, &r->kind})
      OmIoChar(e, f);
    OmIoLabel(e, head);
    // Read before OmEncodeEnd, which finishes with the encoder.
    const bool reading = e->direction == 0;
    if (OmEncodeEnd(ctx, e, kSize, outRec, outSize, outEnc) != 0) return 1;
    if (!reading || !outRec || !*outRec || (head->flags & kHeadKeepBox)) return 0;
    R* loaded = static_cast<R*>(*outRec);
    JsObjHandle data{};
    const double* block = nullptr;
    // Looks in the bin of the head being read, which need not be the active one. A failure is
    // logged, but the load still succeeds.
    if (Block(*loaded, head->bin, &data, &block) != 0) {
      CdErrLogFmt(kCdNcurvErrNoBox, DumpLabel(kMsgClassName), head->index);
    } else {
      BoxFromBlock(loaded, block);
    }
    return 0;
  } catch (...) {
    return DbErrCaught("CdNsurfIo");
  }
}

void CdNsurfClassSetup() {
  constexpr int c = kCdNsurfClass;
  // Revision 0 is the first layout, so there is no upgrade function.
  OmReviseSet(c, nullptr, kCdNsurfRevision, kSize);
  OmIoSet(c, CdNsurfIo);
  OmMethodSet(c, kOmMethodSize, FixedSize<kSize>);
  OmMethodSet(c, kOmMethodDump, Guarded<R, Dump>);
  OmMethodSet(c, kOmMethodRemap, Guarded<R, Remap>);
  OmMethodSet(c, kOmMethodNetMsg, Guarded<R, NetMsg>);
  OmMethodSet(c, kOmMethodClassName, ClassName49);
  OmMethodSet(c, kOmMethodIdxCheck, Guarded<R, IdxCheck>);
  OmMethodSet(c, kOmMethodTtAdd, CdObjTtAddGeom);
  OmMethodSet(c, kOmMethodDelete, CdObjDelete);
  OmMethodSet(c, kOmMethodDim, CdObjDimIs3);
  OmMethodSet(c, kOmMethodGeom, Guarded<R, Geom>);
  OmMethodSet(c, kOmMethodGetMat, Guarded<R, Frame>);
  OmMethodSet(c, kOmMethodRelease, Guarded<R, ArcMsg::ReleaseData<R>>);
  OmMethodSet(c, kOmMethodDep, Guarded<R, LineMsg::Dep<R>>);
  OmMethodSet(c, kOmMethodLimits, Guarded<R, ArcMsg::StoredBox<R>>);
  OmMethodSet(c, kOmMethodIsPlane, Guarded<R, Answer<IsPlanar>>);
  OmMethodSet(c, kOmMethodXform, Guarded<R, Xform>);
  OmMethodSet(c, kOmMethodPpathTestB, Guarded<R, Answer<FilterYes>>);
  OmMethodSet(c, kOmMethodEnsureBox, Guarded<R, EnsureBox>);
}

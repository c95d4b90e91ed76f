// The clip checks of the objects a view clips: curves, 2D points,
// dimensions, and the passes into the objects that hold others.
#include "drawview/CdClipChk.h"

#include <cstdint>

#include "access/JsObjGenAt.h"
#include "access/CdObjLink.h"
#include "access/CdNrb.h"
#include "access/CdUid.h"
#include "assembly/CdCompMsg.h"
#include "common/DbClasses.h"
#include "drawview/CdView3Geom.h"
#include "om/OmBin.h"
#include "om/OmClass.h"
#include "om/OmMethods.h"
#include "om/OmHandle.h"
#include "om/OmObj.h"
#include "part/CdPartTrav.h"
#include "sheet/CdSymbol.h"
#include "annotobj/CdDimAt.h"
#include "annotobj/CdDimCreate.h"
#include "annotobj/CdBreakLine.h"
#include "annotobj/CdDmPrim.h"
#include "annotobj/CdGroup2.h"
#include "annotobj/CdHatch.h"
#include "common/DbCallbacks.h"
#include "common/DbMsg.h"
#include "curve/CdGeom.h"
#include "core/JkMem.h"
#include "dimeval/JsDimAttr.h"
#include "dimeval/JsDimInfo.h"
#include "feature/CdId.h"
#include "geom/GeomCopy.h"
#include "geom/GeomMake.h"
#include "geom/GeomRecog.h"
#include "geom/GeomRecords.h"
#include "geom/GeomTol.h"
#include "om/OmArray.h"
#include "om/OmGlobals.h"
#include "om/OmLbl.h"
#include "drawview/CdViewClip.h"
#include "drawview/JsClipCtx.h"

namespace {

// Cuts the objects a traversal meets to the region of a clip context and collects the surviving
// copies in that context's list. CdClipChkObj is the callback: it cuts a curve itself and passes
// other objects on by class, where points and dimensions reach CdClipChkWire and CdClipChkGeom
// with the same message. That message carries the context in its first argument word, and Context
// reads it for all three. Curve pieces are created in the context's bin, so the active bin slot is
// switched while MakePieces runs and put back afterwards.
constexpr int kDimSegment = 86;
constexpr double kSegmentValue = -1.0;
constexpr int kInside = 1;
constexpr int kOutside = -1;

JsClipCtx* Context(JsObjMsg* msg, const char* op, int* st) {
  *st = 0;
  if (!msg || !msg->arg1) {
    *st = DbErrLog(kDbErrNullArg, op);
    return nullptr;
  }
  return reinterpret_cast<JsClipCtx*>(msg->arg1);
}

int CarryIds(JsObjHandle* src, JsObjHandle* copy) { return CdClipPieceId(src, kCdClipNoPiece, copy); }

// Creates a dimension from the information with the source's attributes,
// gives it the source's identifiers and, with a piece, the piece's
// geometry, and appends it to the list.
int DimCopy(JsObjHandle* src, JsDimInfo* info, const JsNurbCurv* line, const JsNurbCurv* piece, JsClipCtx* ctx) {
  // line and piece are null for a copy of the whole dimension, and CdClipChkObjCrv is then
  // skipped. Listing comes last, so the list holds only dimensions that already have their
  // attributes and identifiers.
  JsDimAttr at{};
  if (int st = CdDimGetAt(src, &at); st != 0) return st;
  JsObjHandle copy{-1, nullptr, 0};
  if (int st = CdDimCreate(info, -1, &copy.idx); st != 0) return st;
  if (int st = CdDimSetAt(&copy, &at); st != 0) return st;
  if (int st = CarryIds(src, &copy); st != 0) return st;
  if (piece)
    if (int st = CdClipChkObjCrv(line, piece, src, &copy); st != 0) return st;
  return CdClipListAdd(ctx, copy.idx);
}

// The flags tell which ends are the dimension's own: 0 both, 1 only the first, 2 only the second,
// 3 neither. With several pieces only the first can hold the original start and only the last the
// original end, which takes the pieces to run in order from the first point to the second. Three
// pieces with both ends inside give 1, 3, 2.
int PieceFlags(int i, int k, int r0, int r1) {
  if (k == 1) {
    if (r0 == kInside && r1 == kInside) return 0;
    if (r0 == kInside) return 1;
    if (r1 == kInside) return 2;
    return 3;
  }
  if (i == 0) return r0 == kInside ? 1 : 3;
  if (i == k - 1) return r1 == kInside ? 2 : 3;
  return 3;
}

int ClipSegment(JsObjHandle* dim, JsDimInfo* info, JsClipCtx* ctx) {
  // An end is tested only when the incoming flags call it the dimension's own. The other end keeps
  // kOutside, so an end that was already cut stays marked as cut: flags 1 with the first point
  // inside and one piece give 1 again, wherever the second point lies.
  const int f = info->endFlags;
  const JsPoint2 p0 = info->points[0], p1 = info->points[1];
  int r0 = kOutside, r1 = kOutside;
  double a[2] = {p0.u, p0.v}, b[2] = {p1.u, p1.v};
  if (f == 0 || f == 1)
    if (int st = CdClipPntTest(a, ctx, &r0); st != 0) return st;
  if (f == 0 || f == 2)
    if (int st = CdClipPntTest(b, ctx, &r1); st != 0) return st;
  const double ends[6] = {p0.u, p0.v, 0.0, p1.u, p1.v, 0.0};
  JsNurbCurv* line = nullptr;
  if (int st = JkNrbMkCrv(1, 2, ends, JgTolPoint, &line); st != 0) return st;
  int k = 0;
  JsNurbCurv** pieces = nullptr;
  int st = CdClipCrv(line, ctx, &k, &pieces);
  for (int i = 0; st == 0 && pieces && i < k; ++i) {
    JsCrvPrim prim{};
    // A piece that cannot be read back as a primitive of kind 0 or 1 makes no dimension, but it
    // keeps its index, so the flags of its neighbours do not shift.
    if (!pieces[i] || JkNrb2CrvPrim(pieces[i], &prim) != 0 || prim.kind > 1) continue;
    info->points[0] = {prim.p0.x, prim.p0.y};
    info->points[1] = {prim.p1.x, prim.p1.y};
    info->endFlags = static_cast<uint8_t>(PieceFlags(i, k, r0, r1));
    st = DimCopy(dim, info, line, pieces[i], ctx);
  }
  for (int i = 0; pieces && i < k; ++i) JkCrvFree(&pieces[i]);
  JkMemFree(&pieces);
  JkCrvFree(&line);
  return st;
}

// A copy of the whole dimension, on the source's layer when it lands on a
// sheet.
int CopyWhenInside(JsObjHandle* dim, JsDimInfo* info, JsClipCtx* ctx) {
  double p[2] = {info->points[0].u, info->points[0].v};
  int r = kOutside;
  if (int st = CdClipPntTest(p, ctx, &r); st != 0) return st;
  if (r != kInside) return 0;
  // The layer goes through the global JgCdDimAttr, so the old value is put back before the status
  // is returned, also when the copy failed.
  const int saved = JgCdDimAttr.layer;
  JgCdDimAttr.layer = info->layer;
  const int st = DimCopy(dim, info, nullptr, nullptr, ctx);
  JgCdDimAttr.layer = saved;
  return st;
}

constexpr int kClsGroup2 = 126;
constexpr int kClsBreakLine = 182;

// Puts the active bin slot back at scope exit.
class SlotBack {
 public:
  SlotBack() : slot_(JgOm ? JgOm->activeSlot : -1) {}
  ~SlotBack() {
    if (JgOm && slot_ >= 0 && JgOm->activeSlot != slot_) OmBinSetActive(slot_);
  }
  SlotBack(const SlotBack&) = delete;
  SlotBack& operator=(const SlotBack&) = delete;

 private:
  int slot_;
};

// The pieces of a clipped curve object made into geometry objects of the
// clip object's bin, each listed and given its identity.
int MakePieces(JsObjHandle* obj, const JsNurbCurv* src, int k, JsNurbCurv** pieces, JsClipCtx* ctx) {
  // Declared before the switch so that its destructor restores the slot on each of the early
  // returns below.
  SlotBack back;
  if (ctx->bin != JgOm->activeSlot && OmBinSetActive(ctx->bin) != 0) return 1;
  JsUid uid{};
  // Only a single piece can take over the unique id; two pieces with one id could not be told
  // apart by it.
  const bool keepUid = k == 1 && (ctx->mode == kCdClipIdKeepOne || ctx->mode == kCdClipIdKeepOne3);
  if (keepUid && CdObjUid(obj, &uid) != 0) return 1;
  for (int i = 0; i < k; ++i) {
    JsObjHandle made{-1, nullptr, 0};
    if (CdGeomCreateFrom(obj, 1, pieces[i], &made.idx) != 0 || CdClipListAdd(ctx, made.idx) != 0) return 1;
    if (ctx->mode >= kCdClipIdPiece && ctx->mode <= kCdClipIdKeepOne3) {
      // In mode kCdClipIdKeepOne3 a lone piece is passed as kCdClipNoPiece instead of index 0; in
      // the other modes it goes in with its index.
      const int piece = ctx->mode == kCdClipIdKeepOne3 && k == 1 ? kCdClipNoPiece : i;
      const int st = CdClipPieceId(obj, piece, &made);
      // The status kCdClipNoLabel is no failure here: the piece stays listed and goes on to the
      // unique id and the curve range.
      if (st != 0 && st != kCdClipNoLabel) return 1;
      if (keepUid && CdObjUidSet(&made, &uid) != 0) return 1;
      if (ctx->viewWord != 0) {
        if (CdClipChkObjCrv(src, pieces[i], obj, &made) != 0) return 1;
      }
    }
  }
  return 0;
}

// The traversal passed into an object that is no curve, by class.
int PassOn(JsObjHandle* obj, JsObjMsg* msg) {
  const int cls = OmBinObjClassIdx(JgOm->activeBin, obj->idx);
  switch (cls) {
    case kCdClsPoint2: return CdClipChkWire(obj, msg) != 0 ? 1 : 0;
    case kCdClsDim: return CdClipChkGeom(obj, msg) != 0 ? 1 : 0;
    case kCdClsView: return CdView3TravGeom(obj, msg) != 0 ? 1 : 0;
    case kCdClsComp: CdCompMsg(obj, msg); return 0;
    case kCdClsPart: CdPartTravEdges(obj, msg); return 0;
    case kCdClsHatch: return CdHatchClip(obj, msg) != 0 ? 1 : 0;
    case kCdClsSymbol: return CdSymbolTravObj(obj, msg) != 0 ? 1 : 0;
    case kClsGroup2: return CdGroup2TravObj(obj, msg) != 0 ? 1 : 0;
    case kClsBreakLine: CdBreakLineTravGeom(obj, msg); return 0;
    default: return 0;
  }
}

}  // namespace

int CdClipChkObj(JsObjHandle* obj, JsObjMsg* msg) {
  constexpr const char* kOp = "CdClipChkObj";
  int st = 0;
  JsClipCtx* ctx = Context(msg, kOp, &st);
  if (!ctx) return st;
  if (!obj || !JgOm) return DbErrLog(kDbErrNullArg, kOp);
  JsGeomEnt g{};
  // Set before the try because the catch frees g whatever was reached; the end kind marks a record
  // with no geometry yet.
  g.kind = JK_ENT_END;
  try {
    // An object whose class lends no geometry (hatches, groups, break
    // lines, dimensions) has no curve to read: the traversal passes into it.
    JfOmMethodFn lends = nullptr;
    const int cls = OmBinObjClassIdx(JgOm->activeBin, obj->idx);
    if (OmMethodGet(cls, kOmMethodGeom, &lends) != 0 || !lends) return PassOn(obj, msg);
    if (CdNrbGet(obj, 1, 0, 0, &g) != 0) return 1;
    if ((g.kind == JK_ENT_CURVE || g.kind == JK_ENT_CURVE10) && g.crv) {
      int k = 0;
      JsNurbCurv** pieces = nullptr;
      st = CdClipCrv(g.crv, ctx, &k, &pieces);
      // The pieces remain this method's to free after MakePieces, whether or not it succeeded.
      // With k = 0 nothing is created and the status stays 0.
      if (st == 0 && k > 0) st = MakePieces(obj, g.crv, k, pieces, ctx);
      for (int i = 0; pieces && i < k; ++i) JkCrvFree(&pieces[i]);
      JkMemFree(&pieces);
    } else {
      st = PassOn(obj, msg);
    }
    CdNrbFree(obj, &g);
    return st != 0 ? 1 : 0;
  } catch (...) {
    CdNrbFree(obj, &g);
    return DbErrCaught(kOp);
  }
}

int CdClipChkWire(JsObjHandle* point, JsObjMsg* msg) {
  constexpr const char* kOp = "CdClipChkWire";
  try {
    int st = 0;
    JsClipCtx* ctx = Context(msg, kOp, &st);
    if (!ctx) return st;
    JsObjWire wire{};
    if ((st = CdObjGetWire(point, &wire)) != 0) return st;
    int r = kOutside;
    double p[2] = {wire.v[0], wire.v[1]};
    if ((st = CdClipPntTest(p, ctx, &r)) != 0) return st;
    if (r != kInside) return 0;
    JsObjHandle copy{-1, nullptr, 0};
    if ((st = CdGeomAddWire(&wire, &copy.idx)) != 0) return st;
    st = CarryIds(point, &copy);
    if (st == kCdClipNoLabel) return 0;
    return st != 0 ? st : CdClipListAdd(ctx, copy.idx);
  } catch (...) {
    return DbErrCaught(kOp);
  }
}

int CdClipChkGeom(JsObjHandle* dim, JsObjMsg* msg) {
  constexpr const char* kOp = "CdClipChkGeom";
  JsDimInfo info{};
  try {
    int st = 0;
    JsClipCtx* ctx = Context(msg, kOp, &st);
    if (!ctx) return st;
    if ((st = CdDimGet(0, dim, &info)) != 0) {
      dmFreeDimInfo(&info);
      return st;
    }
    const bool segment = info.type == kDimSegment && info.numbers[0] == kSegmentValue;
    // A segment is cut between two points, while another dimension is judged by its first point
    // alone, so the required count is 2 or 1.
    if (!info.points || info.pointCount < (segment ? 2 : 1)) {
      st = DbErrLog(kDbErrBadArg, kOp);
    } else {
      st = segment ? ClipSegment(dim, &info, ctx) : CopyWhenInside(dim, &info, ctx);
      if (st == kCdClipNoLabel) st = 0;
    }
    dmFreeDimInfo(&info);
    return st;
  } catch (...) {
    dmFreeDimInfo(&info);
    return DbErrCaught(kOp);
  }
}

// The clip checks of 2D points and dimensions.
#include "drawview/CdClipChk.h"

#include <cstdint>

#include "access/JsObjGenAt.h"
#include "access/CdObjLink.h"
#include "annotobj/CdDimAt.h"
#include "annotobj/CdDimCreate.h"
#include "common/DbCallbacks.h"
#include "drawview/ViewHooks.h"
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
#include "drawview/JsClipCtx.h"

namespace {

constexpr int kDimSegment = 86;
constexpr double kSegmentValue = -1.0;
constexpr int kLabelTag = 30;
constexpr int kInside = 1;
constexpr int kOutside = -1;
// The carry-over found no label to give the copy: the check ends, the copy
// stays out of the list.
constexpr int kNoLabel = -1;

bool Installed() {
  const JsDbClipCalls& c = JgDbClipCalls;
  return c.clipPntTest && c.clipCrv && c.dimAttachGeom;
}

JsClipCtx* Context(JsObjMsg* msg, const char* op, int* st) {
  *st = 0;
  if (!msg || !msg->arg1) {
    *st = DbErrLog(kDbErrNullArg, op);
    return nullptr;
  }
  if (!Installed()) {
    *st = DbErrLog(kDbErrNoService, op);
    return nullptr;
  }
  return reinterpret_cast<JsClipCtx*>(msg->arg1);
}

int Append(JsClipCtx* ctx, int index) {
  const int count = ctx->array ? ctx->count : 0;
  int32_t* grown = ctx->array;
  if (JkMemResize(sizeof(int32_t) * static_cast<size_t>(count + 1), &grown) != 0) return 1;
  grown[count] = index;
  ctx->array = grown;
  ctx->count = count + 1;
  return 0;
}

// Gives the copy the source's kind-2 identifier and a new integer array
// holding the source's label words as its kind-3 identifier; kNoLabel when
// the source's label cannot be read or is empty.
int CarryIds(JsObjHandle* src, JsObjHandle* copy) {
  int id = 0;
  int st = CdIdGet(src->idx, kCdIdKindRegion, &id);
  if (st == kCdIdNone) return kNoLabel;
  if (st != 0) return st;
  if ((st = CdIdCreate(copy->idx, kCdIdKindRegion, id, nullptr)) != 0) return st;
  int lblObj = -1;
  st = CdIdGet(src->idx, kCdIdKindModel, &lblObj);
  if (st == kCdIdNone) return kNoLabel;
  if (st != 0) return st;
  JsObjHandle lh{lblObj, nullptr, 0};
  int* words = nullptr;
  int len = 0;
  if (lblObj < 1 || OmLblGet(&lh, &words, &len) != 0) return kNoLabel;
  st = kNoLabel;
  if (words && len > 1) {
    int arr = -1;
    st = OmDocIntegerCreate(JgOm, JgOm->activeBin, kLabelTag, len - 1, words, &arr);
    if (st == 0) st = CdIdCreate(copy->idx, kCdIdKindModel, arr, nullptr);
  }
  JkMemFree(&words);
  return st;
}

// Creates a dimension from the information with the source's attributes,
// gives it the source's identifiers and, with a piece, the piece's
// geometry, and appends it to the list.
int DimCopy(JsObjHandle* src, JsDimInfo* info, const JsNurbCurv* line, const JsNurbCurv* piece, JsClipCtx* ctx) {
  JsDimAttr at{};
  if (int st = CdDimGetAt(src, &at); st != 0) return st;
  JsObjHandle copy{-1, nullptr, 0};
  if (int st = CdDimCreate(info, -1, &copy.idx); st != 0) return st;
  if (int st = CdDimSetAt(&copy, &at); st != 0) return st;
  if (int st = CarryIds(src, &copy); st != 0) return st;
  if (piece)
    if (int st = JgDbClipCalls.dimAttachGeom(line, piece, src, &copy); st != 0) return st;
  return Append(ctx, copy.idx);
}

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
  const int f = info->endFlags;
  const JsPoint2 p0 = info->points[0], p1 = info->points[1];
  int r0 = kOutside, r1 = kOutside;
  const double a[2] = {p0.u, p0.v}, b[2] = {p1.u, p1.v};
  if (f == 0 || f == 1)
    if (int st = JgDbClipCalls.clipPntTest(a, ctx, &r0); st != 0) return st;
  if (f == 0 || f == 2)
    if (int st = JgDbClipCalls.clipPntTest(b, ctx, &r1); st != 0) return st;
  const double ends[6] = {p0.u, p0.v, 0.0, p1.u, p1.v, 0.0};
  JsNurbCurv* line = nullptr;
  if (int st = JkNrbMkCrv(1, 2, ends, JgTolPoint, &line); st != 0) return st;
  int k = 0;
  JsNurbCurv** pieces = nullptr;
  int st = JgDbClipCalls.clipCrv(line, ctx, &k, &pieces);
  for (int i = 0; st == 0 && pieces && i < k; ++i) {
    JsCrvPrim prim{};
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
  const double p[2] = {info->points[0].u, info->points[0].v};
  int r = kOutside;
  if (int st = JgDbClipCalls.clipPntTest(p, ctx, &r); st != 0) return st;
  if (r != kInside) return 0;
  const int saved = JgCdDimAttr.layer;
  JgCdDimAttr.layer = info->layer;
  const int st = DimCopy(dim, info, nullptr, nullptr, ctx);
  JgCdDimAttr.layer = saved;
  return st;
}

}  // namespace

int CdClipChkWire(JsObjHandle* point, JsObjMsg* msg) {
  constexpr const char* kOp = "CdClipChkWire";
  try {
    int st = 0;
    JsClipCtx* ctx = Context(msg, kOp, &st);
    if (!ctx) return st;
    JsObjWire wire{};
    if ((st = CdObjGetWire(point, &wire)) != 0) return st;
    int r = kOutside;
    if ((st = JgDbClipCalls.clipPntTest(wire.v, ctx, &r)) != 0) return st;
    if (r != kInside) return 0;
    JsObjHandle copy{-1, nullptr, 0};
    if ((st = CdGeomAddWire(&wire, &copy.idx)) != 0) return st;
    st = CarryIds(point, &copy);
    if (st == kNoLabel) return 0;
    return st != 0 ? st : Append(ctx, copy.idx);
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
    if (!info.points || info.pointCount < (segment ? 2 : 1)) {
      st = DbErrLog(kDbErrBadArg, kOp);
    } else {
      st = segment ? ClipSegment(dim, &info, ctx) : CopyWhenInside(dim, &info, ctx);
      if (st == kNoLabel) st = 0;
    }
    dmFreeDimInfo(&info);
    return st;
  } catch (...) {
    dmFreeDimInfo(&info);
    return DbErrCaught(kOp);
  }
}

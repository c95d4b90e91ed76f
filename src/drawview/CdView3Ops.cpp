// Small operations on one drawing view: its settings, its method text, the
// lists that bind dimensions to it, its break lines' layer, its broken-out
// views moved with it, and the attributes of its 2D objects collected.
#include "drawview/CdView3Ops.h"

#include <cstring>
#include <initializer_list>

#include "access/CdObjAttr.h"
#include "access/CdObjMat.h"
#include "access/CdObjVar.h"
#include "access/CdTarg.h"
#include "access/JsObjGenAt.h"
#include "annotobj/CdBreakLine.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "core/JkMsg.h"
#include "core/JkScope.h"
#include "drawview/CdV3Rescale.h"
#include "drawview/CdV3UpdDpnd.h"
#include "drawview/JsView3.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "om/OmHandle.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmObj.h"
#include "sheet/CdSheetTrav.h"
#include "sheet/CdText.h"
#include "style/JsStyAttr.h"
#include "view/JsBreakLineAt.h"

namespace {

using R = JsView3;
constexpr int kDrawingSlot = 4;    // the drawing bin
constexpr int kBrkLnClass = 182;   // break-line objects
constexpr int kBrkLnFollows = -3;  // a break line's layer that follows its view
constexpr int kVarLayer = 230;     // a break line's layer byte
constexpr uint8_t kFlagShell = 1;  // flag byte bit 0: show shells
constexpr int kMsgOtherView = 1092;

JsObjBin* Bin() { return JgOm ? JgOm->activeBin : nullptr; }

// Stores a byte of the record unless it holds the value already, the view
// checked and marked changed first: 1 when either fails.
int SetByte(JsObjHandle* view, const char* who, uint8_t R::*field, uint8_t value) {
  const R* r = view ? CdView3Rec(view, 1) : nullptr;
  if (!r) return view ? 1 : DbErrLog(kDbErrNullArg, who);
  if (r->*field == value) return 0;
  if (OmDocObjChkAndTouch(JgOm, Bin(), view, kCdView3Class) != 0) return 1;
  R* w = CdView3Rec(view, 1);
  if (!w) return 1;
  w->*field = value;
  return 0;
}

// Copies at most size - 1 bytes of the text and ends it.
void Copy(char* out, const char* in, size_t size) {
  size_t n = 0;
  while (in && n + 1 < size && in[n] != 0) ++n;
  if (n) std::memcpy(out, in, n);
  out[n] = 0;
}

// The list of a collection, of elements of the size: false (logged) when
// it is missing or of another size.
bool ListOk(JsListObj* list, size_t size) {
  if (!list) {
    DbErrLog(kDbErrNullArg, "CdView3TravAttr: list");
    return false;
  }
  if (list->elemSize == static_cast<int32_t>(size)) return true;
  JkListSizeError();
  return false;
}

int Append(JsListObj* list, const void* elem) { return JkListSet(list, list->count, elem) != 0 ? 1 : 0; }

// A broken-out view of the sheet re-picks its definition on the moved view.
int RepickCb(JsObjHandle* h, JsObjMsg* msg) {
  const R* r = OmBinObjClass(Bin(), h) == kCdView3Class ? CdView3Rec(h, 0) : nullptr;
  if (!r || r->type != kCdV3TypeBrkOut) return 0;
  return CdV3BrkSectRegenPicks(h, static_cast<int>(msg->arg1), nullptr) != 0 ? 1 : 0;
}

// The broken-out views of the view, each transformed by the matrix with
// the nesting raised; the first failure ends it with 1.
int XformSects(JsObjHandle* view, const JsMat3* mat) {
  JsListObj* list = nullptr;
  if (CdV3BrkSects(view, &list) != 0) {
    JkListDel(&list);
    return 1;
  }
  int st = 0;
  ++JgCdV3BrkSectNest;
  for (int k = 0; st == 0 && list && k < list->count; ++k) {
    JsObjHandle s{static_cast<int32_t*>(list->data)[k], nullptr, 0};
    st = CdObjXform(&s, mat) != 0 ? 1 : 0;
  }
  --JgCdV3BrkSectNest;
  JkListDel(&list);
  return st;
}

}  // namespace

int CdView3MethodMsg(int type) {
  switch (type) {
    case 1: return 817;
    case 2: return 818;
    case 3: return 821;
    case 4: return 1013;
    case 5: return 1014;
    case 6: return 819;
    case 7: return 820;
    case kCdV3TypeDetail: return 766;
    case kCdV3TypeSection: return 767;
    case kCdV3TypeDetailDep: return 1019;
    case kCdV3TypeSect22:
    case kCdV3TypeSect23:
    case kCdV3TypeSect25:
    case kCdV3TypeSect27:
    case kCdV3TypeSect35: return 1202;
    case kCdV3TypeBrkOut: return 2043;
    case kCdV3TypeOwnMat: return 2023;
    case 39: return 2723;
    default: return type >= 28 && type <= 34 ? 820 : kMsgOtherView;
  }
}

int CdView3SetObjMode(JsObjHandle* view, int mode) {
  return SetByte(view, "CdView3SetObjMode", &R::objMode, static_cast<uint8_t>(mode));
}

int CdView3SetShellFlag(JsObjHandle* view, int on) {
  const R* r = view ? CdView3Rec(view, 0) : nullptr;
  const uint8_t flags = r ? static_cast<uint8_t>(on ? r->flags | kFlagShell : r->flags & ~kFlagShell) : 0;
  return SetByte(view, "CdView3SetShellFlag", &R::flags, flags);
}

int CdView3SetDetLabelType(JsObjHandle* view, int type) {
  const R* r = view ? CdView3Rec(view, 0) : nullptr;
  if (r && r->type != kCdV3TypeDetailDep) return 0;
  return SetByte(view, "CdView3SetDetLabelType", &R::dtlLabelType, static_cast<uint8_t>(type));
}

int CdView3IsShowShell(JsObjHandle* view) {
  const R* r = view ? CdView3Rec(view, 0) : nullptr;
  return r && (r->flags & kFlagShell) != 0 ? 1 : 0;
}

int CdView3ShowDimGet(JsObjHandle* view) {
  const R* r = view ? CdView3Rec(view, 0) : nullptr;
  return r ? static_cast<int8_t>(r->showDim) : 0;
}

int CdView3GetMethodStr(JsObjHandle* view, char* method, char* third) {
  if (method) std::memset(method, 0, kCdV3MethodStrBytes);
  if (third) std::memset(third, 0, kCdV3MethodStrBytes);
  if (!view) return DbErrLog(kDbErrNullArg, "CdView3GetMethodStr");
  const R* r = CdView3Rec(view, 1);
  if (!r) return 1;
  if (method) Copy(method, JkMsg(JkDbMsgID(), CdView3MethodMsg(r->type)), kCdV3MethodStrBytes);
  if (third) Copy(third, r->name3, kCdV3MethodStrBytes);
  return 0;
}

int CdView3DimFromPart(JsObjHandle* view, int object) {
  const R* p = view ? CdView3Rec(view, 0) : nullptr;
  if (!p) return 0;
  const R r = *p;
  int head = -1;
  int st = 0;
  {
    JkErrOffScope quiet;
    st = OmGrpHead(object, &head);
  }
  if (st != 0 || head < 1) return 0;
  for (int32_t g : {r.dimGrp, r.grp9, r.grp12, r.grp8, r.grp13, r.grp23, r.grp24, r.pmiDimGrp, r.pmiSymGrp})
    if (g == head) return 1;
  return 0;
}

int CdView3UpdBrkLyr(JsObjHandle* obj, JsObjMsg* msg) {
  const auto* layer = msg ? reinterpret_cast<const uint8_t*>(msg->arg1) : nullptr;
  if (!obj || !layer) {
    DbErrLog(kDbErrNullArg, "CdView3UpdBrkLyr");
    return 0;
  }
  if (OmBinObjClass(Bin(), obj) != kBrkLnClass) return 0;
  JsBreakLineAt at{};
  if (CdBreakLineGetAt(obj, &at) != 0 || at.layer != kBrkLnFollows) return 0;
  const uint8_t value = *layer;
  if (CdObjVarSet(obj, kVarLayer, &value) != 0) return 0;
  CdBreakLineUpGeomAttr(obj);
  return 0;
}

int CdView3XformBrkSect(JsObjHandle* view, const JsMat3* mat) {
  if (!view || !mat) return DbErrLog(kDbErrNullArg, "CdView3XformBrkSect");
  try {
    const R* r = CdView3Rec(view, 1);
    if (!r) return 1;
    if (!JgOm || JgOm->activeSlot != kDrawingSlot) return 0;
    if (!CdTargIsSheet() || !JgTargObj) return 1;
    const bool brokenOut = r->type == kCdV3TypeBrkOut;
    JsObjMsg m;
    JsObjMsgInit(&m, kOmMethodTrav);
    m.arg1 = static_cast<uintptr_t>(view->idx);
    m.arg2 = reinterpret_cast<uintptr_t>(&RepickCb);
    JsObjHandle sheet = JgTargObj->handle;
    const int st = CdSheetTravView(&sheet, &m);
    if (st != 0 || brokenOut || JgCdV3BrkSectNest != 0) return st;
    return XformSects(view, mat);
  } catch (...) {
    return DbErrCaught("CdView3XformBrkSect");
  }
}

int CdView3TravAttr(JsObjHandle* obj, JsObjMsg* msg) {
  auto* ctx = msg ? reinterpret_cast<JsCdV3TravAttr*>(msg->arg1) : nullptr;
  if (!obj || !ctx) return DbErrLog(kDbErrNullArg, "CdView3TravAttr");
  try {
    const int cls = OmBinObjClass(Bin(), obj);
    if (cls == kCdClsLine2 || cls == kCdClsPline || cls == kCdClsCircle2) {
      if (!ListOk(ctx->genAt, sizeof(JsObjGenAt))) return 1;
      JsObjGenAt g{};
      g.dir = kJsObjGenAtRead;
      if (CdObjGenAt(obj, 0, &g) != 0) return 1;
      return Append(ctx->genAt, &g);
    }
    if (cls != kCdClsText) return 0;
    if (!ListOk(ctx->textAt, sizeof(JsCdTextAt)) || !ListOk(ctx->texts, sizeof(int32_t))) return 1;
    JsCdTextAt at{};
    if (CdTextGetAt(obj, &at) != 0 || Append(ctx->textAt, &at) != 0) return 1;
    const int32_t idx = obj->idx;
    if (Append(ctx->texts, &idx) == 0) return 0;
    // The two lists stay side by side.
    JkListDelElem(ctx->textAt, ctx->textAt->count - 1, ctx->textAt->count - 1);
    return 1;
  } catch (...) {
    return DbErrCaught("CdView3TravAttr");
  }
}

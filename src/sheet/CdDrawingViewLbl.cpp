// The drawing-level rules of drawing views: label families and the next
// free label, the view references below a reference, sequence numbers, and
// a drawing's scale handed on to its views and dimensions.
#include "sheet/CdDrawingViewLbl.h"

#include "drawview/CdV3Names.h"

#include <cstring>
#include <vector>

#include "access/CdErr.h"
#include "access/CdNameValid.h"
#include "access/CdObjLink.h"
#include "access/CdObjVar.h"
#include "access/CdTarg.h"
#include "annotobj/CdDat.h"
#include "annotobj/CdDimCreate.h"
#include "base/ApBase.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "core/JkStr.h"
#include "dimeval/JsDimInfo.h"
#include "drawview/CdV3Assoc.h"
#include "drawview/CdV3Regen.h"
#include "drawview/CdV3ref.h"
#include "drawview/CdView3Geom.h"
#include "drawview/CdView3Var.h"
#include "drawview/JsView3.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "om/OmHandle.h"
#include "om/OmMethods.h"
#include "sheet/CdDrawing.h"
#include "sheet/CdDrawingList.h"
#include "sheet/CdDrawingTrav.h"
#include "sheet/CdSheet.h"
#include "sheet/CdSheetTrav.h"
#include "sheet/SheetGuard.h"

using Halvern::Tarvo::Db::Sheet::Guard;
using Halvern::Tarvo::Db::Sheet::InRoot;
namespace Ap = Halvern::Tarvo::Ap;

namespace {

constexpr int kBndOldBreak = 4;          // a type-19 view of this boundary kind carries no label
constexpr int kAppDimValue = 165;        // int(int, int, JsDimInfo*): 0 to store the refreshed record
constexpr int kDimVarLocked = 152;       // a dimension above 0 here keeps its values
constexpr int kDimVarScaleSwitch = 324;  // u8: 2 when the dimension does not follow the sheet's scale
constexpr int kDimVarType = 110;         // the dimension type
constexpr int kDimScaleFixed = 2;
constexpr int kDimGetMode = 1;
constexpr int kRegenMode = 1;
constexpr int kRegenKind = 3;
constexpr int kViewVarLabel = 30;  // char[32]: the view label

JsObjBin* Bin() { return JgOm ? JgOm->activeBin : nullptr; }
int Cls(int idx) { return idx >= 1 ? OmBinObjClassIdx(Bin(), idx) : -1; }

struct ListFree {
  int* a = nullptr;
  ~ListFree() { JkMemFree(&a); }
};

// The drawing whose views are compared: null the active target's sheet, a
// sheet its active drawing (itself without drawings), anything else as it
// is. -1 when it cannot be had.
int DrawingOf(JsObjHandle* given) {
  JsObjHandle obj{-1, nullptr, 0};
  if (given) {
    obj.idx = given->idx;
  } else if (CdTargIsSheet()) {
    obj.idx = JgTargObj->handle.idx;
  }
  if (obj.idx < 1) return -1;
  if (Cls(obj.idx) != kCdSheetClass) return obj.idx;
  JsObjHandle active{-1, nullptr, 0};
  if (CdDrawingActiveGet(&obj, &active) != 0) return -1;
  return active.idx;
}

// The label as a name of a 32-byte buffer: not blank, no reserved
// character, at most 31 characters.
bool LabelOk(const char* label, int report) {
  if (!label) return false;
  char copy[kCdViewLabelBytes + 1] = {};
  const size_t n = strnlen(label, kCdViewLabelBytes);
  if (n >= static_cast<size_t>(kCdViewLabelBytes)) return false;
  std::memcpy(copy, label, n);
  return CdNameIsOkUtil(copy, kCdViewLabelBytes, report ? 1 : 0) == 1;
}

// The search of one round: *inUse 1 when a view of the family other than
// skip and skipAssoc carries label. *familyViews the views of the family.
int Search(int drawing, int skip, int skipAssoc, const char* label, int type, int* inUse, int* familyViews) {
  *inUse = 0;
  JsObjHandle d{drawing, nullptr, 0};
  int n = 0;
  ListFree views;
  if (CdDrawingViewListGet(&d, &n, &views.a) != 0) return 1;
  int family = 0;
  for (int k = 0; k < n; ++k) {
    const int v = views.a[k];
    if (v < 1 || v == skip || v == skipAssoc) continue;
    uint8_t other = 0;
    if (CdObjVarGetIdx(v, kCdV3VarType, &other) != 0) continue;
    uint8_t bnd = 0;
    if (type == kCdV3TypeDetailDep && other == kCdV3TypeDetail && CdObjVarGetIdx(v, kCdV3VarBndKind, &bnd) != 0)
      return 1;
    if (!CdView3LabelFamily(type, other, bnd)) continue;
    ++family;
    char theirs[kCdViewLabelBytes] = {};
    if (CdObjVarGetIdx(v, kViewVarLabel, theirs) != 0) continue;
    theirs[kCdViewLabelBytes - 1] = 0;
    if (*inUse == 0 && std::strcmp(theirs, label) == 0) *inUse = 1;
  }
  if (familyViews) *familyViews = family;
  return 0;
}

}  // namespace

bool CdView3TypeNumbered(int type) { return CdView3TypeIsDependent(type) == 0; }

bool CdView3LabelFamily(int given, int other, int boundaryKind) {
  switch (given) {
    case kCdV3TypeDetailDep: return other == kCdV3TypeDetail && boundaryKind != kBndOldBreak;
    case kCdV3TypeAux:
    case kCdV3TypeSect22:
    case kCdV3TypeSect23:
    case kCdV3TypeSect25:
    case kCdV3TypeDep26:
    case kCdV3TypeSect27:
    case kCdV3TypeSect35:
    case kCdV3TypeAux36:
    case kCdV3TypeOwnMat: return other == kCdV3TypeSection || other == kCdV3TypeDep26 || other == kCdV3TypeOwnMat;
    default: return other == given;
  }
}

int CdView3LabelInUse(JsObjHandle* view, JsObjHandle* sheetOrDrawing, const char* label, int type, int report,
                      int* outInUse) {
  if (!outInUse) return DbErrLog(kDbErrNullArg, "CdView3LabelInUse");
  *outInUse = 0;
  const int st = InRoot("CdView3LabelInUse", [&] {
    if (!LabelOk(label, report)) return 1;
    const int self = view ? view->idx : -1;
    int assoc = -1;
    if (self >= 1 && CdV3GetAssocVuIdx(self, 0, &assoc) != 0) assoc = -1;
    const int drawing = DrawingOf(sheetOrDrawing);
    if (drawing < 1) return 1;
    return Search(drawing, self, assoc, label, type, outInUse, nullptr);
  });
  if (report && label && (st != 0 || *outInUse)) CdErrStr(kDbErrNameInUse, label);
  return st;
}

int CdView3NextLabel(JsObjHandle* sheetOrDrawing, int type, char* label) {
  if (!label) return DbErrLog(kDbErrNullArg, "CdView3NextLabel");
  if (!LabelOk(label, 0)) return 1;
  int rounds = 0;
  for (;;) {
    int inUse = 0, family = 0;
    const int st = InRoot("CdView3NextLabel", [&] {
      const int drawing = DrawingOf(sheetOrDrawing);
      if (drawing < 1) return 1;
      return Search(drawing, -1, -1, label, type, &inUse, &family);
    });
    if (st != 0) return 1;
    if (!inUse) return 0;
    // Each used label is passed at most once: more rounds than the views
    // of the family means the step does not leave them.
    if (++rounds > family + 1) return DbErrLog(kDbErrBadArg, "CdView3NextLabel: no free label is reached");
    char next[kCdViewLabelBytes] = {};
    JkStrCpy(next, label, kCdViewLabelBytes);
    if (CdV3IncSectLbl(next) != 0) return 1;
    next[kCdViewLabelBytes - 1] = 0;
    if (!LabelOk(next, 0)) return 1;
    JkStrCpy(label, next, kCdViewLabelBytes);
  }
}

int CdView3SubRefCb(JsObjHandle* h, JsObjMsg* msg) {
  if (!h || !msg) return 0;
  auto* ctx = reinterpret_cast<JsCdSubRefCtx*>(msg->arg1);
  if (!ctx || Cls(h->idx) != kCdV3refClass) return 0;
  JsObjHandle r{h->idx, nullptr, 0};
  int d = 0;
  if (CdV3refGetDepth(&r, &d) != 0) return 0;
  const bool holds = ctx->list->count > 0;
  auto add = [&](int idx) {
    if (OmAddToList(ctx->list, idx) == 0) return 0;
    ctx->failed = 1;
    return -1;
  };
  if (d > ctx->depth) return holds ? add(h->idx) : 0;
  if (d != ctx->depth) return 0;
  if (h->idx == ctx->ref) return add(h->idx);
  return holds ? -1 : 0;
}

int CdView3SubRefListGet(JsObjHandle* view, JsObjHandle* reference, JsOmList* outList) {
  if (!view || !reference || !outList) return DbErrLog(kDbErrNullArg, "CdView3SubRefListGet");
  return Guard("CdView3SubRefListGet", [&] {
    if (Cls(view->idx) != kCdView3Class) return 1;
    JsObjHandle ref{reference->idx, nullptr, 0};
    int depth = 0;
    if (CdV3refGetDepth(&ref, &depth) != 0) return 1;
    if (CdV3refIsShell(&ref)) return OmAddToList(outList, ref.idx) != 0 ? 1 : 0;
    JsCdSubRefCtx ctx{ref.idx, depth, outList, 0};
    JsObjMsg m;
    JsObjMsgInit(&m, kOmMethodTrav);
    m.arg1 = reinterpret_cast<uintptr_t>(&ctx);
    m.arg2 = reinterpret_cast<uintptr_t>(&CdView3SubRefCb);
    JsObjHandle v{view->idx, nullptr, 0};
    CdView3TravCompDir(&v, &m);
    if (depth == 0 && !ctx.failed) CdView3TravShellDir(&v, &m);
    return ctx.failed ? 1 : 0;
  });
}

int CdDrawingMaxView3SequenceGet(JsObjHandle* sheetOrDrawing, int* outValue) {
  if (!sheetOrDrawing || !outValue) return DbErrLog(kDbErrNullArg, "CdDrawingMaxView3SequenceGet");
  *outValue = 0;
  return InRoot("CdDrawingMaxView3SequenceGet", [&] {
    const bool sheet = Cls(sheetOrDrawing->idx) == kCdSheetClass;
    JsObjHandle obj{sheetOrDrawing->idx, nullptr, 0};
    int n = 0;
    ListFree views;
    if (CdDrawingViewListGet(&obj, &n, &views.a) != 0) return 1;
    int most = 0;
    for (int k = 0; k < n; ++k) {
      if (sheet) {
        uint8_t type = 0;
        if (CdObjVarGetIdx(views.a[k], kCdV3VarType, &type) == 0 && CdView3TypeNumbered(type)) ++most;
        continue;
      }
      int32_t seq = 0;
      if (CdObjVarGetIdx(views.a[k], kCdV3VarSeq, &seq) == 0 && seq > most) most = seq;
    }
    *outValue = most;
    return 0;
  });
}

int CdDrawingView3SequenceGet(JsObjHandle* view, int* outValue) {
  if (!view || !outValue) return DbErrLog(kDbErrNullArg, "CdDrawingView3SequenceGet");
  *outValue = 0;
  return InRoot("CdDrawingView3SequenceGet", [&] {
    if (!CdTargIsSheet()) return 1;
    JsObjHandle sheet{JgTargObj->handle.idx, nullptr, 0};
    JsObjHandle active{-1, nullptr, 0};
    if (CdDrawingActiveGet(&sheet, &active) != 0) return 1;
    if (active.idx != sheet.idx) {
      int32_t seq = 0;
      if (CdObjVarGetIdx(view->idx, kCdV3VarSeq, &seq) != 0) return 1;
      *outValue = seq;
      return 0;
    }
    int n = 0;
    ListFree views;
    if (CdDrawingViewListGet(&sheet, &n, &views.a) != 0) return 1;
    int place = 0;
    for (int k = 0; k < n; ++k) {
      uint8_t type = 0;
      if (CdObjVarGetIdx(views.a[k], kCdV3VarType, &type) != 0 || !CdView3TypeNumbered(type)) continue;
      ++place;
      if (views.a[k] == view->idx) break;
    }
    *outValue = place;
    return 0;
  });
}

// --- scales ---------------------------------------------------------------

int CdViewByParentCb(JsObjHandle* h, JsObjMsg* msg) {
  if (!h || !msg) return 0;
  auto* ctx = reinterpret_cast<JsCdViewsByParent*>(msg->arg1);
  if (!ctx || Cls(h->idx) != kCdView3Class) return 0;
  uint8_t kind = 0;
  if (CdObjVarGetIdx(h->idx, kCdV3VarScaleType, &kind) != 0 || kind != ctx->kind) return 0;
  if (ctx->parent >= 1) {
    int32_t parent = -1;
    if (CdObjVarGetIdx(h->idx, kCdV3VarBase, &parent) != 0 || parent != ctx->parent) return 0;
  }
  return OmAddToList(&ctx->list, h->idx) != 0 ? 1 : 0;
}

namespace {

int ViewsBy(JsObjHandle* owner, JsCdViewsByParent* ctx, int (*trav)(JsObjHandle*, JsObjMsg*)) {
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodTrav);
  m.arg1 = reinterpret_cast<uintptr_t>(ctx);
  m.arg2 = reinterpret_cast<uintptr_t>(&CdViewByParentCb);
  JsObjHandle o{owner->idx, nullptr, 0};
  return trav(&o, &m) > 0 ? 1 : 0;
}

// The views of the owner that follow parent (below 1: the drawing) in its
// kind; freed with the scope.
struct Followers {
  JsCdViewsByParent ctx{};
  ~Followers() { JkMemFree(&ctx.list.array); }
  int List(JsObjHandle* owner, int parent, int kind) {
    ctx.parent = parent;
    ctx.kind = kind;
    if (Cls(owner->idx) == kCdSheetClass) return CdSheetViewsByParent(owner, &ctx);
    return CdDrawingViewsByParent(owner, &ctx);
  }
};

int Regen(int view) {
  JsObjHandle v{view, nullptr, 0};
  return CdV3Regen(&v, nullptr, kRegenMode, kRegenKind) != 0 ? 1 : 0;
}

int chainDepth = 0;  // the nesting of CdView3ChildScaleSet
struct Chain {
  Chain() { ++chainDepth; }
  ~Chain() { --chainDepth; }
};

bool DimTypeFollows(int type) {
  if (type < 1 || type > 91 || (type >= 48 && type <= 74)) return false;
  switch (type) {
    case 77:
    case 78:
    case 79:
    case 81:
    case 82:
    case 84:
    case 85:
    case 86:
    case 89:
    case 91: return false;
    default: return true;
  }
}

}  // namespace

int CdDrawingViewsByParent(JsObjHandle* drawing, JsCdViewsByParent* ctx) {
  if (!drawing || !ctx) return DbErrLog(kDbErrNullArg, "CdDrawingViewsByParent");
  return Guard("CdDrawingViewsByParent", [&] { return ViewsBy(drawing, ctx, CdDrawingTravView); });
}

int CdSheetViewsByParent(JsObjHandle* sheet, JsCdViewsByParent* ctx) {
  if (!sheet || !ctx) return DbErrLog(kDbErrNullArg, "CdSheetViewsByParent");
  return Guard("CdSheetViewsByParent", [&] { return ViewsBy(sheet, ctx, CdSheetTravView); });
}

int CdView3ChildScaleSet(JsObjHandle* sheetOrDrawing, JsObjHandle* view, double scale) {
  if (!sheetOrDrawing || !view) return DbErrLog(kDbErrNullArg, "CdView3ChildScaleSet");
  if (chainDepth >= kCdViewScaleChainMax) return DbErrLog(kDbErrBadArg, "CdView3ChildScaleSet: views follow in a ring");
  Chain chain;
  return Guard("CdView3ChildScaleSet", [&] {
    Followers f;
    if (f.List(sheetOrDrawing, view->idx, kCdViewScaleOfParent) != 0) return 1;
    const std::vector<int> views(f.ctx.list.array, f.ctx.list.array + f.ctx.list.count);
    for (int v : views) {
      uint8_t type = 0;
      if (CdObjVarGetIdx(v, kCdV3VarType, &type) != 0) return 1;
      if (type == kCdV3TypeDetailDep) continue;
      if (CdObjVarSetIdx(v, kCdV3VarScale, &scale) != 0) return 1;
      JsObjHandle next{v, nullptr, 0};
      if (CdView3ChildScaleSet(sheetOrDrawing, &next, scale) != 0) return 1;
      if (Regen(v) != 0) return 1;
    }
    return 0;
  });
}

int CdDrawingDimScaleCb(JsObjHandle* h, JsObjMsg*) {
  if (!h) return 0;
  const int cls = Cls(h->idx);
  if (cls != kCdClsDim && cls != kCdClsDimDat) return 0;
  int32_t locked = 0;
  if (CdObjVarGetIdx(h->idx, kDimVarLocked, &locked) == 0 && locked > 0) return 0;
  int switchOwner = h->idx;
  if (cls == kCdClsDimDat && CdObjGetParIdx(h->idx, &switchOwner) != 0) return 0;
  uint8_t fixed = 0;
  if (CdObjVarGetIdx(switchOwner, kDimVarScaleSwitch, &fixed) == 0 && fixed == kDimScaleFixed) return 0;
  if (cls != kCdClsDim) return 0;
  int32_t type = 0;
  if (CdObjVarGetIdx(h->idx, kDimVarType, &type) != 0 || !DimTypeFollows(type)) return 0;
  JsDimInfo info{};
  struct Free {
    JsDimInfo* i;
    ~Free() { dmFreeDimInfo(i); }
  } free{&info};
  JsObjHandle d{h->idx, nullptr, 0};
  if (CdDimGet(kDimGetMode, &d, &info) != 0) return 1;
  auto* ask = Ap::Base::instance()->functionAs<int(int, int, JsDimInfo*)>(kAppDimValue);
  if (ask && ask(0, 1, &info) == 0) return CdDimUpdInfo(&d, &info) != 0 ? 1 : 0;
  return 0;
}

int CdDrawingScaleApply(JsObjHandle* drawing, double scale) {
  if (!drawing) return DbErrLog(kDbErrNullArg, "CdDrawingScaleApply");
  return Guard("CdDrawingScaleApply", [&] {
    // 1. The views that follow the drawing.
    Followers f;
    if (f.List(drawing, -1, kCdViewScaleOfDrawing) != 0) return 1;
    const std::vector<int> views(f.ctx.list.array, f.ctx.list.array + f.ctx.list.count);
    for (int v : views) {
      if (CdObjVarSetIdx(v, kCdV3VarScale, &scale) != 0) return 1;
      JsObjHandle h{v, nullptr, 0};
      if (CdView3ChildScaleSet(drawing, &h, scale) != 0) return 1;
      if (Regen(v) != 0) return 1;
    }
    // 2. The dimensions.
    JsObjMsg m;
    JsObjMsgInit(&m, kOmMethodTrav);
    m.arg2 = reinterpret_cast<uintptr_t>(&CdDrawingDimScaleCb);
    JsObjHandle d{drawing->idx, nullptr, 0};
    return CdDrawingTravDim(&d, &m) > 0 ? 1 : 0;
  });
}

// The message handlers of the part extra class (454) and its registration:
// class name, integrity check, remap, dump, stored size, pass to
// dependents, setting codes, display, drawing and picking, box, units and
// the adding of a member to its group.
#include <cstring>

#include "sketch/CdProfMsg.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "core/JkMsg.h"
#include "disp/DispPubVars.h"
#include "display/CdDispRndr.h"
#include "feature/CdFixIdx.h"
#include "om/OmBin.h"
#include "om/OmClass.h"
#include "om/OmCopy.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "om/OmHandle.h"
#include "om/OmInh.h"
#include "om/OmLbl.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmObj.h"
#include "part/CdPartExtra.h"
#include "part/CdPartExtraInt.h"
#include "pick/CdPickRec.h"
#include "settings/CdPrt.h"
#include "part/CdPartStateInt.h"

namespace {

using R = JsCdPartExtra;
constexpr int kSize = static_cast<int>(sizeof(R));
constexpr char kClassName[] = "CdPartExtra";
// Labels of the dump: the measures, markup comments, display shapes and
// display dimensions.
constexpr int kMsgMeasures = 63;
constexpr int kMsgMarkups = 55;
constexpr int kMsgShapes = 87;
constexpr int kMsgDims = 77;
// Message 96: the kinds of unit change.
constexpr int kUnitsAnnotations = 1;  // the markup comments and display dimensions
constexpr int kUnitsMeasures = 2;     // the measures
// A group walk's answer that asks for the display context's fallback.
constexpr int kAskFallback = 99999;
// The pick record's table of the classes a display pass shows, and the
// entry of that table that stands for the markup comments.
constexpr int kShownTable = 2;
constexpr int kShownMarkups = 1;

using Halvern::Tarvo::Db::PartState::ActiveBin;
R* Rec(JsObjHandle* h) { return static_cast<R*>(h->obj->record); }
const char* Label(int n) { return JkMsg(JkDbMsgID(), n); }

bool Rendering() { return CdDispRndrIsAct() != 0; }

int Size(JsObjHandle*, int* size) {
  if (!size) return DbErrLog(kDbErrNullArg, "CdPartExtra method 0");
  *size = kSize;
  return 0;
}

int ClassName(JsObjHandle*, JsObjMsg* msg) {
  msg->arg2 = reinterpret_cast<uintptr_t>(kClassName);
  return 0;
}

// The group fields of the record, in order.
int32_t* Field(R* r, int k) { return &r->measures + k; }
constexpr int kGroups = 5;

// Method 14: every group field through the index repair.
int IdxCheck(JsObjHandle* h, JsObjMsg*) {
  for (int k = 0; k < kGroups; ++k) {
    if (OmUpdHandle(h) != 0) return 1;
    if (CdFixIdx(h, kCdFixAnyClass, Field(Rec(h), k)) != 0) return 1;
  }
  return 0;
}

// Method 2: the five group fields through the copy's map.
int Remap(JsObjHandle* h, JsObjMsg*) {
  if (OmDocObjTouch(JgOm, h->obj->bin, h) != 0 || OmUpdHandle(h) != 0) return 1;
  for (int k = 0; k < kGroups; ++k)
    if (OmIdxMap(Field(Rec(h), k)) != 0) return 1;
  return 0;
}

// Method 1: the class and index, four of the groups, the label, then what
// the parent class and the attached objects show.
int Dump(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *Rec(h);
  CdPrtClass(msg, kClassName, h->idx);
  CdPrtIdx(msg, Label(kMsgMeasures), r.measures);
  CdPrtIdx(msg, Label(kMsgMarkups), r.markups);
  CdPrtIdx(msg, Label(kMsgShapes), r.dispShapes);
  CdPrtIdx(msg, Label(kMsgDims), r.dispDims);
  CdPrtLbl(OmLblPtr(h), msg);
  CdPrtNewLine(msg);
  return OmDocObjMsgInh2(JgOm, h->obj->bin, h, msg);
}

// Method 5: the network message to the five groups.
int NetPass(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *Rec(h);
  for (int g : {r.measures, r.markups, r.dispShapes, r.dispDims, r.dispTex}) {
    if (g < 1) continue;
    if (int st = OmNetMsgIdx(g, msg)) return st;
  }
  return 0;
}

// Method 27: the group of a setting code; code 510 also writes the
// markup-comment group. A code the extra does not know is cleared.
int Setting(JsObjHandle* h, JsObjMsg* msg) {
  auto* code = reinterpret_cast<int32_t*>(msg->arg1);
  if (!code) return DbErrLog(kDbErrNullArg, "CdPartExtra method 27");
  auto* value = reinterpret_cast<int32_t*>(msg->arg2);
  const R r = *Rec(h);
  int32_t answer = 0;
  switch (*code) {
    case -kCdPartExtraVarShapes: answer = r.dispShapes; break;
    case -kCdPartExtraVarDims: answer = r.dispDims; break;
    case -kCdPartExtraVarMarkups: answer = r.markups; break;
    case kCdPartExtraVarMarkups: {
      if (!value) return DbErrLog(kDbErrNullArg, "CdPartExtra method 27");
      const int32_t v = *value;
      if (v == r.markups) return 0;
      if (OmDocObjTouch(JgOm, h->obj->bin, h) != 0 || OmUpdHandle(h) != 0) return 1;
      Rec(h)->markups = v;
      return 0;
    }
    default: *code = 0; return 0;
  }
  if (!value) return DbErrLog(kDbErrNullArg, "CdPartExtra method 27");
  std::memcpy(value, &answer, sizeof(answer));
  return 0;
}

// A group's display answer: 99999 asks for the context's fallback, unless
// the context's flag is set while the drawing pass is that of faces or
// edges.
int WithFallback(JsObjHandle* h, JsObjMsg* msg, JsPickRec* ctx, int group) {
  const int st = OmDocGrpMsgIdx(JgOm, ActiveBin(), group, msg);
  if (st != kAskFallback || !ctx->test) return st;
  const YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  const int pass = pv ? pv->drawPhase : 0;
  if (ctx->anyGoes && (pass == 1 || pass == 2)) return st;
  return ctx->test(h, msg);
}

// Methods 25 and 40: the groups the context's table shows. While rendering
// is not active only the display shapes are shown.
int Display(JsObjHandle* h, JsObjMsg* msg) {
  auto* ctx = reinterpret_cast<JsPickRec*>(msg->arg1);
  if (!ctx) return DbErrLog(kDbErrNullArg, "CdPartExtra display");
  const uint8_t* shown = ctx->classTables ? ctx->classTables[kShownTable] : nullptr;
  auto show = [&](int entry) { return shown && shown[entry]; };
  const R r = *Rec(h);
  if (!Rendering()) return show(kCdClsDispShape) ? WithFallback(h, msg, ctx, r.dispShapes) : 0;
  const struct {
    int entry;
    int group;
  } order[] = {{kCdClsMeasure, r.measures},
               {kShownMarkups, r.markups},
               {kCdClsDispShape, r.dispShapes},
               {kCdClsDispDim, r.dispDims}};
  for (const auto& o : order) {
    if (!show(o.entry)) continue;
    if (int st = WithFallback(h, msg, ctx, o.group)) return st;
  }
  return 0;
}

// Methods 6 and 114 to 117: while rendering is active, the display
// dimensions (117 only), the measures and the markup comments.
int Draw(JsObjHandle* h, JsObjMsg* msg) {
  if (!Rendering()) return 0;
  const R r = *Rec(h);
  if (msg->method == kOmMethodDispEdges)
    if (int st = OmDocGrpMsgIdx(JgOm, ActiveBin(), r.dispDims, msg)) return st;
  return PartExtraGroups(r, msg, {&JsCdPartExtra::measures, &JsCdPartExtra::markups});
}

int Box(JsObjHandle* h, JsObjMsg* msg) { return CdPartExtraGrpMsg(h, msg); }

// Method 96: by the kind of unit change in word 1.
int Units(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *Rec(h);
  switch (static_cast<int>(msg->arg1)) {
    case kUnitsAnnotations: return PartExtraGroups(r, msg, {&JsCdPartExtra::markups, &JsCdPartExtra::dispDims});
    case kUnitsMeasures: return PartExtraGroups(r, msg, {&JsCdPartExtra::measures});
    default: return 0;
  }
}

// Method 31: the member of word 1 joins the group of its class.
int AddTo(JsObjHandle* h, JsObjMsg* msg) {
  auto* member = reinterpret_cast<JsObjHandle*>(msg->arg1);
  if (!member) return DbErrLog(kDbErrNullArg, "CdPartExtra method 31");
  if (OmUpdHandle_NoSwap(member) != 0) return 1;
  const struct {
    int cls;
    int32_t R::*field;
  } groups[] = {{kCdClsMeasure, &R::measures},
                {kCdClsMarkupCmt, &R::markups},
                {kCdClsDispShape, &R::dispShapes},
                {kCdClsDispDim, &R::dispDims},
                {kCdClsDispTex, &R::dispTex}};
  const int cls = OmBinObjClass(ActiveBin(), member);
  for (const auto& g : groups) {
    if (g.cls != cls) continue;
    if (OmDocObjTouch(JgOm, h->obj->bin, h) != 0 || OmUpdHandle(h) != 0) return 1;
    return OmDocGrpAddTo(JgOm, h->obj->bin, h, member, &(Rec(h)->*g.field)) != 0 ? 1 : 0;
  }
  // A member of a class the extra keeps no group of is refused, reported
  // as an error item of the message.
  OmErrAddItem(h, msg);
  return 1;
}

// A handler runs only on a whole record; nothing thrown leaves it.
template <int (*F)(JsObjHandle*, JsObjMsg*)>
int Guarded(JsObjHandle* h, JsObjMsg* msg) {
  if (!h || !h->obj || !h->obj->record || !msg) return DbErrLog(kDbErrNullArg, "CdPartExtra handler");
  if (h->obj->size < kSize) return DbErrLog(kDbErrBadArg, "CdPartExtra handler: short record");
  try {
    return F(h, msg);
  } catch (...) {
    return DbErrCaught("CdPartExtra handler");
  }
}

}  // namespace

void CdPartExtraClassSetup() {
  constexpr int c = kCdClsPartExtra;
  OmReviseSet(c, nullptr, kCdPartExtraRevision, kSize);
  OmMethodSet(c, kOmMethodClassName, Guarded<ClassName>);
  OmMethodSet(c, kOmMethodIdxCheck, Guarded<IdxCheck>);
  OmMethodSet(c, kOmMethodRemap, Guarded<Remap>);
  OmMethodSet(c, kOmMethodDump, Guarded<Dump>);
  OmMethodSet(c, kOmMethodSize, Size);
  OmMethodSet(c, kOmMethodNetMsg, Guarded<NetPass>);
  OmMethodSet(c, kOmMethodVar, Guarded<Setting>);
  OmMethodSet(c, kOmMethodPick, Guarded<Display>);
  OmMethodSet(c, kOmMethodFindName, Guarded<Display>);
  for (int m : {kOmMethodDisp, kOmMethodDispFaces, kOmMethodDispPass3, kOmMethodDispMode, kOmMethodDispEdges})
    OmMethodSet(c, m, Guarded<Draw>);
  OmMethodSet(c, kOmMethodBox, Guarded<Box>);
  OmMethodSet(c, kOmMethodClearDisp, Guarded<Units>);
  OmMethodSet(c, kOmMethodAddTo, Guarded<AddTo>);
}

// The classes of the drawing border (170) and the drawing block (171):
// both forward display, pick and dependent messages to their sketch and
// answer the small messages (dump, remap, class name, variables, name,
// owner, attributes, name search, mode) the same way.
#include <cstring>
#include <string>
#include <type_traits>

#include "access/JsObjGenAt.h"
#include "common/DbFieldText.h"
#include "common/DbMsg.h"
#include "core/JkMsg.h"
#include "core/JkStr.h"
#include "disp/DispPubVars.h"
#include "feature/CdObjGeneric.h"
#include "om/OmClass.h"
#include "om/OmCopy.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmName.h"
#include "om/OmObj.h"
#include "pick/CdPickPush.h"
#include "pick/CdPickRec.h"
#include "pick/CdPickState.h"
#include "settings/CdPrt.h"
#include "sheet/CdDrawingFmt.h"

namespace {

constexpr int kHit = 99999;
constexpr int kTableTrav = 1;       // the pick record's class filter
constexpr int kTablePick = 2;       // its whole-object table
constexpr int kFiltSketch = 70;     // the filter byte of sketches
constexpr int kGenAtClear = 79;     // the byte of the attribute record cleared around message 35
constexpr int kMsgClass170 = 3427;  // the class names of the message file
constexpr int kMsgClass171 = 3428;
constexpr int kMsgName = 3429;    // dump: the name
constexpr int kMsgOwner = 3430;   // dump: the owner
constexpr int kMsgSketch = 3431;  // dump: the sketch

JsObjBin* Bin() { return JgOm ? JgOm->activeBin : nullptr; }
const char* Label(int n) { return JkMsg(JkDbMsgID(), n); }
int Touch(JsObjHandle* h) { return OmDocObjTouch(JgOm, Bin(), h); }

// What differs between the two classes.
template <class R>
struct Fmt;
template <>
struct Fmt<JsDrawingBorder> {
  static constexpr int kCls = kCdDrawingBorderClass;
  static constexpr int kClassMsg = kMsgClass170;
};
template <>
struct Fmt<JsDrawingBlock> {
  static constexpr int kCls = kCdDrawingBlockClass;
  static constexpr int kClassMsg = kMsgClass171;
};

template <class R>
R* Rec(JsObjHandle* h) {
  return static_cast<R*>(h->obj->record);
}

template <class R, int (*F)(JsObjHandle*, JsObjMsg*)>
int Guarded(JsObjHandle* h, JsObjMsg* msg) {
  if (!h || !h->obj || !h->obj->record || !msg) return DbErrLog(kDbErrNullArg, "format object handler");
  if (h->obj->size < static_cast<int>(sizeof(R))) return DbErrLog(kDbErrBadArg, "format object handler: short record");
  try {
    return F(h, msg);
  } catch (...) {
    return DbErrCaught("format object handler");
  }
}

template <class R>
int Size(JsObjHandle*, int* size) {
  if (!size) return DbErrLog(kDbErrNullArg, "format object method 0");
  *size = static_cast<int>(sizeof(R));
  return 0;
}

int SketchMsg(int sketch, JsObjMsg* msg) { return sketch >= 1 ? OmDocObjMsgIdx(JgOm, Bin(), sketch, msg) : 0; }

template <class R>
int Dump(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *Rec<R>(h);
  CdPrtClass(msg, Label(Fmt<R>::kClassMsg), h->idx);
  CdPrtText(msg, Label(kMsgName), DbFieldText(r.name).c_str());
  CdPrtIdx(msg, Label(kMsgOwner), r.owner);
  CdPrtIdx(msg, Label(kMsgSketch), r.sketch);
  CdPrtNewLine(msg);
  const int linked = h->obj->linkIdx;
  if (linked >= 1 && linked != h->idx) OmDocObjMsgIdx(JgOm, Bin(), linked, msg);
  return 0;
}

template <class R>
int Remap(JsObjHandle* h, JsObjMsg* msg) {
  if (Touch(h) != 0) return 1;
  R* r = Rec<R>(h);
  if (OmIdxMap(&r->owner) != 0 || OmIdxMap(&r->sketch) != 0) return 1;
  return CdLblMap(h, msg) > 0 ? 1 : 0;
}

template <class R>
int Net(JsObjHandle* h, JsObjMsg* msg) {
  const int sketch = Rec<R>(h)->sketch;
  return sketch >= 1 ? OmNetMsgIdx(sketch, msg) : 0;
}

// The display passes: the linked object first, then the sketch, with no
// highlight level of the caller's for their length.
template <class R>
int Disp(JsObjHandle* h, JsObjMsg* msg) {
  struct Level {
    int saved = JgCdActHighLightLvl;
    Level() { JgCdActHighLightLvl = 0; }
    ~Level() {
      JgCdActHighLightLvl = saved;
      JgCdActHighLightFlag = 0;
    }
  } level;
  const int linked = h->obj->linkIdx;
  const int sketch = Rec<R>(h)->sketch;
  if (linked >= 1 && linked != h->idx) OmDocObjMsgIdx(JgOm, Bin(), linked, msg);
  return SketchMsg(sketch, msg);
}

template <class R>
int ClassName(JsObjHandle*, JsObjMsg* msg) {
  if (!msg) return DbErrLog(kDbErrNullArg, "format object method 9");
  msg->arg2 = reinterpret_cast<uintptr_t>(Label(Fmt<R>::kClassMsg));
  return 0;
}

// The pick pass: the object on the pick path, its sketch offered under the
// sketch filter byte, a hit of the sketch the owner callback's answer.
template <class R>
int Pick(JsObjHandle* h, JsObjMsg* msg) {
  auto* rec = reinterpret_cast<JsPickRec*>(msg->arg1);
  if (!rec) return DbErrLog(kDbErrNullArg, "format object method 25");
  const uint8_t* filt = rec->classTables ? rec->classTables[kTableTrav] : nullptr;
  if (!filt || !filt[Fmt<R>::kCls]) return 0;
  const YeDispPubVars* dv = YeDispPubVars::get(nullptr);
  const int c0 = dv ? dv->pickCount[0] : 0, c1 = dv ? dv->pickCount[1] : 0;
  const bool counting = dv && rec->cntCheck && (dv->pickMode == 1 || dv->pickMode == 2);
  const uint8_t* whole = rec->classTables[kTablePick];
  // A full path takes no push, so the object neither marks a depth nor
  // comes off the path.
  const bool pushed = CdPickPathPut(rec, h->idx, c0, c1, whole && whole[Fmt<R>::kCls]);
  int st = 0;
  if (filt[kFiltSketch]) {
    st = SketchMsg(Rec<R>(h)->sketch, msg);
    if (st == kHit && !rec->retAtOnce && !counting) st = rec->test ? rec->test(h, msg) : 0;
  }
  if (counting && !rec->retAtOnce && dv) {
    const int d0 = dv->pickCount[0] - c0, d1 = dv->pickCount[1] - c1;
    if (d0 > 0 && d0 == d1 && rec->test) st = rec->test(h, msg);
  }
  if (pushed) CdPickPathTake(rec);
  return st;
}

// Method 27: arg1 the variable number (negative reads), arg2 the value.
template <class R>
int Var(JsObjHandle* h, JsObjMsg* msg) {
  auto* code = reinterpret_cast<int32_t*>(msg->arg1);
  if (!code) return DbErrLog(kDbErrNullArg, "format object method 27");
  const bool read = *code < 0;
  const int n = read ? -*code : *code;
  void* arg = reinterpret_cast<void*>(msg->arg2);
  R* r = Rec<R>(h);
  if constexpr (std::is_same_v<R, JsDrawingBlock>) {
    if (n == kCdFmtVarKind) {
      if (!arg) return DbErrLog(kDbErrNullArg, "format object method 27");
      if (read) {
        *static_cast<uint8_t*>(arg) = r->kind;
        return 0;
      }
      const uint8_t v = *static_cast<const uint8_t*>(arg);
      if (v == r->kind) return 0;
      if (Touch(h) != 0) return 1;
      Rec<R>(h)->kind = v;
      return 0;
    }
    if (n == kCdFmtVarTempl) {
      if (!arg) return DbErrLog(kDbErrNullArg, "format object method 27");
      if (read) {
        JkStrCpy(static_cast<char*>(arg), DbFieldText(r->templ).c_str(), kCdFmtNameBytes);
        return 0;
      }
      // The field holds 31 characters: a longer name, cut, would name
      // another template.
      const char* v = static_cast<const char*>(arg);
      if (std::strlen(v) >= sizeof(r->templ))
        return DbErrLog(kDbErrInpStrLong, "format object method 27: template name");
      if (std::strcmp(DbFieldText(r->templ).c_str(), v) == 0) return 0;
      if (Touch(h) != 0) return 1;
      JkStrCpy(Rec<R>(h)->templ, v, kCdFmtNameBytes);
      return 0;
    }
  }
  if (n != kCdFmtVarSketch) {
    *code = 0;
    return 0;
  }
  if (!arg) return DbErrLog(kDbErrNullArg, "format object method 27");
  if (read) {
    *static_cast<int32_t*>(arg) = r->sketch;
    return 0;
  }
  const int32_t v = *static_cast<const int32_t*>(arg);
  if (v == r->sketch) return 0;
  if (Touch(h) != 0) return 1;
  Rec<R>(h)->sketch = v;
  return 0;
}

// Method 32: a new name (the text in arg1, or a name in arg2) replaces the
// stored one after a touch (a failed touch: 1, the name kept); an empty
// name in arg2 receives it.
template <class R>
int Name(JsObjHandle* h, JsObjMsg* msg) {
  auto* name = reinterpret_cast<JsOmName*>(msg->arg2);
  const auto* text = reinterpret_cast<const char*>(msg->arg1);
  if (!name && !text) return DbErrLog(kDbErrNullArg, "format object method 32");
  if (text || !OmNameEmpty(name)) {
    const std::string now = text ? text : OmNameGet(name);
    if (Touch(h) != 0) return 1;
    JkStrCpy(Rec<R>(h)->name, now.c_str(), kCdFmtNameBytes);
    return 0;
  }
  return OmNameSet(name, DbFieldText(Rec<R>(h)->name).c_str());
}

template <class R>
int OwnerGet(JsObjHandle* h, JsObjMsg* msg) {
  auto* out = reinterpret_cast<JsObjHandle*>(msg->arg2);
  if (!out) return DbErrLog(kDbErrNullArg, "format object method 33");
  *out = JsObjHandle{Rec<R>(h)->owner, nullptr, 0};
  return 0;
}

template <class R>
int OwnerSet(JsObjHandle* h, JsObjMsg* msg) {
  const auto* owner = reinterpret_cast<const JsObjHandle*>(msg->arg1);
  if (!owner) return DbErrLog(kDbErrNullArg, "format object method 36");
  if (Rec<R>(h)->owner == owner->idx) return 0;
  if (Touch(h) != 0) return 1;
  Rec<R>(h)->owner = owner->idx;
  return 0;
}

// Method 35: the attributes are the sketch's; its byte 79 cleared around.
template <class R>
int GenAt(JsObjHandle* h, JsObjMsg* msg) {
  auto* at = reinterpret_cast<uint8_t*>(msg->arg1);
  if (at) at[kGenAtClear] = 0;
  const int st = SketchMsg(Rec<R>(h)->sketch, msg);
  if (at) at[kGenAtClear] = 0;
  return st;
}
static_assert(kGenAtClear < static_cast<int>(sizeof(JsObjGenAt)), "the cleared byte lies in the record");

template <class R>
void Setup() {
  constexpr int c = Fmt<R>::kCls;
  OmReviseSet(c, nullptr, 0, static_cast<int>(sizeof(R)));
  OmMethodSet(c, kOmMethodSize, Size<R>);
  if constexpr (std::is_same_v<R, JsDrawingBlock>) OmMethodSet(c, kOmMethodDump, Guarded<R, Dump<R>>);
  OmMethodSet(c, kOmMethodRemap, Guarded<R, Remap<R>>);
  OmMethodSet(c, kOmMethodNetMsg, Guarded<R, Net<R>>);
  for (int m : {kOmMethodDisp, kOmMethodDispFaces, kOmMethodDispPass3, kOmMethodDispEdges})
    OmMethodSet(c, m, Guarded<R, Disp<R>>);
  OmMethodSet(c, kOmMethodClassName, ClassName<R>);
  OmMethodSet(c, kOmMethodPick, Guarded<R, Pick<R>>);
  OmMethodSet(c, kOmMethodVar, Guarded<R, Var<R>>);
  OmMethodSet(c, kOmMethodName, Guarded<R, Name<R>>);
  OmMethodSet(c, kOmMethodParent, Guarded<R, OwnerGet<R>>);
  OmMethodSet(c, kOmMethodGenAt, Guarded<R, GenAt<R>>);
  OmMethodSet(c, kOmMethodSetParent, Guarded<R, OwnerSet<R>>);
  OmMethodSet(c, kOmMethodGrpName, CdObjNameMatch);
  OmMethodSet(c, kOmMethodSetMode, CdObjModeSet);
}

}  // namespace

void CdObjClass170Setup() { Setup<JsDrawingBorder>(); }
void CdObjClass171Setup() { Setup<JsDrawingBlock>(); }

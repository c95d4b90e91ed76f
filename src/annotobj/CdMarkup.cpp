// The markup (class 452): creation, its target's class, the markup of an
// object, the text attributes pushed into the target, and the handlers of
// its messages, which act through the target.
#include "annotobj/CdMarkup.h"

#include <cstddef>
#include <cstring>

#include "access/CdObjLink.h"
#include "annotobj/AnnotObjMsg.h"
#include "annotobj/CdBalloon.h"
#include "annotobj/CdDimAt.h"
#include "common/DbMsg.h"
#include "core/JkMsg.h"
#include "disp/DispPubVars.h"
#include "display/CdDispVisible.h"
#include "display/CdSetWireAt.h"
#include "entity/CdPointMsg.h"
#include "feature/CdFixIdx.h"
#include "feature/CdObjGeneric.h"
#include "om/OmCopy.h"
#include "om/OmMethods.h"
#include "pick/CdLayer.h"
#include "settings/CdPrt.h"

using namespace Halvern::Tarvo::Db::PointMsg;
namespace AnnotMsg = Halvern::Tarvo::Db::AnnotMsg;

namespace {

using R = JsCdMarkup;
// Handles the messages of a markup, an object that holds text attributes, a layer and links to a
// target and a text, and leaves most of the work to its target. Drawing, picking, the box and
// transforms are forwarded there, with the markup adding its own attributes, visibility test or
// pick report. CdMarkupClassSetup connects the handlers to the class. CdMarkupCreate leaves both
// links at -1, to be set afterwards through the Var handler, and CdMarkupSetAt copies text
// attributes on to a target that is a dimension or a balloon.
constexpr int kSize = static_cast<int>(sizeof(R));
constexpr int kCls = kCdClsMarkup;
constexpr int kHit = 99999;       // a pick callback's answer for a hit
constexpr uint8_t kHidden = 255;  // the display mode a box passes over
constexpr int kBoxModeAll = 4;    // the box mode that takes hidden markups too
constexpr int kFontBytes = 37;    // a font name with its end
// Labels of the markup message table, and of the library's.
constexpr int kMsgClass = 51, kMsgText = 53, kMsgTarget = 54;
constexpr int kMsgLayer = 696;

R* Of(JsObjHandle* h) { return Rec<R>(h); }
// Reads the text attributes from color onward as a JsWireAt, so the fields there must keep the
// order and sizes of that struct.
JsWireAt* Wire(R* r) { return reinterpret_cast<JsWireAt*>(&r->textAt.color); }
// The blank state is compared as an unsigned byte: -1 becomes 255, which is kHidden.
uint8_t Mode(const R& r) { return static_cast<uint8_t>(r.textAt.blank); }

bool IsMarkup(JsObjHandle* h) {
  return h && OmBinObjClassErr(ActiveBin(), h, kCls) == 0 && h->obj && h->obj->record && h->obj->size >= kSize;
}

// The document and bin a message names in words 3 and 4, else the active ones.
JsObjDoc* MsgDoc(const JsObjMsg* msg) { return msg->arg3 ? reinterpret_cast<JsObjDoc*>(msg->arg3) : JgOm; }
// Used by Regen and Box, whose messages can name another bin; ToTarget stays with the active
// document and bin.
JsObjBin* MsgBin(const JsObjMsg* msg) { return msg->arg4 ? reinterpret_cast<JsObjBin*>(msg->arg4) : ActiveBin(); }

// The message to the target; 0 without one.
int ToTarget(const R& r, JsObjMsg* msg) { return r.target >= 1 ? OmDocObjMsgIdx(JgOm, ActiveBin(), r.target, msg) : 0; }

int PassTarget(JsObjHandle* h, JsObjMsg* msg) { return ToTarget(*Of(h), msg); }

// The shared drawing gets the markup's wire attributes and layer, and PassTarget as the step that
// draws the target.
int Draw(JsObjHandle* h, JsObjMsg* msg) {
  R* r = Of(h);
  return AnnotMsg::AnnotDrawThrough(h, msg, *Wire(r), r->layer, PassTarget);
}

// Puts back, on every way out, the pick's feature entry and its feature
// switch, cleared while the target is picked so that it reports itself.
class OwnerReportOff {
 public:
  // Saves both settings before clearing them; without a class table just the switch is saved and
  // cleared. The record is borrowed and must outlive this object.
  explicit OwnerReportOff(JsPickRec* rec) : rec_(rec) {
    table_ = rec->classTables ? rec->classTables[AnnotMsg::kAnnotPickTable] : nullptr;
    if (table_) {
      entry_ = table_[AnnotMsg::kAnnotFtrClass];
      table_[AnnotMsg::kAnnotFtrClass] = 0;
    }
    ftrPick_ = rec->ftrPick;
    rec->ftrPick = 0;
  }
  OwnerReportOff(const OwnerReportOff&) = delete;
  OwnerReportOff& operator=(const OwnerReportOff&) = delete;
  ~OwnerReportOff() {
    if (table_) table_[AnnotMsg::kAnnotFtrClass] = entry_;
    rec_->ftrPick = ftrPick_;
  }

 private:
  JsPickRec* rec_;
  uint8_t* table_ = nullptr;
  uint8_t entry_ = 0;
  int32_t ftrPick_ = 0;
};

// Lets the target be picked, then reports the markup itself if the target was hit.
int Pick(JsObjHandle* h, JsObjMsg* msg) {
  auto* rec = reinterpret_cast<JsPickRec*>(msg->arg1);
  if (!rec) return DbErrLog(kDbErrNullArg, "CdMarkup method 25");
  const R r = *Of(h);
  if (AnnotMsg::AnnotPickSkips(Mode(r))) return 0;
  // A class whose table entry is 0 is not being picked, and a missing table counts the same.
  const uint8_t* table = rec->classTables ? rec->classTables[AnnotMsg::kAnnotPickTable] : nullptr;
  if (!table || !table[kCls]) return 0;
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  if (!pv) return 0;
  // The counts from before the target's turn are the base against which CounterHit looks for a hit
  // that the status does not show.
  const int c0 = pv->pickCount[0], c1 = pv->pickCount[1];
  PickPathEntry entry(rec, h->idx, c0, c1);
  if (!entry.ok()) return 1;
  int st = 0;
  {
    // The inner scope ends before AnnotReport, so the markup is reported with the feature settings
    // back in place.
    OwnerReportOff off(rec);
    st = ToTarget(r, msg);
  }
  if (st != kHit && !CounterHit(rec, pv, c0, c1)) return 0;
  return AnnotMsg::AnnotReport(h, msg, rec);
}

int ClassNameM(JsObjHandle*, JsObjMsg* msg) {
  msg->arg2 = reinterpret_cast<uintptr_t>(JkMsg(JkFennickMsgID(), kMsgClass));
  return 0;
}

int Dump(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *Of(h);
  CdPrtClass(msg, JkMsg(JkFennickMsgID(), kMsgClass), h->idx);
  CdPrtInt(msg, DumpLabel(kMsgLayer), r.layer);
  CdPrtIdx(msg, JkMsg(JkFennickMsgID(), kMsgTarget), r.target);
  CdPrtIdx(msg, JkMsg(JkFennickMsgID(), kMsgText), r.text);
  CdPrtNewLine(msg);
  return DumpInherited(h, msg);
}

// The markup is touched before its links change. Both links are mapped in the record itself, and
// the labels follow only when both succeeded.
int Remap(JsObjHandle* h, JsObjMsg* msg) {
  if (Touch(h) != 0 || OmUpdHandle(h) != 0) return 1;
  if (OmIdxMap(&Of(h)->target) != 0 || OmIdxMap(&Of(h)->text) != 0) return 1;
  return CdLblMap(h, msg) != 0 ? 1 : 0;
}

int Net(JsObjHandle* h, JsObjMsg* msg) { return AnnotMsg::AnnotNetLinks(msg, {Of(h)->target, Of(h)->text}); }

int Check(JsObjHandle* h, JsObjMsg*) { return AnnotMsg::AnnotFixIdx(h, -1, {&Of(h)->target, &Of(h)->text}); }

int Var(JsObjHandle* h, JsObjMsg* msg) {
  int32_t* key = nullptr;
  void* value = nullptr;
  if (!AnnotMsg::AnnotVarArgs(msg, &key, &value)) return 1;
  // The sign of the key chooses the direction and its size the field: a positive key sets, a
  // negative one reads.
  const int k = *key < 0 ? -*key : *key;
  const bool set = *key > 0;
  // The text goes by its offset in the record, whereas the target is handed over as a plain
  // four-byte field.
  if (k == kCdMarkupKeyText) return AnnotMsg::AnnotVarText(h, offsetof(R, text), set, value);
  if (k == kCdMarkupKeyTarget) return AnnotMsg::AnnotVarField(h, set, &Of(h)->target, sizeof(int32_t), value);
  return AnnotMsg::AnnotVarUnknown(key);
}

// Method 35: the markup's own attributes, a set passed on to the target.
int GenAt(JsObjHandle* h, JsObjMsg* msg) {
  R* r = Of(h);
  return AnnotMsg::AnnotGenAtThrough(h, msg, {Wire(r), &r->layer, &r->layer2}, PassTarget);
}

// Method 39: a markup with a target deletes itself; the record is gone
// then and nothing is written after the delete.
int Regen(JsObjHandle* h, JsObjMsg* msg) {
  // Without a target the markup stays and the answer is 0.
  if (Of(h)->target < 1) return 0;
  return OmDocObjDel(MsgDoc(msg), MsgBin(msg), h);
}

int Box(JsObjHandle* h, JsObjMsg* msg) {
  const auto* mode = reinterpret_cast<const int32_t*>(msg->arg5);
  const R r = *Of(h);
  // A hidden markup adds nothing to the box unless the mode is 4; a missing mode counts as any
  // other value. The answer is still 0.
  if (r.target < 1 || (Mode(r) == kHidden && (!mode || *mode != kBoxModeAll))) return 0;
  JsObjHandle t{r.target, nullptr, 0};
  if (const int st = OmUpdHandleErr(&t); st != 0) return st;
  return OmDocObjMsg(MsgDoc(msg), MsgBin(msg), &t, msg);
}

int Xform(JsObjHandle* h, JsObjMsg* msg) {
  // The markup's own part comes first, and its failure keeps the target from being transformed.
  if (AnnotMsg::AnnotXformBegin(h, msg) != 0) return 1;
  return ToTarget(*Of(h), msg) != 0 ? 1 : 0;
}

}  // namespace

int CdMarkupCreate(const JsCdTextAt* textAt, JsObjHandle* out) {
  if (!out) return DbErrLog(kDbErrNullArg, "CdMarkupCreate");
  *out = JsObjHandle{};
  R r{};
  r.target = -1;
  r.text = -1;
  // Without given attributes the current defaults in JgCdTextAt are used.
  r.textAt = textAt ? *textAt : JgCdTextAt;
  // Cleared after the copy, so that a blank state in the given attributes does not pass to the new
  // markup.
  r.textAt.blank = 0;
  r.layer = static_cast<uint8_t>(CdLayerActiveGet());
  return AddRecord(kCls, kCdMarkupRevision, &r, kSize, out) != 0 ? 1 : 0;
}

int CdMarkupType(JsObjHandle* markup, int* cls) {
  if (!markup || !cls) return DbErrLog(kDbErrNullArg, "CdMarkupType");
  if (OmUpdHandleErr(markup) != 0 || !IsMarkup(markup)) return 1;
  *cls = OmBinObjClassIdx(ActiveBin(), Of(markup)->target);
  return 0;
}

// Finds the markup for an object that is one itself or whose direct parent is one; higher
// ancestors are not looked at. The markup argument may be null when just the answer matters.
int CdObjMapMarkupEnt(JsObjHandle* object, JsObjHandle* markup) {
  if (!object) return DbErrLog(kDbErrNullArg, "CdObjMapMarkupEnt");
  // Both arguments may be the same handle; resetting it then would destroy the input before it is
  // read.
  if (markup && markup != object) *markup = JsObjHandle{-1, nullptr, 0};
  if (OmBinObjClass(ActiveBin(), object) == kCls) {
    if (markup) *markup = *object;
    return 0;
  }
  JsObjHandle parent{-1, nullptr, 0};
  if (CdObjGetPar(object, &parent) != 0 || parent.idx < 1 || OmBinObjClass(ActiveBin(), &parent) != kCls) return 1;
  if (markup) *markup = parent;
  return 0;
}

int CdMarkupGetAt(JsObjHandle* h, JsCdTextAt* at) {
  return AnnotMsg::AnnotTextAtGet(h, kCls, kSize, offsetof(R, textAt), at, "CdMarkupGetAt");
}

// The markup's own attributes decide the result: once they are stored, a target that is missing or
// refuses its share still gives 0.
int CdMarkupSetAt(JsObjHandle* h, const JsCdTextAt* at) {
  if (AnnotMsg::AnnotTextAtSet(h, kCls, kSize, offsetof(R, textAt), at, "CdMarkupSetAt") != 0) return 1;
  const JsCdTextAt a = *at;
  JsObjHandle t{Of(h)->target, nullptr, 0};
  if (t.idx < 1 || OmUpdHandle(&t) != 0) return 0;
  const int cls = OmBinObjClass(ActiveBin(), &t);
  if (cls == kCdClsDim) {
    JsDimAttr d{};
    // The dimension's present attributes are read first, so that those not overwritten below keep
    // their values.
    if (CdDimGetAt(&t, &d) != 0) return 0;
    d.extLnColor = d.dimLnColor = d.txtColor = a.color;
    d.extLnSize = d.dimLnSize = a.size;
    std::memcpy(d.fontName, a.fontName, kFontBytes);
    // The copy takes 37 bytes whatever they hold, so the last is forced to the end mark, leaving
    // at most 36 characters of name.
    d.fontName[kFontBytes - 1] = '\0';
    d.charHgt = a.charHeight;
    (void)CdDimSetAt(&t, &d);
  } else if (cls == kCdClsBalloon) {
    (void)CdBalloonSetAt(&t, &a);
  }
  return 0;
}

void CdMarkupClassSetup() {
  OmReviseSet(kCls, nullptr, kCdMarkupRevision, kSize);
  OmMethodSet(kCls, kOmMethodSize, FixedSize<kSize>);
  OmMethodSet(kCls, kOmMethodDump, Guarded<R, Dump>);
  OmMethodSet(kCls, kOmMethodRemap, Guarded<R, Remap>);
  OmMethodSet(kCls, kOmMethodNetMsg, Guarded<R, Net>);
  // One handler serves these five display messages; it passes the message along, so the target can
  // still tell which one it is.
  for (int m : {kOmMethodDisp, kOmMethodDispFaces, kOmMethodDispPass3, kOmMethodDispMode, kOmMethodDispEdges})
    OmMethodSet(kCls, m, Guarded<R, Draw>);
  // Registered without the guard, as it never looks at the object's record.
  OmMethodSet(kCls, kOmMethodClassName, ClassNameM);
  OmMethodSet(kCls, kOmMethodIdxCheck, Guarded<R, Check>);
  OmMethodSet(kCls, kOmMethodPick, Guarded<R, Pick>);
  OmMethodSet(kCls, kOmMethodVar, Guarded<R, Var>);
  OmMethodSet(kCls, kOmMethodGenAt, Guarded<R, GenAt>);
  OmMethodSet(kCls, kOmMethodRegen, Guarded<R, Regen>);
  OmMethodSet(kCls, kOmMethodBox, Guarded<R, Box>);
  OmMethodSet(kCls, kOmMethodXform, Guarded<R, Xform>);
  OmMethodSet(kCls, kOmMethodSetMode, CdObjModeSet);
}

// The number object's handlers above its own folder: the remap after a copy
// or merge with its label, the value message, the dump, the drawing and
// picking of its labelled entity and point, and the label conversion.
#include "annotobj/CdNumObj.h"

#include <cstdint>
#include <vector>

#include "access/CdPathAct.h"
#include "access/PathEnvScope.h"
#include "access/TargetBinScope.h"
#include "annot/CdAnnotState.h"
#include "annot/CdNum.h"
#include "base/ApBase.h"
#include "common/DbMsg.h"
#include "core/JkMsg.h"
#include "core/JkScope.h"
#include "curve/CdGenericCvtLbl.h"
#include "disp/DispPubVars.h"
#include "disp/DispSetup.h"
#include "display/CdObjDisp.h"
#include "feature/CdObjGeneric.h"
#include "om/OmClass.h"
#include "om/OmCopy.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmMsg.h"
#include "om/OmLbl.h"
#include "om/OmMethods.h"
#include "om/OmObj.h"
#include "pick/CdPickState.h"
#include "settings/CdPrt.h"

namespace Ap = Halvern::Tarvo::Ap;
using Halvern::Tarvo::Db::PathEnvScope;
using Halvern::Tarvo::Db::TargetBinScope;

namespace {

constexpr int kAppDraw = 78;         // int(int inData, JsObjMsg* request): draws the input data
constexpr int kAppPick = 79;         // int(int inData, JsObjMsg* request): picks it; non-zero is the answer
constexpr int kEntityDrawLabel = 3;  // the entity draw mode of a labelled entity
// Labels of the dump (the library's message file).
constexpr int kMsgClass = 169;
constexpr int kMsgValue = 1358;
constexpr int kMsgText = 245;
constexpr int kMsgPoint = 144;
constexpr int kMsgRef = 139;
constexpr int kMsgRefParam = 244;
constexpr int kMsgInData = 614;
constexpr int kMsgDim = 177;

JsObjBin* Bin() { return JgOm ? JgOm->activeBin : nullptr; }
const char* Label(int n) { return JkMsg(JkDbMsgID(), n); }
bool Live(JsObjHandle* h) { return h && h->obj && h->obj->record && h->obj->size >= static_cast<int>(sizeof(JsCdNum)); }

int Remap(JsObjHandle* h, JsObjMsg* msg) {
  if (!h || !h->obj || !h->obj->record || h->obj->size < static_cast<int>(sizeof(JsCdNum)))
    return DbErrLog(kDbErrBadArg, "CdNum method 2");
  JsObjBin* bin = JgOm ? JgOm->activeBin : nullptr;
  if (OmDocObjTouch(JgOm, bin, h) != 0 || OmUpdHandle(h) != 0) return 1;
  auto* r = static_cast<JsCdNum*>(h->obj->record);
  for (int32_t* f : {&r->ref, &r->text, &r->point, &r->inData}) OmIdxMap(f);
  if (r->dim >= 1) {
    OmIdxMap(&r->dim);
  } else if (r->dim < -1) {
    int32_t k = -r->dim;
    OmIdxMap(&k);
    r->dim = k > 1 ? -k : k;
  }
  JkValueSet<int> uidCheck(&JgUidChkList, 1);
  return CdLblMap(h, msg) != 0 ? 1 : 0;
}

// Method 41: after the application's refresh, the value, the sub-class as
// the kind and, when set, the unit in word 7.
int Num(JsObjHandle* h, JsObjMsg* msg) {
  auto* out = msg ? reinterpret_cast<JsObjNumRec*>(msg->arg2) : nullptr;
  if (!h || !out) return DbErrLog(kDbErrNullArg, "CdNum method 41");
  int sub = 0;
  double value = 0.0;
  if (CdNumInq(h, &sub, &value) != 0) return 1;
  out->value = value;
  out->kind = sub;
  if (const int unit = CdNumGetUnit(h->idx); unit >= 0) out->pad = unit;
  return 0;
}

// Method 1: the class line, the value (a length with its unit, an angle in
// degrees, else plain), the linked indices and the reference parameter, an
// empty line, then the inherited sub-objects.
int Dump(JsObjHandle* h, JsObjMsg* msg) {
  if (!Live(h) || !msg) return DbErrLog(kDbErrNullArg, "CdNum method 1");
  const JsCdNum r = *static_cast<const JsCdNum*>(h->obj->record);
  CdPrtClass(msg, Label(kMsgClass), h->idx);
  if (r.subClass == kCdNumDist) {
    CdPrtValUnit(msg, Label(kMsgValue), r.value);
  } else if (r.subClass == kCdNumAng) {
    CdPrtAng(msg, Label(kMsgValue), r.value);
  } else {
    CdPrtVal(msg, Label(kMsgValue), r.value);
  }
  CdPrtIdx(msg, Label(kMsgText), r.text);
  CdPrtIdx(msg, Label(kMsgPoint), r.point);
  CdPrtIdx(msg, Label(kMsgRef), r.ref);
  CdPrtInt(msg, Label(kMsgRefParam), r.refParam);
  CdPrtIdx(msg, Label(kMsgInData), r.inData);
  CdPrtIdx(msg, Label(kMsgDim), r.dim);
  CdPrtNewLine(msg);
  return OmDocObjMsgInh2(JgOm, h->obj->bin, h, msg);
}

// The entity a label of two words or more names: the path of all words but
// the last activated, its last object drawn as a labelled entity without
// the active highlight, the display log flushed. Environment and bin come
// back.
void DrawLabelled(JsObjHandle* h) {
  const int* l = OmLblPtr(h);
  const int n = OmLblLen(l) - 1;  // the words without the terminator
  if (n < 2) return;
  const std::vector<int> words(l, l + n);  // the activation may move the label
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  int32_t spare = 0;
  PathEnvScope env;
  TargetBinScope bin;
  if (CdPickPathAct(n - 1, words.data()) != 0) return;
  JkValueSet<int> hi(&JgCdActHighLightFlag, -1);
  JkValueSet<int32_t> mode(pv ? &pv->entityDrawMode : &spare, kEntityDrawLabel);
  CdObjDispIdx(words[static_cast<size_t>(n) - 2], 0);
  diFlushLog();
}

// Methods 6, 115 and 117: the labelled entity; while shown, the input data
// through the application's draw function and the point.
int Draw(JsObjHandle* h, JsObjMsg* msg) {
  if (!Live(h) || !msg) return DbErrLog(kDbErrNullArg, "CdNum draw");
  DrawLabelled(h);
  if (OmUpdHandle(h) != 0) return 1;
  const JsCdNum r = *static_cast<const JsCdNum*>(h->obj->record);
  if (!r.shown) return 0;
  if (r.inData >= 1)
    if (auto* fn = Ap::Base::instance()->functionAs<int(int, JsObjMsg*)>(kAppDraw)) fn(r.inData, msg);
  return r.point >= 1 ? OmDocObjMsgIdx(JgOm, Bin(), r.point, msg) : 0;
}

// Method 25: while shown, the input data through the application's pick
// function (its non-zero answer stands), then the point.
int Pick(JsObjHandle* h, JsObjMsg* msg) {
  if (!Live(h) || !msg) return DbErrLog(kDbErrNullArg, "CdNum method 25");
  const JsCdNum r = *static_cast<const JsCdNum*>(h->obj->record);
  if (!r.shown) return 0;
  if (r.inData >= 1)
    if (auto* fn = Ap::Base::instance()->functionAs<int(int, JsObjMsg*)>(kAppPick))
      if (const int st = fn(r.inData, msg); st != 0) return st;
  return r.point >= 1 ? OmDocObjMsgIdx(JgOm, Bin(), r.point, msg) : 0;
}

// Method 49: a number bound to a dimension notes that the data holds
// dimensions, then its label is converted.
int CvtLbl(JsObjHandle* h, JsObjMsg* msg) {
  if (!Live(h) || !msg) return DbErrLog(kDbErrNullArg, "CdNum method 49");
  if (static_cast<const JsCdNum*>(h->obj->record)->dim >= 1) JgDataHasDim = 1;
  return CdGenericCvtLbl(h, msg);
}

}  // namespace

void CdNumObjClassSetup() {
  CdNumClassSetup();
  OmMethodSet(kCdNumClass, kOmMethodRemap, Remap);
  OmMethodSet(kCdNumClass, kOmMethodNum, Num);
  OmMethodSet(kCdNumClass, kOmMethodDump, Dump);
  for (int m : {kOmMethodDisp, kOmMethodDispPass3, kOmMethodDispEdges}) OmMethodSet(kCdNumClass, m, Draw);
  OmMethodSet(kCdNumClass, kOmMethodPick, Pick);
  OmMethodSet(kCdNumClass, kOmMethodCvtLbl, CvtLbl);
}

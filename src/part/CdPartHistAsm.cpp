// The answers a part gives about its kind: explicit, explicit or partly
// explicit assembly, explicit data, start data, assembly (by its history or
// its component groups), the component-group mode, the assembly mode of the
// owner part, inter-part editing and the active auxiliary-feature sketch.
#include "access/ActiveSlotScope.h"
#include "access/CdObjLink.h"
#include "access/CdTarg.h"
#include "feature/CdFtr.h"
#include "om/OmGrp.h"
#include "om/OmMethods.h"
#include "part/CdPartHist.h"
#include "part/CdPartHistSlots.h"
#include "part/CdPartState.h"
#include "part/CdPartStateInt.h"

using namespace Halvern::Tarvo::Db;
using namespace Halvern::Tarvo::Db::PartState;

namespace {

constexpr int kVersionExplicitAsm = 1800;  // from this version an assembly holds explicit data
constexpr int kVersionExplicit307 = 1700;  // from this version setting 307 makes it explicit
constexpr uint8_t kInterPartEditing = 1;   // setting 349: inter-part editing

// The record of a part that loads quietly (null for no part).
const JsCdPart* PartRec(JsObjHandle* part) {
  Loaded l;
  return part && Load(part, &l, true) == 0 ? l.p : nullptr;
}

// 1 when a member of the group is a component CdPartHasComp accepts.
int HasComp(int group, uint8_t asmMode) {
  if (group < 1) return 0;
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodTrav);
  m.arg2 = reinterpret_cast<uintptr_t>(&CdPartHasComp);
  m.flag = asmMode;
  return Group(group, &m) != 0 ? 1 : 0;
}

// setting186 := value with the part marked changed, unless it holds it.
void Setting186(JsObjHandle* part, uint8_t value) {
  const JsCdPart* r = RecQuiet(ActiveBin(), part);
  if (!r || r->setting186 == value) return;
  if (JsCdPart* w = Touch(part)) w->setting186 = value;
}

}  // namespace

int CdPartIsExplicit(JsObjHandle* part) {
  const JsCdPart* p = PartRec(part);
  return p && p->isExplicit != 0 ? 1 : 0;
}

int CdPartIsExplicitAsm(int part) {
  const JsCdPart* p = RecIdx(part);
  if (!p || !p->asmMode) return 0;
  return p->version >= kVersionExplicitAsm || p->setting307 != 0 ? 1 : 0;
}

int CdPartIsPartialExplicitAsm(JsObjHandle* part) {
  if (!part || !ActiveBin() || !RecQuiet(ActiveBin(), part)) return 0;
  const JsCdPart* p = PartRec(part);
  if (!p) return 1;
  return p->asmMode && p->version < kVersionExplicitAsm && p->setting307 == 0 ? 1 : 0;
}

int CdPartHasExplicit(JsObjHandle* part) {
  if (const JsCdPart* p = PartRec(part)) {
    if (p->asmMode && p->setting186 &&
        (p->version >= kVersionExplicitAsm || (p->version >= kVersionExplicit307 && p->setting307)))
      return 1;
    if (OmBinGrpHasObj(ActiveBin(), p->idxGeom)) return 1;
  }
  return CdPartHasExplicitDataFtr(part, nullptr);
}

int CdPartHasStartData(JsObjHandle* part) {
  int hist = -1;
  if (CdPartHistIdx(part, &hist) != 0) return 1;
  const int first = OmBinGrpGetFirst(ActiveBin(), hist);
  if (first < 1) return 0;
  return CdPentIsStartData(first) != 0 ? 1 : 0;
}

int CdPartIsAsm(JsObjHandle* part) {
  const JsCdPart* p = PartRec(part);
  if (!p) return 0;
  if (p->compGrpMode) return CdPartVarIsAsm(part);
  return HasComp(p->idxHist, p->asmMode);
}

int CdPartVarIsAsm(JsObjHandle* part) {
  Loaded l;
  if (!part || Load(part, &l, true) != 0) return 0;
  const int assy = l.p->idxAssy;
  const int assy2 = l.s->idxAssy2;
  const uint8_t mode = l.p->asmMode;
  if (assy < 1 && assy2 < 1) return 0;
  const int has = HasComp(assy, mode) || HasComp(assy2, mode) ? 1 : 0;
  Setting186(&l.part, static_cast<uint8_t>(has));
  return has;
}

int CdPartMkVarAssy(JsObjHandle* part) {
  Loaded l;
  if (!part || Load(part, &l, true) != 0) return 0;
  if (JsCdPart* w = Touch(&l.part)) w->compGrpMode = 1;
  return 0;
}

int CdPartAsmMode(int part) {
  if (part < 1) return 0;
  JsObjHandle h{part, nullptr, 0};
  if (!ActiveBin() || !RecQuiet(ActiveBin(), &h)) return 0;
  if (CdPartGotoOrigin(&h) > 0) return 0;
  const JsCdPart* p = RecQuiet(ActiveBin(), &h);
  return p ? p->asmMode : 0;
}

int CdPartIsInterPartEditing(JsObjHandle* part) {
  const JsCdPart* p = PartRec(part);
  return p && p->setting349 == kInterPartEditing ? 1 : 0;
}

int CdTargIsActAuxFtr() {
  ActiveSlotScope slot(kCdTargSlot);
  if (slot.status() != 0 || !ActiveBin() || !JgTargObj || JgTargObj->cls != kCdClsSketch) return 0;
  JsObjHandle sketch{CdTargIdx(), nullptr, 0};
  if (sketch.idx < 1 || OmBinObjCheck(ActiveBin(), &sketch, kCdClsSketch) != 0) return 0;
  JsObjHandle parent{-1, nullptr, 0};
  if (CdObjGetPar(&sketch, &parent) != 0 || parent.idx < 1) return 0;
  const JsCdPart* p = RecQuiet(ActiveBin(), &parent);
  if (!p || p->idxAuxFtrs < 0) return 0;
  int head = -1;
  if (OmGrpHead(sketch.idx, &head) != 0) return 0;
  return head == p->idxAuxFtrs ? 1 : 0;
}

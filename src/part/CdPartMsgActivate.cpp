// Message 34 of the part: the switch of the application's editing
// environment when the part becomes the current part and when it stops
// being it.
#include <cstring>
#include <string>

#include "base/ApBase.h"
#include "common/DbMsg.h"
#include "core/JkGlobals.h"
#include "core/JkScope.h"
#include "dimeval/DimUnit.h"
#include "feature/CdMtat.h"
#include "geom/GeomTol.h"
#include "om/OmHandle.h"
#include "om/OmMethods.h"
#include "om/OmName.h"
#include "om/OmUid.h"
#include "part/CdCgat.h"
#include "part/CdPartMsg.h"
#include "part/CdPartMsgInt.h"
#include "part/CdPartMsgSlots.h"
#include "part/CdPartSlots.h"
#include "settings/CdUnit.h"
#include "settings/DbPartSettings.h"
#include "style/CdDftSty.h"

using namespace Halvern::Tarvo::Db::PartMsg;

JsCdPartEnv JgCdPartEnv{};

namespace {

constexpr int kUnitSubCode = 2;  // message 96 to idx_extra after the units are set

// The second drafting-default set (the current sheet-metal defaults) and
// its two bytes, to and from the record.
void SaveDrafting(JsCdPart* r) {
  const double set[6] = {JgSmdInnerBendRadius, JgSmdKFactor,     JgSmdThick,
                         JgSmdReliefRatio,     JgSmdReliefValue, JgSmdFlatTol};
  std::memcpy(r->dftValues[1], set, sizeof set);
  r->dftBytes[2] = static_cast<uint8_t>(JgSmdState);
  r->dftBytes[3] = static_cast<uint8_t>(JgSmdRlfInpType);
}
void GiveDrafting(const JsCdPart& r) {
  JgSmdInnerBendRadius = r.dftValues[1][0];
  JgSmdKFactor = r.dftValues[1][1];
  JgSmdThick = r.dftValues[1][2];
  JgSmdReliefRatio = r.dftValues[1][3];
  JgSmdReliefValue = r.dftValues[1][4];
  JgSmdFlatTol = r.dftValues[1][5];
  JgSmdState = r.dftBytes[2];
  JgSmdRlfInpType = r.dftBytes[3];
}

void CallBase(int n, int part) {
  ApBaseFunc fn = ApBaseGetFunction(ApBase(n));
  if (!fn) return;
  if (n == kCdApPartLeave)
    ApBaseCast<void(int)>(fn)(part);
  else
    ApBaseCast<void()>(fn)();
}

int Leave(Loaded& l, JsObjMsg* msg) {
  JsObjMsg unlink;
  JsObjMsgInit(&unlink, kOmMethodDelTemp);
  if (CdPartNetUnlink(&l.part, &unlink) != 0) return 1;
  JsCdPart* r = l.p();
  if (!r) return 1;
  if (!msg->flag) r->isCurrent = 0;
  JgLblMethod = JgCdPartDft.lblMethod;
  r->unitLinear = JgCfLin.id;
  r->unitMass = JgCfMass.id;
  r->activeLayer = JgCdPartEnv.activeLayer;
  std::memcpy(r->activeLayerName, JgCdPartEnv.activeLayerName, sizeof r->activeLayerName);
  std::memcpy(r->dispFlags, JgCdPartEnv.dispFlags, sizeof r->dispFlags);
  r->surfAttr = JgCdPartEnv.surfAttr;
  r->setting45 = JgCdPartEnv.setting45;
  r->autoMerge = static_cast<uint8_t>(JgCdAutoMerge);
  SaveDrafting(r);
  r->setting1102 = JgCdPartEnv.setting1102;
  std::memcpy(r->nameText, JgCdPartEnv.nameText, sizeof r->nameText);
  if (!JgCdPartMsgCalls.skipToFtrTblClear) return DbErrLog(kDbErrNoService, "CdSkipToFtrTblClear");
  JgCdPartMsgCalls.skipToFtrTblClear(l.part.idx);
  CallBase(kCdApPartLeave, l.part.idx);
  CallBase(kCdApPartLeft, -1);
  return 0;
}

// A material or rendering attribute that names no live object is made
// again under the part's name.
int Recreate(JsObjHandle* part, size_t offset, int (*make)(const char*, int*)) {
  JsCdPart* r = RecOf(part);
  int32_t idx = 0;
  std::memcpy(&idx, reinterpret_cast<uint8_t*>(r) + offset, sizeof idx);
  if (idx >= 1) {
    JsObjHandle o{idx, nullptr, 0};
    if (OmUpdHandle(&o) == 0 && o.obj) return 0;
  }
  const std::string name = OmNameGet(&r->name);
  int made = -1;
  if (make(name.c_str(), &made) != 0 || made < 1) return 1;
  if (!(r = RecOf(part))) return 1;
  std::memcpy(reinterpret_cast<uint8_t*>(r) + offset, &made, sizeof made);
  return 0;
}

// The part's linear unit (a unit the table lacks: unit 0, stored), its mass
// unit and the dimension units.
int GiveUnits(JsObjHandle* part) {
  JsCdPart* r = RecOf(part);
  if (CdCfSetLin(r->unitLinear) != 0) {
    r->unitLinear = 0;
    if (CdCfSetLin(0) != 0) return 1;
  }
  CdCfSetMass(r->unitMass);
  if (dmUnitSet(JgCfLin.id, JgCfLin.factor, JgCfLin.name, 1.0) != 0) return 1;
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodClearDisp);
  m.arg1 = kUnitSubCode;
  return Pass(RecOf(part)->idxExtra, &m);
}

// A part without a unique id is numbered (message 15 with a new id) with
// the object manager's recording off.
int GiveUid(JsObjHandle* part) {
  if (RecOf(part)->uid.seq >= 1) return 0;
  JsUid counter{};
  if (OmUid(&counter) != 0) return 1;
  const JkValueSet<int32_t> undo(&JgOm->undoOn, 0);
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodUid);
  m.arg1 = reinterpret_cast<uintptr_t>(&counter);
  return CdPartUidAssign(part, &m);
}

int Enter(Loaded& l) {
  JsCdPart* r = l.p();
  r->isCurrent = 1;
  JgLblMethod = r->lblMethod;
  if (!JgCdPartDrawing) {
    if (GiveUid(&l.part) != 0) return 1;
    if (Recreate(&l.part, offsetof(JsCdPart, idxMtat), CdMtatCreateNamed) != 0) return 1;
    if (Recreate(&l.part, offsetof(JsCdPart, idxCgat), CdCgatCreateForPart) != 0) return 1;
  }
  // The part's graphics attribute record becomes the template.
  JsObjHandle cgat{l.p()->idxCgat, nullptr, 0};
  if (cgat.idx >= 1 && OmUpdHandle(&cgat) == 0 && cgat.obj && cgat.obj->classId == kCdCgatClass &&
      CdCgatGet(&cgat, &JgCdCgAt) != 0)
    return 1;
  if (GiveUnits(&l.part) != 0) return 1;
  const JsCdPart c = *l.p();
  std::memcpy(JgCdPartEnv.dispFlags, c.dispFlags, sizeof c.dispFlags);
  JgCdPartEnv.surfAttr = c.surfAttr;
  if (c.tolPoint > 0.0) JgTolPoint = c.tolPoint;
  JgCdPartEnv.activeLayer = c.activeLayer;
  std::memcpy(JgCdPartEnv.activeLayerName, c.activeLayerName, sizeof c.activeLayerName);
  JgCdPartEnv.setting45 = c.setting45;
  JgCdAutoMerge = c.autoMerge;
  GiveDrafting(c);
  std::memcpy(JgCdPartEnv.nameText, c.nameText, sizeof c.nameText);
  JgCdPartEnv.compGrpMode = c.compGrpMode;
  return 0;
}

int Activate(JsObjHandle* h, JsObjMsg* msg) {
  const auto* word = reinterpret_cast<const int32_t*>(msg->arg1);
  if (!word) return DbErrLog(kDbErrNullArg, "part message 34");
  Loaded l;
  if (Load(h, &l) != 0) return 1;
  if (!JgCdPartDrawing && !Touch(&l.part)) return 1;
  return *word ? Leave(l, msg) : Enter(l);
}

}  // namespace

int CdPartActivate(JsObjHandle* h, JsObjMsg* msg) { return Guard<Activate>(h, msg, "part message 34"); }

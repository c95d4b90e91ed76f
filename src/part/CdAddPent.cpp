// The part-entity add command: the creation and reuse paths outside feature
// regeneration, and the second-object swap while a feature is regenerated.
#include "part/CdAddPent.h"

#include <cstdio>
#include <cstring>

#include "access/CdObjReuse.h"
#include "access/CdObjVar.h"
#include "access/CdTarg.h"
#include "access/CdTargMsg.h"
#include "access/CdTargName.h"
#include "access/CdTargSet.h"
#include "sketch/CdProfEdit.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "core/JkGlobals.h"
#include "core/JkMsg.h"
#include "curve/CdCurveState.h"
#include "display/CdObjDisp.h"
#include "geom/GeomTol.h"
#include "input/InpDataCopy.h"
#include "input/InpDataQuery.h"
#include "input/JkInp.h"
#include "om/OmBin.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmInh.h"
#include "om/OmObj.h"
#include "part/CdPent.h"

namespace {

// The object variable input kind 62 sets, and the kind of the inherited
// layer objects a rewritten entity drops.
constexpr int kVarPentKind62 = 68;
constexpr int kInhLayerKind = 3;

JsObjBin* Bin() { return JgOm ? JgOm->activeBin : nullptr; }

// The class of the object at index in the active bin, 0 when none.
int ClassOf(int index) {
  JsObjHandle h{index, nullptr, 0};
  if (index < 1 || OmUpdHandle(&h) != 0) return 0;
  return h.obj->classId;
}

// The entity's record after the class check and the change mark, else null.
JsCdPent* Touched(JsObjHandle* h) {
  if (OmDocObjChkAndTouch(JgOm, Bin(), h, kCdClsPent) != 0 || OmUpdHandle(h) != 0) return nullptr;
  return static_cast<JsCdPent*>(h->obj->record);
}

// The input's objects listed, the named data copied into the target's bin
// and made persistent; *data the copy. A failure deletes the copy.
int CopyInput(int input, int* data) {
  *data = -1;
  int st = OmBinSetActive(kCdTargSlot);
  if (st == 0) st = CdPentListAdd(input);
  if (st == 0) st = OmBinSetActive(kCdTargSlot);
  if (st == 0) st = CdCopyData(0, input, kCdTargSlot, data);
  if (st == 0) st = OmBinSetActive(kCdTargSlot);
  if (st == 0) st = CdDataPersist(*data);
  if (st != 0 && *data > 0) {
    OmDocNetDelIdx(JgOm, Bin(), data, 0);
    *data = -1;
  }
  return st;
}

// Rewrites the entity being reused; the reuse is ended on every path.
int Rewrite(int slot, const char* name, int data, int second, JsObjHandle* out) {
  JsObjHandle h{slot, nullptr, 0};
  int ignored = 0;
  JsCdPent* r = Touched(&h);
  if (!r) {
    CdObjReuse(-2, &ignored);
    return 1;
  }
  r->construct = static_cast<uint8_t>(JgCdConstruct != 0);
  int oldData = r->idxData;
  r->idxData = data;
  int oldSecond = -1;
  if (second > 0) {
    oldSecond = r->idxSecond;
    r->idxSecond = second;
  }
  if (CdTargIsProf() || CdTargIsProf3()) r->sketch = 0;
  r->refWord = -1;
  ++r->updCount;
  r->tolerance = JgTolPoint;
  std::snprintf(r->name, sizeof r->name, "%s", name);
  int st = CdObjReuse(-2, &ignored);
  if (st != 0) return st;
  JgFtrVersion = r->ftrVersion;
  *out = {slot, nullptr, 0};
  if (oldData > 0 && oldData != data && (st = OmDocNetDelIdx(JgOm, Bin(), oldData, 0)) != 0) return st;
  if (oldSecond > 0 && oldSecond != second && (st = OmDocNetDelIdx(JgOm, Bin(), oldSecond, 0)) != 0) return st;
  return OmDocObjDelInh(JgOm, Bin(), &h, kCdClsLayer, kInhLayerKind);
}

// The second object swapped while the feature is regenerated.
int Regenerate(int second, JsObjHandle* out) {
  *out = {JgFtrIndex, nullptr, 0};
  if (second < 1) return 0;
  JsObjHandle h{JgFtrIndex, nullptr, 0};
  JsCdPent* r = Touched(&h);
  if (!r) return 1;
  const int old = r->idxSecond;
  r->idxSecond = second;
  if (CdTargIsProf() && old > 0 && ClassOf(old) != ClassOf(second)) {
    char name[sizeof r->name + 1] = {};
    std::memcpy(name, r->name, sizeof r->name);
    DbErrLog(kCdAddPentErrClassChanged, name);
    JsObjHandle sketch{CdTargIdx(), nullptr, 0};
    if (int st = CdProfDelRelatedDimAndCns(&sketch, old); st != 0) return st;
  }
  if (old > 0 && old != second) return OmDocNetDelIdx(JgOm, Bin(), old, 0);
  return 0;
}

// A new entity whose later step failed: it and the data copy are deleted.
void Undo(JsObjHandle* h, int* data, JsObjHandle* out) {
  OmBinSetActive(kCdTargSlot);
  OmDocNetDel(JgOm, Bin(), h);
  OmDocNetDelIdx(JgOm, Bin(), data, 0);
  *out = {-1, nullptr, 0};
}

}  // namespace

int CdAddPent(int input, int length, int kind, int second, int option, JsObjHandle* out) {
  if (!out) return DbErrLog(kDbErrBadArg, "CdAddPent: no output handle");
  *out = {-1, nullptr, 0};
  try {
    if (JgFtrRegen != 0) return Regenerate(second, out);
    if (int st = CdTargActivate(); st != 0) return st;
    char name[32] = {};
    if (int st = JkInpObjName(input, length, kind, name); st != 0) return st;
    name[sizeof name - 1] = 0;
    JgFtrName[0] = 0;
    if (length > 0) JkErrLogMsg(0, 0, "CdAddPent", 0, name);
    int data = -1;
    if (int st = CopyInput(input, &data); st != 0) return st;
    int slot = -1;
    int st = CdObjReuse(-1, &slot);
    if (st == 0 && slot < 1) {
      JsObjHandle made{-1, nullptr, 0};
      st = OmBinSetActive(kCdTargSlot);
      if (st == 0) st = CdPentCreate(name, data, second, option, JgCdConstruct, &made);
      if (st == 0) *out = {made.idx, nullptr, 0};
    } else if (st == 0) {
      st = Rewrite(slot, name, data, second, out);
      if (st != 0 && out->idx > 0) return st;  // the entity holds the copy now
    }
    if (st != 0) {
      OmDocNetDelIdx(JgOm, Bin(), &data, 0);
      return st;
    }
    const bool made = slot < 1;
    JsObjHandle h{out->idx, nullptr, 0};
    const int one = 1;
    if (kind == kCdAddPentKindVar68) st = CdObjVarSet(&h, kVarPentKind62, &one);
    if (st == 0) st = CdTargAddTo(&h, -1);
    if (st == 0) st = CdObjDraw(&h, 0);
    if (st != 0 && made) Undo(&h, &data, out);
    return st;
  } catch (...) {
    return DbErrCaught("CdAddPent");
  }
}

// Predicates of the active target and the containment rule of its classes.
#include "access/CdTargPred.h"

#include <cstdint>
#include <initializer_list>

#include "access/ActiveSlotScope.h"
#include "access/CdObjLink.h"
#include "access/CdObjName.h"
#include "access/CdObjState.h"
#include "access/CdObjVar.h"
#include "access/CdPathAct.h"
#include "access/CdTarg.h"
#include "access/CdTargSet.h"
#include "access/CdVersion.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "core/JkConfig.h"
#include "core/JkFile.h"
#include "core/JkMsg.h"
#include "core/JkStr.h"
#include "om/OmBin.h"
#include "om/OmClass.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmName.h"

using namespace Halvern::Tarvo::Db;

int JgModelMode = 0;

namespace {

constexpr int kVarSub = 180, kVarAsm = 241, kVarExplode = 337;

int Cls() { return JgTargObj ? JgTargObj->cls : kCdTargNoClass; }
bool HasObject() { return JgTargObj && JgTargObj->handle.idx >= 1; }
JsObjBin* ActiveBin() { return JgOm ? JgOm->activeBin : nullptr; }

// A byte variable of the target object read in the target bin; 0 when
// there is none.
int TargByteVar(int number) {
  if (!HasObject() || !JgOm) return 0;
  ActiveSlotScope slot(kCdTargSlot);
  if (slot.status() != 0) return 0;
  uint8_t v = 0;
  JsObjHandle h{JgTargObj->handle.idx, nullptr, 0};
  return CdObjVarGet(&h, number, &v) == 0 ? v : 0;
}

}  // namespace

int CdTargCritPnt() { return HasObject() && Cls() == kCdClsSketch ? 1 : 0; }

int CdTargProjPnt() {
  const int c = Cls();
  return c == kCdClsSketch || c == kCdClsSheet || c == kCdClsDrawing ? 1 : 0;
}

int CdTargModelMode() { return Cls() == kCdClsPart ? JgModelMode : 1; }

int CdTargCheckClass(int cls) {
  if (Cls() == cls) return 0;
  char text[512] = "";
  if (HasObject()) {
    ActiveSlotScope slot(kCdTargSlot);
    JsObjHandle h{JgTargObj->handle.idx, nullptr, 0};
    CdObjClassAndName(&h, text, sizeof(text));
  }
  const char* want = OmClassName(cls);
  JkErrLogFmt(JkDbErrID(), kDbErrTargetWrongClass, "", 0, text, want ? want : "");
  return 1;
}

int CdTargDim() {
  if (!JgTargObj) return 3;
  const int c = Cls();
  return c == kCdClsSketch || c == kCdClsSheet || c == kCdClsDrawing ? 2 : 3;
}

int CdTargHasGraphics() {
  if (!JgTargObj) return 1;
  const int c = Cls();
  return c == kCdTargNoClass || c == 0 || c == kCdClsDrawing || c == kCdClsEqns ? 0 : 1;
}

int CdTargIsRotatable() {
  if (!JgTargObj) return 0;
  switch (Cls()) {
    case kCdClsSketch:
      return JgTargObj->pathCount >= 2 && OmBinObjClassIdx(ActiveBin(), JgTargObj->path[1]) == kCdClsSheet ? 0 : 1;
    case kCdClsPart:
    case kCdClsAnim:
    case kCdClsSketch3:
    case kCdClsPlan: return 1;
    default: return 0;
  }
}

int CdTargCheck2D() {
  if (CdTargActivate() != 0) return 1;
  const int c = Cls();
  if (c == kCdClsSketch || c == kCdClsSheet) return 0;
  JkErrLogNum(JkDbErrID(), kDbErrTargetNotSketchOrSheet, "", 0);
  return 1;
}

int CdTargIsInactive() {
  if (!JgTargObj || !JgOm || !JgOm->bins[kCdTargSlot]) return 1;
  if (!OmBinIsEditable(JgTargObj->fileName, 0) || !OmBinIsEditable2(JgOm->bins[kCdTargSlot], 0)) return 1;
  if (JgTargObj->handle.idx < 1) return 0;
  ActiveSlotScope slot(kCdTargSlot);
  return OmObjInactiveIdx(JgTargObj->handle.idx);
}

int CdTargIsBlock() { return Cls() == kCdClsSketch ? TargByteVar(kVarSub) : 0; }

int CdTargIsSubPart() { return Cls() == kCdClsPart ? TargByteVar(kVarSub) : 0; }

int CdTargAsmMode() {
  if (!HasObject()) {
    int yes = 0;
    return JkConfigYesOrNo("Jk.AssyMode", &yes) == 0 && yes ? 1 : 0;
  }
  if (CdTargIsInactive() || Cls() != kCdClsPart) return 0;
  return TargByteVar(kVarAsm);
}

int CdIsExplosiveView() {
  if (!JgTargObj || Cls() != kCdClsPart || !HasObject()) return 0;
  ActiveSlotScope slot(kCdTargSlot);
  if (slot.status() != 0 || !ActiveBin()) return 0;
  int32_t v = 0;
  JsObjHandle h{JgTargObj->handle.idx, nullptr, 0};
  return CdObjVarGet(&h, kVarExplode, &v) == 0 && v != 0 ? 1 : 0;
}

int CdTargLastMod() {
  if (CdTargBin_NoErr() != 0) return 0;
  return CdObjLastMod(JgTargObj->handle.idx);
}

int CdTargParentKlass() {
  if (!HasObject()) return -1;
  ActiveSlotScope slot(kCdTargSlot);
  int par = -1;
  if (CdObjGetParIdx(JgTargObj->handle.idx, &par) != 0 || par < 1) return -1;
  return OmBinObjClassIdx(ActiveBin(), par);
}

int CdTargHasPar() {
  if (!HasObject()) return 0;
  ActiveSlotScope slot(kCdTargSlot);
  JsObjHandle h{JgTargObj->handle.idx, nullptr, 0};
  JsObjHandle par{-1, nullptr, 0};
  if (CdObjGetPar(&h, &par) == 0 && par.idx > 0) return Cls() == kCdClsPart ? 2 : 1;
  return 0;
}

int CdTargSameNames() {
  if (!HasObject()) return 0;
  ActiveSlotScope slot(kCdTargSlot);
  if (slot.status() != 0 || !ActiveBin()) return 0;
  JsObjHandle h{JgTargObj->handle.idx, nullptr, 0};
  const char* name = CdObjName(&h);
  char base[256] = "";
  if (JkFileRmExt(ActiveBin()->name, base, sizeof(base)) != 0) return 0;
  return name && JkStrSame(name, base) ? 1 : 0;
}

int CdTargIsParent(int parentClass, int childClass) {
  if (parentClass < kCdClsSketch || parentClass > kCdClsPlan2) return 0;
  auto in = [childClass](std::initializer_list<int> l) {
    for (int c : l) {
      if (c == childClass) return 1;
    }
    return 0;
  };
  switch (parentClass) {
    case kCdClsSketch:
    case kCdClsSketch3: return in({kCdClsBlock, kCdClsEqns});
    case kCdClsBlock: return 1;
    case kCdClsPart: return in({kCdClsSketch, kCdClsBlock, kCdClsPart, kCdClsEqns, kCdClsAnim, kCdClsSketch3});
    case kCdClsSheet: return in({kCdClsSketch, kCdClsBlock, kCdClsPart, kCdClsEqns});
    case kCdClsDrawing: return in({kCdClsSheet});
    case kCdClsPlan:
    case kCdClsPlan2: return in({kCdClsSketch, kCdClsEqns});
    default: return 0;
  }
}

int CdTargRootObj(JsObjHandle* h) {
  if (!h) return DbErrLog(kDbErrNullArg, "CdTargRootObj");
  if (!JgTargObj) return 1;
  const int n = CdPathFirstObj2(JgTargObj->pathCount, JgTargObj->path);
  if (n < 2 || n > JgTargObj->pathCount) return 1;
  if (CdPickPathAct(n, JgTargObj->path) != 0) return 1;
  *h = JsObjHandle{JgTargObj->path[n - 1], nullptr, 0};
  return 0;
}

int CdTargGetLastPart(JsObjHandle* h) {
  if (!h) return DbErrLog(kDbErrNullArg, "CdTargGetLastPart");
  *h = JsObjHandle{-1, nullptr, 0};
  if (CdTargActivate() != 0) return 1;
  for (int i = JgTargObj->pathCount - 1; i >= 1; --i) {
    if (OmBinObjClassIdx(ActiveBin(), JgTargObj->path[i]) != kCdClsPart) continue;
    if (JgTargObj->path[i] == 0) return 1;
    *h = JsObjHandle{JgTargObj->path[i], nullptr, 0};
    return OmUpdHandle(h);
  }
  return 1;
}

int CdTargCnt() { return CdTargFile_NoErr() != 0 ? 0 : CdRootCnt(); }

int CdTargFirst() {
  if (CdTargFile_NoErr() != 0) return 0;
  const int first = OmRootListFirst();
  return first > 0 ? first : 0;
}

int CdTargNth(int n) {
  if (CdTargFile_NoErr() != 0) return 0;
  const int idx = OmBinNameListNth(ActiveBin(), n);
  return idx > 0 ? idx : 0;
}

// The part's small record chores: the name counters copied between two
// parts (and the outer shells' visibility that follows), the position code
// of an explicit component's label, the animation override test and an
// attribute item's value as text.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "access/CdObjAttr.h"
#include "access/CdObjLink.h"
#include "access/CdObjVar.h"
#include "common/DbCallbacks.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "display/CdDispState.h"
#include "feature/CdLblWords.h"
#include "feature/LblMgr.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmLbl.h"
#include "om/OmMethods.h"
#include "part/CdPent.h"
#include "part/CdBrepOps.h"
#include "part/CdPartAt.h"
#include "part/CdPartDisp.h"
#include "part/CdPartSlots.h"
#include "part/CdPartStateInt.h"
#include "part/CdPartSvcSlots.h"
#include "assembly/CdAtItem.h"

namespace {

using namespace Halvern::Tarvo::Db::PartState;

constexpr int kNone = -1;           // a label's missing position code or parent
constexpr int kBackupExplicit = 2;  // the backup kind of explicit data
constexpr int kVarItemShown = 358;  // an attribute item object's switch: its value is read
constexpr uint8_t kShown = 0;       // the display mode of shown outer shells
constexpr double kYes = 0.5;        // a number value above this in magnitude reads as yes

void CopyCounters(const JsCdPart& from, JsCdPart* to) {
  std::memcpy(to->nameCounters0, from.nameCounters0, sizeof to->nameCounters0);
  std::memcpy(to->nameCounters1, from.nameCounters1, sizeof to->nameCounters1);
  std::memcpy(to->nameCounters2, from.nameCounters2, sizeof to->nameCounters2);
}

// Visit callback (message 11): arg1 points at the display mode the shell takes.
int SetShellMode(JsObjHandle* shell, JsObjMsg* msg) {
  const auto* mode = reinterpret_cast<const uint8_t*>(msg->arg1);
  return CdObjSetMode(shell, *mode);
}

int NameCntCopy(int direction, JsObjHandle* part, JsObjHandle* other) {
  JsCdPart* a = RecQuiet(ActiveBin(), part);
  JsCdPart* b = RecQuiet(ActiveBin(), other);
  if (!a || !b) return 0;
  JsObjHandle* to = direction ? part : other;
  const JsCdPart from = direction ? *b : *a;
  JsCdPart* w = Touch(to);
  if (!w) return 1;
  CopyCounters(from, w);
  a = RecQuiet(ActiveBin(), part);
  if (!a || !a->notRoot) return 0;
  Loaded l;
  if (Load(part, &l, true) != 0) return 1;
  if (l.s->idxBrep < 1) return 0;  // no brep: no shells to mark
  JsObjHandle brep{l.s->idxBrep, nullptr, 0};
  uint8_t mode = direction ? kShown : kCdObjModePermaBlanked;
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodTrav);
  m.arg1 = reinterpret_cast<uintptr_t>(&mode);
  m.arg2 = reinterpret_cast<uintptr_t>(&SetShellMode);
  return CdBrepMsgOuterShells(&brep, &m);
}

int ExpCompLblNum(JsObjHandle* comp, int* counter) {
  JsObjBin* bin = ActiveBin();
  if (!bin || OmBinObjCheck(bin, comp, kCdClsComp) != 0) return 0;
  const int* lbl = OmLblPtr(comp);
  if (!lbl || *lbl == 0 || *lbl == kNone) return 0;
  std::vector<int> copy(lbl, lbl + OmLblLen(lbl));
  const int* code = CdLblPosCodePtr(copy.data());
  if (!code || *code != kNone || CdLblGetPar(copy.data()) != kNone) return 0;
  int ftr = -1;
  if (CdLblFtrIdx(1, -1, copy.data(), &ftr, 0) != 0 || ftr < 1) return 0;
  if (CdPentIsBackupIdx(ftr) != kBackupExplicit) return 0;
  int* at = CdLblPosCodePtr(copy.data());
  if (at && *at < 0) *at = *counter;
  ++*counter;
  return OmLblSet(comp, copy.data());
}

int AnimOverride(JsObjHandle* part) {
  if (JgActiveAnim < 0) return 0;
  const JsCdPart* r = RecQuiet(ActiveBin(), part);
  if (!r || !r->animOverride) return 0;
  int parent = -1;
  if (CdObjGetParIdx(JgActiveAnim, &parent) != 0) return 0;
  return parent == part->idx ? 1 : 0;
}

int AtItemValue(int attr, int row, int item, char* buf, int size) {
  JsObjBin* bin = ActiveBin();
  JsObjHandle at{attr, nullptr, 0};
  if (!bin || attr < 1 || OmBinObjCheck(bin, &at, kCdClsPartAt) != 0) return 0;
  int itemObj = -1;
  if (CdPartAtItemGet(&at, item, nullptr, &itemObj, nullptr) != 0 || itemObj < 1) return 0;
  int32_t shown = 0;
  if (CdObjVarGetIdx(itemObj, kVarItemShown, &shown) != 0 || !shown) return 0;
  JsCdAtItem value{};
  JsObjHandle ih{itemObj, nullptr, 0};
  if (int st = CdAtItemGet(&ih, row >= 1 ? row : -1, &value)) return st;
  if (size < 1) {
    buf[0] = std::fabs(value.number) > kYes ? 1 : 0;
    return 0;
  }
  std::snprintf(buf, static_cast<size_t>(size), "%s", value.value);
  return 0;
}

}  // namespace

int CdPartNameCntCopy(int direction, JsObjHandle* part, JsObjHandle* other) {
  if (!part || !other) return 0;
  try {
    return NameCntCopy(direction, part, other);
  } catch (...) {
    return DbErrCaught("CdPartNameCntCopy");
  }
}

int CdPartExpCompLblNum(JsObjHandle* comp, int* counter) {
  if (!comp || !counter) return DbErrLog(kDbErrNullArg, "CdPartExpCompLblNum");
  try {
    return ExpCompLblNum(comp, counter);
  } catch (...) {
    return DbErrCaught("CdPartExpCompLblNum");
  }
}

int CdPartAnimOverride(JsObjHandle* part) {
  if (!part) return 0;
  try {
    return AnimOverride(part);
  } catch (...) {
    DbErrCaught("CdPartAnimOverride");
    return 0;
  }
}

int CdPartAtItemValue(JsObjHandle* /*owner*/, int attr, int row, int item, char* buf, int size) {
  if (!buf) return DbErrLog(kDbErrNullArg, "CdPartAtItemValue");
  try {
    return AtItemValue(attr, row, item, buf, size);
  } catch (...) {
    return DbErrCaught("CdPartAtItemValue");
  }
}

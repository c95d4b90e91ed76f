// The shell chain of a brep's shape: unlinking and deleting a shell, the
// permanent deletion of suppressed shells, and rebuilding the chain from
// the outer shells.
#include "access/CdObjAttr.h"
#include "access/CdObjVar.h"
#include "part/CdBrepInt.h"
#include "part/CdBrepOps.h"
#include "part/CdShape.h"
#include "part/CdShellOps.h"

using namespace Halvern::Tarvo::Db::Brep;

namespace {

constexpr int kChainSteps = 1000000;  // the longest chain an unlink walks
constexpr uint8_t kModePerma = 253;   // a shell to be deleted permanently

int SetNext(int shell, int next) {
  const int32_t v = next;
  return CdObjVarSetIdx(shell, kCdBrepVarNextShell, &v);
}

// Each entity of the shell that is live and no backup copy loses a use, or
// when it has one use at most, leaves its group and the object network.
int DropEntities(const int* entities, int count) {
  for (int k = 0; k < count; ++k) {
    JsObjHandle e{entities[k], nullptr, 0};
    if (OmUpdHandle(&e) != 0 || OmObjInactiveOrBackup(&e)) continue;
    int32_t uses = 0;
    if (CdObjVarGet(&e, kCdBrepVarUseCount, &uses) == 0 && uses > 1) {
      --uses;
      if (CdObjVarSet(&e, kCdBrepVarUseCount, &uses) != 0) return 1;
      continue;
    }
    if (OmUpdHandle(&e) != 0) return 1;
    if (OmDocGrpRem(JgOm, ActiveBin(), &e) != 0) return 1;
    if (OmDocNetDel(JgOm, ActiveBin(), &e) != 0) return 1;
  }
  return 0;
}

}  // namespace

int CdBrepRemShell(JsObjHandle* brep, int shell) {
  int shape = -1;
  if (int st = CdBrepFirstShape(brep, &shape)) return st;
  if (shape < 1) return 0;
  int first = -1;
  if (int st = CdShapeFirstShell(shape, &first)) return st;
  if (first < 1) return 0;
  if (first == shell) return CdShapeSetShell(shape, NextShell(shell));
  int prev = first;
  for (int step = 0; step < kChainSteps; ++step) {
    const int next = NextShell(prev);
    if (next < 1) return 0;
    if (next == shell) return SetNext(prev, NextShell(shell));
    prev = next;
  }
  return DbErrLog(kDbErrBadArg, "CdBrepRemShell: the shell chain does not end");
}

int CdBrepDelShell(JsObjHandle* brep, int shell) {
  if (int st = CdBrepRemShell(brep, shell)) return st;
  int count = 0;
  int* entities = nullptr;
  int st = CdShellEnt(shell, 0, &count, &entities);
  if (st == 0) st = DropEntities(entities, count);
  JkMemFree(reinterpret_cast<void**>(&entities));
  return st != 0 ? 1 : 0;
}

int CdBrepDelPerma(JsObjHandle* brep) {
  JsOmList list{};
  int outer = -1;
  int st = CdBrepOuterShell(brep, &outer, nullptr, &list);
  for (int k = 0; k < list.count && st == 0; ++k) {
    if (CdObjModeIdx(list.array[k]) == kModePerma) st = CdBrepDelShell(brep, list.array[k]);
  }
  JkMemFree(reinterpret_cast<void**>(&list.array));
  return st;
}

int CdBrepRelinkShells(JsObjHandle* brep, int shape) {
  if (!BrepErr(brep)) return 1;
  // The outer shells first, so that a brep without one is left as it was.
  JsOmList list{};
  int outer = -1;
  int count = 0;
  int st = CdBrepOuterShell(brep, &outer, &count, &list);
  if (st == 0 && (outer < 1 || list.count < 1)) st = DbErrLog(kDbErrBrepNoOuterShell, "CdBrepRelinkShells");
  if (st == 0 && shape < 0) st = CdBrepFirstShape(brep, &shape);
  if (st == 0 && shape < 1) st = CdShapeNewForBrep(brep->idx, -1, &shape);
  if (st == 0) {
    if (count == 1 && (list.count == 1 || NextShell(outer) >= 1)) {
      st = CdShapeSetShell(shape, outer);
    } else {
      st = CdShapeSetShell(shape, list.array[0]);
      for (int k = 0; k < list.count && st == 0; ++k) {
        st = SetNext(list.array[k], k + 1 < list.count ? list.array[k + 1] : -1);
      }
    }
  }
  JkMemFree(reinterpret_cast<void**>(&list.array));
  if (st != 0) return st;
  return CdBrepOneShape(brep, shape);
}

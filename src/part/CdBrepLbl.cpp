// The shell ids of a brep made unique, and the running edge and face
// numbers it hands out.
#include "access/CdObjVar.h"
#include "om/OmGrp.h"
#include "part/CdBrepInt.h"
#include "part/CdBrepOps.h"
#include "part/CdBrepSlots.h"

using namespace Halvern::Tarvo::Db::Brep;

namespace {

constexpr int kShapeFtrRefresh = 1;

bool Used(const JsOmList& used, int id) {
  for (int k = 0; k < used.count; ++k) {
    if (used.array[k] == id) return true;
  }
  return false;
}

}  // namespace

int CdBrepShellIdsRenum(JsObjHandle* brep) {
  const JsCdBrep* r = BrepErr(brep);
  if (!r) return 1;
  const int start = r->nextShellId;
  int next = start;
  int count = 0;
  int* shells = nullptr;
  if (int st = GroupList(r->shellGrp, &count, &shells)) return st;
  JsOmList used{};
  int st = 0;
  for (int k = 0; k < count && st == 0; ++k) {
    int32_t id = 0;
    if (CdObjVarGetIdx(shells[k], kCdBrepVarShellId, &id) != 0) id = 0;
    if (id >= 1 && !Used(used, id)) {
      st = OmAddToList(&used, id);
      if (st == 0) st = SlotShellShapeFtr(shells[k], kShapeFtrRefresh);
      continue;
    }
    while (Used(used, next)) ++next;
    id = next++;
    st = OmAddToList(&used, id);
    if (st == 0) st = SlotShellIdSet(shells[k], id);
  }
  JkMemFree(reinterpret_cast<void**>(&used.array));
  JkMemFree(reinterpret_cast<void**>(&shells));
  if (st != 0) return st;
  if (next == start) return 0;
  if (OmUpdHandle(brep) != 0) return 1;
  JsCdBrep* w = BrepTouch(brep);
  if (!w) return 1;
  w->nextShellId = next;
  return 0;
}

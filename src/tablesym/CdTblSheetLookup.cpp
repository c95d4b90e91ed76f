// The next free table label on the active sheet and the view-group test of
// the sheet's pick filter.
#include "tablesym/CdTblSheetLookup.h"

#include <climits>

#include "access/ActiveSlotScope.h"
#include "access/CdObjVar.h"
#include "access/CdTarg.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "drawview/JsView3.h"
#include "feature/CdId.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "om/OmHandle.h"
#include "om/OmMethods.h"
#include "sheet/CdSheetTrav.h"
#include "tablesym/CdTable.h"
#include "tablesym/CdTref.h"

using Halvern::Tarvo::Db::ActiveSlotScope;

namespace {

// Finds the label number that follows the highest in use for one kind of table, and tells whether
// a view's two object groups hold an object. The label search nests two walks over one
// JsCdTblLblScan whose address travels in arg1 of the message: the step at a table filters by kind
// and starts the walk of that table's references, and the step at a reference raises the running
// number. Both steps go through Step, which rejects a request without a scan and passes over
// objects of another class.
int ClassOf(JsObjHandle* h) {
  if (!h || !JgOm || !JgOm->activeBin) return -1;
  JsObjHandle o{h->idx, nullptr, 0};
  return OmUpdHandle(&o) == 0 && o.obj ? o.obj->classId : -1;
}

// A step of the scan at h: f(scan, a fresh handle of h) when h is of the
// class, 0 for another object.
template <class F>
int Step(JsObjHandle* h, JsObjMsg* request, int cls, const char* op, F f) {
  auto* scan = request ? reinterpret_cast<JsCdTblLblScan*>(request->arg1) : nullptr;
  if (!scan) return DbErrLog(kDbErrNullArg, op);
  if (ClassOf(h) != cls) return 0;
  // The step gets a handle built from the index alone, so what it resolves leaves the traversal's
  // own handle as it was.
  JsObjHandle o{h->idx, nullptr, 0};
  return f(*scan, &o);
}

// The members of a view's group variable: 0 with the list (the caller
// frees it), 1 when it cannot be read or listed.
int Members(JsObjHandle* view, int var, int* count, int** members) {
  *count = 0;
  *members = nullptr;
  int32_t group = -1;
  if (CdObjVarGet(view, var, &group) != 0) return 1;
  return OmDocGrpList(JgOm, JgOm->activeBin, group, count, members) != 0 ? 1 : 0;
}

bool Among(int count, const int* members, int obj) {
  for (int k = 0; members && k < count; ++k)
    if (members[k] == obj) return true;
  return false;
}

}  // namespace

int CdTblLblKindScan(JsObjHandle* table, JsObjMsg* request) {
  return Step(table, request, kCdClsDrawTable, "CdTblLblKindScan", [&](JsCdTblLblScan& scan, JsObjHandle* t) {
    uint8_t kind = 0;
    if (const int st = CdObjVarGet(t, kCdTblVarLblKind, &kind); st != 0) return st;
    if (kind != scan.kind) return 0;
    // The request is copied before its callback is swapped, so the outer walk keeps
    // CdTblLblKindScan in arg2 while both walks share the scan in arg1.
    JsObjMsg m = *request;
    m.arg2 = reinterpret_cast<uintptr_t>(static_cast<JfOmTravCb>(CdTblLblMaxScan));
    return CdTableTravPts(t, &m);
  });
}

int CdTblLblMaxScan(JsObjHandle* ref, JsObjMsg* request) {
  return Step(ref, request, kCdClsTref, "CdTblLblMaxScan", [](JsCdTblLblScan& scan, JsObjHandle* r) {
    int number = 0;
    if (const int st = CdTrefGetID(r, &number); st != 0) return st;
    // Numbers 3, 7 and 5 take next from 1 to 4, then to 8, and leave it at 8; a number below 1
    // changes nothing.
    if (scan.next > number) return 0;
    if (number == INT_MAX) return DbErrLog(kDbErrBadArg, "CdTblLblMaxScan: a label number without a successor");
    scan.next = number + 1;
    return 0;
  });
}

int CdTblNextLblInSheet(int kind, int* next) {
  if (!next) return DbErrLog(kDbErrNullArg, "CdTblNextLblInSheet");
  *next = 1;
  if (!CdTargIsSheet()) return 1;
  ActiveSlotScope slot(kCdTargSlot);
  if (slot.status() != 0) return 1;
  JsCdTblLblScan scan{kind, 1};
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodTrav);
  m.arg1 = reinterpret_cast<uintptr_t>(&scan);
  m.arg2 = reinterpret_cast<uintptr_t>(static_cast<JfOmTravCb>(CdTblLblKindScan));
  JsObjHandle sheet = JgTargObj->handle;
  if (const int st = CdSheetTravTbl(&sheet, &m); st != 0) return st;
  *next = scan.next;
  return 0;
}

int CdV3ObjInViewGrp(JsObjHandle* view, const int* obj, int* flag) {
  if (flag) *flag = 0;
  if (!view || !obj || ClassOf(view) != kCdView3Class) return 0;
  JsObjHandle v{view->idx, nullptr, 0};
  int found = 0, result = 0, count = 0;
  int* members = nullptr;
  if (Members(&v, kCdV3VarGrpFirst, &count, &members) != 0) {
    JkMemFree(reinterpret_cast<void**>(&members));
    return 1;
  }
  for (int k = 0; k < count && !found; ++k) {
    if (members[k] != *obj) continue;
    int mode = -1;
    if (CdIdGet(*obj, kCdV3GrpModeId, &mode) == 1) {
      result = 1;
      break;
    }
    // Another mode, or the -1 left when none was stored, does not settle the matter: the loop goes
    // on and the second group may still decide.
    if (mode == 0 || mode == 1) {
      found = 1;
      result = mode;
    }
  }
  // Released before the second call of Members, which sets the pointer to null first and would
  // lose the block.
  JkMemFree(reinterpret_cast<void**>(&members));
  if (!found && result == 0) {
    if (Members(&v, kCdV3VarGrpSecond, &count, &members) != 0) {
      result = 1;
    } else if (Among(count, members, *obj)) {
      found = 1;
      result = 1;
    }
    JkMemFree(reinterpret_cast<void**>(&members));
  }
  if (flag) *flag = found;
  return result;
}

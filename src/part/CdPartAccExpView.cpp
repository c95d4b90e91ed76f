// The explode views of a part: their list, names and search, the test for
// more than one and the deletion of the whole group.
#include "access/CdTarg.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "om/OmObj.h"
#include "part/CdPartAcc.h"
#include "part/CdPartAccInt.h"

using namespace Halvern::Tarvo::Db;
using namespace Halvern::Tarvo::Db::PartAcc;
using PartState::Loaded;

int CdPartExpViewList(JsObjHandle* part, int* count, int** array) {
  return ListOf(part, &JsCdPart::idxExpViews, count, array, "CdPartExpViewList");
}

int CdPartAnyExpView(JsObjHandle* part, int* flag) {
  try {
    if (!flag) return DbErrLog(kDbErrNullArg, "CdPartAnyExpView");
    *flag = 0;
    Loaded l;
    if (Open(part, &l) != 0) return 1;
    if (l.p->idxExpViews < 0) return 0;
    int n = 0;
    int* members = nullptr;
    if (Members(l.p->idxExpViews, &n, &members) != 0) return 1;
    JkMemFree(reinterpret_cast<void**>(&members));
    *flag = n > 1 ? 1 : 0;
    return 0;
  } catch (...) {
    return DbErrCaught("CdPartAnyExpView");
  }
}

int CdPartExpViewNames(JsObjHandle* part, int* count, char** names) {
  return NamesOf(part, &JsCdPart::idxExpViews, count, names, "CdPartExpViewNames");
}

int CdPartExpViewFind(const char* name, int* index) {
  try {
    if (index) *index = -1;
    if (!name || !index) return DbErrLog(kDbErrNullArg, "CdPartExpViewFind");
    if (!CdTargIsPart()) return 1;
    JsObjHandle part{CdTargIdx(), nullptr, 0};
    Loaded l;
    if (Open(&part, &l) != 0) return 1;
    return FindNamed(l.p->idxExpViews, 0, name, index);
  } catch (...) {
    return DbErrCaught("CdPartExpViewFind");
  }
}

int CdPartExpViewsDel(JsObjHandle* part) {
  try {
    Loaded l;
    if (Open(part, &l) != 0) return 1;
    if (l.p->idxExpViews < 1) return 0;
    int n = 0;
    int* views = nullptr;
    if (Members(l.p->idxExpViews, &n, &views) != 0) return 1;
    JsCdPart* r = PartState::Touch(&l.part);
    // Every view of the group goes with its network, not only the first;
    // the last goes first, so that a failure leaves the field on a live view.
    int st = r ? 0 : 1;
    for (int k = n - 1; k >= 0 && st == 0; --k) st = OmDocNetDelIdx(JgOm, PartState::ActiveBin(), views[k], 0);
    JkMemFree(reinterpret_cast<void**>(&views));
    if (st != 0) return 1;
    if (OmUpdHandle(&l.part) == 0) static_cast<JsCdPart*>(l.part.obj->record)->idxExpViews = -1;
    return 0;
  } catch (...) {
    return DbErrCaught("CdPartExpViewsDel");
  }
}

// A part's component groups: the objects of a class, the objects of an
// assembly feature and the insertion of a component.
#include "access/CdObjLink.h"
#include "access/CdObjState.h"
#include "core/JkList.h"
#include "core/JkMem.h"
#include "om/OmBin.h"
#include "om/OmGrp.h"
#include "part/CdPartHist.h"
#include "part/CdPartHistSlots.h"
#include "part/CdPartState.h"
#include "part/CdPartStateInt.h"

using namespace Halvern::Tarvo::Db;
using namespace Halvern::Tarvo::Db::PartState;

namespace {

// Appends each member of the group that keep accepts to the list of
// handles; 1 when the group cannot be listed or the list cannot grow.
template <class Keep>
int AppendMembers(int group, JsListObj* list, Keep keep) {
  // An index below 1 stands for no group and counts as success with nothing appended, so callers
  // can pass -1 to leave a group out.
  if (group < 1) return 0;
  int n = 0;
  int* members = nullptr;
  if (OmDocGrpList(JgOm, ActiveBin(), group, &n, &members) != 0) return 1;
  int st = 0;
  for (int k = 0; k < n && st == 0; ++k) {
    if (!keep(members[k])) continue;
    JsObjHandle h{members[k], nullptr, 0};
    OmUpdHandle(&h);
    st = JkListIns(list, list->count, &h) != 0 ? 1 : 0;
  }
  // A failed insertion ends the loop through st instead of returning, so the member array is
  // released here in that case too.
  JkMemFree(reinterpret_cast<void**>(&members));
  return st;
}

}  // namespace

int CdPartAssyObjsByClass(JsObjHandle* part, int cls, int* count, JsObjHandle** array) {
  if (!count || !array) return DbErrLog(kDbErrNullArg, "CdPartAssyObjsByClass");
  *count = 0;
  *array = nullptr;
  Loaded l;
  if (!part || Load(part, &l, false) != 0) return 1;
  // Any other class is answered with success, a count of 0 and a null array.
  if (cls != kCdClsComp && cls != kCdClsAlign) return 0;
  // The part's own group comes first, then the state's. For kCdClsAlign with asmMode set the pair
  // is {idxAssy, -1}, so the state's group is skipped; kCdClsComp searches both.
  const int groups[2] = {l.p->idxAssy, (cls == kCdClsAlign && l.p->asmMode) ? -1 : l.s->idxAssy2};
  JsListObj* list = nullptr;
  if (JkListMk(2, sizeof(JsObjHandle), 8, 8, 0, &list) != 0) return 1;
  auto ofClass = [cls](int idx) { return OmBinObjClassIdx(ActiveBin(), idx) == cls; };
  int st = 0;
  for (int g : groups)
    if (st == 0) st = AppendMembers(g, list, ofClass);
  if (st == 0) st = JkListCnvrtArr(static_cast<int>(sizeof(JsObjHandle)), list, count, array) != 0 ? 1 : 0;
  if (st != 0) {
    *count = 0;
    *array = nullptr;
  }
  JkListDel(&list);
  return st;
}

// Matches are added behind what the caller's list already holds; if the second group fails, those
// from the first stay in it.
int CdPartInqAsmFtrObj(JsObjHandle* part, int feature, JsListObj* list) {
  if (!list) return DbErrLog(kDbErrNullArg, "CdPartInqAsmFtrObj");
  // AppendMembers inserts whole JsObjHandle values, so the list's elements must have exactly that
  // size.
  if (list->elemSize != static_cast<int>(sizeof(JsObjHandle))) return JkListSizeError();
  Loaded l;
  if (!part || Load(part, &l, false) != 0) return 1;
  auto ofFeature = [feature](int idx) {
    JsObjHandle h{idx, nullptr, 0};
    int f = -1;
    // A member whose feature cannot be read is passed over and does not fail the query.
    return CdObjGetFtr(&h, &f) == 0 && f == feature;
  };
  const int assy = l.p->idxAssy;
  const int assy2 = l.s->idxAssy2;
  if (AppendMembers(assy, list, ofFeature) != 0) return 1;
  return AppendMembers(assy2, list, ofFeature);
}

int CdPartInsertComp(JsObjHandle* part, int comp, int before) {
  Loaded l;
  if (!part || Load(part, &l, false) != 0) return 1;
  const int assy = l.p->idxAssy;
  if (assy < 1) {
    OmErrVal(kCdPartErrNoCompGrp, comp);
    return 0;
  }
  if (CdObjIsExplicitIdx(comp) == 0) return 1;
  // A position of 1 or more must be a member of the part's own group; one found only in the
  // state's idxAssy2 is refused. Lower values skip this test and are passed on unchanged.
  if (before >= 1) {
    int member = 0;
    if (OmObjInGrpIdx(before, assy, &member) != 0 || member == 0) return 1;
  }
  return OmDocGrpIns(JgOm, ActiveBin(), assy, comp, before) != 0 ? 1 : 0;
}

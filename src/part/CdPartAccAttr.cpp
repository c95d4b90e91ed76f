// The attribute objects a part holds and the indices of its records: the
// material, rendering, point and display-material attributes, the PMI
// manager, the entity attribute and the part's attribute items by kind.
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "om/OmArray.h"
#include "om/OmGrp.h"
#include "part/CdPartAcc.h"
#include "part/CdPartAt.h"
#include "part/CdPartAccSlots.h"
#include "part/CdPartStateInt.h"
#include "sketch/CdPat.h"

namespace {

using namespace Halvern::Tarvo::Db::PartState;

// The field of a live part's record, -1 for a handle that is no part.
int Field(JsObjHandle* part, int32_t JsCdPart::*field) {
  const JsCdPart* r = RecQuiet(ActiveBin(), part);
  return r ? r->*field : -1;
}

void FreeEntries(int count, JsCdPartAtEntry** items) {
  for (int k = 0; *items && k < count; ++k) {
    JkMemFree(reinterpret_cast<void**>(&(*items)[k].key));
    JkMemFree(reinterpret_cast<void**>(&(*items)[k].value));
  }
  JkMemFree(reinterpret_cast<void**>(items));
}

}  // namespace

int CdPartGetMtat(JsObjHandle* part) { return Field(part, &JsCdPart::idxMtat); }
int CdPartGetCgat(JsObjHandle* part) { return Field(part, &JsCdPart::idxCgat); }
int CdPartGetPat(JsObjHandle* part) { return Field(part, &JsCdPart::idxPat); }
int CdPartGetPMIMgr(JsObjHandle* part) { return Field(part, &JsCdPart::idxPmiMgr); }

int CdPartGetDmat(int kind, JsObjHandle* part) {
  try {
    const JsCdPart* r = RecQuiet(ActiveBin(), part);
    if (!r) return -1;
    const int grp = r->idxDmatGrp;
    JsObjHandle g{grp, nullptr, 0};
    int isGroup = 0;
    if (grp < 1 || OmBinObjIsGrp(ActiveBin(), &g, &isGroup) != 0 || !isGroup) return kind == 0 ? grp : -1;
    // Kinds 0 to 2 are the members 1 to 3; any other non-zero kind member 2.
    // A head object (class 15) naming the group is not a member.
    const int member = kind >= 0 && kind <= 2 ? kind + 1 : 2;
    int n = 0;
    int* members = nullptr;
    if (OmDocGrpList(JgOm, ActiveBin(), grp, &n, &members) != 0) return -1;
    const int skip = n > 0 && members[0] == grp && OmBinObjClassIdx(ActiveBin(), grp) == kOmClassHead ? 1 : 0;
    const int idx = member + skip <= n ? members[member + skip - 1] : -1;
    JkMemFree(reinterpret_cast<void**>(&members));
    return idx;
  } catch (...) {
    DbErrCaught("CdPartGetDmat");
    return -1;
  }
}

int CdPartGetPointAt(JsObjHandle* part, JsWireAt* out) {
  if (!out) return DbErrLog(kDbErrNullArg, "CdPartGetPointAt");
  const JsCdPart* r = RecQuiet(ActiveBin(), part);
  if (!r) return 1;
  JsObjHandle pat{r->idxPat, nullptr, 0};
  return r->idxPat >= 1 && CdPatGet(&pat, out) == 0 ? 0 : 1;
}

int CdPartEntAtIdx(JsObjHandle* part, int* out) {
  if (!out) return DbErrLog(kDbErrNullArg, "CdPartEntAtIdx");
  *out = -1;
  Loaded l;
  if (Load(part, &l, true) != 0) return 1;
  *out = l.p->idx1880;
  return 0;
}

int CdPartInqAt(JsObjHandle* part, int kind, int* count, JsCdPartAtEntry** items) {
  try {
    if (!count || !items) return DbErrLog(kDbErrNullArg, "CdPartInqAt");
    *count = 0;
    *items = nullptr;
    if (!RecErr(ActiveBin(), part)) return 1;
    if (!JgCdPartAccCalls.partAtAppend) return NoService("CdPartAtAppend");
    int n = 0;
    JsCdPartAtEntry* list = nullptr;
    if (JgCdPartAccCalls.partAtAppend(part, kind, &n, &list) != 0) {
      FreeEntries(n, &list);
      return 1;
    }
    *count = n;
    *items = list;
    return 0;
  } catch (...) {
    return DbErrCaught("CdPartInqAt");
  }
}

int CdPartGetAtItem(JsObjHandle* part, int number, const char* key, JsCdAtItem* item) {
  if (!item) return DbErrLog(kDbErrNullArg, "CdPartGetAtItem");
  *item = JsCdAtItem{};
  item->itemNo = number;
  item->idx364 = item->idxItem = -1;
  const JsCdPart* r = RecQuiet(ActiveBin(), part);
  if (!r) return 1;
  if (r->idxAttrib < 1) return 0;
  JsObjHandle at{r->idxAttrib, nullptr, 0};
  return CdPartAtItemGet(&at, number, key, nullptr, item) == 0 ? 0 : 1;
}

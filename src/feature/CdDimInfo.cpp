// The information objects of a dimension: creation in its information group,
// the records read back in order, the group replaced from an information
// record.
#include "feature/CdDimInfo.h"

#include <cstring>

#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "om/OmArray.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "om/OmHandle.h"
#include "om/OmObj.h"

namespace {

constexpr int kRecBytes = static_cast<int>(sizeof(JsDmNumVal));

JsObjBin* Bin() { return JgOm ? JgOm->activeBin : nullptr; }

// The record of an information object; null for any other object.
const JsDmNumVal* RecOf(int idx) {
  JsObjHandle h{idx, nullptr, 0};
  if (OmBinObjClassIdx(Bin(), idx) != kOmClassUchar || OmUpdHandle(&h) != 0 || !h.obj || !h.obj->record ||
      h.obj->size != kRecBytes)
    return nullptr;
  return static_cast<const JsDmNumVal*>(h.obj->record);
}

// The members of a group, its head left out.
int Members(int group, int* n, int** m) {
  *n = 0;
  *m = nullptr;
  if (OmDocGrpList(JgOm, Bin(), group, n, m) != 0) return 1;
  int k = 0;
  for (int i = 0; i < *n; ++i)
    if ((*m)[i] != group) (*m)[k++] = (*m)[i];
  *n = k;
  return 0;
}

}  // namespace

int CdDimInfoCreate(int, int group, const JsDmNumVal* rec) {
  if (!rec) return DbErrLog(kDbErrNullArg, "CdDimInfoCreate");
  if (group < 1 || !JgOm) return DbErrLog(kDbErrBadArg, "CdDimInfoCreate: no group");
  try {
    int idx = -1;
    if (OmUcharCreate2(kRecBytes, reinterpret_cast<const unsigned char*>(rec), &idx) != 0) return 1;
    if (OmGrpAdd(group, idx) != 0) {
      OmDocNetDelIdx(JgOm, Bin(), idx);
      return 1;
    }
    return 0;
  } catch (...) {
    return DbErrCaught("CdDimInfoCreate");
  }
}

int CdDimInfoGet(int group, int* count, JsDmNumVal** recs) {
  if (!count || !recs) return DbErrLog(kDbErrNullArg, "CdDimInfoGet");
  *count = 0;
  *recs = nullptr;
  if (group < 1 || !JgOm) return DbErrLog(kDbErrBadArg, "CdDimInfoGet: no group");
  int n = 0;
  int* m = nullptr;
  if (Members(group, &n, &m) != 0) return 1;
  int st = 0;
  JsDmNumVal* out = nullptr;
  if (n > 0) {
    st = JkMemAlloc(static_cast<size_t>(n) * sizeof(JsDmNumVal), &out) != 0 || !out ? 1 : 0;
  }
  for (int i = 0; st == 0 && i < n; ++i) {
    const JsDmNumVal* r = RecOf(m[i]);
    if (!r)
      st = DbErrLog(kDbErrBadArg, "CdDimInfoGet: a member is no information object");
    else
      std::memcpy(&out[i], r, sizeof(JsDmNumVal));
  }
  JkMemFree(&m);
  if (st != 0) {
    JkMemFree(&out);
    return 1;
  }
  *count = n;
  *recs = out;
  return 0;
}

int CdDimInfoUpd(int* group, const JsDimInfo* info) {
  if (!group || !info) return DbErrLog(kDbErrNullArg, "CdDimInfoUpd");
  const int n = info->infoObjs.count;
  const auto* recs = static_cast<const JsDmNumVal*>(info->infoObjs.data);
  if (n < 1 || !recs || !JgOm) return DbErrLog(kDbErrBadArg, "CdDimInfoUpd: no information records");
  int fresh = -1;
  if (OmDocHeadCreate(JgOm, Bin(), 0, 0, &fresh) != 0) return 1;
  int st = 0;
  for (int i = 0; st == 0 && i < n; ++i) st = CdDimInfoCreate(0, fresh, &recs[i]);
  if (st != 0) {
    OmDocNetDelIdx(JgOm, Bin(), fresh);
    return 1;
  }
  if (*group >= 1) OmDocNetDelIdx(JgOm, Bin(), *group);
  *group = fresh;
  return 0;
}

// The members of a group of folders and the folders among them.
#include "feature/CdFolder.h"

#include <set>
#include <vector>

#include "access/CdObjVar.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "om/OmHandle.h"

namespace {

JsObjBin* Bin() { return JgOm ? JgOm->activeBin : nullptr; }

// The members of a group in ring order (none below 1).
int Members(int group, std::vector<int>* out) {
  out->clear();
  if (group < 1) return 0;
  int n = 0;
  int* m = nullptr;
  if (OmDocGrpList(JgOm, Bin(), group, &n, &m) != 0) return 1;
  out->assign(m, m + (m ? n : 0));
  JkMemFree(&m);
  return 0;
}

int Walk(int group, JsOmList* list, std::set<int>* seen) {
  std::vector<int> members;
  if (Members(group, &members) != 0) return 1;
  for (int m : members) {
    if (OmBinObjClassIdx(Bin(), m) != kCdFolderClass) {
      if (OmAddToList(list, m) != 0) return 1;
      continue;
    }
    if (!seen->insert(m).second) continue;
    int32_t sub = -1;
    if (CdObjVarGetIdx(m, kCdFolderVarGroup, &sub) != 0) continue;
    if (Walk(sub, list, seen) != 0) return 1;
  }
  return 0;
}

}  // namespace

int CdFolderGrpList(int group, JsOmList* list) {
  if (!list) return DbErrLog(kDbErrNullArg, "CdFolderGrpList");
  try {
    std::set<int> seen;
    return Walk(group, list, &seen);
  } catch (...) {
    return DbErrCaught("CdFolderGrpList");
  }
}

int CdFolderList(int group, JsOmList* list) {
  if (!list) return DbErrLog(kDbErrNullArg, "CdFolderList");
  try {
    std::vector<int> members;
    if (Members(group, &members) != 0) return 1;
    for (int m : members)
      if (OmBinObjClassIdx(Bin(), m) == kCdFolderClass && OmAddToList(list, m) != 0) return 1;
    return 0;
  } catch (...) {
    return DbErrCaught("CdFolderList");
  }
}

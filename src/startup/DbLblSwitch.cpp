// The label switch: the label operations in the label hooks of the
// topology code (DbLblOn), or stubs that label nothing (DbLblOff).
#include "startup/DbCallbacks.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <mutex>
#include <vector>

#include "access/CdTarg.h"
#include "access/ActiveSlotScope.h"
#include "access/CdFtrLbl.h"
#include "access/CdObjMsg.h"
#include "access/CdTargMsg.h"
#include "access/CdTargName.h"
#include "access/CdVersion.h"
#include "access/TargetBinScope.h"
#include "access/UndoOffScope.h"
#include "base/ApBase.h"
#include "common/DbHookFill.h"
#include "part/CdTtToBrep.h"
#include "access/AccessHooks.h"
#include "curve/CurveHooks.h"
#include "edit/EditHooks.h"
#include "entity/EntityHooks.h"
#include "input/InputHooks.h"
#include "pick/PickHooks.h"
#include "pickget/PickGetHooks.h"
#include "query/QueryHooks.h"
#include "settings/SettingsHooks.h"
#include "split/SplitHooks.h"
#include "dispdata/DispDataHooks.h"
#include "table/TableHooks.h"
#include "tess/TessHooks.h"
#include "common/DbLocks.h"
#include "common/DbMsg.h"
#include "feature/CdLblOps.h"
#include "part/CdBrepOps.h"
#include "part/CdFaceOps.h"
#include "part/CdPartSlots.h"
#include "table/TopTabLife.h"
#include "table/TopTable.h"
#include "table/TtAttr.h"

using namespace Halvern::Tarvo::Db;

namespace {

// ---- label hooks ----------------------------------------------------------

std::vector<JsXRef2> Pairs(int shell, int count, const int* faces) {
  // A negative count gives an empty list; cast straight to size_t it would ask for a huge
  // allocation. Shell 2 with faces 5 and 7 gives the pairs {2, 5} and {2, 7}.
  std::vector<JsXRef2> p(static_cast<size_t>(count > 0 ? count : 0));
  for (int i = 0; i < count; ++i) p[static_cast<size_t>(i)] = JsXRef2{shell, faces[i]};
  return p;
}

// Fits the hook's four arguments to the six of CdLblCompound, passing null for the fourth and
// sixth.
int LblCompound(void* a, void* b, void* c, void* d) { return CdLblCompound(a, b, c, nullptr, d, nullptr); }

// Null faces are refused only when count is positive. The pairs live in a local vector, so the
// pointer passed on is valid only during the call.
int LblFaceSplit(JsApplTopTable* tt, int shell, int face, int count, const int* faces) {
  if (count > 0 && !faces) return DbErrLog(kDbErrNullArg, "JkDbLblFaceSplit");
  try {
    const std::vector<JsXRef2> p = Pairs(shell, count, faces);
    return CdLblFaceSplit(tt, shell, face, count, p.data());
  } catch (...) {
    // Building the vector can throw when memory runs out, and callers of the hook expect a status.
    return DbErrCaught("JkDbLblFaceSplit");
  }
}

// Shares CdLblFaceListMatch with LblFaceMrg2, but passes 0 for the mode and the kind and asks for
// no flag.
int LblFaceMrg(JsApplTopTable* tt, int shell, int count, const int* faces, int** label) {
  if (count > 0 && !faces) return DbErrLog(kDbErrNullArg, "JkDbLblFaceMrg");
  try {
    const std::vector<JsXRef2> p = Pairs(shell, count, faces);
    return CdLblFaceListMatch(tt, 0, 0, shell, count, p.data(), label, nullptr);
  } catch (...) {
    return DbErrCaught("JkDbLblFaceMrg");
  }
}

// The caller already supplies pairs, so nothing is built or allocated here.
int LblFaceMrg2(int kind, JsApplTopTable* tt, int shell, int count, const JsXRef2* src, int** label, int* flag) {
  return CdLblFaceListMatch(tt, 1, kind, shell, count, src, label, flag);
}

// The scope object must stay a named local: it then lasts until the lookup has returned, while an
// unnamed one would end before the lookup began.
int LblGet(int index, int** label) {
  ActiveSlotScope target(kCdTargSlot);
  return CdLblGetUtil(0, index, label);
}

// Labels are made only under a feature, and only when the document is as
// new as the feature version asks and labels are at least the version asked.
int LblOkay(int ftrVersion, int lblVersion) {
  // A negative version skips its test. With JgFtrIndex 3 and both versions -1 the answer is 1;
  // with index 0 it is 0 whatever the versions. If lblVersion is 2 and the label version in force
  // is 1, the answer is 0.
  if (JgFtrIndex < 1) return 0;
  if (ftrVersion >= 0 && CdVersionLessThan(ftrVersion)) return 0;
  if (lblVersion < 0) return 1;
  return CdFtrLblVersion(kCdFtrLblAsk, nullptr) >= lblVersion ? 1 : 0;
}

// The stubs match the hooks' signatures and return 0, so callers carry on as if the labelling had
// succeeded.
int OffFaceNew(JsApplTopTable*, int, int, const int*, int*) { return 0; }
int OffFaceIncr(JsApplTopTable*, int, int, int) { return 0; }
int OffFaceSplit(JsApplTopTable*, int, int, int, const int*) { return 0; }
int OffFaceSplit2(JsApplTopTable*, int, int, int, const JsXRef2*) { return 0; }
int OffFaceMrg(JsApplTopTable*, int, int, const int*, int** label) {
  // The output is cleared so that a caller does not go on to use a stale pointer as a label.
  if (label) *label = nullptr;
  return 0;
}
int OffFaceMrg2(int, JsApplTopTable*, int, int, const JsXRef2*, int** label, int* flag) {
  if (label) *label = nullptr;
  if (flag) *flag = 0;
  return 0;
}
int OffMod(JsApplTopTable*, int, int, const int*) { return 0; }
int OffGet(int, int** label) {
  if (label) *label = nullptr;
  return 0;
}
// Here 0 means no and not success: callers that ask first are told to make no labels.
int OffOkay(int, int) { return 0; }

}  // namespace

// Can be called again after DbLblOff, since it fills every hook that DbLblOff replaces.
void DbLblOn() {
  DbHookFill(JkDbLblFaceNew, CdLblFaceNew);
  DbHookFill(JkDbLblFaceIncr, CdLblFaceIncr);
  DbHookFill(JkDbLblCompound, LblCompound);
  DbHookFill(JkDbLblFaceSplit, LblFaceSplit);
  DbHookFill(JkDbLblFaceSplit2, CdLblFaceSplit);
  DbHookFill(JkDbLblFaceMrg, LblFaceMrg);
  DbHookFill(JkDbLblFaceMrg2, LblFaceMrg2);
  DbHookFill(JkDbLblMod, CdLblFaceModLbl);
  DbHookFill(JkDbLblGet, LblGet);
  DbHookFill(JkDbLblOkay, LblOkay);
  DbHookFill(JkDbLblUidCache, CdLblUidCache);
}

// JkDbLblCompound and JkDbLblUidCache are not touched here and keep their current functions. A new
// hook with a stub needs a line in both functions, or switching would leave it in its former
// state.
void DbLblOff() {
  DbHookFill(JkDbLblFaceNew, OffFaceNew);
  DbHookFill(JkDbLblFaceIncr, OffFaceIncr);
  DbHookFill(JkDbLblFaceSplit, OffFaceSplit);
  DbHookFill(JkDbLblFaceSplit2, OffFaceSplit2);
  DbHookFill(JkDbLblFaceMrg, OffFaceMrg);
  DbHookFill(JkDbLblFaceMrg2, OffFaceMrg2);
  DbHookFill(JkDbLblMod, OffMod);
  DbHookFill(JkDbLblGet, OffGet);
  DbHookFill(JkDbLblOkay, OffOkay);
}

// Debug switches and records of feature inputs, the input record dump and
// the regeneration root.
#include "input/InpDebug.h"

#include <cstdio>

#include "access/ActiveSlotScope.h"
#include "base/ApBase.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "input/InpDataPrj.h"
#include "input/InpEval.h"
#include "input/InpNet.h"
#include "om/OmClass.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"

using namespace Halvern::Tarvo::Db;
namespace Ap = Halvern::Tarvo::Ap;

int JgDataDebugIsActive = 0;
int JgDataDebugInexact = 0;
JsListObj* JgDataBugList = nullptr;
int JgRegenRootDataIdx = -1;

namespace {
constexpr int kAppDebug = 92;
const char* ClassName(int cls) {
  const char* n = OmClassName(cls);
  return n ? n : "";
}
// Holds one value, so saves do not nest: a second CdPnt3IdSave before the restore replaces the
// first. A restore without a save sets the root to -1.
int gSavedRoot = -1;
}  // namespace

int CdDataDebugInit() {
  // A repeated call keeps the existing list and its records.
  if (JgDataBugList) return 0;
  return JkListMk(2, sizeof(JsDataBug), 10, 10, 0, &JgDataBugList);
}

int CdDataDebugInexact() {
  JgDataDebugInexact = 1;
  return 0;
}

int CdDataDebugIsActive() { return JgDataDebugIsActive; }

int CdDataDebugSetActive(int value) {
  JgDataDebugIsActive = value;
  return 0;
}

int CdDataDebugClear() {
  if (!JgDataBugList) return 0;
  // The element size is compared before the cast, because stepping through records of another size
  // as JsDataBug would free words that are not pointers.
  if (JgDataBugList->elemSize != static_cast<int>(sizeof(JsDataBug)) ||
      (JgDataBugList->count > 0 && !JgDataBugList->data))
    return DbErrLog(kDbErrBadArg, "CdDataDebugClear: debug list");
  auto* rec = static_cast<JsDataBug*>(JgDataBugList->data);
  for (int k = 0; k < JgDataBugList->count; ++k) {
    // The records own both buffers, so they are freed one by one before the count is reset. The
    // list itself stays, ready for new records.
    JkMemFree(&rec[k].first);
    JkMemFree(&rec[k].second);
  }
  JgDataBugList->count = 0;
  return 0;
}

int CdDataDebugExit() {
  // Clearing comes first, while the records can still be reached; deleting the list would lose
  // their buffers. A failure is remembered in st, but the rest of the release goes on.
  int st = CdDataDebugClear();
  if (JgDataBugList && JkListDel(&JgDataBugList) != 0) st = 1;
  // Set to null even if the deletion failed, so that a later CdDataDebugInit creates a new list.
  JgDataBugList = nullptr;
  JkMemFree(&JgDataList.array);
  JgDataList = JsOmList{0, 0, nullptr};
  InpPrjPairsFree();
  return st;
}

int DbDataDebug(intptr_t a, intptr_t b, intptr_t c) {
  // The application's debug function is optional and its result is ignored; the caller gets 0
  // either way.
  if (auto* fn = Ap::Base::instance()->functionAs<int(intptr_t, intptr_t, intptr_t)>(kAppDebug)) fn(a, b, c);
  return 0;
}

int CdDataDump(int record) {
  try {
    ActiveSlotScope input(kInpSlotInput);
    // An unusable record is reported in the output, and the status is still 0. Only an exception
    // gives an error status.
    if (record < 1) {
      std::printf("VDATA index %d is invalid\n", record);
      return 0;
    }
    int length = 0;
    if (InpCount(record, &length) != 0) {
      std::printf("VDATA %d is invalid\n", record);
      return 0;
    }
    if (length < 1) {
      std::printf("VDATA %d is empty\n", record);
      return 0;
    }
    std::printf("VDATA %d contents (length %d):\n", record, length);
    // Starts at 1, so entry 0 is not dumped; it is not counted in length either.
    for (int field = 1; field <= length; ++field) {
      const int obj = InpEntry(record, field);
      if (obj < 1) continue;
      JsObjHandle h{obj, nullptr, 0};
      if (OmBinObjGet(InpActiveBin(), obj, &h) != 0) continue;
      std::printf("[%2d] object %d %s (class=%d)\n", field, obj, ClassName(h.obj->classId), h.obj->classId);
      // The ring closes at obj; a walk never takes more steps than the bin
      // can hold objects, so a damaged ring ends too.
      int next = h.obj->grpNext;
      // With a ring 12, 15, 18 and back to 12, the field's object 12 is printed above and this
      // loop adds 15 and 18. An object in no group has a next index below 1 or its own, and the
      // loop does not run.
      for (int steps = 0; next >= 1 && next != obj && steps < 1000000; ++steps) {
        JsObjHandle m{next, nullptr, 0};
        if (OmBinObjGet(InpActiveBin(), next, &m) != 0) {
          std::printf("     error getting next object in field %d\n", field);
          break;
        }
        std::printf("     object %d %s (class=%d)\n", next, ClassName(m.obj->classId), m.obj->classId);
        next = m.obj->grpNext;
      }
    }
    std::fflush(stdout);
    return 0;
  } catch (...) {
    return DbErrCaught("CdDataDump");
  }
}

int CdPnt3IdSave() {
  gSavedRoot = JgRegenRootDataIdx;
  // A root of -1 reads as -2 until CdPnt3IdRestore puts -1 back; a root of 40 stays 40 throughout.
  if (JgRegenRootDataIdx == -1) JgRegenRootDataIdx = -2;
  return 0;
}

int CdPnt3IdRestore() {
  JgRegenRootDataIdx = gSavedRoot;
  return 0;
}

int CdDataRegenRootGet() { return JgRegenRootDataIdx; }

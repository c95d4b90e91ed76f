// Inputs that name entities: resolution, pick paths of inputs, the last
// input path and the walks over a field's entities.
#include "input/JkInpEnt.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "access/CdAsmCtx.h"
#include "access/CdNrb.h"
#include "access/ActiveSlotScope.h"
#include "access/CdTarg.h"
#include "common/DbClasses.h"
#include "pick/CdWiInput.h"
#include "access/CdVersion.h"
#include "annot/CdNum.h"
#include "base/ApBase.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "core/JkStr.h"
#include "core/JkTime.h"
#include "input/CdNumInpGen.h"
#include "input/InputHooks.h"
#include "input/JkInpSeam.h"
#include "om/OmArray.h"
#include "om/OmBin.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "om/OmHandle.h"
#include "om/OmIdxList.h"
#include "om/OmLbl.h"
#include "pick/CdPickPathAct.h"
#include "pick/CdPickRec.h"
#include "pick/CdPpath.h"

using namespace Halvern::Tarvo::Db;

namespace {

constexpr int kInputSlot = 0;
// Slot selected by CdInpPathOwner, which examines model objects and not inputs.
constexpr int kTargetSlot = 4;
constexpr int kReportInterval = 5;  // seconds between two reports of error 33
constexpr int kAppReportInput = 74;
constexpr int kKindByteA = 254;
constexpr int kKindByteB = 255;
constexpr int kTextSize = 256;

// The last input path and its serial (0: nothing stored since load).
JsPickPath gLastPath{};
// Each accepted store raises it by one, so a caller can compare two serials to learn whether a
// path was stored in between, even an identical one.
int gLastSerial = 0;
// The entity walk of JkInpEnt and its sisters.
int gWalkFirst = -1;
// There is one walk for the whole module. Starting another through JkInpEnt, JkInpEntList or the
// membership searches overwrites these, so a caller in the middle of a JkInpEnt loop must not call
// those functions.
int gWalkNext = -1;
int gWalkLast = 0;
// The time of the last report of error 33.
int gLastReport = 0;

// Changes the selection and does not restore it; a slot outside 0 to 5 is ignored and leaves the
// old one active. Functions that must restore it use ActiveSlotScope or save slot and bin
// themselves.
void SelectSlot(int slot) {
  if (!JgOm || slot < 0 || slot > 5) return;
  JgOm->activeBin = JgOm->bins[slot];
  JgOm->activeSlot = slot;
  JgOmActiveVBOFile = -1;
}

JsObjBin* ActiveBin() { return JgOm ? JgOm->activeBin : nullptr; }

constexpr JsObjHandle kNoHandle{-1, nullptr, 0};

// Error 33, every time under a test macro, else at most once in 5 seconds.
int ReportUnresolved() {
  const int now = JkTime();
  // With the last report at 100, a failure at 105 stays silent and one at 106 is reported. The
  // function answers 1 in both cases, so callers can return its result directly.
  if (MacQaIsRunning() || now - gLastReport > kReportInterval) {
    gLastReport = now;
    JkErrLogNum(JkDbErrID(), kDbErrInpUnresolved, "", 0);
  }
  return 1;
}

// Tells the application that an input of the field cannot be used.
void ReportToApp(int data, int field) {
  // The application may not have registered this function, in which case the report is dropped.
  if (ApBaseFunc f = ApBaseGetFunction(ApBase(kAppReportInput))) ApBaseCast<int(int, int)>(f)(data, field);
}

void StoreLast(int n, const int* entries) {
  // A count outside the range leaves both path and serial as they were. A count of 0 is a valid
  // store: it empties the path and still raises the serial.
  if (n < 0 || n > kJsPickPathMax) return;
  gLastPath.count = n;
  if (n > 0) std::memcpy(gLastPath.ent, entries, sizeof(int32_t) * static_cast<size_t>(n));
  ++gLastSerial;
}

// The path an input holds. 0 with n and the words copied into path; -1 for
// nothing named; 1 for a refusal. *isPpath tells a pick-path object.
int InputPath(JsObjHandle* h, JsPickPath* path, bool* isPpath, const char* op) {
  path->count = 0;
  *isPpath = h->obj->classId == kJkInpPpathClass;
  if (*isPpath) {
    const int size = h->obj->size;
    if (size > kJkInpPpathBodyMax) return DbErrLog(kDbErrBadArg, op);
    // The final word of the body is not a path entry. A body of 24 bytes holds 6 words, so 5
    // entries are copied. The size was checked first because path->ent has a fixed length.
    const int n = size / static_cast<int>(sizeof(int32_t)) - 1;
    if (n < 1 || !h->obj->record) return -1;
    path->count = n;
    std::memcpy(path->ent, h->obj->record, sizeof(int32_t) * static_cast<size_t>(n));
    return 0;
  }
  if (InpSeamPnt3IsLinkLost(h)) return 1;
  int* words = nullptr;
  int len = 0;
  if (OmLblGet(h, &words, &len) != 0) return 1;
  if (!words) return -1;
  // Here too the last word is left out: a label of 5 words gives 4 entries, and one with fewer
  // than 2 words names nothing.
  const int n = len - 1;
  int st = 0;
  if (len < 2) {
    st = -1;
  } else if (n > kJsPickPathMax) {
    // A label longer than a path can hold would overrun the path.
    st = DbErrLog(kDbErrBadArg, op);
  } else {
    path->count = n;
    std::memcpy(path->ent, words, sizeof(int32_t) * static_cast<size_t>(n));
  }
  // The label words belong to this function once read, so all three outcomes above have to pass
  // through this release instead of returning early.
  JkMemFree(&words);
  return st;
}

// Activates the path and hands out its last entry.
int ActivateAndTake(const JsPickPath& p, int noInactiveCheck, JsObjHandle* out, bool storeFirst) {
  JK::AssyCtx::JkAssemCtxFork fork;  // the path is activated from an empty assembly context
  if (InpSeamPickPathUpdate(p.count, p.ent) != 0) return ReportUnresolved();
  // With storeFirst the path is remembered even if its entity then proves inactive; without it
  // only a fully accepted path is. JkInpOhUtil uses the first order, JkInpOh2 the second.
  if (storeFirst) StoreLast(p.count, p.ent);
  // The entity is the last entry, so a path of 12, 7, 30 yields 30. The parent is set only after
  // activation has succeeded.
  InpSeamPickParent(p.count, p.ent);
  *out = JsObjHandle{p.ent[p.count - 1], nullptr, 0};
  if (!noInactiveCheck) {
    JsObjHandle e = *out;
    if (OmBinObjInactive(ActiveBin(), &e) != 0) {
      *out = kNoHandle;
      return ReportUnresolved();
    }
  }
  if (!storeFirst) StoreLast(p.count, p.ent);
  return 0;
}

// Both resolvers call this before judging their input, so a refused input cannot leave the values
// of an earlier pick behind.
void ResetPickGlobals() {
  JgChildOfTarg = 0;
  JgParentOfPick = -1;
}

bool SamePath(const JsPickPath& a, const JsPickPath& b) {
  // Counts are compared first, then only the entries in use. The clamp keeps a negative or
  // oversized count from taking the comparison outside the arrays.
  return a.count == b.count && std::equal(a.ent, a.ent + std::clamp(a.count, 0, kJsPickPathMax), b.ent);
}

}  // namespace

int JkInpOhUtil(int noInactiveCheck, int input, JsObjHandle* out) {
  if (!out) return DbErrLog(kDbErrNullArg, "JkInpOhUtil");
  *out = kNoHandle;
  ResetPickGlobals();
  // A negative index means nothing was named and gives -1 without a report, while an index that
  // cannot be resolved gives 1 with error 33.
  if (input < 0) return -1;
  try {
    // The selection is not put back. Activating the path may change the active bin again, and the
    // resulting handle is meant for the bin that is active on return.
    SelectSlot(kInputSlot);
    JsObjHandle h{input, nullptr, 0};
    if (OmUpdHandleErr(&h) != 0) return ReportUnresolved();
    JsPickPath p{};
    bool isPpath = false;
    const int st = InputPath(&h, &p, &isPpath, "JkInpOhUtil: a stored path over 200 entries");
    // A refused pick-path object returns its status as it is, having logged its own error. Only
    // label refusals go on to error 33, and -1 passes through for both.
    if (st != 0) return st == 1 && !isPpath ? ReportUnresolved() : st;
    return ActivateAndTake(p, noInactiveCheck, out, true);
  } catch (...) {
    *out = kNoHandle;
    return DbErrCaught("JkInpOhUtil");
  }
}

int JkInpOh(int input, JsObjHandle* out) { return JkInpOhUtil(0, input, out); }

// Takes the entries straight from the caller, so slot 0 is not involved, and always applies the
// inactive check.
int JkInpOh2(int n, const int* entries, JsObjHandle* out) {
  if (!out) return DbErrLog(kDbErrNullArg, "JkInpOh2");
  *out = kNoHandle;
  ResetPickGlobals();
  if (n < 1) return -1;
  if (!entries) return DbErrLog(kDbErrNullArg, "JkInpOh2");
  if (n > kJsPickPathMax) return DbErrLog(kDbErrBadArg, "JkInpOh2: more than 200 entries");
  try {
    JsPickPath p{};
    p.count = n;
    std::memcpy(p.ent, entries, sizeof(int32_t) * static_cast<size_t>(n));
    return ActivateAndTake(p, 0, out, false);
  } catch (...) {
    *out = kNoHandle;
    return DbErrCaught("JkInpOh2");
  }
}

// Only activates: it hands out no entity, leaves the last path alone and raises no error 33. Input
// that names nothing is a failure here, not a -1.
int JkInpItemAct(int input) {
  try {
    SelectSlot(kInputSlot);
    JsObjHandle h{input, nullptr, 0};
    if (OmUpdHandle(&h) != 0) return 1;
    JsPickPath p{};
    bool isPpath = false;
    const int st = InputPath(&h, &p, &isPpath, "JkInpItemAct: a stored path over 200 entries");
    if (st != 0) return 1;
    return InpSeamPickPathUpdate(p.count, p.ent);
  } catch (...) {
    return DbErrCaught("JkInpItemAct");
  }
}

// The read-only counterpart of JkInpOhUtil: nothing is activated and the slot is restored, but the
// path still becomes the last input path.
int JkInpPathOnly(int input, JsPickPath* out) {
  if (!out) return DbErrLog(kDbErrNullArg, "JkInpPathOnly");
  if (input == -1) return 1;
  try {
    ActiveSlotScope slot(kInputSlot);
    JsObjHandle h{input, nullptr, 0};
    if (OmUpdHandleErr(&h) != 0) return 1;
    JsPickPath p{};
    bool isPpath = false;
    const int st = InputPath(&h, &p, &isPpath, "JkInpPathOnly: a stored path over 200 entries");
    if (isPpath) {
      if (st > 0) return 1;
      // This only ever raises the flag. JkInpPathUtil clears it before each step, so there it
      // describes the current input; after a direct call it may come from an earlier one.
      if (h.obj->revision == kKindByteA || h.obj->revision == kKindByteB) JgCdWiEnt.pathKind = 1;
    } else {
      if (st != 0) return 1;
      // Paths from labels are refused when persistent, whereas a pick-path object is passed on
      // without this test.
      if (CdPpathIsPersistent(p.count, p.ent)) return 1;
    }
    *out = p;
    StoreLast(p.count, p.ent);
    return 0;
  } catch (...) {
    return DbErrCaught("JkInpPathOnly");
  }
}

// first and next are the caller's walk state, so several such walks can run side by side, unlike
// JkInpEnt. On a ring 10, 11 the first call sets first to 10 and next to 11, the second sets next
// to -1, and the third answers -1.
int JkInpPathUtil(int* first, int* next, int data, int field, int* restart, JsPickPath* path, char* text) {
  if (!first || !next || !path) return DbErrLog(kDbErrNullArg, "JkInpPathUtil");
  JgCdWiEnt.pathKind = 0;
  try {
    ActiveSlotScope slot(kInputSlot);
    int cur = -1;
    if (!restart || *restart) {
      JsObjHandle h{};
      if (InGetItem(data, field, -1, &h, nullptr) != 0) return -1;
      *first = cur = h.idx;
      if (restart) *restart = 0;
    } else {
      if (*next < 1) return -1;
      cur = *next;
    }
    JsObjHandle h{cur, nullptr, 0};
    if (OmUpdHandle(&h) != 0) {
      ReportToApp(data, field);
      return 1;
    }
    *next = h.obj->grpNext == *first || h.obj->grpNext < 1 ? -1 : h.obj->grpNext;
    const int st = JkInpPathOnly(cur, path);
    if (st == 0 && text) {
      text[0] = '\0';
      JsObjHandle s{cur, nullptr, 0};
      char* str = nullptr;
      // The text buffer must hold 256 bytes, as its size is not passed in. It is touched only when
      // the path was read.
      if (OmObjInqString(&s, &str) == 0 && str) JkStrCpy(text, str, kTextSize);
    } else if (st == 1) {
      ReportToApp(data, field);
    }
    return st;
  } catch (...) {
    return DbErrCaught("JkInpPathUtil");
  }
}

int JkInpPathS(int data, int field, JsPickPath* path, char* text) {
  int first = -1, next = -1;
  // Without a restart flag each call begins afresh, so this gives the field's first member and
  // drops the walk state.
  return JkInpPathUtil(&first, &next, data, field, nullptr, path, text);
}

#ifdef TARVO_TEST_HOOKS
void JkInpLastPathTestReset() {
  gLastPath = JsPickPath{};
  gLastSerial = 0;
}
#endif

// size counts bytes, not entries.
int JkInpLastPath(int set, int* count, int* entries, int size, int* serial) {
  if (set) {
    if (!count) return DbErrLog(kDbErrNullArg, "JkInpLastPath");
    if (*count < 0 || *count > kJsPickPathMax) return DbErrLog(kDbErrBadArg, "JkInpLastPath: count");
    if (*count > 0 && !entries) return DbErrLog(kDbErrNullArg, "JkInpLastPath");
    StoreLast(*count, entries);
    if (serial) *serial = gLastSerial;
    return 0;
  }
  if (gLastSerial == 0) {
    if (count) *count = 0;
    if (entries && size >= static_cast<int>(sizeof(int32_t))) entries[0] = 0;
    if (serial) *serial = 0;
    return 0;
  }
  if (count) *count = gLastPath.count;
  if (entries && size > 0) {
    // A short buffer receives what fits: with 5 entries stored and 12 bytes given, 3 entries are
    // copied while count still says 5. Callers should compare the two before using the entries.
    const size_t bytes = std::min(static_cast<size_t>(size), sizeof(int32_t) * static_cast<size_t>(gLastPath.count));
    JkMemCpy(entries, static_cast<size_t>(size), gLastPath.ent, bytes);
  }
  if (serial) *serial = gLastSerial;
  return 0;
}

int JkInpListIdx(int data, int field, int* count, int** array) {
  if (!count || !array) return DbErrLog(kDbErrNullArg, "JkInpListIdx");
  if (JkInpList(data, field, count, array) != 0) return 1;
  for (int i = 0; i < *count; ++i) {
    JsObjHandle h{};
    // Each input index is replaced in place by its entity's index. One unresolved input drops the
    // entire list, so a result never mixes the two kinds.
    if (JkInpOhUtil(0, (*array)[i], &h) != 0) {
      *count = 0;
      JkMemFree(array);
      return 1;
    }
    (*array)[i] = h.idx;
  }
  return 0;
}

// A negative onFailure skips inputs that don't resolve; any other value is returned at the first
// such input, with *index naming it. The iterator has already moved on, so the next call continues
// after it.
int JkInpItrOh(JsInpItr* itr, int onFailure, int* index, JsObjHandle* h) {
  JsObjHandle local{};
  JsObjHandle* out = h ? h : &local;
  for (;;) {
    int input = -1;
    const int st = JkInpItrItem(itr, &input);
    if (index) *index = input;
    if (st != 0) {
      *out = kNoHandle;
      return st;
    }
    if (JkInpOhUtil(0, input, out) == 0) return 0;
    if (onFailure >= 0) return onFailure;
  }
}

namespace {

// One step of the shared entity walk: 0 and the entity, -1 at the end, the
// member's failure otherwise (1 reported to the application).
int WalkStep(int data, int field, bool start, JsObjHandle* out) {
  *out = kNoHandle;
  // Needed on each step, because resolving the previous member may have left another bin active.
  SelectSlot(kInputSlot);
  int cur = -1;
  if (start) {
    JsObjHandle h{};
    if (InGetItem(data, field, -1, &h, nullptr) != 0) return -1;
    gWalkFirst = cur = h.idx;
  } else {
    if (gWalkNext < 1) return -1;
    cur = gWalkNext;
  }
  JsObjHandle m{cur, nullptr, 0};
  if (OmUpdHandle(&m) != 0) return 1;
  const int link = m.obj->grpNext;
  if (link == gWalkFirst || link < 1) {
    gWalkNext = -1;
    gWalkLast = 1;
  } else {
    // The successor is recorded before the member is resolved, so a member that fails to resolve
    // doesn't end the walk for a caller who goes on.
    gWalkNext = link;
    gWalkLast = 0;
  }
  const int st = JkInpOh(cur, out);
  if (st == 1) ReportToApp(data, field);
  return st;
}

}  // namespace

int JkInpEnt(int data, int field, int* restart, JsObjHandle* out) {
  if (!out) return DbErrLog(kDbErrNullArg, "JkInpEnt");
  try {
    const bool start = !restart || *restart;
    // Cleared before the step, so a loop that passes the same flag again moves forward even if
    // this step fails.
    if (restart) *restart = 0;
    return WalkStep(data, field, start, out);
  } catch (...) {
    return DbErrCaught("JkInpEnt");
  }
}

// Speaks of the latest step: 1 once the member it reached had no successor, whether or not that
// member resolved.
int CdWiEntIsLastEnt() { return gWalkLast; }

int JkInpEntList(int data, int field, int* count, int** array) {
  if (!count || !array) return DbErrLog(kDbErrNullArg, "JkInpEntList");
  *count = 0;
  *array = nullptr;
  JsOmList list{};
  try {
    for (bool start = true;; start = false) {
      JsObjHandle h{};
      const int st = WalkStep(data, field, start, &h);
      if (st < 0) break;
      // One failed member discards what was gathered. Success hands the list's array to the
      // caller, who frees it.
      if (st != 0) {
        JkMemFree(&list.array);
        return 1;
      }
      if (OmAddToList(&list, h.idx) != 0) {
        JkMemFree(&list.array);
        return 1;
      }
      if (gWalkNext < 1) break;
    }
  } catch (...) {
    JkMemFree(&list.array);
    return DbErrCaught("JkInpEntList");
  }
  if (list.count < 1) {
    JkMemFree(&list.array);
    return -1;
  }
  *count = list.count;
  *array = list.array;
  return 0;
}

int JkInpEntInList(int data, int field, int entity) { return JkInpEntInList2(data, field, entity, 0); }

int JkInpEntInList2(int data, int field, int entity, int sameBin) {
  if (!JgOm) return 0;
  const int savedSlot = JgOm->activeSlot;
  JsObjBin* savedBin = JgOm->activeBin;
  // Names are copied because the walk below activates paths and may change the active file; the
  // text behind the original pointers need not outlast that.
  const std::string active = OmActiveFile() ? OmActiveFile() : "";
  const std::string slot1 = JgOm->bins[1] ? JgOm->bins[1]->name : "";
  int found = 0;
  try {
    for (bool start = true; !found; start = false) {
      JsObjHandle h{};
      const int st = WalkStep(data, field, start, &h);
      if (st != 0) break;
      if (h.idx == entity) {
        const char* now = OmActiveFile();
        // Object indices are only unique within one file, so sameBin also requires the file active
        // after the step to be the one active on entry. Without it, entity 30 of another file
        // would match too.
        if (!sameBin || JkStrSame(now ? now : "", active.c_str())) found = 1;
      }
      if (gWalkNext < 1) break;
    }
  } catch (...) {
    DbErrCaught("JkInpEntInList2");
  }
  if (!slot1.empty()) OmBinSetTarget(slot1.c_str(), 1, 0);
  // Slot and bin come last, so the caller's selection holds whatever resetting slot 1 has
  // selected.
  JgOm->activeSlot = savedSlot;
  JgOm->activeBin = savedBin;
  JgOmActiveVBOFile = -1;
  return found;
}

int JkInpEntInData(int data, int entity) {
  if (!JgOm) return 1;
  const int caller = JgOm->activeSlot;
  ActiveSlotScope slot(kInputSlot);
  JsObjHandle rec{data, nullptr, 0};
  int saved = 0;
  if (OmBinObjLock(ActiveBin(), &rec, &saved) != 0) return 1;
  int found = 0;
  try {
    // Fields are tried from 1 upwards until the record refuses a number, so no field count is
    // needed. Empty fields and those whose first object is not a pick path are passed over.
    for (int field = 1; !found; ++field) {
      int idx = -1;
      SelectSlot(kInputSlot);
      if (OmBinIdxListGet(ActiveBin(), &rec, field, &idx) != 0) break;
      if (idx < 1 || OmBinObjClassIdx(ActiveBin(), idx) != kJkInpPpathClass) continue;
      // The caller's slot has to be active here, since JkInpEntInList2 takes the file it finds on
      // entry as the one to match. The next round selects slot 0 again.
      SelectSlot(caller);
      found = JkInpEntInList2(data, field, entity, 1);
    }
  } catch (...) {
    DbErrCaught("JkInpEntInData");
  }
  // The record was locked in the bin of slot 0, so that bin must be active for the unlock.
  SelectSlot(kInputSlot);
  OmBinObjUnLock(ActiveBin(), &rec, &saved);
  return found;
}

int JkInpListIdxOf(int count, const int* inputs, const JsPickPath* path) {
  if (count < 1 || !inputs) return -1;
  // The list takes over the array it wraps: give it a copy of the caller's.
  int* copy = nullptr;
  if (JkMemDup(sizeof(int32_t) * static_cast<size_t>(count), inputs, &copy) != 0) return -1;
  JsListObj* list = nullptr;
  if (JkListWrapArr(sizeof(int32_t), count, 0, copy, &list) != 0) {
    // A failed wrap has not taken the copy, so it is released here; after a successful one
    // JkListDel takes care of it.
    JkMemFree(&copy);
    return -1;
  }
  const int at = JkInpListIdxOf2(list, path);
  JkListDel(&list);
  return at;
}

int JkInpListIdxOf2(JsListObj* inputs, const JsPickPath* path) {
  if (!inputs || inputs->count < 1 || !path) return -1;
  ActiveSlotScope slot(kInputSlot);
  for (int i = 0; i < inputs->count; ++i) {
    int32_t input = -1;
    if (JkListGet(inputs, i, &input) != 0) return -1;
    JsPickPath p{};
    // Inputs that cannot be read are passed over but keep their position, so the result is a
    // zero-based index into the caller's list. Each readable input also becomes the last input
    // path on the way.
    if (JkInpPathOnly(input, &p) == 0 && SamePath(p, *path)) return i;
  }
  return -1;
}

int JkInpFindPath(int data, int field, const JsPickPath* path, int* position) {
  if (position) *position = -1;
  if (!path) return DbErrLog(kDbErrNullArg, "JkInpFindPath");
  ActiveSlotScope slot(kInputSlot);
  JsObjHandle h{};
  if (InGetItem(data, field, -1, &h, nullptr) != 0) return -1;
  const int first = h.idx;
  int cur = first;
  // The ring normally ends the loop on returning to first. The bound catches a damaged ring that
  // never does. ord also counts unreadable members, so position is the member's place in the ring.
  for (int ord = 0; cur >= 1 && ord <= kJsPickPathMax * 1000; ++ord) {
    JsPickPath p{};
    if (JkInpPathOnly(cur, &p) == 0 && SamePath(p, *path)) {
      if (position) *position = ord;
      return cur;
    }
    JsObjHandle m{cur, nullptr, 0};
    SelectSlot(kInputSlot);
    if (OmUpdHandle(&m) != 0) return -1;
    cur = m.obj->grpNext;
    if (cur == first) break;
  }
  return -1;
}

int CdInpPathOwner(const JsPickPath* path, int* owner) {
  if (!path || !owner) return DbErrLog(kDbErrNullArg, "CdInpPathOwner");
  ActiveSlotScope slot(kTargetSlot);
  const int at = CdPathFirstComp(path);
  // The position is one-based, so 2 means ent[1]. Outside the path there is no component to judge,
  // and 0 is returned with *owner untouched.
  if (at < 1 || at > path->count) return 0;
  const int obj = path->ent[at - 1];
  *owner = obj;
  if (InpSeamCompIsValid(obj)) return 0;
  const int cls = OmBinObjClassIdx(ActiveBin(), obj);
  int face = obj;
  // An edge is first traded for one of its faces, because the shell is looked up by face. A face
  // goes straight on, and any other class falls to the target's index.
  if (cls == kCdClsEdge && InpSeamEdgeGetFace(obj, &face) != 0) return 1;
  if (cls == kCdClsFace || cls == kCdClsEdge) return InpSeamFaceInqShell(face, owner);
  *owner = CdTargIdx();
  return 0;
}

int CdGetGeomByPath(int n, const int* entries, int kind, int optionA, int optionB, JsObjHandle* h, void* geometry) {
  if (n < 1 || !entries) return DbErrLog(kDbErrNoGeomPath, "CdGetGeomByPath");
  if (n > kJsPickPathMax) return DbErrLog(kDbErrBadArg, "CdGetGeomByPath: more than 200 entries");
  try {
    const int st = InpSeamPickPathUpdate(n, entries);
    if (st != 0) return st;
    JsObjHandle e{entries[n - 1], nullptr, 0};
    InpSeamPickParent(n, entries);
    if (geometry) {
      // geometry must point to a JsGeomEnt, as the cast cannot check it. The handle is filled only
      // after this succeeds, so a failure leaves *h as it was.
      const int g = CdNrbGet(&e, kind, optionA, optionB, static_cast<JsGeomEnt*>(geometry));
      if (g != 0) return g;
    }
    if (h) *h = e;
    return 0;
  } catch (...) {
    return DbErrCaught("CdGetGeomByPath");
  }
}

int JkInpGenZero(JsInpGen* rec) {
  if (!rec) return DbErrLog(kDbErrNullArg, "JkInpGenZero");
  std::memset(rec, 0, sizeof *rec);
  return 0;
}

int JkInpGen(int input, JsInpGen* rec) {
  if (!rec) return DbErrLog(kDbErrNullArg, "JkInpGen");
  JkInpGenZero(rec);
  if (!JgOm) return 1;
  const int savedSlot = JgOm->activeSlot;
  JsObjBin* savedBin = JgOm->activeBin;
  auto restore = [&] {
    JgOm->activeSlot = savedSlot;
    JgOm->activeBin = savedBin;
    JgOmActiveVBOFile = -1;
  };
  try {
    SelectSlot(kInputSlot);
    JsObjHandle h{input, nullptr, 0};
    if (OmBinObjClass(ActiveBin(), &h) == kCdNumClass) {
      CdNumInpGenFill(&h, rec);
    } else if (JkDbPnt3InqGen) {
      // The point reader is a hook that may be unset. The record then stays zeroed and the test
      // below goes on to resolve the input as an entity.
      JkDbPnt3InqGen(&h, rec);
    }
    // A number, or a point with pntKind 0, is complete by itself and is not resolved. Other points
    // and everything unrecognised are also tried as entities.
    if (!rec->isNum && (!rec->isPnt || rec->pntKind != 0)) {
      JsObjHandle e{};
      if (JkInpOhUtil(0, input, &e) == 0) {
        rec->object = e.idx;
        rec->hasEnt = 1;
        JsPickPath p{};
        if (JkInpPathOnly(input, &p) == 0) rec->path = p;
        return 0;
      }
      restore();
      // Failing to resolve is an error only if nothing else was learnt; a point or a direction
      // found earlier still makes the record usable.
      return rec->isPnt || rec->hasEnt || rec->isNum || rec->hasDir ? 0 : 1;
    }
    restore();
    return 0;
  } catch (...) {
    restore();
    return DbErrCaught("JkInpGen");
  }
}

// Searches of the target through object filters.
#include "pick/CdTargSupp.h"

#include <cstdio>

#include "access/ActiveBinKeepScope.h"
#include "access/CdObjMsg.h"
#include "access/CdObjVar.h"
#include "access/CdPartVar.h"
#include "access/CdTarg.h"
#include "access/CdTargName.h"
#include "access/CdTargPred.h"
#include "access/CdTargSet.h"
#include "access/CdTargTrav.h"
#include "access/CdUid.h"
#include "common/DbCallbacks.h"
#include "access/AccessHooks.h"
#include "common/DbMsg.h"
#include "core/JkId.h"
#include "core/JkMem.h"
#include "om/OmMethods.h"
#include "pick/CdGroup.h"
#include "pick/CdObjCollect.h"
#include "pick/CdObjFindName.h"

using namespace Halvern::Tarvo::Db;

namespace {
// Each search fills a filter or list record and wraps it with a callback in a message that a
// traversal of the target carries, or has CdGrpFindName look a name up in a feature group. Once
// the arguments pass, outputs are preset to -1, null or 0 before the search starts. Finding
// nothing still returns 0, so callers must test the index or count; a non-zero status means a step
// failed.
constexpr int kGrowBy = 40;
constexpr int kCritMarked = 15;
constexpr int kCritName = 13;

// The history group of a part (-1 first), its variable 85; 1 for another
// class.
int HistIdx(JsObjHandle* part, int* hist) { return CdObjVarIdxGet(part, kCdPartVarHist, hist); }
}  // namespace

int CdTargViewFind(const char* name, int* found) {
  try {
    if (!name || !found) return DbErrLog(kDbErrNullArg, "CdTargViewFind");
    *found = -1;
    JsObjFilt f{};
    f.codes[0] = kCritName;
    // A name longer than the field is cut and still terminated, so the filter then holds only its
    // leading part.
    std::snprintf(f.name, sizeof(f.name), "%s", name);
    // The zero fill would leave 0, which could be read as an index, so no match has to be marked
    // as -1 before the visit.
    f.found = -1;
    JsObjMsg m;
    ObjMsgMake(&m, kOmMethodTrav, &f, reinterpret_cast<const void*>(&CdObjFindFirstCb));
    // Only a positive status is a failure; after a negative one the result is still delivered.
    if (CdTargTravViews(&m) > 0) return 1;
    *found = f.found;
    return 0;
  } catch (...) {
    return DbErrCaught("CdTargViewFind");
  }
}

int CdTargGetSupp(int* count, int** list) {
  try {
    if (!count || !list) return DbErrLog(kDbErrNullArg, "CdTargGetSupp");
    *count = 0;
    *list = nullptr;
    JsObjAddList r{};
    r.step = kGrowBy;
    r.filt.codes[0] = kCritMarked;
    r.filt.found = -1;
    JsObjMsg m;
    ObjMsgMake(&m, kOmMethodTrav, &r, reinterpret_cast<const void*>(&CdObjAddToList));
    // A failed visit may already have collected some objects, so the partial array is released
    // here and the caller keeps the preset 0 and null.
    if (CdTargTravHist(&m) > 0) {
      JkMemFree(&r.array);
      return 1;
    }
    *count = r.count;
    *list = r.array;
    return 0;
  } catch (...) {
    return DbErrCaught("CdTargGetSupp");
  }
}

int CdTargGetView(const char* name, JsObjHandle* h) {
  try {
    if (!name || !h) return DbErrLog(kDbErrNullArg, "CdTargGetView");
    *h = JsObjHandle{-1, nullptr, 0};
    int found = -1;
    if (CdTargViewFind(name, &found) > 0) return 1;
    *h = JsObjHandle{found, nullptr, 0};
    return 0;
  } catch (...) {
    return DbErrCaught("CdTargGetView");
  }
}

int CdTargFindFtr(const char* name, JsObjHandle* h) {
  try {
    if (!name || !h) return DbErrLog(kDbErrNullArg, "CdTargFindFtr");
    *h = JsObjHandle{-1, nullptr, 0};
    if (CdTargAct() != 0 || CdTargCheckClass(kCdClsPart) != 0) return 1;
    JsObjHandle part{CdTargIdx(), nullptr, 0};
    int hist = -1;
    if (HistIdx(&part, &hist) != 0) return 1;
    if (CdGrpFindName(hist, name, h) != 0) return 1;
    // An index below 1 means the history group had no match. Without a feature index or an
    // installed hook this group is skipped, not reported as an error.
    if (h->idx < 1 && JgFtrIndex > 0 && JgDbObjCalls.ftrAuxFtrIdx) {
      int aux = -1;
      // A failing hook or an index below 1 also just skips the group, whereas a failing name
      // search ends the call with 1.
      if (JgDbObjCalls.ftrAuxFtrIdx(JgFtrIndex, &aux) == 0 && aux >= 1 && CdGrpFindName(aux, name, h) != 0) return 1;
    }
    // Leaving here keeps a match from being overwritten by the search of the part's auxiliary
    // group.
    if (h->idx >= 1) return 0;
    if (CdTargIsPart() && JgDbObjCalls.partGetAuxFtrIdx) {
      int aux = -1;
      if (JgDbObjCalls.partGetAuxFtrIdx(&part, &aux) == 0 && aux >= 1 && CdGrpFindName(aux, name, h) != 0) return 1;
    }
    return 0;
  } catch (...) {
    return DbErrCaught("CdTargFindFtr");
  }
}

int CdTargFtrByName(const char* name, JsObjHandle* h, JsUid* uid) {
  try {
    // Declared ahead of the target look-up so that its destructor puts the active slot back on
    // each return and on an exception.
    ActiveBinKeepScope keep;
    // Preset before the name is checked, so even a null name leaves both outputs defined.
    if (h) *h = JsObjHandle{-1, nullptr, 0};
    if (uid) JkIdMinusOne(uid);
    if (!name) return DbErrLog(kDbErrNullArg, "CdTargFtrByName");
    JsObjHandle part{-1, nullptr, 0};
    if (const int st = CdTargFilePart(&part); st != 0) return st;
    int hist = -1;
    if (HistIdx(&part, &hist) != 0) return 1;
    JsObjHandle found{-1, nullptr, 0};
    if (const int st = CdGrpFindName(hist, name, &found); st != 0) return st;
    int st = 0;
    // A failed UID read does not discard the match: h still receives the handle while the status
    // reports the failure.
    if (found.idx >= 1 && uid) st = CdObjUid(&found, uid);
    if (h) *h = found;
    return st;
  } catch (...) {
    return DbErrCaught("CdTargFtrByName");
  }
}

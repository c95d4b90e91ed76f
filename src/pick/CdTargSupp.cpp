// Searches of the target through object filters.
#include "pick/CdTargSupp.h"

#include <cstdio>

#include "access/CdObjMsg.h"
#include "access/CdTargTrav.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "om/OmMethods.h"
#include "pick/CdObjCollect.h"
#include "pick/CdObjFindName.h"

using namespace Halvern::Tarvo::Db;

namespace {
constexpr int kGrowBy = 40;
constexpr int kCritMarked = 15;
constexpr int kCritName = 13;
}  // namespace

int CdTargViewFind(const char* name, int* found) {
  try {
    if (!name || !found) return DbErrLog(kDbErrNullArg, "CdTargViewFind");
    *found = -1;
    JsObjFilt f{};
    f.codes[0] = kCritName;
    std::snprintf(f.name, sizeof(f.name), "%s", name);
    f.found = -1;
    JsObjMsg m;
    ObjMsgMake(&m, kOmMethodTrav, &f, reinterpret_cast<const void*>(&CdObjFindFirstCb));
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

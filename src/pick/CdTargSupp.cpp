// The marked objects of the target's history.
#include "pick/CdTargSupp.h"

#include "access/CdObjMsg.h"
#include "access/CdTargTrav.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "pick/CdObjCollect.h"

using namespace Halvern::Tarvo::Db;

namespace {
constexpr uint32_t kMethodTrav = 11;
constexpr int kGrowBy = 40;
constexpr int kCritMarked = 15;
}  // namespace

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
    ObjMsgMake(&m, kMethodTrav, &r, reinterpret_cast<const void*>(&CdObjAddToList));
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

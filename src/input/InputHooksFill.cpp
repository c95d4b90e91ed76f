// The input records' fill of the object access layer's hook: an input's
// pick path without activating it.
#include "input/InputHooksFill.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <mutex>
#include <vector>

#include "access/AccessHooks.h"
#include "access/ActiveSlotScope.h"
#include "access/CdObjMsg.h"
#include "access/CdTargName.h"
#include "access/TargetBinScope.h"
#include "access/UndoOffScope.h"
#include "base/ApBase.h"
#include "common/DbHookFill.h"
#include "common/DbLocks.h"
#include "common/DbMsg.h"
#include "input/JkInpEnt.h"

using namespace Halvern::Tarvo::Db;

namespace {

// An input's pick path without activating it, as the count and entries the
// accessors' sketch path reads (at most a pick path's 200).

int InpPathOnly(int input, int32_t* count, int32_t* entries) {
  if (!count || !entries) return DbErrLog(kDbErrNullArg, "JkInpPathOnly");
  *count = 0;
  JsPickPath path{};
  if (int st = JkInpPathOnly(input, &path); st != 0) return st;
  if (path.count < 0 || path.count > kJsPickPathMax) return DbErrLog(kDbErrBadArg, "JkInpPathOnly");
  *count = path.count;
  std::memcpy(entries, path.ent, sizeof(int32_t) * static_cast<size_t>(path.count));
  return 0;
}

}  // namespace

void InputHooksFill() { DbHookFill(JgDbObjCalls.inpPathOnly, InpPathOnly); }

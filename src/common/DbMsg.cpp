// The library's message bases and its alert helpers. They sit at the bottom of
// the library because every module logs through them, while start-up, at the
// top, is what loads the files.
#include "common/DbMsg.h"

#include <new>

#include "common/DbModFiles.h"
#include "core/JkMsg.h"

namespace {
int gErrBase = 0;  // "Db.ALERT"
int gMsgBase = 0;  // "Db.MSG"
}  // namespace

int JkDbMsgID() { return gMsgBase; }
int JkDbErrID() { return gErrBase; }

int DbMsgLoadAlerts() { return DbModFilesLoad("Db.ALERT", &gErrBase, nullptr, nullptr); }
int DbMsgLoadMessages() { return DbModFilesLoad(nullptr, nullptr, "Db.MSG", &gMsgBase); }

int DbModErrLog(int base, int n, const char* detail) {
  JkErrLogNum(base, n, detail ? detail : "", 0);
  return 1;
}

int DbErrLog(int n, const char* detail) { return DbModErrLog(JkDbErrID(), n, detail); }

int DbModErrCaught(int base, int internal, int noMemory, const char* op) {
  int n = internal;
  try {
    throw;
  } catch (const std::bad_alloc&) {
    n = noMemory;
  } catch (...) {
  }
  return DbModErrLog(base, n, op);
}

int DbErrCaught(const char* op) { return DbModErrCaught(JkDbErrID(), kDbErrInternal, kDbErrNoMemory, op); }

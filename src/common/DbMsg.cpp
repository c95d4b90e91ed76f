// The library's message bases and its alert helper. They sit at the bottom of
// the library because every module logs through them, while start-up, at the
// top, is what loads the files.
#include "common/DbMsg.h"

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

int DbErrLog(int n, const char* detail) {
  JkErrLogNum(JkDbErrID(), n, detail ? detail : "", 0);
  return 1;
}

// The library's message bases and its alert helpers. They sit at the bottom of
// the library because every module logs through them, while start-up, at the
// top, is what loads the files.
#include "common/DbMsg.h"

#include <new>
#include <string>

#include "base/YsCuVerify.h"
#include "common/DbModFiles.h"
#include "common/JkException.h"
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
  const char* name = op ? op : "";
  // Where it was raised, for the exceptions that record it.
  const char* file = nullptr;
  int line = 0;
  int n = internal;
  try {
    throw;
  } catch (const std::bad_alloc&) {
    n = noMemory;
  } catch (const JK::JkExceptionBase& e) {
    file = e.file().c_str();
    line = e.line();
  } catch (const YsCu::Verify& v) {
    file = v.file ? v.file : "";
    line = v.line;
  } catch (...) {
  }
  if (!file) return DbModErrLog(base, n, name);
  try {
    const std::string where = std::string(name) + " at " + file + " line " + std::to_string(line);
    return DbModErrLog(base, n, where.c_str());
  } catch (...) {
    return DbModErrLog(base, noMemory, name);
  }
}

int DbErrCaught(const char* op) { return DbModErrCaught(JkDbErrID(), kDbErrInternal, kDbErrNoMemory, op); }

// Loading a module's alert and message files at its start-up.
#include "common/DbModFiles.h"

#include "core/JkMsg.h"

int DbModFilesLoad(const char* alert, int* errBase, const char* msg, int* msgBase) {
  int base = 0;
  if (alert) {
    if (JkErrLoadFile(alert, &base) != 0) return 1;
    *errBase = base;
  }
  if (msg) {
    if (JkMsgLoadFile(msg, &base) != 0) return 1;
    *msgBase = base;
  }
  return 0;
}

// Object name validity.
#include "access/CdNameValid.h"

#include <cstdio>
#include <cstring>

#include "access/CdErr.h"
#include "access/CdVersion.h"
#include "base/ApBase.h"
#include "common/DbMsg.h"
#include "core/JkMsg.h"
#include "core/JkStr.h"
#include "om/OmName.h"

namespace {
bool Reserved(unsigned char c) { return (c >= 1 && c <= 31) || c == 127 || c == ',' || c == '#'; }
bool ReservedFirst(const char* name) {
  const char c = name[0];
  return c == '~' || c == '|' || c == '!' || c == '@' || (c == '*' && name[1] != '\0');
}
void CallHost(int n) {
  if (ApBaseFunc f = ApBaseGetFunction(ApBase(n))) ApBaseCast<int()>(f)();
}
}  // namespace

int CdNameIsOkUtil(char* name, int size, int mode) {
  if (!name) {
    DbErrLog(kDbErrNullArg, "CdNameIsOkUtil");
    return 0;
  }
  const bool repair = mode < 0;
  int raised = 0;
  int result = 1;
  JkStrRem(name);
  if (JkStrIsBlank(name)) {
    if (mode == 1 || mode == -1) {
      JkErrLogNum(JkDbErrID(), kDbErrNameBlank, "", 0);
      ++raised;
    }
    result = 0;
  }
  if (result && !CdVersionLessThan(1375) && JkIsCharSglByte(name, 0) && ReservedFirst(name)) {
    if (repair) {
      const char c[2] = {name[0], '\0'};
      name[0] = '_';
      if (mode == -1) {
        CdErrStr2(kDbErrNameCharRepaired, c, name);
        ++raised;
      }
    } else {
      if (mode > 0) {
        CdErrStr(kDbErrNameFirstChar, name);
        ++raised;
      }
      result = 0;
    }
  }
  if (result && static_cast<int>(std::strlen(name)) > size) {
    if (repair) {
      char before[512];
      JkStrCpy(before, name, sizeof(before));
      JkStrTrunc(name, size);
      if (mode == -1) {
        CdErrStr2(kDbErrNameCut, before, name);
        ++raised;
      }
    } else {
      if (mode > 0 && !MacQaIsRunning()) {
        char sz[16];
        std::snprintf(sz, sizeof(sz), "%d", size);
        CdErrStr2(kDbErrNameTooLong, name, sz);
        ++raised;
      }
      result = 0;
    }
  }
  if (result) {
    for (char* p = name; *p; p = JkStrNext(p)) {
      if (!Reserved(static_cast<unsigned char>(*p))) continue;
      if (repair) {
        if (mode == -1) {
          const char c[2] = {*p, '\0'};
          CdErrStr2(kDbErrNameCharRepaired, c, name);
          ++raised;
        }
        *p = '_';
      } else {
        if (mode > 0) {
          CdErrStr(kDbErrNameChar, name);
          ++raised;
        }
        result = 0;
        break;
      }
    }
  }
  if (result && mode != 0) {
    const int n = JkStrIsInt(name);
    if (n >= 1 && n <= 999) {
      char digits[16];
      std::snprintf(digits, sizeof(digits), "%04d", n);
      JkStrCpy(name, digits, size);
    }
  }
  if (raised > 0 && JkErrCnt() != 0) {
    CallHost(102);
    CallHost(73);
  }
  return result;
}

int CdNameIsValid(JsOmName* name, int mode) {
  if (!name) {
    DbErrLog(kDbErrNullArg, "CdNameIsValid");
    return 0;
  }
  char* text = OmNamePtr(name, 0);
  if (!text) return 0;
  return CdNameIsOkUtil(text, OmNameCap(name), mode);
}

// Object name validity.
#include "access/CdNameValid.h"

#include <cstdio>
#include <cstring>

#include "access/CdErr.h"
#include "access/CdTargDescript.h"
#include "access/CdVersion.h"
#include "base/ApBase.h"
#include "common/DbMsg.h"
#include "core/JkMsg.h"
#include "core/JkStr.h"
#include "om/OmName.h"

namespace {
// Checks names and, on request, repairs them in place. CdNameIsOkUtil holds the rules and the
// other functions wrap it, adding characters barred from file names, a name object's own buffer or
// a description update. A negative mode repairs, with -1 also reporting; 0 checks silently; 1
// checks and reports. Errors are counted while the rules run, and the host is called once at the
// end of a pass, so that it shows them together.
bool Reserved(unsigned char c) { return (c >= 1 && c <= 31) || c == 127 || c == ',' || c == '#'; }
// A lone "*" passes; it is refused only as the start of a longer name.
bool ReservedFirst(const char* name) {
  const char c = name[0];
  return c == '~' || c == '|' || c == '!' || c == '@' || (c == '*' && name[1] != '\0');
}
// strchr also finds the terminator of its set, so a zero byte would match without the second test.
bool ReservedInFile(unsigned char c) { return std::strchr("\\/:*?\"<>|", c) != nullptr && c != '\0'; }
void CallHost(int n) {
  if (ApBaseFunc f = ApBaseGetFunction(ApBase(n))) ApBaseCast<int()>(f)();
}
// Replaces the reserved character at p by "_", reporting it first (with the
// name as it was) in mode -1.
void Replace(char* p, const char* name, int mode, int* raised) {
  if (mode == -1) {
    const char c[2] = {*p, '\0'};
    CdErrStr2(kDbErrNameCharRepaired, c, name);
    ++*raised;
  }
  *p = '_';
}
// After a call that raised errors, while the command has errors logged, the
// host shows them (its functions 102 and 73, each when it has it).
void ReportHook(int raised) {
  if (raised > 0 && JkErrCnt() != 0) {
    CallHost(102);
    CallHost(73);
  }
}
}  // namespace

int CdNameIsOkUtil(char* name, int size, int mode) {
  if (!name) {
    DbErrLog(kDbErrNullArg, "CdNameIsOkUtil");
    return 0;
  }
  if (size < 1) {
    DbErrLog(kDbErrBadArg, "CdNameIsOkUtil");
    return 0;
  }
  const bool repair = mode < 0;
  int raised = 0;
  int result = 1;
  // Runs in each mode, so name must be writable even for a plain check.
  JkStrRem(name);
  if (JkStrIsBlank(name)) {
    if (mode == 1 || mode == -1) {
      JkErrLogNum(JkDbErrID(), kDbErrNameBlank, "", 0);
      ++raised;
    }
    // A blank name fails in repair modes too, since there is no character to replace. The result
    // then switches off the steps below.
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
  // The size counts the terminator, as JkStrTrunc's does: a name of size
  // bytes cannot be stored in it.
  if (result && static_cast<int>(std::strlen(name)) >= size) {
    if (repair) {
      // The cut happens in place, so the old text is kept here for the message that shows both.
      char before[512];
      JkStrCpy(before, name, sizeof(before));
      JkStrTrunc(name, size);
      if (mode == -1) {
        CdErrStr2(kDbErrNameCut, before, name);
        ++raised;
      }
    } else {
      // A running macro still gets the refusal, but no message is logged for it.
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
        Replace(p, name, mode, &raised);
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
  // Small whole numbers are padded to four digits: 7 becomes "0007" and 12 becomes "0012", while
  // 1000 is left alone. Mode 0 skips this, so a silent check does not renumber the name.
  if (result && mode != 0) {
    const int n = JkStrIsInt(name);
    if (n >= 1 && n <= 999) {
      char digits[16];
      std::snprintf(digits, sizeof(digits), "%04d", n);
      JkStrCpy(name, digits, size);
    }
  }
  ReportHook(raised);
  return result;
}

int CdNameIsOkForFile(char* name, int size, int mode) {
  const int result = CdNameIsOkUtil(name, size, mode);
  // In repair modes a result of 0 does not end the call here; the file characters are still
  // replaced and the 0 is returned at the end.
  if (!name || (result == 0 && mode >= 0)) return 0;
  // Starts again at 0 because CdNameIsOkUtil has already shown its own errors; this count covers
  // the file characters alone.
  int raised = 0;
  for (char* p = name; *p; p = JkStrNext(p)) {
    if (!ReservedInFile(static_cast<unsigned char>(*p))) continue;
    if (mode < 0) {
      Replace(p, name, mode, &raised);
    } else {
      if (mode > 0) {
        JkErrLogNum(JkDbErrID(), kDbErrNameFileChar, "", 0);
        ReportHook(1);
      }
      return 0;
    }
  }
  ReportHook(raised);
  return result;
}

int CdNameIsOkForName(char* name, int size, int mode) { return CdNameIsOkForFile(name, size, mode); }

int CdNameIsValid(JsOmName* name, int mode) {
  if (!name) {
    DbErrLog(kDbErrNullArg, "CdNameIsValid");
    return kCdNameIsValidFailed;
  }
  char* text = OmNamePtr(name, 0);
  if (!text) return 0;
  // Works directly on the name's own text with its capacity as the limit, so a repair changes the
  // name object itself.
  return CdNameIsOkUtil(text, OmNameCap(name), mode);
}

int CdNameTrunc(char* name, int size, int mode) {
  if (!name) {
    DbErrLog(kDbErrNullArg, "CdNameTrunc");
    return 0;
  }
  // The old text has to be saved first, because the check edits name in place and the description
  // update needs both texts.
  char before[256];
  JkStrCpy(before, name, sizeof(before));
  const int result = CdNameIsOkUtil(name, size, mode);
  // The update runs only for an accepted name that really differs from the old one.
  if (result == 1 && !JkStrSame(name, before)) CdTargDescriptList(name, before, -1);
  return result;
}

int CdNameCopy(const char* source, char* destination, int size) {
  if (!destination || size < 1) return DbErrLog(kDbErrNullArg, "CdNameCopy");
  if (JkStrIsBlank(source)) {
    destination[0] = '\0';
    return 0;
  }
  char work[256];
  JkStrCpy(work, source, sizeof(work));
  // The repair is made on the copy, so source stays as it was. It comes before the cut to size, so
  // it judges up to 255 bytes of the name and not just what fits the destination.
  CdNameIsOkUtil(work, sizeof(work), -1);
  JkStrCpy(destination, work, size);
  return 0;
}

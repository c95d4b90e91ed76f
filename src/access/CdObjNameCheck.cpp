// The expression-name check and the numbering of numbered names.
#include "access/CdObjNameCheck.h"

#include <climits>
#include <cstring>

#include "common/DbMsg.h"
#include "core/JkMsg.h"
#include "core/JkStr.h"
#include "core/JkTools.h"

namespace {
bool SingleAscii(const char* text, const char* p) {
  return JkIsCharSglByte(text, static_cast<int>(p - text)) && static_cast<unsigned char>(*p) < 192;
}
bool NameChar(char c) { return JkIsalnum(static_cast<unsigned char>(c)) || c == '_' || c == ' '; }
bool Digit(const char* text, const char* p) { return SingleAscii(text, p) && *p >= '0' && *p <= '9'; }
}  // namespace

int CdObjNameValid(const char* text) {
  try {
    if (!text) {
      DbErrLog(kDbErrNullArg, "CdObjNameValid");
      return 0;
    }
    if (*text == '\0') {
      JkErrLogFmt(JkToolsErrID(), kJkToolsNameChar, "", 0, 1, text);
      return 0;
    }
    int pos = 1;
    for (const char* p = text; *p != '\0'; p = JkStrNext(p), ++pos) {
      if (!SingleAscii(text, p)) continue;
      const unsigned char c = static_cast<unsigned char>(*p);
      if (pos == 1 ? !JkIsalpha(c) : !NameChar(*p)) {
        JkErrLogFmt(JkToolsErrID(), kJkToolsNameChar, "", 0, pos, text);
        return 0;
      }
    }
    for (const char* word : {"then", "else", "pi"}) {
      if (JkStrcasecmp(text, word)) {
        JkErrLogFmt(JkToolsErrID(), kJkToolsNameReserved, "", 0, text);
        return 0;
      }
    }
    return 1;
  } catch (...) {
    DbErrCaught("CdObjNameValid");
    return 0;
  }
}

int CdNameNextNum(char* name, char* separator, int* next) {
  if (!name || !separator || !next) return DbErrLog(kDbErrNullArg, "CdNameNextNum");
  char* end = name + std::strlen(name);
  char* digits = end;
  while (digits > name) {
    char* prev = JkStrPrev(name, digits);
    if (!Digit(name, prev)) break;
    digits = prev;
  }
  long long n = 0;
  bool fits = true;
  for (const char* p = digits; p < end && fits; ++p) {
    n = n * 10 + (*p - '0');
    fits = n < INT_MAX;  // N + 1 must be an int too
  }
  if (digits == end || digits == name || !fits) {
    *next = 1;
    if (*separator == 0 && digits == name && digits != end && JkStrIsConst(name)) *separator = '_';
    return 0;
  }
  *next = static_cast<int>(n) + 1;
  char* before = JkStrPrev(name, digits);
  const bool sepBefore = *before == '.' || (*before == '_' && SingleAscii(name, before));
  if (*separator == 0) {
    char* cut = digits;
    while (cut < end - 1 && *cut == '0') ++cut;  // keep the leading zeros
    const bool widens = *next == 10 || *next == 100 || *next == 1000;
    if (widens && cut > digits) --cut;
    *cut = '\0';
  } else if (sepBefore) {
    *before = '\0';
  } else {
    *next = 1;
  }
  return 0;
}

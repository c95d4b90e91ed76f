// Substitution of one text for another inside a string.
#include "om/OmStringSub.h"

#include <cstring>
#include <string>

#include "om/OmGlobals.h"
#include "om/OmStore.h"

int OmStringSub(char* text, int size, const char* oldText, const char* newText, int* count) {
  if (count) *count = 0;
  if (!text || size < 1 || !oldText || !oldText[0] || !newText) return OmStoreErr(kOmErrBadArg, "OmStringSub");
  try {
    std::string out;
    const size_t n = std::strlen(oldText);
    int found = 0;
    const char* p = text;
    for (const char* hit = std::strstr(p, oldText); hit; hit = std::strstr(p, oldText)) {
      out.append(p, static_cast<size_t>(hit - p));
      out += newText;
      p = hit + n;
      ++found;
    }
    if (found == 0) return 0;
    out += p;
    if (out.size() + 1 > static_cast<size_t>(size)) return OmStoreErr(kOmErrBadArg, "OmStringSub");
    std::memcpy(text, out.c_str(), out.size() + 1);
    if (count) *count = found;
    return 0;
  } catch (...) {
    return OmCatch("OmStringSub");
  }
}

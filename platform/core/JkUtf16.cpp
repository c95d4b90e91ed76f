// UTF-16 conversions and the current language.
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

#include "core/JkCoreAlert.h"
#include "core/JkMem.h"
#include "core/JkStr.h"
#include "core/JkUtf8.h"

namespace {

// Converts text between UTF-16 and UTF-8 and holds the current language name. Both JkStrFromUTF16
// overloads end in Utf16ToNew, which joins surrogate pairs and returns a new block;
// JkMultiByteToWideChar goes the other way and splits large code points into pairs. Malformed
// input becomes U+FFFD instead of stopping a conversion. The language functions share one string
// guarded by gLangMutex.
bool IsHigh(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLow(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

// The text is built in a string first because its UTF-8 length is not known up front, then copied
// with its terminator into a JkMemAlloc block that the caller owns. Null means the allocation
// failed.
char* Utf16ToNew(const char16_t* s, size_t units) {
  std::string out;
  for (size_t i = 0; i < units; ++i) {
    uint32_t cp = s[i];
    // When the two units are no pair, cp is set to the first alone and the second is looked at in
    // the next round.
    if (i + 1 < units && JkSurrogateToUTF32(s[i], s[i + 1], &cp)) ++i;
    jkutf8::Append(out, cp);  // Append turns a lone surrogate into U+FFFD
  }
  char* p = nullptr;
  if (JkMemAlloc(out.size() + 1, &p) != 0) return nullptr;
  std::memcpy(p, out.c_str(), out.size() + 1);
  return p;
}

std::mutex gLangMutex;
std::string& Lang() {
  // The environment is read once, on first use; a variable set to nothing counts as unset.
  static std::string lang = [] {
    const char* env = std::getenv("TARVO_LANG");
    return std::string(env && *env ? env : "English");
  }();
  return lang;
}

}  // namespace

char* JkStrFromUTF16(const char16_t* s) {
  if (!s) {
    JkCoreAlert(kJkCoreBadArgument, "JkStrFromUTF16");
    return nullptr;
  }
  try {
    size_t n = 0;
    while (s[n]) ++n;
    return Utf16ToNew(s, n);
  } catch (...) {
    JkCoreCaught("JkStrFromUTF16");
    return nullptr;
  }
}

char* JkStrFromUTF16(const char16_t* s, int units) {
  if (!s || units < 0) {
    JkCoreAlert(kJkCoreBadArgument, "JkStrFromUTF16");
    return nullptr;
  }
  try {
    return Utf16ToNew(s, static_cast<size_t>(units));
  } catch (...) {
    JkCoreCaught("JkStrFromUTF16");
    return nullptr;
  }
}

int JkMultiByteToWideChar(const char* text, int byteLen, std::vector<char16_t>& out) {
  try {
    out.clear();
    if (!text || byteLen < 0) return JkCoreAlert(kJkCoreBadArgument, "JkMultiByteToWideChar");
    int status = 0;
    int pos = 0;
    while (pos < byteLen && text[pos]) {
      int len = jkutf8::CharLenIn(text + pos, byteLen - pos);
      uint32_t cp = 0xFFFD;
      if (len < 0) {
        status = 1;  // the byte count cuts the last character
        // Takes all remaining bytes, so a cut character gives one U+FFFD and ends the loop.
        len = byteLen - pos;
      } else {
        cp = jkutf8::Decode(text + pos, &len);  // reads only the len bytes just checked
        // A well-formed one-byte character is below 0x80, so a larger value here is the raw byte
        // Decode hands back.
        if (len == 1 && cp >= 0x80) {
          cp = 0xFFFD;  // a byte that starts no well-formed sequence
          status = 1;
        }
      }
      // U+1F600 less 0x10000 is 0xF600; its upper bits 0x3D give 0xD83D and its low ten bits 0x200
      // give 0xDE00. JkSurrogateToUTF32 reverses this.
      if (cp >= 0x10000) {
        cp -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
      } else {
        out.push_back(static_cast<char16_t>(cp));
      }
      pos += len;
    }
    return status;
  } catch (...) {
    return JkCoreCaught("JkMultiByteToWideChar");
  }
}

int JkSurrogateToUTF32(char16_t hi, char16_t lo, uint32_t* cp) {
  if (IsHigh(hi) && IsLow(lo)) {
    if (cp) *cp = 0x10000 + ((static_cast<uint32_t>(hi) - 0xD800) << 10) + (static_cast<uint32_t>(lo) - 0xDC00);
    return 1;
  }
  if (cp) *cp = hi;
  return 0;
}

int JkLangVerify(const char* name) {
  if (!name) return 0;
  std::lock_guard<std::mutex> lock(gLangMutex);
  const std::string& cur = Lang();
  if (JkStrSameI(cur.c_str(), name)) return 1;
  // "DoubleByte" names a group: with Korean current, both "Korean" and "DoubleByte" give 1.
  if (JkStrSameI(name, "DoubleByte")) {
    static const char* const kDouble[] = {"Japanese", "Chinese", "ChineseSimplified", "ChineseTraditional", "Korean"};
    for (const char* d : kDouble) {
      if (JkStrSameI(cur.c_str(), d)) return 1;
    }
  }
  return 0;
}

int JkLangSet(const char* name) {
  if (!name || !*name) return JkCoreAlert(kJkCoreBadArgument, "JkLangSet");
  try {
    std::lock_guard<std::mutex> lock(gLangMutex);
    Lang() = name;
    return 0;
  } catch (...) {
    return JkCoreCaught("JkLangSet");
  }
}

const char* JkLangGet() {
  std::lock_guard<std::mutex> lock(gLangMutex);
  return Lang().c_str();
}

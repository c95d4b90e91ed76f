// UTF-8 <-> Windows-1252 through the C library's iconv, which holds the
// published mapping of the code page.
#include "base/YsCuUtility.h"

#include <cerrno>
#include <cstring>
#include <iconv.h>

#include "base/BaseErr.h"

namespace {

constexpr const char* kAnsi = "WINDOWS-1252";
constexpr const char* kUtf8 = "UTF-8";

// Converts size bytes of in from one encoding to the other into out; false
// (out untouched) on any byte sequence the conversion cannot take.
bool Convert(const char* to, const char* from, const char* in, size_t size, std::string& out, const char* who) {
  if (!in && size > 0) {
    BaseErrLog(kBaseErrNullArg, who);
    return false;
  }
  try {
    // A Windows-1252 byte becomes at most 3 UTF-8 bytes; a UTF-8 sequence
    // never becomes more bytes than it had. The buffer comes first, so that
    // running out of memory leaves no conversion descriptor open.
    std::string buf(size * 3 + 1, '\0');
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) {
      BaseErrLog(kBaseErrConvert, who);
      return false;
    }
    char* src = const_cast<char*>(in);  // iconv's interface is not const-correct
    size_t left = size;
    char* dst = buf.data();
    size_t room = buf.size();
    bool ok = size == 0 || iconv(cd, &src, &left, &dst, &room) != static_cast<size_t>(-1);
    // Flush any shift state (none for these encodings, but the protocol asks it).
    if (ok) ok = iconv(cd, nullptr, nullptr, &dst, &room) != static_cast<size_t>(-1);
    iconv_close(cd);
    if (!ok || left != 0) {
      BaseErrLog(kBaseErrConvert, who);
      return false;
    }
    buf.resize(static_cast<size_t>(dst - buf.data()));
    out.swap(buf);
    return true;
  } catch (...) {
    BaseErrCaught(who);
    return false;
  }
}

}  // namespace

namespace YsCu {

bool Utility::UTF8ToAStr(const char* utf8, size_t size, std::string& ansi) {
  if (utf8 && size >= 3 && std::memcmp(utf8, "\xEF\xBB\xBF", 3) == 0) {
    utf8 += 3;
    size -= 3;
  }
  // The C library's converter drops some code points without a word (the
  // tag characters U+E0000 to U+E007F), so a conversion only counts when
  // the code page text reads back as the text given.
  std::string out;
  if (!Convert(kAnsi, kUtf8, utf8, size, out, "UTF8ToAStr")) return false;
  std::string back;
  // A read-back that fails has said why (out of memory is no encoding fault).
  if (!Convert(kUtf8, kAnsi, out.data(), out.size(), back, "UTF8ToAStr")) return false;
  if (back.size() != size || (size > 0 && std::memcmp(back.data(), utf8, size) != 0)) {
    BaseErrLog(kBaseErrConvert, "UTF8ToAStr");
    return false;
  }
  ansi.swap(out);
  return true;
}

bool Utility::UTF8ToAStr(const std::string& utf8, std::string& ansi) {
  return UTF8ToAStr(utf8.data(), utf8.size(), ansi);
}

bool Utility::AStrToUTF8(const char* ansi, size_t size, std::string& utf8) {
  return Convert(kUtf8, kAnsi, ansi, size, utf8, "AStrToUTF8");
}

bool Utility::AStrToUTF8(const std::string& ansi, std::string& utf8) {
  return AStrToUTF8(ansi.data(), ansi.size(), utf8);
}

}  // namespace YsCu

// The text converters and bounded strings on arbitrary bytes, against plain
// models: UTF-8 to UTF-16 gives status 0 exactly for well-formed UTF-8 and
// then converts back to the same bytes; UTF-16 to UTF-8 always gives
// well-formed UTF-8 that converts back to the units (lone surrogates as
// U+FFFD); Windows-1252 round trips; bounded copies, appends and formats
// stay inside their destination (each one exactly its size, so AddressSanitizer
// sees a byte past it), keep a prefix cut at a character boundary and say
// when they cut; a format's width and precision show what printf shows.
// Seeds: the message and configuration files the core tests write.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "base/YsCuUtility.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "core/JkStr.h"

namespace {

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "text_fuzz: %s\n", what.c_str());
  std::abort();
}

// Bytes of the well-formed UTF-8 sequence at s[i] (of n), 0 when none starts
// there: the Unicode table of well-formed byte sequences.
int SeqLen(const unsigned char* s, size_t i, size_t n) {
  const unsigned char c = s[i];
  if (c < 0x80) return 1;
  int len = 0;
  unsigned char lo = 0x80, hi = 0xBF;
  if (c >= 0xC2 && c <= 0xDF)
    len = 2;
  else if (c == 0xE0)
    len = 3, lo = 0xA0;
  else if (c >= 0xE1 && c <= 0xEC)
    len = 3;
  else if (c == 0xED)
    len = 3, hi = 0x9F;
  else if (c >= 0xEE && c <= 0xEF)
    len = 3;
  else if (c == 0xF0)
    len = 4, lo = 0x90;
  else if (c >= 0xF1 && c <= 0xF3)
    len = 4;
  else if (c == 0xF4)
    len = 4, hi = 0x8F;
  else
    return 0;
  if (i + len > n) return 0;
  if (s[i + 1] < lo || s[i + 1] > hi) return 0;
  for (int k = 2; k < len; ++k) {
    if (s[i + k] < 0x80 || s[i + k] > 0xBF) return 0;
  }
  return len;
}

bool WellFormed(const std::string& t) {
  const auto* s = reinterpret_cast<const unsigned char*>(t.data());
  for (size_t i = 0; i < t.size();) {
    const int len = SeqLen(s, i, t.size());
    if (len == 0) return false;
    i += static_cast<size_t>(len);
  }
  return true;
}

// Bytes of the character at t[i] as the bounded copies step: a well-formed
// sequence whole, anything else one byte.
size_t CharAt(const std::string& t, size_t i) {
  const int len = SeqLen(reinterpret_cast<const unsigned char*>(t.data()), i, t.size());
  return len > 0 ? static_cast<size_t>(len) : 1;
}

// The longest prefix of whole characters within room bytes.
std::string Fit(const std::string& t, size_t room) {
  size_t i = 0;
  while (i < t.size() && i + CharAt(t, i) <= room) i += CharAt(t, i);
  return t.substr(0, i);
}

void CheckUtf8(const std::string& bytes) {
  const std::string text = bytes.substr(0, bytes.find('\0'));  // the conversion stops at a NUL
  std::vector<char16_t> wide;
  const int st = JkMultiByteToWideChar(bytes.data(), static_cast<int>(bytes.size()), wide);
  if ((st == 0) != WellFormed(text))
    Fail("UTF-8 status " + std::to_string(st) + " for well-formed " + std::to_string(WellFormed(text)));
  const char16_t none = 0;  // an empty vector's data() may be null, which is refused
  char* back = JkStrFromUTF16(wide.empty() ? &none : wide.data(), static_cast<int>(wide.size()));
  if (!back) Fail("UTF-16 to UTF-8 gave nothing");
  const std::string round(back);
  JkMemFree(&back);
  if (st == 0 && round != text) Fail("a well-formed text did not convert back");
  if (!WellFormed(round)) Fail("UTF-16 to UTF-8 gave a malformed text");
}

void CheckUtf16(const std::string& bytes) {
  std::vector<char16_t> units(bytes.size() / 2);
  if (!units.empty()) std::memcpy(units.data(), bytes.data(), units.size() * 2);
  size_t n = 0;
  while (n < units.size() && units[n] != 0) ++n;  // a zero unit ends the text
  units.resize(n);
  std::vector<char16_t> expect;
  for (size_t i = 0; i < n; ++i) {
    const char16_t u = units[i];
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < n && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
      expect.push_back(u);
      expect.push_back(units[++i]);
    } else {
      expect.push_back(u >= 0xD800 && u <= 0xDFFF ? 0xFFFD : u);
    }
  }
  const char16_t none = 0;
  char* text = JkStrFromUTF16(units.empty() ? &none : units.data(), static_cast<int>(n));
  if (!text) Fail("UTF-16 to UTF-8 gave nothing");
  std::vector<char16_t> back;
  const int st = JkMultiByteToWideChar(text, static_cast<int>(std::strlen(text)), back);
  JkMemFree(&text);
  if (st != 0 || back != expect) Fail("UTF-16 did not come back as its units");
}

void CheckAnsi(const std::string& bytes) {
  std::string utf8;
  if (YsCu::Utility::AStrToUTF8(bytes, utf8)) {
    std::string ansi;
    if (!YsCu::Utility::UTF8ToAStr(utf8, ansi) || ansi != bytes) Fail("Windows-1252 did not round trip");
    if (!WellFormed(utf8)) Fail("Windows-1252 gave malformed UTF-8");
  }
  std::string ansi;
  if (YsCu::Utility::UTF8ToAStr(bytes, ansi)) {
    const bool bom = bytes.compare(0, 3, "\xEF\xBB\xBF") == 0;
    std::string again;
    if (!YsCu::Utility::AStrToUTF8(ansi, again) || again != bytes.substr(bom ? 3 : 0)) {
      Fail("UTF-8 to Windows-1252 did not round trip");
    }
  }
}

// A destination of exactly size bytes.
std::unique_ptr<char[]> Dest(size_t size) { return std::unique_ptr<char[]>(new char[size]); }

void CheckBounded(const std::string& bytes) {
  const std::string src = bytes.substr(0, bytes.find('\0'));
  for (size_t size = 1; size <= src.size() + 2 && size <= 48; ++size) {
    const std::string fit = Fit(src, size - 1);
    const int cut = fit.size() < src.size() ? 1 : 0;
    auto d = Dest(size);
    if (JkStrCpy(d.get(), src.c_str(), static_cast<int>(size)) != cut || fit != d.get())
      Fail("JkStrCpy into " + std::to_string(size));
    auto f = Dest(size);
    if (JkSprintf(f.get(), static_cast<int>(size), "%s", src.c_str()) != cut || fit != f.get()) {
      Fail("JkSprintf %s into " + std::to_string(size));
    }
    auto c = Dest(size);
    c[0] = 'a';
    c[size > 1 ? 1 : 0] = '\0';
    const std::string pre = size > 1 ? "a" : "";
    const std::string joined = pre + Fit(src, size - 1 - pre.size());
    if (JkStrCat(c.get(), src.c_str(), static_cast<int>(size)) != (joined.size() < pre.size() + src.size() ? 1 : 0) ||
        joined != c.get()) {
      Fail("JkStrCat into " + std::to_string(size));
    }
    auto t = Dest(src.size() + 1);
    std::memcpy(t.get(), src.c_str(), src.size() + 1);
    JkStrTrunc(t.get(), static_cast<int>(size));
    if (std::string(t.get()) != (src.size() < size ? src : fit)) Fail("JkStrTrunc to " + std::to_string(size));
  }
}

// One conversion with the width, precision and flags the bytes give, into a
// destination the bytes size, against printf's text cut to fit.
void CheckFormat(const std::string& bytes) {
  if (bytes.size() < 6) return;
  const auto b = [&](size_t i) { return static_cast<unsigned char>(bytes[i]); };
  static const char* const kFlags[] = {"", "-", "0", "+", " ", "#", "-+", "0#"};
  static const char kConv[] = "dxXoeEfgGsc";
  const int width = (b(0) | b(1) << 8) % 5000;
  const int prec = (b(2) | b(3) << 8) % 2000 - 1;  // -1: none
  const char conv = kConv[b(4) % (sizeof kConv - 1)];
  const size_t size = b(5) % 96 + 1;
  char fmt[40];
  std::snprintf(fmt, sizeof fmt, "<%%%s%d%s%s%c>", kFlags[b(4) / 16 % 8], width, prec >= 0 ? "." : "",
                prec >= 0 ? std::to_string(prec).c_str() : "", conv);
  const double value = static_cast<double>(static_cast<int32_t>(b(1) << 24 | b(2) << 16 | b(3) << 8 | b(0))) / 977.0;
  // A character is a printable one: a NUL would end the text being compared.
  const int ivalue = conv == 'c' ? 'a' + b(0) % 26 : static_cast<int32_t>(b(3) << 24 | b(2) << 16 | b(1) << 8 | b(0));
  const char* text = "ascii text";
  auto one = [&](char* out, size_t room) {
    switch (conv) {
      case 's': return std::snprintf(out, room, fmt, text);
      case 'e':
      case 'E':
      case 'f':
      case 'g':
      case 'G': return std::snprintf(out, room, fmt, value);
      default: return std::snprintf(out, room, fmt, ivalue);
    }
  };
  auto ours = [&](char* out, int room) {
    switch (conv) {
      case 's': return JkSprintf(out, room, fmt, text);
      case 'e':
      case 'E':
      case 'f':
      case 'g':
      case 'G': return JkSprintf(out, room, fmt, value);
      default: return JkSprintf(out, room, fmt, ivalue);
    }
  };
  const int n = one(nullptr, 0);
  if (n < 0) return;  // a combination printf itself refuses
  std::string full(static_cast<size_t>(n) + 1, '\0');
  one(full.data(), full.size());
  full.resize(static_cast<size_t>(n));
  auto d = Dest(size);
  const int st = ours(d.get(), static_cast<int>(size));
  const std::string expect = full.substr(0, size - 1);
  if (st != (full.size() > size - 1 ? 1 : 0) || expect != d.get()) {
    Fail(std::string("JkSprintf \"") + fmt + "\" into " + std::to_string(size) + ": \"" + d.get() + "\", printf \"" +
         expect + "\"");
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  JkErrDisable();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  CheckUtf8(bytes);
  CheckUtf16(bytes);
  CheckAnsi(bytes);
  CheckBounded(bytes);
  CheckFormat(bytes);
  return 0;
}

#pragma once
// UTF-8 stepping used inside the core (not exported).
#include <climits>
#include <cstdint>
#include <string>

namespace jkutf8 {

inline bool IsCont(unsigned char c) { return (c & 0xC0) == 0x80; }

// Bytes a sequence that starts with byte c claims (1 for ASCII and for any
// byte that cannot start a well-formed sequence).
inline int LeadLen(unsigned char c) {
  if (c >= 0xC2 && c <= 0xDF) return 2;
  if (c >= 0xE0 && c <= 0xEF) return 3;
  if (c >= 0xF0 && c <= 0xF4) return 4;
  return 1;
}

// The range the second byte of a sequence led by c must lie in: narrower
// than a continuation byte after E0, ED, F0 and F4, which would otherwise
// start an overlong form, a surrogate or a code point above U+10FFFF.
inline bool SecondFits(unsigned char c, unsigned char b) {
  switch (c) {
    case 0xE0: return b >= 0xA0 && b <= 0xBF;
    case 0xED: return b >= 0x80 && b <= 0x9F;
    case 0xF0: return b >= 0x90 && b <= 0xBF;
    case 0xF4: return b >= 0x80 && b <= 0x8F;
    default: return IsCont(b);
  }
}

// As CharLen, reading no byte at or after p + avail: -1 when a well-formed
// start runs past avail (the character is cut), 0 when avail < 1.
inline int CharLenIn(const char* p, int avail) {
  if (avail < 1) return 0;
  const unsigned char c = static_cast<unsigned char>(*p);
  if (c == 0) return 0;
  const int n = LeadLen(c);
  for (int i = 1; i < n; ++i) {
    if (i >= avail) return -1;
    const unsigned char b = static_cast<unsigned char>(p[i]);
    if (i == 1 ? !SecondFits(c, b) : !IsCont(b)) return 1;
  }
  return n;
}

// Bytes of the character that starts at p: 0 at the terminator, 1 for ASCII
// and for any byte that does not start a complete, well-formed sequence
// (overlong forms, surrogates and code points above U+10FFFF are not).
// The text is terminated, so the check stops at its end by itself.
inline int CharLen(const char* p) { return CharLenIn(p, INT_MAX); }

// Code point of the character at p (the byte itself for an invalid byte).
inline uint32_t Decode(const char* p, int* len) {
  const int n = CharLen(p);
  if (len) *len = n;
  const unsigned char c = static_cast<unsigned char>(*p);
  if (n <= 1) return c;
  uint32_t cp = c & (0x7F >> n);
  for (int i = 1; i < n; ++i) cp = (cp << 6) | (static_cast<unsigned char>(p[i]) & 0x3F);
  return cp;
}

inline void Append(std::string& out, uint32_t cp) {
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// The largest byte count <= limit of s[0..len) that ends on a character
// boundary. No byte at or after s + len is read (s need not be terminated);
// a character cut off by len is left out.
inline int FitBytes(const char* s, int len, int limit) {
  int pos = 0;
  while (pos < len) {
    int n = CharLenIn(s + pos, len - pos);
    if (n <= 0 || pos + n > limit) break;
    pos += n;
  }
  return pos;
}

// As FitBytes for a text whose len bytes are all there is (its end follows):
// a sequence the end cuts short is not a character but bytes that start none,
// each kept as one.
inline int FitText(const char* s, int len, int limit) {
  int pos = 0;
  while (pos < len) {
    int n = CharLenIn(s + pos, len - pos);
    if (n < 0) n = 1;
    if (n == 0 || pos + n > limit) break;
    pos += n;
  }
  return pos;
}

}  // namespace jkutf8

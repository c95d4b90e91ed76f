// Packing and unpacking the name block of a pick path.
#include "access/CdPathName.h"

#include <cstring>

#include "common/DbMsg.h"

namespace {
constexpr int kBase = 1000;
constexpr int kTextSize = 256;
// (255 + 2) / 3 gives 85 words, which unpack to 255 bytes, so a block within this limit fits the
// 256-byte text with its ending zero.
constexpr int kMaxWords = (kTextSize - 1 + 2) / 3;  // a 255-byte name
constexpr int kWordMax = kBase * kBase * kBase - 1;
}  // namespace

int CdPathNameLen(const char* name) {
  if (!name) return 0;
  return static_cast<int>((std::strlen(name) + 2) / 3);
}

int CdPathAddName(int* count, int* words, const char* name) {
  if (!count || !words || !name) return DbErrLog(kDbErrNullArg, "CdPathAddName");
  const size_t len = std::strlen(name);
  if (len >= kTextSize) return DbErrLog(kDbErrBadArg, "CdPathAddName: name too long");
  // Read as unsigned: a byte above 127 taken as negative could make a negative word, which
  // CdPathGetName refuses.
  const auto* b = reinterpret_cast<const unsigned char*>(name);
  const int n = CdPathNameLen(name);
  int at = *count;
  words[at++] = n;
  for (int w = 0; w < n; ++w) {
    // "abcd" takes two words after N = 2: 97 + 98 * 1000 + 99 * 1000000 = 99098097, then 100
    // alone. The missing bytes stay zero digits, where the reader stops.
    int v = 0;
    int scale = 1;
    for (size_t k = static_cast<size_t>(w) * 3; k < len && k < static_cast<size_t>(w) * 3 + 3; ++k) {
      v += b[k] * scale;
      scale *= kBase;
    }
    words[at++] = v;
  }
  *count = at;
  return 0;
}

int CdPathGetName(int* pos, const int* words, char* text, int count) {
  if (!pos || !words || !text) return DbErrLog(kDbErrNullArg, "CdPathGetName");
  // The position is checked before words[*pos] is read. count - 1 - *pos is what follows N: with
  // count 6 and *pos 2, N may be at most 3.
  if (*pos < 0 || *pos >= count || words[*pos] < 0 || words[*pos] > count - 1 - *pos) {
    return DbErrLog(kDbErrBadArg, "CdPathGetName: name block past the path");
  }
  return CdPathGetName(pos, words, text);
}

int CdPathGetName(int* pos, const int* words, char* text) {
  if (!pos || !words || !text) return DbErrLog(kDbErrNullArg, "CdPathGetName");
  const int n = words[*pos];
  if (n < 0 || n > kMaxWords) return DbErrLog(kDbErrBadArg, "CdPathGetName: name block");
  // Every word is checked before text is written, so a refusal midway cannot leave half a name.
  for (int w = 0; w < n; ++w) {
    if (words[*pos + 1 + w] < 0 || words[*pos + 1 + w] > kWordMax) {
      return DbErrLog(kDbErrBadArg, "CdPathGetName: name word");
    }
  }
  int out = 0;
  bool ended = false;
  for (int w = 0; w < n && !ended; ++w) {
    int v = words[*pos + 1 + w];
    for (int k = 0; k < 3; ++k) {
      const int c = v % kBase;
      v /= kBase;
      if (c == 0) {
        ended = true;
        break;
      }
      if (out < kTextSize - 1) text[out++] = static_cast<char>(c);
    }
  }
  text[out] = '\0';
  *pos += n + 1;
  return 0;
}

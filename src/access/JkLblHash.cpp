// The label hash: lookup3's hashword2 with the label seeds.
#include "access/JkLblHash.h"

#include <bit>

#include "common/DbMsg.h"

namespace {

// Folds a label's words, three at a time, into three running 32-bit values and hands out two of
// them. JkLblHash uses Mix while more than three words remain and Final for the last one to three.
// The arithmetic is unsigned, so overflow simply wraps.
void Mix(uint32_t& a, uint32_t& b, uint32_t& c) {
  a -= c;
  a ^= std::rotl(c, 4);
  c += b;
  b -= a;
  b ^= std::rotl(a, 6);
  a += c;
  c -= b;
  c ^= std::rotl(b, 8);
  b += a;
  a -= c;
  a ^= std::rotl(c, 16);
  c += b;
  b -= a;
  b ^= std::rotl(a, 19);
  a += c;
  c -= b;
  c ^= std::rotl(b, 4);
  b += a;
}

void Final(uint32_t& a, uint32_t& b, uint32_t& c) {
  c ^= b;
  c -= std::rotl(b, 14);
  a ^= c;
  a -= std::rotl(c, 11);
  b ^= a;
  b -= std::rotl(a, 25);
  c ^= b;
  c -= std::rotl(b, 16);
  a ^= c;
  a -= std::rotl(c, 4);
  b ^= a;
  b -= std::rotl(a, 14);
  c ^= b;
  c -= std::rotl(b, 24);
}

}  // namespace

int JkLblHash(int length, const int32_t* words, uint32_t* h1, uint32_t* h2) {
  if (length < 0) return DbErrLog(kDbErrBadArg, "JkLblHash");
  if (!h1 || !h2 || (length > 0 && !words)) return DbErrLog(kDbErrNullArg, "JkLblHash");
  const uint32_t* k = reinterpret_cast<const uint32_t*>(words);
  uint32_t a = 0xDEADBEEFu + (static_cast<uint32_t>(length) << 2) + kJkLblHashSeed1;
  uint32_t b = a;
  uint32_t c = a + kJkLblHashSeed2;
  int n = length;
  // A last full triple is left for Final: 7 words take two Mix rounds and leave one, 6 take one
  // round and leave three.
  for (; n > 3; n -= 3, k += 3) {
    a += k[0];
    b += k[1];
    c += k[2];
    Mix(a, b, c);
  }
  // An empty label skips Final.
  if (n > 0) {
    if (n == 3) c += k[2];
    if (n >= 2) b += k[1];
    a += k[0];
    Final(a, b, c);
  }
  *h1 = c;
  *h2 = b;
  return 0;
}

// The object file's CRC-32 (zlib's polynomial and values): folded with
// carry-less multiplies where the processor has them (two lanes an
// instruction where it can), zlib's crc32 elsewhere and for the bytes that
// do not fill a 16-byte block.
#include "om/OmStreamInt.h"

#include <zlib.h>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define OM_CRC_CLMUL 1
#include <immintrin.h>
#else
#define OM_CRC_CLMUL 0
#endif

namespace {

#if OM_CRC_CLMUL
#define OM_CLMUL_TARGET __attribute__((target("pclmul,sse4.1")))

OM_CLMUL_TARGET inline __m128i Load(const uint8_t* q) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(q)); }

// x (two 64-bit halves) carried forward by the distances in k, added to next.
OM_CLMUL_TARGET inline __m128i Fold(__m128i x, __m128i k, __m128i next) {
  return _mm_xor_si128(_mm_xor_si128(_mm_clmulepi64_si128(x, k, 0x00), _mm_clmulepi64_si128(x, k, 0x11)), next);
}

OM_CLMUL_TARGET uint32_t FoldTail(__m128i x1, const uint8_t* p, size_t len);

// Folds len bytes (64 or more, a multiple of 16) into the inverted CRC crc
// and answers the inverted CRC: four lanes of 128 bits folded 64 bytes at a
// time, then into one lane, then reduced to 32 bits (Barrett, FoldTail). The
// constants are powers of x modulo the reflected polynomial 0xEDB88320.
OM_CLMUL_TARGET uint32_t FoldClmul(uint32_t crc, const uint8_t* p, size_t len) {
  // x^(4*128+32) and x^(4*128-32), x^(128+32) and x^(128-32).
  const __m128i k1k2 = _mm_set_epi64x(0x01c6e41596, 0x0154442bd4);
  const __m128i k3k4 = _mm_set_epi64x(0x00ccaa009e, 0x01751997d0);

  __m128i x1 = _mm_xor_si128(Load(p), _mm_cvtsi32_si128(static_cast<int>(crc)));
  __m128i x2 = Load(p + 16), x3 = Load(p + 32), x4 = Load(p + 48);
  p += 64;
  len -= 64;
  for (; len >= 64; p += 64, len -= 64) {
    x1 = Fold(x1, k1k2, Load(p));
    x2 = Fold(x2, k1k2, Load(p + 16));
    x3 = Fold(x3, k1k2, Load(p + 32));
    x4 = Fold(x4, k1k2, Load(p + 48));
  }
  x1 = Fold(x1, k3k4, x2);
  x1 = Fold(x1, k3k4, x3);
  x1 = Fold(x1, k3k4, x4);
  return FoldTail(x1, p, len);
}

// The lane x1 (the bytes before p folded into it) carried over the len
// bytes left (a multiple of 16) and reduced to the inverted CRC.
OM_CLMUL_TARGET uint32_t FoldTail(__m128i x1, const uint8_t* p, size_t len) {
  // x^(128+32) and x^(128-32), x^64, and the polynomial with its Barrett
  // constant.
  const __m128i k3k4 = _mm_set_epi64x(0x00ccaa009e, 0x01751997d0);
  const __m128i k5 = _mm_set_epi64x(0, 0x0163cd6124);
  const __m128i poly = _mm_set_epi64x(0x01f7011641, 0x01db710641);
  const __m128i mask = _mm_setr_epi32(~0, 0, ~0, 0);
  for (; len >= 16; p += 16, len -= 16) x1 = Fold(x1, k3k4, Load(p));
  // 128 bits to 64, 64 to 32, then the Barrett reduction.
  __m128i x = _mm_xor_si128(_mm_srli_si128(x1, 8), _mm_clmulepi64_si128(x1, k3k4, 0x10));
  x = _mm_xor_si128(_mm_srli_si128(x, 4), _mm_clmulepi64_si128(_mm_and_si128(x, mask), k5, 0x00));
  __m128i t = _mm_clmulepi64_si128(_mm_and_si128(x, mask), poly, 0x10);
  t = _mm_clmulepi64_si128(_mm_and_si128(t, mask), poly, 0x00);
  return static_cast<uint32_t>(_mm_extract_epi32(_mm_xor_si128(x, t), 1));
}

bool HaveClmul() {
  static const bool have = __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("sse4.1");
  return have;
}

#define OM_VCLMUL_TARGET __attribute__((target("vpclmulqdq,avx2,pclmul,sse4.1")))

// Two lanes of x carried forward by the distance in k (per half), added to
// next.
OM_VCLMUL_TARGET inline __m256i Fold2(__m256i x, __m256i k, __m256i next) {
  return _mm256_xor_si256(_mm256_xor_si256(_mm256_clmulepi64_epi128(x, k, 0x00), _mm256_clmulepi64_epi128(x, k, 0x11)),
                          next);
}

OM_VCLMUL_TARGET inline __m256i Load2(const uint8_t* q) {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(q));
}

// FoldClmul for len of 256 bytes or more (a multiple of 16) where the
// processor multiplies two lanes in one instruction: eight lanes of 128 bits
// folded 128 bytes at a time, then one into the next, then the same tail.
OM_VCLMUL_TARGET uint32_t FoldWide(uint32_t crc, const uint8_t* p, size_t len) {
  // x^(8*128+32) and x^(8*128-32) in each half, then x^(128+32), x^(128-32).
  const __m256i k8 = _mm256_set_epi64x(0x014a7fe880, 0x01e88ef372, 0x014a7fe880, 0x01e88ef372);
  const __m128i k3k4 = _mm_set_epi64x(0x00ccaa009e, 0x01751997d0);
  __m256i y1 = _mm256_xor_si256(Load2(p), _mm256_setr_epi32(static_cast<int>(crc), 0, 0, 0, 0, 0, 0, 0));
  __m256i y2 = Load2(p + 32), y3 = Load2(p + 64), y4 = Load2(p + 96);
  p += 128;
  len -= 128;
  for (; len >= 128; p += 128, len -= 128) {
    y1 = Fold2(y1, k8, Load2(p));
    y2 = Fold2(y2, k8, Load2(p + 32));
    y3 = Fold2(y3, k8, Load2(p + 64));
    y4 = Fold2(y4, k8, Load2(p + 96));
  }
  __m128i x = Fold(_mm256_castsi256_si128(y1), k3k4, _mm256_extracti128_si256(y1, 1));
  x = Fold(Fold(x, k3k4, _mm256_castsi256_si128(y2)), k3k4, _mm256_extracti128_si256(y2, 1));
  x = Fold(Fold(x, k3k4, _mm256_castsi256_si128(y3)), k3k4, _mm256_extracti128_si256(y3, 1));
  x = Fold(Fold(x, k3k4, _mm256_castsi256_si128(y4)), k3k4, _mm256_extracti128_si256(y4, 1));
  return FoldTail(x, p, len);
}

bool HaveWide() {
  static const bool have = HaveClmul() && __builtin_cpu_supports("vpclmulqdq") && __builtin_cpu_supports("avx2");
  return have;
}
#endif

}  // namespace

uint32_t OmCrc32(uint32_t crc, const uint8_t* p, size_t n) {
#if OM_CRC_CLMUL
  if (n >= 64 && HaveClmul()) {
    const size_t blocks = n & ~size_t{15};
    crc = blocks >= 256 && HaveWide() ? ~FoldWide(~crc, p, blocks) : ~FoldClmul(~crc, p, blocks);
    p += blocks;
    n -= blocks;
  }
#endif
  return static_cast<uint32_t>(crc32_z(crc, p, n));
}

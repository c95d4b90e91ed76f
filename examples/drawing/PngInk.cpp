// png-ink FILE: exits 0 when the PNG picture holds ink, that is when at
// least one pixel in a thousand differs from its ground (the colour most
// of its pixels have); 1 for a blank picture, 2 for a file that is no PNG this reads
// (8-bit grey, RGB or RGBA, not interlaced). Prints what it counted.
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <vector>

namespace {

// Reads a big-endian number, the byte order of PNG: 00 00 01 2C gives 300. Each byte is widened to
// unsigned first, so a high top byte is not shifted into the sign of an int.
uint32_t Be32(const unsigned char* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

// Picks the neighbour (a left, b above, c above left) nearest to a + b - c. Ties go to a, then b,
// an order the format fixes. For 10, 20, 15 the estimate is 15, so c is taken.
int Paeth(int a, int b, int c) {
  const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

int Bad(const char* path, const char* why) {
  std::fprintf(stderr, "png-ink: %s: %s\n", path, why);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: png-ink FILE\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  const std::vector<unsigned char> f((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  static const unsigned char kSig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (f.size() < 8 || std::memcmp(f.data(), kSig, 8) != 0) return Bad(argv[1], "not a PNG file");
  uint32_t w = 0, h = 0;
  int channels = 0;
  std::vector<unsigned char> z;
  // A chunk is a length, a type, its data and a checksum, 12 bytes besides the data. An IHDR of 13
  // bytes at 8 thus leads on to 33. The checksums are not compared.
  for (size_t at = 8; at + 12 <= f.size();) {
    const uint32_t len = Be32(&f[at]);
    if (at + 12 + len > f.size()) return Bad(argv[1], "a chunk runs past the end");
    const unsigned char* type = &f[at + 4];
    const unsigned char* data = &f[at + 8];
    if (std::memcmp(type, "IHDR", 4) == 0 && len >= 13) {
      w = Be32(data);
      h = Be32(data + 4);
      const int depth = data[8], colour = data[9], interlace = data[12];
      // Bytes per pixel by colour type; a palette picture (type 3) gets 0 and is refused.
      channels = colour == 0 ? 1 : colour == 2 ? 3 : colour == 6 ? 4 : colour == 4 ? 2 : 0;
      if (depth != 8 || channels == 0 || interlace != 0) return Bad(argv[1], "not an 8-bit, non-interlaced picture");
    } else if (std::memcmp(type, "IDAT", 4) == 0) {
      // The IDAT chunks are pieces of one zlib stream, so they are joined before anything is
      // unpacked.
      z.insert(z.end(), data, data + len);
    } else if (std::memcmp(type, "IEND", 4) == 0) {
      break;
    }
    at += 12 + len;
  }
  // Sizes still 0 also mean that no usable IHDR came. The upper limit bounds the buffers sized
  // below.
  if (w == 0 || h == 0 || w > 20000 || h > 20000) return Bad(argv[1], "no picture size");
  const size_t stride = size_t{w} * static_cast<size_t>(channels);
  // Each row is preceded by one byte naming its filter.
  std::vector<unsigned char> raw((stride + 1) * h);
  uLongf size = static_cast<uLongf>(raw.size());
  if (uncompress(raw.data(), &size, z.data(), static_cast<uLong>(z.size())) != Z_OK || size != raw.size())
    return Bad(argv[1], "the picture data cannot be read");
  std::vector<unsigned char> px(stride * h);
  for (uint32_t y = 0; y < h; ++y) {
    const unsigned char filter = raw[y * (stride + 1)];
    const unsigned char* src = &raw[y * (stride + 1) + 1];
    unsigned char* row = &px[y * stride];
    const unsigned char* up = y > 0 ? &px[(y - 1) * stride] : nullptr;
    for (size_t x = 0; x < stride; ++x) {
      // The neighbours are the same channel one pixel back, in bytes already decoded, so rows must
      // run top down and bytes left to right. Those outside the picture count as 0.
      const int a = x >= static_cast<size_t>(channels) ? row[x - static_cast<size_t>(channels)] : 0;
      const int b = up ? up[x] : 0;
      const int c = up && x >= static_cast<size_t>(channels) ? up[x - static_cast<size_t>(channels)] : 0;
      int v = src[x];
      switch (filter) {
        case 0: break;
        case 1: v += a; break;
        case 2: v += b; break;
        case 3: v += (a + b) / 2; break;
        case 4: v += Paeth(a, b, c); break;
        default: return Bad(argv[1], "an unknown row filter");
      }
      // Filters add modulo 256: 250 + 10 is stored as 4.
      row[x] = static_cast<unsigned char>(v);
    }
  }
  const size_t all = size_t{w} * h;
  // Packs a pixel's bytes, four at most, into one number; alpha counts as part of the colour.
  auto colour = [&](size_t p) {
    uint32_t c = 0;
    for (int k = 0; k < channels; ++k) c = (c << 8) | px[p * static_cast<size_t>(channels) + static_cast<size_t>(k)];
    return c;
  };
  std::map<uint32_t, size_t> counts;
  for (size_t p = 0; p < all; ++p) ++counts[colour(p)];
  size_t ground = 0;
  for (const auto& [c, n] : counts) ground = n > ground ? n : ground;
  const size_t ink = all - ground;
  std::printf("png-ink: %s: %u x %u, %zu of %zu pixels inked\n", argv[1], w, h, ink, all);
  // Whole numbers keep the limit exact: of 10000 pixels, 10 inked are enough and 9 are not.
  return ink * 1000 >= all ? 0 : 1;
}

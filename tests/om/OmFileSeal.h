#pragma once
// The seal of an object file (format 2: payload length and CRC-32 in the
// header) made to match its bytes again, for the tests that change bytes of a
// saved file on purpose and for the fuzz target, whose mutations should reach
// the reader instead of the checksum. GoogleTest-free, like OmFileClasses.h.
#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace omtest {

inline void Reseal(std::vector<uint8_t>* file) {
  std::vector<uint8_t>& f = *file;
  if (f.size() < 16 || f[4] != 2) return;
  const uint32_t length = static_cast<uint32_t>(f.size() - 16);
  const uint32_t crc = static_cast<uint32_t>(crc32_z(0, f.data() + 16, length));
  std::memcpy(&f[8], &length, 4);
  std::memcpy(&f[12], &crc, 4);
}

}  // namespace omtest

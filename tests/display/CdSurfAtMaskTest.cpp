// A surface display attribute taken over another, keeping the masked parts
// of the old one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "display/CdSurfAtMask.h"

namespace {

// An attribute whose every byte is fill.
JsSurfAt Filled(uint8_t fill) {
  JsSurfAt a{};
  std::memset(&a, fill, sizeof(a));
  return a;
}

TEST(SurfAtMask, TheMaskKeepsItsParts) {
  struct Case {
    uint8_t mask;
    std::vector<int> kept;  // the bytes that keep the old value
  };
  const std::vector<Case> cases = {
      {0, {}},
      {kCdSurfAtKeepColour, {40, 41, 42}},
      {kCdSurfAtKeepTransp, {35}},
      {kCdSurfAtKeep38, {38}},
      {kCdSurfAtKeep34, {34}},
      {15, {34, 35, 38, 40, 41, 42}},
  };
  for (const Case& c : cases) {
    const JsSurfAt from = Filled(7);
    JsSurfAt to = Filled(2);
    CdSurfAtSetByMask(&from, c.mask, &to);
    const auto* b = reinterpret_cast<const uint8_t*>(&to);
    for (int k = 0; k < static_cast<int>(sizeof(to)); ++k) {
      const bool kept = std::find(c.kept.begin(), c.kept.end(), k) != c.kept.end();
      EXPECT_EQ(b[k], kept ? 2 : 7) << int(c.mask) << " byte " << k;
    }
  }
}

TEST(SurfAtMask, NullArgumentsChangeNothing) {
  JsSurfAt to = Filled(2);
  CdSurfAtSetByMask(nullptr, 0, &to);
  EXPECT_EQ(reinterpret_cast<const uint8_t*>(&to)[0], 2);
  const JsSurfAt from = Filled(7);
  CdSurfAtSetByMask(&from, 0, nullptr);
}

}  // namespace

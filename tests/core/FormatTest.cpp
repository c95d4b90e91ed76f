// Bounded formats: widths and precisions beyond the destination are capped
// without changing what the destination shows, and %n is refused.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "core/CoreTestDirs.h"
#include "core/JkCoreAlert.h"
#include "core/JkMsg.h"
#include "core/JkStr.h"

namespace {

using coretest::CoreAlertCount;

// The first size - 1 bytes of what printf gives for the whole format; and
// JkSprintf with a format the compiler does not check (the huge widths
// would be warned about).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
#pragma GCC diagnostic ignored "-Wformat-truncation"
template <class... A>
__attribute__((noinline)) std::string Reference(int size, const char* fmt, A... args) {
  const int n = std::snprintf(nullptr, 0, fmt, args...);
  std::string full(static_cast<size_t>(n) + 1, '\0');
  std::snprintf(full.data(), full.size(), fmt, args...);
  full.resize(static_cast<size_t>(n));
  return full.substr(0, static_cast<size_t>(size - 1));
}

template <class... A>
__attribute__((noinline)) int Format(char* buf, int size, const char* fmt, A... args) {
  return JkSprintf(buf, size, fmt, args...);
}
#pragma GCC diagnostic pop

long PeakKb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

class BoundedFormat : public ::testing::Test {
 protected:
  void SetUp() override { JkErrTestClear(); }
};

TEST_F(BoundedFormat, WidthsAndPrecisionsPastTheRoomShowWhatTheFullFormatShows) {
  char buf[64];
  auto check = [&](int size, const std::string& expected, int st, const char* what) {
    EXPECT_EQ(st, static_cast<int>(expected.size()) < size - 1 ? 0 : 1) << what;
    EXPECT_EQ(std::string(buf), expected) << what;
  };
  const int sizes[] = {1, 2, 8, 17};
  for (int size : sizes) {
    SCOPED_TRACE(size);
#define CASE(fmt, ...) check(size, Reference(size, fmt, __VA_ARGS__), Format(buf, size, fmt, __VA_ARGS__), fmt)
    CASE("%100d|", 12345);
    CASE("%-100d|", 12345);
    CASE("%0100d|", -12345);
    CASE("%+.100d|", 42);
    CASE("%#.60x|", 0xbeefu);
    CASE("%.100s|", "abcdefghijklmnopqrstuvwxyz");
    CASE("%100.3s|", "abcdef");
    CASE("%-100.3s|", "abcdef");
    CASE("%*d|", 200, 7);
    CASE("%*d|", -200, 7);
    CASE("%.*d|", 150, 7);
    CASE("%.*s|", -1, "negative precision: as if none");
    CASE("%.3000e|", 0.1);
    CASE("%.2000f|", 1.0 / 3.0);
    CASE("%.1500e|", 0.99999999999999988898);
    CASE("%5000.3g|", 2.5);
    CASE("%-5000.3g|", 2.5);
    CASE("%3000c|", 'q');
    CASE("%ld and %lld and %zu|", 1L << 40, 1LL << 50, sizeof(double));
    CASE("x%%y%200s", "tail");
    // A precision beyond the room with a width below it: the width pads
    // nothing (and '0' pads with zeros only without a precision).
    CASE("%0289.1096x|", 0x1234u);
    CASE("%1010.1000d|", -5);
    CASE("%1010.1000s|", "short");
    CASE("%1010.1000e|", 2.5);
    CASE("%#1010.1000g|", 2.5);
    CASE("%1010.1000g|", 2.5);
    CASE("%3000.2990f|", -1.5);
#undef CASE
  }
}

TEST_F(BoundedFormat, ACutKeepsWholeCharacters) {
  char buf[8];
  // "é" is two bytes: padding of 5 and then "é" would need 7 + 1 bytes.
  EXPECT_EQ(JkSprintf(buf, sizeof buf, "%7s", "\xC3\xA9x"), 0);
  EXPECT_STREQ(buf, "    \xC3\xA9x");
  EXPECT_EQ(Format(buf, sizeof buf, "%1000s", "\xC3\xA9"), 1);
  EXPECT_STREQ(buf, "       ");
  EXPECT_EQ(JkSprintf(buf, sizeof buf, "abcdef%.900s", "\xC3\xA9"), 1);
  EXPECT_STREQ(buf, "abcdef");
}

TEST_F(BoundedFormat, AHugeWidthOrPrecisionCostsNoMoreThanTheDestination) {
  char buf[8];
  const long before = PeakKb();
  EXPECT_EQ(Format(buf, sizeof buf, "%900000000d", 5), 1);
  EXPECT_STREQ(buf, "       ");
  EXPECT_EQ(Format(buf, sizeof buf, "%.888888888e", 1.0), 1);
  EXPECT_STREQ(buf, "1.00000");
  EXPECT_EQ(Format(buf, sizeof buf, "%-2147483647d|", 5), 1);
  EXPECT_STREQ(buf, "5      ");
  EXPECT_LT(PeakKb() - before, 64 * 1024) << "kilobytes more at the peak";
  EXPECT_EQ(JkErrTestCount(), 0);
}

TEST_F(BoundedFormat, ArgumentsMayPointIntoTheDestination) {
  char buf[16] = "abc";
  EXPECT_EQ(JkSprintf(buf, sizeof buf, "%s-%s", buf, buf), 0);
  EXPECT_STREQ(buf, "abc-abc");
  EXPECT_EQ(JkSprintf(buf, sizeof buf, "%20s", buf), 1);
  EXPECT_STREQ(buf, "             ab");
}

TEST_F(BoundedFormat, PercentNIsRefusedAndWritesNothing) {
  char buf[16] = "old";
  int written = -7;
  const char* fmt = "ab%n";  // not a literal: the compiler would warn
  EXPECT_EQ(JkSprintf(buf, sizeof buf, fmt, &written), 1);
  EXPECT_STREQ(buf, "");
  EXPECT_EQ(written, -7);
  EXPECT_EQ(CoreAlertCount(kJkCoreBadArgument), 1);
}

}  // namespace

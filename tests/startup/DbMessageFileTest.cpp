// The library's alert and name files as start-up loads them: every number
// the library raises has a text, and each text asks for exactly the values
// its callers pass (a conversion with no value behind it reads garbage).
#include <gtest/gtest.h>

#include <string>

#include "core/JkMsg.h"
#include "startup/DbInit.h"
#include "startup/DbInitTest.h"

namespace {
// The conversion letters of a printf format, in order ("%%" skipped).
std::string Conversions(const char* text) {
  std::string out;
  for (const char* p = text; *p; ++p) {
    if (*p != '%') continue;
    ++p;
    if (*p == '%') continue;
    while (*p && std::string("-+ #0123456789.lhz").find(*p) != std::string::npos) ++p;
    if (!*p) break;
    out += *p;
  }
  return out;
}

class DbMessageFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    JkDbTestReset();
    ASSERT_EQ(JkDbInit(0, 0), 0);
  }
  void TearDown() override { JkDbExit(); }
};
}  // namespace

TEST_F(DbMessageFiles, EachAlertHasATextWithTheValuesItsCallersPass) {
  const struct {
    int number;
    const char* conversions;
  } alerts[] = {
      {13, ""},      // unit table full
      {14, "s"},     // unknown unit: the "id = n" text
      {25, ""},      // no active target
      {26, ""},      // target neither a sketch nor a sheet
      {41, "ss"},    // target of the wrong class: its class and name, the class needed
      {63, "d"},     // internal error with a number
      {97, "s"},     // edge without readable pre-edges: its class and name
      {212, "s"},    // configured unit not in the table: the configured text
      {430, "ggs"},  // value below the lower limit: value, limit, equation name
      {431, "ggs"},  // value above the upper limit
      {9001, "s"},   // missing argument: the operation
      {9002, "s"},   // variable block not stored: the operation
      {9003, "s"},   // out of memory: the operation
  };
  for (const auto& a : alerts) {
    SCOPED_TRACE(a.number);
    const char* text = JkErrStr(JkDbErrID(), a.number);
    ASSERT_NE(text, nullptr);
    EXPECT_STRNE(text, "");
    EXPECT_EQ(Conversions(text), a.conversions) << text;
  }
}

TEST_F(DbMessageFiles, EveryObjectKindHasANamePrefix) {
  int base = 0;
  ASSERT_EQ(JkMsgLoadFile("CadFtrName.MSG", &base), 0);
  for (int kind = 0; kind < 300; ++kind) {
    SCOPED_TRACE(kind);
    const char* text = JkMsg(base, kind);
    ASSERT_NE(text, nullptr);
    EXPECT_STRNE(text, "");
    EXPECT_EQ(Conversions(text), "");  // a prefix, never a format
  }
}

// The library's alert and name files as start-up loads them: every number
// the library raises has a text, and each text asks for exactly the values
// its callers pass (a conversion with no value behind it reads garbage).
#include <gtest/gtest.h>

#include <string>

#include "common/DbMsg.h"
#include "core/JkMsg.h"
#include "dimeval/DimenInit.h"
#include "startup/DbInit.h"
#include "startup/DbInitTest.h"
#include "table/TopoInit.h"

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
    int (*base)();
    int number;
    const char* conversions;
  } alerts[] = {
      {JkDbErrID, 13, ""},        // unit table full
      {JkDbErrID, 14, "s"},       // unknown unit: the "id = n" text
      {JkDbErrID, 21, "sd"},      // object that cannot be processed: class name, index
      {JkDbErrID, 25, ""},        // no active target
      {JkDbErrID, 26, ""},        // target neither a sketch nor a sheet
      {JkDbErrID, 41, "ss"},      // target of the wrong class: its class and name, the class needed
      {JkDbErrID, 63, "d"},       // internal error with a number
      {JkDbErrID, 97, "s"},       // edge without readable pre-edges: its class and name
      {JkDbErrID, 154, "gsgs"},   // below the minimum: value, unit, minimum, unit
      {JkDbErrID, 155, "gsgs"},   // above the maximum: value, unit, maximum, unit
      {JkDbErrID, 212, "s"},      // configured unit not in the table: the configured text
      {JkDbErrID, 430, "ggs"},    // value below the lower limit: value, limit, equation name
      {JkDbErrID, 431, "ggs"},    // value above the upper limit
      {JkDbErrID, 9001, "s"},     // missing argument: the operation
      {JkDbErrID, 9002, "s"},     // variable block not stored: the operation
      {JkDbErrID, 9003, "s"},     // out of memory: the operation
      {JkDbErrID, 9004, "s"},     // internal error: the operation
      {JkDbErrID, 9005, "s"},     // argument out of range: the operation
      {JkTopoErrID, 3, ""},       // damaged shell tree
      {JkTopoErrID, 901, "s"},    // null table, output or bad index: the operation
      {JkTopoErrID, 902, "s"},    // cyclic shell chain: the operation
      {JkTopoErrID, 903, "s"},    // use count below zero: the operation
      {JkTopoErrID, 904, "s"},    // cyclic loop tree: the operation
      {JkDimenErrID, 9001, "s"},  // missing argument: the operation
      {JkDimenErrID, 9002, "s"},  // variable block not stored: the operation
      {JkDimenErrID, 9003, "s"},  // out of memory: the operation
      {JkDimenErrID, 9004, "s"},  // internal error: the operation
  };
  for (const auto& a : alerts) {
    SCOPED_TRACE(a.number);
    const char* text = JkErrStr(a.base(), a.number);
    ASSERT_NE(text, nullptr);
    EXPECT_STRNE(text, "");
    EXPECT_EQ(Conversions(text), a.conversions) << text;
  }
}

TEST_F(DbMessageFiles, EachMessageHasATextWithTheTextsItsCallersPass) {
  const struct {
    int number;
    const char* conversions;
  } messages[] = {
      {52, ""},   // "Object": an object that cannot be asked for its name
      {462, ""},  // a missing label
  };
  for (const auto& m : messages) {
    SCOPED_TRACE(m.number);
    const char* text = JkMsg(JkDbMsgID(), m.number);
    EXPECT_STRNE(text, "");
    EXPECT_EQ(Conversions(text), m.conversions) << text;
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

// The configured state of the alignment objects: from an expression, from
// the value, the configuration codes and the per-configuration states.
#include "AlignFixture.h"

namespace align_test {
namespace {

// ---- the configured state -------------------------------------------------

TEST_F(Align, ConfiguredStateFromAnExpression) {
  const int idx = Make();
  // The values lie around one half: 0.4 and 0.5 give 0, while -0.6 gives 1 despite its sign, and 2
  // is stored as 1. The starting byte is the opposite of the wanted one, so a byte left untouched
  // fails.
  struct Case {
    const char* expr;
    uint8_t before;
    uint8_t want;
  } cases[] = {{"0.4", 1, 0}, {"-0.6", 0, 1}, {" 2 ", 0, 1}, {"0.5", 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expr);
    A(idx)->enabled = c.before;
    // Configuration -1 addresses the live state. s2 stays 0 here even where 1 is expected, so the
    // result must come from the text.
    JsCfgSuppState s{kCdAlnCfgSet, -1, 1, 0, 0};
    EXPECT_EQ(Send(idx, kOmMethodSuppState, reinterpret_cast<uintptr_t>(&s), reinterpret_cast<uintptr_t>(c.expr)), 0);
    EXPECT_EQ(A(idx)->enabled, c.want);
    EXPECT_EQ(A(idx)->cfgFlags & 1, 1);
    // s1 and s2 start at 0 and 9, which differ from the expected answers, so a field that is not
    // filled in shows up. The text must come back as given, blanks of " 2 " included.
    JsCfgSuppState g{kCdAlnCfgGet, -1, 0, 9, 0};
    const char* expr = nullptr;
    EXPECT_EQ(Send(idx, kOmMethodSuppState, reinterpret_cast<uintptr_t>(&g), reinterpret_cast<uintptr_t>(&expr)), 0);
    EXPECT_EQ(g.s1, 1);
    EXPECT_EQ(g.s2, c.want);
    ASSERT_NE(expr, nullptr);
    EXPECT_STREQ(expr, c.expr);
  }
  // A text that does not evaluate: 1, the byte as it was.
  JsCfgSuppState bad{kCdAlnCfgSet, -1, 1, 0, 0};
  EXPECT_EQ(Send(idx, kOmMethodSuppState, reinterpret_cast<uintptr_t>(&bad), reinterpret_cast<uintptr_t>("1+")), 1);
  // The 0 is what the last case, "0.5", left behind.
  EXPECT_EQ(A(idx)->enabled, 0);
  // Not configured: the bit goes.
  JsCfgSuppState off{kCdAlnCfgSet, -1, 0, 0, 0};
  EXPECT_EQ(Send(idx, kOmMethodSuppState, reinterpret_cast<uintptr_t>(&off)), 0);
  EXPECT_EQ(A(idx)->cfgFlags & 1, 0);
}

TEST_F(Align, ValueExpressionSetsTheEnabledByte) {
  JsObjHandle h{Make(), nullptr, 0};
  A(h.idx)->enabled = 1;
  EXPECT_EQ(CdAlignEvalValue(&h), 0);  // no expression: nothing
  EXPECT_EQ(A(h.idx)->enabled, 1);
  JsCfgSuppState s{kCdAlnCfgSet, -1, 1, 0, 0};
  ASSERT_EQ(Send(h.idx, kOmMethodSuppState, reinterpret_cast<uintptr_t>(&s), reinterpret_cast<uintptr_t>("0.1")), 0);
  // Setting the expression has already evaluated it, so the byte is put back to 1; the 0 that
  // follows then proves that CdAlignEvalValue evaluates the stored text itself.
  A(h.idx)->enabled = 1;
  EXPECT_EQ(CdAlignEvalValue(&h), 0);
  EXPECT_EQ(A(h.idx)->enabled, 0);
}

TEST_F(Align, ConfigurationCodeFiveClearsBothBits) {
  const int idx = Make();
  // The starting values cover both bits, each bit alone and neither. The request answers 0 even
  // when there is nothing to clear.
  struct Case {
    uint8_t before;
    uint8_t after;
  } cases[] = {{3, 0}, {1, 0}, {2, 0}, {0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.before));
    A(idx)->cfgFlags = c.before;
    JsCfgDataMsg m{kCfgDataOpDropAll, 0, 0, 0, 0, {0, 0}};
    EXPECT_EQ(Send(idx, kOmMethodCfgRequest, reinterpret_cast<uintptr_t>(&m)), 0);
    EXPECT_EQ(A(idx)->cfgFlags, c.after);
    EXPECT_EQ(A(idx)->suppState, -1);
  }
}

TEST_F(Align, PerConfigurationStatesLiveInConfigurationItems) {
  const int idx = Make();
  // Bit 0 marks the alignment as configured. Without it the save and load below would leave the
  // alignment alone.
  A(idx)->cfgFlags = 1;
  A(idx)->enabled = 1;
  JsCfgSuppState s{kCdAlnCfgSet, 4, 1, 1, 0};
  EXPECT_EQ(Send(idx, kOmMethodSuppState, reinterpret_cast<uintptr_t>(&s), reinterpret_cast<uintptr_t>("1")), 0);
  JsCfgSuppState g{kCdAlnCfgGet, 4, 0, 9, 0};
  const char* expr = nullptr;
  EXPECT_EQ(Send(idx, kOmMethodSuppState, reinterpret_cast<uintptr_t>(&g), reinterpret_cast<uintptr_t>(&expr)), 0);
  EXPECT_EQ(g.s2, 1);
  ASSERT_NE(expr, nullptr);
  EXPECT_STREQ(expr, "1");
  // The live state saved for 5, changed, and loaded back.
  JsCfgDataMsg save{kCfgDataOpSave, 5, 0, 0, 0, {0, 0}};
  EXPECT_EQ(Send(idx, kOmMethodCfgRequest, reinterpret_cast<uintptr_t>(&save)), 0);
  // Changed between saving and loading, so the 1 found afterwards can only come from the state
  // saved for configuration 5.
  A(idx)->enabled = 0;
  JsCfgDataMsg load{kCfgDataOpLoad, 5, 0, 0, 0, {0, 0}};
  EXPECT_EQ(Send(idx, kOmMethodCfgRequest, reinterpret_cast<uintptr_t>(&load)), 0);
  EXPECT_EQ(A(idx)->enabled, 1);
  JsCfgDataMsg del{kCfgDataOpDelete, 5, 0, 0, 0, {0, 0}};
  EXPECT_EQ(Send(idx, kOmMethodCfgRequest, reinterpret_cast<uintptr_t>(&del)), 0);
  // Not configured: the operations leave the alignment alone.
  A(idx)->cfgFlags = 0;
  A(idx)->enabled = 0;
  EXPECT_EQ(Send(idx, kOmMethodCfgRequest, reinterpret_cast<uintptr_t>(&load)), 0);
  EXPECT_EQ(A(idx)->enabled, 0);
}

}  // namespace
}  // namespace align_test

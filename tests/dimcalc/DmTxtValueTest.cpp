// Value text by tolerance type: the items of each tolerance type, the
// alternate-unit block before and after the value, the host's text
// expansion, and what failures leave.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "DmFailAt.h"
#include "base/ApBase.h"
#include "DmTxtFragments.h"
#include "core/JkMem.h"
#include "core/JkStr.h"
#include "dimcalc/DmHostFn.h"
#include "dimcalc/DmTxtItem.h"
#include "dimcalc/DmTxtValue.h"
#include "dimeval/DimUnit.h"
#include "dimeval/DimenInit.h"
#include "dimeval/YeDimenVars.h"
#include "om/OmGlobals.h"

namespace {

namespace Ap = Halvern::Tarvo::Ap;

// Starts at a value that no test sets as the mode, so it also shows whether the expansion ran at
// all.
int gModeSeen = -1;  // the number-format mode the expansion saw

// Rewrites "<T>" into "0.2" in a new text, as a host may.
void Expand(char** text, int, int) {
  gModeSeen = YeDimenPubVars::get(JgOm).curDimType;
  if (std::strcmp(*text, "<T>") != 0) return;
  // The new string exists before the old one is freed, and the caller's pointer then owns it.
  // Texts other than "<T>" keep their pointer.
  char* repl = JkStrDup("0.2");
  JkMemFree(text);
  *text = repl;
}

// Each test sets tolerance texts and attributes, formats one value and compares the items as pairs
// of kind and text. Among the kinds, 15 is the prefix and 14 the suffix, which stand even when
// empty; 11 is the value and other plain parts, 12 a limit, 13 a deviation's sign or number, 20 a
// fit and 21 a symmetric tolerance. The alternate block opens with 16, 17 or 18 and closes with
// 19. The attributes carry over from one Fmt call to the next, so the order of cases within a test
// matters.
class TxtValue : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(JkDimenInit(0, 0), 0);
    ASSERT_EQ(dmAttrSet(6, &a), 0);
    a.precision = 0;
    a.tolPrecision = 2;
    a.tolZeroSupp = 3;
    a.diaPre = 0;
    // Height 2.0 times scale 1.5 gives the text height 3.0 that the bracket heights are multiples
    // of.
    a.charHgt = 2.0;
    a.scale = 1.5;
  }
  void TearDown() override {
    dmTextBndlFree(&block);
    // The host function registered by a test sits in a shared instance, so it has to go before the
    // next test formats a tolerance.
    Ap::Base::instance()->reset();
    JkDimenExit();
  }
  void Tol(const char* up, const char* lo) {
    std::snprintf(a.tolPlus, sizeof a.tolPlus, "%s", up);
    std::snprintf(a.tolMinus, sizeof a.tolMinus, "%s", lo);
  }
  const JsDmTextLine& Item(int i) const { return ItemOf(block, i); }
  Pieces Got() const { return PiecesOf(block); }
  // Formats into an empty block. The request stays in the fixture, so a test can read valueDone
  // after the call.
  Pieces Fmt(int type, int tolType, double value) {
    dmTextBndlFree(&block);
    block = JsDimTextBndl{};
    a.tolType = tolType;
    req = JsDmTextReq{type, 0, 0, value, 0.0, {}};
    EXPECT_EQ(dmTxtValueFmt(&req, &a, &block), 0);
    return Got();
  }
  JsDimAttr a{};
  JsDimTextBndl block{};
  JsDmTextReq req{};
};

TEST_F(TxtValue, EachToleranceTypeHasItsItems) {
  Tol("0.1", "0.05");
  // Sign and number are separate items. The tolerance precision 2 would write 0.10, and the
  // suppression 3 shortens it to 0.1.
  EXPECT_EQ(Fmt(1, 3, 20.0), (Pieces{{15, ""}, {11, "20"}, {13, "+"}, {13, "0.1"}, {13, "-"}, {13, "0.05"}, {14, ""}}));
  EXPECT_EQ(req.valueDone, 1);
  // Limits follow the value's precision and suppression, not the tolerance's: 20 + 0.1 is written
  // 20.1, and 20 - 0.05 is 19.95.
  a.precision = 2;
  a.zeroSupp = 3;
  EXPECT_EQ(Fmt(1, 2, 20.0), (Pieces{{15, ""}, {12, "20.1"}, {12, "19.95"}, {14, ""}}));
  // A lower tolerance without a sign is subtracted, while one with a plus is added: 20 + 0.05 =
  // 20.05.
  Tol("0.1", "+0.05");
  EXPECT_EQ(Fmt(1, 2, 20.0), (Pieces{{15, ""}, {12, "20.1"}, {12, "20.05"}, {14, ""}}));
  Tol("-0.1", "\"x");  // a negative upper tolerance; a literal lower one counts 0 and follows
  EXPECT_EQ(Fmt(1, 2, 20.0), (Pieces{{15, ""}, {12, "19.9"}, {12, "20-x"}, {14, ""}}));
  a.precision = 0;
  Tol("0.1", "");
  // The symmetric form is one item made from the upper text, with its sign inside the text.
  EXPECT_EQ(Fmt(1, 4, 20.0), (Pieces{{15, ""}, {11, "20"}, {21, "[JkX]d0.1"}, {14, ""}}));
  EXPECT_EQ(Fmt(1, 1, 20.0), (Pieces{{15, ""}, {11, "20"}, {14, ""}}));
  // A label, a balloon, a datum show no tolerance.
  for (int type : {64, 65, 70, 86, 91}) {
    EXPECT_EQ(Fmt(type, 3, 20.0), (Pieces{{15, ""}, {11, "20"}, {14, ""}})) << type;
  }
}

TEST_F(TxtValue, AToleranceZoneShowsTheClassAndItsDeviations) {
  // The class H7 at the size 30 gives the deviations 0.021 and 0 in millimetres. The zone format
  // picks what is shown: 4 the class with the deviations in parentheses, 1 the class alone, 3 the
  // deviations alone.
  Tol("H7", "");
  a.tolPrecision = 3;
  a.tolZero = 1;
  a.tolZoneFmt = 4;
  EXPECT_EQ(Fmt(1, 5, 30.0), (Pieces{{15, ""},
                                     {11, "30"},
                                     {11, "H7"},
                                     {11, "("},
                                     {13, "+"},
                                     {13, "0.021"},
                                     {13, "-"},
                                     {13, "0"},
                                     {11, ")"},
                                     {14, ""}}));
  a.tolZoneFmt = 1;
  EXPECT_EQ(Fmt(1, 5, 30.0), (Pieces{{15, ""}, {11, "30"}, {11, "H7"}, {14, ""}}));
  a.tolZoneFmt = 3;
  // Zero form 3 leaves the sign of a zero deviation empty, where form 1 above writes a minus. The
  // empty sign item remains, so the item count does not change.
  a.tolZero = 3;
  EXPECT_EQ(Fmt(1, 5, 30.0), (Pieces{{15, ""}, {11, "30"}, {13, "+"}, {13, "0.021"}, {13, ""}, {13, "0"}, {14, ""}}));
  // A class the file does not hold: the deviations by the zero form.
  Tol("Q7", "");
  EXPECT_EQ(Fmt(1, 5, 30.0), (Pieces{{15, ""}, {11, "30"}, {13, ""}, {13, "0"}, {13, ""}, {13, "0"}, {14, ""}}));
  // The nominal size is the value in millimetres: 1.2 inch is 30.48 mm.
  Tol("h7", "");
  a.tolZoneFmt = 3;
  ASSERT_EQ(dmUnitSet(4, 25.4, "in", 1.0), 0);
  // Five decimals are needed to see the result: at 30.48 mm the class h7 allows 0.025 mm, and
  // 0.025 / 25.4 = 0.00098 inch. Looking up 1.2 as millimetres would fall into a smaller size
  // range with a smaller deviation.
  a.tolPrecision = 5;
  EXPECT_EQ(Fmt(1, 5, 1.2), (Pieces{{15, ""}, {11, "1"}, {13, ""}, {13, "0"}, {13, "-"}, {13, "0.00098"}, {14, ""}}));
}

TEST_F(TxtValue, AFitIsOneStackedText) {
  // The form chooses the character between the two classes: 1 a slash, 2 a caret, 3 a hash. A
  // single class is written without the stacking code.
  struct Case {
    const char* up;
    const char* lo;
    int form;
    const char* fit;  // null: no fit item
  };
  // The cases keep pointers into this string, so it must outlive the loop over them.
  const std::string long40(40, 'F');
  const Case cases[] = {
      {"H7", "g6", 1, "[JkSTKH7/g6]"},
      {"H7", "g6", 2, "[JkSTKH7^g6]"},
      {"H7", "g6", 3, "[JkSTKH7#g6]"},
      {"H7", "", 1, "H7"},
      {"", "g6", 1, "g6"},
      {"", "", 1, nullptr},
      {long40.c_str(), long40.c_str(), 1, nullptr},  // too long to stack: no fit item
  };
  for (const Case& c : cases) {
    Tol(c.up, c.lo);
    a.tolFitFmt = c.form;
    a.tolZero = 0;
    Pieces want{{15, ""}, {11, "20"}};
    if (c.fit) want.emplace_back(20, c.fit);
    want.emplace_back(14, "");
    EXPECT_EQ(Fmt(1, 6, 20.0), want) << c.up << "/" << c.lo;
  }
}

TEST_F(TxtValue, EmptyTolerancesWithZeroFormFourShowNone) {
  Tol("", "");
  // Form 4 hides a tolerance only when both texts are empty. Limits still need their two rows, 20
  // + 0 and 20 - 0.
  a.tolZero = 4;
  for (int tt : {3, 4, 5, 6}) EXPECT_EQ(Fmt(1, tt, 20.0), (Pieces{{15, ""}, {11, "20"}, {14, ""}})) << tt;
  EXPECT_EQ(Fmt(1, 2, 20.0), (Pieces{{15, ""}, {12, "20"}, {12, "20"}, {14, ""}}));  // limits stay
  // A tolerance type outside 1 to 6 writes nothing, not even the value.
  a.tolZero = 1;
  // The call still returns 0 for these types, as Fmt checks, so only valueDone shows that the
  // value was not written.
  for (int tt : {0, 7, -1}) {
    EXPECT_EQ(Fmt(1, tt, 20.0), Pieces{}) << tt;
    EXPECT_EQ(req.valueDone, 0);
  }
}

TEST_F(TxtValue, TheLineModeGoesToTheFirstItemsAndTheUnitLabelFollows) {
  Tol("0.1", "0.05");
  a.unitShow = 1;
  dmTextBndlFree(&block);
  a.tolType = 3;
  // The second field is the line mode and the third tells whether the value has already been
  // written.
  req = JsDmTextReq{1, 1, 0, 20.0, 0.0, {}};
  ASSERT_EQ(dmTxtValueFmt(&req, &a, &block), 0);
  EXPECT_EQ(Got(),
            (Pieces{{15, ""}, {11, "20"}, {13, "+"}, {13, "0.1"}, {13, "-"}, {13, "0.05"}, {11, "mm"}, {14, ""}}));
  EXPECT_EQ(Item(0).lineMode, 1);
  EXPECT_EQ(Item(1).lineMode, 1);  // the prefix is empty: the value starts the line
  // Later items must stay at mode 0, or each of them would begin a line of its own.
  for (int i = 2; i < block.lines.count; ++i) EXPECT_EQ(Item(i).lineMode, 0) << i;
  // With a prefix text the value continues its line.
  std::snprintf(a.prefix, sizeof a.prefix, "%s", "2x");
  dmTextBndlFree(&block);
  req = JsDmTextReq{1, 1, 0, 20.0, 0.0, {}};
  ASSERT_EQ(dmTxtValueFmt(&req, &a, &block), 0);
  EXPECT_EQ(Item(1).lineMode, 0);
  // An angle has no primary unit label.
  a.prefix[0] = '\0';
  a.angPrecision = 0;
  EXPECT_EQ(Fmt(48, 1, 30.0), (Pieces{{15, ""}, {11, "30[JkX]b"}, {14, ""}}));
  // A value already written leaves its item empty.
  dmTextBndlFree(&block);
  a.tolType = 1;
  // With the third field at 1 the value's item stays in its place without text, and the unit label
  // still follows it.
  req = JsDmTextReq{1, 0, 1, 20.0, 0.0, {}};
  ASSERT_EQ(dmTxtValueFmt(&req, &a, &block), 0);
  EXPECT_EQ(Got(), (Pieces{{15, ""}, {11, ""}, {11, "mm"}, {14, ""}}));
}

TEST_F(TxtValue, TheAlternateBlockStandsBeforeOrAfterTheValue) {
  a.altFlag = 1;
  a.altUnit = 5;
  a.altPrecision = 2;
  std::snprintf(a.altSuffix, sizeof a.altSuffix, "%s", "\"");
  // Position 2 puts the block before the value, 3 and 4 put it after. Each uses its own kind for
  // the opening bracket: 18, 16 and 17.
  a.altPos = 2;
  dmTextBndlFree(&block);
  a.tolType = 1;
  req = JsDmTextReq{1, 1, 0, 25.4, 0.0, {}};
  ASSERT_EQ(dmTxtValueFmt(&req, &a, &block), 0);
  // The same 25.4 is written twice: 25.4 / 25.4 as 1.00 at the alternate precision 2, and as 25 at
  // the primary precision 0.
  EXPECT_EQ(Got(), (Pieces{{15, ""}, {18, "["}, {11, "1.00"}, {11, "\""}, {19, "]"}, {11, "25"}, {14, ""}}));
  EXPECT_EQ(Item(1).lineMode, 1);  // the block takes the line mode
  EXPECT_EQ(Item(5).lineMode, 0);  // and the value after it continues
  a.altPos = 3;
  // The label is joined to the alternate suffix in one item, so "in" and the quote arrive as a
  // single text.
  a.unitShow = 2;  // the alternate unit's label in the block
  EXPECT_EQ(Fmt(1, 1, 25.4),
            (Pieces{{15, ""}, {11, "25"}, {16, "["}, {11, "1.00"}, {11, "in\""}, {19, "]"}, {14, ""}}));
  a.altPos = 4;
  a.unitShow = 0;
  // Both deviations are converted too: 0.254 / 25.4 = 0.01 and 0.127 / 25.4 = 0.005, with the
  // trailing zero of 0.010 suppressed.
  Tol("0.254", "0.127");
  a.altTolPrecision = 3;
  a.tolPrecision = 3;
  EXPECT_EQ(Fmt(1, 3, 25.4), (Pieces{{15, ""},
                                     {11, "25"},
                                     {13, "+"},
                                     {13, "0.254"},
                                     {13, "-"},
                                     {13, "0.127"},
                                     {17, "["},
                                     {11, "1.00"},
                                     {13, "+"},
                                     {13, "0.01"},
                                     {13, "-"},
                                     {13, "0.005"},
                                     {11, "\""},
                                     {19, "]"},
                                     {14, ""}}));
  EXPECT_DOUBLE_EQ(Item(6).charHeight, 2 * 0.7 * 3.0);  // two tolerance rows of the text height
  EXPECT_DOUBLE_EQ(Item(13).charHeight, 2 * 0.7 * 3.0);
}

// Calls the alternate block directly to check the height given to its two brackets, which depends
// on the form and on the tolerance texts. With the scale 1.5, two tolerance rows make 3.0 text
// heights and one row 1.5, while form 1 counts two rows of full height, 2.0. Form 0 leaves the
// height at zero.
TEST_F(TxtValue, BracketHeightsByForm) {
  a.tolTxtHScale = 1.5;
  a.tolZoneFmt = 2;
  Tol("0.1", "0.2");
  struct Case {
    int form;
    double height;  // in text heights (3.0)
  };
  for (const Case& c : {Case{0, 0.0}, Case{1, 2.0}, Case{2, 3.0}, Case{4, 1.5}, Case{5, 3.0}, Case{6, 3.0}}) {
    dmTextBndlFree(&block);
    block = JsDimTextBndl{};
    ASSERT_EQ(dmTxtAltBlockFmt(c.form, 1, 0, 0, 1, 0, 10.0, 9.0, &a, &block), 0) << c.form;
    // Stops here if a bracket is absent, since the checks below index the first and the last item.
    ASSERT_GE(block.lines.count, 2) << c.form;
    EXPECT_EQ(Item(0).kind, 18);
    EXPECT_EQ(Item(block.lines.count - 1).kind, 19);
    EXPECT_DOUBLE_EQ(Item(0).charHeight, c.height * 3.0) << c.form;
    EXPECT_DOUBLE_EQ(Item(block.lines.count - 1).charHeight, c.height * 3.0) << c.form;
  }
  // A fit of one class; a symmetric form without its text; a small scale.
  Tol("H7", "");
  a.tolZoneFmt = 1;
  for (const Case& c : {Case{6, 1.5}, Case{5, 0.0}}) {
    dmTextBndlFree(&block);
    block = JsDimTextBndl{};
    ASSERT_EQ(dmTxtAltBlockFmt(c.form, 1, 0, 0, 1, 0, 10.0, 9.0, &a, &block), 0);
    EXPECT_DOUBLE_EQ(Item(0).charHeight, c.height * 3.0) << c.form;
  }
  Tol("", "");
  // Form 2 shows the raised scale: two rows give 2 * 0.7 = 1.4, not 0.6. With empty texts, forms 4
  // and 6 fall back to one full text height.
  a.tolTxtHScale = 0.3;  // raised to 0.7
  for (const Case& c : {Case{4, 1.0}, Case{6, 1.0}, Case{2, 1.4}}) {
    dmTextBndlFree(&block);
    block = JsDimTextBndl{};
    ASSERT_EQ(dmTxtAltBlockFmt(c.form, 1, 0, 0, 1, 0, 10.0, 9.0, &a, &block), 0);
    EXPECT_DOUBLE_EQ(Item(0).charHeight, c.height * 3.0) << c.form;
  }
  dmTextBndlFree(&block);
  block = JsDimTextBndl{};
  // An unknown form is no failure: it returns 0 and adds no items, not even brackets.
  ASSERT_EQ(dmTxtAltBlockFmt(3, 1, 0, 0, 1, 0, 10.0, 9.0, &a, &block), 0);  // no such form
  EXPECT_EQ(block.lines.count, 0);
}

TEST_F(TxtValue, TheHostExpandsTheToleranceTextsOutsideTheDimension) {
  ASSERT_EQ(Ap::Base::instance()->setFunction(kDmHostTextExpand, &Expand), 0);
  // A mode other than 0 is set before the call. The expansion must see 0, and the 5 must be back
  // afterwards, so the formatter has to switch the mode around the host call and restore it.
  YeDimenPubVars::get(JgOm).curDimType = 5;
  gModeSeen = -1;
  Tol("<T>", "0.05");
  EXPECT_EQ(Fmt(1, 3, 20.0), (Pieces{{15, ""}, {11, "20"}, {13, "+"}, {13, "0.2"}, {13, "-"}, {13, "0.05"}, {14, ""}}));
  EXPECT_EQ(gModeSeen, 0);
  EXPECT_EQ(YeDimenPubVars::get(JgOm).curDimType, 5);
  // The mode lives outside the fixture, so it is put back to 0 by hand.
  YeDimenPubVars::get(JgOm).curDimType = 0;
}

TEST_F(TxtValue, AFailedAllocationLeavesNoTextBehind) {
  Tol("0.1", "0.05");
  a.tolType = 3;
  // The alternate block is on as well, so its allocations are among those made to fail.
  a.altFlag = 1;
  a.altUnit = 5;
  // Nothing is formatted yet, so every round must come back to this count once its block is freed.
  const long live = JkMemTestLiveBlocks();
  for (int fail = 1;; ++fail) {
    dmTextBndlFree(&block);
    block = JsDimTextBndl{};
    // Built anew each round, so valueDone starts at 0 and the check below sees only what this call
    // did.
    req = JsDmTextReq{1, 0, 0, 20.0, 0.0, {}};
    bool reached = false;
    const int st = DmFailAt(fail, &reached, [&] { return dmTxtValueFmt(&req, &a, &block); });
    dmTextBndlFree(&block);
    EXPECT_EQ(JkMemTestLiveBlocks(), live) << "allocation " << fail;
    if (st == 0 || !reached) {
      ASSERT_EQ(st, 0) << "allocation " << fail << " was not reached";
      break;
    }
    EXPECT_EQ(st, 1);
    // After a failure the value must not count as written, although some of its items may already
    // have been added when the allocation failed.
    EXPECT_EQ(req.valueDone, 0);
  }
}

}  // namespace

// Start-up, blocks and units of the dimension module.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "DataWithout.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "core/JkSym.h"
#include "dimeval/DimUnit.h"
#include "dimeval/DimenErr.h"
#include "dimeval/DimenInit.h"
#include "dimeval/YeDimenVars.h"
#include "ds/DsDocument.h"
#include "ds/DsSystem.h"
#include "om/OmGlobals.h"
#include "startup/DbInit.h"

namespace Ds = Halvern::Tarvo::Ds;

class Dimen : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(JkDimenInit(0, 0), 0); }
  void TearDown() override { JkDimenExit(); }
};

TEST_F(Dimen, StartUpGivesTheGlobalDocumentItsBlocksWithDefaults) {
  EXPECT_NE(JkDimenErrID(), 0);
  EXPECT_NE(JkDimenMsgID(), 0);
  EXPECT_TRUE(JkSymExists("dmEvalDimInit"));
  const YeDimenPriVars* p = dmPriVarsGet(nullptr);
  EXPECT_EQ(p->members, 0);
  EXPECT_EQ(p->linCode, 1);
  EXPECT_EQ(p->linFactor, 1.0);
  EXPECT_STREQ(p->linName, "mm");
  EXPECT_EQ(p->angCode, 8);
  EXPECT_EQ(p->angFactor, 1.0);
  EXPECT_STREQ(p->angName, "deg");
  EXPECT_EQ(p->scale, 1.0);
  EXPECT_EQ(p->chainFlag, 0);
  EXPECT_EQ(p->leaderAlignOff, 0);
  EXPECT_EQ(YeDimenPubVars::get(nullptr).curDimType, 0);
  EXPECT_EQ(&YeDimenPubVars::get(nullptr), &YeDimenPubVars::get(JgOg));
}

TEST_F(Dimen, AStartThatCannotRegisterItsSymbolFails) {
  // Each allocation point of the start from a symbol table without the
  // module's entry; the message files are loaded already.
  for (long n = 1;; ++n) {
    SCOPED_TRACE(n);
    JkSymDel("dmEvalDimInit");
    const long before = JkMemTestAllocCount();
    JkMemTestFailAt(n);
    const int st = JkDimenInit(0, 0);
    const bool reached = JkMemTestAllocCount() - before >= n;
    JkMemTestFailAt(0);
    if (!reached) {
      EXPECT_EQ(st, 0);
      break;
    }
    EXPECT_EQ(st, 1);
  }
  EXPECT_TRUE(JkSymExists("dmEvalDimInit"));
}

TEST_F(Dimen, UnitsSetTheLengthOrTheAngleFields) {
  ASSERT_EQ(dmUnitSet(4, 25.4, "in", 2.0), 0);
  const YeDimenPriVars* p = dmPriVarsGet(nullptr);
  EXPECT_EQ(p->linCode, 5);
  EXPECT_EQ(p->linFactor, 25.4);
  EXPECT_STREQ(p->linName, "in");
  EXPECT_EQ(p->scale, 2.0);
  EXPECT_EQ(p->angCode, 8);
  ASSERT_EQ(dmUnitSet(9, 57.29577951308232, "rad", 1.0), 0);
  EXPECT_EQ(p->angCode, 9);
  EXPECT_STREQ(p->angName, "rad");
  EXPECT_EQ(p->linCode, 5);
  EXPECT_EQ(p->scale, 1.0);
  ASSERT_EQ(dmUnitSet(10, 0.0254, "mil", 1.0), 0);
  EXPECT_EQ(p->linCode, 4);
  ASSERT_EQ(dmUnitSet(7, 100.0, "dm", 1.0), 0);
  EXPECT_EQ(p->linCode, 11);
  // A code outside the table keeps the code and stores the rest.
  ASSERT_EQ(dmUnitSet(42, 3.0, "xx", 4.0), 0);
  EXPECT_EQ(p->linCode, 11);
  EXPECT_EQ(p->linFactor, 3.0);
  EXPECT_STREQ(p->linName, "xx");
  EXPECT_EQ(p->scale, 4.0);
  EXPECT_EQ(dmUnitSet(1, 1.0, nullptr, 1.0), 1);
}

TEST_F(Dimen, AValueIsConvertedByTheLengthOrTheAngleFactor) {
  ASSERT_EQ(dmUnitSet(4, 25.4, "in", 2.0), 0);
  double v = 254.0;
  ASSERT_EQ(dmUnitConv(1, &v), 0);
  EXPECT_DOUBLE_EQ(v, 10.0);
  v = 90.0;  // an angle: the default angle factor (degrees)
  ASSERT_EQ(dmUnitConv(48, &v), 0);
  EXPECT_DOUBLE_EQ(v, 90.0);
  EXPECT_DOUBLE_EQ(dmGetScale(), 2.0);
  ASSERT_EQ(dmUnitSet(9, 57.29577951308232, "rad", 1.0), 0);
  v = 90.0;
  ASSERT_EQ(dmUnitConv(52, &v), 0);
  EXPECT_NEAR(v, 1.5707963267948966, 1e-15);
  v = 254.0;  // a length type keeps the length factor
  ASSERT_EQ(dmUnitConv(9, &v), 0);
  EXPECT_DOUBLE_EQ(v, 10.0);
  EXPECT_EQ(dmUnitConv(1, nullptr), 1);
  // A factor of zero or not finite keeps the value; a negative one divides.
  for (double f : {0.0, std::nan(""), HUGE_VAL}) {
    ASSERT_EQ(dmUnitSet(1, f, "mm", 1.0), 0);
    v = 254.0;
    EXPECT_EQ(dmUnitConv(1, &v), 1) << f;
    EXPECT_EQ(v, 254.0) << f;
  }
  ASSERT_EQ(dmUnitSet(1, -25.4, "in", 1.0), 0);
  v = 254.0;
  ASSERT_EQ(dmUnitConv(1, &v), 0);
  EXPECT_DOUBLE_EQ(v, -10.0);
  v = 90.0;  // the angle factor is its own
  ASSERT_EQ(dmUnitConv(48, &v), 0);
  EXPECT_NEAR(v, 1.5707963267948966, 1e-15);
  for (int t : {48, 52, 56, 60, 74}) EXPECT_TRUE(dmTypeIsAngular(t)) << t;
  for (int t : {0, 1, 49, 87, 91}) EXPECT_FALSE(dmTypeIsAngular(t)) << t;
}

TEST_F(Dimen, UnitNamesComeFromTheMessageFile) {
  struct Case {
    int code;
    const char* name;
  };
  for (const Case& c : {Case{0, "mic"}, Case{1, "mm"}, Case{2, "cm"}, Case{3, "m"}, Case{4, "mil"}, Case{5, "in"},
                        Case{6, "ft"}, Case{7, "yd"}, Case{11, "dm"}}) {
    char buf[16] = "?";
    ASSERT_EQ(dmUnitGetStr(c.code, buf, sizeof buf), 0);
    EXPECT_STREQ(buf, c.name) << c.code;
  }
  // The angle and custom codes and codes outside the table leave the buffer.
  for (int code : {8, 9, 10, 12, -1}) {
    char buf[16] = "keep";
    ASSERT_EQ(dmUnitGetStr(code, buf, sizeof buf), 0);
    EXPECT_STREQ(buf, "keep") << code;
  }
  char small[3] = "";
  ASSERT_EQ(dmUnitGetStr(0, small, sizeof small), 0);
  EXPECT_STREQ(small, "mi");  // cut to the buffer
  EXPECT_EQ(dmUnitGetStr(1, nullptr, 8), 1);
}

TEST_F(Dimen, ANewDocumentStartsWithTheGlobalUnits) {
  ASSERT_EQ(JkDbInit(0, 0), 0);  // the library's own blocks must be there too
  ASSERT_EQ(dmUnitSet(4, 25.4, "in", 1.0), 0);
  Ds::Document* doc = Ds::System::instance()->createDocument("dimen-units");
  ASSERT_NE(doc, nullptr);
  YeDimenPriVars* mine = dmPriVarsGet(doc->objDoc());
  EXPECT_NE(mine, dmPriVarsGet(nullptr));
  EXPECT_EQ(mine->linCode, 5);
  mine->linCode = 1;
  EXPECT_EQ(dmPriVarsGet(nullptr)->linCode, 5);
  EXPECT_EQ(Ds::System::instance()->closeDocument(doc), 0);
  EXPECT_EQ(JkDbExit(), 0);
}

// A created document whose private block is taken away before it starts:
// the start reads both blocks, so the conversion error ends the creation.
int DropPrivateBlock(int, Ds::Document& doc) {
  doc.clearVariable(Ds::Variable::DimenPriVars);
  return 0;
}

TEST_F(Dimen, ANewDocumentsStartReadsBothBlocks) {
  ASSERT_EQ(JkDbInit(0, 0), 0);
  Ds::System* sys = Ds::System::instance();
  ASSERT_EQ(sys->connect(Ds::System::DocumentCreated, DropPrivateBlock), 0);
  const int before = sys->count();
  EXPECT_EQ(sys->createDocument("dimen-no-private"), nullptr);
  EXPECT_EQ(sys->count(), before);
  sys->disconnect(Ds::System::DocumentCreated, DropPrivateBlock);
  Ds::Document* doc = sys->createDocument("dimen-private");
  ASSERT_NE(doc, nullptr);
  EXPECT_TRUE(doc->variable(Ds::Variable::DimenPriVars).isValid());
  EXPECT_EQ(sys->closeDocument(doc), 0);
  EXPECT_EQ(JkDbExit(), 0);
}

TEST_F(Dimen, EachDocumentsBlockOwnsItsOwnChainLists) {
  ASSERT_EQ(JkDbInit(0, 0), 0);
  YeDimenPriVars* global = dmPriVarsGet(nullptr);
  global->members = 2;
  global->firstPt[0] = 4.5;
  ASSERT_EQ(dmVLAlloc(kDmVLLine, 3, &global->chainOut.lines), 0);
  ASSERT_EQ(dmVLAlloc(kDmVLArc, 1, &global->work.arcs), 0);
  ASSERT_EQ(dmVLAlloc(kDmVLByte, 8, &global->chainOut.pickStream), 0);
  global->chainOut.state = 2;  // the holder's end releases the streams too
  Ds::Document* doc = Ds::System::instance()->createDocument("dimen-lists");
  ASSERT_NE(doc, nullptr);
  YeDimenPriVars* mine = dmPriVarsGet(doc->objDoc());
  // The settings and chain state come along; the lists stay the global's.
  EXPECT_EQ(mine->members, 2);
  EXPECT_EQ(mine->firstPt[0], 4.5);
  EXPECT_EQ(mine->chainOut.lines.data, nullptr);
  EXPECT_EQ(mine->chainOut.lines.capacity, 0);
  EXPECT_EQ(mine->work.arcs.data, nullptr);
  EXPECT_EQ(mine->chainOut.pickStream.data, nullptr);
  ASSERT_EQ(dmVLAlloc(kDmVLLine, 1, &mine->work.lines), 0);
  EXPECT_NE(global->chainOut.lines.data, nullptr);
  // Each end releases its own block's lists once (the sanitizer finds a
  // list freed twice or left behind).
  EXPECT_EQ(Ds::System::instance()->closeDocument(doc), 0);
  EXPECT_NE(global->chainOut.lines.data, nullptr);
  EXPECT_EQ(JkDbExit(), 0);
}

TEST(DimenStart, AMissingMessageFileFailsTheStartAndMakesNoBlocks) {
  JkDimenExit();
  Ds::Document* g = Ds::System::instance()->globalDocument();
  ASSERT_NE(g, nullptr);
  {
    DataWithout data("Dimen.MSG");
    EXPECT_EQ(JkDimenInit(0, 0), 1);
  }
  EXPECT_FALSE(g->variable(Ds::Variable::DimenPubVars).isValid());
  EXPECT_FALSE(g->variable(Ds::Variable::DimenPriVars).isValid());
  {
    DataWithout data("Dimen.ALERT");
    EXPECT_EQ(JkDimenInit(0, 0), 1);
  }
  EXPECT_FALSE(g->variable(Ds::Variable::DimenPriVars).isValid());
  EXPECT_EQ(JkDimenInit(0, 0), 0);  // the files back: the blocks come
  EXPECT_TRUE(g->variable(Ds::Variable::DimenPriVars).isValid());
  JkDimenExit();
}

TEST_F(Dimen, ExitClearsBothVariables) {
  EXPECT_EQ(JkDimenExit(), 0);
  Ds::Document* g = Ds::System::instance()->globalDocument();
  EXPECT_FALSE(g->variable(Ds::Variable::DimenPubVars).isValid());
  EXPECT_FALSE(g->variable(Ds::Variable::DimenPriVars).isValid());
  EXPECT_THROW(dmPriVarsGet(nullptr), YsCu::Verify);
}

TEST_F(Dimen, AnExceptionInsideIsLoggedAsTheModulesInternalError) {
  ASSERT_EQ(JkDimenExit(), 0);  // reading the private block now throws
  const struct {
    const char* op;
    int (*run)();
  } cases[] = {
      {"dmUnitSet", [] { return dmUnitSet(1, 1.0, "mm", 1.0); }},
      {"dmEvalDimInit", [] { return dmEvalDimInit(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.op);
    JkErrTestClear();
    EXPECT_EQ(c.run(), 1);
    int internal = 0;
    for (int i = 0; i < JkErrTestCount(); ++i) {
      JkErrLogEntry e{};
      ASSERT_EQ(JkErrTestEntry(i, &e), 0);
      if (e.base != JkDimenErrID() || e.number != kDimenErrInternal) continue;
      ++internal;
      // The verification failure's own file and line stay in the entry.
      EXPECT_EQ(std::string(e.text), std::string(c.op) + " at nui/DocumentSystem/DsGlobals line 193: internal error");
    }
    EXPECT_EQ(internal, 1);
  }
}

TEST_F(Dimen, TheChainResetReleasesTheWorkAndTheChainOutput) {
  YeDimenPriVars* p = dmPriVarsGet(JgOm);
  p->members = 3;
  p->chainOut.state = 0;
  p->chainOut.groups = 3;
  ASSERT_EQ(dmVLAlloc(kDmVLLine, 4, &p->chainOut.lines), 0);
  ASSERT_EQ(dmVLAlloc(kDmVLArc, 1, &p->work.arcs), 0);
  ASSERT_EQ(dmVLAlloc(kDmVLTextLine, 1, &p->work.text2.lines), 0);
  p->work.type = 3;
  EXPECT_EQ(dmEvalDimInit(), 0);  // the sanitizer finds what is left
  EXPECT_EQ(p->members, 0);
  EXPECT_EQ(p->chainOut.lines.data, nullptr);
  EXPECT_EQ(p->chainOut.groups, 0);
  EXPECT_EQ(p->work.type, 0);
  EXPECT_EQ(p->work.text2.lines.data, nullptr);
}

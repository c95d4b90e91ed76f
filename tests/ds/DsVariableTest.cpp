// Document variables, their holders and the typed read-back.
#include "ds/DsGlobals.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/YsCuVerify.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "ds/DsErr.h"
#include "ds/DsSystem.h"

using Halvern::Tarvo::Ds::Document;
using Halvern::Tarvo::Ds::System;
using Halvern::Tarvo::Ds::Variable;

namespace {

// The list makes a shallow copy visible: if a clone shared its elements, clearing one would empty
// the other.
struct Block {
  int mode = 2;
  std::vector<int> list;
};

// A second type, to tell holders of different types apart.
struct OtherBlock {
  double scale = 1.0;
};

// Each test gets a new document, so its slots start empty. Closing it in TearDown also frees the
// name "Vars", which createDocument would otherwise refuse the next time.
class DsVariableTest : public ::testing::Test {
 protected:
  Document* doc = nullptr;
  void SetUp() override {
    JkErrTestClear();
    YsCuVerifyTestReset();
    doc = System::instance()->createDocument("Vars");
    ASSERT_NE(doc, nullptr);
  }
  void TearDown() override { System::instance()->closeDocument(doc); }
};

}  // namespace

TEST_F(DsVariableTest, SetVariableStoresItsOwnClone) {
  Block b;
  b.mode = 4;
  b.list = {1, 2, 3};
  {
    // The variable takes over the holder and destroys it at the end of this block, so the checks
    // after it read a value that no longer has its source.
    Variable temp(new Variable::ValueHolder<Block>(b));
    ASSERT_EQ(doc->setVariable(Variable::DbPubVars, temp), 0);
    EXPECT_NE(doc->variable(Variable::DbPubVars).p, temp.p);
    // Changing the caller's value leaves the stored one alone.
    temp.to<Block>().list.clear();
    temp.to<Block>().mode = 9;
  }
  Block& stored = doc->variable(Variable::DbPubVars).to<Block>();
  EXPECT_EQ(stored.mode, 4);
  EXPECT_EQ(stored.list, (std::vector<int>{1, 2, 3}));
  // The reference is into the document: writes through it stay.
  stored.mode = 7;
  EXPECT_EQ(doc->variable(Variable::DbPubVars).to<Block>().mode, 7);
}

// An unset slot is returned as an empty variable, not as an error. Reading it with to() first
// records a verify report and then throws, so both the exception and the report list are checked.
TEST_F(DsVariableTest, ToOnAnEmptyVariableReportsAndThrows) {
  Variable& v = doc->variable(Variable::DbPriVars);
  EXPECT_FALSE(v.isValid());
  try {
    (void)v.to<Block>();
    FAIL() << "no throw";
  } catch (const YsCu::Verify& e) {
    EXPECT_STREQ(e.expression, "isValid()");
    EXPECT_STREQ(e.file, "nui/DocumentSystem/DsGlobals");
    EXPECT_EQ(e.line, 193);
    ASSERT_EQ(e.values.size(), 1u);
    // Each recorded value is a pair of the source text of the argument and its content, which is
    // why the first part has the quotation marks and the second does not.
    EXPECT_EQ(e.values[0].first, "\"Failed convertion using Variable::to()!\"");
    EXPECT_EQ(e.values[0].second, "Failed convertion using Variable::to()!");
  }
  ASSERT_EQ(YsCuVerifyTestCount(), 1);
  YsCuVerifyReport r{};
  ASSERT_EQ(YsCuVerifyTestReport(0, &r), 0);
  EXPECT_EQ(r.line, 193);
  ASSERT_EQ(r.values.size(), 1u);
  EXPECT_EQ(r.values[0].second, "Failed convertion using Variable::to()!");
  // Caught as the context too.
  const Variable& cv = v;
  // The const form of to() reports as well, which brings the count to 2.
  EXPECT_THROW((void)cv.to<Block>(), YsCu::Context<YsCu::Verify>);
  EXPECT_EQ(YsCuVerifyTestCount(), 2);
}

// Setting stores a clone beside the caller's holder, so two blocks are live.
TEST_F(DsVariableTest, ClearVariableDestroysTheValue) {
  const long live = JkMemTestLiveBlocks();
  Variable temp(new Variable::ValueHolder<OtherBlock>(OtherBlock{2.5}));
  ASSERT_EQ(doc->setVariable(Variable::DimenPriVars, temp), 0);
  temp.clear();
  // The caller's holder is gone; the one block left is the clone in the document.
  EXPECT_EQ(JkMemTestLiveBlocks(), live + 1);
  EXPECT_EQ(doc->variable(Variable::DimenPriVars).to<OtherBlock>().scale, 2.5);
  EXPECT_EQ(doc->clearVariable(Variable::DimenPriVars), 0);
  EXPECT_FALSE(doc->variable(Variable::DimenPriVars).isValid());
  EXPECT_EQ(JkMemTestLiveBlocks(), live);
  EXPECT_EQ(doc->clearVariable(Variable::DimenPubVars), 0);  // never set
}

// Storing an empty variable works like clearVariable: the 3 is dropped and the slot is no longer
// valid. Slots can also be addressed by plain number.
TEST_F(DsVariableTest, SettingAnEmptyVariableEmptiesTheSlot) {
  Variable temp(new Variable::ValueHolder<int>(3));
  ASSERT_EQ(doc->setVariable(10, temp), 0);
  ASSERT_EQ(doc->setVariable(10, Variable()), 0);
  EXPECT_FALSE(doc->variable(10).isValid());
}

TEST_F(DsVariableTest, FailedCloneKeepsTheStoredValue) {
  Variable first(new Variable::ValueHolder<int>(1));
  ASSERT_EQ(doc->setVariable(11, first), 0);
  Variable second(new Variable::ValueHolder<int>(2));
  // Armed after second has been built, so the first allocation to fail is that of the clone. The
  // old value 1 must survive, which means the clone has to exist before the stored holder is given
  // up.
  JkMemTestFailAt(1);
  EXPECT_EQ(doc->setVariable(11, second), 1);
  JkMemTestFailAt(0);
  EXPECT_EQ(doc->variable(11).to<int>(), 1);
  // The memory layer may log the failed allocation too; the clone error is last.
  JkErrLogEntry e{};
  ASSERT_GE(JkErrTestCount(), 1);
  ASSERT_EQ(JkErrTestEntry(JkErrTestCount() - 1, &e), 0);
  EXPECT_NE(DsErrID(), 0);
  EXPECT_EQ(e.base, DsErrID());
  EXPECT_EQ(e.number, kDsErrClone);
  EXPECT_STREQ(e.text, "The value of variable 11 could not be copied");
}

// The type comes from the held value, and a clone has its own list: adding 6 to the clone leaves
// {5} in the source.
TEST_F(DsVariableTest, HoldersKnowTheirTypeAndCloneIndependently) {
  Variable::ValueHolder<Block> a(Block{});
  Variable::ValueHolder<OtherBlock> b(OtherBlock{});
  EXPECT_EQ(a.type(), typeid(Block));
  EXPECT_EQ(b.type(), typeid(OtherBlock));
  EXPECT_NE(a.type(), b.type());

  a.value.list = {5};
  // The variable takes ownership of the clone and destroys it.
  Variable c(a.clone());
  ASSERT_TRUE(c.isValid());
  c.to<Block>().list.push_back(6);
  EXPECT_EQ(a.value.list, (std::vector<int>{5}));
  EXPECT_EQ(c.to<Block>().list, (std::vector<int>{5, 6}));

  JkMemTestFailAt(1);
  // Without memory the clone is null and nothing is thrown, so callers must test the pointer.
  Variable::Placeholder* none = a.clone();
  JkMemTestFailAt(0);
  EXPECT_EQ(none, nullptr);
}

// A move hands over the same holder without cloning, so it needs no memory, and the source is left
// empty.
TEST_F(DsVariableTest, MovingAVariableMovesItsHolder) {
  Variable a(new Variable::ValueHolder<int>(8));
  Variable::Placeholder* p = a.p;
  Variable b(std::move(a));
  EXPECT_EQ(b.p, p);
  EXPECT_FALSE(a.isValid());
  Variable c;
  c = std::move(b);
  EXPECT_EQ(c.to<int>(), 8);
}

// The global document outlives the test, so the variable is cleared again at the end.
TEST(DsGlobalDocument, HoldsVariablesLikeAnyDocument) {
  Document* g = System::instance()->globalDocument();
  ASSERT_NE(g, nullptr);
  Variable temp(new Variable::ValueHolder<int>(42));
  ASSERT_EQ(g->setVariable(Variable::DimenPubVars, temp), 0);
  EXPECT_EQ(System::instance()->globalDocument()->variable(Variable::DimenPubVars).to<int>(), 42);
  EXPECT_EQ(g->clearVariable(Variable::DimenPubVars), 0);
  EXPECT_FALSE(g->variable(Variable::DimenPubVars).isValid());
}

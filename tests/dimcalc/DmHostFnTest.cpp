// The host application's functions: absent ones are none, offered ones
// come back as their own type.
#include <gtest/gtest.h>

#include "dimcalc/DmHostFn.h"

namespace {

namespace Ap = Halvern::Tarvo::Ap;

// Counts calls and is not set back between tests, so the expected value of 1 holds only while
// Picked is called once.
int gPicked = 0;
void Picked(JsObjHandle*, const void*, const void*) { ++gPicked; }
// Ignores the handle and returns a fixed mass; 2.5 is exact in binary, so the test can compare it
// with plain equality.
int Mass(JsObjHandle*, JsDmHostMass* out) {
  out->valid = 1;
  out->mass = 2.5;
  return 0;
}

TEST(DmHostFn, AnAbsentFunctionIsNone) {
  // The instance is shared by the tests, so functions set earlier must be cleared before absence
  // can be checked.
  Ap::Base::instance()->reset();
  EXPECT_EQ(dmHostTextExpand(), nullptr);
  EXPECT_EQ(dmHostHoleText(), nullptr);
  EXPECT_EQ(dmHostTblHilite(), nullptr);
  EXPECT_EQ(dmHostTblPicked(), nullptr);
  EXPECT_EQ(dmHostTblDrawn(), nullptr);
  EXPECT_EQ(dmHostPartMass(), nullptr);
  EXPECT_EQ(dmHostShellMass(), nullptr);
  EXPECT_EQ(dmHostTextOnSrf(), nullptr);
  EXPECT_EQ(dmHostBlnNumber(), nullptr);
  EXPECT_EQ(dmHostCurObj(), nullptr);
}

TEST(DmHostFn, AnOfferedFunctionIsCalledWithItsArguments) {
  Ap::Base::instance()->reset();
  Ap::Base::instance()->setFunction<DmHostTblPickedFn>(kDmHostTblPicked, Picked);
  Ap::Base::instance()->setFunction<DmHostPartMassFn>(kDmHostPartMass, Mass);
  // ASSERT rather than EXPECT, since the next step calls through the returned pointer.
  ASSERT_NE(dmHostTblPicked(), nullptr);
  JsObjHandle t{5, nullptr, 0};
  dmHostTblPicked()(&t, nullptr, nullptr);
  EXPECT_EQ(gPicked, 1);
  JsDmHostMass m{};
  ASSERT_EQ(dmHostPartMass()(&t, &m), 0);
  EXPECT_EQ(m.mass, 2.5);
  EXPECT_EQ(dmHostTblDrawn(), nullptr);  // another number stays absent
  Ap::Base::instance()->reset();
}

}  // namespace

// Root-class marks of the class registry.
#include <gtest/gtest.h>

#include "core/JkMsg.h"
#include "om/OmClass.h"
#include "om/OmRootClass.h"

namespace {

// Sets and clears the root mark of a class id through OmClassRootSet and reads it back with
// IsRootClass, checking that a neighbouring id stays unmarked.
TEST(OmRootClass, MarkedClassesAreRootsUntilUnmarked) {
  EXPECT_EQ(IsRootClass(88), 0);
  ASSERT_EQ(OmClassRootSet(88, 1), 0);
  EXPECT_EQ(IsRootClass(88), 1);
  EXPECT_EQ(IsRootClass(89), 0);
  ASSERT_EQ(OmClassRootSet(88, 0), 0);
  EXPECT_EQ(IsRootClass(88), 0);
}

TEST(OmRootClass, IdsOutsideTheRegistryAreRefusedAndNeverRoots) {
  JkErrTestClear();
  EXPECT_EQ(OmClassRootSet(-1, 1), 1);
  // The range ends before OmClassInqMax(): the value itself is already refused.
  EXPECT_EQ(OmClassRootSet(OmClassInqMax(), 1), 1);
  EXPECT_EQ(JkErrTestCount(), 2);  // each a bad argument, logged
  EXPECT_EQ(IsRootClass(-1), 0);
  EXPECT_EQ(IsRootClass(OmClassInqMax()), 0);
}

}  // namespace

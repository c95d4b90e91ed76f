// The fills of the hooks and their return: DbHooksUnset puts every hook
// back as it was before its first fill since the last return.
#include <gtest/gtest.h>

#include "common/DbHookFill.h"

namespace {

int One() { return 1; }
int Two() { return 2; }

struct Table {
  int (*a)();
  int (*b)();
};

TEST(DbHookFill, UnsetPutsBackWhatEachHookHeldBeforeItsFirstFill) {
  int (*plain)() = &Two;  // what a host installed before the start
  Table table{};
  DbHookFill(plain, One);
  DbHookFill(table.a, One);
  DbHookFill(table, Table{Two, Two});  // the whole table after one member
  DbHookFill(table.a, Two);            // a second fill keeps the first record
  DbHookFill(plain, One);
  EXPECT_EQ(plain, &One);
  EXPECT_EQ(table.a, &Two);
  EXPECT_EQ(table.b, &Two);

  DbHooksUnset();
  EXPECT_EQ(plain, &Two);
  EXPECT_EQ(table.a, nullptr);
  EXPECT_EQ(table.b, nullptr);

  // Forgotten after the return: a later fill is kept afresh.
  DbHookFill(table.b, One);
  DbHooksUnset();
  EXPECT_EQ(table.b, nullptr);
}

}  // namespace

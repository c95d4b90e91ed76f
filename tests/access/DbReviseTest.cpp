// The record swap of revise handlers: bad arguments, and a record shorter
// than the old form it is to hold, are refused, logged once each, and leave
// the header as it was.
#include <gtest/gtest.h>

#include "AccessFixture.h"
#include "access/DbRevise.h"
#include "common/DbMsg.h"

using namespace access_test;

class DbRevise : public AccessTest {};

TEST_F(DbRevise, BadArgumentsAreLoggedOnceEachAndChangeNothing) {
  const int a = Add(kVarCls);
  JsOmObj* head = HeadOf(a);
  ASSERT_NE(head, nullptr);
  void* const record = head->record;
  const int size = head->size;
  void* rec = nullptr;
  JkErrTestClear();
  EXPECT_EQ(DbReviseBegin(nullptr, 0, 8, &rec), 1);
  EXPECT_EQ(DbReviseBegin(head, 0, 8, nullptr), 1);
  EXPECT_EQ(DbReviseEnd(nullptr, 0, head, 8, 1), 1);
  EXPECT_EQ(DbReviseEnd(head, 0, nullptr, 8, 1), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrNullArg), 4);
  EXPECT_EQ(DbReviseBegin(head, -1, 8, &rec), 1);               // a negative old size
  EXPECT_EQ(DbReviseBegin(head, 8, 4, &rec), 1);                // a new record smaller than the old
  EXPECT_EQ(DbReviseBegin(head, size + 4, size + 8, &rec), 1);  // a record shorter than its old form
  EXPECT_EQ(DbLoggedCount(kDbErrBadArg), 3);
  EXPECT_EQ(JkErrTestCount(), 7);
  EXPECT_EQ(rec, nullptr);
  EXPECT_EQ(head->record, record);
  EXPECT_EQ(head->size, size);
}

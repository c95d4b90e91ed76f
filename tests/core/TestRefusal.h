#pragma once
// Log counts and tables of refused calls for the failure-convention tests of
// every layer: a refused call returns 1 and leaves one entry, of its alert.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "core/JkMsg.h"

// The entries of the error log of alert (base, number).
inline int TestAlertCount(int base, int number) {
  int n = 0;
  for (int i = 0; i < JkErrTestCount(); ++i) {
    JkErrLogEntry e{};
    if (JkErrTestEntry(i, &e) == 0 && e.base == base && e.number == number) ++n;
  }
  return n;
}

struct TestRefusal {
  const char* name;
  std::function<int()> call;
  int alert;  // within the file of base
};

// Runs each call on an empty log: it must give answer (the failure status,
// or the "no" of a yes/no question) and log its alert alone.
inline void ExpectRefusals(int base, const std::vector<TestRefusal>& cases, int answer = 1) {
  for (const TestRefusal& c : cases) {
    JkErrTestClear();
    EXPECT_EQ(c.call(), answer) << c.name;
    EXPECT_EQ(JkErrTestCount(), 1) << c.name;
    EXPECT_EQ(TestAlertCount(base, c.alert), 1) << c.name;
  }
}

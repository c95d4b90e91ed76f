// The object, name and box predicates read a null argument as no, and log it.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "DbLogged.h"
#include "access/CdMatrix.h"
#include "access/CdNameNum.h"
#include "access/CdObjClass.h"

namespace {

TEST(AccessPredicates, ANullArgumentIsALoggedNo) {
  // std::function gives the predicates one call shape although their parameter lists differ; op is
  // the name expected in the log.
  const struct {
    const char* op;
    std::function<int()> call;
  } cases[] = {
      {"CdBoxIsZeroed", [] { return CdBoxIsZeroed(nullptr); }},
      {"CdNameIsUnique", [] { return CdNameIsUnique(1, nullptr); }},
      {"CdNameIsUnique4", [] { return CdNameIsUnique4(1, 0, 0, 0, 0, nullptr); }},
      {"CdObjHasDefn", [] { return CdObjHasDefn(nullptr); }},
      {"CdObjHasGeom", [] { return CdObjHasGeom(nullptr); }},
      {"CdObjIsRefGeom", [] { return CdObjIsRefGeom(nullptr); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.op);
    // The log is not cleared between cases, so each one is measured against the count just before
    // its call.
    const int before = DbLoggedCount(kDbErrNullArg);
    EXPECT_EQ(c.call(), 0);
    EXPECT_EQ(DbLoggedCount(kDbErrNullArg), before + 1);
    // Finding op in the logged text shows that the predicate itself reported the null.
    EXPECT_NE(DbLoggedText(kDbErrNullArg).find(c.op), std::string::npos);
  }
}

}  // namespace

/*
 * Checks that JK::JkException carries a file string and a line number through throwing, copying
 * and assignment, and that handlers for its own type, for JK::JkExceptionBase and for
 * std::exception all catch it. Raise throws the exception that the first test catches in three
 * ways, while the other tests build their objects directly.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <exception>

#include "common/JkException.h"

namespace {

[[noreturn]] void Raise() { throw JK::JkException("src/table/Some", 42); }

}  // namespace

TEST(JkException, CaughtAsItselfItsBaseAndStdException) {
  bool asSelf = false, asBase = false, asStd = false;
  try {
    Raise();
  } catch (const JK::JkException& e) {
    asSelf = e.line() == 42;
  }
  try {
    Raise();
  } catch (const JK::JkExceptionBase& e) {
    asBase = e.file() == "src/table/Some";
  }
  try {
    Raise();
  } catch (const std::exception& e) {
    asStd = std::strcmp(e.what(), "Unknown exception") == 0;
  }
  // The flags start as false, so a handler that did not run fails here just like one that saw a
  // wrong value.
  EXPECT_TRUE(asSelf);
  EXPECT_TRUE(asBase);
  EXPECT_TRUE(asStd);
}

TEST(JkException, CopyKeepsFileAndLine) {
  JK::JkException a("topo/inc/JkTopoHndl", 102);
  JK::JkException b(a);
  JK::JkException c("x", 1);
  c = a;
  EXPECT_EQ(b.file(), "topo/inc/JkTopoHndl");
  EXPECT_EQ(b.line(), 102);
  EXPECT_EQ(c.file(), "topo/inc/JkTopoHndl");
  EXPECT_EQ(c.line(), 102);
  EXPECT_STREQ(b.what(), "Unknown exception");
}

TEST(JkException, NullOrEmptyFileGivesEmptyString) {
  EXPECT_EQ(JK::JkException("", 3).file(), "");
  EXPECT_EQ(JK::JkException("", 3).line(), 3);
  EXPECT_EQ(JK::JkException(nullptr, 3).file(), "");
}

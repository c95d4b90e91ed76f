#pragma once
// A small class whose objects answer the name message (32) with the text of
// their record (word 1 given: the text is stored instead) and the variable
// message (27) with byte variable 268, for the tests of names, errors,
// messages and versions.
#include <cstdint>

#include "AccessFixture.h"

namespace access_test {

constexpr int kNamedCls = 474;

struct NamedRec {
  char name[32] = {};
  uint8_t revEng = 0;  // byte variable 268
  uint8_t pad[3] = {};
  int32_t fail32 = 0;  // non-zero: method 32 answers this and names nothing
};

// Installs and removes the class's handlers.
void NamedClassSetup();
void NamedClassRemove();
// Adds an object of the class to the fixture's bin; its index.
int AddNamed(JsObjDoc* doc, JsObjBin* bin, const char* name, uint8_t revEng = 0, int fail32 = 0);

// The access fixture with the library started for the suite and the named
// class installed; the application base's table and the error-and-solution
// log are emptied around each test.
class StartedTest : public AccessTest {
 protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  void SetUp() override;
  void TearDown() override;
};

}  // namespace access_test

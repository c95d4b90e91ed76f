#pragma once
// The library started once per test program, a project folder per test, a
// test codec for the environment's 3D view, the application's functions
// 62, 71 and 113 as the test sets them, and the documents a test made closed
// again at its end.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "TestOut.h"
#include "base/ApBase.h"
#include "core/JkMsg.h"
#include "document/CdEnv.h"
#include "ds/DsSystem.h"
#include "om/OmBin.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "startup/DbInit.h"

namespace doctest {

// What the test application's functions saw and answer.
struct App {
  int noNewDoc = 0;   // function 62's answer
  int askAnswer = 1;  // function 113's answer
  std::string shown;  // the last text function 71 showed
  std::string asked;  // the last question of function 113
  int askStyle = -1;
};
extern App gApp;

class DocTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  void SetUp() override;
  void TearDown() override;
  // Makes the document current through the activation (created out).
  JsObjDoc* Activate(const char* name, int* created = nullptr);
  std::string dir;

 private:
  JsObjDoc* savedOm_ = nullptr;
  JsTargObj* savedTarg_ = nullptr;
};

// Adds a copy of the record (class cls, revision rev) to bin, at reqIdx (-1
// any); the new index, -1 when the add fails.
int AddRecord(JsObjDoc* doc, JsObjBin* bin, void* record, int size, int cls, int rev = 0, int reqIdx = -1);
// Adds a default target-view record (class 13) to bin; its index.
int AddView(JsObjDoc* doc, JsObjBin* bin);

// The newest error-log entry of alert n of the file at base, "" when none.
std::string LastText(int base, int n);
bool Logged(int base, int n);

}  // namespace doctest

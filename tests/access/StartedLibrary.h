#pragma once
// The library started for a test suite, over a copy of the data folder whose
// "Db.ALERT" and "Db.MSG" also hold the texts below, so that a test can read
// back the arguments an error or message operation handed on.
namespace access_test {

// Test alert texts (relative to JkDbErrID()).
enum TestAlert : int {
  kAlertLength = 9901,       // "len %g %s"
  kAlertTwoLengths = 9902,   // "lens %g %s %g %s"
  kAlertText = 9903,         // "text %s"
  kAlertClassIdx = 9904,     // "obj %s %d"
  kAlertIntClassIdx = 9905,  // "int %d obj %s %d"
  kAlertEq = 9906,           // "eq %g %g %s"
  kAlertTwoTexts = 9907,     // "texts %s|%s"
  kAlertThreeTexts = 9908,   // "texts %s|%s|%s"
  kAlertInt = 9909,          // "int %d"
  kAlertIntText = 9910,      // "int %d %s"
  kAlertVal = 9911,          // "val %g"
  kAlertTwoVals = 9912,      // "vals %g %g"
  kAlertTextInt = 9913,      // "ti %s %d"
  kAlertLevel = 9914,        // level 1 (a warning): "warned"
};
// Test message texts (relative to JkDbMsgID()).
enum TestMsg : int {
  kMsgTwoTexts = 9901,  // "%s and %s, 50%% %d"
  kMsgOneText = 9902,   // "name: %s"
};

// Starts the library (JkDbInit(0, 0)) over the data copy; the test texts are
// there only when this process had loaded no "Db.ALERT" before. Stop ends it
// (JkDbExit); the message files stay loaded.
void StartLibrary();
void StopLibrary();

// The newest error-log entry of the library's alert n, "" when none.
const char* LastDbText(int n);

}  // namespace access_test

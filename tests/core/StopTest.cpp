// Stopping an operation with an error text: one alert with the text, status 1.
#include <gtest/gtest.h>

#include <string>

#include "core/JkCoreAlert.h"
#include "core/JkMsg.h"
#include "core/JkStop.h"

namespace {

// Stops with a text, an empty text and a null one, and reads back the logged entry. An empty or
// null reason is shown as "no reason given".
struct StopCase {
  const char* text;
  const char* shown;
};

TEST(JkStopError, LogsTheTextOnceAsTheStopAlertAndReturnsOne) {
  const StopCase cases[] = {
      {"Bad pick path for CdPickFixPath", "Stopped: Bad pick path for CdPickFixPath"},
      {"", "Stopped: no reason given"},
      {nullptr, "Stopped: no reason given"},
  };
  for (const StopCase& c : cases) {
    SCOPED_TRACE(c.shown);
    // Clearing for each case makes the count of 1 and entry 0 belong to this call.
    JkErrTestClear();
    EXPECT_EQ(JkStopError(c.text), 1);
    ASSERT_EQ(JkErrTestCount(), 1);
    JkErrLogEntry e{};
    ASSERT_EQ(JkErrTestEntry(0, &e), 0);
    EXPECT_EQ(e.base, JkCoreErrID());
    EXPECT_EQ(e.number, kJkCoreStopped);
    EXPECT_EQ(std::string(e.text), c.shown);
  }
}

}  // namespace

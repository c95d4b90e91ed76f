#pragma once
// The process-wide list of failure reports: operations file a report as they
// fail, the host reads the list, logs it to the application base's
// error-and-solution log and clears it. One plain global, no lock: file,
// read, log and clear on one thread.
#include <string>
#include <vector>

#include "DbApi.h"
#include "repair/FailureReport.h"

// The reports filed so far, oldest first.
TARVO_DB_API const std::vector<JK::JsFailureReport>& FailureReports();
// Appends a copy of the report. Never throws: 0 when kept, 1 (logged) when
// the copy or the list's growth failed and the report was dropped.
TARVO_DB_API int FailureReportLog(const JK::JsFailureReport& report);
// Destroys every report, in order, and releases the list's storage.
TARVO_DB_API void FailureReportsClear();
// Hands every report to the error-and-solution log (the list is kept): an
// empty list never enters the log. Each report becomes one variant with its
// reason's headline, its items (curves, points, surfaces) and its solution
// text cut at double blanks into a reason and its solutions; a report whose
// headline cannot be read is skipped. 0, or 1 when the log refused entry
// (nothing written).
TARVO_DB_API int FailureReportsLogVariant();
// Text number `number` of "CadFailure.MSG" into text: 1 when the file cannot
// be loaded (text kept), else 0 (a number the file lacks reads as "").
TARVO_DB_API int FailureReasonMsg(int number, std::string& text);

// Exported for the library's tests only.
#ifdef TARVO_TEST_HOOKS
#define JK_FAILURE_LOG_API TARVO_DB_API
#else
#define JK_FAILURE_LOG_API
#endif
// The pieces of a solution text: two blanks appended, then each run up to
// the next two blanks in turn (the first is the reason for the user, the
// others its solutions); cutting stops where no two blanks follow.
JK_FAILURE_LOG_API std::vector<std::string> FailureSolutionPieces(std::string text);

// The process-wide list of failure reports, the texts of their reasons and
// solutions, and the hand-over of the list to the error-and-solution log.
#include "repair/FailureReportLog.h"

#include "base/Es.h"
#include "core/JkMsg.h"
#include "table/TopoErr.h"

namespace {

// Reports live in one function-local static list, built on first use, which FailureReportLog
// extends and FailureReportsClear empties. When the list is logged, a report's reason serves as
// the number of its headline, SolutionMsg picks the number of the solution text, and
// FailureSolutionPieces cuts that text up. Logging leaves the list filled, so logging twice
// without a clear writes the reports twice.
std::vector<JK::JsFailureReport>& List() {
  static std::vector<JK::JsFailureReport> list;
  return list;
}

// The solution message of a report, 0 for none.
int SolutionMsg(const JK::JsFailureReport& report) {
  switch (report.GetReason()) {
    case JE_FAILURE_AT_POINTS: return report.getFailurePntSize() > 0 ? JE_FAILURE_MSG_POINTS : JE_FAILURE_MSG_NO_POINTS;
    case JE_FAILURE_WITH_HINT: return JE_FAILURE_MSG_HINT;
    default: return 0;
  }
}

}  // namespace

std::vector<std::string> FailureSolutionPieces(std::string text) {
  // The added blanks close the last piece: "A  B" becomes "A  B  " and gives "A" and "B". An empty
  // text gives one empty piece.
  text += "  ";
  std::vector<std::string> pieces;
  size_t pos = 0;
  while (pos < text.size()) {
    const size_t at = text.find("  ", pos);
    if (at == std::string::npos) break;
    pieces.push_back(text.substr(pos, at - pos));
    pos = at + 2;
  }
  return pieces;
}

const std::vector<JK::JsFailureReport>& FailureReports() { return List(); }

int FailureReportLog(const JK::JsFailureReport& report) {
  try {
    // Reports move without throwing, so growth relocates them uncopied, and a failed append leaves
    // the list as it was.
    List().push_back(report);
    return 0;
  } catch (...) {
    return TopoErrCaught("FailureReportLog");
  }
}

// The temporary takes the old buffer and frees it with the reports; clear() would keep the
// capacity.
void FailureReportsClear() { std::vector<JK::JsFailureReport>().swap(List()); }

int FailureReasonMsg(int number, std::string& text) {
  int base = 0;
  if (JkMsgLoadFile("CadFailure.MSG", &base) != 0) return 1;
  try {
    text = JkMsg(base, number);
  } catch (...) {
  }
  return 0;
}

int FailureReportsLogVariant() {
  const std::vector<JK::JsFailureReport>& list = List();
  if (list.empty()) return 0;
  if (EsEnter(kEsVariant, 0) != 0) return 1;
  for (const JK::JsFailureReport& report : list) {
    std::string headline;
    std::string solution;
    // The headline is read before the variant is made, so a skipped report leaves no empty variant
    // behind.
    if (FailureReasonMsg(report.GetReason(), headline) != 0) continue;
    void* variant = EsLogVariant("", 0, kEsVariant, headline.c_str());
    report.AddAllFailuresToEsVariant(variant);
    if (const int msg = SolutionMsg(report)) FailureReasonMsg(msg, solution);
    const std::vector<std::string> pieces = FailureSolutionPieces(solution);
    if (pieces.empty()) continue;
    void* reason = EsAddReason(variant, pieces[0].c_str());
    for (size_t i = 1; i < pieces.size(); ++i) EsAddSolution(variant, reason, pieces[i].c_str());
  }
  EsLeave();
  return 0;
}

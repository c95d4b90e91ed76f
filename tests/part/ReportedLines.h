#pragma once
// The lines a table-and-objects check reported, read back from its report.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "access/CdObjName.h"
#include "part/TtChkReport.h"

// Each line of the report without its end of line and with the checked
// object's class-and-name prefix taken off (a line without it is kept
// whole, which the caller's comparison then shows); the report is released.
inline std::vector<std::string> ReportedLines(JsObjHandle* h, JsTtChkReport* rep) {
  char who[300] = "";
  EXPECT_EQ(CdObjClassAndName(h, who, sizeof who), 0);
  const std::string prefix = who;
  std::vector<std::string> out;
  const std::string text = rep->text ? rep->text : "";
  for (size_t at = 0; at < text.size();) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(at, end - at);
    if (line.rfind(prefix, 0) == 0) line = line.substr(prefix.size());
    out.push_back(line);
    at = end + 1;
  }
  EXPECT_EQ(rep->lines, static_cast<int>(out.size()));
  EXPECT_EQ(rep->lost, 0);
  TtChkReportFree(rep);
  return out;
}

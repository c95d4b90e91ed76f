#pragma once
// A collector of check error records for the check tests: ChkRecord, put in
// JgChkErrCb, keeps a copy of every record it is handed in ChkRecs(); and a
// fixture that installs it around each test of a table.
#include <vector>

#include "TtBuild.h"
#include "table/TopoInit.h"
#include "table/check/PuErr.h"

namespace tttest {

inline std::vector<PuErrRec>& ChkRecs() {
  static std::vector<PuErrRec> recs;
  return recs;
}

inline int ChkRecord(PuErrRec* r) {
  ChkRecs().push_back(*r);
  return 0;
}

// The codes of the collected records in order.
inline std::vector<int> ChkCodes() {
  std::vector<int> out;
  for (const PuErrRec& r : ChkRecs()) out.push_back(r.errnum);
  return out;
}

// A table test whose check records go to the collector; the store is
// cleared before and after.
class ChkTableTest : public TableTest {
 protected:
  void SetUp() override {
    JkTopoGlobal(0, 0);
    PuErrInit();
    ChkRecs().clear();
    JgChkErrCb = ChkRecord;
  }
  void TearDown() override {
    JgChkErrCb = nullptr;
    PuErrInit();
    TableTest::TearDown();
  }
  static std::vector<int> Codes() { return ChkCodes(); }
};

}  // namespace tttest

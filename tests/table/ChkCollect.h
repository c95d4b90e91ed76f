#pragma once
// A collector of check error records for the check tests: ChkRecord, put in
// JgChkErrCb, keeps a copy of every record it is handed in ChkRecs().
#include <vector>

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

}  // namespace tttest

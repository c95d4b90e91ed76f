// The runs of marked pre-edges of a loop's ring (PEdgRuns.h).
#include "sew/PEdgRuns.h"

#include <utility>

#include "table/TopoErr.h"

int YeLpSortPEdgSeg(const int* pes, int n, std::set<int> marked, std::vector<std::vector<int>>& runs) {
  if (n < 0 || (n > 0 && !pes)) return TopoErrLog(TOPO_ERR_BAD_ARG, "YeLpSortPEdgSeg");
  if (n == 0) return 0;
  auto on = [&](int pos) { return marked.count(pes[pos]) != 0; };
  // Start after the last unmarked entry before position 0, so that a run
  // through the end of the ring is met whole.
  int start = 0;
  if (on(0)) {
    int i = n - 1;
    while (i > 0 && on(i)) --i;
    start = i == 0 ? 0 : i + 1;
    if (start == n) start = 0;
  }
  int k = 0;
  while (k < n) {
    const int pos = (start + k) % n;
    if (!on(pos)) {
      ++k;
      continue;
    }
    std::vector<int> run;
    while (k < n && on((start + k) % n)) run.push_back((start + k++) % n);
    runs.push_back(std::move(run));
  }
  return 0;
}

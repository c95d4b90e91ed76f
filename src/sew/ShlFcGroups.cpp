// The face groups of a set of shells (ShlFcGroups.h).
#include "sew/ShlFcGroups.h"

// The table is not used. Each group is filled before the next face is tested, so the faces it took
// already carry their label and start no second group.
int ShlHndlsMkGroups(JsApplTopTable*, const std::vector<JcTtShlHndl>& shells, std::deque<JcTtFcHndlGrp>& groups,
                     JsListObj* edges) {
  int code = 0;
  for (const JcTtShlHndl& shl : shells) {
    const int n = shl.nFc();
    for (int i = 0; i < n; ++i) {
      JcTtFcHndl face = shl.fc(i);
      if (face.mod() == JK_TT_DELETED) continue;
      if (face.firstAttr(0, 0)) continue;
      groups.emplace_back(code++);
      groups.back().add(face);
      groups.back().fill(edges);
    }
  }
  return 0;
}

// Whether a cut edge lies on a face boundary.
#include "isect/CutEdgePred.h"

bool CutEdgeOnBoundary(const YeShapeIsectWrapper& w, int k) {
  const JsCutEdge& ce = w.CutEdgeAtConst(k);
  if (!ce.list_preimg) YeListWrapperThrow(YE_LW_LINE_SIZE_NULL);
  YeListWrapper<int32_t> ids(ce.list_preimg);
  for (auto it = ids.itrAt(0); it != ids.end(); ++it) {
    if (w.CutPreImgAtConst(*it).on_bound != 0) return true;
  }
  return false;
}

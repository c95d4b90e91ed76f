// The empty state of a cut pre-image record.
#include "isect/CutPreImgInit.h"

void CutPreImgInit(JsCutPreImg* rec) {
  if (!rec) return;
  rec->state = 0;
  rec->noRefine = 0;
  rec->uvcv = JsNurbCurv{};
  rec->interval[0] = rec->interval[1] = 0.0;
  rec->face = JsXRef2{-1, -1};
  rec->sense = 1;
  rec->cutEdge = -1;
}

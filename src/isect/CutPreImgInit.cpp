// The empty state of a cut pre-image record.
#include "isect/CutPreImgInit.h"

// Overwrites a record with its empty values and releases nothing, so a caller that still needs the
// old list_isect or curve storage must save the pointers first.
void CutPreImgInit(JsCutPreImg* rec) {
  if (!rec) return;
  rec->geom = JsIsectGeom{};
  rec->face = JsXRef2{-1, -1};
  rec->end_isect[0] = rec->end_isect[1] = -1;
  rec->more_isect_cnt[0] = rec->more_isect_cnt[1] = 0;
  rec->on_pedge = 0;
  rec->pedge[0] = rec->pedge[1] = JsXRef2{-1, -1};
  rec->same_dir = 1;
  rec->spare_flag1 = 1;
  rec->loc = -1;
  rec->spare_flag2 = 1;
  rec->cut_edge_indx = -1;
  rec->list_isect = nullptr;
  rec->on_bound = 0;
  rec->join_preimg[0] = rec->join_preimg[1] = -1;
}

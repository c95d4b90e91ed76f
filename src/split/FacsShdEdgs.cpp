// The edges two faces share.
#include "split/FacsShdEdgs.h"

#include <algorithm>
#include <vector>

#include "common/DbFtrVersion.h"
#include "core/JkGlobals.h"
#include "query/EntAsoc.h"
#include "table/TopoErr.h"
#include "table/TtUtil.h"

namespace {

constexpr int kEdgeListSize = 10;
constexpr int kEdgeListGrow = 10;

// The face's edge indices; false on a failed walk.
bool FaceEdges(JsApplTopTable* tt, const JsXRef2& face, std::vector<int>* out) {
  JsListObj* list = nullptr;
  if (ttutil::IntListMk(kEdgeListSize, kEdgeListGrow, &list) != 0) return false;
  // The walk's list may name an edge more than once, and repeats are kept here; the caller drops
  // them.
  bool ok = JkTopTabGetAsoc(tt, JK_TT_FACE, &face, JK_TT_EDGE, list) == 0;
  for (int i = 0; ok && i < list->count; ++i) {
    int e = -1;
    ok = JkListGet(list, i, &e) == 0;
    out->push_back(e);
  }
  // Errors end the loop through ok rather than a return, so the list is deleted on failure too.
  JkListDel(&list);
  return ok;
}

// A face that cannot be read counts as having no loop.
bool HasLoop(JsApplTopTable* tt, const JsXRef2& face) {
  JsFace* fc = nullptr;
  return JkFaceGet(tt, face.a, face.b, nullptr, &fc) == 0 && fc->lp_indx >= 0;
}

}  // namespace

int JkFacsGtShdEdgs(JsApplTopTable* tt, const JsXRef2* face1, const JsXRef2* face2, JsListObj** list) {
  if (!tt || !face1 || !face2 || !list) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkFacsGtShdEdgs");
  if (*list && (*list)->elemSize != static_cast<int>(sizeof(int32_t)))
    return TopoErrLog(TOPO_ERR_BAD_ARG, "JkFacsGtShdEdgs: list");
  // Made before the loop test, so that a caller who passed a null list gets an empty one even when
  // nothing is shared.
  if (!*list && ttutil::IntListMk(kEdgeListSize, kEdgeListGrow, list) != 0) return 1;
  if (FtrFrom(kFtrV2310) && (!HasLoop(tt, *face1) || !HasLoop(tt, *face2))) return 0;
  std::vector<int> a, b, shared;
  if (!FaceEdges(tt, *face1, &a)) return 1;
  // Intersecting a face's edges with themselves would return all of them, so here the seam type
  // decides instead.
  if (*face1 == *face2) {
    for (int e : a) {
      JsEdge* ed = nullptr;
      if (JkTtGetPtr(tt->tbl_edge, e, &ed) != 0) return 1;
      if (ed->type == JK_EDG_SEAM && std::find(shared.begin(), shared.end(), e) == shared.end()) shared.push_back(e);
    }
  } else {
    if (!FaceEdges(tt, *face2, &b)) return 1;
    // A strict ordering, so that equal indices meet in the walk below.
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    // The intersection repeats a value that both inputs repeat: {3, 5, 5} and {5, 5, 7} would give
    // 5 twice. With the repeats removed it gives 5 once.
    a.erase(std::unique(a.begin(), a.end()), a.end());
    b.erase(std::unique(b.begin(), b.end()), b.end());
    std::set_intersection(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(shared));
  }
  // The results are appended behind the caller's entries, and only after both walks succeeded, so
  // a failed walk adds nothing.
  for (int e : shared)
    if (JkListSet(*list, (*list)->count, &e) != 0) return 1;
  return 0;
}

// The shared vertices of two faces: both faces' sorted vertex lists walked
// together.
#include "repair/FacsShdVtxs.h"

#include <vector>

#include "common/DbFtrVersion.h"
#include "common/DbMsg.h"
#include "core/JkGlobals.h"
#include "core/JkList.h"
#include "query/EntLists.h"
#include "table/TopoErr.h"
#include "table/TtUtil.h"

namespace {

// From this version a face without loops shares nothing.
constexpr int kNoLoopVersion = kFtrV2310;

// Nothing is sorted here: the vertices keep the order JkFaceGetVtxs lists them in, and the merge
// in JkFacsGtShdVtxs works only if that order is ascending. On a failure out may hold part of the
// list, so the status has to be tested before out is used.
int SortedVertices(JsApplTopTable* tt, const JsXRef2& f, std::vector<int>* out) {
  JsListObj* list = nullptr;
  int st = JkFaceGetVtxs(tt, f.b, f.a, &list);
  for (int i = 0; st == 0 && i < JkTtCount(list); ++i) {
    int v = -1;
    if ((st = JkListGet(list, i, &v)) == 0) out->push_back(v);
  }
  JkListDel(&list);
  return st;
}

}  // namespace

int JkFacsGtShdVtxs(JsApplTopTable* tt, const JsXRef2 faces[2], JsListObj** out) {
  const char* op = "JkFacsGtShdVtxs";
  try {
    if (!tt || !faces || !out) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
    if (!*out && ttutil::IntListMk(10, 10, out) != 0) return 1;
    // Comes after the list is made, so a face without loops still leaves the caller an empty list
    // and not a null one.
    if (FtrFrom(kNoLoopVersion)) {
      for (int k = 0; k < 2; ++k) {
        JsFace* fc = nullptr;
        if (JkFaceGet(tt, faces[k].a, faces[k].b, nullptr, &fc) != 0 || !fc) return 1;
        if (fc->lp_indx < 0) return 0;
      }
    }
    if (faces[0].b == faces[1].b) return 0;
    std::vector<int> a, b;
    if (SortedVertices(tt, faces[0], &a) != 0 || SortedVertices(tt, faces[1], &b) != 0) return 1;
    size_t i = 0, j = 0;
    bool any = false;
    int last = 0;
    // The side with the smaller vertex advances. With a = 3, 5, 5, 9 and b = 5, 5, 9 the list gets
    // 5 and 9.
    while (i < a.size() && j < b.size()) {
      if (a[i] == b[j]) {
        // any covers the first match: last starts at 0, so without it a shared vertex 0 would pass
        // for a repeat.
        if (!any || a[i] != last) {
          if (JkListSet(*out, (*out)->count, &a[i]) != 0) return 1;
          last = a[i];
          any = true;
        }
        ++i;
        ++j;
      } else if (a[i] < b[j]) {
        ++i;
      } else {
        ++j;
      }
    }
    return 0;
  } catch (...) {
    return DbErrCaught(op);
  }
}

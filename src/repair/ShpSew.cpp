// Merging one shape into another and sewing the shells it brought.
#include "repair/ShpSew.h"

#include "core/JkList.h"
#include "edit/ShapeMerge.h"
#include "geom/GeomTol.h"
#include "sew/ShlSew.h"
#include "table/ShellChain.h"
#include "table/TopoErr.h"
#include "table/TtUtil.h"

namespace {
// The sewing's options: merge vertices, fail on an orientation failure, no
// curve flag, no per-shell pass, the schedule from its start, one sample.
constexpr int kMerge = 1;
constexpr int kCrvFlag = 0;
constexpr int kPerShell = 0;
constexpr int kStart = 0;
constexpr int kSample = 1;

struct ListFree {
  JsListObj* l = nullptr;
  ~ListFree() { JkListDel(&l); }
};
}  // namespace

int JkShpSew(JsApplTopTable* tt, int shpTo, int shpFrom) {
  if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkShpSew");
  JsShape* from = nullptr;
  if (JkTtGetPtr(tt->tbl_shape, shpFrom, &from) != 0 || !from) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkShpSew");
  ListFree shells;
  if (int st = ttutil::IntListMk(4, 4, &shells.l)) return st;
  int listSt = 0;
  if (int st = ShlChainWalk(tt->tbl_shell, from->shl_indx, "JkShpSew", [&](int idx, JsShell*) {
        int32_t v = idx;
        listSt = JkListSet(shells.l, shells.l->count, &v);
        return listSt != 0;
      }))
    return st;
  if (listSt != 0) return listSt;
  if (int st = JkShapeMerge(tt, shpTo, shpFrom)) return st;
  return JkShlSew(tt, shells.l, kSewOntoVisible, JgTolPoint, kMerge, kSewOrientFail, kCrvFlag, kPerShell, kStart,
                  kSample, nullptr);
}

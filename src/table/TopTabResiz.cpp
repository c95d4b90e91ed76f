// Reserving room in the lists of a topology table.
#include <climits>
#include <cstdlib>
#include <cstring>

#include "core/JkMem.h"
#include "table/TopTabObjInit.h"
#include "table/FcXRef.h"
#include "table/TopTabLife.h"
#include "table/TopoErr.h"

namespace {

struct ReserveStep {
  JsListObj** list;
  int count;
  int minCap;
  int growBy;
  int elemSize;
  const void* rec;   // the record written into every reserved slot
  bool alwaysArray;  // the database index list is always an array list
};

int Reserve(const ReserveStep& s, bool* made) {
  *made = false;
  // The smallest int has no magnitude an int can hold: refused, not negated.
  if (s.count == INT_MIN) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkTopTabResiz");
  int n = std::abs(s.count);
  if (n == 0) return 0;
  int oldCount = 0;
  if (!*s.list) {
    int type = s.alwaysArray ? 2 : (s.count < 0 ? 1 : 3);
    int st = JkListMk(type, s.elemSize, n > s.minCap ? n : s.minCap, s.growBy, 0, s.list);
    if (st != 0) return st;
    *made = true;
  } else {
    JsListObj* l = *s.list;
    if (l->elemSize != s.elemSize) return JkListSizeError();
    oldCount = l->count;
    if (static_cast<long long>(oldCount) + n > l->capacity) {
      int st = JkListResizeArr(l, n);
      if (st != 0) return st;
    }
  }
  JsListObj* l = *s.list;
  for (int k = 0; k < n; ++k) {
    int st = JkListSet(l, oldCount + k, s.rec);
    if (st != 0) {
      l->count = oldCount;
      return st;
    }
  }
  // Room reserved and pre-filled, no entity added.
  l->count = oldCount;
  return 0;
}

}  // namespace

int JkTopTabResiz(int nShp, int nShl, int, int nLp, int nEdg, int nVtx, int nGeom, int nIdx, JsApplTopTable* tt) {
  if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkTopTabResiz");
  JsShape shp{};
  JkTopTabObjInit(JK_TT_SHAPE, JK_TT_ADDED, &shp);
  JsShell shl{};
  JkTopTabObjInit(JK_TT_SHELL, JK_TT_ADDED, &shl);
  JsLoop lp{};
  JkTopTabObjInit(JK_TT_LOOP, JK_TT_ADDED, &lp);
  JsEdge edg{};
  JkTopTabObjInit(JK_TT_EDGE, JK_TT_ADDED, &edg);
  JsVertex vtx{};
  JkTopTabObjInit(JK_TT_VERTEX, JK_TT_ADDED, &vtx);
  JsLocGeomDat geom{};
  geom.db_idx = -1;
  geom.mod = JK_TT_ADDED;
  geom.cnt = 0;
  geom.geom_ent.kind = 0;
  geom.geom_ent.crv = nullptr;
  geom.geom_ent.srf = nullptr;
  geom.geom_ent.ref = nullptr;
  geom.geom_ent.id = -1;
  geom.geom_ent.id2 = -1;
  JsDbIdx idx{0, -1, -1};

  const ReserveStep steps[] = {
      {&tt->tbl_shape, nShp, 1, 10, static_cast<int>(sizeof(JsShape)), &shp, false},
      {&tt->tbl_shell, nShl, 100, 100, static_cast<int>(sizeof(JsShell)), &shl, false},
      {&tt->tbl_loop, nLp, 1000, 1000, static_cast<int>(sizeof(JsLoop)), &lp, false},
      {&tt->tbl_edge, nEdg, 2000, 2000, static_cast<int>(sizeof(JsEdge)), &edg, false},
      {&tt->tbl_vrtx, nVtx, 1500, 1500, static_cast<int>(sizeof(JsVertex)), &vtx, false},
      {&tt->list_geom, nGeom, 7000, 7000, static_cast<int>(sizeof(JsLocGeomDat)), &geom, false},
      {&tt->list_idxs, nIdx, 16600, 16600, static_cast<int>(sizeof(JsDbIdx)), &idx, true},
  };
  constexpr int kSteps = static_cast<int>(sizeof(steps) / sizeof(steps[0]));
  bool made[kSteps] = {};
  int st = 0;
  int failed = -1;
  for (int i = 0; i < kSteps; ++i) {
    st = Reserve(steps[i], &made[i]);
    if (st != 0) {
      failed = i;
      break;
    }
  }
  if (failed < 0 && !tt->fc_xref) {
    JsFcXRefTable* x = nullptr;
    st = JkMemAlloc(sizeof(JsFcXRefTable), &x);
    if (st == 0) {
      std::memset(x, 0, sizeof(*x));
      st = JkFcXRefInit(x);
      if (st == 0)
        tt->fc_xref = x;
      else
        JkMemFree(&x);
    }
    if (st != 0) failed = kSteps;
  }
  if (failed >= 0) {
    // Undo: the lists made by this call hold no entity yet.
    for (int i = 0; i < kSteps && i <= failed; ++i) {
      if (made[i] && *steps[i].list && (*steps[i].list)->count == 0) JkListDel(steps[i].list);
    }
    return st;
  }
  return 0;
}

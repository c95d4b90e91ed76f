// One face replaced by one face per top-level loop.
#include "edit/FacesFromLps.h"

#include <vector>

#include "core/JkGlobals.h"
#include "core/JkLbl.h"
#include "core/JkMem.h"
#include "edit/LpTreeSetFaceRef.h"
#include "geom/GeomAppData.h"
#include "query/LocGeomCnt.h"
#include "table/DbIdx.h"
#include "table/TopoErr.h"
#include "table/TtAttr.h"

namespace {

// Every listed loop readable and live: checked before anything changes.
int CheckLoops(JsApplTopTable* tt, int n, const int* loops) {
  for (int i = 0; i < n; ++i) {
    JsLoop* lp = nullptr;
    if (int st = JkTtGetPtr(tt->tbl_loop, loops[i], &lp)) return st;
    if (lp->mod == JK_TT_DELETED) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkFacesFromLps: a DELETED loop");
  }
  return 0;
}

int Replace(JsApplTopTable* tt, const JsXRef2& ref, int n, const int* loops, int copyLabel, std::vector<int>* made) {
  const char* op = "JkFacesFromLps";
  JsShell* shl = nullptr;
  JsFace* fc = nullptr;
  if (int st = JkFaceGet(tt, ref.a, ref.b, &shl, &fc)) return st;
  if (fc->mod == JK_TT_DELETED) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkFacesFromLps: a DELETED face");
  if (int st = CheckLoops(tt, n, loops)) return st;
  // Writing starts here. The checks above come first because a later failure returns without
  // undoing what was changed.
  JkTtTouch(shl);
  JkFaceSetMod(fc, JK_TT_DELETED);
  // Copied by value, so the new faces keep the old one's surface index, db_idx and direction. The
  // application data, attributes and label are pointers belonging to the old record and are
  // cleared below, so that no two faces share them.
  JsFace tmpl = *fc;
  JkFaceSetMod(&tmpl, JK_TT_ADDED);
  const int32_t* label = copyLabel && fc->label && JgLblMethod > 2 ? fc->label : nullptr;
  tmpl.shell_indx = ref.a;
  tmpl.app = JsAppData{-1, nullptr};
  tmpl.attrs = nullptr;
  tmpl.label = nullptr;
  // The listed loops stand alone: a later listed loop is no follower of an
  // earlier one's face.
  for (int i = 0; i < n; ++i) {
    JsLoop* lp = nullptr;
    if (int st = JkTtGetPtr(tt->tbl_loop, loops[i], &lp)) return st;
    if (lp->lp_nxt != -1) {
      lp->lp_nxt = -1;
      JkTtTouch(lp);
    }
  }
  for (int i = 0; i < n; ++i) {
    if (int st = JkTtGetPtr(tt->tbl_shell, ref.a, &shl)) return st;
    // The count is the first free slot, so new faces are appended and the old one keeps its slot
    // as DELETED; no other face index shifts. With 6 faces and loops 4 and 9, face 6 gets loop 4
    // and face 7 gets loop 9.
    const int idx = JkTtCount(shl->list_face);
    JsFace rec = tmpl;
    rec.lp_indx = loops[i];
    if (label) {
      int* copy = nullptr;
      // Each face gets its own copy of the label. Until the record is stored, the copy belongs to
      // this function, which is why a failed store frees it.
      if (int st = JkLblDup(label, &copy)) return st;
      rec.label = copy;
    }
    if (JkTtSet(shl->list_face, idx, &rec) != 0) {
      JkMemFree(&rec.label);
      return TopoErrLog(TOPO_ERR_NO_MEMORY, op);
    }
    made->push_back(idx);
    // The loops still name the old face; the whole tree under this one is turned to the new index.
    if (int st = LpTreeSetFaceRef(tt, loops[i], JsXRef2{ref.a, idx})) return st;
  }
  // One face used these entries before and n use them now, the DELETED one no longer counting: 3
  // loops add 2, a single loop adds nothing. A negative surf means there is no surface to count.
  if (n > 1) {
    if (int st = JkDbIdxCntAdd(n - 1, tmpl.db_idx, tt)) return st;
    if (tmpl.surf >= 0) {
      if (int st = JkLocGeomCntAdd(n - 1, tmpl.surf, tt)) return st;
    }
  }
  // Fetched again, since the earlier pointer dates from before the appends to list_face. For the
  // same reason the pointers to the new faces are collected only now, when no more records are
  // added.
  if (int st = JkFaceGet(tt, ref.a, ref.b, &shl, &fc)) return st;
  if (fc->attrs) {
    JsListObj* ents = nullptr;
    if (JkListMk(2, static_cast<int>(sizeof(JsTtEntBase*)), n, 1, 0, &ents) != 0)
      return TopoErrLog(TOPO_ERR_NO_MEMORY, op);
    int st = 0;
    for (int i = 0; i < n && st == 0; ++i) {
      JsFace* nf = nullptr;
      st = JkFaceGet(tt, ref.a, (*made)[static_cast<size_t>(i)], nullptr, &nf);
      JsTtEntBase* p = nf;
      if (st == 0) st = JkListSet(ents, i, &p);
    }
    if (st == 0) st = TtBaseSplitAttr(fc, ents);
    JkListDel(&ents);
    if (st != 0) return st;
    // Whatever the split left on the old face is removed from the head until the chain is empty.
    while (fc->attrs) {
      if (int s2 = TtBaseKillAttr(fc, fc->attrs)) return s2;
    }
  }
  // Only data marked as owned is freed; for other kinds the pointer stays as it is.
  if (fc->app.kind == JK_APPDATA_OWNED) {
    JkMemFree(&fc->app.data);
    fc->app.kind = 0;
  }
  return 0;
}

}  // namespace

int JkFacesFromLps(JsApplTopTable* tt, const JsXRef2* face, int nLoops, const int* loops, int copyLabel, int* count,
                   int** faces) {
  const char* op = "JkFacesFromLps";
  if (count) *count = 0;
  if (faces) *faces = nullptr;
  if (!tt || !face || !loops || !count || nLoops < 1) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  try {
    std::vector<int> made;
    const int st = Replace(tt, *face, nLoops, loops, copyLabel, &made);
    // The count and array were cleared at entry, so on this path the caller sees 0 and null,
    // whatever was already made.
    if (st != 0) return st;
    *count = nLoops;
    if (faces) {
      int* arr = nullptr;
      if (JkMemAlloc(sizeof(int) * made.size(), &arr) != 0) return TopoErrLog(TOPO_ERR_NO_MEMORY, op);
      for (size_t i = 0; i < made.size(); ++i) arr[i] = made[i];
      *faces = arr;
    }
    return 0;
  } catch (...) {
    return TopoErrCaught(op);
  }
}

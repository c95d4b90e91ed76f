// The deep copy of a topology table: every list copied element by element in
// position, owned data duplicated, so that the copy can be changed and
// deleted on its own.
#include "table/TopTabCpy.h"

#include <cstring>

#include "core/JkMem.h"
#include "geom/GeomCopy.h"
#include "om/OmLbl.h"
#include "table/FcXRef.h"
#include "table/TopTabLife.h"
#include "table/TopoErr.h"
#include "table/TtAttr.h"

namespace {

// Copies a list element by element in position: the destination has the
// source's kind, element size, capacity, growth and flags. Each element is
// first stored with the source's bytes as fix left them in the buffer
// (owned pointers cleared), then fill completes it in place, so that all
// owned data is held by the destination at every step. A null source gives
// a null destination.
template <class T, class Fix, class Fill>
int CopyList(const JsListObj* src, JsListObj** dst, Fix fix, Fill fill) {
  *dst = nullptr;
  if (!src) return 0;
  if (src->elemSize != static_cast<int>(sizeof(T))) return JkListSizeError();
  int st = JkListMk(src->kind, src->elemSize, src->capacity, src->growBy, src->extra, dst);
  if (st != 0) return st;
  JsListItr itr{};
  if ((st = JkListItrInit2(const_cast<JsListObj*>(src), 0, &itr)) != 0) return st;
  for (;;) {
    T* from = nullptr;
    st = JkListItrPtr(&itr, reinterpret_cast<void**>(&from));
    if (st < 0) return 0;
    if (st > 0) return 1;
    T rec = *from;
    fix(rec);
    const int at = (*dst)->kind == 0 ? itr.pos : (*dst)->count;
    if ((st = JkListSet(*dst, at, &rec)) != 0) return st;
    T* to = nullptr;
    if ((st = JkTtGetPtr(*dst, at, &to)) != 0) return st;
    if ((st = fill(*from, *to)) != 0) return st;
  }
}

template <class T>
int CopyPlain(const JsListObj* src, JsListObj** dst) {
  return CopyList<T>(
      src, dst, [](T&) {}, [](const T&, T&) { return 0; });
}

bool Deleted(const JsTtEntBase& rec) { return rec.mod == JK_TT_DELETED; }

// Application data and the attribute ring never travel with a record copy.
void ClearBase(JsTtEntBase& rec) {
  rec.app = JsAppData{};
  rec.attrs = nullptr;
}

int CopyAttrs(const JsTtEntBase& from, JsTtEntBase& to) {
  if (Deleted(from)) return 0;
  return TtBaseCopyAttr(const_cast<JsTtEntBase*>(&from), &to);
}

// A live record's owned data (copy), then its attributes.
template <class Fn>
int OwnedThenAttrs(const JsTtEntBase& from, JsTtEntBase& to, Fn copy) {
  if (!Deleted(from)) {
    const int st = copy();
    if (st != 0) return st;
  }
  return CopyAttrs(from, to);
}

// The geometry of a record copy. Every kind the table deletion releases by
// type gets a copy of its own, or the two tables would free it twice.
int CopyGeom(const JsLocGeomDat& from, JsLocGeomDat& to) {
  const JsGeomEnt& g = from.geom_ent;
  if (from.mod == JK_TT_DELETED || !g.blk) return 0;
  switch (g.kind) {
    case JK_ENT_CURVE:
    case JK_ENT_UVCURVE:
    case JK_ENT_CURVE10: to.geom_ent.crv = JkCrvCpy(g.crv); return to.geom_ent.crv ? 0 : 1;
    case JK_ENT_SURF:
      to.geom_ent.blk = JkSrfCpyNoLoops(static_cast<const JsNurbSurf*>(g.blk));
      return to.geom_ent.blk ? 0 : 1;
    case JK_ENT_SQ00TO10:
    case JK_ENT_SQ10TO11:
    case JK_ENT_SQ11TO01:
    case JK_ENT_SQ01TO00:
      // The curve record alone: its arrays are the shared unit-square data.
      return JkMemDup(sizeof(JsNurbCurv), g.blk, &to.geom_ent.blk);
    case JK_ENT_BLOCK: {
      size_t bytes = 0;
      if (JkMemSize(g.blk, &bytes) != 0) return 1;
      return JkMemDup(bytes, g.blk, &to.geom_ent.blk);
    }
    default: to.geom_ent.blk = g.blk; return 0;
  }
}

int CopyFaces(const JsListObj* src, JsListObj** dst) {
  return CopyList<JsFace>(
      src, dst,
      [](JsFace& f) {
        ClearBase(f);
        f.label = nullptr;
      },
      [](const JsFace& from, JsFace& to) {
        if (JkFaceGetMod(&from) != JK_TT_DELETED && from.label) {
          const int words = OmLblLen(from.label);
          int st = JkMemDup(sizeof(int32_t) * static_cast<size_t>(words), from.label, &to.label);
          if (st != 0) return st;
        }
        return CopyAttrs(from, to);
      });
}

int CopyPEdges(const JsListObj* src, JsListObj** dst) {
  return CopyList<JsPreEdge>(
      src, dst, [](JsPreEdge& p) { ClearBase(p); },
      [](const JsPreEdge& from, JsPreEdge& to) { return CopyAttrs(from, to); });
}

int Copy(const JsApplTopTable* src, JsApplTopTable* dst) {
  int st = CopyList<JsLocGeomDat>(
      src->list_geom, &dst->list_geom, [](JsLocGeomDat& g) { g.geom_ent.blk = nullptr; },
      [](const JsLocGeomDat& from, JsLocGeomDat& to) { return CopyGeom(from, to); });
  if (st != 0) return st;
  if ((st = JkListCopy(src->list_idxs, &dst->list_idxs)) != 0) return st;
  st = CopyList<JsTtRegion>(
      src->tbl_reserved, &dst->tbl_reserved,
      [](JsTtRegion& r) {
        ClearBase(r);
        r.list = nullptr;
      },
      [](const JsTtRegion& from, JsTtRegion& to) { return Deleted(from) ? 0 : JkListCopy(from.list, &to.list); });
  if (st != 0) return st;
  st = CopyList<JsEdge>(
      src->tbl_edge, &dst->tbl_edge,
      [](JsEdge& e) {
        ClearBase(e);
        e.list_img = nullptr;
        e.edge_rep = nullptr;
      },
      [](const JsEdge& from, JsEdge& to) {
        return OwnedThenAttrs(from, to, [&] { return JkListCopy(from.list_img, &to.list_img); });
      });
  if (st != 0) return st;
  st = CopyList<JsLoop>(
      src->tbl_loop, &dst->tbl_loop,
      [](JsLoop& l) {
        ClearBase(l);
        l.list_uvcv = nullptr;
      },
      [](const JsLoop& from, JsLoop& to) {
        return OwnedThenAttrs(from, to, [&] { return CopyPEdges(from.list_uvcv, &to.list_uvcv); });
      });
  if (st != 0) return st;
  st = CopyList<JsShape>(
      src->tbl_shape, &dst->tbl_shape, [](JsShape& s) { ClearBase(s); },
      [](const JsShape& from, JsShape& to) { return CopyAttrs(from, to); });
  if (st != 0) return st;
  st = CopyList<JsShell>(
      src->tbl_shell, &dst->tbl_shell,
      [](JsShell& s) {
        ClearBase(s);
        s.list_face = nullptr;
      },
      [](const JsShell& from, JsShell& to) {
        return OwnedThenAttrs(from, to, [&] { return CopyFaces(from.list_face, &to.list_face); });
      });
  if (st != 0) return st;
  st = CopyList<JsVertex>(
      src->tbl_vrtx, &dst->tbl_vrtx,
      [](JsVertex& v) {
        ClearBase(v);
        v.edges = nullptr;
      },
      [](const JsVertex& from, JsVertex& to) {
        return OwnedThenAttrs(from, to, [&] { return JkListCopy(from.edges, &to.edges); });
      });
  if (st != 0) return st;
  // The copy's history starts empty, whatever the source recorded.
  JsFcXRefTable* x = nullptr;
  if ((st = JkMemAlloc(sizeof(JsFcXRefTable), &x)) != 0) return st;
  std::memset(x, 0, sizeof(*x));
  dst->fc_xref = x;
  return JkFcXRefInit(x);
}

}  // namespace

int JkTopTabCpy(const JsApplTopTable* src, JsApplTopTable* dst) {
  if (!src || !dst) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkTopTabCpy");
  try {
    *dst = JsApplTopTable{};
    const int st = Copy(src, dst);
    if (st != 0) JkTopTabDel(dst);
    return st;
  } catch (...) {
    JkTopTabDel(dst);
    return TopoErrCaught("JkTopTabCpy");
  }
}

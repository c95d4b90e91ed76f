// The table guard: copies of every list at the start, put back (and what the
// operation made freed) on a rollback.
#include "table/TopTabTxn.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

#include "core/JkList.h"
#include "core/JkMem.h"
#include "geom/GeomAppData.h"
#include "table/EdgRep.h"
#include "table/TopoErr.h"
#include "table/TtAttr.h"
#include "table/TtGeomFree.h"
#include "table/TableHooks.h"

namespace {

// The table's lists in the order the guard keeps them.
constexpr JsListObj* JsApplTopTable::*kFields[] = {
    &JsApplTopTable::tbl_shape, &JsApplTopTable::tbl_shell, &JsApplTopTable::tbl_reserved, &JsApplTopTable::tbl_loop,
    &JsApplTopTable::tbl_edge,  &JsApplTopTable::tbl_vrtx,  &JsApplTopTable::list_geom,    &JsApplTopTable::list_idxs};
constexpr int kShells = 1, kRegions = 2, kLoops = 3, kEdges = 4, kVertices = 5;

template <class T>
T* At(JsListObj* list, int i) {
  T* p = nullptr;
  return list && list->elemSize == static_cast<int>(sizeof(T)) && JkTtGetPtr(list, i, &p) == 0 ? p : nullptr;
}

template <class T, class Fn>
void Each(JsListObj* list, Fn fn) {
  for (int i = 0; i < JkTtCount(list); ++i)
    if (T* r = At<T>(list, i)) fn(r, i);
}

// The nested list a record of table list `field` owns.
JsListObj** NestedOf(int field, JsListObj* list, int i) {
  switch (field) {
    case kShells: {
      JsShell* s = At<JsShell>(list, i);
      return s ? &s->list_face : nullptr;
    }
    case kRegions: {
      JsTtRegion* r = At<JsTtRegion>(list, i);
      return r ? &r->list : nullptr;
    }
    case kLoops: {
      JsLoop* l = At<JsLoop>(list, i);
      return l ? &l->list_uvcv : nullptr;
    }
    case kEdges: {
      JsEdge* e = At<JsEdge>(list, i);
      return e ? &e->list_img : nullptr;
    }
    case kVertices: {
      JsVertex* v = At<JsVertex>(list, i);
      return v ? &v->edges : nullptr;
    }
    default: return nullptr;
  }
}

// Calls fn(block) for every block the records of tt's lists own, nested
// lists included, and the geometry records' curves and surfaces.
template <class Fn>
void EachBlock(JsApplTopTable* tt, Fn fn) {
  auto base = [&](JsTtEntBase* b) {
    if (b->attrs) fn(static_cast<void*>(b->attrs));
    if (b->app.kind == JK_APPDATA_OWNED && b->app.data) fn(b->app.data);
  };
  Each<JsShape>(tt->tbl_shape, [&](JsShape* s, int) { base(s); });
  Each<JsShell>(tt->tbl_shell, [&](JsShell* s, int) {
    base(s);
    if (s->list_face) fn(static_cast<void*>(s->list_face));
    Each<JsFace>(s->list_face, [&](JsFace* f, int) {
      base(f);
      if (f->label) fn(static_cast<void*>(f->label));
    });
  });
  Each<JsTtRegion>(tt->tbl_reserved, [&](JsTtRegion* r, int) {
    base(r);
    if (r->list) fn(static_cast<void*>(r->list));
  });
  Each<JsLoop>(tt->tbl_loop, [&](JsLoop* l, int) {
    base(l);
    if (l->list_uvcv) fn(static_cast<void*>(l->list_uvcv));
    Each<JsPreEdge>(l->list_uvcv, [&](JsPreEdge* p, int) { base(p); });
  });
  Each<JsEdge>(tt->tbl_edge, [&](JsEdge* e, int) {
    base(e);
    if (e->list_img) fn(static_cast<void*>(e->list_img));
    if (e->edge_rep) fn(static_cast<void*>(e->edge_rep));
  });
  Each<JsVertex>(tt->tbl_vrtx, [&](JsVertex* v, int) {
    base(v);
    if (v->edges) fn(static_cast<void*>(v->edges));
  });
  Each<JsLocGeomDat>(tt->list_geom, [&](JsLocGeomDat* g, int) {
    if (g->geom_ent.blk) fn(g->geom_ent.blk);
    if (g->geom_ent.srf) fn(static_cast<void*>(g->geom_ent.srf));
  });
}

// Frees what the records of tt own that the guard did not see at Begin.
// `freed` keeps each block freed once even when two records name it.
class Sweep {
 public:
  Sweep(JsApplTopTable* tt, const std::vector<void*>& held) : tt_(tt), held_(held) {}
  void Run() {
    Each<JsShape>(tt_->tbl_shape, [&](JsShape* s, int) { Base(s); });
    Each<JsShell>(tt_->tbl_shell, [&](JsShell* s, int) {
      Base(s);
      Each<JsFace>(s->list_face, [&](JsFace* f, int) {
        Base(f);
        if (f->label && Take(f->label)) JkMemFree(&f->label);
      });
      List(&s->list_face);
    });
    Each<JsTtRegion>(tt_->tbl_reserved, [&](JsTtRegion* r, int) {
      Base(r);
      List(&r->list);
    });
    Each<JsLoop>(tt_->tbl_loop, [&](JsLoop* l, int) {
      Base(l);
      Each<JsPreEdge>(l->list_uvcv, [&](JsPreEdge* p, int) { Base(p); });
      List(&l->list_uvcv);
    });
    Each<JsEdge>(tt_->tbl_edge, [&](JsEdge* e, int) {
      Base(e);
      List(&e->list_img);
      if (e->edge_rep && Take(e->edge_rep)) FreeEdgRep(e);
    });
    Each<JsVertex>(tt_->tbl_vrtx, [&](JsVertex* v, int) {
      Base(v);
      List(&v->edges);
    });
    int (*freeGeom)(void*, JsGeomEnt*) = JkDbFreeGeom ? JkDbFreeGeom : JkTtGeomFreeByType;
    Each<JsLocGeomDat>(tt_->list_geom, [&](JsLocGeomDat* g, int) {
      const bool fresh = (g->geom_ent.blk && !Held(g->geom_ent.blk)) || (g->geom_ent.srf && !Held(g->geom_ent.srf));
      if (fresh && (!g->geom_ent.blk || Take(g->geom_ent.blk)) && (!g->geom_ent.srf || Take(g->geom_ent.srf)))
        freeGeom(tt_, &g->geom_ent);
    });
  }

 private:
  bool Held(const void* p) const { return std::binary_search(held_.begin(), held_.end(), p); }
  // True once for a block not held at Begin; false when it was held, was
  // freed already, or the bookkeeping cannot grow (then it is left).
  bool Take(void* p) {
    if (Held(p) || std::find(freed_.begin(), freed_.end(), p) != freed_.end()) return false;
    try {
      freed_.push_back(p);
    } catch (const std::bad_alloc&) {
      return false;
    }
    return true;
  }
  void Base(JsTtEntBase* b) {
    if (b->attrs && Take(b->attrs)) TtBaseKillAttrAll(b);
    if (b->app.kind == JK_APPDATA_OWNED && b->app.data && Take(b->app.data)) {
      JkMemFree(&b->app.data);
      b->app = JsAppData{-1, nullptr};
    }
  }
  void List(JsListObj** l) {
    if (*l && Take(*l)) JkListDel(l);
  }
  JsApplTopTable* tt_;
  const std::vector<void*>& held_;
  std::vector<void*> freed_;
};

// A copy of list with the same room: the slots past the count too (a
// reservation pre-fills them), so that the list put back is the list that
// was, to its storage size.
int CopyWhole(const JsListObj* list, JsListObj** out) {
  JsListObj* c = nullptr;
  if (JkListMk(list->kind, list->elemSize, list->capacity, list->growBy, list->extra, &c) != 0) return 1;
  if (list->capacity > 0 && list->data)
    std::memcpy(c->data, list->data, static_cast<size_t>(list->capacity) * static_cast<size_t>(list->elemSize));
  if (list->kind == 0 && list->count > 0)
    std::memcpy(c->keys, list->keys, static_cast<size_t>(list->count) * sizeof(int32_t));
  c->count = list->count;
  *out = c;
  return 0;
}

}  // namespace

JkTopTabTxn::~JkTopTabTxn() { Drop(); }

void JkTopTabTxn::Drop() {
  for (Saved& s : top_) JkListDel(&s.copy);
  for (Saved& s : nested_) JkListDel(&s.copy);
  top_.clear();
  nested_.clear();
  held_.clear();
  begun_ = false;
}

int JkTopTabTxn::Begin() {
  Drop();
  if (!tt_) return 0;
  try {
    auto save = [](JsListObj* orig, int kind, int index, std::vector<Saved>* into) {
      // In place first, so that the copy is dropped with the others when a
      // later step fails.
      into->push_back(Saved{orig, nullptr, kind, index});
      return orig ? CopyWhole(orig, &into->back().copy) : 0;
    };
    for (int f = 0; f < static_cast<int>(std::size(kFields)); ++f) {
      JsListObj* list = tt_->*kFields[f];
      if (save(list, -1, f, &top_) != 0) {
        Drop();
        return 1;
      }
      for (int i = 0; i < JkTtCount(list); ++i) {
        JsListObj** nested = NestedOf(f, list, i);
        if (nested && *nested && save(*nested, f, i, &nested_) != 0) {
          Drop();
          return 1;
        }
      }
    }
    EachBlock(tt_, [this](void* p) { held_.push_back(p); });
    std::sort(held_.begin(), held_.end());
  } catch (const std::bad_alloc&) {
    Drop();
    return TopoErrLog(TOPO_ERR_NO_MEMORY, "JkTopTabTxn::Begin");
  }
  begun_ = true;
  return 0;
}

void JkTopTabTxn::Rollback() {
  if (!begun_) return;
  Sweep(tt_, held_).Run();
  // Nested lists first, while the records that own them are the current
  // ones: a list still owned where it was is filled again in place; one the
  // operation let go is replaced by its copy once the records are back.
  std::vector<Saved*> replaced;
  for (Saved& s : nested_) {
    JsListObj** at = NestedOf(s.kind, tt_->*kFields[s.kind], s.index);
    if (at && *at == s.orig) {
      std::swap(*s.orig, *s.copy);
      JkListDel(&s.copy);
    } else {
      try {
        replaced.push_back(&s);
      } catch (const std::bad_alloc&) {
        // The record keeps the list it names; the copy is dropped below.
      }
    }
  }
  for (Saved& s : top_) {
    JsListObj*& field = tt_->*kFields[s.index];
    if (!s.orig) {
      JkListDel(&field);
    } else if (field == s.orig) {
      std::swap(*s.orig, *s.copy);
      JkListDel(&s.copy);
    } else {
      JkListDel(&field);
      field = s.copy;
      s.copy = nullptr;
    }
  }
  for (Saved* s : replaced) {
    if (JsListObj** at = NestedOf(s->kind, tt_->*kFields[s->kind], s->index)) {
      *at = s->copy;
      s->copy = nullptr;
    }
  }
  Drop();
}

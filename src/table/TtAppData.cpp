// Emptying and releasing the application data of a table's records, by
// record kind and by tag.
#include "table/TtAppData.h"

#include "core/JkMem.h"
#include "geom/GeomCopy.h"
#include "geom/GeomParTol.h"
#include "table/TopoErr.h"

namespace {

// fn(record) for the records of a list; live only unless all. Returns the
// status of the last failing fetch, else 0.
template <class T, class Fn>
int Each(JsListObj* list, bool all, Fn fn) {
  int st = 0;
  for (int i = 0; i < JkTtCount(list); ++i) {
    T* rec = nullptr;
    if (int s = JkTtGetPtr(list, i, &rec)) {
      st = s;
      continue;
    }
    if (all || rec->mod != JK_TT_DELETED) fn(rec);
  }
  return st;
}

template <class Fn>
int EachFace(JsApplTopTable* tt, Fn fn) {
  int st = 0;
  int s = Each<JsShell>(tt->tbl_shell, false, [&](JsShell* shl) {
    if (int f = Each<JsFace>(shl->list_face, false, fn)) st = f;
  });
  return s ? s : st;
}

template <class Fn>
int EachPEdge(JsApplTopTable* tt, Fn fn) {
  int st = 0;
  int s = Each<JsLoop>(tt->tbl_loop, false, [&](JsLoop* lp) {
    if (int f = Each<JsPreEdge>(lp->list_uvcv, false, fn)) st = f;
  });
  return s ? s : st;
}

void Clear(JsTtEntBase* r) {
  r->app.kind = 0;
  r->app.data = nullptr;
}

void Free(JsTtEntBase* r) {
  JkMemFree(&r->app.data);
  r->app.kind = 0;
}

// The block is a core list: deleted with it.
void FreeList(JsTtEntBase* r) {
  JsListObj* list = static_cast<JsListObj*>(r->app.data);
  JkListDel(&list);
  Clear(r);
}

// A tolerance record of a block: emptied, then freed.
void FreeTol2(JsTol2** tol) {
  if (!*tol) return;
  JkTol2Del(*tol);
  JkMemFree(tol);
}

// fn(entry) for each entry of a block's core list of Rec; a list of another
// element size is not read (logged) and is deleted all the same.
template <class Rec, class Fn>
void FreeListOf(JsTtEntBase* r, Fn fn) {
  JsListObj* list = static_cast<JsListObj*>(r->app.data);
  if (list && list->elemSize != static_cast<int>(sizeof(Rec))) {
    TopoErrLog(TOPO_ERR_APP_DATA, "JkTTAppDataDel");
  } else {
    for (int i = 0; i < JkTtCount(list); ++i) {
      void* p = nullptr;
      const int at = list->kind == 0 ? list->keys[i] : i;
      if (JkListGetPtr(list, at, &p) == 0 && p) fn(static_cast<Rec*>(p));
    }
  }
  JkListDel(&list);
  Clear(r);
}

void FreeCrvArr(JsNurbCurv** crvs, int n) {
  if (!crvs) return;
  for (int i = 0; i < n; ++i) JkCrvFree(&crvs[i]);
}

// Tag 7: blocks, sections (curve, blocks, supports), surfaces, then the
// three curve arrays.
void FreeLpBlend(JsAppLpBlend* b) {
  for (void*& blk : b->blk) JkMemFree(&blk);
  const int n = b->sects ? b->nSect : 0;
  for (int i = 0; i < n; ++i) {
    JsAppBlendSect& sec = b->sects[i];
    JkCrvFree(&sec.crv);
    JkMemFree(&sec.blk0);
    JkMemFree(&sec.edge);
    JkMemFree(&sec.blk2);
    if (sec.supp) {
      for (int k = 0; k <= sec.last; ++k)
        for (JsGeomEnt& half : sec.supp[k].half) JkGeomEntPurge(&half);
    }
    JkMemFree(&sec.supp);
  }
  JkMemFree(&b->sects);
  if (b->srfs) {
    for (int k = 0; k < b->nSrf; ++k) JkSrfFree(&b->srfs[k]);
  }
  JkMemFree(&b->srfs);
  for (JsNurbCurv**& arr : b->crvs) {
    FreeCrvArr(arr, b->nSect);
    JkMemFree(&arr);
  }
}

// Frees the block as Blk after rel(block) has released what it holds; the
// tag becomes 0.
template <class Blk, class Fn>
void FreeBlock(JsTtEntBase* r, Fn rel) {
  if (r->app.data) rel(static_cast<Blk*>(r->app.data));
  Free(r);
}

}  // namespace

int JkTTAppDataInit(JsApplTopTable* tt, int kind) {
  if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkTTAppDataInit");
  switch (kind) {
    case JK_TT_SHAPE: return Each<JsShape>(tt->tbl_shape, false, Clear);
    case JK_TT_SHELL: return Each<JsShell>(tt->tbl_shell, false, Clear);
    case JK_TT_FACE: return EachFace(tt, Clear);
    case JK_TT_LOOP: return Each<JsLoop>(tt->tbl_loop, false, Clear);
    case JK_TT_PEDGE: return EachPEdge(tt, Clear);
    case JK_TT_EDGE: return Each<JsEdge>(tt->tbl_edge, false, Clear);
    case JK_TT_VERTEX: return Each<JsVertex>(tt->tbl_vrtx, false, Clear);
    default: return 0;
  }
}

int JkTTAppDataDel(JsApplTopTable* tt, int tag) {
  if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkTTAppDataDel");
  auto tagged = [tag](auto fn) {
    return [tag, fn](JsTtEntBase* r) {
      if (r->app.kind == tag) fn(r);
    };
  };
  switch (tag) {
    case 2: return Each<JsShell>(tt->tbl_shell, false, tagged(Free));
    case 4: return Each<JsLoop>(tt->tbl_loop, false, tagged(Free));
    case 8: return EachPEdge(tt, tagged([](JsTtEntBase* r) { JkMemFree(&r->app.data); }));
    case 12:
    case 18: return EachPEdge(tt, tagged(FreeList));
    case 13: return EachFace(tt, tagged(Clear));
    case 14:
    case 37:
    case 38:
      return Each<JsShell>(tt->tbl_shell, false, [](JsShell* s) {
        if (s->app.kind == 14) FreeList(s);
        if (s->app.kind == 37 || s->app.kind == 38) s->app.kind = 0;
      });
    case 16: return Each<JsEdge>(tt->tbl_edge, false, tagged(Clear));
    case 17: return EachFace(tt, tagged(Free));
    case 23: return Each<JsVertex>(tt->tbl_vrtx, true, Clear);
    case 31:
      return Each<JsVertex>(tt->tbl_vrtx, true, [](JsVertex* v) {
        if (v->app.kind == 31) Free(v);
        if (v->app.kind == 32) Clear(v);
      });
    case 34:
      return EachFace(tt, [](JsFace* f) {
        if (f->app.kind == 34 || f->app.kind == 35) Free(f);
        if (f->app.kind == 36) Clear(f);
        if (f->app.kind == 0) f->app.data = nullptr;
      });
    case 40: return Each<JsVertex>(tt->tbl_vrtx, true, tagged(Free));
    case 3:
      return EachFace(tt, tagged([](JsTtEntBase* r) {
                        FreeBlock<JsAppSrfTol>(r, [](JsAppSrfTol* b) {
                          FreeTol2(&b->tol2);
                          JkSrfFree(&b->srf);
                        });
                      }));
    case 5:
      return Each<JsVertex>(tt->tbl_vrtx, false, [](JsVertex* v) {
        if (v->app.kind == 5) {
          FreeListOf<JsAppVtxCrvs>(v, [](JsAppVtxCrvs* e) {
            for (JsNurbCurv*& c : e->crv) JkCrvFree(&c);
          });
        }
        if (v->app.kind == 6 || v->app.kind == 1) Clear(v);
      });
    case 7:
      return Each<JsLoop>(tt->tbl_loop, false, tagged([](JsTtEntBase* r) { FreeBlock<JsAppLpBlend>(r, FreeLpBlend); }));
    case 9:
      return EachFace(tt, tagged([](JsTtEntBase* r) {
                        FreeBlock<JsAppSrfTolCrv>(r, [](JsAppSrfTolCrv* b) {
                          FreeTol2(&b->tol2);
                          JkSrfFree(&b->srf);
                          JkCrvFree(&b->crv);
                        });
                      }));
    case 10:
      return Each<JsVertex>(tt->tbl_vrtx, false, [](JsVertex* v) {
        if (v->app.kind == 10) {
          FreeListOf<JsAppVtxSrfCrvs>(v, [](JsAppVtxSrfCrvs* e) {
            if (e->srfOwn < 0) JkSrfFree(&e->srf);
            for (JsNurbCurv*& c : e->crv) JkCrvFree(&c);
          });
        }
        if (v->app.kind == 11) Clear(v);
      });
    case 33:
      // The tolerance record in the third word is released as the other
      // face blocks release theirs (emptied and freed), not read through
      // the word's address.
      return EachFace(tt, tagged([](JsTtEntBase* r) {
                        FreeBlock<JsAppWrdSrfTol>(r, [](JsAppWrdSrfTol* b) {
                          FreeTol2(&b->tol2);
                          JkSrfFree(&b->srf);
                        });
                      }));
    case 39:
      return EachFace(tt, tagged([](JsTtEntBase* r) {
                        FreeBlock<JsAppLstSrfTol>(r, [](JsAppLstSrfTol* b) {
                          FreeTol2(&b->tol2);
                          JkSrfFree(&b->srf);
                          JkListDel(&b->list);
                        });
                      }));
    default: return 0;
  }
}

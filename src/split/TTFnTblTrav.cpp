// Every record of a topology table handed to one callback, list by list.
#include "split/TTFnTblTrav.h"

#include "table/TopoErr.h"

namespace {

// The walk's state: the callback's answer that ends it, the first list
// failure that it answers at the end.
struct Trav {
  JfTTFnTblTrav fn;
  void* user;
  JsApplTopTable* tt;
  int stop = 0;
  int failed = 0;

  // Hands over every record of list (of records T) as kind; each may bring
  // its children (a callback run after the record). false once fn stopped.
  template <class T, class Children>
  bool List(JsListObj* list, int kind, Children children) {
    for (int i = 0; i < JkTtCount(list); ++i) {
      T* rec = nullptr;
      if (int st = JkTtGetPtr(list, i, &rec)) {
        if (failed == 0) failed = st;
        return true;
      }
      if ((stop = fn(kind, i, rec, user, tt)) != 0) return false;
      if (!children(rec)) return false;
    }
    return true;
  }
  template <class T>
  bool List(JsListObj* list, int kind) {
    return List<T>(list, kind, [](T*) { return true; });
  }
};

}  // namespace

int JkTTFnTblTrav(JfTTFnTblTrav fn, void* user, JsApplTopTable* tt) {
  if (!fn || !tt) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkTTFnTblTrav");
  Trav w{fn, user, tt};
  const bool through = w.List<JsShape>(tt->tbl_shape, JK_TT_SHAPE) &&
                       w.List<JsShell>(tt->tbl_shell, JK_TT_SHELL,
                                       [&w](JsShell* s) { return w.List<JsFace>(s->list_face, JK_TT_FACE); }) &&
                       w.List<JsLoop>(tt->tbl_loop, JK_TT_LOOP,
                                      [&w](JsLoop* l) { return w.List<JsPreEdge>(l->list_uvcv, JK_TT_PEDGE); }) &&
                       w.List<JsEdge>(tt->tbl_edge, JK_TT_EDGE) && w.List<JsVertex>(tt->tbl_vrtx, JK_TT_VERTEX) &&
                       w.List<JsLocGeomDat>(tt->list_geom, JK_TTTRAV_GEOM) &&
                       w.List<JsDbIdx>(tt->list_idxs, JK_TTTRAV_DBIDX);
  return through ? w.failed : w.stop;
}

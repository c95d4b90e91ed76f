// The leaves of a hierarchical bounding volume whose boxes meet an item's
// box: the query the face volumes are filtered by.
#include "geom/GeomHierItr.h"

#include "geom/GeomBox.h"
#include "geom/GeomFail.h"

using namespace geomk;

namespace {

// Walks the subtree below node; the first non-zero answer of visit ends it.
int Walk(const JsHierBndVol* node, const JsHierBndItem* item, double tol, int (*visit)(const JsHierBndVol*, void*),
         void* data, int* hits) {
  for (const JsHierBndVol* c = node->child; c; c = c->next) {
    if (!JkBndBoxIsect(item->kind, c->box, item->box, tol)) continue;
    if (c->nchild > 0) {
      if (const int r = Walk(c, item, tol, visit, data, hits); r != 0) return r;
      continue;
    }
    ++*hits;
    if (visit)
      if (const int r = visit(c, data); r != 0) return r;
  }
  return 0;
}

}  // namespace

int JkHierBndVolItr(const JsHierBndVol* vol, const JsHierBndItem* item, double tol,
                    int (*visit)(const JsHierBndVol* leaf, void* data), void* data, int* hits) {
  if (hits) *hits = 0;
  if (!vol || !item) return fail(kGeomNull, "JkHierBndVolItr");
  if (vol->kind != 0 && vol->kind != item->kind) return fail(kGeomDimMismatch, "JkHierBndVolItr", item->kind);
  int count = 0;
  const int r = vol->kind == 0 ? 0 : Walk(vol, item, tol, visit, data, &count);
  if (hits) *hits = count;
  return r;
}

// Editing a hierarchical bounding volume in place: a leaf taken out, a
// leaf's box carried by a transform, and the boxes above brought up to date.
#include <algorithm>

#include "core/JkMem.h"
#include "geom/GeomBox.h"
#include "geom/GeomFail.h"
#include "geom/GeomValid.h"

using namespace geomk;

namespace {

double Measure(int dim, const double* b) {
  double m = 1.0;
  for (int k = 0; k < dim; ++k) m *= std::max(0.0, b[2 * k + 1] - b[2 * k]);
  return m;
}

// The node's box from its children's (empty for a node without children).
void Refit(JsHierBndVol* n, int dim) {
  if (n->nchild == 0 && n->parent) return;  // a leaf keeps its own box
  for (int k = 0; k < 3; ++k) {
    n->box[2 * k] = 1e20;
    n->box[2 * k + 1] = -1e20;
  }
  int count = 0;
  for (JsHierBndVol* c = n->child; c; c = c->next) {
    ++count;
    for (int k = 0; k < dim; ++k) {
      n->box[2 * k] = std::min(n->box[2 * k], c->box[2 * k]);
      n->box[2 * k + 1] = std::max(n->box[2 * k + 1], c->box[2 * k + 1]);
    }
  }
  n->nchild = count;
  n->size = count ? Measure(dim, n->box) : 0.0;
}

void RefitTree(JsHierBndVol* n, int dim) {
  for (JsHierBndVol* c = n->child; c; c = c->next)
    if (c->child) RefitTree(c, dim);
  Refit(n, dim);
}

}  // namespace

int JkHierBndVolDelNode(JsHierBndVol* vol, JsHierBndVol* leaf) {
  return Op("JkHierBndVolDelNode", Out(vol)).run([&](const Op& op) -> int {
    if (!op.given(vol, leaf)) return 1;
    if (leaf == vol || leaf->nchild > 0 || !leaf->parent) return fail(kGeomBadKind, op, leaf->nchild);
    JsHierBndVol* top = leaf;
    while (top->parent) top = top->parent;
    if (top != vol) return fail(kGeomBadKind, op, -1);
    // Unhook the leaf; interior nodes left without children go as well.
    JsHierBndVol* n = leaf;
    while (n != vol) {
      JsHierBndVol* parent = n->parent;
      JsHierBndVol** at = &parent->child;
      while (*at != n) at = &(*at)->next;
      *at = n->next;
      --parent->nchild;
      JkMemFree(&n);
      if (parent->nchild > 0 || parent == vol) break;
      n = parent;
    }
    return 0;
  });
}

int JkHierBndVolMv(JsHierBndVol* leaf, const double* m4) {
  return Op("JkHierBndVolMv", Out(leaf)).run([&](const Op& op) -> int {
    if (!op.given(leaf, m4)) return 1;
    if (leaf->kind != 3 || leaf->nchild > 0) return fail(kGeomBadKind, op, leaf->kind);
    // A turned box is boxed again from its eight corners.
    double out[6] = {1e20, -1e20, 1e20, -1e20, 1e20, -1e20};
    for (int c = 0; c < 8; ++c) {
      const double p[3] = {leaf->box[(c & 1) ? 1 : 0], leaf->box[(c & 2) ? 3 : 2], leaf->box[(c & 4) ? 5 : 4]};
      for (int r = 0; r < 3; ++r) {
        const double v = m4[4 * r] * p[0] + m4[4 * r + 1] * p[1] + m4[4 * r + 2] * p[2] + m4[4 * r + 3];
        out[2 * r] = std::min(out[2 * r], v);
        out[2 * r + 1] = std::max(out[2 * r + 1], v);
      }
    }
    if (int f = GeomCheckFinite(out, 6, op)) return f;
    std::copy(out, out + 6, leaf->box);
    leaf->size = Measure(3, leaf->box);
    return 0;
  });
}

int JkHierBndVolUpd(JsHierBndVol* vol) {
  return Op("JkHierBndVolUpd", Out(vol)).run([&](const Op& op) -> int {
    if (!op.given(vol)) return 1;
    if (vol->kind == 0) return 0;  // nothing added yet
    RefitTree(vol, vol->kind);
    return 0;
  });
}

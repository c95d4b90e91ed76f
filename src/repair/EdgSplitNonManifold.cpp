// The non-manifold edge split: slit inner loops go first, then the edge's
// pre-images are sorted radially and matched pairs move to new edges. Steps
// raise the library exception with this source; the exported boundary turns
// it into status 1.
#include "repair/EdgSplitNonManifold.h"

#include <string>
#include <vector>

#include "common/JkException.h"
#include "core/JkList.h"
#include "edit/EdgSplitOff.h"
#include "edit/FaceRmLp.h"
#include "repair/EdgRadMatch.h"
#include "table/EdgRadSort.h"
#include "table/TopoErr.h"

namespace {

constexpr const char* kSrc = "src\\edge\\JkEdgeSplitNonManifold";
// Raise sites (the exception's line).
enum : int {
  kLineRead = 1,    // a record on the way cannot be read
  kLineRmLoop = 2,  // the slit loop cannot be taken out
  kLineSort = 3,    // the radial sort failed
  kLineMatch = 4,   // the match named a position outside the list, or i itself
  kLineSplit = 5,   // the pair cannot be moved to a new edge
};

[[noreturn]] void Raise(int line) { throw JK::JkException(kSrc, line); }

// The edge's pre-images.
std::vector<JsXRef2> Images(JsApplTopTable* tt, int edge) {
  JsEdge* e = nullptr;
  if (JkTtGetPtr(tt->tbl_edge, edge, &e) != 0) Raise(kLineRead);
  std::vector<JsXRef2> out(static_cast<size_t>(JkTtCount(e->list_img)));
  for (size_t k = 0; k < out.size(); ++k)
    if (JkListGet(e->list_img, static_cast<int>(k), &out[k]) != 0) Raise(kLineRead);
  return out;
}

JsLoop* LoopOf(JsApplTopTable* tt, int loop) {
  JsLoop* lp = nullptr;
  if (JkTtGetPtr(tt->tbl_loop, loop, &lp) != 0) Raise(kLineRead);
  return lp;
}

// One pass over the pairs of pre-images in one loop: takes out the first
// inner loop of exactly two live pre-edges found; true when one was taken out.
bool RemoveSlitLoop(JsApplTopTable* tt, const std::vector<JsXRef2>& imgs) {
  for (size_t i = 0; i < imgs.size(); ++i) {
    for (size_t j = i + 1; j < imgs.size(); ++j) {
      if (imgs[i].a != imgs[j].a) continue;
      const int loop = imgs[i].a;
      JsLoop* lp = LoopOf(tt, loop);
      const JsXRef2 fref = lp->face_indx;
      JsFace* fc = nullptr;
      if (JkFaceGet(tt, fref.a, fref.b, nullptr, &fc) != 0) Raise(kLineRead);
      if (fc->lp_indx == loop) continue;
      int live = 0;
      for (int k = 0; k < JkTtCount(lp->list_uvcv); ++k) {
        JsPreEdge* pe = nullptr;
        if (JkTtGetPtr(lp->list_uvcv, k, &pe) != 0) Raise(kLineRead);
        if (pe->mod != JK_TT_DELETED) ++live;
      }
      if (live != 2) continue;
      int outcome = JK_RMLP_NONE;
      if (JkFaceRmLp(tt, fref.a, fref.b, loop, &outcome) != 0) Raise(kLineRmLoop);
      if (outcome != JK_RMLP_NONE) return true;
    }
  }
  return false;
}

// True when every pre-image lies in a face of one shell.
bool OneShell(JsApplTopTable* tt, const std::vector<JsXRef2>& imgs) {
  int shell = -1;
  for (const JsXRef2& r : imgs) {
    const int s = LoopOf(tt, r.a)->face_indx.a;
    if (shell >= 0 && s != shell) return false;
    shell = s;
  }
  return true;
}

int Split(JsApplTopTable* tt, double tol, int edge) {
  // Each pass takes a slit loop out, so the passes end.
  for (;;) {
    JsEdge* e = nullptr;
    if (JkTtGetPtr(tt->tbl_edge, edge, &e) != 0) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkEdgeSplitNonManifold");
    if (JkTtCount(e->list_img) <= 2 || e->type == JK_EDG_DEGEN) return 0;
    if (!RemoveSlitLoop(tt, Images(tt, edge))) break;
  }
  if (OneShell(tt, Images(tt, edge))) return 0;
  if (JkEdgRadSort(tt, edge, tol) != 0) Raise(kLineSort);
  int i = 0;
  for (;;) {
    const int count = static_cast<int>(Images(tt, edge).size());
    if (i >= count || count <= 2) break;
    int j = -1;
    if (JkEdgRadMatch(tt, edge, i, &j) != 0) {
      ++i;
      continue;
    }
    if (j < 0 || j >= count || j == i) Raise(kLineMatch);
    if (EdgSplitOffPair(tt, edge, i, j, nullptr) != 0) Raise(kLineSplit);
    i = 1;
  }
  return 0;
}

}  // namespace

int EdgSplitOffPair(JsApplTopTable* tt, int edge, int i, int j, int* newEdge) {
  if (newEdge) *newEdge = -1;
  if (!tt || i == j) return TopoErrLog(TOPO_ERR_BAD_ARG, "EdgSplitOffPair");
  const int pos[2] = {i, j};
  return JkEdgSplitOffImgs(tt, edge, pos, 2, JK_SPLITOFF_ATTRS, newEdge);
}

int JkEdgeSplitNonManifold(JsApplTopTable* tt, double tol, int edge) {
  if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkEdgeSplitNonManifold");
  try {
    return Split(tt, tol, edge);
  } catch (...) {
    return TopoErrCaught("JkEdgeSplitNonManifold");
  }
}

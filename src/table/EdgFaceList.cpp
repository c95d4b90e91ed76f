// Faces around an edge from its pre-images, and the first live pre-edge of
// a loop.
#include "table/EdgFaceList.h"

#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "table/TtUtil.h"

namespace {

// The face {shell, face} of pre-image i of the edge.
int ImageFace(JsApplTopTable* tt, const JsEdge* e, int i, JsXRef2* face) {
  JsXRef2* img = nullptr;
  int st = JkTtGetPtr(e->list_img, i, &img);
  if (st != 0) return st;
  JsLoop* lp = nullptr;
  // The image names only its loop and pre-edge; the face comes from the loop, as a for the shell
  // and b for the face.
  if ((st = JkTtGetPtr(tt->tbl_loop, img->a, &lp)) != 0) return st;
  *face = lp->face_indx;
  return 0;
}

}  // namespace

// The incoming list pointers are overwritten without being released, so the caller must not pass
// lists it still needs.
int JkEdgGetFaces(JsApplTopTable* tt, int edge, JsListObj** faces, JsListObj** shells, int* count) {
  try {
    if (!tt || !faces || !shells || !count) return 1;
    *faces = *shells = nullptr;
    JsEdge* e = nullptr;
    int st = JkTtGetPtr(tt->tbl_edge, edge, &e);
    if (st == 0 && !e->list_img) st = 1;
    // Both lists are made before the images are counted, so an edge with an empty list_img gives
    // two empty lists and count 0.
    if (st == 0) st = ttutil::IntListMk(2, 1, faces);
    if (st == 0) st = ttutil::IntListMk(2, 1, shells);
    const int n = st == 0 ? JkTtCount(e->list_img) : 0;
    for (int i = 0; i < n && st == 0; ++i) {
      JsXRef2 f{};
      if ((st = ImageFace(tt, e, i, &f)) != 0) break;
      // Entry i of both lists belongs to the same image: face {0, 7} puts 7 into faces and 0 into
      // shells.
      if ((st = JkListSet(*faces, i, &f.b)) == 0) st = JkListSet(*shells, i, &f.a);
    }
    if (st != 0) {
      JkListDel(faces);
      JkListDel(shells);
      return 1;
    }
    *count = n;
    return 0;
  } catch (...) {
    return DbErrCaught("JkEdgGetFaces");
  }
}

int JkEdgGetFaces2(JsApplTopTable* tt, int edge, JsXRef2** faces, int* count) {
  try {
    if (!tt || !faces || !count) return 1;
    JsEdge* e = nullptr;
    int st = JkTtGetPtr(tt->tbl_edge, edge, &e);
    if (st != 0) return st;
    if (!e->list_img) return 1;
    const int n = JkTtCount(e->list_img);
    // The array is filled through a local pointer and handed over only when complete, which keeps
    // the outputs untouched on failure.
    JsXRef2* out = nullptr;
    if (n > 0 && (st = JkMemAlloc(sizeof(JsXRef2) * static_cast<size_t>(n), &out)) != 0) return st;
    for (int i = 0; i < n && st == 0; ++i) st = ImageFace(tt, e, i, &out[i]);
    if (st != 0) {
      JkMemFree(&out);
      return st;
    }
    *faces = out;
    *count = n;
    return 0;
  } catch (...) {
    return DbErrCaught("JkEdgGetFaces2");
  }
}

int JkEdgIsOpen(JsApplTopTable* tt, int edge) {
  try {
    JsEdge* e = nullptr;
    if (!tt || JkTtGetPtr(tt->tbl_edge, edge, &e) != 0 || !e->list_img) return 0;
    // A seam has two images, both on one face, so it does not count as open.
    return e->list_img->count == 1 ? 1 : 0;
  } catch (...) {
    DbErrCaught("JkEdgIsOpen");
    return 0;
  }
}

int JkLoopGetPEdg(JsApplTopTable* tt, int loop, JsLoop** loopOut, int* position, JsPreEdge** peOut) {
  try {
    if (loopOut) *loopOut = nullptr;
    if (position) *position = -1;
    if (peOut) *peOut = nullptr;
    JsLoop* lp = nullptr;
    if (!tt || JkTtGetPtr(tt->tbl_loop, loop, &lp) != 0) return 1;
    // The position counts deleted records too: with 0 and 1 deleted and 2 live, it is 2, an index
    // that fits list_uvcv directly.
    for (int i = 0; i < JkTtCount(lp->list_uvcv); ++i) {
      JsPreEdge* pe = nullptr;
      if (JkTtGetPtr(lp->list_uvcv, i, &pe) != 0) return 1;
      if (pe->mod == JK_TT_DELETED) continue;
      if (loopOut) *loopOut = lp;
      if (position) *position = i;
      if (peOut) *peOut = pe;
      return 0;
    }
    // Reached when the loop is empty or all its pre-edges are deleted.
    return 1;
  } catch (...) {
    DbErrCaught("JkLoopGetPEdg");
    return 1;
  }
}

// The pre-image counts, pre-edge states and vertex faces the table checks
// read.
#include "edit/TtChkQuery.h"

#include <algorithm>
#include <set>
#include <utility>

#include "table/TopoErr.h"

// Answers questions about the topology tables without changing them: the largest pre-image count
// among live edges, the state of one pre-edge, and the faces around a vertex. The last follows the
// vertex to its edges, their pre-images, the loops holding these and finally the loops' faces,
// passing over DELETED edges, loops and pre-edges.
int JkEdgMaxImgCnt(JsApplTopTable* tt, int* count) {
  const char* op = "JkEdgMaxImgCnt";
  if (!tt || !count) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  *count = 0;
  if (!tt->tbl_edge) return 1;
  for (int e = 0; e < tt->tbl_edge->count; ++e) {
    JsEdge* edge = nullptr;
    if (int st = JkTtGetPtr(tt->tbl_edge, e, &edge)) return st;
    if (edge->mod == JK_TT_DELETED) continue;
    *count = std::max(*count, JkTtCount(edge->list_img));
  }
  return 0;
}

int JkPEdgGetModAt(JsApplTopTable* tt, int loop, int position, int* state) {
  const char* op = "JkPEdgGetModAt";
  if (!tt || !state) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  JsLoop* lp = nullptr;
  if (int st = JkTtGetPtr(tt->tbl_loop, loop, &lp)) return st;
  JsPreEdge* pe = nullptr;
  // position counts within the loop's own list. A DELETED pre-edge is reported like any other, and
  // *state is left untouched when a lookup fails.
  if (int st = JkTtGetPtr(lp->list_uvcv, position, &pe)) return st;
  *state = pe->mod;
  return 0;
}

int JkVtxGetFaces(JsApplTopTable* tt, int vertex, JsListObj** faces, JsListObj** shells, int* count) {
  const char* op = "JkVtxGetFaces";
  if (!tt || !faces || !shells || !count) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  *faces = *shells = nullptr;
  *count = 0;
  // Once a list exists, every error leaves through here, so the caller gets both lists or neither.
  auto fail = [&](int st) {
    JkListDel(faces);
    JkListDel(shells);
    *count = 0;
    return st;
  };
  JsVertex* v = nullptr;
  if (int st = JkTtGetPtr(tt->tbl_vrtx, vertex, &v)) return st;
  if (int st = JkListMk(2, sizeof(int32_t), 4, 4, 0, faces)) return fail(st);
  if (int st = JkListMk(2, sizeof(int32_t), 4, 4, 0, shells)) return fail(st);
  // Keyed by shell and face together: face 2 of shell 0 and face 2 of shell 1 both count, while a
  // face reached through several edges is listed once.
  std::set<std::pair<int, int>> seen;
  for (int i = 0; i < JkTtCount(v->edges); ++i) {
    int edge = -1;
    if (int st = JkListGet(v->edges, i, &edge)) return fail(st);
    JsEdge* e = nullptr;
    if (int st = JkTtGetPtr(tt->tbl_edge, edge, &e)) return fail(st);
    if (e->mod == JK_TT_DELETED) continue;
    for (int k = 0; k < JkTtCount(e->list_img); ++k) {
      JsXRef2 img{};
      if (int st = JkListGet(e->list_img, k, &img)) return fail(st);
      JsLoop* lp = nullptr;
      if (int st = JkTtGetPtr(tt->tbl_loop, img.a, &lp)) return fail(st);
      JsPreEdge* pe = nullptr;
      // An unreadable pre-edge is only skipped, whereas an unreadable loop ends the query.
      if (lp->mod == JK_TT_DELETED || JkTtGetPtr(lp->list_uvcv, img.b, &pe) != 0 || pe->mod == JK_TT_DELETED)
        continue;
      const JsXRef2 fc = lp->face_indx;
      if (!seen.insert({fc.a, fc.b}).second) continue;
      const int32_t f = fc.b, s = fc.a;
      // Both lists grow in step, so entry k of one belongs to entry k of the other.
      if (int st = JkListSet(*faces, (*faces)->count, &f)) return fail(st);
      if (int st = JkListSet(*shells, (*shells)->count, &s)) return fail(st);
    }
  }
  *count = (*faces)->count;
  return 0;
}

// Searches for the records that use a database index or a geometry record,
// counting live and DELETED users apart, and for a live face at a vertex.
#include "query/EntUsers.h"

#include "core/JkList.h"
#include "core/JkMem.h"
#include "query/ShellTree.h"
#include "query/VtxAdjFaces.h"
#include "table/TopoErr.h"

namespace {

// Finds the records that refer to a given key by scanning the tables from end to end, and finds a
// live face at a vertex within a shell tree. Both key searches walk their lists with EachRec and
// report matches through Note, which keeps the running totals in the caller's query. A caller can
// run a search with users null to get the count, size the array from it and run it again. The
// vertex search instead matches the faces around the vertex against the shells of the tree.
void Note(JsTtUserQuery* q, bool deleted, int kind, int first, int second, void* rec) {
  if (deleted) {
    ++q->deleted;
    return;
  }
  // count is also the next free slot: the third live user goes to users[2] and leaves count at 3.
  if (q->users) q->users[q->count] = {kind, first, second, rec};
  ++q->count;
}

// Calls use(index, record) for each record of list in order; 0, or the
// status of the first record that cannot be read (the walk stops there).
template <class T, class Fn>
int EachRec(JsListObj* list, Fn&& use) {
  for (int i = 0; i < JkTtCount(list); ++i) {
    T* rec = nullptr;
    const int st = JkTtGetPtr(list, i, &rec);
    if (st != 0) return st;
    use(i, rec);
  }
  return 0;
}

bool BadQuery(JsApplTopTable* tt, JsTtUserQuery* q) { return !tt || !q; }

}  // namespace

int JkTopTabGetDbIdxUsers(JsApplTopTable* tt, JsTtUserQuery* q) {
  if (BadQuery(tt, q)) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkTopTabGetDbIdxUsers");
  q->count = q->deleted = 0;
  const int key = q->key;
  // Serves the kinds that need no parent index, so second is 0; faces and pre-edges are noted by
  // their own lambdas.
  auto plain = [&](int kind) {
    return [&, kind](int i, JsTtEntBase* r) {
      if (r->db_idx == key) Note(q, r->mod == JK_TT_DELETED, kind, i, 0, r);
    };
  };
  EachRec<JsShape>(tt->tbl_shape, plain(0));
  EachRec<JsShell>(tt->tbl_shell, [&](int s, JsShell* shl) {
    plain(1)(s, shl);
    // The inner status is dropped, so an unreadable face ends this shell's faces but not the walk
    // over the shells.
    EachRec<JsFace>(shl->list_face, [&](int f, JsFace* fc) {
      if (fc->db_idx == key) Note(q, JkFaceGetMod(fc) == JK_TT_DELETED, 3, f, s, fc);
    });
  });
  EachRec<JsLoop>(tt->tbl_loop, [&](int l, JsLoop* lp) {
    plain(4)(l, lp);
    EachRec<JsPreEdge>(lp->list_uvcv, [&](int p, JsPreEdge* pe) {
      if (pe->db_idx == key) Note(q, pe->mod == JK_TT_DELETED, 5, p, l, pe);
    });
  });
  EachRec<JsEdge>(tt->tbl_edge, plain(6));
  EachRec<JsVertex>(tt->tbl_vrtx, plain(7));
  return EachRec<JsLocGeomDat>(tt->list_geom, [&](int g, JsLocGeomDat* r) {
    if (r->db_idx == key) Note(q, r->mod == JK_TT_DELETED, 20, g, 0, r);
  });
}

int JkTopTabGetGeomUsers(JsApplTopTable* tt, JsTtUserQuery* q) {
  if (BadQuery(tt, q)) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkTopTabGetGeomUsers");
  q->count = q->deleted = 0;
  const int key = q->key;
  EachRec<JsShell>(tt->tbl_shell, [&](int s, JsShell* shl) {
    EachRec<JsFace>(shl->list_face, [&](int f, JsFace* fc) {
      // Face 2 of shell 5 is noted as kind 3, first 2, second 5.
      if (fc->surf == key) Note(q, JkFaceGetMod(fc) == JK_TT_DELETED, 3, f, s, fc);
    });
  });
  EachRec<JsLoop>(tt->tbl_loop, [&](int l, JsLoop* lp) {
    EachRec<JsPreEdge>(lp->list_uvcv, [&](int p, JsPreEdge* pe) {
      if (pe->uvcv == key) Note(q, pe->mod == JK_TT_DELETED, 5, p, l, pe);
    });
  });
  return EachRec<JsEdge>(tt->tbl_edge, [&](int e, JsEdge* r) {
    if (r->geom_idx == key) Note(q, r->mod == JK_TT_DELETED, 6, e, 0, r);
  });
}

int JkShlsFindVtxFace(JsApplTopTable* tt, int firstShell, int vtx, int* shell, int* position, int* found) {
  if (found) *found = 0;
  // The outputs are set before any return, so every early exit reads as not found.
  if (shell) *shell = -1;
  if (position) *position = -1;
  if (!tt || !shell || !position || !found) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkShlsFindVtxFace");
  if (firstShell < 0) return 0;
  int nEdges = 0, nFaces = 0;
  int* edges = nullptr;
  JsXRef2* faces = nullptr;
  int st = JkVtxGetAdjEF(tt, vtx, &nEdges, &edges, &nFaces, &faces);
  JsListObj* shells = nullptr;
  if (st == 0 && nFaces > 0) st = JkShlGetShls(tt, firstShell, &shells);
  // Shell order decides, not face order: with vertex faces {7,0} and {4,2} and shells listed 4, 7,
  // the answer is shell 4, position 1 if both are live.
  for (int i = 0; st == 0 && !*found && i < JkTtCount(shells); ++i) {
    int s = -1;
    JsShell* shl = nullptr;
    if ((st = JkListGet(shells, i, &s)) != 0 || (st = JkTtGetPtr(tt->tbl_shell, s, &shl)) != 0) break;
    if (shl->mod == JK_TT_DELETED) continue;
    for (int k = 0; k < nFaces; ++k) {
      if (faces[k].a != s) continue;
      JsFace* fc = nullptr;
      // This break leaves only the inner loop; the outer one then stops on st.
      if ((st = JkTtGetPtr(shl->list_face, faces[k].b, &fc)) != 0) break;
      if (JkFaceGetMod(fc) == JK_TT_DELETED) continue;
      *shell = s;
      *position = k;
      *found = 1;
      break;
    }
  }
  JkMemFree(&edges);
  JkMemFree(&faces);
  if (shells) JkListDel(&shells);
  return st;
}

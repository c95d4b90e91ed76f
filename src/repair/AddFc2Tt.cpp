// Faces and loops from plain descriptions: the face, its loop tree walked on
// an explicit stack, and the two ways of sharing the loops' vertices.
#include "repair/AddFc2Tt.h"

#include <cstring>
#include <map>
#include <vector>

#include "common/DbFtrVersion.h"
#include "core/JkGlobals.h"
#include "core/JkList.h"
#include "core/JkMem.h"
#include "edit/EntDel.h"
#include "edit/EntMk.h"
#include "edit/EntMkGeom.h"
#include "edit/LoopLinks.h"
#include "edit/PrfToLoop.h"
#include "edit/SrfToFace.h"
#include "edit/VtxMerge.h"
#include "geom/GeomBox.h"
#include "query/FaceLim.h"
#include "query/LoopGetLpDir.h"
#include "query/LoopInner.h"
#include "sew/VtxMergeList.h"
#include "table/TopoErr.h"
#include "table/TtUtil.h"

// Builds a face from a description: AddFace makes it on the surface, AddLoopTree adds its loops,
// then boxes and label follow. A loop goes through AddLoopPos, which makes the edges first and
// merges vertices by distance after, or AddLoopTol, which settles the vertices by identifier
// before it makes an edge. Links need the table index of a parent or previous sibling, so loops
// are added in tree order. The identifier map sits in the first pre-edge of description 0 and is
// lent to the other loops. A loop that fails is deleted through Fail.
struct YeVtxIdMap {
  std::map<int, int> ids;          // importer identifier -> vertex index
  // Pointers to the caller's descriptions, not owned: they must outlive the map's last use, since
  // a later merge writes through them.
  std::vector<YeLoopDesc*> added;  // loop descriptions whose vertices are written
};

namespace {

// The longest label block copied (words).
constexpr int kMaxLabelWords = 1 << 16;

bool DescOk(const YeLoopDesc* ld) {
  if (!ld || ld->npe < 1 || !ld->pe) return false;
  for (int i = 0; i < ld->npe; ++i)
    if (!ld->pe[i].crv3d || !ld->pe[i].uvcv) return false;
  return true;
}

// Links the new loop into the face's loop tree by its description's parent
// and previous sibling.
int LinkLoop(JsApplTopTable* tt, const JsXRef2* face, int loop, const YeLoopDesc* ld) {
  // Neither parent nor sibling means the face's first loop; lp_indx is overwritten, so a second
  // loop added this way would replace the first.
  if (ld->parent < 0 && ld->prev < 0) {
    JsFace* fc = nullptr;
    if (int st = JkFaceGet(tt, face->a, face->b, nullptr, &fc)) return st;
    if (fc->mod == JK_TT_DELETED) return TopoErrLog(TOPO_ERR_BAD_ARG, "YeAddLp2Tt: DELETED face");
    fc->lp_indx = loop;
    JkFaceMarkMod(fc, 0);
  }
  JsLoop* lp = nullptr;
  if (ld->prev >= 0) {
    if (int st = JkTtGetPtr(tt->tbl_loop, ld->prev, &lp)) return st;
    lp->lp_nxt = loop;
    if (lp->mod == JK_TT_UN_MODIFIED) lp->mod = JK_TT_MODIFIED;
  }
  if (ld->parent >= 0) {
    if (int st = JkTtGetPtr(tt->tbl_loop, ld->parent, &lp)) return st;
    lp->lp_in = loop;
    if (lp->mod == JK_TT_UN_MODIFIED) lp->mod = JK_TT_MODIFIED;
  }
  return 0;
}

// The new loop of the face (ld->loop).
int NewLoop(JsApplTopTable* tt, const JsXRef2* face, YeLoopDesc* ld) {
  ld->loop = -1;
  int loop = -1;
  if (int st = JkLoopMk(tt, &loop)) return st;
  JsLoop* lp = nullptr;
  if (int st = JkTtGetPtr(tt->tbl_loop, loop, &lp)) return st;
  lp->face_indx = *face;
  ld->loop = loop;
  return 0;
}

// The edges and pre-edges of the descriptions, the edge maker's vertices
// taken as given (by edge_dir when byDir) and written back.
int MakePEdges(JsApplTopTable* tt, int shape, YeLoopDesc* ld, bool byDir) {
  const int n = ld->npe;
  for (int i = 0; i < n; ++i) {
    YePEdgDesc& d = ld->pe[i];
    // With byDir the vertices stand in loop order while the edge maker wants curve order. For
    // edge_dir -1 and vtx {7, 9} it gets s = 9, e = 7, and the answers go back to the same slots,
    // vtx[1] and vtx[0].
    const bool rev = byDir && d.edge_dir != 1;
    int s = rev ? d.vtx[1] : d.vtx[0], e = rev ? d.vtx[0] : d.vtx[1];
    int edge = -1;
    if (int st = JkEdgMkUnique(tt, d.crv3d, shape, &s, &e, &edge)) return st;
    d.vtx[rev ? 1 : 0] = s;
    d.vtx[rev ? 0 : 1] = e;
    JsEdge* er = nullptr;
    int st = JkTtGetPtr(tt->tbl_edge, edge, &er);
    if (st == 0 && d.crv3d->shape == JK_SHAPE_DEGEN) er->type = JK_EDG_DEGEN;
    int pe = -1;
    // The loop starts empty, so pe equals i and the last pre-edge closes the ring: with n = 4,
    // position 3 gets next 0. Until then next names a position not filled yet.
    if (st == 0) st = JkPEdgMk(tt, ld->loop, d.uvcv, edge, &pe);
    JsLoop* lp = nullptr;
    JsPreEdge* rec = nullptr;
    if (st == 0) st = JkTtGetPtr(tt->tbl_loop, ld->loop, &lp);
    if (st == 0) st = JkTtGetPtr(lp->list_uvcv, pe, &rec);
    if (st != 0) {
      JkEdgeDel(tt, edge);
      return st;
    }
    // Pre-edges are appended in description order: the next is the next
    // position.
    rec->next = (pe + 1) % n;
    rec->edge_dir = d.edge_dir == 1 ? 1 : -1;
    rec->loop_dir = 1;
    d.edge = edge;
    d.pedge = pe;
  }
  return 0;
}

// Deletes the loop made for a failing description and answers st.
int Fail(JsApplTopTable* tt, YeLoopDesc* ld, int st) {
  if (ld->loop >= 0) JkLoopDel(tt, ld->loop);
  ld->loop = -1;
  return st;
}

// Every vertex field of the descriptions added and of ld, and every map
// entry, naming dropped names kept.
void Rename(YeVtxIdMap* map, YeLoopDesc* ld, int dropped, int kept) {
  for (auto& [id, v] : map->ids)
    if (v == dropped) v = kept;
  auto fix = [&](YeLoopDesc* l) {
    for (int i = 0; i < l->npe; ++i)
      for (int& v : l->pe[i].vtx)
        if (v == dropped) v = kept;
  };
  for (YeLoopDesc* l : map->added) fix(l);
  // ld joins map->added only once it succeeds, so the loop being built needs its own pass.
  fix(ld);
}

// The vertex shared at the corner of identifiers a (end of one pre-edge)
// and b (start of the next), at m when one must be made.
int CornerVertex(JsApplTopTable* tt, int shape, YeVtxIdMap* map, YeLoopDesc* ld, int a, int b, const JsPoint& m,
                 int* v) {
  *v = -1;
  auto mk = [&](int* out) { return JkVtxMkUnique(tt, &m, shape, out); };
  // No identifier on either side: the vertex is made but not entered, so no later corner can find
  // it by identifier.
  if (a == -1 && b == -1) return mk(v);
  if (a == -1 || b == -1 || a == b) {
    const int id = a == -1 ? b : a;
    auto it = map->ids.find(id);
    if (it != map->ids.end()) {
      *v = it->second;
      return 0;
    }
    if (int st = mk(v)) return st;
    map->ids[id] = *v;
    return 0;
  }
  auto ia = map->ids.find(a), ib = map->ids.find(b);
  if (ia == map->ids.end() && ib == map->ids.end()) {
    if (int st = mk(v)) return st;
    map->ids[a] = map->ids[b] = *v;
    return 0;
  }
  if (ia == map->ids.end() || ib == map->ids.end()) {
    *v = ia == map->ids.end() ? ib->second : ia->second;
    map->ids[a] = map->ids[b] = *v;
    return 0;
  }
  const int va = ia->second, vb = ib->second;
  // Both are mapped: with a at vertex 12 and b at 20, 12 is merged into 20, and Rename turns each
  // 12 in the map and the descriptions into 20. Without it a later corner would be handed the
  // dropped vertex.
  if (va != vb) {
    if (int st = JkVtxMerge(tt, vb, va)) return st;
    Rename(map, ld, va, vb);
  }
  *v = vb;
  return 0;
}

int AddLoopTol(JsApplTopTable* tt, int shape, const JsXRef2* face, YeLoopDesc* ld) {
  YeVtxIdMap*& map = ld->pe[0].id_map;
  if (!map) map = new YeVtxIdMap;
  if (int st = NewLoop(tt, face, ld)) return st;
  const int n = ld->npe;
  for (int i = 0; i < n; ++i) {
    YePEdgDesc& di = ld->pe[i];
    // The modulo pairs the last end with the first start; with n = 1, di and dj are the same
    // pre-edge, which then closes on itself.
    YePEdgDesc& dj = ld->pe[(i + 1) % n];
    const JsPoint m{(di.pnt[1].x + dj.pnt[0].x) / 2, (di.pnt[1].y + dj.pnt[0].y) / 2, (di.pnt[1].z + dj.pnt[0].z) / 2};
    int v = -1;
    if (int st = CornerVertex(tt, shape, map, ld, di.vtx_id[1], dj.vtx_id[0], m, &v)) return Fail(tt, ld, st);
    di.vtx[1] = v;
    dj.vtx[0] = v;
  }
  // Degenerate curves are collapsed after the corners have named both vertices and before
  // MakePEdges, so the edges are made between the vertices that remain.
  for (int i = 0; i < n; ++i) {
    YePEdgDesc& d = ld->pe[i];
    if (d.crv3d->shape != JK_SHAPE_DEGEN || d.vtx[0] == d.vtx[1]) continue;
    const int dropped = d.vtx[1], kept = d.vtx[0];
    if (int st = JkVtxMerge(tt, kept, dropped)) return Fail(tt, ld, st);
    Rename(map, ld, dropped, kept);
  }
  if (int st = MakePEdges(tt, shape, ld, true)) return Fail(tt, ld, st);
  if (int st = LinkLoop(tt, face, ld->loop, ld)) return Fail(tt, ld, st);
  if (int st = JkLoopSetUVBox(tt, ld->loop, 1)) return Fail(tt, ld, st);
  // Registered last: a loop that failed is deleted, and its description is not revisited by later
  // merges.
  map->added.push_back(ld);
  return 0;
}

int AddLoopPos(double tol, JsApplTopTable* tt, int shape, const JsXRef2* face, YeLoopDesc* ld) {
  if (int st = NewLoop(tt, face, ld)) return st;
  // byDir is false: vtx is passed and returned in the order of the 3D curve, whatever edge_dir
  // says.
  if (int st = MakePEdges(tt, shape, ld, false)) return Fail(tt, ld, st);
  if (int st = LinkLoop(tt, face, ld->loop, ld)) return Fail(tt, ld, st);
  JsListObj* vs = nullptr;
  int st = ttutil::IntListMk(2 * ld->npe, 8, &vs);
  for (int i = 0; st == 0 && i < ld->npe; ++i)
    for (int k = 0; st == 0 && k < 2; ++k) st = JkListSet(vs, vs->count, &ld->pe[i].vtx[k]);
  if (st == 0) st = JkVtxMergeList(tol, vs, tt, nullptr, 0);
  JkListDel(&vs);
  if (st == 0) st = JkLoopSetUVBox(tt, ld->loop, 1);
  return st == 0 ? 0 : Fail(tt, ld, st);
}

// Whether the description tree from entry 0 stays inside the array and
// meets each description at most once.
bool TreeOk(const YeFaceDesc* fd) {
  if (fd->nloop < 1 || !fd->loops) return false;
  // seen refuses both a cycle and a description reached by two paths, which bounds the walk at
  // nloop descriptions and lets AddLoopTree index without checks. Entries not reached from 0 are
  // neither checked nor added.
  std::vector<char> seen(static_cast<size_t>(fd->nloop), 0);
  std::vector<int> stack{0};
  while (!stack.empty()) {
    const int k = stack.back();
    stack.pop_back();
    if (k < 0 || k >= fd->nloop || seen[static_cast<size_t>(k)]) return false;
    seen[static_cast<size_t>(k)] = 1;
    const YeLoopDesc& ld = fd->loops[k];
    if (!DescOk(&ld)) return false;
    if (ld.next_desc != -1) stack.push_back(ld.next_desc);
    if (ld.inner_desc != -1) stack.push_back(ld.inner_desc);
  }
  return true;
}

// Whether the loop is oriented as a hole: 1 yes, 0 no, -1 the test failed.
int IsHole(double tol, JsApplTopTable* tt, int loop) {
  if (FtrBefore(kFtrV2300)) {
    int dir = 0;
    if (LoopGetLpDirDEPRECATED2300(tol, tt, loop, &dir) != 0 || dir == 0) return -1;
    return dir == -1 ? 1 : 0;
  }
  int inner = 0;
  if (JkLoopIsInner(tt, loop, &inner) != 0) return -1;
  return inner ? 1 : 0;
}

// The loop tree from description 0, depth first (a loop's inner loops before
// its next sibling), each loop oriented by the parity of its depth.
int AddLoopTree(double tol, JsApplTopTable* tt, int shape, const JsXRef2* face, YeFaceDesc* fd) {
  struct Item {
    // desc indexes fd->loops, while parent and prev are loop indices in the table, known only once
    // those loops exist.
    int desc, parent, prev, depth;
  };
  std::vector<Item> stack{{0, -1, -1, 0}};
  YeVtxIdMap*& map = fd->loops[0].pe[0].id_map;
  while (!stack.empty()) {
    const Item it = stack.back();
    stack.pop_back();
    YeLoopDesc* ld = &fd->loops[it.desc];
    ld->parent = it.parent;
    ld->prev = it.prev;
    int st = 0;
    if (JgTolerantImport) {
      YeVtxIdMap*& own = ld->pe[0].id_map;
      // The callee looks for the map in its own first pre-edge, so it is lent for the call and
      // taken back before st is tested. Clearing own leaves one owner, so YeAddFc2Tt frees it
      // once, on success and failure alike.
      if (ld != &fd->loops[0]) own = map;
      st = YeAddLp2Tt2(tol, tt, shape, face, ld);
      if (ld != &fd->loops[0]) {
        map = own;
        own = nullptr;
      }
    } else {
      st = YeAddLp2Tt(tol, tt, shape, face, ld);
    }
    if (st != 0) return st;
    const int hole = IsHole(tol, tt, ld->loop);
    // Depth 0 is an outer loop, 1 a hole, 2 an island in the hole: a loop at depth 2 that tests as
    // a hole is reversed.
    const bool shouldBeHole = it.depth % 2 == 1;
    if (hole != -1 && (hole == 1) != shouldBeHole)
      if (int rst = JkLoopRvrsDir(tt, ld->loop)) return rst;
    // Pushed before the inner loop so that it is popped after the whole inner subtree. Its parent
    // is -1 because LinkLoop would otherwise point the parent's lp_in at this sibling instead of
    // the first inner loop.
    if (ld->next_desc != -1) stack.push_back({ld->next_desc, -1, ld->loop, it.depth});
    if (ld->inner_desc != -1) stack.push_back({ld->inner_desc, ld->loop, -1, it.depth + 1});
  }
  return 0;
}

int CopyLabel(JsFace* fc, const int32_t* label) {
  const int words = label[0];
  if (words < 1 || words > kMaxLabelWords) return TopoErrLog(TOPO_ERR_BAD_ARG, "YeAddFc2Tt: label");
  int32_t* copy = nullptr;
  if (JkMemAlloc(sizeof(int32_t) * static_cast<size_t>(words), &copy) != 0)
    return TopoErrLog(TOPO_ERR_NO_MEMORY, "YeAddFc2Tt: label");
  std::memcpy(copy, label, sizeof(int32_t) * static_cast<size_t>(words));
  // Freed only once the copy is filled, so a refused length or failed allocation leaves the face's
  // label as it was.
  JkMemFree(&fc->label);
  fc->label = copy;
  return 0;
}

int AddFace(double tol, JsApplTopTable* tt, YeFaceDesc* fd) {
  JsShell* shl = nullptr;
  if (JkTtGetPtr(tt->tbl_shell, fd->shell, &shl) != 0 || shl->mod == JK_TT_DELETED)
    return TopoErrLog(TOPO_ERR_BAD_ARG, "YeAddFc2Tt: shell");
  int face = -1;
  if (int st = JkSrfToFace(tt, fd->shell, fd->srf, -1, 0, 0, &face)) return st;
  const JsXRef2 ref{fd->shell, face};
  int shape = fd->shape;
  if (shape < 0) {
    int refShell = -1;
    if (int st = JkShlGetInfo(tt, fd->shell, &refShell, &shape, nullptr, nullptr)) return st;
  }
  if (int st = AddLoopTree(tol, tt, shape, &ref, fd)) return st;
  double box[6];
  if (int st = JkFaceGetLim(tt, &ref, 0, box, nullptr)) return st;
  JsFace* fc = nullptr;
  if (int st = JkFaceGet(tt, fd->shell, face, &shl, &fc)) return st;
  std::memcpy(fc->box, box, sizeof box);
  JkBndBoxMrg(3, shl->box, box, shl->box);
  if (fd->label)
    if (int st = CopyLabel(fc, fd->label)) return st;
  fd->face = face;
  return 0;
}

}  // namespace

void YeVtxIdMapDel(YeVtxIdMap** map) {
  if (!map) return;
  delete *map;
  *map = nullptr;
}

int YeAddLp2Tt(double tol, JsApplTopTable* tt, int shape, const JsXRef2* face, YeLoopDesc* ld) {
  if (ld) ld->loop = -1;
  if (!tt || !face || !DescOk(ld)) return TopoErrLog(TOPO_ERR_BAD_ARG, "YeAddLp2Tt");
  try {
    return AddLoopPos(tol, tt, shape, face, ld) == 0 ? 0 : 1;
  } catch (...) {
    Fail(tt, ld, 1);
    return TopoErrCaught("YeAddLp2Tt");
  }
}

// tol has no effect here, as corners are matched by identifier. Called alone, the function leaves
// the map in ld->pe[0].id_map, to be released by the caller.
int YeAddLp2Tt2(double tol, JsApplTopTable* tt, int shape, const JsXRef2* face, YeLoopDesc* ld) {
  (void)tol;
  if (ld) ld->loop = -1;
  if (!tt || !face || !DescOk(ld)) return TopoErrLog(TOPO_ERR_BAD_ARG, "YeAddLp2Tt2");
  try {
    return AddLoopTol(tt, shape, face, ld) == 0 ? 0 : 1;
  } catch (...) {
    Fail(tt, ld, 1);
    return TopoErrCaught("YeAddLp2Tt2");
  }
}

int YeAddFc2Tt(double tol, JsApplTopTable* tt, YeFaceDesc* fd) {
  if (fd) fd->face = -1;
  if (!tt || !fd || !fd->srf || !TreeOk(fd)) return TopoErrLog(TOPO_ERR_BAD_ARG, "YeAddFc2Tt");
  int st = 1;
  try {
    st = AddFace(tol, tt, fd);
  } catch (...) {
    st = TopoErrCaught("YeAddFc2Tt");
  }
  // TreeOk has passed, so loops[0].pe[0] exists. The release runs on success, failure and
  // exception, and also takes a map the caller had put there.
  YeVtxIdMapDel(&fd->loops[0].pe[0].id_map);
  if (st == 0) return 0;
  fd->face = -1;
  return 1;
}

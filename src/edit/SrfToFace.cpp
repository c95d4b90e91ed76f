// Faces made from surfaces and the loops of their untrimmed boundaries.
#include "edit/SrfToFace.h"

#include <vector>

#include "core/JkList.h"
#include "core/JkMem.h"
#include "core/JkGlobals.h"
#include "edit/EntDel.h"
#include "edit/EntMkGeom.h"
#include "edit/PrfToLoop.h"
#include "edit/CrvCollapsed.h"
#include "edit/EntMk.h"
#include "edit/PEdgGet.h"
#include "edit/VtxMerge.h"
#include "geom/GeomAppData.h"
#include "geom/GeomBox.h"
#include "geom/GeomCopy.h"
#include "geom/GeomPoint.h"
#include "geom/GeomProfile.h"
#include "geom/GeomTol.h"
#include "query/FaceLim.h"
#include "query/GeomSlot.h"
#include "table/TopTabObjInit.h"
#include "table/TopoErr.h"

namespace {

// The eight curves of a surface's default boundary, released on every path.
struct DefBnd {
  JsNurbCurv* uv[4] = {};
  JsNurbCurv* c3[4] = {};
  JsPoint corner[4] = {};
  ~DefBnd() {
    for (int i = 0; i < 4; ++i) {
      JkCrvFree(&uv[i]);
      JkCrvFree(&c3[i]);
    }
  }
};

int AppendLoop(JsApplTopTable* tt, const JsXRef2& face, int* loop) {
  if (!tt->tbl_loop && JkListMk(2, static_cast<int>(sizeof(JsLoop)), 10, 10, 0, &tt->tbl_loop) != 0) return 1;
  JsLoop rec{};
  JkTopTabObjInit(JK_TT_LOOP, JK_TT_ADDED, &rec);
  if (!rec.list_uvcv && JkListMk(2, static_cast<int>(sizeof(JsPreEdge)), 4, 4, 0, &rec.list_uvcv) != 0) return 1;
  rec.face_indx = face;
  const int idx = tt->tbl_loop->count;
  if (JkTtSet(tt->tbl_loop, idx, &rec) != 0) {
    JkListDel(&rec.list_uvcv);
    return 1;
  }
  *loop = idx;
  return 0;
}

// The empty loop of a default boundary for the face reference: with a
// valid reference the face is checked first (live with its shell when
// live is set, else readable), so a refused face leaves no loop behind, and
// the loop becomes its lp_indx. *lp and *out the loop once it is made.
int StartDefLoop(JsApplTopTable* tt, const JsXRef2& face, bool live, int* lp, int* out) {
  const bool onFace = face.a >= 0 && face.b >= 0;
  if (onFace) {
    JsFace* fc = nullptr;
    if (JkFaceGet(tt, face.a, face.b, nullptr, &fc) != 0 || !fc || (live && fc->mod == JK_TT_DELETED)) return 1;
    JsShell* shl = nullptr;
    if (live && (JkTtGetPtr(tt->tbl_shell, face.a, &shl) != 0 || shl->mod == JK_TT_DELETED)) return 1;
  }
  if (AppendLoop(tt, face, lp) != 0) return 1;
  if (onFace) {
    JsFace* fc = nullptr;
    if (JkFaceGet(tt, face.a, face.b, nullptr, &fc) != 0 || !fc) return 1;
    fc->lp_indx = *lp;
  }
  *out = *lp;
  return 0;
}

int AppendEdge(JsApplTopTable* tt, const JsNurbCurv* c3, int v0, int v1, int* edge) {
  if (!tt->tbl_edge && JkListMk(2, static_cast<int>(sizeof(JsEdge)), 10, 10, 0, &tt->tbl_edge) != 0) return 1;
  JsEdge rec{};
  JkTopTabObjInit(JK_TT_EDGE, JK_TT_ADDED, &rec);
  rec.mod = JK_TT_ADDED;
  if (JkTopTabAddGeom(tt, JK_ADDGEOM_CURVE, c3, -1, nullptr, &rec.geom_idx) != 0) return 1;
  rec.interval[0] = c3->kv.t0;
  rec.interval[1] = c3->kv.t1;
  rec.vertices[0] = v0;
  rec.vertices[1] = v1;
  rec.type = edit_detail::CrvCollapsed(c3) ? JK_EDG_DEGEN : JK_EDG_STD;
  if (!rec.list_img && JkListMk(2, static_cast<int>(sizeof(JsXRef2)), 2, 1, 0, &rec.list_img) != 0) return 1;
  const int idx = tt->tbl_edge->count;
  if (JkTtSet(tt->tbl_edge, idx, &rec) != 0) {
    JkListDel(&rec.list_img);
    return 1;
  }
  *edge = idx;
  return 0;
}

// The face {shell, face} (stored already) takes a copy of the surface's
// owned application-data block; any other kind leaves it without. 1 when
// the block's size cannot be had, the copy cannot be allocated or made, or
// the face cannot be read, the face then keeping none.
int CopyOwnedAppData(JsApplTopTable* tt, int shell, int face, const JsAppData& app) {
  if (app.kind != JK_APPDATA_OWNED || !app.data) return 0;
  size_t n = 0;
  void* blk = nullptr;
  if (JkAppDataSize(&app, &n) != 0 || JkMemAlloc(n, &blk) != 0) return 1;
  JsFace* fc = nullptr;
  if (JkMemCpy(blk, n, app.data, n) != 0 || JkFaceGet(tt, shell, face, nullptr, &fc) != 0 || !fc) {
    JkMemFree(&blk);
    return 1;
  }
  fc->app.kind = JK_APPDATA_OWNED;
  fc->app.data = blk;
  return 0;
}

}  // namespace

int JkSrfToFace(JsApplTopTable* tt, int shell, const JsNurbSurf* srf, int loop, int boxFromLoops, int growShellBox,
                int* face) {
  if (!tt || !srf || !face) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkSrfToFace");
  try {
    JsShell* shl = nullptr;
    if (JkTtGetPtr(tt->tbl_shell, shell, &shl) != 0 || !shl->list_face) return 1;
    JsFace rec{};
    JkTopTabObjInit(JK_TT_FACE, JK_TT_ADDED, &rec);
    rec.mod = JK_TT_ADDED;
    rec.face_dir = srf->dir != 0 ? 1 : -1;
    rec.lp_indx = loop;
    rec.shell_indx = shell;
    rec.tol = JgTolPoint;
    if (JkTopTabAddGeom(tt, JK_ADDGEOM_SURF, srf, -1, nullptr, &rec.surf) != 0) return 1;
    for (int k = 0; k < 3; ++k) {
      rec.box[2 * k] = 1e20;
      rec.box[2 * k + 1] = -1e20;
    }
    JkBndBoxMrg(3, rec.box, srf->box, rec.box);
    if (JkTtGetPtr(tt->tbl_shell, shell, &shl) != 0) return 1;
    const int idx = shl->list_face->count;
    if (JkTtSet(shl->list_face, idx, &rec) != 0) return 1;
    *face = idx;
    if (CopyOwnedAppData(tt, shell, idx, srf->app) != 0) return 1;
    const JsXRef2 ref{shell, idx};
    double box[6];
    if (boxFromLoops && loop >= 0 && JkFaceGetLim(tt, &ref, 0, box, nullptr) == 0) {
      JsFace* fc = nullptr;
      if (JkFaceGet(tt, shell, idx, nullptr, &fc) != 0) return 1;
      for (int k = 0; k < 6; ++k) fc->box[k] = box[k];
    }
    if (growShellBox) {
      JsFace* fc = nullptr;
      if (JkFaceGet(tt, shell, idx, &shl, &fc) != 0) return 1;
      JkBndBoxMrg(3, shl->box, fc->box, shl->box);
    }
    return 0;
  } catch (...) {
    return TopoErrCaught("JkSrfToFace");
  }
}

int JkDefPrfToLoop(double tol, JsApplTopTable* tt, int shape, const JsXRef2* face, const JsNurbSurf* srf, int* loop) {
  if (loop) *loop = -1;
  if (!tt || !face || !srf || !loop) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkDefPrfToLoop");
  try {
    int lp = -1;
    if (StartDefLoop(tt, *face, true, &lp, loop) != 0) return 1;
    DefBnd bnd;
    if (JkSrfGetDefBnd(srf, bnd.uv, bnd.c3, bnd.corner) != 0) return 1;
    int vtx[4] = {-1, -1, -1, -1};
    for (int i = 0; i < 4; ++i) {
      JsPreEdge pe{};
      JkTopTabObjInit(JK_TT_PEDGE, JK_TT_ADDED, &pe);
      pe.mod = JK_TT_ADDED;
      if (JkTopTabAddGeom(tt, JK_ADDGEOM_UVCURVE, bnd.uv[i], -1, nullptr, &pe.uvcv) != 0) return 1;
      pe.interval[0] = bnd.uv[i]->kv.t0;
      pe.interval[1] = bnd.uv[i]->kv.t1;
      pe.edg_indx = -1;
      pe.loop_index = lp;
      pe.next = (i + 1) % 4;
      pe.edge_dir = 1;
      pe.loop_dir = 1;
      JsLoop* lr = nullptr;
      if (JkTtGetPtr(tt->tbl_loop, lp, &lr) != 0 || JkTtSet(lr->list_uvcv, i, &pe) != 0) return 1;
      if (JkVtxMkUnique(tt, &bnd.corner[i], shape, &vtx[i]) != 0) return 1;
    }
    int edge[4] = {-1, -1, -1, -1};
    for (int i = 0; i < 4; ++i) {
      if (AppendEdge(tt, bnd.c3[i], vtx[i], vtx[(i + 1) % 4], &edge[i]) != 0) return 1;
      if (JkVtxAddEdg(tt, vtx[i], edge[i]) != 0 || JkVtxAddEdg(tt, vtx[(i + 1) % 4], edge[i]) != 0) return 1;
      JsLoop* lr = nullptr;
      JsPreEdge* pe = nullptr;
      JsEdge* e = nullptr;
      if (JkTtGetPtr(tt->tbl_loop, lp, &lr) != 0 || JkTtGetPtr(lr->list_uvcv, i, &pe) != 0) return 1;
      pe->edg_indx = edge[i];
      if (JkTtGetPtr(tt->tbl_edge, edge[i], &e) != 0) return 1;
      const JsXRef2 img{lp, i};
      if (JkListSet(e->list_img, e->list_img->count, &img) != 0) return 1;
    }
    for (int i = 0; i < 4; ++i) {
      for (int j = i + 1; j < 4; ++j) {
        if (vtx[i] == vtx[j] || !JkPnt3Same(&bnd.corner[i], &bnd.corner[j], tol)) continue;
        if (JkVtxMerge(tt, vtx[i], vtx[j]) != 0) return 1;
        const int gone = vtx[j];
        for (int& v : vtx) {
          if (v == gone) v = vtx[i];
        }
      }
    }
    for (int i = 0; i < 4; ++i) {
      JsEdge* e = nullptr;
      if (JkTtGetPtr(tt->tbl_edge, edge[i], &e) != 0) return 1;
      if (edit_detail::CrvCollapsed(bnd.c3[i])) e->type = JK_EDG_DEGEN;
    }
    // The loop's parameter box from its sides, so that containment and
    // limits find it in place.
    JsLoop* lr = nullptr;
    if (JkTtGetPtr(tt->tbl_loop, lp, &lr) != 0) return 1;
    lr->box[0] = lr->box[2] = 1e20;
    lr->box[1] = lr->box[3] = -1e20;
    for (const JsNurbCurv* c : bnd.uv) JkBndBoxMrg(2, lr->box, c->box, lr->box);
    return 0;
  } catch (...) {
    return TopoErrCaught("JkDefPrfToLoop");
  }
}

int JkDefPrfToLoopPrm(double tol, JsApplTopTable* tt, int shape, const JsXRef2* face, const JsNurbSurf* srf,
                      int* loop) {
  if (loop) *loop = -1;
  if (!tt || !face || !srf || !loop) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkDefPrfToLoopPrm");
  try {
    int lp = -1;
    if (StartDefLoop(tt, *face, false, &lp, loop) != 0) return 1;
    DefBnd bnd;
    if (JkSrfGetDefBnd(srf, bnd.uv, bnd.c3, bnd.corner) != 0) return 1;
    // Sides 0 and 3 run against the parameter directions' order of the
    // corners; their edges run from the lower corner index, so their curves
    // are turned round and their pre-edges run against them.
    if (JkCrvRvrsDir(bnd.c3[0]) != 0 || JkCrvRvrsDir(bnd.c3[3]) != 0) return 1;
    int vtx[4] = {-1, -1, -1, -1};
    for (int i = 0; i < 4; ++i) {
      if (JkVtxMkUnique(tt, &bnd.corner[i], shape, &vtx[i]) != 0) return 1;
    }
    static constexpr int kFrom[4] = {1, 1, 2, 0};
    static constexpr int kTo[4] = {0, 2, 3, 3};
    static constexpr int kEdgeDir[4] = {-1, 1, 1, -1};
    for (int i = 0; i < 4; ++i) {
      int edge = -1;
      if (JkEdgMkOldVrts(tt, bnd.c3[i], tol, shape, 1, vtx[kFrom[i]], vtx[kTo[i]], &edge) != 0) return 1;
      JsEdge* e = nullptr;
      if (JkTtGetPtr(tt->tbl_edge, edge, &e) != 0) return 1;
      e->type = edit_detail::CrvCollapsed(bnd.c3[i]) ? JK_EDG_DEGEN : JK_EDG_STD;
      int pe = -1;
      if (JkPEdgMk(tt, lp, bnd.uv[i], edge, &pe) != 0) return 1;
      JsPreEdge* rec = nullptr;
      if (JkPEdgGet(tt, pe, lp, &rec) != 0) return 1;
      rec->edge_dir = kEdgeDir[i];
      rec->loop_dir = 1;
      rec->next = (pe + 1) % 4;
    }
    return 0;
  } catch (...) {
    return TopoErrCaught("JkDefPrfToLoopPrm");
  }
}

namespace {

// One node of a trim-boundary walk: its next and inner subtrees' loops once
// they are made, and how far the node has got (0 next subtree to come, 1
// inner subtree to come, 2 its own loop to come).
struct BndFrame {
  int node;
  int depth;
  int stage;
  int nxt;
  int in;
};

// Makes the loops of the trim-boundary subtree at root in the order of the
// tree's definition: a node's next subtree (same depth), then its inner
// subtree (one deeper), then its own loop (make(node, depth, &loop)), which
// takes the two subtrees' loops as lp_nxt and lp_in and face as face_indx.
// Node links are followed when positive; one out of [0, count) or to a node
// already reached (a cycle) fails with 1 (logged as op). On any failure every
// loop made by the walk is deleted and the status is the failing step's.
// The walk keeps its own stack, so that a long chain of siblings cannot
// exhaust the thread's.
template <class Make>
int BndTreeWalk(JsApplTopTable* tt, const JsTrmBndNode* bnd, int count, int root, int depth, const JsXRef2& face,
                const char* op, Make make, int* loop) {
  *loop = -1;
  std::vector<char> seen(static_cast<size_t>(count > 0 ? count : 0), 0);
  std::vector<BndFrame> stack;
  const auto enter = [&](int node, int d) {
    if (node < 0 || node >= count || seen[static_cast<size_t>(node)]) return false;
    seen[static_cast<size_t>(node)] = 1;
    stack.push_back({node, d, 0, -1, -1});
    return true;
  };
  int st = 0;
  int child = -1;
  if (!enter(root, depth)) st = TopoErrLog(TOPO_ERR_BAD_ARG, op);
  while (st == 0 && !stack.empty()) {
    BndFrame& f = stack.back();
    const JsTrmBndNode& n = bnd[f.node];
    if (f.stage == 0) {
      f.stage = 1;
      child = -1;
      if (n.next > 0) {
        if (!enter(n.next, f.depth)) st = TopoErrLog(TOPO_ERR_BAD_ARG, op);
        continue;
      }
    }
    if (f.stage == 1) {
      f.nxt = child;
      f.stage = 2;
      child = -1;
      if (n.inner > 0) {
        if (!enter(n.inner, f.depth + 1)) st = TopoErrLog(TOPO_ERR_BAD_ARG, op);
        continue;
      }
    }
    f.in = child;
    int own = -1;
    if ((st = make(n, f.depth, &own)) != 0) break;
    JsLoop* lr = nullptr;
    if ((st = JkTtGetPtr(tt->tbl_loop, own, &lr)) != 0) {
      JkLoopDel(tt, own);
      break;
    }
    lr->lp_nxt = f.nxt;
    lr->lp_in = f.in;
    lr->face_indx = face;
    child = own;
    stack.pop_back();
  }
  if (st != 0) {
    for (const BndFrame& f : stack) {
      for (int l : {f.in, f.nxt}) {
        if (l >= 0) JkLoopDel(tt, l);
      }
    }
    return st;
  }
  *loop = child;
  return 0;
}

}  // namespace

int JkSrfBndToLoop(double tol, JsApplTopTable* tt, int shape, const JsXRef2* face, const JsNurbSurf* srf,
                   const JsTrmBndNode* bnd, int node, int depth, int* loop) {
  if (loop) *loop = -1;
  if (!tt || !face || !srf || !bnd || !loop || srf->ntrim <= 0 || depth < 0)
    return TopoErrLog(TOPO_ERR_BAD_ARG, "JkSrfBndToLoop");
  try {
    // A depth-0 loop becomes the face's first loop: a failed walk gives the
    // face its first loop back.
    JsFace* fc = nullptr;
    const bool onFace = face->a >= 0 && face->b >= 0 && JkFaceGet(tt, face->a, face->b, nullptr, &fc) == 0 && fc;
    const int oldFirst = onFace ? fc->lp_indx : -1;
    const auto make = [&](const JsTrmBndNode& n, int d, int* own) {
      return JkPrfToLoop(tol, tt, shape, face, srf, &n, d, own) != 0 ? 1 : 0;
    };
    const int st = BndTreeWalk(tt, bnd, srf->ntrim, node, depth, *face, "JkSrfBndToLoop: node link", make, loop);
    if (st != 0 && onFace && JkFaceGet(tt, face->a, face->b, nullptr, &fc) == 0 && fc) fc->lp_indx = oldFirst;
    return st != 0 ? 1 : 0;
  } catch (...) {
    return TopoErrCaught("JkSrfBndToLoop");
  }
}

int JkTrmBndToLp(JsApplTopTable* tt, const JsTrmBndNode* bnd, const JsNurbSurf* srf, int shape, int node,
                 const JsXRef2* face, int* loop) {
  if (loop) *loop = -1;
  if (!tt || !srf || !face || !loop) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkTrmBndToLp");
  if (!bnd) return 0;
  try {
    // From feature version 1200 the edges keep to the face's shell.
    const int shell = JgFtrVersion >= 1200 ? face->a : -1;
    const auto make = [&](const JsTrmBndNode& n, int, int* own) {
      return JkLoopFromPrf(tt, &n, srf, shape, shell, own);
    };
    return BndTreeWalk(tt, bnd, srf->ntrim, node, 0, *face, "JkTrmBndToLp: node link", make, loop);
  } catch (...) {
    return TopoErrCaught("JkTrmBndToLp");
  }
}

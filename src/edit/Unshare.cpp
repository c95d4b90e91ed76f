// Unsharing of edges, vertices and curves between the shells of a table.
#include "edit/Unshare.h"

#include <vector>

#include "core/JkGlobals.h"
#include "edit/EdgPEdgRef.h"
#include "edit/EntMk.h"
#include "geom/GeomCopy.h"
#include "geom/GeomTol.h"
#include "query/EdgGtShape.h"
#include "query/GeomSlot.h"
#include "query/LocGeomCnt.h"
#include "query/ShellTree.h"
#include "table/NestWalk.h"
#include "table/TopoErr.h"
#include "table/TtGeom.h"
#include "table/TtRecFlags.h"

namespace {

// Position of shell in the distinct shells met so far, appended when new.
int ShellSlot(std::vector<int>* shells, int shell) {
  // Slots follow the order of first meeting: shells 7, 3, 7 answer 0, 1, 0. Slot 0 is therefore
  // the shell of the first use, which both callers leave on the original entity.
  for (size_t i = 0; i < shells->size(); ++i) {
    if ((*shells)[i] == shell) return static_cast<int>(i);
  }
  shells->push_back(shell);
  return static_cast<int>(shells->size()) - 1;
}

// Works in three passes: group the live uses by shell, make one new edge for each slot above 0,
// then move the uses and take them off the old list. Nothing in the table is written before the
// second pass, so a shared edge can be asked about with doSplit 0.
int EdgUnshare(JsApplTopTable* tt, int edge, int doSplit) {
  JsEdge* e = nullptr;
  int st = JkTtGetPtr(tt->tbl_edge, edge, &e);
  if (st != 0) return st;
  if (e->mod == JK_TT_DELETED || JkTtCount(e->list_img) == 0) return 0;
  // The live pre-images with the slot of their shell.
  struct Use {
    JsXRef2 ref;
    int slot;
  };
  std::vector<Use> uses;
  std::vector<int> shells;
  for (int i = 0; i < e->list_img->count; ++i) {
    JsXRef2 ref{};
    JsLoop* lp = nullptr;
    JsPreEdge* pe = nullptr;
    if ((st = JkListGet(e->list_img, i, &ref)) != 0) return st;
    if ((st = JkTtGetPtr(tt->tbl_loop, ref.a, &lp)) != 0) return st;
    // A pre-edge that cannot be fetched is passed over like a DELETED one, while an unreadable
    // loop ends the call with its status.
    if (lp->mod == JK_TT_DELETED || JkTtGetPtr(lp->list_uvcv, ref.b, &pe) != 0 || pe->mod == JK_TT_DELETED) continue;
    uses.push_back({ref, ShellSlot(&shells, lp->face_indx.a)});
  }
  // Covers an edge without live pre-images too, as shells is then empty.
  if (shells.size() < 2) return 0;
  if (!doSplit) return JK_SPLIT_SHARED;
  JsNurbCurv* crv = nullptr;
  // A degenerate edge has no curve to fetch; crv stays null and selects JkEdgMkDegen in the loop
  // below.
  if (e->type != JK_EDG_DEGEN && (st = JkTopTabEdgePtrGetGeom(tt, e, &crv)) != 0) return st;
  const int v0 = e->vertices[0], v1 = e->vertices[1];
  int shape = -1;
  JkEdgGtShape(tt, edge, &shape);
  // Slot 0 holds the edge itself, so the slot of a use indexes this list directly.
  std::vector<int> newEdge(shells.size(), edge);
  // A failure ends the loop through st instead of returning, so that the curve is still freed
  // below.
  for (size_t s = 1; s < shells.size() && st == 0; ++s) {
    st = crv ? JkEdgMkOldVrts(tt, crv, JgTolPoint, shape, JkEdgGetExact2(e) == 1 ? 1 : 0, v0, v1, &newEdge[s])
             : JkEdgMkDegen(tt, v0, &newEdge[s]);
    // The old edge is fetched again after the add, so that no pointer taken before the table grew
    // is read.
    if (st == 0 && (st = JkTtGetPtr(tt->tbl_edge, edge, &e)) == 0 && crv) {
      JsEdge* ne = nullptr;
      if ((st = JkTtGetPtr(tt->tbl_edge, newEdge[s], &ne)) == 0) {
        // The call that made the edge was given neither interval nor type, so both are carried
        // over here.
        ne->interval[0] = e->interval[0];
        ne->interval[1] = e->interval[1];
        ne->type = e->type;
      }
    }
  }
  JkCrvFree(&crv);
  if (st != 0) return st;
  // Move the pre-images of the further shells, then take them off the edge.
  for (const Use& u : uses) {
    if (u.slot == 0) continue;
    JsLoop* lp = nullptr;
    JsPreEdge* pe = nullptr;
    if ((st = JkTtGetPtr(tt->tbl_loop, u.ref.a, &lp)) != 0 || (st = JkTtGetPtr(lp->list_uvcv, u.ref.b, &pe)) != 0) {
      return st;
    }
    // Both directions of the link change together: the pre-edge names the new edge, and the new
    // edge lists the pre-image.
    pe->edg_indx = newEdge[u.slot];
    JkTtTouch(pe);
    if ((st = JkEdgAddPEdgRf(tt, newEdge[u.slot], &u.ref)) != 0) return st;
  }
  if ((st = JkTtGetPtr(tt->tbl_edge, edge, &e)) != 0) return st;
  for (const Use& u : uses) {
    if (u.slot == 0) continue;
    // The entry is looked up by value because each removal shifts the later ones: with slots 0, 1,
    // 1, deleting entry 1 brings the third entry to position 1. The break leaves the loop as soon
    // as the list has changed.
    for (int i = 0; i < e->list_img->count; ++i) {
      JsXRef2 ref{};
      if ((st = JkListGet(e->list_img, i, &ref)) != 0) return st;
      if (ref == u.ref) {
        if ((st = JkListDelElem(e->list_img, i, i)) != 0) return st;
        break;
      }
    }
  }
  JkEdgClearTol2(e);
  JkTtTouch(e);
  // Comes last because the vertex split groups edges by their shell, which a new edge has only
  // once its pre-images have moved to it.
  if ((st = JkVtxSplitShl(tt, v0, 1)) != 0) return st;
  // A closed edge has the same vertex at both ends and needs one split.
  return v1 != v0 ? JkVtxSplitShl(tt, v1, 1) : 0;
}

// Follows the same scheme as EdgUnshare, but groups the edges listed at the vertex, and what moves
// is the edges' end indices.
int VtxSplitShl(JsApplTopTable* tt, int vtx, int doSplit) {
  JsVertex* v = nullptr;
  int st = JkTtGetPtr(tt->tbl_vrtx, vtx, &v);
  if (st != 0) return st;
  if (v->mod == JK_TT_DELETED || JkTtCount(v->edges) == 0) return 0;
  struct Use {
    int edge;
    int slot;
  };
  std::vector<Use> uses;
  std::vector<int> shells;
  for (int i = 0; i < v->edges->count; ++i) {
    int32_t e = -1;
    if ((st = JkListGet(v->edges, i, &e)) != 0) return st;
    int shell = -1;
    // An entry outside the edge table, or an edge for which no shell is found, gets no slot and so
    // stays listed at the old vertex.
    if (e < 0 || e >= JkTtCount(tt->tbl_edge) || JkEdgGtShlIndx(tt, e, &shell) != 0 || shell < 0) continue;
    uses.push_back({e, ShellSlot(&shells, shell)});
  }
  if (shells.size() < 2) return 0;
  if (!doSplit) return JK_SPLIT_SHARED;
  // Point and shape are copied out first because new vertices are added before v is fetched again.
  const JsPoint pnt = v->pnt;
  const int shape = v->shape_indx;
  std::vector<int> newVtx(shells.size(), vtx);
  for (size_t s = 1; s < shells.size(); ++s) {
    int owner = -1;
    // Falls back to the old vertex's shape when no owning shape is found for the shell.
    const int at = JkShlGtShape(tt, shells[s], &owner) == 0 && owner >= 0 ? owner : shape;
    if ((st = JkVtxMkUnique(tt, &pnt, at, &newVtx[s])) != 0) return st;
  }
  for (const Use& u : uses) {
    if (u.slot == 0) continue;
    JsEdge* e = nullptr;
    if ((st = JkTtGetPtr(tt->tbl_edge, u.edge, &e)) != 0) return st;
    // Both ends are tested, so a closed edge at this vertex moves with both of them.
    for (int k = 0; k < 2; ++k) {
      if (e->vertices[k] == vtx) e->vertices[k] = newVtx[u.slot];
    }
    JkTtTouch(e);
    if ((st = JkVtxAddEdg(tt, newVtx[u.slot], u.edge)) != 0) return st;
  }
  if ((st = JkTtGetPtr(tt->tbl_vrtx, vtx, &v)) != 0) return st;
  for (const Use& u : uses) {
    if (u.slot == 0) continue;
    const int32_t e = u.edge;
    if ((st = JkListDelVal(v->edges, &e)) != 0) return st;
  }
  JkVtxClearTol2(v);
  JkTtTouch(v);
  return 0;
}

// Finds the other users of the curve by scanning the whole edge table for the same geom_idx,
// giving each chosen one a copy and taking one use off the shared record.
int EdgSplitShl(JsApplTopTable* tt, int edge) {
  JsEdge* e = nullptr;
  int st = JkTtGetPtr(tt->tbl_edge, edge, &e);
  if (st != 0) return st;
  if (e->mod == JK_TT_DELETED || e->type == JK_EDG_DEGEN || e->geom_idx < 0) return 0;
  JsLocGeomDat* g = nullptr;
  if ((st = JkTtGetPtr(tt->list_geom, e->geom_idx, &g)) != 0) return st;
  if (g->cnt <= 1) return 0;
  const int geom = e->geom_idx;
  int shell = -1;
  JkEdgGtShlIndx(tt, edge, &shell);
  JsNurbCurv* crv = nullptr;
  if ((st = JkTopTabEdgePtrGetGeom(tt, e, &crv)) != 0) return st;
  const bool otherShells = JgFtrVersion >= 750;
  for (int i = 0; i < JkTtCount(tt->tbl_edge) && st == 0; ++i) {
    if (i == edge) continue;
    JsEdge* o = nullptr;
    if ((st = JkTtGetPtr(tt->tbl_edge, i, &o)) != 0) break;
    if (o->mod == JK_TT_DELETED || o->type == JK_EDG_DEGEN || o->geom_idx != geom) continue;
    int oShell = -1;
    JkEdgGtShlIndx(tt, i, &oShell);
    // From version 750 on edges of the same shell are skipped, below it those of other shells.
    // With the given edge in shell 2, an edge in shell 5 gets a copy at 800 and is passed over at
    // 700.
    if ((oShell != shell) != otherShells) continue;
    int copy = -1;
    if ((st = JkTopTabAddGeom(tt, JK_ADDGEOM_CURVE, crv, -1, nullptr, &copy)) != 0) break;
    // Fetched again because a record was added since o was read.
    if ((st = JkTtGetPtr(tt->tbl_edge, i, &o)) != 0) break;
    o->geom_idx = copy;
    JkTtTouch(o);
    int remaining = 0;
    // With three users, the first copy leaves two and the scan goes on; the second leaves one and
    // ends it. A failing step also breaks out, so the curve is freed and st returned.
    if ((st = JkLocGeomCntSub(1, geom, tt, &remaining)) != 0 || remaining <= 1) break;
  }
  JkCrvFree(&crv);
  return st;
}

}  // namespace

int JkEdgUnshare(JsApplTopTable* tt, int edge, int doSplit) {
  if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkEdgUnshare");
  try {
    return EdgUnshare(tt, edge, doSplit);
  } catch (...) {
    // The vectors of the grouping can throw; the exception becomes a status here instead of
    // leaving the exported function.
    return TopoErrCaught("JkEdgUnshare");
  }
}

int JkVtxSplitShl(JsApplTopTable* tt, int vtx, int doSplit) {
  if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkVtxSplitShl");
  try {
    return VtxSplitShl(tt, vtx, doSplit);
  } catch (...) {
    return TopoErrCaught("JkVtxSplitShl");
  }
}

int JkEdgSplitShl(JsApplTopTable* tt, int edge) {
  if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkEdgSplitShl");
  try {
    return EdgSplitShl(tt, edge);
  } catch (...) {
    return TopoErrCaught("JkEdgSplitShl");
  }
}

int JkFaceUnshareSrf(JsApplTopTable* tt, const JsXRef2* face, int* geomIdx) {
  if (geomIdx) *geomIdx = -1;
  if (!tt || !face) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkFaceUnshareSrf");
  // Declared outside the try block so that the handler can release it.
  JsNurbSurf* srf = nullptr;
  try {
    JsShell* shl = nullptr;
    JsFace* fc = nullptr;
    if (int st = JkFaceGet(tt, face->a, face->b, &shl, &fc)) return st;
    if (shl->mod == JK_TT_DELETED || fc->mod == JK_TT_DELETED) return 0;
    const int old = fc->surf;
    if (JkLocGeomCntGet(old, tt) <= 1) return 0;
    if (int st = JkTTGeomTblSurfaceGet(tt, old, &srf)) return st;
    int copy = -1;
    int st = JkTopTabAddGeom(tt, JK_ADDGEOM_SURF, srf, -1, nullptr, &copy);
    JkSrfFree(&srf);
    if (st != 0) return st;
    // The old record loses its use only after the copy exists, so a failed add leaves the count as
    // it was.
    if ((st = JkLocGeomCntSet(JkLocGeomCntGet(old, tt) - 1, old, tt)) != 0) return st;
    // The face is fetched again after the add, before it is written.
    if ((st = JkFaceGet(tt, face->a, face->b, nullptr, &fc)) != 0) return st;
    fc->surf = copy;
    JkFaceMarkMod(fc, 1);
    // Set after the last step that can fail, so every error status comes with -1.
    if (geomIdx) *geomIdx = copy;
    return 0;
  } catch (...) {
    JkSrfFree(&srf);
    return TopoErrCaught("JkFaceUnshareSrf");
  }
}

// Descends from the shell tree through faces, loop trees and pre-edges to the two vertices of each
// edge. The visitors can only answer go or stop, so they leave the reason for stopping in the
// shared st.
int JkShpSetVtxRef(JsApplTopTable* tt, int shape, int* visited) {
  if (!tt || !visited) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkShpSetVtxRef");
  const int nv = JkTtCount(tt->tbl_vrtx);
  for (int i = 0; i < nv; ++i) visited[i] = 0;
  JsShape* shp = nullptr;
  int st = JkTtGetPtr(tt->tbl_shape, shape, &shp);
  if (st != 0) return st;
  if (shp->shl_indx < 0) return 0;
  ttwalk::Marks shells(JkTtCount(tt->tbl_shell));
  // One set of loop marks serves all faces of the walk, not one per face.
  ttwalk::Marks loops(JkTtCount(tt->tbl_loop));
  if (!shells.ok() || !loops.ok()) return TopoErrLog(TOPO_ERR_NO_MEMORY, "JkShpSetVtxRef");
  const bool touch = JgFtrVersion < 2000;
  auto setVtx = [&](int v) {
    JsVertex* rec = nullptr;
    // An index outside the table counts as nothing to do, not as a failure; the visited test keeps
    // a vertex shared by several edges from being set again.
    if (v < 0 || v >= nv || visited[v]) return 0;
    if (int s = JkTtGetPtr(tt->tbl_vrtx, v, &rec)) return s;
    rec->shape_indx = shape;
    if (touch) JkTtTouch(rec);
    visited[v] = 1;
    return 0;
  };
  auto loopVisit = [&](int, JsLoop* lp) {
    if (lp->mod == JK_TT_DELETED) {
      st = 1;
      return ttwalk::Visit::kStop;
    }
    for (int i = 0; i < JkTtCount(lp->list_uvcv); ++i) {
      JsPreEdge* pe = nullptr;
      JsEdge* e = nullptr;
      if ((st = JkTtGetPtr(lp->list_uvcv, i, &pe)) != 0) return ttwalk::Visit::kStop;
      if (pe->mod == JK_TT_DELETED) continue;
      if ((st = JkTtGetPtr(tt->tbl_edge, pe->edg_indx, &e)) != 0) return ttwalk::Visit::kStop;
      if (e->mod == JK_TT_DELETED) {
        st = 1;
        return ttwalk::Visit::kStop;
      }
      if ((st = setVtx(e->vertices[0])) != 0 || (st = setVtx(e->vertices[1])) != 0) return ttwalk::Visit::kStop;
    }
    return ttwalk::Visit::kGo;
  };
  bool stopped = false;
  const int walked = ttwalk::TreeWalk<ttwalk::ShellLinks>(
      tt->tbl_shell, shp->shl_indx, &shells,
      [&](int, JsShell* shl) {
        if (shl->mod == JK_TT_DELETED) {
          st = 1;
          return ttwalk::Visit::kStop;
        }
        for (int f = 0; f < JkTtCount(shl->list_face); ++f) {
          JsFace* fc = nullptr;
          if ((st = JkTtGetPtr(shl->list_face, f, &fc)) != 0) return ttwalk::Visit::kStop;
          if (JkFaceGetMod(fc) == JK_TT_DELETED || fc->lp_indx < 0) continue;
          bool inner = false;
          const int w = ttwalk::TreeWalk<ttwalk::LoopLinks>(tt->tbl_loop, fc->lp_indx, &loops, loopVisit, &inner, 0);
          // The walk's own status counts only when no visitor has reported one, so the first cause
          // is what gets returned.
          if (w != 0 && st == 0) st = w;
          if (st != 0 || inner) return ttwalk::Visit::kStop;
        }
        return ttwalk::Visit::kGo;
      },
      &stopped, 0);
  return st != 0 ? st : walked;
}

// The face triangulator JkTriFace and the release of the per-face data that
// triangulation leaves on a face and its edges.
#include "tess/FaceTri.h"

#include <algorithm>
#include <cstring>
#include <set>

#include "core/JkGlobals.h"
#include "core/JkMem.h"
#include "common/JkException.h"
#include "handles/JkTopoHndl.h"
#include "query/EntDbIdx.h"
#include "table/EdgRep.h"
#include "table/TtEntLists.h"
#include "tess/FaceDivIso.h"
#include "tess/FaceGridNodes.h"
#include "tess/FaceLoopTurn.h"
#include "tess/FaceTriPre1910.h"
#include "tess/GenPreEdgEvents.h"
#include "tess/IsoCrossNodes.h"
#include "tess/TessErr.h"
#include "tess/TessLock.h"
#include "tess/TriCellsDrive.h"

namespace {

constexpr int kOlderTriVersion = 1910;

// The edges of the face, one call per edge record; the listing's status.
template <class Fn>
int ForFaceEdges(JsApplTopTable* tt, const JsXRef2* face, Fn fn) {
  // Looks up each listed index in the edge table and passes over those without a record. An edge
  // listed twice reaches fn twice, so fn must bear repeats.
  JsListObj* edges = nullptr;
  int st = JkFaceGetEdges(tt, face->a, face->b, &edges);
  if (st != 0) return st;
  const auto* idx = static_cast<const int32_t*>(edges->data);
  for (int k = 0; k < edges->count; ++k) {
    auto* e = static_cast<JsEdge*>(JkTtHndlFind(tt->tbl_edge, static_cast<int>(sizeof(JsEdge)), idx[k]));
    if (e) fn(e, idx[k]);
  }
  return JkListDel(&edges);
}

}  // namespace

// The face's node blocks on the edges of turned loops were written along the
// turned loops: put them in the order of the loops as stored.
int FaceTurnedBlocksReverse(JsApplTopTable* tt, const JsXRef2* face, const FaceLoopTurn& turn) {
  int db = -1;
  JkFaceGetDbIdx(tt, face->a, face->b, &db);
  std::set<int> done;
  return ForFaceEdges(tt, face, [&](JsEdge* e, int idx) {
    // The done set keeps an edge met twice from being reversed twice, which would put its nodes
    // back in the turned order.
    if (!e->edge_rep || !turn.Turned(idx) || !done.insert(idx).second) return;
    // A block holds the face's database index, the node count, then the nodes: {7, 3, 10, 11, 12}
    // for face 7 becomes {7, 3, 12, 11, 10}.
    for (EdgRepFace& f : e->edge_rep->face)
      if (f.block && f.block[0] == db) std::reverse(f.block + 2, f.block + 2 + f.block[1]);
  });
}

int FaceEdgRepsClear(JsApplTopTable* tt, const JsXRef2* face) {
  int db = -1;
  JkFaceGetDbIdx(tt, face->a, face->b, &db);
  return ForFaceEdges(tt, face, [db](JsEdge* e, int) {
    if (!e->edge_rep) return;
    for (EdgRepFace& f : e->edge_rep->face) {
      // Blocks of other faces on a shared edge carry another index and stay. The cleared entry
      // itself also stays in the list, with count 0.
      if (!f.block || f.block[0] != db) continue;
      JkMemFree(&f.block);
      f.count = 0;
    }
  });
}

int DeleteEdgeReps(JsApplTopTable* tt, const JsXRef2* face) {
  if (!tt || !face) return TessErrLog(TESS_ERR_BAD_ARG, "DeleteEdgeReps");
  return ForFaceEdges(tt, face, [](JsEdge* e, int) { FreeEdgRep(e); });
}

void FaceFacetDataFree(JsApplTopTable* tt, const JsXRef2* face, int noInner) {
  JsFace* f = JcTtFcHndl(tt, *face).entPtr();
  FaceRep* rep = static_cast<FaceRep*>(f->app.data);
  FaceRepFree(&rep);
  f->app.data = nullptr;
  f->app.kind = -1;
  FreePreEdgEvn(tt, face, noInner);
}

// From the allocation of the FaceRep on, a stage runs only while st is 0, so the first failure
// passes over the later stages and its status reaches the caller; the release at the end runs
// either way.
int JkTriFace(double tol, const JsXRef2* face, JsApplTopTable* tt, int* count, JsTriIdx** tris, FaceRep** repOut) {
  if (!face || !tt || !count || !tris || !repOut) return TessErrLog(TESS_ERR_BAD_ARG, "JkTriFace");
  if (JgFtrVersion < kOlderTriVersion) return JkTriFacePre1910(tol, face, tt, count, tris, repOut);
  *count = 0;
  *tris = nullptr;
  *repOut = nullptr;
  const double small = tol * 1e-5;
  JsFace* frec = nullptr;
  FaceRep* rep = nullptr;
  FaceLoopTurn turn;
  int st = 0;
  try {
    st = TriLocked([&] { return FaceEdgRepsClear(tt, face); });
    if (st == 0) {
      frec = JcTtFcHndl(tt, *face).entPtrNE();
      if (!frec) st = TessErrLog(TESS_ERR_BAD_ARG, "JkTriFace");
    }
    if (st == 0) {
      if (JkMemAlloc(sizeof(FaceRep), &rep) != 0) return TessErrLog(TESS_ERR_NO_MEMORY, "JkTriFace");
      std::memset(static_cast<void*>(rep), 0, sizeof *rep);
      // The isoline and grid stages are handed the face, not rep, and reach the FaceRep through
      // the application data, so it has to hang there before they run.
      frec->app.data = rep;
      st = TriLocked([&] { return turn.Turn(tt, frec); });
    }
    if (st == 0) {
      st = TriLocked([&] { return GenPreEdgEvents(0, tt, face, 0, tol, 2 * small, 2 * small); });
    }
    if (st == 0) {
      const double settings[2] = {tol, 0.0};
      // A JkException from the division becomes 101 here; without this inner catch the outer one
      // would answer with its general status.
      try {
        st = FaceDivIso(settings, tt, face, 0) == 0 ? 0 : kTriFaceDivision;
      } catch (const JK::JkException&) {
        st = kTriFaceDivision;
      }
    }
    int32_t capacity = 0;  // the cores grow it: the grid node count is kept apart
    if (st == 0) {
      // nu and nv are 0 from the memset until the division has run, so this cannot move up. A 4 by
      // 5 grid starts capacity at 20.
      capacity = rep->nu * rep->nv;
      st = IsoShiftOffStraightPEs(frec, tt);
    }
    if (st == 0 && TriLocked([&] { return FacePreEdgRepsMk(tt, face, 0, 1); }) != 0) st = kTriFaceCrossing;
    if (st == 0) st = FaceRepSortIsoNodes(frec);
    if (st == 0) st = FaceRepAddGridNodes(tt, frec);
    if (st == 0) st = FaceRepSortIsoNodes(frec);
    if (st == 0) {
      JsTriCellsParams params{};
      params.mode = kTriOutIndices;
      // The cores write through these pointers, so *count and *tris may already be set when a
      // failure becomes 105.
      params.idx = JsTriOutIdx{1e-12, tol, &capacity, count, tris};
      if (TriCellsDrive(tt, face, &params) != 0) st = kTriFaceCores;
    }
    if (st == 0) st = TriLocked([&] { return FaceEdgRepNodesSet(frec, tt, face); });
    if (st == 0) st = TriLocked([&] { return FaceTurnedBlocksReverse(tt, face, turn); });
  } catch (...) {
    st = TessErrCaught("JkTriFace");
  }
  // A try of its own, so that the loops are restored and the events freed also after a stage
  // threw. A throw here sets the status only when no stage failed before.
  try {
    TriLocked([&] {
      turn.Restore(tt);
      FreePreEdgEvn(tt, face, 0);
      return 0;
    });
  } catch (...) {
    const int caught = TessErrCaught("JkTriFace");
    if (st == 0) st = caught;
  }
  *repOut = rep;
  if (frec) {
    frec->app.data = nullptr;
    frec->app.kind = 0;
  }
  return st;
}

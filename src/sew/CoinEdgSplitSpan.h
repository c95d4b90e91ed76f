#pragma once
// Internal: what both coincident-edge splits build for one edge before they
// look for vertices on it: its curve piece over the edge's range with the
// span boxes and the oriented box that filter the vertices, the vertices of
// its faces, and the projection of a vertex onto the piece.
#include <array>
#include <memory>
#include <set>
#include <vector>

#include "geom/GeomBox.h"
#include "geom/GeomRecords.h"
#include "sew/SewUtil.h"
#include "table/TopTable.h"

struct CoinEdgPiece {
  sewutil::CrvPtr owned;                     // the extracted piece, null when the full curve serves
  const JsNurbCurv* crv = nullptr;           // the piece
  std::vector<std::array<double, 6>> spans;  // the box of each window of degree + 1 control points
  JsOrBndBox obb{};                          // the piece's oriented box
};

// The piece of full over [t0, t1] (the curve itself when both lie within
// 1e-9 of its domain's ends), its span boxes and oriented box; with
// ownBox the piece's box (crv->box, which the vertex walk meets) is
// recomputed from its control points (the curve record carries no
// tolerance of its own to grow it by). The failing geometry call's status.
int CoinEdgPieceMk(const JsNurbCurv* full, double t0, double t1, bool ownBox, CoinEdgPiece* piece);
// Whether a span box grown by tol holds p; then *t and *d the parameter and
// distance of the piece's point nearest p. 1 when the projection fails.
int CoinEdgPieceProj(const CoinEdgPiece& piece, const JsPoint& p, double tol, bool* near, double* t, double* d);
// The vertices of the given faces (JkTopTabGetAsoc from face to vertex).
int CoinEdgFaceVtxs(JsApplTopTable* tt, const std::vector<JsXRef2>& faces, std::set<int>* vtxs);
// The faces of edge e, in order.
int CoinEdgFaces(JsApplTopTable* tt, int e, std::vector<JsXRef2>* faces);
// A candidate of the splits: live, at most one pre-image, not SEAM or DEGEN.
inline bool CoinEdgSplitCand(const JsEdge* e) {
  return e->mod != JK_TT_DELETED && JkTtCount(e->list_img) <= 1 && e->type != JK_EDG_SEAM && e->type != JK_EDG_DEGEN;
}

// Visits the vertex keys (user[0]) of the volume's leaves whose boxes meet
// box grown by tol, depth first, skipping every subtree whose box does not:
// visit(v) answers 0 to go on, else the status that ends the walk.
template <class Visit>
int CoinEdgVolWalk(const JsHierBndVol* vol, const double* box, double tol, Visit visit) {
  const JsHierBndVol* node = vol && vol->nchild > 0 ? vol : nullptr;
  while (node) {
    if (!JkBndBoxIsect(3, node->box, box, tol)) {
      node = JkHierBndVolNxt(node);
    } else if (node->nchild > 0) {
      node = node->child;
    } else {
      const int v = node->user[0];
      node = JkHierBndVolNxt(node);
      if (const int st = visit(v); st != 0) return st;
    }
  }
  return 0;
}

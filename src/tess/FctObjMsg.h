#pragma once
// Internal to the folder: the message handlers the facet and per-vertex
// object classes share over packed vertex arrays: the vertex inquiry, the
// transform of points, normals and a box, the drop of the owning face's
// vertex buffer, and the dump labels.
#include <cstdint>

#include "access/CdXform.h"
#include "access/CdXformGet.h"
#include "common/DbMsg.h"
#include "disp/DispPick.h"
#include "disp/DispPubVars.h"
#include "disp/DispVbo.h"
#include "om/OmTypes.h"
#include "om/OmUndo.h"
#include "pick/CdPickRec.h"
#include "tess/FctObjInt.h"

namespace Halvern::Tarvo::Db::FctObj {

// Labels of the library's message file the classes show.
enum : int {
  kMsgFacetClass = 2810,  // class 66
  kMsgTolerance = 2811,
  kMsgTriangles = 2812,
  kMsgStrips = 2813,
  kMsgVertices = 2814,
  kMsgTriVtxClass = 2815,   // class 154
  kMsgStripClass = 2816,    // class 155
  kMsgHierClass = 2817,     // class 161
  kMsgTriVtx2Class = 2818,  // class 159
  kMsgLevels = 2819,
  kMsgPointsList = 2820,
  kMsgNormalsList = 2821,
  kMsgTexList = 2822,
  kMsgColourList = 2823,
  kMsgTMapList = 2824,
  kMsgAnalysisList = 2825,
  kMsgAnalysisMode = 2826,
  kMsgTxtureClass = 2827,     // class 180
  kMsgTxtureLocClass = 2828,  // class 117
  kMsgKind = 2829,
  kMsgValue = 2830,
  kMsgVertexObject = 2831,
  kMsgIndexList = 2832,
  kMsgName = 2833,
  kMsgEntityList = 2834,
  kMsgInputObject = 2835,
  kMsgForm = 2836,
};

// The undo step of a transform.
constexpr int kUndoXform = -3;

// Method 30: arg1 an int, the vertex index; arg2 three doubles. The point
// of vertex *index of nVtx points; an index outside 0 .. nVtx - 1 becomes -1.
inline int VertexAnswer(JsObjMsg* msg, const float* pts, int nVtx) {
  auto* index = reinterpret_cast<int*>(msg->arg1);
  auto* point = reinterpret_cast<double*>(msg->arg2);
  if (!index || !point) return DbErrLog(kDbErrNullArg, "facet method 30");
  if (!pts || *index < 0 || *index >= nVtx) {
    *index = -1;
    return 0;
  }
  for (int k = 0; k < 3; ++k) point[k] = pts[3 * *index + k];
  return 0;
}

// Method 28: arg1 the pick record. The vertex nearest the cursor within the
// display's aperture (diInqClosestPt3Z) becomes the pick point, its index
// the snapped number with the pick depth, the current view kept; without
// one nothing is set.
inline int VertexPick(JsObjMsg* msg, const float* pts, int nVtx) {
  auto* rec = reinterpret_cast<JsPickRec*>(msg->arg1);
  if (!rec) return DbErrLog(kDbErrNullArg, "facet method 28");
  if (!pts || nVtx < 1) return 0;
  float best[3] = {0, 0, 0};
  const int k = diInqClosestPt3Z(rec->devPnt, pts, nVtx, best);
  if (k == kDiNoPoint) return 0;
  for (int d = 0; d < 3; ++d) rec->pnt[d] = best[d];
  rec->pntSet = 1;
  rec->snap[0] = static_cast<float>(k);
  rec->snap[1] = static_cast<float>(rec->ftrDepth);
  const YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  if (pv && pv->curView) rec->snapView = *pv->curView;
  return 0;
}

// Points (and normals, either may be null) of n vertices through the
// matrix: points by CdXformPnt, normals by CdXformDir, in double precision.
inline void XformVertices(const JsMat3* mat, int n, float* pts, float* nrm) {
  for (int i = 0; pts && i < n; ++i) CdXformPntF(mat, pts + 3 * i);
  for (int i = 0; nrm && i < n; ++i) {
    double d[3] = {nrm[3 * i], nrm[3 * i + 1], nrm[3 * i + 2]};
    CdXformDir(mat, d);
    for (int k = 0; k < 3; ++k) nrm[3 * i + k] = static_cast<float>(d[k]);
  }
}

// A box of the stored order (x min, y min, z min, x max, y max, z max) in
// the interleaved order of the box helpers, and back.
template <class T>
void BoxToPairs(const T* stored, double out[6]) {
  for (int k = 0; k < 3; ++k) {
    out[2 * k] = static_cast<double>(stored[k]);
    out[2 * k + 1] = static_cast<double>(stored[3 + k]);
  }
}
template <class T>
void BoxFromPairs(const double pairs[6], T* stored) {
  for (int k = 0; k < 3; ++k) {
    stored[k] = static_cast<T>(pairs[2 * k]);
    stored[3 + k] = static_cast<T>(pairs[2 * k + 1]);
  }
}

// A stored box through the matrix.
template <class T>
void XformStoredBox(const JsMat3* mat, T* stored) {
  double b[6];
  BoxToPairs(stored, b);
  CdXformBox(mat, b);
  BoxFromPairs(b, stored);
}

// Marks the object changed with an undo step for a transform; 1 when it
// cannot be marked.
inline int TouchForXform(JsObjHandle* h) {
  OmDocXnAddOp(JgOm, ActiveBin(), h->idx, kUndoXform);
  if (Touch(h) != 0 || OmUpdHandle(h) != 0) return 1;
  return 0;
}

// The vertex buffer of the face that owns the object (its owner word), when
// it has one, dropped from the display.
inline void DropOwnerVbo(JsObjHandle* h) {
  if (h->obj && h->obj->bin && h->obj->owner >= 1) diVBOFaceDB_Delete(h->obj->bin->id, h->obj->owner);
}

}  // namespace Halvern::Tarvo::Db::FctObj

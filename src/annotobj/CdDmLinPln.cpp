// The planes behind a line of a drawing view: the model face the line is
// the edge view of, or the faces of the straight edge it shows, found
// through the line's view reference and label.
#include <vector>

#include "access/CdNrb.h"
#include "access/CdObjClass.h"
#include "access/CdObjMat.h"
#include "access/CdObjVar.h"
#include "access/PathEnvScope.h"
#include "annotobj/CdDmView.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "common/DbVec3.h"
#include "drawview/CdV3ref.h"
#include "feature/CdId.h"
#include "feature/CdLblEval.h"
#include "feature/CdLblWords.h"
#include "geom/GeomRecog.h"
#include "om/OmArray.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmLbl.h"
#include "om/OmLocate.h"
#include "part/CdEdgeQuery.h"

using Halvern::Tarvo::Db::PathEnvScope;

namespace {

constexpr int kVarKind = 13;     // the view's kind character
constexpr int kIdViewRef = 2;    // the line's view reference
constexpr int kIdLabelObj = 3;   // the line's label object
constexpr int kKindSectA = '&';  // views whose label is walked word by word
constexpr int kKindSectB = '%';
constexpr int kKindSectC = 20;

int ClassOf(int index) { return JgOm && JgOm->activeBin && index >= 1 ? OmBinObjClassIdx(JgOm->activeBin, index) : -1; }

// The words of the label object: an integer array's words, else its label.
int LabelOf(int obj, std::vector<int>* out) {
  JsObjHandle h{obj, nullptr, 0};
  if (OmUpdHandle(&h) != 0 || !h.obj) return 1;
  if (h.obj->classId == kOmClassInteger && h.obj->record) {
    const auto* w = static_cast<const int*>(h.obj->record);
    out->assign(w, w + h.obj->size / static_cast<int>(sizeof(int)));
  } else if (h.obj->lbl && h.obj->lblLen > 0) {
    out->assign(h.obj->lbl, h.obj->lbl + h.obj->lblLen);
  }
  while (!out->empty() && out->back() == 0) out->pop_back();
  return 0;
}

// The plane of a planar face: 0 and its frame; 1 when it is no plane.
int FacePlane(int face, const double pts[6], JsMat3* m) {
  JsObjHandle h{face, nullptr, 0};
  JsGeomEnt g{};
  if (CdNrbGet(&h, 1, 0, 0, &g) != 0) return 1;
  JsSrfPrim* prim = nullptr;
  const bool plane = g.srf && JkNrb2SrfPrim(g.srf, &prim) == 0 && prim && prim->kind == JK_PRIM_PLANE;
  JsPoint n{};
  if (plane) n = JsPoint{prim->frame[2], prim->frame[6], prim->frame[10]};
  FreeSrfPrim(&prim);
  CdNrbFree(&h, &g);
  if (!plane) return 1;
  const JsPoint o{pts[0], pts[1], pts[2]};
  const JsPoint d = dbvec::Sub(JsPoint{pts[3], pts[4], pts[5]}, o);
  const JsPoint cols[4] = {d, dbvec::Cross(n, d), n, o};
  JsMat3 out{};
  for (int c = 0; c < 4; ++c) {
    out.m[0][c] = cols[c].x;
    out.m[1][c] = cols[c].y;
    out.m[2][c] = cols[c].z;
  }
  *m = out;
  return 0;
}

// The planes of an entity into the out matrices not yet filled (*filled
// counts them): a planar face, or each planar face of a straight edge.
int Planes(int ent, const double pts[6], JsMat3 planes[2], int* filled) {
  const int cls = ClassOf(ent);
  if (cls == kCdClsFace) {
    if (*filled >= 2) return 0;
    if (FacePlane(ent, pts, &planes[*filled]) != 0) return 1;
    ++*filled;
    return 0;
  }
  if (cls != kCdClsEdge) return 1;
  JsObjHandle h{ent, nullptr, 0};
  JsGeomEnt g{};
  if (CdNrbGet(&h, 1, 0, 0, &g) != 0) return 1;
  JsCrvPrim prim{};
  const bool straight = g.crv && JkNrb2CrvPrim(g.crv, &prim) == 0 && prim.kind == JK_CPRIM_LINE;
  CdNrbFree(&h, &g);
  if (!straight) return 1;
  int faces[2] = {-1, -1};
  if (CdEdgeGetFace(&h, faces) != 0) return 1;
  const int n = faces[0] == faces[1] ? 1 : 2;
  for (int i = 0; i < n && *filled < 2; ++i) {
    JsObjHandle f{faces[i], nullptr, 0};
    if (faces[i] < 1 || CdObjIsPlane(&f) != 1) continue;
    JsMat3 m{};
    if (CdObjGetMat(faces[i], &m) != 0) return 1;
    m.ident = 0;
    planes[(*filled)++] = m;
  }
  return 0;
}

bool FaceWord(int w) { return w == kLblEdge || IsFaceType(w) != 0; }

}  // namespace

int CdDmCalLinPln(int view, int line, const double pts[6], JsMat3 planes[2]) {
  constexpr const char* kOp = "CdDmCalLinPln";
  if (!pts || !planes) return DbErrLog(kDbErrNullArg, kOp);
  if (ClassOf(line) != kCdClsLine2) return 0;
  try {
    PathEnvScope env;
    int32_t kindWord = 0;
    if (CdObjVarGetIdx(view, kVarKind, &kindWord) != 0) return 1;
    const int kind = kindWord & 0xFF;
    int ref = -1, lblObj = -1;
    if (CdIdGet(line, kIdViewRef, &ref) != 0 || CdIdGet(line, kIdLabelObj, &lblObj) != 0 || ref < 1 || lblObj < 1)
      return 1;
    std::vector<int> lbl;
    if (LabelOf(lblObj, &lbl) != 0 || lbl.empty()) return 1;
    lbl.push_back(0);
    if (lbl[0] == kLblParent) {
      const int at = CdLblGetPar(lbl.data());
      if (at >= 1) lbl.erase(lbl.begin(), lbl.begin() + at);
    }
    size_t first = 0;
    while (lbl[first] == kLblSkip && lbl.size() - first - 1 >= 2) ++first;
    lbl.erase(lbl.begin(), lbl.begin() + static_cast<std::ptrdiff_t>(first));
    if (!FaceWord(lbl[0])) return 1;
    JsObjHandle rh{ref, nullptr, 0};
    JsV3refData data{};
    if (CdV3refGetData(&rh, 0, &data, 0) != 0) return 1;
    int located = -1;
    if (OmObjLocate(data.file, data.part, &located, 0) != 0 || located < 1) return 1;
    if (CdPickPathAct(data.pathCount, data.path) != 0) return 1;
    int filled = 0;
    if (kind != kKindSectA && kind != kKindSectB && kind != kKindSectC) {
      JsObjHandle ent{-1, nullptr, 0};
      if (CdLblEval(0, lbl.data(), &ent) != 0 || ent.idx < 1) return 0;
      return Planes(ent.idx, pts, planes, &filled);
    }
    // A section's label: each face word (the last word aside) starts a
    // label of its own.
    const size_t words = lbl.size() - 1;
    for (size_t w = 0; w + 1 < words && filled == 0; ++w) {
      if (!FaceWord(lbl[w])) continue;
      JsObjHandle ent{-1, nullptr, 0};
      if (CdLblEval(0, lbl.data() + w, &ent) != 0 || ent.idx < 1) continue;
      if (Planes(ent.idx, pts, planes, &filled) != 0) return 1;
    }
    return 0;
  } catch (...) {
    return DbErrCaught(kOp);
  }
}

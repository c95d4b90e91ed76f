// The topological label of an edge: its two faces' labels and two position
// words, with the positions of a seam on one face taken from its coedges'
// parameter curves.
#include <algorithm>
#include <vector>

#include "access/CdErr.h"
#include "common/DbMsg.h"
#include "om/OmObj.h"
#include "core/JkGlobals.h"
#include "om/OmLbl.h"
#include "part/CdEdge.h"
#include "part/CdEdgeInt.h"
#include "part/CdEdgeQuery.h"
#include "part/CdFace.h"
#include "part/CdLoop.h"
#include "display/CdLoopInfo.h"
#include "feature/CdLblCmp.h"
#include "part/CdLoopInt.h"
#include "part/CdPedge.h"

using namespace Halvern::Tarvo::Db::Topo;
using namespace Halvern::Tarvo::Db::EdgeQ;

namespace {

constexpr int kLblMark = -46;         // the word that opens an edge label
constexpr int kLblMethodSeamPos = 8;  // from: a seam on one face labels its sides by their curves
constexpr int kSeamPosNone = 9;       // the position of a side without a stored curve revision

// The stored revision of the coedge's parameter curve when it is of class
// 117, else 0.
int CurveRevision(int pedge) {
  JsCdPedge p{};
  if (!Copy<JsCdPedge>(pedge, kCdPedgeClass, &p, false)) return 0;
  JsObjHandle g{p.geom, nullptr, 0};
  if (p.geom < 1 || OmUpdHandle(&g) != 0 || !g.obj || g.obj->classId != kCdClsOnePntCrv) return 0;
  return g.obj->revision;
}

// The label words of face (terminator not included); {-1} without one.
void FaceWords(int face, std::vector<int>* out) {
  const int* l = face >= 1 ? OmLblPtrIdx(face) : nullptr;
  if (!l || !*l) {
    out->push_back(-1);
    return;
  }
  for (; *l; ++l) out->push_back(*l);
}

}  // namespace

int CdEdgeLblMk(int edge, int face1, int face2, int pos1, int pos2) {
  JsObjHandle h{edge, nullptr, 0};
  try {
    const JsCdEdge* e = Err<JsCdEdge>(&h, kCdEdgeClass);
    if (!e) return 1;
    const JsCdEdge r = *e;
    std::vector<int> live;
    if (r.pedgeList < 1 || LiveCoedges(r, &live) != 0 || live.empty()) {
      CdErrObjName(kDbErrEdgeNoLabel, &h);
      return 1;
    }
    OmLblDel(&h);
    if (r.type == 1 && face1 == face2 && pos1 < 1 && JgLblMethod >= kLblMethodSeamPos) {
      face2 = -1;
      int lo = CurveRevision(live[0]);
      int hi = live.size() >= 2 ? CurveRevision(live[1]) : 0;
      if (lo > hi) std::swap(lo, hi);
      pos1 = lo * 10;
      if (pos1 < 1) pos1 = hi * 10 > 0 ? hi * 10 : kSeamPosNone;
      if (pos2 < 1) pos2 = hi * 10 > 0 ? hi * 10 : kSeamPosNone;
    }
    std::vector<int> words{kLblMark};
    FaceWords(face1, &words);
    if (face2 >= 1) {
      FaceWords(face2, &words);
    } else {
      words.push_back(-1);
    }
    words.push_back(pos1 == 0 ? -1 : pos1);
    words.push_back(pos2 == 0 ? -1 : pos2);
    words.push_back(0);
    return OmLblSet(&h, words.data()) != 0 ? 1 : 0;
  } catch (...) {
    return DbErrCaught("CdEdgeLblMk");
  }
}

namespace {

constexpr uint8_t kFlagNoLabel = 4;    // object-manager flag 4: the label is not made
constexpr int kLblMethodLexOrder = 6;  // from: two single-loop faces are ordered by their labels

// 1 when the face has one outer loop and no inner or next loop.
bool SingleLoop(int face) {
  JsCdFace f{};
  JsCdLoop l{};
  if (!FaceRec(face, &f) || !Copy<JsCdLoop>(f.idx_first_loop, kCdLoopClass, &l, false)) return false;
  return l.nextOuter < 1 && l.firstInner < 1;
}

}  // namespace

namespace Halvern::Tarvo::Db::EdgeQ {

int LabelFromFaces(JsObjHandle* h) {
  if (OmLblExists(h) || (h->obj->flags & kFlagNoLabel) != 0) return 0;
  const JsCdEdge r = *static_cast<const JsCdEdge*>(h->obj->record);
  std::vector<int> live;
  if (LiveCoedges(r, &live) != 0 || live.empty()) return CdEdgeLblMk(h->idx, -1, -1, 0, 0);
  int a = PedgeFace(live[0], false);
  int b = live.size() >= 2 ? PedgeFace(live[1], false) : a;
  const bool sa = SingleLoop(a), sb = SingleLoop(b);
  if (sb && !sa) {
    std::swap(a, b);
  } else if (sa && sb && JgLblMethod >= kLblMethodLexOrder && a != b) {
    const int* la = OmLblPtrIdx(a);
    const int* lb = OmLblPtrIdx(b);
    if (la && lb && CdObjLblLexCmp(lb, la) > 0) std::swap(a, b);
  }
  return CdEdgeLblMk(h->idx, a, b, 0, 0);
}

}  // namespace Halvern::Tarvo::Db::EdgeQ

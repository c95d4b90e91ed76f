// The geometry a dimension measures for a 3D point picked on one of its
// items: the point copied into the input bin, its dimension evaluated as
// picks see it and the named element made one 2D curve, carried into the
// drawing when the dimension belongs to a drawing view.
#include "annotobj/CdDimGeomEval.h"

#include "access/ActiveSlotScope.h"
#include "access/CdNrb.h"
#include "access/CdObjState.h"
#include "access/JsObjGenAt.h"
#include "annotobj/CdDmEvalInt.h"
#include "annotobj/CdDmView.h"
#include "annot/JsCdDim.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "curve/CdPnt3.h"
#include "curve/CdWire.h"
#include "dimcalc/DmPickTran.h"
#include "input/InpDataCopy.h"
#include "input/JkInpEnt.h"
#include "om/OmBin.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmObj.h"

using Halvern::Tarvo::Db::ActiveSlotScope;
using Halvern::Tarvo::Db::DmEval::EvalForPick;
using Halvern::Tarvo::Db::DmEval::Evaluated;

namespace {

constexpr int kCopySlot = 0;      // the input bin the point is copied into
constexpr int kTypeCtrLine = 79;  // centre lines: the member's first element
constexpr int kTypeCtrLine2 = 86;

void Clear(JsGeomEnt* g) {
  *g = JsGeomEnt{};
  g->id = -1;
  g->id2 = -1;
}

// The manager's state word and active slot as found, and the temporary
// copy, put back and deleted on every way out.
class Restore {
 public:
  Restore() : doc_(JgOm), slot_(JgOm ? JgOm->activeSlot : 0), state_(JgOm ? JgOm->state : 0) {
    if (doc_) doc_->state = 0;
  }
  ~Restore() {
    if (!doc_) return;
    if (copy_ >= 1 && doc_->bins[kCopySlot]) OmDocNetDelIdx(doc_, doc_->bins[kCopySlot], copy_);
    OmBinSetActive(slot_);
    doc_->state = state_;
    JgOmActiveVBOFile = -1;
  }
  Restore(const Restore&) = delete;
  Restore& operator=(const Restore&) = delete;
  int copy_ = -1;  // the copy in the input bin, -1 none

 private:
  JsObjDoc* doc_;
  int32_t slot_;
  int32_t state_;
};

bool Drawn(int32_t flag) { return flag != kDmElemEmpty && flag != kDmElemGroupEnd; }

// The 2D wire of an element of kind `kind`; false for a kind that is no
// line, circle or arc, and for an empty slot.
bool WireOf(int kind, const void* e, JsObjWire* w) {
  switch (kind) {
    case kDmHitLine:
    case kDmHitLine2: {
      const auto* l = static_cast<const JsDmLine*>(e);
      if (!Drawn(l->words[kDmLineFlag])) return false;
      w->cls = kCdClsLine2;
      w->v[0] = l->x1;
      w->v[1] = l->y1;
      w->v[2] = l->x2;
      w->v[3] = l->y2;
      return true;
    }
    case kDmHitCircle: {
      const auto* c = static_cast<const JsDmCircle*>(e);
      if (!Drawn(c->visible)) return false;
      w->cls = kCdClsCircle2;
      w->v[0] = c->cx;
      w->v[1] = c->cy;
      w->v[2] = c->radius;
      return true;
    }
    case kDmHitArc: {
      const auto* a = static_cast<const JsDmArc*>(e);
      if (!Drawn(a->visible)) return false;
      w->cls = kCdClsArc2;
      w->v[0] = a->radius;
      w->v[1] = a->start;
      w->v[2] = a->end;
      w->v[3] = a->cx;
      w->v[4] = a->cy;
      return true;
    }
    default: return false;
  }
}

// The view a dimension belongs to (its host, a drawing view), -1 none.
int ViewOf(JsObjHandle dim) {
  if (OmUpdHandle(&dim) != 0 || !dim.obj->record || dim.obj->size < static_cast<int>(sizeof(JsCdDim))) return -1;
  const int host = static_cast<const JsCdDim*>(dim.obj->record)->host;
  return host >= 1 && OmBinObjClassIdx(JgOm->activeBin, host) == kCdClsView ? host : -1;
}

int Eval(int slot, int index, JsGeomEnt* geom, Restore* keep) {
  if (CdCopyData(slot, index, kCopySlot, &keep->copy_) != 0 || keep->copy_ < 1) return 1;
  // The labels of the copy made persistent; a point whose conversion is
  // refused keeps the label it was copied with.
  CdObjCvtLbl(keep->copy_, kCopySlot, 0, 1);
  if (OmBinSetActive(kCopySlot) != 0) return 1;
  uint8_t kind = 0, b1 = 0, b2 = 0;
  uint16_t item = 0;
  if (CdPnt3InqCop2Dat(keep->copy_, &kind, &item, &b1, &b2) != 0) return 1;
  JsObjHandle dim{-1, nullptr, 0};
  if (JkInpOh(keep->copy_, &dim) != 0 || dim.idx < 1) return 1;
  if (OmBinObjClassErr(JgOm->activeBin, &dim, kCdClsDim) != 0) return 1;
  Evaluated e;
  if (EvalForPick(&dim, &e) != 0) return 1;
  int code = kind, group = b1 >= 1 ? b1 : 1, idx = item;
  double point[2] = {};
  float param = 0.0f;
  // The item named: its element kind and index in the member's group.
  if (dmPickCopiousTran(0, &e.info, &e.at, &e.out, &code, &group, &idx, 0, point, &param) != 0) return 0;
  const bool first = e.info.type == kTypeCtrLine || e.info.type == kTypeCtrLine2;
  void* elem = nullptr;
  if (dmGetCopious(group, first ? -1 : idx, code, &e.out, &elem) != 0 || !elem) return 0;
  JsObjWire w{};
  if (!WireOf(code, elem, &w)) return 0;
  JsGeomEnt g{};
  Clear(&g);
  if (Cd2DWireToGeom(&w, &g) != 0 || !g.crv) {
    CdNrbFree(nullptr, &g);
    return 1;
  }
  if (const int view = ViewOf(dim); view >= 1) {
    JsMat3 v{};
    if (CdDmGetVuMat(view, &v, nullptr) != 0 || CdDmXformCrv2Dwg(&v, g.crv) != 0) {
      CdNrbFree(nullptr, &g);
      return 1;
    }
  }
  *geom = g;
  return 0;
}

}  // namespace

int CdDimGeomEval(int slot, int index, JsGeomEnt* geom) {
  constexpr const char* kOp = "CdDimGeomEval";
  if (!geom) return DbErrLog(kDbErrNullArg, kOp);
  Clear(geom);
  if (!JgOm) return 1;
  try {
    Restore keep;
    return Eval(slot, index, geom, &keep);
  } catch (...) {
    CdNrbFree(nullptr, geom);
    Clear(geom);
    return DbErrCaught(kOp);
  }
}

int CdPnt3GeomEval(int slot, int index, JsObjHandle* input, JsGeomEnt* geom) {
  constexpr const char* kOp = "CdPnt3GeomEval";
  if (geom) Clear(geom);
  if (input) *input = JsObjHandle{-1, nullptr, 0};
  try {
    if (input) {
      ActiveSlotScope keep(JgOm ? JgOm->activeSlot : 0);
      if (JkInpOh(index, input) != 0) return 1;
    }
    if (geom && CdDimGeomEval(slot, index, geom) != 0) return 1;
    return 0;
  } catch (...) {
    return DbErrCaught(kOp);
  }
}

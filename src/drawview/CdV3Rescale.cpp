// Rescaling a drawing view: the geometry scaled about the view's origin by
// the ratio of the scales, the scale stored with its ratio of integers.
#include "drawview/CdV3Rescale.h"

#include <cmath>

#include "common/DbMsg.h"
#include "core/JkNumeric.h"
#include "access/CdObjLink.h"
#include "access/CdTarg.h"
#include "drawview/CdV3AssTbl.h"
#include "drawview/CdV3Assoc.h"
#include "drawview/CdV3UpdDpnd.h"
#include "drawview/CdView3Geom.h"
#include "drawview/CdView3Query.h"
#include "drawview/DrawViewHooks.h"
#include "om/OmHandle.h"
#include "sheet/CdDrawing.h"
#include "sheet/CdDrawingViewLbl.h"
#include "drawview/JsView3.h"
#include "geom/GeomTol.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmObj.h"

namespace {

using R = JsView3;
constexpr double kRatTol = 1e-10;

JsObjBin* Bin() { return JgOm ? JgOm->activeBin : nullptr; }

int32_t* GroupField(R* r, int kind) {
  return reinterpret_cast<int32_t*>(reinterpret_cast<uint8_t*>(r) + CdView3GeomListOffset(kind));
}

// Whether any geometry list of the view has a member.
bool HasGeom(R* r) {
  for (int k = 1; k <= kCdV3GeomKinds; ++k)
    if (*GroupField(r, k) >= 1 && OmBinGrpHasObj(Bin(), *GroupField(r, k))) return true;
  return false;
}

// The members of every geometry list transformed by mat.
int Transform(const R& r, const JsMat3& mat) {
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodXform);
  m.arg1 = reinterpret_cast<uintptr_t>(&mat);
  for (int k = 1; k <= kCdV3GeomKinds; ++k) {
    const int32_t g = *GroupField(const_cast<R*>(&r), k);
    if (g >= 1 && OmDocGrpMsgIdx(JgOm, Bin(), g, &m) != 0) return 1;
  }
  return 0;
}

// The uniform scaling by ratio about the origin (x, y, z).
JsMat3 ScaleAbout(double ratio, const double o[3]) {
  JsMat3 m{};
  for (int k = 0; k < 3; ++k) {
    m.m[k][k] = ratio;
    m.m[k][3] = o[k] * (1.0 - ratio);
  }
  const bool ident = std::fabs(ratio - 1.0) <= JgTolPoint && std::fabs(m.m[0][3]) <= JgTolPoint &&
                     std::fabs(m.m[1][3]) <= JgTolPoint && std::fabs(m.m[2][3]) <= JgTolPoint;
  m.ident = ident ? 1 : 0;
  return m;
}

}  // namespace

int JgCdV3BrkSectNest = 0;

namespace {

// Raised for the length of one recursive step.
struct Nest {
  Nest() { ++JgCdV3BrkSectNest; }
  ~Nest() { --JgCdV3BrkSectNest; }
};

// The views that follow the view's scale on the active drawing: its
// associated view (a detail view's partner), the views derived from it
// and its broken-out views.
int Followers(JsObjHandle* view, int type, double scale) {
  if (type == kCdV3TypeDetail) {
    int assoc = -1;
    if (CdV3GetAssocVuIdx(view->idx, 0, &assoc) == 0 && assoc >= 1) {
      JsObjHandle a{assoc, nullptr, 0};
      if (CdV3ViewRescale(&a, scale) != 0) return 1;
    }
  }
  JsObjHandle parent{}, active{};
  if (JgTargObj && CdObjGetPar(view, &parent) == 0 && OmBinObjClass(Bin(), &parent) == kCdDrawingClass) {
    JsObjHandle sheet = JgTargObj->handle;
    if (CdDrawingActiveGet(&sheet, &active) == 0 && active.idx == parent.idx) {
      if (CdView3ChildScaleSet(&parent, view, scale) != 0) return 1;
    }
  }
  // The outermost call lists every broken-out view below the view, nested
  // ones too: those it rescales do not pass the scale on again.
  if (JgCdV3BrkSectNest > 0) return 0;
  JsListObj* sects = nullptr;
  int st = CdTargIsSheet() ? CdV3BrkSects(view, &sects) : 0;
  for (int k = 0; st == 0 && sects && k < sects->count; ++k) {
    JsObjHandle b{static_cast<int32_t*>(sects->data)[k], nullptr, 0};
    Nest n;
    st = CdV3ViewRescale(&b, scale);
  }
  JkListDel(&sects);
  return st != 0 ? 1 : 0;
}

}  // namespace

int CdV3ViewRescale(JsObjHandle* view, double scale) {
  if (!view) return DbErrLog(kDbErrNullArg, "CdV3ViewRescale");
  JsV3AssTbl tbl{};
  int st = 0;
  try {
    st = [&]() -> int {
      R* r = CdView3Rec(view, 1);
      if (!r) return 1;
      const double old = r->scale;
      if (scale < JgTolPoint || std::fabs(scale - old) < JgTolPoint) return 0;
      // A view without a scale yet takes the new one as it is.
      const bool fresh = std::fabs(old) <= JgTolPoint;
      const double ratio = fresh ? 1.0 : scale / old;
      const bool geom = !fresh && HasGeom(r);
      if (geom) {
        tbl.sortMode = 2;
        tbl.collect = kCdV3AssGeom | kCdV3AssDims;
        tbl.keepLbl = 1;
        if (CdV3MakeAssTbl(view, &tbl, 0) != 0) return 1;
      }
      if (OmDocObjTouch(JgOm, Bin(), view) != 0) return 1;
      if (geom) {
        const R copy = *CdView3Rec(view, 0);
        if (Transform(copy, ScaleAbout(ratio, copy.origin)) != 0) return 1;
      }
      r = CdView3Rec(view, 0);
      r->scale = scale;
      int num = 1, den = 1;
      if (JkDbl2Rat(scale, kRatTol, &num, &den) != 0) return 1;
      r = CdView3Rec(view, 0);
      r->scaleNum = num;
      r->scaleDen = den;
      const int type = r->type;
      if (geom) {
        if (CdV3UpdDpndGeom(&tbl, 0, 1, ratio, 0) != 0) return 1;
        if (CdView3RegenLabel(view) != 0) return 1;
      }
      return Followers(view, type, scale);
    }();
  } catch (...) {
    st = DbErrCaught("CdV3ViewRescale");
  }
  CdV3ATblFree(&tbl);
  return st;
}

// The attribute records of drawing objects filled from the style they ask
// for: dimensions and annotations, symbols, texts, hatches, points, lines.
#include <cstring>

#include "access/CdPathAct.h"
#include "curve/CdCurveState.h"
#include "dimeval/DmStyTyp.h"
#include "display/CdDispAttr.h"
#include "style/CdAnnoSty.h"
#include "style/CdDimSty.h"
#include "style/CdPlainSty.h"
#include "style/CdStyByType.h"
#include "style/CdStyQuery.h"
#include "style/CdSymSty.h"

namespace {
constexpr int kCentreLineIdx = 13;  // served by the centre mark style with its centre lines
constexpr int kDimIdxMax = 14;

bool InStyles(int id) { return id >= 1 && id <= kStyRecMax; }

// The type code of dimension style index 0 to 14.
int DimType(int index) {
  if (index == kCentreLineIdx) return kStyCLCM;
  if (index == kDimIdxMax) return kStyIntSec;
  return index + 2;
}

// The dimension attributes of style id (1 to 128) of type code type; the
// centre mark style with its centre lines when lines is set. false for a
// type that does not fill them.
bool DimFill(int type, int id, JsDimAttr& a, int lines) {
  YsStdStyMgr& m = YgStyMgr;
  const int i = id - 1;
  switch (type) {
    case kStyLabel: CdLabelStyGetAttr(m.label[i], a); return true;
    case kStyBln: CdBlnStyGetAttr(m.bln[i], a); return true;
    case kStyDtmF: CdDtmFStyGetAttr(m.dtmF[i], a); return true;
    case kStyDtmT: CdDtmTStyGetAttr(m.dtmT[i], a); return true;
    case kStyFCS: CdFCSStyGetAttr(m.fcs[i], a); return true;
    case kStyCLCM: CdCLCMStyGetAttr(m.clcm[i], a, lines); return true;
    case kStyLnr: CdLnrStyGetAttr(m.lnr[i], a); return true;
    case kStyAng: CdAngStyGetAttr(m.ang[i], a); return true;
    case kStyDiaRad: CdDiaRadStyGetAttr(m.diaRad[i], a); return true;
    case kStyArcL: CdArcStyGetAttr(m.arcL[i], a); return true;
    case kStyChmf: CdChmfStyGetAttr(m.chmf[i], a); return true;
    case kStyHLCall: CdHLCallStyGetAttr(m.hlCall[i], a); return true;
    case kStyOrd: CdOrdStyGetAttr(m.ord[i], a); return true;
    case kStyIntSec: CdIntSecStyGetAttr(m.intSec[i], a); return true;
    default: return false;
  }
}

// The type code of symbol kind 1, 2, 5, 6; 0 for another kind.
int SymType(int kind) {
  switch (kind) {
    case 1: return kStySurF;
    case 2: return kStyWeld;
    case 5: return kStyCatpl;
    case 6: return kStyEndTt;
    default: return 0;
  }
}

bool SymFill(int type, int id, JsCdSym& s) {
  YsStdStyMgr& m = YgStyMgr;
  const int i = id - 1;
  switch (type) {
    case kStyWeld: CdWeldStyGetAttr(m.weld[i], s); return true;
    case kStyCatpl: CdCatplStyGetAttr(m.catpl[i], s); return true;
    case kStyEndTt: CdEndTtStyGetAttr(m.endTt[i], s); return true;
    case kStySurF: CdSurFStyGetAttr(m.surF[i], s); return true;
    default: return false;
  }
}

// The chosen style of a symbol kind filled in; by standard the style
// field 0.
int SymChosen(int type, int id, JsCdSym& s) {
  bool byStd = false;
  const int use = CdStyChoose(type, id, byStd);
  if (InStyles(use)) SymFill(type, use, s);
  if (byStd) s.styleId = 0;
  return 0;
}

// A dimension record by the chosen style of its index; the fallback when
// the standard names none: the configured standard's defaults.
void DimChosen(int index, int id, JsDimAttr& a) {
  bool byStd = false;
  const int type = DimType(index);
  const int use = CdStyChoose(type, id, byStd);
  if (InStyles(use))
    DimFill(type, use, a, index == kCentreLineIdx);
  else
    dmAttrSet(JgCdDwgStd, &a);
  if (byStd) {
    a.styleId = 0;
    a.dwgStd = CdStyActiveBase();
  }
}
}  // namespace

int CdDimAttrGet(int index, JsDimAttr* attr) {
  if (index < 0 || index > kDimIdxMax || !attr) return 1;
  DimChosen(index, -1, *attr);
  attr->dwgStd = CdStyActiveBase();
  return 0;
}

int CdDimTypAttrGet(int kind, int flag, JsDimAttr* attr) { return CdDimAttrGet(dmTypGetStyTyp(kind, flag), attr); }

int CdDimStyIdGetAttr(int index, int id, JsDimAttr* attr) {
  if (index < 0 || index > kDimIdxMax || !attr) return 1;
  *attr = JsDimAttr{};
  if (index == kCentreLineIdx) {
    if (id < 0 || id > kStyRecMax) return 1;
  } else {
    dmAttrSet(JgCdDwgStd, attr);
    if (id > kStyRecMax) return 0;
  }
  DimChosen(index, id, *attr);
  return 0;
}

int CdDimStyAttrByTypeGet(int refIdx, int id, JsDimAttr* attr) {
  const bool served = (refIdx >= 0 && refIdx <= kStyOrd - 2) || refIdx == kStyIntSec - 2;
  if (!served || !InStyles(id) || !attr) return 1;
  DimFill(refIdx + 2, id, *attr, 0);
  return 0;
}

int CdSymAttrGet(int kind, JsCdSym* sym) {
  const int type = SymType(kind);
  if (!type || !sym) return 1;
  return SymChosen(type, -1, *sym);
}

int CdSymStyIdGetAttr(int kind, int id, JsCdSym* sym) {
  const int type = SymType(kind);
  if (!type || !sym) return 1;
  if (id > kStyRecMax) return 0;
  return SymChosen(type, id, *sym);
}

int CdSymStyAttrByTypeGet(int refIdx, int id, JsCdSym* sym) {
  if (refIdx < kStyWeld - 2 || refIdx > kStySurF - 2 || !InStyles(id) || !sym) return 1;
  SymFill(refIdx + 2, id, *sym);
  return 0;
}

namespace {
// The text or hatch record of the chosen style: filled with its get
// operation, by standard the style field 0.
template <class A, class R, class Get>
int PlainChosen(int type, int id, A* at, int* layer, R* array, Get get) {
  if (id > kStyRecMax) return 1;
  if (!at) return 0;
  bool byStd = false;
  const int use = CdStyChoose(type, id, byStd);
  if (InStyles(use)) {
    int l = 0;
    get(array[use - 1], *at, l);
    if (layer) *layer = l;
  }
  if (byStd) at->styleId = 0;
  return 0;
}
}  // namespace

int CdTextAttrGet(int id, JsCdTextAt* at, int* layer) {
  return PlainChosen(kStyText, id, at, layer, YgStyMgr.text, CdTextStyGetAttr);
}

int CdHatchAttrGet(int id, JsHatAtInfo* at, int* layer) {
  return PlainChosen(kStyHat, id, at, layer, YgStyMgr.hat, CdHatStyGetAttr);
}

int CdPntLnAttrGet(int cls, int id, JsWireAt* wire, int* layer) {
  constexpr int kPointClass = 65, kLineClass = 58;
  if ((cls != kPointClass && cls != kLineClass) || !wire || !layer) return 1;
  const bool point = cls == kPointClass;
  wire->color = point ? JgCdPntAt.color : JgCdWireAt.color;
  *layer = point ? JgCdPntLayer : JgCdWireLayer;
  if (id > kStyRecMax) return 1;
  const int type = point ? kStyPoint : kStyLine;
  if (id < 1) id = YgStyMgr.defStyle[type - 2];
  if (!InStyles(id)) return 0;  // no default set: the prefill stays
  const YsPointSty& r = (point ? YgStyMgr.point : YgStyMgr.line)[id - 1];
  if (point)
    CdPointStyGetAttr(r, *wire, *layer);
  else
    CdLineStyGetAttr(r, *wire, *layer);
  return 0;
}

// The attribute records of drawing tables, drawing views and break lines
// filled from the style they ask for.
#include <cstring>

#include "access/CdPathAct.h"
#include "style/CdStyByType.h"
#include "style/CdStyQuery.h"
#include "style/CdStyViewStd.h"
#include "style/CdTblSty.h"
#include "style/CdVuSty.h"

namespace {
constexpr int kTableClass = 144, kViewClass = 87;
constexpr int kViewCurrent = -128;  // a view's style field asking for the default style

bool InStyles(int id) { return id >= 1 && id <= kStyRecMax; }

void TblFill(int type, const YsTblUsrSty& r, JsCdTblAt& a) {
  switch (type) {
    case kStyTblUsr: CdTblUsrStyGetAttr(r, a); break;
    case kStyTblBom: CdTblBomStyGetAttr(r, a); break;
    case kStyTblHole: CdTblHoleStyGetAttr(r, a); break;
    case kStyTblEdm: CdTblEdmStyGetAttr(r, a); break;
    case kStyTblWdSeg: CdTblWdSegStyGetAttr(r, a); break;
    default: CdTblWeldStyGetAttr(r, a); break;
  }
}

// The view attributes of style id (1 to 128) of view style kind 1 to 9.
int VuFill(int kind, int id, JsV3Attr* a) {
  YsStdStyMgr& m = YgStyMgr;
  const int i = id - 1;
  switch (kind) {
    case 1: return CdBasVuStyGetAttr(&m.basVu[i], a);
    case 2: return CdPrjVuStyGetAttr(&m.prjVu[i], a);
    case 3:
    case 7: return CdAuxVuStyGetAttr(&m.auxVu[i], kind == 7, a);
    case 4:
    case 8: return CdSecVuStyGetAttr(&m.secVu[i], kind == 8, a);
    case 5:
    case 9: return CdDetVuStyGetAttr(&m.detVu[i], kind == 9, a);
    default: return 1;
  }
}
}  // namespace

int CdTblAttrGet(int kind, int id, JsCdTblAt* at) {
  if (!at) return 1;
  *at = JgCdTblAt;
  const int type = CdStyTypeOfObj(kTableClass, kind);
  if (type == kStyNoType || id > kStyRecMax) return 1;
  bool byStd = false;
  const int use = CdStyChoose(type, id, byStd);
  if (InStyles(use)) TblFill(type, CdStyArray<YsTblUsrSty>(YgStyMgr, type)[use - 1], *at);
  if (byStd) at->styleId = 0;
  return 0;
}

int CdV3AttrGetByStyle(int kind, JsV3Attr* at) {
  if (!at) return 1;
  const int id = at->styleId;
  if (id > kStyRecMax || (id < 0 && id != kViewCurrent)) return 1;
  const int type = kind == 6 ? kStyNoType : CdStyTypeOfObj(kViewClass, kind);
  if (type == kStyNoType) return 1;
  bool byStd = false;
  const int use = CdStyChoose(type, id, byStd);
  if (!InStyles(use) || VuFill(kind, use, at) != 0) return 1;
  if (byStd) at->styleId = 0;
  return 0;
}

namespace {
// The arrow settings of kinds 7 and 8 (with pair also the arrow lengths).
void CopyArrows(const JsV3Attr& s, int pair, JsV3Attr& t) {
  t.sameArrow = s.sameArrow;
  t.arrowType1 = s.arrowType1;
  t.arrowType2 = s.arrowType2;
  t.arrowSize1 = s.arrowSize1;
  t.arrowSize2 = s.arrowSize2;
  if (pair) {
    t.arrowLen1 = s.arrowLen1;
    t.arrowLen2 = s.arrowLen2;
  }
}
void CopyLine(const JsV3Attr& s, int line, JsV3Attr& t) {
  t.lines[line] = s.lines[line];
  t.layers[line] = s.layers[line];
}
}  // namespace

int CdV3AttrUdpByStd(int kind, int id, int pair, JsV3Attr* target) {
  if (kind < 1 || kind > 9 || !target) return 1;
  JsV3Attr s{};
  s.styleId = id;
  if (CdV3AttrGetByStyle(pair ? CdV3PairStyType(kind) : kind, &s) != 0) return 1;
  JsV3Attr& t = *target;
  switch (kind) {
    case 1:
    case 2:
      t.scalePrefix = s.scalePrefix;
      t.scaleFormat = s.scaleFormat;
      if (kind == 1) t.noteAlign = s.noteAlign;
      t.noteLoc = s.noteLoc;
      return CdV3AtTextCpy(&t, &s);
    case 3:
    case 4:
    case 5:
      t.labelPrefix = s.labelPrefix;
      t.labelFormat = s.labelFormat;
      t.scalePrefix = s.scalePrefix;
      t.scaleFormat = s.scaleFormat;
      t.noteAlign = s.noteAlign;
      t.noteLoc = s.noteLoc;
      if (pair) t.showScale = s.showScale;
      if (kind == 5) {
        t.detailBorderType = s.detailBorderType;
        CopyLine(s, kVuStyDetBorder, t);
      }
      return CdV3AtTextCpy(&t, &s);
    case 7:
      CopyLine(s, kVuStyAuxArrow, t);
      t.auxArrowFormat = s.auxArrowFormat;
      CopyArrows(s, pair, t);
      return 0;
    case 8:
      CopyLine(s, kVuStySecArrow, t);
      t.showEntireLine = s.showEntireLine;
      t.secArrowFormat = s.secArrowFormat;
      CopyArrows(s, pair, t);
      return 0;
    case 9:
      CopyLine(s, kVuStyDetBorder, t);
      t.detailLabelType = s.detailLabelType;
      t.arrowType1 = s.arrowType1;
      t.arrowSize1 = s.arrowSize1;
      return 0;
    default: return 1;  // kind 6: no view style serves it
  }
}

int CdBrkAttrGetBySty(int id, JsBreakLineAt* at) {
  if (!at) return 1;
  std::memset(at, 0, sizeof *at);
  at->wire.color = JgCdWireAt.color;
  at->cutStyle = static_cast<int8_t>(JgBrkLnStyle);
  at->gapSize = JgBrkLnGapSiz;
  at->layer = -3;
  at->styleId = -1;
  if (id > kStyRecMax) return 1;
  bool byStd = false;
  const int use = CdStyChoose(kStyBrkVu, id, byStd);
  if (InStyles(use)) CdBrkVuStyGetAttr(&YgStyMgr.brkVu[use - 1], at);
  if (byStd) at->styleId = 0;
  return 0;
}

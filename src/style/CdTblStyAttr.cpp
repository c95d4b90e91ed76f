// The six table styles converted to and from the table attribute record.
#include "common/DbClasses.h"
#include "style/CdStyElem.h"
#include "style/CdStyTextAt.h"
#include "style/CdStyGblAttr.h"
#include "style/CdTblSty.h"

namespace {

// The vertical alignments of the attribute record for the style's 1, 2, 3.
constexpr int8_t kVAlignTop = 1;
constexpr int8_t kVAlignMiddle = 3;
constexpr int8_t kVAlignBottom = 5;

void ToAttr(const YsTblUsrSty& r, JsCdTblAt& a, bool caption) {
  const YsStyTextBlk& t = r.Text;
  JkCdGblTblAt(kCdClsSheet, &a);
  a.styleId = r.ID;
  a.caption = caption ? r.Caption : 0;
  a.orientation = r.Orientation;
  a.origin = r.Origin;
  a.scale = r.Scale;
  a.layer = r.Layer;
  a.hMargin = r.Horz_Margin;
  a.vMargin = r.Vert_Margin;
  a.border = r.Border;
  a.hGrid = r.Horz_Grid;
  a.vGrid = r.Vert_Grid;
  a.precision = r.Precision;
  a.zeroSupp = r.Zero_Supp;
  JsCdTextAt& x = a.text;
  CdStyElem::TextToTextAt(t, x);
  if (t.Hor_Align >= 1 && t.Hor_Align <= 3) x.hAlign = static_cast<int8_t>(t.Hor_Align);
  if (t.Ver_Align == 1) x.vAlign = kVAlignTop;
  if (t.Ver_Align == 2) x.vAlign = kVAlignMiddle;
  if (t.Ver_Align == 3) x.vAlign = kVAlignBottom;
}

int FromAttr(const JsCdTblAt& a, YsTblUsrSty& r, int type) {
  if (CdStyElem::NewRecord(r, type, kTblStyVersionParagraph) != 0) return 1;
  YsStyTextBlk& t = r.Text;
  r.Caption = static_cast<uint8_t>(a.caption);
  r.Orientation = a.orientation;
  r.Origin = static_cast<uint8_t>(a.origin);
  r.Scale = a.scale;
  r.Horz_Margin = a.hMargin;
  r.Vert_Margin = a.vMargin;
  r.Border = a.border;
  r.Horz_Grid = a.hGrid;
  r.Vert_Grid = a.vGrid;
  r.Precision = a.precision;
  r.Zero_Supp = a.zeroSupp;
  const JsCdTextAt& x = a.text;
  CdStyElem::TextFromTextAt(x, t);
  t.Hor_Align = (x.hAlign == 1 || x.hAlign == 3) ? static_cast<uint8_t>(x.hAlign) : 2;
  t.Ver_Align = x.vAlign == kVAlignTop ? 1 : x.vAlign == kVAlignBottom ? 3 : 2;
  return 0;
}

}  // namespace

void CdTblUsrStyGetAttr(const YsTblUsrSty& r, JsCdTblAt& a) { ToAttr(r, a, true); }
void CdTblBomStyGetAttr(const YsTblUsrSty& r, JsCdTblAt& a) { ToAttr(r, a, false); }
void CdTblHoleStyGetAttr(const YsTblUsrSty& r, JsCdTblAt& a) { ToAttr(r, a, false); }
void CdTblEdmStyGetAttr(const YsTblUsrSty& r, JsCdTblAt& a) { ToAttr(r, a, false); }
void CdTblWdSegStyGetAttr(const YsTblUsrSty& r, JsCdTblAt& a) { ToAttr(r, a, false); }
void CdTblWeldStyGetAttr(const YsTblUsrSty& r, JsCdTblAt& a) { ToAttr(r, a, false); }

int CdTblUsrStyFromAttr(const JsCdTblAt& a, YsTblUsrSty& r) { return FromAttr(a, r, kStyTblUsr); }
int CdTblBomStyFromAttr(const JsCdTblAt& a, YsTblUsrSty& r) { return FromAttr(a, r, kStyTblBom); }
int CdTblHoleStyFromAttr(const JsCdTblAt& a, YsTblUsrSty& r) { return FromAttr(a, r, kStyTblHole); }
int CdTblEdmStyFromAttr(const JsCdTblAt& a, YsTblUsrSty& r) { return FromAttr(a, r, kStyTblEdm); }
int CdTblWdSegStyFromAttr(const JsCdTblAt& a, YsTblUsrSty& r) { return FromAttr(a, r, kStyTblWdSeg); }
int CdTblWeldStyFromAttr(const JsCdTblAt& a, YsTblUsrSty& r) { return FromAttr(a, r, kStyTblWeld); }

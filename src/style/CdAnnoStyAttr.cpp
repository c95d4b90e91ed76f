// The annotation styles converted to and from the dimension attribute
// record: the text, line and terminator fields of the five types with a
// text block, each type's own fields and the coded ones (text placement,
// datum symbol, second terminator, centre-line flags).
#include <type_traits>

#include "style/CdAnnoSty.h"
#include "style/CdStyDimAttr.h"

namespace {

using namespace CdStyDimAttr;
using CdStyElem::CopyText;

// The centre-line flags of the attribute record.
constexpr int kClExtended = 1;  // centre lines extend
constexpr int kClNoMark = 2;    // no centre mark

// The feature control frame's second terminator: style code 1 to 5 and the
// attribute record's terminator type.
constexpr int kFcsTrm2[] = {14, 13, 16, 15, 17};

int FcsTrm2To(int code) {
  if (code <= 0) return kFcsTrm2[0];
  return kFcsTrm2[code >= 5 ? 4 : code - 1];
}

int FcsTrm2From(int type) {
  for (int i = 0; i < 5; ++i)
    if (kFcsTrm2[i] == type) return i + 1;
  return 1;
}

// The defaults of the active standard's base, the style's id and layer.
void Begin(int id, int layer, JsDimAttr& a) {
  dmAttrSet(CdStyActiveBase(), &a);
  a.styleId = id;
  a.layer = layer;
}

// What the five types with a text block share to the attribute record: the
// text, the line (the extension line as the dimension line) and the
// terminator of both ends, the scale and the bend.
template <class R>
void SharedTo(const R& r, JsDimAttr& a) {
  Begin(r.ID, r.Layer, a);
  // Only the leader note has a second font; the others give the first.
  if constexpr (std::is_same_v<R, YsLabelSty>)
    TextTo(r.Text, r.Text.Font_Name2, a);
  else
    TextTo(r.Text, r.Text.Font_Name, a);
  a.dimLnColor = a.extLnColor = r.Dim_Ln_Color;
  a.dimLnType = a.extLnType = r.Dim_Ln_Type;
  a.dimLnSize = a.extLnSize = r.Dim_Ln_Size;
  a.sameTrm = 1;
  if constexpr (requires { r.Supp_Trm; }) {
    a.suppTrm1 = a.suppTrm2 = r.Supp_Trm;
    a.trmType1 = a.trmType2 = r.Trm_Type;
  } else {
    a.suppTrm1 = a.suppTrm2 = 0;
  }
  a.trmSize1 = a.trmSize2 = r.Trm_Size;
  a.trmAux1 = a.trmAux2 = r.Trm_Aux;
  a.scale = r.Scale;
  a.bentLen = r.Bent_Length;
  if constexpr (requires { r.Bent_Leader; }) a.bentLeader = r.Bent_Leader;
}

// And back, from the first end.
template <class R>
int SharedFrom(const JsDimAttr& a, R& r, int type) {
  if (CdStyElem::NewRecord(r, type, 1) != 0) return 1;
  TextFrom(a, r.Text);
  if constexpr (std::is_same_v<R, YsLabelSty>) CopyText(r.Text.Font_Name2, a.fontName2);
  r.Dim_Ln_Color = a.dimLnColor;
  r.Dim_Ln_Type = static_cast<uint8_t>(a.dimLnType);
  r.Dim_Ln_Size = static_cast<uint8_t>(a.dimLnSize);
  if constexpr (requires { r.Supp_Trm; }) {
    r.Trm_Type = a.trmType1;
    r.Supp_Trm = a.suppTrm1;
  }
  r.Trm_Size = a.trmSize1;
  r.Trm_Aux = a.trmAux1;
  r.Scale = a.scale;
  r.Bent_Length = a.bentLen;
  if constexpr (requires { r.Bent_Leader; }) r.Bent_Leader = static_cast<uint8_t>(a.bentLeader);
  return 0;
}

}  // namespace

// --- leader note ---

void CdLabelStyGetAttr(const YsLabelSty& r, JsDimAttr& a) {
  SharedTo(r, a);
  a.dimlnLen = r.DimLin_Len;
  a.aboveDimln = r.Above_DimLin;
  a.txtAlign = r.Text_Align;
  LeaderPosTo(r.Text_Pos, a);
}

int CdLabelStyFromAttr(const JsDimAttr& a, YsLabelSty& r) {
  if (SharedFrom(a, r, kStyLabel) != 0) return 1;
  r.DimLin_Len = a.dimlnLen;
  r.Above_DimLin = a.aboveDimln;
  r.Text_Align = static_cast<uint8_t>(a.txtAlign);
  r.Text_Pos = LeaderPosFrom(a);
  return 0;
}

// --- balloon ---

void CdBlnStyGetAttr(const YsBlnSty& r, JsDimAttr& a) {
  SharedTo(r, a);
  a.blnType = r.Balloon_Type;
  a.blnSizeType = r.Size_Type;
  a.symSize = r.Balloon_Size;
  a.blnAux[0] = r.Bln_Aux1;
  a.blnAux[1] = r.Bln_Aux2;
  a.qtyPlace = r.Quantity_Placement;
  CopyText(a.qtySymbol, r.Quantity_Symbol);
  a.txtOffset = 0;
  a.txtPosMode = r.Text_Pos < 2 ? kPosAlong : kPosHoriz;
}

int CdBlnStyFromAttr(const JsDimAttr& a, YsBlnSty& r) {
  if (SharedFrom(a, r, kStyBln) != 0) return 1;
  r.Balloon_Type = static_cast<uint8_t>(a.blnType);
  r.Size_Type = static_cast<uint8_t>(a.blnSizeType);
  r.Balloon_Size = a.symSize;
  r.Bln_Aux1 = static_cast<uint8_t>(a.blnAux[0]);
  r.Bln_Aux2 = static_cast<uint8_t>(a.blnAux[1]);
  r.Quantity_Placement = a.qtyPlace;
  CopyText(r.Quantity_Symbol, a.qtySymbol);
  if (a.txtPosMode == kPosAlong)
    r.Text_Pos = 1;
  else
    r.Text_Pos = a.bentLeader ? 3 : 2;
  return 0;
}

// --- datum feature ---

void CdDtmFStyGetAttr(const YsDtmFSty& r, JsDimAttr& a) {
  SharedTo(r, a);
  a.extLnColor = r.Ext_Ln_Color;
  a.extLnType = r.Ext_Ln_Type;
  a.extLnSize = r.Ext_Ln_Size;
  a.gapLen = r.Break_Len;
  a.overrun = r.Overrun;
  a.txtPosMode = r.Text_Pos == 2 ? kPosHoriz : kPosAlong;
  if (r.Dtm_Feature_Type == 1)
    a.dtmSymType = r.Triangle_Type;
  else if (r.Dtm_Feature_Type == 2)
    a.dtmSymType = r.BLin_Align + 4;
  else
    a.dtmSymType = 0;
}

int CdDtmFStyFromAttr(const JsDimAttr& a, YsDtmFSty& r) {
  if (SharedFrom(a, r, kStyDtmF) != 0) return 1;
  r.Ext_Ln_Color = a.extLnColor;
  r.Ext_Ln_Type = static_cast<uint8_t>(a.extLnType);
  r.Ext_Ln_Size = static_cast<uint8_t>(a.extLnSize);
  r.Break_Len = a.gapLen;
  r.Overrun = a.overrun;
  r.Text_Pos = a.txtPosMode == kPosHoriz ? 2 : 1;
  if (a.dtmSymType > 4) {
    r.Dtm_Feature_Type = 2;
    r.BLin_Align = static_cast<uint8_t>(a.dtmSymType - 4);
  } else {
    r.Dtm_Feature_Type = 1;
    r.Triangle_Type = static_cast<uint8_t>(a.dtmSymType >= 1 ? a.dtmSymType : 1);
  }
  return 0;
}

// --- datum target ---

void CdDtmTStyGetAttr(const YsDtmTSty& r, JsDimAttr& a) {
  SharedTo(r, a);
  a.dtmPntSize = r.Dtm_Point_Size;
  a.dtmPntColor = r.Dtm_Point_Color;
  a.symSize = r.DatumT_Size;
  a.dtmtNoFit = r.DatumT_Size_Fit == 0 ? 1 : 0;
  a.dtmtHatSpace = r.DatumT_Hat_Spacing;
  a.dtmtHatAng = r.DatumT_Hat_Angle;
}

int CdDtmTStyFromAttr(const JsDimAttr& a, YsDtmTSty& r) {
  if (SharedFrom(a, r, kStyDtmT) != 0) return 1;
  r.Dtm_Point_Size = a.dtmPntSize;
  r.Dtm_Point_Color = a.dtmPntColor;
  r.DatumT_Size = a.symSize;
  r.DatumT_Size_Fit = a.dtmtNoFit == 0 ? 1 : 0;
  r.DatumT_Hat_Spacing = a.dtmtHatSpace;
  r.DatumT_Hat_Angle = a.dtmtHatAng;
  return 0;
}

// --- feature control frame ---

void CdFCSStyGetAttr(const YsFCSSty& r, JsDimAttr& a) {
  SharedTo(r, a);
  a.trmSize2 = r.Trm_Size_2;
  a.trmType2 = FcsTrm2To(r.Trm_Type_2);
  a.allAround = r.All_Around;
  a.compSymbol = r.Comp_Symbol;
  a.enableTol2 = r.Enable_Tol2;
  a.txtAlign = r.Vert_Align;
}

int CdFCSStyFromAttr(const JsDimAttr& a, YsFCSSty& r) {
  if (SharedFrom(a, r, kStyFCS) != 0) return 1;
  r.Trm_Size_2 = a.trmSize2;
  r.Trm_Type_2 = FcsTrm2From(a.trmType2);
  r.All_Around = static_cast<uint8_t>(a.allAround);
  r.Comp_Symbol = static_cast<uint8_t>(a.compSymbol);
  r.Enable_Tol2 = static_cast<uint8_t>(a.enableTol2);
  r.Vert_Align = static_cast<uint8_t>(a.txtAlign);
  return 0;
}

// --- centre line and centre mark ---

void CdCLCMStyGetAttr(const YsCLCMSty& r, JsDimAttr& a, int hidden) {
  Begin(r.ID, hidden ? r.Hidden_Layer : r.Layer, a);
  a.dimLnColor = a.extLnColor = hidden ? r.Hidden_Color : r.CenMark_Lin_Color;
  a.dimLnSize = a.extLnSize = hidden ? r.Hidden_Size : r.CenLin_Size;
  a.cenMarkType = r.Center_Mark_Type;
  a.cenMarkSize = r.Center_Mark_Size;
  a.scale = r.Scale;
  a.gapLen = r.CenLin_Gap;
  a.overrun = r.CenLin_ELen;
  a.clFlags =
      (a.clFlags & ~(kClExtended | kClNoMark)) | (r.NoCenMark ? kClNoMark : 0) | (r.Extension_Flag ? kClExtended : 0);
}

int CdCLCMStyFromAttr(const JsDimAttr& a, YsCLCMSty& r) {
  if (CdStyElem::NewRecord(r, kStyCLCM, 1) != 0) return 1;
  r.CenMark_Lin_Color = r.Hidden_Color = a.dimLnColor;
  r.CenLin_Size = r.Hidden_Size = static_cast<uint8_t>(a.dimLnSize);
  r.Center_Mark_Type = a.cenMarkType;
  r.Center_Mark_Size = a.cenMarkSize;
  r.Scale = a.scale;
  r.CenLin_Gap = a.gapLen;
  r.CenLin_ELen = a.overrun;
  r.Extension_Flag = a.clFlags & kClExtended ? 1 : 0;
  r.NoCenMark = a.clFlags & kClNoMark ? 1 : 0;
  return 0;
}

// --- intersection symbol ---

void CdIntSecStyGetAttr(const YsIntSecSty& r, JsDimAttr& a) {
  Begin(r.ID, r.Layer, a);
  a.dimLnColor = r.Dim_Ln_Color;
  a.dimLnType = r.Dim_Ln_Type;
  a.dimLnSize = r.Dim_Ln_Size;
  a.gapLen = r.Break_Len;
  a.overrun = r.OverRun;
  a.scale = r.Scale;
}

int CdIntSecStyFromAttr(const JsDimAttr& a, YsIntSecSty& r) {
  if (CdStyElem::NewRecord(r, kStyIntSec, 1) != 0) return 1;
  r.Dim_Ln_Color = static_cast<uint8_t>(a.dimLnColor);
  r.Dim_Ln_Type = static_cast<uint8_t>(a.dimLnType);
  r.Dim_Ln_Size = static_cast<uint8_t>(a.dimLnSize);
  r.Break_Len = a.gapLen;
  r.OverRun = a.overrun;
  r.Scale = a.scale;
  return 0;
}

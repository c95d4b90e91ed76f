// The dimension styles converted to and from the dimension attribute
// record: the pairs of fields every type shares, each type's own fields,
// and the coded fields (text placement, units shown, tolerance kind).
#include <type_traits>

#include "style/CdDimSty.h"
#include "style/CdStyDimAttr.h"

namespace {

using namespace CdStyDimAttr;

constexpr int kPosQuarter = 5;   // text turned a quarter
constexpr int kAngPosOther = 4;  // angTxtPosMode for every other placement

using CdStyElem::CopyText;

// Whether the record is the angular style, whose values go to the angular
// fields of the attribute record.
template <class R>
constexpr bool kAngular = std::is_same_v<R, YsDimAngSty>;

// --- to the attribute record ---

// The fields every type shares (the angular ones through their own).
template <class R>
void SharedTo(const R& r, JsDimAttr& a) {
  // The id and layer travel only in this direction. SharedFrom leaves both alone, so a record made
  // from an attribute record keeps what NewRecord gave it. A pair added below needs its mirror
  // line there.
  a.styleId = r.ID;
  a.layer = r.Layer;
  a.aboveDimln = r.Above_DimLin;
  a.dimlnLen = r.DimLin_Len;
  CopyText(a.prefix, r.Prefix);
  CopyText(a.suffix, r.Suffix);
  a.scale = r.Scale;
  a.zeroSupp = r.Zero_Supp;
  a.txtAlign = r.Leader_Align;
  a.altFlag = r.Alt_Flag;
  a.altPos = r.Alt_Pos;
  a.altZeroSupp = r.Alt_Zero_Supp;
  TextTo(r.Text, r.Text.Font_Name, a);
  a.gapLen = r.Break_Len;
  a.overrun = r.Overrun;
  a.extLnColor = r.Ext_Ln_Color;
  a.extLnType = r.Ext_Ln_Type;
  a.extLnSize = r.Ext_Ln_Size;
  a.dimLnColor = r.Dim_Ln_Color;
  a.dimLnType = r.Dim_Ln_Type;
  a.dimLnSize = r.Dim_Ln_Size;
  a.sameTrm = r.Use_Same_Trm;
  a.suppLn1 = r.Supp_Ln_1;
  a.suppLn2 = r.Supp_Ln_2;
  a.suppOdLine = r.Supp_OD_Line;
  a.suppTrm1 = r.Supp_Trm_1;
  a.suppTrm2 = r.Supp_Trm_2;
  a.trmType1 = r.Trm_Type_1;
  a.trmType2 = r.Trm_Type_2;
  a.trmSize1 = r.Trm_Size_1;
  a.trmSize2 = r.Trm_Size_2;
  a.trmAux1 = r.Trm_Aux_1;
  a.trmAux2 = r.Trm_Aux_2;
  a.tolZeroSupp = r.Tol_Zero_Supp;
  a.tolZero = r.Tol_Zero;
  a.tolTxtHScale = r.Tol_Text_HScale;
  // Settled at compile time, so each instance holds one branch. An angular style leaves the plain
  // precision, alternate and tolerance fields as dmAttrSet left them, and its two unit flags are
  // not carried over.
  if constexpr (kAngular<R>) {
    a.angPrecision = r.Precision;
    a.angAltPrecision = r.Alt_Prec;
    a.angAltTolPrecision = r.Alt_Tol_Prec;
    a.angAltFac = r.Alt_Fac;
    a.angAltUnit = r.Alt_Unit;
    a.angTolPrecision = r.Tol_Prec;
    CopyText(a.angTolPlus, r.Tol_Plus);
    CopyText(a.angTolMinus, r.Tol_Minus);
    a.angType = r.Angular_Type;
    a.unitShow = 0;
  } else {
    a.precision = r.Precision;
    a.altPrecision = r.Alt_Prec;
    a.altTolPrecision = r.Alt_Tol_Prec;
    a.altFac = r.Alt_Fac;
    a.altUnit = r.Alt_Unit;
    a.tolPrecision = r.Tol_Prec;
    CopyText(a.tolPlus, r.Tol_Plus);
    CopyText(a.tolMinus, r.Tol_Minus);
    // Two flags packed into one number: 1 for the main unit, 2 for the alternate one. Show_Unit 0
    // with Alt_Show_Unit 1 gives 2, and both set give 3.
    a.unitShow = (r.Show_Unit ? 1 : 0) | (r.Alt_Show_Unit ? 2 : 0);
  }
  // From here on a field is copied only when the record type has a member of that name; otherwise
  // the attribute keeps its earlier value. The test needs a template: as r depends on R, a missing
  // member makes the condition false instead of an error.
  if constexpr (requires { r.Alt_Suffix; }) CopyText(a.altSuffix, r.Alt_Suffix);
  if constexpr (requires { r.Tol_Zone_Fmt; }) {
    a.tolZoneFmt = r.Tol_Zone_Fmt;
    a.tolFitFmt = r.Tol_Fit_Fmt;
  }
  if constexpr (requires { r.DimLin_Flip; }) a.dimlnFlip = r.DimLin_Flip;
  if constexpr (requires { r.DimLin_Force; }) a.dimlnForce = r.DimLin_Force;
  if constexpr (requires { r.Bent_Leader; }) a.bentLeader = r.Bent_Leader;
  if constexpr (requires { r.Bent_Length; }) a.bentLen = r.Bent_Length;
  if constexpr (requires { r.Linear_Scale; }) a.linearScale = r.Linear_Scale;
  if constexpr (requires { r.Leader_Type; }) a.leaderType = r.Leader_Type;
  if constexpr (requires { r.Show_Center_Mark; }) {
    a.showCenMark = r.Show_Center_Mark;
    a.cenMarkType = r.Center_Mark_Type;
    a.cenMarkSize = r.Center_Mark_Size;
  }
  if constexpr (requires { r.Ang_Precision; }) a.angPrecision = r.Ang_Precision;
}

// The tolerance kind; without the codes 8 and 9 every code above 4 is 1.
void TolTo(uint8_t tolType, uint8_t inspect, bool codes89, JsDimAttr& a) {
  // Kinds 5, 6 and 7 have no code of their own in tolType: they become 1, and the flags set below
  // tell them apart. With codes89, 8 becomes 5 and 9 becomes 6.
  if (tolType <= 4)
    a.tolType = tolType;
  else if (codes89 && tolType == 8)
    a.tolType = 5;
  else if (codes89 && tolType == 9)
    a.tolType = 6;
  else
    a.tolType = 1;
  a.reference = tolType == 6 ? 1 : 0;
  a.tolType7 = tolType == 7 ? 1 : 0;
  // tolFrame holds a single value, so kind 5 takes precedence over inspect: kind 5 with inspect
  // set gives 1, kind 3 with inspect set gives 2.
  a.tolFrame = tolType == 5 ? 1 : inspect ? 2 : 0;
}

// Text placement of the linear, diameter and radius styles.
void LinearPosTo(int pos, JsDimAttr& a) {
  // Placements 3 and 4 both end in the last branch with the same mode and offset; LinearPosFrom
  // tells them apart by bentLeader. A placement of 0 is treated as 1.
  if (pos < 2) {
    a.txtPosMode = kPosAlong;
    a.txtOffset = 0;
  } else if (pos == 2) {
    a.txtPosMode = kPosAlong;
    a.txtOffset = 1;
  } else if (pos == 5) {
    a.txtPosMode = kPosHoriz;
    a.txtOffset = 1;
  } else if (pos == 6) {
    a.txtPosMode = kPosQuarter;
    a.txtOffset = 0;
  } else {
    a.txtPosMode = kPosHoriz;
    a.txtOffset = 0;
  }
}

// The defaults of the active standard's base, then the shared fields.
template <class R>
void Begin(const R& r, JsDimAttr& a) {
  // The defaults go in first so that the style's values replace them. Fields the style type lacks
  // depend on this call for their value.
  dmAttrSet(CdStyActiveBase(), &a);
  SharedTo(r, a);
}

// --- from the attribute record ---

template <class R>
void SharedFrom(const JsDimAttr& a, R& r) {
  r.Above_DimLin = a.aboveDimln;
  r.DimLin_Len = a.dimlnLen;
  CopyText(r.Prefix, a.prefix);
  CopyText(r.Suffix, a.suffix);
  r.Scale = a.scale;
  r.Zero_Supp = a.zeroSupp;
  // The cast keeps the low eight bits, so a value outside 0 to 255 wraps: 256 would become 0. The
  // same holds for the other uint8_t casts here.
  r.Leader_Align = static_cast<uint8_t>(a.txtAlign);
  r.Alt_Flag = a.altFlag;
  r.Alt_Pos = static_cast<uint8_t>(a.altPos);
  r.Alt_Zero_Supp = a.altZeroSupp;
  TextFrom(a, r.Text);
  r.Break_Len = a.gapLen;
  r.Overrun = a.overrun;
  r.Ext_Ln_Color = a.extLnColor;
  r.Ext_Ln_Type = static_cast<uint8_t>(a.extLnType);
  r.Ext_Ln_Size = static_cast<uint8_t>(a.extLnSize);
  r.Dim_Ln_Color = a.dimLnColor;
  r.Dim_Ln_Type = static_cast<uint8_t>(a.dimLnType);
  r.Dim_Ln_Size = static_cast<uint8_t>(a.dimLnSize);
  r.Use_Same_Trm = static_cast<uint8_t>(a.sameTrm);
  r.Supp_Ln_1 = a.suppLn1;
  r.Supp_Ln_2 = a.suppLn2;
  r.Supp_OD_Line = a.suppOdLine;
  r.Supp_Trm_1 = a.suppTrm1;
  r.Supp_Trm_2 = a.suppTrm2;
  r.Trm_Type_1 = a.trmType1;
  r.Trm_Type_2 = a.trmType2;
  r.Trm_Size_1 = a.trmSize1;
  r.Trm_Size_2 = a.trmSize2;
  r.Trm_Aux_1 = a.trmAux1;
  r.Trm_Aux_2 = a.trmAux2;
  r.Tol_Zero_Supp = a.tolZeroSupp;
  r.Tol_Zero = a.tolZero;
  r.Tol_Text_HScale = a.tolTxtHScale;
  if constexpr (kAngular<R>) {
    r.Precision = a.angPrecision;
    r.Alt_Prec = a.angAltPrecision;
    r.Alt_Tol_Prec = a.angAltTolPrecision;
    r.Alt_Fac = a.angAltFac;
    r.Alt_Unit = a.angAltUnit;
    r.Tol_Prec = a.angTolPrecision;
    CopyText(r.Tol_Plus, a.angTolPlus);
    CopyText(r.Tol_Minus, a.angTolMinus);
    r.Angular_Type = static_cast<uint8_t>(a.angType);
  } else {
    r.Precision = a.precision;
    r.Alt_Prec = a.altPrecision;
    r.Alt_Tol_Prec = a.altTolPrecision;
    r.Alt_Fac = a.altFac;
    r.Alt_Unit = a.altUnit;
    r.Tol_Prec = a.tolPrecision;
    CopyText(r.Tol_Plus, a.tolPlus);
    CopyText(r.Tol_Minus, a.tolMinus);
    r.Show_Unit = static_cast<uint8_t>(a.unitShow & 1);
    r.Alt_Show_Unit = a.unitShow > 1 ? 1 : 0;
  }
  if constexpr (requires { r.Alt_Suffix; }) CopyText(r.Alt_Suffix, a.altSuffix);
  if constexpr (requires { r.Tol_Zone_Fmt; }) {
    r.Tol_Zone_Fmt = a.tolZoneFmt;
    r.Tol_Fit_Fmt = a.tolFitFmt;
  }
  if constexpr (requires { r.DimLin_Flip; }) r.DimLin_Flip = static_cast<uint8_t>(a.dimlnFlip);
  if constexpr (requires { r.DimLin_Force; }) r.DimLin_Force = static_cast<uint8_t>(a.dimlnForce);
  if constexpr (requires { r.Bent_Leader; }) r.Bent_Leader = static_cast<uint8_t>(a.bentLeader);
  if constexpr (requires { r.Bent_Length; }) r.Bent_Length = a.bentLen;
  if constexpr (requires { r.Linear_Scale; }) r.Linear_Scale = a.linearScale;
  if constexpr (requires { r.Leader_Type; }) r.Leader_Type = static_cast<uint8_t>(a.leaderType);
  if constexpr (requires { r.Show_Center_Mark; }) {
    r.Show_Center_Mark = static_cast<uint8_t>(a.showCenMark);
    r.Center_Mark_Type = static_cast<uint8_t>(a.cenMarkType);
    r.Center_Mark_Size = a.cenMarkSize;
  }
  if constexpr (requires { r.Ang_Precision; }) r.Ang_Precision = a.angPrecision;
  // Inspection comes back only from frame value 2; value 1 belongs to kind 5, which TolFrom picks
  // up.
  r.Inspect = a.tolFrame == 2 ? 1 : 0;
}

// The tolerance kind back: the flags of kind 1 first; with the codes 8 and
// 9, kinds 5 and 6 are 8 and 9.
uint8_t TolFrom(const JsDimAttr& a, bool codes89) {
  // The flags count only when the kind is 1. Style kind 6 went out as tolType 1 with reference 1
  // and so returns as 6; with no flag set, 1 falls through to the last line and stays 1.
  if (a.tolType == 1) {
    if (a.reference) return 6;
    if (a.tolFrame == 1) return 5;
    if (a.tolType7) return 7;
  }
  if (codes89 && a.tolType == 5) return 8;
  if (codes89 && a.tolType == 6) return 9;
  return static_cast<uint8_t>(a.tolType);
}

// Undoes LinearPosTo, with the bent leader deciding where mode and offset are not enough. Without
// an offset, a mode that is neither along nor quarter gives 4 with a bent leader and 3 without.
int LinearPosFrom(const JsDimAttr& a) {
  if (a.txtOffset == 0) {
    if (a.txtPosMode == kPosAlong) return 1;
    if (a.txtPosMode == kPosQuarter) return 6;
    return a.bentLeader ? 4 : 3;
  }
  // With an offset, 5 needs both a mode other than along and a bent leader: horizontal text with
  // offset 1 and bentLeader 0 gives 2.
  return a.txtPosMode == kPosAlong || a.bentLeader == 0 ? 2 : 5;
}

// Steps 1 and 2 of every conversion from the attribute record: a cleared
// record with the defaults of a new style and the lowest free id of type.
template <class R>
int Begin(const JsDimAttr& a, R& r, int type) {
  // NewRecord has to come first, since it clears the record and would wipe the copied values. When
  // it fails, nothing is copied, and the callers return 1 before they touch their own fields.
  if (CdStyElem::NewRecord(r, type, 1) != 0) return 1;
  SharedFrom(a, r);
  return 0;
}

}  // namespace

// --- linear ---

void CdLnrStyGetAttr(const YsDimLnrSty& r, JsDimAttr& a) {
  Begin(r, a);
  a.lnrAux = r.Lnr_Aux;
  a.baselnSpacing = r.BaseLn_Spcing;
  a.defSpaceFlag = r.Def_Space_Flag;
  a.extLnAngle = r.Ext_Ln_Angle;
  // The linear record has no field for these two, so whatever the standard's defaults hold is
  // cleared.
  a.diaPre = 0;
  a.radPre = 0;
  LinearPosTo(r.Text_Pos, a);
  TolTo(r.Tol_Type, r.Inspect, true, a);
}

int CdLnrStyFromAttr(const JsDimAttr& a, YsDimLnrSty& r) {
  if (Begin(a, r, kStyLnr) != 0) return 1;
  r.Lnr_Aux = static_cast<uint8_t>(a.lnrAux);
  r.BaseLn_Spcing = a.baselnSpacing;
  r.Def_Space_Flag = static_cast<uint8_t>(a.defSpaceFlag);
  r.Ext_Ln_Angle = a.extLnAngle;
  r.Text_Pos = LinearPosFrom(a);
  r.Tol_Type = TolFrom(a, true);
  return 0;
}

// --- angular ---

void CdAngStyGetAttr(const YsDimAngSty& r, JsDimAttr& a) {
  Begin(r, a);
  a.txtOffset = r.Text_Pos == 2 ? 1 : 0;
  a.angTxtPosMode = r.Text_Pos == 3 ? 1 : r.Text_Pos == 4 ? 5 : kAngPosOther;
  TolTo(r.Tol_Type, r.Inspect, false, a);
}

int CdAngStyFromAttr(const JsDimAttr& a, YsDimAngSty& r) {
  if (Begin(a, r, kStyAng) != 0) return 1;
  // The angular branch of SharedFrom sets neither flag, so they are cleared here, in keeping with
  // the unitShow of 0 that SharedTo writes for this type.
  r.Show_Unit = 0;
  r.Alt_Show_Unit = 0;
  if (a.txtPosMode == 1)
    r.Text_Pos = 3;
  else if (a.txtPosMode == 5)
    r.Text_Pos = 4;
  else
    r.Text_Pos = a.txtOffset ? 2 : 1;
  r.Tol_Type = TolFrom(a, false);
  return 0;
}

// --- diameter and radius ---

void CdDiaRadStyGetAttr(const YsDimDiaRadSty& r, JsDimAttr& a) {
  Begin(r, a);
  a.diaPre = r.Dia_Pre;
  a.radPre = r.Rad_Pre;
  LinearPosTo(r.Text_Pos, a);
  TolTo(r.Tol_Type, r.Inspect, true, a);
}

int CdDiaRadStyFromAttr(const JsDimAttr& a, YsDimDiaRadSty& r) {
  if (Begin(a, r, kStyDiaRad) != 0) return 1;
  r.Dia_Pre = static_cast<uint8_t>(a.diaPre);
  r.Rad_Pre = static_cast<uint8_t>(a.radPre);
  r.Text_Pos = LinearPosFrom(a);
  r.Tol_Type = TolFrom(a, true);
  return 0;
}

// --- arc length ---

void CdArcStyGetAttr(const YsDimArcLSty& r, JsDimAttr& a) {
  Begin(r, a);
  a.preArcFlag = r.PreArcFlg;
  a.txtOffset = r.Text_Pos == 2 ? 1 : 0;
  a.txtPosMode = r.Text_Pos == 3 ? 1 : r.Text_Pos == 4 ? 5 : kPosAlong;
  TolTo(r.Tol_Type, r.Inspect, false, a);
}

int CdArcStyFromAttr(const JsDimAttr& a, YsDimArcLSty& r) {
  if (Begin(a, r, kStyArcL) != 0) return 1;
  r.PreArcFlg = static_cast<uint8_t>(a.preArcFlag);
  // The offset is tested first, so any mode with an offset gives 2; only without one do modes 1
  // and 5 give 3 and 4.
  if (a.txtOffset)
    r.Text_Pos = 2;
  else
    r.Text_Pos = a.txtPosMode == 1 ? 3 : a.txtPosMode == 5 ? 4 : 1;
  r.Tol_Type = TolFrom(a, false);
  return 0;
}

// --- chamfer ---

void CdChmfStyGetAttr(const YsDimChmfSty& r, JsDimAttr& a) {
  Begin(r, a);
  a.txtFormat = r.Text_Format;
  // Only the two low bits belong to this style; the higher ones keep the standard's value. With
  // flagBits 7, C_Prefix 1 and All_Around 0, the mask leaves 4 and the result is 5.
  a.flagBits = (a.flagBits & ~3) | (r.C_Prefix ? 1 : 0) | (r.All_Around ? 2 : 0);
  LeaderPosTo(r.Text_Pos, a);
  TolTo(r.Tol_Type, r.Inspect, false, a);
}

int CdChmfStyFromAttr(const JsDimAttr& a, YsDimChmfSty& r) {
  if (Begin(a, r, kStyChmf) != 0) return 1;
  r.Text_Format = a.txtFormat;
  r.C_Prefix = a.flagBits & 1 ? 1 : 0;
  r.All_Around = a.flagBits & 2 ? 1 : 0;
  r.Text_Pos = LeaderPosFrom(a);
  r.Tol_Type = TolFrom(a, false);
  return 0;
}

// --- hole callout ---

void CdHLCallStyGetAttr(const YsDimHLCallSty& r, JsDimAttr& a) {
  // The shared Begin is not used because three default values have to be saved between its two
  // steps, before SharedTo overwrites them.
  dmAttrSet(CdStyActiveBase(), &a);
  // The extension lines and the outer dimension line keep the standard's.
  const int suppLn1 = a.suppLn1, suppLn2 = a.suppLn2, suppOd = a.suppOdLine;
  SharedTo(r, a);
  a.suppLn1 = suppLn1;
  a.suppLn2 = suppLn2;
  a.suppOdLine = suppOd;
  a.tolFromPart = r.Tol_From_Part;
  // These three are fixed for a hole callout and must follow SharedTo, which has just copied the
  // record's own sameTrm and altPos.
  a.sameTrm = 1;
  a.altPos = 1;
  a.linearScale = 1.0;
  LeaderPosTo(r.Text_Pos, a);
  TolTo(r.Tol_Type, r.Inspect, true, a);
}

int CdHLCallStyFromAttr(const JsDimAttr& a, YsDimHLCallSty& r) {
  if (Begin(a, r, kStyHLCall) != 0) return 1;
  r.Tol_From_Part = static_cast<uint8_t>(a.tolFromPart);
  r.Text_Pos = LeaderPosFrom(a);
  r.Tol_Type = TolFrom(a, true);
  return 0;
}

// --- ordinate ---

void CdOrdStyGetAttr(const YsDimOrdSty& r, JsDimAttr& a) {
  Begin(r, a);
  // Starts from the standard's flags so that bits not handled here survive. From 0, with
  // Auto_Dogleg 1, Origin_Dim 1, All_Positive 0, Arrows_Show 1 and Origin_Type 2, the result is 16
  // + 1 + 8 = 25. Bit 2 has the opposite sense: it is set when Origin_Dim is 0.
  int f = a.ordFlags;
  f = r.Auto_Dogleg ? f | 16 : f & ~16;
  f = r.Origin_Dim == 0 ? f | 2 : f & ~2;
  f = r.All_Positive ? f | 4 : f & ~4;
  // Bit 1 stands for the arrows and bit 8 for origin type 2, which counts only with arrows. With
  // arrows on, an Origin_Type other than 1 or 2 leaves both bits as the standard set them.
  if (r.Arrows_Show == 0)
    f &= ~(1 | 8);
  else if (r.Origin_Type == 1)
    f = (f | 1) & ~8;
  else if (r.Origin_Type == 2)
    f |= 1 | 8;
  a.ordFlags = f;
  // Placement 1 is along without offset, 2 along with offset, 3 horizontal without and 4
  // horizontal with.
  a.txtOffset = r.Text_Pos % 2 == 0 ? 1 : 0;
  a.txtPosMode = r.Text_Pos < 3 ? kPosAlong : kPosHoriz;
  // Replaces what SharedTo copied, so these three are 0 whatever the record says.
  a.sameTrm = 0;
  a.suppLn1 = 0;
  a.suppLn2 = 0;
  TolTo(r.Tol_Type, r.Inspect, true, a);
}

int CdOrdStyFromAttr(const JsDimAttr& a, YsDimOrdSty& r) {
  if (Begin(a, r, kStyOrd) != 0) return 1;
  const int f = a.ordFlags;
  r.Auto_Dogleg = f & 16 ? 1 : 0;
  r.Origin_Dim = f & 2 ? 0 : 1;
  r.All_Positive = f & 4 ? 1 : 0;
  r.Arrows_Show = f & 1 ? 1 : 0;
  // Type 2 needs both bits, so a style converted with Arrows_Show 0 comes back as type 1. Flags of
  // 25 give arrows 1 and type 2.
  r.Origin_Type = (f & 1) && (f & 8) ? 2 : 1;
  r.Use_Same_Trm = 0;
  if (a.txtPosMode == 1)
    r.Text_Pos = 3;
  else
    r.Text_Pos = a.txtOffset ? 2 : 1;
  r.Tol_Type = TolFrom(a, true);
  return 0;
}

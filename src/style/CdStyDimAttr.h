#pragma once
// Internal: what the dimension and annotation styles share in their
// conversions to and from the dimension attribute record: the text
// settings of the style text block and the leader text placement code.
#include "dimeval/JsDimAttr.h"
#include "style/CdStyElem.h"
#include "style/YsStyTextBlk.h"

namespace CdStyDimAttr {

// The placement codes of the attribute record.
constexpr int kPosAlong = 2;  // txtPosMode of text along the line
constexpr int kPosHoriz = 1;  // horizontal text

// The text settings to the attribute record; font2 is the block's field the
// second font takes (Font_Name where a type has no second font).
inline void TextTo(const YsStyTextBlk& t, const char (&font2)[37], JsDimAttr& a) {
  a.charAspect = t.Character_Aspect;
  a.charSpace = t.Character_Spacing;
  a.charHgt = t.Char_Height;
  a.lineSpace = t.Line_Spacing;
  a.slantAng = t.Slant_Angle;
  a.bold = t.Bold;
  a.underline = t.Underline;
  a.horAlign = t.Hor_Align;
  a.fontType = t.Font_Type;
  a.txtColor = t.Text_Color;
  a.txtAux = t.Text_Aux;
  CdStyElem::CopyText(a.fontName, t.Font_Name);
  CdStyElem::CopyText(a.fontName2, font2);
}

// And back (bytes cut to their low byte); the second font is the caller's.
inline void TextFrom(const JsDimAttr& a, YsStyTextBlk& t) {
  t.Character_Aspect = a.charAspect;
  t.Character_Spacing = a.charSpace;
  t.Char_Height = a.charHgt;
  t.Line_Spacing = a.lineSpace;
  t.Slant_Angle = a.slantAng;
  t.Bold = static_cast<uint8_t>(a.bold);
  t.Underline = static_cast<uint8_t>(a.underline);
  t.Hor_Align = static_cast<uint8_t>(a.horAlign);
  t.Font_Type = static_cast<uint8_t>(a.fontType);
  t.Text_Color = a.txtColor;
  t.Text_Aux = a.txtAux;
  CdStyElem::CopyText(t.Font_Name, a.fontName);
}

// The text placement of leader notes, chamfers and hole callouts: along the
// line below 3, set off the line for 2 and 5.
inline void LeaderPosTo(int pos, JsDimAttr& a) {
  a.txtPosMode = pos < 3 ? kPosAlong : kPosHoriz;
  a.txtOffset = pos == 2 || pos == 5 ? 1 : 0;
}

// And back, the bent leader telling 3 from 4 and 2 from 5.
inline int LeaderPosFrom(const JsDimAttr& a) {
  if (a.txtOffset == 0) {
    if (a.txtPosMode == kPosAlong) return 1;
    return a.bentLeader ? 4 : 3;
  }
  return a.txtPosMode == kPosAlong || a.bentLeader == 0 ? 2 : 5;
}

}  // namespace CdStyDimAttr

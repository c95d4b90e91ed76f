// The symbol styles converted to and from the drafting symbol attribute
// record: each touches its kind's fields, the style id and the layer, and
// leaves the rest of the record as the caller gave it.
#include "style/CdStyElem.h"
#include "style/CdSymSty.h"

namespace {

using CdStyElem::CopyText;

// End treatment size types.
constexpr int kEndOther = 0;      // two leg lengths
constexpr int kEndEqual = 1;      // equal legs
constexpr int kEndThickness = 2;  // equal legs, the first given as a thickness

// The text settings of the weld and the surface finish to the shared block
// (the font twice).
void TextTo(const YsStyTextBlk& t, JsCdSymMark& m) {
  m.textColor = t.Text_Color;
  m.bold = t.Bold;
  m.underline = t.Underline;
  m.fontType = t.Font_Type;
  CopyText(m.fontName, t.Font_Name);
  CopyText(m.fontName2, t.Font_Name);
  m.charHgt = t.Char_Height;
  m.charAspect = t.Character_Aspect;
  m.charSpace = t.Character_Spacing;
}

// And back, bytes cut to their low byte.
void TextFrom(const JsCdSymMark& m, YsStyTextBlk& t) {
  CopyText(t.Font_Name, m.fontName);
  t.Text_Color = m.textColor;
  t.Bold = static_cast<uint8_t>(m.bold);
  t.Underline = static_cast<uint8_t>(m.underline);
  t.Font_Type = static_cast<uint8_t>(m.fontType);
  t.Char_Height = m.charHgt;
  t.Character_Aspect = m.charAspect;
  t.Character_Spacing = m.charSpace;
}

}  // namespace

// --- weld ---

void CdWeldStyGetAttr(const YsWeldSty& r, JsCdSym& s) {
  s.styleId = r.ID;
  s.layer = r.Layer;
  TextTo(r.Text, s.mark);
  s.line.color = r.Line.color;
  s.line.lineType = r.Line.lineType;
  s.line.width = r.Line.width;
  s.mark.trmSize = r.Trm_Size;
  s.mark.trmType = r.Trm_Type;
}

int CdWeldStyFromAttr(const JsCdSym& s, YsWeldSty& r) {
  if (CdStyElem::NewRecord(r, kStyWeld, 1) != 0) return 1;
  r.Line = s.line;
  r.Trm_Type = s.mark.trmType;
  r.Trm_Size = s.mark.trmSize;
  TextFrom(s.mark, r.Text);
  return 0;
}

// --- caterpillar ---

void CdCatplStyGetAttr(const YsCatplSty& r, JsCdSym& s) {
  s.styleId = r.ID;
  s.layer = r.Layer;
  JsCdSymBead& b = s.bead;
  b.type = r.Bead_Type;
  b.shape = r.Shape;
  b.pos = r.Position;
  b.size = r.Bead_Size;
  b.angle = r.Angle;
  b.length = static_cast<float>(r.Bead_Length);
  b.pitch = static_cast<float>(r.Bead_Pitch);
  s.line.color = r.Line.color;
  s.line.width = r.Line.width;
}

int CdCatplStyFromAttr(const JsCdSym& s, YsCatplSty& r) {
  if (CdStyElem::NewRecord(r, kStyCatpl, 1) != 0) return 1;
  const JsCdSymBead& b = s.bead;
  r.Line = s.line;
  r.Bead_Type = b.type;
  r.Shape = b.shape;
  r.Position = b.pos;
  r.Bead_Size = b.size;
  r.Bead_Length = b.length;
  r.Bead_Pitch = b.pitch;
  r.Angle = b.angle;
  return 0;
}

// --- end treatment ---

void CdEndTtStyGetAttr(const YsEndTtSty& r, JsCdSym& s) {
  s.styleId = r.ID;
  s.layer = r.Layer;
  s.line.color = r.Line.color;
  JsCdSymEndTt& e = s.endTt;
  if (r.Thickness == 1)
    e.sizeType = kEndThickness;
  else if (r.Thickness == 0 && r.Equal_Leg_Length != 0)
    e.sizeType = kEndEqual;
  else
    e.sizeType = kEndOther;
  e.leg1 = r.Leg_Length1;
  e.leg2 = r.Leg_Length2;
  e.fill = r.Solid;
}

int CdEndTtStyFromAttr(const JsCdSym& s, YsEndTtSty& r) {
  if (CdStyElem::NewRecord(r, kStyEndTt, 1) != 0) return 1;
  const JsCdSymEndTt& e = s.endTt;
  r.Line = s.line;
  r.Leg_Length1 = e.leg1;
  r.Leg_Length2 = e.leg2;
  r.Solid = e.fill;
  r.Thickness = e.sizeType == kEndThickness ? 1 : 0;
  r.Equal_Leg_Length = e.sizeType != kEndOther ? 1 : 0;
  return 0;
}

// --- surface finish ---

void CdSurFStyGetAttr(const YsSurFSty& r, JsCdSym& s) {
  s.styleId = r.ID;
  s.layer = r.Layer;
  JsCdSymMark& m = s.mark;
  TextTo(r.Text, m);
  s.line = r.Line;
  m.trmSize = r.Trm_Size;
  m.trmType = r.Trm_Type;
  m.allAround = r.All_Around;
  m.extLine = r.Extend_Line;
  m.extLineSize = r.Extend_Line_Size;
  m.orient = r.Orientation;
}

int CdSurFStyFromAttr(const JsCdSym& s, YsSurFSty& r) {
  if (CdStyElem::NewRecord(r, kStySurF, 1) != 0) return 1;
  const JsCdSymMark& m = s.mark;
  r.Line = s.line;
  r.Trm_Type = m.trmType;
  r.Trm_Size = m.trmSize;
  r.All_Around = m.allAround;
  r.Extend_Line = m.extLine;
  r.Extend_Line_Size = m.extLineSize;
  r.Orientation = m.orient;
  // The text colour comes back as the weld's does.
  TextFrom(m, r.Text);
  return 0;
}

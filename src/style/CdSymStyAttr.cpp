// The symbol styles converted to and from the drafting symbol attribute
// record: each touches its kind's fields, the style id and the layer, and
// leaves the rest of the record as the caller gave it.
#include "style/CdStyElem.h"
#include "style/CdSymSty.h"

namespace {

using CdStyElem::CopyText;

// The text settings of the weld and the surface finish (the font twice),
// which both kinds' parts name alike.
template <class M>
void TextTo(const YsStyTextBlk& t, M& m) {
  m.textColor = t.Text_Color;
  m.bold = t.Bold;
  m.underline = t.Underline;
  m.fontType = t.Font_Type;
  CopyText(m.fontName, t.Font_Name);
  CopyText(m.fontName2, t.Font_Name);
  m.charHeight = t.Char_Height;
  m.charAspect = t.Character_Aspect;
  m.charSpace = t.Character_Spacing;
}

// And back, bytes cut to their low byte.
template <class M>
void TextFrom(const M& m, YsStyTextBlk& t) {
  CopyText(t.Font_Name, m.fontName);
  t.Text_Color = m.textColor;
  t.Bold = static_cast<uint8_t>(m.bold);
  t.Underline = static_cast<uint8_t>(m.underline);
  t.Font_Type = static_cast<uint8_t>(m.fontType);
  t.Char_Height = m.charHeight;
  t.Character_Aspect = m.charAspect;
  t.Character_Spacing = m.charSpace;
}

}  // namespace

// --- weld ---

void CdWeldStyGetAttr(const YsWeldSty& r, JsCdSym& s) {
  s.styleId = r.ID;
  s.layer = r.Layer;
  JsCdSymWeld& w = s.u.weld;
  TextTo(r.Text, w);
  w.line.color = r.Line.color;
  w.line.lineType = r.Line.lineType;
  w.line.width = r.Line.width;
  w.trmSize = r.Trm_Size;
  w.trmType = r.Trm_Type;
}

int CdWeldStyFromAttr(const JsCdSym& s, YsWeldSty& r) {
  if (CdStyElem::NewRecord(r, kStyWeld, 1) != 0) return 1;
  const JsCdSymWeld& w = s.u.weld;
  r.Line = w.line;
  r.Trm_Type = w.trmType;
  r.Trm_Size = w.trmSize;
  TextFrom(w, r.Text);
  return 0;
}

// --- caterpillar ---

void CdCatplStyGetAttr(const YsCatplSty& r, JsCdSym& s) {
  s.styleId = r.ID;
  s.layer = r.Layer;
  JsCdSymBead& b = s.u.bead;
  b.beadType = r.Bead_Type;
  b.shape = r.Shape;
  b.position = r.Position;
  b.size = r.Bead_Size;
  b.angle = r.Angle;
  b.length = static_cast<float>(r.Bead_Length);
  b.pitch = static_cast<float>(r.Bead_Pitch);
  b.line.color = r.Line.color;
  b.line.width = r.Line.width;
}

int CdCatplStyFromAttr(const JsCdSym& s, YsCatplSty& r) {
  if (CdStyElem::NewRecord(r, kStyCatpl, 1) != 0) return 1;
  const JsCdSymBead& b = s.u.bead;
  r.Line = b.line;
  r.Bead_Type = b.beadType;
  r.Shape = b.shape;
  r.Position = b.position;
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
  JsCdSymEndTt& e = s.u.endTt;
  e.line.color = r.Line.color;
  if (r.Thickness == 1)
    e.sizeType = kCdEndThickness;
  else if (r.Thickness == 0 && r.Equal_Leg_Length != 0)
    e.sizeType = kCdEndEqualLegs;
  else
    e.sizeType = kCdEndTwoLegs;
  e.legs[0] = r.Leg_Length1;
  e.legs[1] = r.Leg_Length2;
  e.solid = r.Solid;
}

int CdEndTtStyFromAttr(const JsCdSym& s, YsEndTtSty& r) {
  if (CdStyElem::NewRecord(r, kStyEndTt, 1) != 0) return 1;
  const JsCdSymEndTt& e = s.u.endTt;
  r.Line = e.line;
  r.Leg_Length1 = e.legs[0];
  r.Leg_Length2 = e.legs[1];
  r.Solid = e.solid;
  r.Thickness = e.sizeType == kCdEndThickness ? 1 : 0;
  r.Equal_Leg_Length = e.sizeType != kCdEndTwoLegs ? 1 : 0;
  return 0;
}

// --- surface finish ---

void CdSurFStyGetAttr(const YsSurFSty& r, JsCdSym& s) {
  s.styleId = r.ID;
  s.layer = r.Layer;
  JsCdSymSurF& m = s.u.surF;
  TextTo(r.Text, m);
  m.line = r.Line;
  m.trmSize = r.Trm_Size;
  m.trmType = r.Trm_Type;
  m.allAround = r.All_Around;
  m.extLine = r.Extend_Line;
  m.extSize = r.Extend_Line_Size;
  m.orientation = r.Orientation;
}

int CdSurFStyFromAttr(const JsCdSym& s, YsSurFSty& r) {
  if (CdStyElem::NewRecord(r, kStySurF, 1) != 0) return 1;
  const JsCdSymSurF& m = s.u.surF;
  r.Line = m.line;
  r.Trm_Type = m.trmType;
  r.Trm_Size = m.trmSize;
  r.All_Around = m.allAround;
  r.Extend_Line = m.extLine;
  r.Extend_Line_Size = m.extSize;
  r.Orientation = m.orientation;
  // The text colour comes back as the weld's does.
  TextFrom(m, r.Text);
  return 0;
}

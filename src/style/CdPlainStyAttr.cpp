// The plain styles converted to and from their attribute records: points
// and lines to wire attributes, texts to text attributes, hatches to hatch
// attributes.
#include <cstring>

#include "style/CdPlainSty.h"
#include "style/CdStyElem.h"

namespace {

using CdStyElem::CopyText;

// The configuration version of a text style made from a text attribute
// record: it carries italic, word wrap and the indents.
constexpr int kTextVersion = 2;

void WireTo(const YsPointSty& r, JsWireAt& w, int& layer) {
  w = JsWireAt{};
  w.color = r.Color;
  w.lineType = r.Type;
  w.width = r.Size;
  layer = r.Layer;
}

int WireFrom(const JsWireAt& w, YsPointSty& r, int type) {
  if (CdStyElem::NewRecord(r, type, 1) != 0) return 1;
  r.Color = w.color;
  r.Type = w.lineType;
  r.Size = w.width;
  return 0;
}

}  // namespace

// --- points and lines ---

void CdPointStyGetAttr(const YsPointSty& r, JsWireAt& w, int& layer) { WireTo(r, w, layer); }
void CdLineStyGetAttr(const YsPointSty& r, JsWireAt& w, int& layer) { WireTo(r, w, layer); }
int CdPointStyFromAttr(const JsWireAt& w, YsPointSty& r) { return WireFrom(w, r, kStyPoint); }
int CdLineStyFromAttr(const JsWireAt& w, YsPointSty& r) { return WireFrom(w, r, kStyLine); }

// --- text ---

void CdTextStyGetAttr(const YsTextSty& r, JsCdTextAt& a, int& layer) {
  const YsStyTextBlk& t = r.Text;
  std::memset(&a, 0, sizeof a);
  a.color = static_cast<uint8_t>(t.Text_Color);
  a.size = t.Text_Size;
  a.bold = t.Bold;
  a.italic = t.Italic;
  a.underline = t.Underline;
  a.fontType = t.Font_Type;
  a.precision = t.Precision;
  CopyText(a.fontName, t.Font_Name);
  CopyText(a.fontName2, t.Font_Name2);
  a.hAlignType = t.Hor_Align_Type;
  a.hAlign = static_cast<int8_t>(t.Hor_Align - 1);
  a.vAlignType = t.Ver_Align_Type;
  a.vAlign = static_cast<int8_t>(t.Ver_Align - 1);
  a.wordWrap = t.Word_Wrap;
  a.charAspect = static_cast<float>(t.Character_Aspect);
  a.charSpace = static_cast<float>(t.Character_Spacing);
  a.charHeight = static_cast<float>(t.Char_Height);
  a.txtAngle = static_cast<float>(t.Text_Ang);
  a.lineSpace = static_cast<float>(t.Line_Spacing);
  a.slantAngle = static_cast<float>(t.Slant_Angle);
  a.txtPath = static_cast<float>(t.Text_Path);
  a.txtExpansion = static_cast<float>(t.Text_Expansion);
  a.firstIndent = static_cast<float>(t.First_Line_Indent);
  a.hangIndent = static_cast<float>(t.Hanging_Indent);
  a.rightIndent = static_cast<float>(t.Right_Indent);
  a.styleId = static_cast<int16_t>(r.ID);
  layer = r.Layer;
}

int CdTextStyFromAttr(const JsCdTextAt& a, YsTextSty& r) {
  if (CdStyElem::NewRecord(r, kStyText, kTextVersion, false) != 0) return 1;
  YsStyTextBlk& t = r.Text;
  t.Text_Color = a.color;
  t.Text_Size = a.size;
  t.Bold = a.bold;
  t.Italic = a.italic;
  t.Underline = a.underline;
  t.Font_Type = a.fontType;
  t.Precision = a.precision;
  CopyText(t.Font_Name, a.fontName);
  CopyText(t.Font_Name2, a.fontName2);
  t.Hor_Align_Type = a.hAlignType;
  t.Hor_Align = static_cast<uint8_t>(a.hAlign + 1);
  t.Ver_Align_Type = a.vAlignType;
  t.Ver_Align = static_cast<uint8_t>(a.vAlign + 1);
  t.Word_Wrap = a.wordWrap;
  t.Character_Aspect = a.charAspect;
  t.Character_Spacing = a.charSpace;
  t.Char_Height = a.charHeight;
  t.Text_Ang = a.txtAngle;
  t.Line_Spacing = a.lineSpace;
  t.Slant_Angle = a.slantAngle;
  t.Text_Path = a.txtPath;
  t.Text_Expansion = a.txtExpansion;
  t.First_Line_Indent = a.firstIndent;
  t.Hanging_Indent = a.hangIndent;
  t.Right_Indent = a.rightIndent;
  return 0;
}

// --- hatch ---

void CdHatStyGetAttr(const YsHatSty& r, JsHatAtInfo& a, int& layer) {
  std::memset(&a, 0, sizeof a);
  a.styleId = r.ID;
  a.pattern = r.Pattern;
  a.angle = r.Angle;
  a.spacing = r.Spacing;
  a.originX = r.X_Origin;
  a.originY = r.Y_Origin;
  a.wire.color = r.Color;
  a.wire.width = r.Size;
  a.wire.lineType = 0;
  layer = r.Layer;
}

int CdHatStyFromAttr(const JsHatAtInfo& a, YsHatSty& r) {
  if (CdStyElem::NewRecord(r, kStyHat, 1, false) != 0) return 1;
  r.Color = a.wire.color;
  r.Size = a.wire.width;
  r.Pattern = a.pattern;
  r.Angle = a.angle;
  r.Spacing = a.spacing;
  r.X_Origin = a.originX;
  r.Y_Origin = a.originY;
  return 0;
}

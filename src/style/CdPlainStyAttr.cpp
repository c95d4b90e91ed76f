// The plain styles converted to and from their attribute records: points
// and lines to wire attributes, texts to text attributes, hatches to hatch
// attributes.
#include <cstring>

#include "style/CdPlainSty.h"
#include "style/CdStyElem.h"
#include "style/CdStyTextAt.h"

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
  CdStyElem::TextToTextAt(t, a);
  a.size = t.Text_Size;
  a.precision = t.Precision;
  a.hAlignType = t.Hor_Align_Type;
  a.hAlign = static_cast<int8_t>(t.Hor_Align - 1);
  a.vAlignType = t.Ver_Align_Type;
  a.vAlign = static_cast<int8_t>(t.Ver_Align - 1);
  a.txtPath = static_cast<float>(t.Text_Path);
  a.txtExpansion = static_cast<float>(t.Text_Expansion);
  a.styleId = static_cast<int16_t>(r.ID);
  layer = r.Layer;
}

int CdTextStyFromAttr(const JsCdTextAt& a, YsTextSty& r) {
  if (CdStyElem::NewRecord(r, kStyText, kTextVersion, false) != 0) return 1;
  YsStyTextBlk& t = r.Text;
  CdStyElem::TextFromTextAt(a, t);
  t.Text_Size = a.size;
  t.Precision = a.precision;
  t.Hor_Align_Type = a.hAlignType;
  t.Hor_Align = static_cast<uint8_t>(a.hAlign + 1);
  t.Ver_Align_Type = a.vAlignType;
  t.Ver_Align = static_cast<uint8_t>(a.vAlign + 1);
  t.Text_Path = a.txtPath;
  t.Text_Expansion = a.txtExpansion;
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

// The elements of the plain styles (points, lines, texts, hatches), written
// and read.
#include <cstring>

#include "core/JkFnDef.h"
#include "style/CdPlainSty.h"
#include "style/CdStyBlocks.h"
#include "style/CdStyElem.h"
#include "style/CdStyTextAt.h"

using JK::STYMGR::StyXmlReader;
using JK::STYMGR::StyXmlWriter;
using namespace CdStyElem;

namespace {

// The text style's attributes from this configuration version on: italic,
// word wrap and the indents.
constexpr int kTextVersionParagraph = 2;

template <size_t N>
void DefaultFont(char (&font)[N]) {
  if (std::strcmp(font, kStyDefaultFont) == 0) JkStrCpy(font, JgFnDefName, N);
}

// Point and line elements: the same attributes under two names.
int PointWrite(const char* elem, const YsPointSty& r, StyXmlWriter& w, int full) {
  w.beginElement(elem);
  HeaderWrite(w, r, full);
  CdStyleWriteLayer(w, r.Layer, full, "Layer");
  w.setInt("Type", r.Type);
  w.setInt("Size", r.Size);
  w.setInt("Color", r.Color);
  TrailerWrite(w, r);
  w.endElement();
  return 0;
}

int PointRead(StyXmlReader& rd, YsPointSty& r, int full, int* nameMsg) {
  HeaderRead(rd, r, full);
  CdStyleReadLayer(rd, r.Layer, "Layer");
  rd.getUChar("Type", &r.Type);
  rd.getUChar("Size", &r.Size);
  rd.getUChar("Color", &r.Color);
  TrailerRead(rd, r, nameMsg);
  return 0;
}

// The header of the text and hatch elements: a missing base standard is
// the configured one.
template <class R>
void PlainHeaderRead(StyXmlReader& rd, R& r, int full) {
  r.Base_Standard = JgCdDwgStd;
  HeaderRead(rd, r, full);
}

}  // namespace

// --- points and lines ---

int CdPointStyWrite(const YsPointSty& r, StyXmlWriter& w, int full) { return PointWrite("Point_Style", r, w, full); }
int CdLineStyWrite(const YsPointSty& r, StyXmlWriter& w, int full) { return PointWrite("Line_Style", r, w, full); }
int CdPointStyElemRead(StyXmlReader& rd, YsPointSty& r, int full, int* n) { return PointRead(rd, r, full, n); }
int CdLineStyElemRead(StyXmlReader& rd, YsPointSty& r, int full, int* n) { return PointRead(rd, r, full, n); }

// --- text ---

int CdTextStyWrite(const YsTextSty& r, StyXmlWriter& w, int full) {
  const YsStyTextBlk& t = r.Text;
  w.beginElement("Text_Style");
  HeaderWrite(w, r, full);
  CdStyleWriteLayer(w, r.Layer, full, "Layer");
  SetStr(w, "Font_Name", t.Font_Name);
  SetStr(w, "Font_Name2", t.Font_Name2);
  w.setInt("Text_Color", t.Text_Color);
  w.setInt("Text_Size", t.Text_Size);
  w.setInt("Bold", t.Bold);
  w.setInt("Underline", t.Underline);
  w.setInt("Hor_Align", t.Hor_Align);
  w.setInt("Hor_Align_Type", t.Hor_Align_Type);
  w.setInt("Ver_Align", t.Ver_Align);
  w.setInt("Ver_Align_Type", t.Ver_Align_Type);
  w.setDouble("Character_Aspect", t.Character_Aspect);
  w.setDouble("Character_Spacing", t.Character_Spacing);
  w.setDouble("Char_Height", t.Char_Height);
  w.setDouble("Line_Spacing", t.Line_Spacing);
  w.setDouble("Slant_Angle", t.Slant_Angle);
  w.setInt("Font_Type", t.Font_Type);
  w.setInt("Precision", t.Precision);
  w.setDouble("Text_Ang", t.Text_Ang);
  w.setDouble("Text_Path", t.Text_Path);
  w.setDouble("Text_Expansion", t.Text_Expansion);
  ParagraphWrite(w, t);
  TrailerWrite(w, r);
  w.endElement();
  return 0;
}

int CdTextStyElemRead(StyXmlReader& rd, YsTextSty& r, int full, int* nameMsg) {
  YsStyTextBlk& t = r.Text;
  PlainHeaderRead(rd, r, full);
  // The text block names the style itself.
  t.Text_ID = r.ID;
  CopyText(t.Text_Name, r.Style_Name);
  CdStyleReadLayer(rd, r.Layer, "Layer");
  if (rd.getStr("Font_Name", t.Font_Name, sizeof t.Font_Name)) DefaultFont(t.Font_Name);
  if (!rd.getStr("Font_Name2", t.Font_Name2, sizeof t.Font_Name2))
    std::memcpy(t.Font_Name2, t.Font_Name, sizeof t.Font_Name2);
  else
    DefaultFont(t.Font_Name2);
  rd.getInt("Text_Color", &t.Text_Color);
  rd.getUChar("Text_Size", &t.Text_Size);
  rd.getUChar("Bold", &t.Bold);
  rd.getUChar("Underline", &t.Underline);
  rd.getUChar("Hor_Align", &t.Hor_Align);
  rd.getUChar("Hor_Align_Type", &t.Hor_Align_Type);
  rd.getUChar("Ver_Align", &t.Ver_Align);
  rd.getUChar("Ver_Align_Type", &t.Ver_Align_Type);
  rd.getDouble("Character_Aspect", &t.Character_Aspect);
  rd.getDouble("Character_Spacing", &t.Character_Spacing);
  rd.getDouble("Char_Height", &t.Char_Height);
  rd.getDouble("Line_Spacing", &t.Line_Spacing);
  rd.getDouble("Slant_Angle", &t.Slant_Angle);
  rd.getUChar("Font_Type", &t.Font_Type);
  rd.getUChar("Precision", &t.Precision);
  rd.getDouble("Text_Ang", &t.Text_Ang);
  rd.getDouble("Text_Path", &t.Text_Path);
  rd.getDouble("Text_Expansion", &t.Text_Expansion);
  if (r.Config_Version >= kTextVersionParagraph) ParagraphRead(rd, t);
  TrailerRead(rd, r, nameMsg);
  return 0;
}

// --- hatch ---

int CdHatStyWrite(const YsHatSty& r, StyXmlWriter& w, int full) {
  w.beginElement("Hat_Style");
  HeaderWrite(w, r, full);
  CdStyleWriteLayer(w, r.Layer, full, "Layer");
  w.setInt("Pattern", r.Pattern);
  w.setDouble("Angle", r.Angle);
  w.setDouble("Spacing", r.Spacing);
  w.setDouble("X_Origin", r.X_Origin);
  w.setDouble("Y_Origin", r.Y_Origin);
  w.setInt("Size", r.Size);
  w.setInt("Color", r.Color);
  TrailerWrite(w, r);
  w.endElement();
  return 0;
}

int CdHatStyElemRead(StyXmlReader& rd, YsHatSty& r, int full, int* nameMsg) {
  PlainHeaderRead(rd, r, full);
  CdStyleReadLayer(rd, r.Layer, "Layer");
  rd.getInt("Pattern", &r.Pattern);
  rd.getDouble("Angle", &r.Angle);
  rd.getDouble("Spacing", &r.Spacing);
  rd.getDouble("X_Origin", &r.X_Origin);
  rd.getDouble("Y_Origin", &r.Y_Origin);
  rd.getUChar("Size", &r.Size);
  rd.getUChar("Color", &r.Color);
  TrailerRead(rd, r, nameMsg);
  return 0;
}

// --- reading and storing ---

int CdPointStyInp(StyXmlReader& r, int full, int& counter, int* answer) {
  CdStyNameMap unused;
  return Input<YsPointSty>(r, kStyPoint, full, counter, unused, nullptr, answer, CdPointStyElemRead);
}
int CdLineStyInp(StyXmlReader& r, int full, int& counter, int* answer) {
  CdStyNameMap unused;
  return Input<YsPointSty>(r, kStyLine, full, counter, unused, nullptr, answer, CdLineStyElemRead);
}
int CdTextStyInp(StyXmlReader& r, int full, int& counter, CdStyNameMap& names, int* answer) {
  return Input<YsTextSty>(r, kStyText, full, counter, names, nullptr, answer, CdTextStyElemRead);
}
int CdHatStyInp(StyXmlReader& r, int full, int& counter, CdStyNameMap& names, int* answer) {
  return Input<YsHatSty>(r, kStyHat, full, counter, names, nullptr, answer, CdHatStyElemRead);
}

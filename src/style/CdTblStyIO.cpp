// The elements of the six table styles, written and read: one attribute
// list for every kind, the caption only in the user table's.
#include "style/CdStyBlocks.h"
#include "style/CdStyElem.h"
#include "style/CdStyTextAt.h"
#include "style/CdTblSty.h"

using JK::STYMGR::StyXmlReader;
using JK::STYMGR::StyXmlWriter;
using namespace CdStyElem;

namespace {

// The text block of a table element: both fonts, both alignments, the
// slant, the text angle, the font type (0 when missing: read on its own).
constexpr unsigned kTxTable = kStyTxFontName2 | kStyTxHorAlign | kStyTxVerAlign | kStyTxSlant | kStyTxTextAng;

// The flags byte of a line: its top bit set, the line is not drawn.
constexpr uint8_t kLineHidden = 0x80;
// LineWrite tests only the top bit, and 255 & 0x80 is 128, so a line read as off is written as off
// again.
constexpr uint8_t kLineOff = 255;

struct Kind {
  const char* elem;  // element name
  int type;          // type code
  bool caption;      // the element carries "Caption"
};
constexpr Kind kUsr{"User_Table_Style", kStyTblUsr, true};
constexpr Kind kBom{"BOM_Table_Style", kStyTblBom, false};
constexpr Kind kHole{"Hole_Table_Style", kStyTblHole, false};
constexpr Kind kEdm{"EDM_Table_Style", kStyTblEdm, false};
constexpr Kind kWdSeg{"WeldBOM_Table_Style", kStyTblWdSeg, false};
constexpr Kind kWeld{"Weld_Table_Style", kStyTblWeld, false};

// One line: its switch (1 drawn), type, width and colour.
void LineWrite(StyXmlWriter& w, const JsWireAt& l, const char* on, const char* type, const char* size,
               const char* color) {
  // A last of 0 to 127 gives 1, and 128 to 255 gives 0. The lower seven bits are not written: 0x81
  // goes out as 0 and comes back from LineRead as 255.
  w.setInt(on, (l.last & kLineHidden) ? 0 : 1);
  w.setInt(type, l.lineType);
  w.setInt(size, l.width);
  w.setInt(color, l.color);
}

void LineRead(StyXmlReader& rd, JsWireAt& l, const char* on, const char* type, const char* size, const char* color) {
  // The start value 0 decides the case of a missing switch: when the attribute is absent and drawn
  // stays as it is, the line ends up hidden, not drawn.
  int drawn = 0;
  rd.getInt(on, &drawn);
  l.last = drawn != 0 ? 0 : kLineOff;
  rd.getUChar(type, &l.lineType);
  rd.getUChar(size, &l.width);
  rd.getUChar(color, &l.color);
}

int Write(const Kind& k, const YsTblUsrSty& r, StyXmlWriter& w, int full) {
  const YsStyTextBlk& t = r.Text;
  // The element has to be open before HeaderWrite and the setters can give it attributes, and it
  // is closed only after TrailerWrite. The results of the helpers are not looked at, so the
  // function returns 0 in every case.
  w.beginElement(k.elem);
  HeaderWrite(w, r, full);
  if (k.caption) w.setInt("Caption", r.Caption);
  w.setInt("Orientation", r.Orientation);
  w.setInt("Origin", r.Origin);
  w.setDouble("Horz_Margin", r.Horz_Margin);
  w.setDouble("Vert_Margin", r.Vert_Margin);
  w.setInt("Precision", r.Precision);
  w.setInt("Zero_Supp", r.Zero_Supp);
  w.setDouble("Scale", r.Scale);
  CdStyleWriteLayer(w, r.Layer, full, "Layer");
  // The font type bit is added for writing only, because Read fetches "Font_Type" itself to give
  // it a fallback. A bit added to kTxTable changes both directions at once, which keeps the
  // written and the read attributes matched.
  CdStyTextBlkWrite(w, t, full, kTxTable | kStyTxFontType);
  ParagraphWrite(w, t);
  LineWrite(w, r.Border, "Border", "Bdr_Ln_Type", "Bdr_Ln_Size", "Bdr_Ln_Color");
  LineWrite(w, r.Horz_Grid, "Horz_Grid", "Horz_Ln_Type", "Horz_Ln_Size", "Horz_Ln_Color");
  LineWrite(w, r.Vert_Grid, "Vert_Grid", "Vert_Ln_Type", "Vert_Ln_Size", "Vert_Ln_Color");
  TrailerWrite(w, r);
  w.endElement();
  return 0;
}

// The reader must already stand on the element: k.elem is not compared here, and the Kind decides
// only whether "Caption" is read. The attribute names are repeated as literals in Write, so a name
// changed on one side has to be changed on the other.
int Read(const Kind& k, StyXmlReader& rd, YsTblUsrSty& r, int full, int* nameMsg) {
  YsStyTextBlk& t = r.Text;
  HeaderRead(rd, r, full);
  // For the other five kinds r.Caption keeps whatever the caller's record held.
  if (k.caption) rd.getUChar("Caption", &r.Caption);
  rd.getUChar("Orientation", &r.Orientation);
  rd.getUChar("Origin", &r.Origin);
  rd.getDouble("Horz_Margin", &r.Horz_Margin);
  rd.getDouble("Vert_Margin", &r.Vert_Margin);
  rd.getUChar("Precision", &r.Precision);
  rd.getUChar("Zero_Supp", &r.Zero_Supp);
  rd.getDouble("Scale", &r.Scale);
  CdStyleReadLayer(rd, r.Layer, "Layer");
  CdStyTextBlkRead(rd, t, full, kTxTable);
  if (!rd.getUChar("Font_Type", &t.Font_Type)) t.Font_Type = 0;
  // The test uses r.Config_Version as it stands after HeaderRead, so the header has to be read
  // before this point. Write puts the paragraph settings out without such a test.
  if (r.Config_Version >= kTblStyVersionParagraph) ParagraphRead(rd, t);
  LineRead(rd, r.Border, "Border", "Bdr_Ln_Type", "Bdr_Ln_Size", "Bdr_Ln_Color");
  LineRead(rd, r.Horz_Grid, "Horz_Grid", "Horz_Ln_Type", "Horz_Ln_Size", "Horz_Ln_Color");
  LineRead(rd, r.Vert_Grid, "Vert_Grid", "Vert_Ln_Type", "Vert_Ln_Size", "Vert_Ln_Color");
  TrailerRead(rd, r, nameMsg);
  return 0;
}

}  // namespace

// The six kinds share the record type YsTblUsrSty, so the compiler cannot notice a wrong pairing.
// Only the Kind constant sets the element name and whether the caption is written.
int CdTblUsrStyWrite(const YsTblUsrSty& r, StyXmlWriter& w, int full) { return Write(kUsr, r, w, full); }
int CdTblBomStyWrite(const YsTblUsrSty& r, StyXmlWriter& w, int full) { return Write(kBom, r, w, full); }
int CdTblHoleStyWrite(const YsTblUsrSty& r, StyXmlWriter& w, int full) { return Write(kHole, r, w, full); }
int CdTblEdmStyWrite(const YsTblUsrSty& r, StyXmlWriter& w, int full) { return Write(kEdm, r, w, full); }
int CdTblWdSegStyWrite(const YsTblUsrSty& r, StyXmlWriter& w, int full) { return Write(kWdSeg, r, w, full); }
int CdTblWeldStyWrite(const YsTblUsrSty& r, StyXmlWriter& w, int full) { return Write(kWeld, r, w, full); }

// The parameter order (reader, record, full, name id) is the one Input expects of its element
// reader, which lets these functions be passed to it directly. Read takes the Kind in front and is
// therefore not passed itself.
int CdTblUsrStyElemRead(StyXmlReader& rd, YsTblUsrSty& r, int full, int* n) { return Read(kUsr, rd, r, full, n); }
int CdTblBomStyElemRead(StyXmlReader& rd, YsTblUsrSty& r, int full, int* n) { return Read(kBom, rd, r, full, n); }
int CdTblHoleStyElemRead(StyXmlReader& rd, YsTblUsrSty& r, int full, int* n) { return Read(kHole, rd, r, full, n); }
int CdTblEdmStyElemRead(StyXmlReader& rd, YsTblUsrSty& r, int full, int* n) { return Read(kEdm, rd, r, full, n); }
int CdTblWdSegStyElemRead(StyXmlReader& rd, YsTblUsrSty& r, int full, int* n) { return Read(kWdSeg, rd, r, full, n); }
int CdTblWeldStyElemRead(StyXmlReader& rd, YsTblUsrSty& r, int full, int* n) { return Read(kWeld, rd, r, full, n); }

// The kind is named twice in each of these calls, by the type code and by the element reader, and
// the two must agree. Since the record type is the same for all tables, kStyTblBom together with
// CdTblHoleStyElemRead would still compile.
int CdTblUsrStyInp(StyXmlReader& r, int full, int& counter, CdStyNameMap& names, CdStyNameMap& textNames, int* answer) {
  return Input<YsTblUsrSty>(r, kStyTblUsr, full, counter, names, &textNames, answer, CdTblUsrStyElemRead);
}
int CdTblBomStyInp(StyXmlReader& r, int full, int& counter, CdStyNameMap& names, CdStyNameMap& textNames, int* answer) {
  return Input<YsTblUsrSty>(r, kStyTblBom, full, counter, names, &textNames, answer, CdTblBomStyElemRead);
}
int CdTblHoleStyInp(StyXmlReader& r, int full, int& counter, CdStyNameMap& names, CdStyNameMap& textNames,
                    int* answer) {
  return Input<YsTblUsrSty>(r, kStyTblHole, full, counter, names, &textNames, answer, CdTblHoleStyElemRead);
}
int CdTblEdmStyInp(StyXmlReader& r, int full, int& counter, CdStyNameMap& names, CdStyNameMap& textNames, int* answer) {
  return Input<YsTblUsrSty>(r, kStyTblEdm, full, counter, names, &textNames, answer, CdTblEdmStyElemRead);
}
int CdTblWdSegStyInp(StyXmlReader& r, int full, int& counter, CdStyNameMap& names, CdStyNameMap& textNames,
                     int* answer) {
  return Input<YsTblUsrSty>(r, kStyTblWdSeg, full, counter, names, &textNames, answer, CdTblWdSegStyElemRead);
}
int CdTblWeldStyInp(StyXmlReader& r, int full, int& counter, CdStyNameMap& names, CdStyNameMap& textNames,
                    int* answer) {
  return Input<YsTblUsrSty>(r, kStyTblWeld, full, counter, names, &textNames, answer, CdTblWeldStyElemRead);
}

// The elements of the symbol styles: each type's attributes in its order
// around the shared header, layer, text block and trailer, written and
// read.
#include "style/CdStyElem.h"
#include "style/CdSymSty.h"

using JK::STYMGR::StyXmlReader;
using JK::STYMGR::StyXmlWriter;
using namespace CdStyElem;

namespace {

// The text block of the weld and the surface finish: no second font and no
// slant.
constexpr unsigned kTxSym = kStyTxHorAlign | kStyTxFontType;

}  // namespace

// --- weld ---

int CdWeldStyWrite(const YsWeldSty& r, StyXmlWriter& w, int full) {
  w.beginElement("Weld_Style");
  HeaderWrite(w, r, full);
  w.setDouble("Trm_Size", r.Trm_Size);
  w.setInt("Trm_Type", r.Trm_Type);
  w.setInt("Dim_Ln_Color", r.Line.color);
  w.setInt("Dim_Ln_Type", r.Line.lineType);
  w.setInt("Dim_Ln_Size", r.Line.width);
  CdStyleWriteLayer(w, r.Layer, full, "Layer");
  CdStyTextBlkWrite(w, r.Text, full, kTxSym);
  TrailerWrite(w, r);
  w.endElement();
  return 0;
}

int CdWeldStyElemRead(StyXmlReader& rd, YsWeldSty& r, int full, int* nameMsg) {
  HeaderRead(rd, r, full);
  rd.getDouble("Trm_Size", &r.Trm_Size);
  rd.getInt("Trm_Type", &r.Trm_Type);
  rd.getUChar("Dim_Ln_Color", &r.Line.color);
  rd.getUChar("Dim_Ln_Type", &r.Line.lineType);
  rd.getUChar("Dim_Ln_Size", &r.Line.width);
  CdStyleReadLayer(rd, r.Layer, "Layer");
  CdStyTextBlkRead(rd, r.Text, full, kTxSym);
  TrailerRead(rd, r, nameMsg);
  return 0;
}

// --- caterpillar ---

int CdCatplStyWrite(const YsCatplSty& r, StyXmlWriter& w, int full) {
  w.beginElement("Catpl_Style");
  HeaderWrite(w, r, full);
  w.setInt("Bead_Type", r.Bead_Type);
  w.setDouble("Bead_Size", r.Bead_Size);
  w.setDouble("Bead_Length", r.Bead_Length);
  w.setDouble("Bead_Pitch", r.Bead_Pitch);
  w.setInt("Position", r.Position);
  w.setInt("Shape", r.Shape);
  w.setDouble("Angle", r.Angle);
  CdStyleWriteLayer(w, r.Layer, full, "Layer");
  w.setInt("Dim_Ln_Color", r.Line.color);
  w.setInt("Dim_Ln_Size", r.Line.width);
  TrailerWrite(w, r);
  w.endElement();
  return 0;
}

int CdCatplStyElemRead(StyXmlReader& rd, YsCatplSty& r, int full, int* nameMsg) {
  HeaderRead(rd, r, full);
  rd.getInt("Bead_Type", &r.Bead_Type);
  rd.getDouble("Bead_Size", &r.Bead_Size);
  rd.getDouble("Bead_Length", &r.Bead_Length);
  rd.getDouble("Bead_Pitch", &r.Bead_Pitch);
  rd.getInt("Position", &r.Position);
  rd.getInt("Shape", &r.Shape);
  rd.getDouble("Angle", &r.Angle);
  CdStyleReadLayer(rd, r.Layer, "Layer");
  rd.getUChar("Dim_Ln_Color", &r.Line.color);
  rd.getUChar("Dim_Ln_Size", &r.Line.width);
  TrailerRead(rd, r, nameMsg);
  return 0;
}

// --- end treatment ---

int CdEndTtStyWrite(const YsEndTtSty& r, StyXmlWriter& w, int full) {
  w.beginElement("EndTt_Style");
  HeaderWrite(w, r, full);
  w.setInt("Thickness", r.Thickness);
  w.setInt("Equal_Leg_Length", r.Equal_Leg_Length);
  w.setDouble("Leg_Length1", r.Leg_Length1);
  w.setDouble("Leg_Length2", r.Leg_Length2);
  w.setInt("Solid", r.Solid);
  w.setInt("Dim_Ln_Color", r.Line.color);
  CdStyleWriteLayer(w, r.Layer, full, "Layer");
  TrailerWrite(w, r);
  w.endElement();
  return 0;
}

int CdEndTtStyElemRead(StyXmlReader& rd, YsEndTtSty& r, int full, int* nameMsg) {
  HeaderRead(rd, r, full);
  rd.getInt("Thickness", &r.Thickness);
  rd.getUChar("Equal_Leg_Length", &r.Equal_Leg_Length);
  rd.getDouble("Leg_Length1", &r.Leg_Length1);
  rd.getDouble("Leg_Length2", &r.Leg_Length2);
  rd.getInt("Solid", &r.Solid);
  rd.getUChar("Dim_Ln_Color", &r.Line.color);
  CdStyleReadLayer(rd, r.Layer, "Layer");
  TrailerRead(rd, r, nameMsg);
  return 0;
}

// --- surface finish ---

int CdSurFStyWrite(const YsSurFSty& r, StyXmlWriter& w, int full) {
  w.beginElement("SurF_Style");
  HeaderWrite(w, r, full);
  w.setInt("All_Around", r.All_Around);
  w.setInt("Extend_Line", r.Extend_Line);
  w.setDouble("Extend_Line_Size", r.Extend_Line_Size);
  w.setInt("Orientation", r.Orientation);
  CdStyleWriteLayer(w, r.Layer, full, "Layer");
  CdStyTextBlkWrite(w, r.Text, full, kTxSym);
  w.setInt("Dim_Ln_Type", r.Line.lineType);
  w.setInt("Dim_Ln_Size", r.Line.width);
  w.setInt("Dim_Ln_Color", r.Line.color);
  w.setInt("Trm_Type", r.Trm_Type);
  w.setDouble("Trm_Size", r.Trm_Size);
  TrailerWrite(w, r);
  w.endElement();
  return 0;
}

int CdSurFStyElemRead(StyXmlReader& rd, YsSurFSty& r, int full, int* nameMsg) {
  HeaderRead(rd, r, full);
  rd.getInt("All_Around", &r.All_Around);
  rd.getInt("Extend_Line", &r.Extend_Line);
  rd.getDouble("Extend_Line_Size", &r.Extend_Line_Size);
  rd.getInt("Orientation", &r.Orientation);
  CdStyleReadLayer(rd, r.Layer, "Layer");
  CdStyTextBlkRead(rd, r.Text, full, kTxSym);
  rd.getUChar("Dim_Ln_Type", &r.Line.lineType);
  rd.getUChar("Dim_Ln_Size", &r.Line.width);
  rd.getUChar("Dim_Ln_Color", &r.Line.color);
  rd.getInt("Trm_Type", &r.Trm_Type);
  rd.getDouble("Trm_Size", &r.Trm_Size);
  TrailerRead(rd, r, nameMsg);
  return 0;
}

// --- reading and storing ---

int CdWeldStyInp(StyXmlReader& r, int full, int& counter, CdStyNameMap& names, CdStyNameMap& textNames, int* answer) {
  return Input<YsWeldSty>(r, kStyWeld, full, counter, names, &textNames, answer, CdWeldStyElemRead,
                          FullName::kStripped);
}
int CdCatplStyInp(StyXmlReader& r, int full, int& counter, CdStyNameMap& names, int* answer) {
  return Input<YsCatplSty>(r, kStyCatpl, full, counter, names, nullptr, answer, CdCatplStyElemRead,
                           FullName::kStripped);
}
int CdEndTtStyInp(StyXmlReader& r, int full, int& counter, CdStyNameMap& names, int* answer) {
  return Input<YsEndTtSty>(r, kStyEndTt, full, counter, names, nullptr, answer, CdEndTtStyElemRead,
                           FullName::kStripped);
}
int CdSurFStyInp(StyXmlReader& r, int full, int& counter, CdStyNameMap& names, CdStyNameMap& textNames, int* answer) {
  return Input<YsSurFSty>(r, kStySurF, full, counter, names, &textNames, answer, CdSurFStyElemRead,
                          FullName::kStripped);
}

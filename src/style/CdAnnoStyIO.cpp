// The elements of the annotation styles: each type's attributes in its
// order around the shared header, layer, text block and trailer, written
// and read.
#include "style/CdAnnoSty.h"
#include "style/CdStyElem.h"

using JK::STYMGR::StyXmlReader;
using JK::STYMGR::StyXmlWriter;
using namespace CdStyElem;

namespace {

// The text blocks of the types: the leader note with its second font, the
// feature control frame without its alignment (the record keeps one).
constexpr unsigned kTxLabel = kStyTxDim | kStyTxFontName2;
constexpr unsigned kTxFCS = kStyTxDim & ~kStyTxHorAlign;

// The quantity symbol of a balloon whose element has none.
constexpr const char* kQtySymbolDefault = "X";

// "Dim_Ln_Type", "Dim_Ln_Size", "Dim_Ln_Color" of an int colour.
template <class R>
void DimLnWrite(StyXmlWriter& w, const R& r) {
  w.setInt("Dim_Ln_Type", r.Dim_Ln_Type);
  w.setInt("Dim_Ln_Size", r.Dim_Ln_Size);
  w.setInt("Dim_Ln_Color", r.Dim_Ln_Color);
}

template <class R>
void DimLnRead(StyXmlReader& rd, R& r) {
  rd.getUChar("Dim_Ln_Type", &r.Dim_Ln_Type);
  rd.getUChar("Dim_Ln_Size", &r.Dim_Ln_Size);
  rd.getInt("Dim_Ln_Color", &r.Dim_Ln_Color);
}

// The line and the one terminator closing the leader note, balloon and
// datum target elements.
template <class R>
void LineTrmWrite(StyXmlWriter& w, const R& r) {
  DimLnWrite(w, r);
  w.setInt("Trm_Type", r.Trm_Type);
  w.setInt("Supp_Trm", r.Supp_Trm);
  w.setDouble("Trm_Size", r.Trm_Size);
}

template <class R>
void LineTrmRead(StyXmlReader& rd, R& r) {
  DimLnRead(rd, r);
  rd.getInt("Trm_Type", &r.Trm_Type);
  rd.getInt("Supp_Trm", &r.Supp_Trm);
  rd.getDouble("Trm_Size", &r.Trm_Size);
}

}  // namespace

// --- leader note ---

int CdLabelStyWrite(const YsLabelSty& r, StyXmlWriter& w, int full) {
  w.beginElement("Leader_Style");
  HeaderWrite(w, r, full);
  w.setInt("Text_Align", r.Text_Align);
  w.setInt("Bent_Leader", r.Bent_Leader);
  w.setDouble("Bent_Length", r.Bent_Length);
  w.setInt("Text_Pos", r.Text_Pos);
  w.setDouble("Above_DimLin", r.Above_DimLin);
  w.setDouble("DimLin_Len", r.DimLin_Len);
  w.setDouble("Scale", r.Scale);
  CdStyleWriteLayer(w, r.Layer, full, "Layer");
  CdStyTextBlkWrite(w, r.Text, full, kTxLabel);
  LineTrmWrite(w, r);
  TrailerWrite(w, r);
  w.endElement();
  return 0;
}

int CdLabelStyElemRead(StyXmlReader& rd, YsLabelSty& r, int full, int* nameMsg) {
  HeaderRead(rd, r, full);
  rd.getUChar("Text_Align", &r.Text_Align);
  rd.getUChar("Bent_Leader", &r.Bent_Leader);
  rd.getDouble("Bent_Length", &r.Bent_Length);
  rd.getInt("Text_Pos", &r.Text_Pos);
  rd.getDouble("Above_DimLin", &r.Above_DimLin);
  rd.getDouble("DimLin_Len", &r.DimLin_Len);
  rd.getDouble("Scale", &r.Scale);
  CdStyleReadLayer(rd, r.Layer, "Layer");
  CdStyTextBlkRead(rd, r.Text, full, kTxLabel);
  LineTrmRead(rd, r);
  TrailerRead(rd, r, nameMsg);
  OldTrm(r.Trm_Type, r.Supp_Trm);
  return 0;
}

// --- balloon ---

int CdBlnStyWrite(const YsBlnSty& r, StyXmlWriter& w, int full) {
  w.beginElement("Balloon_Style");
  HeaderWrite(w, r, full);
  w.setInt("Text_Pos", r.Text_Pos);
  w.setInt("Bent_Leader", r.Bent_Leader);
  w.setDouble("Bent_Length", r.Bent_Length);
  w.setInt("Balloon_Type", r.Balloon_Type);
  w.setInt("Size_Type", r.Size_Type);
  w.setDouble("Balloon_Size", r.Balloon_Size);
  w.setDouble("Scale", r.Scale);
  CdStyleWriteLayer(w, r.Layer, full, "Layer");
  w.setInt("Quantity_Placement", r.Quantity_Placement);
  SetStr(w, "Quantity_Symbol", r.Quantity_Symbol);
  CdStyTextBlkWrite(w, r.Text, full, kStyTxDim);
  LineTrmWrite(w, r);
  TrailerWrite(w, r);
  w.endElement();
  return 0;
}

int CdBlnStyElemRead(StyXmlReader& rd, YsBlnSty& r, int full, int* nameMsg) {
  HeaderRead(rd, r, full);
  rd.getInt("Text_Pos", &r.Text_Pos);
  rd.getUChar("Bent_Leader", &r.Bent_Leader);
  rd.getDouble("Bent_Length", &r.Bent_Length);
  rd.getUChar("Balloon_Type", &r.Balloon_Type);
  rd.getUChar("Size_Type", &r.Size_Type);
  rd.getDouble("Balloon_Size", &r.Balloon_Size);
  rd.getDouble("Scale", &r.Scale);
  CdStyleReadLayer(rd, r.Layer, "Layer");
  rd.getInt("Quantity_Placement", &r.Quantity_Placement);
  if (!rd.getStr("Quantity_Symbol", r.Quantity_Symbol, sizeof r.Quantity_Symbol))
    JkStrCpy(r.Quantity_Symbol, kQtySymbolDefault, sizeof r.Quantity_Symbol);
  CdStyTextBlkRead(rd, r.Text, full, kStyTxDim);
  LineTrmRead(rd, r);
  TrailerRead(rd, r, nameMsg);
  OldTrm(r.Trm_Type, r.Supp_Trm);
  return 0;
}

// --- datum feature ---

int CdDtmFStyWrite(const YsDtmFSty& r, StyXmlWriter& w, int full) {
  w.beginElement("DatumF_Style");
  HeaderWrite(w, r, full);
  w.setInt("Dtm_Feature_Type", r.Dtm_Feature_Type);
  w.setInt("Triangle_Type", r.Triangle_Type);
  w.setInt("BLin_Align", r.BLin_Align);
  w.setDouble("Bent_Length", r.Bent_Length);
  w.setInt("Text_Pos", r.Text_Pos);
  w.setDouble("Scale", r.Scale);
  CdStyleWriteLayer(w, r.Layer, full, "Layer");
  CdStyTextBlkWrite(w, r.Text, full, kStyTxDim);
  DimLnWrite(w, r);
  w.setDouble("Trm_Size", r.Trm_Size);
  w.setInt("Ext_Ln_Type", r.Ext_Ln_Type);
  w.setInt("Ext_Ln_Size", r.Ext_Ln_Size);
  w.setInt("Ext_Ln_Color", r.Ext_Ln_Color);
  w.setDouble("Break_Len", r.Break_Len);
  w.setDouble("Overrun", r.Overrun);
  TrailerWrite(w, r);
  w.endElement();
  return 0;
}

int CdDtmFStyElemRead(StyXmlReader& rd, YsDtmFSty& r, int full, int* nameMsg) {
  HeaderRead(rd, r, full);
  rd.getUChar("Dtm_Feature_Type", &r.Dtm_Feature_Type);
  rd.getUChar("Triangle_Type", &r.Triangle_Type);
  rd.getUChar("BLin_Align", &r.BLin_Align);
  rd.getDouble("Bent_Length", &r.Bent_Length);
  rd.getInt("Text_Pos", &r.Text_Pos);
  rd.getDouble("Scale", &r.Scale);
  CdStyleReadLayer(rd, r.Layer, "Layer");
  CdStyTextBlkRead(rd, r.Text, full, kStyTxDim);
  DimLnRead(rd, r);
  rd.getDouble("Trm_Size", &r.Trm_Size);
  rd.getUChar("Ext_Ln_Type", &r.Ext_Ln_Type);
  rd.getUChar("Ext_Ln_Size", &r.Ext_Ln_Size);
  rd.getInt("Ext_Ln_Color", &r.Ext_Ln_Color);
  rd.getDouble("Break_Len", &r.Break_Len);
  rd.getDouble("Overrun", &r.Overrun);
  TrailerRead(rd, r, nameMsg);
  return 0;
}

// --- datum target ---

int CdDtmTStyWrite(const YsDtmTSty& r, StyXmlWriter& w, int full) {
  w.beginElement("DatumT_Style");
  HeaderWrite(w, r, full);
  w.setDouble("Dtm_Point_Size", r.Dtm_Point_Size);
  w.setInt("Dtm_Point_Color", r.Dtm_Point_Color);
  w.setInt("DatumT_Size_Fit", r.DatumT_Size_Fit);
  w.setDouble("DatumT_Size", r.DatumT_Size);
  w.setDouble("DatumT_Hat_Spacing", r.DatumT_Hat_Spacing);
  w.setDouble("DatumT_Hat_Angle", r.DatumT_Hat_Angle);
  w.setInt("Bent_Leader", r.Bent_Leader);
  w.setDouble("Bent_Length", r.Bent_Length);
  w.setDouble("Scale", r.Scale);
  CdStyleWriteLayer(w, r.Layer, full, "Layer");
  CdStyTextBlkWrite(w, r.Text, full, kStyTxDim);
  LineTrmWrite(w, r);
  TrailerWrite(w, r);
  w.endElement();
  return 0;
}

int CdDtmTStyElemRead(StyXmlReader& rd, YsDtmTSty& r, int full, int* nameMsg) {
  HeaderRead(rd, r, full);
  rd.getDouble("Dtm_Point_Size", &r.Dtm_Point_Size);
  rd.getInt("Dtm_Point_Color", &r.Dtm_Point_Color);
  rd.getUChar("DatumT_Size_Fit", &r.DatumT_Size_Fit);
  rd.getDouble("DatumT_Size", &r.DatumT_Size);
  rd.getDouble("DatumT_Hat_Spacing", &r.DatumT_Hat_Spacing);
  rd.getDouble("DatumT_Hat_Angle", &r.DatumT_Hat_Angle);
  rd.getUChar("Bent_Leader", &r.Bent_Leader);
  rd.getDouble("Bent_Length", &r.Bent_Length);
  rd.getDouble("Scale", &r.Scale);
  CdStyleReadLayer(rd, r.Layer, "Layer");
  CdStyTextBlkRead(rd, r.Text, full, kStyTxDim);
  LineTrmRead(rd, r);
  TrailerRead(rd, r, nameMsg);
  OldTrm(r.Trm_Type, r.Supp_Trm);
  return 0;
}

// --- feature control frame ---

int CdFCSStyWrite(const YsFCSSty& r, StyXmlWriter& w, int full) {
  w.beginElement("FCS_Style");
  HeaderWrite(w, r, full);
  w.setInt("All_Around", r.All_Around);
  w.setInt("Comp_Symbol", r.Comp_Symbol);
  w.setInt("Enable_Tol2", r.Enable_Tol2);
  w.setInt("Bent_Leader", r.Bent_Leader);
  w.setDouble("Bent_Length", r.Bent_Length);
  w.setInt("Vert_Align", r.Vert_Align);
  w.setDouble("Scale", r.Scale);
  CdStyleWriteLayer(w, r.Layer, full, "Layer");
  CdStyTextBlkWrite(w, r.Text, full, kTxFCS);
  DimLnWrite(w, r);
  w.setInt("Trm_Type", r.Trm_Type);
  w.setInt("Trm_Type_2", r.Trm_Type_2);
  w.setInt("Supp_Trm", r.Supp_Trm);
  w.setDouble("Trm_Size", r.Trm_Size);
  w.setDouble("Trm_Size_2", r.Trm_Size_2);
  TrailerWrite(w, r);
  w.endElement();
  return 0;
}

int CdFCSStyElemRead(StyXmlReader& rd, YsFCSSty& r, int full, int* nameMsg) {
  HeaderRead(rd, r, full);
  rd.getUChar("All_Around", &r.All_Around);
  rd.getUChar("Comp_Symbol", &r.Comp_Symbol);
  rd.getUChar("Enable_Tol2", &r.Enable_Tol2);
  rd.getUChar("Bent_Leader", &r.Bent_Leader);
  rd.getDouble("Bent_Length", &r.Bent_Length);
  rd.getUChar("Vert_Align", &r.Vert_Align);
  rd.getDouble("Scale", &r.Scale);
  CdStyleReadLayer(rd, r.Layer, "Layer");
  CdStyTextBlkRead(rd, r.Text, full, kTxFCS);
  DimLnRead(rd, r);
  rd.getInt("Trm_Type", &r.Trm_Type);
  if (!rd.getInt("Trm_Type_2", &r.Trm_Type_2)) r.Trm_Type_2 = 1;
  rd.getInt("Supp_Trm", &r.Supp_Trm);
  rd.getDouble("Trm_Size", &r.Trm_Size);
  if (!rd.getDouble("Trm_Size_2", &r.Trm_Size_2)) r.Trm_Size_2 = r.Trm_Size;
  TrailerRead(rd, r, nameMsg);
  OldTrm(r.Trm_Type, r.Supp_Trm);
  return 0;
}

// --- centre line and centre mark ---

int CdCLCMStyWrite(const YsCLCMSty& r, StyXmlWriter& w, int full) {
  w.beginElement("CL_CM_Style");
  HeaderWrite(w, r, full);
  w.setDouble("CenLin_ELen", r.CenLin_ELen);
  w.setInt("Center_Mark_Type", r.Center_Mark_Type);
  w.setDouble("Center_Mark_Size", r.Center_Mark_Size);
  w.setInt("CenMark_Lin_Color", r.CenMark_Lin_Color);
  w.setInt("CenLin_Size", r.CenLin_Size);
  w.setDouble("CenLin_Gap", r.CenLin_Gap);
  w.setDouble("Scale", r.Scale);
  CdStyleWriteLayer(w, r.Layer, full, "Layer");
  w.setInt("Hidden_Color", r.Hidden_Color);
  w.setInt("Hidden_Size", r.Hidden_Size);
  CdStyleWriteLayer(w, r.Hidden_Layer, full, "Hidden_Layer");
  w.setInt("NoCenMark", r.NoCenMark);
  w.setInt("Extension_Flag", r.Extension_Flag);
  TrailerWrite(w, r);
  w.endElement();
  return 0;
}

int CdCLCMStyElemRead(StyXmlReader& rd, YsCLCMSty& r, int full, int* nameMsg) {
  HeaderRead(rd, r, full);
  rd.getDouble("CenLin_ELen", &r.CenLin_ELen);
  rd.getInt("Center_Mark_Type", &r.Center_Mark_Type);
  rd.getDouble("Center_Mark_Size", &r.Center_Mark_Size);
  rd.getInt("CenMark_Lin_Color", &r.CenMark_Lin_Color);
  rd.getUChar("CenLin_Size", &r.CenLin_Size);
  rd.getDouble("CenLin_Gap", &r.CenLin_Gap);
  rd.getDouble("Scale", &r.Scale);
  CdStyleReadLayer(rd, r.Layer, "Layer");
  // The hidden centre lines of an element without them look as the others.
  if (!rd.getInt("Hidden_Color", &r.Hidden_Color)) r.Hidden_Color = r.CenMark_Lin_Color;
  if (!rd.getUChar("Hidden_Size", &r.Hidden_Size)) r.Hidden_Size = r.CenLin_Size;
  if (!CdStyleReadLayer(rd, r.Hidden_Layer, "Hidden_Layer")) r.Hidden_Layer = r.Layer;
  rd.getUChar("NoCenMark", &r.NoCenMark);
  rd.getUChar("Extension_Flag", &r.Extension_Flag);
  TrailerRead(rd, r, nameMsg);
  return 0;
}

// --- intersection symbol ---

int CdIntSecStyWrite(const YsIntSecSty& r, StyXmlWriter& w, int full) {
  w.beginElement("IntSec_Style");
  HeaderWrite(w, r, full);
  CdStyleWriteLayer(w, r.Layer, full, "Layer");
  w.setInt("Dim_Ln_Type", r.Dim_Ln_Type);
  w.setInt("Dim_Ln_Size", r.Dim_Ln_Size);
  w.setInt("Dim_Ln_Color", r.Dim_Ln_Color);
  w.setDouble("Scale", r.Scale);
  w.setDouble("OverRun", r.OverRun);
  w.setDouble("Break_Len", r.Break_Len);
  // Written as by every other element, so that a description survives.
  TrailerWrite(w, r);
  w.endElement();
  return 0;
}

int CdIntSecStyElemRead(StyXmlReader& rd, YsIntSecSty& r, int full, int* nameMsg) {
  HeaderRead(rd, r, full);
  CdStyleReadLayer(rd, r.Layer, "Layer");
  rd.getUChar("Dim_Ln_Type", &r.Dim_Ln_Type);
  rd.getUChar("Dim_Ln_Size", &r.Dim_Ln_Size);
  rd.getUChar("Dim_Ln_Color", &r.Dim_Ln_Color);
  rd.getDouble("Scale", &r.Scale);
  rd.getDouble("OverRun", &r.OverRun);
  rd.getDouble("Break_Len", &r.Break_Len);
  TrailerRead(rd, r, nameMsg);
  return 0;
}

// --- reading and storing ---

int CdLabelStyInp(StyXmlReader& r, int full, int& counter, CdStyNameMap& names, CdStyNameMap& textNames, int* answer) {
  return Input<YsLabelSty>(r, kStyLabel, full, counter, names, &textNames, answer, CdLabelStyElemRead);
}
int CdBlnStyInp(StyXmlReader& r, int full, int& counter, CdStyNameMap& names, CdStyNameMap& textNames, int* answer) {
  return Input<YsBlnSty>(r, kStyBln, full, counter, names, &textNames, answer, CdBlnStyElemRead);
}
int CdDtmFStyInp(StyXmlReader& r, int full, int& counter, CdStyNameMap& names, CdStyNameMap& textNames, int* answer) {
  return Input<YsDtmFSty>(r, kStyDtmF, full, counter, names, &textNames, answer, CdDtmFStyElemRead);
}
int CdDtmTStyInp(StyXmlReader& r, int full, int& counter, CdStyNameMap& names, CdStyNameMap& textNames, int* answer) {
  return Input<YsDtmTSty>(r, kStyDtmT, full, counter, names, &textNames, answer, CdDtmTStyElemRead);
}
int CdFCSStyInp(StyXmlReader& r, int full, int& counter, CdStyNameMap& names, CdStyNameMap& textNames, int* answer) {
  return Input<YsFCSSty>(r, kStyFCS, full, counter, names, &textNames, answer, CdFCSStyElemRead);
}
int CdCLCMStyInp(StyXmlReader& r, int full, int& counter, CdStyNameMap& names, int* answer) {
  return Input<YsCLCMSty>(r, kStyCLCM, full, counter, names, nullptr, answer, CdCLCMStyElemRead, FullName::kStripped);
}
int CdIntSecStyInp(StyXmlReader& r, int full, int& counter, CdStyNameMap& names, int* answer) {
  return Input<YsIntSecSty>(r, kStyIntSec, full, counter, names, nullptr, answer, CdIntSecStyElemRead,
                            FullName::kStripped);
}

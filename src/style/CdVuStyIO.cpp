// The elements of the six view styles, written and read: the label text
// and fields, each kind's own attributes, and the "Line" children of the
// view line table preset from the default styles.
#include "common/DbMsg.h"
#include "style/CdStyBlocks.h"
#include "style/CdStyElem.h"
#include "style/CdVuSty.h"
#include "style/JsStyAttr.h"

using JK::STYMGR::StyXmlReader;
using JK::STYMGR::StyXmlWriter;
using namespace CdStyElem;

namespace {

// The text blocks of view elements: no second font, no font type.
constexpr unsigned kTxView = kStyTxHorAlign | kStyTxSlant;

// A section element without its boundary line attributes.
constexpr uint8_t kBoundaryColor = 16;
constexpr int kBoundaryLayer = -3;
// This 255 is stored as it is in a section's boundary line, whereas a break line's 255 is turned
// into 0.
constexpr uint8_t kBoundaryType = 255;
constexpr uint8_t kBoundarySize = 1;

// A break line type of 255 reads as 0.
constexpr uint8_t kBreakTypeNone = 255;

// The label fields; "Scale_Type" where the kind carries it.
template <class R>
void LabelWrite(StyXmlWriter& w, const R& r, bool scaleType) {
  // Scale_Type is tested at run time, so each record type must have the member even when its kind
  // passes false. The flag given here and the one given to LabelRead have to agree for a kind, or
  // the value is written and not read.
  w.setInt("Show_Label", r.Show_Label);
  w.setInt("Show_Scale", r.Show_Scale);
  w.setInt("Label_Prefix", r.Label_Prefix);
  w.setInt("Scale_Prefix", r.Scale_Prefix);
  w.setInt("Label_Format", r.Label_Format);
  w.setInt("Scale_Format", r.Scale_Format);
  if (scaleType) w.setInt("Scale_Type", r.Scale_Type);
  w.setInt("Note_Alignment", r.Note_Alignment);
  w.setInt("Note_Location", r.Note_Location);
}

// The results of the getters are ignored: an attribute that is not there leaves the field as the
// caller's record had it, which is zero for a fresh record.
template <class R>
void LabelRead(StyXmlReader& rd, R& r, bool scaleType) {
  rd.getUChar("Show_Label", &r.Show_Label);
  rd.getUChar("Show_Scale", &r.Show_Scale);
  rd.getUChar("Label_Prefix", &r.Label_Prefix);
  rd.getUChar("Scale_Prefix", &r.Scale_Prefix);
  rd.getUChar("Label_Format", &r.Label_Format);
  rd.getUChar("Scale_Format", &r.Scale_Format);
  if (scaleType) rd.getUChar("Scale_Type", &r.Scale_Type);
  rd.getUChar("Note_Alignment", &r.Note_Alignment);
  rd.getUChar("Note_Location", &r.Note_Location);
}

// The start of every element but the break view's: header, layer, label
// text and fields.
template <class R>
void HeadWrite(StyXmlWriter& w, const char* elem, const R& r, int full, bool scaleType) {
  // The element opened here stays open on return and is closed by TailWrite. In between, the
  // callers add their own attributes to it.
  w.beginElement(elem);
  HeaderWrite(w, r, full);
  CdStyleWriteLayer(w, r.Layer, full, "Layer");
  CdStyTextBlkWrite(w, r.Text, full, kTxView);
  LabelWrite(w, r, scaleType);
}

template <class R>
void HeadRead(StyXmlReader& rd, R& r, int full, bool scaleType) {
  HeaderRead(rd, r, full);
  CdStyleReadLayer(rd, r.Layer, "Layer");
  CdStyTextBlkRead(rd, r.Text, full, kTxView);
  LabelRead(rd, r, scaleType);
}

// The end: the view lines, the element closed.
template <class R>
int TailWrite(StyXmlWriter& w, const R& r) {
  // The "Line" children come after all attributes, because XML keeps attributes in the start tag,
  // ahead of any child element. Nothing may be set on the view element after this call.
  CdVuLnsStyWrite(w, r.Lines, r.Line_Layers);
  w.endElement();
  return 0;
}

// The end of a read: "Name_ID", the general lines of the default style of
// the kind whose id is the base standard, then the "Line" children.
template <class R>
int TailRead(StyXmlReader& rd, R& r, const R* defaults, int* nameMsg) {
  TrailerRead(rd, r, nameMsg);
  // The preset has to come before the children are read, or it would overwrite them. Base standard
  // 3 uses defaults[2]; with 0 or 129 there is no preset and the lines stay as they were.
  if (r.Base_Standard >= 1 && r.Base_Standard <= kStyRecMax) {
    const R& d = defaults[r.Base_Standard - 1];
    CdV3AtLinesCpy2(r.Lines, r.Line_Layers, d.Lines, d.Line_Layers);
  }
  // A child may name any slot, also a special one. As this runs after SpecialRead, a child of
  // "Type" 7 in an auxiliary element would replace what the "Arrow_Line" attributes gave.
  CdVuLnsStyRead(rd, r.Lines, r.Line_Layers);
  return 0;
}

// One line's attributes under a base name ("Arrow_Line", "Border_Line"):
// colour, layer, type, size.
void SpecialWrite(StyXmlWriter& w, const char* base, const JsWireAt& l, int32_t layer) {
  // The base name is joined with four fixed endings, so "Arrow_Line" gives "Arrow_Line_Color",
  // "Arrow_Line_Layer", "Arrow_Line_Type" and "Arrow_Line_Size". SpecialRead builds the same
  // names.
  const std::string b(base);
  w.setInt((b + "_Color").c_str(), l.color);
  w.setInt((b + "_Layer").c_str(), layer);
  w.setInt((b + "_Type").c_str(), l.lineType);
  w.setInt((b + "_Size").c_str(), l.width);
}

// Reads them; false when none of the four is there.
bool SpecialRead(StyXmlReader& rd, const char* base, JsWireAt& l, int32_t& layer) {
  const std::string b(base);
  bool any = rd.getUChar((b + "_Color").c_str(), &l.color);
  // The getter stands to the left of the || on purpose of evaluation order: with any first, a
  // colour that was found would short-circuit the test and the layer would not be read.
  any = rd.getInt((b + "_Layer").c_str(), &layer) || any;
  any = rd.getUChar((b + "_Type").c_str(), &l.lineType) || any;
  return rd.getUChar((b + "_Size").c_str(), &l.width) || any;
}

// The arrow fields of auxiliary and section views with their text and the
// arrow line (view line line); the switch under its kind's name.
template <class R>
void ArrowWrite(StyXmlWriter& w, const R& r, int full, const char* onName, uint8_t on, int line) {
  // The switch is handed over as a value with its name, because auxiliary views keep it in
  // Show_Arrow and section views in Show_Entire_Line.
  w.setInt(onName, on);
  w.setInt("Arrow_Format", r.Arrow_Format);
  w.setInt("Use_Same_Arrow", r.Use_Same_Arrow);
  w.setInt("Arrow_Type_1", r.Arrow_Type_1);
  w.setDouble("Arrow_Size_1", r.Arrow_Size_1);
  w.setDouble("Arrow_Len_1", r.Arrow_Len_1);
  w.setInt("Arrow_Type_2", r.Arrow_Type_2);
  w.setDouble("Arrow_Size_2", r.Arrow_Size_2);
  w.setDouble("Arrow_Len_2", r.Arrow_Len_2);
  // The prefixes keep this second text apart from the label text, whose attributes sit in the same
  // element. ArrowRead must pass the same pair.
  CdStyTextBlkWrite(w, r.Arrow_Text, full, kTxView, "Arrow_", "Arrow_");
  // The arrow line is written as attributes because slots 3 and 7 are not among the general lines,
  // so CdVuLnsStyWrite does not write them as children.
  SpecialWrite(w, "Arrow_Line", r.Lines[line], r.Line_Layers[line]);
}

template <class R>
void ArrowRead(StyXmlReader& rd, R& r, int full, const char* onName, uint8_t& on, int line) {
  rd.getUChar(onName, &on);
  rd.getUChar("Arrow_Format", &r.Arrow_Format);
  rd.getUChar("Use_Same_Arrow", &r.Use_Same_Arrow);
  rd.getUChar("Arrow_Type_1", &r.Arrow_Type_1);
  rd.getDouble("Arrow_Size_1", &r.Arrow_Size_1);
  rd.getDouble("Arrow_Len_1", &r.Arrow_Len_1);
  rd.getUChar("Arrow_Type_2", &r.Arrow_Type_2);
  rd.getDouble("Arrow_Size_2", &r.Arrow_Size_2);
  rd.getDouble("Arrow_Len_2", &r.Arrow_Len_2);
  CdStyTextBlkRead(rd, r.Arrow_Text, full, kTxView, "Arrow_", "Arrow_");
  // Whether any of the attributes was found is not used: a missing arrow line simply leaves the
  // slot unchanged.
  SpecialRead(rd, "Arrow_Line", r.Lines[line], r.Line_Layers[line]);
}

// The boundary line of section and detail views.
template <class R>
void BoundaryWrite(StyXmlWriter& w, const R& r) {
  // Only writing is shared by the two kinds. On reading, the section view gives each missing
  // attribute a fallback, while the detail view uses SpecialRead and has none.
  SpecialWrite(w, "Bondary_Line", r.Bondary_Line, r.Bondary_Line_Layer);
}

int BasWrite(const char* elem, const YsViewBasSty& r, StyXmlWriter& w, int full) {
  HeadWrite(w, elem, r, full, true);
  return TailWrite(w, r);
}

int BasRead(StyXmlReader& rd, YsViewBasSty& r, int full, int* nameMsg, const YsViewBasSty* defaults) {
  // Base and projection views are read alike; only the default style table differs, and with it
  // the lines preset in TailRead.
  HeadRead(rd, r, full, true);
  return TailRead(rd, r, defaults, nameMsg);
}

}  // namespace

int CdVuLnsStyWrite(StyXmlWriter& w, const JsWireAt* lines, const int32_t* layers) {
  if (!lines || !layers) return DbErrLog(kDbErrNullArg, "CdVuLnsStyWrite");
  // The slot number is both the index into the two arrays and the "Type" written, so the reader
  // does not depend on the order of the children.
  for (int type : kV3GeneralLine) {
    w.beginElement("Line");
    w.setInt("Type", type);
    w.setInt("Color", lines[type].color);
    w.setInt("Style", lines[type].lineType);
    w.setInt("Width", lines[type].width);
    w.setInt("Layer", layers[type]);
    w.endElement();
  }
  return 0;
}

int CdVuLnsStyRead(StyXmlReader& rd, JsWireAt* lines, int32_t* layers) {
  if (!lines || !layers) return DbErrLog(kDbErrNullArg, "CdVuLnsStyRead");
  // Without a "Line" child this is a success and the lines keep their preset. The cursor has then
  // not been moved down, so leaveElement is needed only after a successful enterElement.
  if (!rd.enterElement("Line")) return 0;
  do {
    int type = -1;
    // In a do-while loop continue goes to the condition, so nextSibling still moves on and a
    // skipped child cannot stall the loop. A missing "Type", -1 or 18 is skipped; 0 and 17 are
    // accepted.
    if (!rd.getInt("Type", &type) || type < 0 || type >= kStyViewLines) continue;
    // A child may carry only some of the attributes. One with just "Type" 2 and "Color" 5 changes
    // the colour of slot 2 and leaves its style, width and layer as preset.
    rd.getUChar("Color", &lines[type].color);
    rd.getUChar("Style", &lines[type].lineType);
    rd.getUChar("Width", &lines[type].width);
    rd.getInt("Layer", &layers[type]);
  } while (rd.nextSibling("Line"));
  rd.leaveElement();
  return 0;
}

// --- base and projection ---

int CdBasVuStyWrite(const YsViewBasSty& r, StyXmlWriter& w, int full) { return BasWrite("BaseView_Style", r, w, full); }
int CdPrjVuStyWrite(const YsViewBasSty& r, StyXmlWriter& w, int full) {
  return BasWrite("ProjectionView_Style", r, w, full);
}
int CdBasVuStyElemRead(StyXmlReader& rd, YsViewBasSty& r, int full, int* n) {
  // The table given here must belong to the kind being read. Both tables have the same element
  // type, so an exchange with prjVu would compile and preset the lines from the wrong styles.
  return BasRead(rd, r, full, n, YgDefStdSty.basVu);
}
int CdPrjVuStyElemRead(StyXmlReader& rd, YsViewBasSty& r, int full, int* n) {
  return BasRead(rd, r, full, n, YgDefStdSty.prjVu);
}

// --- auxiliary ---

int CdAuxVuStyWrite(const YsViewAuxSty& r, StyXmlWriter& w, int full) {
  HeadWrite(w, "AuxiliaryView_Style", r, full, true);
  ArrowWrite(w, r, full, "Show_Arrow", r.Show_Arrow, kVuStyAuxArrow);
  return TailWrite(w, r);
}

int CdAuxVuStyElemRead(StyXmlReader& rd, YsViewAuxSty& r, int full, int* nameMsg) {
  HeadRead(rd, r, full, true);
  // The arrow line lands in slot 7 before TailRead runs, and the preset there covers only general
  // lines, so it is not overwritten by the default style.
  ArrowRead(rd, r, full, "Show_Arrow", r.Show_Arrow, kVuStyAuxArrow);
  return TailRead(rd, r, YgDefStdSty.auxVu, nameMsg);
}

// --- section ---

int CdSecVuStyWrite(const YsViewSecSty& r, StyXmlWriter& w, int full) {
  HeadWrite(w, "SectionView_Style", r, full, false);
  ArrowWrite(w, r, full, "Show_Entire_Line", r.Show_Entire_Line, kVuStySecArrow);
  w.setInt("HiddenLn", r.HiddenLn);
  BoundaryWrite(w, r);
  return TailWrite(w, r);
}

int CdSecVuStyElemRead(StyXmlReader& rd, YsViewSecSty& r, int full, int* nameMsg) {
  HeadRead(rd, r, full, false);
  ArrowRead(rd, r, full, "Show_Entire_Line", r.Show_Entire_Line, kVuStySecArrow);
  rd.getChar("HiddenLn", &r.HiddenLn);
  // Each of the four falls back by itself: an element with only "Bondary_Line_Color" 5 gets colour
  // 5, layer -3, type 255 and width 1.
  if (!rd.getUChar("Bondary_Line_Color", &r.Bondary_Line.color)) r.Bondary_Line.color = kBoundaryColor;
  if (!rd.getInt("Bondary_Line_Layer", &r.Bondary_Line_Layer)) r.Bondary_Line_Layer = kBoundaryLayer;
  if (!rd.getUChar("Bondary_Line_Type", &r.Bondary_Line.lineType)) r.Bondary_Line.lineType = kBoundaryType;
  if (!rd.getUChar("Bondary_Line_Size", &r.Bondary_Line.width)) r.Bondary_Line.width = kBoundarySize;
  return TailRead(rd, r, YgDefStdSty.secVu, nameMsg);
}

// --- detail ---

int CdDetVuStyWrite(const YsViewDetSty& r, StyXmlWriter& w, int full) {
  HeadWrite(w, "DetailView_Style", r, full, false);
  // The boundary's text goes out with a different pair of prefixes than the arrow text of the
  // other kinds; the read below repeats the same pair.
  CdStyTextBlkWrite(w, r.Bondary_Text, full, kTxView, "Arrow_", "Bondary_");
  w.setInt("Border_Type", r.Border_Type);
  SpecialWrite(w, "Border_Line", r.Lines[kVuStyDetBorder], r.Line_Layers[kVuStyDetBorder]);
  w.setInt("Label_Type", r.Label_Type);
  BoundaryWrite(w, r);
  w.setInt("Arrow_Type", r.Arrow_Type);
  w.setDouble("Arrow_Size", r.Arrow_Size);
  return TailWrite(w, r);
}

int CdDetVuStyElemRead(StyXmlReader& rd, YsViewDetSty& r, int full, int* nameMsg) {
  HeadRead(rd, r, full, false);
  CdStyTextBlkRead(rd, r.Bondary_Text, full, kTxView, "Arrow_", "Bondary_");
  rd.getChar("Border_Type", &r.Border_Type);
  SpecialRead(rd, "Border_Line", r.Lines[kVuStyDetBorder], r.Line_Layers[kVuStyDetBorder]);
  rd.getChar("Label_Type", &r.Label_Type);
  SpecialRead(rd, "Bondary_Line", r.Bondary_Line, r.Bondary_Line_Layer);
  rd.getUChar("Arrow_Type", &r.Arrow_Type);
  rd.getDouble("Arrow_Size", &r.Arrow_Size);
  return TailRead(rd, r, YgDefStdSty.detVu, nameMsg);
}

// --- break ---

int CdBrkVuStyWrite(const YsViewBrkSty& r, StyXmlWriter& w, int full) {
  w.beginElement("BreakView_Style");
  HeaderWrite(w, r, full);
  // The record's own layer is written as "Break_Line_Layer", so there is no separate "Layer"
  // attribute as in the other view elements.
  SpecialWrite(w, "Break_Line", r.Break_Line, r.Layer);
  w.setInt("Break_Line_Cut_Style", r.Break_Line_Cut_Style);
  w.endElement();
  return 0;
}

int CdBrkVuStyElemRead(StyXmlReader& rd, YsViewBrkSty& r, int full, int* nameMsg) {
  HeaderRead(rd, r, full);
  SpecialRead(rd, "Break_Line", r.Break_Line, r.Layer);
  // The stored 255 is replaced after the read, so a style in memory that came from an element does
  // not hold it.
  if (r.Break_Line.lineType == kBreakTypeNone) r.Break_Line.lineType = 0;
  // The fallback is the value the global has at the moment of reading, narrowed to the signed byte
  // of the record.
  if (!rd.getChar("Break_Line_Cut_Style", &r.Break_Line_Cut_Style))
    r.Break_Line_Cut_Style = static_cast<int8_t>(JgBrkLnStyle);
  TrailerRead(rd, r, nameMsg);
  return 0;
}

// --- reading and storing ---

namespace {

// Input of a kind with a second text block: both references settled.
template <class R, class Read>
int InputTwo(StyXmlReader& rd, int type, int full, int& counter, CdStyNameMap& names, CdStyNameMap& textNames,
             int* answer, Read read, YsStyTextBlk R::*second) {
  // Input is given textNames for the label text, and the lambda settles the second text itself,
  // chosen by the member pointer. The lambda captures by reference, so it may be called only while
  // this function runs.
  return Input<R>(rd, type, full, counter, names, &textNames, answer, [&](StyXmlReader& r, R& rec, int f, int* n) {
    // The element has to be read first, since the reference to settle is part of the text it fills
    // in. The reader's result is dropped and 0 is returned in its place.
    read(r, rec, f, n);
    CdStyTextRefResolve(rec.*second, textNames);
    return 0;
  });
}

}  // namespace

// Base and projection views have one text block, so they call Input directly. They also share a
// record type, so the type code and the element reader have to be matched by hand.
int CdBasVuStyInp(StyXmlReader& r, int full, int& counter, CdStyNameMap& names, CdStyNameMap& textNames, int* answer) {
  return Input<YsViewBasSty>(r, kStyBasVu, full, counter, names, &textNames, answer, CdBasVuStyElemRead);
}
int CdPrjVuStyInp(StyXmlReader& r, int full, int& counter, CdStyNameMap& names, CdStyNameMap& textNames, int* answer) {
  return Input<YsViewBasSty>(r, kStyPrjVu, full, counter, names, &textNames, answer, CdPrjVuStyElemRead);
}
int CdAuxVuStyInp(StyXmlReader& r, int full, int& counter, CdStyNameMap& names, CdStyNameMap& textNames, int* answer) {
  return InputTwo<YsViewAuxSty>(r, kStyAuxVu, full, counter, names, textNames, answer, CdAuxVuStyElemRead,
                                &YsViewAuxSty::Arrow_Text);
}
int CdSecVuStyInp(StyXmlReader& r, int full, int& counter, CdStyNameMap& names, CdStyNameMap& textNames, int* answer) {
  return InputTwo<YsViewSecSty>(r, kStySecVu, full, counter, names, textNames, answer, CdSecVuStyElemRead,
                                &YsViewSecSty::Arrow_Text);
}
int CdDetVuStyInp(StyXmlReader& r, int full, int& counter, CdStyNameMap& names, CdStyNameMap& textNames, int* answer) {
  // The detail view's second text is the boundary's, not an arrow's. Passing &YsViewDetSty::Text
  // instead would leave the boundary's reference unsettled.
  return InputTwo<YsViewDetSty>(r, kStyDetVu, full, counter, names, textNames, answer, CdDetVuStyElemRead,
                                &YsViewDetSty::Bondary_Text);
}
int CdBrkVuStyInp(StyXmlReader& r, int full, int& counter, CdStyNameMap& names, int* answer) {
  // A break view style has no text, so a null map is passed and the function takes no textNames
  // parameter.
  return Input<YsViewBrkSty>(r, kStyBrkVu, full, counter, names, nullptr, answer, CdBrkVuStyElemRead);
}

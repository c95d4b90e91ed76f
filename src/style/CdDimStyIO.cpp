// The elements of the dimension styles: each type's own attributes in its
// order between the header and the shared blocks, written and read.
#include <string>

#include "style/CdDimSty.h"
#include "style/CdStyElem.h"

using JK::STYMGR::StyXmlReader;
using JK::STYMGR::StyXmlWriter;
using namespace CdStyElem;

namespace {

// The attributes of the six types but the hole callout after the header,
// in their order; each type carries those its record has.
template <class R>
void OwnWrite(StyXmlWriter& w, const R& r, int full) {
  // OwnRead takes the same attributes under the same names, so a change here needs its twin there.
  // Write calls this with the element already open, between the header and the text block.
  w.setInt("Zero_Supp", r.Zero_Supp);
  w.setInt("Text_Pos", r.Text_Pos);
  // The test is made at compile time for each record type. A type without the member simply gets
  // no such attribute, and no code for it.
  if constexpr (requires { r.Leader_Type; }) w.setInt("Leader_Type", r.Leader_Type);
  CdStyleWriteLayer(w, r.Layer, full, "Layer");
  w.setInt("Show_Unit", r.Show_Unit);
  w.setDouble("Scale", r.Scale);
  // One member is tested for the whole group: a type that has Bent_Leader must also have
  // Bent_Length, or its instance does not compile. The groups below work the same way.
  if constexpr (requires { r.Bent_Leader; }) {
    w.setInt("Bent_Leader", r.Bent_Leader);
    w.setDouble("Bent_Length", r.Bent_Length);
  }
  w.setDouble("Above_DimLin", r.Above_DimLin);
  w.setDouble("DimLin_Len", r.DimLin_Len);
  SetStr(w, "Prefix", r.Prefix);
  SetStr(w, "Suffix", r.Suffix);
  w.setInt("Precision", r.Precision);
  if constexpr (requires { r.Angular_Type; }) w.setInt("Angular_Type", r.Angular_Type);
  if constexpr (requires { r.DimLin_Flip; }) {
    w.setInt("DimLin_Flip", r.DimLin_Flip);
    w.setInt("DimLin_Force", r.DimLin_Force);
  }
  if constexpr (requires { r.Linear_Scale; }) w.setDouble("Linear_Scale", r.Linear_Scale);
  if constexpr (requires { r.Def_Space_Flag; }) {
    w.setInt("Def_Space_Flag", r.Def_Space_Flag);
    w.setDouble("BaseLn_Spcing", r.BaseLn_Spcing);
  }
  if constexpr (requires { r.Dia_Pre; }) {
    w.setInt("Dia_Pre", r.Dia_Pre);
    w.setInt("Rad_Pre", r.Rad_Pre);
    w.setInt("Show_Center_Mark", r.Show_Center_Mark);
    w.setInt("Center_Mark_Type", r.Center_Mark_Type);
    w.setDouble("Center_Mark_Size", r.Center_Mark_Size);
  }
  // Ang_Precision hangs on the Text_Format test, so a record with Ang_Precision but no Text_Format
  // would not get it written from here.
  if constexpr (requires { r.Text_Format; }) {
    w.setInt("Ang_Precision", r.Ang_Precision);
    w.setInt("Text_Format", r.Text_Format);
    w.setInt("All_Around", r.All_Around);
    w.setInt("C_Prefix", r.C_Prefix);
  }
  if constexpr (requires { r.Auto_Dogleg; }) {
    w.setInt("Auto_Dogleg", r.Auto_Dogleg);
    w.setInt("Origin_Dim", r.Origin_Dim);
    w.setInt("Arrows_Show", r.Arrows_Show);
    w.setInt("Origin_Type", r.Origin_Type);
    w.setInt("All_Positive", r.All_Positive);
  }
  w.setInt("Leader_Align", r.Leader_Align);
  if constexpr (requires { r.PreArcFlg; }) w.setInt("PreArcFlg", r.PreArcFlg);
}

// Mirror of OwnWrite, filling r in place. Nothing here checks whether an attribute was present, so
// a missing one does not change the 0 that ElemRead returns.
template <class R>
void OwnRead(StyXmlReader& rd, R& r) {
  // The getter writes through the pointer, so it has to match the field: getInt for int fields,
  // getUChar for one-byte ones. The writer uses setInt for both, so a field that changes its type
  // needs a change only on this side.
  rd.getInt("Zero_Supp", &r.Zero_Supp);
  rd.getInt("Text_Pos", &r.Text_Pos);
  if constexpr (requires { r.Leader_Type; }) rd.getUChar("Leader_Type", &r.Leader_Type);
  CdStyleReadLayer(rd, r.Layer, "Layer");
  rd.getUChar("Show_Unit", &r.Show_Unit);
  rd.getDouble("Scale", &r.Scale);
  if constexpr (requires { r.Bent_Leader; }) {
    rd.getUChar("Bent_Leader", &r.Bent_Leader);
    rd.getDouble("Bent_Length", &r.Bent_Length);
  }
  rd.getDouble("Above_DimLin", &r.Above_DimLin);
  rd.getDouble("DimLin_Len", &r.DimLin_Len);
  // The size passed is that of the character array itself, so Prefix and Suffix must stay arrays;
  // for a pointer member sizeof would give the size of the pointer.
  rd.getStr("Prefix", r.Prefix, sizeof r.Prefix);
  rd.getStr("Suffix", r.Suffix, sizeof r.Suffix);
  rd.getInt("Precision", &r.Precision);
  if constexpr (requires { r.Angular_Type; }) rd.getUChar("Angular_Type", &r.Angular_Type);
  if constexpr (requires { r.DimLin_Flip; }) {
    rd.getUChar("DimLin_Flip", &r.DimLin_Flip);
    rd.getUChar("DimLin_Force", &r.DimLin_Force);
  }
  if constexpr (requires { r.Linear_Scale; }) rd.getDouble("Linear_Scale", &r.Linear_Scale);
  if constexpr (requires { r.Def_Space_Flag; }) {
    rd.getUChar("Def_Space_Flag", &r.Def_Space_Flag);
    rd.getDouble("BaseLn_Spcing", &r.BaseLn_Spcing);
  }
  if constexpr (requires { r.Dia_Pre; }) {
    rd.getUChar("Dia_Pre", &r.Dia_Pre);
    rd.getUChar("Rad_Pre", &r.Rad_Pre);
    rd.getUChar("Show_Center_Mark", &r.Show_Center_Mark);
    rd.getUChar("Center_Mark_Type", &r.Center_Mark_Type);
    rd.getDouble("Center_Mark_Size", &r.Center_Mark_Size);
  }
  if constexpr (requires { r.Text_Format; }) {
    rd.getInt("Ang_Precision", &r.Ang_Precision);
    rd.getInt("Text_Format", &r.Text_Format);
    rd.getUChar("All_Around", &r.All_Around);
    rd.getUChar("C_Prefix", &r.C_Prefix);
  }
  if constexpr (requires { r.Auto_Dogleg; }) {
    rd.getUChar("Auto_Dogleg", &r.Auto_Dogleg);
    rd.getUChar("Origin_Dim", &r.Origin_Dim);
    rd.getUChar("Arrows_Show", &r.Arrows_Show);
    rd.getUChar("Origin_Type", &r.Origin_Type);
    rd.getUChar("All_Positive", &r.All_Positive);
  }
  rd.getUChar("Leader_Align", &r.Leader_Align);
  if constexpr (requires { r.PreArcFlg; }) rd.getUChar("PreArcFlg", &r.PreArcFlg);
}

// The alternate-unit attributes a type's element carries: "Alt_Pos" always
// (but for the hole callout), "Alt_Suffix" where the record has it.
constexpr unsigned kAltAll = kAltPos | kAltSuffix;

// The text block of the dimension styles; the chamfer's reader leaves out
// "Font_Type" and sets it from the reference (1 for a text style named or
// given as ":-1", 0 for ":0" or an id).
template <class R>
constexpr unsigned TextRead() {
  // Only reading differs for the chamfer: Write passes the full kStyTxDim for every type, so its
  // element still goes through the same text block call as the others.
  return std::is_same_v<R, YsDimChmfSty> ? kStyTxDim & ~kStyTxFontType : kStyTxDim;
}

// Writes one complete element, with the blocks in the order in which ElemRead takes them. Whatever
// is set between beginElement and endElement belongs to this element, so a new block has to go
// between the two calls.
template <class R>
int Write(const char* elem, const R& r, StyXmlWriter& w, int full) {
  w.beginElement(elem);
  HeaderWrite(w, r, full);
  OwnWrite(w, r, full);
  CdStyTextBlkWrite(w, r.Text, full, kStyTxDim);
  LineWrite(w, r);
  TrmWrite(w, r);
  TolWrite(w, r);
  // The mask asks for both attributes in every type; a record without Alt_Suffix still goes
  // through this same call.
  AltWrite(w, r, kAltAll);
  TrailerWrite(w, r);
  w.endElement();
  return 0;
}

// The result is always 0. A missing name shows only in nameMsg, which is handed to TrailerRead, so
// a caller has to look there.
template <class R>
int ElemRead(StyXmlReader& rd, R& r, int full, int* nameMsg) {
  HeaderRead(rd, r, full);
  OwnRead(rd, r);
  CdStyTextBlkRead(rd, r.Text, full, TextRead<R>());
  // Has to follow the text block, since Text_ID is read there. An id of -1 gives 1, while 0 and 12
  // give 0.
  if constexpr (std::is_same_v<R, YsDimChmfSty>) r.Text.Font_Type = r.Text.Text_ID < 0 ? 1 : 0;
  LineRead(rd, r);
  TrmRead(rd, r);
  TolRead(rd, r);
  AltRead(rd, r, kAltAll);
  TrailerRead(rd, r, nameMsg);
  // Runs once for each end and only after TrmRead, as it works on a type and a suppress flag that
  // must already have been read.
  OldTrm(r.Trm_Type_1, r.Supp_Trm_1);
  OldTrm(r.Trm_Type_2, r.Supp_Trm_2);
  return 0;
}

// Joins ElemRead to the shared Input. The lambda offers one callable with the four arguments of
// the callback, and the record argument selects the ElemRead instance. The caller must pass the
// type code that belongs to R, as nothing here ties the two together.
template <class R>
int Inp(StyXmlReader& rd, int type, int full, int& counter, CdStyNameMap& names, CdStyNameMap& textNames, int* answer) {
  return Input<R>(rd, type, full, counter, names, &textNames, answer,
                  [](StyXmlReader& r, R& rec, int f, int* n) { return ElemRead(r, rec, f, n); });
}

// The hole callout's element: its own order, one terminator, the tolerance
// block with the part's tolerance, no alternate position or suffix.
void HoleOwnWrite(StyXmlWriter& w, const YsDimHLCallSty& r, int full) {
  // More than the order differs from OwnWrite: Ang_Precision comes without Text_Format, the center
  // mark without Dia_Pre and Rad_Pre, and DimLin_Force without DimLin_Flip. The group tests of the
  // template could not express that.
  w.setInt("Zero_Supp", r.Zero_Supp);
  w.setInt("Text_Pos", r.Text_Pos);
  CdStyleWriteLayer(w, r.Layer, full, "Layer");
  w.setInt("Show_Unit", r.Show_Unit);
  w.setDouble("Scale", r.Scale);
  w.setInt("Bent_Leader", r.Bent_Leader);
  w.setDouble("Bent_Length", r.Bent_Length);
  w.setDouble("Above_DimLin", r.Above_DimLin);
  w.setDouble("DimLin_Len", r.DimLin_Len);
  SetStr(w, "Prefix", r.Prefix);
  SetStr(w, "Suffix", r.Suffix);
  w.setInt("Precision", r.Precision);
  w.setInt("Ang_Precision", r.Ang_Precision);
  w.setInt("Show_Center_Mark", r.Show_Center_Mark);
  w.setInt("Center_Mark_Type", r.Center_Mark_Type);
  w.setDouble("Center_Mark_Size", r.Center_Mark_Size);
  w.setInt("Leader_Align", r.Leader_Align);
  w.setInt("DimLin_Force", r.DimLin_Force);
}

// Counterpart of HoleOwnWrite; the names must stay in step with it, and the getters with the field
// types of the record.
void HoleOwnRead(StyXmlReader& rd, YsDimHLCallSty& r) {
  rd.getInt("Zero_Supp", &r.Zero_Supp);
  rd.getInt("Text_Pos", &r.Text_Pos);
  CdStyleReadLayer(rd, r.Layer, "Layer");
  rd.getUChar("Show_Unit", &r.Show_Unit);
  rd.getDouble("Scale", &r.Scale);
  rd.getUChar("Bent_Leader", &r.Bent_Leader);
  rd.getDouble("Bent_Length", &r.Bent_Length);
  rd.getDouble("Above_DimLin", &r.Above_DimLin);
  rd.getDouble("DimLin_Len", &r.DimLin_Len);
  rd.getStr("Prefix", r.Prefix, sizeof r.Prefix);
  rd.getStr("Suffix", r.Suffix, sizeof r.Suffix);
  rd.getInt("Precision", &r.Precision);
  rd.getInt("Ang_Precision", &r.Ang_Precision);
  rd.getUChar("Show_Center_Mark", &r.Show_Center_Mark);
  rd.getUChar("Center_Mark_Type", &r.Center_Mark_Type);
  rd.getDouble("Center_Mark_Size", &r.Center_Mark_Size);
  rd.getUChar("Leader_Align", &r.Leader_Align);
  rd.getUChar("DimLin_Force", &r.DimLin_Force);
}

// Takes the place of both LineWrite and TrmWrite for this type, so line and terminator settings
// come in one run.
void HoleLinesWrite(StyXmlWriter& w, const YsDimHLCallSty& r) {
  w.setInt("Ext_Ln_Type", r.Ext_Ln_Type);
  w.setInt("Ext_Ln_Size", r.Ext_Ln_Size);
  w.setInt("Ext_Ln_Color", r.Ext_Ln_Color);
  w.setInt("Dim_Ln_Type", r.Dim_Ln_Type);
  w.setInt("Dim_Ln_Size", r.Dim_Ln_Size);
  w.setInt("Dim_Ln_Color", r.Dim_Ln_Color);
  // The single terminator lives in the fields ending in _1 but is written without the number. The
  // record's second type, suppress flag and size are not saved.
  w.setInt("Trm_Type", r.Trm_Type_1);
  w.setInt("Supp_Trm", r.Supp_Trm_1);
  w.setDouble("Trm_Size", r.Trm_Size_1);
  w.setDouble("Break_Len", r.Break_Len);
  w.setDouble("Overrun", r.Overrun);
}

void HoleLinesRead(StyXmlReader& rd, YsDimHLCallSty& r) {
  rd.getUChar("Ext_Ln_Type", &r.Ext_Ln_Type);
  rd.getUChar("Ext_Ln_Size", &r.Ext_Ln_Size);
  rd.getInt("Ext_Ln_Color", &r.Ext_Ln_Color);
  rd.getUChar("Dim_Ln_Type", &r.Dim_Ln_Type);
  rd.getUChar("Dim_Ln_Size", &r.Dim_Ln_Size);
  rd.getInt("Dim_Ln_Color", &r.Dim_Ln_Color);
  // Fills only the _1 fields; the second terminator keeps what the record held before the call,
  // which is zero for a cleared record. CdHLCallStyGetAttr sets sameTrm to 1 for this type.
  rd.getInt("Trm_Type", &r.Trm_Type_1);
  rd.getInt("Supp_Trm", &r.Supp_Trm_1);
  rd.getDouble("Trm_Size", &r.Trm_Size_1);
  rd.getDouble("Break_Len", &r.Break_Len);
  rd.getDouble("Overrun", &r.Overrun);
}

}  // namespace

// The six wrappers supply only the element name; the record type picks the template instance and
// with it the set of attributes.
int CdLnrStyWrite(const YsDimLnrSty& r, StyXmlWriter& w, int full) { return Write("Linear_Style", r, w, full); }
int CdAngStyWrite(const YsDimAngSty& r, StyXmlWriter& w, int full) { return Write("Angle_Style", r, w, full); }
int CdDiaRadStyWrite(const YsDimDiaRadSty& r, StyXmlWriter& w, int full) { return Write("DiaRad_Style", r, w, full); }
int CdArcStyWrite(const YsDimArcLSty& r, StyXmlWriter& w, int full) { return Write("Arc_Len_Style", r, w, full); }
int CdChmfStyWrite(const YsDimChmfSty& r, StyXmlWriter& w, int full) { return Write("Chamfer_Style", r, w, full); }
int CdOrdStyWrite(const YsDimOrdSty& r, StyXmlWriter& w, int full) { return Write("Ordinate_Style", r, w, full); }

int CdHLCallStyWrite(const YsDimHLCallSty& r, StyXmlWriter& w, int full) {
  w.beginElement("HoleCall_Style");
  HeaderWrite(w, r, full);
  HoleOwnWrite(w, r, full);
  CdStyTextBlkWrite(w, r.Text, full, kStyTxDim);
  HoleLinesWrite(w, r);
  TolWrite(w, r);
  // Sits between the tolerance and alternate blocks, and CdHLCallStyElemRead takes it at the same
  // point. The shared Write has no step for it.
  w.setInt("Tol_From_Part", r.Tol_From_Part);
  // The mask 0 asks for neither Alt_Pos nor Alt_Suffix. The position is not needed from the file,
  // because CdHLCallStyGetAttr sets altPos to 1 itself.
  AltWrite(w, r, 0);
  TrailerWrite(w, r);
  w.endElement();
  return 0;
}

// The record type selects the instance. Only YsDimChmfSty takes a different path through ElemRead,
// by its text mask and the Font_Type step.
int CdLnrStyElemRead(StyXmlReader& rd, YsDimLnrSty& r, int full, int* n) { return ElemRead(rd, r, full, n); }
int CdAngStyElemRead(StyXmlReader& rd, YsDimAngSty& r, int full, int* n) { return ElemRead(rd, r, full, n); }
int CdDiaRadStyElemRead(StyXmlReader& rd, YsDimDiaRadSty& r, int full, int* n) { return ElemRead(rd, r, full, n); }
int CdArcStyElemRead(StyXmlReader& rd, YsDimArcLSty& r, int full, int* n) { return ElemRead(rd, r, full, n); }
int CdChmfStyElemRead(StyXmlReader& rd, YsDimChmfSty& r, int full, int* n) { return ElemRead(rd, r, full, n); }
int CdOrdStyElemRead(StyXmlReader& rd, YsDimOrdSty& r, int full, int* n) { return ElemRead(rd, r, full, n); }

// Follows the block order of CdHLCallStyWrite. Its signature fits the callback that Input takes,
// so CdHLCallStyInp can pass it without a lambda.
int CdHLCallStyElemRead(StyXmlReader& rd, YsDimHLCallSty& r, int full, int* nameMsg) {
  HeaderRead(rd, r, full);
  HoleOwnRead(rd, r);
  CdStyTextBlkRead(rd, r.Text, full, kStyTxDim);
  HoleLinesRead(rd, r);
  TolRead(rd, r);
  rd.getUChar("Tol_From_Part", &r.Tol_From_Part);
  AltRead(rd, r, 0);
  TrailerRead(rd, r, nameMsg);
  // One call is enough, since only the first terminator is read.
  OldTrm(r.Trm_Type_1, r.Supp_Trm_1);
  return 0;
}

// The template argument and the type code must name the same style: the element is read into the
// one and stored under the other. The result of Input is returned unchanged.
int CdLnrStyInp(StyXmlReader& r, int full, int& counter, CdStyNameMap& names, CdStyNameMap& textNames, int* answer) {
  return Inp<YsDimLnrSty>(r, kStyLnr, full, counter, names, textNames, answer);
}
int CdAngStyInp(StyXmlReader& r, int full, int& counter, CdStyNameMap& names, CdStyNameMap& textNames, int* answer) {
  return Inp<YsDimAngSty>(r, kStyAng, full, counter, names, textNames, answer);
}
int CdDiaRadStyInp(StyXmlReader& r, int full, int& counter, CdStyNameMap& names, CdStyNameMap& textNames, int* answer) {
  return Inp<YsDimDiaRadSty>(r, kStyDiaRad, full, counter, names, textNames, answer);
}
int CdArcStyInp(StyXmlReader& r, int full, int& counter, CdStyNameMap& names, CdStyNameMap& textNames, int* answer) {
  return Inp<YsDimArcLSty>(r, kStyArcL, full, counter, names, textNames, answer);
}
int CdChmfStyInp(StyXmlReader& r, int full, int& counter, CdStyNameMap& names, CdStyNameMap& textNames, int* answer) {
  return Inp<YsDimChmfSty>(r, kStyChmf, full, counter, names, textNames, answer);
}
// Goes to Input directly, because Inp would read through ElemRead, with its two terminators and
// alternate position that this element does not carry.
int CdHLCallStyInp(StyXmlReader& r, int full, int& counter, CdStyNameMap& names, CdStyNameMap& textNames, int* answer) {
  return Input<YsDimHLCallSty>(r, kStyHLCall, full, counter, names, &textNames, answer, CdHLCallStyElemRead);
}
int CdOrdStyInp(StyXmlReader& r, int full, int& counter, CdStyNameMap& names, CdStyNameMap& textNames, int* answer) {
  return Inp<YsDimOrdSty>(r, kStyOrd, full, counter, names, textNames, answer);
}

#pragma once
// Internal: the blocks of attributes the style elements share, over the
// fields of any record that has them (header, line, terminators,
// tolerances, alternate units, trailer), the rule for the terminators of
// old files, the reading and storing of one element and the start of a
// new record made from an attribute record.
#include <cstring>
#include <string>

#include "core/JkStr.h"
#include "style/CdStyBlocks.h"
#include "style/CdStyFamily.h"
#include "style/CdStyId.h"
#include "style/CdStyMgr.h"
#include "style/StyXmlReader.h"
#include "style/StyXmlWriter.h"

namespace CdStyElem {

using JK::STYMGR::StyXmlReader;
using JK::STYMGR::StyXmlWriter;

// A name field as text (a field that fills its size unterminated stops
// there).
template <size_t N>
std::string Text(const char (&field)[N]) {
  return std::string(field, strnlen(field, N));
}

template <size_t N>
void SetStr(StyXmlWriter& w, const char* name, const char (&field)[N]) {
  w.setStr(name, Text(field).c_str());
}

// Copies a text field into one of its size: at most N - 1 characters, then
// the terminator (a source that fills its size unterminated is cut).
template <size_t N, size_t M>
void CopyText(char (&to)[N], const char (&from)[M]) {
  static_assert(N == M, "text fields of one size");
  char buf[N];
  std::memcpy(buf, from, N);
  buf[N - 1] = '\0';
  JkStrCpy(to, buf, static_cast<int>(N));
}

// The style data version below which a suppressed terminator is read as
// none.
constexpr int kVersionTrmKept = 3;

// The header block: name, default flag, base standard, configuration
// version, and in the full form id, create time, reference count.
template <class R>
void HeaderWrite(StyXmlWriter& w, const R& r, int full) {
  SetStr(w, "Style_Name", r.Style_Name);
  w.setInt("Default", r.Default);
  if constexpr (requires { r.Base_Standard; }) w.setInt("Base_Standard", r.Base_Standard);
  w.setInt("Config_Version", r.Config_Version);
  if (!full) return;
  w.setInt("ID", r.ID);
  w.setInt("Create_Time", r.Create_Time);
  if constexpr (requires { r.Ref_Num; }) w.setInt("Ref_Num", r.Ref_Num);
}

template <class R>
void HeaderRead(StyXmlReader& rd, R& r, int full) {
  rd.getStr("Style_Name", r.Style_Name, sizeof r.Style_Name);
  rd.getUChar("Default", &r.Default);
  if constexpr (requires { r.Base_Standard; }) rd.getInt("Base_Standard", &r.Base_Standard);
  if (!rd.getInt("Config_Version", &r.Config_Version)) r.Config_Version = 1;
  if (!full) return;
  rd.getInt("ID", &r.ID);
  rd.getInt("Create_Time", &r.Create_Time);
  if constexpr (requires { r.Ref_Num; }) rd.getInt("Ref_Num", &r.Ref_Num);
}

// The line block; "Ext_Ln_Angle" where the record has it.
template <class R>
void LineWrite(StyXmlWriter& w, const R& r) {
  w.setInt("Use_Same_Trm", r.Use_Same_Trm);
  w.setInt("Ext_Ln_Type", r.Ext_Ln_Type);
  w.setInt("Ext_Ln_Size", r.Ext_Ln_Size);
  w.setInt("Ext_Ln_Color", r.Ext_Ln_Color);
  if constexpr (requires { r.Ext_Ln_Angle; }) w.setDouble("Ext_Ln_Angle", r.Ext_Ln_Angle);
  w.setInt("Dim_Ln_Type", r.Dim_Ln_Type);
  w.setInt("Dim_Ln_Size", r.Dim_Ln_Size);
  w.setInt("Dim_Ln_Color", r.Dim_Ln_Color);
  w.setInt("Supp_Ln_1", r.Supp_Ln_1);
  w.setInt("Supp_Ln_2", r.Supp_Ln_2);
}

template <class R>
void LineRead(StyXmlReader& rd, R& r) {
  rd.getUChar("Use_Same_Trm", &r.Use_Same_Trm);
  rd.getUChar("Ext_Ln_Type", &r.Ext_Ln_Type);
  rd.getUChar("Ext_Ln_Size", &r.Ext_Ln_Size);
  rd.getInt("Ext_Ln_Color", &r.Ext_Ln_Color);
  if constexpr (requires { r.Ext_Ln_Angle; }) rd.getDouble("Ext_Ln_Angle", &r.Ext_Ln_Angle);
  rd.getUChar("Dim_Ln_Type", &r.Dim_Ln_Type);
  rd.getUChar("Dim_Ln_Size", &r.Dim_Ln_Size);
  rd.getInt("Dim_Ln_Color", &r.Dim_Ln_Color);
  rd.getInt("Supp_Ln_1", &r.Supp_Ln_1);
  rd.getInt("Supp_Ln_2", &r.Supp_Ln_2);
}

// The terminator block of two ends.
template <class R>
void TrmWrite(StyXmlWriter& w, const R& r) {
  w.setInt("Trm_Type_1", r.Trm_Type_1);
  w.setInt("Trm_Type_2", r.Trm_Type_2);
  w.setInt("Supp_Trm_1", r.Supp_Trm_1);
  w.setInt("Supp_Trm_2", r.Supp_Trm_2);
  w.setDouble("Trm_Size_1", r.Trm_Size_1);
  w.setDouble("Trm_Size_2", r.Trm_Size_2);
  w.setDouble("Break_Len", r.Break_Len);
  w.setDouble("Overrun", r.Overrun);
  w.setInt("Supp_OD_Line", r.Supp_OD_Line);
}

template <class R>
void TrmRead(StyXmlReader& rd, R& r) {
  rd.getInt("Trm_Type_1", &r.Trm_Type_1);
  rd.getInt("Trm_Type_2", &r.Trm_Type_2);
  rd.getInt("Supp_Trm_1", &r.Supp_Trm_1);
  rd.getInt("Supp_Trm_2", &r.Supp_Trm_2);
  rd.getDouble("Trm_Size_1", &r.Trm_Size_1);
  rd.getDouble("Trm_Size_2", &r.Trm_Size_2);
  rd.getDouble("Break_Len", &r.Break_Len);
  rd.getDouble("Overrun", &r.Overrun);
  rd.getInt("Supp_OD_Line", &r.Supp_OD_Line);
}

// Files of a style data version below 3 suppressed a terminator that is
// none: such a terminator reads as type 0, not suppressed.
inline void OldTrm(int32_t& type, int32_t& supp) {
  if (YgStyMgr.version < kVersionTrmKept && supp != 0) {
    type = 0;
    supp = 0;
  }
}

// The tolerance block; the two formats where the record has them (1 when
// missing).
template <class R>
void TolWrite(StyXmlWriter& w, const R& r) {
  w.setInt("Tol_Type", r.Tol_Type);
  if constexpr (requires { r.Tol_Zone_Fmt; }) {
    w.setInt("Tol_Zone_Fmt", r.Tol_Zone_Fmt);
    w.setInt("Tol_Fit_Fmt", r.Tol_Fit_Fmt);
  }
  SetStr(w, "Tol_Plus", r.Tol_Plus);
  SetStr(w, "Tol_Minus", r.Tol_Minus);
  w.setInt("Inspect", r.Inspect);
  w.setInt("Tol_Prec", r.Tol_Prec);
  w.setInt("Tol_Zero_Supp", r.Tol_Zero_Supp);
  w.setInt("Tol_Zero", r.Tol_Zero);
  w.setDouble("Tol_Text_HScale", r.Tol_Text_HScale);
}

template <class R>
void TolRead(StyXmlReader& rd, R& r) {
  rd.getUChar("Tol_Type", &r.Tol_Type);
  if constexpr (requires { r.Tol_Zone_Fmt; }) {
    if (!rd.getInt("Tol_Zone_Fmt", &r.Tol_Zone_Fmt)) r.Tol_Zone_Fmt = 1;
    if (!rd.getInt("Tol_Fit_Fmt", &r.Tol_Fit_Fmt)) r.Tol_Fit_Fmt = 1;
  }
  rd.getStr("Tol_Plus", r.Tol_Plus, sizeof r.Tol_Plus);
  rd.getStr("Tol_Minus", r.Tol_Minus, sizeof r.Tol_Minus);
  rd.getUChar("Inspect", &r.Inspect);
  rd.getInt("Tol_Prec", &r.Tol_Prec);
  rd.getInt("Tol_Zero_Supp", &r.Tol_Zero_Supp);
  rd.getInt("Tol_Zero", &r.Tol_Zero);
  rd.getDouble("Tol_Text_HScale", &r.Tol_Text_HScale);
}

// The alternate-unit block; "Alt_Pos" and "Alt_Suffix" where the element
// carries them.
enum AltAttrs : unsigned { kAltPos = 1, kAltSuffix = 2 };

template <class R>
void AltWrite(StyXmlWriter& w, const R& r, unsigned attrs) {
  w.setInt("Alt_Flag", r.Alt_Flag);
  w.setInt("Alt_Show_Unit", r.Alt_Show_Unit);
  if (attrs & kAltPos) w.setInt("Alt_Pos", r.Alt_Pos);
  w.setInt("Alt_Unit", r.Alt_Unit);
  w.setDouble("Alt_Fac", r.Alt_Fac);
  w.setInt("Alt_Prec", r.Alt_Prec);
  w.setInt("Alt_Tol_Prec", r.Alt_Tol_Prec);
  w.setInt("Alt_Zero_Supp", r.Alt_Zero_Supp);
  if constexpr (requires { r.Alt_Suffix; })
    if (attrs & kAltSuffix) SetStr(w, "Alt_Suffix", r.Alt_Suffix);
}

template <class R>
void AltRead(StyXmlReader& rd, R& r, unsigned attrs) {
  rd.getInt("Alt_Flag", &r.Alt_Flag);
  rd.getUChar("Alt_Show_Unit", &r.Alt_Show_Unit);
  if (attrs & kAltPos) rd.getUChar("Alt_Pos", &r.Alt_Pos);
  rd.getInt("Alt_Unit", &r.Alt_Unit);
  rd.getDouble("Alt_Fac", &r.Alt_Fac);
  rd.getInt("Alt_Prec", &r.Alt_Prec);
  rd.getInt("Alt_Tol_Prec", &r.Alt_Tol_Prec);
  rd.getInt("Alt_Zero_Supp", &r.Alt_Zero_Supp);
  if constexpr (requires { r.Alt_Suffix; })
    if (attrs & kAltSuffix) rd.getStr("Alt_Suffix", r.Alt_Suffix, sizeof r.Alt_Suffix);
}

// The trailer: "Description" written; read with "Name_ID" (-1 missing).
template <class R>
void TrailerWrite(StyXmlWriter& w, const R& r) {
  SetStr(w, "Description", r.Description);
}

template <class R>
void TrailerRead(StyXmlReader& rd, R& r, int* nameMsg) {
  if constexpr (requires { r.Description; }) rd.getStr("Description", r.Description, sizeof r.Description);
  int n = -1;
  if (!rd.getInt("Name_ID", &n)) n = -1;
  if (nameMsg) *nameMsg = n;
}

// How Input treats the name of an element of the full form.
enum class FullName {
  kAsRead,    // stored as read
  kStripped,  // blanks at its ends removed before it is stored and enters the name map
};

// Reads the element at the reader's cursor into a zero record with read,
// settles its text-style reference against textNames (types with a text
// block) and stores it as type code type (CdStyStoreRead). A full form
// name is stripped before it enters names, so that the map names the style
// as the manager holds it; the full form keeps its ids and renames nothing
// (two elements whose names strip alike keep one name, the map the first
// id).
template <class R, class Read>
int Input(StyXmlReader& rd, int type, int full, int& counter, CdStyNameMap& names, const CdStyNameMap* textNames,
          int* answer, Read read, FullName fullName = FullName::kAsRead) {
  R rec;
  CdStyRecClear(rec);
  int nameMsg = -1;
  read(rd, rec, full, &nameMsg);
  if constexpr (requires { rec.Text; })
    if (textNames) CdStyTextRefResolve(rec.Text, *textNames);
  if (full && fullName == FullName::kStripped) JkStrRem(rec.Style_Name);
  return CdStyStoreRead(rec, type, full, counter, names, answer, nameMsg);
}

// Steps 1 to 3 of every conversion from an attribute record: a cleared
// record with configuration version version, the base standard of the
// active standard where the record has one and withBase is set, the lowest
// free id of type (not taken until the caller stores the record) and layer
// -1. 1 when the type has no free id: the host shows message 1785 and the
// record stays cleared but for its version and base.
template <class R>
int NewRecord(R& r, int type, int version, bool withBase = true) {
  CdStyRecClear(r);
  r.Config_Version = version;
  if constexpr (requires { r.Base_Standard; })
    if (withBase) r.Base_Standard = CdStyActiveBase();
  int id = 0;
  if (CdStyGenId(type, id, YgStyMgr) != 0) {
    CdStyNoIdMessage();
    return 1;
  }
  r.ID = id;
  r.Layer = -1;
  return 0;
}

}  // namespace CdStyElem

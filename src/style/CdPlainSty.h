#pragma once
// The plain styles (points, lines, texts, hatches): their style elements
// written and read, and their conversions to and from the wire, text and
// hatch attribute records. The find operations are those of
// style/CdStyFind.h.
#include "DbApi.h"
#include "common/JsAttr.h"
#include "style/CdStyFamily.h"
#include "style/CdStyFind.h"
#include "style/CdStyMgr.h"
#include "style/JsStyAttr.h"
#include "style/StyXmlReader.h"
#include "style/StyXmlWriter.h"

// Each type T has:
// - CdTStyWrite: writes one element of the type at the writer's position,
//   with the ids when full is non-zero; 0.
// - CdTStyElemRead: fills a zero record from the element at the reader's
//   cursor, *nameMsg := its "Name_ID" (-1 missing); 0. A text or hatch
//   element without "Base_Standard" takes the configured standard
//   JgCdDwgStd; the full form reads "Ref_Num" back.
// - CdTStyInp: reads the element and stores it in YgStyMgr under the type's
//   code; the text and hatch styles enter their names as read into names
//   (the text styles' map is the textNames of the types read after them):
//   0, 1 (no free id, or an id or counter outside 1 to 128: nothing stored),
//   -1 (the name-conflict question was cancelled).
// - CdTStyGetAttr: the attribute record of the style, cleared first, and
//   the style's layer into layer.
// - CdTStyFromAttr: a new record from an attribute record, with the lowest
//   free id of the type (not taken until the caller stores it), layer -1,
//   no name, configuration version 1 (texts 2), no base standard; 1 when
//   the type has no free id (the host's function 113 shows message 1785),
//   the record then cleared but for its version.

// "Point_Style", type code 34.
TARVO_DB_API int CdPointStyWrite(const YsPointSty& rec, JK::STYMGR::StyXmlWriter& w, int full);
TARVO_DB_API int CdPointStyElemRead(JK::STYMGR::StyXmlReader& r, YsPointSty& rec, int full, int* nameMsg);
TARVO_DB_API int CdPointStyInp(JK::STYMGR::StyXmlReader& r, int full, int& counter, int* answer);
TARVO_DB_API void CdPointStyGetAttr(const YsPointSty& rec, JsWireAt& at, int& layer);
TARVO_DB_API int CdPointStyFromAttr(const JsWireAt& at, YsPointSty& rec);

// "Line_Style", type code 35.
TARVO_DB_API int CdLineStyWrite(const YsPointSty& rec, JK::STYMGR::StyXmlWriter& w, int full);
TARVO_DB_API int CdLineStyElemRead(JK::STYMGR::StyXmlReader& r, YsPointSty& rec, int full, int* nameMsg);
TARVO_DB_API int CdLineStyInp(JK::STYMGR::StyXmlReader& r, int full, int& counter, int* answer);
TARVO_DB_API void CdLineStyGetAttr(const YsPointSty& rec, JsWireAt& at, int& layer);
TARVO_DB_API int CdLineStyFromAttr(const JsWireAt& at, YsPointSty& rec);

// "Text_Style", type code 32. The element's "Tarvo_Default" fonts are the
// font system's default font JgFnDefName; italic, word wrap and the indents
// are read from configuration version 2 on. The record's text block holds
// the style's own id as read (0 in the short form) and name.
TARVO_DB_API int CdTextStyWrite(const YsTextSty& rec, JK::STYMGR::StyXmlWriter& w, int full);
TARVO_DB_API int CdTextStyElemRead(JK::STYMGR::StyXmlReader& r, YsTextSty& rec, int full, int* nameMsg);
TARVO_DB_API int CdTextStyInp(JK::STYMGR::StyXmlReader& r, int full, int& counter, CdStyNameMap& names, int* answer);
TARVO_DB_API void CdTextStyGetAttr(const YsTextSty& rec, JsCdTextAt& at, int& layer);
TARVO_DB_API int CdTextStyFromAttr(const JsCdTextAt& at, YsTextSty& rec);

// "Hat_Style", type code 33. The lines of the attribute record have line
// type 0.
TARVO_DB_API int CdHatStyWrite(const YsHatSty& rec, JK::STYMGR::StyXmlWriter& w, int full);
TARVO_DB_API int CdHatStyElemRead(JK::STYMGR::StyXmlReader& r, YsHatSty& rec, int full, int* nameMsg);
TARVO_DB_API int CdHatStyInp(JK::STYMGR::StyXmlReader& r, int full, int& counter, CdStyNameMap& names, int* answer);
TARVO_DB_API void CdHatStyGetAttr(const YsHatSty& rec, JsHatAtInfo& at, int& layer);
TARVO_DB_API int CdHatStyFromAttr(const JsHatAtInfo& at, YsHatSty& rec);

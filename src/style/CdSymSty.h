#pragma once
// The four symbol styles (welds, caterpillars, end treatments, surface
// finishes): their style elements written and read, and their conversions
// to and from the drafting symbol attribute record. The find operations are
// those of style/CdStyFind.h.
#include "DbApi.h"
#include "style/CdStyFamily.h"
#include "style/CdStyFind.h"
#include "style/CdStyMgr.h"
#include "style/JsStyAttr.h"
#include "style/StyXmlReader.h"
#include "style/StyXmlWriter.h"

// The size types of an end treatment symbol record (JsCdSymEndTt::sizeType).
constexpr int kCdEndTwoLegs = 0;    // two leg lengths
constexpr int kCdEndEqualLegs = 1;  // equal legs
constexpr int kCdEndThickness = 2;  // equal legs, the first given as a thickness

// Each type T has:
// - CdTStyWrite: writes one element of the type at the writer's position,
//   with the ids when full is non-zero; 0.
// - CdTStyElemRead: fills a zero record from the element at the reader's
//   cursor, *nameMsg := its "Name_ID" (-1 missing); 0.
// - CdTStyInp: reads the element, settles the weld's and the surface
//   finish's text-style reference against textNames and stores it in
//   YgStyMgr under the type's code, a full-form name stripped of the blanks
//   at its ends before it enters names: 0, 1 (no free id, or an id or
//   counter outside 1 to 128: nothing stored), -1 (the name-conflict
//   question was cancelled).
// - CdTStyGetAttr: the style's id, layer and its kind's fields into the
//   symbol record; nothing else of the record changes (the weld and the
//   surface finish share the terminator and text settings, the line serves
//   every kind).
// - CdTStyFromAttr: a new record from a symbol record, with the lowest free
//   id of the type (not taken until the caller stores it), layer -1, no
//   name, text-style reference 0; 1 when the type has no free id (the
//   host's function 113 shows message 1785), the record then cleared but
//   for its version and base standard.

// "Weld_Style", type code 27.
TARVO_DB_API int CdWeldStyWrite(const YsWeldSty& rec, JK::STYMGR::StyXmlWriter& w, int full);
TARVO_DB_API int CdWeldStyElemRead(JK::STYMGR::StyXmlReader& r, YsWeldSty& rec, int full, int* nameMsg);
TARVO_DB_API int CdWeldStyInp(JK::STYMGR::StyXmlReader& r, int full, int& counter, CdStyNameMap& names,
                              CdStyNameMap& textNames, int* answer);
TARVO_DB_API void CdWeldStyGetAttr(const YsWeldSty& rec, JsCdSym& at);
TARVO_DB_API int CdWeldStyFromAttr(const JsCdSym& at, YsWeldSty& rec);

// "Catpl_Style", type code 28. The bead length and pitch go to the record
// as the nearest single-precision values.
TARVO_DB_API int CdCatplStyWrite(const YsCatplSty& rec, JK::STYMGR::StyXmlWriter& w, int full);
TARVO_DB_API int CdCatplStyElemRead(JK::STYMGR::StyXmlReader& r, YsCatplSty& rec, int full, int* nameMsg);
TARVO_DB_API int CdCatplStyInp(JK::STYMGR::StyXmlReader& r, int full, int& counter, CdStyNameMap& names, int* answer);
TARVO_DB_API void CdCatplStyGetAttr(const YsCatplSty& rec, JsCdSym& at);
TARVO_DB_API int CdCatplStyFromAttr(const JsCdSym& at, YsCatplSty& rec);

// "EndTt_Style", type code 29. Size type 2 for a given thickness, else 1
// for equal legs, else 0.
TARVO_DB_API int CdEndTtStyWrite(const YsEndTtSty& rec, JK::STYMGR::StyXmlWriter& w, int full);
TARVO_DB_API int CdEndTtStyElemRead(JK::STYMGR::StyXmlReader& r, YsEndTtSty& rec, int full, int* nameMsg);
TARVO_DB_API int CdEndTtStyInp(JK::STYMGR::StyXmlReader& r, int full, int& counter, CdStyNameMap& names, int* answer);
TARVO_DB_API void CdEndTtStyGetAttr(const YsEndTtSty& rec, JsCdSym& at);
TARVO_DB_API int CdEndTtStyFromAttr(const JsCdSym& at, YsEndTtSty& rec);

// "SurF_Style", type code 30.
TARVO_DB_API int CdSurFStyWrite(const YsSurFSty& rec, JK::STYMGR::StyXmlWriter& w, int full);
TARVO_DB_API int CdSurFStyElemRead(JK::STYMGR::StyXmlReader& r, YsSurFSty& rec, int full, int* nameMsg);
TARVO_DB_API int CdSurFStyInp(JK::STYMGR::StyXmlReader& r, int full, int& counter, CdStyNameMap& names,
                              CdStyNameMap& textNames, int* answer);
TARVO_DB_API void CdSurFStyGetAttr(const YsSurFSty& rec, JsCdSym& at);
TARVO_DB_API int CdSurFStyFromAttr(const JsCdSym& at, YsSurFSty& rec);

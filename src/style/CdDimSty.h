#pragma once
// The seven dimension styles (linear, angular, diameter and radius, arc
// length, chamfer, hole callout, ordinate): their style elements written
// and read, and their conversions to and from the dimension attribute
// record. The find operations are those of style/CdStyFind.h.
#include "DbApi.h"
#include "dimeval/JsDimAttr.h"
#include "style/CdStyFamily.h"
#include "style/CdStyFind.h"
#include "style/CdStyMgr.h"
#include "style/StyXmlReader.h"
#include "style/StyXmlWriter.h"

// Each type T has:
// - CdTStyWrite: writes one element of the type at the writer's position,
//   with the ids when full is non-zero; 0.
// - CdTStyElemRead: fills a zero record from the element at the reader's
//   cursor, *nameMsg := its "Name_ID" (-1 missing); 0.
// - CdTStyInp: reads the element, settles its text-style reference against
//   textNames and stores it in YgStyMgr under the type's code
//   (CdStyStoreRead), entering its name as read into names: 0, 1 (no free
//   id, or an id or counter outside 1 to 128), -1 (the name-conflict
//   question was cancelled).
// - CdTStyGetAttr: the attribute record of the style: the dimension
//   defaults of CdStyActiveBase (dmAttrSet), then the style's settings.
// - CdTStyFromAttr: a new record from an attribute record, with the lowest
//   free id of the type (not taken until the caller stores it), layer -1,
//   no name; 1 when the type has no free id (the host's function 113 shows
//   message 1785), the record then cleared but for its defaults.

// "Linear_Style", type code 8.
TARVO_DB_API int CdLnrStyWrite(const YsDimLnrSty& rec, JK::STYMGR::StyXmlWriter& w, int full);
TARVO_DB_API int CdLnrStyElemRead(JK::STYMGR::StyXmlReader& r, YsDimLnrSty& rec, int full, int* nameMsg);
TARVO_DB_API int CdLnrStyInp(JK::STYMGR::StyXmlReader& r, int full, int& counter, CdStyNameMap& names,
                             CdStyNameMap& textNames, int* answer);
TARVO_DB_API void CdLnrStyGetAttr(const YsDimLnrSty& rec, JsDimAttr& at);
TARVO_DB_API int CdLnrStyFromAttr(const JsDimAttr& at, YsDimLnrSty& rec);

// "Angle_Style", type code 9.
TARVO_DB_API int CdAngStyWrite(const YsDimAngSty& rec, JK::STYMGR::StyXmlWriter& w, int full);
TARVO_DB_API int CdAngStyElemRead(JK::STYMGR::StyXmlReader& r, YsDimAngSty& rec, int full, int* nameMsg);
TARVO_DB_API int CdAngStyInp(JK::STYMGR::StyXmlReader& r, int full, int& counter, CdStyNameMap& names,
                             CdStyNameMap& textNames, int* answer);
TARVO_DB_API void CdAngStyGetAttr(const YsDimAngSty& rec, JsDimAttr& at);
TARVO_DB_API int CdAngStyFromAttr(const JsDimAttr& at, YsDimAngSty& rec);

// "DiaRad_Style", type code 10.
TARVO_DB_API int CdDiaRadStyWrite(const YsDimDiaRadSty& rec, JK::STYMGR::StyXmlWriter& w, int full);
TARVO_DB_API int CdDiaRadStyElemRead(JK::STYMGR::StyXmlReader& r, YsDimDiaRadSty& rec, int full, int* nameMsg);
TARVO_DB_API int CdDiaRadStyInp(JK::STYMGR::StyXmlReader& r, int full, int& counter, CdStyNameMap& names,
                                CdStyNameMap& textNames, int* answer);
TARVO_DB_API void CdDiaRadStyGetAttr(const YsDimDiaRadSty& rec, JsDimAttr& at);
TARVO_DB_API int CdDiaRadStyFromAttr(const JsDimAttr& at, YsDimDiaRadSty& rec);

// "Arc_Len_Style", type code 11.
TARVO_DB_API int CdArcStyWrite(const YsDimArcLSty& rec, JK::STYMGR::StyXmlWriter& w, int full);
TARVO_DB_API int CdArcStyElemRead(JK::STYMGR::StyXmlReader& r, YsDimArcLSty& rec, int full, int* nameMsg);
TARVO_DB_API int CdArcStyInp(JK::STYMGR::StyXmlReader& r, int full, int& counter, CdStyNameMap& names,
                             CdStyNameMap& textNames, int* answer);
TARVO_DB_API void CdArcStyGetAttr(const YsDimArcLSty& rec, JsDimAttr& at);
TARVO_DB_API int CdArcStyFromAttr(const JsDimAttr& at, YsDimArcLSty& rec);

// "Chamfer_Style", type code 12.
TARVO_DB_API int CdChmfStyWrite(const YsDimChmfSty& rec, JK::STYMGR::StyXmlWriter& w, int full);
TARVO_DB_API int CdChmfStyElemRead(JK::STYMGR::StyXmlReader& r, YsDimChmfSty& rec, int full, int* nameMsg);
TARVO_DB_API int CdChmfStyInp(JK::STYMGR::StyXmlReader& r, int full, int& counter, CdStyNameMap& names,
                              CdStyNameMap& textNames, int* answer);
TARVO_DB_API void CdChmfStyGetAttr(const YsDimChmfSty& rec, JsDimAttr& at);
TARVO_DB_API int CdChmfStyFromAttr(const JsDimAttr& at, YsDimChmfSty& rec);

// "HoleCall_Style", type code 13.
TARVO_DB_API int CdHLCallStyWrite(const YsDimHLCallSty& rec, JK::STYMGR::StyXmlWriter& w, int full);
TARVO_DB_API int CdHLCallStyElemRead(JK::STYMGR::StyXmlReader& r, YsDimHLCallSty& rec, int full, int* nameMsg);
TARVO_DB_API int CdHLCallStyInp(JK::STYMGR::StyXmlReader& r, int full, int& counter, CdStyNameMap& names,
                                CdStyNameMap& textNames, int* answer);
TARVO_DB_API void CdHLCallStyGetAttr(const YsDimHLCallSty& rec, JsDimAttr& at);
TARVO_DB_API int CdHLCallStyFromAttr(const JsDimAttr& at, YsDimHLCallSty& rec);

// "Ordinate_Style", type code 14.
TARVO_DB_API int CdOrdStyWrite(const YsDimOrdSty& rec, JK::STYMGR::StyXmlWriter& w, int full);
TARVO_DB_API int CdOrdStyElemRead(JK::STYMGR::StyXmlReader& r, YsDimOrdSty& rec, int full, int* nameMsg);
TARVO_DB_API int CdOrdStyInp(JK::STYMGR::StyXmlReader& r, int full, int& counter, CdStyNameMap& names,
                             CdStyNameMap& textNames, int* answer);
TARVO_DB_API void CdOrdStyGetAttr(const YsDimOrdSty& rec, JsDimAttr& at);
TARVO_DB_API int CdOrdStyFromAttr(const JsDimAttr& at, YsDimOrdSty& rec);

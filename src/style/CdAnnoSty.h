#pragma once
// The seven annotation styles (leader notes, balloons, datum features,
// datum targets, feature control frames, centre lines and marks,
// intersection symbols): their style elements written and read, and their
// conversions to and from the dimension attribute record. The find
// operations are those of style/CdStyFind.h.
#include "DbApi.h"
#include "dimeval/JsDimAttr.h"
#include "style/CdStyFamily.h"
#include "style/CdStyFind.h"
#include "style/CdStyMgr.h"
#include "style/StyXmlReader.h"
#include "style/StyXmlWriter.h"

// Each type T has, as the dimension styles (style/CdDimSty.h):
// - CdTStyWrite: writes one element of the type at the writer's position,
//   with the ids when full is non-zero; 0.
// - CdTStyElemRead: fills a zero record from the element at the reader's
//   cursor, *nameMsg := its "Name_ID" (-1 missing); 0. The leader note,
//   balloon, datum target and feature control frame read a suppressed
//   terminator of a file of style data version below 3 as none.
// - CdTStyInp: reads the element, settles its text-style reference against
//   textNames (the types with a text block) and stores it in YgStyMgr under
//   the type's code, entering its name into names: 0, 1 (no free id, or an
//   id or counter outside 1 to 128: nothing stored), -1 (the name-conflict
//   question was cancelled). The centre line and the intersection symbol
//   strip the blanks at the ends of a full-form name first.
// - CdTStyGetAttr: the attribute record of the style: the dimension
//   defaults of CdStyActiveBase (dmAttrSet), then the style's settings.
// - CdTStyFromAttr: a new record from an attribute record, with the lowest
//   free id of the type (not taken until the caller stores it), layer -1,
//   no name, text-style reference 0; 1 when the type has no free id (the
//   host's function 113 shows message 1785), the record then cleared but
//   for its version and base standard.

// "Leader_Style", type code 2.
TARVO_DB_API int CdLabelStyWrite(const YsLabelSty& rec, JK::STYMGR::StyXmlWriter& w, int full);
TARVO_DB_API int CdLabelStyElemRead(JK::STYMGR::StyXmlReader& r, YsLabelSty& rec, int full, int* nameMsg);
TARVO_DB_API int CdLabelStyInp(JK::STYMGR::StyXmlReader& r, int full, int& counter, CdStyNameMap& names,
                               CdStyNameMap& textNames, int* answer);
TARVO_DB_API void CdLabelStyGetAttr(const YsLabelSty& rec, JsDimAttr& at);
TARVO_DB_API int CdLabelStyFromAttr(const JsDimAttr& at, YsLabelSty& rec);

// "Balloon_Style", type code 3.
TARVO_DB_API int CdBlnStyWrite(const YsBlnSty& rec, JK::STYMGR::StyXmlWriter& w, int full);
TARVO_DB_API int CdBlnStyElemRead(JK::STYMGR::StyXmlReader& r, YsBlnSty& rec, int full, int* nameMsg);
TARVO_DB_API int CdBlnStyInp(JK::STYMGR::StyXmlReader& r, int full, int& counter, CdStyNameMap& names,
                             CdStyNameMap& textNames, int* answer);
TARVO_DB_API void CdBlnStyGetAttr(const YsBlnSty& rec, JsDimAttr& at);
TARVO_DB_API int CdBlnStyFromAttr(const JsDimAttr& at, YsBlnSty& rec);

// "DatumF_Style", type code 4.
TARVO_DB_API int CdDtmFStyWrite(const YsDtmFSty& rec, JK::STYMGR::StyXmlWriter& w, int full);
TARVO_DB_API int CdDtmFStyElemRead(JK::STYMGR::StyXmlReader& r, YsDtmFSty& rec, int full, int* nameMsg);
TARVO_DB_API int CdDtmFStyInp(JK::STYMGR::StyXmlReader& r, int full, int& counter, CdStyNameMap& names,
                              CdStyNameMap& textNames, int* answer);
TARVO_DB_API void CdDtmFStyGetAttr(const YsDtmFSty& rec, JsDimAttr& at);
TARVO_DB_API int CdDtmFStyFromAttr(const JsDimAttr& at, YsDtmFSty& rec);

// "DatumT_Style", type code 5.
TARVO_DB_API int CdDtmTStyWrite(const YsDtmTSty& rec, JK::STYMGR::StyXmlWriter& w, int full);
TARVO_DB_API int CdDtmTStyElemRead(JK::STYMGR::StyXmlReader& r, YsDtmTSty& rec, int full, int* nameMsg);
TARVO_DB_API int CdDtmTStyInp(JK::STYMGR::StyXmlReader& r, int full, int& counter, CdStyNameMap& names,
                              CdStyNameMap& textNames, int* answer);
TARVO_DB_API void CdDtmTStyGetAttr(const YsDtmTSty& rec, JsDimAttr& at);
TARVO_DB_API int CdDtmTStyFromAttr(const JsDimAttr& at, YsDtmTSty& rec);

// "FCS_Style", type code 6.
TARVO_DB_API int CdFCSStyWrite(const YsFCSSty& rec, JK::STYMGR::StyXmlWriter& w, int full);
TARVO_DB_API int CdFCSStyElemRead(JK::STYMGR::StyXmlReader& r, YsFCSSty& rec, int full, int* nameMsg);
TARVO_DB_API int CdFCSStyInp(JK::STYMGR::StyXmlReader& r, int full, int& counter, CdStyNameMap& names,
                             CdStyNameMap& textNames, int* answer);
TARVO_DB_API void CdFCSStyGetAttr(const YsFCSSty& rec, JsDimAttr& at);
TARVO_DB_API int CdFCSStyFromAttr(const JsDimAttr& at, YsFCSSty& rec);

// "CL_CM_Style", type code 7. GetAttr with hidden non-zero takes the hidden
// centre lines' layer, colour and width.
TARVO_DB_API int CdCLCMStyWrite(const YsCLCMSty& rec, JK::STYMGR::StyXmlWriter& w, int full);
TARVO_DB_API int CdCLCMStyElemRead(JK::STYMGR::StyXmlReader& r, YsCLCMSty& rec, int full, int* nameMsg);
TARVO_DB_API int CdCLCMStyInp(JK::STYMGR::StyXmlReader& r, int full, int& counter, CdStyNameMap& names, int* answer);
TARVO_DB_API void CdCLCMStyGetAttr(const YsCLCMSty& rec, JsDimAttr& at, int hidden);
TARVO_DB_API int CdCLCMStyFromAttr(const JsDimAttr& at, YsCLCMSty& rec);

// "IntSec_Style", type code 31.
TARVO_DB_API int CdIntSecStyWrite(const YsIntSecSty& rec, JK::STYMGR::StyXmlWriter& w, int full);
TARVO_DB_API int CdIntSecStyElemRead(JK::STYMGR::StyXmlReader& r, YsIntSecSty& rec, int full, int* nameMsg);
TARVO_DB_API int CdIntSecStyInp(JK::STYMGR::StyXmlReader& r, int full, int& counter, CdStyNameMap& names, int* answer);
TARVO_DB_API void CdIntSecStyGetAttr(const YsIntSecSty& rec, JsDimAttr& at);
TARVO_DB_API int CdIntSecStyFromAttr(const JsDimAttr& at, YsIntSecSty& rec);

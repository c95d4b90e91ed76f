#pragma once
// The six table styles (user tables, bills of materials, hole, EDM, weld
// bill-of-materials and weld tables): one record and one element form, each
// kind with its element name, array and type code, written and read and
// converted to and from the table attribute record.
#include "DbApi.h"
#include "style/CdStyFamily.h"
#include "style/CdStyFind.h"
#include "style/CdStyMgr.h"
#include "style/JsStyAttr.h"
#include "style/StyXmlReader.h"
#include "style/StyXmlWriter.h"

// Each kind T has:
// - CdTStyWrite: writes one element of the kind at the writer's position,
//   with the ids when full is non-zero; every attribute whatever the
//   configuration version ("Text_Ang" after "Slant_Angle"); 0.
// - CdTStyElemRead: fills a zero record from the element at the reader's
//   cursor, *nameMsg := its "Name_ID" (-1 missing); 0. "Caption" only for
//   user tables; a missing "Font_Type" is 0; "Italic", "Word_Wrap" and the
//   three indents only from configuration version 2 on; a line without its
//   switch ("Border", "Horz_Grid", "Vert_Grid" 0 or missing) is not drawn
//   (flags 255), else drawn (0).
// - CdTStyInp: reads the element, settles its text-style reference against
//   textNames and stores it in YgStyMgr under the kind's code, entering its
//   name into names: 0, 1 (no free id, or an id or counter outside 1 to
//   128: nothing stored), -1 (the name-conflict question was cancelled).
// - CdTStyGetAttr: the attribute record of the style: the table defaults of
//   a drawing sheet (JkCdGblTblAt), then the style's settings; the caption
//   only for user tables; an alignment outside 1 to 3 keeps the default.
// - CdTStyFromAttr: a new record from an attribute record, with the lowest
//   free id of the kind (not taken until the caller stores it), layer -1,
//   no name, configuration version 2 (so that italic, word wrap and the
//   indents read back), text-style reference 0, the caption of every kind;
//   1 when the kind has no free id (the host's function 113 shows message
//   1785), the record then cleared but for its version and base standard.

// The configuration version from which the table elements carry italic,
// word wrap and the indents.
constexpr int kTblStyVersionParagraph = 2;

// "User_Table_Style", type code 15.
TARVO_DB_API int CdTblUsrStyWrite(const YsTblUsrSty& rec, JK::STYMGR::StyXmlWriter& w, int full);
TARVO_DB_API int CdTblUsrStyElemRead(JK::STYMGR::StyXmlReader& r, YsTblUsrSty& rec, int full, int* nameMsg);
TARVO_DB_API int CdTblUsrStyInp(JK::STYMGR::StyXmlReader& r, int full, int& counter, CdStyNameMap& names,
                                CdStyNameMap& textNames, int* answer);
TARVO_DB_API void CdTblUsrStyGetAttr(const YsTblUsrSty& rec, JsCdTblAt& at);
TARVO_DB_API int CdTblUsrStyFromAttr(const JsCdTblAt& at, YsTblUsrSty& rec);

// "BOM_Table_Style", type code 16.
TARVO_DB_API int CdTblBomStyWrite(const YsTblUsrSty& rec, JK::STYMGR::StyXmlWriter& w, int full);
TARVO_DB_API int CdTblBomStyElemRead(JK::STYMGR::StyXmlReader& r, YsTblUsrSty& rec, int full, int* nameMsg);
TARVO_DB_API int CdTblBomStyInp(JK::STYMGR::StyXmlReader& r, int full, int& counter, CdStyNameMap& names,
                                CdStyNameMap& textNames, int* answer);
TARVO_DB_API void CdTblBomStyGetAttr(const YsTblUsrSty& rec, JsCdTblAt& at);
TARVO_DB_API int CdTblBomStyFromAttr(const JsCdTblAt& at, YsTblUsrSty& rec);

// "Hole_Table_Style", type code 17.
TARVO_DB_API int CdTblHoleStyWrite(const YsTblUsrSty& rec, JK::STYMGR::StyXmlWriter& w, int full);
TARVO_DB_API int CdTblHoleStyElemRead(JK::STYMGR::StyXmlReader& r, YsTblUsrSty& rec, int full, int* nameMsg);
TARVO_DB_API int CdTblHoleStyInp(JK::STYMGR::StyXmlReader& r, int full, int& counter, CdStyNameMap& names,
                                 CdStyNameMap& textNames, int* answer);
TARVO_DB_API void CdTblHoleStyGetAttr(const YsTblUsrSty& rec, JsCdTblAt& at);
TARVO_DB_API int CdTblHoleStyFromAttr(const JsCdTblAt& at, YsTblUsrSty& rec);

// "EDM_Table_Style", type code 18.
TARVO_DB_API int CdTblEdmStyWrite(const YsTblUsrSty& rec, JK::STYMGR::StyXmlWriter& w, int full);
TARVO_DB_API int CdTblEdmStyElemRead(JK::STYMGR::StyXmlReader& r, YsTblUsrSty& rec, int full, int* nameMsg);
TARVO_DB_API int CdTblEdmStyInp(JK::STYMGR::StyXmlReader& r, int full, int& counter, CdStyNameMap& names,
                                CdStyNameMap& textNames, int* answer);
TARVO_DB_API void CdTblEdmStyGetAttr(const YsTblUsrSty& rec, JsCdTblAt& at);
TARVO_DB_API int CdTblEdmStyFromAttr(const JsCdTblAt& at, YsTblUsrSty& rec);

// "WeldBOM_Table_Style", type code 19.
TARVO_DB_API int CdTblWdSegStyWrite(const YsTblUsrSty& rec, JK::STYMGR::StyXmlWriter& w, int full);
TARVO_DB_API int CdTblWdSegStyElemRead(JK::STYMGR::StyXmlReader& r, YsTblUsrSty& rec, int full, int* nameMsg);
TARVO_DB_API int CdTblWdSegStyInp(JK::STYMGR::StyXmlReader& r, int full, int& counter, CdStyNameMap& names,
                                  CdStyNameMap& textNames, int* answer);
TARVO_DB_API void CdTblWdSegStyGetAttr(const YsTblUsrSty& rec, JsCdTblAt& at);
TARVO_DB_API int CdTblWdSegStyFromAttr(const JsCdTblAt& at, YsTblUsrSty& rec);

// "Weld_Table_Style", type code 20.
TARVO_DB_API int CdTblWeldStyWrite(const YsTblUsrSty& rec, JK::STYMGR::StyXmlWriter& w, int full);
TARVO_DB_API int CdTblWeldStyElemRead(JK::STYMGR::StyXmlReader& r, YsTblUsrSty& rec, int full, int* nameMsg);
TARVO_DB_API int CdTblWeldStyInp(JK::STYMGR::StyXmlReader& r, int full, int& counter, CdStyNameMap& names,
                                 CdStyNameMap& textNames, int* answer);
TARVO_DB_API void CdTblWeldStyGetAttr(const YsTblUsrSty& rec, JsCdTblAt& at);
TARVO_DB_API int CdTblWeldStyFromAttr(const JsCdTblAt& at, YsTblUsrSty& rec);

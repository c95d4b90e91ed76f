#pragma once
// The six view styles (base, projection, auxiliary, section, detail and
// break views): their elements with the "Line" children of the view line
// table, written and read, and their conversions to and from the view and
// break-line attribute records.
#include <cstdint>

#include "DbApi.h"
#include "common/JsAttr.h"
#include "style/CdStyFamily.h"
#include "style/CdStyFind.h"
#include "style/CdStyMgr.h"
#include "style/StyXmlReader.h"
#include "style/StyXmlWriter.h"
#include "style/YsStyTextBlk.h"
#include "view/JsBreakLineAt.h"
#include "view/JsV3Attr.h"

// Each kind T has:
// - CdTStyWrite: writes one element of the kind at the writer's position,
//   with the ids when full is non-zero, the general view lines last as
//   "Line" children; 0.
// - CdTStyElemRead: fills a zero record from the element at the reader's
//   cursor, *nameMsg := its "Name_ID" (-1 missing); 0. The general view
//   lines are first those of the default style of the kind (YgDefStdSty)
//   whose id is the base standard (none for a base standard outside 1 to
//   128), then the "Line" children override any slot 0 to 17. A section
//   element without the boundary line attributes gets colour 16, type 255,
//   width 1, layer -3; a break element's line type 255 reads 0 and a
//   missing cut style is JgBrkLnStyle.
// - CdTStyInp: reads the element, settles its text-style references (the
//   label's and the arrow's or boundary's) against textNames and stores it
//   in YgStyMgr under the kind's code, entering its name into names: 0, 1
//   (no free id, or an id or counter outside 1 to 128: nothing stored), -1
//   (the name-conflict question was cancelled).
// - CdTStyGetAttr: the view attribute record of the style: zero, the view
//   settings of YgStyMgr's active standard (CdV3AttrUdpByStdId), then the
//   style's settings; paired non-zero fills the record of the paired object
//   (the auxiliary view's arrow, the section line, the detail boundary)
//   with the second text. 0; 1, nothing changed, for a null pointer.
// - CdTStyFromAttr: a new record from the attribute records, with the
//   lowest free id of the kind (not taken until the caller stores it),
//   layer -1 (break views: the record's), no name, configuration version 1.
//   Where the two-record kinds lack one record (null), what it would give
//   comes from the reference style: the style of the kind whose id is the
//   new record's base standard (none for a base outside 1 to 128: zeros).
//   1 when the kind has no free id (the host's function 113 shows message
//   1785) or the style pointer is null.
// The section's boundary line travels in view line 3 of the view's record,
// its arrow line in that of the section line's; the detail's boundary line
// in view line 4 of the view's record, its border line in that of the
// boundary's: both directions pair them alike.

// The special view lines: the auxiliary view's arrow line, the section
// view's arrow line, the detail view's border line.
constexpr int kVuStyAuxArrow = 7;
constexpr int kVuStySecArrow = 3;
constexpr int kVuStyDetBorder = 4;

// The view line table written as "Line" children ("Type", "Color",
// "Style", "Width", "Layer") of the general view line types 0, 1, 2, 9, 8,
// 10, 6, 12 to 17, in that order. 0, or 1 (logged) for a null array.
TARVO_DB_API int CdVuLnsStyWrite(JK::STYMGR::StyXmlWriter& w, const JsWireAt* lines, const int32_t* layers);
// Reads the "Line" children of the element at the cursor: each with a
// "Type" of 0 to 17 sets the attributes it carries of that slot (a later
// child wins); the others are passed over. 0, or 1 (logged) for a null
// array.
TARVO_DB_API int CdVuLnsStyRead(JK::STYMGR::StyXmlReader& r, JsWireAt* lines, int32_t* layers);
// The label text settings of a view style to a view attribute record and
// back: font, colour (its low byte; back zero-extended), bold, underline,
// horizontal alignment, aspect, spacing, line spacing, slant and the
// character height (narrowed; back widened). 0, or 1 (logged) for null.
TARVO_DB_API int CdV3StyTextToAttr(const YsStyTextBlk& text, JsV3Attr* attr);
TARVO_DB_API int CdV3StyTextFromAttr(const JsV3Attr* attr, YsStyTextBlk& text);

// "BaseView_Style", type code 21.
TARVO_DB_API int CdBasVuStyWrite(const YsViewBasSty& rec, JK::STYMGR::StyXmlWriter& w, int full);
TARVO_DB_API int CdBasVuStyElemRead(JK::STYMGR::StyXmlReader& r, YsViewBasSty& rec, int full, int* nameMsg);
TARVO_DB_API int CdBasVuStyInp(JK::STYMGR::StyXmlReader& r, int full, int& counter, CdStyNameMap& names,
                               CdStyNameMap& textNames, int* answer);
TARVO_DB_API int CdBasVuStyGetAttr(const YsViewBasSty* rec, JsV3Attr* at);
TARVO_DB_API int CdBasVuStyFromAttr(const JsV3Attr& at, YsViewBasSty& rec);

// "ProjectionView_Style", type code 22.
TARVO_DB_API int CdPrjVuStyWrite(const YsViewBasSty& rec, JK::STYMGR::StyXmlWriter& w, int full);
TARVO_DB_API int CdPrjVuStyElemRead(JK::STYMGR::StyXmlReader& r, YsViewBasSty& rec, int full, int* nameMsg);
TARVO_DB_API int CdPrjVuStyInp(JK::STYMGR::StyXmlReader& r, int full, int& counter, CdStyNameMap& names,
                               CdStyNameMap& textNames, int* answer);
TARVO_DB_API int CdPrjVuStyGetAttr(const YsViewBasSty* rec, JsV3Attr* at);
TARVO_DB_API int CdPrjVuStyFromAttr(const JsV3Attr& at, YsViewBasSty& rec);

// "AuxiliaryView_Style", type code 23; the arrow line is view line 7.
TARVO_DB_API int CdAuxVuStyWrite(const YsViewAuxSty& rec, JK::STYMGR::StyXmlWriter& w, int full);
TARVO_DB_API int CdAuxVuStyElemRead(JK::STYMGR::StyXmlReader& r, YsViewAuxSty& rec, int full, int* nameMsg);
TARVO_DB_API int CdAuxVuStyInp(JK::STYMGR::StyXmlReader& r, int full, int& counter, CdStyNameMap& names,
                               CdStyNameMap& textNames, int* answer);
TARVO_DB_API int CdAuxVuStyGetAttr(const YsViewAuxSty* rec, int paired, JsV3Attr* at);
TARVO_DB_API int CdAuxVuStyFromAttr(const JsV3Attr* view, const JsV3Attr* arrow, YsViewAuxSty* rec);

// "SectionView_Style", type code 24; the arrow line is view line 3.
TARVO_DB_API int CdSecVuStyWrite(const YsViewSecSty& rec, JK::STYMGR::StyXmlWriter& w, int full);
TARVO_DB_API int CdSecVuStyElemRead(JK::STYMGR::StyXmlReader& r, YsViewSecSty& rec, int full, int* nameMsg);
TARVO_DB_API int CdSecVuStyInp(JK::STYMGR::StyXmlReader& r, int full, int& counter, CdStyNameMap& names,
                               CdStyNameMap& textNames, int* answer);
TARVO_DB_API int CdSecVuStyGetAttr(const YsViewSecSty* rec, int paired, JsV3Attr* at);
TARVO_DB_API int CdSecVuStyFromAttr(const JsV3Attr* view, const JsV3Attr* section, YsViewSecSty* rec);

// "DetailView_Style", type code 25; the border line is view line 4.
TARVO_DB_API int CdDetVuStyWrite(const YsViewDetSty& rec, JK::STYMGR::StyXmlWriter& w, int full);
TARVO_DB_API int CdDetVuStyElemRead(JK::STYMGR::StyXmlReader& r, YsViewDetSty& rec, int full, int* nameMsg);
TARVO_DB_API int CdDetVuStyInp(JK::STYMGR::StyXmlReader& r, int full, int& counter, CdStyNameMap& names,
                               CdStyNameMap& textNames, int* answer);
TARVO_DB_API int CdDetVuStyGetAttr(const YsViewDetSty* rec, int paired, JsV3Attr* at);
TARVO_DB_API int CdDetVuStyFromAttr(const JsV3Attr* view, const JsV3Attr* boundary, YsViewDetSty* rec);

// "BreakView_Style", type code 26: the break lines' look, no text and no
// view lines. GetAttr: 1 for a null pointer.
TARVO_DB_API int CdBrkVuStyWrite(const YsViewBrkSty& rec, JK::STYMGR::StyXmlWriter& w, int full);
TARVO_DB_API int CdBrkVuStyElemRead(JK::STYMGR::StyXmlReader& r, YsViewBrkSty& rec, int full, int* nameMsg);
TARVO_DB_API int CdBrkVuStyInp(JK::STYMGR::StyXmlReader& r, int full, int& counter, CdStyNameMap& names, int* answer);
TARVO_DB_API int CdBrkVuStyGetAttr(const YsViewBrkSty* rec, JsBreakLineAt* at);
TARVO_DB_API int CdBrkVuStyFromAttr(const JsBreakLineAt& at, YsViewBrkSty& rec);

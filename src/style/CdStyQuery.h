#pragma once
// The style queries of drawing objects: the attribute record of the style
// an object asks for (its own, the active standard's, the document's
// default), the defaults of each kind, marking styles used, naming them,
// the styles of a kind in name order, the style type of an object.
//
// An object names its style by id: 1 to 128 that style; 0 the style the
// active standard references (by standard); below 0 the document's default
// style when it is set and used, else the standard's; above 128 refused.
// A record filled from the standard's style gets 0 in its style field.
// When the standard's reference names no style (or no standard is active)
// the record keeps what it was given or prefilled, its style field 0, and
// the answer is 0.
#include "DbApi.h"
#include "common/JsAttr.h"
#include "dimeval/JsDimAttr.h"
#include "style/JsStyAttr.h"
#include "view/JsBreakLineAt.h"
#include "view/JsV3Attr.h"

// The style type code (2 to 35) of an object class and subtype; 36 none.
// Dimensions (77) 0 to 12 give 2 to 14 and 14 gives 31; tables (144) 0, 1,
// 2, 3, 6, 7 give 15 to 20; drawing views (87) 1 base, 2 projection, 3 and
// 7 auxiliary, 4 and 8 section, 5 and 9 detail give 21 to 25; points (65)
// 34, lines (58) 35, texts (76) 32, hatches (111) 33, break lines (182) 26;
// symbols (123) 1 surface finish, 2 weld, 5 catpl, 6 end treatment give
// 30, 27, 28, 29.
constexpr int kStyNoType = 36;
TARVO_DB_API int CdStyTypeOfObj(int cls, int subtype);

// The attribute record of dimension style index 0 to 14 (13: the centre
// mark style with its centre lines): the default style of the type, else
// the standard's; then dwgStd := the active standard's base. 1 for an
// index outside 0 to 14 or a null record (untouched).
TARVO_DB_API int CdDimAttrGet(int index, JsDimAttr* attr);
// As CdDimAttrGet for the style index of dimension kind (dmTypGetStyTyp);
// 1 for a kind without one.
TARVO_DB_API int CdDimTypAttrGet(int kind, int flag, JsDimAttr* attr);
// The record cleared, then: index 13 the centre mark style id (0 the
// standard's; outside 0 to 128: 1) with centre lines; any other index the
// defaults of the configured standard (dmAttrSet), then the style of id (0
// the standard's, below 0 the default else the standard's; above 128 only
// the defaults, 0). By standard: styleId 0, dwgStd the standard's base. 1
// for an index outside 0 to 14 or a null record.
TARVO_DB_API int CdDimStyIdGetAttr(int index, int id, JsDimAttr* attr);
// The record filled from style id (1 to 128) of reference index 0 to 12 or
// 29. 1 for another index, an id outside 1 to 128 or a null record.
TARVO_DB_API int CdDimStyAttrByTypeGet(int refIdx, int id, JsDimAttr* attr);

// The symbol record of symbol kind 1, 2, 5 or 6 from the default style,
// else the standard's. 1 for another kind or a null record.
TARVO_DB_API int CdSymAttrGet(int kind, JsCdSym* sym);
// As CdSymAttrGet for style id (0 the standard's, below 0 the default else
// the standard's; above 128 nothing, 0).
TARVO_DB_API int CdSymStyIdGetAttr(int kind, int id, JsCdSym* sym);
// The record filled from style id (1 to 128) of reference index 25 to 28.
// 1 for another index, an id outside 1 to 128 or a null record.
TARVO_DB_API int CdSymStyAttrByTypeGet(int refIdx, int id, JsCdSym* sym);

// The text (hatch) attributes and layer of style id; an id of 1 to 128 is
// taken as it is, free slot or not. 1 for an id above 128. A null record
// fills nothing; a null layer is not written.
TARVO_DB_API int CdTextAttrGet(int id, JsCdTextAt* at, int* layer);
TARVO_DB_API int CdHatchAttrGet(int id, JsHatAtInfo* at, int* layer);

// The wire attribute and layer of point (class 65) or line (58) style id:
// prefilled with the colour of JgCdPntAt (JgCdWireAt) and JgCdPntLayer
// (JgCdWireLayer); an id below 1 the default point (line) style, which when
// none is set leaves the prefill. 1 for another class or a null argument
// (untouched), or an id above 128 (prefilled).
TARVO_DB_API int CdPntLnAttrGet(int cls, int id, JsWireAt* wire, int* layer);

// The document's default style of the kind into *id, or when none is set
// the active standard's reference (points and lines: the default only). 0;
// 1 for a pair without a style type or a null id.
TARVO_DB_API int CdStyleGetDefault(int cls, int subtype, int* id);
// The active standard's reference of the kind (points and lines: the
// default); -1 for a pair without a style type.
TARVO_DB_API int CdStyleOfActStdGet(int cls, int subtype);
// Makes id (0 to 128; other ids do nothing, 0) the default of the kind and
// marks a used style used. Point and line defaults are never cleared (an id
// below 1 does nothing). 0; 1 for a pair without a style type.
TARVO_DB_API int CdStyleSetDefault(int cls, int subtype, int id);
// Marks style id (1 to 128; others do nothing, 0) of the kind used. 0; 1
// for a subtype the class does not serve (dimension 13 and 15 up, table 4,
// 5 and 8 up, view 6 and outside 1 to 9, symbol 3, 4 and outside 1 to 6).
TARVO_DB_API int CdStyleSetAsUsed(int cls, int subtype, int id);
// The name of style id (0 the active standard's; class 14 the standards,
// id 0 the active one) into name, bounded by size. An id above 128 leaves
// name untouched; else it starts empty and stays so when no style has the
// id. 0; 1 for a subtype the class does not serve (dimension 13 and 15 up,
// table 4, 5 and 8 up, view 6 and outside 1 to 9). Symbols of another
// kind, and every class but 14, 77, 144, 87, 182 and 123: 0, empty.
TARVO_DB_API int CdStyleGetName(int cls, int subtype, int id, char* name, int size);

// The used styles of a kind in name order: *count, their ids (128 entries)
// and their names (a JkMemAlloc block of count x 256 characters the caller
// frees, null when none). Each first clears *count and *names; 1 for a
// kind it does not serve, a null argument, or a type without styles.
// Dimension style index 0 to 12 or 14.
TARVO_DB_API int CdDimTypGetStyList(int index, int* count, int* ids, char** names);
// View kind 1 base, 2 projection, 3 or 7 auxiliary, 4 or 8 section, 5 or 9
// detail.
TARVO_DB_API int CdV3StyListGet(int kind, int* count, int* ids, char** names);
// Symbol kind 1, 2, 5, 6.
TARVO_DB_API int CdSymTypGetStyList(int kind, int* count, int* ids, char** names);
// Table kind 0, 1, 2, 3, 6, 7.
TARVO_DB_API int CdTblTypGetStyList(int kind, int* count, int* ids, char** names);
// Class 65 point, 58 line, 76 text, 111 hatch.
TARVO_DB_API int CdObjGetStyList(int cls, int* count, int* ids, char** names);
// The break view styles.
TARVO_DB_API int CdBrkGetStyList(int* count, int* ids, char** names);

// The table attributes of table kind 0, 1, 2, 3, 6, 7 and style id: first a
// copy of JgCdTblAt, then the style's settings. 1 (the copy made) for
// another kind or an id above 128; 1 for a null record.
TARVO_DB_API int CdTblAttrGet(int kind, int id, JsCdTblAt* at);

// The view attributes of view style kind 1 to 9 (7, 8, 9: the auxiliary
// arrow, the section line, the detail boundary) from the style the
// record's style field names: 1 to 128 that style, 0 the standard's, -128
// the used default else the standard's. 1 for another kind (6 included), a
// style field above 128 or below 0 but not -128, or when the choice names
// no style (the record untouched).
TARVO_DB_API int CdV3AttrGetByStyle(int kind, JsV3Attr* at);
// Takes into target the settings of view kind 1 to 9 that style id gives
// (through CdV3AttrGetByStyle, of the paired kind with pair set): the
// label, scale and note settings and the text of kinds 1 to 5 (detail: its
// border type and boundary line), the line, arrow and label settings of
// kinds 7 to 9; kind 7 takes the auxiliary arrow format, kind 8 the
// section's. 1 (target untouched) for another kind or when the style gives
// none.
TARVO_DB_API int CdV3AttrUdpByStd(int kind, int id, int pair, JsV3Attr* target);

// The break-line attributes of break view style id (0 the standard's,
// below 0 the used default else the standard's): prefilled with the colour
// of JgCdWireAt, JgBrkLnStyle, JgBrkLnGapSiz, layer -3 and style field -1,
// then the style's line, layer, cut style and id with JgBrkLnGapSiz. 1 for
// an id above 128 (prefilled) or a null record.
TARVO_DB_API int CdBrkAttrGetBySty(int id, JsBreakLineAt* at);

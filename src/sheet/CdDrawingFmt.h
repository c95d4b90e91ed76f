#pragma once
// The format objects of a drawing page: the drawing border (class 170),
// the frame of the page, and the drawing blocks (class 171), such as the
// title block; each owns one sketch that holds its geometry. Their records,
// their making, the border's attributes and their class registrars.
#include <cstddef>
#include <cstdint>

#include "DbApi.h"
#include "om/OmTypes.h"
#include "sheet/CdDrawingBorder.h"

constexpr int kCdDrawingBorderClass = 170;
constexpr int kCdDrawingBlockClass = 171;
constexpr int kCdFmtNameBytes = 32;

// Variables of message 27 of the format objects.
constexpr int kCdFmtVarKind = 13;     // a block's kind byte
constexpr int kCdFmtVarSketch = 244;  // the sketch that holds the geometry
constexpr int kCdFmtVarTempl = 252;   // a block's template name

// Block kinds.
constexpr int kCdBlockTitle = 0;
constexpr int kCdBlockAddList = 1;
constexpr int kCdBlockCodeList = 2;

// The drawing-border record: class 170, revision 0, 240 bytes, stored raw.
struct JsDrawingBorder {
  int32_t zonesH;              // 0: zone columns (read when zones is set)
  int32_t zonesV;              // 4: zone rows
  int32_t owner;               // 8: owner drawing (messages 33 and 36)
  int32_t sketch;              // 12: the sketch with the border geometry (variable 244)
  uint8_t zero16[40];          // 16: zero
  double margin[4];            // 56: margins top, right, bottom, left
  uint8_t zero88[96];          // 88: zero
  char name[kCdFmtNameBytes];  // 184: name (message 32)
  uint8_t frame;               // 216: the frame lines are made from the paper box
  uint8_t setting;             // 217: the attribute record's setting byte
  uint8_t centreMarks;         // 218: centring marks switch
  uint8_t zones;               // 219: zones switch
  uint8_t zero220[2];          // 220: zero
  uint8_t trimMarks;           // 222: trimming marks switch
  uint8_t zero223[17];         // 223: zero
};
static_assert(sizeof(JsDrawingBorder) == 240, "the drawing-border record is 240 bytes");
static_assert(offsetof(JsDrawingBorder, sketch) == 12 && offsetof(JsDrawingBorder, margin) == 56 &&
                  offsetof(JsDrawingBorder, name) == 184 && offsetof(JsDrawingBorder, frame) == 216 &&
                  offsetof(JsDrawingBorder, zones) == 219 && offsetof(JsDrawingBorder, trimMarks) == 222,
              "drawing-border fields at their places");

// The drawing-block record: class 171, revision 0, 216 bytes, stored raw.
struct JsDrawingBlock {
  int32_t sketch;               // 0: the sketch with the block geometry (variable 244)
  int32_t owner;                // 4: owner drawing (messages 33 and 36)
  uint8_t zero8[120];           // 8: zero
  char name[kCdFmtNameBytes];   // 128: name (message 32)
  char templ[kCdFmtNameBytes];  // 160: template name (variable 252)
  uint8_t kind;                 // 192: block kind 0 to 3 (variable 13)
  uint8_t zero193[23];          // 193: zero
};
static_assert(sizeof(JsDrawingBlock) == 216, "the drawing-block record is 216 bytes");
static_assert(offsetof(JsDrawingBlock, name) == 128 && offsetof(JsDrawingBlock, templ) == 160 &&
                  offsetof(JsDrawingBlock, kind) == 192,
              "drawing-block fields at their places");

// Creates a border on a drawing from the attributes: a sketch named with
// the message file's text 1814 (the frame drawn into it from the drawing's
// paper box when the frame switch is set), the border added to the
// drawing's border group and made the sketch's parent. *handle := the
// border ({-1} first). 1 at the first failure; what was made before it is
// deleted again.
TARVO_DB_API int CdDrawingBorderCreate(const JsDrawingBorderAt* at, JsObjHandle* drawing, JsObjHandle* handle);
// The attribute record of a border (zeroed first; the zone counts only
// when the zones switch is set). 1 for a null output or a handle that is no
// border.
TARVO_DB_API int CdDrawingBorderAtGet(JsObjHandle* border, JsDrawingBorderAt* at);
// Creates a block of the kind on the active drawing of the current
// target's sheet: its sketch named with text 1815, 1816, 1817 (kinds 0 to
// 2) or 1818, the block added to the drawing's block group and made the
// sketch's parent. A name of 32 characters or more is refused (1, nothing
// made). *handle := the block ({-1} first); 1 at the first failure, what was
// made deleted again.
TARVO_DB_API int CdDrawingBlockCreate(const char* name, int kind, JsObjHandle* handle);

// The drawing's message 31: a border joins the drawing's border group, a
// block its block group; any other object the content group of its class
// (CdContentGrpOf); the group is made when missing. 1 when the member
// cannot be read, the drawing not touched or the group not grown (the
// drawing's field as before).
TARVO_DB_API int CdDrawingAddFmtMsg(JsObjHandle* drawing, JsObjMsg* msg);
// The sheet's message 31, the road by which new objects join the target
// sheet (CdTargAddTo): with an active drawing the member goes to it (its
// message 31), else into the sheet's own content group of its class; 1 as
// for the drawing.
TARVO_DB_API int CdSheetAddToMsg(JsObjHandle* sheet, JsObjMsg* msg);

// The content groups of a page (a drawing's or a sheet's own), by kind.
struct JsCdContentGrps {
  int32_t* geom;   // curves, points and every class not named below
  int32_t* dim;    // dimensions (77)
  int32_t* text;   // texts (76)
  int32_t* hatch;  // hatches (111)
  int32_t* sym;    // symbols (123)
  int32_t* view;   // drawing views (87)
  int32_t* grp2d;  // 2D groups (126)
  int32_t* tbl;    // drawing tables (144)
};
// The field of the content group an object of class cls joins.
TARVO_DB_API int32_t* CdContentGrpOf(const JsCdContentGrps& grps, int cls);

// The registrars of classes 170 and 171.
TARVO_DB_API void CdObjClass170Setup();
TARVO_DB_API void CdObjClass171Setup();

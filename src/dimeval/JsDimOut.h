#pragma once
// The graphic elements of an evaluated dimension, the work record the
// evaluators build one member in and the output record that gathers the
// members, with the group operations of their lists and their release.
#include <cstddef>
#include <cstdint>

#include "DbApi.h"
#include "dimeval/DmAngGeom.h"
#include "dimeval/JsDimInfo.h"

// The flag ("visible") word of the drawn elements: 1 drawn (and takes the
// style's display attributes), 0 an empty slot, -99 the end of one member's
// group in a list that holds several.
constexpr int32_t kDmElemShown = 1;
constexpr int32_t kDmElemEmpty = 0;
constexpr int32_t kDmElemGroupEnd = -99;

// A polyline (kind 6): a leader.
struct JsDmPline {
  int32_t color;      // colour code
  int32_t lineType;   // line style
  int32_t width;      // line width
  int32_t visible;    // flag word
  int32_t filled;     // 1: filled
  int32_t closed;     // 1: closed
  JsDimVList points;  // kind 4, owned by the element
};

// A filled shape (kind 7, a circle).
struct JsDmCircle {
  uint8_t filled;    // 1: filled
  uint8_t pad[3];    // 0
  int32_t color;     // colour code
  int32_t lineType;  // line style
  int32_t width;     // line width
  int32_t visible;   // flag word
  int32_t word5;     // kept for the caller
  double radius;     // radius
  double cx;         // centre
  double cy;
};
static_assert(sizeof(JsDmCircle) == 48 && offsetof(JsDmCircle, visible) == 16, "a circle element is 48 bytes");

// An arc (kind 8), angles in radians.
struct JsDmArc {
  int32_t color;     // colour code
  int32_t lineType;  // line style
  int32_t width;     // line width
  int32_t visible;   // flag word
  double radius;     // radius
  double start;      // start angle
  double end;        // end angle
  double cx;         // centre
  double cy;
};
static_assert(sizeof(JsDmArc) == 56, "an arc element is 56 bytes");

// A terminator (kind 9): its shape and up to four points.
struct JsDmTerm {
  int32_t color;    // colour code
  int32_t visible;  // flag word: 1 drawn, 0 none
  int32_t type;     // terminator type 0 to 17
  int32_t word3;    // kept for the caller
  JsPoint2 pts[4];  // the shape's points
};
static_assert(sizeof(JsDmTerm) == 80 && offsetof(JsDmTerm, pts) == 16, "a terminator element is 80 bytes");

// A critical point (kind 13): a grip and snap point.
struct JsDmCritPnt {
  int32_t color;     // colour code
  int32_t lineType;  // line style
  int32_t width;     // line width
  int32_t visible;   // flag word
  uint8_t code;      // point code
  uint8_t pad[3];    // 0
  int32_t index;     // index
  int32_t flag;      // flag
  int32_t word7;     // 0
  double x;          // the point
  double y;
};
static_assert(sizeof(JsDmCritPnt) == 48 && offsetof(JsDmCritPnt, x) == 32, "a critical point is 48 bytes");

// A text line of a text bundle (kind 10): one text item (piece) of a
// dimension text while it is built, then placed by the layout and drawn
// as one line of the bundle.
struct JsDmTextLine {
  int32_t kind;       // item kind (DmTxtItemKind): prefix, value, sign, deviation, bracket ...
  int32_t lineMode;   // DmTxtLineMode: 0 continues the line; 1, 2, 4, 5 start a new one; 3 the
                      // first cell of a composite frame
  int32_t flags;      // bit 0 a box around the line (a framed run), bit 1 a line along it
                      // (a value-marked item), bit 2 the arc-length arc over it
  int32_t word3;      // kept for the caller
  double charHeight;  // the item's own height (0: the style's; the span of a bracket); after
                      // the layout the height it is drawn at
  double advance;     // the layout's pen advance: the width and a character's spacing
  double lineHeight;  // the layout's line height: the line spacing times the height, and the box
  double width;       // extent of the line (its measured box)
  double height;      // height of its box
  double x;           // insertion point: the start of its base within the block (after the
  double y;           // block layout, the drawing position)
  double boxX;        // box origin: the lower left corner of its box
  double boxY;
  JsDimVList chars;  // kind 1, owned by the line: the text, zero-terminated
  double bottom;     // bracket kinds: the measured bottom and top of the box, relative to y
  double top;
};

// A text bundle (kind 11): the text block of a dimension, its pieces with
// their font and frame.
struct JsDimTextBndl {
  int32_t color;       // text colour
  int32_t visible;     // flag word: 1 once the text is formatted, 0 an empty slot, -99 a group end
  int32_t frameType;   // frame mode: 0 none, 1 a box (basic), 2 a slot with rounded ends
                       // (inspection)
  int32_t word3;       // kept for the caller (formatting keeps it)
  int32_t lineWidth;   // font weight code: Bold + 1 (the stroke width of the text)
  int32_t underline;   // 1: underlined
  int32_t frameFlags;  // placement code: non-zero opens a text group (1 the dimension's text
                       // alignment flag); bit 1 (value 2) moves the group's centre by the text lift
  int32_t fontType;    // font type
  char fontName[37];   // font
  char fontName2[37];  // font of double-byte text
  double width;        // extent
  double height;
  double angle;         // radians
  double charAspect;    // character width against height
  double charSpace;     // spacing between characters
  double lineSpace;     // spacing between lines
  double slantAngle;    // slant of the characters
  double lowerMargin;   // baseline offset: from the block's bottom to the base of its first line
  double upperMargin;   // the upper margin, kept for the caller
  double groupOffset;   // the text lift (the text's offset above the line, times the scale)
  double offsetMargin;  // the offset margin
  double x;             // text position: the block's lower left corner
  double y;
  JsDimVList lines;  // kind 10, owned by the bundle: the pieces
  int32_t last;      // a final word kept for the caller
};

// The work record: one member's graphics as the evaluators build them.
struct JsDimWork {
  int32_t type;         // dimension type
  JsDimVList lines;     // kind 5
  JsDimVList leaders;   // kind 6
  JsDimVList shapes;    // kind 7, the filled shapes
  JsDimVList arcs;      // kind 8
  JsDimVList ctrLines;  // kind 5, the centre lines
  JsDimVList terms;     // kind 9
  JsDimVList crits;     // kind 13
  JsDimTextBndl text1;  // first text block
  JsDimTextBndl text2;  // second text block
};

// The output record: the graphics of a dimension, one group per member.
struct JsDimOut {
  int32_t type;           // dimension type
  int32_t groups;         // members held (the copy counter)
  int32_t state;          // 1 only the two streams held; 0 or 2 the element lists
  JsDimVList lines;       // kind 5
  JsDimVList leaders;     // kind 6
  JsDimVList shapes;      // kind 7
  JsDimVList arcs;        // kind 8
  JsDimVList ctrLines;    // kind 5
  JsDimVList terms;       // kind 9
  JsDimVList texts;       // kind 11
  JsDimVList crits;       // kind 13
  JsDimVList dispStream;  // kind 3, floats
  JsDimVList pickStream;  // kind 3, floats
  int32_t layer;          // layer word of the information record
};

// Whether the elements of a kind carry the flag word that ends a group
// (kinds 5 to 9, 11 and 13), and where it is: its word in the element.
TARVO_DB_API bool dmVLHasGroups(int kind);
// Appends the source's elements behind the destination's, then, for the
// kinds with groups, one element whose flag word is -99 (counted). An empty
// source changes nothing. 1 for a kind outside 1 to 13, lists of two kinds,
// or a failed growth (logged; the destination as it was).
TARVO_DB_API int dmVLAppendGroup(const JsDimVList* src, JsDimVList* dst);
// Makes the destination's last group the source's elements followed by the
// group end: the elements after the last group end before the final element
// (from element 0 when there is none) are replaced, the list growing or
// shrinking to fit. Kinds 1, 4 and 10 and an empty source are left
// unchanged. 1 as for dmVLAppendGroup.
TARVO_DB_API int dmVLReplaceLastGroup(const JsDimVList* src, JsDimVList* dst);

// Releases a text bundle's text lines (each line's characters, then the
// line list); 0 (null accepted).
TARVO_DB_API int dmTextBndlFree(JsDimTextBndl* bundle);
// Releases the work record's seven lists and zeroes the record; deep first
// also the polylines' point lists and both text bundles' lines. 0 (null
// accepted).
TARVO_DB_API int dmWorkFree(int deep, JsDimWork* work);
// The output's polylines and text bundles that share what the work
// record's elements own (their point and line lists) drop their reference
// to it, so that each record frees only its own: the work record stays the
// owner. Null accepted.
TARVO_DB_API void dmOutDropShared(JsDimOut* out, const JsDimWork* work);
// Releases an output record by its state: 1 the two streams only; 0 the
// header words zeroed and both streams released, then as any other state
// (2 keeps both streams): every element list (the polylines' points and the
// bundles' lines first; a list that owns nothing, such as the copy of the
// chain output an interactive evaluation hands over, is left with what its
// elements hold). 0 (null accepted).
TARVO_DB_API int dmFreeDimOut(JsDimOut* out);

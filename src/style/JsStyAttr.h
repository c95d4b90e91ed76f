#pragma once
// The attribute records that drafting styles convert to and from: text,
// table, drafting symbol and hatch attributes, and the current defaults of
// each for new objects.
#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "DbApi.h"
#include "common/JsAttr.h"
#include "core/JkList.h"

// Text attributes (148 bytes). The alignment fields hold the style's
// alignment minus 1.
struct JsCdTextAt {
  uint8_t hAlignType;  // horizontal alignment kind, 1 in new records
  int8_t hAlign;       // horizontal alignment (the style's minus 1)
  uint8_t vAlignType;  // vertical alignment kind, 1 in new records
  int8_t vAlign;       // vertical alignment (the style's minus 1)
  uint8_t precision;   // decimals of numbers in the text
  uint8_t placement;   // 0 one point and an angle; 1, 3 two points; 2, 4, 5 a frame box
  uint8_t fontType;    // font type, 1 in new records
  uint8_t bold;        // 1: bold
  uint8_t underline;   // 1: underlined
  uint8_t italic;      // 1: italic
  int32_t fontNum1;    // font numbers of old records
  int32_t fontNum2;    // second font number of old records
  char fontName[37];   // text font
  char fontName2[37];  // font of double-byte text
  int16_t styleId;     // the text style the attributes came from
  int16_t word96;      // -1 in upgraded records; kept for the stored form
  uint8_t wordWrap;    // 1: lines wrap at the frame width
  uint8_t byte99;      // 0; kept for the stored form
  float txtPath;       // text path, 0 in new records
  float charAspect;    // character width against height
  float charSpace;     // spacing between characters, against the height
  float charHeight;    // character height
  float txtAngle;      // degrees
  float lineSpace;     // spacing between lines, against the height
  float slantAngle;    // character slant angle
  float txtExpansion;  // width factor of the characters, 1.0 in new records
  float firstIndent;   // indent of a paragraph's first line
  float hangIndent;    // indent of a paragraph's other lines
  float rightIndent;   // indent from the right edge
  uint8_t color;       // text colour code
  uint8_t lineType;    // line type of the strokes
  uint8_t size;        // line width of the strokes (255 on drawings)
  int8_t blank;        // negative while the text is blanked
};
static_assert(sizeof(JsCdTextAt) == 148, "the text attribute record is 148 bytes");
static_assert(offsetof(JsCdTextAt, fontName) == 20 && offsetof(JsCdTextAt, fontName2) == 57 &&
                  offsetof(JsCdTextAt, styleId) == 94 && offsetof(JsCdTextAt, charHeight) == 112 &&
                  offsetof(JsCdTextAt, color) == 144,
              "text attribute fields at their places");

// Table attributes (216 bytes).
struct JsCdTblAt {
  int32_t caption;      // caption placement, 3 in new records
  int32_t origin;       // table origin corner, 0 in new records
  uint8_t precision;    // decimals of numbers in the cells, 2 in new records
  uint8_t zeroSupp;     // zero suppression of numbers in the cells
  uint8_t orientation;  // table orientation, 0 in new and upgraded records
  int32_t styleId;      // the table style the attributes came from, -1 none
  int32_t layer;        // layer of the table, -1 the active layer
  uint8_t bytes20[4];   // zero; kept for the stored form
  double scale;         // table scale
  double hMargin;       // horizontal cell margin, 2.0 in new records
  double vMargin;       // vertical cell margin, 2.0 in new records
  JsWireAt border;      // line attribute of the border
  JsWireAt hGrid;       // line attribute of the horizontal grid lines
  JsWireAt vGrid;       // line attribute of the vertical grid lines
  JsWireAt line4;       // fourth line attribute of the table
  JsCdTextAt text;      // the table's texts
  uint8_t tail[4];      // zero; kept for the stored form
};
static_assert(sizeof(JsCdTblAt) == 216, "the table attribute record is 216 bytes");
static_assert(offsetof(JsCdTblAt, styleId) == 12 && offsetof(JsCdTblAt, scale) == 24 &&
                  offsetof(JsCdTblAt, border) == 48 && offsetof(JsCdTblAt, text) == 64,
              "table attribute fields at their places");

// Drafting symbol attributes: one record read from a symbol object (or
// filled by the defaults or a symbol style), evaluated and drawn, then
// released with CdSymFree. The kind's own fields overlap the other kinds'
// (a union); the terminator and text settings are one block for the
// surface finish and the weld symbol, and the line, the element list and
// the tail serve every kind. Callers clear the whole record before they
// fill it. Owned memory: the pointers and lists named below.

// The terminator and text settings of surface finish (kind 1) and weld
// (kind 2) symbols, with the style attributes they come from.
struct JsCdSymMark {
  int32_t allAround;   // surface finish: the all-around circle ("All_Around")
  int32_t trmType;     // terminator type 0 to 12 ("Trm_Type"); the defaults: by drafting standard
  int32_t extLine;     // surface finish: the horizontal extension line ("Extend_Line")
  char fontName[37];   // text font ("Font_Name")
  char fontName2[37];  // the font of double-byte text (a style gives "Font_Name" again)
  int32_t textColor;   // text colour code ("Text_Color")
  int32_t orient;      // surface finish: orientation ("Orientation")
  int32_t bold;        // 1: bold ("Bold")
  int32_t underline;   // 1: underlined ("Underline")
  int32_t fontType;    // font type ("Font_Type")
  double trmSize;      // terminator size ("Trm_Size")
  double extLineSize;  // surface finish: length of the extension line ("Extend_Line_Size")
  double charHgt;      // character height ("Char_Height")
  double charAspect;   // character width against height ("Character_Aspect")
  double charSpace;    // spacing between characters ("Character_Spacing")
  double scale;        // surface finish: factor of the height, the terminator size and the extension
};

// Kind 0, a block symbol.
struct JsCdSymBlock {
  int32_t group;  // index of the block group
  char* name;     // block name; not owned (a symbol read back leaves it null)
  float xScale;   // scale along x
  float yScale;   // scale along y
  float angle;    // degrees
  double pos[2];  // position
};

// Kind 1, a surface finish symbol.
struct JsCdSymSurF {
  int32_t symType;      // form of the check mark, 0 to 7
  int32_t leaderCount;  // leader points in use; 0 or 1 no leader
  int32_t layDir;       // lay direction code 0 to 7
  int32_t letterG;      // non-zero: the third text shows "G"
  int32_t rotBracket;   // 1: the display data is set in a rotation bracket
  char texts[8][65];    // the eight parameter texts
  double angle;         // degrees, the symbol's angle without a leader
  double leader[2][2];  // leader points; the first is the attach point
};

// Kind 2, a weld symbol.
struct JsCdSymWeld {
  int32_t leaderCount;    // 2 with a leader; below 2 neither leader nor reference line
  int32_t jogCount;       // points in jogs
  int32_t arrowCount;     // points in arrows
  int32_t junction;       // 0 none, 1 all-around circle, 2 bracket marks
  int32_t word5;          // kept for the stored form
  int32_t fieldWeld;      // 1: the field weld flag at the junction
  int32_t word7;          // kept for the stored form
  int32_t staggered;      // 1: the staggered mark after the glyphs
  int32_t tail;           // 0 none, 1 tail, 2 tail with framed text
  int32_t weldType[2];    // weld glyph of the arrow side and of the other side, 0 to 37
  int32_t supplType[2];   // supplementary symbol of each side, -7 to 7
  int32_t finish[2];      // finishing letter of each side, 2 to 7 (0 none)
  int32_t combFillet[2];  // 1: a bevel of that side also carries the fillet glyph
  int32_t idLine;         // identification line: 0 none, 1 below, 2 above the reference line
  int32_t flag;           // a switch of the stored symbol; kept for the stored form
  char texts[12][33];     // texts 1 to 12
  double tip[2];          // the arrow tip
  double junctionPt[2];   // the start of the reference line
  double* jogs;           // jogCount (x, y) pairs, the first nearest the arrow; owned (JkMemAlloc)
  double* arrows;         // arrowCount (x, y) pairs, the further arrow tips; owned (JkMemAlloc)
};

// Kind 3, an image.
struct JsCdSymImage {
  char* path;         // image file; owned (JkMemAlloc)
  float width;        // width
  float height;       // height
  float angle;        // degrees
  uint32_t value;     // kept for the stored form
  double corner1[2];  // first corner
  double corner2[2];  // opposite corner
  int32_t value9;     // kept for the stored form
  int32_t mirror;     // mirror mode
};

// Kind 4, a circle with two filled quadrants (tables).
struct JsCdSymQuad {
  int32_t table;     // index of the table
  float radius;      // radius
  double centre[2];  // centre
};

// Kind 5, a weld bead along curves.
struct JsCdSymBead {
  int32_t type;         // 0 continuous, else intermittent
  int32_t partial;      // 1: the start and end parameters are used
  int32_t shape;        // 0 arcs, else slanted strokes
  int32_t pos;          // 0 centred on the curve, 1 and 2 to one side
  int32_t flip;         // 1: the other side of the curve
  int32_t reverse;      // 1: against the curve direction
  int32_t count;        // curves followed
  int32_t* curves;      // count object indices of the curves; owned (JkMemAlloc)
  int32_t* labels;      // count label words of the curves; owned (JkMemAlloc)
  double size;          // bead size
  double length;        // segment length when intermittent
  double pitch;         // segment pitch when intermittent
  double angle;         // degrees, of the strokes
  double spare;         // -1.0 when read; not used
  double* startParams;  // count lower curve parameters of the drawn parts; owned (JkMemAlloc)
  double* endParams;    // count upper curve parameters; owned (JkMemAlloc)
  JsListObj* curveIds;  // identifiers of the curves (4-byte elements); owned (JkListMk)
};

// Kind 6, an end treatment between two wires.
struct JsCdSymEndTt {
  int32_t wires[2];   // object indices of the two wires
  int32_t labels[2];  // their label words
  int32_t corner;     // which way each leg runs from the corner, 0 to 3
  int32_t sizeType;   // 0 two leg lengths, 1 equal legs, 2 equal legs given as a thickness
  int32_t fill;       // 1: the region is filled
  int16_t flag;       // kept for the stored form
  double leg1;        // first leg length
  double leg2;        // second leg length
  double spare;       // not used
  double refPt[2];    // a point near the corner wanted
  double pt2[2];      // second point of the stored symbol
};

// The placement of a symbol object: three rows of x, y, z direction
// component and translation.
struct JsCdSymPlace {
  uint8_t identity;  // 1: the identity
  double rows[12];   // row by row
};

// The size of the largest kind part.
constexpr size_t kCdSymPartSize = [] {
  size_t n = 0;
  for (size_t s : {sizeof(JsCdSymBlock), sizeof(JsCdSymSurF), sizeof(JsCdSymWeld), sizeof(JsCdSymImage),
                   sizeof(JsCdSymQuad), sizeof(JsCdSymBead), sizeof(JsCdSymEndTt)})
    n = s > n ? s : n;
  return n;
}();

struct JsCdSym {
  int32_t kind;      // 0 block, 1 surface finish, 2 weld, 3 image, 4 quadrant circle, 5 weld bead,
                     // 6 end treatment
  JsCdSymMark mark;  // kinds 1 and 2: terminator and text settings
  union {
    uint8_t raw[kCdSymPartSize];  // the whole union, so that clearing the first member clears it all
    JsCdSymBlock block;           // kind 0
    JsCdSymSurF surf;             // kind 1
    JsCdSymWeld weld;             // kind 2
    JsCdSymImage image;           // kind 3
    JsCdSymQuad quad;             // kind 4
    JsCdSymBead bead;             // kind 5
    JsCdSymEndTt endTt;           // kind 6
  };
  JsWireAt line;        // the lines of every kind: colour ("Dim_Ln_Color"), type, width, a fourth byte
  JsListObj* elements;  // the evaluated symbol elements; owned (JkListMk)
  int32_t styleId;      // the symbol style the attributes came from, 0 the standard's
  int32_t layer;        // layer of the symbol
  int32_t flags;        // a switch of the stored symbol; kept for the stored form
  int32_t owner;        // object index of the object the symbol belongs to, -1 none
  JsCdSymPlace place;   // placement of the symbol object
  uint8_t dangling;     // 1: its annotation target is lost
};
static_assert(sizeof(JsCdSym::raw) == kCdSymPartSize, "raw covers the kind parts");

// Releases what the record owns: the element list of every kind, and by the
// kind the weld's two point arrays, the image's path, the weld bead's curve,
// label and parameter arrays and its curve id list; each pointer becomes
// null. 0; 1 (logged) for a null record.
TARVO_DB_API int CdSymFree(JsCdSym* sym);

// Hatch attributes (56 bytes).
struct JsHatAtInfo {
  int32_t styleId;  // the hatch style the attributes came from
  int32_t pattern;  // pattern number (the hatch keeps 16 bits)
  double angle;     // degrees
  double spacing;   // distance between the hatch lines
  double reserved;  // returned as 0; kept for the stored form
  double originX;   // pattern origin
  double originY;
  JsWireAt wire;    // colour, line type, width and blank state of the lines
  uint8_t tail[4];  // unused
};
static_assert(sizeof(JsHatAtInfo) == 56, "the hatch attribute record is 56 bytes");
static_assert(offsetof(JsHatAtInfo, originX) == 32 && offsetof(JsHatAtInfo, wire) == 48,
              "hatch attribute fields at their places");

// The current default attributes of new texts, tables and hatches.
extern TARVO_DB_API JsCdTextAt JgCdTextAt;
extern TARVO_DB_API JsCdTblAt JgCdTblAt;
extern TARVO_DB_API JsHatAtInfo JgCdHatAttr;
// The break-line defaults: cut style and gap size.
extern TARVO_DB_API uint8_t JgBrkLnStyle;
extern TARVO_DB_API double JgBrkLnGapSiz;

#pragma once
// The attribute records that drafting styles convert to and from: text,
// table, drafting symbol and hatch attributes, and the current defaults of
// each for new objects.
#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "DbApi.h"
#include "common/JsAttr.h"
#include "core/JsGeom.h"

struct JsListObj;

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

// Drafting symbol attributes: one record per drawn symbol, read from a
// symbol object, evaluated into elements, drawn and released with
// CdSymFree. The kind selects the member of the union; the common tail
// follows it. A record owns the lists and arrays it points to (the
// evaluation's element lists, a weld's point arrays, an image's path, a
// bead's curve data); callers clear it whole before filling it.
constexpr int kCdSymTextLen = 65;      // a surface finish text, 64 characters and the end
constexpr int kCdSymWeldTextLen = 33;  // a weld text, 32 characters and the end
constexpr int kCdSymFontLen = 37;      // a font name, 36 characters and the end

// The symbol kinds.
enum : int32_t {
  kCdSymBlock = 0,  // block symbol: a block's entities placed by position, scale and angle
  kCdSymSurF = 1,   // surface finish symbol (style type "SurF")
  kCdSymWeld = 2,   // weld symbol ("Weld")
  kCdSymImage = 3,  // image symbol: a picture file; no geometry
  kCdSymQuad = 4,   // filled-quadrant circle mark of a table
  kCdSymBead = 5,   // weld bead along curves ("Catpl")
  kCdSymEndTt = 6,  // end treatment of a weld ("EndTt")
};

// Kind 0: the block symbol.
struct JsCdSymBlock {
  int32_t group;  // group of the block's entities (not negative at creation)
  char* name;     // the block's name, the caller's (may be null; not freed here)
  float xScale;   // x scale of the placement
  float yScale;   // y scale of the placement
  float angle;    // rotation, degrees
  double pos[2];  // position (x, y)
};

// Kind 1: the surface finish symbol.
struct JsCdSymSurF {
  int32_t symType;                // 0 to 7: the form of the check mark
  int32_t leaderCount;            // leader points; 0 or 1 means no leader
  int32_t layDir;                 // 0 to 7, the lay code of text slot 5
  int32_t letterG;                // non-zero: text slot 3 shows "G" instead of the third text
  int32_t option6;                // stored with the symbol; read by no evaluation
  char texts[8][kCdSymTextLen];   // the eight parameter texts (slots 1, 2, 3, 4, 6, 7, 8, 9)
  double angle;                   // degrees; the symbol's angle when it has no leader
  double leader[2][2];            // the leader points (x, y); the first is the attach point
  JsListObj* elements;            // evaluation output: a list of JsCdSymEnt
  int32_t allAround;              // "All_Around": draw the all-around circle
  int32_t trmType;                // "Trm_Type", 0 to 12
  int32_t extLine;                // "Extend_Line": draw the horizontal extension line
  uint16_t fontNum;               // font number of old records
  char fontName[kCdSymFontLen];   // "Font_Name"
  char fontName2[kCdSymFontLen];  // "Font_Name" again, the font of double-byte text
  int32_t textColor;              // "Text_Color"
  int32_t orientation;            // "Orientation": 0 keeps the mark horizontal on a leader
  int32_t bold;                   // "Bold"
  int32_t underline;              // "Underline"
  int32_t bracket;                // wrap the display data in a rotation bracket
  int32_t fontType;               // "Font_Type"
  double trmSize;                 // "Trm_Size"
  double extSize;                 // "Extend_Line_Size"
  double charHeight;              // "Char_Height"
  double charAspect;              // "Character_Aspect"
  double charSpace;               // "Character_Spacing"
  double scale;                   // multiplies character height, terminator size and extension length
  JsWireAt line;                  // colour, line type and width of the lines
  int32_t refWord;                // persistent name of the entity the symbol is attached to
};

// Kind 2: the weld symbol. Side 0 is the arrow side (below the reference
// line), side 1 the other side (above it).
struct JsCdSymWeld {
  int32_t leaderCount;                // 2 with a leader; below 2 no leader and no reference line
  int32_t jogCount;                   // jog points in jogs
  int32_t arrowCount;                 // further arrow tips in arrows
  int32_t junction;                   // 0 none, 1 all-around circle, 2 bracket marks
  int32_t num2;                       // stored with the symbol; read by no evaluation
  int32_t fieldWeld;                  // draw the field weld flag at the junction
  int32_t num4;                       // stored with the symbol; read by no evaluation
  int32_t staggered;                  // draw the staggered mark after the glyphs
  int32_t tail;                       // 0 none, 1 tail, 2 tail with framed text
  int32_t weldType[2];                // 0 to 37: the glyph of each side (1 draws nothing)
  int32_t suppl[2];                   // -7 to 7: contour or backing strip of each side
  int32_t finish[2];                  // 2 to 7: the finishing letter of each side (0 none)
  int32_t combined[2];                // with a bevel type, the side also carries the fillet glyph
  int32_t idLine;                     // 0 none, 1 dashed line below the reference line, 2 above
  char texts[11][kCdSymWeldTextLen];  // texts 1 to 11
  char tailText[kCdSymTextLen];       // text 12, the tail text
  double anchor[2][2];                // arrow tip P0, junction P1 (the start of the reference line)
  JsListObj* elements;                // evaluation output: a list of JsCdSymEnt
  double* jogs;                       // jogCount (x, y) pairs, jog 1 nearest the arrow; owned
  double* arrows;                     // arrowCount (x, y) pairs of further arrow tips; owned
  int32_t trmType;                    // "Trm_Type"
  uint16_t fontNum;                   // font number of old records
  char fontName[kCdSymFontLen];       // "Font_Name"
  char fontName2[kCdSymFontLen];      // "Font_Name" again
  int32_t textColor;                  // "Text_Color"
  int32_t bold;                       // "Bold"
  int32_t underline;                  // "Underline"
  int32_t flag17;                     // stored with the symbol; read by no evaluation
  int32_t fontType;                   // "Font_Type"
  double trmSize;                     // "Trm_Size"
  double charHeight;                  // "Char_Height", h of every size of the symbol
  double charAspect;                  // "Character_Aspect"
  double charSpace;                   // "Character_Spacing"
  JsWireAt line;                      // colour, line type and width of the lines
  int32_t refWord;                    // persistent name of the entity the symbol is attached to
  int32_t flag25;                     // stored with the symbol; read by no evaluation
};

// Kind 3: the image symbol.
struct JsCdSymImage {
  char* path;         // the picture file, a JkMemAlloc text; owned
  float width;        // width of the picture
  float height;       // height of the picture
  float angle;        // rotation, degrees
  float value6;       // stored bit for bit with the symbol; read by no evaluation
  double corner1[2];  // first corner
  double corner2[2];  // opposite corner
  int32_t value9;     // stored with the symbol; read by no evaluation
  int32_t mirror;     // 0 none, 1 mirrored left to right, 2 top to bottom
};

// Kind 4: the filled-quadrant circle mark.
struct JsCdSymQuad {
  int32_t table;        // the table (class 144) the mark belongs to
  float radius;         // radius of the circle
  double centre[2];     // centre (x, y)
  JsListObj* elements;  // evaluation output: a list of JsCdSymEnt
  JsWireAt line;        // colour, line type and width of the lines
};

// Kind 5: the weld bead along curves.
struct JsCdSymBead {
  int32_t beadType;     // "YgSymBeadType": 0 continuous, else intermittent
  int32_t partial;      // the start and end parameters below are used
  int32_t shape;        // "YgSymBeadShape": 0 arcs, else slanted strokes
  int32_t position;     // "YgSymBeadPos": 0 centred on the curve, 1 and 2 to one side
  int32_t flip;         // draws on the other side of the curve
  int32_t reverse;      // reverses the curve direction
  int32_t curveCount;   // curves in curves
  int32_t* curves;      // object indices of the curves the bead follows; owned
  int32_t* labels;      // the curves' persistent names, one word each; owned
  double size;          // "YgSymBeadSize"
  double length;        // "YgSymBeadLength": segment length when intermittent
  double pitch;         // "YgSymBeadPitch": segment pitch when intermittent
  double angle;         // "YgSymBeadAng", degrees, for the stroke shape
  double spare;         // -1.0 on read; read by no evaluation
  double* starts;       // per curve, the lower parameter of the drawn part; owned, may be null
  double* ends;         // per curve, the upper parameter; owned, may be null
  JsWireAt line;        // colour, line type and width of the lines
  JsListObj* curveIds;  // identifiers of the curves (int32); owned, may be null
  JsListObj* elements;  // evaluation output: a list of JsCdSymEnt
};

// Kind 6: the end treatment of a weld.
struct JsCdSymEndTt {
  int32_t wires[2];     // object indices of the two wires that meet at the weld end
  int32_t labels[2];    // their persistent names; read by no evaluation
  int32_t corner;       // 0 to 3: which way each leg runs from the corner
  int32_t sizeType;     // "YgSymEndSzTyp": 0 two legs, 1 equal legs, 2 equal legs from a thickness
  int32_t solid;        // "YgSymEndFill": fill the region
  int16_t flag;         // stored with the symbol; read by no evaluation
  double legs[2];       // "YgSymEndLeg1", "YgSymEndLeg2"
  double spare;         // stored with the symbol; read by no evaluation
  double refPoint[2];   // a point near the wanted corner
  double point2[2];     // stored with the symbol; read by no evaluation
  JsWireAt line;        // colour, line type and width of the lines
  JsListObj* elements;  // evaluation output: a list of JsCdSymEnt
};

struct JsCdSym {
  int32_t kind;  // kCdSymBlock ... kCdSymEndTt; selects the member of u
  union {
    JsCdSymBlock block;
    JsCdSymSurF surF;
    JsCdSymWeld weld;
    JsCdSymImage image;
    JsCdSymQuad quad;
    JsCdSymBead bead;
    JsCdSymEndTt endTt;
  } u;
  int32_t styleId;     // the symbol style the record follows; 0 the default style
  int32_t layer;       // layer written into the display data
  int32_t commonFlag;  // a flag of the symbol object; read by no evaluation
  int32_t owner;       // the object the symbol belongs to (a drawing view when attached to one)
  JsMat3 placement;    // placement of the symbol object
  uint8_t dangling;    // 1: the annotated geometry is lost; drawn in JgDangDimColor
};

// Releases what the record owns, by kind: the element list (kinds 1, 2, 4,
// 5, 6), a weld's jog and arrow arrays, an image's path, a bead's curve,
// label, start and end arrays and curve id list. Every pointer is left
// null; the other fields stay. 0; 1 (logged) for a null record.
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

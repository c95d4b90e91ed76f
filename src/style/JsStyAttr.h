#pragma once
// The attribute records that drafting styles convert to and from: text,
// table, drafting symbol and hatch attributes, and the current defaults of
// each for new objects.
#include <cstddef>
#include <cstdint>

#include "DbApi.h"
#include "common/JsAttr.h"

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

// Drafting symbol attributes: the fields the default symbol settings fill.
struct JsCdSym {
  int32_t kind;        // 0 block, 1 surface finish, 2 weld, 3 image, 4 table circle,
                       // 5 weld bead, 6 end treatment
  int32_t sizeCode;    // by drafting standard: ANSI 8, ISO, DIN, GB 7, JIS 2
  int32_t word3;       // 1 in the defaults; read by no code here
  char fontName[37];   // text font
  char fontName2[37];  // font of double-byte text
  int32_t textColor;   // text colour code
  int32_t switch1;     // 1 in the defaults; read by no code here
  int32_t switch2;     // 1 in the defaults; read by no code here
  double heights[2];   // the two text heights
  double textNums[4];  // height, aspect, spacing, line spacing
  JsWireAt line;       // line attribute of the symbol's lines
  int32_t styleId;     // the symbol style the attributes came from
  int32_t layer;       // layer of the symbol
};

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

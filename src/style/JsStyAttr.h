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
  uint8_t hAlignType;
  int8_t hAlign;
  uint8_t vAlignType;
  int8_t vAlign;
  uint8_t precision;
  uint8_t placement;      // 0 one point and an angle; 1, 3 two points; 2, 4, 5 a frame box
  uint8_t fontType;
  uint8_t bold;
  uint8_t underline;
  uint8_t italic;
  int32_t fontNum1;       // font numbers of old records
  int32_t fontNum2;
  char fontName[37];
  char fontName2[37];
  int16_t styleId;        // the text style the attributes came from
  int16_t word96;
  uint8_t wordWrap;
  uint8_t byte99;
  float txtPath;
  float charAspect;
  float charSpace;
  float charHeight;
  float txtAngle;         // degrees
  float lineSpace;
  float slantAngle;
  float txtExpansion;
  float firstIndent;
  float hangIndent;
  float rightIndent;
  uint8_t color;
  uint8_t lineType;
  uint8_t size;
  int8_t blank;           // negative while the text is blanked
};
static_assert(sizeof(JsCdTextAt) == 148, "the text attribute record is 148 bytes");
static_assert(offsetof(JsCdTextAt, fontName) == 20 && offsetof(JsCdTextAt, fontName2) == 57 &&
                  offsetof(JsCdTextAt, styleId) == 94 && offsetof(JsCdTextAt, charHeight) == 112 &&
                  offsetof(JsCdTextAt, color) == 144,
              "text attribute fields at their places");

// Table attributes (216 bytes).
struct JsCdTblAt {
  int32_t caption;
  int32_t origin;
  uint8_t precision;
  uint8_t zeroSupp;
  uint8_t orientation;
  int32_t styleId;
  int32_t layer;
  uint8_t bytes20[4];
  double scale;
  double hMargin;
  double vMargin;
  JsWireAt border;
  JsWireAt hGrid;
  JsWireAt vGrid;
  JsWireAt line4;
  JsCdTextAt text;        // the table's texts
  uint8_t tail[4];
};
static_assert(sizeof(JsCdTblAt) == 216, "the table attribute record is 216 bytes");
static_assert(offsetof(JsCdTblAt, styleId) == 12 && offsetof(JsCdTblAt, scale) == 24 &&
                  offsetof(JsCdTblAt, border) == 48 && offsetof(JsCdTblAt, text) == 64,
              "table attribute fields at their places");

// Drafting symbol attributes: the fields the default symbol settings fill.
struct JsCdSym {
  int32_t kind;
  int32_t sizeCode;       // by drafting standard: ANSI 8, ISO, DIN, GB 7, JIS 2
  int32_t word3;
  char fontName[37];
  char fontName2[37];
  int32_t textColor;
  int32_t switch1;
  int32_t switch2;
  double heights[2];
  double textNums[4];     // height, aspect, spacing, line spacing
  JsWireAt line;
  int32_t styleId;
  int32_t layer;
};

// Hatch attributes (56 bytes).
struct JsHatAtInfo {
  int32_t styleId;
  int32_t pattern;
  double angle;           // degrees
  double spacing;
  double reserved;
  double originX;
  double originY;
  JsWireAt wire;
  uint8_t tail[4];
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

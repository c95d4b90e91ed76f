#pragma once
// The stored record of a dimension object (class 77): its links, its type,
// its values and the compact copy of its attributes. The byte offsets are
// the stored form (older revisions are converted from them on load).
#include <cstddef>
#include <cstdint>

#include "common/JsAttr.h"
#include "om/OmTypes.h"

constexpr int kCdDimRevision = 13;  // the record revision written today

// The special types: application values shown as one text (-4 and -11 are
// evaluated as types 43 and 75).
constexpr bool CdDimIsSpecialType(int type) {
  return type == -1 || type == -2 || type == -3 || type == -4 || type == -5 || type == -6 || type == -7 || type == -9 ||
         type == -10 || type == -11 || type == -12 || type == -13;
}
// A special type that is drawn as a text alone (all but -4 and -11).
constexpr bool CdDimIsTextType(int type) { return CdDimIsSpecialType(type) && type != -4 && type != -11; }
// Types 1 to 91 and the special types.
constexpr bool CdDimTypeValid(int type) { return (type >= 1 && type <= 91) || CdDimIsSpecialType(type); }

// Bits of JsCdDim::flags.
enum CdDimFlag : int32_t {
  kCdDimConfigured = 0x1,  // the dimension is held per configuration
  kCdDimAddToVar = 0x2,    // the dimension adds its value to a variable
};

struct JsCdDim {
  int32_t host;          // 0: the object the dimension belongs to or annotates (messages 33, 36)
  int32_t objIdx;        // 4: the object index, -1 at creation, remapped on copy
  int32_t mat;           // 8: the placement matrix object, -1 none
  int32_t disp;          // 12: the display object (a placeholder without datum objects)
  int32_t pnts;          // 16: the point-array object (2D points), -1 none
  int32_t datGrp;        // 20: the group of the datum objects (class 84), -1 none
  int32_t ftr;           // 24: the feature (or owner) whose parameter the dimension shows
  int32_t ftr2;          // 28: second feature link; the application feature of the special types
  int32_t appEnt;        // 32: the edge or face an application value refers to (code 51)
  int32_t link95;        // 36: linked object (code 95), -1 at creation
  int32_t text;          // 40: the text string object
  int32_t dimNum;        // 44: the position of the value within its feature (code 90)
  int32_t cache;         // 48: the cached word the angle refresh and the cache clear reset, 0 none
  int32_t info52;        // 52: information word of the dimension information (code 152)
  int32_t styleId;       // 56: the style id, -1 when not made on a sheet
  int32_t state;         // 60: reference status (0 normal, -1 dangling, -2 modified, -3 not to scale)
  int32_t infoGrp;       // 64: the group of the information objects
  int32_t link251;       // 68: linked object (code 251)
  uint32_t flags;        // 72: CdDimFlag bits
  int32_t leader;        // 76: leader type
  int32_t stack;         // 80: index list of the dimensions stacked with this one
  int32_t assocDim;      // 84: associated dimension index
  int32_t fontType;      // 88: font type, 1 after an upgrade
  int32_t endFlags;      // 92: end flags of a clipped segment piece (bit 0 its end is cut, bit 1 its start); 0 before
  int32_t reserved96;    // 96: reserved, 0
  uint8_t useText;       // 100: the value text is the dimension's text (the byte before the layer of message 35)
  uint8_t infoFlag;      // 101: information flag (1 for application values)
  uint8_t bracket;       // 102: the text is the value in brackets (code 181)
  uint8_t layer;         // 103: layer
  uint8_t layer2;        // 104: the layer companion byte (message 35)
  uint8_t colPrec[9];    // 105: attribute bytes: extension line, dimension line, text colours, tolerance
                         //      type, zero suppression, precision, angular, alternate, angular alternate precision
  uint8_t unitInts[8];   // 114: attribute bytes: alternate unit to angular type
  uint8_t dwgStd;        // 122: drafting-standard byte kept from older records
  uint8_t textInts[21];  // 123: attribute bytes: text offset to dimension line flipped
  uint8_t appFlags;      // 144: application flags (scale axis, flat-face and flat options)
  uint8_t nameMode;      // 145: name display mode: 1 value, 2 name, 3 name, expression and value (code 163)
  uint8_t no2d;          // 146: the dimension is not transferred to 2D
  uint8_t balloonSize;   // 147: balloon size type
  uint8_t byte148;       // 148: the byte of message 88
  uint8_t termInts[30];  // 149: attribute bytes: same terminators to size not fitted
  uint8_t noEval;        // 179: the geometry is not evaluated on create or transform
  uint8_t tolFromPart;   // 180: tolerance from part
  uint8_t blank;         // 181: blank-state byte
  uint8_t info182;       // 182: information byte
  uint8_t byte304;       // 183: the byte of code 304
  uint8_t tolFormat[2];  // 184: tolerance zone format, tolerance fit format
  uint8_t byte78;        // 186: the byte of code 78
  uint8_t overrideMode;  // 187: value-override mode (0 evaluated; 2 the matrix is always rebuilt; code 324)
  uint8_t objFlags1;     // 188: first object-flags word (bit 0: datums keep their own overrun)
  uint8_t info189;       // 189: information byte
  uint8_t objFlags2;     // 190: second object-flags word
  uint8_t weak;          // 191: the colour operation leaves the dimension alone
  uint8_t flags192;      // 192: value label off, information flag, trailing information flag
  uint8_t info193;       // 193: information byte (code 348)
  uint8_t qtyPlace;      // 194: quantity placement
  uint8_t pad195;        // 195: not stored, 0
  int16_t type;          // 196: dimension type, 1 to 91 or a special type
  uint8_t pad198[2];     // 198: not stored
  float reals[16];       // 200: attribute reals alternate factor to terminator size 2 (208 tolerance text
                         //      height scale, 216 scale, 220 character height, 240 overrun)
  float sizes[4];        // 264: centre-mark size, symbol size, dimension line length, landing length
  float termWidth[2];    // 280: terminator widths 1 and 2
  float sizes2[4];       // 288: second symbol size, slant angle, hatch spacing, hatch angle
  float extAngle;        // 304: extension line angle
  float reserved308[4];  // 308: reserved, 0
  int32_t textStyle;     // 324: text style word (older records: the font number, negated on upgrade)
  char font[37];         // 328: font name
  char font2[37];        // 365: second font name
  uint8_t pad402[2];     // 402: not stored
  JsUid uid;             // 404: identifier and serial
  char name[32];         // 416: name, not always terminated
  double value;          // 448: value (model units, radians)
  double nums[8];        // 456: the other numbers of the value block (special types: text point, height, offset)
  JsWireAt wire;         // 520: dimension line colour, type, width, display mode (negative: blanked)
  uint8_t pad524[4];     // 524: not stored
};
static_assert(sizeof(JsCdDim) == 528, "the dimension record is 528 bytes");
static_assert(offsetof(JsCdDim, flags) == 72 && offsetof(JsCdDim, endFlags) == 92, "the words");
static_assert(offsetof(JsCdDim, useText) == 100 && offsetof(JsCdDim, colPrec) == 105, "the bytes from 100");
static_assert(offsetof(JsCdDim, dwgStd) == 122 && offsetof(JsCdDim, appFlags) == 144, "the bytes to 144");
static_assert(offsetof(JsCdDim, termInts) == 149 && offsetof(JsCdDim, noEval) == 179, "the bytes to 179");
static_assert(offsetof(JsCdDim, qtyPlace) == 194 && offsetof(JsCdDim, type) == 196, "the type");
static_assert(offsetof(JsCdDim, reals) == 200 && offsetof(JsCdDim, termWidth) == 280, "the floats");
static_assert(offsetof(JsCdDim, extAngle) == 304 && offsetof(JsCdDim, textStyle) == 324, "the text style");
static_assert(offsetof(JsCdDim, font2) == 365 && offsetof(JsCdDim, uid) == 404, "the names and identifier");
static_assert(offsetof(JsCdDim, name) == 416 && offsetof(JsCdDim, value) == 448, "the name and value");
static_assert(offsetof(JsCdDim, nums) == 456 && offsetof(JsCdDim, wire) == 520, "the numbers and wire");

// Float 208, the tolerance text height scale, as an index of JsCdDim::reals.
constexpr int kCdDimRealTolScale = (208 - 200) / 4;

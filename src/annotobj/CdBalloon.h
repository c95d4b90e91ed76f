#pragma once
// The screen balloon (class 168): a note box shown on the screen, holding a
// text or an image named by its text, placed relative to the view and tied
// to a model point; the display draws it from the record this class fills.
#include <cstddef>
#include <cstdint>

#include "DbApi.h"
#include "common/JsAttr.h"
#include "om/OmTypes.h"
#include "style/JsStyAttr.h"

constexpr int kCdClsBalloon = 168;  // a screen balloon
constexpr int kCdBalloonRevision = 0;

// Flag bits (byte 52, key 511).
constexpr uint8_t kCdBalloonImage = 0x01;      // the text names an image file
constexpr uint8_t kCdBalloonZeroed = 0x02;     // set by the display maintenance of an image balloon
constexpr uint8_t kCdBalloonImageDraw = 0x08;  // drawn with the image balloon entry

// Variable keys of method 27.
enum : int32_t {
  kCdBalloonKeyText = 187,    // the text (a string: get into a char** the caller frees, set from a char*)
  kCdBalloonKeyX = 505,       // horizontal position fraction (f32)
  kCdBalloonKeyY = 506,       // vertical position fraction (f32)
  kCdBalloonKeyStyle1 = 507,  // first style byte
  kCdBalloonKeyWidth = 508,   // box width (f32)
  kCdBalloonKeyHeight = 509,  // box height (f32)
  kCdBalloonKeyFlags = 511,   // flags
  kCdBalloonKeyStyle2 = 512,  // second style byte
  kCdBalloonKeyAnchor = 513,  // anchor point (3 doubles)
  kCdBalloonKeyScreen = 514,  // screen flag
};

// The stored record (revision 0, 224 bytes, stored as it lies).
struct JsCdBalloon {
  double anchor[3];     // 0: anchor point (model coordinates)
  float xFrac;          // 24: horizontal position, a fraction of the view width
  float yFrac;          // 28: vertical position, a fraction of the view height from the top
  int32_t ftr;          // 32: owning feature, -1 none
  int32_t text;         // 36: text string object, -1 none
  uint32_t callerWord;  // 40: passed to the display unchanged
  uint8_t layer;        // 44: layer
  uint8_t layer2;       // 45: layer companion byte
  uint8_t screen;       // 46: lives in screen space, no model extent
  uint8_t style1;       // 47: first style byte
  uint8_t style2;       // 48: second style byte
  uint8_t style3;       // 49: third style byte; non-zero marks the view as holding screen notes
  uint8_t style4;       // 50: fourth style byte
  uint8_t sheet;        // 51: drawn as on a sheet even when the target is none
  uint8_t flags;        // 52: kCdBalloon* bits
  uint8_t pad53[3];     // 53: zero
  uint8_t fill[3];      // 56: fill colour, red, green, blue
  uint8_t pad59;        // 59: zero
  float height;         // 60: box height in pixels
  float width;          // 64: box width in pixels
  JsCdTextAt textAt;    // 68: text attributes (font name, character height, colour code)
  JsWireAt wire;        // 216: frame colour, line type, width, display mode
  uint8_t pad220[4];    // 220: zero
};
static_assert(sizeof(JsCdBalloon) == 224, "a balloon record is 224 bytes");
static_assert(offsetof(JsCdBalloon, xFrac) == 24 && offsetof(JsCdBalloon, ftr) == 32 &&
                  offsetof(JsCdBalloon, layer) == 44 && offsetof(JsCdBalloon, flags) == 52 &&
                  offsetof(JsCdBalloon, fill) == 56 && offsetof(JsCdBalloon, height) == 60 &&
                  offsetof(JsCdBalloon, textAt) == 68 && offsetof(JsCdBalloon, wire) == 216,
              "balloon fields at their places");

// Adds a balloon to the active bin. Width, height and the character height
// are stored as f32; the font name (at most 36 characters) only when flag
// bit 0 is clear; a null wireAt gives JgCdWireAt with the text colour and
// width 1; feature and text -1, a non-null text stored as a string object;
// the layer the active one. `ignored` is not read. 0 and *index; 1 (logged
// for a null anchor or index) when the string or the object cannot be made,
// and then nothing is left in the bin.
TARVO_DB_API int CdBalloonCreate(const double anchor[3], int flags, const char* text, float xFraction, float yFraction,
                                 int width, int height, int style1, int style2, int screenFlag, int sheet, int style3,
                                 int style4, uint32_t callerWord, const uint8_t fillRgb[3], int ignored,
                                 const char* fontName, int characterHeight, int textColour, const JsWireAt* wireAt,
                                 int* index);
// 1 when h is no balloon (reported), has no text or has any flag bit set;
// else 0 and *text the stored text (the string object's own memory).
TARVO_DB_API int CdBalloonGetStr(JsObjHandle* h, char** text);
// The text attributes out; 1 (reported) when h is no balloon.
TARVO_DB_API int CdBalloonGetAt(JsObjHandle* h, JsCdTextAt* at);
// Checks the class and marks the balloon changed (1, nothing written, when
// either fails), then takes the text attributes; nothing is redrawn.
TARVO_DB_API int CdBalloonSetAt(JsObjHandle* h, const JsCdTextAt* at);

// The registrar: revision 0 of 224 bytes, no revise handler nor reader, the
// handlers of methods 0, 1, 2, 5, 6, 9, 14, 25, 27, 30, 35, 48, 63, 68, 73,
// 77, 91, 101, 114, 115 and 117.
TARVO_DB_API void CdBalloonClassSetup();

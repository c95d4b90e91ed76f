#pragma once
// The text object (class 76): a free text on a sheet, a drawing or a sketch,
// its stored record with the location and attribute records it carries, and
// the operations that create, read, change and transform it.
#include <cstddef>
#include <cstdint>

#include "DbApi.h"
#include "core/JsGeom.h"
#include "font/FontTextRec.h"
#include "om/OmTypes.h"
#include "style/JsStyAttr.h"

constexpr int kCdTextClass = 76;
constexpr int kCdTextRevision = 6;

// Placement methods (attribute byte 5).
enum : int {
  kCdTextAtPoint = 0,    // one insertion point and an angle
  kCdTextTwoPoints = 1,  // two points (also 3)
  kCdTextFrame = 2,      // a frame box (also 4 and 5)
  kCdTextMethodCreateMax = 4,
};

// The text's attribute bytes as the text objects read them (the rest
// belongs to the text attribute record's owner): byte 1 horizontal
// justification (1 left, 2 centre, 3 right), byte 2 the position-valid
// flag, byte 3 vertical justification (1 top, 3 middle, 5 bottom).
enum : int { kCdTextLeft = 1, kCdTextCentre = 2, kCdTextRight = 3 };
enum : int { kCdTextTop = 1, kCdTextMiddle = 3, kCdTextBottom = 5 };

// The text location (60 bytes), exchanged by CdTextGetLoc and CdTextSetLoc.
struct JsCdTextLoc {
  uint8_t mirror;      // 0: mirror flag (the reference points below are valid while set)
  uint8_t pad[3];      // 1: padding
  float reserved[2];   // 4: carried location values
  float ins[2];        // 12: insertion point (x, y)
  float second[2];     // 20: second point (methods 1 and 3)
  float mirrorRef[4];  // 28: mirror reference points {x1, y1, x2, y2}
  float frame[4];      // 44: frame box {x1, y1, x2, y2} (methods 2, 4 and 5)
};
static_assert(sizeof(JsCdTextLoc) == 60 && offsetof(JsCdTextLoc, ins) == 12 && offsetof(JsCdTextLoc, frame) == 44,
              "the text location is 60 bytes");

// The text record: class 76, revision 6, 232 bytes, read and written field
// by field.
struct JsCdText {
  JsCdTextLoc loc;   // 0: the location
  JsCdTextAt at;     // 60: the text attribute record
  int32_t str;       // 208: string object holding the text
  int32_t disp;      // 212: display object
  int32_t mat;       // 216: matrix object; -1 for a text in the plane
  int32_t assoc;     // 220: associated object (message 68)
  int32_t reserved;  // 224: kept for the stored form
  uint8_t layer;     // 228: layer
  uint8_t bytes[3];  // 229: attribute bytes of message 35
};
static_assert(sizeof(JsCdText) == 232 && offsetof(JsCdText, at) == 60 && offsetof(JsCdText, str) == 208 &&
                  offsetof(JsCdText, layer) == 228,
              "the text record is 232 bytes");

// Makes a text object in the active bin: the location, the attributes (null:
// JgCdTextAt), the method, the layer (the active layer when it is below 0 or
// names no layer), a string object of the text and a display placeholder.
// From feature version 1480 on, in a 3D target a matrix object of mat (null:
// the identity) is made; elsewhere a mat not flagged identity is applied to
// the location and attributes (CdTextXform) and none is made; before 1480 a
// matrix object is made for a mat not flagged identity. 0 and the text in
// *handle; 1 with error 116 (the method) for a method above 4; 1 at the
// first other failure, with whatever it had made deleted again.
TARVO_DB_API int CdTextCreate(int method, const char* text, const JsCdTextLoc* loc, const JsCdTextAt* at, int layer,
                              const JsMat3* mat, JsObjHandle* handle);

// The location, attributes and method copied out, or (checking and touching
// the text, clearing its display) in; 1 (reported) for another class,
// nothing changed. CdTextSetAt derives the insertion point of a frame text
// from its frame and justification and marks the position valid.
TARVO_DB_API int CdTextGetLoc(JsObjHandle* text, JsCdTextLoc* loc);
TARVO_DB_API int CdTextSetLoc(JsObjHandle* text, const JsCdTextLoc* loc);
TARVO_DB_API int CdTextGetAt(JsObjHandle* text, JsCdTextAt* at);
TARVO_DB_API int CdTextSetAt(JsObjHandle* text, const JsCdTextAt* at);
TARVO_DB_API int CdTextGetMethod(JsObjHandle* text, int* method);
TARVO_DB_API int CdTextSetMethod(JsObjHandle* text, int method);

// *string := null, then a copy of the text (the object manager's memory,
// freed with JkMemFree); 1 on failure.
TARVO_DB_API int CdTextGetStr(JsObjHandle* text, char** string);
// Replaces the text and clears the display; 1 on failure, the text kept.
TARVO_DB_API int CdTextStrMod(JsObjHandle* text, const char* string);

// A stretch: with its flag set, the text is moved by (dx, dy), or a text
// with a matrix object by (dx, dy, dz) through its matrix.
struct JsCdTextStretch {
  int32_t flag;     // non-zero: move the text
  int32_t pad;      // padding
  double delta[3];  // the move (dx, dy, dz)
};
static_assert(sizeof(JsCdTextStretch) == 32, "the stretch record is 32 bytes");
TARVO_DB_API int CdTextStrch(JsObjHandle* text, const JsCdTextStretch* stretch);

// Transforms a text's record by mat (nothing for a matrix flagged
// identity): a text with a matrix object gets mat times its matrix;
// otherwise its points, frame corner, angle (method 0), mirror flag and
// text height follow mat. The caller has touched the text. 0; 1 when the
// matrix object cannot be read or written.
TARVO_DB_API int CdTextXform(JsCdText* rec, const JsMat3* mat);

// The defining points of a text's method: 1 for method 0, 2 for methods 1
// and 3, the 4 frame corners (x1, y1), (x2, y1), (x2, y2), (x1, y2)
// otherwise. The count; points of 2 values each.
TARVO_DB_API int CdTextDefPoints(const JsCdText* rec, double points[4][2]);

// The layout's text record (JsFnTextAttr) of a text: justification kinds and
// values, placement (boxKind), pitch, bold, underline and italic bytes as
// stored; the two font names; word wrap as the fit mode; the text angle as
// the direction and the text path as the character rotation; aspect (times
// the width factor), spacing, height, line spacing, slant and the indents;
// scale 1, no taper, no arc, the first arc quality (byte 4 holds the
// number precision, not the layout's); the insertion and second points, the mirror
// line while the mirror flag is set, the frame, and for frame methods the
// frame's width as the line width. 0; 1 for a null argument.
TARVO_DB_API int CdTextFnAttr(const JsCdText* rec, JsFnTextAttr* fn);
// The location a layout leaves in its record written back into a text's
// location: the points, the mirror flag and line, the frame (the text's box).
TARVO_DB_API int CdTextFnLocBack(const JsFnTextAttr* fn, JsCdTextLoc* loc);

// Flags of CdTextDrawNetNoUse.
constexpr int kCdTextNetPoints = 1;  // the defining points as markers
constexpr int kCdTextNetLines = 2;   // the segment (methods 1, 3) or the closed frame (2, 4, 5)
// Draws a text's defining geometry (CdTextDefPoints) with the display
// library's entries: points in palette entry colour (0 to 31 of the colour
// environment; any other a fixed colour) and line width width, lines in
// colour2 and width2. 0 (also without a display); 1 (reported) for another
// class.
TARVO_DB_API int CdTextDrawNetNoUse(JsObjHandle* text, int colour, int width, int colour2, int width2, int flags);

// Registers the class: reader/writer, revise handler, revision 6, 232 bytes,
// and the message handlers.
TARVO_DB_API void CdTextClassSetup();

// The class's reader/writer (the record field by field; a record of an
// older revision as stored, laid out by the upgrade) and its revise handler
// (1 when OmLblRevise fails, the old record kept).
TARVO_DB_API int CdTextIo(void* ctx, intptr_t arg, JsOmObj* head, void** outRec, int* outSize, void** outEnc);
TARVO_DB_API int CdTextRevise(intptr_t arg, JsOmObj* head);

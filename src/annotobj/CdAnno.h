#pragma once
// The display-list annotation (class 83): a ready-made piece of drawing,
// typically a text laid out once, held in a display-list object and drawn
// at an anchor point, optionally placed by a matrix object and displaced on
// the screen with a leader line back to the anchor.
#include <cstddef>
#include <cstdint>

#include "DbApi.h"
#include "common/JsAttr.h"
#include "om/OmTypes.h"

constexpr int kCdClsAnno = 83;  // a display-list annotation
constexpr int kCdAnnoRevision = 0;
constexpr uint8_t kCdAnnoListFlag = 102;  // the head flag of the display-list object it makes

// The record (revision 0, 96 bytes) with its reader and writer.
struct JsCdAnno {
  char name[32];       // 0: name, empty when created
  double anchor[3];    // 32: anchor point
  float xOffset;       // 56: horizontal screen offset
  float yOffset;       // 60: vertical screen offset
  int32_t ftr;         // 64: owning feature, -1 none
  int32_t list;        // 68: display-list object (class 74)
  int32_t mat;         // 72: placement matrix object, -1 none
  uint8_t pad76[4];    // 76: zero, not stored
  JsWireAt wire;       // 80: colour, line type, width, display mode (byte 83)
  uint8_t offsetFlag;  // 84: drawn displaced by the screen offsets
  uint8_t layer;       // 85: layer
  uint8_t layer2;      // 86: layer companion byte
  uint8_t pad87[4];    // 87: zero, stored
  uint8_t pad91[5];    // 91: zero, not stored
};
static_assert(sizeof(JsCdAnno) == 96, "an annotation record is 96 bytes");
static_assert(offsetof(JsCdAnno, anchor) == 32 && offsetof(JsCdAnno, xOffset) == 56 && offsetof(JsCdAnno, ftr) == 64 &&
                  offsetof(JsCdAnno, mat) == 72 && offsetof(JsCdAnno, wire) == 80 &&
                  offsetof(JsCdAnno, offsetFlag) == 84 && offsetof(JsCdAnno, layer2) == 86,
              "annotation fields at their places");

// Makes the display-list object of listWords floats of listData (its index
// passed back through *index first), then the annotation: anchor, offsets,
// flag, matrix and feature -1, the active layer; a null wireAt gives
// JgCdWireAt with the text colour and width 1. 0 and *index the new
// annotation; 1 when the display list cannot be made; the object manager's
// status when the annotation cannot be added, and then the display list is
// deleted again and *index is -1. 1 (logged) for a null anchor or index.
TARVO_DB_API int CdAnnoCreate(const double anchor[3], float xOffset, float yOffset, int screenFlag,
                              const JsWireAt* wireAt, int listWords, const float* listData, int* index);
// A text laid out at size with its placement point (xOffset, yOffset) into
// a display list and made an annotation with CdAnnoCreate, the wire
// attributes {the colour code (null: JgCdWireAt's), line type 0, width 1,
// shown}; the laid-out data freed in every case. The first failing step's
// status (a text of blanks lays out nothing: 1).
TARVO_DB_API int CdAnnoText(const char* text, const double anchor[3], float size, float xOffset, float yOffset,
                            int screenFlag, const int* colour, int* index);
// The anchor; 1 (reported) when h is no annotation.
TARVO_DB_API int CdAnnoGetPoint(JsObjHandle* h, double point[3]);

// The reader and writer of the record: the name, the anchor, the offsets,
// the three indices, the wire attributes once as a word and again as four
// bytes, bytes 84 to 90, the label.
TARVO_DB_API int CdAnnoIo(void* ctx, intptr_t ignored, JsOmObj* head, void** outRec, int* outSize, void** outEnc);

// The registrar: revision 0 of 96 bytes, the reader and writer, the
// handlers of methods 0, 1, 2, 5, 6, 9, 14, 23, 25, 30, 35, 48, 62, 63, 68,
// 69, 73, 77, 91, 110, 115 and 117.
TARVO_DB_API void CdAnnoClassSetup();

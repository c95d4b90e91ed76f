#pragma once
// The drawing-extra object (class 455): the holder of the markup comments
// that belong to one drawing, named by the drawing's variable 501. Its
// record and the message to its comment group that the drawing's
// traversals send.
#include <cstddef>
#include <cstdint>

#include "DbApi.h"
#include "om/OmTypes.h"

constexpr int kCdDrawingExtraClass = 455;

// The drawing-extra record: class 455, revision 0, 80 bytes, stored raw.
struct JsDrawingExtra {
  int32_t commentGrp;  // 0: group of the page's markup comments (variable 510)
  int32_t words[4];    // 4: four words, -1 at creation
  uint8_t zero[60];    // 20: zero
};
static_assert(sizeof(JsDrawingExtra) == 80 && offsetof(JsDrawingExtra, zero) == 20,
              "the drawing-extra record is 80 bytes");

// Sends msg to the markup-comment group of the drawing-extra object: the
// group's first non-zero answer, 0 without a group; 1 (reported) for
// another class.
TARVO_DB_API int CdDrawingExtraGrpMsg(JsObjHandle* extra, JsObjMsg* msg);

// Adds a drawing-extra record (its comment group and the four words -1) to
// the active bin; *handle := it ({-1} first). The object manager's status.
// The drawing names it through its variable 501.
TARVO_DB_API int CdDrawingExtraCreate(JsObjHandle* handle);
// The registrar of class 455.
TARVO_DB_API void CdDrawingExtraClassSetup();

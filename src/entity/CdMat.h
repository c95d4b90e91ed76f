#pragma once
// The matrix object (class 94): a stored coordinate frame, the frame as
// evaluated and the frame in force, with the index of the input-data object
// that defines it.
#include <cstddef>
#include <cstdint>

#include "DbApi.h"
#include "common/DbClasses.h"
#include "core/JsGeom.h"
#include "om/OmTypes.h"

constexpr int kCdMatClass = kCdClsMatrix;
constexpr int kCdMatRevision = 2;
constexpr int kCdMatSizeRev0 = 112;  // one frame, then the data index
constexpr int kCdMatVarFrame = 7;    // method 27: the current frame
constexpr int kCdMatVarData = 38;    // method 27: the data index

// The stored record (revision 2, 216 bytes).
struct JsCdMat {
  JsMat3 frame;           // the frame as evaluated when made or last replaced
  JsMat3 current;         // the frame in force: pushed, replaced (69, 27) and transformed (77)
  int32_t data;           // index of the input-data object that defines the frame, < 1 none
  uint8_t projectOrigin;  // JgMatProjOrigin when the object was made
  uint8_t reserved[3];    // 0; kept for the stored form
};
static_assert(sizeof(JsCdMat) == 216, "a matrix record is 216 bytes");
static_assert(offsetof(JsCdMat, current) == 104 && offsetof(JsCdMat, data) == 208 &&
                  offsetof(JsCdMat, projectOrigin) == 212,
              "matrix record layout");

// Switch of the matrix evaluation: origins flattened onto the frame's
// plane. The object the echo of a frame places is JgCdMatEchoIdx
// (display/CdDispState.h).
TARVO_DB_API extern int JgMatProjOrigin;

// Cleans frame (JkMatClean, in place), stores it as both frames with the
// data index and JgMatProjOrigin, and adds the object to the active bin.
// The object manager's status; nothing is added on failure.
TARVO_DB_API int CdMatCreate(JsMat3* frame, int dataIndex, JsObjHandle* handle);
// Marks the matrix object changed and deletes its input-data object with
// its dependents (the data index becomes -1). 1 for another class or a
// failing mark (nothing deleted).
TARVO_DB_API int CdMatDelData(JsObjHandle* handle);
// Method 69 stores the frame it is given without cleaning it while
// disabled.
TARVO_DB_API void CdMatCleanDisable();
TARVO_DB_API void CdMatCleanEnable();
// The revise handler: revision 0 (112 bytes) gives both frames and keeps
// the data index; revision 1 is copied with the trailing bytes cleared. 1
// for a record shorter than its revision's (left as it was).
TARVO_DB_API int CdMatRevise(intptr_t ignored, JsOmObj* head);
// The reader and writer of the stored form.
TARVO_DB_API int CdMatIo(void* ctx, intptr_t ignored, JsOmObj* head, void** outRec, int* outSize, void** outEnc);
// The registrar: methods 0, 1, 2, 5, 9, 23, 27, 30, 38, 69, 77 and 95.
TARVO_DB_API void CdMatClassSetup();

#pragma once
// The transformation-matrix object (class 52): a placement attached to
// another object as an inherited sub-object, optionally naming a linked
// object. CdTmatGet and CdTmatSet reach it through its owner.
#include <cstddef>
#include <cstdint>

#include "DbApi.h"
#include "common/DbClasses.h"
#include "core/JsGeom.h"
#include "om/OmTypes.h"

constexpr int kCdTmatClass = kCdClsTmat;
constexpr int kCdTmatRevision = 2;

// The stored record (revision 2, 112 bytes); revisions 0 and 1 stored the
// matrix alone (104 bytes).
struct JsCdTmat {
  JsMat3 mat;
  int32_t linked;  // linked object index, -1 none
  uint8_t pad[4];
};
static_assert(sizeof(JsCdTmat) == 112, "a transformation-matrix record is 112 bytes");
static_assert(offsetof(JsCdTmat, linked) == 104, "the linked index follows the matrix");

// Add a transformation matrix to the active bin (revision 2, flag 1) with
// linked index -1 or the one given; the object manager's status. 1 (logged)
// for a null matrix or output.
TARVO_DB_API int CdTmatCreate(const JsMat3* mat, JsObjHandle* out);
TARVO_DB_API int CdTmatCreate2(const JsMat3* mat, int linked, JsObjHandle* out);
// Gives the object a new transformation matrix in place of the one it has:
// 0, or the failing step's status with the new matrix deleted again (an old
// one deleted before the failure stays deleted).
TARVO_DB_API int CdTmatAttach(const JsMat3* mat, int index);
// *mat := the identity; an index below 1 is returned as it is; otherwise the
// matrix of the transformation matrix attached to the object (the identity
// and 0 when none is attached), or the failing read's status.
TARVO_DB_API int CdTmatGet(int index, JsMat3* mat);
// Sets the matrix of the object's attached transformation matrix; 1
// (logged) when it has none, else the set's status.
TARVO_DB_API int CdTmatSet(int index, const JsMat3* mat);

// The registrar: revision 2 of 112 bytes with CdTmatRevise, the reader and
// writer CdTmatIo and the handlers of class 52.
TARVO_DB_API void CdTmatClassSetup();
// Revisions 0 and 1 grow to 112 bytes with linked index -1 and become
// revision 2; 1 (logged) for a short record, 1 when memory runs out (the
// header keeps the old record).
TARVO_DB_API int CdTmatRevise(intptr_t unused, JsOmObj* head);
// The stored form: the matrix in its compact form (CdIoMat), then, from
// revision 2 on, the linked index. Writing a record shorter than its
// revision's is refused (1, logged).
TARVO_DB_API int CdTmatIo(void* ctx, intptr_t unused, JsOmObj* head, void** outRec, int* outSize, void** outEnc);

#pragma once
// The Cont object (class 112): a small annotation that an owner object holds
// as an inherited sub-object: a position, the owner, an edge or curve with
// the face beside it, two values and a short text drawn at the position.
#include <cstddef>
#include <cstdint>

#include "DbApi.h"
#include "common/DbClasses.h"
#include "om/OmTypes.h"

constexpr int kCdContClass = kCdClsCont;
constexpr int kCdContRevision = 2;
// The longest text (the record holds it with its terminating 0).
constexpr int kCdContTextMax = 19;

// The stored record (revision 2, 64 bytes). Revision 0 (56 bytes) held the
// text at 36 and no face or second value; revision 1 (64 bytes) the face at
// 36 and the text at 40.
struct JsCdCont {
  double pos[3];                  // where the text is drawn
  int32_t first;                  // first object index (method 57)
  int32_t owner;                  // the object the Cont object is inherited from
  int32_t value;                  // first value, 0 or more
  int32_t second;                 // second value
  int32_t face;                   // face beside the edge or curve, -1 none
  char text[kCdContTextMax + 1];  // zero-terminated
};
static_assert(sizeof(JsCdCont) == 64, "a Cont record is 64 bytes");
static_assert(offsetof(JsCdCont, face) == 40 && offsetof(JsCdCont, text) == 44, "Cont fields");

// The error a negative first value reports.
constexpr int kCdContErrValue = 72;

// Adds a Cont object for owner: first, owner, value, *face (-1 when face is
// null) and second, the position and text empty; regenerates it and makes
// it an inherited sub-object of owner. *index the new object. 0; 1 for a
// negative value (error 72), a null index, or any failing step (logged):
// the object is then deleted again, nothing is left behind.
TARVO_DB_API int CdContCreate(int first, int owner, int value, const int* face, int second, int* index);
// The first value, face and second value of owner's Cont object (any out
// may be null). 0; -1 when the owner has none (outs unchanged); 1 when the
// search fails or the object cannot be read (logged).
TARVO_DB_API int CdContGet(int owner, int* value, int* face, int* second);

// The registrar: revision 2 of 64 bytes with CdContRevise, and the handlers
// of class 112.
TARVO_DB_API void CdContClassSetup();
// The revise handler: a revision 0 or 1 record becomes 64 bytes of
// revision 2 (text moved to 44, second value 0, the face from revision 1, or
// in revision 0 -1 or the face of the edge the owner word names). 1 (logged,
// the record kept) when the new record cannot be made.
TARVO_DB_API int CdContRevise(intptr_t unused, JsOmObj* head);

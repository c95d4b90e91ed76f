#pragma once
// The part extra object (class 454): the measures, markup comments, display
// shapes, display dimensions and display textures a part carries outside its
// history, one group each, and the walks and vertex buffers that draw them.
#include <cstdint>

#include "DbApi.h"
#include "om/OmTypes.h"

constexpr int kCdPartExtraRevision = 0;

// The part extra record. A group field below 1 is an empty group.
struct JsCdPartExtra {
  int32_t measures;    // group of measures (class 451), -1 in a new extra
  int32_t markups;     // group of markup comments (class 453), -1 in a new extra
  int32_t dispShapes;  // group of display shapes (class 456), -1 in a new extra
  int32_t dispDims;    // group of display dimensions (class 459), -1 in a new extra
  int32_t dispTex;     // group of display textures (class 460), 0 in a new extra
  int32_t spare20;     // not used by these operations, -1
  int32_t spare24;     // not used by these operations, -1
  uint8_t zero[52];    // zero
};
static_assert(sizeof(JsCdPartExtra) == 80, "the part extra record is 80 bytes");

// Object variables of the extra (method 27): reading -57, -94 or -510 gives
// the display-shape, display-dimension or markup-comment group; writing 510
// sets the markup-comment group. Any other number is cleared in the message.
constexpr int kCdPartExtraVarShapes = 57;
constexpr int kCdPartExtraVarDims = 94;
constexpr int kCdPartExtraVarMarkups = 510;
// Object variables the markup walk reads: a markup comment's group of
// markups, and a markup's group that receives the message.
constexpr int kCdMarkupCmtVarMarkups = 502;
constexpr int kCdMarkupVarGroup = 503;

// The answer of a ring walk that the user's escape stopped.
constexpr int kCdPartExtraEscaped = -1;

// Registers class 454 once, from the master class registration: revision 0
// of 80 bytes (never upgraded) and its message handlers.
TARVO_DB_API void CdPartExtraClassSetup();

// Adds a new part extra to the active bin (its groups -1, the texture group
// 0); the new object in *out. The object manager's add status (nothing is
// added on a failure).
TARVO_DB_API int CdPartExtraCreate(JsObjHandle* out);

// The message goes to the five groups in record order; the first non-zero
// answer, else 0. 1 for a handle that is no part extra. Also the extra's
// bounding-box message (73).
TARVO_DB_API int CdPartExtraGrpMsg(JsObjHandle* extra, JsObjMsg* msg);

// The display-dimension group, respectively the display-shape group, of the
// extra at index gets the message; its answer. 0 for an index below 1, 1
// for an index that is no part extra.
TARVO_DB_API int CdPartExtraTravDispDims(int extra, JsObjMsg* msg);
TARVO_DB_API int CdPartExtraTravDispShapes(int extra, JsObjMsg* msg);

// Every display shape (class 456) of the extra's display-shape group hands
// the message to its faces, respectively its edges, in ring order: the
// first non-zero answer; kCdPartExtraEscaped when the user's escape stops
// the walk; 0 at the end of the ring and for an index below 1. 1 for an
// index that is no part extra, a member that cannot be refreshed or a ring
// that never comes back to its start.
TARVO_DB_API int CdPartExtraTravDispFaces(int extra, JsObjMsg* msg);
TARVO_DB_API int CdPartExtraTravDispEdges(int extra, JsObjMsg* msg);

// For every markup comment of the extra's markup-comment group, every
// markup of its group (variable 502) hands the message to its group
// (variable 503). 0 for an index below 1; 1 for an index that is no part
// extra, a variable or group that cannot be read, or a non-zero answer.
TARVO_DB_API int CdPartExtraTravMarkup(int extra, JsObjMsg* msg);

// Draws the display shapes of the extra through vertex buffers kept under
// the extra's name: message 114 the faces, 117 the edges; a buffer that does
// not draw is built (escape polling off for the build, put back on every
// path) and then drawn or made. A build that fails leaves no buffer and
// gives its status; a display library that throws gives 0 (logged). Any
// other message number and an index below 1: 0, nothing touched.
TARVO_DB_API int CdPartExtraVboDraw(int extra, int method);

// Adds every face, respectively edge, of the extra's display shapes to the
// vertex buffer being built: the ring walk of CdPartExtraTravDispFaces or
// CdPartExtraTravDispEdges with a visit (message 11) whose callback adds
// one face or edge. Its status.
TARVO_DB_API int CdPartExtraVboBuildFaces(int extra);
TARVO_DB_API int CdPartExtraVboBuildEdges(int extra);

#pragma once
// The trace edge (class 135): the piece of one source curve of a 2D sketch
// between two trace vertices, drawn through a curve object of its own to which
// it forwards most messages, and its regeneration when the sources change.
#include <cstddef>
#include <cstdint>

#include "DbApi.h"
#include "common/DbClasses.h"
#include "core/JkList.h"
#include "om/OmTypes.h"

constexpr int kCdTrcedgClass = kCdClsTrcedg;
constexpr int kCdTrcedgRevision = 0;

// The stored record (revision 0, 72 bytes; no revise handler).
struct JsCdTrcedg {
  int32_t srcCrv;      // the sketch curve the edge runs along (1 or more)
  int32_t crvObj;      // the curve object that shows the piece; messages go on to it
  int32_t vtx1;        // first trace vertex (1 or more)
  int32_t vtx2;        // second trace vertex (1 or more; equal to vtx1 for a closed trace)
  JsUid uid;           // unique id (method 15)
  uint8_t zero28[36];  // zero
  int8_t valid;        // 1 at creation, 0 once the edge can no longer be traced
  uint8_t zero65[7];   // zero
};
static_assert(sizeof(JsCdTrcedg) == 72, "a trace edge record is 72 bytes");
static_assert(offsetof(JsCdTrcedg, uid) == 16 && offsetof(JsCdTrcedg, valid) == 64, "trace edge fields");

// The data of a trace edge as its operations read and write it.
struct JsCdTrcedgData {
  int32_t srcCrv;  // source curve
  int32_t crvObj;  // curve object
  int32_t vtx1;    // first vertex
  int32_t vtx2;    // second vertex
  int32_t valid;   // valid flag: read as a word, written from its low byte
};

// The request of a regeneration callback (argument 1 of the method-11
// message sent to the edges and vertices).
struct JsCdTrcRegen {
  int32_t mode;    // 0 every edge and vertex; 1 only those whose vertices or curves carry head flag 4
  JsListObj* bad;  // receives the indices (4-byte elements) of what became invalid; must be given
};
// Head flag of an object the regeneration is asked about (mode 1), and of
// an object that is going away (the trace through it breaks).
constexpr uint8_t kCdTrcFlagChanged = 4;
constexpr uint8_t kCdTrcFlagGone = 16;

// Adds a trace edge to the active bin: the four indices, valid 1, a cleared
// unique id. 1 without adding anything when the source curve or either
// vertex is below 1 (logged); else the object manager's status and *out the
// new object (a failure adds nothing).
TARVO_DB_API int CdTrcedgCreate(const JsCdTrcedgData* data, JsObjHandle* out);
// The edge's four indices and valid flag. 1 for another class (reported).
TARVO_DB_API int CdTrcedgDataGet(JsObjHandle* h, JsCdTrcedgData* out);
// Stores the source curve, the vertices and the valid byte; a curve object
// other than the stored one replaces it (the old one deleted with its net),
// and the curve object gets the trace look (JgCdTraceAt when valid, else
// JgCdTraceInvAt). 1 for another class or a failed touch (nothing changed);
// 1 when the old curve object cannot be deleted or the look cannot be given
// (the fields stored so far stay).
TARVO_DB_API int CdTrcedgDataSet(JsObjHandle* h, const JsCdTrcedgData* data);
// The regeneration callback (a method-11 traversal callback; msg->arg1 the
// JsCdTrcRegen): another class 0; an edge with an index below 1 1; an edge
// whose vertices and curve are alive is rebuilt (mode 1: only when a vertex
// carries flag 4; a mode other than 0 and 1 gives 1); an edge whose
// sources are gone is marked invalid and appended to the request's list.
// A null request or list gives 1 (logged). A rebuild that fails leaves the
// edge naming a live curve object and no new curve object behind.
TARVO_DB_API int CdRegenTrcedg(JsObjHandle* h, JsObjMsg* msg);
// The registrar: revision 0 of 72 bytes, no revise handler, and the
// handlers of class 135.
TARVO_DB_API void CdTrcedgClassSetup();

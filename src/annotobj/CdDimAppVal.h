#pragma once
// Application values: dimensions of the special types -1 to -13 that show
// one parameter of a modelling operation on the model (a radius on an
// edge, a chamfer, an offset or angle of a face, a scale, a rotation, a
// length or number), made from, read into and updated from the host's
// JsDimAppVal record.
#include <cstddef>
#include <cstdint>

#include "DbApi.h"
#include "access/CdObjLink.h"
#include "dimeval/JsDimInfo.h"
#include "om/OmTypes.h"

// The host's description of an application value (128 bytes).
struct JsDimAppVal {
  int32_t type;    // 0: -1 to -13 (not -8)
  int32_t ftr;     // 4: feature link (record word 24)
  int32_t entity;  // 8: application entity (word 32): an edge for -4, -11, a face for -5, -6; reading: a filter, -1 any
  int32_t dim;     // 12: the dimension object's index (out)
  int32_t ftr2;    // 16: second feature link (word 28)
  JsTtRef ttRef;   // 20: the entity's topology-table reference
  int32_t flags;   // 28: application flags (record byte 144): bits 0-1 scale axis, bit 1 flat suffix, bit 2 option
  double value;    // 32: the value
  double num8;     // 40: number 8 of the value block (record double 504)
  double num9;     // 48: number 9 (record double 512)
  double p0[3];    // 56: text location, or centre (radius, chamfer), or origin (face-point offset)
  double p1[3];    // 80: start point (radius, chamfer) or first direction (face-point offset)
  double p2[3];    // 104: end point (radius, chamfer) or second direction (face-point offset)
};
static_assert(sizeof(JsDimAppVal) == 128 && offsetof(JsDimAppVal, value) == 32 && offsetof(JsDimAppVal, p0) == 56 &&
                  offsetof(JsDimAppVal, p2) == 104,
              "the application value record is 128 bytes");

// The list the list callbacks fill.
struct JsDimAppValList {
  int32_t type;       // the type read
  int32_t filter;     // the entity filter, -1 any
  int32_t step;       // growth step in records (below 1: 1)
  int32_t capacity;   // records allocated
  int32_t count;      // records in use
  int32_t pad;        // 0
  JsDimAppVal* recs;  // the records (JkMemAlloc), owned by the caller
};

// The hide-on-update switch: an updated application value is hidden while
// it is on (1 at start-up).
extern TARVO_DB_API int JgCdDimHideOnUpd;

// The information record of an application value (evaluation mode 3,
// type, value, links, entity, flags, information flag 1, dimension number
// 2, the placement plane, the member and numbers 2 to 9 by type). The
// caller frees it (dmFreeDimInfo); the member's points are its own. 1 for
// a null argument, a type outside -1..-13 or -8, or a failed allocation
// (the record then freed).
TARVO_DB_API int CdDimAppValInfo(const JsDimAppVal* av, JsDimInfo* info);

// Makes the dimension of an application value with the current
// attributes (their suffix the flat text, message 729, for a radius,
// chamfer or face-point offset with flag bit 1), adds it to the active
// target, stores its index at offset 12 and draws it. A failure leaves
// offset 12 as it was (a dimension made before a target failure stays in
// the bin); the attributes' suffix is restored on every path.
TARVO_DB_API void CdDimAddAppVal(JsDimAppVal* av);

// Reads an application-value dimension into av (zeroed first) whose type
// and entity filter are set: 0 filled; 1 for a handle that does not
// resolve; -1 for another class, another type, no entity, an entity other
// than a filter that is not -1, a type outside -13..-4 or -8, an entity of
// the wrong class (edge for -4, -11, face for -5, -6) or an unreadable
// topology reference (av then zeroed but for its type and filter).
TARVO_DB_API int CdDimAppValGet(JsObjHandle* h, JsDimAppVal* av);

// Traversal callbacks: the block's arg2 is a JsDimAppValList. A dimension
// read as by CdDimAppValGet (ToList) or with the lighter read (AllList:
// the type must match; without an entity no reference; with one the type
// and class checks and the reference) is appended, the buffer growing by
// the step when full; -1 answers are skipped (0). 1 for another failure
// or a buffer that cannot grow (the old buffer and count kept).
TARVO_DB_API int CdDimAppValToList(JsObjHandle* h, JsObjMsg* blk);
TARVO_DB_API int CdDimAppValAllList(JsObjHandle* h, JsObjMsg* blk);

// Updates the dimension at offset 12 from av: checked (class 77) and
// touched, erased, the location taken for the text types, the entity -1,
// the second feature link from offset 16, hidden while JgCdDimHideOnUpd is
// on, the visibility byte given to every datum, the datum displays
// cleared and the dimension drawn. 0; 1 for a null record, another class
// or a failed touch (nothing changed).
TARVO_DB_API int CdDimAppValUpdate(const JsDimAppVal* av);

#pragma once
// The edge object (class 46): the document form of one edge of a body, its
// two vertex objects, its curve, the coedges that use it and its display
// state; its record, stored form, upgrade of older revisions and registrar.
#include <cstddef>
#include <cstdint>

#include "DbApi.h"
#include "common/DbClasses.h"
#include "common/JsAttr.h"
#include "om/OmTypes.h"

struct JsEdge;

constexpr int kCdEdgeClass = kCdClsEdge;
constexpr int kCdEdgeRevision = 7;
constexpr int kCdEdgeSize = 88;
constexpr int kCdEdgeSizeRev3 = 72;  // revisions 0 to 3
constexpr int kCdEdgeSizeRev5 = 80;  // revisions 4 and 5

// The record (revision 7, 88 bytes).
struct JsCdEdge {
  double domain[2];    // parameter interval [t0, t1] of the edge on its curve
  double tol;          // edge tolerance; -1.0 not known (stored as 1000 times itself)
  int32_t tableIdx;    // not stored: position of the edge in the table last built from the brep
  int32_t brep;        // owning brep container (class 40)
  int32_t vertex[2];   // start and end vertex objects (class 47)
  int32_t geom;        // the 3D curve object (any geometry class); -1 when gone
  int32_t disp;        // display object (class 75) or a null placeholder (class 14)
  int32_t pedgeList;   // index list (class 4) of the coedge objects (class 45) using the edge
  int32_t reserved;    // stored and read back, not interpreted
  int32_t shade[2];    // shading display data (class 151) of the first and second side
  int32_t number;      // number of the edge within its brep, used for its name
  int16_t pedgeCount;  // entries of the coedge list (1 open edge, 2 manifold edge)
  int8_t type;         // -1 unknown, 0 standard, 1 seam, 2 degenerate
  uint8_t spare;       // stored and read back
  uint8_t exact;       // exactness flag of the geometry
  uint8_t ext;         // extension flag, copied from the table edge
  int8_t cont;         // continuity across the edge; -1 not known
  JsWireAt wire;   // colour, line type, width, display state (0 normal, >0 highlight, 255 hidden, 254 hidden pickable)
  uint8_t listed;  // not stored: the edge is on the object manager's work list
  uint8_t layer;   // layer of the edge
  uint8_t pad[7];  // not stored
};
static_assert(sizeof(JsCdEdge) == kCdEdgeSize, "an edge record is 88 bytes");
static_assert(offsetof(JsCdEdge, tableIdx) == 24 && offsetof(JsCdEdge, geom) == 40 &&
                  offsetof(JsCdEdge, pedgeList) == 48 && offsetof(JsCdEdge, shade) == 56 &&
                  offsetof(JsCdEdge, number) == 64 && offsetof(JsCdEdge, pedgeCount) == 68 &&
                  offsetof(JsCdEdge, type) == 70 && offsetof(JsCdEdge, exact) == 72 && offsetof(JsCdEdge, cont) == 74 &&
                  offsetof(JsCdEdge, wire) == 75 && offsetof(JsCdEdge, listed) == 79 && offsetof(JsCdEdge, layer) == 80,
              "edge fields at their places");

// Object variables (method 27) of an edge.
constexpr int kCdEdgeVarBrep = 59;   // the brep (read and written)
constexpr int kCdEdgeVarGeom = 100;  // the curve object (read and written)
constexpr int kCdEdgeVarDisp = 371;  // count 3, then the display object and both shading objects
constexpr int kCdEdgeVarType = 362;  // the type, one byte (read only)

// Alert of a coedge list whose live entries differ from the stored count.
constexpr int kDbErrEdgePedgeCount = 617;
// The value of JgCdEdgeListChk that makes the integrity check look at the
// coedge list.
constexpr int kCdEdgeListChkOn = 99;
// The list-check switch word the application sets; 0 at load.
extern TARVO_DB_API int JgCdEdgeListChk;

// The stored size of revision rev: 72 for 0 to 3, 80 for 4 and 5, else 88.
TARVO_DB_API int CdEdgeRevSize(int rev);

// The reader and writer: the stored fields in their order (tolerance as 1000
// times itself, the display object and shading data through the object
// layer's display-index transfer), then the label. 1 when the encoder
// cannot be opened or closed.
TARVO_DB_API int CdEdgeIo(void* ctx, intptr_t unused, JsOmObj* head, void** outRec, int* outSize, void** outEnc);

// Upgrades a record of revisions 0 to 5 to revision 7 (fields moved from the
// old layout, the second shading data -1), a revision-6 record in place;
// every revision handled has its listed flag cleared, a colour 0 becomes 7
// and its display indices naming an object of the wrong class are rebuilt.
// 1 when the record cannot be grown, the object left at its old revision;
// 1 (logged) for a null header or a record shorter than its revision's size.
TARVO_DB_API int CdEdgeRevise(intptr_t unused, JsOmObj* head);

// The domain of the edge whose arc answers a point or snap request (the arc
// reads it while the message is with it).
extern TARVO_DB_API double JgCdEdgeDomain[2];
TARVO_DB_API void CdEdgeDomainPublish(const double domain[2]);

// The registrar: revision 7 of 88 bytes with CdEdgeRevise, the reader and
// writer and the handlers of messages 0, 1, 2, 5, 6, 9, 14, 20, 22, 25, 27,
// 28, 29, 30, 32, 35, 37, 40, 41, 44, 47, 48, 50, 54, 62, 70, 75, 77, 84, 85,
// 90, 91, 92, 101, 102, 117 and 118 (the drawing, picking and vertex buffers
// of part/CdEdgeDisp.h).
TARVO_DB_API void CdEdgeClassSetup();

#pragma once
// The dimension datum (class 84): the stored form of one member of a
// dimension, its record, reader, writer, upgrade and load-time fix-up, and
// the operations that make, read, write back and adjust a dimension's datums.
#include <cstddef>
#include <cstdint>

#include "DbApi.h"
#include "common/JsAttr.h"
#include "dimeval/JsDimAttr.h"
#include "dimeval/JsDimInfo.h"
#include "om/OmTypes.h"

constexpr int kCdClsDimDat = 84;       // the dimension datum class
constexpr int kCdDatRevision = 6;      // the current stored revision
constexpr int kCdDatSize = 176;        // bytes of the current record
constexpr int kCdDatSizeRev1 = 64;     // stored sizes of the older revisions: 0 and 1
constexpr int kCdDatSizeRev3 = 80;     // 2 and 3
constexpr int kCdDatSizeRev4 = 112;    // 4
constexpr int kCdDatVarDisp = 371;     // variable key of the two display indices (negative: get)
constexpr int kCdDatErrMembers = 152;  // library error: the datum and member counts differ

// The datum record. The wire attributes come first in memory but are
// stored last; the label follows the record as for every object.
struct JsCdDat {
  JsWireAt at;         // colour code, line type, line width, display mode (255 hidden)
  uint8_t pad0[4];     // alignment, zero
  double param[3];     // radius or measured parameter, start angle, end angle (angular 48, 52, 56: flip flags)
  double value[2];     // the given value and the second value
  double altReal[3];   // the three reals of the alternate points (only while there are some)
  double overrun[4];   // the four extension-line overruns
  double extra;        // the member's real after its two values
  double reserved[3];  // stored, always 0
  int32_t extLines1;   // extension lines on side 1, less one
  int32_t extLines2;   // the same on side 2
  int32_t dim;         // the owning dimension (class 77), the parent
  int32_t points;      // the double-array object of the defining points (x, y pairs); -1 or 0 none
  int32_t disp;        // the display object of the member (a placeholder until first drawn)
  int32_t critDisp;    // the display object of the critical points; -1 none
  int32_t altPoints;   // the double-array object of the alternate points; 0 or -1 none
  int32_t ownAt;       // the datum's own attribute object (CdDmat); -1 the dimension's
  uint8_t flags[3];    // the first three bytes of the member header
  uint8_t oldFlag;     // kept from the records of revisions 2 to 4; 0 otherwise
  uint8_t pad1[4];     // alignment, zero
};
static_assert(sizeof(JsCdDat) == kCdDatSize, "the datum record is 176 bytes");
static_assert(offsetof(JsCdDat, param) == 8 && offsetof(JsCdDat, extLines1) == 136 && offsetof(JsCdDat, ownAt) == 164 &&
                  offsetof(JsCdDat, flags) == 168,
              "the datum record's layout");

// ---- the class ---------------------------------------------------------

// Registers class 84: the reader and writer, the upgrade and the handlers.
TARVO_DB_API void CdDatClassSetup();
// The reader and writer (stream level 2). A read of a current record defers
// the load-time fix-up until the bin is in place. 1 when the stream cannot
// be opened or closed.
TARVO_DB_API int CdDatIo(void* ctx, intptr_t ignored, JsOmObj* head, void** outRec, int* outSize, void** outEnc);
// The upgrade of revisions 0 to 5 to 176 bytes, then the fix-up; revision 6
// and above: 0 at once. 1 when the record cannot be grown (the head and its
// record unchanged).
TARVO_DB_API int CdDatRevise(intptr_t ignored, JsOmObj* head);
// The load-time fix-up of a datum stored at revision r (active bin): the
// fields older revisions lack, the missing defining point, the own
// attribute object of the member-attribute types. Leaves what it cannot do.
TARVO_DB_API int CdDatFixup(int revision, JsCdDat* rec);
// 1 when the count of defining points differs from the one the dimension
// type expects; 0 when it matches or the type expects none.
TARVO_DB_API int CdDatPntCntBad(int type, int count);

// ---- creation ------------------------------------------------------------

// Makes a datum of member in the active bin: dim its dimension, group the
// datum group, neighbour 0 appends (else inserts after it, taking its
// parent), hidden (display mode 255), ownAt (an attribute object of the
// member's JsDimAttr). 0, or 1 at the first failure; a failure deletes
// every object it made and leaves the group as it was.
TARVO_DB_API int CdDatCreate(int dim, int group, int neighbour, int hidden, int ownAt, const JsPerDmAttr* member);
// The same in a given document and bin.
TARVO_DB_API int CdDatCreateBin(JsObjDoc* doc, JsObjBin* bin, int dim, int group, int neighbour, int hidden, int ownAt,
                                const JsPerDmAttr* member);

// ---- reading ---------------------------------------------------------------

// A datum into a zeroed member block (its lists owned). 1 on a wrong class,
// an object that cannot be opened, short memory or unreadable attributes.
TARVO_DB_API int CdDatGetAt(JsObjHandle* dat, JsPerDmAttr* member);
// Every datum of a group into a new array (JkMemAlloc; the caller frees the
// members with dmFreePerDmAttr and the array). Outs 0 at first; a group
// below 1: 0. A failure frees what was read; outs stay 0.
TARVO_DB_API int CdDatGrpGetAt(int group, int* count, JsPerDmAttr** members);
// The points object of the group's first datum; 1 on failure.
TARVO_DB_API int CdDatGet1stPts(int group, int* points);
TARVO_DB_API int CdDatGet1stPtsBin(JsObjBin* bin, int group, int* points);
// The datum's own attribute record when it has one (else untouched); 1 on
// a wrong class or an unreadable attribute object.
TARVO_DB_API int CdDatGetOwnAt(JsObjHandle* dat, JsDimAttr* at);
// 1 when the group's first datum has a critical-point display object.
TARVO_DB_API int CdDatHasCritDisp(int group);
// The x, y range of every point of every datum: box {xmin, xmax, ymin,
// ymax, zmin, zmax}, from {1e20, -1e20, 1e20, -1e20, 0, 0}. 1 when the group
// cannot be listed, a points object cannot be opened or the box is empty.
TARVO_DB_API int CdDatGrpBox(int group, double box[6]);
// 0 when the first datum's points (and its alternate points, when it has
// some) hold data; 1 otherwise, also for a group below 1.
TARVO_DB_API int CdDatGrpCheck(int group);

// ---- values and numbers -------------------------------------------------------

// Gets (set 0) or sets value 1 (selector 0) or value 2 (selector 1) of the
// group's first datum. A set only acts beyond 1e-12 of the stored value and
// clears the datum's display. A selector outside 0..1: 1; no first datum:
// 0, nothing written.
TARVO_DB_API int CdDatDimVal(int group, int set, int selector, double* value);
// Parameter 1 (the rotation of a rotated linear dimension) of every datum;
// stops at the first failing datum (those before it changed).
TARVO_DB_API int CdDatUpdDimRot(int group, double angle);
// The four overruns of every datum, walked as CdDatUpdDimRot.
TARVO_DB_API int CdDatUpdOverrun(int group, double overrun);
// The values back from an evaluated info record: the counts must match
// (else error 152 logged, 1, nothing changed).
TARVO_DB_API int CdDatGrpPutVals(int group, const JsDimInfo* info);
// The datums updated from an info record whose member count may have
// changed by one (a datum removed and deleted, or one made after the
// current member). 1 at the first failure, the datums before it updated.
TARVO_DB_API int CdDatGrpUpdFromInfo(int* group, const JsDimInfo* info);
// On the group's first datum of bin: each index above 0 replaces its field;
// a stored revision 0 or 1 is upgraded first. 1 on failure.
TARVO_DB_API int CdDatSetIdxBin(JsObjBin* bin, int group, int dim, int points, int disp);

// ---- angles (types 48, 52, 56) ---------------------------------------------

// The flip flags of the first datum recomputed from its points (dmAngUpdate).
TARVO_DB_API int CdDatVerAng(int group, int type, int mode);
// The flip flags of the first datum reset (mode 3: parameters 1 and 2).
TARVO_DB_API int CdDatAngFlagsReset(int group, int type, int mode);

// ---- displays --------------------------------------------------------------

// Every datum of the group empties its two display objects (message 101).
TARVO_DB_API int CdDatZeroDsp(int group);
// Group-message callback: the display mode takes the byte arg1 points to.
TARVO_DB_API int CdDatSetDispMode(JsObjHandle* dat, JsObjMsg* msg);
// Writes the datum's own attribute record when it has one; 1 on a wrong
// class, a refused touch or a failed write.
TARVO_DB_API int CdDatSetOwnAt(JsObjHandle* dat, const JsDimAttr* at);

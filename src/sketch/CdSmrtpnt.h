#pragma once
// The smart point (class 141): a drawing point kept in a frame (an origin and
// a scale) with up to two smart constraints that tie it to model geometry.
#include <cstddef>
#include <cstdint>

#include "DbApi.h"
#include "sketch/CdSmrtcns.h"
#include "common/DbClasses.h"
#include "om/OmTypes.h"

constexpr int kCdSmrtpntClass = kCdClsSmrtpnt;
constexpr int kCdSmrtpntRevision = 0;

// The stored record (revision 0, 80 bytes, stored as it stands).
struct JsCdSmrtpnt {
  double p[3];           // the point in frame units
  double origin[3];      // the frame origin
  double scale;          // the frame scale
  int32_t cns[2];        // the first and second smart constraint, -1 when none
  int32_t refObj;        // the referenced object
  uint8_t unused68[12];  // not used
};
static_assert(sizeof(JsCdSmrtpnt) == 80, "a smart point record is 80 bytes");
static_assert(offsetof(JsCdSmrtpnt, cns) == 56 && offsetof(JsCdSmrtpnt, refObj) == 64, "smart point words");

// The exchange record of a smart point (1936 bytes, cleared before use).
struct JsSmrtpntData {
  double p[3];           // the point (world units)
  int32_t count;         // how many constraint records follow
  uint8_t unused28[4];   // not used
  JsSmrtcnsData cns[2];  // the constraint records, at 32 and 968
  uint8_t rest[32];      // the drawing code's own fields
};
static_assert(sizeof(JsSmrtpntData) == 1936, "smart point data is 1936 bytes");
static_assert(offsetof(JsSmrtpntData, count) == 24 && offsetof(JsSmrtpntData, cns) == 32, "point data");

// Makes a smart point in the active bin from the data: the point in frame
// units, its constraints from the data's first count records (at most two).
// 1 on failure; nothing is left behind (constraints made are deleted).
TARVO_DB_API int CdSmrtpntCreate(const JsSmrtpntData* data, const double origin[3], double scale, int base, int refObj,
                                 int* index);
// The point as data: cleared, the world point, then each stored constraint's
// data in the next record; a record counts unless it has a label copy, no
// entity and kind 6 or 7. 1 for a wrong class or a failing constraint.
TARVO_DB_API int CdSmrtpntGetSmtPt(JsObjHandle* pnt, int wantEnt, int toWorld, double framePnt[3], JsSmrtpntData* data);
// The referenced object when it opens, else -1; 1 for a wrong class.
TARVO_DB_API int CdSmrtpntGetVlidRefSmtObj(JsObjHandle* pnt, int* index);
// Stores a new frame; the frame point stays, so the world point moves.
TARVO_DB_API int CdSmrtpntSetFrame(JsObjHandle* pnt, const double origin[3], double scale);
// Sets the frame point: xyz itself with world 0, else (xyz - origin) / scale.
TARVO_DB_API int CdSmrtpntSetXyz(JsObjHandle* pnt, int world, const double xyz[3]);

// The registrar: revision 0 of 80 bytes, methods 0, 1, 2, 5, 9 and 39 (the
// regeneration: the point evaluated from its first constraint, whose entity
// is found again by label, CdSmrtRgnSmtPnt; 1 for a failing constraint).
TARVO_DB_API void CdClass141Setup();

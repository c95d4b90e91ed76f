#pragma once
// The smart constraint (class 142): ties a drawing point to one entity by a
// relation kind, a point, a direction and a parameter, keeping a copy of the
// model entity's topological label so that a regeneration can find it again.
#include <cstddef>
#include <cstdint>

#include "DbApi.h"
#include "common/DbClasses.h"
#include "om/OmTypes.h"

constexpr int kCdSmrtcnsClass = kCdClsSmrtcns;
constexpr int kCdSmrtcnsRevision = 0;

// Relation kinds the parameter rules know; any other kind has no parameter.
constexpr int kCdSmrtKindOnCurve = 5;  // a point on a curve: the parameter along it
constexpr int kCdSmrtKindDist6 = 6;    // Q at a distance along D from P
constexpr int kCdSmrtKindDist7 = 7;    // as 6
constexpr int kCdSmrtKindDist8 = 8;    // as 6
constexpr int kCdSmrtKindDist11 = 11;  // as 6
constexpr int kCdSmrtKindAngRad = 12;  // Q at an angle (the parameter) and a radius (the length) from P

// The stored record (revision 0, 120 bytes, stored as it stands).
struct JsCdSmrtcns {
  double p[3];            // the point P in frame units: (world point - frame origin) / frame scale
  double d[3];            // the direction D
  double length;          // a length in world units: the radius of kind 12
  double param;           // the parameter, by kind
  uint8_t unused64[16];   // not used
  int32_t entity;         // the referenced drawing entity's index
  int32_t entity2;        // a second entity word, stored and handed back unchanged
  int32_t lblObj;         // the label-copy object (class 30 integer array), 0 or below none
  int32_t base;           // the regeneration base value given at creation
  int32_t region;         // the region index: the entity's id of kind 2
  uint8_t unused100[8];   // not used
  int8_t kind;            // the relation kind
  int8_t subKind;         // the sub-kind, the drawing code's
  uint8_t unused110[10];  // not used
};
static_assert(sizeof(JsCdSmrtcns) == 120, "a smart constraint record is 120 bytes");
static_assert(offsetof(JsCdSmrtcns, entity) == 80 && offsetof(JsCdSmrtcns, region) == 96, "smart constraint words");
static_assert(offsetof(JsCdSmrtcns, kind) == 108, "smart constraint kind");

// The exchange record of one smart constraint between the drawing code and
// these operations (936 bytes, cleared before use).
struct JsSmrtcnsData {
  int32_t kind;         // the relation kind
  uint8_t unused4[8];   // not used here
  int32_t subKind;      // the sub-kind
  uint8_t unused16[4];  // not used here
  int32_t entity;       // the referenced entity's index
  int32_t entity2;      // the second entity word
  uint8_t unused28[4];  // not used here
  double p[3];          // the point P (world units unless said otherwise)
  double length;        // the length (world units)
  double d[3];          // the direction D
  uint8_t unused88[8];  // not used here
  double param;         // the parameter
  double q[3];          // the second point Q
  uint8_t rest[808];    // the drawing code's own fields
};
static_assert(sizeof(JsSmrtcnsData) == 936, "smart constraint data is 936 bytes");
static_assert(offsetof(JsSmrtcnsData, subKind) == 12 && offsetof(JsSmrtcnsData, entity) == 20, "data words");
static_assert(offsetof(JsSmrtcnsData, p) == 32 && offsetof(JsSmrtcnsData, length) == 56, "data P");
static_assert(offsetof(JsSmrtcnsData, d) == 64 && offsetof(JsSmrtcnsData, param) == 96, "data D");
static_assert(offsetof(JsSmrtcnsData, q) == 104, "data Q");

// The regeneration under way: 1 or more while the drawing code regenerates
// smart objects with that base value; 0 when none runs.
extern TARVO_DB_API int JgSmrtRegenBase;

// Fills a record from the data: P in frame units, the other fields copied,
// the parameter by kind, the region index and a fresh label copy of the
// model entity (the new copy is made before the old one is deleted, so a
// failed copy keeps the old). A scale of 0 is taken as 1. Always 0 once the
// arguments are there; the active bin is as it was.
TARVO_DB_API int CdSmrtcnsFill(const JsSmrtcnsData* data, int base, const double origin[3], double scale,
                               JsCdSmrtcns* record);
// Makes a constraint from the data in the active bin; 1 on failure (nothing
// added; a label copy made for it is deleted again).
TARVO_DB_API int CdSmrtcnsCreate(const JsSmrtcnsData* data, int base, const double origin[3], double scale, int* index);
// Refills an existing constraint; 1 for a wrong class or a failed touch
// (the record as it was).
TARVO_DB_API int CdSmrtcnsUpdate(JsObjHandle* cns, const JsSmrtcnsData* data, int base, const double origin[3],
                                 double scale);
// The constraint as data (every output optional): the data cleared, base
// and label object -1, same 0 first; 1 for a wrong class. With toWorld, P
// and Q in world units; with wantEnt, the entity found again as
// CdSmrtcnsEnt does (its failure gives 1). The fourth word is not read.
TARVO_DB_API int CdSmrtcnsGetData(JsObjHandle* cns, int wantEnt, int toWorld, const double origin[3], double scale,
                                  int* base, int* same, int unused, int* lblObj, JsSmrtcnsData* data);
// The stored label copy in a new array (JkMemAlloc, the caller frees it; null
// without a copy) and whether the model entity's label still equals it.
// 1 for a wrong class, a failed allocation or a model entity without label
// (the array freed, *label null).
TARVO_DB_API int CdSmrtcnsGetLbl(JsObjHandle* cns, int* same, int** label);
// The stored entity, searched again by label during a regeneration of the
// constraint's base; an entity inactive in the project bin becomes -1.
// The label test's status.
TARVO_DB_API int CdSmrtcnsEnt(JsObjHandle* cns, int* same, int* entity);

// The registrar: revision 0 of 120 bytes, methods 0, 1, 2, 5 and 9.
TARVO_DB_API void CdClass142Setup();

#pragma once
// The unit table and the current length and mass units.
#include <cstdint>

#include "DbApi.h"

// One unit: stored units per one of this unit, its name, its kind (2 length,
// 3 angle, 4 mass, 5 density, 6 area, 7 volume, 8 moment of inertia) and its
// code within the kind.
struct JsCfUnit {
  double factor;
  char name[16];
  int32_t kind;
  uint8_t id;
};

constexpr int kJgCfMax = 67;
extern TARVO_DB_API JsCfUnit JgCf[kJgCfMax];
extern TARVO_DB_API const int JgCfMax;
// Rows filled (0 empties the table).
extern TARVO_DB_API int JgCfCnt;
// Current length unit (millimetre after start-up) and its factor.
extern TARVO_DB_API JsCfUnit JgCfLin;
extern TARVO_DB_API double JgInLinConv;
// Current mass unit (all zero until one is set).
extern TARVO_DB_API JsCfUnit JgCfMass;
// Ids of the length and mass units the configuration names ("Jk.Units",
// "Jk.MassUnits"): 1 (mm) and 12 (kg) until it names one. Only recorded
// here; their users apply them.
extern TARVO_DB_API uint8_t JgCdInitUnits;
extern TARVO_DB_API uint8_t JgCdInitMassUnits;

// A unit record of the given fields, the name cut to 15 characters (internal).
JsCfUnit CdCfUnitMake(double factor, const char* name, int kind, int id);

// Reads the unit named by a configuration key (at most size bytes) into
// out, its id; a name the table lacks raises error 212 with the name and
// leaves out: 1. 0 when the key is absent or names a unit;
// kJkConfigReadFailed when the read itself failed (internal).
int CdCfConfigUnit(const char* key, int size, uint8_t* out);

// Fills the table (afresh: a second call does not add the rows again),
// makes the millimetre current and records the configured units. 1 when a row does not fit (error 13) or the millimetre
// cannot be made current; a configured name the table lacks raises error 212 with the name (CdErrStr) and start-up goes
// on with the id kept; else 0.
TARVO_DB_API int CdCfInit();
// Looks a unit up by name: factor, id and kind where given, preset to 1.0,
// 1 and 0. An empty name answers the presets with 0. "gm" is read as "g",
// and a final digit after a letter as a power ("mm2" is "mm^2"). 1 (error
// 14 with the name as given) when no row has that name; 1 (logged) for a
// null name.
TARVO_DB_API int CdCfGetByName(const char* name, double* factor, int* id, int* kind);
// Looks a unit up by kind and id: factor and name (at most size bytes) where
// given; presets 1.0 and "". A kind below 2 answers the presets with 0. 1
// (logged) when the table has no such row.
TARVO_DB_API int CdCfGetById(int kind, int id, double* factor, char* name, int size);
// The factor of unit id of a kind: 1.0 for an id below 0, a kind below 2 or
// a unit the table lacks (error 14).
TARVO_DB_API double CdCfGetVal(int kind, int id);
// Makes length unit id current (JgCfLin, JgInLinConv); 0 or 1.
TARVO_DB_API int CdCfSetLin(int id);
// Makes mass unit id (11 to 14) current (JgCfMass); 0 or 1. Another id
// changes nothing and answers 0.
TARVO_DB_API int CdCfSetMass(int id);
// 1 when the current length unit is "mic", "mm", "cm" or "m" (id below 4);
// "dm" and "mil" do not count as metric.
TARVO_DB_API int CdCfIsMetric();

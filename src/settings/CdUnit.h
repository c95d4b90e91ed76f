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

// A unit record of the given fields, the name cut to 15 characters (internal).
JsCfUnit CdCfUnitMake(double factor, const char* name, int kind, int id);

// Fills the table and makes the millimetre current; 0 or 1.
TARVO_DB_API int CdCfInit();
// Looks a unit up by kind and id: factor and name (at most size bytes) where
// given; presets 1.0 and "". A kind below 2 answers the presets with 0. 1
// (logged) when the table has no such row.
TARVO_DB_API int CdCfGetById(int kind, int id, double* factor, char* name, int size);
// Makes length unit id current; 0 or 1.
TARVO_DB_API int CdCfSetLin(int id);

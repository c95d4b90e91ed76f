#pragma once
// A finished topology table applied to the geometry database.
#include "DbApi.h"
#include "table/TopTable.h"

// Every geometry record naming a unit-square line (types 11 to 14) gets a
// real copy of it (JkRplcInstGeom), in list order; then every shape that is
// not DELETED, in list order, is deleted when it has no shell (a negative
// shl_indx, JkShapeDel) or has its shell tree's face surfaces handed to the
// geometry database (JkShlGroupConnFcs). 0; 1 (logged) for a null table;
// otherwise the status of the first step that fails, which ends the
// application: the geometry records copied and the shapes deleted before it
// stay so (a shape whose deletion fails is left as it was), the surfaces
// handed over stay in the database.
TARVO_DB_API int ApplyTopTab2Db(JsApplTopTable* tt);

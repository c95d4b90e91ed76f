#pragma once
// The material attribute record and the active material.
#include "DbApi.h"
#include "om/OmTypes.h"

// A material: its name (an object-manager name) and its density.
struct JsMtAt {
  JsOmName name;
  double density;
};

// The material new parts take.
extern TARVO_DB_API JsMtAt JgActMtat;

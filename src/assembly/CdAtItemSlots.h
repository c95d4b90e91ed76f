#pragma once
// Internal to the folder: the equation services attribute items show their
// linked equations through, kept by the features subsystem, which is not
// built yet; a call while a slot is unset answers 1 with the missing
// operation logged (Db 9012).
#include "DbApi.h"

struct JsCdAtItemCalls {
  // The name (a 64-byte buffer) and value of an equation object.
  int (*eqGetData)(int equation, char* name, double* value);
  // The equation of that name in the editing target's part; -1 none.
  int (*eqFind)(const char* name);
  // The equation's value for a part-state id (1: none that is a number).
  int (*eqGetValCfg)(int equation, int stateId, double* value);
  // The material name (a 256-byte buffer) of the configuration of a
  // part-state id.
  int (*cfgMaterial)(int stateId, char* name);
};
TARVO_DB_API extern JsCdAtItemCalls JgCdAtItemCalls;

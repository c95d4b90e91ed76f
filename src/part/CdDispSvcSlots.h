#pragma once
// The display-data and curve-object services that both the face and the edge
// display call before their owners exist: one call table, one slot per
// operation, filled by those owners when they arrive (tests fill it with
// doubles). What each caller does while a slot is unset is its row in
// src/README.md.
#include "DbApi.h"

struct JsCdDispSvcCalls {
  // Display data (CdShdEchoSkipDisp): non-zero when the shading echo skips
  // the object.
  int (*shdEchoSkipDisp)(int object);
};
extern TARVO_DB_API JsCdDispSvcCalls JgCdDispSvcCalls;

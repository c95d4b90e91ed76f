#pragma once
// The label-manager operations the part's record chores call before the
// label manager exists: one call table, filled by its owner when it
// arrives (tests fill it with doubles). A caller logs Db 9012 and answers 1
// while a slot is unset.
#include "DbApi.h"

struct JsCdPartDispCalls {
  // The position of the parent label of a label, -1 when it has none.
  int (*lblGetPar)(const int* label);
  // A pointer into the label at its position code, null when it has none.
  int* (*lblPosCodePtr)(int* label);
};
TARVO_DB_API extern JsCdPartDispCalls JgCdPartDispCalls;

#pragma once
// Pick processes: the numbered pick steps of a command, whose picked object
// an input list keeps in item 100 + the process number.
#include "DbApi.h"

// The first input item of the pick processes (process n is item 100 + n).
constexpr int kCdPickProcItem0 = 100;

// The object picked by process of inputList, read in the bin of
// object-manager slot level (the active bin for a negative level): 0 and
// *data the object index; 1 and *data -1 when the list or the process is
// negative, the item holds no object or the slot cannot be entered. The
// active bin and slot are as before on every way out.
TARVO_DB_API int CdPickProcGetData(int level, int inputList, int process, int* data);
// 1 when CdPickProcGetData succeeds, else 0.
TARVO_DB_API int CdPickProcExists(int level, int inputList, int process);

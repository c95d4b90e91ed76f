// The busy flag of the bill-of-materials evaluation.
#include "drawtable/CdBomEval.h"

int JgCdBomEvalBusy = 0;

int CdBomEvalBusyGet() { return JgCdBomEvalBusy; }

// The evaluation driver of dimensions.
#include "dimcalc/DmEvalDim.h"

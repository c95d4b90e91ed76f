// The hooks the number objects call (AnnotHooks.h).
#include "annot/AnnotHooks.h"

int (*JkDbNumPntCreate)(const double* point, int* index) = nullptr;

// The variable-value callbacks of the expression evaluator. Variables are
// the equations of the active target; no equation is kept, so every look-up
// answers "unknown".
#include "feature/CdVarCb.h"

int CdVarGetNumVal(const char*, double* value) {
  if (value) *value = 0.0;
  return 1;
}

int CdVarGetValObj(const char*, int* obj) {
  if (obj) *obj = -1;
  return 1;
}

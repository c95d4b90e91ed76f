// The hooks of the annotation objects, unset until their operations exist.
#include "annotobj/AnnotObjHooks.h"

JsCdCellCalls JgCdCellCalls{};

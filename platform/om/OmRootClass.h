#pragma once
// Root classes: the classes whose objects head a file (parts, assemblies,
// drawings), which name-and-class texts and root searches single out.
#include "om/OmTypes.h"

// Marks (flag non-zero) or unmarks a registered class id as a root class;
// 1 (logged) for an id outside the registry.
TARVO_OM_API int OmClassRootSet(int cls, int flag);
// Non-zero for a class marked as a root class; 0 for any other id.
TARVO_OM_API int IsRootClass(int cls);

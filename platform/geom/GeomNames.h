#pragma once
// Names of geometry kinds for dumps.
#include "geom/GeomApi.h"

// The name of a geometry-list kind (1 curve, 2 surface, 11-14 instance
// curves, ...) into buf (at least 32 characters); 0, or 1 for an unknown kind
// (buf then holds "unknown(<kind>)").
TARVO_GEOM_API int JkGeomTypeStr(int kind, char* buf);
// The name of a curve kind (line, arc, circle, free form, ...); never null.
TARVO_GEOM_API const char* JkCurvMethodStr(int kind);
// The name of a surface kind (plane, cylinder, ...); never null.
TARVO_GEOM_API const char* JkSurfMethodStr(int kind);

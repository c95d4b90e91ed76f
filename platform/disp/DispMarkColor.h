#pragma once
// Arrow heads and marker cubes drawn in a colour of their own (the
// colour in force is left as it was).
#include "disp/DispApi.h"
#include "disp/DispTypes.h"

// As diDrawArrowHead and diDrawMarkerCube, in colour (null: the colour in
// force). A null point or direction draws nothing (1, logged); a pick pass
// answers a hit as the plain forms do.
TARVO_DISP_API int diDrawArrowHeadColor(double size, const float tip[3], const float dir[3], const DiColor* color);
TARVO_DISP_API int diDrawMarkerCubeColor(double size, const float centre[3], const DiColor* color);

#pragma once
// The sheet and sketch grid handed to the display's grid entry, over the
// viewport or over a box within it.
#include "DbApi.h"

// The least on-screen spacing in pixels of the viewport's grid and of the
// boxed grid; a denser grid is not drawn.
constexpr double kCdGridMinPixels = 5.0;
constexpr double kCdGridBoxMinPixels = 10.0;
// The least view-normal component across the plane that shows a grid.
constexpr double kCdGridNormalMin = 0.98;

// The grid of a kind and spacing over the current viewport: only in draw
// phase 2, not printing, while the view looks straight at the plane (the
// view normal's z in the current placement above 0.98 in size) and the
// spacing is at least kCdGridMinPixels on screen (a NaN spacing is not).
// The grid record takes the spacing in x and y, the viewport's area in the
// placement's coordinates (its corners through world coordinates), its
// lower-left corner, the offset of the first line past it (in [0, spacing)),
// the kind and, for kinds 1 and 2, the environment's grid colour of the kind;
// the active wire attribute is then handed back to the display. The grid
// entry's answer, 0 when nothing is drawn; 1 (logged) when the viewport's
// corners cannot be mapped.
TARVO_DB_API int CdDispGridDraw(int kind, double spacing);
// The same within box (xmin, ymin, xmax, ymax) cut to the viewport, at least
// kCdGridBoxMinPixels apart: the corner snapped to the first line inside the
// box (offset 0), the area from it to the box's far side. An empty cut, or
// one no line crosses, draws nothing (0); 1 (logged) for a null box.
TARVO_DB_API int CdDispGridDraw2(const double box[4], int kind, double spacing);

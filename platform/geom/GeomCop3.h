#pragma once
// The polyline of a display record stream: the lines, polylines, circles,
// arcs and approximated curves of the float streams curves are drawn from,
// as one polyline of points and parameters.
#include "core/JsGeom.h"
#include "geom/GeomApi.h"

// The number of values an item of kind has after its kind word, item its
// first value and left the values from there to the stream's end (kinds
// without values and kinds no reader knows: 0); -1 when a count inside the
// item is not a whole non-negative number or the item runs past left.
TARVO_GEOM_API long long JkCop3ItemLen(int kind, const float* item, long long left);

// stream holds nFloats floats: the item count N, then N items, each its kind
// and its values (2 line, 3 polyline, 5 and 20 circle, 6 arc, 23
// approximated curve carry lines; every other kind is stepped over by its
// length). The items become one polyline of *count points in a new array
// *pts, with in *params, for every point, its parameter in the item it comes
// from: the fraction of the item's length (a line, polyline, circle or arc
// runs from 0 to 1), the curve's own parameter for an approximated curve. An
// item that starts where the polyline ends (within JgTolPoint) shares that
// point (and keeps the parameter it ends with). Circles and arcs are cut into chords within tol; an approximated
// curve gives the coarser of its two polylines when that one is within tol,
// else the finer. *plTol is the farthest the polyline may lie from what it
// follows (0 when every item is straight). A stream without lines gives 0
// points and null arrays. Both arrays are JkMem storage the caller frees. 1,
// logged, with the outputs untouched, for a null argument, a tolerance that
// is not a positive number, or a count that is negative, not a whole number
// or runs past nFloats.
TARVO_GEOM_API int JkCop3InqPline(const float* stream, double tol, int nFloats, int* count, JsPoint** pts,
                                  double** params, double* plTol);

// The stream as a list of polylines: every line, polyline, circle, arc and
// approximated curve item starts a polyline of its own unless it starts
// where the one before ends (within JgTolPoint), cut as JkCop3InqPline
// cuts. *nLines polylines, (*counts)[i] points in (*lines)[i]; the count
// array, each point array and the array of arrays are JkMem storage the
// caller frees. A stream without lines gives 0 and null arrays. 1, logged,
// with the outputs untouched, on the inputs JkCop3InqPline refuses.
TARVO_GEOM_API int JkCop3GetPlineList(const float* stream, double tol, int nFloats, int* nLines, int** counts,
                                      JsPoint*** lines);

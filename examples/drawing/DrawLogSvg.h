#pragma once
// The sheet drawn through the library's display passes and what the
// display layer was asked to draw (its draw log) written as an SVG picture.
#include "om/OmTypes.h"

// Draws the sheet (its drawings, views, dimensions, texts and tables) and
// writes the draw log's lines, arcs, circles, texts and fills to path in
// sheet millimetres, on a page of width x height (the paper of the sheet's
// drawing, its corner at the origin). 0; 1 when the drawing or the file
// fails.
int DrawSheetSvg(JsObjHandle* sheet, double width, double height, const char* path);

#pragma once
// The sheet drawn through the library's display passes and what the
// display layer was asked to draw (its draw log) written as an SVG picture.
#include "om/OmTypes.h"

// Draws the sheet (its drawings, views, dimensions, texts and tables) and
// writes the draw log's lines, arcs, circles, texts and fills to path in
// sheet millimetres. 0; 1 when the drawing or the file fails.
int DrawSheetSvg(JsObjHandle* sheet, const char* path);

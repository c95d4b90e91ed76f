#pragma once
// The builders of the default attribute records of new objects: each fills
// one record with the library's defaults (the configured colours and
// widths, the drafting standard and, where a class is given, the look that
// drawing sheets (class 90) and drawings (class 91) take from elsewhere:
// colour 253, line type 254, width 255). A null record is refused: 1,
// logged.
#include "DbApi.h"
#include "display/CdGblAttr.h"  // the line, point and surface defaults
#include "common/JsAttr.h"
#include "dimeval/JsDimAttr.h"
#include "feature/CdMtat.h"
#include "startup/DbSettings.h"
#include "style/JsStyAttr.h"
#include "drawview/CdV3at.h"  // JkCdGblV3At, kept here for the includers of this header
#include "view/JsV3Attr.h"

// Hatch attribute: spacing 3.175, drawing line colour, width 1. 0.
TARVO_DB_API int JkCdGblHtAt(int cls, JsHatAtInfo* attr);
// Text attribute: the default font, height 3.175, the text colour. 0.
TARVO_DB_API int JkCdGblTxAt(int cls, JsCdTextAt* attr);
// Table attribute; the status of its last text copy.
TARVO_DB_API int JkCdGblTblAt(int cls, JsCdTblAt* attr);
// Drafting symbol attribute, its size code by the drafting standard. 0.
TARVO_DB_API int JkCdGblSymAt(JsCdSym* attr);
// Dimension attribute of kind 0 (plain), 1 (manufacturing information) or
// 2 (measuring tools), from the defaults of the configured standard. 0, 1
// when a step failed (a configuration read, the font list, out of memory).
TARVO_DB_API int JkCdGblDmAt(int kind, JsDimAttr* attr);
// Material "Aluminum" (a name of the current document, else of the global
// document), density 2643.0; the status of the name set.
TARVO_DB_API int JkCdGblMtAt(JsMtAt* attr);
// Rendering attribute record of parts (class 124). 0.
TARVO_DB_API int JkCdGblCgAt(JsCdCgAt* attr);

#pragma once
// The builders of the default attribute records of new objects that start-up
// keeps: the material and the rendering attribute of parts. A null record is
// refused: 1, logged. The builders of the line, point and surface defaults
// are display/CdGblAttr's, those of the drafting defaults (texts, tables,
// symbols, hatches, views, dimensions) style/CdStyGblAttr's; this header
// includes both for its includers.
#include "DbApi.h"
#include "display/CdGblAttr.h"  // the line, point and surface defaults, kept here for the includers of this header
#include "feature/CdMtat.h"
#include "startup/DbSettings.h"
#include "style/CdStyGblAttr.h"  // the drafting defaults, kept here for the includers of this header

// Material "Aluminum" (a name of the current document, else of the global
// document), density 2643.0; the status of the name set.
TARVO_DB_API int JkCdGblMtAt(JsMtAt* attr);
// Rendering attribute record of parts (class 124). 0.
TARVO_DB_API int JkCdGblCgAt(JsCdCgAt* attr);

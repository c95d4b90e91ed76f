#pragma once
// The builders of the default line, point and surface attribute records of
// new objects, from the configured colours and widths (drawing sheets,
// class 90, and drawings, class 91, take colour 253, line type 254 and
// width 255 from elsewhere). A null record is refused: 1, logged.
#include <cstdint>

#include "DbApi.h"
#include "common/JsAttr.h"
#include "settings/DbAttrColors.h"  // CdClsIsDrawing, CdAttrByte, CdWireAtOf, kept here for the includers of this header

// Line attribute of new wires: parts (89) the part wire colour and width,
// 2D sketches (70) the drawing line colour and width, classes 90 and 91
// (253, 254, 255); any other class leaves the record. 0.
TARVO_DB_API int JkCdGblLnAt(int cls, JsWireAt* attr);
// Point attribute: the marker colour (253 for 90 and 91), line type 3,
// width 1. 0.
TARVO_DB_API int JkCdGblPntAt(int cls, JsWireAt* attr);
// Surface attribute of parts (its name left), then the configured part
// colours ("Jk.PartFrontColor", "Jk.PartBackColor"). 0, kJkConfigReadFailed
// when a colour could not be read.
TARVO_DB_API int JkCdGblSfAt(JsSurfAt* attr);

// The red, green and blue of palette index (0 to 255) into out[3].
void DbPaletteRgb(uint8_t* out, int index);

// The red, green and blue a configuration key sets into out[3], else the
// fallback's. 0, also when the key is unset or unreadable (the fallback is
// taken); kJkConfigReadFailed when the read itself failed.
int DbConfigRgb(const char* key, uint8_t* out, uint8_t r, uint8_t g, uint8_t b);

// The configured part colours on a surface attribute: the front colour and
// JgCdSurfAtColorIdx, the back colour and the display's back colour. 0,
// kJkConfigReadFailed when a read itself failed.
int DbPartColorStep(JsSurfAt* attr);

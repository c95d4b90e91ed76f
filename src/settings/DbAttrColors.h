#pragma once
// The configured colours that the default attributes of new objects are
// built from (start-up's configuration sets them), and the small helpers
// that make attribute bytes of them. Here, below the display that draws with
// them, so that the builders of the drafting attributes (styles, views) can
// read them.
#include <cstdint>

#include "DbApi.h"
#include "common/DbClasses.h"
#include "common/JsAttr.h"

// Colour indices (palette entries of the display library).
extern TARVO_DB_API int JgWireColor;  // part wires
extern TARVO_DB_API int JgLineColor;  // drawing lines
extern TARVO_DB_API int JgPointColor;
extern TARVO_DB_API int JgTextColor;
extern TARVO_DB_API int JgThreadColor;
extern TARVO_DB_API int JgTangentColor;
extern TARVO_DB_API int JgAuxColor;

// A drawing sheet or a drawing: the classes whose defaults come from elsewhere.
inline bool CdClsIsDrawing(int cls) { return cls == kCdClsSheet || cls == kCdClsDrawing; }
inline uint8_t CdAttrByte(int v) { return static_cast<uint8_t>(v); }
// A wire attribute of a colour, line type and width.
inline JsWireAt CdWireAtOf(int color, int lineType, int width) {
  return JsWireAt{CdAttrByte(color), CdAttrByte(lineType), CdAttrByte(width), 0};
}

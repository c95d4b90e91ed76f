// The display data's fills of the hooks of triangulation and the geometry
// layer (DispDataHooksFill.h).
#include "dispdata/DispDataHooksFill.h"

#include "common/DbHookFill.h"
#include "dispdata/CdNrbCurveOnly.h"
#include "dispdata/PuAdd.h"
#include "geom/GeomTol.h"
#include "om/OmTypes.h"
#include "tess/TessHooks.h"

namespace {

// A temporary line of triangulation: its index in *line (-1 none).
int TessLine(const double pts[6], int colour, int lineType, int width, int* line) {
  JsObjHandle h{-1, nullptr, 0};
  const int st =
      PuAddLine(pts, static_cast<uint8_t>(colour), static_cast<uint8_t>(lineType), static_cast<uint8_t>(width), &h);
  if (line) *line = h.idx;
  return st;
}

// The geometry layer's annotation display: a text, its position, its height
// and its colour (an int).
int AnnoDisp(void* text, void* pos, double size, void* colour) {
  return PuAddText(static_cast<const char*>(text), static_cast<const double*>(pos), size,
                   static_cast<const int*>(colour));
}

}  // namespace

void DispDataHooksFill() {
  DbHookFill(JgTessPuAddLine, TessLine);
  DbHookFill(JkDbAnnoDisp, AnnoDisp);
  DbHookFill(JkDbCrvEntGet, CdNrbGetCurveOnly);
}

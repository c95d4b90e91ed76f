// The default line, point and surface attributes of new objects, and the
// palette and configured colours they are made of.
#include "display/CdGblAttr.h"

#include <cstring>

#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "core/JkConfig.h"
#include "settings/CdColor.h"
#include "disp/DispGlobals.h"
#include "display/CdDispAttr.h"

// Fills default attribute records from the palette, the configuration and the display's globals.
// The surface record is built in layers: fixed properties and palette colours first, then the
// configured part colours on top, so a key that gives no colour leaves the palette's. The part
// colour step also writes display globals, so its effect reaches beyond the record passed in.
void DbPaletteRgb(uint8_t* out, int index) {
  // The mask wraps the index into 0 to 255: 256 reads entry 0 and -1 reads entry 255.
  const DiColor& c = JgColorEnv.color[index & 0xFF];
  out[0] = c.r;
  out[1] = c.g;
  out[2] = c.b;
}

int DbConfigRgb(const char* key, uint8_t* out, uint8_t r, uint8_t g, uint8_t b) {
  int cr = r, cg = g, cb = b;
  const int st = JkConfigRGB(key, &cr, &cg, &cb);
  // The fallback is put back whole, so whatever a read without success left in the three ints does
  // not reach out.
  if (st != 0) {
    cr = r;
    cg = g;
    cb = b;
  }
  out[0] = CdAttrByte(cr);
  out[1] = CdAttrByte(cg);
  out[2] = CdAttrByte(cb);
  return st == kJkConfigReadFailed ? st : 0;
}

int DbPartColorStep(JsSurfAt* attr) {
  int r = 0, g = 0, b = 0;
  const int front = JkConfigRGB("Jk.PartFrontColor", &r, &g, &b);
  if (front == 0) {
    attr->front[0] = CdAttrByte(r);
    attr->front[1] = CdAttrByte(g);
    attr->front[2] = CdAttrByte(b);
    CdColorRgbToIdx(r, g, b, &JgCdSurfAtColorIdx);
  }
  // r, g and b still hold the front colour here, which is harmless because they are used only on
  // status 0. A failed front read does not stop the back read.
  const int back = JkConfigRGB("Jk.PartBackColor", &r, &g, &b);
  if (back == 0) {
    attr->back[0] = CdAttrByte(r);
    attr->back[1] = CdAttrByte(g);
    attr->back[2] = CdAttrByte(b);
    JgVBackColor = DiColor{CdAttrByte(r), CdAttrByte(g), CdAttrByte(b)};
  }
  return front == kJkConfigReadFailed || back == kJkConfigReadFailed ? kJkConfigReadFailed : 0;
}

int JkCdGblLnAt(int cls, JsWireAt* attr) {
  if (!attr) return DbErrLog(kDbErrNullArg, "JkCdGblLnAt");
  if (cls == kCdClsPart) {
    *attr = CdWireAtOf(JgWireColor, 0, JgWireThickness);
  } else if (cls == kCdClsSketch) {
    *attr = CdWireAtOf(JgLineColor, 0, JgLineThickness);
  } else if (CdClsIsDrawing(cls)) {
    *attr = CdWireAtOf(253, 254, 255);
  }
  return 0;
}

int JkCdGblPntAt(int cls, JsWireAt* attr) {
  if (!attr) return DbErrLog(kDbErrNullArg, "JkCdGblPntAt");
  *attr = CdWireAtOf(CdClsIsDrawing(cls) ? 253 : JgPointColor, 3, 1);
  return 0;
}

int JkCdGblSfAt(JsSurfAt* attr) {
  if (!attr) return DbErrLog(kDbErrNullArg, "JkCdGblSfAt");
  constexpr uint8_t kProp[8] = {0, 15, 64, 0, 20, 90, 25, 0};
  std::memcpy(attr->prop, kProp, sizeof(kProp));
  DbPaletteRgb(attr->front, 5);
  DbPaletteRgb(attr->back, 2);
  DbPaletteRgb(attr->third, 15);
  return DbPartColorStep(attr);
}

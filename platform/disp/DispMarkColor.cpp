// Arrow heads and marker cubes drawn in a colour of their own.
#include "disp/DispMarkColor.h"

#include "disp/DispErr.h"
#include "disp/DispInt.h"

namespace {

// Leaves a refused call in the draw log too, with status 1 and no values, so the log still shows
// that it was made.
int Bad(const char* call) {
  DiErrLog(kDispErrNullArg, call);
  return Rec(call).done(1);
}

// A null colour adds no integers, so an entry with three carries its own colour and one with none
// used the colour in force. Returns r itself, so done() can be chained.
Rec& Colour(Rec& r, const DiColor* c) {
  if (c) r.i(c->r).i(c->g).i(c->b);
  return r;
}

}  // namespace

int diDrawArrowHeadColor(double size, const float tip[3], const float dir[3], const DiColor* color) {
  if (!tip || !dir) return Bad("diDrawArrowHeadColor");
  const float p[6] = {tip[0], tip[1], tip[2], dir[0], dir[1], dir[2]};
  Rec r("diDrawArrowHeadColor");
  r.r(size).pts(3, p, 2);
  return Colour(r, color).done(DiEntryHit());
}

int diDrawMarkerCubeColor(double size, const float centre[3], const DiColor* color) {
  if (!centre) return Bad("diDrawMarkerCubeColor");
  Rec r("diDrawMarkerCubeColor");
  r.r(size).pts(3, centre, 1);
  return Colour(r, color).done(DiEntryHit());
}

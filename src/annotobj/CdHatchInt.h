#pragma once
// Internal to the hatch: the handlers of its drawing, picking and plot
// messages, and the boundary steps its hatching and its clipping share.
#include <vector>

#include "annotobj/CdHatch.h"
#include "geom/GeomParTol.h"
#include "geom/GeomPrfHatch.h"
#include "om/OmTypes.h"

namespace Halvern::Tarvo::Db::HatchInt {

// Messages 6 and 117: the hatch lines drawn (rebuilt first from a placeholder).
int HatchDraw(JsObjHandle* h, JsObjMsg* msg);
// Message 25: the pick traversal.
int HatchPick(JsObjHandle* h, JsObjMsg* msg);
// Message 118: the plot output; always 0.
int HatchPlot(JsObjHandle* h, JsObjMsg* msg);

// Boundary entries owned until handed on (their curves purged with them).
struct Ents {
  std::vector<JsPrfCrvEnt> e;
  Ents() = default;
  Ents(const Ents&) = delete;
  Ents& operator=(const Ents&) = delete;
  ~Ents() { Clear(); }
  void Clear() {
    JkCrvEntPurge(n(), e.data());
    e.clear();
  }
  int n() const { return static_cast<int>(e.size()); }
};

// The NURBS curve of an object (its own copy) as an entry with the object as
// its source; false when it is not a curve.
bool CurveEntry(int idx, JsPrfCrvEnt* out);

// The loops of the entries at the profile tolerance computed from them
// (*tol, the caller's to free with JkTol2Del whatever the answer): around
// the hatch's inside point when it has one, else every loop with open
// chains closed; the elements' spare[0] name the entries' sources. 0 with
// *prf empty when no loop is found; 1 on a failure (*prf empty).
int HatchLoops(const JsCdHatch& r, const Ents& ents, JsTol2* tol, JsGeomPrf* prf);

// The hatch's pattern laid over the loops with its spacing, origin and
// angle (degrees): the pattern's or the hatching's status (kHatNothing when
// no segment results).
int HatchSegs(const JsCdHatch& r, JsGeomPrf* prf, JsHatRes* res);

}  // namespace Halvern::Tarvo::Db::HatchInt

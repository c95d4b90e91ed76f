#pragma once
// Area properties and hatching of a profile-loop tree in parameter space:
// the signed area, its moments and principal axis, and the straight lines
// across the profile at a spacing, cut into their stretches inside it.
#include <vector>

#include "geom/GeomApi.h"
#include "geom/GeomProfile.h"

// Area properties of a profile tree (its loops' boundary polygons).
struct JsAreaProps {
  double area;     // signed area (counter-clockwise outer loops add)
  double mom[2];   // first moments: the integrals of u and v
  double mom2[3];  // second moments: of u u, v v and u v
  double theta;    // the angle of the principal axis of largest spread (AreaEtc)
};

// The area, first and second moments of every loop of the tree (each by its
// polygon, made first when missing). tol is kept for the callers. 1 for a
// null argument or a polygon that cannot be made.
TARVO_GEOM_API int AreaPrfLoop(JsPrfLoop* prf, double tol, JsAreaProps* out);
// theta from the second moments about the centroid (0 when the spread is
// alike in every direction). 1 when the area is 0.
TARVO_GEOM_API int AreaEtc(JsAreaProps* props);

// One stretch of a hatch line inside the profile: the line's index k and
// its crossing parameters along the line direction.
struct JsHatchLine {
  int k;
  std::vector<double> cross;
};
struct JsHatch {
  double dir[2];                   // unit direction of the lines
  double off[2];                   // unit offset direction between lines
  double spacing;                  // line spacing
  std::vector<JsHatchLine> lines;  // by k, then along the line
};

// Lines start + k spacing off (k = 0, 1, ... while inside the profile's
// extent along off), off = the direction at theta + pi / 2; each line's
// crossings with the polygons, paired in order, give one record per
// stretch inside. *out new (HatPrfLnFree). 1 for a null argument, a
// spacing not above 0 or a polygon that cannot be made.
TARVO_GEOM_API int HatPrfLoop(JsPrfLoop* prf, double spacing, double u0, double v0, double theta, JsHatch** out);
TARVO_GEOM_API int HatPrfLnFree(JsHatch** hatch);

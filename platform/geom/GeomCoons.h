#pragma once
// Internal: the control net of a Coons patch (the two ruled surfaces between
// opposite sides less the bilinear surface of the corners), exact in the
// B-spline bases of polynomial sides.
#include <vector>

#include "geom/NurbsCore.h"

namespace geomcoons {

// A net over [0, 1]^2: the bases in u and v (their P unused) and the control
// points, 3 doubles each, u fastest.
struct Net {
  nrb::Bs u, v;
  std::vector<double> P;
};

// The Coons net of four polynomial 3D sides (stride 3), each over [0, 1] and
// running the way its parameter grows: bottom (v = 0) and top (v = 1) in u,
// left (u = 0) and right (u = 1) in v. The corners are taken from bottom and
// top; the sides are brought to common bases in pairs first.
Net CoonsNet(nrb::Bs bottom, nrb::Bs right, nrb::Bs top, nrb::Bs left);

}  // namespace geomcoons

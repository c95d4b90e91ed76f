#pragma once
// Closest-point building blocks shared by projection, intersection,
// recognition and offsets (internal, not exported).
#include <utility>
#include <vector>

#include "geom/GeomKern.h"

namespace geomprj {

// A crossing of the line p + w D with a surface at parameters (u, v).
struct LineSrfHit {
  double w, u, v;
};
// The crossings with w >= -tol, in the order found. 0; 1 when the surface
// cannot be converted, 2 when the intersection fails (out empty then).
int lineSrfHits(const JsNurbSurf* srf, const JsPoint& p, const JsPoint& D, double tol, std::vector<LineSrfHit>& out);

// Newton on (C(t) - P) . C'(t) = 0 from t, clamped into [a, b] (or wrapped
// around it for a closed curve), with step halving so the distance never
// grows. false only for a curve with no tangent at all.
bool newtonCrv(const geomk::CrvEnt& e, JsPoint P, double a, double b, double& t, bool wrap, int maxIt);
// Globally nearest point over [a, b]: samples of every span, Newton from the
// best local minima.
bool nearestOnCrv(const geomk::CrvEnt& e, JsPoint P, double a, double b, double& t, JsPoint& foot, double& d);

// Answers of the surface searches below.
enum FootCode : int {
  kFootInside = 0,    // settled inside (or on a bound with the gradient pointing in)
  kFootNotFound = 1,  // no candidate at all
  kFootOnBound = 5,   // settled on a bound that holds it back
};

// Newton on the distance to a surface within box (u0, u1, v0, v1), bound
// constrained: kFootInside or kFootOnBound. Knot lines where the surface may
// bend (creases) are crossed like bounds: the search stops on one and moves
// along it or on across it as the distance falls. A closed direction the box
// covers whole runs round across its seam (the answer reduced into the
// domain). A box of no width in a direction holds that parameter.
int newtonSrf(const geomk::Srf& s, JsPoint P, const double box[4], double& u, double& v, int maxIt, double uvTol);
// A knot cell of a surface within a search box: the box of its control
// points (the patch lies inside it) and its parameter box.
struct SrfCell {
  double lo[3], hi[3];
  double box[4];
  int iu, iv;  // its spans
};
std::vector<SrfCell> srfCells(const geomk::Srf& s, const double box[4]);
// Globally nearest point within box: the cells nearest first, Newton kept
// inside each from the nearest points of a grid over it and along the bounds
// of box it lies on, until no cell can hold a nearer foot.
// Answers as newtonSrf, kFootNotFound when nothing was found. prepared: the
// cells of (s, box) made once for many points, or null.
int nearestOnSrf(const geomk::Srf& s, JsPoint P, const double box[4], double& u, double& v, JsPoint& foot, double& d,
                 const std::vector<SrfCell>* prepared = nullptr);
void knotBox(const geomk::Srf& s, double box[4]);
// S(u, v) = O + (u - u0) A + (v - v0) B on the whole domain (an affine plane).
bool affinePlane(const geomk::Srf& s, JsPoint& O, JsPoint& A, JsPoint& B, double& u0, double& v0);
void affineInv(JsPoint A, JsPoint B, JsPoint q, double& x, double& y);
// The parameter tolerance matching the model-space tol at the surface's
// speed in the middle of its domain (half of tol over the faster partial;
// tol itself where the surface does not move there).
double uvTolAt(const geomk::Srf& s, double tol);

}  // namespace geomprj

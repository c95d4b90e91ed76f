#pragma once
// Closest-point building blocks shared by projection, intersection,
// recognition and offsets (internal, not exported).
#include <utility>
#include <vector>

#include "geom/GeomKern.h"

namespace geomprj {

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
// constrained: kFootInside or kFootOnBound.
int newtonSrf(const geomk::Srf& s, JsPoint P, const double box[4], double& u, double& v, int maxIt, double uvTol);
// Globally nearest point within box: grid candidates, Open CASCADE's extrema
// search (of rec, or the prepared projector), Newton from each. Answers as
// newtonSrf, kFootNotFound when nothing was found. occProjector: a prepared
// GeomAPI_ProjectPointOnSurf or null.
int nearestOnSrf(const geomk::Srf& s, const JsNurbSurf* rec, JsPoint P, const double box[4], double& u, double& v,
                 JsPoint& foot, double& d, void* occProjector);
void knotBox(const geomk::Srf& s, double box[4]);
// S(u, v) = O + (u - u0) A + (v - v0) B on the whole domain (an affine plane).
bool affinePlane(const geomk::Srf& s, JsPoint& O, JsPoint& A, JsPoint& B, double& u0, double& v0);
void affineInv(JsPoint A, JsPoint B, JsPoint q, double& x, double& y);
// The parameter tolerance matching the model-space tol at the surface's
// speed in the middle of its domain (half of tol over the faster partial;
// tol itself where the surface does not move there).
double uvTolAt(const geomk::Srf& s, double tol);

}  // namespace geomprj

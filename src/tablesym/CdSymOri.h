#pragma once
// The surface orientation of a surface finish symbol: the angle that
// stands the symbol on the surface it marks, from the geometry under the
// point it is attached at (a sheet curve or surface, a dimension's line,
// or through a drawing view the model face or edge seen there).
#include "DbApi.h"
#include "om/OmTypes.h"

constexpr int kCdSymOriVarView = 66;   // a 3D point's view reference
constexpr int kCdSymLblParent = -183;  // label marker: the parent's label follows
constexpr int kCdSymLblSkip = -51;     // label marker: a word passed over
constexpr int kCdSymLblFace = -46;     // label marker: a model entity whose normal is read

// *angle := 0, then the angle in degrees in [0, 360) of the direction 90
// degrees clockwise from the outward normal, in the drawing plane, of the
// geometry the 3D point (class 78) lies on. 0 also when nothing is found
// (another object, a point without an entity or host geometry: the angle
// 0); the status of a failing evaluation of the host geometry. Bin slot 0
// works meanwhile; the caller's slot and bin and the pick path environment
// are put back.
TARVO_DB_API int CdSymSrfOriAutoCalc(int point, double* angle);

// The angle of the symbol on a curve of unit tangent t whose model normal
// is m: the drawing-plane normal n = (t.y, -t.x) when m.x t.y - m.y t.x > 0,
// else (-t.y, t.x) (a zero m, as on a sheet curve, takes the latter); then
// as CdSymSrfOriFromNormal.
TARVO_DB_API int CdSymSrfOriFromTangent(const double t[2], const double m[3], double* degrees);
// The angle of the direction 90 degrees clockwise from the normal n (its
// x and y), in degrees in [0, 360): 0 (n.y above -1e-12) or 180 when
// |n.x| < 1e-12.
TARVO_DB_API int CdSymSrfOriFromNormal(const double n[2], double* degrees);

// The normalised sum of the normals of the edge's two faces at the
// normalised position s of each face's coedge curve (0 its start, 1 its
// end), each reversed where its surface is; normals that cancel give the
// first face's. 1 for a failing read or evaluation (normal zero or
// partial).
TARVO_DB_API int CdSymEdgeNormal(JsObjHandle* edge, double s, double normal[3]);
// The unit normal of the face, in the active matrix, where the line through
// the point along z (from one unit above to one unit below the surface's
// box) comes nearest it; reversed where the surface is. 1 for a failing
// read or evaluation.
TARVO_DB_API int CdSymFaceNormal(JsObjHandle* face, const double point[3], double normal[3]);

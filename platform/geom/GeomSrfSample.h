#pragma once
// Sampling of a surface for facetting: an adaptive grid of parameters over a
// boundary polygon, refined until every grid cell's chords lie within a
// tolerance of the surface, and the points and normals on a given grid.
#include "geom/GeomApi.h"
#include "geom/GeomRecords.h"

// Values of one sample of SrfMeshSample: u, v, point, unit normal.
enum : int { kSrfSampleStride = 8 };
// The most parameters one direction of SrfMeshSample grows to.
enum : int { kSrfSampleMax = 4096 };
// The refine value of SrfMeshSample that tests each grid cell as two
// triangles (its sides, both diagonals and the four triangles' middles) and
// cuts a failing span into the parts its deviation asks for, in place of
// halving by the sides alone.
enum : int { kSrfSampleRefineTri = 2 };

// The grid over the box of the boundary polygon (nBnd points of (u, v)):
// the parameters of us and vs inside the box, with the box's ends, then,
// when refine is non-zero, the middle of every span whose chords (between
// neighbouring grid points along u or along v, tested at the middle of the
// span on each grid line and between grid lines) stray from the surface by
// more than tol, until none does or a direction reaches kSrfSampleMax; with
// refine kSrfSampleRefineTri, by the triangle rule above instead.
// *rows (one per v) rows of *cols (one per u) samples, each
// kSrfSampleStride doubles (u, v, x, y, z, nx, ny, nz; a normal the surface
// does not define at a pole is the one next to it), row by row, in a new
// array *samples (JkMemFree). viewDir, offset and offVal are kept for
// callers that pass a view and an offset; this sampler does not use them.
// 1, logged, for a null argument, fewer than 3 boundary points, a tolerance
// not above 0, a box outside the surface's interval or an evaluation that
// fails; nothing is made.
TARVO_GEOM_API int SrfMeshSample(const JsNurbSurf* srf, int nBnd, const JsPoint2* bnd, int nu, const double* us, int nv,
                                 const double* vs, double tol, const double viewDir[3], const double offset[2],
                                 double offVal, int refine, int* rows, int* cols, double** samples);
// Points and unit normals (along Su x Sv; at a pole the normal next to it)
// at (us[i], vs[j]) into pts[j * nu + i] and nrms[j * nu + i]. 1, logged,
// for a null argument, a count below 1 or a point that cannot be evaluated.
TARVO_GEOM_API int EvSurfGridNorm(const JsNurbSurf* srf, int nu, const double* us, int nv, const double* vs,
                                  JsPoint* pts, JsPoint* nrms);

#pragma once
// Axis-aligned boxes (dimension 2: xmin, xmax, ymin, ymax; 3: ... zmin,
// zmax; empty = min 1e20, max -1e20) and hierarchical bounding volumes.
#include "geom/GeomApi.h"
#include "geom/GeomRecords.h"

TARVO_GEOM_API int JkBndBoxInit(int dim, double* box);
// Box of n points of dim coordinates (2 or 3). A negative argument is the
// negated stride of rational points (weighted, divided by the weight): -3
// for 2D rational points (x·w, y·w, w), -4 for 3D ones.
TARVO_GEOM_API int JkBndBoxMk(int dim, int n, const double* pts, double* box);
TARVO_GEOM_API int JkBndBox3Mk(int n, const JsPoint* pts, double* box);
// out = a union b (out may be a or b).
TARVO_GEOM_API int JkBndBoxMrg(int dim, const double* a, const double* b, double* out);
// box = box union arg; the point form grows the box by a point.
TARVO_GEOM_API int JkBndBoxMrg2(int dim, double* box, const double* arg);
TARVO_GEOM_API int JkBndBoxMrg2(int dim, double* box, const JsPoint* pnt);
// box = box union the point p (dim coordinates, 2 or 3).
TARVO_GEOM_API int JkBndBoxGrowPnt(int dim, double* box, const double* p);
// The (u, v) box {umin, umax, vmin, vmax} of a trimming loop: the union over
// its 2D curves of their points at 33 even steps of each curve's interval (a
// curve whose control points are one point within 1e-12: that point).
// An empty box for a loop without curves. 1 (logged, box empty) for a null
// argument or a curve that cannot be evaluated.
TARVO_GEOM_API int JkPrfLpIsectBox(const JsTrimLoop* loop, double box[4]);
// Move a 3D box by v.
TARVO_GEOM_API int JkBndBoxXlate(double* box, const double* v);
// out = the box of the eight corners of the 3D box in, each transformed by
// the 4 x 4 matrix mat (rows; the fourth row 0, 0, 0, 1 is not read). An
// empty box stays empty. out may be in.
TARVO_GEOM_API int JkBndBoxXform(const double mat[16], const double* in, double* out);
// Length of the diagonal (0 for an empty box).
TARVO_GEOM_API double JkBndBoxSize(int dim, const double* box);
TARVO_GEOM_API double JkBndBoxSize(const double* box);
// Non-zero when the boxes, each grown by tol, meet.
TARVO_GEOM_API int JkBndBoxIsect(int dim, const double* a, const double* b, double tol);
// 1 when every bound of the two boxes differs by at most tol (two empty
// boxes are the same); else 0, also for a null box or a dimension other
// than 2 and 3.
TARVO_GEOM_API int JkBndBoxSame(int dim, const double* a, const double* b, double tol);
// Non-zero when the box grown by tol holds the point.
TARVO_GEOM_API int JkBndBoxPntTest(int dim, const double* box, const double* p, double tol);
// The distance from point p (dim coordinates, 2 or 3) to the box: 0 inside
// or on it, else the length of the shortest step out to it. 1e20 for an
// empty box, null arguments or another dimension (the last two logged).
TARVO_GEOM_API double JkBndBoxDistPnt(int dim, const double* box, const double* p);
// Non-zero when the line p + t dir meets the box grown by tol; *t (may be
// null) receives the smallest such t, pt (may be null) its point.
TARVO_GEOM_API int JkBndBoxLnIsect(int dim, const double* box, const double* p, const double* dir, double tol,
                                   double* t, double* pt);
// A line from p along dir (both: through p) long enough to cross the whole
// box; its end is at parameter 1.
TARVO_GEOM_API int LineThruBndBox(const JsPoint* p, const JsPoint* dir, int both, const double* box, JsNurbCurv** line);
// Trim a curve to the part inside a box grown by tol: *out the piece from
// the first entry to the last exit (null when the curve misses the box).
TARVO_GEOM_API int JkCrvTrimBndBox(const JsNurbCurv* crv, const double* box, double tol, JsNurbCurv** out);
// Merge the exact extent of a curve (its extreme points, not its control
// points) into a box of the curve's dimension.
TARVO_GEOM_API int JkCrvMrgExtremumBox(const JsNurbCurv* crv, double* box);
// The box {xmin, xmax, ymin, ymax, zmin, zmax} of an entity's geometry: a
// curve's exact extent (z 0 in 2D), a surface's control points (weights
// divided out). 1 for bad input or an entity without a curve or surface.
TARVO_GEOM_API int GetGeomBndBox(const JsGeomEnt* ent, double box[6]);

// Grows the box by d on every side (a negative d shrinks it; a side that
// would cross leaves the box empty). An empty box stays empty.
TARVO_GEOM_API int JkBndBoxOffst(int dim, double* box, double d);
// The sphere round a box: its centre (dim coordinates) and half its
// diagonal. 1 for an empty box or bad arguments (logged).
TARVO_GEOM_API int JkBndBoxMkSph(int dim, const double* box, double* center, double* radius);
// The centre of a box (dim coordinates into center). 1 for an empty box or
// bad arguments (logged).
TARVO_GEOM_API int JkBndBoxCent(int dim, const double* box, double* center);
// The oriented box of a curve's control points (weights divided out; a 2D
// curve lies at z 0), which holds the curve: its first axis along the chord
// from the first to the last control point (along the widest side of the
// axis box when the two meet), its second towards the control point
// farthest from that line. 1 for a bad curve (logged).
TARVO_GEOM_API int JkCrvMkOBB(const JsNurbCurv* crv, JsOrBndBox* obb);
// 1 when the 3D point lies in the oriented box grown by tol along each
// axis, else 0 (also for null arguments, logged).
TARVO_GEOM_API int JkOrBndBoxPtTst(const JsOrBndBox* obb, const double* p, double tol);

// Hierarchical bounding volume: a tree of boxes over items, each leaf one
// item. The root is made empty; items are added one by one, each down the
// children whose boxes grow least (by measure, then by the sum of the sides,
// so that flat boxes are placed too), the tree keeping at most 8 children a
// node and every leaf at one depth; the walk is depth first through child and
// JkHierBndVolNxt. The arguments of JkHierBndVolMk are unused (pass 0).
TARVO_GEOM_API int JkHierBndVolMk(int a, int b, JsHierBndVol** vol);
TARVO_GEOM_API int JkHierBndVolAdd(const JsHierBndItem* item, JsHierBndVol* vol);
// The node after node's subtree in depth-first order (null at the end).
TARVO_GEOM_API JsHierBndVol* JkHierBndVolNxt(const JsHierBndVol* node);
// Delete the whole tree (null allowed) and clear the pointer.
TARVO_GEOM_API int JkHierBndVolDel(JsHierBndVol** vol);
// Takes leaf (a leaf of vol) out of the tree and frees it (not its data);
// interior nodes left empty go with it. The boxes above keep their extent
// until JkHierBndVolUpd. 1 (logged) for a null argument, the root, an
// interior node or a leaf of another tree.
TARVO_GEOM_API int JkHierBndVolDelNode(JsHierBndVol* vol, JsHierBndVol* leaf);
// Carries a 3D leaf's box by the 4 x 4 row-major transform m4: the box of
// its eight corners moved, so a turned box still holds its item. The boxes
// above are brought up to date by JkHierBndVolUpd. 1 (logged) for bad
// arguments, an interior node or a result that is not finite (box kept).
TARVO_GEOM_API int JkHierBndVolMv(JsHierBndVol* leaf, const double* m4);
// Every interior box of the tree made again from its children's, bottom
// up (a node without children left empty). 1 (logged) for a null tree.
TARVO_GEOM_API int JkHierBndVolUpd(JsHierBndVol* vol);
// 1 when the box holds something (every minimum at most its maximum), 0
// when it is empty as JkBndBoxInit leaves it; 0 for a null box or a
// dimension other than 2 and 3 (logged).
TARVO_GEOM_API int JkBndBoxModified(int dim, const double* box);

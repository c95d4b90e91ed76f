#pragma once
// Records the geometry layer shares with its callers.

// Layout rules. The stored forms of these records were fixed for a 32-bit
// build; in memory every field keeps its order and name, pointers are real
// pointers and alignment is natural. Only pointer-free records have their
// sizes asserted. Whatever reads or writes a record uses the named fields.
//
// Ownership of curve and surface arrays (the `flags` word):
//   bit 0 (JK_NRB_BORROWED)  the knot and control-point arrays belong to
//                            someone else (a stored data object, another
//                            record): purge and free leave them alone.
//   bit 1 (JK_NRB_SPLIT)     the control points were allocated apart from the
//                            knots (two blocks; a surface: u knots, v knots and
//                            control points in three blocks). Clear: a single
//                            block starting at the (u) knots holds them all.
// Every curve or surface this layer allocates has flags 0 and one block.
#include <cstddef>
#include <cstdint>

#include "core/JsGeom.h"

enum : int32_t {
  JK_NRB_BORROWED = 1,
  JK_NRB_SPLIT = 2,
};

// Curve kinds this layer makes or recognises.
enum : int32_t {
  JK_CRV_FREE0 = 0,     // no kind recorded
  JK_CRV_LINE = 1,      // straight line
  JK_CRV_ARC = 2,       // arc (generic)
  JK_CRV_CIRCLE = 11,   // full circle (generic)
  JK_CRV_FREE = 13,     // free form
  JK_CRV_CIRCLE3 = 20,  // 3D full circle
  JK_CRV_ARC3 = 21,     // 3D arc
  JK_CRV_CIRCLE2 = 22,  // 2D full circle
  JK_CRV_ARC2 = 23,     // 2D arc
  JK_CRV_BLEND = 31,    // blend curve
};

// Surface kinds. 0, 1, 2, 4, 22 and 29 to 31 are the analytic kinds (the
// record's kind is a claim that JkSrfTypeChk confirms against the control
// net); 29 and 30 are further cylinder kinds and 31 a further cone kind.
// Surfaces this layer makes are the plain free-form kind.
enum : int32_t {
  JK_SRF_PLANE = 0,
  JK_SRF_SPHERE = 1,
  JK_SRF_CONE = 2,
  JK_SRF_CYLINDER = 4,
  JK_SRF_FREE = 8,
  JK_SRF_TORUS = 22,
  JK_SRF_CYLINDER_29 = 29,
  JK_SRF_CYLINDER_30 = 30,
  JK_SRF_CONE_31 = 31,
};

// Shape code of a curve (as the curve records it).
enum : int32_t {
  JK_SHAPE_UNKNOWN = 0,
  JK_SHAPE_DEGEN = 1,     // collapsed to a point
  JK_SHAPE_STRAIGHT = 2,  // a straight curve
};

// A knot vector with its parameter interval.
struct JsKnotVec {
  int32_t closed;  // 1 when the curve (direction) is closed
  int32_t degree;  // polynomial degree
  int32_t nknots;  // control points + degree + 1
  double t0;       // interval start
  double t1;       // interval end
  double* knots;   // nknots values, non-decreasing
};

// Application data attached to a record: a kind (-1 none) and a pointer the
// geometry layer never frees.
struct JsAppData {
  int32_t kind;  // kind of the data, -1 none
  void* data;    // the caller's data, never freed here
};

// A B-spline curve, 2D or 3D, rational or not. Control points are stored
// `stride` doubles each; a rational curve stores them weighted
// (x*w, y*w[, z*w], w). The spatial dimension is stride - rational. A 2D box
// uses the first four entries (xmin, xmax, ymin, ymax).
struct JsNurbCurv {
  int32_t kind;      // JK_CRV_*
  int32_t flags;     // JK_NRB_BORROWED | JK_NRB_SPLIT
  JsKnotVec kv;      // knot vector and parameter interval
  int32_t rational;  // 1 when the points carry weights
  int32_t stride;    // coordinates per control point (weight included)
  int32_t shape;     // JK_SHAPE_*
  int32_t ncp;       // number of control points
  double box[6];     // box of the control points: xmin, xmax, ymin, ymax, zmin, zmax
  double* cps;       // ncp * stride control-point coordinates
  JsAppData app;     // the caller's data
};

struct JsNurbSurf;

// One node of a surface's trim-boundary tree: count curves of the surface's
// (u, v) space, the index of the next node on the same level and of the first
// node inside this one (-1 none). Node 0 is the outer boundary.
struct JsTrmBndNode {
  int32_t ncrv;      // number of curves
  int32_t next;      // next node on the same level, -1 none
  int32_t inner;     // first node inside this one, -1 none
  JsNurbCurv* crvs;  // the (u, v) curves of the node
};
using JsTrimLoop = JsTrmBndNode;

// A tensor-product B-spline surface. Control points run u fastest:
// point (i, j) is at index j * nu + i, nu = uk.nknots - uk.degree - 1.
struct JsNurbSurf {
  int32_t kind;
  int32_t flags;       // as for curves
  int32_t dir;         // orientation word: non-zero = the natural normal Su x Sv
  JsKnotVec uk;        // knot vector in u
  JsKnotVec vk;        // knot vector in v
  int32_t rational;    // 1 when the points carry weights
  int32_t stride;      // coordinates per control point (weight included)
  int32_t shape;       // JK_SHAPE_*
  int32_t ncp;         // nu * nv
  double box[6];       // box of the control points
  double* cps;         // ncp * stride control-point coordinates, u fastest
  int32_t ntrim;       // nodes of the trim boundary (0 untrimmed)
  JsTrmBndNode* trim;  // owned by the surface
  JsAppData app;       // the caller's data
  int32_t planar;      // planarity flag of the control net: 1 planar, 0 not, -1 unknown
};

// One face of an edge in a two-sided refinement (kind 3 below): the
// pre-edge's uv curve on the face's surface, both copies the record owns.
struct JsRefineSide {
  JsNurbCurv* uvcv;    // the pre-edge's uv curve
  JsNurbSurf* srf;     // the surface of the pre-edge's face
  double interval[2];  // the pre-edge's interval on uvcv
  int32_t edgeDir;     // +1 / -1: the pre-edge's sense against the edge
};

// Refinement of a curve on a surface: what a curve-on-surface entity is
// compared with when it is evaluated more exactly (JkCvEvalRefine). Every
// geometry it points at is a copy it owns (released by JkRefineGeomPurge).
//   kind 1: geom = the edge's 3D curve (JsNurbCurv*)
//   kind 0: geom = the partner's surface (JsNurbSurf*), crv2 = its uv curve
//   kind 2: geom = 3D curve, crv2 = uv curve, srf = the surface of the uv curve
//   kind 3: two-sided, for an edge's 3D curve: geom, crv2 and srf null,
//           range = the edge's interval, side[0..nsides-1] its two faces
struct JsRefineGeom {
  int32_t kind;  // 0, 1 or 2 (above)
  void* geom;    // by kind: the 3D curve or the partner's surface
  JsNurbCurv* crv2;
  JsNurbSurf* srf;
  int32_t spare0[2];
  double range[2];     // the refined curve's interval
  double refRange[2];  // the reference's interval
  double spare1[2];
  int32_t dir;         // +1 / -1: sense of the reference against the curve
  int32_t copies;      // 1 when built from copies (kind 2)
  int32_t useRefined;  // 1: the caller wants the refined curve used (set right after making the record)
  int32_t reserved;    // 0 from every maker; its meaning is not known
  double spare2[5];
  int32_t nsides;        // kind 3: sides filled (2); 0 for the other kinds
  JsRefineSide side[2];  // kind 3: the edge's two faces, in its pre-image order
};
// The kind word of a two-sided refinement (JsRefineGeom.kind).
constexpr int32_t JK_REFINE_TWO_SIDED = 3;

// The geometry kind word of an entity (JsGeomEnt.kind), and of the library's
// geometry records, which take it as it is.
enum JsGeomKind : int32_t {
  JK_ENT_END = -1000,   // empty, or the end of an entity array
  JK_ENT_NONE = -1,     // no geometry yet (a geometry record not filled)
  JK_ENT_POINT = 0,     // pnt (a JsPoint or, for uv, a JsPoint2 in its first two)
  JK_ENT_CURVE = 1,     // crv (with srf + ref: a refined uv curve)
  JK_ENT_SURF = 2,      // srf
  JK_ENT_UVCURVE = 3,   // crv in the (u, v) space of srf: evaluates to 3D
  JK_ENT_CURVE10 = 10,  // crv
  // The four shared instance curves of parameter space, the degree-1 lines
  // along the unit square counter-clockwise from the origin (JkCv2DCkInst):
  JK_ENT_SQ00TO10 = 11,  // (0,0)-(1,0)
  JK_ENT_SQ10TO11 = 12,  // (1,0)-(1,1)
  JK_ENT_SQ11TO01 = 13,  // (1,1)-(0,1)
  JK_ENT_SQ01TO00 = 14,  // (0,1)-(0,0)
  JK_ENT_BLOCK = 15,     // blk: a plain memory block
};

// A geometric entity handed to the layer.
struct JsGeomEnt {
  int32_t kind;
  union {
    JsNurbCurv* crv;
    JsPoint* pnt;
    void* blk;
  };
  JsNurbSurf* srf;
  JsRefineGeom* ref;
  int32_t id;   // pre-edge position (-1 none)
  int32_t id2;  // loop index (-1 none; -33 marks a boundary pre-image)
};

// Parametric tolerance record of a surface.
//   mode 0: filled directly {srf, tol, 0}: JkTol2Get asks the surface at the point.
//   mode 1, 2, 3: made by JkTol2Mk; 1 = one value over the ranges, 2 = values
//   per span in u and v, 3 = evaluated at the point asked, never below du0/dv0.
struct JsTol2 {
  JsNurbSurf* srf;   // the surface, not owned
  double tol;        // 3D tolerance
  int32_t mode;      // 0 to 3 (above)
  double du0;        // default u tolerance
  double dv0;        // default v tolerance
  double urange[2];  // parameter ranges the record covers
  double vrange[2];
  int32_t nu;  // mode 2: spans in u and v, and their tolerances
  int32_t nv;
  double* dus;  // nu u tolerances
  double* dvs;  // nv v tolerances
};

// Evaluation of a curve: point and up to three derivatives; uv curves give
// u, v in x, y.
struct JsEvalCurv {
  JsPoint pnt;       // the point
  JsPoint deriv[3];  // first to third derivatives
  int32_t nder;      // derivatives filled
};

// Evaluation of a surface: point, first and second partials, unit normal.
struct JsEvalSurf {
  JsPoint pnt;  // the point
  JsPoint su;   // first partials
  JsPoint sv;
  JsPoint suu;  // second partials
  JsPoint suv;
  JsPoint svv;
  JsPoint norm;     // unit normal along Su x Sv (callers flip it when dir is 0), when asked
  int32_t nder;     // derivative order filled
  int32_t hasNorm;  // 1 when norm was computed
};

// Geometry slot of an intersection result.
enum : int32_t {
  JK_IGEOM_POINT = 0,   // pnt; on a side: par[0] = t
  JK_IGEOM_CURVE = 1,   // crv, a 3D curve; on a side: par[0..1] = t0, t1 of an overlap
  JK_IGEOM_UV = 2,      // uv point in par[0], par[1]
  JK_IGEOM_UVCURVE = 3  // crv, a uv curve
};
struct JsIsectGeom {
  int32_t type;
  int32_t sub;
  union {
    JsNurbCurv crv;
    JsPoint pnt;
    double par[3];
  };
};

// A general intersection result: two sides (entity + geometry) and the 3D
// result. Zero-filled before use; released with JkGenIsectPurge.
struct JsGenIsect {
  int32_t kind;         // 0 a point, 1 an overlapping stretch
  JsGeomEnt ent[2];     // the side entities (borrowed, not released)
  JsIsectGeom side[2];  // the result on each side
  JsIsectGeom res;      // the 3D result
  double dist;          // distance between the sides at the result
};

// Cylinder segment: placement (row-major 4x4, column 2 the axis, column 3 the
// origin on the axis), sense, angle, layout (1: u runs along the axis).
struct JsCylSeg {
  double frame[16];  // placement, row-major 4x4
  int32_t sense;     // sense of the surface
  double angle;      // angular sweep
  int32_t layout;    // 1: u runs along the axis
  double radius;     // cylinder radius
  double h0;         // axial start and end of the segment
  double h1;
  double a0;  // angular start (angle = sweep)
};

// Compound curve: segments as entities (ended by kind -1000), the owned 3D
// curve, the segment count and an int per segment (database indices).
struct JsCompoundCrv {
  int32_t last;       // index of the last entry, 0 unused
  void* buf0;         // a block the record owns (freed with it); what fills it is not known
  JsGeomEnt* ents;    // owned, with their curves and surfaces
  JsNurbCurv* crv3d;  // owned
  int32_t nseg;       // number of segments
  int32_t* idx;       // owned
  int32_t reserved;   // 0 from every maker; its meaning is not known
  void* buf1;         // as buf0
};

// Profile of compound curves.
// The words without a known meaning keep the values every maker gives them.
struct JsCcdProfile {
  int32_t ncrv;         // number of compound curves
  JsCompoundCrv* crvs;  // owned
  double scale;         // 1.0
  int32_t flag;         // 1; its meaning is not known
  int32_t reserved[3];  // 0; their meaning is not known
  int32_t closed;       // 1 when the chain's start vertex is its end vertex
  int32_t link[2];      // -1 (none); what they link is not known
};

// Oriented box: a centre, three orthonormal axes and the half extent along
// each.
struct JsOrBndBox {
  double center[3];   // the box's centre
  double axis[3][3];  // unit axes, mutually perpendicular
  double half[3];     // half extent along each axis (0 or more)
};

// Item added to a hierarchical bounding volume: kind (2 or 3 = box dimension),
// box, a user pointer (or 0) and two user ints.
struct JsHierBndItem {
  int32_t kind;     // box dimension, 2 or 3
  double box[6];    // the item's box
  void* data;       // user pointer, or null
  int32_t user[2];  // two user ints
};

// Node of a hierarchical bounding volume. Children are a list through next;
// a leaf (nchild 0) holds one item's data and user words. size is the measure
// of the box (area in 2D, volume in 3D).
struct JsHierBndVol {
  int32_t kind;          // box dimension, 2 or 3 (0 in an empty root)
  double box[6];         // box of the node's items
  int32_t user[2];       // a leaf's two user ints
  int64_t key;           // a leaf's number in the order added; the root counts the items
  int32_t nchild;        // number of children, 0 a leaf
  JsHierBndVol* child;   // first child
  JsHierBndVol* next;    // next sibling
  JsHierBndVol* parent;  // parent node, null at the root
  void* data;            // a leaf's user pointer
  double size;           // measure of the box
};

// Surface primitive (analytic recognition).
enum : int32_t {
  JK_PRIM_NONE = 0,
  JK_PRIM_SPHERE = 1,
  JK_PRIM_CONE = 2,
  JK_PRIM_CYLINDER = 3,
  JK_PRIM_PLANE = 4,
  JK_PRIM_TORUS = 6,
};
struct JsSrfPrim {
  int32_t kind;
  double frame[16];  // row-major 4x4: column 0 X axis, 2 Z axis, 3 centre
  double rad[2];     // radius (major, minor for a torus; cone: radius at the centre, half angle)
  int32_t type;      // parametrisation word
  double range[4];   // u0, u1, v0, v1 of the recognised surface
};

// Curve primitive.
enum : int32_t {
  JK_CPRIM_LINE = 1,
  JK_CPRIM_ARC = 3,
  JK_CPRIM_CIRCLE = 5,
  JK_CPRIM_SEGMENT = 6,
};
struct JsCrvPrim {
  int32_t kind;
  int32_t dim;  // 2 or 3
  JsPoint p0;   // line / segment: the two points
  JsPoint p1;
  JsPoint centre;  // arc / circle
  JsPoint normal;  // arc / circle plane normal (2D: (0, 0, 1))
  JsPoint xdir;    // direction of angle 0
  double radius;
  double a0;  // arc angles, radians, counter-clockwise about normal
  double a1;
};

// Sizes of the pointer-free records.
static_assert(sizeof(JsCylSeg) == 184, "JsCylSeg is pointer-free");
static_assert(sizeof(JsSrfPrim) == 192, "JsSrfPrim is pointer-free");
static_assert(sizeof(JsCrvPrim) == 152, "JsCrvPrim is pointer-free");

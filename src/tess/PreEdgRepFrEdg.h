#pragma once
// Pre-edge polylines from edges: every pre-edge of a face's loops as a
// polyline in the face's parameter space and in space with the surface
// normal, its space points taken from one shared polyline per edge (the
// edge's EdgRep, made once at a chordal tolerance) and refined per face in
// parameter space until the surface between two points is flat enough.
#include <cstdint>
#include <map>
#include <vector>

#include "DbApi.h"
#include "table/EdgRep.h"
#include "table/TopTable.h"

// One point of a pre-edge polyline.
struct JsPreEdgPolyPnt {
  double u;  // the point in the face's parameter space
  double v;
  double x;  // the point in space
  double y;
  double z;
  double nx;  // the surface normal at (u, v)
  double ny;
  double nz;
};
static_assert(sizeof(JsPreEdgPolyPnt) == 8 * sizeof(double), "JsPreEdgPolyPnt is eight doubles");

// The working record of one pre-edge sample.
struct JsPreEdgSample {
  double t;           // parameter on the edge curve
  double px, py, pz;  // space point of the edge polyline or of the edge curve
  double s;           // parameter on the pre-edge's uv curve
  double u, v, w;     // the uv curve's point at s (w not used further)
  double sx, sy, sz;  // surface point at (u, v)
  double nx, ny, nz;  // surface normal at (u, v)
};
static_assert(sizeof(JsPreEdgSample) == 14 * sizeof(double), "JsPreEdgSample is fourteen doubles");

// Order of the polyline map: by loop, then by pre-edge.
struct JsXRef2Less {
  bool operator()(const JsXRef2& a, const JsXRef2& b) const { return a.a != b.a ? a.a < b.a : a.b < b.b; }
};
// Pre-edge {loop, index in the loop} -> its polyline in the loop's direction.
using PreEdgPolyMap = std::map<JsXRef2, std::vector<JsPreEdgPolyPnt>, JsXRef2Less>;

// Raise sites of PreEdgRepFrEdg's exceptions ("src\triangulation\PreEdgRepFrEdg").
enum : int {
  kPreEdgRepLineChain = 93,    // a loop of the sibling chain cannot be fetched (or the tree cycles)
  kPreEdgRepLineLoop = 137,    // the loop record cannot be fetched
  kPreEdgRepLineEdgDir = 163,  // JkPEdgGetEdgDir fails
  kPreEdgRepLineEdgRep = 263,  // the edge record cannot be fetched, or EdgRepMk fails
  kPreEdgRepLineBisect = 300,  // the edge curve cannot be evaluated at a bisection parameter
  kPreEdgRepLineFlat = 338,    // the surface cannot be evaluated in the flatness test
  kPreEdgRepLineProj = 494,    // the projection onto the uv curve fails
  kPreEdgRepLineUv = 496,      // the uv curve cannot be evaluated at the projected parameter
  kPreEdgRepLineSrf = 498,     // the surface cannot be evaluated at (u, v)
};
// The source unit named by those exceptions.
extern TARVO_DB_API const char* const kPreEdgRepUnit;

// Fills the map entries of every live pre-edge of the face's loops (its
// first loop and siblings, and, unless noInner, every loop's inner loops):
// an entry is emptied first, then takes the edge polyline's points (made
// with EdgRepMk at tol and left on the edge when the edge has none; an edge's
// representation is reused whatever its tolerance), refined where the
// surface between two points bulges more than 1.5 tol from their chord
// (exactTol 1: inserted points on the edge curve; else on the edge
// polyline's chord). A degenerate edge gives two points at its vertex.
// Throws JK::JkException (kPreEdgRepUnit and a kPreEdgRepLine*; a missing
// pre-edge "topo/inc/JkTopoHndl" 102); entries filled before stay.
TARVO_DB_API void PreEdgRepFrEdg(int exactTol, JsApplTopTable* tt, const JsXRef2* face, int noInner, double tol,
                                 PreEdgPolyMap* map);
// The same from a loop and its siblings (nothing for -1), and for one loop
// with its inner chain.
TARVO_DB_API void PreEdgRepLpChain(int exactTol, JsApplTopTable* tt, int loop, int noInner, double tol,
                                   PreEdgPolyMap* map);
TARVO_DB_API void PreEdgRepLoop(int exactTol, JsApplTopTable* tt, int loop, int noInner, double tol,
                                PreEdgPolyMap* map);
// The feature version from which an edge's polyline is made anew in even
// parts that hold the tolerance (CrvPolyEven), as the face triangulator of
// that version needs; older documents keep the bisection's points.
constexpr int kEdgRepEvenVersion = 1910;

// A new representation of the edge (*out, released with EdgeRepPurge and
// JkMemFree, or by FreeEdgRep once on an edge): the polyline of its curve at
// tol (stride 7, JsCrvPolyPnt points, params null, the other blocks empty;
// from kEdgRepEvenVersion on each piece made anew by CrvPolyEven), its ends
// the edge's vertex coordinates. 0; 1 for a bad argument or a
// polyline without points; else the status of the call that failed. Nothing
// is made on failure (*out null) and the edge is never changed.
TARVO_DB_API int EdgRepMk(double tol, int edge, JsApplTopTable* tt, EdgRep** out);

#pragma once
// Internal to the loop point containment: its state, the crossing record and
// the steps the main sequence calls (target choice, ray, intersection,
// classification, the rectangle shortcut).
#include <vector>

#include "geom/GeomRecords.h"
#include "table/TopTable.h"

namespace orlp {

// The source the containment's exceptions name.
constexpr const char* kFile = "src/loop/JkOrLpContainPt";
[[noreturn]] void Fail(int line);

// Ray parameters of the point, of 0.1 d beyond it, and of the target.
constexpr double kSPoint = 1.0 / 12.0;
constexpr double kSBeyond = 1.0 / 6.0;

// One intersection of the ray with the boundary.
struct Crossing {
  int bnd;        // position of the pre-edge in list_uvcv; -2 - k for the k-th vertex entity
  int kind;       // 0 a point crossing, 1 an overlap
  double s, s2;   // ray parameter (overlap: its start and end)
  double t;       // boundary parameter
  int bkind;      // kind on the boundary side
  JsPoint pnt;    // the intersection point (u, v first)
  JsGeomEnt ent;  // the boundary entity (borrowed from the refined curves)
};

// What the steps share within one call.
struct Ctx {
  JsApplTopTable* tt;
  int loop;
  JsPoint2 pt;       // the point as given
  JsPoint2 clamped;  // the point clamped into the surface's ranges
  JsNurbSurf* srf;
  JsTol2* tolRec;
  double tol;
  double du, dv;
  JsPoint S;   // the point's model-space image
  bool model;  // work in model space (a very uneven parametrisation)
};

// The choice of the ray's target on one pre-edge: target (u, v), its
// pre-edge and parameter, the end flag (-1 at the pre-edge's start, +1 at its
// end, 0 neither). limit is raised for loops of two or of many pre-edges.
struct Target {
  JsPoint2 pnt{};
  int pe = -1;
  double t = 0.0;
  int endFlag = 0;
};
void RayTarget(Ctx& c, double r, bool pass, int start, int* limit, Target* out);
void RayTargetDeprecated1910(Ctx& c, double r, bool pass, int start, int* limit, Target* out);

// The ray from 0.1 d before the point to 0.1 d past the target (d = target -
// point): its unit direction and its tolerance in ray parameter.
JsNurbCurv* MkRay(const Ctx& c, const JsPoint2& target, double* rayTol, JsPoint2* dir);

// Intersections of the ray entity with the refined curves (and vertex
// entities) into crossings; tangency set when a crossing at a pre-edge end
// was dropped because the ray only grazes there.
void RayIsect(Ctx& c, const JsGeomEnt& ray, int ncrv, const JsGeomEnt* crvs, int nvtx, const JsGeomEnt* vtx,
              std::vector<Crossing>* out, bool* tangency);
void RayIsectDeprecated1910(Ctx& c, const JsGeomEnt& ray, int ncrv, const JsGeomEnt* crvs, std::vector<Crossing>* out,
                            bool* tangency);

// The nearest crossing and its first classification: result 0 (on), 1 (in,
// past a slit) or 100 (no decision); valid whether the chosen crossing can be
// classified; Q its boundary point.
struct Choice {
  int result = 100;
  bool valid = false;
  int chosen = -1;
  JsPoint Q{};
};
void ClsfyCrossings(Ctx& c, const JsPoint2& rayDir, double rayTol, const std::vector<Crossing>& xs, Choice* out,
                    int* preEdge);
// The geometry layer's classification of the chosen crossing: status 0 with
// *result +1 (the point on the material side) or -1; JK_ORLP_RAY_REJECTED or 6 reject the ray;
// 1 when the crossing's pre-edge cannot be evaluated.
int ClsfyNearCrossing(Ctx& c, const Crossing& x, const JsPoint& Q, const JsGeomEnt& ray, int second, int* result);

// The axis-parallel rectangle of exactly four live pre-edges: *decided 1 with
// the result (and the pre-edge when on).
void IsoRectContainPt(Ctx& c, int* decided, int* result, int* preEdge);

// Whether the pre-edge's edge is used more than once by the loop (seams and
// degenerate edges never); 1 when a record cannot be fetched or the edge is
// DELETED.
int EdgUsedTwice(JsApplTopTable* tt, int loop, int pe, int* flag);

// The 2D box (u min, u max, v min, v max) of a curve's control points.
void CrvBox2(const JsNurbCurv* crv, double* box);

// Refined curve of one pre-edge, evaluated through its refinement at t.
int EvalRefined(const Ctx& c, const JsGeomEnt& ent, double t, JsPoint* uv);

}  // namespace orlp

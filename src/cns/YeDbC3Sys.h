#pragma once
// The 3D-sketch solver adapter: the one solver system of the library. It
// turns sketch geometry, constraints and dimensions into solver objects,
// keeps them by document object index, reports status colours and drives
// dragging. Inside, failures raise JK::JkException (file kYeDbC3SysSrc).
#include <cstdint>
#include <map>

#include "DbApi.h"
#include "cns/Cns3Rec.h"
#include "cons/YeConsCons.h"
#include "cons/YeConsGeom.h"
#include "cons/YeConsSys.h"

struct JsIcurvCvDef;
struct JsNcurvCvDef;
struct JsNurbCurv;
struct JsNurbSurf;
struct JsObjHandle;

// The source file the adapter's exceptions name, and their lines.
inline constexpr const char* kYeDbC3SysSrc = "src/cns/YeDbC3Sys";
constexpr int kC3SysLineDragPoint = 691;    // the drag point cannot be made
constexpr int kC3SysLineDragBase = 770;     // the drag fails
constexpr int kC3SysLineDimType = 876;      // a dimension type a 3D sketch cannot hold
constexpr int kC3SysLineSrfPrim = 928;      // the surface is not an analytic primitive
constexpr int kC3SysLineCylEnds = 954;      // the cylinder's end points cannot be had
constexpr int kC3SysLineCylEval = 963;      // the cylinder's surface cannot be evaluated
constexpr int kC3SysLinePlaneEval = 1034;   // the plane's surface cannot be evaluated
constexpr int kC3SysLinePlaneFrame = 1047;  // the plane's frame cannot be normalised

// Called for each geometry entry, in index order.
class TARVO_DB_API Prf3GeomVisitor {
 public:
  virtual ~Prf3GeomVisitor() = default;
  virtual int visit(int index, YeCons::Prf3GeomDcm* geometry) = 0;
};

// Called for each constraint entry, in index order.
class TARVO_DB_API Prf3ConsVisitor {
 public:
  virtual ~Prf3ConsVisitor() = default;
  virtual int visit(int index, YeCons::Prf3Cons* constraint) = 0;
};

class TARVO_DB_API Prf3SysImpl : public YeCons::Prf3Sys {
 public:
  // Makes the fixed origin and X, Y and Z axes.
  Prf3SysImpl();
  // Clear(), then the base system.
  ~Prf3SysImpl() override;
  // The adapter owns its solver objects: a copy would delete them twice.
  Prf3SysImpl(const Prf3SysImpl&) = delete;
  Prf3SysImpl& operator=(const Prf3SysImpl&) = delete;

  // Stores the entry, which the adapter then owns. An index already
  // registered keeps its first entry: the new object is neither stored nor
  // deleted (the caller may still hold it and must delete it itself). 0
  // stored; kC3SysKept when refused.
  virtual int RegisterCons(int index, YeCons::Prf3Cons* constraint);
  virtual int RegisterGeom(int index, YeCons::Prf3GeomDcm* geometry);
  // -2, -3, -4: the X, Y, Z axis; null for any other index and after Clear.
  virtual YeCons::Prf3Line* GetAxis(int index) const;
  // A new plane from the frame; null when it cannot be made.
  virtual YeCons::Prf3Plane* CreatePlane(const JsMat3& frame) const;
  // The NURBS curve of an interpolation definition (closure negated);
  // that call's status.
  virtual int MakeNurbFromIcurvDef(const JsIcurvCvDef* definition, JsNurbCurv* curve) const;
  // override[from] = to, replacing an earlier value.
  virtual void AddOverrideIdx(int from, int to);
  // The first constraint (index order) the last solve did not meet; null
  // when all are.
  virtual const YeCons::Prf3Cons* FindUnsolved() const;
  // The first geometry the last solve moved; null when none.
  virtual const YeCons::Prf3GeomDcm* FindMoved() const;
  // The first geometry whose status is below under-determined; null when none.
  virtual YeCons::Prf3GeomDcm* FindInteresting() const;
  // Null for -1; else the entry of the index after its override; null when
  // there is none. The axes are not entries (GetAxis).
  virtual YeCons::Prf3GeomDcm* FindGeom(int index) const;
  virtual YeCons::Prf3Cons* FindCons(int index) const;
  // Clears the modification flag of every entry.
  virtual void ClearModFlag();
  // Deletes every constraint, then every geometry, the drag point, the
  // origin and the axes; empties the overrides.
  virtual void Clear();
  // Clear(), the base system's ResetSys(), then the origin and axes again.
  virtual void Reset();
  // visit(index, object) per entry in index order: the first non-zero
  // answer, 0 when all are 0 or there are none.
  virtual int VisitGeom(Prf3GeomVisitor* visitor) const;
  virtual int VisitCons(Prf3ConsVisitor* visitor) const;
  // A distance (types 9, 21, 25), radius (31), radius of half a diameter
  // (44) or angle (48, in the plane of matrix) dimension over geometry;
  // the first argument is not used. Throws at kC3SysLineDimType for any
  // other type; null when the solver refuses the geometry.
  virtual YeCons::Prf3Dim* CreateDim(int unused, JeDimType type, int flag, double value, const JsMat3* matrix,
                                     YeCons::Prf3GeomDcm** geometry);
  virtual YeCons::Prf3Point* CreatePoint(const JsPoint& p) const;
  // A line between two new points; null when it cannot be made.
  virtual YeCons::Prf3Line* CreateLine(const JsLine& line) const;
  virtual YeCons::Prf3Arc* CreateArc(const Js3DArc& arc) const;
  virtual YeCons::Prf3Circle* CreateCircle(const Js3DCircle& circle) const;
  // Only for a 3D definition with points: a curve through one new point per
  // definition point; null otherwise or when the curve cannot be made.
  // The second and third arguments are not used.
  virtual YeCons::Prf3Curve* CreateICurve(const JsIcurvCvDef& definition, int unused, const double* unused2) const;
  // A curve over the NURBS curve's end points and interior control points;
  // null when the curve cannot be made.
  virtual YeCons::Prf3Curve* CreateNCurve(const JsNcurvCvDef& definition) const;
  // The analytic primitive of a face's surface as solver geometry (sphere,
  // cone, cylinder, torus, or the plane of a planar face); null for another
  // surface. Throws at the lines above when a step fails.
  virtual YeCons::Prf3GeomDcm* CreateSrfPrim(const JsNurbSurf* surface, JsObjHandle* face) const;
  // The display colour of the status of a registered sketch object; a
  // constraint with status 6 (or 1, 2 with extra < 0) stores its location
  // word. An index without a solver object answers the colour of status 0.
  virtual uint8_t GetColorCode(int index, int extra) const;
  // Moves the count objects (indices, their critical values) by to - from;
  // a whole arc, circle or line is dragged through a point bound to it.
  // 0; throws at kC3SysLineDragPoint or kC3SysLineDragBase.
  virtual int Drag(int count, int* indices, int* critical, JsPoint* from, JsPoint* to);

  // For the tests and the host: the drag point (null until a drag needs it).
  const YeCons::Prf3Point* DragPoint() const { return drag_; }
  const YeCons::Prf3Point* Origin() const { return origin_; }

 private:
  void Init();

  YeCons::Prf3Line* xAxis_ = nullptr;         // (0,0,0) to (1,0,0), fixed
  YeCons::Prf3Line* yAxis_ = nullptr;         // (0,0,0) to (0,1,0), fixed
  YeCons::Prf3Line* zAxis_ = nullptr;         // (0,0,0) to (0,0,1), fixed
  YeCons::Prf3Point* origin_ = nullptr;       // (0,0,0), fixed
  std::map<int, YeCons::Prf3GeomDcm*> geom_;  // geometry by object index, owned
  std::map<int, YeCons::Prf3Cons*> cons_;     // constraints by object index, owned
  YeCons::Prf3Point* drag_ = nullptr;         // drag point, made by the first drag needing it
  std::map<int, int> override_;               // index redirections
};

// RegisterGeom's and RegisterCons's answer when the index is taken.
constexpr int kC3SysKept = 2;

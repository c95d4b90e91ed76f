#pragma once
// The solver's constraints and dimensions, and the functions that make
// them. A constraint refers to its geometry without owning it; when a
// geometry it names is deleted it takes no further part (status ignored).
#include <vector>

#include "cons/ConsApi.h"
#include "cons/YeConsGeom.h"
#include "cons/YeConsSys.h"
#include "core/JsGeom.h"

namespace YeCons {

// Kinds of constraint (YeConsCreateCons).
enum JeC3PrfConsType : int {
  kC3ConsCoincident = 1,     // two points at one place
  kC3ConsParallel = 3,       // two lines parallel
  kC3ConsPerpendicular = 4,  // two lines at right angles
  kC3ConsPntOnRound = 10,    // a point on a circle or on the circle of an arc
  kC3ConsPntOnLine = 16,     // a point on the (unbounded) line
  kC3ConsPntOnPlane = 17,    // a point on a plane
};

class TARVO_CONS_API Prf3Cons {
 public:
  Prf3Cons(Prf3Sys* sys, int kind, std::vector<Prf3GeomDcm*> geometry);
  virtual ~Prf3Cons();
  Prf3Cons(const Prf3Cons&) = delete;
  Prf3Cons& operator=(const Prf3Cons&) = delete;

  int Kind() const { return kind_; }
  // The status of the last solve (JeC3AlnStatus values).
  virtual int GetStatusYe() const { return status_; }
  // 1 when the last solve met it (status over, under, well or weak); 0
  // otherwise, and before any solve.
  virtual int IsSolved() const;
  // The residuals: as many rows as Rows(), all 0 when met.
  virtual int Rows() const;
  virtual void Residual(double* out) const;

  const std::vector<Prf3GeomDcm*>& Geometry() const { return geom_; }
  // 1 while every geometry it names still exists.
  int Live() const;
  void SetStatus(int s) { status_ = s; }
  void DropGeom(const Prf3GeomDcm* g);
  void DropSys() { sys_ = nullptr; }

 protected:
  Prf3Sys* sys_;
  int kind_;
  std::vector<Prf3GeomDcm*> geom_;
  int status_ = 5;
};

// Kinds of dimension.
enum : int {
  kC3DimDist = 100,  // distance between two geometries
  kC3DimRad = 101,   // radius of a circle, arc, sphere or cylinder
  kC3DimAng = 102,   // angle between two lines, measured in a plane
};

class TARVO_CONS_API Prf3Dim : public Prf3Cons {
 public:
  Prf3Dim(Prf3Sys* sys, int kind, double value, int flag, std::vector<Prf3GeomDcm*> geometry, const JsMat3* plane);
  double Value() const { return value_; }
  void SetValue(double v) { value_ = v; }
  int Flag() const { return flag_; }
  int Rows() const override { return 1; }
  void Residual(double* out) const override;

 private:
  double value_;
  int flag_;
  JsMat3 plane_;
};

// A distance dimension between two of: points, lines, planes (a line's
// distance is that of its begin point; a point against a plane, the
// distance to the plane). Null (logged) for other pairs or a null argument.
TARVO_CONS_API Prf3Dim* CreateDimDist(Prf3Sys* sys, double value, int flag, Prf3GeomDcm* first, Prf3GeomDcm* second);
// A radius dimension of a circle, arc, sphere or cylinder; null (logged)
// for other geometry.
TARVO_CONS_API Prf3Dim* CreateDimRad(Prf3Sys* sys, double value, int flag, Prf3GeomDcm* geometry);
// An angle (radians) between two lines, their directions projected into
// the plane whose normal is the matrix's third column. The int argument is
// not used. Null (logged) when either is not a line.
TARVO_CONS_API Prf3Dim* CreateDimAng(Prf3Sys* sys, int unused, double value, int flag, Prf3GeomDcm* first,
                                     Prf3GeomDcm* second, const JsMat3& plane);
// A constraint of kind over geometry[0] and geometry[1]; points (may be
// null) is not read: the kinds made here need none. Null (logged) for an
// unknown kind, a null argument or geometry of the wrong kinds.
TARVO_CONS_API Prf3Cons* YeConsCreateCons(Prf3Sys* sys, int unused, JeC3PrfConsType kind, Prf3GeomDcm** geometry,
                                          JsPoint* points);

}  // namespace YeCons

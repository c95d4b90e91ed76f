#pragma once
// The solver's geometry: points, lines, arcs, circles, planes, spheres,
// cylinders, cones, tori and curves. Composite geometry owns the points and
// axis lines it is made of and deletes them with itself.
#include <cstdint>
#include <vector>

#include "cons/ConsApi.h"
#include "cons/YeConsSys.h"
#include "core/JsGeom.h"

struct JsIcurvCvDef;
struct JsNurbCurv;

namespace YeCons {

class Prf3Sys;
class Prf3Point;

// Kinds of geometry (identityYe).
enum JeC3GmTyp : int {
  kC3GmPoint = 1,
  kC3GmPlane = 2,
  kC3GmCircle = 3,
  kC3GmLine = 4,
  kC3GmArc = 5,
  kC3GmSphere = 6,
  kC3GmCylinder = 7,
  kC3GmCone = 8,
  kC3GmTorus = 9,
  kC3GmCurve = 10,
};

// Forms of a torus.
enum JeC3PrfTorusType : int {
  kC3TorusRing = 0,     // major radius above the minor one
  kC3TorusHorn = 1,     // the two equal
  kC3TorusSpindle = 2,  // major radius below the minor one
};

class TARVO_CONS_API Prf3GeomDcm {
 public:
  explicit Prf3GeomDcm(Prf3Sys* sys);
  virtual ~Prf3GeomDcm();
  // Attached to its system by address.
  Prf3GeomDcm(const Prf3GeomDcm&) = delete;
  Prf3GeomDcm& operator=(const Prf3GeomDcm&) = delete;

  virtual JeC3GmTyp identityYe() const = 0;
  // Tells the system the values were changed from outside (sets the
  // modification flag).
  virtual void NotifyChanged();
  // Carries the geometry by a row-major 4x4 matrix (its points; normals and
  // directions by the rotation part). 0; 1 for a null matrix.
  virtual int Transform(const double* m4);
  // Status of the last solve.
  virtual JeC3AlnStatus GetStatusYe() const;
  // Non-zero when the last solve or drag moved it.
  virtual int IsMod() const;
  virtual void ClearModFlag();
  // Fix(1) holds the geometry (and what it is made of) where it is; Fix(0)
  // frees it.
  virtual void Fix(int on);
  virtual int IsFixed() const;
  // The i-th point that can be dragged (null outside 0..NumCriticalPoint()-1).
  virtual Prf3GeomDcm* GetCriticalPoint(int i) const;
  virtual int NumCriticalPoint() const;
  // The caller's tag (a node of its own tree); the solver keeps it only.
  virtual void SetNode(void* node);

  // What the solver reads: the scalar unknowns the object holds itself and
  // the geometry it is made of.
  virtual void OwnVars(std::vector<double*>& out);
  virtual void Parts(std::vector<Prf3GeomDcm*>& out) const;

  Prf3Sys* Sys() const { return sys_; }
  void* Node() const { return node_; }
  // Set by the system.
  void SetStatus(int s) { status_ = s; }
  void SetMod(int m) { mod_ = m; }
  void DropSys() { sys_ = nullptr; }

 private:
  Prf3Sys* sys_;
  void* node_ = nullptr;
  int status_ = 4;
  int mod_ = 0;
  int fixed_ = 0;
};

class TARVO_CONS_API Prf3Point : public Prf3GeomDcm {
 public:
  Prf3Point(Prf3Sys* sys, JsPoint p);
  JeC3GmTyp identityYe() const override { return kC3GmPoint; }
  int Transform(const double* m4) override;
  Prf3GeomDcm* GetCriticalPoint(int i) const override;
  int NumCriticalPoint() const override { return 1; }
  void OwnVars(std::vector<double*>& out) override;
  virtual JsPoint GetDef() const;
  virtual void SetDef(const JsPoint& p);

 private:
  double x_[3];
};

class TARVO_CONS_API Prf3Line : public Prf3GeomDcm {
 public:
  // Takes the two points (non-null) and owns them.
  Prf3Line(Prf3Sys* sys, Prf3Point* begin, Prf3Point* end);
  ~Prf3Line() override;
  JeC3GmTyp identityYe() const override { return kC3GmLine; }
  Prf3GeomDcm* GetCriticalPoint(int i) const override;
  int NumCriticalPoint() const override { return 2; }
  void Parts(std::vector<Prf3GeomDcm*>& out) const override;
  virtual Prf3Point* GetBeg() const { return beg_; }
  virtual Prf3Point* GetEnd() const { return end_; }
  // Unit direction from begin to end ((0, 0, 0) for a line of no length).
  virtual JsPoint GetDir() const;

 private:
  Prf3Point* beg_;
  Prf3Point* end_;
};

// What circles and arcs share: a centre point, a fixed normal and a radius.
class TARVO_CONS_API Prf3Round : public Prf3GeomDcm {
 public:
  Prf3Round(Prf3Sys* sys, double radius, Prf3Point* centre, const JsPoint& normal);
  ~Prf3Round() override;
  int Transform(const double* m4) override;
  void OwnVars(std::vector<double*>& out) override;
  void Parts(std::vector<Prf3GeomDcm*>& out) const override;
  virtual Prf3Point* GetCen() const { return cen_; }
  // The unit normal.
  virtual JsPoint GetAxis() const { return n_; }
  virtual double GetRad() const { return r_; }
  virtual void SetRad(double r) { r_ = r; }

 private:
  Prf3Point* cen_;
  JsPoint n_;
  double r_;
};

class TARVO_CONS_API Prf3Circle : public Prf3Round {
 public:
  Prf3Circle(Prf3Sys* sys, double radius, Prf3Point* centre, const JsPoint& normal);
  JeC3GmTyp identityYe() const override { return kC3GmCircle; }
  Prf3GeomDcm* GetCriticalPoint(int i) const override;
  int NumCriticalPoint() const override { return 1; }
};

class TARVO_CONS_API Prf3Arc : public Prf3Round {
 public:
  // Owns the three points.
  Prf3Arc(Prf3Sys* sys, double radius, Prf3Point* centre, const JsPoint& normal, Prf3Point* start, Prf3Point* end);
  ~Prf3Arc() override;
  JeC3GmTyp identityYe() const override { return kC3GmArc; }
  Prf3GeomDcm* GetCriticalPoint(int i) const override;
  int NumCriticalPoint() const override { return 3; }
  void Parts(std::vector<Prf3GeomDcm*>& out) const override;
  Prf3Point* GetStart() const { return start_; }
  Prf3Point* GetStop() const { return end_; }

 private:
  Prf3Point* start_;
  Prf3Point* end_;
};

class TARVO_CONS_API Prf3Plane : public Prf3GeomDcm {
 public:
  // Origin the matrix's translation, normal its third column.
  Prf3Plane(Prf3Sys* sys, const JsMat3& frame);
  JeC3GmTyp identityYe() const override { return kC3GmPlane; }
  int Transform(const double* m4) override;
  int NumCriticalPoint() const override { return 0; }
  const JsMat3& Frame() const { return frame_; }
  JsPoint Origin() const;
  // The unit normal.
  JsPoint Normal() const;

 private:
  JsMat3 frame_;
};

class TARVO_CONS_API Prf3Sphere : public Prf3GeomDcm {
 public:
  Prf3Sphere(Prf3Sys* sys, Prf3Point* centre, double radius);
  ~Prf3Sphere() override;
  JeC3GmTyp identityYe() const override { return kC3GmSphere; }
  Prf3GeomDcm* GetCriticalPoint(int i) const override;
  int NumCriticalPoint() const override { return 1; }
  void OwnVars(std::vector<double*>& out) override;
  void Parts(std::vector<Prf3GeomDcm*>& out) const override;
  Prf3Point* GetCen() const { return cen_; }
  double GetRad() const { return r_; }

 private:
  Prf3Point* cen_;
  double r_;
};

// What cylinders, cones and tori share: an axis line they own and two
// values (a radius, the cone's sine and cosine, the torus's radii).
class TARVO_CONS_API Prf3AxisSrf : public Prf3GeomDcm {
 public:
  Prf3AxisSrf(Prf3Sys* sys, Prf3Line* axis, double v0, double v1);
  ~Prf3AxisSrf() override;
  Prf3GeomDcm* GetCriticalPoint(int i) const override;
  int NumCriticalPoint() const override { return 2; }
  void OwnVars(std::vector<double*>& out) override;
  void Parts(std::vector<Prf3GeomDcm*>& out) const override;
  Prf3Line* GetAxisLine() const { return axis_; }
  double Value(int i) const { return v_[i]; }

 private:
  Prf3Line* axis_;
  double v_[2];
};

class TARVO_CONS_API Prf3Cylinder : public Prf3AxisSrf {
 public:
  Prf3Cylinder(Prf3Sys* sys, Prf3Line* axis, double radius);
  JeC3GmTyp identityYe() const override { return kC3GmCylinder; }
  double GetRad() const { return Value(0); }
};

class TARVO_CONS_API Prf3Cone : public Prf3AxisSrf {
 public:
  // radius at the axis's begin, sine and cosine of the half angle.
  Prf3Cone(Prf3Sys* sys, Prf3Line* axis, double radius, double sine, double cosine);
  JeC3GmTyp identityYe() const override { return kC3GmCone; }
  double GetRad() const { return rad_; }

 private:
  double rad_;
};

class TARVO_CONS_API Prf3Torus : public Prf3AxisSrf {
 public:
  Prf3Torus(Prf3Sys* sys, Prf3Line* axis, double major, double minor, JeC3PrfTorusType type);
  JeC3GmTyp identityYe() const override { return kC3GmTorus; }
  JeC3PrfTorusType Type() const { return type_; }

 private:
  JeC3PrfTorusType type_;
};

class TARVO_CONS_API Prf3Curve : public Prf3GeomDcm {
 public:
  // points: a null-ended array of points the curve owns from now on (the
  // array itself stays the caller's). definition: an interpolation
  // definition (the points lie on the curve) or null (the points are its
  // end and interior control points); it is not kept. curve: the NURBS
  // curve the points came from; its degree and closure are kept.
  Prf3Curve(Prf3Sys* sys, const JsIcurvCvDef* definition, const JsNurbCurv* curve, Prf3Point** points);
  ~Prf3Curve() override;
  JeC3GmTyp identityYe() const override { return kC3GmCurve; }
  Prf3GeomDcm* GetCriticalPoint(int i) const override;
  int NumCriticalPoint() const override { return static_cast<int>(pts_.size()); }
  void Parts(std::vector<Prf3GeomDcm*>& out) const override;
  // 1: CalKnots runs after every solve that moves a point; 0 keeps the
  // parameters.
  virtual void MaintainKnots(int on) { maintain_ = on; }
  // The parameters of the points (chord length over 0..1).
  virtual const std::vector<double>& GetParams() const { return params_; }
  // Recomputes the parameters from the points' chord lengths.
  virtual void CalKnots();
  int Interpolating() const { return interp_; }
  int Degree() const { return degree_; }
  int Maintains() const { return maintain_; }

 private:
  std::vector<Prf3Point*> pts_;
  std::vector<double> params_;
  int interp_;
  int degree_;
  int maintain_ = 1;
};

}  // namespace YeCons

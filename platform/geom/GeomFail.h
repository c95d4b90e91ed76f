#pragma once
// Failures of the geometry layer (not exported): the alert numbers of
// Geom.ALERT, the one helper that logs a fault where it is found and answers
// status 1, and Op, the prologue every exported operation runs its body in.
#include <new>
#include <type_traits>

#include "core/JkMsg.h"
#include "geom/GeomApi.h"
#include "geom/GeomRecords.h"

// Alert numbers of Geom.ALERT. 1-199: records, evaluation, editing, boxes,
// tolerances, lengths (the texts take the numbers the fault is about);
// 200-399: projection, intersection, recognition, fitting, offsets, profiles
// (the texts take a detail).
enum GeomAlert : int {
  kGeomOk = 0,
  kGeomNull = 1,
  kGeomNoArray = 2,
  kGeomKnotCount = 3,
  kGeomKnotDecr = 4,
  kGeomWeight = 5,
  kGeomNonFinite = 6,
  kGeomDegree = 7,
  kGeomStride = 8,
  kGeomParam = 9,
  kGeomDegenCrv = 10,
  kGeomDegenSrf = 11,
  kGeomInterval = 12,
  kGeomNoMem = 13,
  kGeomInternal = 14,
  kGeomBadKind = 15,
  kGeomZeroVec = 16,
  kGeomSingular = 17,
  kGeomCount = 18,
  kGeomNoMeet = 19,
  kGeomNoRemove = 20,
  kGeomDimMismatch = 21,
  kGeomSrfCount = 22,
  kGeomTrim = 23,
  kGeomEmptyBox = 24,
  kGeomBadCurve = 201,    // a curve the operation cannot use
  kGeomBadSurf = 202,     // a surface the operation cannot use
  kGeomRange = 204,       // a parameter or range outside the geometry
  kGeomDegenerate = 205,  // degenerate geometry
  kGeomEntKind = 206,     // an entity of a kind the operation does not take
  kGeomNoConverge = 207,  // the iteration did not converge
  kGeomOcct = 208,        // the modelling kernel failed
  kGeomTolerance = 210,   // a tolerance that is not a positive number
  kGeomNotFound = 211,    // no solution within tolerance
  kGeomFitTol = 212,      // a fit did not reach its tolerance
  kGeomNoPath = 214,      // the intersection misses the given points
  kGeomProfile = 215,     // the profile is not a closed chain
};

// Base of the layer's alert file (loaded on first use; -1 when missing).
int GeomErrBase();

namespace geomk {

// Logs alert num under the operation's name (a detail text appended when
// given) and answers status 1, so that the code that finds a fault can
// `return fail(...)`.
int fail(int num, const char* op, const char* detail = nullptr);
// The same for an alert text that takes numbers after the name (ints or
// doubles, in the order of the text).
template <class... A>
  requires(sizeof...(A) > 0 && (std::is_arithmetic_v<A> && ...))
int fail(int num, const char* op, A... args) {
  JkErrLogFmt(GeomErrBase(), num, "", 0, op ? op : "geometry", args...);
  return JK_GEOM_FAIL;
}

struct Crv;
struct Srf;
struct CrvEnt;

// The prologue of an exported operation: its name for every log entry, the
// checks of its arguments (null outputs, records checked and viewed,
// tolerances), each logging its fault under the name, and run(), which
// executes the body so that no exception leaves the layer.
class Op {
 public:
  explicit constexpr Op(const char* name) : name_(name) {}
  constexpr const char* name() const { return name_; }
  // The internal helpers log under a name: an Op passes its own.
  constexpr operator const char*() const { return name_; }

  // Logs alert num under the operation's name; answers status 1.
  int fail(int num, const char* detail = nullptr) const { return geomk::fail(num, name_, detail); }
  template <class... A>
    requires(sizeof...(A) > 0 && (std::is_arithmetic_v<A> && ...))
  int fail(int num, A... args) const {
    return geomk::fail(num, name_, args...);
  }
  // Every output pointer given (else logged: a null output).
  template <class... P>
  bool out(const P*... p) const {
    return ((p != nullptr) && ...) || (fail(kGeomNull, "null output"), false);
  }
  // Every input pointer given (else logged: a null argument).
  template <class... P>
  bool given(const P*... p) const {
    return ((p != nullptr) && ...) || (fail(kGeomNull, "null argument"), false);
  }
  // A model-space tolerance: a positive, finite number (else logged).
  bool tol(double t) const;
  // A point: given and finite (else logged).
  bool point(const JsPoint* p) const;
  // A record checked in full (the fault logged) and viewed by the kernel.
  bool crv(const JsNurbCurv* c, Crv& out) const;
  bool srf(const JsNurbSurf* s, Srf& out) const;
  // A curve entity (or a bare curve) checked and viewed.
  bool curve(const JsGeomEnt* e, CrvEnt& out) const;
  bool curve(const JsNurbCurv* c, CrvEnt& out) const;

  // Runs body(*this) and answers its status. An exception is logged under
  // the name (out of memory for std::bad_alloc, else an internal failure) and
  // answers 1.
  template <class F>
  int run(F&& body) const {
    return run(int{JK_GEOM_FAIL}, static_cast<F&&>(body));
  }
  // The same for an operation whose failure answer is onFail (a yes/no test
  // answers 0, a search its failure code, a maker null).
  template <class R, class F>
  R run(R onFail, F&& body) const {
    try {
      return body(*this);
    } catch (const std::bad_alloc&) {
      fail(kGeomNoMem);
    } catch (...) {
      fail(kGeomInternal);
    }
    return onFail;
  }

 private:
  const char* name_;
};

}  // namespace geomk

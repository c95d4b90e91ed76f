#pragma once
// Failures of the geometry layer (not exported): the alert numbers of
// Geom.ALERT, the one helper that logs a fault where it is found and answers
// status 1, and Op, the prologue every exported operation runs its body in.
#include <cmath>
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
  kGeomTolBelowRounding = 30,  // a tolerance no test on the record's numbers can settle
  kGeomLenUnsettled = 31,      // a length that does not settle within its work bound
  kGeomBadCurve = 201,         // a curve the operation cannot use
  kGeomBadSurf = 202,          // a surface the operation cannot use
  kGeomRange = 204,            // a parameter or range outside the geometry
  kGeomDegenerate = 205,       // degenerate geometry
  kGeomEntKind = 206,          // an entity of a kind the operation does not take
  kGeomNoConverge = 207,       // the iteration did not converge
  kGeomOcct = 208,             // the modelling kernel failed
  kGeomTolerance = 210,        // a tolerance that is not a positive number
  kGeomNotFound = 211,         // no solution within tolerance
  kGeomFitTol = 212,           // a fit did not reach its tolerance
  kGeomNoPath = 214,           // the intersection misses the given points
  kGeomProfile = 215,          // the profile is not a closed chain
};

// Base of the layer's alert file (loaded on first use; -1 when missing).
int GeomErrBase();

// Records of other headers that operations answer in (see OutKind).
struct JsListObj;
struct JsPlaneDef;
struct JsNrmPrjRes;
struct JsAugSrf;
struct JsPrfBnd;

// A loop kept scalar: GCC takes it as a function attribute, Clang as a loop
// hint.
#if defined(__clang__)
#define GEOM_NO_TREE_VECTORIZE
#define GEOM_SCALAR_LOOP _Pragma("clang loop vectorize(disable)")
#else
#define GEOM_NO_TREE_VECTORIZE [[gnu::optimize("no-tree-vectorize")]]
#define GEOM_SCALAR_LOOP
#endif

namespace geomk {

// Logs alert num under the operation's name (a detail text appended when
// given) and answers status 1, so that the code that finds a fault can
// `return fail(...)`.
int fail(int num, const char* op, const char* detail = nullptr);
// The same for an alert text that takes numbers after the name (ints or
// doubles, in the order of the text).
template <class... A>
requires(sizeof...(A) > 0 && (std::is_arithmetic_v<A> && ...)) int fail(int num, const char* op, A... args) {
  JkErrLogFmt(GeomErrBase(), num, "", 0, op ? op : "geometry", args...);
  return JK_GEOM_FAIL;
}

struct Crv;
struct Srf;
struct CrvEnt;

// What an exported operation answers through its arguments and result, as
// the wrapper sees it: each is checked for numbers that are not finite once
// the body has answered success, because valid records can still overflow
// (control points near 1e300, a knot span of 1e-300). The kinds are the
// records the layer answers in; an output of any other type does not
// compile, so that no operation answers one unchecked.
enum class OutKind : unsigned char {
  kDouble,
  kFloat,
  kPoint,
  kPoint2,
  kMat3,
  kEvalCurv,
  kEvalSurf,
  kCurve,
  kSurf,
  kGenIsect,
  kCrvPrim,
  kPlaneDef,
  kTol2,
  kNrmPrjRes,
  kHierBndVol,
  kAugSrf,
  kCylSeg,
  kSrfPrim,
  kPrfBnd,
  kList,
};
template <class T>
constexpr OutKind outKindOf() {
  using U = std::remove_cv_t<T>;
  if constexpr (std::is_same_v<U, double>)
    return OutKind::kDouble;
  else if constexpr (std::is_same_v<U, float>)
    return OutKind::kFloat;
  else if constexpr (std::is_same_v<U, JsPoint>)
    return OutKind::kPoint;
  else if constexpr (std::is_same_v<U, JsPoint2>)
    return OutKind::kPoint2;
  else if constexpr (std::is_same_v<U, JsMat3>)
    return OutKind::kMat3;
  else if constexpr (std::is_same_v<U, JsEvalCurv>)
    return OutKind::kEvalCurv;
  else if constexpr (std::is_same_v<U, JsEvalSurf>)
    return OutKind::kEvalSurf;
  else if constexpr (std::is_same_v<U, JsNurbCurv>)
    return OutKind::kCurve;
  else if constexpr (std::is_same_v<U, JsNurbSurf>)
    return OutKind::kSurf;
  else if constexpr (std::is_same_v<U, JsGenIsect>)
    return OutKind::kGenIsect;
  else if constexpr (std::is_same_v<U, JsCrvPrim>)
    return OutKind::kCrvPrim;
  else if constexpr (std::is_same_v<U, JsPlaneDef>)
    return OutKind::kPlaneDef;
  else if constexpr (std::is_same_v<U, JsTol2>)
    return OutKind::kTol2;
  else if constexpr (std::is_same_v<U, JsNrmPrjRes>)
    return OutKind::kNrmPrjRes;
  else if constexpr (std::is_same_v<U, JsHierBndVol>)
    return OutKind::kHierBndVol;
  else if constexpr (std::is_same_v<U, JsAugSrf>)
    return OutKind::kAugSrf;
  else if constexpr (std::is_same_v<U, JsCylSeg>)
    return OutKind::kCylSeg;
  else if constexpr (std::is_same_v<U, JsSrfPrim>)
    return OutKind::kSrfPrim;
  else if constexpr (std::is_same_v<U, JsPrfBnd>)
    return OutKind::kPrfBnd;
  else
    static_assert(sizeof(U) == 0, "an output kind the result check does not know");
}

// One output: a value (or n, or *n values) the caller passed in; made(): a
// value or array the operation makes for the caller (through T**), released
// and nulled when the check fails; madeEach(): n (or *n) pointers to values
// it makes;
// or the intersection records an operation appends to a list (those after the
// count the list had when the Op began).
class Out {
 public:
  Out() = default;
  template <class T>
  Out(T* p, int n = 1) : Out(p, nullptr, nullptr, n, outKindOf<T>(), Shape::kValues) {}
  // *n values (times *per, for a flat array of *n points of *per coordinates).
  template <class T>
  Out(T* p, const int* n, const int* per = nullptr) : Out(p, n, per, 1, outKindOf<T>(), Shape::kValues) {}
  explicit Out(JsListObj* list);
  template <class T>
  static Out made(T** pp) {
    return Out(pp, nullptr, nullptr, 1, outKindOf<T>(), Shape::kMade);
  }
  template <class T>
  static Out made(T** pp, const int* n, const int* per = nullptr) {
    return Out(pp, n, per, 1, outKindOf<T>(), Shape::kMadeArray);
  }
  template <class T>
  static Out madeEach(T** arr, int n) {
    return Out(arr, nullptr, nullptr, n, outKindOf<T>(), Shape::kMadeEach);
  }
  template <class T>
  static Out madeEach(T** arr, const int* n) {
    return Out(arr, n, nullptr, 1, outKindOf<T>(), Shape::kMadeEach);
  }
  // Every number finite (null outputs and empty arrays are). One value of
  // the kinds that are runs of doubles is checked here, the rest out of line.
  bool finite() const {
    if (shape_ == Shape::kValues && fixed_ == 1 && !count_ && !per_) {
      if (!p_) return true;
      if (const int n = doubles(kind_)) return finiteRun(static_cast<const double*>(p_), n);
      if (kind_ == OutKind::kEvalCurv) {
        // The point and the derivatives it holds (the others are zero).
        const JsEvalCurv* e = static_cast<const JsEvalCurv*>(p_);
        return finiteRun(&e->pnt.x, 3 * (1 + (e->nder >= 0 && e->nder <= 3 ? e->nder : 3)));
      }
    }
    return finiteOther();
  }
  // What the operation made for the caller released.
  void release() const;
  // Every one of n doubles finite, without a branch per value (the exponent
  // bits of a double that is not finite are all set). One value at a time on
  // purpose: the answer was just stored a double at a time, and a wider load
  // across two such stores waits for both to reach the cache.
  GEOM_NO_TREE_VECTORIZE static bool finiteRun(const double* v, int n) {
    unsigned long long acc = 0;
    GEOM_SCALAR_LOOP
    for (int i = 0; i < n; ++i) {
      unsigned long long b;
      __builtin_memcpy(&b, v + i, sizeof b);
      acc |= ((b & 0x7fffffffffffffffull) + 0x0010000000000000ull) & 0x8000000000000000ull;
    }
    return acc == 0;
  }

 private:
  // The doubles at the start of a record that are all its numbers (0: not a
  // plain run of doubles).
  static constexpr int doubles(OutKind k) {
    switch (k) {
      case OutKind::kDouble: return 1;
      case OutKind::kPoint: return 3;
      case OutKind::kPoint2: return 2;
      case OutKind::kEvalSurf: return 21;
      default: return 0;
    }
  }
  bool finiteOther() const;
  enum class Shape : unsigned char { kValues, kMade, kMadeArray, kMadeEach, kList };
  Out(void* p, const int* count, const int* per, int fixed, OutKind kind, Shape shape)
      : p_(p), count_(count), per_(per), fixed_(fixed > 0 ? fixed : 0), kind_(kind), shape_(shape) {}
  size_t count() const;
  void* p_;
  const int* count_;  // *count_ elements when given, else fixed_
  const int* per_;    // times *per_ when given
  int fixed_;
  OutKind kind_;
  Shape shape_;
};

// The answer of an operation that returns no computed number (yes/no tests
// without outputs, counts, releases, edits of links).
struct NoResults {};
inline constexpr NoResults kNoResults{};

// The prologue of an exported operation: its name for every log entry, the
// outputs its answer is checked in, the checks of its arguments (null
// outputs, records checked and viewed, tolerances), each logging its fault
// under the name, and run(), which executes the body so that no exception
// leaves the layer and no number that is not finite is answered as success.
class Op {
 public:
  static constexpr int kMaxOuts = 10;
  // Every operation names its outputs, or says it has none: there is no
  // constructor from the name alone.
  template <class... O>
  requires(sizeof...(O) >= 1 && sizeof...(O) <= kMaxOuts) Op(const char* name, O&&... outs)
      : name_(name), nOuts_(sizeof...(O)) {
    int i = 0;
    ((outs_[i++] = Out(static_cast<O&&>(outs))), ...);
  }
  constexpr Op(const char* name, NoResults) : name_(name), nOuts_(0) {}
  constexpr const char* name() const { return name_; }
  // The internal helpers log under a name: an Op passes its own.
  constexpr operator const char*() const { return name_; }

  // Logs alert num under the operation's name; answers status 1.
  int fail(int num, const char* detail = nullptr) const { return geomk::fail(num, name_, detail); }
  template <class... A>
  requires(sizeof...(A) > 0 && (std::is_arithmetic_v<A> && ...)) int fail(int num, A... args) const {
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

  // Runs body(*this) and answers its status. On success (0) the outputs are
  // checked: a number that is not finite is logged (alert 6, "result not
  // finite": the record's arithmetic overflows), what was made for the caller
  // is released and the answer is 1. An exception is logged under the name
  // (out of memory for std::bad_alloc, else an internal failure) and answers
  // 1.
  template <class F>
  int run(F&& body) const {
    try {
      const int st = body(*this);
      return st == 0 ? checked(st, int{JK_GEOM_FAIL}) : st;
    } catch (const std::bad_alloc&) {
      fail(kGeomNoMem);
    } catch (...) {
      fail(kGeomInternal);
    }
    return JK_GEOM_FAIL;
  }
  // The same for an operation whose failure answer is onFail (a yes/no test
  // answers 0, a search its failure code, a maker null): every other answer
  // is checked, and so is a number or record the operation returns.
  template <class R, class F>
  R run(R onFail, F&& body) const {
    try {
      R r = body(*this);
      if (r == onFail) return r;
      if constexpr (std::is_floating_point_v<R>) {
        if (!std::isfinite(r)) return failResult(), onFail;
      } else if constexpr (std::is_pointer_v<R>) {
        if (!finiteMade(r)) return failResult(), onFail;
      }
      return checked(r, onFail);
    } catch (const std::bad_alloc&) {
      fail(kGeomNoMem);
    } catch (...) {
      fail(kGeomInternal);
    }
    return onFail;
  }

 private:
  template <class R>
  R checked(R r, R onFail) const {
    for (int i = 0; i < nOuts_; ++i)
      if (!outs_[i].finite()) return failResult(), onFail;
    return r;
  }
  // Logs the non-finite result and releases what was made for the caller.
  void failResult() const;
  // A record the operation returns: finite, or released.
  static bool finiteMade(JsNurbCurv*& c);
  static bool finiteMade(JsNurbSurf*& s);

  const char* name_;
  int nOuts_;
  Out outs_[kMaxOuts];
};

}  // namespace geomk

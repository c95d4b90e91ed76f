// The result check behind Op: whether what an exported operation answers
// holds only finite numbers, and the release of what it made for the caller
// when it does not.
#include <cmath>
#include <cstddef>
#include <cstring>

#include "core/JkList.h"
#include "core/JkMem.h"
#include "geom/GeomCopy.h"
#include "geom/GeomFail.h"
#include "geom/GeomMake.h"
#include "geom/GeomParTol.h"
#include "geom/GeomProfile.h"
#include "geom/GeomProject.h"

// The records Out::finite checks as runs of doubles.
static_assert(offsetof(JsEvalCurv, nder) == 12 * sizeof(double), "JsEvalCurv starts with 12 doubles");
static_assert(offsetof(JsEvalSurf, nder) == 21 * sizeof(double), "JsEvalSurf starts with 21 doubles");
static_assert(sizeof(JsPoint) == 3 * sizeof(double) && sizeof(JsPoint2) == 2 * sizeof(double), "points are doubles");

namespace geomk {
namespace {

// An empty run counts as finite; a single NaN or infinity anywhere in the run fails it.
bool fin(const double* v, size_t n) {
  for (size_t i = 0; i < n; ++i)
    if (!std::isfinite(v[i])) return false;
  return true;
}
bool fin(double v) { return std::isfinite(v); }
bool fin(const JsPoint& p) { return fin(p.x) && fin(p.y) && fin(p.z); }
bool fin(const JsPoint2& p) { return fin(p.u) && fin(p.v); }
// Reads twelve doubles in a row from m[0][0], so it relies on the matrix being stored as one
// unbroken block.
bool fin(const JsMat3& m) { return fin(&m.m[0][0], 12); }

// The count is tested before the cast because a negative one would become a huge size_t and run
// past the array. A missing knot array counts as finite.
bool fin(const JsKnotVec& kv) {
  return fin(kv.t0) && fin(kv.t1) && (!kv.knots || kv.nknots <= 0 || fin(kv.knots, static_cast<size_t>(kv.nknots)));
}
// The cast comes before the multiplication, so the product is formed in size_t and not in int.
// Four control points of stride 4 are checked as 16 doubles.
bool fin(const JsNurbCurv& c) {
  return fin(c.kv) && (!c.cps || c.ncp <= 0 || c.stride <= 0 || fin(c.cps, static_cast<size_t>(c.ncp) * c.stride));
}
bool fin(const JsNurbSurf& s) {
  return fin(s.uk) && fin(s.vk) &&
         (!s.cps || s.ncp <= 0 || s.stride <= 0 || fin(s.cps, static_cast<size_t>(s.ncp) * s.stride));
}
bool fin(const JsEvalCurv& e) { return fin(e.pnt) && fin(e.deriv[0]) && fin(e.deriv[1]) && fin(e.deriv[2]); }
bool fin(const JsEvalSurf& e) {
  return fin(e.pnt) && fin(e.su) && fin(e.sv) && fin(e.suu) && fin(e.suv) && fin(e.svv) && fin(e.norm);
}
// The type tag picks what is looked at: the curve for the two curve types, otherwise the three
// numbers of par. The member that is not picked has no say in the answer.
bool fin(const JsIsectGeom& g) {
  if (g.type == JK_IGEOM_CURVE || g.type == JK_IGEOM_UVCURVE) return fin(g.crv);
  return fin(g.par, 3);
}
bool fin(const JsGenIsect& r) { return fin(r.side[0]) && fin(r.side[1]) && fin(r.res) && fin(r.dist); }
bool fin(const JsCrvPrim& p) {
  return fin(p.p0) && fin(p.p1) && fin(p.centre) && fin(p.normal) && fin(p.xdir) && fin(p.radius) && fin(p.a0) &&
         fin(p.a1);
}
bool fin(const JsPlaneDef& p) { return fin(p.width) && fin(p.height) && fin(p.frame); }
bool fin(const JsTol2& t) {
  return fin(t.tol) && fin(t.du0) && fin(t.dv0) && fin(t.urange, 2) && fin(t.vrange, 2) &&
         (!t.dus || t.nu <= 0 || fin(t.dus, static_cast<size_t>(t.nu))) &&
         (!t.dvs || t.nv <= 0 || fin(t.dvs, static_cast<size_t>(t.nv)));
}
bool fin(const JsNrmPrjRes& r) {
  for (const JsNurbCurv* c : r.crv)
    if (c && !fin(*c)) return false;
  return true;
}
bool fin(const JsHierBndVol& v) { return fin(v.box, 6) && fin(v.size); }
bool fin(const JsAugSrf& a) { return fin(a.tol2) && fin(a.tol); }
bool fin(const JsCylSeg& c) {
  return fin(c.frame, 16) && fin(c.angle) && fin(c.radius) && fin(c.h0) && fin(c.h1) && fin(c.a0);
}
bool fin(const JsSrfPrim& p) { return fin(p.frame, 16) && fin(p.rad, 2) && fin(p.range, 4); }
bool fin(const JsPrfBnd& b) {
  for (int i = 0; b.poly && i < b.npoly; ++i)
    if (!fin(b.poly[i])) return false;
  return true;
}

template <class T>
bool all(const void* p, size_t n) {
  const T* v = static_cast<const T*>(p);
  for (size_t i = 0; i < n; ++i)
    if (!fin(v[i])) return false;
  return true;
}
template <>
bool all<float>(const void* p, size_t n) {
  const float* v = static_cast<const float*>(p);
  for (size_t i = 0; i < n; ++i)
    if (!std::isfinite(v[i])) return false;
  return true;
}

// Turns the run-time kind into the element type p is read as, so kind and memory must agree. A new
// OutKind needs its own case here, or it drops to the final true and passes unchecked.
bool allOf(OutKind k, const void* p, size_t n) {
  switch (k) {
    case OutKind::kDouble: return all<double>(p, n);
    case OutKind::kFloat: return all<float>(p, n);
    case OutKind::kPoint: return all<JsPoint>(p, n);
    case OutKind::kPoint2: return all<JsPoint2>(p, n);
    case OutKind::kMat3: return all<JsMat3>(p, n);
    case OutKind::kEvalCurv: return all<JsEvalCurv>(p, n);
    case OutKind::kEvalSurf: return all<JsEvalSurf>(p, n);
    case OutKind::kCurve: return all<JsNurbCurv>(p, n);
    case OutKind::kSurf: return all<JsNurbSurf>(p, n);
    case OutKind::kGenIsect: return all<JsGenIsect>(p, n);
    case OutKind::kCrvPrim: return all<JsCrvPrim>(p, n);
    case OutKind::kPlaneDef: return all<JsPlaneDef>(p, n);
    case OutKind::kTol2: return all<JsTol2>(p, n);
    case OutKind::kNrmPrjRes: return all<JsNrmPrjRes>(p, n);
    case OutKind::kHierBndVol: return all<JsHierBndVol>(p, n);
    case OutKind::kAugSrf: return all<JsAugSrf>(p, n);
    case OutKind::kCylSeg: return all<JsCylSeg>(p, n);
    case OutKind::kSrfPrim: return all<JsSrfPrim>(p, n);
    case OutKind::kPrfBnd: return all<JsPrfBnd>(p, n);
    // List contents are checked record by record under Shape::kList in finiteOther instead.
    case OutKind::kList: return true;
  }
  return true;
}

}  // namespace

// The element count at construction marks where the operation's own records begin, so this must be
// built before anything is appended. With 5 records now and 7 at the end, only records 5 and 6 are
// checked or released.
Out::Out(JsListObj* list) : Out(list, nullptr, nullptr, list ? list->count : 0, OutKind::kList, Shape::kList) {}

// The counter is read through its pointer at the time of the call, so it reflects what the
// operation has written by then; a negative value counts as 0. With *count_ 4 and *per_ 3 the
// answer is 12 values.
size_t Out::count() const {
  size_t n = count_ ? static_cast<size_t>(*count_ > 0 ? *count_ : 0) : static_cast<size_t>(fixed_);
  if (per_) n *= static_cast<size_t>(*per_ > 0 ? *per_ : 0);
  return n;
}

bool Out::finiteOther() const {
  if (!p_) return true;
  switch (shape_) {
    case Shape::kValues: return allOf(kind_, p_, count());
    // p_ is the address of the caller's pointer here. A pointer that is still null means nothing
    // was made, which counts as finite.
    case Shape::kMade: {
      const void* at = *static_cast<void* const*>(p_);
      return !at || allOf(kind_, at, 1);
    }
    case Shape::kMadeArray: {
      const void* at = *static_cast<void* const*>(p_);
      return !at || allOf(kind_, at, count());
    }
    // Here p_ is itself the array of pointers, one to each made value, and null entries are
    // skipped.
    case Shape::kMadeEach: {
      void* const* arr = static_cast<void* const*>(p_);
      for (size_t i = 0, n = count(); i < n; ++i)
        if (arr[i] && !allOf(kind_, arr[i], 1)) return false;
      return true;
    }
    case Shape::kList: {
      // The intersection records appended since the operation began.
      const JsListObj* list = static_cast<const JsListObj*>(p_);
      // The element size is the only hint of what the list holds; a list with elements of another
      // size is passed without being read.
      if (list->elemSize != static_cast<int>(sizeof(JsGenIsect))) return true;
      for (int i = fixed_; i < list->count; ++i) {
        JsGenIsect r{};
        if (JkListGet(list, i, &r) == 0 && !fin(r)) return false;
      }
      return true;
    }
  }
  return true;
}

namespace {
// Releases one value of kind k made for the caller (a record, or memory of
// the layer's allocator).
void releaseOne(OutKind k, void** pp) {
  if (!*pp) return;
  if (k == OutKind::kCurve)
    JkCrvFree(static_cast<JsNurbCurv*>(*pp));
  else if (k == OutKind::kSurf)
    JkSrfFree(static_cast<JsNurbSurf*>(*pp));
  else
    JkMemFree(pp);
  *pp = nullptr;
}
}  // namespace

void Out::release() const {
  if (!p_) return;
  switch (shape_) {
    // Plain values lie in the caller's own memory, so there is nothing to free and the numbers
    // stay as written.
    case Shape::kValues: return;
    case Shape::kMade: releaseOne(kind_, static_cast<void**>(p_)); return;
    case Shape::kMadeArray: {
      void** pp = static_cast<void**>(p_);
      if (*pp) {
        const int n = static_cast<int>(count_ ? (*count_ > 0 ? *count_ : 0) : fixed_);
        // The curves of an array sit inside one block: each is purged first, and the block itself
        // is freed once below.
        if (kind_ == OutKind::kCurve)
          for (int i = 0; i < n; ++i) JkCrvPurge(&static_cast<JsNurbCurv*>(*pp)[i]);
        if (kind_ == OutKind::kGenIsect)
          FreeGenIsecTbl(n, static_cast<JsGenIsect*>(*pp));
        else
          JkMemFree(pp);
        *pp = nullptr;
      }
      // Keeps the caller's counter in step with the pointer that was just cleared, so a later loop
      // over the array runs zero times.
      if (count_) *const_cast<int*>(count_) = 0;
      return;
    }
    case Shape::kMadeEach:
      // The count is taken once before the loop and the counter is zeroed only afterwards; zeroing
      // it first would make count() answer 0 and leave the values unreleased.
      for (size_t i = 0, n = count(); i < n; ++i) releaseOne(kind_, &static_cast<void**>(p_)[i]);
      if (count_) *const_cast<int*>(count_) = 0;
      return;
    case Shape::kList: {
      JsListObj* list = static_cast<JsListObj*>(p_);
      if (list->elemSize != static_cast<int>(sizeof(JsGenIsect)) || list->count <= fixed_) return;
      // Records are purged while they can still be reached in the list. The range deleted
      // afterwards is inclusive: fixed_ 5 and count 7 remove elements 5 and 6 and leave the
      // earlier ones alone.
      for (int i = fixed_; i < list->count; ++i) {
        JsGenIsect* r = nullptr;
        if (JkListGetPtr(list, i, &r) == 0) JkGenIsectPurge(r);
      }
      JkListDelElem(list, fixed_, list->count - 1);
      return;
    }
  }
}

void Op::failResult() const {
  fail(kGeomNonFinite, "result not finite (the record's arithmetic overflows)");
  for (int i = 0; i < nOuts_; ++i) outs_[i].release();
}

// Answers false only after freeing the curve and clearing the caller's pointer, so nothing is left
// to release on that path. A null curve counts as finite.
bool Op::finiteMade(JsNurbCurv*& c) {
  if (!c || fin(*c)) return true;
  JkCrvFree(c);
  c = nullptr;
  return false;
}

bool Op::finiteMade(JsNurbSurf*& s) {
  if (!s || fin(*s)) return true;
  JkSrfFree(s);
  s = nullptr;
  return false;
}

}  // namespace geomk

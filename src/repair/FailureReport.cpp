// Failure reports and their items: the geometry copies each item owns, and
// how each item and a whole report go to the error-and-solution log.
#include "repair/FailureReport.h"

#include <new>
#include <utility>

#include "base/Es.h"
#include "geom/GeomCopy.h"

namespace {

// Geometry enters an item through CopyOrThrow, which turns a failed copy into an exception, so a
// null pointer inside an item means it was made without geometry. From then on the item's copy
// constructor, by-value assignment and destructor keep one owner for each copy. A report holds its
// items by value in vectors, and AddAllFailuresToEsVariant walks the curves, points and surfaces,
// letting each item pass its own data and display attributes to the Es calls.
JsNurbCurv* CopyOrThrow(const JsNurbCurv* crv) {
  if (!crv) return nullptr;
  JsNurbCurv* c = JkCrvCpy(crv);
  if (!c) throw std::bad_alloc();
  return c;
}

JsNurbSurf* CopyOrThrow(const JsNurbSurf* srf) {
  if (!srf) return nullptr;
  JsNurbSurf* s = JkSrfCpy(srf);
  if (!s) throw std::bad_alloc();
  return s;
}

}  // namespace

namespace JK {

JsFailureText::JsFailureText(std::string text, const JsPoint& point) : text(std::move(text)), point(point) {}

void JsFailureText::AddToEsVariant(void* variant) const { EsVariantAddPoint(variant, &point, 0, 0, 0, text.c_str()); }

JsFailurePoint::JsFailurePoint(const JsPoint& point, std::string text, int colour, int size, int style)
    : point(point), colour(colour), size(size), style(style), text(std::move(text)) {}

void JsFailurePoint::AddToEsVariant(void* variant) const {
  EsVariantAddPoint(variant, &point, colour, size, style, text.c_str());
}

// The curve is copied first, as the first member declared. The steps after it copy ints and move a
// string, none of which can throw, so a fresh copy is not lost halfway.
JsFailureCurve::JsFailureCurve(const JsNurbCurv* curve, std::string text, int colour, int width, int style)
    : m_curve(CopyOrThrow(curve)), m_colour(colour), m_width(width), m_style(style), m_text(std::move(text)) {}

JsFailureCurve::JsFailureCurve(const JsFailureCurve& o)
    : m_curve(CopyOrThrow(o.m_curve)), m_colour(o.m_colour), m_width(o.m_width), m_style(o.m_style), m_text(o.m_text) {}

// The parameter is already a deep copy when the body starts, so a copy that throws leaves this
// item as it was. After the swap, o holds the old curve and its destructor frees it. Assigning an
// item to itself works too, at the price of one copy.
JsFailureCurve& JsFailureCurve::operator=(JsFailureCurve o) {
  swap(o);
  return *this;
}

JsFailureCurve::~JsFailureCurve() {
  JkCrvFree(m_curve);
  m_curve = nullptr;
}

void JsFailureCurve::swap(JsFailureCurve& o) noexcept {
  std::swap(m_curve, o.m_curve);
  std::swap(m_colour, o.m_colour);
  std::swap(m_width, o.m_width);
  std::swap(m_style, o.m_style);
  m_text.swap(o.m_text);
}

void JsFailureCurve::AddToEsVariant(void* variant) const {
  // An item made without a curve has nothing to show.
  if (m_curve) EsVariantAddCurve(variant, m_curve, m_colour, m_width, m_style);
}

JsFailureSurface::JsFailureSurface(const JsNurbSurf* surface, std::string text, int colour, int transparency)
    : m_surface(CopyOrThrow(surface)), m_colour(colour), m_transparency(transparency), m_text(std::move(text)) {}

JsFailureSurface::JsFailureSurface(const JsFailureSurface& o)
    : m_surface(CopyOrThrow(o.m_surface)), m_colour(o.m_colour), m_transparency(o.m_transparency), m_text(o.m_text) {}

JsFailureSurface& JsFailureSurface::operator=(JsFailureSurface o) {
  swap(o);
  return *this;
}

JsFailureSurface::~JsFailureSurface() {
  JkSrfFree(m_surface);
  m_surface = nullptr;
}

// Exchanges the pointers, not the geometry, so each surface still has exactly one owner
// afterwards.
void JsFailureSurface::swap(JsFailureSurface& o) noexcept {
  std::swap(m_surface, o.m_surface);
  std::swap(m_colour, o.m_colour);
  std::swap(m_transparency, o.m_transparency);
  m_text.swap(o.m_text);
}

void JsFailureSurface::AddToEsVariant(void* variant) const {
  if (m_surface) EsVariantAddSurface(variant, m_surface, m_colour, m_transparency, m_text.c_str());
}

JsFailureReport::JsFailureReport(JeFailureReason reason) : m_reason(reason) {}

// Moving a vector hands over its buffer, so the items stay where they are and no geometry is
// copied. That is why this can be noexcept although the surface and curve items have no move of
// their own.
JsFailureReport::JsFailureReport(JsFailureReport&& o) noexcept
    : m_reason(o.m_reason),
      m_surfaces(std::move(o.m_surfaces)),
      m_curves(std::move(o.m_curves)),
      m_points(std::move(o.m_points)),
      m_texts(std::move(o.m_texts)) {
  o.m_surfaces.clear();
  o.m_curves.clear();
  o.m_points.clear();
  o.m_texts.clear();
}

JsFailureReport& JsFailureReport::operator=(JsFailureReport&& o) noexcept {
  // Without this test a report moved onto itself would reach the clear calls below and lose its
  // items.
  if (this == &o) return *this;
  m_reason = o.m_reason;
  m_surfaces = std::move(o.m_surfaces);
  m_curves = std::move(o.m_curves);
  m_points = std::move(o.m_points);
  m_texts = std::move(o.m_texts);
  // The standard leaves a vector that was moved from by assignment in an unspecified state, so
  // these calls make sure the source ends up empty.
  o.m_surfaces.clear();
  o.m_curves.clear();
  o.m_points.clear();
  o.m_texts.clear();
  return *this;
}

void JsFailureReport::AddAllFailuresToEsVariant(void* variant) const {
  for (const JsFailureCurve& c : m_curves) c.AddToEsVariant(variant);
  for (const JsFailurePoint& p : m_points) p.AddToEsVariant(variant);
  for (const JsFailureSurface& s : m_surfaces) s.AddToEsVariant(variant);
}

}  // namespace JK

// The failure builder of a face: its marker point, its label and the
// surface or text item it adds to a report. Every failure below is
// swallowed: the marker stays undefined, the surface absent or the item out
// of the report.
#include "repair/FailureFaceHelper.h"

#include <cstdio>
#include <utility>

#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "query/EdgEval.h"
#include "query/FacePtOn.h"
#include "query/LocGeomCnt.h"
#include "table/LoopLim.h"

namespace {

JsApplTopTable* const kNoTable = nullptr;

// The surface's point at the fractions (fu, fv) of its parameter ranges.
bool SurfacePointAt(const JsNurbSurf* srf, double fu, double fv, JsPoint* out) {
  if (!srf) return false;
  // Linear blend of the knot range ends: with t0 = 2, t1 = 6 and fu = 0.25, u is 0.75 * 2 + 0.25 *
  // 6 = 3. Fractions 0 and 1 give the ends; values outside 0 to 1 are not clamped.
  const double u = (1.0 - fu) * srf->uk.t0 + fu * srf->uk.t1;
  const double v = (1.0 - fv) * srf->vk.t0 + fv * srf->vk.t1;
  JsEvalSurf ev{};
  // A failed evaluation returns before out is written, so the caller's point keeps its value.
  if (JkSrfEvalGeom(srf, u, v, 0, &ev) != 0) return false;
  *out = ev.pnt;
  return true;
}

}  // namespace

namespace JK {

// No surface is held yet, so DefaultPoint looks for a point inside the table's face. It must run
// after the members are set, since it reads both m_surface and m_face.
JsFailureFaceHelper::JsFailureFaceHelper(const JsApplTopTable* table, const JsXRef2& face)
    : m_face(table, face),
      m_dbIdx(-1),
      m_dbFilter(false),
      m_point{0, 0, 0},
      m_pointDefined(false),
      m_surface(nullptr),
      m_colour(2),
      m_transparency(0) {
  DefaultPoint();
  Label();
}

JsFailureFaceHelper::JsFailureFaceHelper(const JsApplTopTable* table, int shell, int face)
    : JsFailureFaceHelper(table, JsXRef2{shell, face}) {}

JsFailureFaceHelper::JsFailureFaceHelper(const JcTtFcHndl& face) : JsFailureFaceHelper(face.Tt(), face.xref()) {}

// Starts as a complete builder without an entity. When the loop's face cannot be read, the early
// return keeps that state, with an undefined marker and an empty label.
JsFailureFaceHelper::JsFailureFaceHelper(const JcTtLpHndl& loop) : JsFailureFaceHelper(kNoTable, JsXRef2{-1, -1}) {
  try {
    m_face = loop.fc();
  } catch (...) {
    return;
  }
  DefaultPoint();
  Label();
}

// The face is reached in two steps, pre-edge to loop and loop to face. A throw in either one
// leaves the builder without an entity.
JsFailureFaceHelper::JsFailureFaceHelper(const JcTtPEHndl& preEdge) : JsFailureFaceHelper(kNoTable, JsXRef2{-1, -1}) {
  try {
    m_face = preEdge.lp().fc();
  } catch (...) {
    return;
  }
  DefaultPoint();
  Label();
}

// The surface is copied before DefaultPoint so that the marker lands at the middle of both its
// parameter ranges. There is no face to name, so the label is empty until SetText.
JsFailureFaceHelper::JsFailureFaceHelper(const JsNurbSurf* surface) : JsFailureFaceHelper(kNoTable, JsXRef2{-1, -1}) {
  m_surface = surface ? JkSrfCpy(surface) : nullptr;
  DefaultPoint();
  Label();
}

// Each builder frees its own surface, so the copy needs one of its own; sharing the pointer would
// free it twice.
JsFailureFaceHelper::JsFailureFaceHelper(const JsFailureFaceHelper& o)
    : m_face(o.m_face),
      m_dbIdx(o.m_dbIdx),
      m_dbFilter(o.m_dbFilter),
      m_point(o.m_point),
      m_pointDefined(o.m_pointDefined),
      m_surface(o.m_surface ? JkSrfCpy(o.m_surface) : nullptr),
      m_colour(o.m_colour),
      m_transparency(o.m_transparency),
      m_text(o.m_text) {}

// The source is left with a null surface, so its destructor has nothing of this builder's to free.
JsFailureFaceHelper::JsFailureFaceHelper(JsFailureFaceHelper&& o) noexcept
    : m_face(o.m_face),
      m_dbIdx(o.m_dbIdx),
      m_dbFilter(o.m_dbFilter),
      m_point(o.m_point),
      m_pointDefined(o.m_pointDefined),
      m_surface(std::exchange(o.m_surface, nullptr)),
      m_colour(o.m_colour),
      m_transparency(o.m_transparency),
      m_text(std::move(o.m_text)) {}

// The own surface is freed before the other is copied, which is why self-assignment has to leave
// first.
JsFailureFaceHelper& JsFailureFaceHelper::operator=(const JsFailureFaceHelper& o) {
  if (this == &o) return *this;
  JkSrfFree(&m_surface);
  m_surface = o.m_surface ? JkSrfCpy(o.m_surface) : nullptr;
  CopyFields(o);
  return *this;
}

JsFailureFaceHelper& JsFailureFaceHelper::operator=(JsFailureFaceHelper&& o) noexcept {
  if (this == &o) return *this;
  // The source frees the old surface when it goes.
  std::swap(m_surface, o.m_surface);
  CopyFields(o);
  return *this;
}

// Everything but m_surface, whose ownership each assignment settles before calling this. A field
// missing here would keep its old value after an assignment.
void JsFailureFaceHelper::CopyFields(const JsFailureFaceHelper& o) {
  m_face = o.m_face;
  m_dbIdx = o.m_dbIdx;
  m_dbFilter = o.m_dbFilter;
  m_point = o.m_point;
  m_pointDefined = o.m_pointDefined;
  m_colour = o.m_colour;
  m_transparency = o.m_transparency;
  m_text = o.m_text;
}

JsFailureFaceHelper::~JsFailureFaceHelper() { JkSrfFree(&m_surface); }

// Surfaces are exchanged by pointer, with no copy made, so each one is still freed once, by the
// builder that then holds it.
void JsFailureFaceHelper::swap(JsFailureFaceHelper& o) noexcept {
  std::swap(m_face, o.m_face);
  std::swap(m_dbIdx, o.m_dbIdx);
  std::swap(m_dbFilter, o.m_dbFilter);
  std::swap(m_point, o.m_point);
  std::swap(m_pointDefined, o.m_pointDefined);
  std::swap(m_surface, o.m_surface);
  std::swap(m_colour, o.m_colour);
  std::swap(m_transparency, o.m_transparency);
  m_text.swap(o.m_text);
}

// The own surface's middle; else a point inside the face of the table
// (FaceGetPtOnFace, which only reads the table).
void JsFailureFaceHelper::DefaultPoint() {
  m_point = {0, 0, 0};
  m_pointDefined = false;
  // A held surface settles the matter: if its evaluation fails, the marker stays undefined and the
  // table's face is not tried.
  if (m_surface) {
    m_pointDefined = SurfacePointAt(m_surface, 0.5, 0.5, &m_point);
    return;
  }
  if (!m_face.Tt() || !HasEntity()) return;
  try {
    double p[3] = {0, 0, 0};
    JsApplTopTable* tt = const_cast<JsApplTopTable*>(m_face.Tt());
    if (FaceGetPtOnFace(tt, m_face.base(), m_face.ent(), nullptr, p) == 0) {
      // Written only after the search succeeds, so a failure leaves the marker at the origin and
      // undefined.
      m_point = {p[0], p[1], p[2]};
      m_pointDefined = true;
    }
  } catch (...) {
  }
}

// Database index 40 gives "F(40)". Without a usable one, shell 2 and face 5 give "F(2,5[TT])". The
// index is kept in m_dbIdx for the filter in Build; a throw leaves it at -1 and the text empty.
void JsFailureFaceHelper::Label() {
  m_text.clear();
  m_dbIdx = -1;
  // Both indices must be negative to count as no face here; one alone does not stop the labelling.
  if (m_face.base() < 0 && m_face.ent() < 0) return;
  char buf[1024];
  try {
    if (m_face.Tt()) {
      m_dbIdx = m_face.dbIdx();
      if (m_dbIdx > 0) {
        std::snprintf(buf, sizeof buf, "F(%d)", m_dbIdx);
        m_text = buf;
        return;
      }
    }
    std::snprintf(buf, sizeof buf, "F(%d,%d[TT])", m_face.base(), m_face.ent());
    m_text = buf;
  } catch (...) {
  }
}

JsFailureFaceHelper& JsFailureFaceHelper::SetPoint(const JsPoint& point) {
  m_point = point;
  m_pointDefined = true;
  return *this;
}

// The vertex is looked up in the face's table, so a builder made from a loose surface gets an
// undefined marker.
JsFailureFaceHelper& JsFailureFaceHelper::SetPointOnVertex(int vertex) {
  double p[3];
  m_pointDefined = m_face.Tt() && JkVtxGetCoords(m_face.Tt(), vertex, p) == 0;
  if (m_pointDefined) m_point = {p[0], p[1], p[2]};
  return *this;
}

// t is a fraction along the edge, not a curve parameter. The edge index refers to the face's
// table, and nothing tests that the face uses that edge.
JsFailureFaceHelper& JsFailureFaceHelper::SetPointOnEdge(int edge, double t) {
  double p[3];
  m_pointDefined = m_face.Tt() && JkEdgEvalAtFrac(m_face.Tt(), edge, t, 0, p, nullptr, nullptr) == 0;
  if (m_pointDefined) m_point = {p[0], p[1], p[2]};
  return *this;
}

// Three sources are tried in turn until one gives a point: the own surface, the table's face
// within its first loop's box, and the surface read from the table. u and v are fractions in all
// three, but of different ranges, so the same pair can give different points depending on the
// source.
JsFailureFaceHelper& JsFailureFaceHelper::SetPointOnSurface(double u, double v) {
  m_pointDefined = SurfacePointAt(m_surface, u, v, &m_point);
  if (!m_pointDefined && m_face.Tt()) {
    // The face at the fractions of its first loop's tight box; a loop with
    // no live pre-edge has the empty box and gives no point.
    try {
      double box[4];
      const int loop = m_face.lp().ent();
      // box holds the u limits in 0 and 1 and the v limits in 2 and 3. The two comparisons turn
      // away the empty box, whose limits are reversed.
      if (loop >= 0 && JkLoopGtTiteBox(m_face.Tt(), loop, 0, box) == 0 && box[0] <= box[1] && box[2] <= box[3]) {
        // With box = {0, 4, 10, 20}, u = 0.25 and v = 0.5 the face is evaluated at (1, 15).
        const JsPoint2 uv{(1.0 - u) * box[0] + u * box[1], (1.0 - v) * box[2] + v * box[3]};
        m_point = m_face.eval(uv, 0).pnt;
        // Set after the evaluation, so that a throw leaves the flag false and the last source is
        // still tried.
        m_pointDefined = true;
      }
    } catch (...) {
    }
  }
  if (!m_pointDefined && m_face.Tt()) {
    try {
      // This surface is used for one evaluation and freed here; it does not become the builder's
      // own.
      JsNurbSurf* srf = m_face.srf(false);
      m_pointDefined = SurfacePointAt(srf, u, v, &m_point);
      JkSrfFree(&srf);
    } catch (...) {
    }
  }
  return *this;
}

// The surface is only evaluated. Neither m_surface nor the table's face steps in when it is null
// or fails.
JsFailureFaceHelper& JsFailureFaceHelper::SetPointOnSurface(const JsNurbSurf* surface, double u, double v) {
  m_pointDefined = SurfacePointAt(surface, u, v, &m_point);
  return *this;
}

// Leaves before the free when there is no entity, so a loose surface is not lost. With an entity
// the old surface goes even if the new one cannot be read. The marker stays where it was.
JsFailureFaceHelper& JsFailureFaceHelper::SetSurface() {
  if (!HasEntity()) return *this;
  JkSrfFree(&m_surface);
  if (!m_face.Tt()) return *this;
  try {
    m_surface = m_face.srf(false);
  } catch (...) {
    m_surface = nullptr;
  }
  return *this;
}

JsFailureFaceHelper& JsFailureFaceHelper::SetSurface(const JsNurbSurf* surface) {
  // Copied before the own surface goes: surface may be the builder's own.
  JsNurbSurf* copy = surface ? JkSrfCpy(surface) : nullptr;
  JkSrfFree(&m_surface);
  m_surface = copy;
  return *this;
}

// Takes effect in Build only, and only for a face whose m_dbIdx is 1 or more.
JsFailureFaceHelper& JsFailureFaceHelper::SetDBFilter(bool filter) {
  m_dbFilter = filter;
  return *this;
}

JsFailureFaceHelper& JsFailureFaceHelper::SetColor(int colour) {
  m_colour = colour;
  return *this;
}

JsFailureFaceHelper& JsFailureFaceHelper::SetTransparency(int transparency) {
  m_transparency = transparency;
  return *this;
}

// Null is turned into an empty string because a std::string must not be assigned a null pointer.
// m_dbIdx is untouched, so the filter still goes by the face and not by the text.
JsFailureFaceHelper& JsFailureFaceHelper::SetText(const char* text) {
  m_text = text ? text : "";
  return *this;
}

JsFailureFaceHelper& JsFailureFaceHelper::SetText(const std::string& text) {
  m_text = text;  // its own text assigned to itself stays as it is
  return *this;
}

// With the filter on, database index 40 and a surface held, the label is added as text at the
// marker; with the filter off, the surface is added instead. Without a surface to show and without
// a marker nothing is added. Colour and transparency go with the surface item only.
void JsFailureFaceHelper::Build(JsFailureReport& report) const {
  try {
    if (m_surface && (!m_dbFilter || m_dbIdx < 1)) {
      report.Add(JsFailureSurface(m_surface, m_text, m_colour, m_transparency));
    } else if (m_pointDefined) {
      report.Add(JsFailureText(m_text, m_point));
    }
  } catch (...) {
  }
}

}  // namespace JK

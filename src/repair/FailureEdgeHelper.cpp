// The failure builder of an edge: its marker point, its label and the curve
// or text item it adds to a report. Every failure below is swallowed: the
// marker stays undefined, the curve absent or the item out of the report.
#include "repair/FailureEdgeHelper.h"

#include <cstdio>
#include <utility>

#include "geom/GeomCopy.h"
#include "geom/GeomEvalFrac.h"
#include "query/EdgEval.h"
#include "query/LocGeomCnt.h"

namespace {

JsApplTopTable* const kNoTable = nullptr;

}  // namespace

namespace JK {

// m_curve is null while this body runs, so the marker comes from the middle of the table's edge
// and not from a curve.
JsFailureEdgeHelper::JsFailureEdgeHelper(const JsApplTopTable* table, int edge)
    : m_edge(table, edge),
      m_dbIdx(-1),
      m_dbFilter(false),
      m_point{0, 0, 0},
      m_pointDefined(false),
      m_curve(nullptr),
      m_colour(2),
      m_width(3),
      m_style(0) {
  DefaultPoint();
  Label();
}

JsFailureEdgeHelper::JsFailureEdgeHelper(const JcTtEdgHndl& edge) : JsFailureEdgeHelper(edge.Tt(), edge.ent()) {}

// The delegated call first builds a complete builder without an entity. If reading the edge
// throws, that state is what remains: no marker, empty label, database index -1.
JsFailureEdgeHelper::JsFailureEdgeHelper(const JcTtPEHndl& preEdge) : JsFailureEdgeHelper(kNoTable, -1) {
  try {
    m_edge = preEdge.edg();
  } catch (...) {
    return;
  }
  DefaultPoint();
  Label();
}

// The copy has to be in place before DefaultPoint, which then puts the marker at the middle of the
// curve. Label finds no entity and leaves the text empty.
JsFailureEdgeHelper::JsFailureEdgeHelper(const JsNurbCurv* curve) : JsFailureEdgeHelper(kNoTable, -1) {
  m_curve = curve ? JkCrvCpy(curve) : nullptr;
  DefaultPoint();
  Label();
}

// Marker and label are taken over as they stand, not worked out again, so values set by hand
// survive the copy.
JsFailureEdgeHelper::JsFailureEdgeHelper(const JsFailureEdgeHelper& o)
    : m_edge(o.m_edge),
      m_dbIdx(o.m_dbIdx),
      m_dbFilter(o.m_dbFilter),
      m_point(o.m_point),
      m_pointDefined(o.m_pointDefined),
      m_curve(o.m_curve ? JkCrvCpy(o.m_curve) : nullptr),
      m_colour(o.m_colour),
      m_width(o.m_width),
      m_style(o.m_style),
      m_text(o.m_text) {}

// The exchange with null keeps the two destructors from freeing the same curve.
JsFailureEdgeHelper::JsFailureEdgeHelper(JsFailureEdgeHelper&& o) noexcept
    : m_edge(o.m_edge),
      m_dbIdx(o.m_dbIdx),
      m_dbFilter(o.m_dbFilter),
      m_point(o.m_point),
      m_pointDefined(o.m_pointDefined),
      m_curve(std::exchange(o.m_curve, nullptr)),
      m_colour(o.m_colour),
      m_width(o.m_width),
      m_style(o.m_style),
      m_text(std::move(o.m_text)) {}

// Without the self test the curve would be freed before it is copied.
JsFailureEdgeHelper& JsFailureEdgeHelper::operator=(const JsFailureEdgeHelper& o) {
  if (this == &o) return *this;
  JkCrvFree(&m_curve);
  m_curve = o.m_curve ? JkCrvCpy(o.m_curve) : nullptr;
  CopyFields(o);
  return *this;
}

// Only the curve changes hands. The other fields are copied, so the source keeps its label and
// marker.
JsFailureEdgeHelper& JsFailureEdgeHelper::operator=(JsFailureEdgeHelper&& o) noexcept {
  if (this == &o) return *this;
  // The source frees the old curve when it goes.
  std::swap(m_curve, o.m_curve);
  CopyFields(o);
  return *this;
}

// m_curve is left out because the two assignments treat it differently: one makes a deep copy, the
// other swaps pointers. A new field has to be added here, in both the copy and move constructors
// and in swap.
void JsFailureEdgeHelper::CopyFields(const JsFailureEdgeHelper& o) {
  m_edge = o.m_edge;
  m_dbIdx = o.m_dbIdx;
  m_dbFilter = o.m_dbFilter;
  m_point = o.m_point;
  m_pointDefined = o.m_pointDefined;
  m_colour = o.m_colour;
  m_width = o.m_width;
  m_style = o.m_style;
  m_text = o.m_text;
}

JsFailureEdgeHelper::~JsFailureEdgeHelper() { JkCrvFree(&m_curve); }

void JsFailureEdgeHelper::swap(JsFailureEdgeHelper& o) noexcept {
  std::swap(m_edge, o.m_edge);
  std::swap(m_dbIdx, o.m_dbIdx);
  std::swap(m_dbFilter, o.m_dbFilter);
  std::swap(m_point, o.m_point);
  std::swap(m_pointDefined, o.m_pointDefined);
  std::swap(m_curve, o.m_curve);
  std::swap(m_colour, o.m_colour);
  std::swap(m_width, o.m_width);
  std::swap(m_style, o.m_style);
  m_text.swap(o.m_text);
}

void JsFailureEdgeHelper::DefaultPoint() { SetPointOnCurve(0.5); }

// Database index 17 gives "E(17)". Without a table, or with a database index below 1, table index
// 4 gives "E(4[TT])". If the lookup throws, the text stays empty and m_dbIdx stays -1, which Build
// treats as no database index.
void JsFailureEdgeHelper::Label() {
  m_text.clear();
  m_dbIdx = -1;
  if (m_edge.ent() < 0) return;
  char buf[1024];
  try {
    if (m_edge.Tt()) {
      m_dbIdx = m_edge.dbIdx();
      if (m_dbIdx > 0) {
        std::snprintf(buf, sizeof buf, "E(%d)", m_dbIdx);
        m_text = buf;
        return;
      }
    }
    std::snprintf(buf, sizeof buf, "E(%d[TT])", m_edge.ent());
    m_text = buf;
  } catch (...) {
  }
}

JsFailureEdgeHelper& JsFailureEdgeHelper::SetPoint(const JsPoint& point) {
  m_point = point;
  m_pointDefined = true;
  return *this;
}

// When the read fails only the flag is cleared. m_point keeps its former coordinates, so test
// IsPointDefined before using point().
JsFailureEdgeHelper& JsFailureEdgeHelper::SetPointOnVertex(int vertex) {
  double p[3];
  m_pointDefined = m_edge.Tt() && JkVtxGetCoords(m_edge.Tt(), vertex, p) == 0;
  if (m_pointDefined) m_point = {p[0], p[1], p[2]};
  return *this;
}

// The own curve takes precedence, and when its evaluation fails the table's edge is not tried
// instead. The marker is reset first, so a failed call also drops an earlier position.
JsFailureEdgeHelper& JsFailureEdgeHelper::SetPointOnCurve(double t) {
  m_point = {0, 0, 0};
  m_pointDefined = false;
  if (m_curve) {
    m_pointDefined = JkCrvEvalPntAtFrac(m_curve, t, &m_point) == 0;
  } else if (m_edge.Tt() && m_edge.ent() >= 0) {
    double p[3];
    m_pointDefined = JkEdgEvalAtFrac(m_edge.Tt(), m_edge.ent(), t, 0, p, nullptr, nullptr) == 0;
    if (m_pointDefined) m_point = {p[0], p[1], p[2]};
  }
  return *this;
}

// The curve is only evaluated, not kept: the own curve and what Build shows as geometry do not
// change.
JsFailureEdgeHelper& JsFailureEdgeHelper::SetPointOnCurve(const JsNurbCurv* curve, double t) {
  m_pointDefined = curve && JkCrvEvalPntAtFrac(curve, t, &m_point) == 0;
  return *this;
}

// The entity test comes before the free, so a builder made from a loose curve keeps that curve.
// The marker is not moved; a later SetPointOnCurve(t) evaluates the new own curve.
JsFailureEdgeHelper& JsFailureEdgeHelper::SetCurve() {
  if (m_edge.ent() < 0) return *this;
  JkCrvFree(&m_curve);
  if (!m_edge.Tt()) return *this;
  try {
    // The builder takes over the curve handed out here and frees it later through m_curve.
    m_curve = m_edge.crv();
  } catch (...) {
    m_curve = nullptr;
  }
  return *this;
}

JsFailureEdgeHelper& JsFailureEdgeHelper::SetCurve(const JsNurbCurv* curve) {
  // Copied before the own curve goes: curve may be the builder's own.
  JsNurbCurv* copy = curve ? JkCrvCpy(curve) : nullptr;
  JkCrvFree(&m_curve);
  m_curve = copy;
  return *this;
}

// The filter is read only in Build, so it may be set before or after the curve.
JsFailureEdgeHelper& JsFailureEdgeHelper::SetDBFilter(bool filter) {
  m_dbFilter = filter;
  return *this;
}

JsFailureEdgeHelper& JsFailureEdgeHelper::SetColor(int colour) {
  m_colour = colour;
  return *this;
}

JsFailureEdgeHelper& JsFailureEdgeHelper::SetWidth(int width) {
  m_width = width;
  return *this;
}

JsFailureEdgeHelper& JsFailureEdgeHelper::SetStyle(int style) {
  m_style = style;
  return *this;
}

// Changes the shown label only. m_dbIdx keeps the value Label found, so the filter decides as
// before.
JsFailureEdgeHelper& JsFailureEdgeHelper::SetText(const char* text) {
  m_text = text ? text : "";
  return *this;
}

JsFailureEdgeHelper& JsFailureEdgeHelper::SetText(const std::string& text) {
  m_text = text;  // its own text assigned to itself stays as it is
  return *this;
}

// With a curve held, the filter on and database index 17, the curve is passed over and the label
// goes out as text at the marker, or nothing if the marker is undefined. With index -1 the same
// builder adds the curve. Colour, width and style reach only the curve item.
void JsFailureEdgeHelper::Build(JsFailureReport& report) const {
  try {
    if (m_curve && (!m_dbFilter || m_dbIdx < 1)) {
      report.Add(JsFailureCurve(m_curve, m_text, m_colour, m_width, m_style));
    } else if (m_pointDefined) {
      report.Add(JsFailureText(m_text, m_point));
    }
  } catch (...) {
  }
}

}  // namespace JK

// The failure builder of a vertex: its marker, its label and the point item
// it adds to a report; failures leave the marker undefined or the label
// empty.
#include "repair/FailureVertexHelper.h"

#include <cstdio>

namespace JK {

// The constructors all end up in this one, which reads the marker from the table and then writes
// the label. The setters return the builder, so calls can be chained before Build copies the
// fields into a point item. Build changes nothing in the builder, so one builder can serve several
// reports.
JsFailureVertexHelper::JsFailureVertexHelper(const JsApplTopTable* table, int vertex)
    : m_vertex(table, vertex), m_point{0, 0, 0}, m_pointDefined(false), m_colour(2), m_size(1), m_style(1) {
  if (table && vertex >= 0) {
    try {
      // The flag is set only after the read succeeds; if it throws, the marker stays undefined
      // until SetPoint is called.
      m_point = m_vertex.coord();
      m_pointDefined = true;
    } catch (...) {
    }
  }
  Label();
}

JsFailureVertexHelper::JsFailureVertexHelper(const JcTtVtxHndl& vertex)
    : JsFailureVertexHelper(vertex.Tt(), vertex.ent()) {}

// Null and -1 skip the coordinate read and leave the label empty.
JsFailureVertexHelper::JsFailureVertexHelper(const JsPoint& point)
    : JsFailureVertexHelper(static_cast<const JsApplTopTable*>(nullptr), -1) {
  m_point = point;
  m_pointDefined = true;
}

void JsFailureVertexHelper::Label() {
  m_text.clear();
  if (m_vertex.ent() < 0) return;
  char buf[1024];
  try {
    if (m_vertex.Tt()) {
      const int db = m_vertex.dbIdx();
      // For table index 7, a database index of 42 gives "V(42)", while 0 or less gives "V(7[TT])".
      if (db > 0) {
        std::snprintf(buf, sizeof buf, "V(%d)", db);
        m_text = buf;
        return;
      }
    }
    std::snprintf(buf, sizeof buf, "V(%d[TT])", m_vertex.ent());
    m_text = buf;
  } catch (...) {
  }
}

JsFailureVertexHelper& JsFailureVertexHelper::SetPoint(const JsPoint& point) {
  m_point = point;
  m_pointDefined = true;
  return *this;
}

JsFailureVertexHelper& JsFailureVertexHelper::SetColor(int colour) {
  m_colour = colour;
  return *this;
}

JsFailureVertexHelper& JsFailureVertexHelper::SetSize(int size) {
  m_size = size;
  return *this;
}

JsFailureVertexHelper& JsFailureVertexHelper::SetStyle(int style) {
  m_style = style;
  return *this;
}

JsFailureVertexHelper& JsFailureVertexHelper::SetText(const char* text) {
  // A std::string must not be built from a null pointer, so null becomes "" first.
  m_text = text ? text : "";
  return *this;
}

JsFailureVertexHelper& JsFailureVertexHelper::SetText(const std::string& text) {
  m_text = text;  // its own text assigned to itself stays as it is
  return *this;
}

void JsFailureVertexHelper::Build(JsFailureReport& report) const {
  if (!m_pointDefined) return;
  try {
    report.Add(JsFailurePoint(m_point, m_text, m_colour, m_size, m_style));
  } catch (...) {
  }
}

}  // namespace JK

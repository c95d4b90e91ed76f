#pragma once
// The failure builder of a vertex: makes the point item that marks one
// vertex of a topology table (or a loose point) in a failure report,
// labelled "V(%d)" by its database index or "V(%d[TT])" by its table index.
// No operation throws.
#include <string>

#include "DbApi.h"
#include "handles/JkTopoHndl.h"
#include "repair/FailureReport.h"

namespace JK {

class TARVO_DB_API JsFailureVertexHelper {
 public:
  // Vertex `vertex` of the table, marked at its coordinates.
  JsFailureVertexHelper(const JsApplTopTable* table, int vertex);
  explicit JsFailureVertexHelper(const JcTtVtxHndl& vertex);
  // No entity; the point is the marker.
  explicit JsFailureVertexHelper(const JsPoint& point);

  JsFailureVertexHelper& SetPoint(const JsPoint& point);
  JsFailureVertexHelper& SetColor(int colour);
  JsFailureVertexHelper& SetSize(int size);
  JsFailureVertexHelper& SetStyle(int style);
  // Replaces the label; null empties it. Setters never recompute it.
  JsFailureVertexHelper& SetText(const char* text);
  JsFailureVertexHelper& SetText(const std::string& text);

  bool IsPointDefined() const { return m_pointDefined; }
  const JsPoint& point() const { return m_point; }
  const std::string& text() const { return m_text; }
  int colour() const { return m_colour; }
  int size() const { return m_size; }
  int style() const { return m_style; }

  // Appends a point item at a defined marker; else nothing.
  void Build(JsFailureReport& report) const;

 private:
  void Label();

  JcTtVtxHndl m_vertex;  // the vertex; table null or index -1 when none
  JsPoint m_point;       // the marker point
  bool m_pointDefined;   // the marker holds a valid position
  int m_colour;          // display colour of the point
  int m_size;            // marker size
  int m_style;           // marker style
  std::string m_text;    // label shown with the item
};

}  // namespace JK

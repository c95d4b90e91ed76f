#pragma once
// The failure builder of an edge: makes the item that shows one edge of a
// topology table (or a loose curve) in a failure report, labelled "E(%d)" by
// its database index or "E(%d[TT])" by its table index. No operation throws.
#include <string>

#include "DbApi.h"
#include "handles/JkTopoHndl.h"
#include "repair/FailureReport.h"

namespace JK {

class TARVO_DB_API JsFailureEdgeHelper {
 public:
  // Edge `edge` of the table.
  JsFailureEdgeHelper(const JsApplTopTable* table, int edge);
  explicit JsFailureEdgeHelper(const JcTtEdgHndl& edge);
  // The pre-edge's edge; no entity when it cannot be read.
  explicit JsFailureEdgeHelper(const JcTtPEHndl& preEdge);
  // No entity; a copy of the curve (when not null) is the builder's curve.
  explicit JsFailureEdgeHelper(const JsNurbCurv* curve);
  // Copies deep-copy the curve; a move takes it over and leaves the source
  // without one; move assignment exchanges the two curves.
  JsFailureEdgeHelper(const JsFailureEdgeHelper& o);
  JsFailureEdgeHelper(JsFailureEdgeHelper&& o) noexcept;
  JsFailureEdgeHelper& operator=(const JsFailureEdgeHelper& o);
  JsFailureEdgeHelper& operator=(JsFailureEdgeHelper&& o) noexcept;
  ~JsFailureEdgeHelper();
  void swap(JsFailureEdgeHelper& o) noexcept;

  // Marker at the point; defined.
  JsFailureEdgeHelper& SetPoint(const JsPoint& point);
  // Marker at vertex `vertex` of the table; undefined without a table or
  // when the vertex cannot be read.
  JsFailureEdgeHelper& SetPointOnVertex(int vertex);
  // Marker at fraction t of the own curve, else of the table's edge.
  JsFailureEdgeHelper& SetPointOnCurve(double t);
  // Marker at fraction t of the curve's parameter range; undefined for a
  // null curve or a failed evaluation.
  JsFailureEdgeHelper& SetPointOnCurve(const JsNurbCurv* curve, double t);
  // With an entity: the own curve is replaced by the edge's curve (none when
  // it cannot be read or there is no table). Without one nothing changes.
  JsFailureEdgeHelper& SetCurve();
  // The own curve replaced by a copy of the given one (null: none).
  JsFailureEdgeHelper& SetCurve(const JsNurbCurv* curve);
  // Set: an edge that has a database index shows no curve, only its label.
  JsFailureEdgeHelper& SetDBFilter(bool filter);
  JsFailureEdgeHelper& SetColor(int colour);
  JsFailureEdgeHelper& SetWidth(int width);
  JsFailureEdgeHelper& SetStyle(int style);
  // Replaces the label; null empties it. Setters never recompute it.
  JsFailureEdgeHelper& SetText(const char* text);
  JsFailureEdgeHelper& SetText(const std::string& text);

  bool IsPointDefined() const { return m_pointDefined; }
  bool IsCurveDefined() const { return m_curve != nullptr; }
  const JsPoint& point() const { return m_point; }
  const std::string& text() const { return m_text; }
  int dbIndex() const { return m_dbIdx; }
  const JsNurbCurv* curve() const { return m_curve; }
  int colour() const { return m_colour; }
  int width() const { return m_width; }
  int style() const { return m_style; }

  // Appends a curve item when a curve is held and the filter lets it show
  // (filter off, or no database index); else a text item at a defined
  // marker; else nothing. A failure leaves the report without the item.
  void Build(JsFailureReport& report) const;

 private:
  void DefaultPoint();
  // Every field but the geometry, from o.
  void CopyFields(const JsFailureEdgeHelper& o);
  void Label();

  JcTtEdgHndl m_edge;   // the edge; table null or index -1 when none
  int m_dbIdx;          // the edge's database index, found while labelling; -1 none
  bool m_dbFilter;      // an edge with a database index shows no curve
  JsPoint m_point;      // the marker point
  bool m_pointDefined;  // the marker holds a valid position
  JsNurbCurv* m_curve;  // geometry to show, a copy the builder owns; may be null
  int m_colour;         // display colour of the curve
  int m_width;          // line width of the curve
  int m_style;          // line style of the curve
  std::string m_text;   // label shown with the item
};

}  // namespace JK

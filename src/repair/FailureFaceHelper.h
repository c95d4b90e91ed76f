#pragma once
// The failure builder of a face: makes the item that shows one face of a
// topology table (or a loose surface) in a failure report, labelled "F(%d)"
// by its database index or "F(%d,%d[TT])" by shell and face, and marked by
// default at the middle of its own surface or else at a point inside the
// face of the table. No operation throws.
#include <string>

#include "DbApi.h"
#include "handles/JkTopoHndl.h"
#include "repair/FailureReport.h"

namespace JK {

class TARVO_DB_API JsFailureFaceHelper {
 public:
  // Face {shell, face} of the table.
  JsFailureFaceHelper(const JsApplTopTable* table, const JsXRef2& face);
  JsFailureFaceHelper(const JsApplTopTable* table, int shell, int face);
  explicit JsFailureFaceHelper(const JcTtFcHndl& face);
  // The loop's face; no entity when it cannot be read.
  explicit JsFailureFaceHelper(const JcTtLpHndl& loop);
  // The face of the pre-edge's loop; no entity when it cannot be read.
  explicit JsFailureFaceHelper(const JcTtPEHndl& preEdge);
  // No entity; a copy of the surface (when not null) is the builder's.
  explicit JsFailureFaceHelper(const JsNurbSurf* surface);
  // Copies deep-copy the surface; a move takes it over; move assignment
  // exchanges the two surfaces.
  JsFailureFaceHelper(const JsFailureFaceHelper& o);
  JsFailureFaceHelper(JsFailureFaceHelper&& o) noexcept;
  JsFailureFaceHelper& operator=(const JsFailureFaceHelper& o);
  JsFailureFaceHelper& operator=(JsFailureFaceHelper&& o) noexcept;
  ~JsFailureFaceHelper();
  void swap(JsFailureFaceHelper& o) noexcept;

  JsFailureFaceHelper& SetPoint(const JsPoint& point);
  // Marker at vertex `vertex` of the table; undefined without a table or
  // when the vertex cannot be read.
  JsFailureFaceHelper& SetPointOnVertex(int vertex);
  // Marker at fraction t of edge `edge` of the table; undefined without a
  // table or when the edge cannot be evaluated.
  JsFailureFaceHelper& SetPointOnEdge(int edge, double t);
  // Marker at the fractions (u, v): of the own surface's parameter ranges;
  // else of the tight parameter box of the face's first loop, on the face;
  // else of the face's surface's ranges. Undefined when all three fail.
  JsFailureFaceHelper& SetPointOnSurface(double u, double v);
  // Marker at the fractions of the surface's parameter ranges; undefined for
  // a null surface or a failed evaluation.
  JsFailureFaceHelper& SetPointOnSurface(const JsNurbSurf* surface, double u, double v);
  // With both indices 0 or more: the own surface is replaced by the face's
  // (none when it cannot be read or there is no table). Otherwise nothing
  // changes.
  JsFailureFaceHelper& SetSurface();
  JsFailureFaceHelper& SetSurface(const JsNurbSurf* surface);
  JsFailureFaceHelper& SetDBFilter(bool filter);
  JsFailureFaceHelper& SetColor(int colour);
  JsFailureFaceHelper& SetTransparency(int transparency);
  JsFailureFaceHelper& SetText(const char* text);
  JsFailureFaceHelper& SetText(const std::string& text);

  bool IsPointDefined() const { return m_pointDefined; }
  bool IsSurfaceDefined() const { return m_surface != nullptr; }
  const JsPoint& point() const { return m_point; }
  const std::string& text() const { return m_text; }
  int dbIndex() const { return m_dbIdx; }
  const JsNurbSurf* surface() const { return m_surface; }
  int colour() const { return m_colour; }
  int transparency() const { return m_transparency; }

  // Appends a surface item when a surface is held and the filter lets it
  // show; else a text item at a defined marker; else nothing.
  void Build(JsFailureReport& report) const;

 private:
  void DefaultPoint();
  // Every field but the geometry, from o.
  void CopyFields(const JsFailureFaceHelper& o);
  void Label();
  bool HasEntity() const { return m_face.base() >= 0 && m_face.ent() >= 0; }

  JcTtFcHndl m_face;      // the face {shell, face}; table null or -1 when none
  int m_dbIdx;            // the face's database index, found while labelling; -1 none
  bool m_dbFilter;        // a face with a database index shows no surface
  JsPoint m_point;        // the marker point
  bool m_pointDefined;    // the marker holds a valid position
  JsNurbSurf* m_surface;  // geometry to show, a copy the builder owns; may be null
  int m_colour;           // display colour of the surface
  int m_transparency;     // display transparency of the surface
  std::string m_text;     // label shown with the item
};

}  // namespace JK

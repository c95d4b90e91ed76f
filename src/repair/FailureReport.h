#pragma once
// Failure reports: why a kernel operation failed and the geometry that shows
// where (surfaces, curves, points, texts with their display attributes). The
// items own deep copies of their geometry; the report owns its items.
#include <cstdint>
#include <string>
#include <vector>

#include "DbApi.h"
#include "core/JsGeom.h"
#include "geom/GeomRecords.h"

// The reason of a report; also the number of its headline text in
// "CadFailure.MSG". The host may use other numbers.
enum JeFailureReason : int32_t {
  JE_FAILURE_FACE_SPLIT = 0,  // a face could not be split along its split edges
  JE_FAILURE_AT_POINTS = 1,   // its solution text depends on whether points are shown
  JE_FAILURE_WITH_HINT = 8,   // it carries the one hint text below
};

// The solution texts of "CadFailure.MSG" the logging chooses by reason.
enum : int {
  JE_FAILURE_MSG_POINTS = 2,     // reason 1 with at least one point item
  JE_FAILURE_MSG_NO_POINTS = 3,  // reason 1 without point items
  JE_FAILURE_MSG_HINT = 9,       // reason 8
};

namespace JK {

// A text standing at a point.
struct TARVO_DB_API JsFailureText {
  std::string text;  // the text shown
  JsPoint point;     // where it stands

  JsFailureText(std::string text, const JsPoint& point);
  // A point entry of colour, size and style 0 carrying the text.
  void AddToEsVariant(void* variant) const;
};

// A marked point.
struct TARVO_DB_API JsFailurePoint {
  JsPoint point;     // the point
  int colour;        // display colour
  int size;          // marker size
  int style;         // marker style
  std::string text;  // label shown with it

  JsFailurePoint(const JsPoint& point, std::string text, int colour, int size, int style);
  void AddToEsVariant(void* variant) const;
};

// A curve shown in a colour, width and style. Copies deep-copy the curve;
// there is no move (a moved-from item would hold no curve to free).
class TARVO_DB_API JsFailureCurve {
 public:
  // Copies the curve (null stays null); throws std::bad_alloc when a
  // non-null curve cannot be copied.
  JsFailureCurve(const JsNurbCurv* curve, std::string text, int colour, int width, int style);
  JsFailureCurve(const JsFailureCurve& o);
  // Takes a deep copy and exchanges every field with it.
  JsFailureCurve& operator=(JsFailureCurve o);
  virtual ~JsFailureCurve();

  const JsNurbCurv* curve() const { return m_curve; }
  int colour() const { return m_colour; }
  int width() const { return m_width; }
  int style() const { return m_style; }
  const std::string& text() const { return m_text; }
  // The curve, colour, width and style (the text is not handed on); an item
  // without a curve hands on nothing.
  void AddToEsVariant(void* variant) const;

 private:
  void swap(JsFailureCurve& o) noexcept;

  JsNurbCurv* m_curve;  // deep copy owned by the item, may be null
  int m_colour;         // display colour
  int m_width;          // line width
  int m_style;          // line style
  std::string m_text;   // label of the curve
};

// A surface shown in a colour and transparency. Copies deep-copy the
// surface; there is no move.
class TARVO_DB_API JsFailureSurface {
 public:
  // Copies the surface (null stays null); throws std::bad_alloc when a
  // non-null surface cannot be copied.
  JsFailureSurface(const JsNurbSurf* surface, std::string text, int colour, int transparency);
  JsFailureSurface(const JsFailureSurface& o);
  JsFailureSurface& operator=(JsFailureSurface o);
  virtual ~JsFailureSurface();

  const JsNurbSurf* surface() const { return m_surface; }
  int colour() const { return m_colour; }
  int transparency() const { return m_transparency; }
  const std::string& text() const { return m_text; }
  // The surface, colour, transparency and text; an item without a surface
  // hands on nothing.
  void AddToEsVariant(void* variant) const;

 private:
  void swap(JsFailureSurface& o) noexcept;

  JsNurbSurf* m_surface;  // deep copy owned by the item, may be null
  int m_colour;           // display colour
  int m_transparency;     // display transparency
  std::string m_text;     // label of the surface
};

// One failure: its reason and its items, each kind in the order added.
class TARVO_DB_API JsFailureReport {
 public:
  explicit JsFailureReport(JeFailureReason reason);
  JsFailureReport(const JsFailureReport&) = default;
  JsFailureReport& operator=(const JsFailureReport&) = default;
  // The reason is copied and the items taken over; the source keeps its
  // reason and holds no items.
  JsFailureReport(JsFailureReport&& o) noexcept;
  JsFailureReport& operator=(JsFailureReport&& o) noexcept;
  ~JsFailureReport() = default;

  // Append a copy (a geometry copy that fails throws std::bad_alloc).
  void Add(const JsFailureSurface& item) { m_surfaces.push_back(item); }
  void Add(const JsFailureCurve& item) { m_curves.push_back(item); }
  void Add(const JsFailurePoint& item) { m_points.push_back(item); }
  void Add(const JsFailureText& item) { m_texts.push_back(item); }

  JeFailureReason GetReason() const { return m_reason; }
  int getFailurePntSize() const { return static_cast<int>(m_points.size()); }
  const std::vector<JsFailureSurface>& surfaces() const { return m_surfaces; }
  const std::vector<JsFailureCurve>& curves() const { return m_curves; }
  const std::vector<JsFailurePoint>& points() const { return m_points; }
  const std::vector<JsFailureText>& texts() const { return m_texts; }

  // Every curve, then every point, then every surface, each in order, handed
  // to the variant by its own rule; the texts are not handed on.
  void AddAllFailuresToEsVariant(void* variant) const;

 private:
  JeFailureReason m_reason;                  // why the operation failed
  std::vector<JsFailureSurface> m_surfaces;  // surfaces shown
  std::vector<JsFailureCurve> m_curves;      // curves shown
  std::vector<JsFailurePoint> m_points;      // points marked
  std::vector<JsFailureText> m_texts;        // texts placed
};

}  // namespace JK

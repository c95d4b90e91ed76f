#pragma once
// The dimension's drawing and picking: the handlers of its display passes
// and of its pick.
#include "DbApi.h"
#include "om/OmTypes.h"

// Messages 6, 115, 116, 117: nothing for a hidden dimension, outside a plan
// view unless rendering is active, in the display's pass that draws no
// annotation or outside the drawing contexts 6 and 15 (7 and 17 while the
// visual environment shows sketch labels). Font numbers left in the text
// string become names first (the dimension touched). Under the display
// lock count: a text type, under its placement, skips a text location
// drawn nearby (automatic hiding in the ordinary pass), rebuilds its display
// object while it is a placeholder (a failure reported, nothing drawn),
// takes colour 7 in the sketch contexts, sets its wire attributes, passes
// the message to its feature and draws the display object at its text
// location (not in the export pass); any other type takes the name display
// of JgShowDimNames outside sheets, drops a colour status the colour table
// does not show, and under its placement passes the message to its feature
// and then to its datums with colour 7 (sketch contexts) or, hidden or
// configured, its own attributes as override. The status of the last pass.
TARVO_DB_API int CdDimDrawMsg(JsObjHandle* dim, JsObjMsg* msg);
// Message 25: the blank rule (-2 is the external-reference byte), the
// pickable table (class 77), a plan view or rendering. On the path with the
// pick counters and under its placement: a dimension that is not a text
// type leaves the pick to its datums; a text type skips a location seen
// nearby (automatic hiding outside the object pass) and asks its display
// object at the text location. A hit (99999, or a counting window pick's
// equal moves of both counters) is reported through the pick record's test
// under the object lock, the feature in the dimension's place when
// features are pickable; the projected pick point is stored when asked.
TARVO_DB_API int CdDimPickMsg(JsObjHandle* dim, JsObjMsg* msg);

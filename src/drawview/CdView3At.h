#pragma once
// A drawing view's display attributes exchanged as one attribute record
// (JsV3Attr) with the fields of its own record, its label fields, and the
// view data record its creation took, read back from the view.
#include "DbApi.h"
#include "drawview/CdView3Create.h"
#include "om/OmTypes.h"
#include "view/JsV3Attr.h"

// The view's attributes into at: the display, option, show, scale, arrow,
// line and style fields, the shell flag, the object mode, the view layer
// (widened), the arrow format of the record into both arrow formats, the
// detail label type of a view of type 21 and the detail border type (0 or
// 1) of a view of type 19 (other views leave those two fields of at as
// they were), then the label fields (CdView3AnnoAt). 1 for another class
// (reported) or a null argument; at is then untouched.
TARVO_DB_API int CdView3GetAt(JsObjHandle* view, JsV3Attr* at);
// The attributes of at into the view, in the drawing bin (slot 4, made
// current for the call and put back on every path): the fields GetAt
// reads but the view layer, the arrow format (the auxiliary one for a view
// of type 26 and for a view of type 18 or 36 with a projection source, the
// section one for the others), the detail label type for a view of type
// 21 only, the detail border bit for a view of type 19 only, and the label
// fields. 1 for another class, a null argument or a failed mark; the
// record is then as it was.
TARVO_DB_API int CdView3SetAt(JsObjHandle* view, const JsV3Attr* at);
// The label fields (font name, text colour, character height, bold,
// underline, horizontal alignment, slant angle, character aspect,
// character spacing, line spacing): set 0 copies them from the view into
// at, otherwise the view is marked changed and takes them from at. 1 for a
// null record, another class or a failed mark (the view as it was).
TARVO_DB_API int CdView3AnnoAt(JsObjHandle* view, int set, JsV3Attr* at);
// The view data record as the view holds it: zero-filled, then the type,
// sub-option, the component's data (a component index above 0), the five
// names that are not empty, the origin and reference point, the
// boundaries, scale, angle, the three values and the value of type 37, the
// indices (-1 for a stored index below 1), the option bytes and the offset,
// and the matrix of the type-38 matrix object (the identity without one).
// The rotation matrix index (D+1176) is not read back. 1 for another class,
// a null argument or when the component or the matrix cannot be read (the
// record then holds what was filled before).
TARVO_DB_API int CdView3GetData(JsObjHandle* view, JsV3Data* data);

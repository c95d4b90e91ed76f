#pragma once
// A dimension's look: the attribute record converted to and from the
// compact copy in the dimension's record and the texts of its text string,
// the attributes of its datums, the colour traversal and the conversion of
// text strings of the old '|'-separated form.
#include "DbApi.h"
#include "annot/JsCdDim.h"
#include "dimeval/JsDimAttr.h"
#include "om/OmTypes.h"

// The library error of a text string that cannot be rewritten.
constexpr int kCdDimErrStrMod = 416;

// Copies the attributes into the record (integers narrowed to bytes, reals
// to floats; the real106 and the layer are not kept); then, when the record
// has a datum group and bit 0 of byte 188 is clear, sets the datums'
// extension-line overrun (a datum that refuses it is passed over).
TARVO_DB_API void CdDimAtToObj(const JsDimAttr* at, JsCdDim* rec);
// The dimension's attributes into at (zeroed first): the record's copy, the
// standard of JgCdDimAttr and the texts of sections 1 and 3 of its text
// string (a missing or unreadable section leaves its texts empty). 1 on a
// wrong class or a null argument (at zeroed when given).
TARVO_DB_API int CdDimGetAt(JsObjHandle* dim, JsDimAttr* at);
// Writes the attributes into the dimension and sections 1 and 3 of its text
// string, then clears the datum displays. 1 on a wrong class or a refused
// touch (nothing changed); a failing text section is logged and its status
// returned with the record already written and the string as it was. The
// object is unlocked on every path.
TARVO_DB_API int CdDimSetAt(JsObjHandle* dim, const JsDimAttr* at);
// The attributes of member index: for the types whose members carry their
// own attributes, the datum's own record over the dimension's (a datum
// without one gives the dimension's); for other types the dimension's. 1 on
// a wrong class, without a datum group, or for an index outside the group.
TARVO_DB_API int CdDimGetDatAt(JsObjHandle* dim, int index, JsDimAttr* at);
// Sets the attributes of member index (every member for a negative index)
// of the types whose members carry their own attributes, making the datum's
// attribute object when it has none, and clears the datum displays; for
// other types sets the dimension's (CdDimSetAt). 1 on a wrong class, a
// refused touch, without a datum group or for an index outside the group;
// for a negative index the datums before a failing one keep the new
// attributes. The object is unlocked on every path.
TARVO_DB_API int CdDimSetDatAt(JsObjHandle* dim, int index, const JsDimAttr* at);
// The attributes on the datum at index of the record's group, or on each
// datum until one fails for a negative index. 1 when the group cannot be
// listed, the index is outside it, or a datum's attributes cannot be set.
TARVO_DB_API int CdDimDatAtToObj(const JsCdDim* rec, const JsDimAttr* at, int index);
// Traversal callback: a dimension takes the colour byte blk->arg1 points at
// in its three colours and its wire colour, and its datum displays are
// cleared; one with the weak flag (byte 191) is touched and left as it is.
// Other classes are passed over (0). 1 when the touch is refused.
TARVO_DB_API int CdDimSetColor(JsObjHandle* h, JsObjMsg* blk);
// Converts a text string of the old '|'-separated form. 0 when there is
// nothing to convert or it was converted; 1 when the string cannot be read,
// a rewrite of a control code does not fit, or the string object cannot be
// rewritten (library error 416 logged); the stored string is then as it was.
TARVO_DB_API int CdDimStrConvert(JsObjHandle* dim, int ignored);

#pragma once
// Hiding or showing one object of the input bin by the display mode of its
// wire attribute.
#include "DbApi.h"

// Works in the input bin (slot 4) with the document's state word cleared for
// the call: when the object's display mode (the wire attribute's last byte,
// signed) differs from mode, erases the object, stores mode through its
// generic attributes and draws it again. 0 also when the mode already was
// mode (nothing erased or drawn); 1 for a negative index (logged); the
// status of the attribute read or write when it fails (a failed write still
// draws the object again). The active bin, its slot and the state word are
// put back on every way out.
TARVO_DB_API int hiDeHiObj(int mode, int index);

#pragma once
// The dimension module's units: the setting from the application's units,
// the conversion of one value into the current unit, the unit names and
// the drawing scale, all of the active document's private block.
#include "DbApi.h"

// Module length unit codes (YeDimenPriVars::linCode, JsDimAttr::altUnit);
// 10 is a custom factor.
enum DmUnitCode : int {
  kDmUnitMicron = 0,
  kDmUnitMm = 1,
  kDmUnitCm = 2,
  kDmUnitM = 3,
  kDmUnitMil = 4,
  kDmUnitInch = 5,
  kDmUnitFoot = 6,
  kDmUnitYard = 7,
  kDmUnitDegree = 8,  // angle units
  kDmUnitRadian = 9,
  kDmUnitCustom = 10,
  kDmUnitDm = 11,
};

// Sets the active document's dimension units from an application unit code
// (0-7 and 10 length, 8 and 9 angle), its factor and its name (at most 8
// bytes), and the drawing scale; a code outside 0-10 stores only factor,
// name and scale in the length fields. 0; 1 (logged) for a null name or
// when the active document has no private block.
TARVO_DB_API int dmUnitSet(int code, double factor, const char* name, double scale);
// Converts a value in millimetres (degrees for the angular types 48, 52,
// 56, 60 and 74) into the current unit, in place: it divides by the length
// factor (millimetres per unit), or by the angle factor (degrees per unit)
// for those types. 0; 1 (logged) for a null value or a document without
// the block.
TARVO_DB_API int dmUnitConv(int type, double* value);
// Copies the name of a length unit code (0 to 7 and 11) from "Dimen.MSG"
// into buf (size bytes, cut to fit); any other code leaves buf as it was.
// 0; 1 (logged) for a null buffer or a size below 1.
TARVO_DB_API int dmUnitGetStr(int code, char* buf, int size);
// The drawing scale of the active document (1.0 when it has no block).
TARVO_DB_API double dmGetScale();
// The active document's length and angle unit codes (millimetre and degree
// when it has no block).
TARVO_DB_API int dmUnitLinCode();
TARVO_DB_API int dmUnitAngCode();
// The active document's length factor, millimetres per length unit (1.0
// when it has no block).
TARVO_DB_API double dmUnitLinFactor();
// Whether a dimension type measures an angle (48, 52, 56, 60, 74).
TARVO_DB_API bool dmTypeIsAngular(int type);

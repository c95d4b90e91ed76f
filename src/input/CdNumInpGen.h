#pragma once
// The number filler of the generic input record: a number object (class 81)
// turned into the number part of an input item, with the point it is shown
// at.
#include "DbApi.h"
#include "input/JkInpEnt.h"
#include "om/OmTypes.h"

// Fills gen from the number h names in the active bin, after the
// application's refresh: value, object := the reference, isNum := 1; with a
// reference (1 or more) par[0] := the reference parameter and code := 0;
// without, code := the reference parameter, or 7 when the number has input
// data, and a point (1 or more) fills the point part (JkDbPnt3InqGen; its
// failure answers 1, what was filled stays) and, when the point resolves to
// an entity (JkInpOh, errors off), object := that entity and hasEnt := 1.
// 0, with nothing filled, for another object; 1 (logged) for a null
// argument.
TARVO_DB_API int CdNumInpGenFill(JsObjHandle* h, JsInpGen* gen);

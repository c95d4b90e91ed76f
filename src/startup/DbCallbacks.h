#pragma once
// The database callbacks that start-up installs in the hooks of the
// geometry layer, the object manager and this library, the switch of the
// label hooks, and the shell object behind a shell of a topology table.
#include "DbApi.h"
#include "geom/GeomRecords.h"

struct JsApplTopTable;

// Fills the hooks of the geometry layer, the object manager and this
// library whose operations exist (the label hooks as DbLblOn sets them):
// start-up's own fills, then each subsystem's fill function, from its own
// folder; called once by start-up.
TARVO_DB_API void DbInitCb();
// Start-up's own fills: the debug displays and model adds of the geometry
// layer (DbDebugDisp.cpp), and the adapters of DbOwnFills.cpp (the geometry
// index, the shell callbacks, the fillet mark and model hooks, the hole
// feature of a face attribute, the face echo's part calls, a point's face
// marks).
void DbDebugDispFill();
void DbOwnFill();

// The label hooks: the label operations (DbLblOn), or stubs that label
// nothing and answer 0 for all but JkDbLblCompound and JkDbLblUidCache,
// which keep what they have (DbLblOff).
TARVO_DB_API void DbLblOn();
TARVO_DB_API void DbLblOff();

// Adds a point object of the current point attribute to the active target
// and draws it, with the model mode 3 and undo recording off for the call.
// *index is set to -1 and is not given the new point's index. The status of
// the target's activation or of the first failing step.
TARVO_DB_API int DbMdlAddPnt(const double* point, int* index);
// Shows a curve or a surface while debugging: through the debugging tool
// when it is active and shows it; otherwise as an object of the active
// target (a curve) or a face of the scratch table JgTt (a surface). The
// status of the first failing step.
TARVO_DB_API int DbDisplayCurve(const JsNurbCurv* crv);
TARVO_DB_API int DbDisplaySurf(const JsNurbSurf* srf);

// The index of the shell object (class 42) behind a shell of the table, 0
// when its records cannot be read, name no object, or the bin cannot be
// bound. The shell's bin is left bound (slot 1, or slot 4 for the current
// document's own objects) for the caller; DbSetShellBase puts the target
// back.
TARVO_DB_API int DbInqShellIdx(JsApplTopTable* tt, int shell);
// Sets variable 380 of the shell object behind the table's shell; slot 1
// and the active bin are restored.
TARVO_DB_API void DbSetShellBase(JsApplTopTable* tt, int shell, int value);

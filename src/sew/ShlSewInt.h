#pragma once
// Internal: the stages of the sewing driver that clean up and check what the
// passes left: tiny-edge joins over the shells, small closed open edges,
// open edges that continue each other, the shell checks and the
// orientation; and the visible shells.
#include <vector>

#include "DbApi.h"
#include "core/JkList.h"
#include "sew/SewSteps.h"
#include "table/TopTable.h"

namespace shlsew {

// The tolerances of the schedule of modes 0 and 1 (from feature version
// 1910) for tol: from 1e-7 when *start is 2 or more (which is lowered by 2),
// else tol alone; below 1e-4 the next is 1e-4 (tol when smaller), below
// 0.001 it is 0.001, below JgTolPoint JgTolPoint (each at most tol), else it
// doubles, ending at tol.
TARVO_DB_API std::vector<double> SewSchedule(double tol, int* start);
// The live shells the host calls visible, in table order (a new int32
// list). 1 when the visibility hook fails.
int VisibleShells(JsApplTopTable* tt, JsListObj** out);
// The edges of the faces of the shells in question (mode 1: the listed
// shells; else every shell; DELETED shells skipped), each once.
int ShellEdges(JsApplTopTable* tt, JsListObj* shells, int mode, JsListObj** out);
int SewConcatTinyEdgs(JsApplTopTable* tt, JsListObj* shells, int mode, double tol);
// Always 0: an edge that cannot be read or evaluated is passed over.
int SewRmTinyOpenEdgs(JsApplTopTable* tt, double tol, JsCoinMrgInfo* info);
int SewJoinOpenEdgs(JsApplTopTable* tt, JsListObj* shells, int mode, JsCoinMrgInfo* info);
int SewJoinOpenEdgLst(JsApplTopTable* tt, JsListObj* edges, JsCoinMrgInfo* info);
int SewChkShls(JsApplTopTable* tt, JsListObj* shells, int mode);
int SewChkShlsOld(JsApplTopTable* tt, JsListObj* shells, int mode);
// *failed set when a shell could not be oriented in failure mode 2.
int SewOrientShls(JsApplTopTable* tt, JsListObj* shells, int mode, int failMode, bool* failed);
// Closed flags on every live shell (or, with shells, on the listed live
// ones).
int SetClosedFlags(JsApplTopTable* tt, JsListObj* shells);
// Every vertex given a vertex of its own per shell.
int SplitVertices(JsApplTopTable* tt);

}  // namespace shlsew

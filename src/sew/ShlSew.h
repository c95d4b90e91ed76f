#pragma once
// The shell sewing driver: loose faces and open shells of one table sewn
// into closed or larger shells over a tolerance schedule (vertex merge,
// coincident-edge merge, edge split, per-shell sewing, shell merge, tiny and
// closed open edges cleaned up), then checked, nested, oriented, and their
// vertices and curves given back to each shell.
#include "DbApi.h"
#include "core/JkList.h"
#include "sew/SewSteps.h"
#include "table/TopTable.h"

// Sewing modes: every visible shell with each other; the listed shells with
// each other; the listed shells onto every visible shell.
enum : int {
  kSewAllVisible = 0,
  kSewListed = 1,
  kSewOntoVisible = 2,
};
// Orientation failure modes: explode and delete the shell; fail with the
// orientation's status; go on and answer kShlSewOrientFailed.
enum : int {
  kSewOrientExplode = 0,
  kSewOrientFail = 1,
  kSewOrientGoOn = 2,
};
// JkShlSew's answer when it sewed but a shell could not be oriented (failure
// mode kSewOrientGoOn).
constexpr int kShlSewOrientFailed = 5;

// Sews the shells (int32 list; modes 1 and 2) of the table in the mode
// within tol. merge allows the vertex merge and the edge split; orientFail
// is the orientation failure mode; crvFlag goes to the coincident-edge
// merge after the split and to the per-shell pass, which perShell runs (and
// the split gets); start >= 2 starts the schedule at 1e-7 (from feature
// version 1910), its remainder after 2 goes to the vertex merge; sample goes
// to every coincident-edge merge; info (may be null) is cleared at every
// step and holds the unsewn count and largest deviation. A visible shell is
// one the host's JkDbInqShellVis calls visible (every shell while it is
// unset); DELETED shells never take part. 0; kShlSewOrientFailed when a
// shell could not be oriented and every later stage succeeded; 0 at once
// for an empty table; else the failing stage's status, also one after an
// orientation failure gone past (the table keeps what the stages before
// did; each failure is logged where it is found).
TARVO_DB_API int JkShlSew(JsApplTopTable* tt, JsListObj* shells, int mode, double tol, int merge, int orientFail,
                          int crvFlag, int perShell, int start, int sample, JsCoinMrgInfo* info);
// Sews one shell onto the visible shells with JgTolPoint (mode 2, merge,
// failing on an orientation failure, sample 1).
TARVO_DB_API int JkShlSewIdx(JsApplTopTable* tt, int shell);
// Sews two shells with each other within tol (mode 1, merge, failing on an
// orientation failure, per shell from feature version 1710, sample 1).
TARVO_DB_API int JkShlSewOne(JsApplTopTable* tt, double tol, int shellA, int shellB);
// One sewing pass at one tolerance pair (low below 1e-12 becomes JgTolPoint,
// high at least low). 0 for an empty table; 1 in modes 1 and 2 without
// shells (logged); else the pass's status.
TARVO_DB_API int JkShlSewUtil(JsApplTopTable* tt, JsListObj* shells, int mode, double low, double high, int merge,
                              int startRem, int crvFlag, int perShell, int sample, JsCoinMrgInfo* info);
// Sews along the given edges only: with vtxMerge the sewing vertices of the
// shells merged onto the edges' end vertices, the coincident edges merged
// (mode 2), the shells checked and, with orient, oriented (a failure is not
// reported), every edge given its own curve per shell. 1 for a null or an
// empty table (logged); else the first failing status.
TARVO_DB_API int JkShlSewEdges(JsApplTopTable* tt, JsListObj* shells, int count, const int* edges, int vtxMerge,
                               int orient, double tol);

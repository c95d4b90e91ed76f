#pragma once
// Shape and shell tree queries.
#include "DbApi.h"
#include "query/TtFilter.h"
#include "table/TopTable.h"

// Appends the shell, its following siblings, the siblings' nested shells
// (last sibling's first) and the shell's own nested shells to list (int32
// elements) as far as the filter lets the walk go: a rejected shell is not
// listed and ends the chain it stands in (without a filter, DELETED shells
// are rejected), and the filter's depth counter is restored after each
// nested walk. The walk ends when the list is as long as the shell list.
// 1 when a shell cannot be read, the filter's test fails, or a shell comes
// round twice (a cyclic tree; logged); what was appended stays.
TARVO_DB_API int ShlGetShls2(JsListObj* shells, int shell, JsTtfFilter* filter, JsListObj* list);
// ShlGetShls2 without a filter, except on a cyclic tree: a shell met again is
// not listed again and ends the chain that reached it, and the answer stays
// 0, as the shape's shell listing over it has always answered.
TARVO_DB_API int ShlGetShls(JsListObj* shells, int shell, JsListObj* list);
// The same over the table's shells; a null *list is made (plain int32 list)
// and, on failure, deleted again.
TARVO_DB_API int JkShlGetShls(JsApplTopTable* tt, int shell, JsListObj** list);
TARVO_DB_API int JkShlGetShls2(JsApplTopTable* tt, int shell, JsTtfFilter* filter, JsListObj** list);
// *has := 1 when target is shell or nested below it (shell's siblings are
// not looked at; a DELETED nested shell ends its chain). 0, also for a
// negative target; 1 for a DELETED shell or a cyclic tree; a read status.
TARVO_DB_API int JkShlHasShl(JsApplTopTable* tt, int shell, int target, int* has);
// The top-level shell of a live shape whose tree holds the shell (a DELETED
// top-level shell ends its chain). *top := -1 first; 1 when none holds it,
// for a negative shell, a table without shapes, or any failing lookup.
TARVO_DB_API int JkShlGetTopShl(JsApplTopTable* tt, int shell, int* top);
// The first live shape whose tree (first shell, its shl_nxt chain and every
// shell nested below them; a DELETED shell ends the part that reaches it)
// holds the shell: 0 with its index, or 0 with -1 when none does; 1 with -1
// when a record cannot be read or a tree is cyclic.
TARVO_DB_API int JkShlFindShape(JsApplTopTable* tt, int shell, int* shape);
// The live shape whose shell tree holds the shell, by the tree search alone:
// 0 with its index or -1; 1 when a shell cannot be read or a tree is cyclic.
TARVO_DB_API int JkShlGtShape2(JsApplTopTable* tt, int shell, int* shape);
// The shape holding a loop (through its edges' vertices) or a shell (through
// its faces' loops, else by searching the shape trees). shape := -1 first; 1
// when not found, an answer without a log entry. A null table or output, or
// a damaged (cyclic) shell tree, gives 1 with one.
TARVO_DB_API int JkLpGtShape(JsApplTopTable* tt, int loop, int* shape);
TARVO_DB_API int JkShlGtShape(JsApplTopTable* tt, int shell, int* shape);
// Links the shell at the end of the shape's top-level chain (the shell keeps
// its own shl_nxt); 1 on a cyclic chain, nothing changed.
TARVO_DB_API int JkShpAtchShl(JsApplTopTable* tt, int shape, int shell);
// Whether the shell is closed: every live pre-edge of the loop trees of its
// live faces uses an edge that is a seam, degenerate, or used at least twice.
// *status gets 0, 1 for a DELETED shell or a loop without a pre-edge list, or
// the status of a record that cannot be read; the answer is then 0. A shell
// without a face list is open, one with no faces closed.
TARVO_DB_API int JkShlIsClsd(JsApplTopTable* tt, int shell, int* status);

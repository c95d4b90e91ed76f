#pragma once
// Two questions about a face as a whole: its blend method (with its setter),
// and its loop tree as a tree of profile loops (the geometry layer's record
// for integrals and containment).
#include "DbApi.h"
#include "geom/GeomProfile.h"
#include "table/TopTable.h"

// The face's blend method: its ft_indx when that is 0 or more; else the
// answer of JkDbInqSrfFllt for the face's database index record (given the
// record's entry word), stored in ft_indx with the face touched. 1 when the
// shell, the face or the database index record cannot be fetched or the
// inquiry fails (nothing stored).
TARVO_DB_API int JkFcGtFlltFlg(JsApplTopTable* tt, const JsXRef2* face, int* method);
// Marks a face {shell, face} as a blend of the given method: writes value
// into ft_indx and touches the face (JkFaceMarkMod). 0, or the status of the
// failing fetch.
TARVO_DB_API int JkFcSetFlltFlg(JsApplTopTable* tt, const JsXRef2* face, int value);
// The same on a face record in hand; 0 (1 for a null record).
TARVO_DB_API int JkPFcSetFlltFlg(JsFace* face, int value);

// The face's profile tree: a node per loop (JkLoopGetPEdgs, profile mode),
// siblings linked by next along lp_nxt, the first inner loop's node in inner.
// *out is null first and stays null for a face without loops. A loop tree
// that reaches a loop twice answers 1 (logged); on any failure the nodes
// made so far stay linked in *out for the caller to release
// (YeLoopGenFreeLoopAndCurves).
TARVO_DB_API int JkFaceToProf(JsApplTopTable* tt, int shell, int face, JsPrfLoop** out);

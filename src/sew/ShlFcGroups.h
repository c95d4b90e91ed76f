#pragma once
// The faces of a set of shells partitioned into connected face groups, each
// grown from a seed face across the edges of at most two pre-images.
#include <deque>
#include <vector>

#include "DbApi.h"
#include "core/JkList.h"
#include "handles/JkTopoHndl.h"
#include "table/TopTable.h"

// Walks the shells in order and their faces by index; each live face that
// carries no label attribute (owner 0, type 0) yet seeds a new group at the
// back of groups, coded 0, 1, 2, ... in creation order, and the group fills
// itself (JcTtFcHndlGrp::fill, which records in edges, when given, the
// edges of three or more pre-images where it stops). Faces an earlier group
// took are no seeds. 0. A face that cannot be fetched throws JK::JkException
// ("topo/inc/JkTopoHndl", 102), as the group's fill does; the groups made
// before stay in groups.
TARVO_DB_API int ShlHndlsMkGroups(JsApplTopTable* tt, const std::vector<JcTtShlHndl>& shells,
                                  std::deque<JcTtFcHndlGrp>& groups, JsListObj* edges);

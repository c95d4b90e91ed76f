#pragma once
// Internal: what the quick annotations share with start-up's debug
// displays: an object joins the target and is drawn.
namespace Halvern::Tarvo::Db {

// The object at index of the active bin joins the target (CdTargAddTo(-1))
// and is drawn; one the target does not take is deleted again (its class's
// own delete, else the manager's), so a failed add leaves nothing behind.
// The add's failure, or the draw's status.
int PuAddToTargetAndDraw(int index);

}  // namespace Halvern::Tarvo::Db

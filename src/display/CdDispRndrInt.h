#pragma once
// Internal: display state the display's own files share: the display lock
// counter as it stands (CdDispLockCount changes it with every call) and
// whether what is drawn now shows highlighted.
namespace Halvern::Tarvo::Db {
int CdDispLockCountNow();
// Never while colour picking; inside a highlight nesting its kept value is
// positive; outside one the display's answer.
bool CdDispDrawsHighlighted();
}  // namespace Halvern::Tarvo::Db

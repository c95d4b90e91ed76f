#pragma once
// Internal: the display lock counter as it stands (CdDispLockCount changes
// it with every call).
namespace Halvern::Tarvo::Db {
int CdDispLockCountNow();
}  // namespace Halvern::Tarvo::Db

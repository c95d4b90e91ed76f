#pragma once
// Component file paths: the component's folder stored relative to the
// assembly's folder (component variable 14), resolved again, and put on
// the search paths while the component's file is loaded.
#include "DbApi.h"
#include "om/OmTypes.h"

// The size of every path these operations read and write.
constexpr int kCdCompPathCap = 256;
// The configuration key that asks for component folders to be recorded on
// the search paths.
constexpr const char* kCdCompAutoRecordPaths = "Jk.AutoRecordPaths";

// Stores the component's folder (of bin binId, or defaultPath) relative to
// the assembly's: ".\" and a sub-folder, "\" and one "..\" per level to
// climb then the remaining folders, or the absolute folder on another
// drive or when a folder has more parts (or longer ones) than the split
// keeps. Does nothing (0) in documents older than 2300 and when no folder
// is known. 1 for another class, a component folder shorter than the
// assembly's, a result that does not fit 256 characters, or when the
// string cannot be made or set: nothing stored.
TARVO_DB_API int CdCompPathSet(JsObjHandle* h, int binId, const char* defaultPath, int preferOwnPath);
// The stored path resolved against the assembly's folder into path (256
// bytes). 1 for another class, without a stored path, when the current bin
// is not found or the result does not fit (path empty).
TARVO_DB_API int CdCompPathGet(JsObjHandle* h, char* path);
// Puts the component's folder on the search paths (or makes it the
// component path) while its file is not yet mapped: the check result for
// another class, 0 without a stored path or when the file does not exist,
// the mapping result when it is mapped.
TARVO_DB_API int CdActCompPath(JsObjHandle* h);

namespace Halvern::Tarvo::Db {
// The component path scope: CdActCompPath(component) on entry,
// DmCompPathRestore on exit. Around every locate by name of a component.
class TARVO_DB_API CdCompPathScope {
 public:
  explicit CdCompPathScope(JsObjHandle* comp);
  ~CdCompPathScope();
  CdCompPathScope(const CdCompPathScope&) = delete;
  CdCompPathScope& operator=(const CdCompPathScope&) = delete;
  // The result of CdActCompPath.
  int status() const { return status_; }

 private:
  int status_;   // CdActCompPath's result
  bool pushed_;  // a component folder was made active, to be put back
};
}  // namespace Halvern::Tarvo::Db

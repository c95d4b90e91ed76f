// Error reporting and the planned failures of the Windows-call layer.
#include "win/WinErr.h"

#include <map>
#include <string>

#include "win/WinGdi.h"

// Supplies the message base for the layer's alerts and, with TARVO_TEST_HOOKS, a countdown per
// call name.
int WinErrID() { return JkErrFileBase("Win.ALERT"); }

#ifdef TARVO_TEST_HOOKS
namespace {
std::map<std::string, int>& Planned() {
  static std::map<std::string, int> planned;
  return planned;
}
}  // namespace

void WinTestFailAt(const char* call, int n) {
  if (!call || n <= 0) {
    Planned().clear();
    return;
  }
  Planned()[call] = n;
}

bool WinFailNow(const char* call) {
  auto it = Planned().find(call);
  if (it == Planned().end()) return false;
  // Planned with n = 3, the call gets false, false, true; the entry is then erased, so later calls
  // go through.
  if (--it->second > 0) return false;
  Planned().erase(it);
  return true;
}
#else
bool WinFailNow(const char*) { return false; }
#endif  // TARVO_TEST_HOOKS

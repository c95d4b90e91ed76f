#pragma once
// Internal: the copy marks of one copy operation, held only while it runs,
// so that no mark outlives the copy (or the table) that made it.
#include <memory>

namespace shlcopy {

struct MarkSet;

// Opens the copy marks of a copy on this thread, unless a copy running
// further out has opened them already (a copy called from inside another
// shares its marks); they go when the scope that opened them ends. Every
// exported copy holds one for its whole run.
class MarkScope {
 public:
  MarkScope();
  ~MarkScope();
  MarkScope(const MarkScope&) = delete;
  MarkScope& operator=(const MarkScope&) = delete;

 private:
  std::unique_ptr<MarkSet> own_;  // the marks this scope opened (null: joined an open one)
};

}  // namespace shlcopy

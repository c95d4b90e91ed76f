#pragma once
// Verification failures: the context a failed check builds, and the Verify
// that reports it and is thrown.

// A failed check builds a context with where it failed and which condition,
// adds named values, and then constructs a Verify from it: that construction
// reports the failure (Verify::_verify) and the Verify is what gets thrown.
// A thrown Verify is caught as YsCu::Verify or as YsCu::Context<YsCu::Verify>.
#include <string>
#include <utility>
#include <vector>

#include "base/BaseApi.h"

namespace YsCu {

template <class Kind>
class TARVO_BASE_API Context {
 public:
  using Values = std::vector<std::pair<std::string, std::string>>;

  // A context for the failed expression at file:line, with an empty message
  // and an empty value list (room for 4 values).
  Context(const char* expression, const char* file, int line);
  Context(const Context& other);
  Context& operator=(const Context& other);
  virtual ~Context();

  // Appends (name, value as text); a text value is kept unchanged.
  Context& addValue(const char* name, const char* value);
  Context& addValue(const char* name, const std::string& value);
  Context& addValue(const char* name, int value);
  Context& addValue(const char* name, unsigned value);
  Context& addValue(const char* name, long value);
  Context& addValue(const char* name, unsigned long value);
  Context& addValue(const char* name, long long value);
  Context& addValue(const char* name, unsigned long long value);
  Context& addValue(const char* name, double value);

  // Both refer to the context itself once it is built (and after a copy).
  Context* m_current;
  Context* m_self;
  int line;
  const char* file;        // not owned: a text that outlives the context
  const char* expression;  // not owned
  const char* message;     // not owned, "" by default
  Values values;
};

class TARVO_BASE_API Verify;
// Instantiated once, in the application base.
extern template class Context<Verify>;

class TARVO_BASE_API Verify : public Context<Verify> {
 public:
  // Builds the context and reports it.
  Verify(const char* expression, const char* file, int line);
  // Copies the context's data and reports it.
  explicit Verify(const Context<Verify>& context);
  // A copy of a Verify already reported (as when it is thrown): no report.
  Verify(const Verify& other);
  Verify& operator=(const Verify& other);
  ~Verify() override;

  // Reports a failed verification: counts it, keeps a copy of the data and
  // logs it in the core error log. extra is not used. Returns 0.
  static int _verify(const Context<Verify>& data, const void* extra);
};

}  // namespace YsCu

// ---- test read-back -----------------------------------------------------------
struct YsCuVerifyReport {
  int line;
  std::string file;
  std::string expression;
  std::string message;
  std::vector<std::pair<std::string, std::string>> values;
};
// The newest reports are kept (up to kYsCuVerifyKeep); the count covers all.
constexpr int kYsCuVerifyKeep = 256;
#ifdef TARVO_TEST_HOOKS
// Reports since start-up or the last reset.
TARVO_BASE_API int YsCuVerifyTestCount();
// 0 and a copy of kept report i (0 oldest); non-zero when out of range.
TARVO_BASE_API int YsCuVerifyTestReport(int i, YsCuVerifyReport* out);
TARVO_BASE_API void YsCuVerifyTestReset();
#endif  // TARVO_TEST_HOOKS

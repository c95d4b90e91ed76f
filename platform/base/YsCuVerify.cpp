// Verification failures and their report.
#include "base/YsCuVerify.h"

#include <deque>
#include <sstream>

#include "base/BaseErr.h"

namespace {

// Keeps a process-wide count and a bounded queue of failed checks, and passes each failure on to
// the error log. A caller fills a context through chained addValue calls and then builds a Verify
// from it; the two reporting constructors both go through _verify, which counts, stores and logs
// in that order. Copying a Verify bypasses _verify, so a throw that copies the object adds no
// second report. The test hooks read and clear the same shared store.
struct Reports {
  int count = 0;
  std::deque<YsCuVerifyReport> kept;
};

// Built on first use, so a check that fails during another file's static initialisation still
// finds the store ready.
Reports& TheReports() {
  static Reports r;
  return r;
}

// Constructing a std::string from a null pointer is undefined, so null texts are stored as "".
const char* Text(const char* s) { return s ? s : ""; }

template <class V>
std::string Format(V value) {
  // A double gets the stream's default six significant digits: 0.1234567 is kept as "0.123457".
  std::ostringstream s;
  s << value;
  return s.str();
}

}  // namespace

namespace YsCu {

template <class Kind>
Context<Kind>::Context(const char* expr, const char* f, int l)
    : m_current(this), m_self(this), line(l), file(f), expression(expr), message("") {
  values.reserve(4);
}

// The two self pointers are set to the new object, not copied; copies would point at the source,
// which may be gone first. The three texts are shared by pointer, the values are duplicated.
template <class Kind>
Context<Kind>::Context(const Context& o)
    : m_current(this),
      m_self(this),
      line(o.line),
      file(o.file),
      expression(o.expression),
      message(o.message),
      values(o.values) {}

template <class Kind>
Context<Kind>& Context<Kind>::operator=(const Context& o) {
  // m_current and m_self are left out on purpose: they already refer to this object.
  if (this != &o) {
    line = o.line;
    file = o.file;
    expression = o.expression;
    message = o.message;
    values = o.values;
  }
  return *this;
}

template <class Kind>
Context<Kind>::~Context() = default;

template <class Kind>
Context<Kind>& Context<Kind>::addValue(const char* name, const char* value) {
  values.emplace_back(Text(name), Text(value));
  return *this;
}

template <class Kind>
Context<Kind>& Context<Kind>::addValue(const char* name, const std::string& value) {
  values.emplace_back(Text(name), value);
  return *this;
}

template <class Kind>
Context<Kind>& Context<Kind>::addValue(const char* name, int value) {
  values.emplace_back(Text(name), Format(value));
  return *this;
}

template <class Kind>
Context<Kind>& Context<Kind>::addValue(const char* name, unsigned value) {
  values.emplace_back(Text(name), Format(value));
  return *this;
}

template <class Kind>
Context<Kind>& Context<Kind>::addValue(const char* name, long value) {
  values.emplace_back(Text(name), Format(value));
  return *this;
}

template <class Kind>
Context<Kind>& Context<Kind>::addValue(const char* name, unsigned long value) {
  values.emplace_back(Text(name), Format(value));
  return *this;
}

template <class Kind>
Context<Kind>& Context<Kind>::addValue(const char* name, long long value) {
  values.emplace_back(Text(name), Format(value));
  return *this;
}

template <class Kind>
Context<Kind>& Context<Kind>::addValue(const char* name, unsigned long long value) {
  values.emplace_back(Text(name), Format(value));
  return *this;
}

template <class Kind>
Context<Kind>& Context<Kind>::addValue(const char* name, double value) {
  values.emplace_back(Text(name), Format(value));
  return *this;
}

// Emits the member functions defined above; the header's extern template makes other files link to
// these.
template class Context<Verify>;

// The report is taken here, with an empty value list; values added to this object later are not in
// it.
Verify::Verify(const char* expr, const char* f, int l) : Context<Verify>(expr, f, l) { _verify(*this, nullptr); }

Verify::Verify(const Context<Verify>& context) : Context<Verify>(context) { _verify(*this, nullptr); }

Verify::Verify(const Verify& other) = default;

Verify& Verify::operator=(const Verify& other) = default;

Verify::~Verify() = default;

int Verify::_verify(const Context<Verify>& data, const void* extra) {
  (void)extra;
  Reports& r = TheReports();
  // Counted before anything that can throw, so the count can exceed the number of kept reports.
  ++r.count;
  try {
    // Copies the texts into strings, because the context only borrows them. Trimming follows the
    // push: report 257 makes 257 entries for a moment, then the oldest goes.
    r.kept.push_back(
        YsCuVerifyReport{data.line, Text(data.file), Text(data.expression), Text(data.message), data.values});
    while (r.kept.size() > static_cast<size_t>(kYsCuVerifyKeep)) r.kept.pop_front();
  } catch (...) {
    // Out of memory: the failure is still counted and logged.
  }
  // Only the expression and its place are logged; the message and values are found in the kept
  // report alone.
  BaseErrLog(kBaseErrVerify, Text(data.expression), Text(data.file), data.line);
  return 0;
}

}  // namespace YsCu

#ifdef TARVO_TEST_HOOKS
int YsCuVerifyTestCount() { return TheReports().count; }

int YsCuVerifyTestReport(int i, YsCuVerifyReport* out) {
  const auto& k = TheReports().kept;
  if (!out || i < 0 || i >= static_cast<int>(k.size())) return 1;
  try {
    *out = k[static_cast<size_t>(i)];
  } catch (...) {
    return BaseErrCaught("YsCuVerifyTestReport");
  }
  return 0;
}

void YsCuVerifyTestReset() {
  TheReports().count = 0;
  TheReports().kept.clear();
}
#endif  // TARVO_TEST_HOOKS

// The error-and-solution log of the application base.
#include "base/Es.h"

#include <algorithm>
#include <cstdarg>
#include <deque>
#include <memory>

#include "base/BaseErr.h"
#include "core/JkStr.h"

struct EsEntry {
  int made;
  int form;
  int level;
  std::string text;
  std::string detail;
};

namespace {

// Entries started but not yet logged; a writer that never logs its entry
// does not make the list grow without bound.
constexpr size_t kPendingKeep = 64;

struct Reason {
  std::string text;
  std::vector<std::string> solutions;
};

struct Variant {
  std::string source;
  int flags = 0;
  int kind = 0;
  int bracket = -1;
  std::string headline;
  std::deque<Reason> reasons;  // deque: reason handles stay valid as it grows
  std::vector<EsTestItem> items;
};

struct Log {
  std::vector<int> brackets;
  bool allowed[kEsKindMax];
  std::deque<std::unique_ptr<EsEntry>> pending;
  std::deque<EsTestEntry> entries;
  std::deque<std::unique_ptr<Variant>> variants;
  std::deque<std::string> puts;
  Log() { std::fill(std::begin(allowed), std::end(allowed), true); }
};

Log& TheLog() {
  static Log log;
  return log;
}

int Bracket() {
  const Log& g = TheLog();
  return g.brackets.empty() ? -1 : g.brackets.back();
}

template <class C>
void Keep(C& c, size_t keep) {
  while (c.size() > keep) c.pop_front();
}

EsEntry* Start(const char* who, int made, int level, const char* text, const char* detail) {
  if (!text || !detail) {
    BaseErrLog(kBaseErrNullArg, who);
    return nullptr;
  }
  auto e = std::make_unique<EsEntry>(EsEntry{made, kEsFormNone, level, text, detail});
  EsEntry* p = e.get();
  Log& g = TheLog();
  g.pending.push_back(std::move(e));
  Keep(g.pending, kPendingKeep);
  return p;
}

// The pending entry e, or end() when e is not one.
std::deque<std::unique_ptr<EsEntry>>::iterator FindPending(const EsEntry* e) {
  auto& p = TheLog().pending;
  return std::find_if(p.begin(), p.end(), [e](const auto& q) { return q.get() == e; });
}

EsEntry* SetForm(const char* who, EsEntry* e, int form) {
  if (!e) return nullptr;  // the failed start was reported already
  if (FindPending(e) == TheLog().pending.end()) {
    BaseErrLog(kBaseErrHandle, who);
    return nullptr;
  }
  e->form = form;
  return e;
}

int Write(const char* who, EsEntry* e, int channel) {
  if (!e) return 1;  // the failed start was reported already
  Log& g = TheLog();
  auto it = FindPending(e);
  if (it == g.pending.end()) return BaseErrLog(kBaseErrHandle, who);
  g.entries.push_back(
      EsTestEntry{channel, e->made, e->form, e->level, Bracket(), std::move(e->text), std::move(e->detail)});
  Keep(g.entries, kEsKeep);
  g.pending.erase(it);
  return 0;
}

Variant* FindVariant(const char* who, void* v) {
  if (!v) {
    BaseErrLog(kBaseErrNullArg, who);
    return nullptr;
  }
  for (auto& p : TheLog().variants)
    if (p.get() == v) return p.get();
  BaseErrLog(kBaseErrHandle, who);
  return nullptr;
}

int AddItem(const char* who, void* v, EsTestItem item) {
  Variant* var = FindVariant(who, v);
  if (!var) return 1;
  var->items.push_back(std::move(item));
  return 0;
}

}  // namespace

int EsEnter(int kind, int flags) {
  (void)flags;  // no flags select anything in this log
  try {
    if (kind < 0 || kind >= kEsKindMax) return BaseErrLog(kBaseErrLogKind, "EsEnter", kind);
    Log& g = TheLog();
    if (!g.allowed[kind]) return 1;
    g.brackets.push_back(kind);
    return 0;
  } catch (...) {
    return BaseErrCaught("EsEnter");
  }
}

int EsLeave() {
  Log& g = TheLog();
  if (g.brackets.empty()) return BaseErrLog(kBaseErrLeave);
  g.brackets.pop_back();
  return 0;
}

int EsLevel(int coreLevel) {
  // Core levels: 0 message, 1 warning, 2 error (the default of an alert).
  if (coreLevel <= 0) return kEsLevelMessage;
  if (coreLevel == 1) return kEsLevelWarning;
  return kEsLevelError;
}

EsEntry* EsGeneralGetLabel(int level, const char* text, const char* detail) {
  try {
    return Start("EsGeneralGetLabel", kEsGeneral, level, text, detail);
  } catch (...) {
    BaseErrCaught("EsGeneralGetLabel");
    return nullptr;
  }
}

EsEntry* EsControlGetField(int level, const char* text, const char* detail) {
  try {
    return Start("EsControlGetField", kEsControl, level, text, detail);
  } catch (...) {
    BaseErrCaught("EsControlGetField");
    return nullptr;
  }
}

EsEntry* EsGeneralGetName(EsEntry* entry) { return SetForm("EsGeneralGetName", entry, kEsFormName); }

EsEntry* EsControlGetForm(EsEntry* entry) { return SetForm("EsControlGetForm", entry, kEsFormForm); }

int EsLogGeneral(EsEntry* entry) {
  try {
    return Write("EsLogGeneral", entry, kEsGeneral);
  } catch (...) {
    return BaseErrCaught("EsLogGeneral");
  }
}

int EsLogControl(EsEntry* entry) {
  try {
    return Write("EsLogControl", entry, kEsControl);
  } catch (...) {
    return BaseErrCaught("EsLogControl");
  }
}

void* EsLogVariant(const char* source, int flags, int kind, const char* headline) {
  try {
    if (!source || !headline) {
      BaseErrLog(kBaseErrNullArg, "EsLogVariant");
      return nullptr;
    }
    auto v = std::make_unique<Variant>();
    v->source = source;
    v->flags = flags;
    v->kind = kind;
    v->bracket = Bracket();
    v->headline = headline;
    Variant* p = v.get();
    Log& g = TheLog();
    g.variants.push_back(std::move(v));
    Keep(g.variants, kEsKeep);
    return p;
  } catch (...) {
    BaseErrCaught("EsLogVariant");
    return nullptr;
  }
}

void* EsAddReason(void* variant, const char* text) {
  try {
    Variant* v = FindVariant("EsAddReason", variant);
    if (!v) return nullptr;
    if (!text) {
      BaseErrLog(kBaseErrNullArg, "EsAddReason");
      return nullptr;
    }
    v->reasons.push_back(Reason{text, {}});
    return &v->reasons.back();
  } catch (...) {
    BaseErrCaught("EsAddReason");
    return nullptr;
  }
}

int EsAddSolution(void* variant, void* reason, const char* text) {
  try {
    Variant* v = FindVariant("EsAddSolution", variant);
    if (!v) return 1;
    if (!reason || !text) return BaseErrLog(kBaseErrNullArg, "EsAddSolution");
    for (Reason& r : v->reasons) {
      if (&r == reason) {
        r.solutions.emplace_back(text);
        return 0;
      }
    }
    return BaseErrLog(kBaseErrReason);
  } catch (...) {
    return BaseErrCaught("EsAddSolution");
  }
}

int EsVariantAddSurface(void* variant, const JsNurbSurf* surface, int colour, int transparency, const char* text) {
  try {
    if (!surface || !text) return BaseErrLog(kBaseErrNullArg, "EsVariantAddSurface");
    return AddItem("EsVariantAddSurface", variant,
                   EsTestItem{kEsItemSurface, surface, JsPoint{0, 0, 0}, colour, transparency, 0, text});
  } catch (...) {
    return BaseErrCaught("EsVariantAddSurface");
  }
}

int EsVariantAddCurve(void* variant, const JsNurbCurv* curve, int colour, int width, int style) {
  try {
    if (!curve) return BaseErrLog(kBaseErrNullArg, "EsVariantAddCurve");
    return AddItem("EsVariantAddCurve", variant,
                   EsTestItem{kEsItemCurve, curve, JsPoint{0, 0, 0}, colour, width, style, {}});
  } catch (...) {
    return BaseErrCaught("EsVariantAddCurve");
  }
}

int EsVariantAddPoint(void* variant, const JsPoint* point, int colour, int size, int style, const char* text) {
  try {
    if (!point || !text) return BaseErrLog(kBaseErrNullArg, "EsVariantAddPoint");
    return AddItem("EsVariantAddPoint", variant, EsTestItem{kEsItemPoint, nullptr, *point, colour, size, style, text});
  } catch (...) {
    return BaseErrCaught("EsVariantAddPoint");
  }
}

int EsPut(const char* format, ...) {
  if (!format) return BaseErrLog(kBaseErrNullArg, "EsPut");
  std::string text;
  va_list ap;
  va_start(ap, format);
  const int st = JkVformat(&text, format, ap);
  va_end(ap);
  if (st == kJkVformatNoMemory) return BaseErrLog(kBaseErrNoMemory, "EsPut");
  if (st != 0) return BaseErrLog(kBaseErrConvert, "EsPut");  // a format the C library refuses
  try {
    Log& g = TheLog();
    g.puts.push_back(std::move(text));
    Keep(g.puts, kEsKeep);
    return 0;
  } catch (...) {
    return BaseErrCaught("EsPut");
  }
}

#ifdef TARVO_TEST_HOOKS
int EsTestEntryCount() { return static_cast<int>(TheLog().entries.size()); }

int EsTestGetEntry(int i, EsTestEntry* out) {
  const auto& e = TheLog().entries;
  if (!out || i < 0 || i >= static_cast<int>(e.size())) return 1;
  try {
    *out = e[static_cast<size_t>(i)];
  } catch (...) {
    return BaseErrCaught("EsTestGetEntry");
  }
  return 0;
}

int EsTestVariantCount() { return static_cast<int>(TheLog().variants.size()); }

int EsTestGetVariant(int i, EsTestVariant* out) {
  const auto& vs = TheLog().variants;
  if (!out || i < 0 || i >= static_cast<int>(vs.size())) return 1;
  const Variant& v = *vs[static_cast<size_t>(i)];
  try {
    out->source = v.source;
    out->flags = v.flags;
    out->kind = v.kind;
    out->bracket = v.bracket;
    out->headline = v.headline;
    out->reasons.clear();
    for (const Reason& r : v.reasons) out->reasons.push_back(EsTestReason{r.text, r.solutions});
    out->items = v.items;
  } catch (...) {
    return BaseErrCaught("EsTestGetVariant");
  }
  return 0;
}

int EsTestPutCount() { return static_cast<int>(TheLog().puts.size()); }

int EsTestGetPut(int i, std::string* out) {
  const auto& p = TheLog().puts;
  if (!out || i < 0 || i >= static_cast<int>(p.size())) return 1;
  try {
    *out = p[static_cast<size_t>(i)];
  } catch (...) {
    return BaseErrCaught("EsTestGetPut");
  }
  return 0;
}

int EsTestDepth() { return static_cast<int>(TheLog().brackets.size()); }

int EsTestSetEnterAllowed(int kind, int allowed) {
  if (kind < 0 || kind >= kEsKindMax) return BaseErrLog(kBaseErrLogKind, "EsTestSetEnterAllowed", kind);
  TheLog().allowed[kind] = allowed != 0;
  return 0;
}

void EsTestReset() {
  Log& g = TheLog();
  g.brackets.clear();
  std::fill(std::begin(g.allowed), std::end(g.allowed), true);
  g.pending.clear();
  g.entries.clear();
  g.variants.clear();
  g.puts.clear();
}
#endif  // TARVO_TEST_HOOKS

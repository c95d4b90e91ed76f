// The document system: documents, the global document and the events.
#include "ds/DsSystem.h"

#include <algorithm>
#include <boost/signals2/signal.hpp>
#include <cstring>
#include <vector>

#include "base/YsCuVerify.h"
#include "ds/DsErr.h"
#include "om/OmDoc.h"
#include "om/OmGlobals.h"

namespace Halvern::Tarvo::Ds {

namespace {

using Signal = boost::signals2::signal<void(Document&)>;

// The slot of a handler of the (ignored word, document) shape. Equality on
// the function lets the signal disconnect every connection of a handler.
struct Forward {
  System::Handler fn;
  void operator()(Document& d) const { (void)fn(1, d); }
  bool operator==(const Forward& o) const { return fn == o.fn; }
};

constexpr int kEvents = 4;

bool IsEvent(int e) { return e >= 1 && e <= kEvents; }

// Checks the event and the function, then connects (or disconnects) it on
// the event's signal.
template <class Op>
int Wire(Signal* signals, bool connecting, int event, bool haveFunction, Op op) {
  const char* who = connecting ? "connect" : "disconnect";
  if (!IsEvent(event)) return DsErrLog(kDsErrEvent, who, event);
  if (!haveFunction) return DsErrLog(kDsErrNullArg, who);
  try {
    op(signals[event - 1]);
    return 0;
  } catch (...) {
    return DsErrCaught(who);
  }
}

}  // namespace

struct System::Impl {
  Signal signals[kEvents];
  std::vector<Document*> documents;
  Document* global = nullptr;
};

System* System::instance() {
  // Never destroyed: at process exit the documents would be torn down after
  // the object manager they hold documents of, in no defined order.
  static System* system = new System;
  return system;
}

System::System() : m_impl(new Impl) {
  Document* g = nullptr;
  try {
    g = new (std::nothrow) Document("");
  } catch (...) {
    DsErrCaught("globalDocument");
    return;
  }
  if (!g) return;  // the core memory logged it
  m_impl->global = g;
  if (OmDocNew(g, &g->m_objDoc) != 0) return;  // logged by the object manager
  JgOg = g->m_objDoc;
}

System::~System() = default;

Document* System::globalDocument() { return m_impl->global; }

int System::count() const { return static_cast<int>(m_impl->documents.size()); }

Document* System::document(int index) const {
  const auto& d = m_impl->documents;
  if (index < 0 || index >= static_cast<int>(d.size())) {
    DsErrLog(kDsErrIndex, index, static_cast<int>(d.size()));
    return nullptr;
  }
  return d[static_cast<size_t>(index)];
}

Document* System::document(const char* name) const {
  if (!name) {
    DsErrLog(kDsErrNullArg, "document");
    return nullptr;
  }
  for (Document* d : m_impl->documents)
    if (d->m_name == name) return d;
  return nullptr;
}

int System::raise(int event, Document& document) {
  try {
    m_impl->signals[event - 1](document);
    return 0;
  } catch (const YsCu::Verify&) {
    // The verification logged its own report; this entry names the event.
    return DsErrLog(kDsErrVerify, document.name(), event);
  } catch (...) {
    return DsErrLog(kDsErrHandler, document.name(), event);
  }
}

void System::destroy(Document* document) {
  auto& d = m_impl->documents;
  d.erase(std::remove(d.begin(), d.end(), document), d.end());
  // The values may refer to the object-manager document: they go first.
  document->m_variables.clear();
  OmDocFree(&document->m_objDoc);
  delete document;
}

Document* System::createDocument(const char* name) {
  if (!name) {
    DsErrLog(kDsErrNullArg, "createDocument");
    return nullptr;
  }
  if (document(name)) {
    DsErrLog(kDsErrNameTaken, name);
    return nullptr;
  }
  Document* doc = nullptr;
  try {
    doc = new (std::nothrow) Document(name);  // null when the core memory refused (and logged) the block
  } catch (...) {
    DsErrCaught("createDocument");  // the name's copy failed
    return nullptr;
  }
  if (!doc) return nullptr;
  if (OmDocNew(doc, &doc->m_objDoc) != 0) {  // logged by the object manager
    delete doc;
    return nullptr;
  }
  try {
    m_impl->documents.push_back(doc);
  } catch (...) {
    DsErrCaught("createDocument");
    OmDocFree(&doc->m_objDoc);
    delete doc;
    return nullptr;
  }
  for (int e = DocumentCreated; e <= DocumentInitialised; ++e) {
    if (raise(e, *doc) != 0) {
      destroy(doc);
      return nullptr;
    }
  }
  return doc;
}

int System::closeDocument(Document* doc) {
  if (!doc) return DsErrLog(kDsErrNullArg, "closeDocument");
  if (doc == m_impl->global) return DsErrLog(kDsErrGlobal, "closeDocument");
  const auto& d = m_impl->documents;
  if (std::find(d.begin(), d.end(), doc) == d.end()) return DsErrLog(kDsErrNotOpen, "closeDocument");
  const int status = raise(DocumentEnding, *doc);
  destroy(doc);
  return status;
}

int System::closeDocument(const char* name) {
  if (!name) return DsErrLog(kDsErrNullArg, "closeDocument");
  Document* doc = document(name);
  if (!doc) return DsErrLog(kDsErrNotOpen, "closeDocument");
  return closeDocument(doc);
}

int System::connect(int event, Handler handler) {
  return Wire(m_impl->signals, true, event, handler != nullptr, [&](Signal& s) { s.connect(Forward{handler}); });
}

int System::connect(int event, Slot slot) {
  return Wire(m_impl->signals, true, event, slot != nullptr, [&](Signal& s) { s.connect(slot); });
}

int System::disconnect(int event, Handler handler) {
  return Wire(m_impl->signals, false, event, handler != nullptr, [&](Signal& s) { s.disconnect(Forward{handler}); });
}

int System::disconnect(int event, Slot slot) {
  return Wire(m_impl->signals, false, event, slot != nullptr, [&](Signal& s) { s.disconnect(slot); });
}

}  // namespace Halvern::Tarvo::Ds

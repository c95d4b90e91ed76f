// A document of the document system.
#include "ds/DsDocument.h"

#include "core/JkMem.h"
#include "ds/DsErr.h"

namespace Halvern::Tarvo::Ds {

Document::Document(const char* name) : m_name(name) {}

Document::~Document() = default;

void* Document::operator new(std::size_t size, const std::nothrow_t&) noexcept {
  void* p = nullptr;
  if (JkMemAlloc(size, &p) != 0) return nullptr;
  return p;
}

void Document::operator delete(void* p) noexcept { JkMemFree(&p); }

void Document::operator delete(void* p, const std::nothrow_t&) noexcept { JkMemFree(&p); }

const char* Document::name() const { return m_name.c_str(); }

JsObjDoc* Document::objDoc() const { return m_objDoc; }

int Document::setVariable(int slot, const Variable& variable) {
  try {
    Variable copy;
    if (variable.p) {
      copy.p = variable.p->clone();
      if (!copy.p) return DsErrLog(kDsErrClone, slot);
    }
    // The new value replaces the old one only once it exists.
    m_variables[slot] = std::move(copy);
    return 0;
  } catch (...) {
    return DsErrCaught("setVariable");
  }
}

Variable& Document::variable(int slot) {
  auto it = m_variables.find(slot);
  if (it != m_variables.end()) return it->second;
  try {
    return m_variables[slot];
  } catch (...) {
    // The map node for a new slot cannot be made: hand out an empty
    // variable that reads as "never set" (and reports so when converted).
    static thread_local Variable none;
    none.clear();
    DsErrCaught("variable");
    return none;
  }
}

int Document::clearVariable(int slot) {
  auto it = m_variables.find(slot);
  if (it != m_variables.end()) it->second.clear();
  return 0;
}

int Document::update(int reason) {
  ++m_updates;
  m_lastUpdate = reason;
  return 0;
}

int Document::updateCount() const { return m_updates; }

int Document::lastUpdate() const { return m_lastUpdate; }

}  // namespace Halvern::Tarvo::Ds

#pragma once
// A document of the document system: a name, its object-manager document and
// its numbered variables.
#include <cstddef>
#include <map>
#include <new>
#include <string>

#include "ds/DsApi.h"
#include "ds/DsGlobals.h"

struct JsObjDoc;

namespace Halvern::Tarvo::Ds {

class System;

class TARVO_DS_API Document {
 public:
  const char* name() const;
  // The object-manager document (its first field points back here).
  JsObjDoc* objDoc() const;

  // Stores a clone of the value of variable (an empty variable empties the
  // slot). Non-zero, logged, and the slot unchanged when the clone cannot be
  // made.
  int setVariable(int slot, const Variable& variable);
  // The variable of the slot (empty when never set). The reference stays
  // valid while the document is open; its value changes with setVariable and
  // clearVariable.
  Variable& variable(int slot);
  // Destroys the value of the slot.
  int clearVariable(int slot);

  // Marks the document as changed for the given reason; the changes are
  // counted and the last reason kept.
  int update(int reason);
  int updateCount() const;
  int lastUpdate() const;

  Document(const Document&) = delete;
  Document& operator=(const Document&) = delete;

 private:
  friend class System;
  explicit Document(const char* name);
  ~Document();

  // Documents come from the core memory, like everything the system hands out.
  static void* operator new(std::size_t size, const std::nothrow_t&) noexcept;
  static void operator delete(void* p) noexcept;
  static void operator delete(void* p, const std::nothrow_t&) noexcept;

  std::string m_name;
  JsObjDoc* m_objDoc = nullptr;
  std::map<int, Variable> m_variables;
  int m_updates = 0;
  int m_lastUpdate = 0;
};

}  // namespace Halvern::Tarvo::Ds

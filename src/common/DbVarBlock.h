#pragma once
// The variable blocks modules keep in document-system documents: reaching a
// document's block by its object-manager document, storing a copy of a block
// in a slot, and the connection of a module's four document-event handlers.
// Internal to the library.
#include <new>

#include "ds/DsDocument.h"
#include "ds/DsSystem.h"
#include "om/OmGlobals.h"

namespace Halvern::Tarvo::Db {

// The block of type T in variable slot of doc (null: the global document's).
// An empty slot, or a document without a document-system document behind it,
// raises the verification failure of Variable::to.
template <class T>
T& DocBlock(JsObjDoc* doc, int slot) {
  if (!doc) {
    if (!JgOg) Ds::System::instance();  // the system makes the global document
    doc = JgOg;
  }
  if (doc && doc->owner) return doc->owner->variable(slot).to<T>();
  Ds::Variable none;
  return none.to<T>();
}

// Stores a copy of block in slot of doc; the temporary holder is destroyed
// whether or not the document took it over. 0, or 1 when the holder cannot
// be made or the document refuses it.
template <class T>
int DocBlockStore(Ds::Document& doc, int slot, const T& block) {
  Ds::Variable v(new (std::nothrow) Ds::Variable::ValueHolder<T>(block));
  return v.isValid() && doc.setVariable(slot, v) == 0 ? 0 : 1;
}

// Connects a module's handlers of the four document events (created, unused,
// initialised, ending) on construction and disconnects them on destruction:
// a namespace-scope object keeps them connected while the library is loaded.
class DocEventConnection {
 public:
  DocEventConnection(Ds::System::Handler created, Ds::System::Handler unused, Ds::System::Handler initialised,
                     Ds::System::Handler ending)
      : handlers_{created, unused, initialised, ending} {
    Ds::System* s = Ds::System::instance();
    for (int i = 0; i < 4; ++i) s->connect(kEvents[i], handlers_[i]);
  }
  ~DocEventConnection() {
    Ds::System* s = Ds::System::instance();
    for (int i = 0; i < 4; ++i) s->disconnect(kEvents[i], handlers_[i]);
  }
  DocEventConnection(const DocEventConnection&) = delete;
  DocEventConnection& operator=(const DocEventConnection&) = delete;

 private:
  static constexpr int kEvents[4] = {Ds::System::DocumentCreated, Ds::System::DocumentUnused,
                                     Ds::System::DocumentInitialised, Ds::System::DocumentEnding};
  Ds::System::Handler handlers_[4];
};

}  // namespace Halvern::Tarvo::Db

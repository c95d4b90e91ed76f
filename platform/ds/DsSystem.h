#pragma once
// The document system: the open documents, the global document and the
// document events.

// Events, in this fixed order: 1 a document was created, 2 (raised, no
// meaning given to it), 3 a document was initialised, 4 a document ends.
// createDocument raises 1, 2 and 3; closeDocument raises 4. A handler is a
// plain function; it is disconnected by the same function (every connection
// of it to that event goes).
#include "ds/DsApi.h"
#include "ds/DsDocument.h"

namespace Halvern::Tarvo::Ds {

class TARVO_DS_API System {
 public:
  enum Event : int {
    DocumentCreated = 1,
    DocumentUnused = 2,
    DocumentInitialised = 3,
    DocumentEnding = 4,
  };
  // Handler shapes: (ignored word, passed as 1; the document), and the
  // plain slot form (the document).
  using Handler = int (*)(int ignored, Document& document);
  using Slot = void (*)(Document& document);

  static System* instance();

  // The global document (never closed; not counted among the documents).
  Document* globalDocument();

  // Open documents in creation order.
  int count() const;
  // The document at index (0..count()-1); null, logged, outside.
  Document* document(int index) const;
  // The document of that name, or null.
  Document* document(const char* name) const;

  // A new document with its object-manager document, after events 1, 2
  // and 3. Null, logged, for a null or already open name, when memory runs
  // out, or when a handler fails (throws): the document is then discarded
  // without event 4.
  Document* createDocument(const char* name);
  // Raises event 4, then destroys the document's variables and its
  // object-manager document, which closes the bins opened for it (OmDocFree
  // says which stay). The document is closed even when a handler fails; the
  // status is then non-zero.
  int closeDocument(Document* document);
  int closeDocument(const char* name);

  int connect(int event, Handler handler);
  int connect(int event, Slot slot);
  int disconnect(int event, Handler handler);
  int disconnect(int event, Slot slot);

  System(const System&) = delete;
  System& operator=(const System&) = delete;

 private:
  struct Impl;
  System();
  ~System();
  int raise(int event, Document& document);
  void destroy(Document* document);
  Impl* m_impl;
};

}  // namespace Halvern::Tarvo::Ds

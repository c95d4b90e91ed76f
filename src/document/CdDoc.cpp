// Finding, creating, activating and closing documents.
#include "document/CdDoc.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "base/ApBase.h"
#include "common/DbMsg.h"
#include "core/JkMsg.h"
#include "core/JkScope.h"
#include "core/JkStr.h"
#include "disp/DispCallback.h"
#include "document/CdDocScope.h"
#include "document/CdEnv.h"
#include "document/CdTargData.h"
#include "document/CdTargView.h"
#include "access/CdPathAct.h"
#include "access/CdTargSet.h"
#include "ds/DsSystem.h"
#include "om/OmBin.h"
#include "om/OmGlobals.h"
#include "om/OmUndo.h"
#include "sheet/CdSheetStyle.h"

using namespace Halvern::Tarvo;
using namespace Halvern::Tarvo::Db;

namespace {

constexpr uint8_t kNewDocBit = 1;

// F is the caller's word for the signature; nothing here checks it against the function registered
// under n. The callers test the result for null before using it.
template <class F>
F* AppFn(int n) {
  return ApBaseCast<F>(ApBaseGetFunction(ApBase(n)));
}

// Message n of the library formatted with one name, cut to size bytes.
std::string Format(int n, const char* name, size_t size) {
  std::vector<char> buf(size, '\0');
  // The message text serves as the format, so it must take exactly one string. With size 512 at
  // most 511 characters are kept, and the result is always terminated.
  std::snprintf(buf.data(), size, JkMsg(JkDbMsgID(), n), name);
  return buf.data();
}

// A new document's target data and target view, made once.
void MakeTarget(JsObjDoc* doc) {
  // The two create calls take no document and work on the current one, so doc must already be
  // JgOm. Clearing the bit afterwards makes a second call do nothing.
  if (!(doc->newDoc & kNewDocBit)) return;
  CdTargDataCreate();
  CdTargViewCreate();
  doc->newDoc &= static_cast<uint8_t>(~kNewDocBit);
}

}  // namespace

JsObjDoc* YsCdDocGet(const char* name) {
  if (!name) {
    DbErrLog(kDbErrNullArg, "YsCdDocGet");
    return nullptr;
  }
  Ds::Document* d = Ds::System::instance()->document(name);
  return d ? d->objDoc() : nullptr;
}

JsObjDoc* YsCdDocAt(int index) {
  Ds::System* s = Ds::System::instance();
  if (index < 0 || index >= s->count()) return nullptr;
  Ds::Document* d = s->document(index);
  return d ? d->objDoc() : nullptr;
}

int YsCdDocCount() { return Ds::System::instance()->count(); }

int YsCdDocCreate(const char* name) {
  try {
    if (!name) return DbErrLog(kDbErrNullArg, "YsCdDocCreate");
    if (YsCdDocGet(name)) return 0;
    Ds::Document* d = Ds::System::instance()->createDocument(name);
    if (!d || !d->objDoc()) return 1;
    // Read before the scope below replaces JgOm; afterwards the previous document could no longer
    // be found here.
    JsObjDoc* prev = JgOm;
    CdDocScope current(d->objDoc());
    MakeTarget(d->objDoc());
    CdEnvLoad(d->objDoc());
    // The new document's set-up may have moved JgTargObj, so it is pointed back at the previous
    // document's target data, or at null when none is found. CdTargDataGet is used since it only
    // reads.
    if (prev) {
      JsTargObj* t = nullptr;
      CdTargDataGet(prev->bins[0], kCdTargDataIdx, &t);
      JgTargObj = t;
    }
    return 0;
  } catch (...) {
    return DbErrCaught("YsCdDocCreate");
  }
}

int YsCdDocActivate(const char* name, int ask, int, int* created) {
  try {
    // -1 stays on every exit before a document is found or made, which lets a caller tell a
    // declined question (0 with -1) from success.
    if (created) *created = -1;
    if (!name) return DbErrLog(kDbErrNullArg, "YsCdDocActivate");
    if (JsObjDoc* doc = YsCdDocGet(name)) {
      JgOm = doc;
      if (created) *created = 0;
      diEnvMakeCurrent(name);
    } else {
      // The application's ban comes before the question and holds even with ask 0.
      auto* noNew = AppFn<int()>(kCdDocFnNoNewDoc);
      if (noNew && noNew() != 0) {
        if (auto* show = AppFn<int(const char*)>(kCdDocFnShow)) show(Format(kCdDocMsgNoNewDoc, name, 512).c_str());
        return 1;
      }
      auto* askFn = AppFn<int(const char*, int)>(kCdDocFnAsk);
      // A missing question function counts as a yes here, whereas CdBinDel treats it as a no.
      if (ask && askFn && askFn(Format(kCdDocMsgAskNew, name, 512).c_str(), 2) == 0) return 0;
      Ds::Document* d = Ds::System::instance()->createDocument(name);
      if (!d || !d->objDoc()) return 1;
      // Set before MakeTarget and CdEnvLoad, which need the new document current. No scope guards
      // it: the document stays current even if a later step returns 1.
      JgOm = d->objDoc();
      diEnvMakeCurrent(name);
      MakeTarget(JgOm);
      if (created) *created = JgOm->flags & 1;
      CdEnvLoad(JgOm);
    }
    // Existing and new documents meet here, and both have their target bound and updated again.
    JsTargObj* t = nullptr;
    if (CdTargDataPtr(JgOm->bins[0], &t) != 0) return 1;
    JgTargObj = t;
    // When the stored target file fails the editable test, slot 1 is bound to the document's own
    // bin and the target data are initialised afresh, so the update below does not start from that
    // file.
    if (!OmBinIsEditable(t->fileName, 1)) {
      if (OmBinSetTarget2(name, 1, 1) != 0) return 1;
      CdTargObjInit(-1, t);
    }
    CdSheetStyleUpdate(0);
    const int rc = CdTargUpdate();
    // Called before rc is tested, so the call with 0 above gets its counterpart even when the
    // update fails.
    CdSheetStyleUpdate(1);
    if (rc != 0) return 1;
    OmXnStart(0);
    if (JgOm->activeBin) JgOm->activeBin->inSession = 1;
    return 0;
  } catch (...) {
    return DbErrCaught("YsCdDocActivate");
  }
}

int CdBinActivateQA(const char* name, int ask, int, int* created) { return YsCdDocActivate(name, ask, 0, created); }

int YsCdDocOkayToClose(const char* docName, char* outName) {
  try {
    if (outName) outName[0] = '\0';
    if (!docName) return DbErrLog(kDbErrNullArg, "YsCdDocOkayToClose");
    if (OM.binCount < 2) return 1;
    JsObjBin* own = OmBinPtr(docName);
    if (!own || own->closeBlock > 0) return 1;
    // The names first: checking a path binds bins, which changes the list.
    std::vector<std::string> names;
    for (int i = 0; i < OM.binCount; ++i) {
      JsObjBin* b = OM.bins[i];
      // The document's own bin is left out: its own target path is no reason to keep it open.
      if (b && std::strcmp(b->name, docName) != 0 && OmBinIsEditable2(b, 1)) names.emplace_back(b->name);
    }
    int answer = 1;
    for (const std::string& n : names) {
      if (YsCdDocCheckTargPath(n.c_str(), docName) != 0) {
        if (outName) JkStrCpy(outName, n.c_str(), 256);
        answer = 0;
        break;
      }
    }
    // The checks above bind bins in other documents, so the document asked about is activated
    // again whichever answer was found. With ask 0 no question is put.
    YsCdDocActivate(docName, 0, 0, nullptr);
    return answer;
  } catch (...) {
    return DbErrCaught("YsCdDocOkayToClose");
  }
}

int YsCdDocCheckTargPath(const char* binName, const char* docName) {
  try {
    if (!binName || !docName) return 0;
    JsObjDoc* other = YsCdDocGet(binName);
    // A bin without a document of its own stores no target path, so it cannot hold docName open.
    if (!other) return 0;
    CdDocScope current(other);
    const JkValueRestore<JsTargObj*> targ(&JgTargObj, JgTargObj);
    int answer = 0;
    // Read only: the fetch-clearing pointer form would change its bytes.
    JsTargObj* t = nullptr;
    // Without a file name and at least one path entry there is nothing to walk, and the answer
    // stays 0.
    if (CdTargDataGet(other->bins[0], kCdTargDataIdx, &t) == 0 && t->fileName[0] && t->pathCount >= 1) {
      // The other document's slot 1 and active bin come back on every way
      // out.
      const JkScopeExit vbo([] { JgOmActiveVBOFile = -1; });  // last, once they are back
      // Destruction runs backwards: slot number, active bin, slot 1, then the VBO reset declared
      // first, and only after this block JgTargObj and the current document. Reordering these
      // declarations would reset the VBO file too early.
      const JkValueRestore<JsObjBin*> slot1(&other->bins[1], other->bins[1]);
      const JkValueRestore<JsObjBin*> active(&other->activeBin, other->activeBin);
      const JkValueRestore<int32_t> slot(&other->activeSlot, other->activeSlot);
      // The walk starts from the other document's target: its file is the
      // one bound in slot 1.
      JgTargObj = t;
      // A target file that cannot be bound reports no error and leaves the answer 0.
      if (OmBinSetTarget_NoErr(t->fileName, 1, 1) == 0) answer = CdPickPathCheckFile(t->pathCount, t->path, docName);
    }
    return answer;
  } catch (...) {
    return DbErrCaught("YsCdDocCheckTargPath");
  }
}

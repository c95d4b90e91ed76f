// The undo log and its roll-back: before-images, additions and deletions
// restored in reverse, byte for byte.
#include "om/OmUndo.h"

#include <cstdio>
#include <cstring>

#include "core/JkMem.h"
#include "om/OmGlobals.h"
#include "om/OmStore.h"

namespace {

// o takes over the content of *img (header fields, record, label) byte for
// byte; o keeps its place in the bin. *img's header is freed.
void Adopt(JsOmObj* o, JsOmObj** img) {
  JsOmObj* m = *img;
  // A record in a loaded bin's slab takes the image's bytes in place when
  // they are as many, so the object keeps the memory it was loaded into.
  if (o->record && m->record && m->size >= 0 && OmSlabRecordSize(o->record) == m->size) {
    std::memcpy(o->record, m->record, static_cast<size_t>(m->size));
    OmStoreBlockFree(&m->record);
    m->record = o->record;
  } else {
    OmStoreBlockFree(&o->record);
  }
  JkMemFree(&o->lbl);
  JsObjBin* b = o->bin;
  int32_t idx = o->index;
  *o = **img;
  o->bin = b;
  o->index = idx;
  OmStoreBlockFree(img);
}

// Puts the image of e back at its index (the bin takes it over); non-zero
// when the index table cannot take it.
int PutBack(OmXnEntry& e) {
  if (OmStorePut(e.bin, e.idx, e.image) != 0) return 1;
  e.image = nullptr;
  return 0;
}

int Undo(OmXnEntry& e) {
  JsObjBin* b = e.bin;
  int st = 0;
  switch (e.kind) {
    case OmXnKind::Image: {
      JsOmObj* o = OmStoreFind(b, e.idx);
      if (o)
        Adopt(o, &e.image);
      else if (e.image)
        st = PutBack(e);
      break;
    }
    case OmXnKind::Added: {
      JsOmObj* o = OmStoreTake(b, e.idx);
      OmStoreObjFree(&o);
      break;
    }
    case OmXnKind::Deleted: {
      if (e.image && !OmStoreFind(b, e.idx)) st = PutBack(e);
      break;
    }
    case OmXnKind::Op: break;
  }
  OmStoreObjFree(&e.image);
  if (b) b->modified = 1;
  return st;
}

// Takes the log of s back to pos (0 <= pos <= size): undoing every entry when
// undo is set (even when one cannot be: non-zero then, each failure logged),
// else only dropping them.
int Truncate(OmDocStore& s, int pos, bool undo) {
  int st = 0;
  ++s.undoing;
  while (static_cast<int>(s.log.size()) > pos) {
    if (undo && Undo(s.log.back()) != 0) st = 1;
    OmStoreObjFree(&s.log.back().image);
    s.log.pop_back();
  }
  --s.undoing;
  while (!s.starts.empty() && s.starts.back() > pos) s.starts.pop_back();
  for (auto it = s.imaged.begin(); it != s.imaged.end();) {
    if (it->second >= pos)
      it = s.imaged.erase(it);
    else
      ++it;
  }
  if (s.markPos > pos) s.markPos = pos;
  return st;
}

int RollBack(OmDocStore& s, int pos) { return Truncate(s, pos, true); }

}  // namespace

int32_t OmStoreXnMark(JsObjDoc* doc, int32_t* prevMark) {
  *prevMark = -1;
  if (!OmStoreUndoOn(doc)) return -1;
  int32_t pos = static_cast<int32_t>(doc->store->log.size());
  *prevMark = doc->store->markPos;
  doc->store->markPos = pos;
  return pos;
}

void OmStoreXnMarkEnd(JsObjDoc* doc, int32_t mark, int32_t prevMark, bool failed) {
  if (mark < 0 || !doc || !doc->store || mark > static_cast<int32_t>(doc->store->log.size())) return;
  if (failed) RollBack(*doc->store, mark);
  // The images taken since mark lie after the earlier mark, so a roll-back
  // to that one still restores through them.
  if (prevMark <= mark) doc->store->markPos = prevMark;
}

void OmStoreXnGuardBegin(JsObjDoc* doc, OmXnGuard* g) {
  *g = OmXnGuard{};
  if (!doc || !doc->store || doc->store->undoing) return;
  g->doc = doc;
  if (!OmStoreUndoOn(doc)) {
    ++doc->store->guarded;
    g->own = true;
  }
  g->mark = OmStoreXnMark(doc, &g->prevMark);
}

void OmStoreXnGuardEnd(OmXnGuard* g, bool failed) {
  if (!g->doc || !g->doc->store) return;
  OmStoreXnMarkEnd(g->doc, g->mark, g->prevMark, failed);
  if (g->own) {
    // The document records no undo: what only the guard recorded goes.
    OmDocStore& s = *g->doc->store;
    if (!failed && g->mark >= 0 && g->mark <= static_cast<int32_t>(s.log.size())) Truncate(s, g->mark, false);
    --s.guarded;
  }
  g->doc = nullptr;
}

int OmXnStart(int) {
  JsObjDoc* d = OmStoreDoc(nullptr);
  if (!d || !d->store) return OmStoreErr(kOmErrNoDoc, "OmXnStart");
  try {
    d->store->starts.push_back(static_cast<int32_t>(d->store->log.size()));
  } catch (...) {
    return OmCatch("OmXnStart");
  }
  d->store->imaged.clear();
  d->store->markPos = -1;
  return 0;
}

int OmXnOpCnt() {
  JsObjDoc* d = OmStoreDoc(nullptr);
  if (!d || !d->store) {
    OmStoreErr(kOmErrNoDoc, "OmXnOpCnt");
    return 0;
  }
  int32_t pos = static_cast<int32_t>(d->store->log.size());
  d->store->markPos = pos;
  return pos;
}

int OmXnUndoTo(int pos) {
  try {
    JsObjDoc* d = OmStoreDoc(nullptr);
    if (!d || !d->store) return OmStoreErr(kOmErrNoDoc, "OmXnUndoTo");
    OmDocStore& s = *d->store;
    if (pos < 0 || pos > static_cast<int>(s.log.size())) {
      char t[64];
      std::snprintf(t, sizeof(t), "position %d of %zu", pos, s.log.size());
      return OmStoreErr(kOmErrUndo, t);
    }
    return RollBack(s, pos);
  } catch (...) {
    return OmCatch("OmXnUndoTo");
  }
}

int OmDocXnAddOp(JsObjDoc* doc, JsObjBin* bin, int index, int code) {
  try {
    JsObjDoc* d = OmStoreDoc(doc);
    if (!d) return OmStoreErr(kOmErrNoDoc, "OmDocXnAddOp");
    // An operation's own guard (OmXnGuard) records no op codes.
    if (!OmStoreUndoOn(d) || !d->undoOn) return 0;
    JsObjBin* b = OmStoreBin(d, bin);
    if (OmStoreXnLog(d, OmXnKind::Op, b, index, code, nullptr) != 0) return 1;
    if (OmXnOpFn) return OmXnOpFn(d, b, index, code);
    return 0;
  } catch (...) {
    return OmCatch("OmDocXnAddOp");
  }
}

int OmXnOpCodes(int pos, int* count, int* codes, int max) {
  if (!count) return OmStoreErr(kOmErrBadArg, "OmXnOpCodes");
  *count = 0;
  JsObjDoc* d = OmStoreDoc(nullptr);
  if (!d || !d->store) return OmStoreErr(kOmErrNoDoc, "OmXnOpCodes");
  const auto& log = d->store->log;
  for (size_t i = pos < 0 ? 0 : static_cast<size_t>(pos); i < log.size(); ++i) {
    if (log[i].kind != OmXnKind::Op) continue;
    if (codes && *count < max) codes[*count] = log[i].code;
    ++*count;
  }
  return 0;
}

int OmDocXnlListDelete(JsObjDoc* doc) {
  JsObjDoc* d = OmStoreDoc(doc);
  if (!d) return OmStoreErr(kOmErrNoDoc, "OmDocXnlListDelete");
  OmStoreXnClear(d);
  return 0;
}

int OmDocXnlListDelete() { return OmDocXnlListDelete(nullptr); }

int OmDocXnDeleteFile(JsObjBin* bin) {
  if (!bin || !bin->store) return OmStoreErr(kOmErrNoBin, "OmDocXnDeleteFile");
  JsObjDoc* d = bin->store->ownerDoc ? bin->store->ownerDoc : OmStoreDoc(nullptr);
  if (!d) return OmStoreErr(kOmErrNoDoc, "OmDocXnDeleteFile");
  OmStoreXnClear(d);
  return 0;
}

int OmXnBackupObj(JsObjHandle* h, int) {
  if (!h) return OmStoreErr(kOmErrBadArg, "backup without a handle");
  JsObjBin* b = h->obj && h->obj->bin ? h->obj->bin : OmStoreBin(nullptr, nullptr);
  JsOmObj* o = OmStoreFind(b, h->idx);
  if (!o) return OmStoreErr(kOmErrNoObject, "backup");
  h->obj = o;
  JsObjDoc* d = b && b->store && b->store->ownerDoc ? b->store->ownerDoc : OmStoreDoc(nullptr);
  return OmStoreTouch(d, o);
}

int OmHQRBackupIdx(int index) {
  JsObjHandle h{index, nullptr, 0};
  return OmXnBackupObj(&h, -100);
}

int OmHQRFolderClear() { return 0; }

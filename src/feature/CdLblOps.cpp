// The face labels of a topology table and the label words of objects.
#include "feature/CdLblOps.h"

#include <vector>

#include "access/CdObjHelp.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "feature/CdLblCmp.h"
#include "feature/LblMgr.h"
#include "om/OmCopy.h"
#include "om/OmLbl.h"
#include "table/TopTable.h"

namespace {

using Words = std::vector<int>;

// A 0 ends a label, so a 0 stored as a position or word would cut the label short for every later
// reader.
int NonZero(int w) { return w == 0 ? kLblNone : w; }
// A counter of 1 (or below) is written kLblNone.
int CounterWord(int c) { return c <= 1 ? kLblNone : c; }

// The face record, null (logged) when the table, shell or face is bad.
JsFace* FaceAt(JsApplTopTable* tt, int shell, int face, const char* op) {
  JsShell* s = nullptr;
  JsFace* f = nullptr;
  // The order matters: each test guards the pointer that the next one uses, and any failure along
  // the chain ends in the one log entry below.
  if (!tt || !tt->tbl_shell || JkTtGetPtr(tt->tbl_shell, shell, &s) != 0 || !s || !s->list_face ||
      JkTtGetPtr(s->list_face, face, &f) != 0 || !f) {
    DbErrLog(kDbErrBadArg, op);
    return nullptr;
  }
  return f;
}

// A new JkMemAlloc block of the words and a terminator.
int Block(const Words& w, int** out) {
  *out = nullptr;
  int* p = nullptr;
  // The words come without their terminator; the extra element makes room for it. An empty list
  // still yields a valid block holding just the 0.
  if (int st = JkMemAlloc(sizeof(int) * (w.size() + 1), &p)) return st;
  for (size_t i = 0; i < w.size(); ++i) p[i] = w[i];
  p[w.size()] = 0;
  *out = p;
  return 0;
}

// The face takes a block of the words (its old label freed).
int Give(JsFace* f, const Words& w) {
  int* p = nullptr;
  // The new block is made before the old one is freed, so a failed allocation leaves the face with
  // its label.
  if (int st = Block(w, &p)) return st;
  JkMemFree(&f->label);
  f->label = p;
  return 0;
}

// {marker, generation, position, counter} of a new label.
Words Fresh(int marker, int position, int counter) {
  Words w{marker};
  // The generation may take more than one word (a unique id takes four), so position and counter
  // are appended after it and not written at fixed offsets.
  CdLblGenAppend(&w);
  w.push_back(NonZero(position));
  w.push_back(CounterWord(counter));
  return w;
}

// The first part of a label past its leading -181 (empty when malformed).
bool FirstPart(const int* label, Words* out) {
  if (label && *label == kLblLead) ++label;
  const int* e = CdLblPartEnd(label);
  if (!e) return false;
  // Words after the first part, such as the components of a pick path, are left behind, so the
  // result can be nested in another label.
  out->assign(label, e);
  return true;
}

// {marker, parent part, position, counter}.
Words Derived(int marker, const Words& parent, int position, int counter) {
  Words w{marker};
  // The parent goes in whole and without a terminator, because a 0 in the middle would end the new
  // label there.
  w.insert(w.end(), parent.begin(), parent.end());
  w.push_back(NonZero(position));
  w.push_back(CounterWord(counter));
  return w;
}

}  // namespace

int CdLblMapIdx(int* label) {
  if (!label) return DbErrLog(kDbErrNullArg, "CdLblMapIdx");
  if (JgCdLblMapOff) return 0;
  int* p = label[0] == kLblLead ? label + 1 : label;
  if (*p == 0) return 0;
  // A positive word here is an object index where a part should start, so there is no part end to
  // search from.
  if (*p > 0) return DbErrLog(kDbErrLblEval, "CdLblMapIdx");
  int* e = const_cast<int*>(CdLblPartEnd(p));
  if (!e) return DbErrLog(kDbErrLblEval, "CdLblMapIdx");
  // Component words follow the part just when the label has the lead marker; without it there is
  // nothing to map.
  if (label[0] != kLblLead) return 0;
  // The component words of a label made from a pick path.
  for (; *e > 0; ++e)
    if (OmIdxMap(e) != 0) return 1;
  return 0;
}

int CdLblFaceNew(JsApplTopTable* tt, int shell, int face, const int* label, int* number) {
  try {
    JsFace* f = FaceAt(tt, shell, face, "CdLblFaceNew");
    if (!f) return 1;
    const int* source = label;
    // A positive first word is an object index, so the source becomes that object's own label,
    // which may be missing and is then treated like no label.
    if (label && label[0] > 0) source = OmLblPtrIdx(label[0]);
    if (!source || source[0] == 0) return Give(f, Fresh(kLblFace, number ? *number : face + 1, 1));
    Words part;
    if (!FirstPart(source, &part)) return DbErrLog(kDbErrLblEval, "CdLblFaceNew");
    if (number) return Give(f, Derived(kLblDerived, part, *number, 1));
    // A pick label gives up its lead and component words here, while any other label is copied
    // whole by the next line. OmLblLen counts the terminator, hence the 1 taken off.
    if (source[0] == kLblLead) return Give(f, part);
    return Give(f, Words(source, source + OmLblLen(source) - 1));
  } catch (...) {
    return DbErrCaught("CdLblFaceNew");
  }
}

int CdLblFaceIncr(JsApplTopTable* tt, int shell, int face, int step) {
  try {
    JsFace* f = FaceAt(tt, shell, face, "CdLblFaceIncr");
    if (!f) return 1;
    // The new label already includes the step: with step 2 its counter is 3.
    if (!f->label || !f->label[0]) return Give(f, Fresh(kLblFace, face + 1, 1 + step));
    Words w(f->label, f->label + OmLblLen(f->label) - 1);
    // CdLblCounterPtr gets a terminated label, so a 0 is added for the call and taken off again
    // before Give, since Block adds its own. The pointer found leads into w, so the counter must
    // be written before w can grow.
    w.push_back(0);
    int* c = CdLblCounterPtr(w.data());
    if (!c) return DbErrLog(kDbErrLblEval, "CdLblFaceIncr");
    *c = CounterWord((*c < 1 ? 1 : *c) + step);
    w.pop_back();
    return Give(f, w);
  } catch (...) {
    return DbErrCaught("CdLblFaceIncr");
  }
}

int CdLblFaceModLbl(JsApplTopTable* tt, int shell, int face, const int* label) {
  try {
    JsFace* f = FaceAt(tt, shell, face, "CdLblFaceModLbl");
    if (!f) return 1;
    if (!label || !label[0]) {
      JkMemFree(&f->label);
      return 0;
    }
    // The words are copied before Give frees the old block, so label may point at the face's own
    // label.
    return Give(f, Words(label, label + OmLblLen(label) - 1));
  } catch (...) {
    return DbErrCaught("CdLblFaceModLbl");
  }
}

int CdLblCompound(void* a, void* b, void* c, void*, void*, void*) {
  try {
    const int* n = static_cast<const int*>(a);
    const int* words = static_cast<const int*>(b);
    int** out = static_cast<int**>(c);
    if (!n || !out || (*n > 0 && !words)) return DbErrLog(kDbErrNullArg, "CdLblCompound");
    *out = nullptr;
    if (*n < 1) return DbErrLog(kDbErrBadArg, "CdLblCompound");
    Words w{kLblCompound};
    CdLblGenAppend(&w);
    w.push_back(*n);
    // With n = 3 and words 5, 0, 7 the block ends 3, 5, -1, 7, 0; the count stored ahead of the
    // words tells a reader where the part stops.
    for (int i = 0; i < *n; ++i) w.push_back(NonZero(words[i]));
    return Block(w, out);
  } catch (...) {
    return DbErrCaught("CdLblCompound");
  }
}

int CdLblFaceSplit(JsApplTopTable* tt, int shell, int face, int count, const JsXRef2* pieces) {
  try {
    if (count < 0 || (count > 0 && !pieces)) return DbErrLog(kDbErrBadArg, "CdLblFaceSplit");
    JsFace* f = FaceAt(tt, shell, face, "CdLblFaceSplit");
    if (!f) return 1;
    Words parent;
    if (!f->label || !f->label[0]) {
      // This label serves just as the parent of the pieces; the split face itself is not given it.
      parent = Fresh(kLblFace, face + 1, 1);
    } else if (!FirstPart(f->label, &parent)) {
      return DbErrLog(kDbErrLblEval, "CdLblFaceSplit");
    }
    // Every piece is checked and its label made before any face changes.
    std::vector<JsFace*> faces;
    std::vector<int*> made;
    // Until the last loop the new blocks belong to this call, so a bad piece or a failed
    // allocation must free those already made.
    auto drop = [&made] {
      for (int*& p : made) JkMemFree(&p);
    };
    for (int i = 0; i < count; ++i) {
      JsFace* pf = FaceAt(tt, pieces[i].a, pieces[i].b, "CdLblFaceSplit");
      int* p = nullptr;
      // Pieces are numbered from 1 in the order given: for parent P the first gets {-130, P, 1,
      // -1}, the second {-130, P, 2, -1}.
      const int st = pf ? Block(Derived(kLblDerived, parent, i + 1, 1), &p) : 1;
      if (st != 0) {
        drop();
        return st;
      }
      faces.push_back(pf);
      made.push_back(p);
    }
    // Nothing in this loop allocates, so it cannot stop halfway for lack of memory. The split face
    // may be among the pieces, as parent is a copy of its words.
    for (size_t i = 0; i < faces.size(); ++i) {
      JkMemFree(&faces[i]->label);
      faces[i]->label = made[i];
    }
    return 0;
  } catch (...) {
    return DbErrCaught("CdLblFaceSplit");
  }
}

int CdLblFaceListMatch(JsApplTopTable* tt, int, int, int, int count, const JsXRef2* sources, int** label, int* flag) {
  try {
    if (!label) return DbErrLog(kDbErrNullArg, "CdLblFaceListMatch");
    *label = nullptr;
    if (count < 0 || (count > 0 && !sources)) return DbErrLog(kDbErrBadArg, "CdLblFaceListMatch");
    const int* least = nullptr;
    for (int i = 0; i < count; ++i) {
      JsFace* f = FaceAt(tt, sources[i].a, sources[i].b, "CdLblFaceListMatch");
      if (!f) return 1;
      if (!f->label || !f->label[0] || !IsValidLbl(f->label[0] == kLblLead ? f->label + 1 : f->label)) continue;
      // Choosing the lexically least label makes the result independent of the order of the
      // sources. The pointer is borrowed from the face and is not freed here.
      if (!least || CdObjLblLexCmp(f->label, least) < 0) least = f->label;
    }
    if (!least) {
      if (flag) *flag = 1;
      return 0;
    }
    Words part;
    FirstPart(least, &part);
    // The count covers all sources, also those skipped for having no valid label: three sources of
    // which one is labelled still store 3.
    if (int st = Block(Derived(kLblMerged, part, count, 1), label)) return st;
    if (flag) *flag = 0;
    return 0;
  } catch (...) {
    return DbErrCaught("CdLblFaceListMatch");
  }
}

int CdLblGetUtil(int, int index, int** label) {
  if (!label) return DbErrLog(kDbErrNullArg, "CdLblGetUtil");
  *label = nullptr;
  JsObjHandle h{index, nullptr, 0};
  int len = 0;
  if (index < 1 || OmLblGet(&h, label, &len) != 0) return DbErrLog(kDbErrBadArg, "CdLblGetUtil");
  // Having no label is an ordinary answer, so it returns 1 without a log entry, unlike a failed
  // read above.
  if (!*label) return 1;
  return 0;
}

int CdLblEmbed(const int* source, int piece, int** label, int* len) {
  if (!source || !label) return DbErrLog(kDbErrNullArg, "CdLblEmbed");
  *label = nullptr;
  if (len) *len = 0;
  if (piece < 1) return DbErrLog(kDbErrBadArg, "CdLblEmbed");
  try {
    Words part;
    if (!FirstPart(source, &part)) return DbErrLog(kDbErrLblEval, "CdLblEmbed");
    // For source {-43, 12, 3, -1, 0} and piece 2 this gives {-130, -43, 12, 3, -1, 2, -1}; with
    // the terminator *len becomes 8.
    const Words w = Derived(kLblDerived, part, piece, 1);
    if (int st = Block(w, label)) return st;
    if (len) *len = static_cast<int>(w.size()) + 1;
    return 0;
  } catch (...) {
    return DbErrCaught("CdLblEmbed");
  }
}

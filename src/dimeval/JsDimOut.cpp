// The group operations of the element lists of evaluated dimensions and
// the release of the work, output and text-bundle records.
#include "dimeval/JsDimOut.h"

#include <cstring>
#include <initializer_list>

#include "dimeval/DimenErr.h"

namespace {

// The byte offset of the flag word in an element of a kind with groups.
int FlagOffset(int kind) {
  // Circles, terminators and text bundles keep the flag at places of their own. Kinds without
  // groups would also get 12, so callers test dmVLHasGroups before using the offset.
  switch (kind) {
    case kDmVLCircle: return static_cast<int>(offsetof(JsDmCircle, visible));
    case kDmVLTerminator: return static_cast<int>(offsetof(JsDmTerm, visible));
    case kDmVLTextBundle: return static_cast<int>(offsetof(JsDimTextBndl, visible));
    default: return 12;  // the fourth word of lines, polylines, arcs and critical points
  }
}

// Checks neither the index nor the data pointer. Callers also pass the first free slot (i equal to
// count), so room must have been made beforehand, which also sets the kind of an empty list.
char* Elem(const JsDimVList* l, int i) {
  return static_cast<char*>(l->data) + static_cast<size_t>(i) * dmVLElemSize(l->kind);
}

// Copies the word out bytewise, so one function can read the flag of differing element types.
int32_t FlagOf(const JsDimVList* l, int i) {
  int32_t v = 0;
  std::memcpy(&v, Elem(l, i) + FlagOffset(l->kind), sizeof v);
  return v;
}

// A group end is a whole element, zero except for its flag word. It takes up a slot and is
// included in the list's count.
void WriteGroupEnd(JsDimVList* l, int i) {
  std::memset(Elem(l, i), 0, static_cast<size_t>(dmVLElemSize(l->kind)));
  std::memcpy(Elem(l, i) + FlagOffset(l->kind), &kDmElemGroupEnd, sizeof kDmElemGroupEnd);
}

// Kind 1 to 13 with elements here, and a destination of the source's kind
// (an empty one takes it).
int CheckKinds(const JsDimVList* src, const JsDimVList* dst, const char* op) {
  if (!src || !dst) return DimenErrLog(kDimenErrNullArg, op);
  if (src->kind < 1 || src->kind > kDmVLCritPoint || dmVLElemSize(src->kind) == 0)
    return DimenErrLog(kDimenErrInternal, op);
  // The kind of a destination without storage is not compared, since dmVLAlloc will overwrite it.
  if (dst->capacity > 0 && dst->kind != src->kind) return DimenErrLog(kDimenErrInternal, op);
  if (src->count < 0 || src->count > src->capacity || (src->count > 0 && !src->data))
    return DimenErrLog(kDimenErrInternal, op);
  return 0;
}

// Room for count + more elements in dst, growing it (a list without
// storage is made of src's kind).
int Room(JsDimVList* dst, int kind, int more) {
  // Without storage dmVLAlloc measures the request from zero, so the count is added to it here.
  if (dst->capacity == 0) return dmVLAlloc(kind, dst->count + more, dst);
  return dmVLAlloc(kind, more, dst);
}

void FreePlineLists(JsDimVList* l) {
  // A list that owns nothing (a copy handed over) leaves its elements'
  // lists to their owner.
  if (l->kind != kDmVLPolyline || !l->data || l->owned != 1) return;
  // These point lists must go before the element array is released, as their pointers are stored
  // in it.
  auto* p = static_cast<JsDmPline*>(l->data);
  for (int i = 0; i < l->count && i < l->capacity; ++i) dmVLFree(&p[i].points);
}

void FreeBundleLists(JsDimVList* l) {
  if (l->kind != kDmVLTextBundle || !l->data || l->owned != 1) return;
  auto* b = static_cast<JsDimTextBndl*>(l->data);
  for (int i = 0; i < l->count && i < l->capacity; ++i) dmTextBndlFree(&b[i]);
}

}  // namespace

// True for kinds 5 to 9, 11 and 13; bytes, points, text lines, members and numbered values have no
// group ends.
bool dmVLHasGroups(int kind) {
  return (kind >= kDmVLLine && kind <= kDmVLTerminator) || kind == kDmVLTextBundle || kind == kDmVLCritPoint;
}

// Copies the source behind the last element and closes it with a group end where the kind has
// groups: three lines added to a list of four give a count of 8. The copy is shallow, so nested
// lists of polylines and text bundles are afterwards shared with the source.
int dmVLAppendGroup(const JsDimVList* src, JsDimVList* dst) {
  constexpr const char* kOp = "dmVLAppendGroup";
  try {
    if (!src || !dst) return DimenErrLog(kDimenErrNullArg, kOp);
    if (src->count == 0) return 0;
    if (CheckKinds(src, dst, kOp) != 0) return 1;
    const bool ends = dmVLHasGroups(src->kind);
    const int add = src->count + (ends ? 1 : 0);
    // Asks for one slot more than the source even when no group end follows; the count rises only
    // by what was written.
    if (Room(dst, src->kind, src->count + 1) != 0) return 1;
    std::memcpy(Elem(dst, dst->count), src->data, static_cast<size_t>(src->count) * dmVLElemSize(src->kind));
    if (ends) WriteGroupEnd(dst, dst->count + src->count);
    dst->count += add;
    return 0;
  } catch (...) {
    return DimenErrCaught(kOp);
  }
}

int dmVLReplaceLastGroup(const JsDimVList* src, JsDimVList* dst) {
  constexpr const char* kOp = "dmVLReplaceLastGroup";
  try {
    if (!src || !dst) return DimenErrLog(kDimenErrNullArg, kOp);
    if (src->count == 0) return 0;
    if (CheckKinds(src, dst, kOp) != 0) return 1;
    if (!dmVLHasGroups(src->kind)) return 0;
    int start = 0;
    // The last element is the end mark of the last group, so the search starts one before it and
    // finds the mark of the group before. With count 8 and marks at 3 and 7, start becomes 4; with
    // a single group it stays 0.
    for (int i = dst->count - 2; i >= 0; --i) {
      if (FlagOf(dst, i) == kDmElemGroupEnd) {
        start = i + 1;
        break;
      }
    }
    // Continuing with start 4, two source elements give 7: slots 4 and 5 take the elements, 6 the
    // mark, and old slot 7 is zeroed.
    const int want = start + src->count + 1;
    if (want > dst->count && Room(dst, src->kind, want - dst->count) != 0) return 1;
    std::memcpy(Elem(dst, start), src->data, static_cast<size_t>(src->count) * dmVLElemSize(src->kind));
    WriteGroupEnd(dst, start + src->count);
    // What the old group left beyond the new end goes.
    if (want < dst->count)
      std::memset(Elem(dst, want), 0, static_cast<size_t>(dst->count - want) * dmVLElemSize(src->kind));
    dst->count = want;
    return 0;
  } catch (...) {
    return DimenErrCaught(kOp);
  }
}

// Resets those nested lists of the output whose data pointer also occurs in the work record,
// leaving the work record as sole holder. It has to run before the two are released with their
// nested lists, or the same block would be freed twice.
void dmOutDropShared(JsDimOut* out, const JsDimWork* work) {
  if (!out || !work) return;
  // Limits a count to the range from 0 to the capacity, so a damaged one cannot lead past the
  // elements.
  const auto n = [](const JsDimVList& l) { return l.count < 0 ? 0 : (l.count < l.capacity ? l.count : l.capacity); };
  if (out->leaders.kind == kDmVLPolyline && out->leaders.data && work->leaders.kind == kDmVLPolyline &&
      work->leaders.data) {
    auto* op = static_cast<JsDmPline*>(out->leaders.data);
    const auto* wp = static_cast<const JsDmPline*>(work->leaders.data);
    for (int i = 0; i < n(out->leaders); ++i)
      for (int j = 0; j < n(work->leaders) && op[i].points.data; ++j)
        if (op[i].points.data == wp[j].points.data) op[i].points = JsDimVList{};
  }
  if (out->texts.kind == kDmVLTextBundle && out->texts.data) {
    auto* b = static_cast<JsDimTextBndl*>(out->texts.data);
    for (int i = 0; i < n(out->texts); ++i) {
      const void* d = b[i].lines.data;
      if (d && (d == work->text1.lines.data || d == work->text2.lines.data)) b[i].lines = JsDimVList{};
    }
  }
}

// Releases the characters of each line, then the line array; the bundle record itself stays with
// the caller.
int dmTextBndlFree(JsDimTextBndl* bundle) {
  if (!bundle) return 0;
  if (bundle->lines.data && bundle->lines.kind == kDmVLTextLine) {
    auto* lines = static_cast<JsDmTextLine*>(bundle->lines.data);
    for (int i = 0; i < bundle->lines.count && i < bundle->lines.capacity; ++i) dmVLFree(&lines[i].chars);
  }
  dmVLFree(&bundle->lines);
  return 0;
}

// With deep 0 the points of the leaders and the two text bundles are not released, so an output
// that still refers to them can go on using them.
int dmWorkFree(int deep, JsDimWork* work) {
  if (!work) return 0;
  if (deep) FreePlineLists(&work->leaders);
  for (JsDimVList* l :
       {&work->lines, &work->leaders, &work->shapes, &work->arcs, &work->ctrLines, &work->terms, &work->crits})
    dmVLFree(l);
  if (deep) {
    dmTextBndlFree(&work->text1);
    dmTextBndlFree(&work->text2);
  }
  // This also clears text1 and text2 when they were not released, so whoever still needs their
  // lines must hold a copy of the list record by now.
  std::memset(static_cast<void*>(work), 0, sizeof *work);
  return 0;
}

int dmFreeDimOut(JsDimOut* out) {
  if (!out) return 0;
  // In state 1 just the two streams are released; the element lists are not touched.
  if (out->state == 1) {
    dmVLFree(&out->dispStream);
    dmVLFree(&out->pickStream);
    return 0;
  }
  if (out->state == 0) {
    out->type = 0;
    out->groups = 0;
    // Both streams go: state 0 holds no streams a later reader keeps (state
    // 2 keeps both).
    dmVLFree(&out->dispStream);
    dmVLFree(&out->pickStream);
  }
  // Nested lists first: the loop below zeroes the records through which they are reached.
  FreePlineLists(&out->leaders);
  FreeBundleLists(&out->texts);
  for (JsDimVList* l :
       {&out->lines, &out->leaders, &out->shapes, &out->arcs, &out->ctrLines, &out->terms, &out->texts, &out->crits})
    dmVLFree(l);
  return 0;
}

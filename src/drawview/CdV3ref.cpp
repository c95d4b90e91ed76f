// The view-reference object: creation from its data, reading it back with
// the component path, comparison, the shell it names, and the accessors of
// its fields.
#include "drawview/CdV3ref.h"

#include <cstring>
#include <vector>

#include "common/DbMsg.h"
#include "core/JkConfig.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "core/JkStr.h"
#include "drawview/CdView3Glob.h"
#include "feature/CdLblCmp.h"
#include "feature/CdLblEval.h"
#include "feature/CdLblPath.h"
#include "feature/CdLblWords.h"
#include "om/OmArray.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmLbl.h"
#include "om/OmLocate.h"
#include "om/OmName.h"
#include "om/OmObj.h"
#include "part/CdPartName.h"
#include "part/CdPartState.h"

namespace {

using R = JsV3ref;
// The least record size Checked accepts and the size CdV3refCreate gives a new object: 136 bytes.
constexpr int kSize = static_cast<int>(sizeof(R));
constexpr int kShellClass = 42;
// The two pathMode values under which CdV3refInqPpath converts the label into a path; with another
// value it hands back the index of the label object instead.
constexpr int kPathModeExact = 0, kPathModeLoose = 1;

JsObjBin* Bin() { return JgOm ? JgOm->activeBin : nullptr; }

// Every accessor reaches the record through here or through Touched. The result points into the
// object's own storage, so functions that go on to call other object functions copy the record
// first.
R* Checked(JsObjHandle* h) {
  if (!h) {
    DbErrLog(kDbErrNullArg, "view reference");
    return nullptr;
  }
  if (OmBinObjClassErr(Bin(), h, kCdV3refClass) != 0 || !h->obj || !h->obj->record) return nullptr;
  // The cast below trusts the current layout. A revision 3 record, for instance, has 100 bytes, so
  // reading stateId at 124 would run past its end.
  if (h->obj->size < kSize) {
    DbErrLog(kDbErrBadArg, "view reference: short record");
    return nullptr;
  }
  return static_cast<R*>(h->obj->record);
}

// Write access. Checked runs a second time so that the pointer handed out was fetched after the
// touch; one taken before it must not be written through.
R* Touched(JsObjHandle* h) {
  if (!Checked(h) || OmDocObjTouch(JgOm, Bin(), h) != 0) return nullptr;
  return Checked(h);
}

const int* LabelWords(int lblObj, int* count) { return CdV3refLblWords(lblObj, count); }

// T comes from the member pointer, so one body serves the int8_t flags and the int32_t fields,
// both widened to int. On failure *out keeps the caller's value.
template <class T>
int Get(JsObjHandle* h, int* out, T R::*field) {
  if (!out) return DbErrLog(kDbErrNullArg, "view reference field");
  const R* r = Checked(h);
  if (!r) return 1;
  *out = r->*field;
  return 0;
}

// The value is narrowed to the field's type: blank, sect and hatch are int8_t and hold -128 to
// 127.
template <class T>
int Set(JsObjHandle* h, T R::*field, int value) {
  R* r = Touched(h);
  if (!r) return 1;
  r->*field = static_cast<T>(value);
  return 0;
}

// Changes one bit and keeps the others: clearing bit 1 in 5 gives 4. The cast is there because the
// bit operators work on int.
int SetBit(JsObjHandle* h, uint8_t bit, int value) {
  R* r = Touched(h);
  if (!r) return 1;
  r->bits = static_cast<uint8_t>(value ? r->bits | bit : r->bits & ~bit);
  return 0;
}

// A name slot from its text: refreshed, then copied out.
bool NameOut(JsOmName* name, char* out) {
  // On failure the output buffer is not written, which is why CompareShells zeroes its buffers
  // beforehand.
  if (OmNameUpdate(Bin(), name) != 0) return false;
  JsOmName proxy{};
  // Presents the caller's buffer as a name slot so that OmNameCpy puts the text there; the buffer
  // must hold kCdV3refNameBytes.
  OmNameProxy(&proxy, out, kCdV3refNameBytes);
  return OmNameCpy(&proxy, name) == 0;
}

// After the first two segments of a label (and the word that ends them
// when it is not 0); -1 when the label is malformed within its words.
int PastTwoSegments(const int* w, int count) {
  // Example: segments of 3 and 2 words in a 9-word label bring pos to 5. The result is 5 when w[5]
  // is 0, else 6.
  int pos = 0;
  for (int k = 0; k < 2; ++k) {
    if (pos >= count) return -1;
    const int e = CdLblEnd(w + pos);
    if (e < 0) return -1;
    pos += e;
  }
  if (pos < count && w[pos] != 0) ++pos;
  // A result equal to count is valid and means that nothing follows the segments. A segment end
  // beyond the count gives -1.
  return pos <= count ? pos : -1;
}

// Tests the depth, then the word counts, then the words after the first two segments. Labels that
// differ only inside those two segments can therefore compare equal.
int CompareLabels(const R& a, const R& b) {
  if (a.depth != b.depth) return 1;
  int na = 0, nb = 0;
  const int* wa = LabelWords(a.lblObj, &na);
  const int* wb = LabelWords(b.lblObj, &nb);
  // Equal word counts do not make the two starting positions equal, so the loop below keeps an
  // index for each label and stops when either runs out.
  if (!wa || !wb || na != nb) return 1;
  const int pa = PastTwoSegments(wa, na), pb = PastTwoSegments(wb, nb);
  if (pa < 0 || pb < 0) return 1;
  // The remaining words pairwise, within the label's words.
  for (int i = pa, j = pb; i < na && j < nb; ++i, ++j) {
    if (wa[i] != wb[j]) return 1;
    // Both words are known to be equal here, so a 0 ends both labels at once and whatever follows
    // it is not compared.
    if (wa[i] == 0) return 0;
  }
  return 0;
}

// Two stages: equal labels of the two references settle it; otherwise each stored label is
// evaluated to a shell and the indices are compared. st starts at 1, so a label that cannot be
// fetched counts as a difference.
int CompareShells(JsObjHandle* ha, const R& a, JsObjHandle* hb, const R& b) {
  int* la = nullptr;
  int* lb = nullptr;
  int n = 0;
  int st = 1;
  if (OmLblGet(ha, &la, &n) == 0 && la && OmLblGet(hb, &lb, &n) == 0 && lb) {
    if (CdLblCmp(0, la, lb, nullptr) == kLblCmpEqual) {
      st = 0;
    } else {
      char fa[kCdV3refNameBytes] = {}, pa[kCdV3refNameBytes] = {}, fb[kCdV3refNameBytes] = {},
           pb[kCdV3refNameBytes] = {};
      // NameOut refreshes the slot it is given, so it works on copies and leaves the const records
      // alone.
      R ca = a, cb = b;
      NameOut(&ca.file, fa);
      NameOut(&ca.part, pa);
      NameOut(&cb.file, fb);
      NameOut(&cb.part, pb);
      JsObjHandle oa{a.lblObj, nullptr, 0}, ob{b.lblObj, nullptr, 0};
      const int sa = CdV3RefGetShellId(&oa, fa, pa, a.stateId);
      const int sb = CdV3RefGetShellId(&ob, fb, pb, b.stateId);
      // The test for at least 1 is needed because CdV3RefGetShellId gives -1 on failure, and two
      // failures would otherwise compare equal.
      st = sa >= 1 && sa == sb ? 0 : 1;
    }
  }
  JkMemFree(&la);
  JkMemFree(&lb);
  return st;
}

}  // namespace

int CdV3refCreate(const JsV3refData* data, const JsWireAt* wire, int* index) {
  if (index) *index = -1;
  if (!data || !wire || !index) return DbErrLog(kDbErrNullArg, "CdV3refCreate");
  int* label = nullptr;
  // The guard holds the address of label, not its value, because CdLblFromPath fills the pointer
  // later. It also runs when an exception leaves the block.
  struct Free {
    int** p;
    ~Free() { JkMemFree(p); }
  } freeLabel{&label};
  try {
    JsObjDoc* doc = JgOm;
    JsObjBin* bin = Bin();
    // Fields not assigned below, such as owner, rsv128 and the reserved bytes, keep the zero from
    // here.
    R r{};
    char text[kCdV3refNameBytes];
    JkStrCpy(text, data->file, sizeof(text));
    if (OmNameCreate(doc, bin, &r.file, text) != 0) return 1;
    JkStrCpy(text, data->part, sizeof(text));
    if (OmNameCreate(doc, bin, &r.part, text) != 0) return 1;
    JkStrCpy(text, data->third, sizeof(text));
    if (OmNameCreate(doc, bin, &r.third, text) != 0) return 1;
    // Tested before CdLblFromPath gets the array, which has 200 entries.
    if (data->pathCount < 0 || data->pathCount > kCdV3refPathMax)
      return DbErrLog(kDbErrBadArg, "CdV3refCreate: path count");
    int len = 0;
    if (CdLblFromPath(data->pathCount, data->path, &label, &len) != 0 || !label) return 1;
    if (OmLblLen(label) < 1) return DbErrLog(kDbErrBadArg, "CdV3refCreate: empty label");
    if (OmDocIntegerCreate(doc, bin, kCdV3refLabelTag, len, label, &r.lblObj) != 0) return 1;
    r.depth = data->depth;
    r.stateId = data->stateId;
    r.layerId = data->layerId;
    r.blank = static_cast<int8_t>(data->blank);
    r.sect = static_cast<int8_t>(data->sect);
    r.hatch = static_cast<int8_t>(data->hatch);
    r.tMod = data->tMod;
    r.shell = data->shell;
    r.wire = *wire;
    // Flag A wins: with both flags set the byte becomes 1 and flag B is dropped.
    // CdV3refSetBitFlag, in contrast, can store both.
    r.bits = data->flagA ? kCdV3refBitA : data->flagB ? kCdV3refBitB : 0;
    JsOmAddHead head{};
    head.record = &r;
    head.reqIdx = -1;
    head.size = kSize;
    head.classWord = OmClassWord(static_cast<uint16_t>(kCdV3refClass), kCdV3refRevision);
    return OmDocObjAdd(doc, bin, &head, index) != 0 ? 1 : 0;
  } catch (...) {
    return DbErrCaught("CdV3refCreate");
  }
}

int CdV3refInqNames(JsObjHandle* h, char* file, char* part, char* third) {
  if (!file || !part) return DbErrLog(kDbErrNullArg, "CdV3refInqNames");
  R* r = Checked(h);
  if (!r) return 1;
  // The names are refreshed in a copy, so a plain read neither alters the stored record nor marks
  // the object changed.
  R copy = *r;
  NameOut(&copy.file, file);
  NameOut(&copy.part, part);
  if (third) NameOut(&copy.third, third);
  return 0;
}

const int* CdV3refLblWords(int lblObj, int* count) {
  if (!count) return nullptr;
  *count = 0;
  JsObjHandle h{lblObj, nullptr, 0};
  if (lblObj < 1 || OmUpdHandle(&h) != 0 || !h.obj || !h.obj->record) return nullptr;
  *count = h.obj->size / static_cast<int>(sizeof(int));
  // Points into the label object's own record. CdV3refInqPpath and CdV3RefGetShellId copy the
  // words before they call further functions.
  return static_cast<const int*>(h.obj->record);
}

int CdV3refInqPpath(JsObjHandle* h, int pathMode, int* depth, int32_t* path, int* lblObj) {
  if (!depth || !path || !lblObj) return DbErrLog(kDbErrNullArg, "CdV3refInqPpath");
  *depth = -1;
  *lblObj = -1;
  path[0] = 0;
  const R* p = Checked(h);
  if (!p) return 1;
  const R r = *p;
  int n = 0;
  const int* words = LabelWords(r.lblObj, &n);
  if (!words) return 1;
  if (pathMode != kPathModeExact && pathMode != kPathModeLoose) {
    *lblObj = r.lblObj;
    *depth = r.depth;
    return 0;
  }
  // A terminator after the stored words: the conversion reads up to the
  // first word below 1, and a stored label need not hold one.
  std::vector<int> label(words, words + n);
  label.push_back(0);
  // Puts the previous active view back on every exit, including a failed conversion or an
  // exception.
  struct ActiveView {
    int saved = JgView3ActIdx;
    ~ActiveView() { JgView3ActIdx = saved; }
  } active;
  JgView3ActIdx = r.owner;
  int count = 0;
  int buf[kLblPathMax] = {};
  if (CdLblToPathUtil(pathMode, 0, label.data(), &count, buf) != 0) return 1;
  // Example: a count of 3 with entries 12, 15, 0 becomes 2, and path then holds 2, 12, 15.
  if (count >= 1 && buf[count - 1] == 0) --count;
  if (count < 0 || count > kCdV3refPathMax) return DbErrLog(kDbErrBadArg, "CdV3refInqPpath: path too long");
  path[0] = count;
  std::memcpy(path + 1, buf, sizeof(int) * static_cast<size_t>(count));
  *depth = r.depth;
  // After a conversion *lblObj is still -1, so a caller can tell a converted path from a label
  // object handed back.
  return 0;
}

int CdV3refGetData(JsObjHandle* h, int pathMode, JsV3refData* data, int wantDisplayName) {
  if (!data) return DbErrLog(kDbErrNullArg, "CdV3refGetData");
  try {
    *data = JsV3refData{};
    const R* p = Checked(h);
    if (!p) return 1;
    // The fields stored at the end come from this copy, not from a pointer held across the name,
    // locate and path calls.
    const R r = *p;
    if (CdV3refInqNames(h, data->file, data->part, data->third) != 0) return 1;
    if (wantDisplayName) {
      int mode = 1;
      // Filled with the part name first, so that it stands when the setting is 1 or the part is
      // not located.
      std::memcpy(data->display, data->part, sizeof(data->display));
      if (JkConfigInt("Jk.PartNameDisp", &mode) == 0 && mode != 1) {
        int located = -1;
        if (OmObjLocate(data->file, data->part, &located, kOmLocateQuiet) == 0 && located >= 1) {
          JsObjHandle part{located, nullptr, 0};
          // A located part without a readable display name fails the whole call; by then the names
          // are filled, but the path and the other fields are still zero.
          if (CdPartDispNameGet(&part, data->display, kCdV3refNameBytes) != 0) return 1;
        }
      }
    }
    int32_t path[1 + kCdV3refPathMax] = {};
    JkErrDisable();
    int depth = -1, lbl = -1;
    // A failed conversion is not an error here: the count becomes 0, while depth and lbl hold the
    // -1 that CdV3refInqPpath sets first.
    if (CdV3refInqPpath(h, pathMode, &depth, path, &lbl) != 0) path[0] = 0;
    JkErrEnable();
    data->pathCount = path[0];
    std::memcpy(data->path, path + 1, sizeof(data->path));
    data->depth = depth;
    data->lblObj = lbl;
    data->stateId = r.stateId;
    data->blank = r.blank;
    data->layerId = r.layerId;
    data->sect = r.sect;
    data->hatch = r.hatch;
    data->tMod = r.tMod;
    data->flagA = r.bits & kCdV3refBitA ? 1 : 0;
    data->flagB = r.bits & kCdV3refBitB ? 1 : 0;
    data->shell = r.shell;
    return 0;
  } catch (...) {
    return DbErrCaught("CdV3refGetData");
  }
}

int CdV3refCompare(JsObjHandle* a, JsObjHandle* b) {
  try {
    const R* pa = Checked(a);
    const R* pb = pa ? Checked(b) : nullptr;
    if (!pa || !pb) return 1;
    const R ra = *pa, rb = *pb;
    // A shell reference and a part reference never match, whatever their labels hold.
    if ((ra.shell != 0) != (rb.shell != 0)) return 1;
    return ra.shell ? CompareShells(a, ra, b, rb) : CompareLabels(ra, rb);
  } catch (...) {
    return DbErrCaught("CdV3refCompare");
  }
}

int CdV3refIsShell(JsObjHandle* h) {
  if (!h || OmBinObjCheck(Bin(), h, kCdV3refClass) != 0 || !h->obj || h->obj->size < kSize) return 0;
  return static_cast<const R*>(h->obj->record)->shell;
}

int CdV3refGetDepth(JsObjHandle* h, int* out) { return Get(h, out, &R::depth); }
int CdV3refGetLyr(JsObjHandle* h, int* out) { return Get(h, out, &R::layerId); }
int CdV3refGetSectFlag(JsObjHandle* h, int* out) { return Get(h, out, &R::sect); }
int CdV3refGetHatFlag(JsObjHandle* h, int* out) { return Get(h, out, &R::hatch); }
int CdV3refGetLastModTime(JsObjHandle* h, int* out) { return Get(h, out, &R::tMod); }
int CdV3refGetHidLnFlag(JsObjHandle* h, int* out) {
  if (out) *out = 0;
  if (!out) return DbErrLog(kDbErrNullArg, "CdV3refGetHidLnFlag");
  const R* r = Checked(h);
  if (!r) return 1;
  *out = r->bits & kCdV3refBitHidLn ? 1 : 0;
  return 0;
}
// Reads flag A alone; flag B comes back through CdV3refGetData.
int CdV3refGetBitFlag(JsObjHandle* h, int* out) {
  if (!out) return DbErrLog(kDbErrNullArg, "CdV3refGetBitFlag");
  const R* r = Checked(h);
  if (!r) return 1;
  *out = r->bits & kCdV3refBitA ? 1 : 0;
  return 0;
}

int CdV3refGetAttr(JsObjHandle* h, int* flag1, int* flag2, int* flag3, JsWireAt* wire) {
  if (!flag1 || !flag2 || !flag3 || !wire) return DbErrLog(kDbErrNullArg, "CdV3refGetAttr");
  const R* r = Checked(h);
  if (!r) return 1;
  *flag1 = r->bits & kCdV3refBitAttr1 ? 1 : 0;
  *flag2 = r->bits & kCdV3refBitAttr2 ? 1 : 0;
  *flag3 = r->bits & kCdV3refBitAttr3 ? 1 : 0;
  *wire = r->wire;
  return 0;
}

int CdV3refSetAttr(JsObjHandle* h, int flag1, int flag2, int flag3, const JsWireAt* wire) {
  if (!wire) return DbErrLog(kDbErrNullArg, "CdV3refSetAttr");
  R* r = Touched(h);
  if (!r) return 1;
  // Clears just the three attribute bits. Example: 37 (A, attribute 1, hidden line) with flags 0,
  // 1, 0 goes to 33 and then to 41.
  uint8_t bits = r->bits & static_cast<uint8_t>(~(kCdV3refBitAttr1 | kCdV3refBitAttr2 | kCdV3refBitAttr3));
  if (flag1) bits |= kCdV3refBitAttr1;
  if (flag2) bits |= kCdV3refBitAttr2;
  if (flag3) bits |= kCdV3refBitAttr3;
  r->bits = bits;
  r->wire = *wire;
  return 0;
}

int CdV3refSetBlank(JsObjHandle* h, int value) { return Set(h, &R::blank, value); }
int CdV3refSetLayerId(JsObjHandle* h, int value) { return Set(h, &R::layerId, value); }
int CdV3refSetHatFlag(JsObjHandle* h, int value) { return Set(h, &R::hatch, value); }
int CdV3refSetSectFlag(JsObjHandle* h, int value) { return Set(h, &R::sect, value); }
int CdV3refSetLastModTime(JsObjHandle* h, int value) { return Set(h, &R::tMod, value); }
int CdV3refSetHidLnFlag(JsObjHandle* h, int value) { return SetBit(h, kCdV3refBitHidLn, value); }

int CdV3refSetPartStateId(JsObjHandle* h, int value) {
  const R* r = Checked(h);
  if (!r) return 1;
  if (r->stateId == value) return 0;
  return Set(h, &R::stateId, value);
}

int CdV3refSetBitFlag(JsObjHandle* h, const JsV3refData* data) {
  if (!data) return DbErrLog(kDbErrNullArg, "CdV3refSetBitFlag");
  // The bits are set independently, so flags A and B both set give 3 in the low two bits.
  if (SetBit(h, kCdV3refBitA, data->flagA) != 0) return 1;
  return SetBit(h, kCdV3refBitB, data->flagB);
}

int CdV3refSetNames(JsObjHandle* h, const char* file, const char* part, const char* third) {
  try {
    const R* p = Checked(h);
    if (!p) return 1;
    const struct {
      const char* text;
      JsOmName R::*slot;
    } names[] = {{file, &R::file}, {part, &R::part}, {third, &R::third}};
    for (const auto& n : names) {
      if (!n.text) continue;
      // The slot is copied so that the refresh needed for the comparison leaves the record as it
      // is.
      JsOmName stored = Checked(h)->*n.slot;
      OmNameUpdate(Bin(), &stored);
      if (JkStrSame(OmNameGet(&stored), n.text)) continue;
      // The change goes through the pointer fetched after the touch. If a later name fails, the
      // names already replaced stay replaced.
      R* r = Touched(h);
      if (!r) return 1;
      if (OmNameModify(JgOm, Bin(), &(r->*n.slot), n.text) != 0) return 1;
    }
    return 0;
  } catch (...) {
    return DbErrCaught("CdV3refSetNames");
  }
}

int CdV3RefGetShellId(JsObjHandle* labelObj, const char* file, const char* part, int stateId) {
  if (!labelObj || !file || !part) return -1;
  try {
    int n = 0;
    const int* words = LabelWords(labelObj->idx, &n);
    if (!words) return -1;
    // Copied before the part is located, so the evaluation does not depend on the label object's
    // record staying in place.
    const std::vector<int> label(words, words + n);
    // The active bin and slot are saved because locating a part can switch them; both are put back
    // before the return.
    JsObjBin* saved = Bin();
    const int32_t slot = JgOm->activeSlot;
    const int located = CdPartLocate(file, part, stateId);
    int shell = -1;
    if (located >= 1) {
      JsObjHandle found{-1, nullptr, 0};
      // The evaluation may change this global, so its old value is put back after the strict and
      // loose attempts.
      const int inexact = JgInexactLastFtr;
      if (CdLblEvalUtil(located, label.data(), 0, &found) != 0 || found.idx < 1)
        CdLblEvalUtil(located, label.data(), kLblEvalLoose, &found);
      JgInexactLastFtr = inexact;
      // Bin() is asked again because the found index belongs to the bin active now, not to the
      // saved one.
      if (found.idx >= 1 && OmBinObjClassIdx(Bin(), found.idx) == kShellClass) shell = found.idx;
    }
    JgOm->activeBin = saved;
    JgOm->activeSlot = slot;
    return shell;
  } catch (...) {
    DbErrCaught("CdV3RefGetShellId");
    return -1;
  }
}

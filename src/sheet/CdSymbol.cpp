// The symbol object: creating one from the symbol data record and reading
// the record back.
#include "sheet/CdSymbol.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "access/CdObjMat.h"
#include "access/CdPathAct.h"
#include "access/CdTarg.h"
#include "access/CdTargPred.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "core/JkList.h"
#include "core/JkMem.h"
#include "om/OmArray.h"
#include "om/OmIdxList.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "pick/CdLayer.h"
#include "pick/CdLyrFind.h"
#include "sheet/CdSymText.h"
#include "sheet/CdSymbolInt.h"
#include "sheet/SheetGuard.h"

using namespace Halvern::Tarvo::Db::Sheet::Sym;
using Halvern::Tarvo::Db::Sheet::Guard;

namespace {

// Keeps the low eight bits: 5 stays 5, 300 becomes 44 and -1 becomes 255.
uint8_t Low(int32_t v) { return static_cast<uint8_t>(v & 0xFF); }

// What a creation has made so far; unless kept, its destructor deletes the
// symbol and every object made for it.
struct Made {
  // Indices in the order of making; the destructor walks them backwards.
  std::vector<int> objs;
  int sym = -1;
  bool kept = false;
  // The status of a make; the object it made (at *idx) is kept for the
  // take-back.
  int Add(int st, const int* idx) {
    // Only a successful make with a real index is recorded. The status passes through unchanged,
    // so callers can wrap the make and test it in one expression.
    if (st == 0 && *idx >= 1) objs.push_back(*idx);
    return st;
  }
  // Runs on every way out of Create once the Made exists. The symbol goes before the objects its
  // record refers to, so no stored symbol is left pointing at deleted ones.
  ~Made() {
    if (kept) return;
    if (sym >= 1) OmDocObjDelIdx(JgOm, Bin(), sym);
    for (auto it = objs.rbegin(); it != objs.rend(); ++it) OmDocNetDelIdx(JgOm, Bin(), *it);
  }
};

// Makes an empty object and puts its index in the record field. The field is written only on
// success, so after a failure it keeps what the caller had set.
int Placeholder(Made& m, int32_t* field) {
  int idx = -1;
  if (m.Add(OmDocNullCreate(JgOm, Bin(), 0, 0, &idx), &idx) != 0) return 1;
  *field = idx;
  return 0;
}

int String(Made& m, const char* text, int32_t* field) {
  int idx = -1;
  if (m.Add(OmStringCreate(text, 0, &idx), &idx) != 0) return 1;
  *field = idx;
  return 0;
}

int Doubles(Made& m, int count, const double* values, int32_t* field) {
  int idx = -1;
  if (m.Add(OmDocDoubleCreate(JgOm, Bin(), 0, count, values, &idx), &idx) != 0) return 1;
  *field = idx;
  return 0;
}

// The index is stored before the entries are added. If an entry fails, the half-filled list is
// already known to the Made and is deleted with the rest.
int IdxList(Made& m, int count, const int32_t* entries, int32_t* field) {
  int idx = -1;
  if (m.Add(OmIdxListCreate(kCdSymbolIdxListKind, 0, &idx), &idx) != 0) return 1;
  *field = idx;
  for (int i = 0; i < count; ++i)
    if (OmIdxListAdd(idx, entries[i], 1) != 0) return 1;
  return 0;
}

// The stored text form of a kind-1 or kind-2 symbol.
int TextForm(Made& m, const JsCdSym& d, int32_t* field) {
  // The packing call allocates the text, and it is freed whether or not the string object could be
  // made. The const_cast is needed because the same functions also unpack into the structure, as
  // UnpackText does; here they are asked to pack.
  char* form = nullptr;
  const int st = d.kind == kCdSymSurF
                     ? CdSymSurfTextForm(kCdSymTextPack, nullptr, &form, const_cast<JsCdSymSurF*>(&d.u.surF))
                     : CdSymWeldTextForm(kCdSymTextPack, nullptr, &form, const_cast<JsCdSymWeld*>(&d.u.weld));
  const int made = st == 0 ? String(m, form, field) : 1;
  JkMemFree(&form);
  return made;
}

// The objects and label words of a new symbol of the data's kind.
int CreateKind(Made& m, const JsCdSym& d, JsCdSymbolRec& r, std::vector<int32_t>& words) {
  // Runs before the record is stored, so the indices it writes into r go into the object with it.
  // Label words are only collected here, because the label needs the finished object. A failure
  // returns 1 at once and leaves the cleaning up to the Made.
  switch (d.kind) {
    // A block without a name is valid: the text index then stays -1.
    case kCdSymBlock: return d.u.block.name ? String(m, d.u.block.name, &r.text) : 0;
    case kCdSymSurF: {
      if (JgTargObj && CdTargDim() == 3) {  // a 3D target: the placement gets its object
        JsMat3 mat = d.placement;
        JsObjHandle made{-1, nullptr, 0};
        if (m.Add(CdMatCreate(&mat, 0, &made), &made.idx) != 0) return 1;
        r.matObj = made.idx;
      }
      words.push_back(d.u.surF.refWord);
      return Placeholder(m, &r.dispObj) != 0 || TextForm(m, d, &r.text) != 0 ? 1 : 0;
    }
    case kCdSymWeld: {
      const JsCdSymWeld& w = d.u.weld;
      if (Placeholder(m, &r.dispObj) != 0 || TextForm(m, d, &r.text) != 0) return 1;
      // A point is two doubles, so three points make an array of 6. Without points no array is
      // made and the index stays -1, which the reader takes as an empty list.
      if (w.jogCount > 0 && Doubles(m, w.jogCount * 2, w.jogs, &r.list1) != 0) return 1;
      if (w.arrowCount > 0 && Doubles(m, w.arrowCount * 2, w.arrows, &r.list2) != 0) return 1;
      words.push_back(w.refWord);
      return 0;
    }
    case kCdSymImage: return String(m, d.u.image.path, &r.text);
    case kCdSymQuad: return Placeholder(m, &r.dispObj);
    case kCdSymBead: {
      const JsCdSymBead& b = d.u.bead;
      if (Placeholder(m, &r.dispObj) != 0 || IdxList(m, b.curveCount, b.curves, &r.members) != 0) return 1;
      // The value arrays are optional and hold one double per curve. A null pointer leaves the
      // index at -1, and GetKind then returns a null pointer again.
      if (b.starts && Doubles(m, b.curveCount, b.starts, &r.values1) != 0) return 1;
      if (b.ends && Doubles(m, b.curveCount, b.ends, &r.values2) != 0) return 1;
      if (b.curveIds && b.curveIds->count > 0) {
        std::vector<int32_t> ids;
        if (ListWords(b.curveIds, &ids) != 0 || IdxList(m, b.curveIds->count, ids.data(), &r.extraList) != 0) return 1;
      }
      if (b.labels) words.assign(b.labels, b.labels + b.curveCount);
      return 0;
    }
    case kCdSymEndTt: {
      const JsCdSymEndTt& e = d.u.endTt;
      words.assign(e.labels, e.labels + 2);
      return Placeholder(m, &r.dispObj) != 0 || IdxList(m, 2, e.wires, &r.members) != 0 ? 1 : 0;
    }
    default: return 0;
  }
}

// The kinds that take a layer and a style from the data; LayerOf and Create both ask here, so the
// two stay in step.
bool StyledKind(int kind) {
  return kind == kCdSymSurF || kind == kCdSymWeld || kind == kCdSymBead || kind == kCdSymEndTt;
}

// The data's layer counts only for a styled kind, on a sheet, when it is not negative and the
// layer is found. In every other case the symbol goes on the active layer.
uint8_t LayerOf(const JsCdSym& d) {
  if (StyledKind(d.kind) && CdTargIsSheet() && d.layer >= 0) {
    JsObjHandle layer{-1, nullptr, 0};
    if (CdLyrGetById(d.layer, &layer) == 0 && layer.idx >= 1) return Low(d.layer);
  }
  return static_cast<uint8_t>(CdLayerActiveGet());
}

// Sends the transform of a block symbol's placement to its entities.
int PlaceBlock(const JsCdSymbolRec& r) {
  // The matrix is built from the stored record, not from the caller's data, so the entities move
  // by the same float-rounded placement that CdSymbolBlockMat later reports for this symbol.
  JsMat3 mat{};
  CdSymbolBlockMat(&r, &mat);
  JsObjMsg msg;
  JsObjMsgInit(&msg, kOmMethodXform);
  // The message carries only the address of the local matrix, which therefore has to live until
  // the group has answered.
  msg.arg1 = reinterpret_cast<uintptr_t>(&mat);
  return OmDocGrpMsgIdx(JgOm, Bin(), r.members, &msg);
}

// Works in a fixed order: check the input, make the helper objects, store the record, set the
// label, move the block's entities. The move comes last because the Made cannot take it back; no
// later step can then fail with the entities already moved.
int Create(const JsCdSym& d, JsObjHandle* sym) {
  // What fails before anything is made.
  if (d.kind == kCdSymBlock && d.u.block.group < 0) return 1;
  if (d.kind == kCdSymImage && !d.u.image.path) return 1;
  if (d.kind == kCdSymBead && (d.u.bead.curveCount < 1 || !d.u.bead.curves)) return 1;
  if (!JgOm || !Bin()) return DbErrLog(kDbErrNullArg, "CdSymbolCreate: no bin");
  JsCdSymbolRec r{};
  // Index fields must start at -1, since the zeroed record would otherwise hold index 0. The grip
  // index is not in the list because it is filled just below, before anything else uses it.
  for (int32_t* f : {&r.blockObj, &r.dispObj, &r.members, &r.text, &r.values1, &r.values2, &r.extraList, &r.matObj,
                     &r.parent, &r.list1, &r.list2, &r.styleId})
    *f = -1;
  // These defaults have to come before PutFields; set after it, they would overwrite whatever it
  // stores there.
  r.fontType = 1;
  r.scale = 1.0f;
  // From here on each early return deletes what was made so far.
  Made m;
  if (Placeholder(m, &r.gripObj) != 0) return 1;
  if (d.owner > 0) r.assoc = d.owner;
  if (d.commonFlag != 0) r.flags |= kCdSymbolFlagCommon;
  r.kind = Low(d.kind);
  std::vector<int32_t> words;
  PutFields(d.kind, d, r, true);
  if (CreateKind(m, d, r, words) != 0) return 1;
  if (StyledKind(d.kind) && CdTargIsSheet()) r.styleId = d.styleId;
  r.layer = LayerOf(d);
  JsOmAddHead head{};
  head.record = &r;
  head.reqIdx = -1;
  // The whole record is stored for every kind, even one that uses few fields: the class's message
  // handlers refuse a record shorter than this.
  head.size = kCdSymbolRecBytes;
  head.classWord = OmClassWord(static_cast<uint16_t>(kCdClsSymbol), kCdSymbolRevision);
  JsObjHandle made{-1, nullptr, 0};
  if (OmDocObjAdd(JgOm, Bin(), &head, &made) != 0) return 1;
  // Noted as soon as the object exists, so a failing label or placement removes the symbol too.
  m.sym = made.idx;
  // The label belongs to the stored object, so it can only be set now. Kinds that collected no
  // words get no label.
  if (!words.empty() && LabelSet(&made, static_cast<int>(words.size()), words.data()) != 0) return 1;
  if (d.kind == kCdSymBlock && PlaceBlock(r) != 0) return 1;
  // Set only after the last step that can fail; earlier, a failure would leave a half-made symbol
  // in the bin.
  m.kept = true;
  *sym = made;
  return 0;
}

}  // namespace

int CdSymbolCreate(const JsCdSym* data, JsObjHandle* sym) {
  // Cleared before the data is checked, so a call with null data does not leave an old handle that
  // looks like a result.
  if (sym) *sym = JsObjHandle{-1, nullptr, 0};
  if (!data || !sym) return DbErrLog(kDbErrNullArg, "CdSymbolCreate");
  return Guard("CdSymbolCreate", [&] { return Create(*data, sym) != 0 ? 1 : 0; });
}

void CdSymbolBlockMat(const JsCdSymbolRec* rec, JsMat3* mat) {
  if (!mat) return;
  *mat = JgIdentMat3;
  if (!rec) return;
  // A point is scaled, then turned, then moved. With angle 90, scales 2 and 3 and position (10,
  // 20), the block point (1, 0) lands at (10, 22) and (0, 1) lands at (7, 20), within rounding.
  const double a = static_cast<double>(rec->angle) * 3.14159265358979323846 / 180.0;
  const double c = std::cos(a), s = std::sin(a);
  const double xs = rec->size108, ys = rec->size112;
  mat->m[0][0] = c * xs;
  mat->m[0][1] = -s * ys;
  mat->m[0][3] = rec->p1[0];
  mat->m[1][0] = s * xs;
  mat->m[1][1] = c * ys;
  mat->m[1][3] = rec->p1[1];
  mat->m[2][2] = 1.0;
  // The identity flag by every entry, so a turn or shear is never taken
  // for the identity.
  bool ident = true;
  // The flag copied from the identity no longer holds once entries change, so it is worked out
  // anew. The tolerance absorbs rounding: an angle of 360 with unit scales at the origin leaves a
  // sine of about 2e-16 and still counts as the identity, while 180 gives -1 on the diagonal and
  // does not.
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 4; ++j) ident = ident && std::fabs(mat->m[i][j] - (i == j ? 1.0 : 0.0)) <= 1e-12;
  mat->ident = ident ? 1 : 0;
}

// ---- Reading ----

namespace {

// The record of the array object at index holding at least one double; its
// doubles in *n.
const double* Array(int index, int* n) {
  *n = 0;
  JsObjHandle h{index, nullptr, 0};
  if (index < 1 || OmUpdHandleErr(&h) != 0 || !h.obj->record) return nullptr;
  *n = h.obj->size / static_cast<int>(sizeof(double));
  // Points into the stored object, not at a copy: callers must not free it and should copy what
  // they need before the object can change.
  return static_cast<const double*>(h.obj->record);
}

// count doubles from the array object, new memory; those the array lacks
// are 0. 1 when the array cannot be read or memory runs out.
int ArrayDup(int index, int count, double** out) {
  int n = 0;
  const double* v = Array(index, &n);
  if (!v) return 1;
  if (JkMemAlloc(sizeof(double) * static_cast<size_t>(count), out) != 0) return 1;
  // Zeroed first, because the copy may fill only the front: for a count of 4 and 2 stored doubles,
  // the last two stay 0. Stored doubles beyond the count are left out.
  std::fill(*out, *out + count, 0.0);
  std::copy(v, v + std::min(n, count), *out);
  return 0;
}

// A weld point list: as many of the count points as the array holds (none
// without an array).
int Points(int index, int32_t* count, double** out) {
  int n = 0;
  const double* v = index >= 1 ? Array(index, &n) : nullptr;
  if (!v && index >= 1) return 1;
  // Two doubles make a point and an odd one is dropped: a count of 5 with 7 stored doubles gives 3
  // points, so 6 doubles are copied and the caller's count becomes 3.
  const int pts = v ? std::min(*count, n / 2) : 0;
  *count = pts;
  if (pts < 1) return 0;
  // Without memory the count goes back to 0, so it does not announce points that are not there.
  if (JkMemAlloc(sizeof(double) * 2 * static_cast<size_t>(pts), out) != 0) {
    *count = 0;
    return 1;
  }
  std::copy(v, v + 2 * pts, *out);
  return 0;
}

// Returns a new string that the receiver must free. Null can mean no index or a failed read; a
// caller that has to tell them apart looks at the index, as UnpackText does.
char* StringCopy(int index) {
  char* copy = nullptr;
  if (index >= 1 && OmBinStringInqStringMem(Bin(), index, &copy) != 0) return nullptr;
  return copy;
}

int UnpackText(const JsCdSymbolRec& r, JsCdSym* d) {
  char* form = StringCopy(r.text);
  // An index whose string cannot be read is a failure, while a record without a text goes on to
  // the unpacking with a null form.
  if (r.text >= 1 && !form) return 1;
  const int st = r.kind == kCdSymSurF ? CdSymSurfTextForm(kCdSymTextUnpack, form, nullptr, &d->u.surF)
                                      : CdSymWeldTextForm(kCdSymTextUnpack, form, nullptr, &d->u.weld);
  JkMemFree(&form);
  return st;
}

int GetKind(const JsCdSymbolRec& r, const std::vector<int>& words, JsCdSym* d) {
  const int32_t ref = words.empty() ? 0 : words[0];
  // Limits the anchor copies to the two points the record has, whatever count is stored: a count
  // of 5 copies two, a negative one copies none.
  const int anchors = std::clamp(r.anchorCount, 0, 2);
  switch (r.kind) {
    case kCdSymBlock: {
      JsCdSymBlock& b = d->u.block;
      b.group = r.members;
      b.xScale = r.size108;
      b.yScale = r.size112;
      b.angle = r.angle;
      std::memcpy(b.pos, r.p1, sizeof(b.pos));
      return 0;
    }
    case kCdSymSurF: {
      JsCdSymSurF& s = d->u.surF;
      // The status is held until the end, so the record's fields are filled even when the text
      // cannot be unpacked. Unpacking comes first, so a field set by both ends up with the
      // record's value.
      const int st = UnpackText(r, d);
      s.symType = r.opt91;
      s.leaderCount = r.anchorCount;
      s.layDir = r.opt92;
      s.letterG = r.opt97;
      s.option6 = r.opt98;
      s.angle = r.angle;
      if (anchors >= 1) std::memcpy(s.leader[0], r.p1, sizeof(r.p1));
      if (anchors == 2) std::memcpy(s.leader[1], r.p2, sizeof(r.p2));
      s.allAround = r.allAround;
      s.trmType = r.trmType;
      s.extLine = r.extLine;
      s.fontNum = r.fontNum;
      std::memcpy(s.fontName, r.fontName, sizeof(s.fontName));
      std::memcpy(s.fontName2, r.fontName2, sizeof(s.fontName2));
      s.textColor = r.colour;
      s.orientation = r.orient;
      s.bold = r.bold;
      s.underline = r.underline;
      s.bracket = (r.flags & kCdSymbolFlagKind) ? 1 : 0;
      s.fontType = r.fontType;
      s.trmSize = r.size120;
      s.extSize = r.extSize;
      s.charHeight = r.charHeight;
      s.charAspect = r.charAspect;
      s.charSpace = r.charSpace;
      s.scale = r.scale;
      s.line = r.wire;
      s.refWord = ref;
      return st;
    }
    case kCdSymWeld: {
      JsCdSymWeld& w = d->u.weld;
      int st = UnpackText(r, d);
      w.leaderCount = r.anchorCount;
      if (anchors >= 1) std::memcpy(w.anchor[0], r.p1, sizeof(r.p1));
      if (anchors == 2) std::memcpy(w.anchor[1], r.p2, sizeof(r.p2));
      w.jogCount = r.list1Count > 0 ? r.list1Count : 0;
      w.arrowCount = r.list2Count > 0 ? r.list2Count : 0;
      // The list is read before st is tested, so both lists are tried even after an earlier
      // failure, and st keeps the first one. Points may also lower the count to what is stored.
      if (w.jogCount > 0 && Points(r.list1, &w.jogCount, &w.jogs) != 0 && st == 0) st = 1;
      if (w.arrowCount > 0 && Points(r.list2, &w.arrowCount, &w.arrows) != 0 && st == 0) st = 1;
      w.trmType = r.trmType;
      w.fontNum = r.fontNum;
      std::memcpy(w.fontName, r.fontName, sizeof(w.fontName));
      std::memcpy(w.fontName2, r.fontName2, sizeof(w.fontName2));
      w.textColor = r.colour;
      w.bold = r.bold;
      w.underline = r.underline;
      w.flag17 = (r.flags & kCdSymbolFlagKind) ? 1 : 0;
      w.flag25 = (r.flags & kCdSymbolFlag25) ? 1 : 0;
      w.fontType = r.fontType;
      w.trmSize = r.size120;
      w.charHeight = r.charHeight;
      w.charAspect = r.charAspect;
      w.charSpace = r.charSpace;
      w.line = r.wire;
      w.refWord = ref;
      return st;
    }
    case kCdSymImage: {
      JsCdSymImage& im = d->u.image;
      im.path = StringCopy(r.text);
      im.width = r.size108;
      im.height = r.size112;
      im.angle = r.angle;
      // Copies the bits as they are; an assignment could convert the number instead.
      std::memcpy(&im.value6, &r.bits132, sizeof(im.value6));
      std::memcpy(im.corner1, r.p1, sizeof(im.corner1));
      std::memcpy(im.corner2, r.p2, sizeof(im.corner2));
      im.value9 = r.value32;
      im.mirror = r.value36;
      return 0;
    }
    case kCdSymQuad: {
      JsCdSymQuad& q = d->u.quad;
      q.table = r.members;
      q.radius = r.size108;
      std::memcpy(q.centre, r.p1, sizeof(q.centre));
      q.line = r.wire;
      return 0;
    }
    case kCdSymBead: {
      JsCdSymBead& b = d->u.bead;
      b.beadType = r.opt91;
      b.partial = r.opt101;
      b.shape = r.trmType;
      b.position = r.value32;
      // Two switches share one integer: 3 means both, 2 means reverse without flip.
      b.flip = (r.value36 & 1) ? 1 : 0;
      b.reverse = (r.value36 & 2) ? 1 : 0;
      b.size = r.size120;
      b.length = r.size136;
      b.pitch = r.size140;
      b.angle = r.angle;
      b.spare = -1.0;
      b.line = r.wire;
      int n = 0;
      // The entity count found here sets the size of the value arrays and labels below, so this
      // read has to come first.
      if (OmIdxListGetAll(r.members, &n, &b.curves) != 0) return 1;
      b.curveCount = n;
      // The value arrays come back only when the switch is on; otherwise both pointers stay null
      // even if the record names arrays.
      if (r.opt101 != 0 && n > 0) {
        if (r.values1 > 0 && ArrayDup(r.values1, n, &b.starts) != 0) return 1;
        if (r.values2 > 0 && ArrayDup(r.values2, n, &b.ends) != 0) return 1;
      }
      if (r.extraList > 0) {
        int cnt = 0;
        int* ids = nullptr;
        if (OmIdxListGetAll(r.extraList, &cnt, &ids) != 0) return 1;
        int st = JkListMk(2, sizeof(int32_t), std::max(cnt, 1), 5, 0, &b.curveIds);
        for (int i = 0; st == 0 && i < cnt; ++i) st = JkListSet(b.curveIds, i, &ids[i]);
        // Freed before the status is tested, so the temporary identifiers are released on both
        // ways out.
        JkMemFree(&ids);
        if (st != 0) return 1;
      }
      if (n > 0 && !words.empty()) {
        if (JkMemAlloc(sizeof(int32_t) * static_cast<size_t>(n), &b.labels) != 0) return 1;
        // There is one label per entity, whatever number of words was stored: 3 entities with 2
        // words give a last label of 0, and with 5 words only the first 3 are taken.
        std::fill(b.labels, b.labels + n, 0);
        std::copy(words.begin(), words.begin() + std::min<size_t>(words.size(), static_cast<size_t>(n)), b.labels);
      }
      return 0;
    }
    case kCdSymEndTt: {
      JsCdSymEndTt& e = d->u.endTt;
      int st = 0;
      // Both wires are read even if the first fails; the status remembers that one did.
      for (int i = 0; i < 2; ++i)
        if (OmIdxListGetInd(r.members, i, &e.wires[i]) != 0 && st == 0) st = 1;
      if (words.size() >= 2) {
        e.labels[0] = words[0];
        e.labels[1] = words[1];
      }
      e.corner = r.value32;
      e.sizeType = r.opt101;
      e.solid = r.solid;
      // The stored field is unsigned, so the cast brings a negative value back: 65535 is read as
      // -1.
      e.flag = static_cast<int16_t>(r.value170);
      e.legs[0] = r.size120;
      e.legs[1] = r.size136;
      e.spare = r.size140;
      std::memcpy(e.refPoint, r.p1, sizeof(e.refPoint));
      std::memcpy(e.point2, r.p2, sizeof(e.point2));
      e.line = r.wire;
      return st;
    }
    default: return 0;
  }
}

int Get(JsObjHandle* sym, JsCdSym* d) {
  JsObjBin* bin = Bin();
  if (!bin) return DbErrLog(kDbErrNullArg, "CdSymbolGet: no bin");
  if (const int st = OmBinObjClassErr(bin, sym, kCdClsSymbol); st != 0) return st;
  const JsCdSymbolRec* rp = Rec(sym);
  if (!rp) return DbErrLog(kDbErrBadArg, "CdSymbolGet: short record");
  // A copy, so that the object reads below cannot change the record under GetKind.
  const JsCdSymbolRec r = *rp;
  d->kind = r.kind;
  d->styleId = r.styleId;
  d->layer = r.layer;
  d->commonFlag = (r.flags & kCdSymbolFlagCommon) ? 1 : 0;
  d->owner = r.assoc;
  d->dangling = r.state;
  int* label = nullptr;
  int len = 0;
  if (OmLblGet(sym, &label, &len) != 0) return 0;
  std::vector<int> words;
  // The words end at the first 0 or at the label's length: 12, 34, 0, 0 gives two words. A lone
  // reference word of 0 gives none, and GetKind then reports 0 for it.
  for (int i = 0; label && i < len && label[i] != 0; ++i) words.push_back(label[i]);
  JkMemFree(&label);
  // A matrix that cannot be read does not stop the rest: the kind's fields are still filled, and
  // the matrix status takes precedence in the result.
  int st = CdObjGetMat(r.matObj, &d->placement);
  const int kind = GetKind(r, words, d);
  return st != 0 ? st : kind;
}

}  // namespace

int CdSymbolGet(JsObjHandle* sym, JsCdSym* data) {
  if (!sym || !data) return DbErrLog(kDbErrNullArg, "CdSymbolGet");
  // Every pointer that is not filled later is therefore null, also when the class check refuses
  // the object. Nothing the structure held before is freed, so the caller must release earlier
  // results first. The structure must stay plain data for this to be allowed.
  std::memset(static_cast<void*>(data), 0, sizeof(*data));
  return Guard("CdSymbolGet", [&] { return Get(sym, data); });
}

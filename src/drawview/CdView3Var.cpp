// The variables of a drawing view (message 27): one row per number with
// its access, the field's offset and width in the record and what a write
// does besides storing.
#include "drawview/CdView3Var.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>

#include "access/CdObjMat.h"
#include "base/ApBase.h"
#include "common/DbMsg.h"
#include "core/JkTime.h"
#include "drawview/CdV3Rescale.h"
#include "drawview/JsView3.h"
#include "om/OmGlobals.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmObj.h"

namespace {

using R = JsView3;

// The values are bits, so kBoth is kGet | kSet and a row's access is tested with one & against the
// direction asked for.
enum Access : uint8_t { kGet = 1, kSet = 2, kBoth = 3 };
// What a row does besides copying.
enum Note : uint8_t {
  kPlain,
  kScale,     // 2: the rescale with the dependents, no touch
  kMat,       // 7: the component's placement matrix, no touch
  kDispMode,  // 15: the host told of a change
  kParent,    // 42: no parent ends scale type 2
  kState,     // 74: read clears the byte of newer views
  kNetDel,    // 77, 239: the network object held is deleted first
  kHidden,    // 260: nothing when equal; the cached display of 484 cleared
  kPmi,       // 354, 355: the time at 964
};

// A row drives a raw byte copy with no type conversion, so the caller's buffer must hold exactly
// width bytes laid out as the field is. A new row needs its n placed in ascending order, or the
// build stops.
struct Row {
  int16_t n;       // variable number
  uint8_t access;  // Access
  uint8_t note;    // Note
  // Variable 7 is the row with -1. Its note must be handled before Field is called, since Field
  // would otherwise point one byte before the record.
  int16_t off;     // record offset (-1: not a field)
  int16_t width;   // bytes copied
};

// Expands to two initialisers, so F fills both off and width of a Row and the width follows the
// field's declared type.
#define F(field) static_cast<int16_t>(offsetof(R, field)), static_cast<int16_t>(sizeof(R::field))
// The same pair for a part of a field: k is a distance in bytes, not an element index, and w is
// the number of bytes copied.
#define AT(field, k, w) static_cast<int16_t>(offsetof(R, field) + (k)), static_cast<int16_t>(w)

// With 4-byte entries, entry 8 starts at byte 8 * 4 = 32, which is what rows 184 and 185 add to
// the start of lines and layers.
constexpr int16_t kCat8 = 8 * 4;  // line category 8 in the line and layer arrays

// Sorted by number.
constexpr Row kRows[] = {
    {2, kBoth, kScale, F(scale)},
    {7, kBoth, kMat, -1, static_cast<int16_t>(sizeof(JsMat3))},
    {8, kBoth, kPlain, F(origin)},
    {13, kBoth, kPlain, F(type)},
    {14, kBoth, kPlain, F(comp)},
    {15, kBoth, kDispMode, F(dispMode)},
    {16, kBoth, kPlain, F(lim)},
    {23, kBoth, kPlain, F(opt570)},
    {24, kBoth, kPlain, F(opt571)},
    {25, kBoth, kPlain, F(opt572)},
    {30, kBoth, kPlain, F(label)},
    {31, kBoth, kPlain, F(showLabel)},
    {32, kBoth, kPlain, F(showScale)},
    {33, kBoth, kPlain, AT(oldWire, 0, 4)},
    {34, kBoth, kPlain, F(textColor)},
    {35, kBoth, kPlain, F(tRegen)},
    {42, kBoth, kParent, F(base)},
    {60, kBoth, kPlain, F(showDim)},
    {65, kGet, kPlain, F(name1)},
    {73, kBoth, kPlain, F(obj540)},
    {74, kBoth, kState, F(state577)},
    {76, kBoth, kPlain, F(side)},
    {77, kBoth, kNetDel, F(grp7)},
    {80, kBoth, kPlain, F(name3)},
    {91, kBoth, kPlain, F(opt579)},
    {92, kBoth, kPlain, F(showThreads)},
    {94, kBoth, kPlain, F(dimGrp)},
    {100, kBoth, kPlain, F(grp1)},
    {102, kBoth, kPlain, F(angle)},
    {103, kBoth, kPlain, F(version)},
    {105, kGet, kPlain, F(compDir)},
    {106, kBoth, kPlain, F(show3DCurves)},
    {108, kBoth, kPlain, F(angle2)},
    {112, kBoth, kPlain, F(opt582)},
    {114, kBoth, kPlain, F(show3DAnno)},
    {116, kBoth, kPlain, F(showCenterLines)},
    {117, kBoth, kPlain, F(labelGrp)},
    {121, kBoth, kPlain, F(scaleFormat)},
    {122, kBoth, kPlain, F(scaleNum)},
    {123, kBoth, kPlain, F(scaleDen)},
    {124, kBoth, kPlain, F(charHeight)},
    {125, kBoth, kPlain, F(lines)},
    {126, kBoth, kPlain, F(layers)},
    {127, kBoth, kPlain, F(sectMeth)},
    {128, kBoth, kPlain, F(projSrc)},
    {129, kGet, kPlain, AT(lines, 0, 4)},
    {136, kGet, kPlain, AT(layers, 0, 4)},
    {137, kBoth, kPlain, F(labelPrefix)},
    {151, kBoth, kPlain, F(sectOpt)},
    {153, kBoth, kPlain, F(obj820)},
    {168, kBoth, kPlain, F(obj860)},
    {169, kGet, kPlain, F(obj868)},
    {170, kBoth, kPlain, F(show3DPoints)},
    {173, kGet, kPlain, F(grp17)},
    {174, kBoth, kPlain, F(assocEntGrp)},
    {175, kBoth, kPlain, F(assocDimGrp)},
    {182, kBoth, kPlain, F(opt835)},
    {184, kGet, kPlain, AT(lines, kCat8, 4)},
    {185, kGet, kPlain, AT(layers, kCat8, 4)},
    {189, kBoth, kPlain, F(opt828)},
    {202, kBoth, kPlain, F(bndKind)},
    {203, kBoth, kPlain, F(refPnt)},
    {204, kBoth, kPlain, AT(circCenter, 0, 24)},
    {205, kBoth, kPlain, F(rect)},
    {206, kBoth, kPlain, F(defGrp)},
    {207, kBoth, kPlain, F(opt829)},
    {210, kBoth, kPlain, F(opt830)},
    {214, kSet, kPlain, F(byte831)},
    {216, kBoth, kPlain, F(offset)},
    {217, kGet, kPlain, F(offsetFlag)},
    {227, kBoth, kPlain, F(name2)},
    {230, kBoth, kPlain, F(layer)},
    {239, kBoth, kNetDel, F(mat38)},
    {244, kBoth, kPlain, F(profGrp)},
    {245, kBoth, kPlain, F(obj976)},
    {249, kBoth, kPlain, F(seq)},
    {255, kBoth, kPlain, F(obj900)},
    {258, kBoth, kPlain, F(scaleType)},
    {259, kBoth, kPlain, F(opt37)},
    {260, kBoth, kHidden, F(hiddenLines)},
    {261, kBoth, kPlain, F(obj896)},
    {262, kBoth, kPlain, F(val336)},
    {267, kBoth, kPlain, F(obj980)},
    {269, kBoth, kPlain, F(name4)},
    {270, kBoth, kPlain, F(opt647)},
    {286, kBoth, kPlain, F(labelFormat)},
    {287, kBoth, kPlain, F(scalePrefix)},
    {288, kBoth, kPlain, F(noteAlign)},
    {289, kBoth, kPlain, F(noteLoc)},
    {290, kBoth, kPlain, F(showArrow)},
    {291, kBoth, kPlain, F(showEntireLine)},
    {292, kBoth, kPlain, F(arrowFormat)},
    {293, kBoth, kPlain, F(sameArrow)},
    {294, kBoth, kPlain, F(arrowType1)},
    {295, kBoth, kPlain, F(arrowSize1)},
    {296, kBoth, kPlain, F(arrowLen1)},
    {297, kBoth, kPlain, F(arrowType2)},
    {298, kBoth, kPlain, F(arrowSize2)},
    {299, kBoth, kPlain, F(arrowLen2)},
    {300, kBoth, kPlain, F(styleId)},
    {301, kBoth, kPlain, F(arrowOpt)},
    {302, kBoth, kPlain, F(opt833)},
    {303, kBoth, kPlain, F(dtlLabelType)},
    {305, kBoth, kPlain, F(showBendLines)},
    {324, kBoth, kPlain, F(opt643)},
    {325, kBoth, kPlain, F(brkGrp)},
    {333, kGet, kPlain, F(pnt3Grp)},
    {337, kBoth, kPlain, F(val960)},
    {353, kBoth, kPlain, F(showPmi)},
    {354, kBoth, kPmi, F(pmiDimGrp)},
    {355, kBoth, kPmi, F(pmiSymGrp)},
    {356, kBoth, kPlain, F(showWeldBeads)},
    {370, kBoth, kPlain, F(opt649)},
    {385, kBoth, kPlain, F(byte650)},
};

#undef F
#undef AT

// Compares each row with the one before and demands strictly rising numbers, so a duplicate number
// fails as well as a misplaced one.
constexpr bool Sorted() {
  for (size_t k = 1; k < std::size(kRows); ++k)
    if (kRows[k - 1].n >= kRows[k].n) return false;
  return true;
}
// Find searches by halving, and an unsorted table would make it miss rows silently, so the order
// is checked when compiling.
static_assert(Sorted(), "the variable rows are sorted by number");
// Ties the table's end to the header's limit: a row added after 385 also needs kCdV3VarMax raised.
static_assert(kRows[std::size(kRows) - 1].n == kCdV3VarMax, "385 is the last variable");

JsObjBin* Bin() { return JgOm ? JgOm->activeBin : nullptr; }

// lower_bound gives the first row whose number is not below n, which for a gap is the next higher
// row. Asked for 9 it lands on 13, and the equality test turns that into null.
const Row* Find(int n) {
  const Row* end = std::end(kRows);
  const Row* it = std::lower_bound(std::begin(kRows), end, n, [](const Row& r, int v) { return r.n < v; });
  return it != end && it->n == n ? it : nullptr;
}

// Valid just for rows with a real offset and a handle whose record was checked by CdView3VarMsg.
uint8_t* Field(JsObjHandle* h, const Row& row) { return static_cast<uint8_t*>(h->obj->record) + row.off; }
R* Rec(JsObjHandle* h) { return static_cast<R*>(h->obj->record); }

// Marks the view changed and folds every failure code into 1. The writers here call it before they
// alter the record, so a refusal leaves the field as it was.
int Touch(JsObjHandle* h) { return OmDocObjTouch(JgOm, Bin(), h) != 0 ? 1 : 0; }

int Get(JsObjHandle* h, const Row& row, void* out) {
  // The matrix belongs to the component object, so it is fetched through the view's comp index and
  // the record copy below is bypassed.
  if (row.note == kMat) return CdObjGetMat(Rec(h)->comp, static_cast<JsMat3*>(out)) != 0 ? 1 : 0;
  if (row.note == kState && Rec(h)->version >= kCdView3VersionState) Rec(h)->state577 = 0;
  std::memcpy(out, Field(h, row), static_cast<size_t>(row.width));
  return 0;
}

// The network object a field holds goes before the field takes the new
// index; the same index is kept (deleting it would leave the field naming
// a dead object).
int NetReplace(JsObjHandle* h, const Row& row, const void* in) {
  // The indices go through memcpy into locals because both the record field and the caller's
  // buffer are handled as plain bytes.
  int32_t now = 0, old = 0;
  std::memcpy(&now, in, sizeof(now));
  std::memcpy(&old, Field(h, row), sizeof(old));
  if (old == now) return 0;
  if (Touch(h) != 0) return 1;
  // An index of 0 or below names no object, so there is nothing to delete and the new index is
  // simply stored.
  if (old > 0) {
    int32_t gone = old;
    // The deletion gets the address of a local copy, so the field itself still holds the old index
    // if the call fails.
    if (OmDocNetDelIdx(JgOm, Bin(), &gone, 0) != 0) return 1;
  }
  std::memcpy(Field(h, row), &now, sizeof(now));
  return 0;
}

// Works in two stages: the first switch takes the notes that replace the plain store or may skip
// it, then the common path marks, stores and runs the follow-up of the second switch.
int Set(JsObjHandle* h, const Row& row, const void* in) {
  switch (row.note) {
    case kScale: {
      double s = 0;
      std::memcpy(&s, in, sizeof(s));
      // The new scale is not stored here: the rescale receives it as an argument, and its outcome
      // is the answer.
      return CdV3ViewRescale(h, s) != 0 ? 1 : 0;
    }
    case kMat: return CdObjSetMat3(Rec(h)->comp, static_cast<const JsMat3*>(in)) != 0 ? 1 : 0;
    case kNetDel: return NetReplace(h, row, in);
    case kHidden:
      // Leaving before Touch keeps an unchanged view unmarked and its cached display intact.
      if (std::memcmp(Field(h, row), in, static_cast<size_t>(row.width)) == 0) return 0;
      break;
    default: break;
  }
  // Must be worked out before the copy, since afterwards the field and the input are equal. The
  // display mode case needs it.
  const bool changed = std::memcmp(Field(h, row), in, static_cast<size_t>(row.width)) != 0;
  if (Touch(h) != 0) return 1;
  std::memcpy(Field(h, row), in, static_cast<size_t>(row.width));
  R* r = Rec(h);
  switch (row.note) {
    case kDispMode:
      // The store above has already happened, so the host function finds the new mode in the
      // record. Writing the same mode again still marks the view but does not call the host, and
      // with no function registered the step is skipped.
      if (changed)
        if (ApBaseFunc f = ApBaseGetFunction(ApBase(kCdV3AppDispMode))) ApBaseCast<int(JsObjHandle*, int)>(f)(h, 0);
      return 0;
    case kParent:
      // The test is on negative values: a base written as -1 turns scale type 2 into 0, while a
      // base of 0 or more leaves the scale type alone.
      if (r->base < 0 && r->scaleType == 2) r->scaleType = 0;
      return 0;
    case kHidden: {
      // No display is reset when the hidden category's line type is 255 or when the view holds no
      // group in grp26. The new flag has been stored by then in either case.
      if (r->lines[kCdV3CatHidden].lineType == 255 || r->grp26 < 1) return 0;
      JsObjMsg m;
      JsObjMsgInit(&m, kOmMethodZeroDisp);
      return OmDocGrpMsgIdx(JgOm, Bin(), r->grp26, &m) != 0 ? 1 : 0;
    }
    // Stamped on every write, even when the group index written equals the old one.
    case kPmi: r->val964 = JkTime(); return 0;
    default: return 0;
  }
}

}  // namespace

// The sign of the number picks the direction: -103 reads variable 103 into arg2 and 103 writes it
// from arg2. The number sits in the caller's memory and is overwritten with 0 when no row answers.
int CdView3VarMsg(JsObjHandle* view, JsObjMsg* msg) {
  auto* code = msg ? reinterpret_cast<int32_t*>(msg->arg1) : nullptr;
  if (!view || !code) return DbErrLog(kDbErrNullArg, "drawing view method 27");
  // Rows reach up to the end of JsView3, so a record shorter than the full struct is refused
  // before any offset is used.
  if (!view->obj || !view->obj->record || view->obj->size < static_cast<int>(sizeof(R)))
    return DbErrLog(kDbErrBadArg, "drawing view method 27: short record");
  try {
    const bool read = *code < 0;
    const int n = read ? -*code : *code;
    const Row* row = Find(n);
    // Number 0 counts as a write of variable 0, finds no row and ends here too. This runs before
    // arg2 is looked at, so an unanswered number gives 0 even with a null buffer.
    if (!row || !(row->access & (read ? kGet : kSet))) {
      *code = 0;  // a number the view does not answer
      return 0;
    }
    void* arg = reinterpret_cast<void*>(msg->arg2);
    if (!arg) return DbErrLog(kDbErrNullArg, "drawing view method 27");
    return read ? Get(view, *row, arg) : Set(view, *row, arg);
  } catch (...) {
    // Exceptions end here and become an error code, so none passes through the message call to the
    // sender.
    return DbErrCaught("drawing view method 27");
  }
}

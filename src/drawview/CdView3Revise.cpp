// The upgrade of drawing-view records of revisions 0 to 27: each stored
// layout relocated into the current one, then the defaults of every field
// newer than the stored revision; and the fix-ups a sheet's upgrade runs
// over the views it loaded.
#include <array>
#include <cmath>
#include <cstring>
#include <set>
#include <utility>
#include <vector>

#include "access/CdMsg.h"
#include "access/CdObjLink.h"
#include "access/DbRevise.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "core/JkNumeric.h"
#include "display/CdDispAttr.h"
#include "display/CdDispTrav.h"
#include "display/CdGblAttr.h"
#include "drawview/DrawViewHooks.h"
#include "drawview/JsView3.h"
#include "entity/CdPoint3.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "om/OmHandle.h"
#include "om/OmMem.h"
#include "om/OmMsg.h"
#include "om/OmObj.h"
#include "pick/CdLayer.h"
#include "sketch/CdSmrtpnt.h"
#include "style/CdStyMgr.h"
#include "style/CdStyQuery.h"
#include "style/CdStyViewStd.h"
#include "style/JsStyAttr.h"

namespace {

using R = JsView3;
constexpr int kSize = static_cast<int>(sizeof(R));
constexpr double kRatTol = 1e-10;
constexpr double kScaleMin = 1e-12;
constexpr int kMsgConvFailed = 770;        // the old points of a view cannot be converted
constexpr int kMethodHide = 65;            // the per-object message the hidden views' geometry gets
constexpr double kDetailHeight = 3.06324;  // the label height and first arrow size of old detail views

// The views loaded from revision 0 whose old points are not converted yet,
// by bin and index (each view decides for itself).
std::set<std::pair<int32_t, int32_t>> gRev0;

// One run of n bytes, from its offset in the stored record to its offset in the current one. {344,
// 488, 68} takes bytes 344 to 411 to 488 to 555.
struct Move {
  int from, to, n;
};

// The moves of each stored layout (the four names at 0 stay in every one).
constexpr Move k440[] = {{128, 128, 184}, {344, 488, 68}, {412, 560, 4}, {416, 565, 20}};
// Each table is named after the record size it belongs to, and its offsets hold for that size
// alone. Here the last run, 528 plus 16, ends exactly at 544. Changing the current record's layout
// means changing the target offsets in all the tables.
constexpr Move k544[] = {{128, 128, 184}, {344, 488, 68}, {412, 560, 4},  {416, 565, 23},
                         {440, 656, 12},  {452, 668, 32}, {488, 740, 32}, {528, 812, 16}};
constexpr Move k624[] = {{128, 128, 184}, {344, 488, 68}, {412, 560, 4},  {416, 565, 23}, {440, 656, 12},
                         {452, 668, 44},  {508, 740, 44}, {564, 812, 16}, {586, 835, 2},  {588, 840, 32}};
constexpr Move k656[] = {{128, 128, 208}, {344, 488, 68}, {412, 560, 4},  {416, 565, 23}, {440, 656, 12},
                         {452, 668, 52},  {508, 740, 52}, {564, 812, 21}, {585, 834, 3},  {588, 840, 56}};
constexpr Move k752[] = {{128, 128, 216}, {376, 488, 68}, {444, 560, 4},  {448, 565, 26}, {480, 656, 12},
                         {492, 668, 52},  {548, 740, 52}, {604, 812, 21}, {625, 834, 3},  {628, 840, 64}};
constexpr Move k784[] = {{128, 128, 216}, {376, 488, 68}, {444, 560, 4}, {448, 565, 26}, {480, 656, 12}, {492, 668, 52},
                         {548, 740, 52},  {604, 812, 21}, {625, 834, 3}, {628, 840, 64}, {752, 1036, 32}};
constexpr Move k984[] = {{128, 128, 280}, {488, 488, 68}, {556, 560, 41}, {597, 601, 37},
                         {634, 638, 4},   {648, 656, 12}, {660, 668, 52}, {716, 740, 52},
                         {772, 812, 21},  {794, 834, 3},  {800, 840, 80}, {952, 1036, 32}};
constexpr Move k1032[] = {{128, 128, 280}, {480, 480, 76},  {556, 560, 41},  {597, 601, 37}, {634, 638, 9},
                          {644, 648, 1},   {652, 656, 12},  {664, 668, 72},  {736, 740, 72}, {808, 812, 25},
                          {836, 840, 128}, {964, 1000, 24}, {1000, 1036, 32}};
constexpr Move k1064[] = {{128, 128, 280}, {480, 480, 76},  {556, 560, 41},  {597, 601, 37},
                          {634, 638, 15},  {652, 656, 12},  {664, 668, 72},  {736, 740, 72},
                          {808, 812, 25},  {836, 840, 156}, {996, 1000, 24}, {1032, 1036, 32}};

// The size is both the shortest record the upgrade accepts and the limit Relocate reads up to. The
// moves point at the constant tables above, so a Layout can be copied freely and owns nothing.
struct Layout {
  int size;
  const Move* moves;
  int n;
};
// The length of the table comes from its type, so adding a move needs no count changed by hand.
template <size_t N>
constexpr Layout L(int size, const Move (&m)[N]) {
  return {size, m, static_cast<int>(N)};
}

// Several revisions share one record size: 4 to 8 are all 624 bytes. A field can therefore be
// moved although its revision did not fill it yet, and CdView3RevDefaults, which goes by the
// revision, then overwrites it.
Layout LayoutOf(int rev) {
  if (rev <= 1) return L(440, k440);
  if (rev <= 3) return L(544, k544);
  if (rev <= 8) return L(624, k624);
  if (rev <= 13) return L(656, k656);
  if (rev == 14) return L(752, k752);
  if (rev == 15) return L(784, k784);
  if (rev == 16) return L(984, k984);
  if (rev <= 21) return L(1032, k1032);
  return L(1064, k1064);
}

// Writes just the names and the listed runs, so the bytes between them keep what the caller put
// there; CdView3Revise zeroes the record first. The two buffers must not overlap.
void Relocate(const Layout& l, const uint8_t* old, uint8_t* out) {
  std::memcpy(out, old, 4 * kCdView3NameBytes);
  for (int k = 0; k < l.n; ++k) {
    const Move& m = l.moves[k];
    // A run that would reach past the end of the stored record is left out whole, not shortened.
    if (m.from + m.n <= l.size) std::memcpy(out + m.to, old + m.from, static_cast<size_t>(m.n));
  }
}

JsWireAt Wire(int color, int type, int width) { return CdWireAtOf(color, type, width); }

bool DependentArrows(int t) { return CdView3TypeIsDependent(t); }
// The dependent types without the dependent detail view and type 26, for which Defaults16 has its
// own rules.
bool SectDep(int t) {
  return t == kCdV3TypeSect22 || t == kCdV3TypeSect23 || t == kCdV3TypeSect25 || t == kCdV3TypeSect27 ||
         t == kCdV3TypeSect35;
}
// An auxiliary view counts here only with a projection source, which is what gives it the arrow
// and label defaults below.
bool AuxWithSource(const R* r) { return (r->type == kCdV3TypeAux || r->type == kCdV3TypeAux36) && r->projSrc > 0; }

// Category 17 from the view style of the view's type, else the line colour
// on the active layer.
void Category17(R* r, int act) {
  // Needs styleId to be settled already. Records older than 16 get it as -1 from Defaults16, so
  // that step must run before the one for 22 that calls this.
  JsV3Attr a{};
  a.styleId = r->styleId;
  if (CdV3AttrGetByStyle(CdV3TypToStyTyp(r->type, r->projSrc), &a) == 0) {
    r->lines[kCdV3CatList27] = a.lines[kCdV3CatList27];
    r->layers[kCdV3CatList27] = a.layers[kCdV3CatList27];
    return;
  }
  r->lines[kCdV3CatList27] = Wire(JgLineColor, 0, 1);
  r->layers[kCdV3CatList27] = act;
}

// Fills the label, text and arrow fields from the view's type, the drawing standard std and the
// current text attributes. It reads type, bndKind, projSrc and grp1 as already moved, and bndKind
// as already corrected by the step for revision 5.
void Defaults16(R* r, int std) {
  const int t = r->type;
  r->styleId = r->grp18 = r->obj912 = r->rotMat = -1;
  r->scalePrefix = 1;
  r->noteAlign = r->noteLoc = 1;
  r->arrowOpt = 1;
  r->opt833 = 1;
  // Any value but 0 is turned into the code for the view's type, so 1 in a section view becomes 3
  // and in a dependent detail view 4. A 0 stays 0 for every type.
  if (r->labelPrefix != 0) {
    if (t == kCdV3TypeSection)
      r->labelPrefix = 3;
    else if (t == kCdV3TypeDetailDep || (t == kCdV3TypeDetail && r->bndKind != 4))
      r->labelPrefix = 4;
    else if (t == kCdV3TypeDep26 || AuxWithSource(r))
      r->labelPrefix = 1;
    else
      r->labelPrefix = 0;
  }
  if (t == kCdV3TypeSection || AuxWithSource(r)) r->labelFormat = 1;
  std::memcpy(r->fontName, JgCdTextAt.fontName, sizeof(r->fontName));
  r->bold = JgCdTextAt.bold;
  r->underline = JgCdTextAt.underline;
  r->horAlign = 2;
  r->slantAngle = JgCdTextAt.slantAngle;
  r->charAspect = JgCdTextAt.charAspect;
  r->charSpacing = JgCdTextAt.charSpace;
  r->lineSpacing = JgCdTextAt.lineSpace;
  r->sameArrow = 1;
  if (t == kCdV3TypeDetailDep) {
    r->charHeight = static_cast<float>(kDetailHeight);
    r->arrowSize1 = kDetailHeight;
  }
  // Standard 1 gives 8, standard 4 gives 2 and the rest 7, for both arrows. Views of other types
  // keep the value they came with.
  if (DependentArrows(t)) r->arrowType1 = r->arrowType2 = std == 1 ? 8 : std == 4 ? 2 : 7;
  if (AuxWithSource(r)) r->showArrow = 1;
  if (t == kCdV3TypeDep26) {
    r->showArrow = r->grp1 > 0 ? 1 : 0;
    r->arrowFormat = std == 1 ? 2 : 3;
  }
  if (SectDep(t)) {
    // Standard 1 gives 1, standards 2 and 4 give 4, and the rest give 2.
    r->arrowFormat = std == 1 ? 1 : (std == 2 || std == 4) ? 4 : 2;
    r->showEntireLine = 1;
  }
  // Dependent detail views are not in this set, so the first arrow size they got above is not
  // overwritten.
  if (SectDep(t) || t == kCdV3TypeDep26) {
    r->arrowSize1 = r->arrowSize2 = 6.0;
    r->arrowLen1 = r->arrowLen2 = 4.0;
  }
}

}  // namespace

// Revisions from the current one on have the size of the current record; anything older goes
// through the layout table.
int CdView3RecSizeOf(int revision) { return revision >= kCdView3Revision ? kSize : LayoutOf(revision).size; }

// The steps are independent tests in rising order, not alternatives: a record of revision 20 runs
// those from "rev < 21" on, one of revision 0 runs them all. The order matters, because later
// steps read fields that earlier ones set. A new field gets its step at the end, under the next
// revision.
void CdView3RevDefaults(int rev, R* r) {
  const int std = JgCdDwgStd;
  const int act = CdLayerActiveGet();
  const uint8_t lyr = r->layer;
  if (rev < 2) {
    r->scaleFormat = 2;
    r->sectOpt = 3;
    r->labelPrefix = std == 1 ? 1 : 0;
    r->charHeight = JgCdTextAt.charHeight;
    int num = 0, den = 0;
    // A scale of 0.5 is stored as 1 over 2. When no fraction is found, numerator and denominator
    // are left as they are.
    if (JkDbl2Rat(r->scale, kRatTol, &num, &den) == 0) r->scaleNum = num, r->scaleDen = den;
    const uint8_t k = r->oldWire[0], t = r->oldWire[1], w = r->oldWire[2], k2 = r->opt572;
    r->lines[0] = JsWireAt{k, 0, w, 0};
    // The old line type is stored one lower, with 255 for an old 1: an old 3 becomes 2. An old 0
    // also ends as 255, since -1 is cut to a byte.
    r->lines[1] = JsWireAt{k, static_cast<uint8_t>(t == 1 ? 255 : t - 1), w, 0};
    r->lines[2] = JsWireAt{k2, 4, 1, 0};
    r->lines[3] = Wire(4, 4, 2);
    r->lines[4] = Wire(4, 4, 1);
    r->lines[5] = JsWireAt{k, 3, w, 0};
    r->lines[6] = JsWireAt{k, 2, w, 0};
    // The seven categories built from the old single wire all lie on the view's own layer, while
    // several added later start on the active layer.
    for (int c = 0; c <= 6; ++c) r->layers[c] = lyr;
  }
  if (rev < 3) {
    r->lines[kCdV3CatAuxArrow] = Wire(4, 4, 2);
    r->layers[kCdV3CatAuxArrow] = act;
    r->grp9 = r->defGrp = r->obj820 = -1;
    r->version = 0;
  }
  if (rev < 4) {
    r->lines[kCdV3Cat3DCurve] = Wire(JgWireColor, 0, 2);
    r->lines[kCdV3CatHidList5] = Wire(14, 2, 1);
    r->layers[kCdV3Cat3DCurve] = r->layers[kCdV3CatHidList5] = lyr;
    for (int c = 10; c <= 13; ++c) r->layers[c] = 0;
    r->show3DPoints = 0;
    // Walks the record as a row of 32-bit words from assocDimGrp to grp10 and marks each as having
    // no object. This depends on the fields between the two: one inserted there is reset as well,
    // and it must be a 32-bit index.
    for (int32_t* w = &r->assocDimGrp; w <= &r->grp10; ++w) *w = -1;
    r->obj868 = 0;
  }
  // Kind 1 with a radius becomes the circle, kind 2, and kind 0 becomes the rectangle, kind 1.
  // Because of the else, a view just raised from 0 to 1 is not tested for a radius again.
  if (rev < 5 && (r->type == kCdV3TypeDetail || r->type == kCdV3TypeDetailDep)) {
    if (r->bndKind == 1 && r->radius > 0)
      r->bndKind = 2;
    else if (r->bndKind == 0)
      r->bndKind = 1;
  }
  if (rev < 6) {
    r->lines[kCdV3CatHid3DCurve] = Wire(JgWireColor, 2, 2);
    r->layers[kCdV3CatHid3DCurve] = lyr;
  }
  if (rev < 7) r->assocDimGrp = r->assocEntGrp = r->grp17 = -1;
  if (rev < 8) r->opt835 = 1;
  if (rev < 9) r->grp12 = r->grp13 = r->grp14 = r->grp15 = -1;
  if (rev < 10) {
    r->lines[kCdV3CatHidCenter] = Wire(6, 3, 1);
    r->lines[kCdV3CatHidThread] = Wire(15, 2, 1);
    r->layers[kCdV3CatHidCenter] = r->layers[kCdV3CatHidThread] = act;
  }
  if (rev < 11) r->opt828 = 1;
  if (rev < 12) {
    std::memset(r->offset, 0, sizeof(r->offset));
    r->opt829 = r->opt830 = r->byte831 = r->offsetFlag = 0;
    r->echo = 0;
    r->grp16 = -1;
    r->seq = 0;
  }
  if (rev < 14) {
    r->val336 = 0.0;
    r->opt37 = r->scaleType = 0;
    // Display modes 2 and 3 give 0, any other mode 1, so the new switch follows what the stored
    // mode said.
    r->hiddenLines = r->dispMode == 2 || r->dispMode == 3 ? 0 : 1;
    r->obj896 = r->obj900 = -1;
  }
  if (rev < 15) std::memset(r->name4, 0, sizeof(r->name4));
  if (rev < 16) Defaults16(r, std);
  if (rev < 17) {
    r->showBendLines = r->opt643 = 0;
    r->grp19 = r->grp20 = -1;
    r->lines[kCdV3CatBend] = r->lines[kCdV3CatHidBend] = Wire(5, 3, 1);
    r->layers[kCdV3CatBend] = r->layers[kCdV3CatHidBend] = act;
  }
  if (rev < 18) r->brkGrp = -1;
  if (rev < 19) {
    // The thread end lines copy the thread categories, which older records receive in the steps
    // for 2 and 10. Placed before those steps, this would copy values not yet set.
    r->lines[kCdV3CatThreadEnd] = r->lines[kCdV3CatThread];
    r->layers[kCdV3CatThreadEnd] = r->layers[kCdV3CatThread];
    r->lines[kCdV3CatHidThreadEnd] = r->lines[kCdV3CatHidThread];
    r->layers[kCdV3CatHidThreadEnd] = r->layers[kCdV3CatHidThread];
    r->grp21 = r->grp22 = -1;
  }
  if (rev < 20) {
    r->opt644 = r->lblMethod = 0;
    r->mat38 = r->grp23 = r->grp24 = r->pmiDimGrp = r->pmiSymGrp = -1;
    r->val964 = 0;
    r->showPmi = 0;
  }
  if (rev < 21) r->grp25 = r->grp26 = -1;
  if (rev < 22) {
    r->opt647 = 1;
    r->grp27 = r->owner = -1;
    Category17(r, act);
  }
  if (rev < 23) r->obj976 = -1;
  if (rev < 24) {
    r->obj980 = -1;
    if (r->type == kCdV3TypeSection) r->val336 = 0.0;
  }
  if (rev < 25) r->opt649 = 1;
  if (rev < 26) r->profGrp = -1;
  if (rev < 27) {
    r->obj988 = r->shellDir = -1;
    r->objMode = r->flags = 0;
  }
  // Only section, break-out and own-matrix views get this category. In other types it keeps the
  // value moved from the old record, or zero.
  if (rev < 28 && (r->type == kCdV3TypeSection || r->type == kCdV3TypeBrkOut || r->type == kCdV3TypeOwnMat)) {
    r->lines[kCdV3CatSectArrow] = Wire(16, 255, 1);
    r->layers[kCdV3CatSectArrow] = kCdView3LayerFollow;
  }
}

int CdView3Revise(intptr_t, JsOmObj* head) {
  if (!head) return DbErrLog(kDbErrNullArg, "CdView3Revise");
  const int rev = head->revision;
  if (rev >= kCdView3Revision) return 0;
  const Layout l = LayoutOf(rev);
  // The stored record must be at least as long as its revision's layout, or the moves would read
  // beyond it. This is settled before anything is allocated, and the record is left as it was.
  if (!head->record || head->size < l.size) return DbErrLog(kDbErrBadArg, "CdView3Revise: short record");
  try {
    int size = 0;
    void* rec = nullptr;
    if (OmLblRevise(head, l.size, kSize, &size, &rec) != 0 || !rec) return 1;
    // The old layouts do not cover the whole new record, and the defaults do not name every byte,
    // so whatever neither of them writes has to be zero.
    std::memset(rec, 0, static_cast<size_t>(kSize));
    // Until DbReviseEnd runs, head->record is still the old record and serves as the source.
    // Afterwards it is the new one, which is why the defaults are applied last and through
    // head->record.
    Relocate(l, static_cast<const uint8_t*>(head->record), static_cast<uint8_t*>(rec));
    DbReviseEnd(head, l.size, rec, kSize, kCdView3Revision);
    // A revision 0 view is noted for CdView3ConvOldPoints. A revision 1 view removes the key
    // instead, so an earlier entry with the same bin and index cannot make it look unconverted.
    if (rev <= 1 && head->bin) {
      const std::pair<int32_t, int32_t> key{head->bin->id, head->index};
      if (rev == 0)
        gRev0.insert(key);
      else
        gRev0.erase(key);
    }
    CdView3RevDefaults(rev, static_cast<R*>(head->record));
    return 0;
  } catch (...) {
    return DbErrCaught("CdView3Revise");
  }
}

int CdView3IsRev0(JsObjHandle* view) {
  if (!view || !CdView3Rec(view, 0)) return 0;
  return gRev0.count({view->obj->bin->id, view->idx}) ? 1 : 0;
}

namespace {

// Replaces the points in grp7 by a new group of smart points and plain points, placed in the frame
// of the base view, and then finds the side. A failure before the old group is deleted leaves grp7
// pointing at it.
int ConvertPoints(JsObjHandle* h) {
  JsObjDoc* doc = JgOm;
  JsObjBin* bin = h->obj->bin;
  const R v = *CdView3Rec(h, 0);
  JsObjHandle bh{v.base, nullptr, 0};
  const R* b = v.base >= 1 ? CdView3Rec(&bh, 0) : nullptr;
  if (!b) return 1;
  // Scale and origin are copied out of the base view's record, because the touch and the many
  // creations below come before their last use.
  const double s = b->scale;
  const double o[3] = {b->origin[0], b->origin[1], b->origin[2]};
  // The point lambda divides by this scale, so one near 0 is refused before the view is touched;
  // the negated test refuses a NaN too.
  if (!(std::fabs(s) > kScaleMin)) return 1;  // no frame to take the points into
  if (OmDocObjTouch(doc, bin, h) != 0) return 1;
  int n = 0;
  int* members = nullptr;
  if (OmDocGrpList(doc, bin, v.grp7, &n, &members) != 0) return 1;
  std::vector<int> m(members, members + (members ? n : 0));
  JkMemFree(&members);
  if (m.size() < 2) return 1;
  std::vector<std::array<double, 3>> p;
  for (int idx : m) {
    JsObjHandle mh{idx, nullptr, 0};
    JsObjWire w{};
    if (CdObjGetWire(&mh, &w) != 0) return 1;
    // View coordinates are scaled and moved by the base view's origin: with scale 0.5 and origin
    // (100, 50), (20, 10) becomes (110, 55). The point lambda below undoes this and gets (20, 10)
    // back.
    p.push_back({w.v[0] * s + o[0], w.v[1] * s + o[1], 0.0});
  }
  int32_t grp = -1;
  auto smart = [&](const std::array<double, 3>& at) {
    JsSmrtpntData d{};
    std::memcpy(d.p, at.data(), sizeof(d.p));
    int idx = -1;
    if (CdSmrtpntCreate(&d, o, s, v.base, -1, &idx) != 0) return 1;
    return OmGrpAdd2(&grp, idx);
  };
  auto point = [&](const std::array<double, 3>& at) {
    const double q[3] = {(at[0] - o[0]) / s, (at[1] - o[1]) / s, 0.0};
    JsObjHandle out{-1, nullptr, 0};
    if (CdPoint3Create(q, nullptr, &out) != 0) return 1;
    return OmGrpAdd2(&grp, out.idx);
  };
  // The order of the members is part of the result. For three points the group holds smart 0,
  // smart 1, point 0, point 2, smart 2; from the fifth member on come the smart points after the
  // first two.
  if (smart(p[0]) != 0 || smart(p[1]) != 0 || point(p[0]) != 0 || point(p.back()) != 0) return 1;
  for (size_t k = 2; k < p.size(); ++k)
    if (smart(p[k]) != 0) return 1;
  R* w = CdView3Rec(h, 0);
  // The old group goes only once the new one is complete. The record is fetched before and again
  // after the delete, as both the creations and the delete may have replaced it.
  if (!w || OmDocNetDelIdx(doc, bin, &w->grp7, 0) != 0) return 1;
  w = CdView3Rec(h, 0);
  w->grp7 = grp;
  // The cross product of the line from point 0 to point 1 with the way to refPnt. For a line from
  // (0, 0) to (10, 0), refPnt (3, 2) gives 20 and side 1, while (3, -2) gives -20 and side 0; a
  // point on the line gives 0.
  const double cross = (p[1][0] - p[0][0]) * (w->refPnt[1] - p[0][1]) - (p[1][1] - p[0][1]) * (w->refPnt[0] - p[0][0]);
  w->side = cross > 0 ? 1 : 0;
  return 0;
}

}  // namespace

int CdView3ConvOldPoints(JsObjHandle* view, JsObjMsg*) {
  if (!view) return DbErrLog(kDbErrNullArg, "CdView3ConvOldPoints");
  try {
    const R* r = CdView3Rec(view, 0);
    // A view that needs no conversion is a success, not an error, so this can be sent to all the
    // views of a sheet.
    if (!r || !CdView3IsRev0(view) || r->grp7 < 1) return 0;
    const int st = ConvertPoints(view);
    // A failed view stays in gRev0 and is tried again the next time it gets this message.
    if (st != 0) {
      CdMsgStr2(kMsgConvFailed, "", "");
      return st;
    }
    // The key is removed after success, so a second message does not convert points that are
    // already new.
    gRev0.erase({view->obj->bin->id, view->idx});
    return 0;
  } catch (...) {
    return DbErrCaught("CdView3ConvOldPoints");
  }
}

int CdView3HideOldGeom(JsObjHandle* view, JsObjMsg*) {
  if (!view) return DbErrLog(kDbErrNullArg, "CdView3HideOldGeom");
  const R* p = CdView3Rec(view, 0);
  if (!p || p->dispState != 255) return 0;
  const R r = *p;
  // Display updates are off while the messages go out. The destructor puts back the value found on
  // entry, not 0, so a caller that had already switched them off keeps them off.
  struct UpdOff {
    int saved = JgDispUpdOff;
    UpdOff() { JgDispUpdOff = 1; }
    ~UpdOff() { JgDispUpdOff = saved; }
  } off;
  JsObjMsg m;
  JsObjMsgInit(&m, kMethodHide);
  JsObjBin* bin = view->obj->bin;
  const struct {
    int32_t idx;
    bool object;  // an object, not a group
  } kOrder[] = {{r.grp1, false},  {r.dimGrp, false},      {r.labelGrp, false},    {r.grp7, false},   {r.grp2, false},
                {r.grp3, false},  {r.grp5, false},        {r.grp4, false},        {r.grp6, false},   {r.grp8, false},
                {r.grp9, false},  {r.obj820, true},       {r.grp10, false},       {r.grp11, false},  {r.pnt3Grp, false},
                {r.grp17, false}, {r.assocEntGrp, false}, {r.assocDimGrp, false}, {r.grp12, false},  {r.grp13, false},
                {r.grp14, false}, {r.grp15, false},       {r.grp16, false},       {r.grp18, false},  {r.grp19, false},
                {r.grp20, false}, {r.grp23, false},       {r.grp24, false},       {r.brkGrp, false}, {r.grp21, false},
                {r.grp22, false}, {r.pmiDimGrp, false},   {r.pmiSymGrp, false},   {r.grp27, false}};
  // The groups come from the copy r, so a message that changes the view's record does not disturb
  // the walk. The status of a send is not looked at: one group that fails does not keep the rest
  // from being hidden, and the result is 0.
  for (const auto& g : kOrder) {
    if (g.idx < 1) continue;
    if (g.object)
      OmDocObjMsgIdx(JgOm, bin, g.idx, &m);
    else
      OmDocGrpMsgIdx(JgOm, bin, g.idx, &m);
  }
  return 0;
}

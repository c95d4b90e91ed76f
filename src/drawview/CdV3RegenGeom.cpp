// The re-association of a regenerated view's geometry: the collecting walk
// over the new objects, their match in the association table by label (and
// by curve under a break-transform update mode), the carrying over of
// identities and attributes, the second pass by edge labels and the
// alignment of the hatch patterns left over.
#include "drawview/CdV3RegenGeom.h"

#include <algorithm>
#include <cstring>
#include <set>
#include <vector>

#include "annotobj/CdHatch.h"

#include "access/CdNrb.h"
#include "access/CdObjAttr.h"
#include "access/CdUid.h"
#include "access/PathEnvScope.h"
#include "base/ApBase.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "core/JkGlobals.h"
#include "core/JkMem.h"
#include "drawview/CdV3DefnBorder.h"
#include "drawview/CdV3AssTbl.h"
#include "drawview/CdV3Assoc.h"
#include "drawview/CdV3BrkTrans.h"
#include "drawview/CdV3Names.h"
#include "drawview/CdV3ref.h"
#include "drawview/CdView3Geom.h"
#include "drawview/CdView3Query.h"
#include "drawview/DrawViewHooks.h"
#include "drawview/JsView3.h"
#include "feature/CdId.h"
#include "feature/CdLblCmp.h"
#include "geom/GeomIsectTab.h"
#include "geom/GeomTol.h"
#include "om/OmBin.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "om/OmHandle.h"
#include "om/OmLbl.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "sheet/CdText.h"
#include "style/JsStyAttr.h"
#include "view/CdViewState.h"

namespace {

using R = JsView3;
using Halvern::Tarvo::Db::PathEnvScope;

// Objects without a match are queued for CdV3RegenReassoc only in the geometry phase. In the
// centre phase they are dropped, and labels are searched through CdV3SrchSameLbl instead of
// CdV3SrchGeomLbl.
constexpr int kPhaseGeom = 1;
constexpr int kPhaseCent = 2;
constexpr int kHostKeepPattern = 157;        // the host: hatches keep their own pattern data
constexpr int kHostRegenAt = 158;            // the host: whether colour and layer are carried for a line kind
constexpr int kLblMarkPart2 = kLblMarkEdge;  // a label of two edge parts
constexpr int kLblStartCurve = kLblMarkSimilar;
constexpr int kLblStartPoint = kLblMarkPoint;
constexpr int kPatternFrom = 8;  // the pattern data of a hatch attribute record: bytes 8 to 23
constexpr int kPatternBytes = 16;
constexpr int kSectFtrLevel = 1250;
// The unset marks mean that a line kind gives no colour or layer of its own. CdV3RegenXferAt then
// normally switches that attribute off, so the target keeps what it has.
constexpr uint8_t kWireUnset = 255;
constexpr int kLayerUnset = -1;
constexpr int kMaskAll = 255;

// Shared by the walks and their callback: CdV3RegenVuGeom sets it before each walk, CdV3RegenMatch
// and CdV3RegenCollect read it, and it is back at 0 on every exit.
int gPhase = 0;

JsObjBin* Bin() { return JgOm ? JgOm->activeBin : nullptr; }

// The filter of the collecting walk: an object of another class is passed over with status 0,
// neither matched nor queued.
bool MatchedClass(int cls) {
  switch (cls) {
    case 54:
    case 58:
    case 59:
    case 61:
    case 63:
    case kCdClsPoint2:
    case kCdClsText:
    case kCdClsDim:
    case kCdClsHatch:
    case 119: return true;
    default: return false;
  }
}

// The source label of an object (id slot 3): its words and length (the
// terminator counted), null when it has none.
const int* SrcLbl(int obj, int* len) {
  *len = 0;
  int src = -1;
  // An id below 1 counts as no label, just like a failed read, so callers need only test for null.
  if (CdIdGet(obj, kCdIdKindModel, &src) != 0 || src < 1) return nullptr;
  const int* w = OmLblPtrIdx(src);
  if (!w) return nullptr;
  *len = OmLblLen(w);
  return *len > 0 ? w : nullptr;
}

// Returns null for a position out of range, so the -1 of EntryOf can be passed straight in and
// comes back as no entry.
JsV3AssEnt* Ent(JsV3AssTbl* tbl, int pos) {
  if (!tbl || !tbl->ents || pos < 0 || pos >= tbl->ents->count) return nullptr;
  return static_cast<JsV3AssEnt*>(tbl->ents->data) + pos;
}

// List 0 is the geometry list and any other value the dimension list, the same numbering the label
// searches hand back beside their hit.
JsV3AssItem* Item(JsV3AssEnt* ent, int list, int pos) {
  JsListObj* l = list == 0 ? ent->geom : ent->dims;
  if (!l || pos < 0 || pos >= l->count) return nullptr;
  return static_cast<JsV3AssItem*>(l->data) + pos;
}

// The entry of a view reference; a shell reference without one of its own
// falls back on the view's first reference. -1 none; -2 a failed search.
int EntryOf(const JsCdV3RegenCtx* ctx, int ref, bool* fellBack) {
  int pos = -1;
  if (CdV3SrchSameV3ref(ctx->tbl->ents, ctx->tbl->sortIdx, ref, &pos) != 0) return -2;
  if (pos >= 0) return pos;
  JsObjHandle r{ref, nullptr, 0};
  // Only a shell reference may borrow the entry of the view's first reference; for another kind a
  // missing entry stays missing.
  if (ctx->v3ref < 1 || !CdV3refIsShell(&r)) return -1;
  if (fellBack) *fellBack = true;
  if (CdV3SrchSameV3ref(ctx->tbl->ents, ctx->tbl->sortIdx, ctx->v3ref, &pos) != 0) return -2;
  return pos;
}

int KeepPattern() {
  using Fn = int();
  // The host function is optional. Without one the answer is 0 and hatches take over the pattern
  // data as well.
  Fn* f = ApBaseCast<Fn>(ApBaseGetFunction(ApBase(kHostKeepPattern)));
  return f ? f() : 0;
}

bool ListHas(const JsListObj* l, int idx) {
  // The element size is tested before the data is read as 32-bit words; a list of another layout
  // counts as not holding the index.
  if (!l || l->elemSize != static_cast<int>(sizeof(int32_t))) return false;
  const auto* w = static_cast<const int32_t*>(l->data);
  return std::find(w, w + l->count, idx) != w + l->count;
}

int CopyHatchAt(JsObjHandle* src, JsObjHandle* tgt, int keepPattern) {
  JsHatAtInfo at{}, own{};
  if (CdHatchAtGet(src, &at) != 0) return 1;
  if (keepPattern) {
    if (CdHatchAtGet(tgt, &own) != 0) return 1;
    // Only bytes 8 to 23 are put back from the target's own record; the rest of the record still
    // comes from the source.
    std::memcpy(reinterpret_cast<uint8_t*>(&at) + kPatternFrom, reinterpret_cast<uint8_t*>(&own) + kPatternFrom,
                kPatternBytes);
  }
  return CdHatchAtSet(tgt, kMaskAll, &at);
}

int CopyTextAt(JsObjHandle* src, JsObjHandle* tgt) {
  JsCdTextAt at{};
  if (CdTextGetAt(src, &at) != 0) return 1;
  return CdTextSetAt(tgt, &at);
}

// With given words the identity is built from them and the source is not asked. CdV3RegenMatch
// uses this after a point header match, where the search itself yields the three words.
int CopyUid(JsObjHandle* src, JsObjHandle* tgt, const int32_t* given) {
  JsUid u{};
  if (given) {
    u = JsUid{given[0], given[1], given[2]};
  } else if (CdObjUid(src, &u) != 0) {
    return 1;
  }
  return CdObjUidSet(tgt, &u);
}

// Two labels of one edge (CdLblSameEdge: two -46 labels of two parts are
// compared crosswise and straight); a -46 label matches only another.
bool SameEdgeLbl(const int* a, int la, const int* b, int lb) {
  const bool pa = la > 0 && a[0] == kLblMarkPart2, pb = lb > 0 && b[0] == kLblMarkPart2;
  // Without this test a two-part label could be compared with a one-part label; such a pair is
  // refused before CdLblSameEdge is called.
  if (pa != pb) return false;
  int s = 0;
  return CdLblSameEdge(a, b, &s) == 0 && s;
}

int SendTrav(JsObjHandle* view, JsCdV3RegenCtx* ctx, int (*trav)(JsObjHandle*, JsObjMsg*)) {
  JsCdV3GeomAttr data{};
  // The context travels as the bytes of its pointer in the caller field, and CdV3RegenCollect
  // copies them back out the same way. Both the record and the context must outlive the walk,
  // which holds here because the walk ends before this function returns.
  std::memcpy(data.caller, &ctx, sizeof ctx);
  data.layer = ctx->layer;
  data.wire = ctx->wire;
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodTrav);
  m.arg1 = reinterpret_cast<uintptr_t>(&data);
  m.arg2 = reinterpret_cast<uintptr_t>(&CdV3RegenCollect);
  return trav(view, &m);
}

// The first view reference of the view's reference group, -1 none.
int FirstRef(JsObjHandle* view) {
  int32_t first = -1;
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodTrav);
  m.arg1 = reinterpret_cast<uintptr_t>(&first);
  m.arg2 = reinterpret_cast<uintptr_t>(+[](JsObjHandle* h, JsObjMsg* msg) {
    auto* out = reinterpret_cast<int32_t*>(msg->arg1);
    // The callback returns 0 for each object, so the first reference is kept by ignoring the later
    // ones rather than by ending the walk.
    if (*out >= 1 || OmBinObjClassIdx(Bin(), h->idx) != kCdV3refClass) return 0;
    *out = h->idx;
    return 0;
  });
  CdView3TravCompDir(view, &m);
  return first;
}

}  // namespace

int CdV3RegenPhase() { return gPhase; }

// Returns 0 when the label fits the section method, or when there is nothing to test (group
// outside 1 to 3, or no label words), and 1 otherwise. In CdV3RegenXferAt a 0 keeps the colour and
// layer switches on even where the context leaves them unset.
int CdV3SectHatCut(int sectGroup, int sectFtr, const int* lbl, int lblLen, int level) {
  if (sectGroup < 1 || sectGroup > 3) return 0;
  const int words = lbl ? lblLen - 1 : 0;  // without the terminator
  if (words <= 0) return 0;
  // Bounds-checked read: a label too short for the word asked makes the test fail with 1 instead
  // of reading past its end.
  auto word = [&](int k, int* out) {
    if (k >= words) return false;
    *out = lbl[k];
    return true;
  };
  int w = 0;
  if (sectGroup == 2) {
    // The feature of each part: the first word, and the first word after
    // the middle of a two-part label.
    const bool two = lbl[0] == kLblMarkPart2;
    const int f1 = two ? 1 : 0;
    // Seven words, the mark and two parts of three, give f1 = 1 and f2 = 1 + 6 / 2 = 4. Words 1
    // and 4 must then equal sectFtr, and words 3 and 6 must equal each other. For a one-part label
    // both indices are 0, so the last comparison holds by itself once the label has three words.
    const int f2 = two ? 1 + (words - 1) / 2 : 0;
    int a = 0, b = 0;
    if (!word(f1, &a) || !word(f2, &b)) return 1;
    if (a != sectFtr || b != sectFtr) return 1;
    int t1 = 0, t2 = 0;
    if (!word(f1 + 2, &t1) || !word(f2 + 2, &t2)) return 1;
    return t1 == t2 ? 0 : 1;
  }
  // Groups 1 and 3 fit only below this level, and only when words 2 and 3 of the label are both
  // -1.
  if (level >= kSectFtrLevel) return 1;
  if (!word(2, &w)) return 1;
  if (w != -1) return 1;
  if (!word(3, &w)) return 1;
  return w == -1 ? 0 : 1;
}

// Direction 0 writes from the new object to the old one, another direction from the old to the
// new. The class of the source picks what is carried first: hatch data, text attributes or the
// identity; the general attributes follow in each case.
int CdV3RegenXferAt(JsCdV3RegenCtx* ctx, int uidGiven, const int32_t uid[3], int newObj, int oldObj) {
  if (!ctx) return DbErrLog(kDbErrNullArg, "CdV3RegenXferAt");
  JsObjHandle n{newObj, nullptr, 0}, o{oldObj, nullptr, 0};
  JsObjHandle* src = ctx->dir == 0 ? &n : &o;
  JsObjHandle* tgt = ctx->dir == 0 ? &o : &n;
  JsObjGenAt at{};
  at.dir = kJsObjGenAtRead;
  if (CdObjGenAt(src, 0, &at) != 0) return 1;
  const int cls = OmBinObjClassIdx(Bin(), src->idx);
  int st = 0;
  if (cls == kCdClsHatch)
    st = CopyHatchAt(src, tgt, KeepPattern());
  else if (cls == kCdClsText)
    st = CopyTextAt(src, tgt);
  else
    st = CopyUid(src, tgt, uidGiven ? uid : nullptr);
  if (st != 0) return 1;
  // The general attributes with their colour, layer and second-layer switches.
  at.dir = kJsObjGenAtWrite;
  // All three switches start on, and the steps below only turn colour and layer off. A switch that
  // is off leaves that attribute of the target out of the write.
  at.validWire = 1;
  at.validLayer = 1;
  at.validLayer2 = 1;
  if (JgCdV3RegenAtFlag) {
    using Fn = int(int kind, int* noColour, int* noLayer);
    if (Fn* host = ApBaseCast<Fn>(ApBaseGetFunction(ApBase(kHostRegenAt)))) {
      int noColour = 0, noLayer = 0;
      host(CdV3MapLnTypAssoc2Attr(ctx->kind), &noColour, &noLayer);
      if (noColour) at.validWire = 0;
      if (noLayer) at.validLayer = 0;
    }
  }
  const bool layerUnset = ctx->layer == kLayerUnset;
  const bool wireUnset = ctx->wire.color == kWireUnset;
  int met = 1;
  JsObjHandle vh{ctx->view, nullptr, 0};
  const R* v = CdView3Rec(&vh, 0);
  const int type = v ? v->type : 0;
  if ((type == kCdV3TypeSection || type == kCdV3TypeBrkOut || type == kCdV3TypeOwnMat) && (layerUnset || wireUnset)) {
    int len = 0;
    const int* lbl = SrcLbl(newObj, &len);
    // The section test is asked only when colour or layer is unset, since its answer decides
    // whether the unset one is still written from the source's general attributes.
    met = CdV3SectHatCut(CdV3GetSectMeth(v->sectMeth), -1, lbl, len, JgFtrVersion);
  }
  const bool bothSet = !layerUnset && !wireUnset;
  const bool keepEmpty = !ctx->keep || ctx->keep->count == 0;
  // A target named in the keep list skips the switching off when colour or layer is unset, so it
  // receives the source's values. With an empty or null list, or with both values set, the list
  // has no say.
  if (bothSet || keepEmpty || !ListHas(ctx->keep, tgt->idx)) {
    if (met) {
      // The follow value counts as set in the tests above, yet no layer is written for it, just as
      // for an unset one.
      if (ctx->layer == kLayerUnset || ctx->layer == kCdView3LayerFollow) at.validLayer = 0;
      if (wireUnset) at.validWire = 0;
    }
  }
  return CdObjGenAt(tgt, 0, &at) != 0 ? 1 : 0;
}

// Finds the first geometry item whose label agrees word by word and whose curve is the same within
// the point tolerance. No match is status 0 with match -1; status 1 means that the curve of a
// candidate could not be read.
int CdV3RegenGeomMatch(JsObjHandle* obj, JsV3AssEnt* ent, int dir, int exact, int lblLen, const int* lbl, int* match) {
  if (!obj || !ent || !match) return DbErrLog(kDbErrNullArg, "CdV3RegenGeomMatch");
  *match = -1;
  if (!lbl || lblLen < 2) return 0;
  // In direction 0 only labels opening with the curve mark are considered; others end here without
  // a match.
  if (dir == 0 && lbl[0] != kLblStartCurve) return 0;
  JsGeomEnt g{};
  if (CdNrbGet(obj, 1, 0, 0, &g) != 0 || !g.crv) {
    CdNrbFree(obj, &g);
    return 0;
  }
  int st = 0;
  const JsListObj* l = ent->geom;
  for (int k = 0; l && k < l->count && *match < 0; ++k) {
    const JsV3AssItem& it = static_cast<const JsV3AssItem*>(l->data)[k];
    if (!it.lbl || it.lblLen < 2) continue;
    // The shorter label against the longer one, word by word.
    const int* s = lbl;
    int ls = lblLen - 1;
    const int* t = it.lbl;
    int lt = it.lblLen - 1;
    // After the swap s is the shorter label, whichever side it came from, so the comparison runs
    // over a prefix of the longer one. The lengths no longer count the terminator.
    if (ls > lt) std::swap(s, t), std::swap(ls, lt);
    while (lt > 0 && t[0] == kLblStartCurve) ++t, --lt;
    if (ls > 0 && s[0] == kLblStartCurve) ++s, --ls;
    int cmp = ls;
    if (ls > 0 && s[0] == kLblStartPoint) cmp = ls - 1;  // its parent label: one word less
    // Example: s has 9 words with a curve mark in front and t has 11 without one. Stripping the
    // mark leaves 8, the exact mode skips one word on each side and sets cmp to 4, so words 1 to 4
    // of both are compared.
    if (exact && cmp > 0) ++s, ++t, --lt, cmp -= 4;      // past the first word, four words less
    // Stripping the marks can make the longer label the shorter one, and the exact mode uses up
    // labels of four words or fewer. Both cases are passed over here, which also keeps the loop
    // below within t.
    if (cmp < 1 || cmp > lt) continue;
    bool agree = true;
    for (int w = 0; w < cmp && agree; ++w) agree = s[w] == t[w];
    if (!agree) continue;
    JsObjHandle oh{static_cast<int>(it.elem), nullptr, 0};
    JsGeomEnt og{};
    if (CdNrbGet(&oh, 1, 0, 0, &og) != 0) {
      st = 1;
      break;
    }
    int same = 0;
    // Curves are compared only after the labels agree. A found match ends the loop through its
    // condition, so the earliest item wins.
    if (og.crv && JkCrvSame2(g.crv, og.crv, 4, JgTolPoint, &same) == 0 && same) *match = k;
    CdNrbFree(&oh, &og);
  }
  CdNrbFree(obj, &g);
  return st;
}

// Returns 0 for no match, 1 for an object that cannot or must not be matched, and 2 when the data
// was carried over. Only a 0 lets CdV3RegenCollect queue the object, so one without a source label
// is never retried. The searches run from the strictest to the loosest, each only when those
// before it found nothing.
int CdV3RegenMatch(JsObjHandle* obj, JsCdV3RegenCtx* ctx, JsV3AssEnt* ent, int* proposed) {
  if (proposed) *proposed = -1;
  if (!obj || !ctx || !ent) return DbErrLog(kDbErrNullArg, "CdV3RegenMatch");
  int len = 0;
  const int* lbl = SrcLbl(obj->idx, &len);
  if (!lbl) return 1;
  const int mode = CdV3GetBrkTransUpdFlag();
  const int cls = OmBinObjClassIdx(Bin(), obj->idx);
  const bool curve = cls != kCdClsText && cls != kCdClsDim && cls != kCdClsHatch;
  // In strict matching outside a break transform, a curve whose label has neither the curve nor
  // the point mark is left alone altogether. Class 59 is exempt.
  if (mode == 0 && ctx->strict && curve && cls != 59 && lbl[0] != kLblStartCurve && lbl[0] != kLblStartPoint) return 1;
  int list = 0, hit = -1;
  bool first = false;
  if (gPhase == kPhaseGeom) {
    hit = CdV3SrchGeomLbl(ent, len, lbl);
    first = hit >= 0;
  } else if (CdV3SrchSameLbl(ent, 3, len, lbl, &hit, &list) != 0) {
    hit = -1;
  }
  int hdr[3] = {0, 0, 0};
  bool hdrHit = false;
  if (hit < 0) {
    int best = -1;
    hit = CdV3SrchSimilarLbl(ent, lbl, ctx->kind, ctx->strict, &best);
    list = 0;
    // The best candidate of a failed similarity search is handed out as a proposal;
    // CdV3RegenReassoc tries that position first.
    if (proposed) *proposed = best;
  }
  if (hit < 0 && mode == 0 && !ctx->strict) {
    hit = CdV3SrchPntHdrLbl(ent, 3, lbl, ctx->kind, hdr, &list);
    hdrHit = hit >= 0;
  }
  if (hit < 0 && mode != 0 && curve) {
    // Mode 2 asks for the exact comparison, another nonzero mode for the plain prefix comparison.
    if (CdV3RegenGeomMatch(obj, ent, ctx->dir, mode == 2, len, lbl, &hit) != 0) return 1;
    list = 0;
  }
  if (hit < 0) return 0;
  JsV3AssItem* it = Item(ent, list, hit);
  if (!it) return 0;
  // The same label can occur under several line kinds. A hit of the wrong kind is replaced by the
  // item of the right kind, and without one nothing is carried over.
  if (it->kind != ctx->kind) {
    const int again = CdV3SrchSameLblKind(ent, len, lbl, ctx->kind, ctx->strict);
    if (again < 0) return 1;
    list = 0;
    it = Item(ent, 0, again);
    if (!it) return 1;
  }
  CdV3RegenXferAt(ctx, hdrHit ? 1 : 0, hdr, obj->idx, static_cast<int>(it->elem));
  // state[3] marks the old item as taken, so the second pass does not give it to another new
  // object. state[2] is set besides when the hit came from the first search of the geometry phase.
  it->state[3] = 1;
  if (first) it->state[2] = 1;
  return 2;
}

int CdV3RegenCollect(JsObjHandle* obj, JsObjMsg* msg) {
  if (!obj || !msg || !msg->arg1) return DbErrLog(kDbErrNullArg, "CdV3RegenCollect");
  auto* data = reinterpret_cast<JsCdV3GeomAttr*>(msg->arg1);
  JsCdV3RegenCtx* ctx = nullptr;
  std::memcpy(&ctx, data->caller, sizeof ctx);
  if (!ctx || !ctx->tbl) return 1;
  if (!MatchedClass(OmBinObjClassIdx(Bin(), obj->idx))) return 0;
  PathEnvScope env;
  JsObjDoc* doc = JgOm;
  // The current document is put back on each return below, whatever the calls in between make
  // active.
  struct PutBack {
    JsObjDoc* doc;
    ~PutBack() { JgOm = doc; }
  } putBack{doc};
  // For the general geometry walk the layer and colour arrive with each object. For the other
  // kinds they were read once before the walk and must not be overwritten here.
  if (ctx->kind == kCdV3AssKindOther) {
    ctx->layer = data->layer;
    ctx->wire = data->wire;
  }
  int ref = -1;
  if (CdIdGet(obj->idx, kCdIdKindRegion, &ref) != 0 || ref < 1) return 0;
  if (OmBinObjClassIdx(Bin(), ref) != kCdV3refClass) return 1;
  const int pos = EntryOf(ctx, ref, nullptr);
  if (pos == -2) return 1;
  JsV3AssEnt* ent = Ent(ctx->tbl, pos);
  if (!ent) return 0;
  int proposed = -1;
  const int m = CdV3RegenMatch(obj, ctx, ent, &proposed);
  // Both a finished match and a refused one end here with status 0; one object that cannot be
  // matched is not a failure of the walk.
  if (m != 0) return 0;
  if (gPhase != kPhaseGeom) return 0;
  if (!ctx->items && JkListMk(2, sizeof(JsCdV3RegenItem), 10, 10, 0, &ctx->items) != 0) return 1;
  const JsCdV3RegenItem it{ref, obj->idx, ctx->kind, ctx->layer, proposed, ctx->wire};
  return JkListIns(ctx->items, ctx->items->count, &it) != 0 ? 1 : 0;
}

// Gives each hatch of the set the data of an adjacent hatch outside it. With set 5 and 7 and hatch
// 5 adjacent to 7 and 3, hatch 3 is the source, both 5 and 7 take its data, and 7 is then skipped
// as already aligned.
int CdV3RegenHatchSync(JsListObj* set, JsListObj* candidates) {
  if (!set || set->count == 0) return 0;
  const int keepPattern = KeepPattern();
  std::vector<int32_t> hs(static_cast<const int32_t*>(set->data), static_cast<const int32_t*>(set->data) + set->count);
  std::sort(hs.begin(), hs.end());
  std::set<int32_t> aligned;
  const std::set<int32_t> inSet(hs.begin(), hs.end());
  for (int32_t h : hs) {
    if (aligned.count(h)) continue;
    JsObjHandle hh{h, nullptr, 0};
    JsListObj* adj = nullptr;
    // The search runs only if the list was made; either failure skips this hatch and the others
    // still get their turn.
    if (JkListMk(2, sizeof(int32_t), 8, 8, 0, &adj) != 0 || CdV3FindAdjHat(&hh, adj, candidates) != 0) {
      JkListDel(&adj);
      continue;
    }
    std::vector<int32_t> a(static_cast<const int32_t*>(adj->data), static_cast<const int32_t*>(adj->data) + adj->count);
    JkListDel(&adj);
    JsHatAtInfo from{};
    bool found = false;
    // Only the first partner outside the set is asked for its data, even if others follow.
    for (int32_t x : a)
      if (!inSet.count(x)) {
        JsObjHandle xh{x, nullptr, 0};
        found = CdHatchAtGet(&xh, &from) == 0;
        break;
      }
    if (!found) continue;  // no partner outside the set: nothing to take over
    // The hatch itself goes in front so that it is aligned together with its neighbours from the
    // set.
    a.insert(a.begin(), h);
    for (int32_t x : a) {
      if (!inSet.count(x) || aligned.count(x)) continue;
      JsObjHandle xh{x, nullptr, 0};
      JsHatAtInfo at = from, own{};
      if (keepPattern && CdHatchAtGet(&xh, &own) == 0)
        std::memcpy(reinterpret_cast<uint8_t*>(&at) + kPatternFrom, reinterpret_cast<uint8_t*>(&own) + kPatternFrom,
                    kPatternBytes);
      if (CdHatchAtSet(&xh, kMaskAll, &at) == 0) aligned.insert(x);
    }
  }
  return 0;
}

// The second pass over the objects queued by the walks. It needs the items' state marks as the
// first pass left them, since only old items not yet taken may be claimed.
int CdV3RegenReassoc(JsCdV3RegenCtx* ctx) {
  if (!ctx || !ctx->tbl) return DbErrLog(kDbErrNullArg, "CdV3RegenReassoc");
  JsListObj* toAlign = nullptr;
  struct Free {
    JsListObj** l;
    ~Free() { JkListDel(l); }
  } freeAlign{&toAlign};
  auto addHatch = [&](int idx) {
    if (!toAlign && JkListMk(2, sizeof(int32_t), 10, 10, 0, &toAlign) != 0) return 1;
    const int32_t w = idx;
    return ListHas(toAlign, idx) ? 0 : JkListIns(toAlign, toAlign->count, &w);
  };
  const int n = ctx->items ? ctx->items->count : 0;
  for (int k = 0; k < n; ++k) {
    const JsCdV3RegenItem it = static_cast<const JsCdV3RegenItem*>(ctx->items->data)[k];
    bool fellBack = false, carried = false;
    int pos = EntryOf(ctx, it.v3ref, &fellBack);
    if (pos == -2) return 1;
    JsV3AssEnt* ent = Ent(ctx->tbl, pos);
    auto take = [&](JsV3AssItem* old) {
      // Equal kinds other than 0 carry everything, with the layer and colour saved when the object
      // was queued. Otherwise only the identity is copied and carried stays false, so a hatch
      // still goes on to the pattern alignment.
      if (it.kind == old->kind && it.kind != 0) {
        const int keepKind = ctx->kind;
        ctx->kind = it.kind, ctx->layer = it.layer, ctx->wire = it.wire;
        CdV3RegenXferAt(ctx, 0, nullptr, it.obj, static_cast<int>(old->elem));
        ctx->kind = keepKind;
        carried = true;
      } else {
        JsObjHandle nh{it.obj, nullptr, 0}, oh{static_cast<int>(old->elem), nullptr, 0};
        CopyUid(ctx->dir == 0 ? &nh : &oh, ctx->dir == 0 ? &oh : &nh, nullptr);
      }
      old->state[3] = 1;
    };
    bool done = false;
    if (ent && it.pos >= 0) {
      JsV3AssItem* old = Item(ent, 0, it.pos);
      if (old && old->state[3] == 0) {
        take(old);
        done = true;
      }
    }
    // The first round searches the entry of the object's own reference, the second that of the
    // view's first reference. The second is skipped when EntryOf already fell back on it or when
    // both are the same entry.
    for (int attempt = 0; ent && !done && attempt < 2; ++attempt) {
      int len = 0;
      const int* lbl = SrcLbl(it.obj, &len);
      for (int j = 0; lbl && ent->geom && j < ent->geom->count && !done; ++j) {
        JsV3AssItem* old = Item(ent, 0, j);
        if (old->state[3] || !old->lbl) continue;
        if (SameEdgeLbl(lbl, len, old->lbl, old->lblLen)) {
          take(old);
          done = true;
        }
      }
      if (done || fellBack || ctx->v3ref < 1) break;
      int first = -1;
      if (CdV3SrchSameV3ref(ctx->tbl->ents, ctx->tbl->sortIdx, ctx->v3ref, &first) != 0) return 1;
      fellBack = true;
      JsV3AssEnt* again = Ent(ctx->tbl, first);
      if (!again || again == ent) break;
      ent = again;
    }
    if (!carried && OmBinObjClassIdx(Bin(), it.obj) == kCdClsHatch && addHatch(it.obj) != 0) return 1;
  }
  // The side being written decides which hatches need aligning: here the new ones gathered above,
  // in direction 0 the old ones of each entry below.
  if (ctx->dir != 0) return CdV3RegenHatchSync(toAlign, nullptr);
  for (int e = 0; ctx->tbl->ents && e < ctx->tbl->ents->count; ++e) {
    JsV3AssEnt* ent = Ent(ctx->tbl, e);
    JsListObj *cand = nullptr, *left = nullptr;
    struct FreeBoth {
      JsListObj **a, **b;
      ~FreeBoth() {
        JkListDel(a);
        JkListDel(b);
      }
    } freeBoth{&cand, &left};
    for (int j = 0; ent->geom && j < ent->geom->count; ++j) {
      const JsV3AssItem* old = Item(ent, 0, j);
      if (old->kind != 0 || OmBinObjClassIdx(Bin(), static_cast<int>(old->elem)) != kCdClsHatch) continue;
      const int32_t w = static_cast<int32_t>(old->elem);
      if (!cand && JkListMk(2, sizeof(int32_t), 10, 10, 0, &cand) != 0) return 1;
      if (JkListIns(cand, cand->count, &w) != 0) return 1;
      if (old->state[3]) continue;
      if (!left && JkListMk(2, sizeof(int32_t), 10, 10, 0, &left) != 0) return 1;
      if (JkListIns(left, left->count, &w) != 0) return 1;
    }
    // Alignment needs at least one hatch that was taken. With 3 candidates and 1 left over the two
    // others can serve as source; with 3 left over there is none and the entry is skipped.
    if (left && left->count > 0 && cand->count > left->count) CdV3RegenHatchSync(left, cand);
  }
  return 0;
}

int CdV3RegenVuGeom(JsObjHandle* view, JsV3AssTbl* tbl, int dir, int strict, int allKinds, JsListObj* keep) {
  if (!view || !tbl) return DbErrLog(kDbErrNullArg, "CdV3RegenVuGeom");
  JsObjDoc* doc = JgOm;
  const R* p = CdView3Rec(view, 1);
  if (!p) return 1;
  // A copy of the record, so the type test after the first walk does not depend on the pointer
  // still being good.
  const R r = *p;
  JsCdV3RegenCtx ctx{};
  // Declared after the context and so destroyed before it; it frees the queued items and resets
  // the shared state on every return and after an exception.
  struct Exit {
    JsObjDoc* doc;
    JsCdV3RegenCtx* ctx;
    ~Exit() {
      JgOm = doc;
      JgOmActiveVBOFile = -1;
      JkListDel(&ctx->items);
      gPhase = 0;
    }
  } exitGuard{doc, &ctx};
  try {
    ctx.view = view->idx;
    ctx.v3ref = FirstRef(view);
    ctx.dir = dir;
    ctx.strict = strict;
    ctx.kind = kCdV3AssKindOther;
    ctx.tbl = tbl;
    ctx.keep = keep;
    gPhase = kPhaseGeom;
    {
      JsCdV3GeomAttr data{};
      JsCdV3RegenCtx* cp = &ctx;
      std::memcpy(data.caller, &cp, sizeof cp);
      JsObjMsg m;
      JsObjMsgInit(&m, kOmMethodTrav);
      m.arg1 = reinterpret_cast<uintptr_t>(&data);
      m.arg2 = reinterpret_cast<uintptr_t>(&CdV3RegenCollect);
      if (const int st = CdView3TravGeomAttr(view, &m, 0); st != 0) return st;
    }
    // The line kinds are walked only on request or for a detail view; other views end with the
    // general geometry.
    if (allKinds || r.type == kCdV3TypeDetail) {
      struct Walk {
        int phase, kind, attr;
        int (*trav)(JsObjHandle*, JsObjMsg*);
      };
      const Walk walks[] = {{kPhaseCent, kCdV3AssKindCentLine, 5, CdView3TravCentLine},
                            {kPhaseCent, kCdV3AssKindCentLine, 5, CdView3TravHidCentLine},
                            {kPhaseCent, kCdV3AssKindTopCent, 5, CdView3TravTopCent},
                            {kPhaseCent, kCdV3AssKindTopCent, 5, CdView3TravHidTopCent},
                            {kPhaseGeom, kCdV3AssKindThread, 6, CdView3TravThread},
                            {kPhaseGeom, kCdV3AssKindThread, 6, CdView3TravHidThread},
                            {kPhaseGeom, kCdV3AssKindThread, 6, CdView3TravThreadEnd},
                            {kPhaseGeom, kCdV3AssKindThread, 6, CdView3TravHidThreadEnd},
                            {kPhaseGeom, kCdV3AssKindBend, 13, CdView3TravBendLine},
                            {kPhaseGeom, kCdV3AssKindBend, 13, CdView3TravHidBendLine}};
      for (const Walk& w : walks) {
        gPhase = w.phase;
        ctx.kind = w.kind;
        ctx.layer = kLayerUnset;
        // Reset before each walk, so a kind without attributes of its own does not inherit those
        // of the walk before.
        ctx.wire = JsWireAt{kWireUnset, 0, 0, 0};
        CdView3GetLnAttr(view, w.attr, &ctx.wire, &ctx.layer);
        SendTrav(view, &ctx, w.trav);  // the results are not asked
      }
    }
    gPhase = 0;
    // Strict matching stops at the first pass: what was queued is freed by the exit guard without
    // a looser match.
    if (strict == 0 && ctx.items && ctx.items->count > 0) return CdV3RegenReassoc(&ctx);
    return 0;
  } catch (...) {
    return DbErrCaught("CdV3RegenVuGeom");
  }
}

// The hit tests, grips and terminator definition of the drafting symbols.
#include "tablesym/CdSymHit.h"

#include <memory>
#include <vector>

#include "access/ActiveSlotScope.h"
#include "access/CdTarg.h"
#include "access/CdTargSet.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "common/JkException.h"
#include "core/JkMem.h"
#include "curve/CdCop2.h"
#include "disp/DispColorBuf.h"
#include "disp/DispPubVars.h"
#include "display/CdDispAttr.h"
#include "display/PickDeviceScope.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmObj.h"
#include "pick/CdPickRec.h"
#include "sheet/CdSymbol.h"
#include "tablesym/CdSym.h"
#include "tablesym/CdSymCop.h"
#include "tablesym/CdSymInt.h"

using Halvern::Tarvo::Db::ActiveSlotScope;
using Halvern::Tarvo::Db::PickDeviceScope;

namespace {

namespace Sym = Halvern::Tarvo::Db::Sym;

// The symbol read into a cleared record, released on every way out.
class Symbol {
 public:
  // The braces on sym_ clear the record before this body runs, so a read that is skipped or fails
  // leaves something the destructor can still release. The checks run left to right: the class is
  // asked only with an active bin and an index of at least 1, and the record is read only for a
  // symbol object.
  explicit Symbol(int index) {
    JsObjHandle h{index, nullptr, 0};
    JsObjBin* bin = JgOm ? JgOm->activeBin : nullptr;
    ok_ = bin && index >= 1 && OmBinObjClass(bin, &h) == kCdClsSymbol && CdSymbolGet(&h, &sym_) == 0;
  }
  ~Symbol() { CdSymFree(&sym_); }
  Symbol(const Symbol&) = delete;
  Symbol& operator=(const Symbol&) = delete;
  bool ok() const { return ok_; }
  JsCdSym& get() { return sym_; }

 private:
  JsCdSym sym_{};
  bool ok_ = false;
};

// The pick environment of the terminator and bend tests: a copy of the
// standard pick settings with the cursor, pick mode -5 and the picked point
// and its projection wanted, bin slot 0, the target's matrix, the pick
// device. Each stream asked is drawn as a temporary display object, sent
// the pick message and deleted again.
class PickEnv {
 public:
  // The members are built in declaration order, so the target's matrix is set in the body once the
  // bin slot and pick device are in place. Destruction runs in reverse, device before slot.
  PickEnv(float x, float y) : rec_(std::make_unique<JsPickRec>(JgPickStd)), slot_(0), device_(x, y) {
    rec_->devPnt[0] = rec_->scrPnt[0] = x;
    rec_->devPnt[1] = rec_->scrPnt[1] = y;
    rec_->mode = kCdSymPickMode;
    rec_->wantPnt = 1;
    rec_->wantProjPnt = 1;
    rec_->hitCount = 0;
    CdTargXform();
  }
  bool ok() const { return slot_.status() == 0 && JgOm && JgOm->activeBin; }
  // Whether the first words of the stream (record count records) are hit.
  bool Hit(const float* stream, int words, int records) {
    if (!ok() || !stream || words < 1) return false;
    // Word 0 holds the record count. It is overwritten in a copy, so the caller's stream stays
    // intact and can be tested again with a longer prefix.
    std::vector<float> copy(stream, stream + words);
    copy[0] = static_cast<float>(records);
    int idx = -1;
    if (CdCop2Create(kCdCop2PickFlag, words, copy.data(), &idx) != 0 || idx < 1) return false;
    JsObjMsg m;
    JsObjMsgInit(&m, kOmMethodPick);
    m.arg1 = reinterpret_cast<uintptr_t>(rec_.get());
    // The answer is kept in a local because the temporary object must be deleted whether it was
    // hit or not.
    const bool hit = OmDocObjMsgIdx(JgOm, JgOm->activeBin, idx, &m) == kCdSymPickHit;
    OmDocObjDelIdx(JgOm, JgOm->activeBin, idx);
    return hit;
  }

  static constexpr uint8_t kCdCop2PickFlag = 101;  // the class flag of the temporary objects

 private:
  std::unique_ptr<JsPickRec> rec_;
  ActiveSlotScope slot_;
  PickDeviceScope device_;
};

// The records one terminator writes.
int TermRecords(const JsCdSymTerm& t) {
  JsCdSymCop buf{};
  const int st = CdSymCopTerm(&buf, &t);
  JkMemFree(&buf.data);
  return st == 0 ? buf.records : -1;
}

int TermHit(int symbol, float x, float y) {
  Symbol s(symbol);
  if (!s.ok() || CdSymEval(&s.get()) != 0) return 0;
  int words = 0, count = 0;
  float* stream = nullptr;
  int32_t* ends = nullptr;
  const int st = CdSymTermCopious(&s.get(), &words, &stream, &count, &ends);
  JkScopeExit release([&] {
    JkMemFree(&stream);
    JkMemFree(&ends);
  });
  if (st != 0 || !stream || words < 1) return 0;
  const int records = static_cast<int>(stream[0]);
  PickEnv env(x, y);
  // Anything but a weld with two or more terminators is tested as one whole stream, so the answer
  // is just 0 or 1.
  if (s.get().kind != kCdSymWeld || count < 2) return env.Hit(stream, words, records) ? 1 : 0;
  // The leading records, then the terminators one more at a time.
  JsListObj* list = s.get().u.weld.elements;
  // Starts as the total and loses each terminator's records in the loop, which leaves the count of
  // the records before the first terminator. With 9 records and terminators of 2 and 3, it ends at
  // 4.
  int prefix = records;
  std::vector<int> termRecs;
  for (int i = 0; list && i < list->count; ++i) {
    const JsCdSymEnt* e = Sym::EntAt(list, i);
    if (!e) return 0;
    if (e->type != kCdSymEntTerm) continue;
    const int n = TermRecords(e->u.term);
    if (n < 0) return 0;
    termRecs.push_back(n);
    prefix -= n;
  }
  // The list and the stream must agree on the number of terminators, or ends[i] and termRecs[i]
  // would not describe the same one.
  if (static_cast<int>(termRecs.size()) != count) return 0;
  for (int i = 0; i < count; ++i) {
    // Continuing that example, the prefixes tested hold 6 and then 9 records. Since the shorter
    // prefix missed, a hit on the longer one belongs to the terminator just added. Records ahead
    // of the first terminator are part of the first test.
    prefix += termRecs[static_cast<size_t>(i)];
    if (ends[i] < 1 || ends[i] > words) return 0;
    if (env.Hit(stream, ends[i], prefix)) return i + 1;
  }
  return 0;
}

int BendHit(int symbol, float x, float y) {
  Symbol s(symbol);
  if (!s.ok() || s.get().kind != kCdSymSurF) return 0;
  const JsCdSymSurF& f = s.get().u.surF;
  if (f.leaderCount < 2 || !f.extLine || f.orientation != 0) return 0;
  const double half = f.extSize * f.scale / 2.0;
  const double* p0 = f.leader[0];
  const double* p1 = f.leader[1];
  // One record holding a single point, shifted in x only. With extSize 4, scale 2 and leader x
  // running from 10 to 20, half is 4 and the point lies at x 24; equal x values shift it left.
  const float stream[4] = {1.0f, 1.0f, static_cast<float>(p1[0] > p0[0] ? p1[0] + half : p1[0] - half),
                           static_cast<float>(p1[1])};
  PickEnv env(x, y);
  return env.Hit(stream, 4, 1) ? 1 : 0;
}

int JogsHit(int symbol, float x, float y) {
  Symbol s(symbol);
  if (!s.ok() || s.get().kind != kCdSymWeld) return 0;
  const JsCdSymWeld& w = s.get().u.weld;
  if (w.jogCount < 1 || !w.jogs) return 0;
  YeDispPubVars* dv = YeDispPubVars::get(nullptr);
  if (!dv || !dv->fn.point) return 0;
  PickDeviceScope device(x, y);
  // Jog points are stored as flat x, y pairs, so jog i sits at 2i and 2i + 1. The first one hit
  // ends the search.
  for (int i = 0; i < w.jogCount; ++i) {
    DiPointRec p{};
    for (int k = 0; k < 3; ++k) p.rgb[k] = JgActiveWireAt.rgb[k];
    p.p[0] = static_cast<float>(w.jogs[2 * i]);
    p.p[1] = static_cast<float>(w.jogs[2 * i + 1]);
    if (dv->fn.point(&p) != 0) return i + 1;
  }
  return 0;
}

// Keeps exceptions from leaving the exported hit tests: one is logged under the operation's name
// and answered as not hit.
template <class F>
int NotHit(const char* op, F f) {
  try {
    return f();
  } catch (...) {
    DbErrCaught(op);
    return 0;
  }
}

}  // namespace

int CdSymTermHitTest(int symbol, float x, float y) {
  return NotHit("CdSymTermHitTest", [&] { return TermHit(symbol, x, y); });
}

int CdSymBendHitTest(int symbol, float x, float y) {
  return NotHit("CdSymBendHitTest", [&] { return BendHit(symbol, x, y); });
}

int CdSymJogsHitTest(int symbol, float x, float y) {
  return NotHit("CdSymJogsHitTest", [&] { return JogsHit(symbol, x, y); });
}

int CdSymGripsEval(JsCdSym* sym) {
  if (!sym) return DbErrLog(kDbErrNullArg, "CdSymGripsEval");
  if (sym->kind != kCdSymWeld) return 0;
  try {
    JsCdSymWeld& w = sym->u.weld;
    if (CdSymEntListMk(sym) != 0) return 1;  // the evaluated list released first
    for (int i = 0; w.jogs && i < w.jogCount; ++i) {
      JsCdSymEnt e{};
      e.type = kCdSymEntPoint;
      e.u.point = JsCdSymPoint{w.jogs[2 * i], w.jogs[2 * i + 1]};
      if (Sym::EntAppend(w.elements, e) != 0) {
        // A partly filled list is dropped, so the caller gets either every grip or no list.
        JkListDel(&w.elements);
        return 1;
      }
    }
    return 0;
  } catch (...) {
    JkListDel(&sym->u.weld.elements);
    return DbErrCaught("CdSymGripsEval");
  }
}

int CdSymTermDefine(int symbol, int set, int* type, double* size) {
  if (!type || !size) return DbErrLog(kDbErrNullArg, "CdSymTermDefine");
  try {
    Symbol s(symbol);
    if (!s.ok()) return 1;
    JsCdSym& d = s.get();
    // The kind decides which union member is valid, so both pointers are chosen by it and stay
    // null for other kinds.
    int32_t* t = d.kind == kCdSymSurF ? &d.u.surF.trmType : d.kind == kCdSymWeld ? &d.u.weld.trmType : nullptr;
    double* z = d.kind == kCdSymSurF ? &d.u.surF.trmSize : d.kind == kCdSymWeld ? &d.u.weld.trmSize : nullptr;
    if (!t || !z) return 1;
    if (set == 0) {
      *type = *t;
      *size = *z;
      return 0;
    }
    *t = *type;
    *z = *size;
    // Until this write the new values exist only in the local record, which is released on return.
    JsObjHandle h{symbol, nullptr, 0};
    return CdSymbolSet(&h, &d) != 0 ? 1 : 0;
  } catch (...) {
    return DbErrCaught("CdSymTermDefine");
  }
}

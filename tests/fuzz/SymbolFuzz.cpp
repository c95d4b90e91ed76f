// Drafting symbols of arbitrary fields: a surface finish, weld or quadrant
// mark record filled from the input is evaluated, drawn and released.
// Every answer is 0 or 1; each stream made is as long as the walk over it
// measures; each terminator ends within its stream and in order; nothing is
// left allocated.
//
// The input: byte 0 the kind (by its value mod 3: 4, 1, 2), byte 1 the
// display flags, then the bytes of the record (JsCdSym) as far as the input
// holds them, then, for a weld, its jog and arrow points (two doubles
// each). The record's lists and arrays are its own: its pointers are
// cleared, its texts ended, and its point counts kept to eight each.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "FuzzFonts.h"
#include "OmTestAdd.h"
#include "access/CdTarg.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "om/OmDoc.h"
#include "om/OmGlobals.h"
#include "style/JsStyAttr.h"
#include "tablesym/CdSym.h"
#include "tablesym/CdSymCop.h"

namespace {

JsTargObj gTarg{};

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "symbol_fuzz: %s\n", what.c_str());
  std::abort();
}

template <size_t N>
void End(char (&text)[N]) {
  text[N - 1] = '\0';
}

// An array of n points from the input at *at (zero where it runs out).
double* Points(const uint8_t* data, size_t size, size_t* at, int n) {
  if (n <= 0) return nullptr;
  double* p = nullptr;
  const size_t bytes = static_cast<size_t>(n) * 2 * sizeof(double);
  if (JkMemAlloc(bytes, &p) != 0) return nullptr;
  std::memset(p, 0, bytes);
  const size_t take = *at < size ? std::min(bytes, size - *at) : 0;
  if (take) std::memcpy(p, data + *at, take);
  *at += take;
  return p;
}

void Check(const float* stream, int words, const char* what) {
  int len = -1;
  if (CdSymCopLen(stream, &len) != 0 || len != words)
    Fail(std::string(what) + ": the walk measures " + std::to_string(len) + " of " + std::to_string(words) + " words");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (!std::getenv("TARVO_DATA_DIR")) setenv("TARVO_DATA_DIR", TARVO_FUZZ_DATA_DIR, 0);
  FuzzFontsSetup("symbol_fuzz");
  JkErrDisable();  // refusals are expected; the log would only grow
  // A sheet target, in whose bin the texts are laid out.
  JsObjDoc* doc = nullptr;
  const int om = OmInit();
  if (om != 0) Fail("the object manager does not start: " + std::to_string(om));
  if (OmDocNew(nullptr, &doc) != 0) Fail("no document");
  JgOm = doc;
  std::strcpy(doc->activeBin->name, "sheet1");
  doc->bins[kCdTargSlot] = doc->activeBin;
  int32_t word = 0;
  JsOmAddHead head = TestAddHead(&word, sizeof word, OmClassWord(475, 0));
  int idx = -1;
  if (OmDocObjAdd(doc, doc->activeBin, &head, &idx) != 0) Fail("no target object");
  gTarg.cls = 90;
  gTarg.handle = {idx, nullptr, 0};
  JgTargObj = &gTarg;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const long live = JkMemTestLiveBlocks();
  static const int32_t kKinds[3] = {kCdSymQuad, kCdSymSurF, kCdSymWeld};
  JsCdSym sym;
  std::memset(&sym, 0, sizeof sym);
  size_t at = 2;
  const size_t take = std::min(sizeof sym, size - at);
  std::memcpy(&sym, data + at, take);
  at += take;
  sym.kind = kKinds[data[0] % 3];
  const uint8_t flags = data[1];
  switch (sym.kind) {
    case kCdSymSurF: {
      JsCdSymSurF& f = sym.u.surF;
      f.elements = nullptr;
      for (auto& t : f.texts) End(t);
      End(f.fontName);
      End(f.fontName2);
      break;
    }
    case kCdSymWeld: {
      JsCdSymWeld& w = sym.u.weld;
      w.elements = nullptr;
      for (auto& t : w.texts) End(t);
      End(w.tailText);
      End(w.fontName);
      End(w.fontName2);
      w.jogCount = static_cast<int32_t>(static_cast<uint32_t>(w.jogCount) % 9);
      w.arrowCount = static_cast<int32_t>(static_cast<uint32_t>(w.arrowCount) % 9);
      w.jogs = Points(data, size, &at, w.jogCount);
      w.arrows = Points(data, size, &at, w.arrowCount);
      if ((w.jogCount && !w.jogs) || (w.arrowCount && !w.arrows)) Fail("no memory for the points");
      break;
    }
    default: sym.u.quad.elements = nullptr; break;
  }
  const int st = CdSymEval(&sym);
  if (st != 0 && st != 1) Fail("CdSymEval answers " + std::to_string(st));
  int words = 0;
  float* stream = nullptr;
  const int cst = CdSymCopious(&sym, flags, &words, &stream);
  if (cst != 0 && cst != 1) Fail("CdSymCopious answers " + std::to_string(cst));
  if (cst == 0) Check(stream, words, "the symbol's stream");
  if (cst != 0 && (words != 0 || stream)) Fail("a failed stream leaves an output");
  JkMemFree(&stream);
  int count = 0;
  int32_t* ends = nullptr;
  const int tst = CdSymTermCopious(&sym, &words, &stream, &count, &ends);
  if (tst != 0 && tst != 1) Fail("CdSymTermCopious answers " + std::to_string(tst));
  if (tst == 0) {
    Check(stream, words, "the terminators' stream");
    for (int i = 0; i < count; ++i)
      if (ends[i] < 7 || ends[i] > words || (i > 0 && ends[i] < ends[i - 1])) Fail("a terminator ends outside");
  }
  JkMemFree(&stream);
  JkMemFree(&ends);
  CdSymFree(&sym);
  FuzzFontsRelease();  // what the font module keeps of the texts
  if (JkMemTestLiveBlocks() != live) Fail("blocks left behind");
  JkErrTestClear();
  return 0;
}

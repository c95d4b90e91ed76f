// Dimension text formatting on arbitrary templates: the template's bytes
// (in a buffer of exactly their length, without a terminator, so that a
// read past the text is a finding) and up to three numbered values come
// from the input, the style is fixed but for the switches the first bytes
// set. dmDimTextFmt answers 0 or 1; after 0 the block is ready and every
// piece's text is terminated inside its list; after 1 the piece list is
// released and its descriptor zeroed; releasing the block gives back
// every block of memory the call took. Texts are measured in the fixture
// fonts (FuzzFonts.h).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "FuzzFonts.h"
#include "core/JkMem.h"
#include "dimcalc/DmTextFmt.h"
#include "dimcalc/DmTextInfo.h"
#include "dimeval/DimenInit.h"
#include "dimeval/JsDimAttr.h"
#include "dimeval/JsDimOut.h"

namespace {

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "dimtext_fuzz: %s\n", what.c_str());
  std::abort();
}

const int kTypes[] = {1, 3, 30, 48, 64, 65, 70, 76, 87, 91};
const char* const kTols[] = {"0.1", "-0.05", "H7", "\"+a", "", "0", "g6", "+0.02"};

void CheckPieces(const JsDimTextBndl& b) {
  if (b.lines.count < 0 || b.lines.count > b.lines.capacity) Fail("more pieces than the list holds");
  const auto* items = static_cast<const JsDmTextLine*>(b.lines.data);
  for (int i = 0; i < b.lines.count; ++i) {
    const JsDimVList& c = items[i].chars;
    if (!c.data) continue;
    if (c.kind != kDmVLByte || c.count < 0 || c.count >= c.capacity) Fail("a piece's text outside its list");
    if (static_cast<const char*>(c.data)[c.count] != '\0') Fail("a piece's text not terminated");
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (!std::getenv("TARVO_DATA_DIR")) setenv("TARVO_DATA_DIR", TARVO_FUZZ_DATA_DIR, 0);
  FuzzFontsSetup("dimtext_fuzz");
  if (JkDimenInit(0, 0) != 0) Fail("the dimension module does not start");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  JsDimAttr a{};
  dmAttrSet(2, &a);
  const uint8_t sw = data[1];
  JsDimTextPlace tp{};
  tp.type = kTypes[data[0] % (sizeof kTypes / sizeof kTypes[0])];
  tp.value = 12.5 + data[0];
  tp.value2 = 2.0;
  tp.value3 = 3.0;
  a.compSymbol = sw & 1;
  a.enableTol2 = (sw >> 1) & 1;
  a.tolType = (sw >> 2) & 7;
  a.altFlag = (sw >> 5) & 1;
  a.altPos = (sw >> 6) & 1 ? 2 : 1;
  tp.fixed2 = sw >> 7;
  a.tolZoneFmt = 1 + (data[2] >> 4) % 4;
  a.tolFitFmt = 1 + (data[2] >> 6);
  std::snprintf(a.tolPlus, sizeof a.tolPlus, "%s", kTols[data[2] % 8]);
  std::snprintf(a.tolMinus, sizeof a.tolMinus, "%s", kTols[(data[2] >> 3) % 8]);
  // The numbered values: four bytes each.
  size_t pos = 3;
  const int vals = data[2] & 3;
  JsDmNumVal nv[3] = {};
  for (int i = 0; i < vals && pos + 4 <= size; ++i, pos += 4) {
    nv[i].number = data[pos] % 5;
    nv[i].tolType = data[pos + 1] % 8;
    nv[i].angular = data[pos + 2] & 1;
    nv[i].precision = static_cast<int>(data[pos + 3] % 14) - 2;
    nv[i].altPrecision = nv[i].tolPrecision = nv[i].altTolPrecision = -1;
    nv[i].value = data[pos + 3] * 0.75;
    std::snprintf(nv[i].tolUpper, sizeof nv[i].tolUpper, "%s", kTols[data[pos + 1] % 8]);
    tp.numVals = JsDimVList{0, kDmVLInfoObj, 3, i + 1, nv};
  }
  // The template, in a buffer of its exact length.
  const size_t n = size - pos;
  std::unique_ptr<char[]> text(new char[n > 0 ? n : 1]);
  if (n > 0) std::memcpy(text.get(), data + pos, n);
  tp.text = JsDimVList{0, kDmVLByte, static_cast<int32_t>(n), static_cast<int32_t>(n), n > 0 ? text.get() : nullptr};
  const long live = JkMemTestLiveBlocks();
  JsDimTextBndl block{};
  const int st = dmDimTextFmt(&tp, &a, &block);
  if (st != 0 && st != 1) Fail("an answer other than 0 and 1");
  if (st == 0) {
    if (block.visible != 1) Fail("a formatted block not ready");
    CheckPieces(block);
  } else if (block.lines.data || block.lines.count || block.lines.capacity) {
    Fail("a failed format kept its pieces");
  }
  dmTextBndlFree(&block);
  FuzzFontsRelease();  // what the font module keeps of the texts
  if (JkMemTestLiveBlocks() != live) Fail("memory left behind");
  return 0;
}

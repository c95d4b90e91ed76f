// Drawing-table cell formulas on arbitrary texts: a small table (up to 4
// by 4 cells, its kind and reference base from the third byte) whose cells
// hold the input's texts, a formula and two offsets (the first two bytes).
// The formula's tokens are whole (types and subtypes in range, the end
// token last, no blank left); every range parses to a rectangle inside the
// table or to error 4 or 5; the copy answers 0 and keeps the leading "=";
// the formula and every cell's text evaluate at every cell to a text (or,
// without "=", to 1); no evaluation stack entry and no block of memory is
// left after each call; nesting and long evaluations end in their bounds.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/JkMem.h"
#include "core/JkStr.h"
#include "tablesym/CdTblFormula.h"
#include "tablesym/CdTblList.h"
#include "tablesym/TblFormula.h"

namespace {

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "formula_fuzz: %s\n", what.c_str());
  std::abort();
}

const int kKinds[] = {kCdTableUser, kCdTableBom, kCdTableHole, kCdTableWeld};

void CheckTokens(TblFormula& f, const JsCdTbl& t) {
  f.TblFormulaTokenize();
  f.TblFormulaClassify();
  const TblTokenList& toks = f.Tokens();
  if (toks.empty() || toks.back().type != kTblUnclassified || toks.back().subtype != kTblNothing) {
    Fail("the token list does not end in the end token");
  }
  for (const TblFormulaToken& tok : toks) {
    if (tok.type < kTblOperand || tok.type > kTblUnclassified || tok.type == kTblWhitespace) Fail("a token's type");
    if (tok.subtype < kTblNothing || tok.subtype > kTblVariableRef) Fail("a token's subtype");
    if (tok.subtype != kTblRange) continue;
    f.SetError(kTblErrNone);
    TblRect r{};
    f.TblRangeParse(tok, &r);
    const int err = f.Error();
    if (err != kTblErrNone && err != kTblErrRef && err != kTblErrName) Fail("a range's error " + std::to_string(err));
    if (err == kTblErrNone &&
        (r.r0 < 0 || r.r0 > r.r1 || r.r1 >= t.rows || r.c0 < 0 || r.c0 > r.c1 || r.c1 >= t.cols)) {
      Fail("a range outside its table: " + std::string(tok.text.c_str()));
    }
  }
}

void CheckEval(JsCdTbl* t, int row, int col, const std::string& text) {
  const long live = JkMemTestLiveBlocks();
  char* out = nullptr;
  const int st = CdTblCellFormulaEval(t, row, col, text.c_str(), &out);
  const bool formula = !text.empty() && text[0] == '=';
  if (st != (formula ? 0 : 1)) Fail("evaluation status " + std::to_string(st));
  if (formula != (out != nullptr)) Fail("an evaluation's output");
  JkMemFree(&out);
  if (TblEvalStackDepth() != 0) Fail("the evaluation stack is not empty");
  if (JkMemTestLiveBlocks() != live) Fail("an evaluation left memory behind");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  const int rowOfs = static_cast<int8_t>(data[0]);
  const int colOfs = static_cast<int8_t>(data[1]);
  // The texts: the formula, then the cells row by row.
  std::vector<std::string> texts(1);
  for (size_t i = 3; i < size; ++i) {
    if (data[i] == '\n' || data[i] == '\0') {
      texts.emplace_back();
    } else {
      texts.back() += static_cast<char>(data[i]);
    }
  }
  const long live = JkMemTestLiveBlocks();
  JsCdTbl t{};
  t.rows = 1 + (data[2] & 3);
  t.cols = 1 + ((data[2] >> 2) & 3);
  t.at.caption = (data[2] >> 4) & 3;
  t.kind = kKinds[data[2] >> 6];
  if (CdTblListCrt(kCdTblCells, &t) != 0) Fail("the cell list");
  for (int i = 0; i < t.rows * t.cols && i + 1 < static_cast<int>(texts.size()); ++i) {
    void* p = nullptr;
    if (CdTblListInq(kCdTblCells, i, &t, &p) != 0) Fail("a cell");
    static_cast<JsCdCell*>(p)->text = JkStrDup(texts[static_cast<size_t>(i) + 1].c_str());
  }
  const std::string& formula = texts[0];
  {
    TblFormula f(formula.c_str(), &t, 0, 0);
    CheckTokens(f, t);
  }
  if (TblEvalStackDepth() != 0) Fail("the tokenizer's formula stays on the evaluation stack");
  char* copy = JkStrDup(formula.c_str());
  if (CdTblFormulaCopy(rowOfs, colOfs, &copy) != 0) Fail("the copy failed");
  if (!formula.empty() && formula[0] == '=' && copy[0] != '=') Fail("the copy lost its \"=\"");
  if ((formula.empty() || formula[0] != '=') && formula != copy) Fail("the copy changed a text without \"=\"");
  JkMemFree(&copy);
  if (TblEvalStackDepth() != 0) Fail("the copy stays on the evaluation stack");
  for (int r = 0; r < t.rows; ++r) {
    for (int c = 0; c < t.cols; ++c) {
      CheckEval(&t, r, c, formula);
      void* p = nullptr;
      if (CdTblListInq(kCdTblCells, r * t.cols + c, &t, &p) != 0) Fail("a cell");
      const char* own = static_cast<JsCdCell*>(p)->text;
      if (own) CheckEval(&t, r, c, own);
    }
  }
  CdTblFree(&t);
  if (JkMemTestLiveBlocks() != live) Fail("the table left memory behind");
  return 0;
}

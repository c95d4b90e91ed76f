#pragma once
// The formula object of drawing-table cells: a cell text beginning with
// "=" cut into classified tokens, which the reference shifter rewrites when
// cells are copied and the evaluator computes against the table's cells.
#include <cstdint>

#include "DbApi.h"
#include "core/JkAllocator.h"
#include "tablesym/CdTable.h"

// Token types.
enum TblTokenType : int32_t {
  kTblOperand = 0,          // a literal, reference, error or the text of a quoted string
  kTblFunction = 1,         // a function name with "(" (Start) or its ")" (Stop)
  kTblSubexpression = 2,    // a bare "(" (Start) or its ")" (Stop)
  kTblArgument = 3,         // the "," between function arguments
  kTblOperatorPrefix = 4,   // unary minus
  kTblOperatorInfix = 5,    // an operator between two operands
  kTblOperatorPostfix = 6,  // "%"
  kTblWhitespace = 7,       // a run of blanks (first pass only)
  kTblUnclassified = 8,     // text cut off by a quote, brace or reference opener; the end token
};

// Token subtypes.
enum TblTokenSubtype : int32_t {
  kTblNothing = 0,        // not classified yet; the end token
  kTblStart = 1,          // Function, Subexpression openers
  kTblStop = 2,           // their closers
  kTblText = 3,           // Operand from a double-quoted string
  kTblNumber = 4,         // Operand that reads as a number
  kTblLogical = 5,        // Operand TRUE / FALSE; comparison operators
  kTblError = 6,          // Operand that is an error literal
  kTblRange = 7,          // any other Operand: a cell reference, range or name
  kTblMath = 8,           // arithmetic operators
  kTblConcatenation = 9,  // "&"
  kTblIntersection = 10,  // the blank between two ranges
  kTblUnion = 11,         // "," outside a function's argument list
  kTblColumnRef = 12,     // Operand from "<TC_" name ">"
  kTblVariableRef = 13,   // Operand from "<TV_" name ">"
};

// One token.
struct TblFormulaToken {
  JkString text;     // the token's text (a value's text during evaluation)
  int32_t type;      // TblTokenType
  int32_t subtype;   // TblTokenSubtype
  int32_t pos = -1;  // offset in the trimmed formula where the token's text starts, -1 none
};
using TblTokenList = JkVector<TblFormulaToken>;

// Error codes of an evaluation; each shows as its text.
enum TblFormulaError : int32_t {
  kTblErrNone = 0,
  kTblErrNull = 1,   // "#NULL!": empty intersection of ranges
  kTblErrDiv0 = 2,   // "#DIV/0!": a divisor below 1e-12 in size; AVERAGE of no values
  kTblErrValue = 3,  // "#VALUE!": a text where a value is needed; a range outside an aggregate
  kTblErrRef = 4,    // "#REF!": a reference outside the table
  kTblErrName = 5,   // "#NAME?": a malformed reference; a range as an operand; an unknown function
  kTblErrNum = 6,    // "#NUM!": a literal; also an evaluation nested too deep or too long (below)
  kTblErrNA = 7,     // "#N/A": tokens left over; a missing ")"; an unexpected comparison
  kTblErrFunc = 8,   // "#FUNC!": IF with more than three arguments; arguments not closed by ")"
};
// The text of a code ("" for 0 and unknown codes); the code of a text (0
// for any other text).
TARVO_DB_API const char* TblFormulaErrorText(int code);
TARVO_DB_API int TblFormulaErrorCode(const char* text);

// Bounds of one evaluation (a cell's formula with the formulas of the cells
// it reads): nested parentheses, calls and cell formulas together at most
// kTblNestMax deep, at most kTblEvalBudget cells read. Past either the
// evaluation ends with "#NUM!".
constexpr int kTblNestMax = 100;
constexpr long kTblEvalBudget = 100000;

// A rectangle of grid indices.
struct TblRect {
  int32_t r0;  // first row
  int32_t c0;  // first column
  int32_t r1;  // last row
  int32_t c1;  // last column
};

class TARVO_DB_API TblFormula {
 public:
  // Takes the text (blanks and tabs around it removed), the table (null
  // reads as a blank one of 999999 rows and 676 columns), the grid row and column of its cell, and puts the
  // cell on the evaluation stack; the destructor takes it off. Throws
  // JkMemRefused (nothing pushed) when out of memory.
  TblFormula(const char* text, const JsCdTbl* tbl, int row, int col);
  ~TblFormula();
  TblFormula(const TblFormula&) = delete;
  TblFormula& operator=(const TblFormula&) = delete;

  // A new text, trimmed the same way (the tokens are kept until the next
  // TblFormulaTokenize).
  void SetFormula(const char* text);
  const JkString& Formula() const { return formula_; }

  // The first pass (raw tokens) and the second (the final token list with
  // the end token). Nothing for a text shorter than two characters or not
  // beginning with "=".
  void TblFormulaTokenize();
  void TblFormulaClassify();
  const TblTokenList& RawTokens() const { return raw_; }
  const TblTokenList& Tokens() const { return tokens_; }

  // References. A cell part ("$A$1"): its grid row and column; false when
  // the cell pattern is not in it.
  bool TblCellRefParse(const char* part, int* row, int* col) const;
  // A Range token into *rect (bounding box of its ":" parts, clamped to the
  // table); sets the error to 5 (malformed) or 4 (outside). Another subtype
  // leaves the rectangle at (999999, 999999, 0, 0).
  void TblRangeParse(const TblFormulaToken& tok, TblRect* rect);
  // The formula with every reference moved by the offsets; false when there
  // is nothing to do (no tokens, both offsets 0). A reference that would
  // leave the sheet (rows 1..999999, columns A..ZZ) becomes "#REF!"; a
  // malformed one (error 5) and one whose text does not stand in the formula
  // as it reads (a quoted name) stay as they are.
  bool TblFormulaShiftRefs(int rowOfs, int colOfs, JkString* out);

  // Evaluation: tokenizes, classifies and evaluates; the result token then
  // holds the result or an error text. Result: that text; false when the
  // formula gave none.
  void TblFormulaCalc();
  bool TblFormulaResult(JkString* out);

  int Error() const { return error_; }
  void SetError(int code) { error_ = code; }

  // The text of a cell as formulas see it ("" for a cell outside the table,
  // without text, covered, or on the evaluation stack); a formula cell is
  // evaluated.
  JkString TblCellText(int row, int col);
  // The value of a column ("<TC_") or variable ("<TV_") reference in the
  // current row into out (cleared first); false when it was not looked up.
  bool TblColumnRefValue(const char* name, char* out, int size);
  bool TblVariableRefValue(const char* name, char* out, int size);

 private:
  void Add(JkString* pending, char c, size_t at);
  void Emit(JkString* pending, int type, int subtype);
  void Push(const TblFormulaToken& opener);
  void Pop();

  // Evaluation levels, lowest precedence first.
  bool TblEvalCompare(TblFormulaToken* out);
  bool TblEvalAdditive(TblFormulaToken* out);
  bool TblEvalMultiplicative(TblFormulaToken* out);
  bool TblEvalPower(TblFormulaToken* out);
  bool TblEvalUnary(TblFormulaToken* out);
  bool TblEvalPrimary(TblFormulaToken* out);
  bool EvalRange(TblFormulaToken* out);
  bool EvalFunction(TblFormulaToken* out);
  bool TblEvalColumnTotal(TblFormulaToken* out);
  bool TblExpectValue(const TblFormulaToken& t);
  bool BothValues(const TblFormulaToken& a, const TblFormulaToken& b);
  const TblFormulaToken* Cur() const;
  bool AtEnd() const;
  bool Nest();
  void Unnest();

  JkString formula_;          // the trimmed text
  TblTokenList tokens_;       // the final tokens, the end token last
  TblTokenList raw_;          // the first pass's tokens
  TblTokenList stack_;        // openers whose closer has not been seen
  int32_t pendAt_ = -1;       // where the pending text of the scanner starts
  const JsCdTbl* tbl_;        // the table whose cells are read, null a blank one
  int row_;                   // grid row of the formula's cell
  int col_;                   // grid column of the formula's cell
  size_t cur_ = 0;            // current token index
  int func_ = -1;             // current function index, -1 none
  int count_ = 0;             // values counted by the current aggregate
  bool hasResult_ = false;    // whether the evaluation gave a result
  TblFormulaToken result_{};  // the result or the error text
  int error_ = kTblErrNone;   // TblFormulaError of the evaluation
  int nested_ = 0;            // levels this object holds in the evaluation's nesting
};

// Shifts one reference part ("$A$1", "B", "12") by the offsets in place:
// "$" keeps its column or row; false when the result would leave the sheet
// (the part is then as it was).
TARVO_DB_API bool TblRefShift(JkString* part, int rowOfs, int colOfs);
// Shifts column letters by count in place (Z + 1 = AA, AA - 1 = Z; upper
// case unless the letters were lower case); false below A, past ZZ or for a
// text that is not all letters (nothing changed).
TARVO_DB_API bool TblColumnShift(JkString* letters, long count);

// Value predicates on texts.
TARVO_DB_API bool TblIsValue(const char* text);
TARVO_DB_API double TblToNumber(const char* text);

// The cells whose formula objects exist, oldest first.
TARVO_DB_API int TblEvalStackDepth();

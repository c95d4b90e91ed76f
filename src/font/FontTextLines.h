#pragma once
// The measuring pass of a text: its lines (at CR and LF) and their runs (at
// the width available, by the break classes of the characters), each run's
// width, heights and text, and the layout context placed for drawing.
#include <cstdint>
#include <string>
#include <vector>

#include "DbApi.h"
#include "font/FontLoad.h"
#include "font/FontTextRec.h"

// Break classes of a unit.
enum FnBreakClass : int {
  kFnBreakOther = 0,  // letters, digits and all else
  kFnBreakCjk = 1,    // ideographs, kana, full-width forms
  kFnBreakTab = 2,    // tab
  kFnBreakSpace = 3,  // space
  kFnBreakPunct = 4,  // the break-sensitive punctuation
};

// One row of a line. The text is the run's own (JkMemAlloc).
struct JsFnTextRun {
  float w;         // width, text units
  float h1;        // greatest character height
  float h2;        // greatest depth below the baseline (stacked text)
  float h3;        // greatest gap to the next line
  char16_t* text;  // the units of the run, codes and characters, terminated
};

// A line, ended by CR, LF or the end of the text.
struct JsFnTextLine {
  uint8_t align[4];   // horMode, horAlign, verMode, verAlign at the end of the line
  JsFnTextRun* runs;  // its runs (JkMemAlloc)
  int32_t nRuns;      // their number
};

// One measured character of a line with a width above 0.
struct FnTextCharEntry {
  float width;          // advance x xScale x commonScale
  float spacing;        // the gap after it
  int surrogate;        // 1 for a surrogate pair
  std::u16string text;  // its codes and the character
  int breakClass;       // FnBreakClass; 0 for stacked text, special characters, images
  float height;         // its height
  float depth;          // its depth below the baseline
  float gap;            // height x lineSpacing
};

// The break-sensitive punctuation, the union of its four lists sorted (97
// entries, some twice); built once.
TARVO_DB_API const std::vector<char16_t>& fnLineBreakRulesInit();
TARVO_DB_API bool fnIsBreakPunct(char16_t unit);
TARVO_DB_API bool fnIsCjkChar(char16_t unit);
TARVO_DB_API int fnCharBreakClass(char16_t unit);
// The four alignment bytes of the attributes. 0; 1 when either is null.
TARVO_DB_API int fnAlignCopy(const JsFnTextAttr* at, uint8_t* align);

// The first n entries of a line made into one run (removed from the list
// at once); *width and *spacing, the running width and the spacing after
// the last entry, become those of the entries left. Trailing spaces and
// tabs count in neither the run's width nor its text. 0; 1 when memory
// runs out (the entries as they were).
TARVO_DB_API int fnTextRowMake(const JsFnTextAttr* at, std::vector<FnTextCharEntry>* entries, int n, float* width,
                               float* spacing, JsFnTextRun* run);

// Measures the text in the font (the caller's attributes untouched: the
// codes act on a copy) into *lines (*count of them, JkMemAlloc, each with
// its runs), fills the layout context's run total, text width and height,
// and places it for drawing at point1. The font reference holds the
// text's font again on return. 0; 1 when the parser fails, memory runs out
// or the text's font cannot be loaded again (logged): nothing is handed
// out.
TARVO_DB_API int fnTextLinesBuild(const JsFnTextAttr* at, FnFontSlot* font, const char16_t* text, JsFnTextLayout* lay,
                                  int cellBox, JsFnTextLine** lines, int* count);
// Releases the lines, their runs and the runs' texts. 0.
TARVO_DB_API int fnTextLinesFree(JsFnTextLine* lines, int count);

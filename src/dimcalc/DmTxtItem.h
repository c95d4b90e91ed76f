#pragma once
// Dimension text items: a dimension's text while it is built is a list of
// items (the pieces of its text block), each a short text with a kind and
// a line mode, which the text layout places piece by piece. Here the item
// kinds, the append of one item and the composition of an item's text
// from the attribute record (the symbols before the value, the value, the
// plus-minus form, signed deviations, limits, the text after the value).
#include "DbApi.h"
#include "dimeval/JsDimAttr.h"
#include "dimeval/JsDimOut.h"

// Item kinds (JsDmTextLine::kind).
enum DmTxtItemKind : int {
  kDmItemPlain = 2,       // a line of plain user text
  kDmItemRun = 3,         // a segment of user text around a value (framed or positioned)
  kDmItemValue = 11,      // the value, or a literal piece after it (unit, class, parentheses)
  kDmItemLimit = 12,      // a limit value
  kDmItemDeviation = 13,  // a deviation: a sign item followed by a number item
  kDmItemSuffix = 14,     // the text after the value
  kDmItemPrefix = 15,     // the text before the value
  kDmItemAltOpen3 = 16,   // opening bracket of the alternate-unit block at position 3
  kDmItemAltOpen4 = 17,   // at position 4
  kDmItemAltOpen = 18,    // at any other position
  kDmItemAltClose = 19,   // closing bracket of the block
  kDmItemFit = 20,        // a stacked fit text
  kDmItemPlusMinus = 21,  // a plus-minus tolerance after the value
};

// Line modes (JsDmTextLine::lineMode).
enum DmTxtLineMode : int {
  kDmLineCont = 0,      // continues the current line
  kDmLineNew = 1,       // starts a new line (after a line feed)
  kDmLineBreak = 2,     // starts a new line keeping the indent (after "[", line feed, "]"; the
                        // later rows of a frame)
  kDmLineCell = 3,      // the first cell of a composite frame or a text-position run, in the line
  kDmLineCellNew = 4,   // the same, starting a new line
  kDmLineThirdRow = 5,  // the third row of a composite frame
};

// Item flags (JsDmTextLine::flags).
constexpr int32_t kDmItemFramed = 0x1;     // a box around the item
constexpr int32_t kDmItemValueMark = 0x2;  // the value-mark line (a style's tolerance type 7)
constexpr int32_t kDmItemArcOver = 0x4;    // the arc-length arc over the value (type 87)

// Compose kinds of dmTxtItemCompose.
enum DmTxtCompose : int {
  kDmComposeLiteral = -1,  // the given text as it stands (dmTxtItemAdd)
  kDmComposeValue = 0,     // the value (also 9)
  kDmComposePlusMinus = 1,
  kDmComposePrefix = 2,  // the text before the value (also 4, 8)
  kDmComposeSuffix = 3,  // the text after the value (also 7, 12)
  kDmComposePrefixLim = 4,
  kDmComposeUpperLim = 5,
  kDmComposeLowerLim = 6,
  kDmComposeSuffixLim = 7,
  kDmComposePrefixDev = 8,
  kDmComposeValueDev = 9,
  kDmComposeUpperDev = 10,
  kDmComposeLowerDev = 11,
  kDmComposeSuffixDev = 12,
};

// Characters reserved for an item's text before anything is appended, and
// the longest tolerance text a composition reads (longer ones are cut).
constexpr int kDmItemTextReserve = 128;
constexpr int kDmComposeTextMax = 127;

// Appends one item to the block's pieces: makes room for reserve further
// items (2 at least for the deviations 10 and 11, which write two), then
// composes the item at the current count (compose kind 0 or more) or
// copies text into it as it stands (a negative compose kind), sets its
// kind, line mode and the value-mark flag of the attributes, and counts
// it. A deviation's sign item gets kind 13 and is counted first. 0; 1 when
// memory fails: what was written before stays.
TARVO_DB_API int dmTxtItemAdd(int type, int reserve, int kind, int lineMode, int compose, int skipValue, int altFlag,
                              double value, const char* text, const JsDimAttr* attr, JsDimTextBndl* block);
// Composes the text of item index (which must lie below the pieces'
// capacity) by the compose kind: the value (the skip-value flag leaves it
// out), the text given classified as empty, literal (a leading
// double-quote), signed, numeric or other; alternate values with the
// alternate flag. Deviations write their sign into item index (kind 13,
// counted) and their number into the next. A kind outside the table
// writes nothing. 0; 1 when memory fails.
TARVO_DB_API int dmTxtItemCompose(int type, int index, int compose, int skipValue, int altFlag, double value,
                                  const char* text, const JsDimAttr* attr, JsDimTextBndl* block);

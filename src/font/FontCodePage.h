#pragma once
// The code-page tables the font start-up fills: twelve pairs of 65,536
// unsigned 32-bit values, the first of a pair indexed by a UTF-16 unit
// (giving the code-page code), the second by the code-page code (a byte,
// or a double-byte code as lead times 256 plus trail; giving the UTF-16
// value); 0 is unmapped. They hold the published mappings, read from the
// system's converter (iconv).
#include <cstdint>

#include "DbApi.h"

// The pairs, in the order they are filled (1 to 12).
enum FnCodePage : int {
  kFnCpKsc5601 = 1,    // KS X 1001 by row and cell (Hangul at its Unicode 1.1 place) and code page 949
  kFnCpSjis = 2,       // Shift-JIS (JIS X 0208)
  kFnCpGb2312 = 3,     // GB 2312 by row and cell
  kFnCpGb2312Euc = 4,  // GB 2312 in EUC form
  kFnCpBig5 = 5,       // Big5
  kFnCp874 = 6,        // Windows code page 874 (Thai)
  kFnCp874b = 7,       // the same, a second pair
  kFnCp932 = 8,        // Windows code page 932
  kFnCp936 = 9,        // Windows code page 936
  kFnCp949 = 10,       // Windows code page 949
  kFnCp950 = 11,       // Windows code page 950
  kFnCp1253 = 12,      // Windows code page 1253 (Greek)
};
constexpr int kFnCodePages = 12;

// Clears the font table's header (unless it holds a loaded table) and every
// code-page array, then fills the twelve pairs in their order (once in the
// process: a later call finds them filled). Cannot fail: a code page the
// system's converter lacks stays empty.
TARVO_DB_API void fnCodePageTablesInit();
// The fillers, each of its pair.
TARVO_DB_API void fnCpKsc5601Fill();
TARVO_DB_API void fnCpSjisFill();
TARVO_DB_API void fnCpGb2312Fill();
TARVO_DB_API void fnCpGb2312EucFill();
TARVO_DB_API void fnCpBig5Fill();
TARVO_DB_API void fnCp874Fill();
TARVO_DB_API void fnCp874Fill2();
TARVO_DB_API void fnCp932Fill();
TARVO_DB_API void fnCp936Fill();
TARVO_DB_API void fnCp949Fill();
TARVO_DB_API void fnCp950Fill();
TARVO_DB_API void fnCp1253Fill();
// A pair's arrays (page 1 to 12): the one by UTF-16 unit (toCode) or the one
// by code (toUnicode); null for another page.
TARVO_DB_API const uint32_t* fnCodePageToCode(int page);
TARVO_DB_API const uint32_t* fnCodePageToUnicode(int page);

#pragma once
// Stroke fonts, the system's own vector fonts, in their three forms: the
// binary file ".fnt" (read whole, or symbol by symbol from the bytes in
// memory), the text form ".asc" and the optimised text form ".asc2" (read
// and written), with the lookup between character codes and symbol indexes.
//
// The binary file, every integer of more than one byte big-endian: a 36-byte
// name padded with blanks; seven u16 (byte kind, font type, height scale up,
// height scale down, width scale, number of symbols, number of ranges R); R
// ranges of two u16 (first and last code); T u32 index entries (T the code
// total, the file offset of the record of each symbol index, 0 none); the
// records: u16 advance, six u16 counts (lines, polylines, arcs, three-point
// arcs, polygons, curves), then the six lists in that order (a line four
// u16; a polyline u16 n and n points; an arc three u16 and two f32 angles in
// degrees; a three-point arc six u16; a polygon u16 k, k u16 loop counts and
// their points; a curve u16 n and n control points).
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "DbApi.h"

// Byte kinds of a font.
enum FnByteKind : uint16_t {
  kFnDoubleByte = 1,
  kFnSingleByte = 2,
  kFnUnicode = 3,
  kFnTrueType = 4,  // never in a stroke font file
};

constexpr int kFnHeaderSize = 50;        // the header of a binary file
constexpr int kFnNameSize = 36;          // the name in it, padded with blanks
constexpr long kFnKindItemsMax = 65535;  // items of one kind in a symbol
constexpr long kFnCodesMax = 65535;      // symbols of a font: a code total above is refused

// Statuses of the stroke font operations besides 0.
enum FnStrokeStatus : int {
  kFnStrokeNoSymbol = 1,  // the code has no symbol in the font (an answer, not logged)
  kFnStrokeBad = 2,       // ranges, counts or records that disagree, or a code no range holds (logged)
  kFnStrokeShort = 3,     // the bytes or the text end before what they declare (logged)
  kFnStrokeNoMemory = 4,  // (logged)
};

// A circular arc: centre, radius and the angles it runs between, degrees
// counter-clockwise from the x axis.
struct JsFnStrokeArc {
  uint16_t cx, cy, radius;  // centre and radius
  float start, end;         // angles
  // Equal when every value has the same bits (angles that are not a number
  // included), as in the file.
  bool operator==(const JsFnStrokeArc& o) const {
    return cx == o.cx && cy == o.cy && radius == o.radius && std::memcmp(&start, &o.start, sizeof start) == 0 &&
           std::memcmp(&end, &o.end, sizeof end) == 0;
  }
};

// A polygon of k loops whose points follow one loop after the other.
struct JsFnStrokePgon {
  std::vector<uint16_t> counts;  // the point count of each loop
  std::vector<uint16_t> points;  // x, y of every point
  bool operator==(const JsFnStrokePgon&) const = default;
};

// One symbol: its character code, its advance and its primitives by kind.
struct JsFnStrokeSymbol {
  uint16_t code = 0;                           // character code
  uint16_t advance = 0;                        // next symbol distance
  std::vector<std::array<uint16_t, 4>> lines;  // x1, y1, x2, y2
  std::vector<std::vector<uint16_t>> plines;   // x, y of every point
  std::vector<JsFnStrokeArc> arcs;             // arcs
  std::vector<std::array<uint16_t, 6>> arc2s;  // three points: from, through, to
  std::vector<JsFnStrokePgon> pgons;           // polygons
  std::vector<std::vector<uint16_t>> curves;   // x, y of every control point (degree n - 1)
  bool operator==(const JsFnStrokeSymbol&) const = default;
};

// A whole stroke font.
struct JsFnStrokeFont {
  std::string name;                             // at most 36 characters, the padding blanks left out
  uint16_t byteKind = kFnSingleByte;            // FnByteKind
  uint16_t fontType = 0;                        // carried
  uint16_t heightUp = 0;                        // height of the upper part of the cell (the capitals)
  uint16_t heightDown = 0;                      // height of the part below their foot
  uint16_t widthScale = 0;                      // width of the cell
  uint16_t symbolCount = 0;                     // the number of symbols the header gives
  std::vector<std::array<uint16_t, 2>> ranges;  // first and last code of each range
  std::vector<JsFnStrokeSymbol> symbols;        // in the order read (a binary file: index order)
  bool operator==(const JsFnStrokeFont&) const = default;
};

// Reverses the bytes of an item of 1 to 8 bytes in place (big-endian file
// order to the host's and back); an item of another size is left. 0.
TARVO_DB_API int fnSwapBytes(int size, void* item);

// The symbol index of a code: the codes of the ranges before the first range
// that holds it (counted in 32 bits) plus its place in that range. 0; 1
// when no range holds it.
TARVO_DB_API int fnCode2Index(int code, int rangeCount, const uint16_t* first, const uint16_t* last, int* index);
// The code of a symbol index. 0; 1 when the index lies beyond the code
// total.
TARVO_DB_API int fnIndex2Code(int index, int rangeCount, const uint16_t* first, const uint16_t* last, int* code);

// A binary font in memory, its tables checked and converted to host order;
// the records stay in the bytes (which the view does not own) and are read
// on demand.
struct JsFnStrokeFile {
  const uint8_t* bytes = nullptr;  // the whole file
  size_t size = 0;                 // its length
  JsFnStrokeFont header;           // name, the seven header values and the ranges (no symbols)
  std::vector<uint16_t> first;     // first code of each range
  std::vector<uint16_t> last;      // last code of each range
  std::vector<uint32_t> index;     // the record offset of each symbol index, 0 none
};

// Opens size bytes as a binary font: the header, the range table and the
// index table must lie in the bytes, no range may end before it starts, and
// the code total must equal the number of symbols and be at most 65,535;
// every index entry points past the tables and into the bytes. 0;
// kFnStrokeShort, kFnStrokeBad (both logged).
TARVO_DB_API int fnStrokeFileOpen(const uint8_t* bytes, size_t size, JsFnStrokeFile* file);
// Decodes the symbol of code from the file's bytes into sym. 0;
// kFnStrokeNoSymbol when no range holds the code or its entry is 0;
// kFnStrokeShort (logged) when the record runs past the bytes.
TARVO_DB_API int fnStrokeSymbolGet(const JsFnStrokeFile& file, int code, JsFnStrokeSymbol* sym);

// Reads a whole binary font: the file opened, then every symbol whose entry
// is not 0, in index order. 0; the statuses of fnStrokeFileOpen and
// fnStrokeSymbolGet.
TARVO_DB_API int fnStrokeFontFromFnt(const uint8_t* bytes, size_t size, JsFnStrokeFont* font);
// Writes a binary font: the header, the ranges, the index, then the records
// in the order of the font's symbols, each entered in its code's entry. 0;
// kFnStrokeBad (logged) for ranges that end before they start, a code total
// other than the number of symbols or above 65,535, a symbol whose code no
// range holds, a list of more than 65,535 items, a polyline, polygon or
// curve of more points than its count holds, a polygon whose loops do not
// add up to its points, or an image past 4 GB.
TARVO_DB_API int fnStrokeFontToFnt(const JsFnStrokeFont& font, std::vector<uint8_t>* bytes);

// The words of a text font: the name (the first line, cut at 36
// characters), then tokens that blanks, commas, tabs and line ends
// separate. A number token reads its sign and leading digits as 16 bits
// (-1 is 65535; a token without leading digits 0); the arc angles read as
// reals.
class TARVO_DB_API FnAscTokens {
 public:
  FnAscTokens(const char* text, size_t size);
  // The name line, cut at 36 characters.
  const std::string& name() const { return name_; }
  // The next token; false at the end of the text.
  bool next(std::string* token);
  // The next token as a 16-bit number or a real; false at the end.
  bool number(uint16_t* value);
  bool real(float* value);

 private:
  const char* p_;    // the next character
  const char* end_;  // the end of the text
  std::string name_;
};

// The kinds of primitive of a symbol, as the counts of a record name them.
enum FnStrokeKind : int {
  kFnKindLines = 1,
  kFnKindPlines = 2,
  kFnKindArcs = 3,
  kFnKindArc2s = 4,
  kFnKindPgons = 5,
  kFnKindCurves = 6,
};
// Answers of fnAscRecordsRead besides 0 (END reached).
enum FnAscRead : int {
  kFnAscCut = 1,      // the text ends first (the symbol is incomplete)
  kFnAscTooMany = 2,  // a 65,536th item of one kind
};
// Reads one symbol's records up to END into sym (its code and advance read
// by the caller; keywords in any case, a token of no record passed over).
// 0; kFnAscCut; kFnAscTooMany with *kind (may be null) the kind
// (FnStrokeKind). Nothing is logged.
TARVO_DB_API int fnAscRecordsRead(FnAscTokens& t, JsFnStrokeSymbol* sym, int* kind);

// Reads a text font (".asc" or ".asc2"): the name, the seven header values,
// the ranges, then symbols (up to the number of symbols, or the end of the
// text): code, advance, records up to END (a token of no record is passed
// over; keywords in any case). A symbol the text cuts off is left out. 0;
// kFnStrokeShort (logged) for a text that ends in its header or ranges;
// kFnStrokeBad (logged) for a 65,536th item of one kind in a symbol.
TARVO_DB_API int fnStrokeFontFromAsc(const char* text, size_t size, JsFnStrokeFont* font);

// The written forms of a text font.
enum FnAscForm : int {
  kFnAscExtract = 0,   // what the extractor writes from a binary font
  kFnAscOptimize = 1,  // ".asc2": chains of joined lines folded into polylines
  kFnAscConvert = 2,   // what the font converter writes: its name as given, "LINE " and "CURVE" records only
};
// Writes the font in a form. 0; kFnStrokeBad (logged) for an unknown form.
TARVO_DB_API int fnStrokeFontToAsc(const JsFnStrokeFont& font, int form, std::string* text);

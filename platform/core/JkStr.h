#pragma once
// Bounded strings and characters: copies, formats, search, classification,
// stepping, in-place edits, splitting, numbers as text, UTF-16 and the
// current language, and console output.

// Texts are UTF-8 inside. A "double-byte" (multi-byte) character is one
// UTF-8 sequence: stepping, truncation and classification keep sequences
// whole, so a cut never leaves half a character behind. Sizes are byte
// counts including the terminator. A null text reads as "" where a text is
// only read; a null destination (or a size below 1) is refused with 1 and
// logged. A text that was cut to fit gives 1 too, but is an answer: not logged.
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "core/CoreApi.h"

#define JK_PRINTF_LIKE(f, a) __attribute__((format(printf, f, a)))

// Copy / append / format within size bytes (terminator included). 0 when the
// whole text fitted; non-zero when it was cut (at a character boundary) or
// the destination is null or size < 1. A format's width or precision beyond
// the destination costs no more than the destination (the text shown is the
// same); %n and positional conversions are refused (1, logged, buf "").
TARVO_CORE_API int JkStrCpy(char* dst, const char* src, int size);
TARVO_CORE_API int JkStrCat(char* dst, const char* src, int size);
TARVO_CORE_API int JkSprintf(char* buf, int size, const char* fmt, ...) JK_PRINTF_LIKE(3, 4);
TARVO_CORE_API int JkVsprintf(char* buf, int size, const char* fmt, va_list ap) JK_PRINTF_LIKE(3, 0);
// The whole formatted text, however long, in *out. 1 (and *out empty) for a
// null argument or a format the C library refuses, kJkVformatNoMemory when
// out of memory. Nothing is logged: the error log itself formats through
// here, so each caller reports the failure.
constexpr int kJkVformatNoMemory = 2;
TARVO_CORE_API int JkVformat(std::string* out, const char* fmt, va_list ap) JK_PRINTF_LIKE(2, 0);

// Comparison. JkStrSame/JkStrSameI: non-zero when equal (byte for byte /
// ignoring ASCII case). JkStrcmp: strcmp's ordering. JkStrcasecmp: an
// equality test ignoring case, non-zero when equal (not an ordering).
TARVO_CORE_API int JkStrSame(const char* a, const char* b);
TARVO_CORE_API int JkStrSameI(const char* a, const char* b);
TARVO_CORE_API int JkStrcmp(const char* a, const char* b);
TARVO_CORE_API int JkStrcasecmp(const char* a, const char* b);

// Lengths: JkStrlen counts characters, JkStrByteLen bytes (no terminator).
TARVO_CORE_API int JkStrlen(const char* s);
TARVO_CORE_API int JkStrByteLen(const char* s);

// Search, aligned to whole characters. c is a code point (ASCII or not).
TARVO_CORE_API const char* JkStrchr(const char* s, int c);
TARVO_CORE_API char* JkStrchr(char* s, int c);
TARVO_CORE_API const char* JkStrstr(const char* s, const char* sub);
TARVO_CORE_API char* JkStrstr(char* s, const char* sub);
// Byte offset of the first occurrence of sub, kJkStrNotFound when none.
constexpr int kJkStrNotFound = -1;
TARVO_CORE_API int JkStrFind(const char* s, const char* sub);
// Code point of the last character, 0 for an empty text.
TARVO_CORE_API int JkStrLastChar(const char* s);
// Non-zero when sub occurs in s.
TARVO_CORE_API int JkStrIsSub(const char* s, const char* sub);
// 1-based position of the first of count names equal to text, 0 when none.
TARVO_CORE_API int JkStrMatch(const char* text, int count, const char* const* names);
// The next occurrence of character c at or after from; null when none.
TARVO_CORE_API const char* JkStrMovePtr(const char* from, int c);
TARVO_CORE_API char* JkStrMovePtr(char* from, int c);

// Classification.
TARVO_CORE_API int JkStrIsBlank(const char* s);       // null, empty or blanks only
TARVO_CORE_API int JkStrIsBlankW(const char16_t* s);  // the same for UTF-16 text
TARVO_CORE_API int JkStrIsConst(const char* s);       // a decimal number constant
TARVO_CORE_API int JkStrIsInt(const char* s);         // its value when an integer, else 0
TARVO_CORE_API int JkIsdigit(int c);
TARVO_CORE_API int JkIsalpha(int c);
TARVO_CORE_API int JkIsalnum(int c);
// Non-zero when the character that starts at byte pos is a single byte
// (ASCII); 0 inside a multi-byte character or past the end.
TARVO_CORE_API int JkIsCharSglByte(const char* text, int pos);
// The code of a two-byte character: lead * 256 + trail.
TARVO_CORE_API int JkCharDb2Sb(int lead, int trail, int* code);

// Stepping by whole characters. Prev of the first position is the text itself;
// Next of the terminator is the terminator.
TARVO_CORE_API const char* JkStrPrev(const char* text, const char* pos);
TARVO_CORE_API char* JkStrPrev(char* text, char* pos);
TARVO_CORE_API const char* JkStrNext(const char* pos);
TARVO_CORE_API char* JkStrNext(char* pos);

// Editing in place.
// Removes leading and trailing blanks (space, tab, CR, LF).
TARVO_CORE_API int JkStrRem(char* s);
// JkStrRem, and drops control characters.
TARVO_CORE_API int JkStrClean(char* s);
// Pads with blanks on the right to width characters within size bytes;
// non-zero when the padding did not fit (the text is padded as far as it fits).
TARVO_CORE_API int JkStrPad(char* s, int size, int width);
// Cuts the text so it fits size bytes (terminator included) without splitting
// a character.
TARVO_CORE_API int JkStrTrunc(char* s, int size);
// As JkStrTrunc, but when the text is cut its last character becomes mark
// (0: no mark), e.g. "very-long-na~".
TARVO_CORE_API int JkStrTruncEnd(char* s, int size, int mark = 0);

// A copy from JkMemAlloc (free it with JkMemFree); null on failure.
TARVO_CORE_API char* JkStrDup(const char* s);
// Writes text with every occurrence of old replaced by repl into out (size
// bytes); non-zero when the result was cut.
TARVO_CORE_API int JkStrSub(const char* old, const char* repl, const char* text, char* out, int size);
// Replaces every occurrence of old by repl in buf (size bytes). Non-zero and
// buf unchanged when the result would not fit.
TARVO_CORE_API int JkStrReplaceSub(char* buf, int size, const char* old, const char* repl);
// As JkStrReplaceSub for the first occurrence only.
TARVO_CORE_API int JkStrReplaceSub2(char* buf, int size, const char* old, const char* repl);

// Splitting at any of the separator characters in seps; consecutive
// separators give empty fields, an empty text gives no field. Fields land in
// fields[i * fieldSize]. 0 when every field was stored whole; non-zero when
// the text held more than maxFields fields (the first maxFields are stored)
// or a field was cut. *count = the number of fields stored.
TARVO_CORE_API int JkStrParse(const char* text, const char* seps, int maxFields, int fieldSize, char* fields,
                              int* count);
TARVO_CORE_API int JkStrParse80(const char* text, const char* seps, int maxFields, char (*fields)[80], int* count);
// JkStrParse80 with the blanks around each field removed (JkStrRem).
TARVO_CORE_API int JkStrParse80_Clean(const char* text, const char* seps, int maxFields, char (*fields)[80],
                                      int* count);
TARVO_CORE_API int JkStrParse128(const char* text, const char* seps, int maxFields, char (*fields)[128], int* count);
TARVO_CORE_API int JkStrParse256(const char* text, const char* seps, int maxFields, char (*fields)[256], int* count);

// Numbers as text. JkStrDbl gives the shortest "%.15g".."%.17g" text that
// reads back to the same double ("-0" is "0"); the returned text lives in
// one of 16 rotating per-thread buffers. The buffer forms return 0 or
// non-zero when cut.
TARVO_CORE_API const char* JkStrDbl(double value);
TARVO_CORE_API int JkStrDbl(double value, char* out, int size);
TARVO_CORE_API const char* JkStrInt(int value);
TARVO_CORE_API int JkStrInt(int value, char* out, int size);
// Rounds half away from zero to the given number of decimals.
TARVO_CORE_API double JkRndDbl(double value, int decimals = 0);
// A label line: indent blanks, the label padded to labelWidth characters, the
// value right-aligned in valueWidth characters, within size bytes of out.
TARVO_CORE_API int JkStrFmtLbl(const char* label, int labelWidth, int indent, int value, int valueWidth, int size,
                               char* out);

// UTF-16 <-> UTF-8. JkStrFromUTF16 gives a new text from JkMemAlloc (free it
// with JkMemFree), unpaired surrogates become U+FFFD; null on failure.
TARVO_CORE_API char* JkStrFromUTF16(const char16_t* s);
TARVO_CORE_API char* JkStrFromUTF16(const char16_t* s, int units);
// The UTF-16 units of byteLen bytes of text. Invalid bytes become U+FFFD and
// make the status non-zero (the rest is still converted).
TARVO_CORE_API int JkMultiByteToWideChar(const char* text, int byteLen, std::vector<char16_t>& out);
// Non-zero when hi and lo form a surrogate pair, with its code point in *cp;
// otherwise 0 and *cp = hi.
TARVO_CORE_API int JkSurrogateToUTF32(char16_t hi, char16_t lo, uint32_t* cp);

// The decimal number at the start of a wide text, as the C library reads
// one (blanks, a sign, digits, a point, an exponent); 0 when none stands
// there. JkWtoi reads an integer, held to the range of an int; *overflow
// (when given) 1 when the digits lie past it, else 0.
TARVO_CORE_API double JkWtof(const char16_t* s);
TARVO_CORE_API int JkWtoi(const char16_t* s, int* overflow = nullptr);

// Current language. JkLangVerify(name): non-zero when the current language is
// the named one (ignoring case); "DoubleByte" holds for Japanese, Chinese,
// ChineseSimplified, ChineseTraditional and Korean. The language is
// $TARVO_LANG at start-up ("English" when unset); JkLangSet changes it.
TARVO_CORE_API int JkLangVerify(const char* name);
TARVO_CORE_API int JkLangSet(const char* name);
TARVO_CORE_API const char* JkLangGet();

// Console / trace output. JkPrintf writes to stdout, or to a capture buffer
// while a test has turned capturing on.
TARVO_CORE_API int JkPrintf(const char* fmt, ...) JK_PRINTF_LIKE(1, 2);
TARVO_CORE_API int JkFprintf(FILE* f, const char* fmt, ...) JK_PRINTF_LIKE(2, 3);
#ifdef TARVO_TEST_HOOKS
TARVO_CORE_API void JkPrintTestCapture(int on);
TARVO_CORE_API const char* JkPrintTestOutput();
#endif  // TARVO_TEST_HOOKS

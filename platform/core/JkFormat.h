#pragma once
// Inside the core: printf formats checked before use. Alert and message texts
// are data, so a text is formatted only with arguments that match its
// conversions; a bounded format never asks the C library for more than its
// destination can hold.
#include <cstdarg>

// Checks fmt against the kinds of the arguments a call site supplies, one
// letter per argument in order (the letters of JkErrLogKind in JkMsg.h). True
// when every conversion is one of d i o u x X e E f F g G a A c s p (flags,
// width, precision, length), takes the next arguments in their kinds (a '*'
// takes an int) and no more arguments than there are; %n, %ls, %lc,
// positional arguments and unknown conversions make it false. A text may use
// fewer arguments than supplied. *conversions = the number of conversions
// ('*' included); *onlyString = exactly one conversion, a plain %s.
bool JkFormatFits(const char* fmt, const char* kinds, int* conversions, bool* onlyString);

// Formats into buf of size bytes (terminator included), cut at a character
// boundary, without ever producing more than about size bytes: a width or a
// precision larger than the room left is capped so that the visible text is
// the one the full format would give. The arguments may point into buf.
// 0 when the whole text fitted, 1 when it was cut, kJkFormatRefused (buf "")
// for a format JkFormatFits would refuse whatever the arguments (%n, ...),
// kJkFormatNoMemory (buf "") when the text cannot be built. Nothing is logged:
// the error log formats through here.
constexpr int kJkFormatRefused = -1;
constexpr int kJkFormatNoMemory = -2;
int JkFormatBounded(char* buf, int size, const char* fmt, va_list ap);

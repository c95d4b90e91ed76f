#pragma once
// Inside the core: one entry of a loaded message or alert file.
#include <string>

// 0 with the level and text of entry base + number; non-zero when none.
int JkMsgEntry(int absolute, int* level, std::string* text);

// Checks that fmt is a printf format the core can pass arguments to: every
// conversion one of d i o u x X e E f F g G a A c s p (with flags, width,
// precision, length), no %n. *conversions = their number (a '*' counts);
// *onlyString = exactly one plain %s.
bool JkFormatIsSafe(const char* fmt, int* conversions, bool* onlyString);

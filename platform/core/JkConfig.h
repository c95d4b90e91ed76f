#pragma once
// The configuration store: typed reads of key = value settings, and the
// write-back that keeps the file whole.

// Read on first use from the file named by $TARVO_CONFIG: one "key = value"
// line per setting, '#' comment lines, blank lines; a value may be written in
// double quotes. With no TARVO_CONFIG every key is absent and takes its
// caller's default. A malformed line (a line holding a NUL byte too) is
// logged (file and line) and skipped.
// Keys are case-sensitive; yes/no and option values are compared ignoring
// case. A value that is set but cannot be read as asked (not a number, out
// of range, not listed) is logged and the read answers "not set", so the
// caller's default stays.
#include "core/CoreApi.h"

// 0 and the value when the key is set (and readable); 1 otherwise, with *out
// untouched (a key that is not set is an answer, not logged). A null key or
// output is logged. kJkConfigReadFailed (logged) when the read itself could
// not be made (out of memory): not "not set", so that a caller does not take
// its default in silence. The same holds for JkConfigVal, JkConfigString,
// JkConfigYesOrNo and JkConfigRGB.
constexpr int kJkConfigReadFailed = 2;
TARVO_CORE_API int JkConfigInt(const char* key, int* out);
TARVO_CORE_API int JkConfigVal(const char* key, double* out);
// The text, cut to size bytes with the terminator.
TARVO_CORE_API int JkConfigString(const char* key, int size, char* out);
// 1 when the key is set to yes (yes, y, true, on, 1), else 0.
TARVO_CORE_API int JkConfigYes(const char* key);
// 1 when the key is set to no (no, n, false, off, 0), else 0.
TARVO_CORE_API int JkConfigNo(const char* key);
// 0 and 1 (yes) or 0 (no) when the key is set to one of them; 1 otherwise.
TARVO_CORE_API int JkConfigYesOrNo(const char* key, int* out);
// The 1-based position of the key's value in the comma-separated list; 0
// when the key is absent or its value is not listed.
TARVO_CORE_API int JkConfigOpt(const char* key, const char* list);
// A colour index: a number 0..255 or a colour keyword ("green" 1 ... "med-grey"
// 18, "by layer" 253). Absent or unreadable: kJkConfigDefaultColor.
TARVO_CORE_API int JkConfigColor(const char* key);
// A view colour index as JkConfigColor, or "none"; "none", absent or
// unreadable: kJkConfigNoViewColor.
TARVO_CORE_API int JkConfigVuColor(const char* key);
// 0 and the components of "r, g, b" (each 0..255, commas or blanks between).
TARVO_CORE_API int JkConfigRGB(const char* key, int* r, int* g, int* b);

constexpr int kJkConfigDefaultColor = 16;  // "black"
constexpr int kJkConfigNoViewColor = 255;

// Writes a key: into the store and, when $TARVO_CONFIG names a file, into the
// file (its line for the key is replaced, or a line is appended; the file is
// rewritten through a temporary file renamed over it). A $TARVO_CONFIG that
// is a symbolic link is followed: the linked file is rewritten, the link
// stays. 0 on success; on failure 1 (logged), or kJkConfigReadFailed when
// memory ran out, and the store keeps the value it had.
TARVO_CORE_API int JkAcmMod(const char* key, const char* value);

#ifdef TARVO_TEST_HOOKS
// Test hooks. Set sets a key in the store only (null value: the key becomes
// absent); Clear empties the store without reading the file again; Reload
// drops every change and reads $TARVO_CONFIG again.
TARVO_CORE_API int JkConfigTestSet(const char* key, const char* value);
TARVO_CORE_API void JkConfigTestClear();
TARVO_CORE_API int JkConfigTestReload();
#endif  // TARVO_TEST_HOOKS

#pragma once
// Inside the core: the syntax of a configuration line, shared by the reader
// and the write-back, and the write-back of one key into the file.
#include <string_view>

// The text without blanks (space, tab, CR, LF) at either end.
std::string_view JkConfigTrim(std::string_view s);
// A key holds no blank, '=', '"' or '#' and is not empty.
bool JkConfigKeyIsValid(std::string_view key);
// A "key = value" line (the value may be quoted; the quotes are not part of
// it). False for a malformed line, and for a line holding a NUL byte: its
// value would read as what comes before the NUL. A comment or blank line
// gives true with an empty key. The views point into raw.
bool JkConfigParseLine(std::string_view raw, std::string_view* key, std::string_view* value);

// Writes key = "value" into the configuration file at path: the key's first
// line takes the value, later lines of the key are dropped (they would
// override it), a key without a line is appended, every other line stays. A
// path that is a symbolic link is followed, so the linked file is rewritten
// and the link kept; the new text goes to a temporary file beside that file
// and is renamed over it. 0, or 1 when the file cannot be read (it is not
// replaced by one holding only this key), a link cannot be followed or the
// file cannot be written. Nothing is logged; std::bad_alloc may be thrown.
int JkConfigFileWrite(const char* path, const char* key, const char* value);

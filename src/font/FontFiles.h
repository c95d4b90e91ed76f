#pragma once
// Internal: what the font tools and the font table share: the console
// detail printed with the debug flag, file names and their extensions, and
// the test for a native stroke font file.
#include <string>

// Printed (JkPrintf) only while JgFnDbgFlg is 1.
void FnDbg(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
// The extension of a file name, from the last '.' of its last part ("" for
// none).
std::string FnExt(const char* name);
// The name with its extension replaced by ext (ext appended when it has
// none).
std::string FnWithExt(const std::string& name, const char* ext);
// A native stroke font file: its name begins with "jk", has no extension,
// or its extension begins with ".fnt" (all without regard to case).
bool FnNativeFile(const char* file);

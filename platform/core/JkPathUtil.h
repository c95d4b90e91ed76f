#pragma once
// Path helpers shared by the core's file code (not exported): separators,
// bounded results and the search of the core's folders.
#include <string>

// The path with every '\' turned into '/' (null: "").
std::string JkPathSlashes(const char* path);
// Copies value into out when it fits whole; otherwise 1, out unchanged and
// the fault logged under op.
int JkPathPut(const char* op, char* out, int size, const std::string& value);
// Finds name (absolute, or in each search folder [/sub], then the data
// directories); with folders, a folder of that name also counts (absolute
// or in a search folder); 0 and the path in *found.
int JkPathSearch(const std::string& name, const char* sub, std::string* found, bool folders = false);
// Counts one file search (JkPathSearchCount).
void JkPathSearchCounted();

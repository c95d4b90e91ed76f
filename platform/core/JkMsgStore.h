#pragma once
// Inside the core: one entry of a loaded message or alert file.
#include <string>

// 0 with the level and text of entry base + number; non-zero when none.
int JkMsgEntry(int absolute, int* level, std::string* text);

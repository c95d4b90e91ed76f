#pragma once
// The font table: the stroke fonts of the table file "_font_table" (or
// "jk_font_table") in the support folder, then the installed TrueType
// faces, each known by its number (its place counted from 1) and its name;
// the entry check that fills the stroke fonts' names and byte kinds from
// their files (converting outline fonts first), the lookup of a number by
// name, the default font of the language and the translation of names.
#include <cstdint>

#include "DbApi.h"

// One font of the table (a new record is all zero).
struct JsFontEnt {
  uint16_t num;   // the number of the table file's first column: the sort key
  char file[37];  // a stroke font's file (found in "supp"), a TrueType font's face name
  char name[37];  // the font's name: a stroke font's from its file's header, a face's own
  char type[32];  // "TTF" for a TrueType font; else empty or the character-map keyword of a conversion
  char mode[32];  // empty, "double" or "status" (of a conversion)
  uint16_t kind;  // byte kind: 0 until checked, 1 double-byte, 2 single-byte, 3 Unicode, 4 TrueType
};
static_assert(sizeof(JsFontEnt) == 142, "the font record is 142 bytes");

// The table, one per process.
struct JsFnTable {
  uint16_t cacheSize;  // how many fonts the loaded-font cache holds, from the file's first line
  uint16_t count;      // records
  JsFontEnt* ents;     // count records (JkMemAlloc), owned by the table
};
extern TARVO_DB_API JsFnTable JgFnTable;

// "load": reads the table once in the process (a later "load" answers 0
// and changes nothing, until "free" releases it; after a load that ran out
// of memory the next one reads again): the file parsed, its
// records sorted by number, the installed TrueType faces appended after
// them, then the entry check. 0; 1 (alerts 103 to 109; no alert when the
// face list cannot be had) with the table empty. "free": releases it; 0.
// Any other command: 1 (logged).
TARVO_DB_API int fnFontTableLoad(const char* cmd);
// The entry check over the loaded table: TrueType records get kind 4; each
// stroke font's file is found in "supp" (under its translated name second;
// alert 113), an outline font converted into "supp/_font<number>.fnt" (or
// "_font<number>.fnt" when "supp" cannot be made here) first, and the name
// and byte kind read from its header (alerts 114 to 117 leave the record).
// Then the default-font check. 0; 1 when the default-font check cannot
// store its setting (the load then fails).
TARVO_DB_API int fnFontValidate();
// The number of the first record of that name (without regard to case); 0
// for none, a null or empty name.
TARVO_DB_API int fnName2Num(const char* name);
// When the default font name names no record: the language's default font
// name (fnLangVerify) in its place, stored as the setting "Jk.Font". 0; 1
// when the setting cannot be stored (logged by the configuration store).
TARVO_DB_API int fnDefFontCheck();
// The name with "JK" replaced by the product name, or else "jkfont" by
// "_font"; the text itself when it holds neither. The copies live in one
// buffer of 2,048 characters, valid until the next call (a copy that would
// not fit is not translated).
TARVO_DB_API const char* fnNameXlate(const char* text);

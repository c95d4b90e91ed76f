#pragma once
// Internal to the folder: what the attribute-item operations and the
// handlers of class 302 share.
#include "assembly/CdAtItem.h"

namespace Halvern::Tarvo::Db::AtItem {

// The name of standard property number, null outside 1 to 44.
const char* StdName(int number);
// The checked record at h (refreshed), null otherwise; Touch marks it
// changed first (null when refused).
JsCdAtItemRec* Rec(JsObjHandle* h);
JsCdAtItemRec* Touch(JsObjHandle* h);
// The factor from the caller's unit to the stored base unit (1.0 unless a
// number kind of category 2 or more).
double Scale(int kind, int category, int unit);
// The number data stores for an item of standard property stdNumber.
double StoredNumber(const JsAtItemData& d, int stdNumber);
// The text of string object text into buf (empty for none); its version.
// 1 when text names no string.
int TextOf(int text, char* buf, int size, int* version);
// Makes the item's text object hold text of version (an empty text
// deletes it; one of another version is replaced).
int PutText(JsObjHandle* item, const char* text, int version);
// Deletes the item's text object.
int DeleteText(JsObjHandle* item);
// The equation a text names in the target's part, -1 none.
int FindEq(const char* text);
// Clears the configured flag and deletes the configuration group.
int DropCfg(JsObjHandle* item);

}  // namespace Halvern::Tarvo::Db::AtItem

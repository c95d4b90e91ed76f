#pragma once
// The look-ups of an item in a part attribute's groups, shared by the item
// read, the item set and the attribute's rename handler. Internal to the
// folder.
#include "part/CdPartAt.h"

// Item numbers with a meaning of their own.
constexpr int kCdPartAtItemPartText = 2;   // the text a part may be shown by
constexpr int kCdPartAtItemMaterial = 10;  // the material name and density
constexpr int kCdPartAtItemDensity = 18;   // the density: item 10's number value

// The member of group that holds standard item number (an attribute-item
// object whose variable 177 is the number), -1 none; 1 when the group
// cannot be listed.
int PartAtFindStandard(int group, int number, int* found);

// The item object of a standard number (18 finds item 10) or, for a user
// number, of key: in the user group, then in the standard group. -1 when
// there is none or the number is computed (25 to 33, 43); 1 when a search
// fails or a user number has no key.
int PartAtFindItem(const JsCdPartAt& at, int number, const char* key, int* found);

// The computed standard items, never stored; the standard numbers.
inline bool PartAtComputed(int number) { return (number >= 25 && number <= 33) || number == 43; }
inline bool PartAtStandard(int number) { return number >= 1 && number <= kCdPartAtStdItems; }

// The attribute's owner when it is a part, else -1.
int PartAtOwnerPart(const JsCdPartAt& at);

#pragma once
// The look-up of a standard item in a part attribute's standard group,
// shared by the item set and the attribute's rename handler. Internal to
// the folder.

// The member of group that holds standard item number (an attribute-item
// object whose variable 177 is the number), -1 none; 1 when the group
// cannot be listed.
int PartAtFindStandard(int group, int number, int* found);

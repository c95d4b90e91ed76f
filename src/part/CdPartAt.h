#pragma once
// The part attribute object (class 301): the attribute items of one part,
// 44 numbered standard items and user items found by name, each an
// attribute-item object (class 302) in one of two groups. Its creation, the
// reading, setting and deleting of items and its calculated attribute.
#include <cstddef>
#include <cstdint>

#include "DbApi.h"
#include "om/OmTypes.h"

constexpr int kCdPartAtRevision = 0;
constexpr int kCdPartAtStdItems = 44;  // standard items are numbered 1 to 44

// The part attribute record.
struct JsCdPartAt {
  char name[32];      // the attribute's name (at most 32 characters)
  int32_t owner;      // the owning part's index, -1 none
  int32_t stdItems;   // group of the standard items (numbers 1 to 44), -1 none
  int32_t userItems;  // group of the user items (found by name), -1 none
  int32_t calcAttr;   // the calculated-attribute object, -1 none
  int32_t further;    // a further object index, -1 none
  uint8_t zero[16];   // zero
};
static_assert(sizeof(JsCdPartAt) == 68, "the part attribute record is 68 bytes");

// The value of one attribute item, as the attribute-item layer hands it.
struct JsCdAtItem {
  char key[64];        // the item's key text (a user item's name)
  char value[256];     // the value text
  uint8_t rsv320[32];  // the attribute-item layer's own fields
  double number;       // the number value (a flag is non-zero for yes)
  int32_t itemNo;      // the item number
  int32_t idx364;      // an object index, -1 empty
  int32_t idxItem;     // receives the index of the item object, -1 empty
  int32_t rsv372;      // the attribute-item layer's own field
};
static_assert(sizeof(JsCdAtItem) == 376 && offsetof(JsCdAtItem, number) == 352 && offsetof(JsCdAtItem, itemNo) == 360 &&
                  offsetof(JsCdAtItem, idxItem) == 368,
              "the attribute item record is 376 bytes");

// Registers class 301 once, from the master class registration: revision 0
// of 68 bytes (never upgraded) and its message handlers.
TARVO_DB_API void CdPartAtClassSetup();

// Adds a part attribute named name (null as empty; cut to 32 characters)
// with no owner and no items to the active bin as class 301, revision 0;
// the new object in *out. 1 when the object manager refuses (nothing is
// added).
TARVO_DB_API int CdPartAtCreate(const char* name, JsObjHandle* out);

// Sets item number of the attribute: a standard number (1 to 44; 18 is the
// density, the number value of item 10) or, for any other number, the user
// item of the item's key. An existing item object is written, a missing one
// made and added to its group (the computed standard items 25 to 33 and 43
// are never stored: 0); item->idxItem then names the item object. With a
// part as owner, items 7, 10, 13, 14 to 17 and 18 are mirrored into the
// part. A call made while another set runs, or an item with an empty key,
// does nothing: 0. 1 for a handle that is no part attribute, a density
// below 1e-12, or the first failing step (an item object made before it
// stays in its group).
TARVO_DB_API int CdPartAtItemSet(JsObjHandle* attribute, int number, JsCdAtItem* item);

// Reads item number of the attribute: a standard number (1 to 44; 18 reads
// item 10) walks the standard group; any other number is the user item of
// key, looked for in the user group and then in the standard group. *index
// (when given) := the item object, -1 none; *item (when given) is cleared
// with its number set and its two indices -1, then filled from the stored
// item: a standard item not stored takes its defaults, a user item not
// stored stays cleared (0); with a part as owner the part's own value is
// filled in. A reference item (21 or 22, "file,object") whose object is
// found under a new name is written back with that name; one whose object
// cannot be found is answered as stored (nothing is deleted). The computed
// items 25 to 33 and 43: 0, nothing found. 1 for a handle that is no part
// attribute, a user number without a key, or the first failing step (the
// outputs as far as they were filled; nothing stored changes, except the
// write-back of a renamed reference).
TARVO_DB_API int CdPartAtItemGet(JsObjHandle* attribute, int number, const char* key, int* index, JsCdAtItem* item);

// Deletes user items of the attribute at index: with a null or empty key
// every user item with its network (the group field becomes -1); with a
// key the user item of that name, taken out of the group and deleted. 1
// for an index that is no part attribute, a key no user item has, or a
// failing mark or deletion: the items not yet deleted stay in the group
// (the whole group deletes its last item first, so the field keeps naming
// the first), a single item is either still in the group or gone from it.
TARVO_DB_API int CdPartAtItemDel(int attribute, const char* key);

// Kinds of CdPartAtGetAttrIdx.
constexpr int kCdPartAtStdGroup = 0;   // the standard-item group
constexpr int kCdPartAtUserGroup = 1;  // the user-item group
constexpr int kCdPartAtCalcAttr = 2;   // the calculated attribute
// The standard group, user group or calculated attribute of the attribute
// at index (the calculated attribute of the owning part, through its
// state, when the owner is a part). -1 for another kind, for an index that
// is no part attribute and when there is none; nothing is logged.
TARVO_DB_API int CdPartAtGetAttrIdx(int attribute, int kind);

// Sets the calculated attribute's data (kCdCalcAttrBytes, null: zeros) and
// its three values: into the one the record names, else into a new one the
// record then names, with the attribute object as its parent. The first
// failing step's status; a failure after the new object is made deletes it
// again and leaves the record's field as it was.
TARVO_DB_API int CdPartAtCalcAttrSet(JsObjHandle* attribute, const void* data, int value1, int value2, int value3);

// Sets standard item number (1 to 17) of the part attribute at index to the
// text: the item takes the standard item's defaults, then the text (the
// flag items 14 to 17 take "yes" or "no" as the number value 1 or 0). flag
// is reserved (0). CdPartAtItemSet's status; 1 (logged) for another number.
TARVO_DB_API int CdPartAtSetStandardItem(int attribute, int number, const char* text, int flag);
// Method 125 (the configuration request JsCfgRequest of feature/CdCfgKeyItem.h)
// to the object for the part-state id of the part's active configuration
// (CdPartActiveCfgGet, CdCfgPartStateIdInq); 0 when the part has none (or
// one of index 0 or less, or it cannot be read), else the message's status.
TARVO_DB_API int CdPartAtItemCfgSet(JsObjHandle* part, JsObjHandle* obj);

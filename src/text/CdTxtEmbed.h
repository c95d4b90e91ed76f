#pragma once
// The images of a text display list: an image item (code 28: a length n, n
// characters, 4 more values) naming an embedded file ("*name") or an image
// object of the active bin ("|index", class 13) gets the path of a
// temporary image file the display can load.
#include "DbApi.h"

constexpr int kCdTxtOpImage = 28;
// Longest image text a list item may carry (characters, without the 0).
constexpr int kCdTxtImageTextMax = 511;

// Walks the list (a null *list: nothing to do) in the target bin and
// replaces each image item's characters by its path, the list reallocated
// and *list set to the new one. The active slot is restored. 0; 1, logged,
// without a document or a target, for a list whose length cannot be read or
// is shorter than its header, for a list that does not hold its items (an
// item running past the length diInqCopSize gives, a negative count, an
// image text above kCdTxtImageTextMax), when an embedded file cannot be
// made, or when an image file cannot be opened (alert 708 with the path); a
// short write raises 42 with the path and goes on. On failure *list stays a valid list (items
// replaced before the failure keep their paths).
TARVO_DB_API int CdTxtEmbedImage(float** list);

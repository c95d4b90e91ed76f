#pragma once
// The images of a text buffer: an image item (type 28: m = the path's
// length + 1, m path bytes, 4 more values) naming an embedded file
// ("*name") or an image object of the active bin ("|index", class 13) gets
// the path of a temporary image file the display can load.
#include "DbApi.h"

constexpr int kCdTxtOpImage = 28;
// Longest image text an item may carry (characters, without the 0).
constexpr int kCdTxtImageTextMax = 511;

// Walks the buffer (a null *list: nothing to do; a buffer is a block from
// JkMemAlloc) in the target bin and replaces each image item's bytes by its
// path, the buffer reallocated and *list set to the new one. The active
// slot is restored. 0; 1, logged, without a document or a target, for a
// buffer that does not hold its items (fnTextBufWords: an item past the
// block, a count that is no whole number in range, a type of no item), an
// image text above kCdTxtImageTextMax, when an embedded file cannot be
// made, or when an image file cannot be opened (alert 708 with the path); a
// short write raises 42 with the path and goes on. On failure *list stays a
// valid buffer (items replaced before the failure keep their paths).
TARVO_DB_API int CdTxtEmbedImage(float** list);

#pragma once
// Growable record arrays of the triangulation: an array list with room for a
// number of zeroed records whose count the caller raises itself, its growth
// to a capacity, and a list header over an array the caller keeps.
#include "core/CoreApi.h"
#include "core/JkList.h"

// Makes an array list (kind 2) of elemSize-byte records with room for
// capacity zeroed records and count 0; *out is set only on success. Freed
// with JkListDel.
TARVO_CORE_API int JkMkArr(int elemSize, int capacity, JsListObj** out);
// Grows arr's storage to hold at least capacity records (no change when it
// already does); the records kept stay as they were (they may move), the new
// room reads as zeros. On failure the array is as it was.
TARVO_CORE_API int JkResizeArr(JsListObj* arr, int capacity);
// Makes a list header (kind 2, count and capacity count) whose storage is
// array itself, not a copy: writes through the list reach the caller's
// records. The header does not own the array: free it with JkArrListFree,
// never with JkListDel. *out is set only on success.
TARVO_CORE_API int JkArrCnvrtList(int elemSize, int count, void* array, JsListObj** out);
// Frees a header made by JkArrCnvrtList and clears the pointer (null
// allowed); the array stays the caller's.
TARVO_CORE_API int JkArrListFree(JsListObj** list);

#pragma once
// Texture maps: which objects carry one, what kind it is (read from the
// command of its input data), and where its image comes from.
#include "DbApi.h"
#include "drawtable/CdTMapSettings.h"

// Bytes a texture-map command name takes with its terminator.
constexpr int kCdTMapNameSize = 16;
// Bytes of the image path buffers of texture maps, and of the cached path
// of the built-in thread image.
constexpr int kCdTMapPathSize = 512;
constexpr int kCdTMapBitmapSize = 256;

// Texture kinds, decided by the command of the input data.
constexpr int kCdTMapKindImage = 0;   // "CdTMap": the image file is named in field 2
constexpr int kCdTMapKindThread = 1;  // a hole command or "CdThrdAdd": the built-in thread image
constexpr int kCdTMapKindSolid = 2;   // "CdSdCheck", "CdSdGranite", "CdSdMarble", "CdSdWood": no image
constexpr int kCdTMapKindText = 3;    // "CdTextOnSurf2": the image is named in field 6

// Classes that carry a texture map: features and texture objects.
constexpr int kCdTMapClsFeature = 48;
constexpr int kCdTMapClsTexture = 180;

// The built-in thread image, looked up in the "supp" folder of the search
// path.
constexpr const char* kCdTMapThreadImage = "MAP003.bmp";

// Every operation below works in the active bin it finds and leaves the
// active slot and bin as they were on every way out (JgOmActiveVBOFile -1
// when they changed). None changes a stored object: a failure leaves the
// document as it was. Null outputs give 1, logged.
//
// A texture carrier is a feature (class 48) or texture object (class 180)
// that is active, has input data, and whose input data's command is
// "CdTMap", a hole command, "CdThrdAdd" or "CdTextOnSurf2" (the procedural
// commands are not carriers).

// *data := the input data of a carrier, 0. The data lookup's failure is
// passed on; anything that is no carrier gives 1 with *data unchanged.
TARVO_DB_API int CdTMapFtrDataGet(int index, int* data);
// *data := -1, then the same tests; a carrier's input data is copied into
// the input bin (CdDataCopy) and *data names the copy, which the caller
// owns. The copy's status is returned.
TARVO_DB_API int CdObjTMapDataChk(int index, int* data);
// The command name of the input data of the object (a feature or texture
// object) into name, which holds kCdTMapNameSize bytes. Returns the status
// of the data lookup (CdObjGetData); an object without input data leaves
// name untouched and answers 0. 1 (logged) for a null name.
TARVO_DB_API int CdTMapGetNameFromFtr(int index, char* name);
// The kind of the input data's command; kCdTMapKindImage (0) also when the
// record cannot be read or the command has no kind.
TARVO_DB_API int CdTMapKindGet(int data);
// *kind := the kind of a command (exact names, tried in the order of the
// constants above, hole commands before "CdThrdAdd"), 0. A command with no
// kind gives 1 and leaves *kind alone.
TARVO_DB_API int CdTMapKindFromName(const char* name, int* kind);

// The display settings and image of a texture map. index is a carrier
// (taken as its input data; the lookup's failure is returned) or the input
// data itself. By kind:
//   image:  mode1 2, repeat field 20 (0 when its number cannot be read,
//           JgTMapRepeat when absent), mode2 2, alpha field 6 (else
//           JgTMapTrans) as a whole percentage / 100, the image of field 2;
//   thread: 1, 1, 3, 1.0, the built-in thread image;
//   text:   2, 0, 2, 1.0, the image of field 6;
//   solid (or no kind): 1, nothing written.
// *file (null first) is a JkMemAlloc path the caller frees with JkMemFree,
// also after a failure. The image is made usable (CdTMapEmbeddedFile) and
// then found (CdTMapFileResolve): 1 when it is not found anywhere, the
// path as stored then left in *file.
TARVO_DB_API int CdTMapGetData(int index, int* mode1, int* repeat, int* mode2, float* alpha, char** file);
// The image file name as stored (no extraction, no search) into buf
// (cleared first): the image kind's field 2, the thread kind's built-in
// image, the text kind's field 6. size below 1: 0, nothing done. A null
// buffer or the solid kind gives 1; a carrier's failed lookup its status;
// a name that does not fit 1 (logged), buf empty.
TARVO_DB_API int CdTMapGetFileOrig(int index, int size, char* buf);
// A stored image file name made usable: when its file-name part is a valid
// object name (at most 31 bytes) of an embedded file, that file written to
// the temporary folder (its failure returned); a bare name with no
// embedded copy looked up on the document's search folders. *path := a
// new JkMemAlloc copy of the result (null first). A blank name gives 1 and
// allocates nothing.
TARVO_DB_API int CdTMapEmbeddedFile(const char* name, char** path);
// The string field of the input data (kCdTMapPathSize bytes) through
// CdTMapEmbeddedFile.
TARVO_DB_API int CdTMapInpFileGet(int data, int field, char** path);
// The built-in thread image's path into buf: the first call looks
// kCdTMapThreadImage up in the "supp" folder (the bare name when it is not
// found) and keeps the answer for the process; later calls copy what was
// kept. 1 (logged, buf emptied) when it does not fit size.
TARVO_DB_API int CdTMapDefBitmapGet(int size, char* buf);
// Makes an allocated image path name an existing file: 0 when it does; else
// its bare file name is looked up on the core's search path, then on the
// document's folders, and the path (resized with JkMemResize) becomes the
// one found. 1 when neither finds it or a part of the path does not fit 256
// bytes; the path is then unchanged.
TARVO_DB_API int CdTMapFileResolve(char** path);

#ifdef TARVO_TEST_HOOKS
// Forgets the kept thread image path, so that the next call looks it up.
TARVO_DB_API void CdTMapTestReset();
#endif  // TARVO_TEST_HOOKS

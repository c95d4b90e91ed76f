#pragma once
// Style XML between a RapidXml document and memory or a style file: the
// sheet's style block is printed into a core-library block and parsed back,
// style files are UTF-8 with a byte-order mark on disk and the local code
// page inside.
#include "DbApi.h"

namespace rapidxml {
template <class Ch>
class xml_document;
}

// Prints the document (default print flags) into a new block from
// JkMemDup; *length is the printed length and the block's last byte, the
// print's final line end, becomes the terminating zero. A print that does
// not end in a line end keeps every character and gets one more byte for
// the zero (counted in *length). False, outputs untouched, when nothing was
// printed (white space only: an empty document), a null output, the block cannot be allocated or anything throws.
TARVO_DB_API bool CdStyXmlToMem(rapidxml::xml_document<char>& doc, int* length, char** block);

// Parses a zero-terminated text into the document (default parse flags).
// A text beginning with the UTF-8 byte-order mark is converted to the local
// code page first; the parsed text always lives in the document's own pool,
// so the document outlives the caller's text. False for a null text, a
// failed conversion, malformed XML (a numeric character reference without
// digits, or of NUL, among it) or anything thrown; no log entry.
TARVO_DB_API bool CdStyXmlFromMem(rapidxml::xml_document<char>& doc, const char* text);

// Reads a style file (UTF-8 on disk) into the document: false when the file
// cannot be opened or read, the conversion to the local code page fails or
// the XML is malformed; the document may then hold part of the input.
TARVO_DB_API bool CdStyXmlFileRead(const char* path, rapidxml::xml_document<char>& doc);

// Writes the document as a style file: the UTF-8 byte-order mark, then the
// printed document converted to UTF-8, without a terminating zero, into a
// file beside it that is then renamed over it (through a link, onto the
// linked file). False when the text cannot be converted or the file written;
// the file that was there is then left as it was.
TARVO_DB_API bool CdStyXmlFileWrite(const char* path, rapidxml::xml_document<char>& doc);

// The object layer's entries to the file layer: they forward unchanged.
TARVO_DB_API bool CdStyLoadFile(const char* path, rapidxml::xml_document<char>& doc);
TARVO_DB_API bool CdStySaveFile(const char* path, rapidxml::xml_document<char>& doc);

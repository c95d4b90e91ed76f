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

// Statuses of the calls below besides 0 (done) and 1 (a null argument,
// memory or an unexpected fault, logged as Db 9001, 9003 or 9004; a file
// that cannot be read or written, logged as Db 9021 or 9022).
enum CdStyXmlStatus : int {
  kCdStyXmlEmpty = 2,      // nothing to print: an empty document (an answer, not logged)
  kCdStyXmlNoFile = 3,     // no file to read at the path (an answer, not logged)
  kCdStyXmlMalformed = 4,  // not well-formed XML: Db 9020 with the reader's message and byte offset
  kCdStyXmlEncoding = 5,   // a text the UTF-8 / code page conversion refuses (logged by the converter)
};

// Prints the document (default print flags; unindented when a text node
// shares its parent with other nodes or stands at the top, where indenting
// would add to its text on the next read) into a new block from
// JkMemDup; *length is the printed length and the block's last byte, the
// print's final line end, becomes the terminating zero. A print that does
// not end in a line end keeps every character and gets one more byte for
// the zero (counted in *length). kCdStyXmlEmpty when nothing was printed
// (white space only: an empty document); the outputs are untouched unless
// the call answers 0.
TARVO_DB_API int CdStyXmlToMem(rapidxml::xml_document<char>& doc, int* length, char** block);

// Parses a zero-terminated text into the document (default parse flags).
// A text beginning with the UTF-8 byte-order mark is converted to the local
// code page first (kCdStyXmlEncoding when it cannot be); the parsed text
// always lives in the document's own pool, so the document outlives the
// caller's text. Text on either side of a node the parser skips (a comment,
// a declaration, a processing instruction) is read as one text node, as a
// print of the document reads back, so that writing what was read and
// reading it again gives the same document and the same bytes. kCdStyXmlMalformed for malformed XML, a numeric
// character reference without digits or of NUL among it (the parser would make a zero byte of it, which a print would
// write and the next read stop at).
TARVO_DB_API int CdStyXmlFromMem(rapidxml::xml_document<char>& doc, const char* text);

// Reads a style file (UTF-8 on disk) into the document: kCdStyXmlNoFile when
// there is no file, 1 when it cannot be read, kCdStyXmlEncoding when the
// conversion to the local code page fails, kCdStyXmlMalformed for malformed
// XML; the document may then hold part of the input.
TARVO_DB_API int CdStyXmlFileRead(const char* path, rapidxml::xml_document<char>& doc);

// Writes the document as a style file: the UTF-8 byte-order mark, then the
// printed document (as CdStyXmlToMem prints it) converted to UTF-8, without a terminating zero, into a
// file beside it that is then renamed over it (through a link, onto the
// linked file). kCdStyXmlEncoding when the text cannot be converted, 1 when
// the file cannot be written; the file that was there is then left as it
// was.
TARVO_DB_API int CdStyXmlFileWrite(const char* path, rapidxml::xml_document<char>& doc);

// The object layer's entries to the file layer: they forward unchanged.
TARVO_DB_API int CdStyLoadFile(const char* path, rapidxml::xml_document<char>& doc);
TARVO_DB_API int CdStySaveFile(const char* path, rapidxml::xml_document<char>& doc);

#pragma once

#include <cstddef>
#include <cstdint>

namespace kestrix {

// Fuzz targets: each takes any bytes and returns 0. A fault shows as a crash,
// a sanitizer report or an abort on a broken property, which names the
// property on standard error first. The libFuzzer
// programs (fuzz/FuzzMain.cpp) and the suite's replay of the corpus and of
// every crash input found call the same functions.

// The .qxf reader on the raw file bytes.
int FuzzRegFileReader(const uint8_t* data, size_t size);
// A restore into an empty store; whatever it accepts must back up and restore
// again into the same tree.
int FuzzImport(const uint8_t* data, size_t size);
// The bytes as UTF-16LE text: the item-row line splitter, whose cells must
// come back unchanged through a line written from them.
int FuzzItemRowLine(const uint8_t* data, size_t size);
// The bytes as UTF-16LE text: the CSV field splitter, whose fields must come
// back unchanged through a line of quoted fields.
int FuzzCsvFields(const uint8_t* data, size_t size);
// The bytes as UTF-16LE text: ReadAmount.
int FuzzReadAmount(const uint8_t* data, size_t size);
// The postal-code file reader and lookup: every record read is found again
// under its code.
int FuzzZipTable(const uint8_t* data, size_t size);
// The size a BMP header claims: a claim is always a positive size.
int FuzzBitmapHeader(const uint8_t* data, size_t size);

} // namespace kestrix

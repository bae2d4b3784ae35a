#pragma once

// Ogg files that are whole in their bytes but lie in what their pages say: made from a good
// file by rewriting its pages through libogg, with every page's checksum made again, so that
// the decoder and the page scan take each page as sound. The sound loader's tests and fuzz
// target make their hostile files with these, and the oggdamage tool makes them from any
// file (the game's music, to try the game with).

#include <cstdint>
#include <string>
#include <vector>

// The whole pages of file, in order, each as its bytes (header and body). Bytes that are no
// page (or a page whose checksum fails) are left out.
std::vector<std::string> SplitOggPages(const std::string& file);

// page (one of SplitOggPages) with the granule position granule and its checksum made again.
std::string WithGranule(const std::string& page, int64_t granule);

// The header pages of file: the pages before the first that has a granule position other
// than 0 (Vorbis puts its three headers on pages of granule 0).
std::vector<std::string> OggHeaderPages(const std::string& file);

// Every page after the header pages given the granule position -1 ("no packet ends on this
// page"): the decoder can tell neither the sound's length nor where a frame is.
std::string WithoutGranules(const std::string& file);

// The header pages of file, times times over, and nothing else: a stream that starts again
// and again and never holds any sound.
std::string RepeatedHeaders(const std::string& file, int times);

// The last page of file given the granule position granule: with one far beyond what the
// file holds, the decoder tells a length of ages, a sound that would never end.
std::string WithLastGranule(const std::string& file, int64_t granule);

// The stream of file made again from its header packets and count pages of sound that
// each hold one packet of a single byte, their granule positions rising evenly to file's
// own last one (or by 1 a page, when there are more pages than frames): the pages state
// file's length, while each of those packets, a long block whose floors end at once, is
// a block of silence to the decoder (1,024 frames for a long block of 2,048), so that
// 200,000 of them decode to well over an hour. Empty when file has no Vorbis headers.
std::string TinyPages(const std::string& file, int count);

// The stream of file made again from its identification and comment headers, a setup
// header of books codebooks (1 to 256) of 2^entriesLog2 entries each (1 to 23), and
// count pages of silence like TinyPages', 1,024 frames each: a setup header the decoder
// builds codebooks from, as large as the format allows, that takes a few bytes a
// codebook to state. Empty when file has no Vorbis headers or a number is out of range.
std::string WithCodebooks(const std::string& file, int books, int entriesLog2, int count);
// The setup header WithCodebooks gives its stream: books codebooks of 2^entriesLog2
// entries, every entry's code as long as the others (a whole code tree), then one floor
// that ends at once, one residue, one mapping and two modes (a short and a long block).
std::string SetupWithCodebooks(int books, int entriesLog2);

// count capture patterns ("OggS") back to back: a search for pages takes each for the
// start of one, whose header (read from the patterns after it) claims a body of about
// 9 KiB, and checks that whole before its checksum fails and it moves on four bytes: the
// search checks some 2,400 times the bytes.
std::string FalsePages(size_t count);

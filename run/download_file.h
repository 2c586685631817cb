// The last step of a run: the staged lines of the download file, read back in
// sorted order, brought to their final form and written.
#ifndef KORVANTIS_RUN_DOWNLOAD_FILE_H_
#define KORVANTIS_RUN_DOWNLOAD_FILE_H_

#include <cstdio>
#include <string>

namespace kv::run {

// Fixed-width lines (record_length > 0) are padded with blanks to that
// length; with is_id_master a line without a newline gets one. Every newline
// reaches the file as carriage return and line feed, on every platform.
//
// The file is opened where fopen(path, "w") or fopen(path, "a") could open
// it, else the open message. All staged lines are read back before the file
// is changed: a read-back that ends with an error other than 1403 leaves the
// file as it was, with a message. A file that cannot be written completely
// is reported on the console and never replaces what was there: a new file
// is written beside the old one (a name of its own, made by mkstemp) and
// takes its place only when complete, with the old one's owner, group and
// mode; an appended file is cut back to its former length (or removed, if
// the run created it). A device, a FIFO, a file with further hard links, or
// a file in a folder that takes no new file is written in place.
void WriteDownloadFile(std::FILE* console, const char* path, bool new_file, int record_length,
                       bool is_id_master);

// One staged line in its final form, as the file receives it.
std::string FinalLine(const char* line, int record_length, bool is_id_master);

}  // namespace kv::run

#endif  // KORVANTIS_RUN_DOWNLOAD_FILE_H_

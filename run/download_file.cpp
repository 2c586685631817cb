#include "run/download_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "db/sql_status.h"
#include "db/staging_table.h"
#include "run/messages.h"

namespace kv::run {
namespace {

// Why a write failed, in the words of the run's messages.
std::string WriteFailureText(int error) {
  switch (error) {
    case ENOSPC:
      return "Datentraeger voll";
    case EFBIG:
      return "maximale Dateigroesse ueberschritten";
#ifdef EDQUOT
    case EDQUOT:
      return "Speicherkontingent ueberschritten";
#endif
    case EIO:
      return "E/A-Fehler";
    default:
      return "Fehler " + std::to_string(error);
  }
}

// The file a path names after all its symbolic links, also when the last
// one leads nowhere yet (writing creates the file it names). A loop of
// links is left as it is, for the open to refuse.
std::string FollowLinks(const char* path) {
  std::string p = path;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st;
    if (::lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return p;
    char link[PATH_MAX];
    ssize_t n = ::readlink(p.c_str(), link, sizeof link - 1);
    if (n <= 0) return p;
    std::string target(link, static_cast<std::size_t>(n));
    std::size_t slash = p.rfind('/');
    if (target[0] == '/' || slash == std::string::npos)
      p = target;
    else
      p = p.substr(0, slash + 1) + target;
  }
  return p;
}

// Opens the file for writing without emptying it, where fopen(path, "w")
// or fopen(path, "a") could open it; *created tells whether the run made it.
int OpenExisting(const std::string& path, int extra_flags, bool* created) {
  *created = false;
  for (;;) {
    int fd = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC | extra_flags);
    if (fd >= 0 || errno != ENOENT) return fd;
    fd = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC | O_CREAT | O_EXCL | extra_flags, 0666);
    if (fd >= 0) {
      *created = true;
      return fd;
    }
    if (errno != EEXIST) return fd;  // else made by someone else meanwhile: open that
  }
}

// The file being written. New-file mode writes a regular file beside its
// target, under a name of its own (mkstemp), and renames it into place when
// complete; it writes in place where that could not keep what writing over
// the file keeps (a device or FIFO, a file with further hard links, a folder
// that takes no new file, an owner the run cannot give a new file). Append
// mode writes at the end of the file and cuts it back after a failure.
// Written through the descriptor with the run's own buffer, so that after a
// failure nothing buffered can reach the file later.
class DownloadTarget {
 public:
  DownloadTarget(const char* path, bool new_file) : path_(FollowLinks(path)), new_file_(new_file) {}
  DownloadTarget(const DownloadTarget&) = delete;
  DownloadTarget& operator=(const DownloadTarget&) = delete;
  ~DownloadTarget() {
    if (fd_ >= 0) Abandon();
  }

  // Nothing in the file is changed yet.
  bool Open() {
    target_fd_ = OpenExisting(path_, new_file_ ? 0 : O_APPEND, &created_);
    if (target_fd_ < 0) return false;
    struct stat st;
    if (::fstat(target_fd_, &st) != 0) {
      Abandon();
      return false;
    }
    regular_ = S_ISREG(st.st_mode);
    if (!new_file_) {
      if (regular_) old_size_ = st.st_size;
      fd_ = target_fd_;
      target_fd_ = -1;
      return true;
    }
    if (regular_ && st.st_nlink == 1) OpenTemporary(st);
    if (fd_ < 0) {  // in place
      fd_ = target_fd_;
      target_fd_ = -1;
    }
    CloseTarget();
    return true;
  }

  bool Write(const std::string& bytes) {
    if (error_ != 0) return false;
    if (!started_) {
      started_ = true;
      // Writing over the file in place empties it first, as "w" does.
      if (new_file_ && temp_path_.empty() && regular_ && ::ftruncate(fd_, 0) != 0) return Fail();
    }
    buffer_ += bytes;
    return buffer_.size() < kBufferSize || Flush();
  }

  // Makes the written file the download file. Returns false on any failure,
  // after undoing what the run wrote where it can.
  bool Finish() {
    if (error_ == 0) Write("");
    if (error_ == 0) Flush();
    if (error_ == 0 && ::fsync(fd_) != 0 && errno != EINVAL) Fail();
    // An appended file is cut back to its former length.
    if (error_ != 0 && !new_file_ && regular_ && ::ftruncate(fd_, old_size_) != 0) {
      // Then the file keeps part of this run's lines: the write error that
      // is reported covers it, and nothing more can be done here.
    }
    if (::close(fd_) != 0 && error_ == 0) error_ = errno;
    fd_ = -1;
    CloseTarget();
    if (!temp_path_.empty()) {
      if (error_ == 0 && std::rename(temp_path_.c_str(), path_.c_str()) != 0) error_ = errno;
      if (error_ != 0) ::unlink(temp_path_.c_str());
    }
    if (error_ != 0 && created_ && regular_) ::unlink(path_.c_str());
    return error_ == 0;
  }

  // Leaves the file as it was before the run: nothing written, a file the
  // run created removed again.
  void Abandon() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    CloseTarget();
    if (!temp_path_.empty()) ::unlink(temp_path_.c_str());
    if (created_) ::unlink(path_.c_str());
  }

  int error() const { return error_; }

 private:
  static constexpr std::size_t kBufferSize = 1 << 16;

  // A temporary file beside the target with its mode, owner and group; none
  // (fd_ stays -1) where the folder takes no new file or the owner cannot
  // be given to it.
  void OpenTemporary(const struct stat& st) {
    std::string name = path_ + ".kvtmpXXXXXX";
    int fd = ::mkstemp(name.data());
    if (fd < 0) return;
    bool same_owner = st.st_uid == ::geteuid() && st.st_gid == ::getegid();
    bool ok = same_owner || ::fchown(fd, st.st_uid, st.st_gid) == 0;
    // After the owner: a change of owner may clear the set-id bits.
    ok = ok && ::fchmod(fd, st.st_mode & 07777) == 0;
    if (!ok) {
      ::close(fd);
      ::unlink(name.c_str());
      return;
    }
    fd_ = fd;
    temp_path_ = name;
  }

  void CloseTarget() {
    if (target_fd_ >= 0) ::close(target_fd_);
    target_fd_ = -1;
  }

  bool Flush() {
    std::size_t done = 0;
    while (done < buffer_.size()) {
      ssize_t n = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        if (n == 0) errno = ENOSPC;
        return Fail();
      }
      done += static_cast<std::size_t>(n);
    }
    buffer_.clear();
    return true;
  }

  bool Fail() {
    if (error_ == 0) error_ = errno != 0 ? errno : EIO;
    return false;
  }

  std::string path_;       // the file itself, links followed
  bool new_file_;
  std::string temp_path_;  // the file written beside it, if any
  std::string buffer_;
  int fd_ = -1;            // where the lines go
  int target_fd_ = -1;     // the target while Open decides where to write
  bool created_ = false;
  bool regular_ = false;
  bool started_ = false;
  off_t old_size_ = 0;
  int error_ = 0;
};

}  // namespace

std::string FinalLine(const char* line, int record_length, bool is_id_master) {
  std::string text(line);
  if (record_length > 0 && text.size() < static_cast<std::size_t>(record_length))
    text.append(static_cast<std::size_t>(record_length) - text.size(), ' ');
  if (is_id_master && text.find('\n') == std::string::npos) text += '\n';
  std::string out;
  out.reserve(text.size() + 2);
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

void WriteDownloadFile(std::FILE* console, const char* path, bool new_file, int record_length,
                       bool is_id_master) {
  DownloadTarget target(path, new_file);
  if (!target.Open()) {
    std::fprintf(console, kMsgCannotOpenDownloadFile, path);
    return;
  }
  // All lines are read back before the file is touched: a read-back that
  // ends with an error leaves the file as it was.
  std::vector<std::string> lines;
  (void)db::OpenStagedLineCursor(path);
  char line[db::kStagedLineWidth];
  int rc;
  while ((rc = db::FetchStagedLine(line)) == db::kSqlOk)
    lines.push_back(FinalLine(line, record_length, is_id_master));
  (void)db::CloseStagedLineCursor();
  if (rc != db::kSqlNoRow) {
    target.Abandon();
    std::fprintf(console, kMsgDownloadFileKept, path);
    return;
  }
  for (const std::string& l : lines)
    if (!target.Write(l)) break;
  if (!target.Finish())
    std::fprintf(console, kMsgCannotWriteDownloadFile, path, WriteFailureText(target.error()).c_str());
}

}  // namespace kv::run

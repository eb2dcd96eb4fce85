#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>

namespace velkaro {

// The one error of the data files. Its code and message are those our users
// know from the tables' first home:
//   2 "File not found"          3 "Invalid filename"     4 "Too many open files"
//   5 "File access denied"    100 "Read beyond end of file"
//   101 "Disk full"           106 "Invalid numeric input"
//   any other code N: "I/O error N"
class IoError : public std::runtime_error {
 public:
  explicit IoError(int code);
  int code() const noexcept { return m_code; }

  // The code for a failed system call, mapped by its cause: a missing file is
  // 2, a missing directory on the way 3, too many open files 4, no permission
  // or a directory in the file's place 5, a full disk 101; any other errno
  // keeps its own number. `path` tells a missing file from a missing folder.
  static IoError FromErrno(int error, const std::string& path);

 private:
  IoError(int code, const std::string& message);
  int m_code;
};

// Reads a file of fixed-size records back to back, with no header. It is
// opened read-only, shared with other programs, and closed again when the
// object goes, however the scan ends. Reads are buffered, so a scan costs a
// few system calls, not one per record.
class RecordFile {
 public:
  RecordFile() = default;
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;
  ~RecordFile();

  void Open(const std::string& fileName, std::size_t recordSize);
  // Copies the next whole record into `record` (of the record size), or
  // throws IoError 100 when less than a whole record is left.
  void ReadNext(std::span<std::byte> record);
  // True once the position has reached the number of whole records; bytes
  // after the last whole record are never read.
  bool AtEnd() const;
  void Close() noexcept;

 private:
  void Refill();

  int m_fd = -1;
  std::size_t m_recordSize = 0;
  std::size_t m_recordCount = 0;
  std::size_t m_position = 0;
  std::unique_ptr<std::byte[]> m_buffer;
  std::size_t m_capacity = 0;
  std::size_t m_bufferStart = 0;
  std::size_t m_bufferEnd = 0;
};

// Runs `examine` on each record of an open file, from the current one on,
// until it returns false or the records run out. The loop reads before it
// tests for the end, so a file with no whole record fails at its first read.
template <typename Examine>
void ScanRecords(RecordFile& file, std::span<std::byte> record, Examine examine) {
  do {
    file.ReadNext(record);
    if (!examine(std::span<const std::byte>(record))) return;
  } while (!file.AtEnd());
}

// The same over a whole file, opened for this scan and closed after it.
template <typename Examine>
void ScanRecords(const std::string& fileName, std::span<std::byte> record, Examine examine) {
  RecordFile file;
  file.Open(fileName, record.size());
  ScanRecords(file, record, examine);
}

}  // namespace velkaro

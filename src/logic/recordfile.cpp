#include "recordfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstring>

namespace velkaro {
namespace {

constexpr int kFileNotFound = 2;
constexpr int kInvalidFileName = 3;
constexpr int kTooManyOpenFiles = 4;
constexpr int kAccessDenied = 5;
constexpr int kReadBeyondEnd = 100;
constexpr int kDiskFull = 101;
constexpr int kInvalidNumericInput = 106;

constexpr std::size_t kBufferSize = 64 * 1024;

std::string GenericMessage(int code) {
  std::array<char, 16> digits{};
  const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), code).ptr;
  return "I/O error " + std::string(digits.data(), end);
}

std::string MessageFor(int code) {
  switch (code) {
    case kFileNotFound: return "File not found";
    case kInvalidFileName: return "Invalid filename";
    case kTooManyOpenFiles: return "Too many open files";
    case kAccessDenied: return "File access denied";
    case kReadBeyondEnd: return "Read beyond end of file";
    case kDiskFull: return "Disk full";
    case kInvalidNumericInput: return "Invalid numeric input";
    default: return GenericMessage(code);
  }
}

// A file is missing when its folder is there; otherwise it is the path that
// is wrong.
bool FolderExists(const std::string& path) {
  const auto slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  struct stat st {};
  return ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

IoError::IoError(int code) : IoError(code, MessageFor(code)) {}

IoError::IoError(int code, const std::string& message)
    : std::runtime_error(message), m_code(code) {}

IoError IoError::FromErrno(int error, const std::string& path) {
  switch (error) {
    case ENOENT: return IoError(FolderExists(path) ? kFileNotFound : kInvalidFileName);
    case ENOTDIR: return IoError(kInvalidFileName);
    case EMFILE:
    case ENFILE: return IoError(kTooManyOpenFiles);
    case EACCES:
    case EPERM:
    case EISDIR: return IoError(kAccessDenied);
    case ENOSPC: return IoError(kDiskFull);
    // Any other cause keeps its own number, and says so even where the
    // number happens to be one of the codes above (EIO is 5).
    default: return IoError(error, GenericMessage(error));
  }
}

RecordFile::~RecordFile() { Close(); }

void RecordFile::Open(const std::string& fileName, std::size_t recordSize) {
  Close();
  const int fd = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) throw IoError::FromErrno(errno, fileName);
  m_fd = fd;  // from here on closed by Close(), also when this throws
  m_recordSize = recordSize;
  m_position = 0;
  if (!m_buffer) {
    // Not cleared first: every byte used is read in before.
    m_buffer = std::unique_ptr<std::byte[]>(new std::byte[kBufferSize]);
    m_capacity = kBufferSize;
  }
  // The tables are a few kilobytes: one read brings the whole file, and a
  // read that stops short of the buffer has met the end, so its length is
  // known without asking. Only a file larger than the buffer is measured.
  // A folder in the file's place fails here, on the read.
  Refill();
  std::size_t length = m_bufferEnd;
  if (m_bufferEnd == m_capacity) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) throw IoError::FromErrno(errno, fileName);
    length = static_cast<std::size_t>(st.st_size);
  }
  m_recordCount = recordSize == 0 ? 0 : length / recordSize;
}

void RecordFile::Refill() {
  m_bufferStart = 0;
  m_bufferEnd = 0;
  for (;;) {
    const ssize_t n = ::read(m_fd, m_buffer.get(), m_capacity);
    if (n >= 0) {
      m_bufferEnd = static_cast<std::size_t>(n);
      return;
    }
    if (errno != EINTR) throw IoError::FromErrno(errno, {});
  }
}

void RecordFile::ReadNext(std::span<std::byte> record) {
  std::size_t copied = 0;
  while (copied < m_recordSize) {
    if (m_bufferStart == m_bufferEnd) {
      Refill();
      if (m_bufferEnd == 0) throw IoError(kReadBeyondEnd);
    }
    const std::size_t n = std::min(m_recordSize - copied, m_bufferEnd - m_bufferStart);
    std::memcpy(record.data() + copied, m_buffer.get() + m_bufferStart, n);
    m_bufferStart += n;
    copied += n;
  }
  ++m_position;
}

bool RecordFile::AtEnd() const { return m_position >= m_recordCount; }

void RecordFile::Close() noexcept {
  if (m_fd >= 0) ::close(m_fd);
  m_fd = -1;
}

}  // namespace velkaro

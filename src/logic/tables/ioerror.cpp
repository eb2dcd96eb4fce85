#include "tables/ioerror.h"

#include <array>
#include <cerrno>
#include <charconv>
#include <utility>

#include "tables/wholefile.h"

namespace velkaro {
namespace {

constexpr int kFileNotFound = 2;
constexpr int kInvalidFileName = 3;
constexpr int kTooManyOpenFiles = 4;
constexpr int kAccessDenied = 5;
constexpr int kDiskFull = 101;
constexpr int kInvalidNumericInput = 106;
constexpr int kFileTooLarge = 223;

std::string Digits(long long number) {
  std::array<char, 24> digits{};
  const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), number).ptr;
  return std::string(digits.data(), end);
}

// The catalogue's text of a code; any other code's says its number.
TextKey KeyOf(int code) {
  switch (code) {
    case kFileNotFound: return "io.2";
    case kInvalidFileName: return "io.3";
    case kTooManyOpenFiles: return "io.4";
    case kAccessDenied: return "io.5";
    case kReadBeyondEnd: return "io.100";
    case kDiskFull: return "io.101";
    case kInvalidNumericInput: return "io.106";
    case kFileTooLarge: return "io.223";
    default: return "io.other";
  }
}

std::string MessageIn(TextKey key, const std::vector<IoError::Named>& named, Language language) {
  std::vector<Filling> fillings;
  for (const auto& n : named) fillings.push_back({n.name, n.text});
  return Filled(Text(key, language), fillings);
}

// A file is missing when its folder is there; otherwise it is the path that
// is wrong.
bool FolderExists(const std::string& path) {
  const auto slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  return KindOfPath(folder, true) == PathKind::Folder;
}

}  // namespace

IoError::IoError(int code) : IoError(code, KeyOf(code), {{"code", Digits(code)}}) {}

IoError::IoError(int code, TextKey key, std::vector<Named> fillings)
    : std::runtime_error(MessageIn(key, fillings, Language::Polish)),
      m_code(code),
      m_key(key),
      m_fillings(std::move(fillings)) {}

std::string IoError::Message(Language language) const {
  return MessageIn(m_key, m_fillings, language);
}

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
    case EFBIG: return IoError(kFileTooLarge);
    // Any other cause keeps its own number, and says so even where the
    // number happens to be one of the codes above (EIO is 5).
    default: return IoError(error, "io.other", {{"code", Digits(error)}});
  }
}

IoError IoError::ValueNoBuildWrites(std::string_view fileName, std::size_t record,
                                    std::string_view field, std::string_view value) {
  return IoError(kValueNoBuildWrites, "io.241",
                 {{"table", std::string(fileName)},
                  {"record", Digits(static_cast<long long>(record))},
                  {"field", std::string(field)},
                  {"value", std::string(value)}});
}

}  // namespace velkaro

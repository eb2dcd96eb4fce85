#include "bitmapfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstdint>
#include <cstring>

namespace velkaro {
namespace {

constexpr qsizetype kFileHeaderSize = 14;
constexpr const char* kStreamReadError = "Stream read error";
constexpr const char* kNotABitmap = "Bitmap image is not valid";

[[noreturn]] void CannotOpen(const QString& path, int error) {
  QString reason = QString::fromLocal8Bit(std::strerror(error));
  if (reason.endsWith(u'.')) reason.chop(1);
  throw DrawingError(QStringLiteral("Cannot open file \"%1\". %2").arg(path, reason).toStdString());
}

QByteArray ReadWholeFile(const QString& path) {
  const QByteArray native = QFile::encodeName(path);
  const int fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) CannotOpen(path, errno);
  struct stat st {};
  int error = ::fstat(fd, &st) != 0 ? errno : (S_ISDIR(st.st_mode) ? EISDIR : 0);
  QByteArray bytes;
  char chunk[64 * 1024];
  while (error == 0) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n > 0)
      bytes.append(chunk, n);
    else if (n == 0)
      break;
    else if (errno != EINTR)
      error = errno;
  }
  ::close(fd);
  if (error != 0) CannotOpen(path, error);
  return bytes;
}

std::uint32_t U32(const QByteArray& b, qsizetype at) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
  return v;
}

std::uint16_t U16(const QByteArray& b, qsizetype at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) |
                                    static_cast<unsigned char>(b[at + 1]) << 8);
}

// Whether the headers and the pixel rows the file declares are all there.
// What the declared sizes cannot tell (odd formats, compressed data) is left
// to the decoder.
bool DeclaredDataPresent(const QByteArray& b) {
  const auto size = static_cast<std::uint64_t>(b.size());
  if (size < kFileHeaderSize + 4) return false;
  const std::uint64_t pixelsAt = U32(b, 10);
  const std::uint64_t infoSize = U32(b, 14);
  if (kFileHeaderSize + infoSize > size || pixelsAt > size) return false;
  if (infoSize < 16) return true;  // the old 12-byte header, or not a bitmap at all

  const auto width = static_cast<std::int32_t>(U32(b, 18));
  const auto height = static_cast<std::int32_t>(U32(b, 22));
  const std::uint64_t bitsPerPixel = U16(b, 28);
  const std::uint32_t compression = infoSize >= 20 ? U32(b, 30) : 0;
  const std::uint64_t imageSize = infoSize >= 24 ? U32(b, 34) : 0;
  constexpr std::uint32_t kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3, kAlphaBitFields = 6;
  if (compression == kRle8 || compression == kRle4) return pixelsAt + imageSize <= size;
  if (compression != kRgb && compression != kBitFields && compression != kAlphaBitFields)
    return true;
  if (width <= 0 || height == 0 || bitsPerPixel == 0) return true;
  const std::uint64_t rowBytes = (static_cast<std::uint64_t>(width) * bitsPerPixel + 31) / 32 * 4;
  const std::uint64_t rows = height < 0 ? -static_cast<std::int64_t>(height) : height;
  return rowBytes <= size && rows <= (size - pixelsAt) / rowBytes;
}

// The drawings are plain 24-bit bitmaps, by far the commonest kind: copied
// straight into the screen's own pixel format, they cost a fraction of the
// general decoder, which is the larger part of the window's start-up after
// the fonts. Called only once the declared rows are known to be there.
QImage DecodeTrueColour(const QByteArray& b) {
  if (U32(b, 14) < 40 || U16(b, 26) != 1 || U16(b, 28) != 24 || U32(b, 30) != 0) return {};
  const auto width = static_cast<std::int32_t>(U32(b, 18));
  const auto height = static_cast<std::int32_t>(U32(b, 22));
  if (width <= 0 || height == 0 || width > 32767 || height > 32767 || height < -32767) return {};
  const int rows = height < 0 ? -height : height;
  const qsizetype rowBytes = (qsizetype(width) * 24 + 31) / 32 * 4;
  const auto* pixels = reinterpret_cast<const unsigned char*>(b.constData()) + U32(b, 10);
  QImage image(width, rows, QImage::Format_RGB32);
  if (image.isNull()) return {};
  for (int y = 0; y < rows; ++y) {
    // Rows are stored bottom-up unless the height is negative.
    const unsigned char* in = pixels + rowBytes * (height < 0 ? y : rows - 1 - y);
    auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < width; ++x, in += 3) out[x] = qRgb(in[2], in[1], in[0]);
  }
  return image;
}

}  // namespace

QImage LoadBitmapFile(const QString& name) {
  const QString path = QDir::current().absoluteFilePath(name);
  const QByteArray bytes = ReadWholeFile(path);
  if (bytes.isEmpty()) return {};
  if (bytes.size() < kFileHeaderSize) throw DrawingError(kStreamReadError);
  if (!bytes.startsWith("BM")) throw DrawingError(kNotABitmap);
  if (!DeclaredDataPresent(bytes)) throw DrawingError(kStreamReadError);
  if (QImage fast = DecodeTrueColour(bytes); !fast.isNull()) return fast;
  QImage image;
  if (!image.loadFromData(bytes, "BMP")) throw DrawingError(kNotABitmap);
  return image;
}

}  // namespace velkaro

#pragma once

// The core's only ways to files: reading one whole and asking what stands
// at a path. The desktop build has them from the system (wholefile.cpp);
// the browser's module, which has no file system, from the files the page
// has put into it.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace velkaro {

using ByteBuffer = std::vector<std::byte>;

// What was read of a file, or the system's reason it could not be read.
struct FileBytes {
  ByteBuffer bytes;
  int error = 0;  // an errno value; 0 when `bytes` holds what was asked for
};

// How many bytes of a file to read in all, told the file's size and its
// first bytes. It may throw to refuse the file before more is read.
using ReadExtent = std::uint64_t (*)(std::uint64_t fileSize, std::span<const std::byte> head);

// Reads a file by its bare name, relative to the current folder, into
// memory. Whatever lies in the file's place, the call returns at once: the
// file is opened without waiting (a FIFO would wait for a writer), and only
// a regular file, after following links, is read; a folder fails with
// EISDIR and anything else (a FIFO, a device, a socket) with EACCES.
// Without `extent` the whole file is read, and a file larger than `limit`
// fails with EFBIG before a byte is read. With it, at most `headSize` bytes
// are read first and `extent` decides how far to read from there on; an
// extent above `limit` fails with EFBIG the same way.
FileBytes ReadWholeFile(const std::string& name, std::uint64_t limit, std::size_t headSize = 0,
                        ReadExtent extent = nullptr);

// The same into `bytes`, whose memory is reused from one read to the next;
// returns 0, or the errno of the failure with `bytes` left empty or partial.
int ReadWholeFile(const std::string& name, std::uint64_t limit, ByteBuffer& bytes,
                  std::size_t headSize = 0, ReadExtent extent = nullptr);

inline FileBytes ReadWholeFile(const std::string& name, std::uint64_t limit, std::size_t headSize,
                               ReadExtent extent) {
  FileBytes file;
  file.error = ReadWholeFile(name, limit, file.bytes, headSize, extent);
  if (file.error != 0) file.bytes = {};
  return file;
}

// What stands at a path. Without `followLink` a symbolic link is seen
// itself, as Other, like a FIFO, a device or a socket.
enum class PathKind { Missing, File, Folder, Other };
PathKind KindOfPath(const std::string& path, bool followLink);

}  // namespace velkaro

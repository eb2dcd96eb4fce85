#include "pagefiles.h"

#include <cerrno>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

namespace velkaro {
namespace {

void Put(const std::string& name, const std::string& text) {
  std::memcpy(PageFileRoom(name, text.size()), text.data(), text.size());
}

std::string Text(const FileBytes& file) {
  return {reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size()};
}

// The page's files answer the core as a folder of files would: what was put
// is there, replaced whole when put again, and nothing else is.
TEST(PageFiles, AnswerAsTheFilesOfAFolder) {
  Put("ten", "9876543210987");
  Put("ten", "0123456789");
  EXPECT_EQ(Text(ReadWholeFile("ten", 10)), "0123456789");
  EXPECT_EQ(ReadWholeFile("ten", 9).error, EFBIG);
  EXPECT_EQ(ReadWholeFile("missing", 100).error, ENOENT);
  EXPECT_EQ(ReadWholeFile(".", 100).error, EISDIR);

  const std::pair<const char*, PathKind> kinds[] = {{"ten", PathKind::File},
                                                    {".", PathKind::Folder},
                                                    {"./", PathKind::Folder},
                                                    {"missing", PathKind::Missing},
                                                    {"tabele-w-wymianie", PathKind::Missing}};
  for (const auto& [path, kind] : kinds) {
    EXPECT_EQ(KindOfPath(path, true), kind) << path;
    EXPECT_EQ(KindOfPath(path, false), kind) << path;
  }
}

TEST(PageFiles, ReadOnlyTheExtentTheirHeadDeclares) {
  Put("declared", "4abcdefgh");
  const auto declared = [](std::uint64_t, std::span<const std::byte> head) {
    return std::to_integer<std::uint64_t>(head[0]) - '0' + 1;
  };
  for (const std::size_t head : {1, 3, 9})
    EXPECT_EQ(Text(ReadWholeFile("declared", 100, head, declared)), "4abcd") << head;
  EXPECT_EQ(ReadWholeFile("declared", 4, 1, declared).error, EFBIG);
  const auto beyond = [](std::uint64_t, std::span<const std::byte>) -> std::uint64_t { return 50; };
  EXPECT_EQ(Text(ReadWholeFile("declared", 100, 1, beyond)), "4abcdefgh");
}

}  // namespace
}  // namespace velkaro

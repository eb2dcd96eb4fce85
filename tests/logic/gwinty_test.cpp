#include "gwinty.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "CommaToDot.h"
#include "ioerror.h"
#include "records.h"
#include "scratch.h"
#include "separator.h"

namespace velkaro {
namespace {

using test::Concat;
using test::SizeRecord;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

//                                        8  6  4  3  2 1.5 1.25 1 .75 .5 .35 .25 .2
const auto kM1_6 = SizeRecord(1.6, 0.35, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1});
const auto kM12 = SizeRecord(12, 1.75, {0, 0, 0, 0, 0, 1, 1, 1});
const auto kM6 = SizeRecord(6, 1);
const auto kOddFlags = SizeRecord(20, 2.5, {2, 255, 1, 0, 1});
const auto kM12Again = SizeRecord(12, 1.25, {1, 1, 1});

class SizeTable : public ::testing::Test {
 protected:
  test::ScratchDir m_dir;
  test::WithSeparator m_comma{","};
};

TEST_F(SizeTable, ListsEverySizeInFileOrderWithTheLocaleSeparator) {
  m_dir.Write("metryczne.dan", Concat({kM12, kM1_6, kM6, kM12Again}));
  EXPECT_THAT(LoadDiameters(), ElementsAre("12", "1,6", "6", "12"));
}

TEST_F(SizeTable, ListsTheFirstPitchThenTheFlaggedFinePitches) {
  m_dir.Write("metryczne.dan", Concat({kM12, kM1_6, kM6, kOddFlags, kM12Again}));
  EXPECT_THAT(LoadPitches(12), ElementsAre("1,75", "1.5", "1.25", "1"));
  EXPECT_THAT(LoadPitches(1.6), ElementsAre("0,35", "0.35", "0.2"));
  EXPECT_THAT(LoadPitches(6), ElementsAre("1"));
  // Only the byte 1 sets a flag: 2 and 255 list nothing.
  EXPECT_THAT(LoadPitches(20), ElementsAre("2,5", "4", "2"));
  EXPECT_THAT(LoadPitches(TextToReal("1,6")), ElementsAre("0,35", "0.35", "0.2"));
}

TEST_F(SizeTable, FindsNothingForADiameterNoRecordCarries) {
  m_dir.Write("metryczne.dan", Concat({kM12, kM6}));
  EXPECT_THAT(LoadPitches(10), IsEmpty());
  EXPECT_THAT(LoadPitches(12.0000001), IsEmpty());
}

TEST_F(SizeTable, IgnoresAPartialRecordAtTheEnd) {
  auto bytes = Concat({kM12, kM6});
  bytes.resize(bytes.size() + 17, std::byte{1});
  m_dir.Write("metryczne.dan", bytes);
  EXPECT_THAT(LoadDiameters(), ElementsAre("12", "6"));
  EXPECT_THAT(LoadPitches(6), ElementsAre("1"));
}

TEST_F(SizeTable, FailsWithTheIoErrorOfTheFile) {
  test::ExpectIoError([] { LoadDiameters(); }, 2, "File not found");
  m_dir.Write("metryczne.dan", "");
  test::ExpectIoError([] { LoadPitches(12); }, 100, "Read beyond end of file");
}

// A table far beyond the shipped one (106 sizes): 200,000 sizes are
// still a table, read whole; the last of them is found like the first.
TEST_F(SizeTable, ReadsATableOfTwoHundredThousandSizes) {
  std::vector<std::byte> bytes;
  for (int i = 1; i <= 200'000; ++i) {
    const auto record = SizeRecord(i, 0.5);
    bytes.insert(bytes.end(), record.begin(), record.end());
  }
  m_dir.Write("metryczne.dan", bytes);
  const auto sizes = LoadDiameters();
  ASSERT_EQ(sizes.size(), 200'000u);
  EXPECT_EQ(sizes.back(), "2E005");  // four significant digits do not hold 200000
  EXPECT_THAT(LoadPitches(200'000), ElementsAre("0,5"));
}

}  // namespace
}  // namespace velkaro

#include "outside.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "recordfile.h"
#include "records.h"
#include "scratch.h"

namespace velkaro {
namespace {

using test::Concat;
using test::RealRecord;
using V = VariantLength;

// Rows with values no formula gives, so a lookup cannot pass for a formula.
//                              P    xN   xS   aN   aS   aL   df    f1   f2    R
const auto kRow1_5 = RealRecord({1.5, 3.8, 1.9, 4.5, 3.0, 6.0, -2.3, 2.5, 4.5, 0.8});
const auto kRow6 = RealRecord({6, 15, 7.5, 18, 12, 24, -8.3, 11.1, 18.1, 3.3});
const auto kRow6Again = RealRecord({6, 99, 99, 99, 99, 99, -99, 99, 99, 99});

const ThreadResults kUntouched{-1, -2, -3, -4, -5, -6};

struct Expected {
  double x, a, df, f1, f2, r;
};

void ExpectResults(const ThreadResults& got, const Expected& want) {
  EXPECT_DOUBLE_EQ(got.runOutLength, want.x);
  EXPECT_DOUBLE_EQ(got.runOutDistance, want.a);
  EXPECT_DOUBLE_EQ(got.undercutDiameter, want.df);
  EXPECT_DOUBLE_EQ(got.f1, want.f1);
  EXPECT_DOUBLE_EQ(got.f2, want.f2);
  EXPECT_DOUBLE_EQ(got.r, want.r);
}

class Outside : public ::testing::Test {
 protected:
  void SetUp() override { m_dir.Write("gw_zewn.dan", Concat({kRow1_5, kRow6, kRow6Again})); }

  ThreadResults Compute(double d, double p, V runOut, V aef, bool expectWritten = true) {
    ThreadResults r = kUntouched;
    const auto answer =
        OutsideDimensions(d, p, {ThreadKind::External, EndingKind::RunOut, runOut, aef}, r);
    EXPECT_EQ(answer.origin != EndingAnswer::Origin::NoRow, expectWritten);
    return r;
  }

  test::ScratchDir m_dir;
};

// d = 52, P = 8: df = 52 - 7 sqrt(3) = 39.87564434701785894... by hand, whose
// nearest double is 39.87564434701786 (0x1.3f0151d2caf3bp+5).
constexpr double kDf52x8 = 39.87564434701786;

struct Case {
  double pitch;
  V runOut, aef;
  Expected want;
};

TEST_F(Outside, ComputesPitchesAboveSixByTheFormulas) {
  const Case cases[] = {
      {8, V::Normal, V::Normal, {20, 24, kDf52x8, 11, 24, 3.2}},
      {8, V::Short, V::Normal, {10, 24, kDf52x8, 11, 24, 3.2}},
      {8, V::Long, V::Normal, {-1, 24, kDf52x8, 11, 24, 3.2}},  // no long x: left as it was
      {8, V::Normal, V::Short, {20, 16, kDf52x8, 11, 24, 3.2}},
      {8, V::Normal, V::Long, {20, 32, kDf52x8, 11, 24, 3.2}},
      {8, V::Short, V::Long, {10, 32, kDf52x8, 11, 24, 3.2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "run-out " << int(c.runOut) << ", a/e/f " << int(c.aef));
    ExpectResults(Compute(52, c.pitch, c.runOut, c.aef), c.want);
  }
}

TEST_F(Outside, GivesTheNearestDoubleForTheWorkedExample) {
  EXPECT_EQ(Compute(52, 8, V::Normal, V::Normal).undercutDiameter, kDf52x8);
}

// Every formula value is the double nearest to its extended-precision
// result: a product or the profile depth formed in double instead is off by
// an ulp for some pitch.
TEST_F(Outside, FormsTheFormulasInExtendedPrecision) {
  const long double depthPerPitch = std::sqrt(3.0L) * 7.0L;
  int checked = 0;
  for (int hundredths = -5000; hundredths <= 20000; ++hundredths) {
    const double p = hundredths / 100.0;
    if (p > 0 && p <= 6) continue;
    for (double d : {52.0, 1.6, 123.7}) {
      const auto normal = Compute(d, p, V::Normal, V::Short);
      const auto shorter = Compute(d, p, V::Short, V::Long);
      ASSERT_EQ(normal.runOutLength, static_cast<double>(2.5L * p)) << p;
      ASSERT_EQ(shorter.runOutLength, static_cast<double>(1.25L * p)) << p;
      ASSERT_EQ(normal.runOutDistance, static_cast<double>(2.0L * p)) << p;
      ASSERT_EQ(shorter.runOutDistance, static_cast<double>(4.0L * p)) << p;
      ASSERT_EQ(Compute(d, p, V::Normal, V::Normal).runOutDistance, static_cast<double>(3.0L * p));
      ASSERT_EQ(normal.undercutDiameter, static_cast<double>(d - depthPerPitch * p / 8.0L))
          << d << " x " << p;
      ASSERT_EQ(normal.f2, static_cast<double>(3.0L * p)) << p;
      ++checked;
    }
  }
  EXPECT_GT(checked, 50000);
}

TEST_F(Outside, LooksUpANaNPitchAndFindsNothing) {
  const auto r = Compute(12, std::numeric_limits<double>::quiet_NaN(), V::Normal, V::Normal, false);
  ExpectResults(r, {-1, -2, -3, -4, -5, -6});
}

TEST_F(Outside, FindsOnlyTheExactPitch) {
  m_dir.Write("gw_zewn.dan",
              Concat({RealRecord({std::nextafter(1.5, 0.0), 1, 1, 1, 1, 1, 1, 1, 1, 1}),
                      RealRecord({std::nextafter(1.5, 2.0), 1, 1, 1, 1, 1, 1, 1, 1, 1}),
                      RealRecord({1.5 + 1e-9, 1, 1, 1, 1, 1, 1, 1, 1, 1})}));
  ExpectResults(Compute(12, 1.5, V::Normal, V::Normal, false), {-1, -2, -3, -4, -5, -6});
}

TEST_F(Outside, UsesTheFormulasForAPitchOfZeroOrBelow) {
  ExpectResults(Compute(52, 0, V::Normal, V::Normal), {0, 0, 52, 11, 0, 3.2});
  ExpectResults(Compute(52, -8, V::Normal, V::Short),
                {-20, -16, 52 + 7 * std::sqrt(3.0), 11, -24, 3.2});
}

TEST_F(Outside, LooksUpPitchesUpToSixInTheFirstMatchingRow) {
  ExpectResults(Compute(52, 6, V::Normal, V::Normal), {15, 18, 43.7, 11.1, 18.1, 3.3});
  ExpectResults(Compute(12, 1.5, V::Short, V::Long), {1.9, 6, 9.7, 2.5, 4.5, 0.8});
  ExpectResults(Compute(12, 1.5, V::Long, V::Short), {-1, 3, 9.7, 2.5, 4.5, 0.8});
}

TEST_F(Outside, TheAefVariantChangesOnlyA) {
  for (double p : {1.5, 8.0}) {
    const auto normal = Compute(20, p, V::Normal, V::Normal);
    for (V aef : {V::Short, V::Long}) {
      const auto other = Compute(20, p, V::Normal, aef);
      EXPECT_NE(other.runOutDistance, normal.runOutDistance);
      EXPECT_EQ(other.runOutLength, normal.runOutLength);
      EXPECT_EQ(other.undercutDiameter, normal.undercutDiameter);
      EXPECT_EQ(other.f1, normal.f1);
      EXPECT_EQ(other.f2, normal.f2);
      EXPECT_EQ(other.r, normal.r);
    }
  }
}

TEST_F(Outside, LeavesEverythingAsItWasForAPitchTheTableLacks) {
  const auto r = Compute(12, 1.75, V::Normal, V::Normal, false);
  ExpectResults(r, {-1, -2, -3, -4, -5, -6});
}

TEST_F(Outside, CarriesAValueTheTableLeavesEmptyAsNaN) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  m_dir.Write("gw_zewn.dan", RealRecord({0.2, 0.5, 0.25, 0.6, 0.4, 0.8, nan, nan, nan, nan}));
  const auto r = Compute(1, 0.2, V::Normal, V::Normal);
  EXPECT_EQ(r.runOutLength, 0.5);
  EXPECT_TRUE(std::isnan(r.undercutDiameter));
  EXPECT_TRUE(std::isnan(r.r));
}

TEST_F(Outside, NeedsItsTableEvenForTheFormulas) {
  std::filesystem::remove("gw_zewn.dan");
  ThreadResults r = kUntouched;
  try {
    OutsideDimensions(52, 8, {}, r);
    ADD_FAILURE() << "no error";
  } catch (const IoError& e) {
    EXPECT_EQ(e.code(), 2);
  }
  ExpectResults(r, {-1, -2, -3, -4, -5, -6});
}

TEST_F(Outside, AnEmptyTableFailsOnlyWhereTheTableIsRead) {
  m_dir.Write("gw_zewn.dan", "");
  ExpectResults(Compute(52, 8, V::Normal, V::Normal), {20, 24, kDf52x8, 11, 24, 3.2});
  ThreadResults r = kUntouched;
  EXPECT_THROW(OutsideDimensions(52, 6, {}, r), IoError);
  ExpectResults(r, {-1, -2, -3, -4, -5, -6});
}

}  // namespace
}  // namespace velkaro

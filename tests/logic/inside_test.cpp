#include "inside.h"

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

//                               P    yN   yS   yL  eN   eS   eL    f1N  f1S  f2N  f2S  Df   R
const auto kRow1_5 = RealRecord({1.5, 6, 3, 12.5, 7.3, 4.6, 11.6, 6, 3.8, 7.8, 5.6, 0.5, 0.8});
const auto kRow6 = RealRecord({6, 24, 12, 48, 24.5, 15.5, 38.4, 22, 14, 30, 21, 0.5, 3.2});
const auto kRow6Again = RealRecord({6, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99});

const ThreadResults kUntouched{-1, -2, -3, -4, -5, -6};

struct Expected {
  double y, e, df, f1, f2, r;
};

void ExpectResults(const ThreadResults& got, const Expected& want) {
  EXPECT_DOUBLE_EQ(got.runOutLength, want.y);
  EXPECT_DOUBLE_EQ(got.runOutDistance, want.e);
  EXPECT_DOUBLE_EQ(got.undercutDiameter, want.df);
  EXPECT_DOUBLE_EQ(got.f1, want.f1);
  EXPECT_DOUBLE_EQ(got.f2, want.f2);
  EXPECT_DOUBLE_EQ(got.r, want.r);
}

class Inside : public ::testing::Test {
 protected:
  void SetUp() override { m_dir.Write("gw_wewn.dan", Concat({kRow1_5, kRow6, kRow6Again})); }

  ThreadResults Compute(double d, double p, V runOut, V aef, bool expectWritten = true) {
    ThreadResults r = kUntouched;
    const auto answer =
        InsideDimensions(d, p, {ThreadKind::Internal, EndingKind::RunOut, runOut, aef}, r);
    EXPECT_EQ(answer.origin != EndingAnswer::Origin::NoRow, expectWritten);
    return r;
  }

  test::ScratchDir m_dir;
};

// D = 52, P = 8: Df = 52 + 7 sqrt(3) = 64.12435565298214105... by hand, whose
// nearest double is 64.124355652982144 (0x1.007f57169a863p+6).
constexpr double kDf52x8 = 64.124355652982144;

struct Case {
  double pitch;
  V runOut, aef;
  Expected want;
};

TEST_F(Inside, ComputesPitchesAboveSixByTheFormulas) {
  const Case cases[] = {
      {8, V::Normal, V::Normal, {16, 37, kDf52x8, 32, 40, 3.2}},  // e = 37.28 rounded
      {8, V::Short, V::Normal, {12, 37, kDf52x8, 32, 40, 3.2}},
      {8, V::Long, V::Normal, {32, 37, kDf52x8, 32, 40, 3.2}},
      {8, V::Normal, V::Short, {16, 17, kDf52x8, 24, 27.28, 3.2}},  // e = 17.28 rounded
      {8, V::Normal, V::Long, {16, 56, kDf52x8, 32, 40, 3.2}},
      {8.5, V::Normal, V::Long, {17, 59.5, 52 + 7 * std::sqrt(3.0) * 8.5 / 8, 34, 42.5, 3.2}},
      {7.5, V::Normal, V::Normal, {15, 35, 52 + 7 * std::sqrt(3.0) * 7.5 / 8, 30, 37.5, 3.2}},
      {6.25,
       V::Normal,
       V::Short,
       {12.5, 14, 52 + 7 * std::sqrt(3.0) * 6.25 / 8, 18.75, 21.3125, 3.2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "P " << c.pitch << ", run-out " << int(c.runOut) << ", a/e/f " << int(c.aef));
    ExpectResults(Compute(52, c.pitch, c.runOut, c.aef), c.want);
  }
}

// 4.66 x 25 and 2.16 x 268.75 are halves to the last bit of the extended
// product; a designer's rounding of a half goes to the even neighbour.
TEST_F(Inside, GivesTheNearestDoubleForTheWorkedExample) {
  EXPECT_EQ(Compute(52, 8, V::Normal, V::Normal).undercutDiameter, kDf52x8);
}

// Every formula value is the double nearest to its extended-precision
// result: a product, a factor such as 3.41, or the profile depth formed in
// double instead is off by an ulp for some pitch.
TEST_F(Inside, FormsTheFormulasInExtendedPrecision) {
  const long double depthPerPitch = std::sqrt(3.0L) * 7.0L;
  const auto times = [](long double factor, double p) { return static_cast<double>(factor * p); };
  int checked = 0;
  for (int hundredths = -5000; hundredths <= 20000; ++hundredths) {
    const double p = hundredths / 100.0;
    if (p > 0 && p <= 6) continue;
    for (double d : {52.0, 1.6, 123.7}) {
      const auto normal = Compute(d, p, V::Normal, V::Normal);
      const auto shorter = Compute(d, p, V::Short, V::Short);
      const auto longer = Compute(d, p, V::Long, V::Long);
      ASSERT_EQ(normal.runOutLength, times(2.0L, p)) << p;
      ASSERT_EQ(shorter.runOutLength, times(1.5L, p)) << p;
      ASSERT_EQ(longer.runOutLength, times(4.0L, p)) << p;
      ASSERT_EQ(normal.runOutDistance, std::nearbyint(4.66L * p)) << p;
      ASSERT_EQ(shorter.runOutDistance, std::nearbyint(2.16L * p)) << p;
      ASSERT_EQ(longer.runOutDistance, times(7.0L, p)) << p;
      ASSERT_EQ(normal.f1, times(4.0L, p)) << p;
      ASSERT_EQ(shorter.f1, times(3.0L, p)) << p;
      ASSERT_EQ(normal.f2, times(5.0L, p)) << p;
      ASSERT_EQ(shorter.f2, times(3.41L, p)) << p;
      ASSERT_EQ(normal.undercutDiameter, static_cast<double>(d + depthPerPitch * p / 8.0L))
          << d << " x " << p;
      ++checked;
    }
  }
  EXPECT_GT(checked, 50000);
}

TEST_F(Inside, LooksUpANaNPitchAndFindsNothing) {
  const auto r = Compute(12, std::numeric_limits<double>::quiet_NaN(), V::Normal, V::Normal, false);
  ExpectResults(r, {-1, -2, -3, -4, -5, -6});
}

TEST_F(Inside, FindsOnlyTheExactPitch) {
  const auto near = [](double p) { return RealRecord({p, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}); };
  m_dir.Write("gw_wewn.dan", Concat({near(std::nextafter(1.5, 0.0)), near(std::nextafter(1.5, 2.0)),
                                     near(1.5 + 1e-9)}));
  ExpectResults(Compute(12, 1.5, V::Normal, V::Normal, false), {-1, -2, -3, -4, -5, -6});
}

TEST_F(Inside, RoundsTheClearanceOfTheFormulasHalfToEven) {
  EXPECT_EQ(Compute(52, 25, V::Normal, V::Normal).runOutDistance, 116);     // 116.5
  EXPECT_EQ(Compute(52, 75, V::Normal, V::Normal).runOutDistance, 350);     // 349.5
  EXPECT_EQ(Compute(52, -25, V::Normal, V::Normal).runOutDistance, -116);   // -116.5
  EXPECT_EQ(Compute(52, 268.75, V::Normal, V::Short).runOutDistance, 580);  // 580.5
  EXPECT_EQ(Compute(52, 25, V::Normal, V::Long).runOutDistance, 175);       // 7 P, as it is
  ExpectResults(Compute(10, 0, V::Normal, V::Normal), {0, 0, 10, 0, 0, 3.2});
}

TEST_F(Inside, LooksUpPitchesUpToSixWithoutRounding) {
  ExpectResults(Compute(52, 6, V::Normal, V::Normal), {24, 24.5, 52.5, 22, 30, 3.2});
  ExpectResults(Compute(52, 6, V::Long, V::Short), {48, 15.5, 52.5, 14, 21, 3.2});
  ExpectResults(Compute(12, 1.5, V::Short, V::Long), {3, 11.6, 12.5, 6, 7.8, 0.8});
}

TEST_F(Inside, TheLongVariantTakesTheNormalUndercut) {
  for (double p : {1.5, 8.0}) {
    const auto normal = Compute(20, p, V::Normal, V::Normal);
    const auto longer = Compute(20, p, V::Normal, V::Long);
    EXPECT_EQ(longer.f1, normal.f1);
    EXPECT_EQ(longer.f2, normal.f2);
    EXPECT_NE(longer.runOutDistance, normal.runOutDistance);
    EXPECT_EQ(longer.undercutDiameter, normal.undercutDiameter);
  }
}

TEST_F(Inside, LeavesEverythingAsItWasForAPitchTheTableLacks) {
  ExpectResults(Compute(12, 1.75, V::Normal, V::Normal, false), {-1, -2, -3, -4, -5, -6});
}

TEST_F(Inside, NeedsItsTableEvenForTheFormulas) {
  std::filesystem::remove("gw_wewn.dan");
  ThreadResults r = kUntouched;
  try {
    InsideDimensions(52, 8, {}, r);
    ADD_FAILURE() << "no error";
  } catch (const IoError& e) {
    EXPECT_EQ(e.code(), 2);
  }
  ExpectResults(r, {-1, -2, -3, -4, -5, -6});
}

TEST_F(Inside, AnEmptyTableFailsOnlyWhereTheTableIsRead) {
  m_dir.Write("gw_wewn.dan", "");
  ExpectResults(Compute(52, -1, V::Normal, V::Normal),
                {-2, -5, 52 - 7 * std::sqrt(3.0) / 8, -4, -5, 3.2});
  ThreadResults r = kUntouched;
  EXPECT_THROW(InsideDimensions(52, 0.5, {}, r), IoError);
  ExpectResults(r, {-1, -2, -3, -4, -5, -6});
}

}  // namespace
}  // namespace velkaro

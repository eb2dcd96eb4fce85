// Thread designations read against the built tables, from the table of
// cases the page's tests read too, so that both accept the same texts.

#include "shown/designation.h"

#include <optional>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "designations.h"
#include "scratch.h"
#include "tables/recordfile.h"

namespace velkaro {
namespace {

TEST(Designation, SelectsWhatTheTableOfCasesSays) {
  const auto cases = ReadDesignationCases();
  ASSERT_GE(cases.size(), 20u);
  const InFolder tables(VELKARO_RUNTIME_DIR);
  const TextStyle comma{.separator = ","};
  for (const auto& c : cases) {
    SCOPED_TRACE("\"" + c.text + "\"");
    const auto wanted = ReadDesignation(c.text);
    const auto found = wanted ? FindListed(*wanted, comma) : ListedThread{};
    const auto fault = DesignationFault(c.text, wanted, found, Language::Polish);
    if (c.Accepted()) {
      EXPECT_EQ(fault, "");
      EXPECT_EQ(found.size.value_or("(none)"), c.expected[0]);
      EXPECT_EQ(found.pitch.value_or("(none)"), c.expected[1]);
      ASSERT_TRUE(wanted);
      EXPECT_EQ(DesignationExtras(*wanted, comma), c.Said());
      const auto kind = !wanted->classKind                           ? ""
                        : *wanted->classKind == ThreadKind::Internal ? "internal"
                                                                     : "external";
      EXPECT_EQ(kind, c.Kind());
    } else {
      EXPECT_EQ(fault, c.expected[0]);
    }
  }
}

TEST(Designation, KeepsTheNumbersAsWritten) {
  const auto read = ReadDesignation(" m 1,6 × 0.35 ");
  ASSERT_TRUE(read);
  EXPECT_EQ(read->sizeText, "1,6");
  EXPECT_EQ(read->pitchText, "0.35");
  EXPECT_EQ(read->size, 1.6);
  EXPECT_EQ(read->pitch, 0.35);
  const auto coarse = ReadDesignation("M12");
  ASSERT_TRUE(coarse);
  EXPECT_FALSE(coarse->pitch);
  // Digits beyond any double are a size no table lists, not a failure.
  const auto huge = ReadDesignation("M" + std::string(400, '9'));
  ASSERT_TRUE(huge);
  const InFolder tables(VELKARO_RUNTIME_DIR);
  EXPECT_FALSE(FindListed(*huge, TextStyle{}).size);
}

// What a designation carries beside its thread is said in the reader's
// language, the length with its decimal separator; the part of a text not
// understood is named in it too.
TEST(Designation, SaysTheRestInTheReadersLanguage) {
  const auto read = ReadDesignation("M8x1x20,5-6H LH");
  ASSERT_TRUE(read);
  EXPECT_EQ(read->toleranceClass, "6H");
  EXPECT_TRUE(read->leftHand);
  EXPECT_EQ(read->lengthText, "20,5");
  EXPECT_EQ(DesignationExtras(*read, {.separator = ".", .language = Language::English}),
            "tolerance class 6H, left-hand thread (LH), length 20.5 mm: do not change the thread "
            "run-out or undercut");
  EXPECT_EQ(DesignationExtras(*ReadDesignation("M12LH"), {.language = Language::German}),
            "Linksgewinde (LH): ändert Gewindeauslauf und Gewindefreistich nicht");
  EXPECT_EQ(DesignationFault("  M12x1,5-6q ", std::nullopt, {}, Language::English),
            "“M12x1,5-6q” is no thread designation: “-6q” is not understood; type for example "
            "M12x1.5 or M12.");
  EXPECT_EQ(UnreadPart("M12x1,5 -6q\u00a0 "), "-6q");
  EXPECT_EQ(UnreadPart("M12x1,5-6g"), "");
  EXPECT_EQ(DesignationExtras(*ReadDesignation("M20x2-6g-L"), {.language = Language::German}),
            "Toleranzklasse 6g, Einschraublänge L: ändern Gewindeauslauf und Gewindefreistich "
            "nicht");
  EXPECT_EQ(DesignationFault(" M16xPh3P1.5 ", std::nullopt, {}, Language::English),
            "“M16xPh3P1.5” is a multi-start thread (Ph3P1.5): the run-out and undercut tables are "
            "for single-start threads only.");
}

// A tolerance class of the other kind than the case shown is said, in
// each language; of its own kind, or a fit, it adds nothing.
TEST(Designation, SaysAClassOfTheOtherKind) {
  const auto nut = *ReadDesignation("M12-6H");
  const auto bolt = *ReadDesignation("M12x1,5-6g LH");
  const auto fit = *ReadDesignation("M12-6H/6g");
  const TextStyle polish;
  EXPECT_EQ(DesignationExtras(nut, polish, ThreadKind::External),
            "klasa tolerancji 6H: nie wpływa na wybieg; 6H to klasa gwintu wewnętrznego, a "
            "pokazano gwint zewnętrzny");
  EXPECT_EQ(DesignationExtras(bolt, {.language = Language::English}, ThreadKind::Internal),
            "tolerance class 6g, left-hand thread (LH): do not change the thread run-out or "
            "undercut; 6g is a class of an external thread, but the internal thread is shown");
  EXPECT_EQ(DesignationExtras(nut, {.language = Language::German}, ThreadKind::External),
            "Toleranzklasse 6H: ändert Gewindeauslauf und Gewindefreistich nicht; 6H ist eine "
            "Toleranzklasse für Innengewinde, gezeigt wird das Außengewinde");
  EXPECT_EQ(DesignationExtras(nut, polish, ThreadKind::Internal), DesignationExtras(nut, polish));
  EXPECT_EQ(DesignationExtras(fit, polish, ThreadKind::External), DesignationExtras(fit, polish));
  EXPECT_EQ(DesignationExtras(*ReadDesignation("M12"), polish, ThreadKind::Internal), "");
}

// A pasted text may carry a NUL: whatever stands before it is no designation
// of its own.
TEST(Designation, RefusesATextWithANulInIt) {
  using namespace std::string_view_literals;
  for (const auto text : {"M12\0x1,5"sv, "M12\0"sv, "\0M12"sv, "M12x1,5\0"sv})
    EXPECT_FALSE(ReadDesignation(text)) << text.size();
}

// A page's address names its thread by M and P, each written with a point
// or a comma, and finds them as the lists write them (a fine pitch with a
// point); a P-less address chooses no pitch.
TEST(Designation, FindsWhatAnAddressNames) {
  struct Case {
    std::string_view size;
    std::optional<std::string_view> pitch;
    std::string_view listedSize, listedPitch, fault;
  };
  const Case cases[] = {
      {"12", "1.5", "12", "1.5", ""},
      {"12", "1.5", "12", "1.5", ""},
      {"1.6", "0.35", "1,6", "0,35", ""},
      {"1,6", "0,35", "1,6", "0,35", ""},
      {"12", std::nullopt, "12", "(none)", ""},
      {"13", "1.5", "(none)", "(none)", "W tabeli rozmiarów nie ma gwintu M13."},
      {"12abc", std::nullopt, "(none)", "(none)", "W tabeli rozmiarów nie ma gwintu M12abc."},
      {"12", "1.3", "12", "(none)", "Gwint M12 nie ma w tabelach skoku 1.3."},
      {"12", "1.5.0", "12", "(none)", "Gwint M12 nie ma w tabelach skoku 1.5.0."},
  };
  const InFolder tables(VELKARO_RUNTIME_DIR);
  const TextStyle comma{.separator = ","};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.size) + " " + std::string(c.pitch.value_or("(none)")));
    const auto found = FindAddressed(c.size, c.pitch, comma);
    EXPECT_EQ(found.size.value_or("(none)"), c.listedSize);
    EXPECT_EQ(found.pitch.value_or("(none)"), c.listedPitch);
    EXPECT_EQ(AddressFault(c.size, c.pitch, found, Language::Polish), c.fault);
  }
}

TEST(Designation, RaisesTheSizeTablesIoError) {
  const ScratchDir empty;
  try {
    FindListed(*ReadDesignation("M12"), TextStyle{});
    FAIL() << "no error without the size table";
  } catch (const IoError& e) {
    EXPECT_EQ(e.code(), 2);
  }
}

}  // namespace
}  // namespace velkaro

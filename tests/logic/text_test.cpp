#include <gtest/gtest.h>

#include <string>

#include "text/nobreak.h"
#include "text/utf8.h"
#include "text/xmltext.h"

namespace velkaro {
namespace {

TEST(Utf8At, DecodesEachWellFormedCharacter) {
  const struct {
    std::string text;
    char32_t code;
    std::size_t length;
  } cases[] = {
      {"a", U'a', 1}, {"\x7F", 0x7F, 1},
      {"ą", U'ą', 2}, {"\xDF\xBF", 0x7FF, 2},
      {"€", U'€', 3}, {"\xEF\xBF\xBF", 0xFFFF, 3},
      {"😀", U'😀', 4}, {"\xF4\x8F\xBF\xBF", 0x10FFFF, 4},
  };
  for (const auto& c : cases) {
    const Utf8Char found = Utf8At(c.text + "x", 0);
    EXPECT_TRUE(found.valid) << c.text;
    EXPECT_EQ(found.code, c.code) << c.text;
    EXPECT_EQ(found.length, c.length) << c.text;
  }
}

TEST(Utf8At, TakesAMalformedCharacterAsItsFirstByteAlone) {
  const std::string cases[] = {
      "\x80",              // a continuation byte with no lead
      "\xC1\xBF",          // an overlong form of U+007F
      "\xE0\x9F\xBF",      // an overlong form of U+07FF
      "\xED\xA0\x80",      // a surrogate
      "\xF4\x90\x80\x80",  // above U+10FFFF
      "\xF5\x80\x80\x80",  // a lead no character has
      "\xC5",              // cut at the text's end
      "\xE2\x82"
      "A",  // a lead without its continuation
  };
  for (const auto& text : cases) {
    const Utf8Char found = Utf8At(text, 0);
    EXPECT_FALSE(found.valid) << testing::PrintToString(text);
    EXPECT_EQ(found.length, 1u) << testing::PrintToString(text);
  }
}

TEST(Utf8Length, CountsCharactersNotBytes) {
  EXPECT_EQ(Utf8Length(""), 0u);
  EXPECT_EQ(Utf8Length("zażółć gęślą"), 12u);
  EXPECT_EQ(Utf8Length("M12 × 1,5"), 9u);
  EXPECT_EQ(Utf8Length("\xC5"
                       "a\x80"),
            3u);
}

TEST(XmlEscaped, WritesTheFourMarkupCharactersAsEntities) {
  EXPECT_EQ(XmlEscaped("<b>\"A & B\"</b> ąę"), "&lt;b&gt;&quot;A &amp; B&quot;&lt;/b&gt; ąę");
  EXPECT_EQ(XmlEscaped(""), "");
}

// A tooltip wraps only where a designer reads a break: a number stays with
// its unit, a relation with both its sides, a standard's body with its
// number and edition, a note's mark with the note; other spaces stay where
// a line may end.
TEST(KeptTogether, JoinsWhatIsReadAsOne) {
  const std::string nb = "\u00A0";
  const struct {
    std::string text, kept;
  } cases[] = {
      {"150,5 … 151,13 mm", "150,5" + nb + "…" + nb + "151,13" + nb + "mm"},
      {"P = 1,5 (gw_zewn.dan)", "P" + nb + "=" + nb + "1,5 (gw_zewn.dan)"},
      {"wzór 2,5·P, P > 6 mm", "wzór 2,5·P, P" + nb + ">" + nb + "6" + nb + "mm"},
      {"brak wartości dla P ≤ 0", "brak wartości dla P" + nb + "≤" + nb + "0"},
      {"DIN 76-1:2016-08, forma C", "DIN" + nb + "76-1:2016-08, forma C"},
      {"GB/T 3-1997 i ISO 4755", "GB/T" + nb + "3-1997 i ISO" + nb + "4755"},
      {"DIN EN ISO 4753", "DIN" + nb + "EN" + nb + "ISO" + nb + "4753"},
      {"podawała 6,4 mm; tabela", "podawała 6,4" + nb + "mm; tabela"},
      {"wartość sporna: 6,1 mm", "wartość sporna: 6,1" + nb + "mm"},
      {"powyżej 6 mm: wzory", "powyżej 6" + nb + "mm: wzory"},
      {"tabela gw_zewn.dan, P 2", "tabela gw_zewn.dan, P 2"},
      {"(gw_wewn.dan); * wartość sporna", "(gw_wewn.dan); *" + nb + "wartość sporna"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(KeptTogether(c.text), c.kept) << c.text;
}

}  // namespace
}  // namespace velkaro

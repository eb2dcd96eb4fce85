#include "shown/designation.h"

#include <algorithm>
#include <array>

#include "tables/gwinty.h"
#include "text/CommaToDot.h"
#include "text/catalogue.h"

namespace velkaro {
namespace {

// A pasted designation's signs, each read as the plain sign it stands for:
// the spaces (no-break, thin, narrow no-break as the Polish thousands space,
// ideographic), the times sign and the Cyrillic х for x, the Cyrillic М for
// M, and the dashes and the minus for a hyphen.
struct Alike {
  std::string_view sign;
  char plain;
};
constexpr std::array<Alike, 15> kAlike = {{{"\t", ' '},
                                           {"\u00a0", ' '},
                                           {"\u2009", ' '},
                                           {"\u202f", ' '},
                                           {"\u3000", ' '},
                                           {"\u00d7", 'x'},
                                           {"\u0445", 'x'},
                                           {"\u0425", 'X'},
                                           {"\u041c", 'M'},
                                           {"\u043c", 'm'},
                                           {"\u2010", '-'},
                                           {"\u2011", '-'},
                                           {"\u2012", '-'},
                                           {"\u2013", '-'},
                                           {"\u2212", '-'}}};

// The text being read, a sign at a time: each sign as the plain ASCII it
// stands for, a full-width form (U+FF01 to U+FF5E) as its ASCII one.
class Signs {
 public:
  explicit Signs(std::string_view text) : rest_(text) {}

  std::string_view rest() const { return rest_; }
  bool AtEnd() const { return rest_.empty(); }

  // The next sign as plain ASCII, '\0' for any other (and for a NUL).
  char Peek() const { return Next().plain; }
  char Take() {
    const auto next = Next();
    rest_.remove_prefix(next.length);
    return next.plain;
  }
  bool TakeIf(char plain) {
    if (AtEnd() || Peek() != plain) return false;
    Take();
    return true;
  }
  // Either case of a letter, as "LH" and "mm" are written in both.
  bool TakeLetters(std::string_view lower) {
    Signs ahead = *this;
    for (const char letter : lower) {
      const char sign = ahead.Take();
      if (sign != letter && sign != letter - 'a' + 'A') return false;
    }
    *this = ahead;
    return true;
  }
  void SkipSpaces() {
    while (!AtEnd() && Peek() == ' ') Take();
  }

 private:
  struct Sign {
    char plain;
    std::size_t length;
  };
  Sign Next() const {
    if (rest_.empty()) return {'\0', 0};
    const auto byte = static_cast<unsigned char>(rest_[0]);
    if (byte < 0x80) return {static_cast<char>(byte), 1};
    for (const auto& alike : kAlike)
      if (rest_.starts_with(alike.sign)) return {alike.plain, alike.sign.size()};
    // U+FF01..U+FF3F are EF BC 81..BF, U+FF40..U+FF5E are EF BD 80..9E.
    if (rest_.size() >= 3 && byte == 0xEF) {
      const auto second = static_cast<unsigned char>(rest_[1]);
      const auto third = static_cast<unsigned char>(rest_[2]);
      if (second == 0xBC && third >= 0x81 && third <= 0xBF)
        return {static_cast<char>(third - 0x81 + 0x21), 3};
      if (second == 0xBD && third >= 0x80 && third <= 0x9E)
        return {static_cast<char>(third - 0x80 + 0x60), 3};
    }
    // Any other sign, taken whole so that what follows is read from a sign's start.
    std::size_t length = 1;
    while (length < rest_.size() && (static_cast<unsigned char>(rest_[length]) & 0xC0) == 0x80)
      ++length;
    return {'\0', length};
  }
  std::string_view rest_;
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Digits, then perhaps a comma or point and more digits, in plain signs;
// empty when the text goes on with none.
std::string TakeNumber(Signs& signs) {
  std::string number;
  while (!signs.AtEnd() && IsDigit(signs.Peek())) number += signs.Take();
  if (number.empty()) return number;
  if (const char mark = signs.Peek(); mark == ',' || mark == '.') {
    Signs after = signs;
    after.Take();
    if (!after.AtEnd() && IsDigit(after.Peek())) {
      signs = after;
      number += mark;
      while (!signs.AtEnd() && IsDigit(signs.Peek())) number += signs.Take();
    }
  }
  return number;
}

// A number and the "mm" that may follow it, after the spaces before it.
std::string TakeLength(Signs& signs) {
  signs.SkipSpaces();
  auto number = TakeNumber(signs);
  if (number.empty()) return number;
  Signs after = signs;
  after.SkipSpaces();
  if (after.TakeLetters("mm")) signs = after;
  return number;
}

// One tolerance class of ISO 965-1, a grade and a position: 3 to 9 with e,
// f, g or h for an external thread, 4 to 8 with G or H for an internal one;
// the pitch diameter's and the crest diameter's when they differ ("5g6g").
struct ToleranceClass {
  std::string letters;
  std::optional<ThreadKind> kind;  // none for a fit, which names both
};

ToleranceClass TakeClass(Signs& signs) {
  const auto one = [&](bool internal) {
    Signs ahead = signs;
    const char grade = ahead.Take();
    const char position = ahead.Take();
    const bool fits = internal
                          ? grade >= '4' && grade <= '8' && (position == 'G' || position == 'H')
                          : grade >= '3' && grade <= '9' && position >= 'e' && position <= 'h';
    if (!fits) return std::string();
    signs = ahead;
    return std::string{grade, position};
  };
  for (const bool internal : {false, true}) {
    auto read = one(internal);
    if (read.empty()) continue;
    read += one(internal);
    const auto kind = internal ? ThreadKind::Internal : ThreadKind::External;
    // A fit: the nut's class, then the bolt's.
    if (internal && signs.Peek() == '/') {
      const Signs before = signs;
      signs.Take();
      auto bolt = one(false);
      if (bolt.empty()) {
        signs = before;
        return {read, kind};
      }
      bolt += one(false);
      return {read + "/" + bolt, std::nullopt};
    }
    return {read, kind};
  }
  return {};
}

// The group of the length of thread engagement after a class, "-L" of
// "M20x2-6H-L": S short, N normal, L long; not the L of a left hand's "-LH".
std::string TakeEngagement(Signs& signs) {
  Signs ahead = signs;
  ahead.SkipSpaces();
  if (!ahead.TakeIf('-')) return {};
  ahead.SkipSpaces();
  const char group = ahead.Take();
  if (group != 'S' && group != 'N' && group != 'L') return {};
  const char next = ahead.Peek();
  if ((next >= 'A' && next <= 'Z') || (next >= 'a' && next <= 'z')) return {};
  signs = ahead;
  return std::string(1, group);
}

// A multi-start thread's lead and pitch where a pitch stands: "Ph3P1,5".
bool TakeMultiStart(Signs& signs) {
  Signs ahead = signs;
  if (!ahead.TakeLetters("ph") || TakeNumber(ahead).empty()) return false;
  ahead.SkipSpaces();
  if (!ahead.TakeLetters("p") || TakeNumber(ahead).empty()) return false;
  signs = ahead;
  return true;
}

// Digits with a point read as the window reads its list texts; digits
// beyond any double read as infinity, a size no table lists.
double NumberOf(std::string_view digits) {
  std::string pointed(digits);
  std::replace(pointed.begin(), pointed.end(), ',', '.');
  return TextToReal(pointed, TextStyle{});
}

// The designation read off the front of `text`, and what is left unread.
struct Reading {
  Designation read;
  std::string_view rest;  // from where reading stopped
  bool whole = false;     // whether the whole text is the designation
  // A multi-start thread's lead and pitch, when all else of the text is a
  // designation; the text is then none, its rest from them on.
  std::string_view multiStart;
};

Reading Read(std::string_view text) {
  Reading reading;
  Designation& read = reading.read;
  Signs signs(text);
  const auto stop = [&](const Signs& at) {
    reading.rest = at.rest();
    reading.multiStart = {};
    return reading;
  };
  signs.SkipSpaces();
  // Without a size nothing of it is understood, not even its M.
  const Signs front = signs;
  if (signs.Peek() == 'M' || signs.Peek() == 'm') signs.Take();
  read.sizeText = TakeLength(signs);
  if (read.sizeText.empty()) return stop(front);
  // Each "x" and its number, the pitch, then the length.
  for (auto* number : {&read.pitchText, &read.lengthText}) {
    Signs times = signs;
    times.SkipSpaces();
    if (!times.TakeIf('x') && !times.TakeIf('X')) break;
    if (number == &read.pitchText) {
      times.SkipSpaces();
      const auto lead = times.rest();
      if (TakeMultiStart(times)) {
        reading.multiStart = lead.substr(0, lead.size() - times.rest().size());
        signs = times;
        continue;
      }
    }
    *number = TakeLength(times);
    if (number->empty()) {
      // The x without its number is the part not understood.
      signs.SkipSpaces();
      return stop(signs);
    }
    signs = times;
  }
  // A tolerance class with perhaps its engagement group, and a left hand,
  // in either order, each after a hyphen or a space, the left hand also
  // right after the thread.
  for (bool more = true; more;) {
    more = false;
    Signs part = signs;
    part.SkipSpaces();
    const bool hyphen = part.TakeIf('-');
    part.SkipSpaces();
    if (!read.leftHand && part.TakeLetters("lh")) {
      read.leftHand = more = true;
    } else if (read.toleranceClass.empty() && (hyphen || part.rest() != signs.rest())) {
      auto taken = TakeClass(part);
      read.toleranceClass = std::move(taken.letters);
      read.classKind = taken.kind;
      more = !read.toleranceClass.empty();
      if (more) read.engagement = TakeEngagement(part);
    }
    if (more) signs = part;
  }
  signs.SkipSpaces();
  if (!signs.AtEnd()) return stop(signs);
  if (!reading.multiStart.empty()) {
    reading.rest = text.substr(static_cast<std::size_t>(reading.multiStart.data() - text.data()));
    return reading;
  }
  read.size = NumberOf(read.sizeText);
  if (!read.pitchText.empty()) read.pitch = NumberOf(read.pitchText);
  reading.whole = true;
  return reading;
}

// The first of `texts` that TextToReal reads as `value`.
std::optional<std::string> Listed(const std::vector<std::string>& texts, double value,
                                  const TextStyle& style) {
  const auto found = std::find_if(texts.begin(), texts.end(), [&](const auto& text) {
    return TextToReal(text, style) == value;
  });
  if (found == texts.end()) return std::nullopt;
  return *found;
}

// A number of a page's address, its first comma read as a point.
double AddressNumber(std::string_view text) {
  std::string pointed(text);
  if (const auto comma = pointed.find(','); comma != std::string::npos) pointed[comma] = '.';
  return PointNumber(pointed);
}

std::string NoSuchSize(std::string_view sizeText, Language language) {
  return Filled("designation.no_size", language, {{"size", sizeText}});
}

}  // namespace

std::optional<Designation> ReadDesignation(std::string_view text) {
  auto reading = Read(text);
  if (!reading.whole) return std::nullopt;
  return std::move(reading.read);
}

std::string_view WithoutSpaces(std::string_view text) {
  Signs front(text);
  front.SkipSpaces();
  text = front.rest();
  for (bool trimmed = true; trimmed;) {
    trimmed = false;
    for (const auto& alike : kAlike) {
      if (alike.plain == ' ' && text.ends_with(alike.sign)) {
        text.remove_suffix(alike.sign.size());
        trimmed = true;
      }
    }
    if (text.ends_with(' ')) {
      text.remove_suffix(1);
      trimmed = true;
    }
  }
  return text;
}

std::string_view UnreadPart(std::string_view text) {
  const auto reading = Read(text);
  if (reading.whole) return {};
  return WithoutSpaces(reading.rest);
}

std::string_view MultiStartPart(std::string_view text) { return Read(text).multiStart; }

std::string DesignationExtras(const Designation& read, const TextStyle& style,
                              std::optional<ThreadKind> shownKind) {
  std::vector<std::string> said;
  const auto language = style.language;
  if (!read.toleranceClass.empty())
    said.push_back(Filled("designation.class", language, {{"class", read.toleranceClass}}));
  if (!read.engagement.empty())
    said.push_back(Filled("designation.engagement", language, {{"group", read.engagement}}));
  if (read.leftHand) said.emplace_back(Text("designation.leftHand", language));
  if (!read.lengthText.empty()) {
    std::string length = read.lengthText;
    if (const auto mark = length.find_first_of(",."); mark != std::string::npos)
      length.replace(mark, 1, style.separator.empty() ? "." : style.separator);
    said.push_back(Filled("designation.length", language, {{"length", length}}));
  }
  if (said.empty()) return "";
  std::string extras;
  for (const auto& one : said) extras += (extras.empty() ? "" : ", ") + one;
  auto line = Filled(
      said.size() == 1 ? TextKey("designation.noEffect.one") : TextKey("designation.noEffect.many"),
      language, {{"extras", extras}});
  if (read.classKind && shownKind && *shownKind != *read.classKind) {
    const auto named = *read.classKind == ThreadKind::Internal
                           ? TextKey("designation.classOf.internal")
                           : TextKey("designation.classOf.external");
    line += "; " + Filled(named, language, {{"class", read.toleranceClass}});
  }
  return line;
}

ListedThread FindListed(const Designation& wanted, const TextStyle& style) {
  ListedThread found;
  found.size = Listed(LoadDiameters(style), wanted.size, style);
  if (!found.size) return found;
  found.pitches = LoadPitches(TextToReal(*found.size, style), style);
  if (!wanted.pitch) {
    if (!found.pitches.empty()) found.pitch = found.pitches.front();
  } else {
    found.pitch = Listed(found.pitches, *wanted.pitch, style);
  }
  return found;
}

ListedThread FindAddressed(std::string_view sizeText, std::optional<std::string_view> pitchText,
                           const TextStyle& style) {
  ListedThread found;
  found.size = Listed(LoadDiameters(style), AddressNumber(sizeText), style);
  if (!found.size || !pitchText) return found;
  found.pitches = LoadPitches(TextToReal(*found.size, style), style);
  found.pitch = Listed(found.pitches, AddressNumber(*pitchText), style);
  return found;
}

std::string AddressFault(std::string_view sizeText, std::optional<std::string_view> pitchText,
                         const ListedThread& found, Language language) {
  if (!found.size) return NoSuchSize(sizeText, language);
  if (pitchText && !found.pitch)
    return Filled("designation.no_pitch", language, {{"size", sizeText}, {"pitch", *pitchText}});
  return "";
}

std::string DesignationFault(std::string_view text, const std::optional<Designation>& wanted,
                             const ListedThread& found, Language language) {
  if (!wanted) {
    const auto unread = UnreadPart(text);
    if (const auto multiStart = MultiStartPart(text); !multiStart.empty())
      return Filled("designation.multiStart", language,
                    {{"text", WithoutSpaces(text)}, {"part", multiStart}});
    text = WithoutSpaces(text);
    if (unread.data() == text.data())
      return Filled("designation.not_one", language, {{"text", text}});
    return Filled("designation.unread", language, {{"text", text}, {"part", unread}});
  }
  if (!found.size) return NoSuchSize(wanted->sizeText, language);
  if (found.pitch) return "";
  std::string listed;
  for (const auto& pitch : found.pitches) listed += (listed.empty() ? "" : ", ") + pitch;
  return Filled("designation.no_pitch_has", language,
                {{"size", wanted->sizeText}, {"pitch", wanted->pitchText}, {"pitches", listed}});
}

}  // namespace velkaro

#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tables/threadtypes.h"
#include "text/textstyle.h"

namespace velkaro {

// A metric thread as a designer writes it on a drawing or in a parts list:
// "M12x1,5", "M12 x 1.5", "m12×1,5", or "M12" for the size's coarse pitch,
// with what an ISO 965 designation carries after them: a tolerance class
// ("M12x1,5-6g", "M12-6H", "M12-5g6g", a fit "M12-6H/6g") and after it the
// group of the length of thread engagement ("M20x2-6H-L", -S, -N), a
// left-hand thread ("M12x1.5LH", "M12x1,5 LH", "M12x1,5-LH") and, after
// the pitch, a length ("M8x1x20"), each number perhaps followed by "mm". The M may be
// left out; a number takes a comma or a point; the size and the pitch are
// parted by x, X or ×; spaces (also the no-break and thin spaces of pasted
// text) may stand between any two parts. What a pasted text brings in
// place of these signs is read as them: full-width letters, digits and
// signs, the Cyrillic х and М, and the dashes and the minus for a hyphen.
struct Designation {
  std::string sizeText;   // the size in plain digits: "12", "1,6"
  std::string pitchText;  // the pitch in plain digits; empty for the coarse pitch
  double size = 0;
  std::optional<double> pitch;  // none for the coarse pitch
  // What the designation says beside its thread, none of which changes a
  // run-out or an undercut: the tolerance class in plain letters ("6g",
  // "6H/6g"), the engagement group ("S", "N" or "L"), a left-hand thread,
  // and a length in plain digits ("20").
  std::string toleranceClass;
  std::string engagement;
  bool leftHand = false;
  std::string lengthText;
  // The kind of thread the tolerance class belongs to: upper-case positions
  // (6H, 5H6H, 6G) are a nut's, lower-case ones (6g, 6h, 6e) a bolt's; none
  // without a class, and for a fit, which names both.
  std::optional<ThreadKind> classKind;
};

// The designation `text` writes, or none when it is no designation.
std::optional<Designation> ReadDesignation(std::string_view text);

// The part of `text` that is no part of a designation, from where reading
// it stopped, without the spaces after it: "-6q" of "M12x1,5-6q", "x" of
// "M12x"; empty for a designation. When nothing of it is understood, it
// begins where WithoutSpaces(text) begins.
std::string_view UnreadPart(std::string_view text);

// The lead and pitch of a multi-start thread's designation as written,
// "Ph3P1,5" of "M16xPh3P1,5-6H", when the rest of `text` is a designation;
// empty otherwise. The run-out and undercut tables are for single-start
// threads, so ReadDesignation reads no such text.
std::string_view MultiStartPart(std::string_view text);

// `text` without the spaces before and after it.
std::string_view WithoutSpaces(std::string_view text);

// What a designation says beside its thread, in one line of `language`:
// "tolerance class 6g: does not change the thread run-out or undercut" in
// English; empty when it says nothing
// more. `style` writes a length's decimal separator. When the case shown is
// of a `shownKind` other than the tolerance class names, the line says so.
std::string DesignationExtras(const Designation& read, const TextStyle& style,
                              std::optional<ThreadKind> shownKind = std::nullopt);

// A designation's thread as the size and pitch lists write it.
struct ListedThread {
  std::optional<std::string> size;   // none when the size table lists no such size
  std::optional<std::string> pitch;  // none when the size has no such pitch
  std::vector<std::string> pitches;  // the size's pitches, when it is listed
};

// Finds the size and pitch of `wanted` in the lists of LoadDiameters and
// LoadPitches, each number read back by TextToReal and compared exactly,
// as the window reads its own lists. The coarse pitch is the first listed.
// Reads the size table, so it raises its I/O errors.
ListedThread FindListed(const Designation& wanted, const TextStyle& style);

// The thread a page's address names by its texts M and P (none when the
// address gives no pitch), each a number written with a point or, as a
// Polish user may write it, a comma: the size and the pitch as the lists
// write them, compared as FindListed compares. No pitch is chosen for an
// address without one. Reads the size table, so it raises its I/O errors.
ListedThread FindAddressed(std::string_view sizeText, std::optional<std::string_view> pitchText,
                           const TextStyle& style);

// What the page says of an address whose thread the lists do not hold,
// naming it as the address writes it, in `language`; empty when `found` holds the size and
// every pitch the address gives.
std::string AddressFault(std::string_view sizeText, std::optional<std::string_view> pitchText,
                         const ListedThread& found, Language language);

// What the page says of a text the lists do not lead to, in `language`,
// naming what is missing, or for a text that is no designation (`wanted`
// none) the part not understood, or the multi-start part; empty when `found` holds both the size
// and the pitch.
std::string DesignationFault(std::string_view text, const std::optional<Designation>& wanted,
                             const ListedThread& found, Language language);

}  // namespace velkaro

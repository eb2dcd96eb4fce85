#include "drawing/dxfwriter.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numbers>
#include <utility>

#include "text/CommaToDot.h"
#include "text/utf8.h"

namespace velkaro {
namespace {

// The handles of the file's own objects, below the drawn things' (see
// DxfDrawing::nextHandle).
enum Handle : int {
  kRootDictionary = 0x0C,
  kGroupDictionary,
  kVportTable,
  kVport,
  kLtypeTable,
  kByBlock,
  kByLayer,
  kContinuous,
  kCenter,
  kLayerTable,
  kStyleTable,
  kStandardStyle,
  kViewTable,
  kUcsTable,
  kAppidTable,
  kAcadAppid,
  kDimstyleTable,
  kDimstyle,
  kBlockRecordTable,
  kModelSpace,
  kModelSpaceBlock,
  kModelSpaceEnd,
  kPaperSpace,
  kPaperSpaceBlock,
  kPaperSpaceEnd,
  kFirstLayer,  // the layers' entries from here on, "0" first
};

constexpr std::string_view kStyle = "VELKARO";

// In upper-case hexadecimal, at least `digits` of them: 0x1F -> "1F",
// (0xD8, 4) -> "00D8".
std::string Hex(unsigned value, std::size_t digits = 1) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out;
  do {
    out.insert(out.begin(), kDigits[value & 0xF]);
    value >>= 4;
  } while (value > 0 || out.size() < digits);
  return out;
}

void Tag(std::string& out, int code, std::string_view value) {
  out += std::to_string(code);
  out += '\n';
  out += value;
  out += '\n';
}

void Tag(std::string& out, int code, double value) { Tag(out, code, FileNumber(value)); }

void Tag(std::string& out, int code, int value) { Tag(out, code, std::to_string(value)); }

void HandleTag(std::string& out, int code, int handle) {
  Tag(out, code, Hex(static_cast<unsigned>(handle)));
}

// A point as the groups 10, 20, 30 (or 11, 21, 31, ... by `code`).
void TagPoint(std::string& out, int code, Point p) {
  Tag(out, code, p.x);
  Tag(out, code + 10, p.y);
  Tag(out, code + 20, 0.0);
}

// A text as a group's value: UTF-8, a line break or other control character
// (which would end the group) as a space, a malformed byte as the character
// that stands for one.
std::string GroupText(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x80) {
      out += byte < 0x20 ? ' ' : static_cast<char>(byte);
      ++i;
      continue;
    }
    const Utf8Char c = Utf8At(text, i);
    out += c.valid ? text.substr(i, c.length) : "\xEF\xBF\xBD";
    i += c.length;
  }
  return out;
}

// A text of a dimension's picture: ASCII, each other character as the
// \U+XXXX escape that CAD programs decode in any version, as does
// Inkscape's import in whatever encoding its user reads the file with.
// (FreeCAD, which takes the texts outside the pictures as UTF-8 bytes alone,
// leaves the pictures to their dimensions.)
std::string PictureText(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    const Utf8Char c = Utf8At(text, i);
    i += c.length;
    if (c.valid && c.code < 0x80) {
      out += c.code < 0x20 ? ' ' : static_cast<char>(c.code);
      continue;
    }
    const char32_t code = c.valid && c.code <= 0xFFFF ? c.code : U'\uFFFD';
    out += "\\U+" + Hex(code, 4);
  }
  return out;
}

Point Plus(Point p, Point q) { return {p.x + q.x, p.y + q.y}; }
Point Minus(Point p, Point q) { return {p.x - q.x, p.y - q.y}; }
Point Times(Point p, double k) { return {p.x * k, p.y * k}; }
double Dot(Point p, Point q) { return p.x * q.x + p.y * q.y; }
double Length(Point p) { return std::hypot(p.x, p.y); }
Point Unit(Point p) {
  const double length = Length(p);
  return length > 0 ? Times(p, 1 / length) : Point{};
}
Point Direction(double degrees) {
  return {std::cos(degrees * std::numbers::pi / 180), std::sin(degrees * std::numbers::pi / 180)};
}

void Include(DxfDrawing& drawing, Point p) {
  drawing.low = {std::min(drawing.low.x, p.x), std::min(drawing.low.y, p.y)};
  drawing.high = {std::max(drawing.high.x, p.x), std::max(drawing.high.y, p.y)};
}

// A text's box, roughly: its characters taken as three quarters as wide as
// they are high, as the common CAD fonts draw a line of mixed letters and
// digits.
void IncludeText(DxfDrawing& drawing, Point at, double height, bool centred,
                 std::string_view text) {
  const double width = 0.75 * height * static_cast<double>(Utf8Length(text));
  const double left = centred ? at.x - width / 2 : at.x;
  Include(drawing, {left, at.y - height / 2});
  Include(drawing, {left + width, at.y + height * 1.5});
}

// An entity's opening groups, in the block whose table entry is `owner`.
// Its line weight is its layer's, as a designer restyles a drawing by
// layer. (Inkscape 1.2, which reads an entity's own weight alone, would
// scale one by the drawing's scale a second time: 0,5 mm drawn as 1,9 mm.)
void Entity(std::string& out, DxfDrawing& drawing, int owner, std::string_view type,
            std::string_view layer, std::string_view subclass) {
  Tag(out, 0, type);
  HandleTag(out, 5, drawing.nextHandle++);
  HandleTag(out, 330, owner);
  Tag(out, 100, "AcDbEntity");
  Tag(out, 8, layer);
  Tag(out, 100, subclass);
}

void Line(std::string& out, DxfDrawing& drawing, int owner, std::string_view layer, Point from,
          Point to) {
  Entity(out, drawing, owner, "LINE", layer, "AcDbLine");
  TagPoint(out, 10, from);
  TagPoint(out, 11, to);
  Include(drawing, from);
  Include(drawing, to);
}

// A centred text, turned by `degrees`.
void CentredText(std::string& out, DxfDrawing& drawing, int owner, std::string_view layer, Point at,
                 double height, double degrees, std::string_view text) {
  Entity(out, drawing, owner, "TEXT", layer, "AcDbText");
  TagPoint(out, 10, at);
  Tag(out, 40, height);
  Tag(out, 1, PictureText(text));
  if (degrees != 0) Tag(out, 50, degrees);
  Tag(out, 7, "STANDARD");
  Tag(out, 72, 1);
  TagPoint(out, 11, at);
  Tag(out, 100, "AcDbText");
  IncludeText(drawing, at, height, true, text);
}

// A filled arrowhead with its tip at `tip`, pointing along `towards`.
void Arrow(std::string& out, DxfDrawing& drawing, int owner, std::string_view layer, Point tip,
           Point towards, double size) {
  const Point back = Times(Unit(towards), -size);
  const Point side = Times(Point{-Unit(towards).y, Unit(towards).x}, size / 6);
  Entity(out, drawing, owner, "SOLID", layer, "AcDbTrace");
  TagPoint(out, 10, tip);
  TagPoint(out, 11, Plus(Plus(tip, back), side));
  TagPoint(out, 12, Minus(Plus(tip, back), side));
  TagPoint(out, 13, Minus(Plus(tip, back), side));
  Include(drawing, Plus(tip, back));
}

// A block of the table entry `record`, its beginning and its end the
// handles `begin` and `end`, holding `body`.
void Block(std::string& out, int record, int begin, int end, std::string_view name, int flags,
           std::string_view body) {
  const auto marker = [&](std::string_view type, int handle, std::string_view subclass) {
    Tag(out, 0, type);
    HandleTag(out, 5, handle);
    HandleTag(out, 330, record);
    Tag(out, 100, "AcDbEntity");
    Tag(out, 8, "0");
    Tag(out, 100, subclass);
  };
  marker("BLOCK", begin, "AcDbBlockBegin");
  Tag(out, 2, name);
  Tag(out, 70, flags);
  TagPoint(out, 10, {});
  Tag(out, 3, name);
  Tag(out, 1, "");
  out += body;
  marker("ENDBLK", end, "AcDbBlockEnd");
}

// The dimension entity's own groups, and the block holding its picture,
// whose drawing `draw(out, owner)` adds.
template <typename Draw>
void Dimension(DxfDrawing& drawing, const DimensionText& text, int type, Draw draw) {
  const std::string block = "*D" + std::to_string(drawing.dimensionBlocks.size() + 1);
  const int record = drawing.nextHandle++;
  drawing.dimensionBlocks.emplace_back(block, record);
  drawing.decimals = std::max(drawing.decimals, text.decimals);
  const int begin = drawing.nextHandle++, end = drawing.nextHandle++;
  std::string picture;
  draw(picture, record);
  // Flag 1: an anonymous block, the dimension's alone.
  Block(drawing.blocks, record, begin, end, block, 1, picture);

  std::string& e = drawing.entities;
  Entity(e, drawing, kModelSpace, "DIMENSION", drawing.dimensionLayer, "AcDbDimension");
  Tag(e, 2, block);
  // The type, and that the block is this dimension's alone.
  Tag(e, 70, type | 32);
}

// The dimension variables, in the header (`header`: "$DIMASZ", and the
// header's codes 40 and 70) or in a dimension style (the style's codes). The text size, the
// arrows' and the gaps follow the drawing's; the decimal places are the most
// any shown value has, and trailing zeros are left out, so that the text a
// CAD program writes from a measurement is the value as shown.
void DimensionVariables(std::string& out, const DxfDrawing& drawing, bool header) {
  const double h = drawing.textHeight;
  const auto real = [&](std::string_view variable, int code, double value) {
    if (header) Tag(out, 9, "$" + std::string(variable));
    Tag(out, header ? 40 : code, value);
  };
  const auto whole = [&](std::string_view variable, int code, int value) {
    if (header) Tag(out, 9, "$" + std::string(variable));
    Tag(out, header ? 70 : code, value);
  };
  real("DIMSCALE", 40, 1.0);
  real("DIMASZ", 41, h);
  real("DIMEXO", 42, h / 3);
  real("DIMEXE", 44, h / 2);
  real("DIMTXT", 140, h);
  real("DIMLFAC", 144, 1.0);  // the true length, unscaled
  real("DIMGAP", 147, h / 4);
  whole("DIMTIH", 73, 0);  // texts along their dimension lines
  whole("DIMTOH", 74, 0);
  whole("DIMTAD", 77, 1);  // above them
  whole("DIMZIN", 78, 8);  // no trailing zeros
  whole("DIMDEC", 271, drawing.decimals);
  whole("DIMDSEP", 278, drawing.decimalSeparator);
}

}  // namespace

void AddLine(DxfDrawing& drawing, std::string_view layer, Point from, Point to) {
  Line(drawing.entities, drawing, kModelSpace, layer, from, to);
}

void AddArc(DxfDrawing& drawing, std::string_view layer, Point centre, double radius,
            double startDegrees, double endDegrees) {
  std::string& out = drawing.entities;
  Entity(out, drawing, kModelSpace, "ARC", layer, "AcDbCircle");
  TagPoint(out, 10, centre);
  Tag(out, 40, radius);
  Tag(out, 100, "AcDbArc");
  Tag(out, 50, startDegrees);
  Tag(out, 51, endDegrees);
  Include(drawing, Minus(centre, {radius, radius}));
  Include(drawing, Plus(centre, {radius, radius}));
}

void AddPolyline(DxfDrawing& drawing, std::string_view layer, const std::vector<Point>& points) {
  std::string& out = drawing.entities;
  Entity(out, drawing, kModelSpace, "LWPOLYLINE", layer, "AcDbPolyline");
  Tag(out, 90, static_cast<int>(points.size()));
  Tag(out, 70, 0);
  for (const Point p : points) {
    Tag(out, 10, p.x);
    Tag(out, 20, p.y);
    Include(drawing, p);
  }
}

void AddBreakLine(DxfDrawing& drawing, std::string_view layer, Point from, Point to) {
  const Point along = Unit(Minus(to, from)), across{-along.y, along.x};
  // The zigzag and the overrun, in proportion to the drawing's text.
  const double h = drawing.textHeight;
  const Point middle = Times(Plus(from, to), 0.5);
  AddPolyline(drawing, layer,
              {Minus(from, Times(along, h)), Minus(middle, Times(along, h / 2)),
               Plus(middle, Plus(Times(along, -h / 4), Times(across, h))),
               Plus(middle, Plus(Times(along, h / 4), Times(across, -h))),
               Plus(middle, Times(along, h / 2)), Plus(to, Times(along, h))});
}

void AddHatch(DxfDrawing& drawing, std::string_view layer, const std::vector<Point>& outline) {
  if (outline.size() < 3) return;  // no area
  // ANSI31, the pattern of lines at 45 degrees 3,175 units apart.
  constexpr double kPatternSpacing = 3.175;
  const double spacing = drawing.textHeight * 0.8;
  const double offset = spacing * std::numbers::sqrt2 / 2;
  std::string& out = drawing.entities;
  Entity(out, drawing, kModelSpace, "HATCH", layer, "AcDbHatch");
  TagPoint(out, 10, {});
  Tag(out, 210, 0.0);
  Tag(out, 220, 0.0);
  Tag(out, 230, 1.0);
  Tag(out, 2, "ANSI31");
  Tag(out, 70, 0);  // a pattern, not a fill
  Tag(out, 71, 0);  // not associative
  Tag(out, 91, 1);  // one boundary,
  Tag(out, 92, 3);  // an outer polyline,
  Tag(out, 72, 0);  // straight,
  Tag(out, 73, 1);  // closed
  Tag(out, 93, static_cast<int>(outline.size()));
  for (const Point p : outline) {
    Tag(out, 10, p.x);
    Tag(out, 20, p.y);
    Include(drawing, p);
  }
  Tag(out, 97, 0);
  Tag(out, 75, 1);  // the outer area only
  Tag(out, 76, 1);  // a pattern of the standard set
  Tag(out, 52, 0.0);
  Tag(out, 41, spacing / kPatternSpacing);
  Tag(out, 77, 0);
  Tag(out, 78, 1);  // its one family of lines:
  Tag(out, 53, 45.0);
  Tag(out, 43, 0.0);
  Tag(out, 44, 0.0);
  Tag(out, 45, -offset);
  Tag(out, 46, offset);
  Tag(out, 79, 0);
  // One seed point, the outline's highest corner. Besides, the hatch then
  // does not end on a value 0, which FreeCAD's reader, passing an entity it
  // does not know line by line, takes for the start of the next one and so
  // loses that.
  const Point seed =
      *std::max_element(outline.begin(), outline.end(), [](Point p, Point q) { return p.y < q.y; });
  Tag(out, 98, 1);
  Tag(out, 10, seed.x);
  Tag(out, 20, seed.y);
}

void AddText(DxfDrawing& drawing, std::string_view layer, Point at, double height,
             std::string_view text) {
  std::string& out = drawing.entities;
  Entity(out, drawing, kModelSpace, "TEXT", layer, "AcDbText");
  TagPoint(out, 10, at);
  Tag(out, 40, height);
  Tag(out, 1, GroupText(text));
  Tag(out, 7, "STANDARD");
  Tag(out, 100, "AcDbText");
  IncludeText(drawing, at, height, false, text);
}

void AddLinearDimension(DxfDrawing& drawing, Point from, Point to, double degrees, Point through,
                        const DimensionText& text) {
  const Point along = Direction(degrees);
  const Point across{-along.y, along.x};
  // The starts of the extension lines on one line along the dimension, the
  // one of the origin farther from it.
  const double fromAcross = Dot(Minus(from, through), across);
  const double toAcross = Dot(Minus(to, through), across);
  const double start = std::fabs(fromAcross) >= std::fabs(toAcross) ? fromAcross : toAcross;
  from = Plus(from, Times(across, start - fromAcross));
  to = Plus(to, Times(across, start - toAcross));
  // Where the extension lines meet the dimension line.
  const Point q1 = Plus(through, Times(along, Dot(Minus(from, through), along)));
  const Point q2 = Plus(through, Times(along, Dot(Minus(to, through), along)));
  const double h = drawing.textHeight;
  const Point textAt = text.at.value_or(Plus(Times(Plus(q1, q2), 0.5), Times(across, h / 2)));
  const auto layer = drawing.dimensionLayer;
  Dimension(drawing, text, 0, [&](std::string& b, int owner) {
    for (const auto& [origin, meet] : {std::pair{from, q1}, std::pair{to, q2}}) {
      const Point out = Unit(Minus(meet, origin));
      if (Length(Minus(meet, origin)) > h / 3)
        Line(b, drawing, owner, layer, Plus(origin, Times(out, h / 3)),
             Plus(meet, Times(out, h / 2)));
    }
    Line(b, drawing, owner, layer, q1, q2);
    const Point inward = Unit(Minus(q2, q1));
    Arrow(b, drawing, owner, layer, q1, Times(inward, -1), h);
    Arrow(b, drawing, owner, layer, q2, inward, h);
    CentredText(b, drawing, owner, layer, textAt, h, degrees, text.shown);
  });
  std::string& e = drawing.entities;
  TagPoint(e, 10, q2);
  TagPoint(e, 11, textAt);
  Tag(e, 1, GroupText(text.cadText));
  Tag(e, 3, kStyle);
  Tag(e, 100, "AcDbAlignedDimension");
  TagPoint(e, 13, from);
  TagPoint(e, 14, to);
  Tag(e, 50, degrees);
  Tag(e, 100, "AcDbRotatedDimension");
}

void AddRadiusDimension(DxfDrawing& drawing, Point centre, Point onArc, double leader,
                        const DimensionText& text) {
  const Point inward = Unit(Minus(centre, onArc));
  const Point end = Plus(onArc, Times(inward, leader));
  const double h = drawing.textHeight;
  const Point textAt = text.at.value_or(Plus(end, Times(inward, h)));
  const auto layer = drawing.dimensionLayer;
  Dimension(drawing, text, 4, [&](std::string& b, int owner) {
    Line(b, drawing, owner, layer, onArc, end);
    Arrow(b, drawing, owner, layer, onArc, Times(inward, -1), h);
    CentredText(b, drawing, owner, layer, textAt, h, 0, text.shown);
  });
  std::string& e = drawing.entities;
  TagPoint(e, 10, centre);
  TagPoint(e, 11, textAt);
  Tag(e, 1, GroupText(text.cadText));
  Tag(e, 3, kStyle);
  Tag(e, 100, "AcDbRadialDimension");
  TagPoint(e, 15, onArc);
  Tag(e, 40, leader);
}

int DecimalsOf(std::string_view shown) {
  const auto at = shown.find_first_not_of("-0123456789");
  if (at == std::string_view::npos) return 0;
  int count = 0;
  for (std::size_t i = at + 1; i < shown.size() && shown[i] >= '0' && shown[i] <= '9'; ++i) ++count;
  return count;
}

std::string DxfFileText(const DxfDrawing& drawing) {
  const bool drawn = drawing.low.x <= drawing.high.x;
  const Point low = drawn ? drawing.low : Point{}, high = drawn ? drawing.high : Point{};
  const int layerCount = static_cast<int>(drawing.layers.size()) + 1;
  const int handseed = std::max(drawing.nextHandle, kFirstLayer + layerCount);
  std::string out;
  const auto section = [&](std::string_view name) {
    Tag(out, 0, "SECTION");
    Tag(out, 2, name);
  };
  const auto table = [&](std::string_view name, int handle, std::size_t count) {
    Tag(out, 0, "TABLE");
    Tag(out, 2, name);
    HandleTag(out, 5, handle);
    HandleTag(out, 330, 0);
    Tag(out, 100, "AcDbSymbolTable");
    Tag(out, 70, static_cast<int>(count));
  };
  // A table's entry, up to its own subclass's groups.
  const auto entry = [&](std::string_view type, int handle, int owner, std::string_view subclass,
                         std::string_view name) {
    Tag(out, 0, type);
    HandleTag(out, type == "DIMSTYLE" ? 105 : 5, handle);
    HandleTag(out, 330, owner);
    Tag(out, 100, "AcDbSymbolTableRecord");
    Tag(out, 100, subclass);
    Tag(out, 2, name);
    Tag(out, 70, 0);
  };

  section("HEADER");
  Tag(out, 9, "$ACADVER");
  Tag(out, 1, "AC1021");
  // The code page of a file of this version's readers that ask for one;
  // its texts are UTF-8 whatever it names.
  Tag(out, 9, "$DWGCODEPAGE");
  Tag(out, 3, "ANSI_1252");
  Tag(out, 9, "$HANDSEED");
  HandleTag(out, 5, handseed);
  Tag(out, 9, "$INSBASE");
  TagPoint(out, 10, {});
  Tag(out, 9, "$EXTMIN");
  TagPoint(out, 10, low);
  Tag(out, 9, "$EXTMAX");
  TagPoint(out, 10, high);
  Tag(out, 9, "$LUNITS");
  Tag(out, 70, 2);
  // Millimetres: a drawing inserted into another keeps its true size.
  Tag(out, 9, "$MEASUREMENT");
  Tag(out, 70, 1);
  Tag(out, 9, "$INSUNITS");
  Tag(out, 70, 4);
  // The line weights shown on the screen, not only on paper.
  Tag(out, 9, "$LWDISPLAY");
  Tag(out, 290, 1);
  DimensionVariables(out, drawing, true);
  Tag(out, 9, "$DIMSTYLE");
  Tag(out, 2, kStyle);
  Tag(out, 0, "ENDSEC");

  section("CLASSES");
  Tag(out, 0, "ENDSEC");

  section("TABLES");
  // The view a reader opens with: the whole drawing and a margin.
  table("VPORT", kVportTable, 1);
  entry("VPORT", kVport, kVportTable, "AcDbViewportTableRecord", "*Active");
  TagPoint(out, 10, {});
  Tag(out, 11, 1.0);
  Tag(out, 21, 1.0);
  Tag(out, 12, (low.x + high.x) / 2);
  Tag(out, 22, (low.y + high.y) / 2);
  Tag(out, 40, std::max({(high.y - low.y) * 1.1, (high.x - low.x) * 1.1 / 1.5, 1.0}));
  Tag(out, 41, 1.5);
  Tag(out, 0, "ENDTAB");

  table("LTYPE", kLtypeTable, 4);
  const auto addLineType = [&](int handle, std::string_view name, std::string_view description,
                               std::initializer_list<double> elements) {
    entry("LTYPE", handle, kLtypeTable, "AcDbLinetypeTableRecord", name);
    Tag(out, 3, description);
    Tag(out, 72, 65);
    Tag(out, 73, static_cast<int>(elements.size()));
    double length = 0;
    for (const double element : elements) length += std::fabs(element);
    Tag(out, 40, length);
    for (const double element : elements) {
      Tag(out, 49, element);
      Tag(out, 74, 0);
    }
  };
  addLineType(kByBlock, "ByBlock", "", {});
  addLineType(kByLayer, "ByLayer", "", {});
  addLineType(kContinuous, "CONTINUOUS", "Solid line", {});
  // The centre line's dashes in proportion to the drawing.
  const double dash = drawing.textHeight * 5;
  addLineType(kCenter, "CENTER", "Center ____ _ ____ _",
              {dash, -dash * 0.2, dash * 0.2, -dash * 0.2});
  Tag(out, 0, "ENDTAB");

  table("LAYER", kLayerTable, static_cast<std::size_t>(layerCount));
  int layerHandle = kFirstLayer;
  const auto layer = [&](const Layer& l) {
    entry("LAYER", layerHandle++, kLayerTable, "AcDbLayerTableRecord", l.name);
    Tag(out, 62, l.colour);
    Tag(out, 6, l.lineType);
    Tag(out, 370, l.lineWeight);
  };
  layer({"0", 7, "CONTINUOUS", 25});
  for (const auto& l : drawing.layers) layer(l);
  Tag(out, 0, "ENDTAB");

  table("STYLE", kStyleTable, 1);
  entry("STYLE", kStandardStyle, kStyleTable, "AcDbTextStyleTableRecord", "STANDARD");
  Tag(out, 40, 0.0);
  Tag(out, 41, 1.0);
  Tag(out, 50, 0.0);
  Tag(out, 71, 0);
  Tag(out, 42, drawing.textHeight);
  Tag(out, 3, "txt");
  Tag(out, 4, "");
  Tag(out, 0, "ENDTAB");

  table("VIEW", kViewTable, 0);
  Tag(out, 0, "ENDTAB");
  table("UCS", kUcsTable, 0);
  Tag(out, 0, "ENDTAB");
  table("APPID", kAppidTable, 1);
  entry("APPID", kAcadAppid, kAppidTable, "AcDbRegAppTableRecord", "ACAD");
  Tag(out, 0, "ENDTAB");

  // The dimension style; the header repeats it for the programs that
  // follow the header's variables alone.
  table("DIMSTYLE", kDimstyleTable, 1);
  Tag(out, 100, "AcDbDimStyleTable");
  entry("DIMSTYLE", kDimstyle, kDimstyleTable, "AcDbDimStyleTableRecord", kStyle);
  DimensionVariables(out, drawing, false);
  Tag(out, 0, "ENDTAB");

  table("BLOCK_RECORD", kBlockRecordTable, 2 + drawing.dimensionBlocks.size());
  const auto record = [&](int handle, std::string_view name) {
    Tag(out, 0, "BLOCK_RECORD");
    HandleTag(out, 5, handle);
    HandleTag(out, 330, kBlockRecordTable);
    Tag(out, 100, "AcDbSymbolTableRecord");
    Tag(out, 100, "AcDbBlockTableRecord");
    Tag(out, 2, name);
  };
  record(kModelSpace, "*Model_Space");
  record(kPaperSpace, "*Paper_Space");
  for (const auto& [name, handle] : drawing.dimensionBlocks) record(handle, name);
  Tag(out, 0, "ENDTAB");
  Tag(out, 0, "ENDSEC");

  section("BLOCKS");
  Block(out, kModelSpace, kModelSpaceBlock, kModelSpaceEnd, "*Model_Space", 0, "");
  Block(out, kPaperSpace, kPaperSpaceBlock, kPaperSpaceEnd, "*Paper_Space", 0, "");
  out += drawing.blocks;
  Tag(out, 0, "ENDSEC");

  section("ENTITIES");
  out += drawing.entities;
  Tag(out, 0, "ENDSEC");

  section("OBJECTS");
  Tag(out, 0, "DICTIONARY");
  HandleTag(out, 5, kRootDictionary);
  HandleTag(out, 330, 0);
  Tag(out, 100, "AcDbDictionary");
  Tag(out, 281, 1);
  Tag(out, 3, "ACAD_GROUP");
  HandleTag(out, 350, kGroupDictionary);
  Tag(out, 0, "DICTIONARY");
  HandleTag(out, 5, kGroupDictionary);
  HandleTag(out, 330, kRootDictionary);
  Tag(out, 100, "AcDbDictionary");
  Tag(out, 281, 1);
  Tag(out, 0, "ENDSEC");
  Tag(out, 0, "EOF");
  return out;
}

}  // namespace velkaro

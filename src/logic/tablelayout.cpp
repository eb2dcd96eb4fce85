#include "tablelayout.h"

namespace velkaro::layout {
namespace {

constexpr Field Real(std::string_view name, std::size_t column) {
  return {name, FieldKind::Real, column * 8, 8};
}

constexpr Field Flag(std::string_view name, std::size_t flag) {
  return {name, FieldKind::Flag, sizes::kFlags + flag, 1};
}

// Column names follow the fine-pitch texts: fine_8 ... fine_0.2.
constexpr std::array<Field, 17> kSizeFields{{
    {"d", FieldKind::Real, sizes::kDiameter, 8},
    {"tap_drill", FieldKind::Real, sizes::kSecondValue, 8},
    {"first_pitch", FieldKind::Real, sizes::kFirstPitch, 8},
    Flag("fine_8", 0),
    Flag("fine_6", 1),
    Flag("fine_4", 2),
    Flag("fine_3", 3),
    Flag("fine_2", 4),
    Flag("fine_1.5", 5),
    Flag("fine_1.25", 6),
    Flag("fine_1", 7),
    Flag("fine_0.75", 8),
    Flag("fine_0.5", 9),
    Flag("fine_0.35", 10),
    Flag("fine_0.25", 11),
    Flag("fine_0.2", 12),
    {"", FieldKind::Filler, sizes::kFillerOffset, sizes::kRecordSize - sizes::kFillerOffset},
}};

constexpr std::array<Field, external::kCount> kExternalFields{{
    Real("P", external::P),
    Real("x_normal", external::XNormal),
    Real("x_short", external::XShort),
    Real("a_normal", external::ANormal),
    Real("a_short", external::AShort),
    Real("a_long", external::ALong),
    Real("df_diff", external::DfDiff),
    Real("f1", external::F1),
    Real("f2", external::F2),
    Real("R", external::R),
}};

constexpr std::array<Field, internal::kCount> kInternalFields{{
    Real("P", internal::P),
    Real("y_normal", internal::YNormal),
    Real("y_short", internal::YShort),
    Real("y_long", internal::YLong),
    Real("e_normal", internal::ENormal),
    Real("e_short", internal::EShort),
    Real("e_long", internal::ELong),
    Real("f1_normal", internal::F1Normal),
    Real("f1_short", internal::F1Short),
    Real("f2_normal", internal::F2Normal),
    Real("f2_short", internal::F2Short),
    Real("Df_diff", internal::DfDiff),
    Real("R", internal::R),
}};

constexpr Table kSizeTable{"metryczne.dan", sizes::kRecordSize, kSizeFields};
constexpr Table kExternalTable{"gw_zewn.dan", external::kRecordSize, kExternalFields};
constexpr Table kInternalTable{"gw_wewn.dan", internal::kRecordSize, kInternalFields};

}  // namespace

const Table& SizeTable() { return kSizeTable; }
const Table& ExternalTable() { return kExternalTable; }
const Table& InternalTable() { return kInternalTable; }

}  // namespace velkaro::layout

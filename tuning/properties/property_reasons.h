// SPDX-License-Identifier: Apache-2.0
// Why a block holds a property: the reasons that several properties share.  A
// reason of one property alone is written in its entry.  docs/sheets.md lists
// every property with its reason (the target regenerate writes that table).
#pragma once

#include <string_view>

namespace velsora::properties::why {

inline constexpr std::string_view unread_bytes =
    "bytes the host never reads: zero, so that a stray write shows";
inline constexpr std::string_view stepped_along =
    "a range or curve the host steps along: it must not run backwards";
inline constexpr std::string_view one_spelling = "how the value is written: one spelling for one value";
inline constexpr std::string_view neutral =
    "the neutral element the host falls back on: grey stays grey, 1.0 leaves a channel as it is";
inline constexpr std::string_view copy = "a copy: the host may read either, so both hold the same";
inline constexpr std::string_view layout_fixes =
    "a value the layout fixes for every variant and every module";
inline constexpr std::string_view mesh_shape =
    "the shape every lens-shading mesh has, measured or typed: lowest near the optical centre, rising to the "
    "edges";
inline constexpr std::string_view todays_figure =
    "a figure of today's six blocks: a calibration on another module departs from it";

}  // namespace velsora::properties::why

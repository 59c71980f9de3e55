// Falloff and tail data that several tuning variants share, and the rules
// by which the second falloff section, the tail parameters and the offset
// tables follow from the data they are built on.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "tuning/variants/tables/falloff_curves.h"
#include "tuning/zsl_tuning_block.h"

namespace velsora::variants {

/* A falloff record from its three parameter groups and its two curves. */
constexpr falloff_record falloff_record_of(const span_group& probe_0, const span_group& probe_1,
                                           const span_group& probe_2,
                                           const float (&falloff_curve)[FALLOFF_CURVE_POINTS],
                                           const float (&dip_curve)[DIP_CURVE_POINTS]) {
    falloff_record record = {
        .probe_0 = probe_0,
        .probe_1 = probe_1,
        .unit_pair = {1.0f, 1.0f},
        .probe_2 = probe_2,
        .falloff_curve = {},
        .dip_curve = {},
    };
    std::ranges::copy(falloff_curve, record.falloff_curve);
    std::ranges::copy(dip_curve, record.dip_curve);
    return record;
}

/* The second falloff section: the records of the first behind bounds and a quad of its own. */
constexpr sections::falloff_section_b falloff_section_b_over(const sections::falloff_section_a& first,
                                                             const range_bounds& bounds,
                                                             const float_int_quad& quad) {
    sections::falloff_section_b second = {
        .falloff_b_bounds = bounds,
        .falloff_b_quad = quad,
        .falloff_b_records = {},
    };
    std::ranges::copy(first.falloff_a_records, second.falloff_b_records);
    return second;
}

/* The tail parameters open with the bounds and quad of the second falloff section. */
constexpr sections::tail_param_section tail_params_behind(const sections::falloff_section_b& falloff,
                                                          sections::tail_param_section tail) {
    tail.tail_bounds = falloff.falloff_b_bounds;
    tail.tail_quad = falloff.falloff_b_quad;
    return tail;
}

// ---- falloff sections ----

/* Kestrimond, wendora and dask share their first falloff section. */
inline constexpr range_bounds kestrimond_falloff_wide_bounds = {2.4f, 16.0f, 49, 327};
inline constexpr span_group kestrimond_record_1_probe = {{112, 128}, 2416, 0.06562f, 0.022491f};
inline constexpr span_group kestrimond_record_2_probe = {{64, 80}, 2416, 0.009061f, 0.024257f};
inline constexpr sections::falloff_section_a kestrimond_falloff_a = {
    .falloff_a_bounds = {15.2f, 16.0f, 294, 327},
    .falloff_a_bytes = {kestrimond_falloff_wide_bounds.int_start, kestrimond_falloff_wide_bounds.int_start},
    .pad = {0, 0},
    .falloff_a_wide_bounds = {kestrimond_falloff_wide_bounds, kestrimond_falloff_wide_bounds},
    .falloff_a_records = {
        falloff_record_of({{208, 224}, 2256, 0.515365f, 0.021209f},
                          {{176, 192}, 2256, 0.326118f, 0.021807f},
                          {{208, 224}, 2256, 0.496632f, 0.021659f},
                          tables::falloff_curves_kestrimond[0], tables::dip_curves_kestrimond[0]),
        falloff_record_of(kestrimond_record_1_probe, kestrimond_record_1_probe, kestrimond_record_1_probe,
                          tables::falloff_curves_kestrimond[1], tables::dip_curves_kestrimond[1]),
        falloff_record_of(kestrimond_record_2_probe, kestrimond_record_2_probe, kestrimond_record_2_probe,
                          tables::falloff_curves_kestrimond[2], tables::dip_curves_kestrimond[2]),
    },
};

/* Fenwo and pelta share both falloff sections; the second one is switched off by zero bounds. */
inline constexpr range_bounds fenwo_falloff_wide_bounds = {2.4f, 16.0f, 53, 359};
inline constexpr sections::falloff_section_a fenwo_falloff_a = {
    .falloff_a_bounds = {15.2f, 16.0f, 323, 359},
    .falloff_a_bytes = {fenwo_falloff_wide_bounds.int_start, fenwo_falloff_wide_bounds.int_start},
    .pad = {0, 0},
    .falloff_a_wide_bounds = {fenwo_falloff_wide_bounds, fenwo_falloff_wide_bounds},
    .falloff_a_records = {
        falloff_record_of({{288, 304}, 2256, 0.799961f, 0.027245f},
                          {{304, 320}, 2256, 0.802649f, 0.025394f},
                          {{208, 224}, 2256, 0.477612f, 0.020247f},
                          tables::falloff_curves_fenwo[0], tables::dip_curves_fenwo[0]),
        falloff_record_of({{304, 320}, 2256, 0.830278f, 0.025525f},
                          {{272, 288}, 2256, 0.776274f, 0.027998f},
                          {{272, 288}, 2256, 0.748167f, 0.02684f},
                          tables::falloff_curves_fenwo[1], tables::dip_curves_fenwo[1]),
        falloff_record_of({{272, 288}, 2256, 0.762477f, 0.027056f},
                          {{272, 288}, 2256, 0.72696f, 0.027903f},
                          {{176, 192}, 2256, 0.374162f, 0.023445f},
                          tables::falloff_curves_fenwo[2], tables::dip_curves_fenwo[2]),
    },
};
inline constexpr sections::falloff_section_b fenwo_falloff_b =
    falloff_section_b_over(fenwo_falloff_a, {0.0f, 0.0f, 0, 0}, {0.0f, 0.0f, 0, 0});

// ---- tail sections ----

/*
 * Tail parameters of the product variants whose byte pairs split evenly;
 * tail_params_behind fills in the bounds and the quad.
 */
inline constexpr sections::tail_param_section even_split_tail_params = {
    .tail_bounds = {},
    .tail_quad = {},
    .tail_scalar = 0.15f,
    .tail_ints = {50, 90, 60, 262, 240, 3, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 2},
    .tail_split_bytes = {64, 64, 64, 64, 64, 64, 64, 64},
    .tail_zero = 0,
};

/* The same with the first and the third byte pair split 32 to 96. */
inline constexpr sections::tail_param_section uneven_split_tail_params = [] {
    sections::tail_param_section tail = even_split_tail_params;
    tail.tail_split_bytes[0] = 32;
    tail.tail_split_bytes[1] = 96;
    tail.tail_split_bytes[4] = 32;
    tail.tail_split_bytes[5] = 96;
    return tail;
}();

inline constexpr sections::tail_param_section fenwo_tail_params =
    tail_params_behind(fenwo_falloff_b, even_split_tail_params);

/* The five product variants share their level pairs. */
inline constexpr range_bounds product_twin_level_bounds = {15.2f, 16.0f, 294, 327};
inline constexpr sections::twin_level_section product_twin_levels = {
    .twin_levels_a_bounds = product_twin_level_bounds,
    .twin_levels_a = {20, 20, 20, 2, 2, 2},
    .twin_levels_b_bounds = product_twin_level_bounds,
    .twin_levels_b = {25, 25, 25, 2, 2, 2},
};

inline constexpr sections::tail_scalar_section common_tail_scalars = {
    .tail_scalars = {1.5f, 0.5f, 0.1f, 0.9f, 0.05f, 0.25f, 0.25f, 0.6f},
    .tail_scalar_int = 50,
};

/* What a row of the entry table tunes; the rest of the row follows from its index and the row before. */
struct entry_row_sheet {
    float entry_f3;
    std::int32_t entry_i5;
};

/*
 * The entry table with one row in use for each sheet, the rows behind them
 * zero: row k holds entry_f0 7680 / (k + 1), entry_i1 1, entry_f2 2k and as
 * entry_i4 the negated entry_i5 of the row before (0 in row 0).
 */
template <std::size_t N>
constexpr sections::entry_table_section entry_table_of(const entry_row_sheet (&rows)[N]) {
    static_assert(N <= ENTRY_TABLE_ROWS, "entry_table has room for eight rows");
    sections::entry_table_section section = {.entry_table = {}};
    for (std::size_t k = 0; k < N; ++k) {
        section.entry_table[k] = {
            .entry_f0 = 7680.0f / static_cast<float>(k + 1),
            .entry_i1 = 1,
            .entry_f2 = 2.0f * static_cast<float>(k),
            .entry_f3 = rows[k].entry_f3,
            .entry_i4 = k == 0 ? 0 : -rows[k - 1].entry_i5,
            .entry_i5 = rows[k].entry_i5,
        };
    }
    return section;
}

/* All eight rows zero: no entry in use. */
inline constexpr sections::entry_table_section unused_entry_table = {
    .entry_table = {},
};

inline constexpr std::int32_t common_offset_base = 256;

/* Each group of six offsets reads -v, 0, v, -v, v, v for the group's magnitude v. */
constexpr sections::offset_section offsets_from_magnitudes(
    const std::int32_t (&magnitudes)[OFFSET_SET_COUNT][OFFSET_GROUP_COUNT]) {
    sections::offset_section section = {.offset_base = common_offset_base, .offset_table = {}};
    for (std::size_t set = 0; set < OFFSET_SET_COUNT; ++set) {
        for (std::size_t group = 0; group < OFFSET_GROUP_COUNT; ++group) {
            const std::int32_t v = magnitudes[set][group];
            const std::int32_t offsets[OFFSET_GROUP_SIZE] = {-v, 0, v, -v, v, v};
            std::ranges::copy(offsets, section.offset_table[set][group]);
        }
    }
    return section;
}

/* Default, fenwo and pelta: magnitudes grow from group 0 to group 4 in each set. */
inline constexpr std::int32_t default_offset_magnitudes[OFFSET_SET_COUNT][OFFSET_GROUP_COUNT] = {
    {10, 15, 19, 23, 24},
    {5, 10, 16, 21, 23},
};
inline constexpr sections::offset_section default_offset_section =
    offsets_from_magnitudes(default_offset_magnitudes);

/* An offset of the second set: the sign of the first set's offset, magnitude 10 as 3 and 5 as 2. */
constexpr std::int32_t damped_offset(std::int32_t offset) {
    const std::int32_t magnitude = offset < 0 ? -offset : offset;
    const std::int32_t damped = magnitude == 10 ? 3 : magnitude == 5 ? 2 : magnitude;
    return offset < 0 ? -damped : damped;
}

constexpr bool holds_only_damped_magnitudes(
    const std::int32_t (&set)[OFFSET_GROUP_COUNT][OFFSET_GROUP_SIZE]) {
    return std::ranges::all_of(set, [](const auto& group) {
        return std::ranges::all_of(group, [](std::int32_t v) {
            return v == 0 || v == 5 || v == -5 || v == 10 || v == -10;
        });
    });
}

/* The second set of offsets follows from the first one. */
constexpr sections::offset_section offsets_with_damped_set(
    const std::int32_t (&first_set)[OFFSET_GROUP_COUNT][OFFSET_GROUP_SIZE]) {
    sections::offset_section section = {.offset_base = common_offset_base, .offset_table = {}};
    for (std::size_t group = 0; group < OFFSET_GROUP_COUNT; ++group) {
        std::ranges::copy(first_set[group], section.offset_table[0][group]);
        std::ranges::transform(first_set[group], section.offset_table[1][group], damped_offset);
    }
    return section;
}

/* Kestrimond, wendora and dask. */
inline constexpr std::int32_t kestrimond_offsets_set_0[OFFSET_GROUP_COUNT][OFFSET_GROUP_SIZE] = {
    {0, 0, 10, 10, -5, 5},
    {0, 0, 10, -10, 10, 10},
    {0, 0, 0, -5, 10, -10},
    {0, 0, -5, -5, 0, -5},
    {0, 0, -5, 5, -5, -5},
};
static_assert(holds_only_damped_magnitudes(kestrimond_offsets_set_0),
              "offset_table: the first set holds magnitudes 0, 5 and 10 only");
inline constexpr sections::offset_section kestrimond_offset_section =
    offsets_with_damped_set(kestrimond_offsets_set_0);

inline constexpr sections::closing_floats common_closing_floats = {1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f};

}  // namespace velsora::variants

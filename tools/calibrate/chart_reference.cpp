// SPDX-License-Identifier: Apache-2.0
#include "tools/calibrate/chart_reference.h"

#include <charconv>
#include <cmath>
#include <vector>

#include "tools/lib/tool_error.h"

namespace velsora::calibrate {
namespace {

// Turns 24 L*a*b* triples measured under D50 into a chart_reference that also holds them as L*a*b*
// and linear sRGB under D65. The built-in table and a user's CSV both end in reference_from_lab,
// so the two kinds of reference get the same adaptation and can be compared directly. The CSV is
// cut into views of the caller's text and checked for header, line count, patch order and range
// before anything is converted. Each refusal of the CSV is a tool_error that starts with the
// source and a line number. Patches are numbered from 1 in calls and messages but stored from
// index 0.
constexpr std::string_view PATCH_NAMES[CHART_PATCHES] = {
    "dark skin", "light skin",    "blue sky",     "foliage",   "blue flower",  "bluish green",
    "orange",    "purplish blue", "moderate red", "purple",    "yellow green", "orange yellow",
    "blue",      "green",         "red",          "yellow",    "magenta",      "cyan",
    "white",     "neutral 8",     "neutral 6.5",  "neutral 5", "neutral 3.5",  "black"};

/* X-Rite's L*a*b* (D50, 2-degree observer) of the ColorChecker Classic chart as
   made from 2009 on, from the maker's own data sheet of those charts. */
const std::array<colour_value, CHART_PATCHES> PUBLISHED_LAB_D50 = {{
    {37.986, 13.555, 14.059},  {65.711, 18.130, 17.810},  {49.927, -4.880, -21.925},
    {43.139, -13.095, 21.905}, {55.112, 8.844, -25.399},  {70.719, -33.397, -0.199},
    {62.661, 36.067, 57.096},  {40.020, 10.410, -45.964}, {51.124, 48.239, 16.248},
    {30.325, 22.976, -21.587}, {72.532, -23.709, 57.255}, {71.941, 19.363, 67.857},
    {28.778, 14.179, -50.297}, {55.261, -38.342, 31.370}, {42.101, 53.378, 28.190},
    {81.733, 4.039, 79.819},   {51.935, 49.986, -14.574}, {51.038, -28.631, -28.638},
    {96.539, -0.425, 1.186},   {81.257, -0.638, -0.335},  {66.766, -0.734, -0.504},
    {50.867, -0.153, -0.270},  {35.656, -0.421, -1.231},  {20.461, -0.079, -0.973},
}};

// Empty fields are kept: "1,,3" gives three parts, "1," gives "1" and an empty one, and empty text
// gives one empty part, so the result always has an element. The parts are views into `text`,
// which must outlive them.
std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

std::string_view trimmed(std::string_view text) {
    // '\r' counts as blank, so lines that end in CRLF read the same as lines that end in LF.
    const std::size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

[[noreturn]] void refuse(const std::string& source, std::size_t line, const std::string& what) {
    throw tools::tool_error(source + ":" + std::to_string(line) + ": " + what);
}

double number(std::string_view field, const std::string& source, std::size_t line, const char* column) {
    const std::string_view text = trimmed(field);
    double value = 0.0;
    // from_chars ignores the locale, so the decimal sign is always a point. It does not skip
    // leading blanks, which is why the field is trimmed first.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Comparing `end` with the end of the text refuses a number with a tail, such as "12x".
    // isfinite is needed because from_chars also accepts "inf" and "nan".
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        refuse(source, line, std::string(column) + " is not a number: '" + std::string(text) + "'");
    return value;
}

}  // namespace

std::string_view patch_name(int patch) {
    // Checked before the table is indexed: 0 and 25 throw, 1 and 24 are the outermost valid
    // numbers.
    if (patch < 1 || patch > CHART_PATCHES)
        throw std::out_of_range("no chart patch " + std::to_string(patch));
    return PATCH_NAMES[patch - 1];
}

std::string patch_label(int patch) {
    return "patch " + std::to_string(patch) + " (" + std::string(patch_name(patch)) + ")";
}

chart_reference reference_from_lab(std::string source,
                                   const std::array<colour_value, CHART_PATCHES>& lab_d50) {
    chart_reference reference{std::move(source), lab_d50, {}, {}};
    const Eigen::Matrix3d adapt = bradford(d50_white(), d65_white());
    for (int i = 0; i < CHART_PATCHES; ++i) {
        // The white must match the side of the adaptation: D50 to decode the input, D65 to encode
        // the result. Both D65 forms come from this one XYZ, so they describe the same colour.
        const colour_value xyz = adapt * xyz_from_lab(lab_d50[i], d50_white());
        reference.lab[i] = lab_from_xyz(xyz, d65_white());
        reference.srgb[i] = srgb_from_xyz() * xyz;
    }
    return reference;
}

const chart_reference& published_chart() {
    // Built on the first call and kept until the program ends, so callers may hold its address, as
    // colour_request does by default.
    static const chart_reference chart = reference_from_lab(
        "X-Rite ColorChecker Classic, L*a*b* D50 of the charts made from 2009 (the maker's data sheet)",
        PUBLISHED_LAB_D50);
    return chart;
}

chart_reference reference_from_csv(std::string_view text, const std::string& source) {
    // Blank lines at the end are dropped, so a final newline does no harm. A blank line between
    // patches stays, and is refused by the count or by the field check.
    std::vector<std::string_view> lines = split(text, '\n');
    while (!lines.empty() && trimmed(lines.back()).empty()) lines.pop_back();
    if (lines.empty()) refuse(source, 1, "empty; the first line is 'patch,L,a,b'");
    constexpr std::string_view HEADER[] = {"patch", "L", "a", "b"};
    const std::vector<std::string_view> header = split(lines[0], ',');
    // The size is settled first, because the loop below indexes HEADER with the header's own field
    // numbers.
    bool header_ok = header.size() == std::size(HEADER);
    for (std::size_t i = 0; header_ok && i < header.size(); ++i) header_ok = trimmed(header[i]) == HEADER[i];
    if (!header_ok)
        refuse(source, 1, "the first line is 'patch,L,a,b', not '" + std::string(trimmed(lines[0])) + "'");
    // One header and 24 patches make 25 lines. Once this holds, lines[patch] exists for every
    // patch in the loop below.
    if (lines.size() != CHART_PATCHES + 1)
        refuse(source, lines.size(),
               "holds " + std::to_string(lines.size() - 1) + (lines.size() == 2 ? " patch" : " patches") +
                   ", not " + std::to_string(CHART_PATCHES));
    std::array<colour_value, CHART_PATCHES> lab{};
    for (int patch = 1; patch <= CHART_PATCHES; ++patch) {
        const std::size_t line = patch + 1;
        const std::vector<std::string_view> fields = split(lines[patch], ',');
        if (fields.size() != 4)
            refuse(source, line, "has " + std::to_string(fields.size()) + " fields, not 4 (patch,L,a,b)");
        // Read as a double and compared exactly: "7.0" passes as patch 7, while "7.5" is refused
        // rather than rounded. Repeated or swapped patches fail here too.
        const double number_given = number(fields[0], source, line, "patch");
        if (number_given != patch)
            refuse(source, line,
                   "is patch " + std::string(trimmed(fields[0])) + "; patch " + std::to_string(patch) + " (" +
                       std::string(patch_name(patch)) + ") belongs here");
        lab[patch - 1] = {number(fields[1], source, line, "L"), number(fields[2], source, line, "a"),
                          number(fields[3], source, line, "b")};
        // Only L* has a fixed range. a* and b* may take any finite value of either sign.
        if (lab[patch - 1].x() < 0.0 || lab[patch - 1].x() > 100.0)
            refuse(source, line, "L of patch " + std::to_string(patch) + " lies outside 0..100");
    }
    return reference_from_lab(source, lab);
}

}  // namespace velsora::calibrate

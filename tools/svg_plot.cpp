/*
 * Builds each plot as one string of SVG text: a render method works out the pixel layout from its
 * struct's fields, then appends elements in drawing order, so later ones lie over earlier ones.
 * Data values become pixels through position in the line chart and through scale_y in the heat
 * map, while the cell grid places its cells by index alone. Labels and titles are escaped on the
 * way out; ids, colours and dash patterns are written as given and must already be valid attribute
 * values. The render methods are const and share no state, so they can run in any order.
 */
#include "tools/svg_plot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>
#include <sstream>

namespace velsora::tools::svg {

namespace {

// Pixel margins around the plot area, which hold the tick labels and axis names; render takes
// RIGHT_AXIS instead of RIGHT_PLAIN only when a series uses the right axis.
constexpr int LEFT = 62;
constexpr int RIGHT_PLAIN = 16;
constexpr int RIGHT_AXIS = 62;
constexpr int TOP = 30;
constexpr int BOTTOM = 44;

// Maps value linearly from the axis range to the pixels from..to, on the logarithms for a log
// axis. With low 1, high 10000 and pixels 62 to 414, the value 100 has logarithm 2 of 4 and lands
// at 238. The range is the divisor, so low and high must differ. On a log axis a value below low
// is raised to low, which keeps zero and negatives out of log10; a linear axis clamps nothing.
double position(const axis& a, double value, double from, double to) {
    const double lo = a.log ? std::log10(a.low) : a.low;
    const double hi = a.log ? std::log10(a.high) : a.high;
    const double v = a.log ? std::log10(std::max(value, a.low)) : value;
    return from + (to - from) * (v - lo) / (hi - lo);
}

// Log ticks from 10000 up are shortened, so 100000 reads "1e5" while 1000 stays "1000". Only the
// rounded exponent is written, which suits ticks that are powers of ten.
std::string tick_label(const axis& a, double value) {
    if (a.log && value >= 1e4) {
        return "1e" + std::to_string(static_cast<int>(std::lround(std::log10(value))));
    }
    return number(value, 3);
}

// The y coordinate is the text's baseline, not its top. The text is escaped but extra is not: it
// goes inside the tag as it stands, so it has to be complete attributes with a leading space.
std::string text_at(double x, double y, const std::string& text, const char* anchor, const char* extra = "") {
    std::ostringstream out;
    out << "<text x=\"" << number(x, 1) << "\" y=\"" << number(y, 1) << "\" text-anchor=\"" << anchor << "\""
        << extra << ">" << escape(text) << "</text>";
    return out.str();
}

}  // namespace

// Works in a single pass over the input, so the ampersands of the entities it adds are not escaped
// again. Text that is already escaped would be: "&lt;" becomes "&amp;lt;".
std::string escape(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::string number(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    std::string s = text;
    // Zeros are stripped only behind a decimal point, otherwise 100 with no decimals would shrink
    // to 1. With two decimals 12.50 becomes "12.5" and 3.00 becomes "3".
    if (s.find('.') != std::string::npos) {
        while (s.back() == '0') s.pop_back();
        if (s.back() == '.') s.pop_back();
    }
    // A small negative value can round to zero and keep its sign: -0.04 with one decimal gives
    // "-0.0", then "-0", and is returned as "0".
    return s == "-0" ? "0" : s;
}

std::vector<double> ticks(double low, double high, double step) {
    std::vector<double> values;
    // Repeated addition drifts, so the limit has a slack of a billionth of a step. From 0 to 0.3
    // by 0.1 the last sum is slightly above 0.3 and would be lost without it. The step must be
    // above 0 or the loop would not end.
    for (double v = low; v <= high + step * 1e-9; v += step) values.push_back(v);
    return values;
}

std::vector<double> decades(double low, double high) {
    std::vector<double> values;
    // The small factors on both bounds keep an end decade when low or high is off by a rounding
    // error. For 5 to 2000 the result is 10, 100, 1000.
    for (double v = 1; v <= high * 1.0001; v *= 10) {
        if (v >= low * 0.9999) values.push_back(v);
    }
    return values;
}

std::string line_chart::render() const {
    const bool right = std::any_of(lines.begin(), lines.end(), [](const series& s) { return s.right_axis; });
    const double x0 = LEFT;
    const double x1 = width - (right ? RIGHT_AXIS : RIGHT_PLAIN);
    // SVG's y grows downwards, so y0 is the bottom edge and y1 the top. Passing them to position
    // in that order puts larger values higher up.
    const double y0 = height - BOTTOM;
    const double y1 = TOP;
    std::ostringstream out;
    out << "<svg id=\"" << id << "\" class=\"plot\" xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width
        << "\" height=\"" << height << "\" viewBox=\"0 0 " << width << " " << height << "\">";
    out << "<title>" << escape(title) << "</title>";
    out << text_at(width / 2.0, 18, title, "middle", " class=\"title\"");
    // The frame and grid lines carry class names but no fill or stroke, so the page's style sheet
    // has to set them; by SVG's defaults the frame would be a filled black rectangle.
    out << "<rect x=\"" << x0 << "\" y=\"" << y1 << "\" width=\"" << x1 - x0 << "\" height=\"" << y0 - y1
        << "\" class=\"frame\"/>";
    for (double t : x.ticks) {
        const double px = position(x, t, x0, x1);
        out << "<line x1=\"" << number(px, 1) << "\" y1=\"" << y1 << "\" x2=\"" << number(px, 1) << "\" y2=\""
            << y0 << "\" class=\"grid\"/>" << text_at(px, y0 + 15, tick_label(x, t), "middle");
    }
    for (double t : y.ticks) {
        const double py = position(y, t, y0, y1);
        out << "<line x1=\"" << x0 << "\" y1=\"" << number(py, 1) << "\" x2=\"" << x1 << "\" y2=\""
            << number(py, 1) << "\" class=\"grid\"/>" << text_at(x0 - 5, py + 4, tick_label(y, t), "end");
    }
    if (right) {
        for (double t : y_right.ticks) {
            const double py = position(y_right, t, y0, y1);
            out << text_at(x1 + 5, py + 4, tick_label(y_right, t), "start");
        }
        // The text sits at 0,0 and the transform moves it into place, so it turns about its own
        // middle instead of the drawing's corner. The temporary string behind c_str() lives until
        // the whole statement ends, long enough for the call.
        out << text_at(0, 0, y_right.label, "middle",
                       (" class=\"axis-label\" transform=\"translate(" + number(width - 12, 1) + "," +
                        number((y0 + y1) / 2, 1) + ") rotate(90)\"")
                           .c_str());
    }
    out << text_at((x0 + x1) / 2, height - 8, x.label, "middle", " class=\"axis-label\"");
    out << text_at(
        0, 0, y.label, "middle",
        (" class=\"axis-label\" transform=\"translate(14," + number((y0 + y1) / 2, 1) + ") rotate(-90)\"")
            .c_str());
    for (const marker& m : markers) {
        const double px = position(x, m.x, x0, x1);
        out << "<line x1=\"" << number(px, 1) << "\" y1=\"" << y1 << "\" x2=\"" << number(px, 1) << "\" y2=\""
            << y0 << "\" class=\"marker\"/>"
            << text_at(px - 4, y1 + 12, m.label, "end", " class=\"marker-label\"");
    }
    for (const series& s : lines) {
        // Both scales share the x axis and the pixel height, so only the vertical axis changes
        // with the series.
        const axis& vertical = s.right_axis ? y_right : y;
        if (s.dots) {
            out << "<g fill=\"" << s.colour << "\">";
            for (const auto& [px, py] : s.points) {
                out << "<circle cx=\"" << number(position(x, px, x0, x1), 1) << "\" cy=\""
                    << number(position(vertical, py, y0, y1), 1) << "\" r=\"2.2\"/>";
            }
            out << "</g>";
            continue;
        }
        out << "<polyline fill=\"none\" stroke=\"" << s.colour << "\" stroke-width=\"1.6\"";
        if (!s.dash.empty()) out << " stroke-dasharray=\"" << s.dash << "\"";
        out << " points=\"";
        for (const auto& [px, py] : s.points) {
            out << number(position(x, px, x0, x1), 1) << "," << number(position(vertical, py, y0, y1), 1)
                << " ";
        }
        out << "\"/>";
    }
    std::size_t longest = 0;
    for (const series& s : lines) longest = std::max(longest, s.label.size());
    // The text width is estimated at 6 pixels per byte of the longest label, as no font is
    // measured here. With a longest label of 10 bytes and three series the legend is 96 wide and
    // 42 high; in the default size without a right axis it starts at x 318 and y 214, and its
    // baselines are 228, 242 and 256.
    const double legend_width = 36 + 6.0 * static_cast<double>(longest);
    const double legend_height = 14.0 * static_cast<double>(lines.size());
    const double legend_left = legend_top_left ? x0 + 10 : x1 - legend_width;
    const double legend_top = legend_top_left ? y1 + 4 : y0 - 10 - legend_height;
    out << "<rect x=\"" << number(legend_left - 4, 1) << "\" y=\"" << number(legend_top, 1) << "\" width=\""
        << number(legend_width - 4, 1) << "\" height=\"" << 14 * lines.size() + 6
        << "\" class=\"legend-ground\"/>";
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const double ly = legend_top + 14.0 * static_cast<double>(i) + 14;
        out << "<line x1=\"" << number(legend_left, 1) << "\" y1=\"" << number(ly - 4, 1) << "\" x2=\""
            << number(legend_left + 22, 1) << "\" y2=\"" << number(ly - 4, 1) << "\" stroke=\""
            << lines[i].colour << "\" stroke-width=\"2.5\""
            << (lines[i].dash.empty() ? "" : " stroke-dasharray=\"" + lines[i].dash + "\"") << "/>"
            << text_at(legend_left + 26, ly, lines[i].label, "start", " class=\"legend\"");
    }
    out << "</svg>";
    return out.str();
}

std::string scale_colour(double t) {
    // A perceptually even scale from dark violet through teal and green to yellow.
    static constexpr int stops[][3] = {{68, 1, 84},    {72, 40, 120},  {62, 74, 137},  {49, 104, 142},
                                       {38, 130, 142}, {31, 158, 137}, {53, 183, 121}, {110, 206, 88},
                                       {181, 222, 43}, {253, 231, 37}};
    constexpr int last = static_cast<int>(std::size(stops)) - 1;
    // Stretches t over the gaps between the stops, so the whole part picks a gap and the fraction
    // blends its two ends. For t = 0.5 this is 4.5: halfway between stops 4 and 5, which gives
    // "#23908c".
    t = std::clamp(t, 0.0, 1.0) * last;
    // At t = 1 the whole part is the last stop, which has no successor; the limit keeps stops[i +
    // 1] inside the table and leaves f at 1.
    const int i = std::min(static_cast<int>(t), last - 1);
    const double f = t - i;
    char colour[8];
    std::snprintf(colour, sizeof colour, "#%02x%02x%02x",
                  static_cast<int>(std::lround(stops[i][0] + f * (stops[i + 1][0] - stops[i][0]))),
                  static_cast<int>(std::lround(stops[i][1] + f * (stops[i + 1][1] - stops[i][1]))),
                  static_cast<int>(std::lround(stops[i][2] + f * (stops[i + 1][2] - stops[i][2]))));
    return colour;
}

std::string light_colour(double t) {
    t = std::clamp(t, 0.0, 1.0);
    char colour[8];
    // Red stays at ff while green and blue fall, so t = 0.5 gives "#ffcbc6" and t = 1 gives
    // "#ff968c". The text fills the buffer exactly: seven characters and the ending null.
    std::snprintf(colour, sizeof colour, "#ff%02x%02x", static_cast<int>(std::lround(255 - 105 * t)),
                  static_cast<int>(std::lround(255 - 115 * t)));
    return colour;
}

// Needs at least one value, since the minimum and maximum are dereferenced, and rows times columns
// values for the cell loop. The colour range low..high is set by the caller apart from the data's
// own extremes, and the two must differ because their difference is a divisor.
std::string heat_map::render() const {
    constexpr int cell = 12;
    constexpr int left = 40;
    constexpr int top = 30;
    const int map_width = columns * cell;
    const int map_height = rows * cell;
    const int bar_x = left + map_width + 14;
    const int width = bar_x + 52;
    const int height = top + map_height + 60;
    const double lowest = *std::min_element(values.begin(), values.end());
    const double highest = *std::max_element(values.begin(), values.end());
    const double mean =
        std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
    // Puts low at the bottom of the map and high at its top: with 10 rows and a range of 0 to 2,
    // the value 1 lies at 30 + 120 - 60 = 90.
    auto scale_y = [&](double v) { return top + map_height - (v - low) / (high - low) * map_height; };

    std::ostringstream out;
    out << "<svg id=\"" << id << "\" class=\"plot heat\" xmlns=\"http://www.w3.org/2000/svg\" width=\""
        << width << "\" height=\"" << height << "\" viewBox=\"0 0 " << width << " " << height << "\">";
    out << "<title>" << escape(title) << "</title>"
        << text_at(width / 2.0, 18, title, "middle", " class=\"title\"");
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const double v = values[static_cast<std::size_t>(r * columns + c)];
            // A value outside low..high gets the nearest end colour, because scale_colour clamps.
            // The nested title is what browsers show as a tooltip, so the exact value can still be
            // read there.
            out << "<rect x=\"" << left + c * cell << "\" y=\"" << top + r * cell << "\" width=\"" << cell
                << "\" height=\"" << cell << "\" fill=\"" << scale_colour((v - low) / (high - low))
                << "\"><title>row " << r << ", column " << c << ": " << number(v, 6) << "</title></rect>";
        }
    }
    for (int c = 0; c < columns; c += 4) {
        out << text_at(left + c * cell + cell / 2.0, top + map_height + 13, std::to_string(c), "middle");
    }
    for (int r = 0; r < rows; r += 3) {
        out << text_at(left - 4, top + r * cell + cell / 2.0 + 4, std::to_string(r), "end");
    }
    out << text_at(left + map_width / 2.0, top + map_height + 27, "column", "middle",
                   " class=\"axis-label\"");
    out << text_at(0, 0, "row", "middle",
                   (" class=\"axis-label\" transform=\"translate(12," + number(top + map_height / 2.0, 1) +
                    ") rotate(-90)\"")
                       .c_str());
    constexpr int steps = 32;
    for (int i = 0; i < steps; ++i) {
        const double v0 = low + (high - low) * i / steps;
        const double v1 = low + (high - low) * (i + 1) / steps;
        // Each slice takes the colour of its middle and is drawn half a pixel taller than its
        // share, so that rounded edges leave no gaps between slices.
        out << "<rect x=\"" << bar_x << "\" y=\"" << number(scale_y(v1), 1) << "\" width=\"12\" height=\""
            << number(scale_y(v0) - scale_y(v1) + 0.5, 1) << "\" fill=\"" << scale_colour((i + 0.5) / steps)
            << "\"/>";
    }
    for (double v : {low, (low + high) / 2, high}) {
        out << text_at(bar_x + 16, scale_y(v) + 4, number(v, 2), "start");
    }
    for (double v : {lowest, highest}) {
        out << "<line x1=\"" << bar_x - 3 << "\" y1=\"" << number(scale_y(v), 1) << "\" x2=\"" << bar_x + 15
            << "\" y2=\"" << number(scale_y(v), 1) << "\" class=\"bar-mark\"/>";
    }
    out << text_at(left, top + map_height + 45,
                   "min " + number(lowest, 6) + "  max " + number(highest, 6) + "  mean " + number(mean, 4),
                   "start", " class=\"stats\"");
    out << "</svg>";
    return out.str();
}

// The label lists set the size of the grid: text and colours need a row for each row label, with
// an entry for each column label, because the loops index them unchecked.
std::string cell_grid::render() const {
    const int top = title.empty() ? 24 : 46;
    const int width = label_width + cell_width * static_cast<int>(column_labels.size()) + 10;
    const int height = top + cell_height * static_cast<int>(row_labels.size()) + (note.empty() ? 8 : 26);
    std::ostringstream out;
    out << "<svg id=\"" << id << "\" class=\"plot grid-plot\" xmlns=\"http://www.w3.org/2000/svg\" width=\""
        << width << "\" height=\"" << height << "\" viewBox=\"0 0 " << width << " " << height << "\">";
    out << "<title>" << escape(title) << "</title>"
        << text_at(width / 2.0, 18, title, "middle", " class=\"title\"");
    for (std::size_t c = 0; c < column_labels.size(); ++c) {
        out << text_at(label_width + cell_width * (static_cast<double>(c) + 0.5), top - 6, column_labels[c],
                       "middle", " class=\"axis-label\"");
    }
    for (std::size_t r = 0; r < row_labels.size(); ++r) {
        const double y = top + cell_height * static_cast<double>(r);
        out << text_at(label_width - 6, y + cell_height - 5, row_labels[r], "end");
        for (std::size_t c = 0; c < column_labels.size(); ++c) {
            const double x = label_width + cell_width * static_cast<double>(c);
            // One pixel less than the cell's pitch in both directions leaves a thin gap between
            // neighbouring cells.
            out << "<rect x=\"" << x << "\" y=\"" << y << "\" width=\"" << cell_width - 1 << "\" height=\""
                << cell_height - 1 << "\" fill=\"" << colours[r][c] << "\"/>"
                << text_at(x + cell_width / 2.0, y + cell_height - 5, text[r][c], "middle");
        }
    }
    if (!note.empty()) out << text_at(label_width, height - 8, note, "start", " class=\"note\"");
    out << "</svg>";
    return out.str();
}

}  // namespace velsora::tools::svg

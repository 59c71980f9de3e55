// Inline SVG plots for the report: line charts with labelled axes, heat maps
// with their colour scale, and grids of labelled cells.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace velsora::tools::svg {

/* Text made safe inside HTML and SVG. */
std::string escape(const std::string& text);
/* A number with at most `decimals` places, trailing zeros dropped. */
std::string number(double value, int decimals);

/**
 * struct axis - one axis of a chart.
 * @low, @high: the range shown
 * @log:       a base-10 logarithmic axis (low above 0)
 * @label:     what the axis counts, with its unit
 * @ticks:     values that get a tick, a grid line and a label
 */
struct axis {
    double low = 0;
    double high = 1;
    bool log = false;
    std::string label;
    std::vector<double> ticks;
};

/* Ticks from low to high in steps of step. */
std::vector<double> ticks(double low, double high, double step);
/* The powers of ten from low to high. */
std::vector<double> decades(double low, double high);

/**
 * struct series - a line (or dots) in a chart.
 * @points:     x, y pairs
 * @colour:     stroke colour
 * @label:      its legend entry
 * @dash:       stroke-dasharray, empty for a solid line
 * @dots:       drawn as dots instead of a line
 * @right_axis: measured on the chart's right axis
 */
struct series {
    std::vector<std::pair<double, double>> points;
    std::string colour;
    std::string label;
    std::string dash;
    bool dots = false;
    bool right_axis = false;
};

/* A vertical line across the plot at x, with a label at its top. */
struct marker {
    double x;
    std::string label;
};

/**
 * struct line_chart - a chart of series over two axes, and a third on the
 * right where a series is measured on it; the legend in the lower right
 * corner, or the upper left where the lines leave that one free.
 */
struct line_chart {
    std::string id;
    std::string title;
    int width = 430;
    int height = 310;
    axis x;
    axis y;
    axis y_right;
    std::vector<series> lines;
    std::vector<marker> markers;
    bool legend_top_left = false;

    std::string render() const;
};

/* The colour of a value on the heat-map scale, t from 0 (low) to 1 (high). */
std::string scale_colour(double t);
/* A light colour from white (t = 0) to a soft red (t = 1), for cells with dark text. */
std::string light_colour(double t);

/**
 * struct heat_map - values on a grid of rows x columns, row after row, with
 * the colour scale from low to high beside it and the values' minimum,
 * maximum and mean below.
 */
struct heat_map {
    std::string id;
    std::string title;
    std::vector<double> values;
    int rows;
    int columns;
    double low;
    double high;

    std::string render() const;
};

/**
 * struct cell_grid - a table of short labelled cells with coloured
 * backgrounds: row labels down the left, column labels along the top.
 */
struct cell_grid {
    std::string id;
    std::string title;
    std::vector<std::string> row_labels;
    std::vector<std::string> column_labels;
    std::vector<std::vector<std::string>> text;
    std::vector<std::vector<std::string>> colours;
    int cell_width = 64;
    int cell_height = 18;
    int label_width = 170;
    std::string note;

    std::string render() const;
};

}  // namespace velsora::tools::svg

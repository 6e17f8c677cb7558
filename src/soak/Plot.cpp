/*
 * Draws the soak's rows as a picture with one small panel per series, each on its own vertical
 * scale, over a shared span of time. Draw lays out the panels and maps minutes and values to
 * pixels; Canvas does the drawing, down to single dots, straight into the RGBA buffer. The rows
 * must be in order of time, since the last one sets the right edge. Write draws the picture anew
 * and hands it to the PNG writer.
 */
#include "soak/Plot.h"

#include "platform/render/PngFile.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <functional>

namespace soak {

namespace {

using platform::TexturePixels;

struct Colour {
  uint8_t r, g, b;
};

constexpr Colour kPaper{255, 255, 255};
constexpr Colour kGrid{222, 222, 222};
constexpr Colour kPanel{248, 248, 248};
constexpr Colour kInk{60, 60, 60};
constexpr int kMarginLeft = 16;
constexpr int kMarginRight = 16;
constexpr int kMarginTop = 10;
constexpr int kMarginBottom = 56;   // room for the hours and their name
constexpr int kColumns = 2;         // panels side by side
constexpr int kPanelGap = 22;       // pixels between panels, room for the hours under a panel
constexpr int kTitleHeight = 20;    // a panel's title above its plot
constexpr int kGlyphWidth = 5;
constexpr int kGlyphHeight = 7;
// Glyph sizes and gaps are multiplied by this, so a character with its gap takes (5 + 1) × 2 = 12
// pixels across.
constexpr int kTextScale = 2;       // each font pixel drawn as 2 × 2

// `value` turns a row into a double, whatever the field's own type, so one loop can draw all the
// series.
struct Series {
  const char* name;
  Colour colour;
  std::function<double(const MinuteRow&)> value;
};

// Built once, on the first call. The order here is the order of the panels, left to right and then
// down; the panel rows follow from the list's length, so a longer list makes each panel lower.
const std::vector<Series>& AllSeries() {
  static const std::vector<Series> series = {
      {"money", {230, 160, 0}, [](const MinuteRow& r) { return r.money; }},
      {"level", {200, 40, 120}, [](const MinuteRow& r) { return r.level; }},
      {"tables", {40, 150, 60}, [](const MinuteRow& r) { return r.tables; }},
      {"waiters", {0, 170, 170}, [](const MinuteRow& r) { return r.waiters; }},
      {"stations", {120, 90, 40}, [](const MinuteRow& r) { return r.stations; }},
      {"meals", {220, 50, 40}, [](const MinuteRow& r) { return static_cast<double>(r.meals); }},
      {"objects in play", {40, 80, 220}, [](const MinuteRow& r) { return static_cast<double>(r.counts.objectsInPlay()); }},
      {"routines", {140, 60, 200}, [](const MinuteRow& r) { return static_cast<double>(r.counts.routines); }},
      {"pooled in use", {110, 110, 110}, [](const MinuteRow& r) { return static_cast<double>(r.counts.pooledInUse); }},
      {"memory kb", {0, 0, 0}, [](const MinuteRow& r) { return static_cast<double>(r.residentKb); }},
  };
  return series;
}

// A 5 × 7 font: one row of five bits per line, the top line first, the left pixel the high bit.
const std::array<uint8_t, kGlyphHeight>* Glyph(char c) {
  struct Entry {
    char c;
    std::array<uint8_t, kGlyphHeight> rows;
  };
  static constexpr Entry kFont[] = {
      {'0', {14, 17, 19, 21, 25, 17, 14}}, {'1', {4, 12, 4, 4, 4, 4, 14}},      {'2', {14, 17, 1, 2, 4, 8, 31}},
      {'3', {31, 2, 4, 2, 1, 17, 14}},     {'4', {2, 6, 10, 18, 31, 2, 2}},     {'5', {31, 16, 30, 1, 1, 17, 14}},
      {'6', {6, 8, 16, 30, 17, 17, 14}},   {'7', {31, 1, 2, 4, 8, 8, 8}},       {'8', {14, 17, 17, 14, 17, 17, 14}},
      {'9', {14, 17, 17, 15, 1, 2, 12}},   {'A', {14, 17, 17, 31, 17, 17, 17}}, {'B', {30, 17, 17, 30, 17, 17, 30}},
      {'C', {14, 17, 16, 16, 16, 17, 14}}, {'D', {28, 18, 17, 17, 17, 18, 28}}, {'E', {31, 16, 16, 30, 16, 16, 31}},
      {'F', {31, 16, 16, 30, 16, 16, 16}}, {'G', {14, 17, 16, 23, 17, 17, 15}}, {'H', {17, 17, 17, 31, 17, 17, 17}},
      {'I', {14, 4, 4, 4, 4, 4, 14}},      {'J', {7, 2, 2, 2, 2, 18, 12}},      {'K', {17, 18, 20, 24, 20, 18, 17}},
      {'L', {16, 16, 16, 16, 16, 16, 31}}, {'M', {17, 27, 21, 21, 17, 17, 17}}, {'N', {17, 17, 25, 21, 19, 17, 17}},
      {'O', {14, 17, 17, 17, 17, 17, 14}}, {'P', {30, 17, 17, 30, 16, 16, 16}}, {'Q', {14, 17, 17, 17, 21, 18, 13}},
      {'R', {30, 17, 17, 30, 20, 18, 17}}, {'S', {15, 16, 16, 14, 1, 1, 30}},   {'T', {31, 4, 4, 4, 4, 4, 4}},
      {'U', {17, 17, 17, 17, 17, 17, 14}}, {'V', {17, 17, 17, 17, 17, 10, 4}},  {'W', {17, 17, 17, 21, 21, 21, 10}},
      {'X', {17, 17, 10, 4, 10, 17, 17}},  {'Y', {17, 17, 17, 10, 4, 4, 4}},    {'Z', {31, 1, 2, 4, 8, 16, 31}},
      {'.', {0, 0, 0, 0, 0, 12, 12}},      {',', {0, 0, 0, 0, 12, 4, 8}},       {':', {0, 12, 12, 0, 12, 12, 0}},
      {'-', {0, 0, 0, 31, 0, 0, 0}},       {'%', {24, 25, 2, 4, 8, 19, 3}},     {'/', {0, 1, 2, 4, 8, 16, 0}},
      {'(', {2, 4, 8, 8, 8, 4, 2}},        {')', {8, 4, 2, 2, 2, 4, 8}},        {'=', {0, 0, 31, 0, 31, 0, 0}},
  };
  // The font has capitals only, so small letters are drawn as capitals. The cast matters because
  // toupper is undefined for negative char values.
  const char up = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  for (const Entry& e : kFont)
    if (e.c == up) return &e.rows;
  return nullptr;  // a space, or a character the font lacks: left blank
}

// Draws into pixels it does not own: they must outlive it, and rgba must already hold width ×
// height × 4 bytes.
class Canvas {
 public:
  explicit Canvas(TexturePixels& pixels) : p_(pixels) {}

  void Dot(int x, int y, Colour c) {
    // The one bounds check for all drawing. Fill, Line and Text end up here, so shapes that run
    // over the edge are cut off and do not write outside the buffer.
    if (x < 0 || y < 0 || x >= p_.width || y >= p_.height) return;
    // Four bytes per pixel, row after row: in a picture 100 wide, x 3 and y 2 start at byte (2 ×
    // 100 + 3) × 4 = 812.
    uint8_t* px = &p_.rgba[(static_cast<size_t>(y) * static_cast<size_t>(p_.width) + static_cast<size_t>(x)) * 4];
    px[0] = c.r;
    px[1] = c.g;
    px[2] = c.b;
    px[3] = 255;
  }
  // x1 and y1 are not included, so neighbouring areas do not overlap and an empty range draws
  // nothing.
  void Fill(int x0, int y0, int x1, int y1, Colour c) {
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) Dot(x, y, c);
  }
  // A line two pixels thick, so that one series stays readable over another.
  void Line(double x0, double y0, double x1, double y1, Colour c) {
    // One step more than the longer side keeps neighbouring points at most a pixel apart on the
    // line, so there are no gaps, and keeps the divisor below from being 0 when both ends
    // coincide. From (0, 0) to (10, 4) takes 11 steps.
    const int steps = static_cast<int>(std::max(std::abs(x1 - x0), std::abs(y1 - y0))) + 1;
    for (int i = 0; i <= steps; ++i) {
      const double t = static_cast<double>(i) / steps;
      const int x = static_cast<int>(std::lround(x0 + (x1 - x0) * t));
      const int y = static_cast<int>(std::lround(y0 + (y1 - y0) * t));
      Fill(x, y, x + 2, y + 2, c);
    }
  }
  // Text from its top left corner; returns the x after it.
  int Text(int x, int y, const std::string& text, Colour c) {
    for (char ch : text) {
      if (const auto* rows = Glyph(ch))
        for (int row = 0; row < kGlyphHeight; ++row)
          for (int col = 0; col < kGlyphWidth; ++col)
            if ((*rows)[static_cast<size_t>(row)] & (1 << (kGlyphWidth - 1 - col)))
              Fill(x + col * kTextScale, y + row * kTextScale, x + (col + 1) * kTextScale, y + (row + 1) * kTextScale,
                   c);
      // Moves on even when the glyph is missing, which is how a space gets its width. Draw relies
      // on this fixed width to centre labels.
      x += (kGlyphWidth + 1) * kTextScale;
    }
    return x;
  }

 private:
  TexturePixels& p_;
};

}  // namespace

// Paints back to front: paper, panel, grid, series line, then text. Later drawing covers earlier,
// so changing the order would hide the lines.
TexturePixels Plot::Draw(const std::vector<MinuteRow>& rows) {
  TexturePixels pixels;
  pixels.width = kWidth;
  pixels.height = kHeight;
  pixels.rgba.assign(static_cast<size_t>(kWidth) * kHeight * 4, 255);
  Canvas canvas(pixels);
  canvas.Fill(0, 0, kWidth, kHeight, kPaper);

  // With no rows, an hour of empty grid is drawn. The minimum of 1 keeps xOf from dividing by zero
  // when the only row is minute 0.
  const int lastMinute = rows.empty() ? 60 : std::max(rows.back().minute, 1);
  // Hours under the grid; tenths of an hour when the run is shorter than two.
  const double gridMinutes = lastMinute >= 120 ? 60.0 * std::ceil(lastMinute / 60.0 / 12.0) : 6.0;
  const auto& series = AllSeries();
  // Rounded up, so an odd last series still gets a row: 10 series make 5 rows, 11 make 6.
  const int panelRows = static_cast<int>((series.size() + kColumns - 1) / kColumns);
  const int panelWidth = (kWidth - kMarginLeft - kMarginRight - (kColumns - 1) * kPanelGap) / kColumns;
  const int panelHeight = (kHeight - kMarginTop - kMarginBottom - (panelRows - 1) * kPanelGap) / panelRows;

  for (size_t s = 0; s < series.size(); ++s) {
    const int column = static_cast<int>(s) % kColumns, row = static_cast<int>(s) / kColumns;
    const int left = kMarginLeft + column * (panelWidth + kPanelGap);
    const int right = left + panelWidth;
    // The title's height is taken out of the panel's own height, so the plot area runs from `top`
    // to `bottom` only.
    const int top = kMarginTop + row * (panelHeight + kPanelGap) + kTitleHeight;
    const int bottom = kMarginTop + row * (panelHeight + kPanelGap) + panelHeight;
    // Minute 0 falls on the left edge and the last minute on the right. The double argument keeps
    // the division from being cut to whole numbers.
    auto xOf = [&](double minute) { return left + (right - left) * minute / lastMinute; };

    double least = 0, most = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
      const double v = series[s].value(rows[i]);
      // The first row sets both limits. Starting them from 0 would give a series that stays below
      // zero a false top value.
      least = i == 0 ? v : std::min(least, v);
      most = i == 0 ? v : std::max(most, v);
    }
    // From zero, so that a line's height reads as its size; a flat line sits mid-panel.
    const double floor = std::min(0.0, least);
    // Values from 40 to 200 use a floor of 0 and a span of 200, so 50 sits a quarter of the way
    // up; from -50 to 150 the floor is -50, and 0 sits there instead. The fallback of 1 is reached
    // only by a series constant at zero or below, which is the one drawn mid-panel; a constant 9
    // runs along the top.
    const double span = most > floor ? most - floor : 1.0;
    auto yOf = [&](const MinuteRow& r) {
      const double v = most > floor ? (series[s].value(r) - floor) / span : 0.5;
      // Pixel rows count downwards, so a larger value needs a smaller y.
      return bottom - (bottom - top) * v;
    };

    canvas.Fill(left, top, right, bottom, kPanel);
    // The small allowance keeps a grid line that falls on the last minute. A run of 36 hours gets
    // a line every 3 hours, 13 in all; one of 90 minutes gets a line every 6 minutes.
    for (double m = 0; m <= lastMinute + 1e-9; m += gridMinutes) {
      const int x = static_cast<int>(std::lround(xOf(m)));
      canvas.Fill(x, top, x + 1, bottom, kGrid);
    }
    // Top, middle and bottom lines. Multiplying before dividing matters: in whole numbers, 1 / 2
    // would be 0 and the middle line would land on the top one.
    for (int i = 0; i <= 2; ++i) {
      const int y = top + (bottom - top) * i / 2;
      canvas.Fill(left, y, right, y + 1, kGrid);
    }
    // Each segment joins a row to the one before it, so a single row shows a title but no line.
    for (size_t i = 1; i < rows.size(); ++i)
      canvas.Line(xOf(rows[i - 1].minute), yOf(rows[i - 1]), xOf(rows[i].minute), yOf(rows[i]), series[s].colour);
    // The title: the name in its colour, then the last value and the top one.
    const int tx = canvas.Text(left, top - kTitleHeight + 2, series[s].name, series[s].colour);
    // The test for no rows also guards back(), which must not be called on an empty vector.
    const std::string range =
        rows.empty() ? "" : fmt::format("  {:.0f}, top {:.0f}", series[s].value(rows.back()), most);
    canvas.Text(tx, top - kTitleHeight + 2, range, kInk);

    // The hours under the bottom panels: every other grid line on a short run's
    // tenths, which would run together.
    const double labelMinutes = gridMinutes >= 60 ? gridMinutes : 2 * gridMinutes;
    // Labels go under a panel with nothing below it: the bottom row, and also the row above it
    // where the last row has no neighbour to fill the column. With 11 series, panel 9 is labelled
    // because 9 + 2 reaches 11, while panel 8 has panel 10 below it.
    if (row == panelRows - 1 || (row == panelRows - 2 && s + kColumns >= series.size()))
      for (double m = 0; m <= lastMinute + 1e-9; m += labelMinutes) {
        const int x = static_cast<int>(std::lround(xOf(m)));
        // Whole hours on a long run, one decimal on a short one: labels 12 minutes apart read 0.0,
        // 0.2, 0.4.
        const std::string label = gridMinutes >= 60 ? fmt::format("{:.0f}", m / 60) : fmt::format("{:.1f}", m / 60);
        const int width = static_cast<int>(label.size()) * (kGlyphWidth + 1) * kTextScale;
        // Centred on its grid line but held inside the panel, so the first and last labels do not
        // run into the margin or the next column. The panel must be wider than the label, or
        // clamp's limits would cross.
        canvas.Text(std::clamp(x - width / 2, left, right - width), bottom + 6, label, kInk);
      }
  }
  const std::string hours = "game hours";
  canvas.Text(kWidth / 2 - static_cast<int>(hours.size()) * (kGlyphWidth + 1) * kTextScale / 2, kHeight - 22, hours,
              kInk);
  return pixels;
}

bool Plot::Write(const std::string& path, const std::vector<MinuteRow>& rows, std::string* error) {
  return platform::PngFile::Write(path, Draw(rows), error);
}

}  // namespace soak

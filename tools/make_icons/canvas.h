#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

// A small supersampling painter: regions and paints are plain functions of a point in design
// units (the same for every output size), so one drawing renders at 16, 32 and 48 pixels.

struct Colour {
  double r;
  double g;
  double b;
  double a = 1.0;
};

// 0xRRGGBB, opaque.
Colour Hex(uint32_t rgb);

using Region = std::function<bool(double x, double y)>;
using Paint = std::function<Colour(double x, double y)>;

class Canvas {
 public:
  // designSize design units span the width and height of size pixels.
  Canvas(int size, double designSize);

  int size() const { return size_; }
  // How many design units one output pixel covers: strokes use it to stay visible when small.
  double pixel() const { return designSize_ / size_; }

  // Paints the region over what is there, each pixel covered by the share of its samples that
  // fall inside.
  void Fill(const Region& region, const Paint& paint);
  void Fill(const Region& region, Colour colour);

  // Straight (not premultiplied) BGRA, rows top to bottom; fully transparent pixels are all zero.
  std::vector<uint8_t> ToBgra() const;

 private:
  struct Premultiplied {
    double r = 0;
    double g = 0;
    double b = 0;
    double a = 0;
  };

  int size_;
  double designSize_;
  std::vector<Premultiplied> pixels_;
};

// Regions.
Region RoundedRect(double left, double top, double right, double bottom, double radius);
Region Circle(double cx, double cy, double radius);
Region Ellipse(double cx, double cy, double rx, double ry, double degrees);
// A stroke of the given width with round ends.
Region Capsule(double ax, double ay, double bx, double by, double width);
// Round-jointed strokes through the points in turn.
Region Polyline(std::vector<std::pair<double, double>> points, double width);
// Non-zero winding.
Region Polygon(std::vector<std::pair<double, double>> points);
Region Union(std::vector<Region> parts);

// Paints.
Paint VerticalGradient(Colour top, Colour bottom, double y0, double y1);
Paint RadialGradient(Colour centre, Colour edge, double cx, double cy, double radius);

#include "icon_designs.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace {

// The 16-pixel image drops small details that would only blur.
bool IsSmall(const Canvas& canvas) { return canvas.size() <= 16; }

// A stroke as wide as asked on the large image, but never thinner than minPixels output pixels.
double Stroke(const Canvas& canvas, double width, double minPixels) {
  return std::max(width, minPixels * canvas.pixel());
}

// A vertical stroke's centre and width moved so that both of its edges fall on pixel boundaries:
// the stems stay sharp at every size.
struct VerticalStroke {
  double x;
  double width;
};

VerticalStroke SnapVerticalStroke(const Canvas& canvas, double x, double width, int minPixels) {
  const double pixel = canvas.pixel();
  const long widthPixels = std::max<long>(minPixels, std::lround(width / pixel));
  const double centre = widthPixels % 2 == 0 ? std::round(x / pixel) : std::floor(x / pixel) + 0.5;
  return {centre * pixel, static_cast<double>(widthPixels) * pixel};
}

// Rounded square lit from the top, one pixel in from the border; the 16-pixel one fills the icon.
void DrawTile(Canvas& canvas, uint32_t topRgb, uint32_t bottomRgb) {
  const double inset = IsSmall(canvas) ? 0.0 : canvas.pixel();
  canvas.Fill(RoundedRect(inset, inset, kDesignSize - inset, kDesignSize - inset, 10.0),
              VerticalGradient(Hex(topRgb), Hex(bottomRgb), inset, kDesignSize - inset));
}

// The corners of a five-pointed star, the first point straight up.
std::vector<std::pair<double, double>> Star(double cx, double cy, double outer, double inner) {
  std::vector<std::pair<double, double>> points;
  for (int i = 0; i < 10; ++i) {
    const double radius = i % 2 == 0 ? outer : inner;
    const double angle = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
    points.emplace_back(cx + radius * std::cos(angle), cy + radius * std::sin(angle));
  }
  return points;
}

// KuGou: a blue tile with a white "K".
void DrawKuGouPlayer(Canvas& canvas) {
  DrawTile(canvas, 0x38A6FF, 0x0B63D6);
  const VerticalStroke stem = SnapVerticalStroke(canvas, 16.5, 6.5, 2);
  const double arm = Stroke(canvas, 6.5, 2.0);
  canvas.Fill(Union({Capsule(stem.x, 12.5, stem.x, 35.5, stem.width), Capsule(stem.x + 2.0, 26.0, 31.5, 12.5, arm),
                     Capsule(stem.x + 5.5, 23.5, 32.5, 35.5, arm)}),
              Hex(0xFFFFFF));
}

// Fanxing ("many stars"): a purple tile with a gold star and, when there is room, a small spark.
void DrawFanxingPlayer(Canvas& canvas) {
  DrawTile(canvas, 0x9B59F0, 0x5418A8);
  const Paint gold = VerticalGradient(Hex(0xFFE680), Hex(0xFFA800), 8.0, 42.0);
  if (IsSmall(canvas)) {
    canvas.Fill(Polygon(Star(24.0, 25.5, 20.0, 8.5)), gold);
    return;
  }
  canvas.Fill(Polygon(Star(22.5, 26.0, 17.0, 7.2)), gold);
  canvas.Fill(Polygon(Star(37.5, 11.0, 5.5, 2.2)), Hex(0xFFE680));
}

// 网易云: a red disc with a white eighth note.
void DrawNetEasePlayer(Canvas& canvas) {
  canvas.Fill(Circle(24.0, 24.0, 23.0 - canvas.pixel() / 2),
              RadialGradient(Hex(0xF2545B), Hex(0xC40F14), 18.0, 14.0, 34.0));
  const VerticalStroke stem = SnapVerticalStroke(canvas, 24.5, 4.0, 2);
  const double flag = Stroke(canvas, 4.0, 1.6);
  canvas.Fill(
      Union({Ellipse(stem.x - 4.5, 32.5, 6.5, 5.0, -25.0), Capsule(stem.x, 31.0, stem.x, 11.5, stem.width),
             Polyline({{stem.x, 11.5}, {stem.x + 5.0, 14.0}, {stem.x + 8.0, 18.0}, {stem.x + 7.5, 23.0}}, flag)}),
      Hex(0xFFFFFF));
}

// Veltrin: a teal tile with a white "V" riding on a sine wave; the 16-pixel one is the "V" alone.
void DrawTray(Canvas& canvas) {
  DrawTile(canvas, 0x2CCBB8, 0x0B7A70);
  const Colour white = Hex(0xFFFFFF);
  const double stroke = Stroke(canvas, 6.5, 2.2);
  if (IsSmall(canvas)) {
    canvas.Fill(Union({Capsule(12.0, 10.0, 24.0, 37.0, stroke), Capsule(36.0, 10.0, 24.0, 37.0, stroke)}), white);
    return;
  }
  canvas.Fill(Union({Capsule(13.0, 11.0, 24.0, 31.0, stroke), Capsule(35.0, 11.0, 24.0, 31.0, stroke)}), white);
  std::vector<std::pair<double, double>> wave;
  for (int i = 0; i <= 48; ++i) {
    const double x = 9.0 + 30.0 * i / 48;
    wave.emplace_back(x, 38.5 - 3.0 * std::sin((x - 9.0) / 30.0 * 2 * std::numbers::pi));
  }
  canvas.Fill(Polyline(std::move(wave), Stroke(canvas, 3.0, 1.4)), Colour{1.0, 1.0, 1.0, 0.85});
}

}  // namespace

std::vector<IconDesign> AllIconDesigns() {
  return {
      {"player_kugou.ico", DrawKuGouPlayer},
      {"player_fanxing.ico", DrawFanxingPlayer},
      {"player_netease.ico", DrawNetEasePlayer},
      {"tray.ico", DrawTray},
  };
}

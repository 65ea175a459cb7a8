#include "canvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// 16 x 16 samples a pixel: smooth edges even on the 16-pixel image.
constexpr int kSamplesPerAxis = 16;

double DistanceToSegment(double x, double y, double ax, double ay, double bx, double by) {
  const double dx = bx - ax;
  const double dy = by - ay;
  const double lengthSquared = dx * dx + dy * dy;
  double t = 0;
  if (lengthSquared > 0) {
    t = std::clamp(((x - ax) * dx + (y - ay) * dy) / lengthSquared, 0.0, 1.0);
  }
  return std::hypot(x - (ax + t * dx), y - (ay + t * dy));
}

uint8_t ToByte(double value) { return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0, 1.0) * 255.0)); }

Colour Mix(const Colour& from, const Colour& to, double t) {
  t = std::clamp(t, 0.0, 1.0);
  return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
          from.a + (to.a - from.a) * t};
}

}  // namespace

Colour Hex(uint32_t rgb) {
  return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, 1.0};
}

Canvas::Canvas(int size, double designSize)
    : size_(size), designSize_(designSize), pixels_(static_cast<size_t>(size) * size) {}

void Canvas::Fill(const Region& region, const Paint& paint) {
  const double step = pixel() / kSamplesPerAxis;
  for (int py = 0; py < size_; ++py) {
    for (int px = 0; px < size_; ++px) {
      Premultiplied sum;
      for (int sy = 0; sy < kSamplesPerAxis; ++sy) {
        const double y = py * pixel() + (sy + 0.5) * step;
        for (int sx = 0; sx < kSamplesPerAxis; ++sx) {
          const double x = px * pixel() + (sx + 0.5) * step;
          if (region(x, y)) {
            const Colour c = paint(x, y);
            sum.r += c.r * c.a;
            sum.g += c.g * c.a;
            sum.b += c.b * c.a;
            sum.a += c.a;
          }
        }
      }
      constexpr double kSamples = kSamplesPerAxis * kSamplesPerAxis;
      Premultiplied& dst = pixels_[static_cast<size_t>(py) * size_ + px];
      const double keep = 1.0 - sum.a / kSamples;
      dst.r = sum.r / kSamples + dst.r * keep;
      dst.g = sum.g / kSamples + dst.g * keep;
      dst.b = sum.b / kSamples + dst.b * keep;
      dst.a = sum.a / kSamples + dst.a * keep;
    }
  }
}

void Canvas::Fill(const Region& region, Colour colour) {
  Fill(region, [colour](double, double) { return colour; });
}

std::vector<uint8_t> Canvas::ToBgra() const {
  std::vector<uint8_t> bgra;
  bgra.reserve(pixels_.size() * 4);
  for (const Premultiplied& p : pixels_) {
    const uint8_t alpha = ToByte(p.a);
    if (alpha == 0) {
      bgra.insert(bgra.end(), {0, 0, 0, 0});
      continue;
    }
    bgra.insert(bgra.end(), {ToByte(p.b / p.a), ToByte(p.g / p.a), ToByte(p.r / p.a), alpha});
  }
  return bgra;
}

Region RoundedRect(double left, double top, double right, double bottom, double radius) {
  return [=](double x, double y) {
    const double nearestX = std::clamp(x, left + radius, right - radius);
    const double nearestY = std::clamp(y, top + radius, bottom - radius);
    return x >= left && x <= right && y >= top && y <= bottom && std::hypot(x - nearestX, y - nearestY) <= radius;
  };
}

Region Circle(double cx, double cy, double radius) {
  return [=](double x, double y) { return std::hypot(x - cx, y - cy) <= radius; };
}

Region Ellipse(double cx, double cy, double rx, double ry, double degrees) {
  const double angle = degrees * std::numbers::pi / 180.0;
  const double cosA = std::cos(angle);
  const double sinA = std::sin(angle);
  return [=](double x, double y) {
    const double u = ((x - cx) * cosA + (y - cy) * sinA) / rx;
    const double v = (-(x - cx) * sinA + (y - cy) * cosA) / ry;
    return u * u + v * v <= 1.0;
  };
}

Region Capsule(double ax, double ay, double bx, double by, double width) {
  return [=](double x, double y) { return DistanceToSegment(x, y, ax, ay, bx, by) <= width / 2; };
}

Region Polyline(std::vector<std::pair<double, double>> points, double width) {
  return [points = std::move(points), width](double x, double y) {
    for (size_t i = 1; i < points.size(); ++i) {
      const auto& [ax, ay] = points[i - 1];
      const auto& [bx, by] = points[i];
      if (DistanceToSegment(x, y, ax, ay, bx, by) <= width / 2) {
        return true;
      }
    }
    return false;
  };
}

Region Polygon(std::vector<std::pair<double, double>> points) {
  return [points = std::move(points)](double x, double y) {
    int winding = 0;
    for (size_t i = 0; i < points.size(); ++i) {
      const auto& [ax, ay] = points[i];
      const auto& [bx, by] = points[(i + 1) % points.size()];
      const double side = (bx - ax) * (y - ay) - (x - ax) * (by - ay);
      if (ay <= y && by > y && side > 0) {
        ++winding;
      } else if (ay > y && by <= y && side < 0) {
        --winding;
      }
    }
    return winding != 0;
  };
}

Region Union(std::vector<Region> parts) {
  return [parts = std::move(parts)](double x, double y) {
    return std::any_of(parts.begin(), parts.end(), [&](const Region& part) { return part(x, y); });
  };
}

Paint VerticalGradient(Colour top, Colour bottom, double y0, double y1) {
  return [=](double, double y) { return Mix(top, bottom, (y - y0) / (y1 - y0)); };
}

Paint RadialGradient(Colour centre, Colour edge, double cx, double cy, double radius) {
  return [=](double x, double y) { return Mix(centre, edge, std::hypot(x - cx, y - cy) / radius); };
}

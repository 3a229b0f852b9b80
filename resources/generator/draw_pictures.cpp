// Draws the window's pictures and writes them into a folder:
//   bulle.bmp      the speech bubble with the owl, 800 × 500, 1 bit per pixel
//   fenetre.ico    the window icon, 32 × 32, 16 colours
//   mainicon.ico   the application icon: the same with a yellow 5 on black
//   mainicon.png   the application icon again, for the desktop's icon theme
// Usage: draw_pictures OUTPUT_FOLDER. The output depends on nothing else, so running
// it again gives the same bytes.
#include <QImage>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

namespace {

// ---------------------------------------------------------------------------
// A black-on-white canvas with a round pen

class TCanvas {
public:
    TCanvas(int width, int height) : Width(width), Height(height), Ink(std::size_t(width) * height) {}

    int Width, Height;

    bool Black(int x, int y) const { return Inside(x, y) && Ink[std::size_t(y) * Width + x]; }
    void Set(int x, int y, bool black = true) {
        if (Inside(x, y))
            Ink[std::size_t(y) * Width + x] = black;
    }

    // A round dot of the given diameter centred on (x, y).
    void Dot(double x, double y, double diameter, bool black = true) {
        const double r = diameter / 2;
        for (int py = int(std::floor(y - r)); py <= int(std::ceil(y + r)); ++py)
            for (int px = int(std::floor(x - r)); px <= int(std::ceil(x + r)); ++px)
                if ((px + 0.5 - x) * (px + 0.5 - x) + (py + 0.5 - y) * (py + 0.5 - y) <= r * r)
                    Set(px, py, black);
    }

    void Line(double x0, double y0, double x1, double y1, double pen) {
        const int steps = std::max(1, int(std::hypot(x1 - x0, y1 - y0) * 2));
        for (int i = 0; i <= steps; ++i) {
            const double t = double(i) / steps;
            Dot(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, pen);
        }
    }

    void Polyline(const std::vector<std::array<double, 2>>& points, double pen) {
        for (std::size_t i = 1; i < points.size(); ++i)
            Line(points[i - 1][0], points[i - 1][1], points[i][0], points[i][1], pen);
    }

    // A quadratic Bézier curve from p0 to p2 pulled towards c.
    void Curve(std::array<double, 2> p0, std::array<double, 2> c, std::array<double, 2> p2, double pen) {
        std::vector<std::array<double, 2>> points;
        for (int i = 0; i <= 64; ++i) {
            const double t = i / 64.0, u = 1 - t;
            points.push_back(
                {u * u * p0[0] + 2 * u * t * c[0] + t * t * p2[0], u * u * p0[1] + 2 * u * t * c[1] + t * t * p2[1]});
        }
        Polyline(points, pen);
    }

    // The arc of an ellipse from angle a0 to a1 (degrees, 0 to the right, 90 down).
    void Arc(double cx, double cy, double rx, double ry, double a0, double a1, double pen) {
        std::vector<std::array<double, 2>> points;
        const int steps = std::max(8, int(std::abs(a1 - a0)));
        for (int i = 0; i <= steps; ++i) {
            const double a = (a0 + (a1 - a0) * i / steps) * std::numbers::pi / 180;
            points.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
        }
        Polyline(points, pen);
    }

    void Ellipse(double cx, double cy, double rx, double ry, double pen) { Arc(cx, cy, rx, ry, 0, 360, pen); }

    void FillEllipse(double cx, double cy, double rx, double ry, bool black = true) {
        for (int y = int(cy - ry); y <= int(cy + ry) + 1; ++y)
            for (int x = int(cx - rx); x <= int(cx + rx) + 1; ++x) {
                const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
                if (dx * dx + dy * dy <= 1)
                    Set(x, y, black);
            }
    }

    // Even-odd fill of a polygon, pixel centres.
    void FillPolygon(const std::vector<std::array<double, 2>>& points, bool black = true) {
        double top = Height, bottom = 0;
        for (const auto& p : points) {
            top = std::min(top, p[1]);
            bottom = std::max(bottom, p[1]);
        }
        for (int y = int(top); y <= int(bottom) + 1; ++y) {
            std::vector<double> crossings;
            const double sy = y + 0.5;
            for (std::size_t i = 0; i < points.size(); ++i) {
                const auto& a = points[i];
                const auto& b = points[(i + 1) % points.size()];
                if ((a[1] <= sy) != (b[1] <= sy))
                    crossings.push_back(a[0] + (sy - a[1]) / (b[1] - a[1]) * (b[0] - a[0]));
            }
            std::sort(crossings.begin(), crossings.end());
            for (std::size_t i = 0; i + 1 < crossings.size(); i += 2)
                for (int x = int(std::ceil(crossings[i] - 0.5)); x + 0.5 <= crossings[i + 1]; ++x)
                    Set(x, y, black);
        }
    }

private:
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < Width && y < Height; }
    std::vector<bool> Ink;
};

// ---------------------------------------------------------------------------
// The bubble and the owl

void DrawBubble(TCanvas& c) {
    // Outline 4 pixels thick inside the rectangle (3, 3)-(665, 367): straight edges
    // joined by quarter ellipses 84 wide and 47 high. The bottom edge stays open
    // between x 463 and 505, where the tail leaves.
    const double pen = 4, half = pen / 2;
    const double left = 3 + half, top = 3 + half, right = 665 - half, bottom = 367 - half;
    const double rx = 84, ry = 47;
    c.Line(left + rx, top, right - rx, top, pen);
    c.Line(left, top + ry, left, bottom - ry, pen);
    c.Line(right, top + ry, right, bottom - ry, pen);
    c.Line(left + rx, bottom, 463, bottom, pen);
    c.Line(505, bottom, right - rx, bottom, pen);
    c.Arc(left + rx, top + ry, rx, ry, 180, 270, pen);
    c.Arc(right - rx, top + ry, rx, ry, 270, 360, pen);
    c.Arc(right - rx, bottom - ry, rx, ry, 0, 90, pen);
    c.Arc(left + rx, bottom - ry, rx, ry, 90, 180, pen);

    // The tail: two lines run down from the opening, bend to the right and meet at the
    // owl's raised wing.
    c.Curve({463 + half, bottom}, {478, 445}, {600, 421}, pen);
    c.Curve({505 - half, bottom}, {512, 408}, {600, 421}, pen);
}

void DrawOwl(TCanvas& c) {
    const double cx = 704; // the owl's middle

    // Body first: the head, drawn white-filled over it, hides its upper arc.
    c.Ellipse(cx, 444, 36, 38, 3);
    // Dotted shading on the belly, in a staggered grid.
    for (int row = 0; row < 9; ++row)
        for (int col = -4; col <= 4; ++col) {
            const double x = cx + col * 6 + (row % 2) * 3, y = 430 + row * 6;
            const double dx = (x - cx) / 24, dy = (y - 452) / 27;
            if (dx * dx + dy * dy <= 1)
                c.Dot(x, y, 2.2);
        }
    // Folded wing on the far side.
    c.Arc(cx + 4, 446, 30, 30, -40, 70, 3);
    c.Line(cx + 20, 446, cx + 28, 452, 2);
    c.Line(cx + 18, 458, cx + 25, 464, 2);

    // The wing on the bubble's side, raised towards the tail's end.
    const std::vector<std::array<double, 2>> wing = {{672, 428}, {648, 408}, {618, 400}, {606, 410},
                                                     {624, 424}, {644, 440}, {670, 452}};
    c.FillPolygon(wing, false);
    c.Polyline(wing, 3);
    c.Line(670, 452, 672, 428, 3);
    c.Line(626, 408, 646, 426, 2);
    c.Line(640, 414, 660, 432, 2);

    // Head with ear tufts hidden under the cap.
    c.FillEllipse(cx, 394, 38, 28, false);
    c.Ellipse(cx, 394, 38, 28, 3);

    // Spectacle-ringed eyes joined by a bridge, pupils looking at the bubble.
    for (double ex : {cx - 15, cx + 15}) {
        c.FillEllipse(ex, 392, 12, 12, false);
        c.Ellipse(ex, 392, 12, 12, 3);
        c.Ellipse(ex, 392, 7, 7, 1.5);
        c.FillEllipse(ex - 2, 392, 3.5, 3.5);
    }
    c.Line(cx - 3, 390, cx + 3, 390, 3);

    // Pointed beak.
    c.FillPolygon({{cx - 5, 402}, {cx + 5, 402}, {cx, 414}});

    // Mortarboard: the board seen slightly from above, the skull cap under it, and a
    // tassel hanging at the right-hand corner.
    c.FillPolygon({{cx - 24, 368}, {cx + 24, 368}, {cx + 20, 376}, {cx - 20, 376}});
    c.FillPolygon({{cx - 46, 354}, {cx, 342}, {cx + 46, 354}, {cx, 366}});
    c.Dot(cx, 354, 4, false);
    c.Line(cx, 354, cx + 42, 356, 2);
    c.Line(cx + 42, 356, cx + 42, 380, 2);
    c.FillPolygon({{cx + 39, 378}, {cx + 45, 378}, {cx + 47, 392}, {cx + 37, 392}});

    // Feet with three toes each.
    for (double fx : {cx - 12, cx + 12}) {
        c.Line(fx, 480, fx - 6, 490, 2.5);
        c.Line(fx, 480, fx, 491, 2.5);
        c.Line(fx, 480, fx + 6, 490, 2.5);
    }
}

// ---------------------------------------------------------------------------
// File formats

void Put16(std::vector<std::uint8_t>& out, unsigned v) {
    out.push_back(v & 0xFF);
    out.push_back((v >> 8) & 0xFF);
}
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

void PutInfoHeader(std::vector<std::uint8_t>& out, int width, int height, int bits, int colours,
                   std::uint32_t imageSize) {
    Put32(out, 40);
    Put32(out, std::uint32_t(width));
    Put32(out, std::uint32_t(height));
    Put16(out, 1);
    Put16(out, unsigned(bits));
    Put32(out, 0); // no compression
    Put32(out, imageSize);
    Put32(out, 3780); // 96 dots per inch
    Put32(out, 3780);
    Put32(out, std::uint32_t(colours));
    Put32(out, 0);
}

// 1 bit per pixel, index 0 black and 1 white, rows bottom-up, each padded to 4 bytes.
std::vector<std::uint8_t> Bmp1(const TCanvas& c) {
    const int stride = (c.Width + 31) / 32 * 4;
    const std::uint32_t imageSize = std::uint32_t(stride * c.Height);
    const std::uint32_t offset = 14 + 40 + 8;
    std::vector<std::uint8_t> out;
    out.push_back('B');
    out.push_back('M');
    Put32(out, offset + imageSize);
    Put32(out, 0);
    Put32(out, offset);
    PutInfoHeader(out, c.Width, c.Height, 1, 2, imageSize);
    Put32(out, 0x00000000); // black
    Put32(out, 0x00FFFFFF); // white
    for (int y = c.Height - 1; y >= 0; --y) {
        std::vector<std::uint8_t> row(std::size_t(stride), 0);
        for (int x = 0; x < c.Width; ++x)
            if (!c.Black(x, y))
                row[std::size_t(x / 8)] |= std::uint8_t(0x80 >> (x % 8));
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

// The standard 16-colour palette, as (red, green, blue).
constexpr std::array<std::array<std::uint8_t, 3>, 16> Vga = {{{0, 0, 0},
                                                              {128, 0, 0},
                                                              {0, 128, 0},
                                                              {128, 128, 0},
                                                              {0, 0, 128},
                                                              {128, 0, 128},
                                                              {0, 128, 128},
                                                              {192, 192, 192},
                                                              {128, 128, 128},
                                                              {255, 0, 0},
                                                              {0, 255, 0},
                                                              {255, 255, 0},
                                                              {0, 0, 255},
                                                              {255, 0, 255},
                                                              {0, 255, 255},
                                                              {255, 255, 255}}};

enum : std::uint8_t {
    Black = 0,
    Maroon = 1,
    DarkGreen = 2,
    Olive = 3,
    Navy = 4,
    Purple = 5,
    Teal = 6,
    Silver = 7,
    Grey = 8,
    Red = 9,
    Green = 10,
    Yellow = 11,
    Blue = 12,
    Magenta = 13,
    Cyan = 14,
    White = 15
};

using TIcon = std::array<std::array<std::uint8_t, 32>, 32>; // [y][x] palette index

// A single 32 × 32 image, 4 bits per pixel, with an all-opaque mask.
std::vector<std::uint8_t> Ico4(const TIcon& icon) {
    std::vector<std::uint8_t> out;
    Put16(out, 0);
    Put16(out, 1); // icon
    Put16(out, 1); // one image
    const std::uint32_t imageSize = 32 * 16 + 32 * 4;
    const std::uint32_t bytes = 40 + 16 * 4 + imageSize;
    out.push_back(32);
    out.push_back(32);
    out.push_back(16);
    out.push_back(0);
    Put16(out, 1);
    Put16(out, 4);
    Put32(out, bytes);
    Put32(out, 6 + 16);
    PutInfoHeader(out, 32, 64, 4, 16, imageSize); // height counts image and mask
    for (const auto& c : Vga) {
        out.push_back(c[2]);
        out.push_back(c[1]);
        out.push_back(c[0]);
        out.push_back(0);
    }
    for (int y = 31; y >= 0; --y)
        for (int x = 0; x < 32; x += 2)
            out.push_back(std::uint8_t(icon[y][x] << 4 | icon[y][x + 1]));
    out.insert(out.end(), 32 * 4, 0); // mask: nothing shows through
    return out;
}

// Small patches whose colours drift from red and magenta at the top left, through
// purple, blue and white, to yellow, cyan and green, and dark green, teal and navy at
// the bottom right.
TIcon MottledIcon() {
    TIcon icon{};
    std::uint32_t state = 5;
    auto next = [&state] {
        state = state * 1103515245u + 12345u;
        return (state >> 16) & 0x7FFF;
    };
    for (int py = 0; py < 32; py += 4)
        for (int px = 0; px < 32; px += 4) {
            const int gx = px / 4, gy = py / 4; // 0 to 7
            std::vector<std::uint8_t> choices;
            if (gx + gy <= 2)
                choices = {Red, Magenta, Red, Purple};
            else if (gy <= 1 || gx <= 1)
                choices = {Purple, Purple, Magenta, Blue};
            else if (gx >= 6 && gy >= 6)
                choices = {DarkGreen, Teal, Navy};
            else if (gx + gy <= 7)
                choices = {Blue, White, Blue, Silver};
            else
                choices = {Yellow, Cyan, Green, Yellow};
            const std::uint8_t a = choices[next() % choices.size()];
            const std::uint8_t b = choices[next() % choices.size()];
            for (int y = py; y < py + 4; ++y)
                for (int x = px; x < px + 4; ++x)
                    icon[y][x] = ((x + y) % 3 == 0) ? b : a;
        }
    return icon;
}

TIcon MainIcon() {
    TIcon icon = MottledIcon();
    for (int y = 8; y <= 23; ++y)
        for (int x = 8; x <= 23; ++x)
            icon[y][x] = Black;
    // A yellow 5: top bar, left stem, middle bar, right bowl, bottom bar.
    auto stroke = [&icon](int x0, int y0, int x1, int y1) {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                icon[y][x] = Yellow;
    };
    stroke(12, 10, 19, 11);
    stroke(12, 10, 13, 15);
    stroke(12, 14, 18, 15);
    stroke(19, 15, 20, 19);
    stroke(18, 15, 18, 15);
    stroke(12, 20, 18, 21);
    stroke(18, 20, 19, 20);
    stroke(11, 19, 12, 20);
    return icon;
}

QImage IconImage(const TIcon& icon) {
    QImage image(32, 32, QImage::Format_RGB32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const auto& c = Vga[icon[y][x]];
            image.setPixel(x, y, qRgb(c[0], c[1], c[2]));
        }
    return image;
}

bool Write(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(file);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    const std::string folder = std::string(argv[1]) + "/";

    TCanvas bubble(800, 500);
    DrawBubble(bubble);
    DrawOwl(bubble);
    const std::vector<std::uint8_t> bmp = Bmp1(bubble);

    bool ok = Write(folder + "bulle.bmp", bmp) && Write(folder + "fenetre.ico", Ico4(MottledIcon())) &&
              Write(folder + "mainicon.ico", Ico4(MainIcon()));
    ok = ok && IconImage(MainIcon()).save(QString::fromStdString(folder + "mainicon.png"));
    if (!ok) {
        std::fprintf(stderr, "could not write the pictures into %s\n", argv[1]);
        return 1;
    }
    return 0;
}

#pragma once
// Colour as players without full colour vision see it, and how far apart two colours look:
// the simulations of Machado, Oliveira and Fernandes (2009) at full severity, greyscale, and the
// CIEDE2000 difference in CIELAB (D65).
#include <array>
#include <cmath>

namespace ColourVision {

enum class View { Normal, Protanopia, Deuteranopia, Tritanopia, Greyscale };
inline constexpr std::array<View, 5> kViews{View::Normal, View::Protanopia, View::Deuteranopia,
                                            View::Tritanopia, View::Greyscale};
inline const char* Name(View v) {
    switch (v) {
    case View::Normal:
        return "normal";
    case View::Protanopia:
        return "protan";
    case View::Deuteranopia:
        return "deutan";
    case View::Tritanopia:
        return "tritan";
    case View::Greyscale:
        return "greyscale";
    }
    return "?";
}

struct Rgb {
    double r, g, b; // sRGB, 0..1
};
struct Lab {
    double L, a, b;
};

inline double ToLinear(double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
inline double ToEncoded(double c) {
    c = std::fmin(std::fmax(c, 0.0), 1.0);
    return c <= 0.0031308 ? c * 12.92 : 1.055 * std::pow(c, 1.0 / 2.4) - 0.055;
}

// The colour as seen in that view, in sRGB: the simulation works on linear light.
inline Rgb Seen(const Rgb& c, View v) {
    using M = std::array<std::array<double, 3>, 3>;
    static constexpr M protan{
        {{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}};
    static constexpr M deutan{
        {{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}};
    static constexpr M tritan{
        {{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}};
    const double lin[3] = {ToLinear(c.r), ToLinear(c.g), ToLinear(c.b)};
    double out[3] = {lin[0], lin[1], lin[2]};
    auto apply = [&](const M& m) {
        for (int i = 0; i < 3; ++i)
            out[i] = m[i][0] * lin[0] + m[i][1] * lin[1] + m[i][2] * lin[2];
    };
    switch (v) {
    case View::Normal:
        break;
    case View::Protanopia:
        apply(protan);
        break;
    case View::Deuteranopia:
        apply(deutan);
        break;
    case View::Tritanopia:
        apply(tritan);
        break;
    case View::Greyscale: {
        const double y = 0.2126 * lin[0] + 0.7152 * lin[1] + 0.0722 * lin[2];
        out[0] = out[1] = out[2] = y;
        break;
    }
    }
    return {ToEncoded(out[0]), ToEncoded(out[1]), ToEncoded(out[2])};
}

inline Lab ToLab(const Rgb& c) {
    const double r = ToLinear(c.r), g = ToLinear(c.g), b = ToLinear(c.b);
    const double x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047;
    const double y = (0.2126729 * r + 0.7151522 * g + 0.0721750 * b) / 1.00000;
    const double z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883;
    auto f = [](double t) {
        return t > 216.0 / 24389.0 ? std::cbrt(t) : (24389.0 / 27.0 * t + 16.0) / 116.0;
    };
    return {116.0 * f(y) - 16.0, 500.0 * (f(x) - f(y)), 200.0 * (f(y) - f(z))};
}

// CIEDE2000 (Sharma, Wu and Dalal 2005), with kL = kC = kH = 1.
inline double DeltaE2000(const Lab& p, const Lab& q) {
    constexpr double kPi = 3.14159265358979323846;
    auto deg = [](double rad) { return rad * 180.0 / kPi; };
    auto rad = [](double d) { return d * kPi / 180.0; };
    const double c1 = std::hypot(p.a, p.b), c2 = std::hypot(q.a, q.b);
    const double cMean = (c1 + c2) / 2.0;
    const double c7 = std::pow(cMean, 7.0);
    const double g = 0.5 * (1.0 - std::sqrt(c7 / (c7 + std::pow(25.0, 7.0))));
    const double a1 = (1.0 + g) * p.a, a2 = (1.0 + g) * q.a;
    const double cp1 = std::hypot(a1, p.b), cp2 = std::hypot(a2, q.b);
    auto hue = [&](double b, double a) {
        if (a == 0.0 && b == 0.0) return 0.0;
        const double h = deg(std::atan2(b, a));
        return h < 0.0 ? h + 360.0 : h;
    };
    const double h1 = hue(p.b, a1), h2 = hue(q.b, a2);
    const double dL = q.L - p.L, dC = cp2 - cp1;
    double dh = 0.0;
    if (cp1 * cp2 != 0.0) {
        dh = h2 - h1;
        if (dh > 180.0)
            dh -= 360.0;
        else if (dh < -180.0)
            dh += 360.0;
    }
    const double dH = 2.0 * std::sqrt(cp1 * cp2) * std::sin(rad(dh / 2.0));
    const double lMean = (p.L + q.L) / 2.0, cpMean = (cp1 + cp2) / 2.0;
    double hMean = h1 + h2;
    if (cp1 * cp2 != 0.0) {
        if (std::fabs(h1 - h2) <= 180.0)
            hMean = (h1 + h2) / 2.0;
        else if (h1 + h2 < 360.0)
            hMean = (h1 + h2 + 360.0) / 2.0;
        else
            hMean = (h1 + h2 - 360.0) / 2.0;
    }
    const double t = 1.0 - 0.17 * std::cos(rad(hMean - 30.0)) + 0.24 * std::cos(rad(2.0 * hMean)) +
                     0.32 * std::cos(rad(3.0 * hMean + 6.0)) - 0.20 * std::cos(rad(4.0 * hMean - 63.0));
    const double dTheta = 30.0 * std::exp(-std::pow((hMean - 275.0) / 25.0, 2.0));
    const double cp7 = std::pow(cpMean, 7.0);
    const double rc = 2.0 * std::sqrt(cp7 / (cp7 + std::pow(25.0, 7.0)));
    const double l50 = (lMean - 50.0) * (lMean - 50.0);
    const double sl = 1.0 + 0.015 * l50 / std::sqrt(20.0 + l50);
    const double sc = 1.0 + 0.045 * cpMean, sh = 1.0 + 0.015 * cpMean * t;
    const double rt = -std::sin(rad(2.0 * dTheta)) * rc;
    return std::sqrt(std::pow(dL / sl, 2.0) + std::pow(dC / sc, 2.0) + std::pow(dH / sh, 2.0) +
                     rt * (dC / sc) * (dH / sh));
}

} // namespace ColourVision

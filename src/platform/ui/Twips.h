// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Design sizes and positions are in twips (1/1440 inch); on screen a pixel is 15 twips.
namespace twips {

constexpr int kTwipsPerPixel = 15;

constexpr int toPixels(int twips) {
    return twips / kTwipsPerPixel;
}
constexpr int fromPixels(int pixels) {
    return pixels * kTwipsPerPixel;
}

constexpr QSize size(int width, int height) {
    return QSize(toPixels(width), toPixels(height));
}
constexpr QPoint point(int left, int top) {
    return QPoint(toPixels(left), toPixels(top));
}
constexpr QRect rect(int left, int top, int width, int height) {
    return QRect(toPixels(left), toPixels(top), toPixels(width), toPixels(height));
}

} // namespace twips

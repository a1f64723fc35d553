/*
 * Looks up paper sizes in inches and converts lengths between inches, millimetres and whole
 * points. Conversions to points end in WholePoints, which truncates. PointsToExactUnits converts
 * there and back to check that a rounded length still gives the same points.
 */
#include "export/options/page_formats.h"

#include "export/base/export_messages.h"

#include <QSizeF>

#include <cmath>

namespace morvane {
namespace {

constexpr double kPointsPerInch = 72;
constexpr double kMillimetersPerInch = 25.4;

bool IsKnownFormat(int format) {
    return format >= pfLetter && format <= pfUser;
}

QSizeF PageSize(int format) {
    // Rows follow TDocExportPageFormat. The pfUser row repeats the A4 size, which a number outside
    // the enumeration gets too.
    constexpr QSizeF kSizes[] = {{8.5, 11},     {8.5, 14},   {11.69, 16.54}, {8.27, 11.69}, {5.83, 8.27},
                                 {7.17, 10.12}, {14.88, 11}, {8.5, 12},      {8.27, 11.69}};
    return kSizes[IsKnownFormat(format) ? format : pfA4];
}

/// The allowance keeps a length that is whole but for its binary form from losing a point.
int WholePoints(double points) {
    constexpr double kAllowance = 1e-9;
    constexpr double kLimit = 1e6;
    // NaN is caught first because the clamp would let it through to the int conversion. copysign
    // moves negative lengths away from zero too: 35.9999999999 gives 36 and -35.9999999999 gives
    // -36.
    return std::isnan(points) ? 0 : int(std::clamp(points + std::copysign(kAllowance, points), -kLimit, kLimit));
}

} // namespace

QString GetPageFormatName(int format) {
    return IsKnownFormat(format) ? DocExportLoadStr(emFirstPageFormat + format) : QString();
}

double GetPageFormatWidth(int format) {
    return PageSize(format).width();
}

double GetPageFormatHeight(int format) {
    return PageSize(format).height();
}

int InchesToPoints(double inches) {
    return WholePoints(inches * kPointsPerInch);
}

int MillimetersToPoints(double millimeters) {
    return InchesToPoints(millimeters / kMillimetersPerInch);
}

double PointsToInches(int points) {
    return points / kPointsPerInch;
}

double PointsToMillimeters(int points) {
    return PointsToInches(points) * kMillimetersPerInch;
}

int UnitsToPoints(TDocExportUnits units, double length) {
    if (units == unInch)
        return InchesToPoints(length);
    return units == unMillimeter ? MillimetersToPoints(length) : WholePoints(length);
}

double PointsToUnits(TDocExportUnits units, int points) {
    if (units == unInch)
        return RoundToDigits(2, PointsToInches(points));
    return units == unMillimeter ? RoundToDigits(0, PointsToMillimeters(points)) : points;
}

double PointsToExactUnits(TDocExportUnits units, int points) {
    const double rounded = PointsToUnits(units, points);
    if (UnitsToPoints(units, rounded) == points)
        return rounded;
    // In inches, 595 points round to 8.26, which converts back to 594. Rounding up gives 8.27, or
    // 595.44 points, which truncates to 595. A hundredth of either unit is less than a point, so a
    // positive length doesn't reach the next one.
    return std::ceil(100 * (units == unInch ? PointsToInches(points) : PointsToMillimeters(points))) / 100;
}

double RoundToDigits(int digits, double value) {
    const double scale = std::pow(10, digits);
    return std::nearbyint(value * scale) / scale;
}

} // namespace morvane

/// Paper sizes and the units in which page lengths are entered. Lengths are kept as whole points.
#pragma once

#include <QString>

namespace morvane {

enum TDocExportUnits { unInch, unMillimeter, unDot };
enum TDocExportPageFormat { pfLetter, pfLegal, pfA3, pfA4, pfA5, pfB5_JIS, pfUS_Std_Fanfold, pfFanfold, pfUser };

QString GetPageFormatName(int format);
/// In inches, upright.
double GetPageFormatWidth(int format);
double GetPageFormatHeight(int format);

int InchesToPoints(double inches);
int MillimetersToPoints(double millimeters);
double PointsToInches(int points);
double PointsToMillimeters(int points);
/// Truncates.
int UnitsToPoints(TDocExportUnits units, double length);
/// Rounds inches to two decimals and millimetres to a whole number.
double PointsToUnits(TDocExportUnits units, int points);
/// Like PointsToUnits, but never so rounded that UnitsToPoints would give another length. For storing.
double PointsToExactUnits(TDocExportUnits units, int points);
/// Halves go to the even digit.
double RoundToDigits(int digits, double value);

} // namespace morvane

/*
 * Whole-number codes for the control's choices, as unscoped enumerations: they convert to int
 * implicitly, and their enumerators share one namespace, so no name may repeat.
 */
#pragma once

namespace Orvane4_4 {

enum MarkerStyleOptions { msCircle = 1, msSquare = 2, msDiamond = 3, msTriangle = 4 };
enum ScaleModes { smAuto = 0, smManual = 1 };
enum ScaleTypes { stLinear = 0, stLog = 1 };
enum FormatStyles { fsNumeric = 0, fsDateTime = 1 };
enum LineOptions { loNone = 0, loCustom = 1 };
// Numbering starts at 1, so 0 matches no enumerator.
enum WidthOptions { woOnePoint = 1, woTwoPoint = 2, woThreePoint = 3, woFourPoint = 4, woFivePoint = 5 };
enum StyleOptions { soSolid = 1, soDash = 2, soDot = 3, soDashDot = 4, soDashDotDot = 5 };
enum AppendOpts { aoAppendToEnd = 0 };
enum ExportDataOptions { edFile = 0, edClipboard = 1 };
enum PrintOrientationOptions { poPortrait = 1, poLandscape = 2 };

} // namespace Orvane4_4

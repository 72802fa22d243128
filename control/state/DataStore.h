#pragma once
// The sample store: the lazy resize of a profile's arrays, the NULL test and the
// classification of host cells. The whole-array exchange with hosts, which finds a
// line's spans on the way, sits above the drawing: face/DataArrays.h.

#include "platform/Variant.h"

#include <QString>

#include <cstring>

namespace Orvane4_4 {

struct ChartState;
struct ProfileSamples;
class ProfileClass;

// A sample equal to the NULL value (1.79E+308, all 64 bits) is missing.
inline bool IsNullValue(double v)
{
    constexpr double nullValue = 1.79E+308;
    return std::memcmp(&v, &nullValue, sizeof v) == 0;
}

// Profile p (counted from 0) and its samples; a position that holds no profile
// raises 9 (subscript out of range).
ProfileClass& ProfileAt(ChartState& s, int p);
ProfileSamples& SamplesAt(ChartState& s, int p);

// Gives d's X and Y room for n samples before they grow to them, on large pages where
// they are that large: the copy of a host's samples writes through every page of them.
void ReserveSamples(ProfileSamples& d, std::size_t n);

// When profile p's sample count was changed since its arrays were last sized,
// resizes X and Y to NumSamples (keeping what fits, new places 0) and clears the mark.
void ResizeProfileSamplesIfChanged(ChartState& s, int p);

// How a host cell becomes a sample.
enum class CellKind {
    Number,     // stored as its double value
    ErrorValue, // an error value: stored as 0 and reported
    NotNumeric, // anything else that is not a number: stored as 0 and reported with its text
};

CellKind ClassifyOtherCell(const platform::Variant& v, double& value, QString& text);

// Classifies one host cell. Numbers of any type, Booleans (True is -1), empty cells
// and numeric text in the locale are numbers; a date is not. For a NotNumeric cell
// `text` receives the cell's text (nothing for Null). A cell whose text cannot be
// made (an object or an array) raises that failure.
inline CellKind ClassifyCell(const platform::Variant& v, double& value, QString& text)
{
    if (v.type() == platform::VarType::Double) {
        value = v.rawDouble();
        return CellKind::Number;
    }
    return ClassifyOtherCell(v, value, text);
}

} // namespace Orvane4_4

// Writes the demonstration's 21 sample data files into the folder given as the one
// argument. Everything is computed from fixed formulas and one seeded generator per
// file, so two runs write the same bytes. One row of the array per line, its values
// separated by commas, each value in its shortest decimal form after rounding to the
// precision the file's quantity needs.
#include "shell/DataFileShapes.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

using tallowby::DataFileShape;
using tallowby::kDataFileShapes;

constexpr double kPi = 3.14159265358979;
constexpr double kTwoPi = 2 * kPi;

// A small deterministic generator (splitmix64); uniform() is in [0, 1).
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}
    double uniform()
    {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        return double(z >> 11) * 0x1.0p-53;
    }
    // Uniform in [-1, 1).
    double symmetric() { return 2 * uniform() - 1; }

private:
    std::uint64_t state_;
};

// A rows x columns array in the exchange layout, with the precision of each column.
class Table {
public:
    explicit Table(const DataFileShape& shape)
        : rows_(shape.rows), columns_(shape.columns), values_(std::size_t(rows_) * columns_),
          decimals_(std::size_t(columns_), -1)
    {
    }
    int rows() const { return rows_; }
    int columns() const { return columns_; }
    double& at(int row, int column) { return values_[std::size_t(row - 1) * columns_ + (column - 1)]; }
    double at(int row, int column) const { return values_[std::size_t(row - 1) * columns_ + (column - 1)]; }
    // X and Y of profile p, sample `row`.
    void set(int row, int profile, double x, double y)
    {
        at(row, 2 * profile - 1) = x;
        at(row, 2 * profile) = y;
    }
    // Round the X columns to `xDecimals` and the Y columns to `yDecimals` (-1: keep every digit).
    void precision(int xDecimals, int yDecimals)
    {
        for (int c = 0; c < columns_; ++c)
            decimals_[std::size_t(c)] = c % 2 == 0 ? xDecimals : yDecimals;
    }
    void precisionOfColumn(int column, int decimals) { decimals_[std::size_t(column - 1)] = decimals; }

    std::string text() const
    {
        std::string out;
        out.reserve(values_.size() * 10);
        char buffer[64];
        for (int r = 1; r <= rows_; ++r) {
            for (int c = 1; c <= columns_; ++c) {
                double v = at(r, c);
                const int d = decimals_[std::size_t(c - 1)];
                if (d >= 0) {
                    const double scale = std::pow(10.0, d);
                    v = std::round(v * scale) / scale;
                }
                v += 0.0; // no "-0"
                const auto result = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed);
                out.append(buffer, result.ptr);
                out += c < columns_ ? "," : "\r\n";
            }
        }
        return out;
    }

private:
    int rows_;
    int columns_;
    std::vector<double> values_;
    std::vector<int> decimals_;
};

// ---- Introduction ---------------------------------------------------------------

// A sine and a cosine over one period.
void Introduction1(Table& t, Random&)
{
    for (int i = 1; i <= t.rows(); ++i) {
        const double x = (i - 1) / 72.0 * kTwoPi;
        t.set(i, 1, x, std::sin(x));
        t.set(i, 2, x, std::cos(x));
    }
    t.precision(6, 6);
}

// Three slow waves at three levels, within the fixed range 0 to 8.
void Introduction2(Table& t, Random& random)
{
    for (int i = 1; i <= t.rows(); ++i) {
        const double x = (i - 1) * 0.25;
        t.set(i, 1, x, 6.0 + 1.1 * std::sin(x / 3) + 0.3 * std::sin(1.7 * x) + 0.05 * random.symmetric());
        t.set(i, 2, x, 4.0 + 1.4 * std::sin(x / 5 + 1) + 0.05 * random.symmetric());
        t.set(i, 3, x, 1.8 + 1.0 * std::sin(x / 2.3) + 0.15 * random.symmetric());
    }
    t.precision(2, 4);
}

// Fifty waves of random amplitude, frequency and phase over one period of X.
void FiftyProfiles(Table& t, Random& random)
{
    const int profiles = t.columns() / 2;
    for (int p = 1; p <= profiles; ++p) {
        const double amplitude = 0.5 + 4.5 * random.uniform();
        const double frequency = 0.5 + 2.5 * random.uniform();
        const double phase = kTwoPi * random.uniform();
        const double offset = 10 * random.symmetric();
        for (int i = 1; i <= t.rows(); ++i) {
            const double x = (i - 1) / 72.0 * kTwoPi;
            t.set(i, p, x, offset + amplitude * std::sin(frequency * x + phase));
        }
    }
    t.precision(6, 4);
}

// ---- Lines and markers ----------------------------------------------------------

// Five waves stacked within the fixed range 0 to 16; the same data for the lines
// and for the lines with markers.
void FiveLines(Table& t, Random&)
{
    for (int p = 1; p <= 5; ++p)
        for (int i = 1; i <= t.rows(); ++i) {
            const double x = i - 1;
            t.set(i, p, x, 3.0 * p - 0.5 + 1.2 * std::sin((x + 2.0 * p) / 4));
        }
    t.precision(0, 4);
}

// Four scatter sets of length over weight within 0 to 14. Each set's weights are
// listed from heaviest to lightest, so X never increases from row to row.
void ScatterSets(Table& t, Random& random)
{
    for (int p = 1; p <= 4; ++p) {
        std::vector<double> weights(std::size_t(t.rows()));
        for (double& w : weights)
            w = 1.0 + 12.5 * random.uniform();
        std::sort(weights.begin(), weights.end(), std::greater<>());
        const double intercept = 0.5 + p;
        const double slope = 0.95 - 0.15 * p;
        for (int i = 1; i <= t.rows(); ++i) {
            const double x = std::round(weights[std::size_t(i - 1)] * 100) / 100;
            const double y = std::clamp(intercept + slope * x + 1.5 * random.symmetric(), 0.2, 13.8);
            t.set(i, p, x, y);
        }
    }
    t.precision(2, 2);
}

// Five profiles of random values, each in a band of its own.
void MoreMarkers(Table& t, Random& random)
{
    for (int p = 1; p <= 5; ++p)
        for (int i = 1; i <= t.rows(); ++i)
            t.set(i, p, i - 1, 2.0 * p + 2.0 * random.uniform());
    t.precision(0, 3);
}

// 8000 single points, one per profile: a cloud leaning to the right.
void EightThousandPoints(Table& t, Random& random)
{
    auto bell = [&random] { return random.uniform() + random.uniform() + random.uniform() - 1.5; };
    for (int p = 1; p <= t.columns() / 2; ++p) {
        const double x = 50 + 20 * bell();
        const double y = 50 + 20 * bell() + 0.5 * (x - 50);
        t.set(1, p, x, y);
    }
    t.precision(3, 3);
}

// ---- Motor torque and power over speed ------------------------------------------

// Torque of a motor over speed: the rated peak and continuous curves (6 corners
// each), the peaks a machine cycle asks for, and what it asks for continuously;
// row 1 of the last profile is the cycle's root-mean-square point.
void MotorTorque(Table& t, Random& random)
{
    const double ratedSpeed[6] = {0, 1000, 2000, 3000, 4000, 5000};
    const double ratedPeak[6] = {12.0, 12.0, 11.5, 10.0, 7.5, 4.5};
    const double ratedCont[6] = {5.0, 5.0, 4.8, 4.4, 3.8, 3.0};
    double sumSpeed2 = 0;
    double sumTorque2 = 0;
    for (int i = 1; i <= t.rows(); ++i) {
        const int corner = std::min(i, 6) - 1; // rows after the sixth repeat the last corner
        t.set(i, 1, ratedSpeed[corner], ratedPeak[corner]);
        t.set(i, 3, ratedSpeed[corner], ratedCont[corner]);
        // One move: up to 4200 rpm, a cruise, and back down; peaks at the ends of the cruise.
        const double s = (i - 1) / double(t.rows() - 1);
        const double speed = 4200 * std::sin(kPi * s);
        const double torque = 2.2 + 6.5 * std::abs(std::cos(kPi * s)) + 0.3 * random.symmetric();
        t.set(i, 2, speed, torque);
        const double continuous = 0.45 * torque + 0.4;
        t.set(i, 4, speed, continuous);
        sumSpeed2 += speed * speed;
        sumTorque2 += continuous * continuous;
    }
    t.set(1, 4, std::sqrt(sumSpeed2 / t.rows()), std::sqrt(sumTorque2 / t.rows()));
    t.precision(1, 3);
}

// The torque profiles of MotorTorque, then the power of each (W = Nm x rad/s).
void MotorTorqueAndPower(Table& t, Random& random)
{
    Table torque(DataFileShape{"", t.rows(), 8});
    MotorTorque(torque, random);
    for (int i = 1; i <= t.rows(); ++i)
        for (int p = 1; p <= 4; ++p) {
            // Rounded as the torque file writes them, so power and torque agree.
            const double speed = std::round(torque.at(i, 2 * p - 1) * 10) / 10;
            const double nm = std::round(torque.at(i, 2 * p) * 1000) / 1000;
            t.set(i, p, speed, nm);
            t.set(i, p + 4, speed, nm * speed * kTwoPi / 60);
        }
    t.precision(1, 3);
}

// ---- Scales ---------------------------------------------------------------------

// A power and its mirror on the first scale, a sine and a cosine on the second; X
// stays within 0 to 10 and Y within -1000 to 10000 and -5 to 5.
void PowersAndWaves(Table& t, Random&)
{
    for (int i = 1; i <= t.rows(); ++i) {
        const double x = (i - 1) * 9.9 / 72;
        t.set(i, 1, x, x * x * x * x);
        t.set(i, 2, x, 7 - x * x * x);
        t.set(i, 3, x, 4 * std::sin(x));
        t.set(i, 4, x, 4 * std::cos(x));
    }
    t.precision(4, 4);
}

// An axis moving 0.8 m out and back in a 3 s cycle with trapezoidal velocity.
struct Motion {
    double position; // m
    double velocity; // m/s
    double acceleration; // m/s²
};

Motion MotionAt(double time)
{
    const double cruise = 0.8 / 0.9; // 0.3 s ramps and 0.6 s at speed cover 0.8 m
    const double ramp = cruise / 0.3;
    const struct {
        double duration;
        double acceleration;
    } segments[] = {{0.3, ramp}, {0.6, 0}, {0.3, -ramp}, {0.3, 0}, {0.3, -ramp}, {0.6, 0}, {0.3, ramp}, {0.3, 0}};
    double left = std::fmod(time, 3.0);
    Motion m{0, 0, 0};
    for (const auto& s : segments) {
        const double d = std::min(left, s.duration);
        m.position += m.velocity * d + s.acceleration * d * d / 2;
        m.velocity += s.acceleration * d;
        m.acceleration = s.acceleration;
        left -= d;
        if (left <= 0)
            break;
    }
    if (std::abs(m.velocity) < 1e-9)
        m.velocity = 0;
    return m;
}

// Position, velocity and acceleration of the cycle, `step` seconds apart.
void MotionProfiles(Table& t, double step)
{
    for (int i = 1; i <= t.rows(); ++i) {
        const double time = (i - 1) * step;
        const Motion m = MotionAt(time);
        t.set(i, 1, time, m.position);
        t.set(i, 2, time, m.velocity);
        t.set(i, 3, time, m.acceleration);
    }
    t.precision(4, 6);
}

void Motion32(Table& t, Random&) { MotionProfiles(t, 0.1); }
void Motion600(Table& t, Random&) { MotionProfiles(t, 0.01); }

// One cycle with the motor torque and the inverter's input power, which carries a
// standing load of 7.2 kW besides the motor.
void MotionTorquePower(Table& t, Random& random)
{
    MotionProfiles(t, 0.005);
    const double radPerMetre = kTwoPi / 0.01; // a screw of 10 mm lead
    for (int i = 1; i <= t.rows(); ++i) {
        const double time = t.at(i, 1);
        const Motion m = MotionAt(time);
        const double friction = m.velocity > 0 ? 0.8 : m.velocity < 0 ? -0.8 : 0.0;
        const double torque = 2.5 * m.acceleration + friction + 1.5 + 0.05 * random.symmetric();
        const double power = 7200 + std::abs(torque * m.velocity * radPerMetre) / 0.9 + 20 * random.uniform();
        t.set(i, 4, time, torque);
        t.set(i, 5, time, power);
    }
    t.precision(4, 6);
    t.precisionOfColumn(8, 4);
    t.precisionOfColumn(10, 1);
}

// One day of power demand, every five minutes through 28 February 2004.
void DemandOfOneDay(Table& t, Random& random)
{
    const double day = 38045; // 28 February 2004
    for (int i = 1; i <= t.rows(); ++i) {
        const double hour = (i - 1) / 12.0;
        auto bump = [hour](double centre, double width) { return std::exp(-std::pow((hour - centre) / width, 2)); };
        const double demand = 15200 + 2600 * bump(10.5, 3.5) + 3300 * bump(18.8, 2.4) - 1400 * bump(3.8, 2.5) +
                              60 * random.symmetric();
        t.set(i, 1, day + (i - 1) / 288.0, demand);
    }
    t.precision(-1, 0);
}

// Twelve dates from 15 January 2003 to 12 January 2004 with the daily maximum and
// minimum temperature.
void Temperatures(Table& t, Random& random)
{
    const double first = 37636; // 15 January 2003
    const double last = 37998; // 12 January 2004
    const double newYear = 37622; // 1 January 2003
    for (int i = 1; i <= t.rows(); ++i) {
        const double date = first + std::round((i - 1) * (last - first) / (t.rows() - 1));
        const double season = -std::cos(kTwoPi * (date - newYear - 15) / 365.25);
        t.set(i, 1, date, 12.5 + 14.5 * season + random.symmetric());
        t.set(i, 2, date, 3.5 + 13.5 * season + random.symmetric());
    }
    t.precision(0, 1);
}

// Gain and phase of an integrator with two lags (20 Hz and 500 Hz) from 1 Hz to
// 10 kHz, and the -180 degree line across the whole band.
void Bode(Table& t, Random&)
{
    const double f1 = 20;
    const double f2 = 500;
    const double gain = kTwoPi * 200;
    for (int i = 1; i <= t.rows(); ++i) {
        const double f = std::pow(10.0, (i - 1) * 4.0 / 30);
        const double magnitude = gain / (kTwoPi * f * std::hypot(1, f / f1) * std::hypot(1, f / f2));
        const double phase = -90 - (std::atan(f / f1) + std::atan(f / f2)) * 180 / kPi;
        t.set(i, 1, f, 20 * std::log10(magnitude));
        t.set(i, 2, f, phase);
        t.set(i, 3, i == 1 ? 1.0 : 10000.0, -180);
    }
    t.precision(4, 4);
}

// A room under a thermostat with a fan, every three minutes from 06:00: the fan
// comes on above 22.75 °C and goes off below 19.75 °C. The limit lines run from
// the first to the last time (rows 1 and 2 of their X columns).
void Hvac(Table& t, Random& random)
{
    const double start = 38153 + 0.25; // 15 June 2004, 06:00
    const double step = 3.0 / 1440;
    double temperature = 21.0;
    bool fan = false;
    for (int i = 1; i <= t.rows(); ++i) {
        const double time = start + (i - 1) * step;
        const double hour = 6 + (i - 1) * 3 / 60.0;
        const double gain = 0.06 + 0.05 * std::sin(kPi * (hour - 6) / 14);
        temperature += (fan ? gain - 0.16 : gain) + 0.02 * random.symmetric();
        if (temperature > 22.75)
            fan = true;
        else if (temperature < 19.75)
            fan = false;
        t.set(i, 1, time, temperature);
        t.set(i, 2, time, fan ? 1 : 0);
    }
    const double end = start + (t.rows() - 1) * step;
    for (int i = 1; i <= t.rows(); ++i) {
        t.set(i, 3, i == 1 ? start : end, 22.75);
        t.set(i, 4, i == 1 ? start : end, 19.75);
    }
    t.precision(-1, 2);
}

// ---- Trending -------------------------------------------------------------------

// Two temperature loops over one minute: a set-point step answered with overshoot,
// and a ramp followed with a lag.
void TemperatureCapture(Table& t, Random& random)
{
    double pv1 = 80;
    double rate1 = 0;
    double pv2 = 40;
    for (int i = 1; i <= t.rows(); ++i) {
        const double time = i - 1;
        const double sp1 = time < 10 ? 80 : 125;
        const double sp2 = std::clamp(40 + (time - 5) * 2.0, 40.0, 100.0);
        // An underdamped second-order answer, stepped once a second.
        rate1 += 0.18 * (sp1 - pv1) - 0.5 * rate1;
        pv1 += rate1;
        pv2 += 0.25 * (sp2 - pv2);
        t.set(i, 1, time, sp1);
        t.set(i, 2, time, pv1 + 0.4 * random.symmetric());
        t.set(i, 3, time, sp2);
        t.set(i, 4, time, pv2 + 0.4 * random.symmetric());
    }
    t.precision(0, 2);
}

// Fifty seconds of a press every 10 ms: position, velocity, pressure and speed,
// each as set point and process value.
void PressRecording(Table& t, Random& random)
{
    const double lag = 0.05;
    double pressure = 1200;
    double speed = 120;
    for (int i = 1; i <= t.rows(); ++i) {
        const double time = (i - 1) * 0.01;
        auto position = [](double s) { return 42.5 - 32.5 * std::cos(kTwoPi * s / 5); };
        auto velocity = [](double s) { return 32.5 * kTwoPi / 5 * std::sin(kTwoPi * s / 5); };
        const double pressureSp = std::fmod(time, 10.0) < 5 ? 1200 : 2000;
        const double speedSp = 120 + 50 * std::sin(kTwoPi * time / 12.5);
        pressure += (pressureSp - pressure) * 0.01 / 0.3;
        speed += (speedSp - speed) * 0.01 / 0.2;
        t.set(i, 1, time, position(time - lag) + 0.3 * random.symmetric());
        t.set(i, 2, time, position(time));
        t.set(i, 3, time, velocity(time - lag) + 1.5 * random.symmetric());
        t.set(i, 4, time, velocity(time));
        t.set(i, 5, time, pressure + 20 * random.symmetric());
        t.set(i, 6, time, pressureSp);
        t.set(i, 7, time, speed + 2 * random.symmetric());
        t.set(i, 8, time, speedSp);
    }
    t.precision(2, 3);
}

struct Generator {
    const char* fileName;
    void (*fill)(Table&, Random&);
};

const Generator kGenerators[] = {
    {"001.txt", Introduction1},       {"002.txt", Introduction2},      {"003.txt", FiftyProfiles},
    {"021.txt", FiveLines},           {"022.txt", FiveLines},          {"023.txt", ScatterSets},
    {"024.txt", MoreMarkers},         {"026.txt", EightThousandPoints}, {"041.txt", MotorTorque},
    {"042.txt", MotorTorqueAndPower}, {"061.txt", PowersAndWaves},     {"062.txt", PowersAndWaves},
    {"063.txt", Motion32},            {"064.txt", Motion600},          {"066.txt", MotionTorquePower},
    {"068.txt", DemandOfOneDay},      {"069.txt", Temperatures},       {"076.txt", Bode},
    {"077.txt", Hvac},                {"083.txt", TemperatureCapture}, {"084.txt", PressRecording},
};
static_assert(std::size(kGenerators) == kDataFileShapes.size());

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder(argv[1]);
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    for (std::size_t k = 0; k < kDataFileShapes.size(); ++k) {
        const DataFileShape& shape = kDataFileShapes[k];
        const Generator& generator = kGenerators[k];
        if (std::string(shape.fileName) != generator.fileName) {
            std::fprintf(stderr, "generator %s is listed where %s belongs\n", generator.fileName, shape.fileName);
            return 1;
        }
        Table table(shape);
        // Seeded by the file's number, so each file is the same whatever else changes.
        Random random(0x7A110B1ull * (k + 1));
        generator.fill(table, random);
        std::ofstream out(folder / shape.fileName, std::ios::binary | std::ios::trunc);
        out << table.text();
        if (!out) {
            std::fprintf(stderr, "cannot write %s\n", (folder / shape.fileName).string().c_str());
            return 1;
        }
    }
    return 0;
}

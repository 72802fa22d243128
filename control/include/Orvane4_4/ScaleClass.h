#pragma once

#include "Orvane4_4/Enums.h"
#include "Orvane4_4/FontClass.h"
#include "Orvane4_4/SettingObject.h"

#include <QString>
#include <memory>

namespace Orvane4_4 {

// One X or Y axis: whether it shows, its captions and their fonts, the tick-label
// font and spacing, linear or logarithmic, automatic or manual range, numeric or
// date-time labels with their patterns, its size across the axis and its interval.
// Enumerated properties are set as whole numbers (an out-of-range value is refused)
// and read back as their enumeration.
class ScaleClass : public CheckingSetting {
    Q_OBJECT
public:
    explicit ScaleClass(QObject* parent = nullptr);

    bool Visible() const;
    void setVisible(bool v);
    // Up to 100 characters each.
    QString Label() const;
    void setLabel(const QString& v);
    QString LabelVertical() const;
    void setLabelVertical(const QString& v);

    // The held fonts themselves: changes made through them change this scale's
    // fonts. A set shares the caller's font (no notification); an empty pointer is
    // refused and reported, and the current font kept.
    std::shared_ptr<FontClass> LabelFont() const;
    void setLabelFont(std::shared_ptr<FontClass> v);
    std::shared_ptr<FontClass> LabelVerticalFont() const;
    void setLabelVerticalFont(std::shared_ptr<FontClass> v);
    std::shared_ptr<FontClass> TicksFont() const;
    void setTicksFont(std::shared_ptr<FontClass> v);

    // 0 or more.
    double TickLabelSpacing() const;
    void setTickLabelSpacing(double v);
    ScaleTypes ScaleType() const;
    void setScaleType(int v);
    ScaleModes ScaleMode() const;
    void setScaleMode(int v);
    // Min and Max are accepted only while ScaleMode is manual; any order is stored.
    double Min() const;
    void setMin(double v);
    double Max() const;
    void setMax(double v);
    // fsDateTime reads the scale's values as dates and writes its labels with
    // DateTimeFormat (the README's host section lists the pattern letters). Its default,
    // "hh:mm:ss", shows the time of day alone: give a chart over days or years a pattern
    // with the date ("dd mmm yyyy", "yyyy").
    FormatStyles FormatStyle() const;
    void setFormatStyle(int v);
    QString DateTimeFormat() const;
    void setDateTimeFormat(const QString& v);
    QString NumericFormat() const;
    void setNumericFormat(const QString& v);
    // Twips across the axis, 0 or more; 0 sizes the scale to its contents.
    double ScaleWidthHeight() const;
    void setScaleWidthHeight(double v);
    // Distance between major ticks, 0 or more; 0 chooses it automatically.
    double ScaleInterval() const;
    void setScaleInterval(double v);

private:
    struct Private;
};

} // namespace Orvane4_4

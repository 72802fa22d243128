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

    bool Visible() const { return m_visible; }
    void setVisible(bool v);
    QString Label() const { return m_label; }
    void setLabel(const QString& v);
    QString LabelVertical() const { return m_labelVertical; }
    void setLabelVertical(const QString& v);

    // The held fonts themselves: changes made through them change this scale's
    // fonts. A set shares the caller's font (no notification); an empty pointer is
    // refused and reported, and the current font kept.
    std::shared_ptr<FontClass> LabelFont() const { return m_labelFont; }
    void setLabelFont(std::shared_ptr<FontClass> v);
    std::shared_ptr<FontClass> LabelVerticalFont() const { return m_labelVerticalFont; }
    void setLabelVerticalFont(std::shared_ptr<FontClass> v);
    std::shared_ptr<FontClass> TicksFont() const { return m_ticksFont; }
    void setTicksFont(std::shared_ptr<FontClass> v);

    double TickLabelSpacing() const { return m_tickLabelSpacing; }
    void setTickLabelSpacing(double v);
    ScaleTypes ScaleType() const { return static_cast<ScaleTypes>(m_scaleType); }
    void setScaleType(int v);
    ScaleModes ScaleMode() const { return static_cast<ScaleModes>(m_scaleMode); }
    void setScaleMode(int v);
    // Min and Max are accepted only while ScaleMode is manual; any order is stored.
    double Min() const { return m_min; }
    void setMin(double v);
    double Max() const { return m_max; }
    void setMax(double v);
    FormatStyles FormatStyle() const { return static_cast<FormatStyles>(m_formatStyle); }
    void setFormatStyle(int v);
    QString DateTimeFormat() const { return m_dateTimeFormat; }
    void setDateTimeFormat(const QString& v);
    QString NumericFormat() const { return m_numericFormat; }
    void setNumericFormat(const QString& v);
    // Twips across the axis; 0 sizes the scale to its contents.
    double ScaleWidthHeight() const { return m_scaleWidthHeight; }
    void setScaleWidthHeight(double v);
    // Distance between major ticks; 0 chooses it automatically.
    double ScaleInterval() const { return m_scaleInterval; }
    void setScaleInterval(double v);

private:
    void setFont(std::shared_ptr<FontClass>& slot, std::shared_ptr<FontClass> v, const char* property);

    QString m_label;
    QString m_labelVertical;
    bool m_visible = false;
    std::shared_ptr<FontClass> m_labelFont;
    std::shared_ptr<FontClass> m_labelVerticalFont;
    std::shared_ptr<FontClass> m_ticksFont;
    double m_tickLabelSpacing = 0;
    int m_scaleType = 0;
    int m_scaleMode = 0;
    double m_min = 0;
    double m_max = 0;
    int m_formatStyle = 0;
    QString m_dateTimeFormat;
    QString m_numericFormat;
    double m_scaleWidthHeight = 0;
    double m_scaleInterval = 0;
};

} // namespace Orvane4_4

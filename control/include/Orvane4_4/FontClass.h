#pragma once

#include "Orvane4_4/SettingObject.h"

#include <QString>

namespace Orvane4_4 {

// A font description: the three fonts of each scale and the control's title font.
// Stores every value it is given but a size that no font takes (0 or less, above
// 2160 points, not a number), which is refused and reported under "Font.Size".
class FontClass : public CheckingSetting {
    Q_OBJECT
public:
    explicit FontClass(QObject* parent = nullptr);

    QString Name() const { return m_name; }
    void setName(const QString& v);
    // Points.
    float Size() const { return m_size; }
    void setSize(float v);
    int Color() const { return m_color; }
    void setColor(int v);
    bool Italic() const { return m_italic; }
    void setItalic(bool v);
    bool Bold() const { return m_bold; }
    void setBold(bool v);
    bool Strikethru() const { return m_strikethru; }
    void setStrikethru(bool v);
    bool Underline() const { return m_underline; }
    void setUnderline(bool v);

private:
    QString m_name = QStringLiteral("Arial");
    float m_size = 8.0f;
    int m_color = 0;
    bool m_italic = false;
    bool m_bold = false;
    bool m_strikethru = false;
    bool m_underline = false;
};

} // namespace Orvane4_4

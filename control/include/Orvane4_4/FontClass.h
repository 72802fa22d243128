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

    QString Name() const;
    void setName(const QString& v);
    // Points.
    float Size() const;
    void setSize(float v);
    int Color() const;
    void setColor(int v);
    bool Italic() const;
    void setItalic(bool v);
    bool Bold() const;
    void setBold(bool v);
    bool Strikethru() const;
    void setStrikethru(bool v);
    bool Underline() const;
    void setUnderline(bool v);

private:
    struct Private;
};

} // namespace Orvane4_4

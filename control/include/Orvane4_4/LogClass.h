#pragma once

#include "Orvane4_4/SettingObject.h"

namespace Orvane4_4 {

// Settings of the control's error log.
class LogClass : public SettingObject {
    Q_OBJECT
public:
    explicit LogClass(QObject* parent = nullptr);

    QString FormName() const { return m_formName; }
    void setFormName(const QString& v);
    QString CTRLInstName() const { return m_instName; }
    void setCTRLInstName(const QString& v);
    bool Enable() const { return m_enable; }
    void setEnable(bool v);
    bool DisplayErrorMsg() const { return m_displayErrorMsg; }
    void setDisplayErrorMsg(bool v);

    // Asks the owning control to delete the error log.
    void Clear();

signals:
    void LogClear();

private:
    QString m_formName;
    QString m_instName;
    bool m_enable = false;
    bool m_displayErrorMsg = true;
};

} // namespace Orvane4_4

#pragma once

#include "Orvane4_4/SettingObject.h"

namespace Orvane4_4 {

// Settings of the control's error log: the names each line begins with, whether
// lines are written and whether a refused value shows its message box. The README's
// host section tells where the log is written and when the boxes show.
class LogClass : public SettingObject {
    Q_OBJECT
public:
    explicit LogClass(QObject* parent = nullptr);

    QString FormName() const;
    void setFormName(const QString& v);
    QString CTRLInstName() const;
    void setCTRLInstName(const QString& v);
    bool Enable() const;
    void setEnable(bool v);
    bool DisplayErrorMsg() const;
    void setDisplayErrorMsg(bool v);

    // Asks the owning control to delete the error log.
    void Clear();

signals:
    void LogClear();

private:
    struct Private;
};

} // namespace Orvane4_4

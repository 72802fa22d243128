#pragma once
// The host's own toolbar above the chart (`tbrChart`), shown only by the example
// that replaces the chart's toolbar with one of the program's.

#include <QToolBar>

namespace tallowby {

class HostToolbar : public QToolBar {
    Q_OBJECT
public:
    explicit HostToolbar(QWidget* parent = nullptr) : QToolBar(parent) {}
};

} // namespace tallowby

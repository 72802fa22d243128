#pragma once
// A control, a recording message-box sink and helpers to open a page on the control
// as the dialog does (Initialize, then the selection), find its widgets by name and
// answer its modal dialogs.

#include "Orvane4_4.h"
#include "pages/PageBase.h"
#include "platform/MessageBox.h"
#include "platform/ModalDialog.h"
#include "support/ParamName.h"
#include "support/ScopedPlatform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace pages_test {

using namespace Orvane4_4;
using namespace Orvane4_4::pages;

class PageTest : public ::testing::Test {
protected:
    // Creates a page, runs Initialize and hands it the control.
    template <class P, class... Args>
    std::unique_ptr<P> open(Args&&... args)
    {
        auto page = std::make_unique<P>(std::forward<Args>(args)...);
        page->PropertyPage_Initialize();
        page->setSelectedControls({ctl.get()});
        page->PropertyPage_SelectionChanged();
        return page;
    }

    template <class W>
    static W& widget(QWidget& page, const char* name)
    {
        W* w = page.findChild<W*>(QString::fromLatin1(name));
        if (!w)
            throw std::runtime_error(std::string("no widget ") + name);
        return *w;
    }
    static QLineEdit& text(QWidget& page, const char* name) { return widget<QLineEdit>(page, name); }
    static QComboBox& combo(QWidget& page, const char* name) { return widget<QComboBox>(page, name); }
    static QCheckBox& check(QWidget& page, const char* name) { return widget<QCheckBox>(page, name); }
    static QPushButton& button(QWidget& page, const char* name) { return widget<QPushButton>(page, name); }
    static QRadioButton& option(QWidget& page, const char* name) { return widget<QRadioButton>(page, name); }

    static QStringList items(const QComboBox& c)
    {
        QStringList out;
        for (int i = 0; i < c.count(); ++i)
            out << c.itemText(i);
        return out;
    }

    // Counts the control redraws that pages ask for.
    void countRefreshes(PropertyPage& page)
    {
        page.setRefresher([this](Orvane4Ctl& c) {
            ++refreshes;
            c.Refresh();
        });
    }

    platform::RecordingMessageSink boxes;
    std::unique_ptr<Orvane4Ctl> ctl = std::make_unique<Orvane4Ctl>();
    int refreshes = 0;
};

// Answers every modal dialog with `answer`, which may set values on it first.
using DialogAnswer = std::function<int(QDialog&)>;

} // namespace pages_test

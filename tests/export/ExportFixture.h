/*
 * Gives the export tests a common starting state and a way to compare the two export targets.
 * SetUp runs before each test and leaves the text "before" on the clipboard, so a test can tell
 * that an export left it untouched. A test then usually fills the control with setProfiles and
 * either calls an export itself or uses exported(), which runs both with the same settings.
 */
#pragma once
// A control in a fresh log folder with boxes recorded, and a way to give its
// profiles labels, scales and samples through the public interface.

#include "Orvane4_4.h"
#include "state/ChartState.h"
#include "state/OrvaneCtlInternal.h"
#include "platform/MessageBox.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace export_test {

using namespace Orvane4_4;

// x and y must be equally long, because setProfiles counts by x and reads y at the same index.
struct ProfileSpec {
    QString label;
    std::vector<double> x, y;
    short xScale = 1, yScale = 1;
    bool visible = true;
};

class ExportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ctl = std::make_unique<Orvane4Ctl>();
        s().log.LogFolder = dir.path();
        ctl->LogFile()->setEnable(true);
        QApplication::clipboard()->setText(QStringLiteral("before"));
        // Comes last so that boxes raised while the control was being set up are not counted in a
        // test.
        boxes.clear();
    }

    ChartState& s() { return Orvane4Ctl::Internal::state(*ctl); }

    void setProfiles(const std::vector<ProfileSpec>& specs, short scales = 1)
    {
        ctl->setNumProfiles(short(specs.size()));
        ctl->setNumXScales(scales);
        ctl->setNumYScales(scales);
        for (std::size_t i = 0; i < specs.size(); ++i) {
            const ProfileSpec& p = specs[i];
            const auto prof = ctl->Profile(short(i + 1));
            prof->setLabel(p.label);
            prof->setXScale(p.xScale);
            prof->setYScale(p.yScale);
            prof->setVisible(p.visible);
            prof->setNumSamples(int(p.x.size()));
            // Samples are passed as x, y pairs: x {1, 2} and y {3, 4} become 1, 3, 2, 4 with a
            // count of 2.
            std::vector<double> xy;
            for (std::size_t k = 0; k < p.x.size(); ++k) {
                xy.push_back(p.x[k]);
                xy.push_back(p.y[k]);
            }
            ctl->setProfileData(short(i + 1), xy.data(), int(p.x.size()));
        }
    }

    QByteArray clipboardText() const { return QApplication::clipboard()->text().toUtf8(); }
    QByteArray fileText(const QString& path) const
    {
        QFile f(path);
        // The marker keeps a file that cannot be opened apart from an empty one.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    // The clipboard's export text, checked to equal what a file receives.
    QByteArray exported(const QString& delimiter = QStringLiteral("\t"), bool visibleOnly = false)
    {
        const QString path = dir.filePath(QStringLiteral("export.txt"));
        ctl->SaveChartDataToFile(path, delimiter, visibleOnly);
        ctl->SaveChartDataToClipboard(delimiter, visibleOnly);
        const QByteArray text = clipboardText();
        EXPECT_EQ(fileText(path), text);
        return text;
    }

    // The control is declared last and so destroyed first, while the message sink and the folder
    // still exist.
    QTemporaryDir dir;
    platform::RecordingMessageSink boxes;
    std::unique_ptr<Orvane4Ctl> ctl;
};

} // namespace export_test

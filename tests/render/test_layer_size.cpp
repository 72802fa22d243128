// A chart that was huge for a moment, wide and then tall, keeps no huge picture
// layers once it is small again.

#include "RenderFixture.h"

#include "platform/draw/PictureBox.h"

#include <QGuiApplication>
#include <QScreen>

using rendertest::RenderTest;

using ChartLayers = RenderTest;

TEST_F(ChartLayers, FollowTheChartBackDownAfterAHugeMoment)
{
    st().log.m_LogFile->setEnable(false);
    st().log.m_LogFile->setDisplayErrorMsg(false);
    for (const QSize size : {QSize(640, 480), QSize(32767, 1), QSize(1, 32767), QSize(640, 480)}) {
        ctl->resize(size);
        ctl->Refresh();
    }
    const QSize screen = QGuiApplication::primaryScreen()->size();
    // The most a layer of a surface no larger than the chart may keep: the growth
    // limit, with the rounding of a layer's size.
    const QSize most(std::max(screen.width(), 640 + 1024) + 80, std::max(screen.height(), 480 + 1024) + 80);
    for (const auto* pic : ctl->findChildren<platform::PictureBox*>()) {
        const QSize capacity = pic->layerInfo().capacity;
        EXPECT_LE(capacity.width(), most.width()) << pic->objectName().toStdString();
        EXPECT_LE(capacity.height(), most.height()) << pic->objectName().toStdString();
    }
}

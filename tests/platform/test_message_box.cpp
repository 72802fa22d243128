#include "platform/MessageBox.h"

#include <gtest/gtest.h>

using namespace platform;

// The test programs run on the offscreen platform: with no sink a box must go to
// the built-in recorder instead of waiting for a user (a regression hangs here).
TEST(MessageBox, WithoutADisplayBoxesAreRecordedNotShown)
{
    MessageBox::clearRecorded();
    MessageBox::show(QStringLiteral("first"));
    MessageBox::show(QStringLiteral("second\r\nline"), QStringLiteral("Caption"));
    EXPECT_EQ(MessageBox::recorded(), (QStringList{"first", "second\r\nline"}));
    MessageBox::clearRecorded();
    EXPECT_TRUE(MessageBox::recorded().isEmpty());
}

TEST(MessageBox, RecordingSinksTakeTheTextAndCaptionAndNest)
{
    MessageBox::clearRecorded();
    {
        RecordingMessageSink outer;
        MessageBox::show(QStringLiteral("to outer"));
        {
            RecordingMessageSink inner;
            MessageBox::show(QStringLiteral("to inner"), QStringLiteral("Own caption"));
            ASSERT_EQ(inner.calls().size(), 1);
            EXPECT_EQ(inner.calls()[0].text, "to inner");
            EXPECT_EQ(inner.calls()[0].caption, "Own caption");
        }
        // The inner sink gave the boxes back to the outer one, not to the screen.
        MessageBox::show(QStringLiteral("outer again"));
        EXPECT_EQ(outer.texts(), (QStringList{"to outer", "outer again"}));
        EXPECT_EQ(outer.calls()[0].caption, MessageBox::defaultCaption());
        EXPECT_EQ(MessageBox::defaultCaption(), "Orvane4_4");
    }
    EXPECT_TRUE(MessageBox::recorded().isEmpty());
    MessageBox::show(QStringLiteral("after"));
    EXPECT_EQ(MessageBox::recorded(), QStringList{"after"});
    MessageBox::clearRecorded();
}

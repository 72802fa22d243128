#pragma once
// A text label in the manner of the classic desktop label: a caption in a font,
// aligned left, right or centred, over an opaque or transparent background,
// placed in its parent's twips. With AutoSize it takes the size of its text, so
// the control can measure text with a hidden label and read Width and Height.
//
// Lines break at a carriage return, a line feed or both together. With
// UseMnemonic (the default) an "&" marks the next character as an access key: it
// is not shown and the character is underlined; "&&" shows one "&".

#include "platform/draw/Fonts.h"
#include "platform/draw/TwipsWidget.h"

namespace platform {

class Label : public TwipsWidget, public FontSettings<Label> {
    Q_OBJECT
public:
    enum Alignments : short { LeftJustify = 0, RightJustify = 1, Center = 2 };
    enum BackStyles : short { Transparent = 0, Opaque = 1 };

    explicit Label(QWidget* parent = nullptr);

    QString Caption() const { return m_caption; }
    void setCaption(const QString& caption);
    bool AutoSize() const { return m_autoSize; }
    void setAutoSize(bool on);
    short Alignment() const { return m_alignment; }
    void setAlignment(short alignment); // 0..2, else error 380
    short BackStyle() const { return m_backStyle; }
    void setBackStyle(short style); // 0..1, else error 380
    int BackColor() const { return m_backColor; }
    void setBackColor(int color);
    int ForeColor() const { return m_foreColor; }
    void setForeColor(int color);
    bool UseMnemonic() const { return m_useMnemonic; }
    void setUseMnemonic(bool on);


    // The lines as shown (access-key marks removed) and the size in pixels they
    // take in the label's font.
    QStringList displayLines() const;
    QSize textSizePx() const;
    // The height in twips of one line of text in the label's font as it is served
    // now: what AutoSize gives a caption of one line.
    double lineHeight() const;

signals:
    void Click();
    void DblClick();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    struct ShownLine {
        QString text;
        int underlined = -1; // index of the access-key character, or -1
    };
    QList<ShownLine> shownLines() const;
    QFont qfont() const;
    friend class FontSettings<Label>;
    // A font setting changed: the label fits its text and shows it again.
    void fontSettingChanged();
    void fitToText();

    QString m_caption;
    bool m_autoSize = false;
    short m_alignment = LeftJustify;
    short m_backStyle = Opaque;
    int m_backColor;
    int m_foreColor;
    bool m_useMnemonic = true;
    bool m_pressed = false;
};

} // namespace platform

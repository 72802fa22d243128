#pragma once
// The program's About box: logo, version, maker and a link to the maker's web page.

#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;
class QUrl;

namespace tallowby {

class ClickableLabel;

class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(QWidget* parent = nullptr);

    // The settings the box shows.
    static QString MakerName();
    static QString WebSiteAddress();
    // "Demo v" and the program's major.minor.revision.
    static QString VersionText();

    // Hands the web address to the desktop's browser (or to the opener a test set).
    void OpenWebSite();
    // Replaces the way the address is opened; returns the previous opener. An
    // empty function returns to QDesktopServices.
    using WebSiteOpener = std::function<void(const QUrl&)>;
    static WebSiteOpener setWebSiteOpener(WebSiteOpener opener);

    // Runs the box modally through the program's one modal-dialog service.
    int showModal();

    ClickableLabel* imgOrvaneLogo = nullptr;
    QLabel* lblVersion = nullptr;
    QLabel* lblBy = nullptr;
    QLabel* lblMaker = nullptr;
    ClickableLabel* lblWebSite = nullptr;
    QPushButton* OKButton = nullptr;
};

// A label that raises Click on a left-button release over it.
class ClickableLabel : public QWidget {
    Q_OBJECT
public:
    explicit ClickableLabel(QWidget* parent = nullptr);
    QLabel* label() const { return m_label; }

signals:
    void Click();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QLabel* m_label;
};

} // namespace tallowby

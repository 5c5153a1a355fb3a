#pragma once

#include <QPointer>
#include <QRect>
#include <QUrl>
#include <QWidget>
#include <memory>

class ChildActivation;
class IRegistryView;
class QLabel;
class QPushButton;

// The find-point registry window "Pundara": the outside web registry in the
// embedded view, tied to the excavations. Every page read links the
// excavations with the entry's code to the entry; an entry the registry has
// just created is handed to the user and opened in the excavation window.
// While the window is active the main window shows its registry view.
class frmFuPu : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString sMKZ READ sMKZ WRITE setSMKZ)
    Q_PROPERTY(qint32 lId READ lId WRITE setLId)
    Q_PROPERTY(QString sQuelle READ sQuelle WRITE setSQuelle)
public:
    // A window without a view refuses to open (the view's factory is not
    // installed): create() says so and gives nothing.
    static frmFuPu *create();
    ~frmFuPu() override;

    // Shows the one window (opening it at the registry's address when it is
    // not open) and, for a non-empty address, goes there. False when it
    // cannot open.
    static bool showPage(const QUrl &url);
    // The open window, if any.
    static frmFuPu *openWindow();

    QString sMKZ() const { return m_sMKZ; }
    void setSMKZ(const QString &value) { m_sMKZ = value; }
    qint32 lId() const { return m_lId; }
    void setLId(qint32 value) { m_lId = value; }
    QString sQuelle() const { return m_sQuelle; }
    void setSQuelle(const QString &value) { m_sQuelle = value; }

    void Navigate(const QUrl &url);

    // Places of the view and the two buttons for a window of this size, all
    // in twips: the view fills the width and all but 1000 twips of the
    // height (never below 0), the buttons stand 900 twips above the bottom.
    struct Layout
    {
        QRect view, cmdTestFrames, cmdToSedimo;
    };
    static Layout layoutFor(int widthTwips, int heightTwips);

    // The text the view shows when no registry address is set.
    static QString noAddressText();

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    frmFuPu(IRegistryView *view, const QUrl &home);

    void Form_Load();
    void Form_Activate();
    void Form_Resize();
    void readHiddenData(const QString &origin, const QString &html);
    void cmdTestFrames_Click();
    void cmdToSedimo_Click();

    QUrl m_home;
    QString m_sMKZ;
    qint32 m_lId = 0;
    QString m_sQuelle;
    bool m_maximized = false;
    std::unique_ptr<ChildActivation> m_activation;

    IRegistryView *FuPu = nullptr;
    QLabel *lblNoAddress = nullptr;
    QPushButton *cmdTestFrames = nullptr;
    QPushButton *cmdToSedimo = nullptr;
};

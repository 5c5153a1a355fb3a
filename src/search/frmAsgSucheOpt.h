#pragma once

#include <QDialog>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>

class QPushButton;
class QRadioButton;

// The small go-to option pop-up that three record windows open from a
// right-click, beside the pointer: the excavation window's go-to key, the
// material class of the finds window's single find, and the museum window's
// object-chooser key. It has no close box and one button: "OK" ends it.
class frmAsgSucheOpt : public QDialog
{
    Q_OBJECT
public:
    enum class Mode { Material = 0, ExcavationKey = 1, MuseumSort = 2 };

    // Material: the six classes with the index preselected; "OK" moves the
    // finds window's single find into the class chosen (its changeMaterial).
    static void showChangeMaterial(int Index, QObject *findsWindow);
    // The excavation window's go-to key, its SearchOpt preselected; a click
    // sets the key at once, "OK" rebuilds its go-to list.
    static void showOptions();
    // The museum window's object-chooser key, the index preselected; a click
    // sets the key at once, "OK" refills its chooser.
    static void showMuseumSortOptions(int optIndex);

    static constexpr int OptionCount = 6;

    // How a mode sets the window up (twips).
    struct Setup
    {
        QString caption;
        int heightTw = 0;
        QStringList captions; // the visible options, from index 0
        int okTopTw = 0;
    };
    static Setup setupFor(Mode mode);

    // Where the pop-up opens: its left edge at the pointer, its lower edge
    // 15 pixels above it, moved inside the available screen area (pixels).
    static QPoint placeAtPointer(const QPoint &pointer, const QSize &window, const QRect &available);

protected:
    void showEvent(QShowEvent *event) override;

private:
    frmAsgSucheOpt(Mode mode, QObject *target, int preselected);
    void placeBesidePointer(const QSize &outer);
    static void run(Mode mode, QObject *target, int preselected);
    void optSearch_Click(int index);
    void btnOK_Click();

    Mode m_mode;
    QPoint m_pointer;
    QSize m_placedWith;
    QPointer<QObject> m_target;
    QRadioButton *optSearch[OptionCount] = {};
    QPushButton *btnOK = nullptr;
};

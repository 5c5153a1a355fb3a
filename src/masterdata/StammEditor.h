#pragma once

#include "StammRecords.h"

#include <QDialog>
#include <QList>
#include <QRect>
#include <functional>

class DataCombo;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// What the two master-data editors share: the heading, the period and
// material check boxes with their writing on the user's clicks, the rename
// frame, the "Fehlende Eingabe" message and the reading of list files.
class StammEditor : public QDialog
{
    Q_OBJECT
public:
    qint32 flagAuswahlID() const { return m_flagAuswahlID; }
    qint16 editLevel() const { return m_editLevel; }

protected:
    explicit StammEditor(const QString &name, QWidget *parent = nullptr);

    // The entry points of both editors: the category is stored first, since
    // the window loads on it, then the window is shown modally under heading.
    template <class Window>
    static void showKategorie(qint16 kategorie, const QString &heading)
    {
        Window::runState().startKategorie = kategorie;
        Window window;
        window.execUnder(heading);
    }
    // Shows the window modally under heading.
    void execUnder(const QString &heading);

    // A push button, label or frame inside its parent at a rectangle made by
    // Twips::rect.
    QPushButton *button(QWidget *parent, const QString &name, const QString &caption,
                        const QRect &rect);
    QLabel *label(QWidget *parent, const QString &name, const QString &caption, const QRect &rect);
    QGroupBox *frame(QWidget *parent, const QString &name, const QString &caption,
                     const QRect &rect);
    DataCombo *list(QWidget *parent, const QString &name, const QRect &rect);
    // The period frame and the material frame with their boxes.
    void buildFlagFrames(const QRect &zeitRect, const QRect &materialRect);
    // The rename frame with its text box, label and buttons.
    void buildRenameFrame(const QRect &rect);

    StammRecords::PeriodFlags periodBoxes() const;
    StammRecords::MaterialFlags materialBoxes() const;
    void setMaterialChecks(bool checked);
    void showPeriodFlags(qint32 auswahlID);
    void showMaterialFlags(StammRecords::MaterialTable table, qint32 auswahlID);
    // The table a click on a material box writes to; None: no writing.
    virtual StammRecords::MaterialTable clickedMaterialTable() const = 0;
    // The frame's caption in red while an entry is renamed.
    void setMaterialCaptionRed(bool red);
    // True when the list (or its text field) has the window's focus.
    bool hasFocus(const DataCombo *combo) const;
    // A list that has the focus takes the flag boxes back from the entry
    // they showed.
    void resetFlagAuswahlID(DataCombo *list);
    // A new entry of the list's text: its category, parent, place in the
    // list and the period boxes.
    StammRecords::NewEntry newEntry(const DataCombo *list, qint32 type, qint32 parentID,
                                    qint32 position) const;
    // A new entry that keeps one row of material boxes in table; an entry
    // of the same text is taken instead of a second one.
    void takeMaterials(StammRecords::NewEntry &e, StammRecords::MaterialTable table) const;
    // Empty counts as "0" too.
    static bool isEmptyText(const QString &text);
    static void fehlendeEingabe();
    // The questions before an entry is deleted, with their messages: an entry
    // with entries below it (when testSubEntries) or still in use is
    // refused; id 0 is "Nichts gewählt!"; otherwise the user confirms.
    // noun names the entry in the messages ("Fundansprache"); inUseHint is a
    // second line for the in-use message ("" for none).
    enum class DeleteAnswer { Refused, Declined, Confirmed };
    DeleteAnswer askDeletion(const QString &noun, bool testSubEntries, qint32 id, qint32 usageKind,
                             const QString &inUseHint);
    // "neue Sortierung": true when the user agrees to sort alphabetically.
    static bool confirmNewSort();
    // The rename frame's controls on or off; the list frames the other way.
    void setRenameControlsEnabled(bool enabled);
    // Empties the list, then binds it to the rows of the statement.
    static void bindRows(DataCombo *list, const QString &sql);
    // The first field of a one-value query; 0 for no row or Null.
    static qint32 firstValue(const QString &sql);
    // An id text as a number (0 for an empty text).
    static qint32 num(const QString &id);
    // Runs create for every name of the list file of at most 255 characters,
    // with the lists' redrawing off; window events are processed after each.
    void generateFromList(const QString &path, const QList<DataCombo *> &lists,
                          const std::function<void(const QString &)> &create,
                          const QString &declaration);
    // Asks for a list file; false when none was chosen or it does not exist.
    bool chooseListFile(QString &path);
    static QStringList readListFile(const QString &path);

    QLabel *lblName = nullptr;
    QGroupBox *frameZeit = nullptr;
    QGroupBox *frameMaterialzuordnung = nullptr;
    QCheckBox *chkZeit[3] = {};
    QCheckBox *chkFormMaterial[6] = {};
    QGroupBox *FrameAendern = nullptr;
    QLineEdit *txtAendern = nullptr;
    QLabel *Label4 = nullptr;
    QPushButton *btnOkAendern = nullptr;
    QPushButton *btnAbbrechenAendern = nullptr;
    QPushButton *btnClose = nullptr;

    qint32 m_flagAuswahlID = 0;
    qint16 m_editLevel = 0;
};

// The name of one member of a control array: "btnFndNeu(3)".
QString arrayName(const char *name, int index);

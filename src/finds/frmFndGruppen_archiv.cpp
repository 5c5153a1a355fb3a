// The archive tab's four store-location choosers, the tracking of its edits
// and the colour that tells a single find's row from the group's.
#include "frmFndGruppen.h"

#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/db/Navigation_sql.h"
#include "core_ui/DataCombo.h"
#include "core_ui/ListView.h"
#include "core_ui/mHelper_ui.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QPalette>

namespace {

// The list of a chooser: the entries below the main entries of its
// category, whatever their own category, by text.
QString archivChooserSql(qint32 category, const char *gap)
{
    return QStringLiteral("SELECT tbAuswahl.AuswahlID as AID, tbAuswahl.AuswahlKategorie as AKAT "
                          "FROM tbAuswahl, tbAuswahl Auswahl1 WHERE (Auswahl1.AuswahlID = "
                          "tbAuswahl.AuswahlNr And Auswahl1.AuswahlTypnr = ") +
           QString::number(category) + QStringLiteral(")") + QString::fromLatin1(gap) +
           QStringLiteral("ORDER BY tbAuswahl.AuswahlKategorie");
}

// Delete in a chooser empties it.
class ArchivDeleteKey : public QObject
{
public:
    ArchivDeleteKey(QObject *parent, std::function<void()> pressed)
        : QObject(parent), m_pressed(std::move(pressed))
    {
    }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete) {
            m_pressed();
            return true;
        }
        return false;
    }

private:
    std::function<void()> m_pressed;
};

} // namespace

void frmFndGruppen::fillStandortCombos()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub fillStandortCombos()"));
    const struct
    {
        DataCombo *combo;
        qint32 category;
        const char *gap; // the blanks before ORDER BY, as the statements stand
    } choosers[] = {{DCStandortAb2004, 601, "  "},
                    {DCStandortBis2003, 602, "   "},
                    {DCStandortRest, 603, "   "},
                    {DCStandortSonst, 604, "   "}};
    for (const auto &c : choosers) {
        scope.step([&] {
            c.combo->setBoundValue(FieldValue::null());
            c.combo->setText(QString());
            c.combo->setRowSource(Navigation::executeSQL(archivChooserSql(c.category, c.gap)),
                                  QStringLiteral("AKAT"), QStringLiteral("AID"));
        });
    }
}

void frmFndGruppen::wireArchivEdits()
{
    const struct
    {
        DataCombo *combo;
        QString *bound;
    } choosers[] = {{DCStandortAb2004, &boundStandortAb2004},
                    {DCStandortBis2003, &boundStandortBis2003},
                    {DCStandortRest, &boundStandortRest},
                    {DCStandortSonst, &boundStandortSonst}};
    for (const auto &c : choosers) {
        DataCombo *combo = c.combo;
        QString *bound = c.bound;
        connect(combo, &DataCombo::Change, this, [this, combo, bound] {
            // A typed text that names no entry keeps the entry chosen before.
            if (combo->isMatched())
                *bound = combo->boundText();
            markArchivChanged();
        });
        combo->installEventFilter(new ArchivDeleteKey(combo, [combo, bound] {
            combo->setText(QString());
            *bound = QStringLiteral("0");
        }));
    }
    const struct
    {
        QLineEdit *box;
        const char *label; // nullptr: no length guard
    } texts[] = {{txtKartonNr, "Karton"},           {txtLeihnehmer, "Leihnehmer"},
                 {txtAusstellungen, "Ausstellung"}, {txtRegalPlatzArchiv, nullptr},
                 {txtSonderAusstellungen, nullptr}, {txtStOBemerkungen, nullptr}};
    for (const auto &t : texts) {
        QLineEdit *box = t.box;
        const QString label = t.label ? QString::fromUtf8(t.label) : QString();
        connect(box, &QLineEdit::textChanged, this, [this, box, label] {
            if (!label.isEmpty())
                mHelper::checkTextLength(box, label, 255, true);
            markArchivChanged();
        });
    }
    connect(txtVersW, &QLineEdit::textChanged, this, [this] {
        const QString text = txtVersW->text();
        if (!text.isEmpty()) {
            bool numeric = false;
            QLocale(QLocale::German).toDouble(text, &numeric);
            if (numeric)
                mHelper::checkTextLength(txtVersW, QStringLiteral("Der Versicherungwert"), 10,
                                         true);
            else
                DialogService::msgBox(QStringLiteral("Der Versicherungswert muss eine Zahl "
                                                     "sein. Bitte ändern Sie den Wert."));
        }
        markArchivChanged();
    });
}

void frmFndGruppen::markArchivChanged()
{
    // Least form: the archive tab keeps no edits of its own yet, so an edit
    // marks nothing and the save button keeps its state.
}

void frmFndGruppen::setArchivBackColor(qint16 marker)
{
    archivMarker = marker;
    const QColor colour =
        marker == 1 ? QColor(192, 192, 255) : QApplication::palette().color(QPalette::Base);
    for (QWidget *field :
         {static_cast<QWidget *>(txtKartonNr), static_cast<QWidget *>(txtLeihnehmer),
          static_cast<QWidget *>(txtRegalPlatzArchiv),
          static_cast<QWidget *>(txtSonderAusstellungen), static_cast<QWidget *>(txtAusstellungen),
          static_cast<QWidget *>(txtStOBemerkungen), static_cast<QWidget *>(txtVersW),
          static_cast<QWidget *>(DCStandortAb2004), static_cast<QWidget *>(DCStandortBis2003),
          static_cast<QWidget *>(DCStandortRest), static_cast<QWidget *>(DCStandortSonst)})
        mHelper::setCtlBackColor(field, colour);
}

void frmFndGruppen::clearBoldItems(ListView *list)
{
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        ListView::setCellBold(list->topLevelItem(i), 1, false);
    list->viewport()->update();
}
